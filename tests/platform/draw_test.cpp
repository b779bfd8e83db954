// Tests of platform/draw.h and the image drawing path, read back from the
// back buffer of the headless software renderer.
#include "platform/draw.h"

#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/image.h"
#include "platform/testing.h"
#include "support/headless.h"

using namespace platform;

namespace {
// Makes a one-frame image filled with a single ARGB colour. The fill goes through a lock, which is
// released before the image is handed out for drawing.
std::shared_ptr<TImage> Solid(int w, int h, uint32_t argb) {
  auto img = NewImage(w, h, 1, 0);
  img->LockFrame(0).Fill(argb);
  img->UnlockFrame(0);
  return img;
}
}  // namespace

// Opens a 200 x 200 display for each test, after the base set-up. The tests draw, then read the
// back buffer: ink means any pixel that is not black, so the ink helpers suit a black background,
// and tests that clear to another colour compare pixel values instead.
class Draw : public testsupport::THeadlessTest {
 protected:
  void SetUp() override {
    THeadlessTest::SetUp();
    OpenTestDisplay(200, 200);
  }
  // Pixels of a rectangle that are not black.
  int InkCount(int x, int y, int w, int h) {
    // Reads the area once and then counts in coordinates relative to its corner. The mask drops
    // alpha, since an opaque black pixel is still no ink.
    auto pm = test::ReadBackBuffer(x, y, w, h);
    int n = 0;
    for (int yy = 0; yy < h; ++yy)
      for (int xx = 0; xx < w; ++xx) n += (pm->Pixel(xx, yy) & 0xFFFFFF) != 0;
    return n;
  }
  bool Ink(int x, int y) { return (Pixel(x, y) & 0xFFFFFF) != 0; }
};

TEST_F(Draw, BlendModesOnGrey) {
  struct {
    int mode;
    float alpha;
    int red, green;
  } cases[] = {
      {BLEND_SOLID, 0.5f, 255, 0},    // alpha ignored
      {BLEND_ALPHA, 0.5f, 178, 50},   // 255 * 0.5 + 100 * 0.5
      {BLEND_LIGHT, 0.5f, 228, 100},  // 100 + 255 * 0.5
      {BLEND_ALPHA, 0.0f, 100, 100},  // nothing drawn
      {BLEND_LIGHT, 0.0f, 100, 100},
  };
  auto red = Solid(4, 4, 0xFFFF0000);
  for (auto& c : cases) {
    // Each case runs as a rectangle and as an image, because both must blend alike. The tolerance
    // of 1 absorbs rounding: 255 * 0.5 + 100 * 0.5 is 177.5, listed as 178.
    for (bool image : {false, true}) {
      SetClearColour(100, 100, 100);
      Clear();
      SetBlendMode(c.mode);
      SetAlpha(c.alpha);
      if (image) {
        // For an image the draw colour is a tint, so white leaves the red picture as it is; the
        // rectangle below takes its red from the draw colour itself.
        SetColour(255, 255, 255);
        DrawImage(*red, 10, 10);
      } else {
        SetColour(255, 0, 0);
        FillRect(10, 10, 4, 4);
      }
      uint32_t p = Pixel(11, 11);
      EXPECT_NEAR(PixelR(p), c.red, 1) << "mode " << c.mode << " alpha " << c.alpha << " image " << image;
      EXPECT_NEAR(PixelG(p), c.green, 1) << "mode " << c.mode << " alpha " << c.alpha << " image " << image;
    }
  }
}

TEST_F(Draw, ColourAndAlphaTintImagesTurnedOrNot) {
  auto grey = Solid(4, 4, 0xFF808080);
  for (float angle : {0.0f, 90.0f}) {
    Clear();
    SetRotation(angle);
    // The tint multiplies each channel: 128 * 255 / 255 gives 128 for red, green falls to 0, and
    // 128 * 128 / 255 gives about 64 for blue.
    SetColour(255, 0, 128);
    DrawImage(*grey, 10, 10);
    // A quarter turn about the top-left corner moves the image from x 10..13 to x 6..9, so the
    // turned case is sampled at column 8.
    uint32_t p = Pixel(angle == 0 ? 11 : 8, 11);
    EXPECT_NEAR(PixelR(p), 128, 2) << angle;
    EXPECT_EQ(PixelG(p), 0) << angle;
    EXPECT_NEAR(PixelB(p), 64, 2) << angle;
    Clear();
    SetColour(255, 255, 255);
    // Half alpha over the black background brings the grey of 128 down to 64.
    SetAlpha(0.5f);
    DrawImage(*grey, 10, 10);
    SetAlpha(1);
    EXPECT_NEAR(PixelR(Pixel(angle == 0 ? 11 : 8, 11)), 64, 2) << angle;
  }
  SetRotation(0);
}

