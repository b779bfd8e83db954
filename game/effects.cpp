// The shared particle lists and picture tables, the burst functions and the
// pointer's sparkle trail. Every random value of a particle is drawn into a
// local first, in a fixed order, so that a seeded game makes the same
// particles on every compiler. Depends on toolkit (particles, counters,
// colours), core (game, pointer, timing), platform/random.h and the in-game
// screen's gauge steps.
#include "game/effects.h"

#include "core/color.h"
#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/mousepointer.h"
#include "game/screens/gamescreen.h"
#include "platform/random.h"
#include "toolkit/counter.h"

// Builds the short-lived particles that gems, the board and the pointer throw off. Each burst
// function sets its own ranges and hands the values to AddParticle, which puts one particle into
// one of the shared lists. CreateParticleLists must have run and the picture tables must be filled
// first, because AddParticle makes nothing without a list and a picture. Counted bursts take their
// number from ScaledParticleCount. The pointer's trail is separate: it uses the pointer's own list
// and a countdown that PointerSparkleFunc keeps.
std::shared_ptr<TParticleList> BrickParticles, SparkleParticles, DebrisParticles, MunchkinParticles, ScoreParticles;
std::shared_ptr<TGameImage> ParticleImages[12];
std::shared_ptr<TGameImage> ScoreImages[9];
std::shared_ptr<TGameImage> PointerSparkleImage;

namespace {

float Rnd(double lo, double hi) { return float(platform::Rnd(lo, hi)); }

// -1 or 1, evenly.
int RandomTurn() { return platform::Rand(0, 1) == 0 ? -1 : 1; }

// A random tint of (100..255) per channel at alpha 1.
void Tint(TParticle& p) {
  int r = platform::Rand(100, 255);
  int g = platform::Rand(100, 255);
  int b = platform::Rand(100, 255);
  p.Color = TColor::Create(r, g, b, 1.0f);
}

// Spinning sparkles of "particle1", shared by the lock and the gem bursts.
std::shared_ptr<TParticle> Sparkle(int x, int y, float dxLo, float dxHi, float dyLo, float dyHi, float gravity) {
  // C++ leaves the evaluation order of call arguments open, so drawing these inside the
  // AddParticle call could swap values between compilers.
  float dx = Rnd(double(dxLo), double(dxHi));
  float dy = Rnd(double(dyLo), double(dyHi));
  int turn = RandomTurn();
  float spin = Rnd(0.5, 3);
  float scale = Rnd(0.3, 1);
  return AddParticle(SparkleParticles, x, y, ParticleImages[3], dx, dy, gravity, 1000, 1, turn, spin, scale, 0, 0);
}

}  // namespace

void CreateParticleLists() {
  for (auto* list : {&BrickParticles, &SparkleParticles, &DebrisParticles, &MunchkinParticles, &ScoreParticles}) {
    // The loop runs over addresses, so the assignment reaches the global pointers and not copies
    // of them.
    if (!*list) *list = TParticleList::Create();
  }
}

std::shared_ptr<TParticle> AddParticle(const std::shared_ptr<TParticleList>& list, int x, int y,
                                       const std::shared_ptr<TGameImage>& image, float dx, float dy, float gravity,
                                       float fadeMs, int lightBlend, int rotate, float rotationSpeed, float scale,
                                       float scaleSpeed, int lifeMs) {
  // Callers that go on to change the particle must test the result, as a missing picture ends here
  // with null.
  if (!list || !image) return nullptr;
  return list->AddNew(x, y, image, dx, dy, gravity, fadeMs, lightBlend, rotate, rotationSpeed, scale, scaleSpeed,
                      lifeMs, 0);
}

int ScaledParticleCount(int count) {
  if (count <= 0 || !Game) return 0;
  // The product is widened before the division so that a large count cannot overflow int. The
  // result is cut down, not rounded: 4 at 50 percent gives 2, but 4 at 20 percent gives 0.
  return int(static_cast<long long>(count) * Game->Particles / 100);
}

int LockSparkles(int x, int y, int count) {
  for (int i = ScaledParticleCount(count); i > 0; --i) Sparkle(x, y, -2, 2, -1.5f, 0, 0.01f);
  return 0;
}

int GemSparkles(int x, int y, int count) {
  for (int i = ScaledParticleCount(count); i > 0; --i) {
    // Three more random values are drawn for the tint, but only when a particle was made.
    if (auto p = Sparkle(x, y, -1, 1, -1, 0, 0.02f)) Tint(*p);
  }
  return 0;
}

int GemDust(int x, int y, int count) {
  for (int i = ScaledParticleCount(count); i > 0; --i) {
    float dx = Rnd(-0.1, 0.1);
    float dy = Rnd(-0.1, 0.1);
    AddParticle(SparkleParticles, x, y, ParticleImages[4], dx, dy, 0, 500, 1, 0, 1, 1, 0, 0);
  }
  return 0;
}

