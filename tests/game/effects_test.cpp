// The in-game effects on the real data: the bursts and how the detail setting
// scales them, the gem shards, the munchkin's trail to the gauge, the
// pointer's tinted trail, the freed munchkins falling and running off, the
// gauge filling one step a second after each munchkin up to the one diagonal
// swap it grants, the full gauge's sparkles and the once-per-profile hint
// pages; and that loading the in-game screen leaves no particle picture
// missing.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/color.h"
#include "core/gamechannel.h"
#include "core/gamesound.h"
#include "game/player.h"
#include "game/playfixture.h"
#include "game/screens/gamescreengrid.h"
#include "toolkit/animation.h"
#include "toolkit/counter.h"

namespace {

// Records the pages asked for; shown means active, as the scroll is.
class TRecordingHintScroll : public THintScroll {
 public:
  std::vector<std::pair<TString, int>> Pages;
  // Only notes the request and returns 0. Nothing is loaded, so a test can compare the whole
  // vector and a page asked for twice shows up as a second entry.
  int LoadSpecial(const TString& page, int hint) override {
    Pages.emplace_back(page, hint);
    return 0;
  }
  // Active stays 1 until a test sets it back to 0, which is how the tests close a page.
  int Show(int) override {
    Active = 1;
    return 0;
  }
};

// Counts its plays.
class TCountedSound : public TGameSound {
 public:
  int Plays = 0;
  // Counts first, then hands over to the real play, so the sound still goes through the channel
  // code.
  int PlayInChannel(std::shared_ptr<platform::TChannel>& channel, float pan) override {
    ++Plays;
    return TGameSound::PlayInChannel(channel, pan);
  }
};

// A snapshot holding shared pointers. Particles in it stay readable after the list has dropped
// them, which the flight test for the gauge relies on.
std::vector<std::shared_ptr<TParticle>> All(const std::shared_ptr<TParticleList>& list) { return list->ToVector(); }

// Empties the shared lists so that a count taken afterwards belongs to one burst. The pointer's
// particles are reached through the mouse, and its own test clears them.
void ClearLists() {
  for (const auto& list : {BrickParticles, SparkleParticles, DebrisParticles, MunchkinParticles, ScoreParticles})
    list->Clear();
}

// The tests work on globals such as Game, GameScreen, Grid and the particle lists. SetUp puts a
// counting sound and a recording hint scroll in place of the real ones, so a test can read what
// the screen asked for.
class EffectsTest : public testsupport::TPlayTest {
 protected:
  void SetUp() override {
    TPlayTest::SetUp();
    MakePlayer(u"Effie");
    // The screen's pictures, sounds and animations as the screen switch
    // loads them.
    GameScreen->GameStart();
    // Has to come before the sound is replaced, as the lines below copy the name and sample from
    // the loaded SoundGaugeFull.
    GameScreen->Load();
    auto sound = std::make_shared<TCountedSound>();
    sound->name = GameScreen->SoundGaugeFull->name;
    sound->sound = GameScreen->SoundGaugeFull->sound;
    GaugeSound = sound;
    GameScreen->SoundGaugeFull = sound;
    // Hints keeps the recorder's own type for reading Pages, while the game reaches the same
    // object through HintScroll.
    Hints = std::make_shared<TRecordingHintScroll>();
    HintScroll = Hints;
    // A grid without a level is enough for the gauge tests, which use its counters and not its
    // cells. The swap test loads a level into it.
    Grid = TGameScreenGrid::Create();
    GameScreen->GaugeFillDelay->Clear();
    GameScreen->HintShowCounter = 0;
    // Full detail, at which a burst asked for 20 particles makes all 20.
    Game->Particles = 100;
    ClearLists();
  }
  void TearDown() override {
    PointerSparkleImage.reset();
    TPlayTest::TearDown();
  }

  // A munchkin freed from a colour gem whose corner is at (x, y).
  static void FreeMunchkin(float x, float y, int type = 3) {
    // The cell (0, 0) does not matter here, because the position on the screen is set by hand
    // right after.
    auto gem = TGem::Make(0, 0, type, 0);
    gem->x = x;
    gem->y = y;
    // Together the two calls leave a particle in MunchkinParticles. Outside the outro they also
    // start the trail and queue one step in GaugeFillDelay.
    gem->CreateMunchkin();
    gem->MakeMunchkinParticle();
  }

  // Matches by picture because SparkleParticles is shared: the trail to the gauge uses picture 11,
  // the sparkles of a full gauge picture 3.
  static int Count(const std::shared_ptr<TParticleList>& list, const std::shared_ptr<TGameImage>& image) {
    int n = 0;
    for (const auto& p : All(list)) n += p->image == image ? 1 : 0;
    return n;
  }

