// The shared particle lists and picture tables, and the burst functions.
// The bursts make nothing yet: their particles come with the in-game effects.
// Depends on toolkit/particle.h.
#include "game/effects.h"

std::shared_ptr<TParticleList> BrickParticles, SparkleParticles, DebrisParticles, MunchkinParticles,
    ScoreParticles;
std::shared_ptr<TGameImage> ParticleImages[12];
std::shared_ptr<TGameImage> ScoreImages[9];

void CreateParticleLists() {
  for (auto* list : {&BrickParticles, &SparkleParticles, &DebrisParticles, &MunchkinParticles, &ScoreParticles}) {
    if (!*list) *list = TParticleList::Create();
  }
}

std::shared_ptr<TParticle> AddParticle(const std::shared_ptr<TParticleList>& list, int x, int y,
                                       const std::shared_ptr<TGameImage>& image, float dx, float dy, float gravity,
                                       float fadeMs, int lightBlend, int rotate, float rotationSpeed, float scale,
                                       float scaleSpeed, int lifeMs) {
  if (!list || !image) return nullptr;
  return list->AddNew(x, y, image, dx, dy, gravity, fadeMs, lightBlend, rotate, rotationSpeed, scale, scaleSpeed,
                      lifeMs, 0);
}

int LockSparkles(int, int, int) { return 0; }
int ChainLinkBurst(int, int, int) { return 0; }
int GemSparkles(int, int, int) { return 0; }
int GemDust(int, int, int) { return 0; }
int GemShards(int, int, const std::shared_ptr<TGameImage>&) { return 0; }
int StarBurst(int, int, int) { return 0; }
int GaugeParticles(int, int, int) { return 0; }
