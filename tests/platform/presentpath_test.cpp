// Tests of the present path choice, the frame pacing of presents, the
// drawing shortcuts of the software renderer (deferred clears, opaque
// pictures copied) and the picture presents leave on the window, headless
// on the dummy driver and the manual clock.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/display.h"
#include "platform/draw.h"
#include "platform/image.h"
#include "platform/internal.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "support/headless.h"

using namespace platform;

class PresentPath : public testsupport::THeadlessTest {};

TEST_F(PresentPath, SoftwareRasterisersTakeTheSurfacePath) {
  struct TCase {
    const char* OpenGL;
    bool SoftwareRenderer;
    TPresentPath Expected;
  };
  // The name decides only when the flag is false, and letter case does not count. "LLVM" alone is
  // not enough: the Radeon name holds it and is still accelerated. An empty name counts as
  // accelerated unless the flag is set.
  const TCase cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", false, TPresentPath::Surface},
      {"softpipe", false, TPresentPath::Surface},
      {"Mesa X11 swrast", false, TPresentPath::Surface},
      {"LLVMPIPE (LLVM 12)", false, TPresentPath::Surface},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false, TPresentPath::Accelerated},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false, TPresentPath::Accelerated},
      {"AMD Radeon RX 580 (polaris10, LLVM 15.0.6, DRM 3.49)", false, TPresentPath::Accelerated},
      {"", false, TPresentPath::Accelerated},
      {"", true, TPresentPath::Surface},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", true, TPresentPath::Surface},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(ChoosePresentPath(c.OpenGL, c.SoftwareRenderer), c.Expected)
        << "'" << c.OpenGL << "' software " << c.SoftwareRenderer;
  }
}

TEST_F(PresentPath, TheDummyDriverDrawsOnTheWindowSurface) {
  OpenTestDisplay(64, 48);
  EXPECT_EQ(CurrentPresentPath(), TPresentPath::Surface);
  EXPECT_EQ(RendererDescription(), "software");
  CloseDisplay();
  EXPECT_EQ(RendererDescription(), "");
}

// The pacer's waits move the manual clock, so a second of presents is
// counted without sleeping.
class PresentPacing : public testsupport::THeadlessTest {
 protected:
  // The base set-up has to run first, since it starts the platform and installs the manual clock
  // that the pacer is then allowed to move.
  void SetUp() override {
    THeadlessTest::SetUp();
    detail::Video().PaceManualClock = true;
  }
  // Both settings are global and the base fixture does not reset them, so they are put back here,
  // even after a failed test.
  void TearDown() override {
    detail::Video().PaceManualClock = false;
    SetFramePacing(true);
    THeadlessTest::TearDown();
  }

  // Presents with the given sync, each frame taking drawMs of the clock,
  // until a second has passed; returns the number of presents.
  static int PresentsInASecond(int sync, int drawMs) {
    Present(sync);  // starts the cadence
    const int start = Millis();
    int presents = 0;
    // With drawMs 0 and sync 0 nothing but the pacer's waits moves the clock, so this loop ends
    // only while PaceManualClock is on and pacing works.
    while (Millis() - start < 1000) {
      test::AdvanceClock(drawMs);
      Present(sync);
      ++presents;
    }
    return presents;
  }
};

TEST_F(PresentPacing, HoldsTheRefreshRateWithAndWithoutSync) {
  ASSERT_TRUE(OpenDisplay(64, 64, 0, 60));
  for (int sync : {0, 1, -1}) {
    for (int drawMs : {0, 3, 15}) {
      // A period at 60 Hz is about 16.7 ms, so even 15 ms of drawing fits and the wait fills the
      // rest. The tolerance of 1 allows for a clock that counts whole milliseconds.
      EXPECT_NEAR(PresentsInASecond(sync, drawMs), 60, 1) << "sync " << sync << ", " << drawMs << " ms a frame";
    }
  }
  ASSERT_TRUE(OpenDisplay(64, 64, 0, 100));
  EXPECT_NEAR(PresentsInASecond(0, 2), 100, 1);
}

// At 25 ms a frame, drawing alone takes longer than the 16.7 ms period, so the rate is 1000 / 25 =
// 40 presents.
TEST_F(PresentPacing, SlowFramesAndStallsAreNotMadeUpFor) {
  ASSERT_TRUE(OpenDisplay(64, 64, 0, 60));
  // Frames longer than a period are not delayed further.
  EXPECT_NEAR(PresentsInASecond(0, 25), 40, 1);
  // After a stall the cadence starts again: no burst of presents at once.
  Present(0);
  // This skips about 18 periods. If the pacer kept its old schedule, the presents below would
  // return without waiting until it had caught up.
  test::AdvanceClock(300);
  Present(0);
  for (int i = 0; i < 5; ++i) {
    const int before = Millis();
    Present(0);
    EXPECT_GE(Millis() - before, 16) << "present " << i << " after the stall";
  }
}

