// Slide lines: at rest at the final end point, linear motion phase by phase,
// staggered starts through a holding first phase, the phase bound, and the
// list that shares its colour and draws its lines.
#include "toolkit/slideline.h"

#include <gtest/gtest.h>

#include "core/color.h"
#include "platform/draw.h"
#include "support/screenfixture.h"

namespace {

using SlideLineTest = testsupport::TScreenTest;

// The level-complete rows: wait off-screen i x 30 ms, slide in over 300 ms
// (60 ticks), hold 500 ms.
std::shared_ptr<TSlideLine> AddRow(TSlideLineList& list, int i) {
  auto line = list.Add(u"", -100, 50, -100, 50, i * 30);
  line->AddPhaseSpecial(-100, 50, 200, 50, 300);
  line->AddPhaseSpecial(200, 50, 200, 50, 500);
  return line;
}

TEST_F(SlideLineTest, NeverStartedLineShowsItsFinalEndPoint) {
  TSlideLineList list;
  auto line = AddRow(list, 1);
  EXPECT_EQ(line->TotalPhases, 3);
  EXPECT_EQ(line->GetX(), 200.0f);
  EXPECT_EQ(line->GetY(), 50.0f);
  TSlideLine single;
  single.InitLine(u"a", 1, 2, 3, 4, 100);
  EXPECT_EQ(single.GetX(), 3.0f);
  EXPECT_EQ(single.GetY(), 4.0f);
}

TEST_F(SlideLineTest, MovesAlongEachSegmentAndComesToRestAtTheLastPoint) {
  TSlideLineList list;
  auto line = AddRow(list, 2);  // holds 12 ticks
  list.Start();
  for (int t = 0; t < 12; ++t) {
    EXPECT_EQ(line->GetX(), -100.0f) << t;
    list.Manage();
  }
  EXPECT_EQ(line->CurrentPhase, 1);
  for (int t = 1; t <= 60; ++t) {
    list.Manage();
    EXPECT_NEAR(line->GetX(), -100.0f + 300.0f * float(t) / 60, 1e-3) << t;
    EXPECT_EQ(line->GetY(), 50.0f);
  }
  for (int t = 0; t < 100; ++t) {
    EXPECT_EQ(line->GetX(), 200.0f);
    list.Manage();
  }
  EXPECT_EQ(line->Active, 0);
  EXPECT_EQ(line->GetX(), 200.0f);
}

TEST_F(SlideLineTest, StaggeredLinesStartMovingOneHoldApart) {
  TSlideLineList list;
  std::shared_ptr<TSlideLine> rows[3] = {AddRow(list, 0), AddRow(list, 1), AddRow(list, 2)};
  list.Start();
  int firstMove[3] = {-1, -1, -1};
  for (int t = 1; t <= 40; ++t) {
    list.Manage();
    for (int i = 0; i < 3; ++i) {
      if (firstMove[i] < 0 && rows[i]->GetX() != -100.0f) firstMove[i] = t;
    }
  }
  // A phase of 0 ms still lasts one tick; from then on 30 ms = 6 ticks.
  EXPECT_EQ(firstMove[0], 2);
  EXPECT_EQ(firstMove[1], 7);
  EXPECT_EQ(firstMove[2] - firstMove[1], 6);
}

TEST_F(SlideLineTest, PhasesBeyondTheLimitAreIgnored) {
  TSlideLine line;
  line.InitLine(u"", 0, 0, 1, 1, 5);
  for (int i = 1; i < 60; ++i) line.AddPhaseSpecial(float(i), 0, float(i + 1), 0, 5);
  EXPECT_EQ(line.TotalPhases, TAnimation::MAX_PHASES);
  EXPECT_EQ(line.GetX(), 50.0f);
}

TEST_F(SlideLineTest, ListSharesItsColourAndDrawsAtThePoints) {
  OpenTestDisplay(300, 100);
  TSlideLineList list;
  list.Color->Set(255, 0, 0, 1.0f);
  auto a = list.Add(u"MMMM", 0, 0, 20, 10, 100);
  auto b = list.Add(u"MMMM", 0, 0, 120, 10, 100);
  EXPECT_EQ(a->Color, list.Color);
  EXPECT_EQ(b->Color, list.Color);
  auto obj = std::make_shared<int>(7);
  a->AttachObject(obj);
  EXPECT_EQ(a->AttachedObject, obj);
  list.Draw();
  using platform::PixelG;
  using platform::PixelR;
  auto redIn = [](int x0) {
    int n = 0;
    for (int y = 10; y < 23; ++y)
      for (int x = x0; x < x0 + 32; ++x) n += PixelR(Pixel(x, y)) > 128 && PixelG(Pixel(x, y)) == 0;
    return n;
  };
  EXPECT_GT(redIn(20), 10);
  EXPECT_GT(redIn(120), 10);
  EXPECT_EQ(redIn(60), 0);
  int r, g, bl;
  platform::GetColour(r, g, bl);
  EXPECT_EQ(r + g + bl, 3 * 255);
}

}  // namespace
