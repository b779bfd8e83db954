// Tests of the present's linear stretch: on real frames (drawn by the layer,
// the game's own pictures, a letterboxed frame) and on noise, at the window
// sizes a player meets, every kernel this processor runs gives the same bytes,
// each channel SDL_SoftStretchLinear's or one below it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/image.h"
#include "platform/testing.h"
#include "platform/upscale.h"
#include "support/headless.h"

using namespace platform;
using detail::TUpscaleKernel;

namespace {

// How far a stretched picture is from SDL's: the largest difference of any
// channel (SDL's minus ours), the smallest, and where the largest is.
struct TDistance {
  int Above = 0, Below = 0;
  std::string Where;
};

TDistance Distance(const std::vector<uint32_t>& sdl, const std::vector<uint32_t>& own, int w) {
  TDistance d;
  for (size_t i = 0; i < sdl.size(); ++i)
    for (int c = 0; c < 24; c += 8) {
      const int diff = int((sdl[i] >> c) & 255) - int((own[i] >> c) & 255);
      if (diff > d.Above || diff < d.Below) {
        char text[96];
        std::snprintf(text, sizeof text, "(%d, %d): SDL %06x, own %06x", int(i % size_t(w)), int(i / size_t(w)),
                      sdl[i] & 0xFFFFFF, own[i] & 0xFFFFFF);
        d.Where = text;
      }
      d.Above = std::max(d.Above, diff);
      d.Below = std::min(d.Below, diff);
    }
  return d;
}

std::vector<uint32_t> SdlStretch(const TPixmap& src, int w, int h) {
  std::vector<uint32_t> out(size_t(w) * size_t(h));
  SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(src.Data()), src.Width(), src.Height(),
                                                         32, src.Width() * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
  EXPECT_TRUE(from && to);
  if (from && to) {
    EXPECT_EQ(SDL_SoftStretchLinear(from, nullptr, to, nullptr), 0) << SDL_GetError();
  }
  SDL_FreeSurface(from);
  SDL_FreeSurface(to);
  return out;
}

std::vector<uint32_t> OwnStretch(const TPixmap& src, int w, int h, TUpscaleKernel most, TUpscaleKernel& used) {
  std::vector<uint32_t> out(size_t(w) * size_t(h), 0xDEADBEEFu);
  EXPECT_TRUE(detail::Upscale(src.Data(), src.Width(), src.Width(), src.Height(), out.data(), w, w, h, most, &used));
  return out;
}

const char* KernelName(TUpscaleKernel k) {
  switch (k) {
    case TUpscaleKernel::Plain: return "plain";
    case TUpscaleKernel::Sse2: return "SSE2";
    case TUpscaleKernel::Avx2: return "AVX2";
  }
  return "?";
}

}  // namespace

class PresentStretch : public testsupport::THeadlessTest {
 protected:
  // A frame as the game draws one: a picture of its own under pictures with
  // soft edges, additive sparks, scaled and turned sprites and text.
  std::shared_ptr<TPixmap> DrawnFrame(bool letterboxed) {
    OpenTestDisplay(800, 600);
    if (letterboxed) {
      // Wide full screen: the logical screen is wider, the frame sits in the
      // middle and the bars stay black.
      SetLogicalResolution(1066.67f, 600);
      SetOrigin(133, 0);
      SetViewport(134, 0, 798, 600);
    }
    TPixmap bg(800, 600, false);
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) bg.SetPixel(x, y, PixelArgb(255, x * 255 / 800, y * 255 / 600, (x * y) % 251));
    auto background = ImageFromPixmap(bg, 0);
    auto gem = NewImage(50, 50, 1, IMAGE_FILTERED);
    TPixmap& pm = gem->LockFrame(0);
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 50; ++x) {
        const double d = std::hypot(x - 24.5, y - 24.5);
        const int a = d < 20 ? 255 : d < 24 ? int(255 * (24 - d) / 4) : 0;
        pm.SetPixel(x, y, PixelArgb(a, 40 + x * 4, 200 - y * 3, 90));
      }
    gem->UnlockFrame(0);
    gem->CentreHandle();
    SetBlendMode(BLEND_SOLID);
    DrawImage(*background, 0, 0);
    SetBlendMode(BLEND_ALPHA);
    for (int i = 0; i < 60; ++i) {
      SetRotation(i % 4 == 0 ? float(i * 7) : 0.0f);
      SetScale(i % 3 == 0 ? 1.4f : 1.0f, i % 3 == 0 ? 1.4f : 1.0f);
      DrawImage(*gem, float(40 + (i % 12) * 62), float(40 + (i / 12) * 100));
    }
    ResetDrawState();
    if (letterboxed) {
      SetLogicalResolution(1066.67f, 600);
      SetOrigin(133, 0);
    }
    SetBlendMode(BLEND_LIGHT);
    SetColour(255, 200, 120);
    SetAlpha(0.6f);
    DrawImage(*gem, 400, 300);
    SetBlendMode(BLEND_ALPHA);
    SetAlpha(1);
    SetColour(255, 255, 255);
    SetCurrentFont(BuiltInFont());
    for (int i = 0; i < 12; ++i) DrawText(u"Level 3 - 12   Time 0:07   000120", 12, float(12 + i * 46));
    ResetDrawState();
    return test::ReadBackBuffer(0, 0, 800, 600);
  }
};

