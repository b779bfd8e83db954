// The loading bar: steps that reach the end exactly, the revealed part, the
// frame of mode 0 drawn in full, the empty picture of mode 1 and the final
// picture replacing the bar.
#include "toolkit/loadingbar.h"

#include <gtest/gtest.h>

#include "platform/draw.h"
#include "support/screenfixture.h"

namespace {

// Checks the bar with plain-coloured pictures made in memory, so one pixel read tells which layer
// shows at that spot. The usual path is Init, then SetSteps, then one Progress per step, with Draw
// showing how far Position has come. Tests that read pixels open the test display first, and the
// others look at fields alone.
class LoadingBarTest : public testsupport::TScreenTest {
 protected:
  static std::shared_ptr<platform::TImage> Picture(int w, int h, uint32_t argb) {
    platform::TPixmap pm(w, h, true);
    pm.Fill(argb);
    return platform::ImageFromPixmap(pm, 0);
  }
};

TEST_F(LoadingBarTest, StepsRevealTheBarAndFinishOnTheLastOne) {
  struct Case {
    int width, steps;
  };
  // Widths such as 333 over 7 steps (about 47.57 each) do not divide evenly, and small errors add
  // up over 126 steps. Finished must still be set on the last step and not before it.
  for (Case c : {Case{400, 4}, Case{400, 126}, Case{333, 7}, Case{500, 126}}) {
    SCOPED_TRACE(c.steps);
    TLoadingBar bar;
    bar.Init(Picture(c.width, 20, 0xFFFFFFFF), nullptr, nullptr);
    bar.SetSteps(c.steps);
    for (int i = 1; i <= c.steps; ++i) {
      EXPECT_EQ(bar.Finished, 0);
      bar.Progress();
      EXPECT_NEAR(bar.Position, float(c.width) * float(i) / float(c.steps), 1e-3f);
    }
    EXPECT_EQ(bar.Finished, 1);
    EXPECT_NEAR(bar.Position, float(c.width), 1e-3f);
    bar.Progress();
    EXPECT_GT(bar.Position, float(c.width));
  }
}

TEST_F(LoadingBarTest, PlacedCentred) {
  TLoadingBar bar;
  bar.Init(Picture(301, 20, 0xFFFFFFFF), nullptr, nullptr);
  bar.Centre(530);
  // A 301-wide bar leaves 499 of 800 pixels, and half of that, 249.5, is cut to 249.
  EXPECT_EQ(bar.x, 249);
  EXPECT_EQ(bar.y, 530);
  EXPECT_EQ(bar.h, 20);
}

TEST_F(LoadingBarTest, ModeZeroDrawsTheWholeFrameAndTheRevealedPart) {
  OpenTestDisplay();
  TLoadingBar bar;
  bar.Init(Picture(400, 20, 0xFFFF0000), nullptr, nullptr);
  bar.x = 200;
  bar.y = 100;
  bar.SetSteps(4);
  bar.SetBackgroundColour(0, 60, 0);
  bar.SetBorderColour(0, 0, 200);
  EXPECT_EQ(bar.Draw(), 1);
  EXPECT_EQ(Pixel(590, 110) & 0xFFFFFF, 0x003C00u);
  EXPECT_EQ(Pixel(599, 110) & 0xFFFFFF, 0x0000C8u);
  // The frame is on the outermost pixels: the bar covers x 200 to 599 and y 100 to 119.
  EXPECT_EQ(Pixel(300, 119) & 0xFFFFFF, 0x0000C8u);
  bar.Progress();
  bar.Draw();
  // One step of four reveals 100 pixels, x 200 to 299, so 310 still shows the background.
  EXPECT_EQ(Pixel(250, 110) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(Pixel(310, 110) & 0xFFFFFF, 0x003C00u);
  EXPECT_EQ(platform::GetBlendMode(), platform::BLEND_SOLID);
}

TEST_F(LoadingBarTest, ModeOneDrawsTheEmptyPictureAndTheFinalOneReplacesTheBar) {
  OpenTestDisplay();
  TLoadingBar bar;
  bar.Mode = 1;
  bar.Init(Picture(400, 20, 0xFFFF0000), Picture(400, 20, 0xFF404040), Picture(400, 20, 0xFF00FF00));
  bar.SetSteps(2);
  bar.Progress();
  bar.Draw();
  EXPECT_EQ(Pixel(100, 10) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(Pixel(300, 10) & 0xFFFFFF, 0x404040u);
  bar.Progress();
  bar.Draw();
  EXPECT_EQ(Pixel(100, 10) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(Pixel(399, 10) & 0xFFFFFF, 0x00FF00u);
  TLoadingBar none;
  none.Mode = 1;
  EXPECT_EQ(none.Draw(), 0);
}

TEST_F(LoadingBarTest, FinishedWithoutAFinalPictureKeepsTheFullBar) {
  OpenTestDisplay();
  TLoadingBar bar;
  bar.Mode = 2;
  bar.Init(Picture(400, 20, 0xFFFF0000), nullptr, nullptr);
  bar.SetSteps(1);
  // The second call takes Position past the 400-pixel picture, yet nothing may be drawn beyond its
  // right edge.
  bar.Progress();
  bar.Progress();
  bar.Draw();
  EXPECT_EQ(Pixel(399, 10) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(Pixel(401, 10) & 0xFFFFFF, 0u);
}

}  // namespace