TEST_F(PresentPacing, OffPresentsReturnAtOnce) {
  ASSERT_TRUE(OpenDisplay(64, 64, 0, 60));
  SetFramePacing(false);
  const int start = Millis();
  for (int i = 0; i < 10; ++i) Present(0);
  EXPECT_EQ(Millis(), start);
  for (int i = 0; i < 10; ++i) Present(1);  // sync keeps its pacing
  // Ten presents span at least nine full periods, as the first may return without a wait; 16 is
  // the whole part of 16.7 ms.
  EXPECT_GE(Millis() - start, 9 * 16);
  SetFramePacing(true);
  EXPECT_TRUE(FramePacing());
}

class SoftwareDrawing : public testsupport::THeadlessTest {
 protected:
  // Gives frame 0 a single colour. The top byte of argb is the alpha, so 0xFF makes an opaque
  // picture and 0x80 a see-through one.
  static std::shared_ptr<TImage> Filled(int w, int h, uint32_t argb) {
    auto img = NewImage(w, h, 1, 0);
    img->LockFrame(0).Fill(argb);
    img->UnlockFrame(0);
    return img;
  }
};

// Draws each case twice, once with the clear still pending and once with it forced by a read, and
// requires the two back buffers to match pixel for pixel. The cases vary what decides whether the
// picture hides the whole clear: blend mode, alpha, transparency, position and viewport.
TEST_F(SoftwareDrawing, ADeferredClearGivesThePictureOfAClearDoneAtOnce) {
  OpenTestDisplay(40, 30);
  auto full = Filled(40, 30, 0xFF102030u);
  auto seeThrough = Filled(40, 30, 0x80102030u);
  auto small = Filled(10, 10, 0xFF405060u);
  struct TCase {
    const char* Name;
    int Blend;
    float Alpha;
    const TImage* Img;
    float X;
    int Viewport;  // width of a viewport from the left; 0 none
  };
  const TCase cases[] = {
      {"solid picture over everything", BLEND_SOLID, 1.0f, full.get(), 0, 0},
      {"opaque picture blended over everything", BLEND_ALPHA, 1.0f, full.get(), 0, 0},
      {"opaque picture at half alpha", BLEND_ALPHA, 0.5f, full.get(), 0, 0},
      {"see-through picture blended", BLEND_ALPHA, 1.0f, seeThrough.get(), 0, 0},
      {"see-through picture solid", BLEND_SOLID, 1.0f, seeThrough.get(), 0, 0},
      {"picture that leaves a strip", BLEND_SOLID, 1.0f, full.get(), -1, 0},
      {"picture under a viewport", BLEND_SOLID, 1.0f, full.get(), 0, 20},
      {"small picture", BLEND_SOLID, 1.0f, small.get(), 5, 0},
      {"additive picture", BLEND_LIGHT, 1.0f, full.get(), 0, 0},
  };
  for (const TCase& c : cases) {
    std::shared_ptr<TPixmap> pictures[2];
    for (int immediate = 0; immediate < 2; ++immediate) {
      // The previous pass may have left a viewport 20 wide, which must not limit the clears and
      // the drawing that follow.
      SetViewport(0, 0, 40, 30);
      // White marks the earlier clear: if it shows up in the result, the second clear was lost.
      SetClearColour(255, 255, 255);
      Clear();
      SetBlendMode(BLEND_SOLID);
      // This covers x 30 to 39 and y 20 to 29, which includes the pixel (35, 25) probed below.
      DrawImage(*small, 30, 20);  // wiped by the clear below
      SetClearColour(200, 0, 0);
      Clear();
      if (immediate) Pixel(0, 0);  // a read does the clear now
      // Set after Clear on purpose: the pending clear still covers all 40 columns, while the
      // picture can reach only the first 20.
      if (c.Viewport) SetViewport(0, 0, c.Viewport, 30);
      SetBlendMode(c.Blend);
      SetAlpha(c.Alpha);
      DrawImage(*c.Img, c.X, 0);
      // Alpha carries over between passes, and the small picture at the start of the next one has
      // to be drawn at full strength.
      SetAlpha(1);
      pictures[immediate] = test::ReadBackBuffer(0, 0, 40, 30);
      ASSERT_TRUE(pictures[immediate]);
    }
    int differing = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) differing += pictures[0]->Pixel(x, y) != pictures[1]->Pixel(x, y);
    EXPECT_EQ(differing, 0) << c.Name;
    // The picture's own colour is expected where an opaque one covers the probe at full alpha:
    // both opaque full-size cases and the shifted one, which at x -1 still reaches column 38.
    // Elsewhere the picture with the immediate clear is the reference.
    EXPECT_EQ(pictures[0]->Pixel(35, 25),
              c.Img == full.get() && c.Viewport == 0 && c.Blend != BLEND_LIGHT && c.Alpha == 1.0f
                  ? 0xFF102030u
                  : pictures[1]->Pixel(35, 25))
        << c.Name;
    EXPECT_NE(pictures[0]->Pixel(35, 25), 0xFFFFFFFFu) << c.Name << ": the earlier clear shows";
  }
  // Presenting does a pending clear too.
  SetViewport(0, 0, 40, 30);
  SetBlendMode(BLEND_SOLID);
  DrawImage(*full, 0, 0);
  // The clear colour is still (200, 0, 0), and 200 is 0xC8. The clear comes after the picture, so
  // red must replace it once Present runs.
  Clear();
  Present(1);
  EXPECT_EQ(Pixel(5, 5), 0xFFC80000u);
}

