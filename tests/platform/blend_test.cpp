// Tests of the layer's own blend loops on the software renderer's canvas:
// every case (pictures plain, scaled and turned, text, filled rectangles) is
// drawn once by SDL alone and once with the loops, and the two pictures must
// agree pixel for pixel; the linear stretch is also held against
// SDL_SoftStretchLinear itself.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/image.h"
#include "platform/internal.h"
#include "platform/testing.h"
#include "support/headless.h"

using namespace platform;

namespace {

// A repeatable spread of channel values.
struct TNoise {
  uint32_t State;
  uint32_t Next() {
    // Unsigned arithmetic wraps at 32 bits by definition, so a seed gives the same pixels on each
    // run and a reported difference can be reproduced.
    State = State * 1664525u + 1013904223u;
    // Drops the low byte, whose bits repeat soonest in this kind of generator. 24 bits are left,
    // just enough for one colour without alpha.
    return State >> 8;
  }
};

// Every alpha from 0 to 255 (in turn, so each size holds them all once it
// has 256 pixels) under colours from the whole range.
std::shared_ptr<TImage> Sprite(int w, int h, int flags, uint32_t seed) {
  auto img = NewImage(w, h, 1, flags);
  TPixmap& pm = img->LockFrame(0);
  TNoise noise{seed};
  // Pixel 300 gets alpha 300 % 256 = 44. A 16 x 16 sprite holds each alpha once, a 5 x 3 one only
  // 0 to 14, and a 1 x 1 one only alpha 0.
  for (int i = 0; i < w * h; ++i) pm.Data()[i] = (uint32_t(i % 256) << 24) | (noise.Next() & 0xFFFFFF);
  img->UnlockFrame(0);
  return img;
}

// Opaque noise from a fixed seed. Neighbouring pixels differ, so a loop that reads or writes one
// pixel off shows up in the comparison.
std::shared_ptr<TImage> Background(int w, int h) {
  TPixmap pm(w, h, false);
  TNoise noise{7};
  for (int i = 0; i < w * h; ++i) pm.Data()[i] = 0xFF000000u | (noise.Next() & 0xFFFFFF);
  return ImageFromPixmap(pm, 0);
}

}  // namespace

// Holds the display, the background and the comparison the tests share. Picture() draws one case
// with the loops switched on or off, and Differences() calls it three times and counts the pixels
// that disagree. The switches live in detail::Video(), outside the fixture, so they have to be put
// back after each test.
class OwnBlendLoops : public testsupport::THeadlessTest {
 protected:
  // The places in the tests are chosen against this size: a 37 x 23 sprite at (80, 55) would reach
  // column 116 and row 77, so it is cut on the right and at the bottom.
  static constexpr int kW = 96, kH = 64;

  void SetUp() override {
    THeadlessTest::SetUp();
    OpenTestDisplay(kW, kH);
    m_background = Background(kW, kH);
  }
  void TearDown() override {
    // Both switches outlive the test object. Without this a test that ended on SDL's picture would
    // leave the loops off for the tests that follow.
    detail::Video().OwnBlendLoops = true;
    detail::Video().WideLoops = true;
    THeadlessTest::TearDown();
  }

  // The picture `draw` leaves on the background, by SDL alone or with the
  // loops.
  template <typename TDraw>
  std::shared_ptr<TPixmap> Picture(bool own, TDraw draw) {
    detail::Video().OwnBlendLoops = own;
    // Clears what the caller may have set before, so that a leftover tint, scale or viewport
    // cannot change the background.
    ResetDrawState();
    SetBlendMode(BLEND_SOLID);
    // Covers the whole buffer in solid mode, which also wipes the previous picture. Both ways of
    // drawing therefore blend onto the same pixels.
    DrawImage(*m_background, 0, 0);
    draw();
    ResetDrawState();
    return test::ReadBackBuffer(0, 0, kW, kH);
  }