TEST_F(PresentStretch, EveryKernelStaysWithinOneOfSdlsLinearStretch) {
  struct TFrame {
    const char* Name;
    std::shared_ptr<TPixmap> Pixels;
  };
  std::vector<TFrame> frames;
  frames.push_back({"a drawn frame", DrawnFrame(false)});
  frames.push_back({"a letterboxed frame", DrawnFrame(true)});
  auto title = LoadImageFile(FromUtf8((testsupport::DataFolder() / "graphics" / "title.jpg").string()), 0);
  ASSERT_TRUE(title) << "the game's title picture";
  frames.push_back({"the title picture", std::make_shared<TPixmap>(title->FramePixels(0))});
  auto noise = std::make_shared<TPixmap>(800, 600, false);
  uint32_t state = 5;
  for (int i = 0; i < 800 * 600; ++i) {
    state = state * 1664525u + 1013904223u;
    noise->Data()[i] = 0xFF000000u | (state >> 8);
  }
  frames.push_back({"noise", noise});
  auto small = std::make_shared<TPixmap>(13, 7, false);
  for (int i = 0; i < 13 * 7; ++i) small->Data()[i] = 0xFF000000u | (uint32_t(i) * 2654435761u >> 8);
  frames.push_back({"a 13 x 7 picture", small});

  const struct {
    int W, H;
  } sizes[] = {{1024, 768}, {1920, 1080}, {1280, 720}, {1366, 768}, {1031, 777},
               {801, 601},  {800, 900},   {640, 480},  {5, 3}};
  bool avx2Used = false;
  for (const TFrame& f : frames) {
    ASSERT_TRUE(f.Pixels) << f.Name;
    for (const auto& s : sizes) {
      const std::vector<uint32_t> sdl = SdlStretch(*f.Pixels, s.W, s.H);
      std::vector<uint32_t> plain;
      for (TUpscaleKernel k : {TUpscaleKernel::Plain, TUpscaleKernel::Sse2, TUpscaleKernel::Avx2}) {
        if (!detail::UpscaleKernelRuns(k)) continue;
        TUpscaleKernel used = TUpscaleKernel::Plain;
        const std::vector<uint32_t> own = OwnStretch(*f.Pixels, s.W, s.H, k, used);
        avx2Used = avx2Used || used == TUpscaleKernel::Avx2;
        const TDistance d = Distance(sdl, own, s.W);
        EXPECT_TRUE(d.Above <= 1 && d.Below >= 0)
            << f.Name << " at " << s.W << " x " << s.H << ", " << KernelName(used) << ": SDL's minus ours from "
            << d.Below << " to " << d.Above << ", at " << d.Where;
        if (k == TUpscaleKernel::Plain)
          plain = own;
        else
          EXPECT_TRUE(own == plain) << f.Name << " at " << s.W << " x " << s.H << ": " << KernelName(used)
                                    << " differs from the plain loop";
      }
    }
  }
  if (detail::UpscaleKernelRuns(TUpscaleKernel::Avx2)) {
    EXPECT_TRUE(avx2Used) << "the AVX2 kernel never ran";
  }
}

TEST_F(PresentStretch, TooSmallASourceIsRefused) {
  std::vector<uint32_t> src(4, 0xFF808080u), dst(16, 0u);
  for (auto s : {std::pair{1, 4}, std::pair{4, 1}, std::pair{0, 0}})
    EXPECT_FALSE(detail::Upscale(src.data(), 4, s.first, s.second, dst.data(), 4, 4, 4))
        << s.first << " x " << s.second;
  EXPECT_EQ(dst, std::vector<uint32_t>(16, 0u));
}
