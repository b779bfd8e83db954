// The tool tip: shown only after the hovering time, placed below or above the
// pointer and inside the screen, restarting the count when left, and fading.
#include "toolkit/tooltip.h"

#include <gtest/gtest.h>

#include "core/gameimage.h"
#include "support/screenfixture.h"

namespace {

class ToolTipTest : public testsupport::TScreenTest {
 protected:
  void SetUp() override {
    TScreenTest::SetUp();
    WritePicture("graphics/tip.png", 120, 50, 0xFFFFFF00);
    tip.image = TGameImage::Create(Game->ImagePath + u"tip.png", -1, 0);
    Game->Mouse->h = 20;
  }
  TToolTip tip;
};

TEST_F(ToolTipTest, ShownAfterTheHoveringTimeAndFadingOut) {
  Pointer(100, 100);
  for (int t = 0; t < 50; ++t) tip.Collide(1);
  EXPECT_EQ(tip.Visible, 0);
  tip.Collide(1);
  EXPECT_EQ(tip.Visible, 1);
  EXPECT_FLOAT_EQ(tip.FadeLevel, 0.02f);
  EXPECT_EQ(tip.x, 100.0f);
  EXPECT_EQ(tip.y, 125.0f);  // below the pointer
  for (int t = 0; t < 60; ++t) tip.Collide(1);
  EXPECT_EQ(tip.FadeLevel, 1.0f);
  EXPECT_EQ(tip.SetText(u"busy"), 0);
  // Leaving for one tick restarts the count; the tip fades over 25 ticks.
  int ticks = 0;
  while (tip.Visible && ticks < 100) {
    tip.Collide(0);
    ++ticks;
  }
  EXPECT_EQ(ticks, 25);
  EXPECT_EQ(tip.CollideCounter, 0.0f);
  EXPECT_EQ(tip.SetText(u"free"), 1);
  EXPECT_EQ(tip.Text, u"free");
}

TEST_F(ToolTipTest, PlacedAboveThePointerNearTheBottomAndInsideTheRightEdge) {
  tip.SetCollideCounterMax(100);
  EXPECT_EQ(tip.CollideCounterMax, 20);
  Pointer(750, 540);
  for (int t = 0; t < 21; ++t) tip.Collide(1);
  ASSERT_EQ(tip.Visible, 1);
  EXPECT_EQ(tip.y, 540.0f - 5 - 50);
  EXPECT_EQ(tip.x, 800.0f - 120);
  // Placed once: later moves keep it where it appeared.
  Pointer(10, 10);
  tip.Collide(1);
  EXPECT_EQ(tip.x, 680.0f);
}

}  // namespace
