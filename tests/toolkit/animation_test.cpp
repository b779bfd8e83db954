// TAnimation: phases counted in ticks, the end behaviours (finish, hold,
// cycle with a loop total, ping-pong), Stop, frames and eased ratios.
#include "toolkit/animation.h"

#include "support/servicefixture.h"

namespace {

class AnimationTest : public testsupport::TServiceTest {};

TEST_F(AnimationTest, OnePhaseEndsInItsLastTick) {
  for (int leave : {0, 1}) {
    auto a = TAnimation::Create(1000, leave, 0, 0, 0);
    // 1000 ms at 5 ms a tick make 200 ticks.
    EXPECT_EQ(a->Length[0], 200.0f);
    EXPECT_EQ(a->Manage(), 0);  // not started
    a->Start();
    int ones = 0;
    // Counting from 1 runs 199 ticks, one short of the end, so the 1 must come from the 200th call
    // below.
    for (int t = 1; t < 200; ++t) ones += a->Manage();
    EXPECT_EQ(ones, 0);
    EXPECT_EQ(a->Manage(), 1);
    EXPECT_EQ(a->Finished, 1);
    EXPECT_EQ(a->Active, leave);
    EXPECT_EQ(a->Counter, 0.0f);
    if (leave) {
      EXPECT_EQ(a->GetRatioInv(), 1.0f);
      EXPECT_EQ(a->Manage(), 1);  // a held animation passes its end every tick
    }
  }
}

TEST_F(AnimationTest, RatiosRunOverAPhase) {
  auto a = TAnimation::Create(100, 0, 0, 0, 0);  // 20 ticks
  a->Start();
  EXPECT_EQ(a->GetRatio(), 1.0f);
  Ticks(5, [&] { a->Manage(); });
  // 5 of 20 ticks have passed, so the counter stands at 15: 15 / 20 = 0.75 remains and 0.25 is
  // done.
  EXPECT_FLOAT_EQ(a->GetRatio(), 0.75f);
  EXPECT_FLOAT_EQ(a->GetRatioInv(), 0.25f);
  // The plain sine forms match a quarter turn, sin(67.5 degrees) and sin(22.5 degrees). The 180
  // forms match (1 - cos(180 degrees x ratio)) / 2, which eases at both ends: 0.25 becomes
  // 0.146447.
  EXPECT_NEAR(a->GetRatioSine(), 0.92388f, 1e-5);
  EXPECT_NEAR(a->GetRatioInvSine(), 0.382683f, 1e-5);
  EXPECT_NEAR(a->GetRatioInvSine180(), 0.146447f, 1e-5);
  EXPECT_NEAR(a->GetRatioSine180(), 0.853553f, 1e-5);
  EXPECT_EQ(a->GetAnimFrame(4), 1);  // frames advance as the counter falls

  // Reversed by the third argument, the counter starts at 0 instead of at the length. At that end
  // the two frame calls differ: one gives the last frame, 7, the other frame 0.
  auto r = TAnimation::Create(100, 0, 1, 0, 0);
  r->Start();
  EXPECT_EQ(r->Counter, 0.0f);
  EXPECT_EQ(r->GetAnimFrameProper(8), 7);
  EXPECT_EQ(r->GetAnimFrame(8), 0);
}

TEST_F(AnimationTest, PhasesRunInOrderAndACycleStopsAtItsLoopTotal) {
  auto a = TAnimation::Create(50, 0, 0, 1, 0);  // 10 ticks
  a->AddPhase(100);                             // 20 ticks
  a->LoopTotal = 2;
  a->Start();
  int ends = 0;
  int t = 0;
  // The bound of 1000 ends the test with a failure instead of a hang if the cycle never stops.
  while (a->Active && t < 1000) {
    ++t;
    ends += a->Manage();
    if (t == 10) {
      EXPECT_EQ(a->CurrentPhase, 1);
    }
    if (t == 30) {
      EXPECT_EQ(a->CurrentPhase, 0);
    }
  }
  // One loop takes 10 + 20 = 30 ticks, so two take 60, and each loop reports the end of both its
  // phases: 4 ends.
  EXPECT_EQ(t, 60);
  EXPECT_EQ(ends, 4);
  EXPECT_EQ(a->LoopCount, 2);
  EXPECT_EQ(a->Finished, 1);
}

TEST_F(AnimationTest, CyclingPingPongCarriesTheOvershoot) {
  auto a = TAnimation::Create(50, 0, 0, 1, 1);
  a->AddPhase(50);
  a->Start();
  Ticks(10, [&] { a->Manage(); });
  EXPECT_EQ(a->CurrentPhase, 1);
  // Placed by hand so that one tick of 1 crosses the end by a known fraction: 0.6 - 1 = -0.4,
  // which turns into 0.4 on the way back up.
  a->Counter = 0.6f;
  a->Manage();  // overshoots 0 by 0.4 at the end of the last phase
  EXPECT_EQ(a->CurrentPhase, 1);
  EXPECT_EQ(a->Reverse, 1);
  EXPECT_EQ(a->Direction, 0);
  EXPECT_NEAR(a->Counter, 0.4f, 1e-5);
  Ticks(10, [&] { a->Manage(); });  // rises through phase 1, on into phase 0
  EXPECT_EQ(a->CurrentPhase, 0);
  a->Counter = 9.7f;
  a->Manage();  // past the first phase's length by 0.7: back to forward
  EXPECT_EQ(a->Reverse, 0);
  EXPECT_EQ(a->Direction, 1);
  // 9.7 + 1 = 10.7 passes the length of 10 by 0.7, and the counter turns back to 10 - 0.7.
  EXPECT_NEAR(a->Counter, 9.3f, 1e-5);
  EXPECT_EQ(a->Finished, 0);

  a->Start();
  EXPECT_EQ(a->Reverse, 0);
}

TEST_F(AnimationTest, StopJumpsToTheEnd) {
  auto once = TAnimation::Create(500, 0, 0, 0, 0);
  once->AddPhase(500);
  once->Start();
  EXPECT_EQ(once->Stop(), 1);
  EXPECT_EQ(once->Finished, 1);
  EXPECT_EQ(once->Active, 0);

  auto cycling = TAnimation::Create(500, 0, 0, 1, 0);
  cycling->Start();
  EXPECT_EQ(cycling->Stop(), 0);
  EXPECT_EQ(cycling->Active, 1);
  // A cycle has no end to jump to, so it stays active with a full counter: 500 ms are 100 ticks.
  EXPECT_EQ(cycling->Counter, 100.0f);
}

TEST_F(AnimationTest, PhaseTableLimits) {
  auto a = TAnimation::Create(5, 0, 0, 0, 0);
  // Starts at 1 because Create has already made the first phase.
  for (int i = 1; i < TAnimation::MAX_PHASES; ++i) EXPECT_EQ(a->AddPhase(5 * (i + 1)), 1);
  EXPECT_EQ(a->AddPhase(5), 0);
  EXPECT_EQ(a->InsertPhase(5, 0), 0);
  EXPECT_EQ(a->TotalPhases, TAnimation::MAX_PHASES);

  auto b = TAnimation::Create(5, 0, 0, 0, 0);
  b->AddPhase(15);
  EXPECT_EQ(b->InsertPhase(10, 1), 1);
  // The new phase of 10 ms, 2 ticks, takes index 1 and pushes the one of 15 ms, 3 ticks, up to
  // index 2.
  EXPECT_EQ(b->Length[1], 2.0f);
  EXPECT_EQ(b->Length[2], 3.0f);
  EXPECT_EQ(b->InsertPhase(10, 7), 0);
  b->Clear();
  EXPECT_EQ(b->TotalPhases, 1);
  // Clear lowers the count but leaves the old lengths in the table, so TotalPhases alone tells
  // which entries count.
  EXPECT_EQ(b->Length[2], 3.0f);
}

}  // namespace