  std::shared_ptr<TRecordingHintScroll> Hints;
  std::shared_ptr<TCountedSound> GaugeSound;
};

// One burst that takes a position and a particle count, with the list and the picture its
// particles must have.
struct TBurst {
  const char* name;
  std::function<void(int, int, int)> start;
  // Points at the global and not at the list itself, so it is followed only when the test runs, to
  // whatever list the global then holds.
  std::shared_ptr<TParticleList>* list;
  int picture;  // in ParticleImages
};

std::vector<TBurst> CountedBursts() {
  return {
      {"LockSparkles", LockSparkles, &SparkleParticles, 3}, {"GemSparkles", GemSparkles, &SparkleParticles, 3},
      {"GemDust", GemDust, &SparkleParticles, 4},           {"ChainLinkBurst", ChainLinkBurst, &DebrisParticles, 6},
      {"StarBurst", StarBurst, &SparkleParticles, 4},       {"GaugeParticles", GaugeParticles, &SparkleParticles, 11},
  };
}

TEST_F(EffectsTest, CountedBurstsScaleWithTheDetailSetting) {
  // The count is 20 * detail / 100, rounded down: 33 gives 6.6 and so 6, 99 gives 19.8 and so 19.
  // At 0 nothing is made.
  struct {
    int detail, expected;
  } const details[] = {{0, 0}, {33, 6}, {50, 10}, {99, 19}, {100, 20}};
  for (const TBurst& b : CountedBursts()) {
    for (const auto& d : details) {
      SCOPED_TRACE(std::string(b.name) + " at detail " + std::to_string(d.detail));
      ClearLists();
      Game->Particles = d.detail;
      b.start(300, 200, 20);
      EXPECT_EQ((*b.list)->Count(), d.expected);
      for (const auto& p : All(*b.list)) EXPECT_EQ(p->image, ParticleImages[b.picture]);
      // A burst must fill its own list and leave the other four empty.
      int elsewhere = 0;
      for (const auto& list : {BrickParticles, SparkleParticles, DebrisParticles, MunchkinParticles, ScoreParticles})
        if (list != *b.list) elsewhere += list->Count();
      EXPECT_EQ(elsewhere, 0);
    }
  }
}

// The range a value of every particle of a burst must lie in; lo == hi for
// a fixed value.
struct TRange {
  float lo, hi;
};

TEST_F(EffectsTest, EachBurstsParticlesFlyFadeAndSpinWithinTheirRanges) {
  // CalcAnimLength turns milliseconds into ticks. 1000 ms are 200 ticks, the figure behind the
  // gauge speeds in the table below.
  const float fade1000 = Game->CalcAnimLength(1000), fade500 = Game->CalcAnimLength(500);
  struct TCase {
    const char* name;
    std::function<void(int, int, int)> start;
    std::shared_ptr<TParticleList>* list;
    TRange dx, dy;
    // A fade of 0, as for the chain links, means that FadeLength must be 0.
    float gravity, fade;
    int light;
    std::set<int> turns;  // rotation directions that must all occur
    TRange spin, scale;
    // The expected LifeCounter. Just the particles flying to the gauge have one, 200 ticks, which
    // is the length of their flight.
    float life;
  } const cases[] = {
      {"LockSparkles",
       LockSparkles,
       &SparkleParticles,
       {-2, 2},
       {-1.5f, 0},
       0.01f,
       fade1000,
       1,
       {-1, 1},
       {0.5f, 3},
       {0.3f, 1},
       0},
      {"GemSparkles",
       GemSparkles,
       &SparkleParticles,
       {-1, 1},
       {-1, 0},
       0.02f,
       fade1000,
       1,
       {-1, 1},
       {0.5f, 3},
       {0.3f, 1},
       0},
      {"GemDust", GemDust, &SparkleParticles, {-0.1f, 0.1f}, {-0.1f, 0.1f}, 0, fade500, 1, {0}, {1, 1}, {1, 1}, 0},
      {"ChainLinkBurst",
       ChainLinkBurst,
       &DebrisParticles,
       {-1, 1},
       {-1, 0},
       0.02f,
       0,
       0,
       {-1, 1},
       {0.5f, 3},
       {1, 1},
       0},
      {"StarBurst", StarBurst, &SparkleParticles, {-1, 1}, {-1, 1}, 0, fade500, 1, {0}, {0, 0}, {0.5f, 3}, 0},
      // From (100, 400) to the gauge at (330, 27) in 200 ticks.
      {"GaugeParticles",
       GaugeParticles,
       &SparkleParticles,
       {1.15f, 1.15f},
       {-1.865f, -1.865f},
       0,
       Game->CalcAnimLength(1500),
       1,
       {0},
       {0, 0},
       {0.5f, 1},
       Game->CalcAnimLength(1000)},
  };
  // The small margin lets fixed values, where lo equals hi, pass in spite of float rounding.
  auto within = [](float v, TRange r) { return v >= r.lo - 1e-6f && v <= r.hi + 1e-6f; };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClearLists();
    // The gauge row's speeds follow from this start: (330 - 100) / 200 = 1.15 across and (27 -
    // 400) / 200 = -1.865 up. Moving the start means working them out again.
    c.start(100, 400, 20);
    std::set<int> turns;
    for (const auto& p : All(*c.list)) {
      EXPECT_TRUE(within(p->dx, c.dx)) << p->dx;
      EXPECT_TRUE(within(p->dy, c.dy)) << p->dy;
      EXPECT_FLOAT_EQ(p->ygravity, c.gravity);
      EXPECT_FLOAT_EQ(p->FadeLength, c.fade);
      EXPECT_EQ(p->DoLightBlend, c.light);
      turns.insert(p->DoRotate);
      EXPECT_TRUE(within(p->RotationSpeed, c.spin)) << p->RotationSpeed;
      EXPECT_TRUE(within(p->ScaleX, c.scale)) << p->ScaleX;
      // Both axes share one scale, so the range checked for ScaleX holds for ScaleY too.
      EXPECT_FLOAT_EQ(p->ScaleY, p->ScaleX);
      EXPECT_EQ(p->DoScale, 0);
      EXPECT_FLOAT_EQ(p->LifeCounter, c.life);
    }
    // The sets must be equal: a burst listing -1 and 1 has to show both directions among its 20
    // particles, and no particle may have DoRotate 0.
    EXPECT_EQ(turns, c.turns);
  }
}

