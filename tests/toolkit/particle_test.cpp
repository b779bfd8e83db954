// Particles: fades, delays, phases, deaths (screen, scale, life, phases) and
// a list walk during which particles kill themselves and each other; the
// generator's timing.
#include "toolkit/particle.h"

#include <vector>

#include "core/mousepointer.h"
#include "support/servicefixture.h"
#include "support/toolkitlayer.h"

namespace {

// Steps particles tick by tick, at 5 ms a tick, and checks in which tick something happens. Move
// advances the particles of the list and takes out those that die, while the tests read a fading
// Alpha after Draw. The shared pointers held by the tests keep a dead particle readable after the
// list has dropped it. Generators and the pointer's trail are checked at the end.
class ParticleTest : public testsupport::TServiceTest {
 protected:
  void SetUp() override {
    TServiceTest::SetUp();
    testsupport::InstallToolkitLayerAfterGame();
    auto img = platform::NewImage(10, 10);
    image = TGameImage::CreateFromImage(img, u"dot", 1);
    list = TParticleList::Create();
  }
  // In AddNew the last four numbers begin with the scale, its change per tick and the life in ms.
  // Here they mean full size, no shrinking and no end of life, so a particle lasts until something
  // in the test removes it.
  std::shared_ptr<TParticle> Add(float fadeMs = 0, float dx = 0, float dy = 0) {
    return list->AddNew(400, 300, image, dx, dy, 0, fadeMs, 0, 0, 0, 1, 0, 0, 0);
  }
  std::shared_ptr<TGameImage> image;
  std::shared_ptr<TParticleList> list;
};

TEST_F(ParticleTest, FadeOutHalvesAlphaAndKillsAtTheEnd) {
  auto p = Add(1000);
  EXPECT_EQ(p->UseAlpha, 1);
  EXPECT_EQ(p->FadeCounter, 200.0f);
  Ticks(100, [&] { list->Move(); });
  p->Draw();
  EXPECT_FLOAT_EQ(p->Alpha, 0.5f);
  // 100 + 99 = 199 of the 200 ticks are used, so the next Move is the one that kills.
  Ticks(99, [&] { list->Move(); });
  EXPECT_EQ(list->Count(), 1);
  list->Move();
  EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(p->active, 0);
  EXPECT_FALSE(p->Particles.lock());
}

TEST_F(ParticleTest, FadeInHoldFadeOut) {
  auto p = Add();
  // The phases take 100, 200 and 100 ticks. Index i holds tick i + 1, so index 349 is tick 350, 50
  // ticks into the fade out.
  p->SetFade(500, 1000, 500);
  EXPECT_EQ(p->Alpha, 0.0f);
  std::vector<float> alphas;
  for (int t = 1; t <= 400; ++t) {
    list->Move();
    p->Draw();
    alphas.push_back(p->Alpha);
  }
  EXPECT_NEAR(alphas[49], 0.5f, 1e-5);   // tick 50
  EXPECT_EQ(alphas[99], 1.0f);           // tick 100: fully in
  EXPECT_EQ(alphas[250], 1.0f);          // held
  EXPECT_NEAR(alphas[349], 0.5f, 1e-5);  // half way out
  EXPECT_EQ(list->Count(), 0);
}

TEST_F(ParticleTest, DelayedParticleWaitsHiddenThenStartsItsPhases) {
  // The speed of 1 has no effect while the delay runs, and the first phase then replaces it with
  // its own.
  auto p = Add(0, 1, 0);
  p->SetDelay(50);  // 10 ticks
  auto phase = p->AddPhase(25);
  phase->dx = 0;
  phase->dy = 2;
  auto last = p->AddPhase(25);
  last->dy = -1;
  Ticks(9, [&] { list->Move(); });
  EXPECT_EQ(p->x, 400.0f);
  EXPECT_EQ(p->Hidden, 1);
  EXPECT_EQ(p->Draw(), 0);
  list->Move();  // the delay ends: the first phase applies and moves at once
  EXPECT_EQ(p->Hidden, 0);
  EXPECT_EQ(p->CurrentPhase, phase);
  EXPECT_EQ(p->y, 302.0f);
  // Counted from the start, the delay ends in move 10, the last phase takes over in move 15 and
  // the particle dies in move 19.
  Ticks(5, [&] { list->Move(); });
  EXPECT_EQ(p->CurrentPhase, last);
  Ticks(3, [&] { list->Move(); });
  EXPECT_EQ(list->Count(), 1);
  list->Move();  // the last phase ends: the particle dies
  EXPECT_EQ(list->Count(), 0);
}

TEST_F(ParticleTest, DeathsByScreenScaleAndLife) {
  auto off = Add(0, -30, 0);  // centred, half size 5
  off->x = 30;
  auto kept = Add(0, -30, 0);
  kept->x = 30;
  kept->NoOutOfBounds = 1;
  // The scale falls from 1 by 0.25 a tick: 0.75, 0.5, 0.25, 0.
  auto shrink = list->AddNew(400, 300, image, 0, 0, 0, 0, 0, 0, 0, 1, -0.25f, 0, 0);
  auto old = list->AddNew(400, 300, image, 0, 0, 0, 0, 0, 0, 0, 1, 0, 50, 0);  // 10 ticks

  list->Move();  // x 0: still inside by its half size
  EXPECT_TRUE(list->Contains(off));
  list->Move();  // x -30
  EXPECT_FALSE(list->Contains(off));
  EXPECT_TRUE(list->Contains(kept));
  Ticks(2, [&] { list->Move(); });
  EXPECT_FALSE(list->Contains(shrink));  // scale 0 in the 4th tick
  // Nine moves are done after these five, one short of the 10 ticks that old lives.
  Ticks(5, [&] { list->Move(); });
  EXPECT_TRUE(list->Contains(old));
  list->Move();
  EXPECT_FALSE(list->Contains(old));
}

TEST_F(ParticleTest, DestinationReachedWhileAtOrPast) {
  static int reached;
  // The static outlives the test body, so it is set back by hand in case the test runs again in
  // the same process. It is static because a lambda without captures can still reach it.
  reached = 0;
  auto p = Add(0, -10, 0);
  p->x = 130;
  p->DestX = 100;
  p->DestY = 400;
  // The particle passes 120 and 110 before it gets to 100. Its y stays at 300, not DestY, so the x
  // axis alone decides here. The call comes again in the next tick, so a handler meant to act once
  // must see to that itself.
  p->DestinationReached = [](TParticle&) { return ++reached; };
  Ticks(2, [&] { list->Move(); });
  EXPECT_EQ(reached, 0);
  list->Move();  // x 100
  EXPECT_EQ(reached, 1);
  list->Move();
  EXPECT_EQ(reached, 2);
}

TEST_F(ParticleTest, ManageKillsAfterTheFirstAnimationPass) {
  auto p = Add();
  p->SetupAnim(4, 50, 0, 0, 0, 0, 1);  // 10 ticks, looping
  // This wins over the looping: the particle goes when the first pass ends.
  p->KillAfterAnim = 1;
  Ticks(9, [&] { list->Manage(); });
  EXPECT_EQ(list->Count(), 1);
  list->Manage();
  EXPECT_EQ(list->Count(), 0);
}

// Each particle kills the next one in the list, and the second also kills
// the first (already visited): the walk goes on with what remains.
TEST_F(ParticleTest, WalkSurvivesParticlesKillingEachOther) {
  static std::vector<std::shared_ptr<TParticle>> all;
  static std::vector<int> moved;
  static int kills;
  all.clear();
  moved.clear();
  kills = 0;
  for (int i = 0; i < 6; ++i) {
    auto p = Add();
    p->Data1 = i;
    // Keeps the screen edges out of it, so that only the kills below remove particles.
    p->NoOutOfBounds = 1;
    p->UserMove = [](TParticle& self) {
      moved.push_back(self.Data1);
      if (self.Data1 % 3 == 0 && self.Data1 + 1 < int(all.size())) all[size_t(self.Data1 + 1)]->Kill();
      if (self.Data1 == 3) all[0]->Kill();
      if (self.Data1 == 5) self.Kill();
      return 0;
    };
    p->UserKill = [](TParticle&) { return ++kills; };
    all.push_back(p);
  }
  list->Move();
  // Particle 0 kills 1 before its turn, 3 kills 4 and the already moved 0, and 5 kills itself. So
  // 1 and 4 do not move, 2 and 3 remain, and UserKill runs four times.
  EXPECT_EQ(moved, (std::vector<int>{0, 2, 3, 5}));
  EXPECT_EQ(list->ToVector(), (std::vector<std::shared_ptr<TParticle>>{all[2], all[3]}));
  EXPECT_EQ(kills, 4);
  // The static vector would otherwise hold the particles and their image beyond the end of this
  // test.
  all.clear();
}

TEST_F(ParticleTest, KillTakesTheAttachedParticleAlong) {
  auto a = Add();
  auto b = Add();
  a->AttachedParticle = b;
  a->Kill();
  a->Kill();  // a second kill in the same tick is harmless
  EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(b->active, 0);
}

TEST_F(ParticleTest, GeneratorMakesAtIntervals) {
  static int made;
  made = 0;
  TParticleGeneratorList gens;
  // Add makes the first of the three at once. The other two follow every 100 ms, or 20 ticks, and
  // then the generator leaves the list.
  auto g = gens.Add(0, 0, 3, 100, [](TParticleGenerator&) { return ++made; });
  EXPECT_EQ(made, 1);
  EXPECT_EQ(gens.Count(), 1);
  std::vector<int> at;
  for (int t = 1; t <= 50; ++t) {
    gens.Manage();
    // The 1 stands for the particle made by Add itself, before any tick.
    if (made > int(at.size()) + 1) at.push_back(t);
  }
  EXPECT_EQ(at, (std::vector<int>{20, 40}));
  EXPECT_EQ(g->Active, 0);
  EXPECT_EQ(gens.Count(), 0);

  // A single one is used up inside Add, so this generator does not stay in the list.
  gens.Add(0, 0, 1, 100, [](TParticleGenerator&) { return ++made; });
  EXPECT_EQ(gens.Count(), 0);
}

TEST_F(ParticleTest, PointerTrailListComesFromTheHooks) {
  auto& m = *Game->Mouse;
  // The test does not create this list; it is there because the toolkit layer was installed in
  // SetUp.
  ASSERT_TRUE(m.ParticleList);
  m.ParticleList->AddNew(10, 10, image, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0);
  static int calls;
  calls = 0;
  m.ParticleFunc = [] { return ++calls; };
  EXPECT_EQ(m.Manage(), 1);
  EXPECT_EQ(calls, 1);
  // Off empties the trail, and after it Manage returns 0.
  m.Off();
  EXPECT_EQ(m.ParticleList->Count(), 0);
  EXPECT_EQ(m.Manage(), 0);
}

}  // namespace