TEST_F(SoftwareDrawing, PicturesThatGainTransparencyBlendAgain) {
  OpenTestDisplay(20, 20);
  auto img = Filled(4, 4, 0xFF00FF00u);
  SetClearColour(0, 0, 255);
  Clear();
  SetBlendMode(BLEND_ALPHA);
  DrawImage(*img, 0, 0);
  EXPECT_EQ(Pixel(1, 1), 0xFF00FF00u);
  // The picture has already been drawn as opaque. This sets one pixel's alpha to 0 through the
  // frame lock, so the next draw must not go by the earlier opacity.
  img->LockFrame(0).SetPixel(1, 1, 0x0000FF00u);
  img->UnlockFrame(0);
  Clear();
  DrawImage(*img, 0, 0);
  EXPECT_EQ(Pixel(1, 1), 0xFF0000FFu) << "a transparent pixel must let the background through";
  // The neighbouring pixel was not edited and must stay green, so only the changed pixel shows the
  // blue clear.
  EXPECT_EQ(Pixel(2, 2), 0xFF00FF00u);
}

// The picture on the window after presents: the window's own surface.
class WindowPicture : public testsupport::THeadlessTest {
 protected:
  static SDL_Surface* WindowSurface() { return SDL_GetWindowSurface(detail::Video().Window); }
  static uint32_t WindowPixel(int x, int y) {
    SDL_Surface* s = WindowSurface();
    return static_cast<const uint32_t*>(s->pixels)[y * s->pitch / 4 + x] & 0xFFFFFFu;
  }
  // Four quarters in four colours.
  static void DrawQuarters(int w, int h) {
    const uint32_t colours[4] = {0xFF2040C0u, 0xFFC04020u, 0xFF20C040u, 0xFFF0F0F0u};
    SetBlendMode(BLEND_SOLID);
    for (int i = 0; i < 4; ++i) {
      auto img = NewImage(w / 2, h / 2, 1, 0);
      img->LockFrame(0).Fill(colours[i]);
      img->UnlockFrame(0);
      DrawImage(*img, float((i % 2) * w / 2), float((i / 2) * h / 2));
    }
  }
};

TEST_F(WindowPicture, AWindowOfTheBackBuffersSizeIsDrawnInDirectly) {
  OpenTestDisplay(64, 48);
  EXPECT_TRUE(detail::Video().CanvasOnWindow);
  EXPECT_EQ(detail::Video().BackBuffer.Canvas, WindowSurface()) << "no canvas of its own to copy";
  DrawQuarters(64, 48);
  Present(0);
  EXPECT_EQ(WindowPixel(5, 5), 0x2040C0u);
  EXPECT_EQ(WindowPixel(60, 44), 0xF0F0F0u);
  EXPECT_EQ(Pixel(60, 5), 0xFFC04020u) << "the back buffer keeps its picture after a present";
}

TEST_F(WindowPicture, TheFrameSurvivesTheWindowChangingSizeAndComesBackOntoIt) {
  OpenTestDisplay(64, 48);
  DrawQuarters(64, 48);
  Present(0);
  // As a window manager would: the old surface goes with the next ask for
  // the window's surface.
  SDL_SetWindowSize(detail::Video().Window, 128, 96);
  Present(0);
  EXPECT_FALSE(detail::Video().CanvasOnWindow);
  EXPECT_EQ(Pixel(5, 5), 0xFF2040C0u);
  EXPECT_EQ(Pixel(60, 44), 0xFFF0F0F0u);
  // Stretched across the larger window.
  EXPECT_EQ(WindowPixel(10, 10), 0x2040C0u);
  EXPECT_EQ(WindowPixel(120, 10), 0xC04020u);
  EXPECT_EQ(WindowPixel(10, 90), 0x20C040u);
  SDL_SetWindowSize(detail::Video().Window, 64, 48);
  Present(0);
  EXPECT_TRUE(detail::Video().CanvasOnWindow);
  EXPECT_EQ(detail::Video().BackBuffer.Canvas, WindowSurface());
  EXPECT_EQ(WindowPixel(60, 44), 0xF0F0F0u);
  EXPECT_EQ(Pixel(5, 44), 0xFF20C040u);
  // Drawing goes on there, textures made again for the new renderer.
  DrawQuarters(64, 48);
  Present(0);
  EXPECT_EQ(WindowPixel(60, 5), 0xC04020u);
}