int ChainLinkBurst(int x, int y, int count) {
  for (int i = ScaledParticleCount(count); i > 0; --i) {
    float dx = Rnd(-1, 1);
    float dy = Rnd(-1, 0);
    int turn = RandomTurn();
    float spin = Rnd(0.5, 3);
    auto p = AddParticle(DebrisParticles, x, y, ParticleImages[6], dx, dy, 0.02f, 0, 0, turn, spin, 1, 0, 0);
    if (!p) continue;
    // Nine frames, the same number that LoadGameImages cuts from the "particlechainlink" strip.
    p->SetupAnim(9, 500, 0, 0, 0, 0, 1);
    // A random starting point keeps the links of one burst from tumbling in step.
    p->AnimCounter = float(platform::Rand(1, p->AnimLength));
  }
  return 0;
}

int GemShards(int x, int y, const std::shared_ptr<TGameImage>& image) {
  struct TShard {
    float dx, dy, angle;
  };
  // One shard per diagonal. The angle is measured clockwise from straight up, so (1.5, -1.5),
  // which flies up and right, has 45.
  static constexpr TShard shards[] = {{-1.5f, 1.5f, -135}, {1.5f, 1.5f, 135}, {1.5f, -1.5f, 45}, {-1.5f, -1.5f, -45}};
  for (const TShard& s : shards) {
    // Always four shards, whatever the detail setting; TGem::Explode decides whether to call this
    // at all.
    auto p = AddParticle(DebrisParticles, x, y, image, s.dx, s.dy, 0, 333, 0, 0, 0, 1, 0, 0);
    if (!p) continue;
    p->SetupAnim(9, 1000, 0, 0, 0, 0, 1);
    p->AnimCounter = float(platform::Rand(1, p->AnimLength - 1));
    p->Rotation = s.angle;
  }
  return 0;
}

int StarBurst(int x, int y, int count) {
  for (int i = ScaledParticleCount(count); i > 0; --i) {
    float dx = Rnd(-1, 1);
    float dy = Rnd(-1, 1);
    float scale = Rnd(0.5, 3);
    AddParticle(SparkleParticles, x, y, ParticleImages[4], dx, dy, 0, 500, 1, 0, 0, scale, 0, 0);
  }
  return 0;
}

int GaugeParticles(int x, int y, int count) {
  const int ticks = int(Game->CalcAnimLength(1000));
  // Every particle flies with the same speed, so the cloud keeps its shape
  // and arrives over the gauge as the step does.
  const float dx = ticks > 0 ? float(TGameScreen::DiagonalGaugeX - x) / float(ticks) : 0.0f;
  // Distance over ticks: from x = 130 to a gauge at 330 in 100 ticks gives 2 pixels per tick. A
  // length of 0 ticks gives speed 0 instead of a division by zero.
  const float dy = ticks > 0 ? float(TGameScreen::DiagonalGaugeY - y) / float(ticks) : 0.0f;
  for (int i = ScaledParticleCount(count); i > 0; --i) {
    float px = float(x) + Rnd(-15, 15);
    float py = float(y) + Rnd(-15, 15);
    float scale = Rnd(0.5, 1);
    // The life of 1000 ms equals the flight time used for dx and dy; change them together, or
    // particles stop short of the gauge or fly past it.
    AddParticle(SparkleParticles, int(px), int(py), ParticleImages[11], dx, dy, 0, 1500, 1, 0, 0, scale, 0, 1000);
  }
  // The delay repeats the flight time so that the gauge moves when the cloud gets there.
  if (GameScreen && GameScreen->GaugeFillDelay) GameScreen->GaugeFillDelay->AddNew(1000);
  return 0;
}

int GaugeSparkle(int x, int y) {
  float spin = Rnd(0.2, 0.8);
  float scale = Rnd(0.2, 0.8);
  AddParticle(SparkleParticles, x, y, ParticleImages[3], 0, 0, 0, 1000, 1, 1, spin, scale, 0, 0);
  return 0;
}

std::shared_ptr<TParticle> PointerSparkle(int x, int y, const std::shared_ptr<TGameImage>& image) {
  if (!Game || !Game->Mouse) return nullptr;
  float dx = Rnd(-0.05, 0.05);
  int turn = RandomTurn();
  float spin = Rnd(0.2, 0.5);
  float scale = Rnd(0.2, 0.5);
  return AddParticle(Game->Mouse->ParticleList, x, y, image, dx, 0, 0.0016f, 1000, 1, turn, spin, scale, 0, 0);
}

int PointerSparkleFunc() {
  if (!Game || !Game->Mouse) return 0;
  TMousePointer& mouse = *Game->Mouse;
  mouse.SparkleCounter -= Delta;
  if (mouse.SparkleCounter > 0) return 0;
  // Adding the length, not setting it, keeps the overshoot: with a length of 10, a counter at -0.7
  // becomes 9.3, so the average rate stays exact. At most one sparkle is made per call.
  mouse.SparkleCounter += float(mouse.SparkleLength);
  int ox = platform::Rand(1, mouse.w - 20);
  int oy = platform::Rand(1, mouse.h - 25);
  // The offsets shift the sparkle within the pointer's own size, so the trail starts on the
  // pointer picture and not just at its tip.
  if (auto p = PointerSparkle(mouse.x + ox - 5, mouse.y + oy - 5, PointerSparkleImage)) Tint(*p);
  return 0;
}
