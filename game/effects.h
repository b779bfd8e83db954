// The board's particle effects: the shared particle lists, the picture tables
// of the debris and floating scores, and the burst functions that gems and
// the board start (sparkles, dust, shards, lock pieces, the star burst and
// the munchkin's trail to the diagonal gauge). Depends on toolkit/particle.h.
#pragma once

#include <memory>

#include "toolkit/particle.h"

class TGameImage;

extern std::shared_ptr<TParticleList> BrickParticles, SparkleParticles, DebrisParticles, MunchkinParticles,
    ScoreParticles;
// [1..11]: "armourmid", "brickmid", "particle1", "particle2", "particlering",
// "particlechainlink", "armourparticle2", "bonus9activate", "bonus10activate",
// "lock", "particle11"; entry 0 stays empty.
extern std::shared_ptr<TGameImage> ParticleImages[12];
// "score10" .. "score80", then "score100" (a freed munchkin).
extern std::shared_ptr<TGameImage> ScoreImages[9];

// Makes the five shared lists once; later calls keep them.
void CreateParticleLists();

// A particle in the list; null (and nothing made) when the list or the
// picture is missing.
std::shared_ptr<TParticle> AddParticle(const std::shared_ptr<TParticleList>& list, int x, int y,
                                       const std::shared_ptr<TGameImage>& image, float dx, float dy, float gravity,
                                       float fadeMs, int lightBlend, int rotate, float rotationSpeed, float scale,
                                       float scaleSpeed, int lifeMs);

// Bursts started by the gems and the board.
int LockSparkles(int x, int y, int count);
int ChainLinkBurst(int x, int y, int count);
int GemSparkles(int x, int y, int count);
int GemDust(int x, int y, int count);
int GemShards(int x, int y, const std::shared_ptr<TGameImage>& image);
int StarBurst(int x, int y, int count);
int GaugeParticles(int x, int y, int count);