TEST_F(Draw, RotationIsClockwiseAboutTheHandle) {
  auto img = Solid(4, 2, 0xFFFFFFFF);
  SetRotation(90);
  DrawImage(*img, 100, 100);
  SetRotation(0);
  // 4 x 2 turned clockwise about its top-left corner: x 98..99, y 100..103.
  EXPECT_EQ(InkCount(90, 90, 20, 20), 8);
  EXPECT_TRUE(Ink(98, 100));
  EXPECT_TRUE(Ink(99, 103));
  EXPECT_FALSE(Ink(100, 100));
  EXPECT_FALSE(Ink(98, 104));

  Clear();
  // The handle moves to (2, 1), the middle of the 4 x 2 image, so the turned image covers x 49..50
  // and y 48..51.
  img->CentreHandle();
  SetRotation(90);
  DrawImage(*img, 50, 50);
  SetRotation(0);
  // About its centre: 2 wide, 4 high around (50, 50).
  EXPECT_EQ(InkCount(40, 40, 20, 20), 8);
  EXPECT_TRUE(Ink(49, 48));
  EXPECT_TRUE(Ink(50, 51));

  Clear();
  // Unturned, the image covers x 48..51 and y 49..50. The count of 8 is the same as before; only
  // the pixels checked below tell the two positions apart.
  DrawImage(*img, 50, 50);  // rotation 0 again: unaffected
  EXPECT_EQ(InkCount(40, 40, 20, 20), 8);
  EXPECT_TRUE(Ink(48, 49));
  EXPECT_TRUE(Ink(51, 50));
}

TEST_F(Draw, ScaleGrowsAboutTheHandleAndNegativeScaleMirrors) {
  auto img = Solid(4, 4, 0xFFFFFFFF);
  img->LockFrame(0).SetPixel(0, 0, 0xFFFF0000);  // marks the picture's left edge
  img->UnlockFrame(0);
  img->CentreHandle();
  // Doubling about the handle (2, 2) puts the left edge at 50 - 2 * 2 = 46, so the 8 x 8 result
  // covers 46..53 on each axis, 64 pixels.
  SetScale(2, 2);
  DrawImage(*img, 50, 50);
  EXPECT_EQ(InkCount(30, 30, 40, 40), 64);
  EXPECT_TRUE(Ink(46, 46));
  EXPECT_TRUE(Ink(53, 53));
  EXPECT_FALSE(Ink(45, 50));
  EXPECT_FALSE(Ink(54, 50));

  Clear();
  // With the handle back at the corner, a negative x scale lays the image out to the left of the
  // draw point instead of flipping it in place.
  img->SetHandle(0, 0);
  SetScale(-1, 1);
  DrawImage(*img, 100, 10);
  SetScale(1, 1);
  // Mirrored to the left of x: columns 96..99, the marked column at 99.
  EXPECT_EQ(InkCount(90, 5, 20, 10), 16);
  EXPECT_TRUE(Ink(96, 10));
  EXPECT_FALSE(Ink(100, 10));
  EXPECT_EQ(Pixel(99, 10), 0xFFFF0000u);
}

TEST_F(Draw, ImageAreaSubtractsTheWholeHandle) {
  // A "scroll" 20 x 40 with a centred handle, showing a strip of height v.
  auto img = Solid(20, 40, 0xFFFFFFFF);
  img->CentreHandle();
  const int v = 10, H = 40;
  // The handle is (10, 20) for the whole image and is not reduced to the strip. The y passed is
  // 100 + 20 - 5 = 115, and taking off 20 gives 95, so the strip covers y 95..104 and x 90..109.
  DrawImageArea(*img, 100, 100 + H / 2 - v / 2, 20, float(v), 0, float(H / 2 - v / 2), 20, float(v));
  // Top edge at 100 - v/2.
  EXPECT_FALSE(Ink(95, 94));
  EXPECT_TRUE(Ink(95, 95));
  EXPECT_TRUE(Ink(95, 104));
  EXPECT_FALSE(Ink(95, 105));
  EXPECT_TRUE(Ink(90, 100));
  EXPECT_FALSE(Ink(89, 100));
}

TEST_F(Draw, ViewportClipsInLogicalUnitsAndIgnoresTheOrigin) {
  SetViewport(10, 10, 20, 20);
  // The fill moves to x 5..104 but the viewport stays at 10..29, which leaves 20 x 20 = 400
  // pixels. Were the viewport shifted too, (10, 10) would be empty and (30, 10) filled.
  SetOrigin(5, 0);
  SetColour(255, 255, 255);
  FillRect(0, 0, 100, 100);
  EXPECT_EQ(InkCount(0, 0, 60, 60), 400);
  EXPECT_TRUE(Ink(10, 10));
  EXPECT_FALSE(Ink(30, 10));

  SetViewport(0, 0, 200, 200);
  Clear();
  FillRect(0, 0, 2, 2);  // the origin moves primitives...
  EXPECT_TRUE(Ink(5, 0));
  EXPECT_FALSE(Ink(4, 0));
  auto img = Solid(2, 2, 0xFFFFFFFF);
  DrawImage(*img, 20, 0);  // ...and images
  EXPECT_TRUE(Ink(25, 0));
  EXPECT_FALSE(Ink(24, 0));

  SetViewport(50, 50, 10, 10);
  SetClearColour(0, 0, 255);
  Clear();  // clears the whole buffer whatever the viewport
  EXPECT_EQ(Pixel(0, 0), 0xFF0000FFu);
}