  // Pixels where the two pictures differ, with the first one described:
  // the loops as they run on this processor, and on SSE2 alone.
  template <typename TDraw>
  int Differences(TDraw draw, std::string& first) {
    // SDL's picture is taken once and serves as the reference for both passes below.
    auto sdl = Picture(false, draw);
    // Counts over both passes, so a pixel that is wrong in the wide loops and in the SSE2 ones
    // counts twice.
    int n = 0;
    for (bool wide : {true, false}) {
      detail::Video().WideLoops = wide;
      auto own = Picture(true, draw);
      // Put back before the early return below, so that no path out of here leaves the wide loops
      // off.
      detail::Video().WideLoops = true;
      if (!sdl || !own) {
        first = "no picture";
        // Not 0, so the callers' comparison with 0 fails and prints the reason instead of passing
        // with nothing compared.
        return -1;
      }
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          // Compares all 32 bits, the alpha byte included, with no tolerance for rounding.
          if (sdl->Pixel(x, y) == own->Pixel(x, y)) continue;
          // Only the first difference is described. The wide pass runs first, so the SSE2 mark
          // appears only if the wide loops agreed everywhere.
          if (n++ == 0) {
            char text[112];
            std::snprintf(text, sizeof text, "(%d, %d): SDL %08x, own %08x%s", x, y, sdl->Pixel(x, y),
                          own->Pixel(x, y), wide ? "" : " (SSE2)");
            first = text;
          }
        }
    }
    return n;
  }

  std::shared_ptr<TImage> m_background;
};

TEST_F(OwnBlendLoops, PicturesMatchSdlInEveryBlendAlphaColourAndPlace) {
  // Stops the test at once if there is no canvas, before any case is drawn.
  ASSERT_NE(detail::Video().BackBuffer.Canvas, nullptr) << "the software renderer draws on a canvas";
  // Loops that take several pixels at a time need both even and odd rows: 37 and 5 leave one pixel
  // over after groups of four, 16 leaves none, and 1 never fills a group.
  const std::shared_ptr<TImage> sprites[] = {Sprite(37, 23, 0, 1), Sprite(1, 1, 0, 2), Sprite(16, 16, 0, 3),
                                             Sprite(5, 3, 0, 4)};
  // Both ends of the range, their neighbours and the two values around the middle, where a
  // rounding error or a shortcut for "nothing" or "opaque" would show.
  const int alphas[] = {0, 1, 127, 128, 254, 255};
  // White leaves the sprite's colours alone; the others tint one, two or all three channels, with
  // 0, 1 and 254 as edge factors.
  const struct { int R, G, B; } colours[] = {{255, 255, 255}, {255, 255, 200}, {0, 128, 255}, {1, 254, 100}};
  const struct {
    const char* Name;
    float X, Y;
    int Viewport[4];  // w 0: none
  } places[] = {
      {"inside", 20, 10, {0, 0, 0, 0}},
      {"over the left and top edges", -3, -5, {0, 0, 0, 0}},
      {"over the right and bottom edges", 80, 55, {0, 0, 0, 0}},
      {"across a viewport", 14, 8, {20, 12, 30, 17}},
      {"outside", 200, 10, {0, 0, 0, 0}},
  };
  for (int blend : {BLEND_ALPHA, BLEND_LIGHT, BLEND_SOLID})
    for (int alpha : alphas)
      for (const auto& c : colours)
        for (const auto& p : places)
          for (const auto& sprite : sprites) {
            std::string first;
            // The lambda runs three times, each time after a reset of the drawing state, so it has
            // to set the viewport, blend, alpha and colour itself. Anything set outside it would
            // be lost.
            const int n = Differences(
                [&] {
                  if (p.Viewport[2]) SetViewport(p.Viewport[0], p.Viewport[1], p.Viewport[2], p.Viewport[3]);
                  SetBlendMode(blend);
                  SetAlpha(float(alpha) / 255.0f);
                  SetColour(c.R, c.G, c.B);
                  DrawImage(*sprite, p.X, p.Y);
                },
                first);
            EXPECT_EQ(n, 0) << "blend " << blend << ", alpha " << alpha << ", colour " << c.R << " " << c.G << " "
                            << c.B << ", " << p.Name << ", " << sprite->Width() << " x " << sprite->Height()
                            << ": first at " << first;
          }
}

