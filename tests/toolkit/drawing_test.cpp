// Shadowed drawing helpers, colours and boxes: what they draw and the state
// they leave.
#include "toolkit/drawing.h"

#include "core/mousepointer.h"
#include "platform/draw.h"
#include "support/servicefixture.h"
#include "support/toolkitlayer.h"
#include "toolkit/shapes.h"
#include "toolkit/sprite.h"

namespace {

// Every test runs with a test display open and a 10 by 10 opaque white image at hand. The helpers
// are judged in two ways: by pixels read back from the screen, and by ExpectColour, which reads
// the current colour and alpha. Both are shared drawing state that carries over from one step of a
// test to the next, so the order of the steps matters.
class DrawingTest : public testsupport::TServiceTest {
 protected:
  void SetUp() override {
    TServiceTest::SetUp();
    OpenTestDisplay();
    white = platform::NewImage(10, 10);
    white->LockFrame(0).Fill(0xFFFFFFFFu);
    white->UnlockFrame(0);
  }
  static void ExpectColour(int r, int g, int b, float a) {
    int cr, cg, cb;
    platform::GetColour(cr, cg, cb);
    EXPECT_EQ(cr, r);
    EXPECT_EQ(cg, g);
    EXPECT_EQ(cb, b);
    EXPECT_FLOAT_EQ(platform::GetAlpha(), a);
  }
  std::shared_ptr<platform::TImage> white;
};

TEST_F(DrawingTest, ShadowedImageLeavesWhiteOnlyWithAShadow) {
  platform::SetColour(0, 0, 255);
  platform::SetAlpha(0.5f);
  // Without a shadow the colour and alpha set above must come through the call unchanged.
  DrawImageShadowed(white, 10, 10, nullptr);
  ExpectColour(0, 0, 255, 0.5f);

  platform::SetAlpha(1.0f);
  platform::Clear();
  // The image covers x 10 to 19 and its shadow, moved 15 to the right, 25 to 34. So x 12 shows the
  // image alone and x 30 the shadow alone.
  DrawImageShadowed(white, 10, 10, TShadow::Create(15, 0, 1.0f));
  ExpectColour(255, 255, 255, 1.0f);
  EXPECT_EQ(Pixel(12, 12), 0xFFFFFFFFu);  // drawn after the shadow's white
  EXPECT_EQ(Pixel(30, 12), 0xFF000000u);
}

TEST_F(DrawingTest, ShadowedRectangleKeepsTheCallersColour) {
  platform::SetClearColour(255, 255, 255);
  platform::Clear();
  platform::SetColour(0, 255, 0);
  platform::SetAlpha(0.25f);
  // The shadow lands on x 30 to 39, clear of the rectangle. Alpha was 0.25 before the call; the
  // pure green pixel and the final check show that it is replaced by 1 and stays there.
  DrawRectShadowed(10, 10, 10, 10, TShadow::Create(20, 0, 1.0f));
  EXPECT_EQ(Pixel(15, 15), 0xFF00FF00u);  // main rectangle at alpha 1
  EXPECT_EQ(Pixel(35, 15), 0xFF000000u);
  ExpectColour(0, 255, 0, 1.0f);
}

// The core draws toolkit shadows through the toolkit's layer table entry.
TEST_F(DrawingTest, CoreImagesAndPointerDrawToolkitShadows) {
  testsupport::InstallToolkitLayerAfterGame();
  platform::SetClearColour(255, 255, 255);
  platform::Clear();
  auto g = TGameImage::CreateFromImage(white, u"w", 0);
  g->Draw(10, 10, 0, TShadow::Create(20, 0, 1.0f));
  EXPECT_EQ(Pixel(35, 12), 0xFF000000u);
  ExpectColour(255, 255, 255, 1.0f);

  auto& m = *Game->Mouse;
  Game->FullScreen = 1;
  m.Image2 = white;
  // The shadow falls 20 pixels below the pointer at 100, 100, so y 125 hits the shadow and y 105
  // the picture.
  m.Image2Shadow = TShadow::Create(0, 20, 1.0f);
  m.x = 100;
  m.y = 100;
  m.Draw();
  EXPECT_EQ(Pixel(105, 125), 0xFF000000u);
  EXPECT_EQ(Pixel(105, 105), 0xFFFFFFFFu);
}

TEST_F(DrawingTest, BoxAndColour) {
  auto box = TBox::Create(50, 50, 10, 10, nullptr);
  box->Draw();
  EXPECT_EQ(Pixel(55, 55), 0xFF000000u);
  box->Color = TColor::Create(255, 0, 0, 1.0f);
  box->Draw();
  EXPECT_EQ(Pixel(55, 55), 0xFFFF0000u);
  ExpectColour(255, 255, 255, 1.0f);
  box->Kill();
  EXPECT_FALSE(box->Color);

  TColor c;
  c.Set(1, 2, 3, 0.5f);
  TColor d;
  d.Copy(c);
  int r, g, b;
  float a;
  d.GetFull(r, g, b, a);
  // Packs the three channels into one number, 1 * 100 + 2 * 10 + 3 = 123, so swapped channels
  // would show.
  EXPECT_EQ(r * 100 + g * 10 + b, 123);
  EXPECT_EQ(a, 0.5f);
  // The colour holds alpha 0.5, yet the current alpha must be 1 after this call; Apply below is
  // what brings the 0.5 in.
  d.ApplyNoAlpha();
  ExpectColour(1, 2, 3, 1.0f);
  d.Apply();
  ExpectColour(1, 2, 3, 0.5f);
  d.Restore();
  ExpectColour(255, 255, 255, 1.0f);
}

TEST_F(DrawingTest, SmallNumberHelpers) {
  EXPECT_FLOAT_EQ(MajorScalePitch(0), 1.0f);
  // Seven steps of a major scale make an octave, which doubles the pitch; fourteen make two
  // octaves, a factor of 4.
  EXPECT_FLOAT_EQ(MajorScalePitch(7), 2.0f);
  EXPECT_FLOAT_EQ(MajorScalePitch(14), 4.0f);
  EXPECT_FLOAT_EQ(SemitonePitch(12), 2.0f);
  EXPECT_FLOAT_EQ(CalcPan(400), 0.0f);
  EXPECT_EQ(MakeARGB(1, 2, 3, 4), 0x01020304u);
  EXPECT_EQ(PixelRed(0x01020304u), 2);
  EXPECT_EQ(PointInQuad(5, 5, 0, 0, 10, 0, 10, 10, 0, 10), 1);
  EXPECT_EQ(PointInQuad(15, 5, 0, 0, 10, 0, 10, 10, 0, 10), 0);
  EXPECT_EQ(PointNearSegment(0, 0, 10, 0, 5, 2, 3), 1);
  // The point lies on the line's extension but 4 past the end at x 10, so the distance is taken to
  // the segment and not to the endless line.
  EXPECT_EQ(PointNearSegment(0, 0, 10, 0, 14, 0, 3), 0);
  EXPECT_EQ(AlmostZero(0.001f, 0.01f), 1);
  // The limit itself no longer counts as almost zero.
  EXPECT_EQ(AlmostZero(0.01f, 0.01f), 0);

  TCircle circle;
  circle.x = 5;
  circle.y = 5;
  circle.r = 2;
  // The circle reaches down to y 5 + 2 = 7, so a line that just touches it counts as a hit and one
  // at y 8 does not.
  EXPECT_EQ(CircleLineCollide(circle, *TLine::Create(0, 7, 10, 7)), 1);
  EXPECT_EQ(CircleLineCollide(circle, *TLine::Create(0, 8, 10, 8)), 0);
  auto v = TVector::Create(1, 0);
  // The argument is the direction of the wall: moving along x against an upright wall turns x from
  // 1 to -1.
  v->Rebound(*TVector::Create(0, 1));
  EXPECT_NEAR(v->x, -1, 1e-9);
}

}  // namespace