TEST_F(EffectsTest, GemSparklesAreTintedAndChainLinksAnimated) {
  GemSparkles(200, 200, 20);
  ASSERT_EQ(SparkleParticles->Count(), 20);
  for (const auto& p : All(SparkleParticles)) {
    // Stops the test here if there is no tint, as the next line dereferences it.
    ASSERT_TRUE(p->Color);
    for (int c : {p->Color->R, p->Color->G, p->Color->B}) {
      EXPECT_GE(c, 100);
      EXPECT_LE(c, 255);
    }
    EXPECT_FLOAT_EQ(p->Color->Alpha, 1.0f);
  }
  ChainLinkBurst(200, 200, 20);
  ASSERT_EQ(DebrisParticles->Count(), 20);
  const int length = int(Game->CalcAnimLength(500));
  for (const auto& p : All(DebrisParticles)) {
    EXPECT_EQ(p->FramesTotal, 9);
    EXPECT_EQ(p->AnimLength, length);
    EXPECT_EQ(p->Loop, 1);
    // The links may start anywhere in their animation, from 1 up to its full length of 100 ticks,
    // so they need not turn in step.
    EXPECT_GE(p->AnimCounter, 1);
    EXPECT_LE(p->AnimCounter, float(length));
  }
}

TEST_F(EffectsTest, GemShardsAreAlwaysFourWithFixedFlights) {
  const std::shared_ptr<TGameImage> shard = TGem::ShardImages[2];
  // Down-left, down-right, up-right, up-left, in the order the shards are added, with y growing
  // downwards. The angles fit the directions when counted clockwise from straight up, so up-right
  // is 45 and down-left is -135.
  struct {
    float dx, dy, angle;
  } const flights[] = {{-1.5f, 1.5f, -135}, {1.5f, 1.5f, 135}, {1.5f, -1.5f, 45}, {-1.5f, -1.5f, -45}};
  const int length = int(Game->CalcAnimLength(1000));
  // Unlike the counted bursts, where 50 halves the number, these settings must all give four.
  for (int detail : {50, 80, 100}) {
    SCOPED_TRACE(detail);
    ClearLists();
    Game->Particles = detail;
    GemShards(250, 250, shard);
    auto shards = All(DebrisParticles);
    ASSERT_EQ(shards.size(), 4u);
    EXPECT_EQ(SparkleParticles->Count(), 0);
    // Shards are compared by index, so the order in which GemShards adds them is part of what is
    // checked.
    for (size_t i = 0; i < 4; ++i) {
      const auto& p = shards[i];
      EXPECT_EQ(p->image, shard);
      EXPECT_FLOAT_EQ(p->dx, flights[i].dx);
      EXPECT_FLOAT_EQ(p->dy, flights[i].dy);
      EXPECT_FLOAT_EQ(p->Rotation, flights[i].angle);
      EXPECT_FLOAT_EQ(p->ygravity, 0);
      EXPECT_FLOAT_EQ(p->FadeLength, Game->CalcAnimLength(333));
      EXPECT_EQ(p->DoLightBlend, 0);
      EXPECT_EQ(p->DoRotate, 0);
      EXPECT_EQ(p->FramesTotal, 9);
      EXPECT_EQ(p->AnimLength, length);
      EXPECT_GE(p->AnimCounter, 1);
      // One tick less than for the chain links: the start may be at 199 of 200 ticks at most.
      EXPECT_LE(p->AnimCounter, float(length - 1));
    }
  }
}

