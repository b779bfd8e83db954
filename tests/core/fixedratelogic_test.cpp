// The frame measurement of the fixed-rate timing: settling frames, the
// 16 ms history, the vertical-sync rule, the 50 ms cap, the clock going
// backwards, fast mode and the window-moved reset.
#include "core/fixedratelogic.h"

#include <gtest/gtest.h>

#include "applicationfixture.h"

namespace {

class TimingTest : public TApplicationTest {
 protected:
  TFixedRateLogic& T() { return *Game->FixedRateLogic; }
  // One frame of ms milliseconds.
  double Frame(int ms) {
    platform::test::AdvanceClock(ms);
    T().Calc();
    return T().NumTicks;
  }
  void Settle(int frames, int ms) {
    for (int i = 0; i < frames; ++i) Frame(ms);
  }
};

TEST_F(TimingTest, InitSetsTheTickLengthAndSettlingFrames) {
  EXPECT_FLOAT_EQ(T().MS, 5.0f);
  EXPECT_EQ(T().First, 5);
  EXPECT_EQ(T().LastNumTicks, 1);
  EXPECT_EQ(Delta, 1.0f);
  EXPECT_EQ(T().Label, u"");
}

TEST_F(TimingTest, SettlingFramesAreMeasuredRawAndLeaveTheHistoryAlone) {
  EXPECT_DOUBLE_EQ(Frame(3), 0.6);
  EXPECT_DOUBLE_EQ(Frame(200), 10.0);  // capped at 50 ms
  EXPECT_EQ(T().Current, 10);
  EXPECT_EQ(T().maximum, 10);
  EXPECT_EQ(T().HistorySize, 1);
  EXPECT_EQ(T().History[0], 0);
}

TEST_F(TimingTest, SteadyHistoryAveragesAndVsyncFollowsRealChanges) {
  Settle(5, 16);
  Settle(10, 16);
  EXPECT_DOUBLE_EQ(Frame(16), 3.2);
  EXPECT_EQ(T().Current, 3);
  // With vertical sync a frame more than 1 ms off the average replaces it.
  EXPECT_DOUBLE_EQ(Frame(3), 0.6);
  EXPECT_DOUBLE_EQ(Frame(200), 10.0);
  // Without it the history smooths the change.
  Game->VSync = 0;
  T().HistoryClear();
  Settle(4, 16);
  EXPECT_DOUBLE_EQ(Frame(20), (16 * 4 + 20) / 5.0 / 5.0);
}

TEST_F(TimingTest, HistoryRingGrowsToFiftyThenWraps) {
  Settle(5, 16);
  EXPECT_DOUBLE_EQ(Frame(10), 2.0);  // the first entry after a clear averages over itself
  EXPECT_EQ(T().HistorySize, 2);
  EXPECT_EQ(T().HistoryCounter, 1);
  Settle(60, 10);
  EXPECT_EQ(T().HistorySize, 50);
  EXPECT_GE(T().HistoryCounter, 0);
  EXPECT_LT(T().HistoryCounter, 50);
  // Init keeps the history; HistoryClear empties it.
  T().Init();
  EXPECT_EQ(T().HistorySize, 50);
  T().HistoryClear();
  EXPECT_EQ(T().HistorySize, 1);
  EXPECT_EQ(T().HistoryCounter, 0);
  EXPECT_EQ(T().History[0], 0);
}

TEST_F(TimingTest, ClockGoingBackwardsRepeatsTheLastTickCount) {
  Frame(12);
  platform::test::UseManualClock(500);  // earlier than the last reading
  EXPECT_DOUBLE_EQ(Frame(0), 2.4);
  EXPECT_DOUBLE_EQ(T().LastTime, 500);
  EXPECT_DOUBLE_EQ(Frame(5), 1.0);
}

TEST_F(TimingTest, FastModeRunsOneTickAndLeavesTheClockAlone) {
  Game->Fast = 1;
  const double last = T().LastTime;
  EXPECT_DOUBLE_EQ(Frame(40), 1.0);
  EXPECT_EQ(T().Current, 1);
  EXPECT_DOUBLE_EQ(T().LastTime, last);
}

TEST_F(TimingTest, MovingTheWindowResetsTheTiming) {
  OpenTestDisplay();
  Game->FullScreen = 0;
  Game->WindowHandle = platform::OwnWindowHandle();
  Game->SetWindowCoords();
  Settle(5, 16);
  EXPECT_EQ(T().First, 0);
  Frame(16);
  EXPECT_EQ(T().First, 0);
  Game->WindowX += 37;  // where the window was before it moved
  Frame(16);
  EXPECT_EQ(T().First, 4);  // reset to five, of which this frame is the first
  EXPECT_EQ(Game->WindowX, platform::WindowOuterRect().Left);
}

TEST_F(TimingTest, SlowMotionKeepsDurationsInTicks) {
  EXPECT_FLOAT_EQ(Game->CalcAnimLength(500), 100.0f);
  EXPECT_FLOAT_EQ(Game->CalcAnimLength(1), 0.2f);
  Game->CurrentSpeed = Game->SlowMotionSpeed;
  T().Framerate = float(T().FramerateDefault) * Game->SlowMotionSpeed;
  T().CalcMS();
  EXPECT_FLOAT_EQ(T().MS, 20.0f);
  EXPECT_FLOAT_EQ(Game->CalcAnimLength(500), 100.0f);
  EXPECT_FLOAT_EQ(Game->CalcAnimLengthFromFloat(1.0f), 0.2f);
  EXPECT_EQ(Game->CalcMilliSecsFromFrames(10, 1), 50);
  EXPECT_EQ(Game->CalcMilliSecsFromFrames(10, 0), 200);
}

TEST_F(TimingTest, DisplayPadsBothNumbers) {
  T().Label = u"Ticks   ";
  T().Current = 3;
  T().maximum = 1234;
  EXPECT_EQ(T().GetDisplay(), u"Ticks   003/1234");
}

}  // namespace