TEST_F(OwnBlendLoops, ScaledPicturesMatchSdl) {
  // An opaque picture too, as the map's: solid mode copies it stretched.
  TPixmap opaque(29, 17, false);
  TNoise noise{4};
  // Next() returns 24 bits, so the top byte stored here is 0, while Background() sets it to 255.
  for (int i = 0; i < 29 * 17; ++i) opaque.Data()[i] = noise.Next();
  // The two 16 x 16 sprites differ in the filter flag, so stretching with and without filtering is
  // compared at the same size.
  const std::shared_ptr<TImage> sprites[] = {Sprite(16, 16, IMAGE_FILTERED, 5), Sprite(37, 23, IMAGE_FILTERED, 6),
                                             Sprite(2, 2, IMAGE_FILTERED, 8), Sprite(16, 16, 0, 9),
                                             ImageFromPixmap(opaque, IMAGE_FILTERED)};
  // Several scales give sizes that are not whole: 0.5 makes 18.5 x 11.5 of the 37 x 23 sprite, so
  // the rounding of the target has to agree as well. The last one has a negative x scale.
  const struct {
    float Sx, Sy;
  } scales[] = {{1.5f, 1.5f}, {2, 2}, {0.5f, 0.5f}, {0.7f, 1.3f}, {3.1f, 0.9f}, {-1.5f, 1.5f}};
  const struct {
    const char* Name;
    float X, Y;
    int Viewport[4];
  } places[] = {
      {"inside", 12, 9, {0, 0, 0, 0}},
      {"over the left and top edges", -7, -4, {0, 0, 0, 0}},
      {"over the right and bottom edges", 70, 50, {0, 0, 0, 0}},
      {"inside a viewport", 30, 20, {10, 10, 80, 50}},
      {"across a viewport", 14, 8, {20, 12, 30, 17}},
      {"over the edge and across a viewport", -5, 40, {0, 30, 40, 20}},
  };
  for (int blend : {BLEND_ALPHA, BLEND_LIGHT, BLEND_SOLID})
    for (int alpha : {255, 128, 1})
      for (const auto& s : scales)
        for (const auto& p : places)
          for (const auto& sprite : sprites) {
            std::string first;
            const int n = Differences(
                [&] {
                  if (p.Viewport[2]) SetViewport(p.Viewport[0], p.Viewport[1], p.Viewport[2], p.Viewport[3]);
                  SetBlendMode(blend);
                  SetAlpha(float(alpha) / 255.0f);
                  // Solid mode copies only untinted pictures itself.
                  if (blend == BLEND_SOLID && alpha == 255)
                    SetColour(255, 255, 255);
                  else
                    SetColour(255, 220, 120);
                  // Set inside the lambda, after Picture() has drawn the background, which must
                  // stay unscaled.
                  SetScale(s.Sx, s.Sy);
                  DrawImage(*sprite, p.X, p.Y);
                },
                first);
            // The word "filtered" is what tells the two 16 x 16 sprites apart in a failure; the
            // other pictures are known by their size.
            EXPECT_EQ(n, 0) << "blend " << blend << ", alpha " << alpha << ", scale " << s.Sx << " x " << s.Sy << ", "
                            << p.Name << ", " << sprite->Width() << " x " << sprite->Height()
                            << (sprite->Flags() & IMAGE_FILTERED ? " filtered" : "") << ": first at " << first;
          }
}

TEST_F(OwnBlendLoops, TurnedPicturesMatchSdl) {
  auto strip = NewImage(13, 9, 3, IMAGE_FILTERED);
  for (int f = 0; f < 3; ++f) {
    TPixmap& pm = strip->LockFrame(f);
    // Each frame has its own seed and its own alpha offset, so drawing from the wrong frame of the
    // strip cannot go unnoticed.
    TNoise noise{uint32_t(20 + f)};
    // Steps of 7 share no factor with 256, so the 117 pixels of a frame all have different alphas.
    // Pixel 40 of frame 1 gets (280 + 50) % 256 = 74.
    for (int i = 0; i < 13 * 9; ++i)
      pm.Data()[i] = (uint32_t((i * 7 + f * 50) % 256) << 24) | (noise.Next() & 0xFFFFFF);
    strip->UnlockFrame(f);
  }
  // With the handle in the middle, the place given to DrawImage is the centre of the turned
  // picture, so (48, 32) is the middle of the buffer.
  strip->CentreHandle();
  auto sprite = Sprite(37, 23, 0, 13);
  sprite->CentreHandle();
  // Quarter and half turns, where edges fall along the pixel grid, stand beside slanted ones; 0.01
  // is almost no turn but still not zero.
  const float angles[] = {0.01f, 30.5f, 45, 90, 135.25f, 180, 270, 333};
  const struct {
    const char* Name;
    float X, Y, Scale;
    int Viewport[4];
  } places[] = {
      {"inside", 48, 32, 1, {0, 0, 0, 0}},
      {"scaled", 40, 30, 1.7f, {0, 0, 0, 0}},
      {"over the left and top edges", 2, 3, 1, {0, 0, 0, 0}},
      {"over the right and bottom edges", 93, 60, 1.3f, {0, 0, 0, 0}},
      {"across a viewport", 30, 20, 1, {20, 12, 30, 17}},
  };
  for (int blend : {BLEND_ALPHA, BLEND_LIGHT})
    for (int alpha : {255, 128, 1})
      for (float angle : angles)
        for (const auto& p : places)
          for (int frame = -1; frame < 3; ++frame) {
            std::string first;
            const int n = Differences(
                [&] {
                  if (p.Viewport[2]) SetViewport(p.Viewport[0], p.Viewport[1], p.Viewport[2], p.Viewport[3]);
                  SetBlendMode(blend);
                  SetAlpha(float(alpha) / 255.0f);
                  // Only the middle alpha is tinted, so tinted and untinted drawing are both
                  // covered without another loop.
                  SetColour(255, alpha == 128 ? 200 : 255, 255);
                  SetScale(p.Scale, p.Scale);
                  SetRotation(angle);
                  // Frame -1 stands for the separate one-frame sprite; 0 to 2 are the frames of
                  // the strip.
                  if (frame < 0)
                    DrawImage(*sprite, p.X, p.Y);
                  else
                    DrawImage(*strip, p.X, p.Y, frame);
                },
                first);
            EXPECT_EQ(n, 0) << "blend " << blend << ", alpha " << alpha << ", angle " << angle << ", " << p.Name
                            << ", frame " << frame << ": first at " << first;
          }
  std::string first;
  EXPECT_EQ(Differences(
                [&] {
                  // Sets no blend mode or alpha, so the text is drawn with those that
                  // ResetDrawState() leaves.
                  SetRotation(20);
                  SetColour(200, 255, 255);
                  SetCurrentFont(BuiltInFont());
                  DrawText(u"Turned text", 10, 10);
                },
                first),
            0)
      << "turned text: first at " << first;
}