TEST_F(EffectsTest, GaugeParticlesReachTheGaugeAfterOneSecondAndQueueOneStep) {
  // At detail 0 no particle flies, yet the gauge must still get its step, so the queue cannot
  // depend on the particles.
  for (int detail : {0, 50}) {
    SCOPED_TRACE(detail);
    ClearLists();
    GameScreen->GaugeFillDelay->Clear();
    Game->Particles = detail;
    GaugeParticles(620, 420, 20);
    // Taken before the flight. The list is empty at its end, and the final positions are read from
    // this copy.
    auto flying = All(SparkleParticles);
    ASSERT_EQ(int(flying.size()), detail == 0 ? 0 : 10);
    ASSERT_EQ(GameScreen->GaugeFillDelay->Count(), 1);
    EXPECT_FLOAT_EQ(GameScreen->GaugeFillDelay->First()->Counter, Game->CalcAnimLength(1000));
    for (const auto& p : flying) {
      EXPECT_LE(std::abs(p->x - 620), 15);
      EXPECT_LE(std::abs(p->y - 420), 15);
    }
    const int ticks = int(Game->CalcAnimLength(1000));
    // Runs 199 of the 200 moves, after which all particles must still be there. The single move
    // after the check is the one that ends them.
    for (int i = 1; i < ticks; ++i) SparkleParticles->Move();
    EXPECT_EQ(SparkleParticles->Count(), int(flying.size()));
    SparkleParticles->Move();
    EXPECT_EQ(SparkleParticles->Count(), 0);
    // They end over the gauge, each as far from its centre as it started
    // from the munchkin.
    for (const auto& p : flying) {
      // One pixel wider than the limit of 15 at the start, which leaves room for rounding summed
      // over 200 moves.
      EXPECT_LE(std::abs(p->x - 330), 16);
      EXPECT_LE(std::abs(p->y - 27), 16);
    }
  }
}

TEST_F(EffectsTest, PointerLeavesATintedSparkleEveryFifteenTicks) {
  TMousePointer& mouse = *Game->Mouse;
  EXPECT_EQ(mouse.ParticleFunc, &PointerSparkleFunc);
  ASSERT_TRUE(PointerSparkleImage);
  EXPECT_EQ(PointerSparkleImage, ImageBank->Find(u"particle1"));
  ASSERT_TRUE(mouse.ParticleList);

  mouse.ParticleList->Clear();
  mouse.SparkleCounter = 0;
  mouse.x = 200;
  mouse.y = 150;
  // From a counter of 0 the first comes at once and leaves 14 ticks to the
  // next; each later one adds 15.
  std::vector<int> madeAt;
  // Tick 1 makes a sparkle and leaves 14, so the next is due at 1 + 14 = 15. From there on it is
  // 15 more each time, giving 30 and 45.
  for (int tick = 1; tick <= 45; ++tick) {
    int before = mouse.ParticleList->Count();
    PointerSparkleFunc();
    if (mouse.ParticleList->Count() > before) madeAt.push_back(tick);
  }
  EXPECT_EQ(madeAt, (std::vector<int>{1, 15, 30, 45}));
  for (const auto& p : All(mouse.ParticleList)) {
    EXPECT_EQ(p->image, PointerSparkleImage);
    // The offset runs from 1 to the pointer's width less 20, then 5 is taken off. With mouse.x at
    // 200 the leftmost place is 196. The max keeps the range from being empty for a picture of 21
    // pixels or less.
    EXPECT_GE(p->x, float(mouse.x + 1 - 5));
    EXPECT_LE(p->x, float(mouse.x + std::max(1, mouse.w - 20) - 5));
    EXPECT_GE(p->y, float(mouse.y + 1 - 5));
    EXPECT_LE(p->y, float(mouse.y + std::max(1, mouse.h - 25) - 5));
    EXPECT_LE(std::abs(p->dx), 0.05f);
    EXPECT_FLOAT_EQ(p->dy, 0);
    EXPECT_FLOAT_EQ(p->ygravity, 0.0016f);
    EXPECT_FLOAT_EQ(p->FadeLength, Game->CalcAnimLength(1000));
    EXPECT_EQ(p->DoLightBlend, 1);
    EXPECT_NE(p->DoRotate, 0);
    EXPECT_GE(p->ScaleX, 0.2f);
    EXPECT_LE(p->ScaleX, 0.5f);
    ASSERT_TRUE(p->Color);
    for (int c : {p->Color->R, p->Color->G, p->Color->B}) {
      EXPECT_GE(c, 100);
      EXPECT_LE(c, 255);
    }
  }

  // The main loop runs it on every screen: the loading screen here.
  mouse.ParticleList->Clear();
  mouse.SparkleCounter = 0;
  // 30 ticks take in the sparkles at ticks 1, 15 and 30, hence three.
  Ticks(30);
  EXPECT_EQ(mouse.ParticleList->Count(), 3);
}