TEST_F(Draw, LogicalResolutionMapsPerAxis) {
  OpenTestDisplay(640, 480);
  // Both axes scale by 0.8 here (640 / 800 and 480 / 600), so logical (100, 100) lands on device
  // pixel 80 and a unit square still marks one pixel.
  SetLogicalResolution(800, 600);
  SetColour(255, 255, 255);
  FillRect(100, 100, 1, 1);
  EXPECT_TRUE(Ink(80, 80));
  EXPECT_EQ(InkCount(70, 70, 20, 20), 1);

  // Wide: 1066.67 x 600 on 800 x 600 with the origin at 132.
  OpenTestDisplay(800, 600);
  // Now only x shrinks, by 800 / 1066.67 = 0.75, while y stays at 1. The origin of 132 maps to
  // device x 99, and the viewport edge further down, 133, to 99.75.
  SetLogicalResolution(1066.67f, 600);
  SetOrigin(132, 0);
  FillRect(0, 0, 1, 1);
  EXPECT_TRUE(Ink(99, 0));
  EXPECT_FALSE(Ink(98, 0));
  // Viewport (133, 0, 798, 600) clips device x below 99.75.
  SetOrigin(0, 0);
  Clear();
  SetViewport(133, 0, 798, 600);
  FillRect(0, 0, 300, 1);
  EXPECT_FALSE(Ink(99, 0));
  EXPECT_TRUE(Ink(100, 0));
}

TEST_F(Draw, FractionalPositionsLandOnTheNearestPixel) {
  auto img = Solid(1, 1, 0xFFFFFFFF);
  struct {
    float x;
    int px;
  } cases[] = {{10.0f, 10}, {10.4f, 10}, {10.5f, 10}, {10.6f, 11}};
  // The tie is the case to watch: 10.5 stays on pixel 10, while 10.6 moves to 11. The count of one
  // shows that a fractional position neither smears the pixel over two columns nor loses it.
  for (auto& c : cases) {
    Clear();
    DrawImage(*img, c.x, 5);
    EXPECT_TRUE(Ink(c.px, 5)) << c.x;
    EXPECT_EQ(InkCount(0, 0, 30, 10), 1) << c.x;
  }
}

TEST_F(Draw, PrimitivesLinesOvalsAndPoints) {
  SetColour(255, 255, 255);
  DrawLine(10, 10, 14, 10);
  EXPECT_EQ(InkCount(0, 0, 30, 30), 5);  // both end points
  Clear();
  // The last argument leaves out one end point, so the same line has four pixels instead of five.
  DrawLine(10, 10, 14, 10, false);
  EXPECT_EQ(InkCount(0, 0, 30, 30), 4);
  Clear();
  DrawPoint(3, 4);
  EXPECT_TRUE(Ink(3, 4));
  EXPECT_EQ(InkCount(0, 0, 30, 30), 1);
  Clear();
  FillOval(50, 50, 20, 10);
  EXPECT_TRUE(Ink(60, 55));
  // The corners of the 20 x 10 bounding box lie outside the oval and must stay black. The area
  // check allows 12 pixels either way for the stepped edge.
  EXPECT_FALSE(Ink(50, 50));
  EXPECT_FALSE(Ink(69, 50));
  EXPECT_NEAR(InkCount(40, 40, 40, 30), 157, 12);  // pi * 10 * 5
}

TEST_F(Draw, RotatedRectangleTurnsAboutItsDrawPoint) {
  SetColour(255, 255, 255);
  SetRotation(180);
  FillRect(100, 100, 10, 5);
  SetRotation(0);
  // Half a turn about (100, 100): x 90..99, y 95..99.
  EXPECT_TRUE(Ink(91, 96));
  EXPECT_TRUE(Ink(98, 98));
  EXPECT_FALSE(Ink(101, 101));
  EXPECT_NEAR(InkCount(80, 80, 40, 40), 50, 6);
}

TEST_F(Draw, ResetRestoresTheDefaults) {
  // Each setting is moved off its default first, so that a reset which skips one shows up.
  SetColour(1, 2, 3);
  SetBlendMode(4);
  SetScale(0.5f, -1);
  SetViewport(1, 2, 3, 4);
  ResetDrawState();
  int r, g, b;
  GetColour(r, g, b);
  // 765 is 3 * 255, so white is checked with a single sum.
  EXPECT_EQ(r + g + b, 765);
  EXPECT_EQ(GetBlendMode(), BLEND_ALPHA);
  float sx, sy;
  GetScale(sx, sy);
  EXPECT_EQ(sx, 1.0f);
  int x, y, w, h;
  GetViewport(x, y, w, h);
  // The viewport goes back to the full width of the 200-pixel test display.
  EXPECT_EQ(w, 200);
}