TEST_F(OwnBlendLoops, TextAndPartOfAPictureMatchSdl) {
  auto sprite = Sprite(40, 30, IMAGE_FILTERED, 10);
  // One value serves both halves: 255 draws untinted, 200 lowers the blue of the text and then the
  // red of the areas.
  for (int colour : {255, 200}) {
    std::string first;
    int n = Differences(
        [&] {
          SetColour(255, 255, colour);
          SetCurrentFont(BuiltInFont());
          // Starts left of the buffer, so the text is also clipped at the edge.
          DrawText(u"Odd sizes, edges: 0123456789", -2, 3);
          SetBlendMode(BLEND_SOLID);  // glyphs blend in solid mode too
          DrawText(u"QUILLS", 40, 50);
        },
        first);
    EXPECT_EQ(n, 0) << "text, blue " << colour << ": first at " << first;
    // `first` may still hold the text's difference, but it is printed only when n is not 0, and
    // then this call has overwritten it.
    n = Differences(
        [&] {
          SetColour(colour, 255, 255);
          // The same 13 x 7 size in and out, but starting at the fractional column 3.5. The next
          // call stretches a 13 x 7 part to 26 x 21, twice as wide and three times as high.
          DrawImageArea(*sprite, 10, 10, 13, 7, 3.5f, 2, 13, 7);
          DrawImageArea(*sprite, 50, 10, 26, 21, 0, 0, 13, 7);
        },
        first);
    EXPECT_EQ(n, 0) << "areas, red " << colour << ": first at " << first;
  }
}

TEST_F(OwnBlendLoops, FilledRectanglesMatchSdlInEveryAlpha) {
  const struct { int R, G, B; } colours[] = {{0, 0, 0}, {255, 255, 255}, {255, 128, 1}, {17, 200, 99}};
  // Every alpha over the whole buffer, as a screen is darkened.
  for (int blend : {BLEND_ALPHA, BLEND_LIGHT})
    for (int alpha = 1; alpha <= 255; ++alpha)
      for (const auto& c : colours) {
        std::string first;
        const int n = Differences(
            [&] {
              SetBlendMode(blend);
              SetAlpha(float(alpha) / 255.0f);
              SetColour(c.R, c.G, c.B);
              // Rows of 96 pixels divide evenly into groups of 4, 8, 16 or 32. Rows that leave a
              // remainder come with the places below.
              FillRect(0, 0, float(kW), float(kH));
            },
            first);
        EXPECT_EQ(n, 0) << "blend " << blend << ", alpha " << alpha << ", colour " << c.R << " " << c.G << " " << c.B
                        << ": first at " << first;
      }
  // The fractional ones test rounding: 10.5 + 20.5 ends exactly at 31, and the thin one, from 30.2
  // to 30.8, lies inside a single pixel column.
  const struct {
    const char* Name;
    float X, Y, W, H;
    int Viewport[4];
  } places[] = {
      {"inside, every row a tail", 7, 5, 13, 9, {0, 0, 0, 0}},
      {"over the left and top edges", -5, -3, 40, 20, {0, 0, 0, 0}},
      {"over the right and bottom edges", 70, 50, 40, 30, {0, 0, 0, 0}},
      {"across a viewport", 14, 8, 60, 40, {20, 12, 30, 17}},
      {"on half pixels", 10.5f, 3.49f, 20.5f, 7.51f, {0, 0, 0, 0}},
      {"thinner than a pixel", 30.2f, 10, 0.6f, 20, {0, 0, 0, 0}},
      {"outside", 200, 10, 20, 20, {0, 0, 0, 0}},
  };
  for (int blend : {BLEND_ALPHA, BLEND_LIGHT})
    for (int alpha : {1, 128, 254, 255})
      for (const auto& p : places) {
        std::string first;
        const int n = Differences(
            [&] {
              if (p.Viewport[2]) SetViewport(p.Viewport[0], p.Viewport[1], p.Viewport[2], p.Viewport[3]);
              SetBlendMode(blend);
              SetAlpha(float(alpha) / 255.0f);
              SetColour(200, 30, 255);
              FillRect(p.X, p.Y, p.W, p.H);
            },
            first);
        EXPECT_EQ(n, 0) << "blend " << blend << ", alpha " << alpha << ", " << p.Name << ": first at " << first;
      }
}