TEST_F(EffectsTest, FreedMunchkinsFallLandAndRunToTheNearerSide) {
  const float middle = float(ScreenWidth / 2);
  struct {
    float gemX;  // the gem's corner; the munchkin's centre is 25 px right of it
    // The two middle cases sit on either side of the border: a corner at middle - 26 puts the
    // centre one pixel left of the middle and runs left, middle - 25 puts it exactly on the middle
    // and runs right.
    int type, direction;
  } const cases[] = {{100, 1, -1}, {middle - 26, 2, -1}, {middle - 25, 4, 1}, {650, 6, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gemX);
    ClearLists();
    FreeMunchkin(c.gemX, 150, c.type);
    ASSERT_EQ(MunchkinParticles->Count(), 1);
    std::shared_ptr<TParticle> m = MunchkinParticles->First();
    EXPECT_EQ(m->image, TGem::MunchkinFallingImages[c.type]);
    // A negative scale mirrors the picture, so a munchkin bound for the left faces that way while
    // it is still falling.
    EXPECT_FLOAT_EQ(m->ScaleX, c.direction < 0 ? -1.0f : 1.0f);
    const float x0 = m->x;

    int ticks = 0;
    float lastDy = m->dy;
    // Data3 is 0 during the fall and 1 once landed. The limit of 2000 ticks ends the loop if the
    // munchkin never lands, and the assertion below reports it.
    while (m->Data3 == 0 && ticks < 2000) {
      GameScreen->ManageMunchkins();
      ++ticks;
      // The landing tick is left out, because landing sets dy to 0 and the speed would seem to
      // drop.
      if (m->Data3 == 0) {
        EXPECT_GT(m->dy, lastDy);  // falling faster and faster
        lastDy = m->dy;
      }
    }
    ASSERT_EQ(m->Data3, 1) << "never landed";
    EXPECT_GT(ticks, 100);
    EXPECT_FLOAT_EQ(m->y, 500);
    EXPECT_FLOAT_EQ(m->x, x0);
    EXPECT_EQ(m->image, TGem::MunchkinRunningImages[c.type]);
    EXPECT_FLOAT_EQ(m->dy, 0);
    EXPECT_FLOAT_EQ(m->ygravity, 0);
    EXPECT_FLOAT_EQ(m->Rotation, 0);  // it never turns
    EXPECT_FLOAT_EQ(m->ScaleX, c.direction < 0 ? -1.0f : 1.0f);

    for (int i = 0; i < 10; ++i) GameScreen->ManageMunchkins();
    // Running covers one pixel a tick, so ten ticks give ten pixels to the chosen side.
    EXPECT_FLOAT_EQ(m->x, x0 + 10.0f * float(c.direction));
    EXPECT_FLOAT_EQ(m->y, 500);
  }
}

// A munchkin freed in that tick, from a gem with its corner at (x, y).
struct TFree {
  int tick;
  float x, y;
};

TEST_F(EffectsTest, GaugeFillsOneStepASecondAfterEachMunchkinAndTheSixthIsLost) {
  const int second = int(Game->CalcAnimLength(1000));
  const std::vector<TFree> frees = {{0, 300, 200},  {10, 400, 250}, {20, 500, 300},
                                    {30, 200, 200}, {40, 350, 350}, {50, 450, 300}};
  for (int detail : {100, 0}) {
    SCOPED_TRACE(detail);
    Game->Particles = detail;
    // A new grid brings the gauge and the diagonal moves back to their start for the second detail
    // setting.
    Grid = TGameScreenGrid::Create();
    GameScreen->GaugeFillDelay->Clear();
    Hints->Pages.clear();
    Hints->Active = 0;
    Game->CurrentProfile->HintsShown[8] = 0;
    GaugeSound->Plays = 0;
    ClearLists();

    std::vector<int> gaugeAt;  // the gauge after each tick
    int fullAt = -1;
    // 260 ticks are enough: the last munchkin, freed at tick 50, has its step due at tick 249.
    for (int tick = 0; tick < 60 + second; ++tick) {
      // Freeing comes before HUDEffects, so a new counter already loses a tick in the tick it was
      // made. That is why a munchkin of tick 0 gives its step at index 199 and not 200.
      for (const TFree& f : frees)
        if (f.tick == tick) FreeMunchkin(f.x, f.y);
      GameScreen->HUDEffects();
      gaugeAt.push_back(Grid->DiagonalGauge);
      if (fullAt < 0 && Grid->DiagonalMoves == 1) fullAt = tick;
    }
    // A step arrives with the last tick of its 1000 ms counter.
    EXPECT_EQ(gaugeAt[second - 2], 0);
    EXPECT_EQ(gaugeAt[second - 1], 1);
    // The munchkin of tick 10 gives its step at 10 + 199 = 209. In the same way the fourth, of
    // tick 30, arrives at 229 and the fifth, of tick 40, at 239.
    EXPECT_EQ(gaugeAt[second + 9], 2);
    EXPECT_EQ(gaugeAt[second + 29], 4);
    EXPECT_EQ(gaugeAt[second + 38], 4);
    EXPECT_EQ(gaugeAt[second + 39], 5);
    EXPECT_EQ(gaugeAt.back(), 5);  // the sixth step is lost
    EXPECT_EQ(fullAt, second + 39);
    EXPECT_EQ(GameScreen->GaugeFillDelay->Count(), 0);
    // The sixth step finds the gauge already full and must not play the sound again.
    EXPECT_EQ(GaugeSound->Plays, 1);
    EXPECT_EQ(Hints->Pages, (std::vector<std::pair<TString, int>>{{u"gaugefull", 8}}));
    EXPECT_EQ(Game->CurrentProfile->HintsShown[8], 1);
    // HUDEffects does not move the particles, so all six trails of 20 are still listed. Counting
    // by picture leaves out the sparkles of the full gauge.
    EXPECT_EQ(Count(SparkleParticles, ParticleImages[11]), detail == 0 ? 0 : 6 * 20);
  }
}