TEST_F(WindowPicture, FullScreenStretchesTheFrameLinearlyAcrossTheScreen) {
  ASSERT_TRUE(OpenDisplay(64, 48, 32, 60));
  SDL_Surface* window = WindowSurface();
  ASSERT_TRUE(window);
  ASSERT_NE(window->w, 64) << "the dummy desktop is larger than the back buffer";
  // A frame with every kind of edge: noise.
  auto noise = NewImage(64, 48, 1, 0);
  TPixmap& pm = noise->LockFrame(0);
  uint32_t state = 9;
  for (int i = 0; i < 64 * 48; ++i) {
    state = state * 1664525u + 1013904223u;
    pm.Data()[i] = 0xFF000000u | (state >> 8);
  }
  noise->UnlockFrame(0);
  SetBlendMode(BLEND_SOLID);
  DrawImage(*noise, 0, 0);
  Present(0);
  auto frame = test::ReadBackBuffer(0, 0, 64, 48);
  ASSERT_TRUE(frame);
  window = WindowSurface();
  SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(frame->Data(), 64, 48, 32, 64 * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, window->w, window->h, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(from && sdl);
  ASSERT_EQ(SDL_SoftStretchLinear(from, nullptr, sdl, nullptr), 0);
  int worst = 0;
  for (int y = 0; y < window->h; ++y)
    for (int x = 0; x < window->w; ++x) {
      const uint32_t want = static_cast<const uint32_t*>(sdl->pixels)[y * sdl->pitch / 4 + x];
      const uint32_t got = static_cast<const uint32_t*>(window->pixels)[y * window->pitch / 4 + x];
      for (int c = 0; c < 24; c += 8) worst = std::max(worst, std::abs(int((want >> c) & 255) - int((got >> c) & 255)));
    }
  EXPECT_LE(worst, 1) << "each channel within 1 of SDL's linear stretch";
  SDL_FreeSurface(from);
  SDL_FreeSurface(sdl);
}

TEST_F(SoftwareDrawing, OnlyPicturesSdlDrawsGetATextureOfItsOwn) {
  OpenTestDisplay(40, 30);
  auto own = Filled(8, 8, 0x80FF0000u), sdl = Filled(8, 8, 0x80FF0000u), prepared = Filled(8, 8, 0xFF00FF00u);
  SetBlendMode(BLEND_ALPHA);
  DrawImage(*own, 2, 2);
  SetScale(-1, 1);  // mirrored: SDL draws it
  DrawImage(*sdl, 20, 2);
  SetScale(1, 1);
  prepared->Prepare();
  EXPECT_FALSE(detail::HasTexture(*own)) << "the canvas's loops draw from the picture's own pixels";
  EXPECT_FALSE(detail::HasTexture(*prepared));
  EXPECT_TRUE(detail::HasTexture(*sdl));
  EXPECT_EQ(Pixel(5, 5), 0xFF7F0000u);
  EXPECT_EQ(Pixel(15, 5), 0xFF7F0000u);
}

TEST_F(SoftwareDrawing, APictureShowsAsItWasUntilItsFrameIsUnlocked) {
  OpenTestDisplay(20, 20);
  auto img = Filled(4, 4, 0xFF00FF00u);
  SetBlendMode(BLEND_ALPHA);
  DrawImage(*img, 0, 0);
  img->LockFrame(0).Fill(0xFFFF0000u);
  for (int blend : {BLEND_ALPHA, BLEND_SOLID, BLEND_LIGHT}) {
    SetClearColour(0, 0, 0);
    Clear();
    SetBlendMode(blend);
    DrawImage(*img, 0, 0);
    SetScale(1.5f, 1.5f);
    DrawImage(*img, 10, 10);
    SetScale(1, 1);
    EXPECT_EQ(Pixel(1, 1), 0xFF00FF00u) << "blend " << blend;
    EXPECT_EQ(Pixel(11, 11), 0xFF00FF00u) << "blend " << blend << ", scaled";
  }
  img->UnlockFrame(0);
  SetBlendMode(BLEND_ALPHA);
  DrawImage(*img, 0, 0);
  EXPECT_EQ(Pixel(1, 1), 0xFFFF0000u);
}
