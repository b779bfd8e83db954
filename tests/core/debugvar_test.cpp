// Debug probes and the debug panel: the timing probe's limited maximum, the
// frame counter's 1001 ms period, the panel's lines (through the printing
// entry of the layer table), their number in each mode, and its background.
#include "core/debugvar.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/layerhooks.h"
#include "platform/draw.h"
#include "platform/testing.h"
#include "support/screenfixture.h"

namespace {

// The panel's text goes to a recording hook instead of the screen, so the tests can read what
// DebugPrint puts out line by line.
class DebugTest : public testsupport::TScreenTest {
 protected:
  void SetUp() override {
    TScreenTest::SetUp();
    Printed.clear();
    // The lambda captures nothing, so it can store only into static members; these outlive a test,
    // which is why SetUp clears the lines first.
    LayerHooks.DebugPanelPrint = [](const std::vector<TString>& lines, int x, int y, int gap, int shadow) {
      Printed = lines;
      PrintedAt = {x, y, gap, shadow};
      return 0;
    };
    // The labels TGame::Init gives the probes.
    Game->LogicTime->Label = u"Logic   ";
    Game->DrawTime->Label = u"Draw    ";
    Game->FPS->Label = u"FPS     ";
    Game->DebugDisplayX = 5;
    Game->DebugDisplayY = 95;
    Game->DebugReset();
    Game->Debug = 1;
  }
  void TearDown() override {
    LayerHooks.DebugPanelPrint = nullptr;
    TScreenTest::TearDown();
  }
  // Finds the first line that starts with prefix; the text <missing> lets a failed comparison show
  // that there was no such line.
  static TString Line(const TString& prefix) {
    for (const TString& l : Printed) {
      if (l.compare(0, prefix.size(), prefix) == 0) return l;
    }
    return u"<missing>";
  }
  static std::vector<TString> Printed;
  static std::vector<int> PrintedAt;
};

std::vector<TString> DebugTest::Printed;
std::vector<int> DebugTest::PrintedAt;

// A reading of 1500 is kept as it is while the maximum stops at 999. The later 20 replaces the
// current value but cannot lower the maximum.
TEST_F(DebugTest, TimingProbeKeepsTheCurrentValueButLimitsTheMaximum) {
  TDebugVar probe;
  probe.Init();
  probe.Start();
  platform::test::AdvanceClock(1500);
  probe.Calc();
  EXPECT_EQ(probe.Current, 1500);
  EXPECT_EQ(probe.maximum, 999);
  probe.Start();
  platform::test::AdvanceClock(20);
  probe.Calc();
  EXPECT_EQ(probe.Current, 20);
  EXPECT_EQ(probe.maximum, 999);
}

TEST_F(DebugTest, FrameCounterPublishesAfterMoreThan1001Ms) {
  TFPSCounter fps;
  fps.Label = u"FPS     ";
  fps.Init();
  int frames = 0;
  // The limit of 100 frames makes a counter that never publishes fail on the count instead of
  // hanging the test.
  while (fps.framerate == 0 && frames < 100) {
    platform::test::AdvanceClock(16);
    fps.Calc();
    ++frames;
  }
  // 62 frames reach 992 ms, 63 reach 1008 ms: past 1001.
  EXPECT_EQ(frames, 63);
  EXPECT_EQ(fps.Current, 63);
  EXPECT_EQ(fps.maximum, 63);
  EXPECT_EQ(fps.minimum, 63);
  EXPECT_EQ(fps.counter, 0);
  EXPECT_EQ(fps.GetDisplay(), u"FPS     063/063");
}

// Graphic placement adds two lines to the 37, and showing the frame rate only cuts the panel to
// one line even with placement on. That case comes last because the checks right after the loop
// read its output.
TEST_F(DebugTest, PanelLinesAndTheirNumberInEachMode) {
  struct Case {
    int fpsOnly, graphicPlacement;
    size_t lines;
  };
  const Case cases[] = {{0, 0, 37}, {0, 1, 39}, {1, 1, 1}};
  for (const Case& c : cases) {
    Game->DebugShowFPSOnly = c.fpsOnly;
    Game->GraphicPlacement = c.graphicPlacement;
    Printed.clear();
    Game->DebugPrint();
    EXPECT_EQ(Printed.size(), c.lines);
  }
  EXPECT_EQ(Printed[0].substr(0, 8), u"FPS     ");
  EXPECT_EQ(PrintedAt, (std::vector<int>{5, 95, 12, 1}));

  Game->DebugShowFPSOnly = 0;
  Game->GraphicPlacement = 1;
  Game->SetGP(7, -3);
  Game->Debug3 = 0.1f;
  Game->Mouse->x = 120;
  Game->Mouse->y = 80;
  Game->DebugPrint();
  EXPECT_EQ(Printed[0].substr(0, 8), u"Logic   ");
  EXPECT_EQ(Printed[1].substr(0, 8), u"Draw    ");
  EXPECT_EQ(Line(u"Mouse X"), u"Mouse X 120");
  EXPECT_EQ(Line(u"Mouse Y"), u"Mouse Y 80");
  EXPECT_EQ(Line(u"Debug3"), u"Debug3  0.100000001");
  EXPECT_EQ(Line(u"GP X"), u"GP X    7");
  EXPECT_EQ(Line(u"GP Y"), u"GP Y    -3");
  EXPECT_EQ(Line(u"Stored X"), u"Stored X -1");
  EXPECT_EQ(Line(u"Win Mem ").find(u"."), TString::npos);
  // While the stored position is -1 no difference is shown. Once set, the lines add current minus
  // stored: 120 - 100 = 20 and 80 - 90 = -10.
  Game->storedX = 100;
  Game->storedY = 90;
  Game->DebugPrint();
  EXPECT_EQ(Line(u"Mouse X"), u"Mouse X 120 (Diff = 20)");
  EXPECT_EQ(Line(u"Mouse Y"), u"Mouse Y 80 (Diff = -10)");

  // With Debug at 0 nothing reaches the hook, so the old lines must be cleared first or they would
  // still be found below.
  Printed.clear();
  Game->Debug = 0;
  Game->DebugPrint();
  EXPECT_TRUE(Printed.empty());
}

TEST_F(DebugTest, BackgroundOnlyWithAPositivePanelAlpha) {
  OpenTestDisplay();
  struct Case {
    float panel;
    int grey;
  };
  // Black at 0.4 over white leaves 60 per cent.
  const Case cases[] = {{0.4f, 153}, {0.0f, 255}};
  for (const Case& c : cases) {
    Game->DebugPanel = c.panel;
    // A fresh white screen for each case keeps the first panel's darkening out of the second.
    // Column 300 lies inside the panel and 360 outside it, so the latter stays white both times.
    platform::SetClearColour(255, 255, 255);
    platform::Clear();
    Printed.clear();
    Game->DebugPrint();
    EXPECT_FALSE(Printed.empty());  // the text is printed either way
    EXPECT_NEAR(platform::PixelR(Pixel(300, 200)), c.grey, 2) << c.panel;
    EXPECT_EQ(Pixel(360, 200) & 0xFFFFFF, 0xFFFFFFu);
  }
}

}  // namespace