TEST_F(EffectsTest, AMunchkinFreedDuringTheOutroQueuesNoStep) {
  // With the outro running the munchkin still falls, but there is neither a trail nor a step for
  // the gauge.
  GameScreen->OutroAnim->Start();
  FreeMunchkin(300, 200);
  EXPECT_EQ(MunchkinParticles->Count(), 1);
  EXPECT_EQ(Count(SparkleParticles, ParticleImages[11]), 0);
  EXPECT_EQ(GameScreen->GaugeFillDelay->Count(), 0);
}

TEST_F(EffectsTest, AFullGaugeAllowsOneDiagonalSwap) {
  // One brick keeps the level going.
  UseLevelFiles({{1, "60\r\n0\r\n5,3\r\n0,0\r\n-1,-1,-1,-1,-1\r\n-1,-1,-1,-1,-1\r\n1,-1,-1,-1,-1\r\n"}});
  Grid->Load(1);
  ASSERT_EQ(Grid->levelwidth, 5);
  // (0, 0) and (1, 1) swapped put a 1 between two 1s in row 1; the board
  // also has a plain move (the 6 and the 5 in row 2), or it would give up.
  const char* rows[] = {"12136", "12146", "34365"};
  // The board is built by hand. Each gem goes both into GemList and into its cell, and the list is
  // sorted once all are in.
  GemList = std::make_shared<TGemList>();
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      auto gem = TGem::Make(x, y, rows[y][x] - '0', 0);
      GemList->AddLast(gem);
      CellAt(x, y)->Gem = gem;
    }
  GemList->SortAll();
  TMousePointer& mouse = *Game->Mouse;
  // Clicks the middle of a cell, 25 pixels in from its corner. Press and release each get a Manage
  // call of their own, so the grid sees both.
  auto click = [&](int x, int y) {
    mouse.x = GridToScreenX(x) + 25;
    mouse.y = GridToScreenY(y) + 25;
    for (int down : {1, 0}) {
      mouse.b1 = mouse.mb = down;
      Grid->Manage();
    }
  };
  // Selects (x, y), then clicks its lower right neighbour. A running SwapCounter tells that the
  // grid accepted the swap.
  auto diagonalSwapStarts = [&](int x, int y) {
    click(x, y);
    click(x + 1, y + 1);
    bool started = Grid->SwapCounter > 0;
    if (!started && Grid->Mode == 1) click(x, y);  // drop a selection left over
    return started;
  };
  auto plain = [](int x, int y) {
    TGem* g = CellAt(x, y)->Gem.get();
    return g && g->IsColour() && !g->locked;
  };

  // The same swap that succeeds further down is refused here, so it is the full gauge that makes
  // the difference.
  EXPECT_FALSE(diagonalSwapStarts(0, 0));
  // All five are freed in the same tick, so their steps fall due together in the last of the 200
  // calls below. The counters checked afterwards therefore still have their starting values.
  for (int i = 0; i < 5; ++i) FreeMunchkin(100, 100);
  for (int i = 0; i < int(Game->CalcAnimLength(1000)); ++i) GameScreen->HUDEffects();
  EXPECT_EQ(Grid->DiagonalGauge, 5);
  EXPECT_EQ(Grid->DiagonalMoves, 1);
  EXPECT_FLOAT_EQ(Grid->DiagonalTextCounter, float(Grid->DiagonalTextLength));
  EXPECT_FLOAT_EQ(Grid->DiagonalReminderCounter, Grid->DiagonalReminderLength);
  EXPECT_FLOAT_EQ(GameScreen->DiagonalGaugeParticleCounter, 20);

  ASSERT_TRUE(diagonalSwapStarts(0, 0));
  // One call more than SwapTime, to carry the swap past its end.
  for (int i = 0; i <= int(Grid->SwapTime); ++i) Grid->Manage();
  EXPECT_EQ(Grid->DiagonalMoves, 0);
  EXPECT_EQ(Grid->DiagonalGauge, 0);
  // The swap turns row 1 from 12146 into 11146, and its three 1s are the three kills.
  EXPECT_EQ(GameScreen->Player->Kills, 3);

  // Once the board is still again, no diagonal swap is left.
  int still = 0;
  // Waits for ten quiet ticks in a row, since a single one could fall between two moves of the
  // board. The limit keeps a board that never settles from hanging the test.
  for (int i = 0; i < 5000 && still < 10; ++i) {
    Grid->Manage();
    still = Grid->BlockInput == 0 && Grid->SwapCounter <= 0 ? still + 1 : 0;
  }
  ASSERT_EQ(still, 10);
  // A level that has ended or has no moves left could refuse a swap for that reason alone, so both
  // are ruled out before the refusals below are counted.
  ASSERT_EQ(Grid->EndAnimActive(), 0);
  ASSERT_LE(Grid->NoMoreCounter, 0);
  int tried = 0;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x)
      if (plain(x, y) && plain(x + 1, y + 1)) {
        EXPECT_FALSE(diagonalSwapStarts(x, y)) << x << "," << y;
        ++tried;
      }
  // Without this the loop could pass having found no pair of plain gems to try.
  EXPECT_GT(tried, 0);
}