TEST_F(OwnBlendLoops, PixelsChangedButNotYetUnlockedStayHidden) {
  auto sprite = Sprite(8, 8, 0, 11);
  // Draws once before the change, so the sprite has already been used with its old pixels when the
  // frame is locked.
  DrawImage(*sprite, 0, 0);
  TPixmap& pm = sprite->LockFrame(0);
  pm.Fill(0xFFFF0000u);
  std::string first;
  // The frame is still locked here. If the loops read the locked pixmap directly they would draw
  // red where SDL draws the old sprite.
  EXPECT_EQ(Differences([&] { DrawImage(*sprite, 10, 10); }, first), 0) << first;
  sprite->UnlockFrame(0);
  SetBlendMode(BLEND_ALPHA);
  DrawImage(*sprite, 10, 10);
  // (12, 12) lies inside the 8 x 8 sprite at (10, 10). The fill was opaque, so after the unlock
  // its red replaces the background exactly.
  EXPECT_EQ(Pixel(12, 12), 0xFFFF0000u);
}

#if defined(__SSE2__)
// Stretches noise of 9 x 5 source sizes to 70 x 8 target sizes, 25200 cases, with SDL and with
// StretchBlendBlock(). The widths go up one by one because the rest left at a row's end depends on
// them.
TEST(OwnLinearStretch, MatchesSdlsOwnOnEverySizeUpToTheParticles) {
  TNoise noise{12};
  std::vector<uint32_t> got;
  int mismatches = 0, cases = 0;
  for (int sw = 2; sw <= 34; sw += 4)
    for (int sh = 2; sh <= 34; sh += 8)
      for (int w = 1; w <= 70; ++w)
        for (int h = 1; h <= 70; h += 9) {
          SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_ARGB8888);
          SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
          ASSERT_TRUE(src && sdl);
          // Opaque, so the blend copies what the stretch makes.
          auto* px = static_cast<uint32_t*>(src->pixels);
          for (int i = 0; i < sw * sh; ++i) px[i] = 0xFF000000u | (noise.Next() & 0xFFFFFF);
          ASSERT_EQ(SDL_SoftStretchLinear(src, nullptr, sdl, nullptr), 0) << SDL_GetError();
          // Refills the whole buffer with zeros for each size, so no pixel of the previous case
          // can pass for a result.
          got.assign(size_t(w) * size_t(h), 0);
          detail::TStretchBlock b;
          b.Src = px;
          // The block counts its pitch in pixels, SDL in bytes.
          b.SrcPitch = src->pitch / 4;
          b.SrcW = sw;
          b.SrcH = sh;
          b.W = w;
          b.H = h;
          b.X1 = w;
          b.Y1 = h;
          b.Blend.Dst = got.data();
          b.Blend.DstPitch = w;
          detail::StretchBlendBlock(b);
          for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
              // Multiplies before dividing: row 2 with a pitch of 40 bytes starts at pixel 80 / 4
              // = 20.
              const uint32_t want = static_cast<const uint32_t*>(sdl->pixels)[y * sdl->pitch / 4 + x];
              // Adds 0 or 1 per pixel and compares only the colour, leaving the alpha byte out.
              // Counting gives one report at the end instead of one per pixel.
              mismatches += (want & 0xFFFFFF) != (got[size_t(y * w + x)] & 0xFFFFFF);
            }
          ++cases;
          SDL_FreeSurface(src);
          SDL_FreeSurface(sdl);
        }
  EXPECT_EQ(mismatches, 0) << "over " << cases << " sizes";
}
#endif