TEST_F(EffectsTest, TheGaugeFullPageIsShownOncePerProfile) {
  for (int fill = 1; fill <= 2; ++fill) {
    SCOPED_TRACE(fill);
    Grid->DiagonalGauge = 4;
    // The entry added here falls due in the single HUDEffects call that follows and takes the
    // gauge from 4 to 5.
    GameScreen->GaugeFillDelay->AddNew(5);
    GameScreen->HUDEffects();
    EXPECT_EQ(Grid->DiagonalGauge, 5);
    // The sound comes with each filling, while the page count stays at one.
    EXPECT_EQ(GaugeSound->Plays, fill);
    EXPECT_EQ(Hints->Pages.size(), 1u);
    // Closes the page, so that in the second round an open scroll cannot be what holds it back.
    Hints->Active = 0;
  }
}

TEST_F(EffectsTest, FullGaugeSparklesEveryTwentyTicksUntilTheOutro) {
  Grid->DiagonalGauge = 4;
  GameScreen->GaugeFillDelay->AddNew(5);
  GameScreen->HUDEffects();
  ASSERT_EQ(Grid->DiagonalGauge, 5);
  std::vector<int> sparkleAt;
  for (int tick = 1; tick <= 60; ++tick) {
    int before = SparkleParticles->Count();
    GameScreen->HUDEffects();
    if (SparkleParticles->Count() > before) sparkleAt.push_back(tick);
  }
  // Filling the gauge sets the sparkle counter to 20, so the first sparkle comes 20 calls later
  // and the others follow at the same distance.
  EXPECT_EQ(sparkleAt, (std::vector<int>{20, 40, 60}));
  for (const auto& p : All(SparkleParticles)) {
    EXPECT_EQ(p->image, ParticleImages[3]);
    EXPECT_LE(std::abs(p->x - 330), 23);
    EXPECT_LE(std::abs(p->y - 27), 23);
    EXPECT_FLOAT_EQ(p->dx, 0);
    EXPECT_FLOAT_EQ(p->dy, 0);
    EXPECT_FLOAT_EQ(p->FadeLength, Game->CalcAnimLength(1000));
    EXPECT_EQ(p->DoLightBlend, 1);
    EXPECT_EQ(p->DoRotate, 1);
    EXPECT_GE(p->RotationSpeed, 0.2f);
    EXPECT_LE(p->RotationSpeed, 0.8f);
    EXPECT_GE(p->ScaleX, 0.2f);
    EXPECT_LE(p->ScaleX, 0.8f);
  }

  GameScreen->OutroAnim->Start();
  SparkleParticles->Clear();
  // Without the outro 100 ticks would bring five sparkles.
  for (int tick = 0; tick < 100; ++tick) GameScreen->HUDEffects();
  EXPECT_EQ(SparkleParticles->Count(), 0);
}

TEST_F(EffectsTest, TwentySecondsWithoutAMatchOfferTheHintPageOncePerProfile) {
  const int twenty = int(Game->CalcAnimLength(20000));
  for (int seen : {0, 1}) {
    SCOPED_TRACE(seen);
    Game->CurrentProfile->HintsShown[10] = seen;
    Hints->Pages.clear();
    Hints->Active = 0;
    GameScreen->HintShowCounter = 0;
    // One call short of the full 20 s, 3999 of 4000, and no page may have been asked for yet. The
    // next call is the one that counts.
    for (int i = 1; i < twenty; ++i) GameScreen->HUDEffects();
    EXPECT_TRUE(Hints->Pages.empty());
    GameScreen->HUDEffects();
    auto expected = seen ? std::vector<std::pair<TString, int>>{} : std::vector<std::pair<TString, int>>{{u"hint", 10}};
    EXPECT_EQ(Hints->Pages, expected);
    // Holds in both rounds: the first sets the mark by showing the page, the second started with
    // it.
    EXPECT_EQ(Game->CurrentProfile->HintsShown[10], 1);
    // Waiting on, or another 20 s after the next match, shows nothing more.
    Hints->Active = 0;
    for (int i = 0; i < 100; ++i) GameScreen->HUDEffects();
    GameScreen->HintShowCounter = 0;
    for (int i = 0; i < twenty; ++i) GameScreen->HUDEffects();
    EXPECT_EQ(Hints->Pages, expected);
  }
}

TEST_F(EffectsTest, AWonOrStuckLevelOffersNoHintPage) {
  // The 20 s reminder and the full gauge's page alike; each is offered again
  // later, as the profile has not recorded it.
  struct {
    const char* what;
    bool outro;
    float noMore;
    int slot;  // 10: the reminder, 8: the gauge's page
  } const cases[] = {{"the reminder in the outro", true, 0, 10},
                     {"the reminder with no more moves", false, 100, 10},
                     {"the full gauge in the outro", true, 0, 8},
                     {"the full gauge with no more moves", false, 100, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Slot 10 or 8 is cleared, so an earlier showing cannot be what keeps the page away.
    Game->CurrentProfile->HintsShown[size_t(c.slot)] = 0;
    Hints->Pages.clear();
    Hints->Active = 0;
    if (c.outro) GameScreen->OutroAnim->Start();
    Grid->NoMoreCounter = c.noMore;
    if (c.slot == 10) {
      // Puts the counter at its limit at once, so that the next call would offer the page if
      // nothing stood in the way.
      GameScreen->HintShowCounter = Game->CalcAnimLength(20000);
    } else {
      Grid->DiagonalGauge = 4;
      GameScreen->GaugeFillDelay->AddNew(5);
    }
    GameScreen->HUDEffects();
    if (c.slot == 8) {
      EXPECT_EQ(Grid->DiagonalMoves, 1) << "the gauge still fills";
      EXPECT_EQ(GaugeSound->Plays, 1);
    }
    EXPECT_TRUE(Hints->Pages.empty());
    EXPECT_EQ(Game->CurrentProfile->HintsShown[size_t(c.slot)], 0);
    // Ends the outro and takes a new grid, which also drops the NoMoreCounter set above, so that
    // the next case is held back by its own cause.
    GameScreen->OutroAnim->Clear();
    Grid = TGameScreenGrid::Create();
    GaugeSound->Plays = 0;
    GameScreen->HintShowCounter = 0;
  }
}

// Loading the in-game screen on the real data fills every particle and
// score picture; a missing one would otherwise just make no particles.
using GameScreenAssetsTest = testsupport::TPlayTest;

TEST_F(GameScreenAssetsTest, LoadingLeavesNoParticlePictureMissing) {
  MakePlayer(u"Loader");
  GameScreen->GameStart();
  GameScreen->Load();
  static const char16_t* const particles[] = {
      u"ARMOURMID",       u"BRICKMID",       u"PARTICLE1",       u"PARTICLE2", u"PARTICLERING", u"PARTICLECHAINLINK",
      u"ARMOURPARTICLE2", u"BONUS9ACTIVATE", u"BONUS10ACTIVATE", u"LOCK",      u"PARTICLE11"};
  // ParticleImages is filled from index 1, while the names start at 0, hence the i - 1.
  for (int i = 1; i <= 11; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(ParticleImages[i]);
    // The entry may exist without its picture data, so both are checked.
    EXPECT_TRUE(ParticleImages[i]->image);
    EXPECT_EQ(ParticleImages[i]->name, particles[i - 1]);
  }
  static const char16_t* const scores[] = {u"SCORE10", u"SCORE20", u"SCORE30", u"SCORE40", u"SCORE50",
                                           u"SCORE60", u"SCORE70", u"SCORE80", u"SCORE100"};
  // Nine pictures for indices 0 to 8. The steps of ten stop at 80, and index 8 is 100.
  for (int i = 0; i <= 8; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(ScoreImages[i]);
    EXPECT_TRUE(ScoreImages[i]->image);
    EXPECT_EQ(ScoreImages[i]->name, scores[i]);
  }
  ASSERT_TRUE(PointerSparkleImage);
  EXPECT_TRUE(PointerSparkleImage->image);
  EXPECT_EQ(PointerSparkleImage->name, u"PARTICLE1");
  // This fixture does not use the TearDown of EffectsTest, so the global picture is released by
  // hand.
  PointerSparkleImage.reset();
}

}  // namespace
