// The board's particle effects: the shared particle lists, the picture tables
// of the debris and floating scores, and the burst functions that gems, the
// board and the in-game screen start (sparkles, dust, shards, lock pieces,
// the star burst, the munchkin's trail to the diagonal gauge and the full
// gauge's sparkle), and the mouse pointer's sparkle trail. Every counted
// burst is scaled by the particle detail setting. Depends on
// toolkit/particle.h, core (game, pointer) and the in-game screen's gauge
// steps (game/screens/gamescreen.h).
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
// The pointer's trail picture, bank image "particle1".
extern std::shared_ptr<TGameImage> PointerSparkleImage;

// Makes the five shared lists once; later calls keep them.
void CreateParticleLists();

// A particle in the list; null (and nothing made) when the list or the
// picture is missing.
std::shared_ptr<TParticle> AddParticle(const std::shared_ptr<TParticleList>& list, int x, int y,
                                       const std::shared_ptr<TGameImage>& image, float dx, float dy, float gravity,
                                       float fadeMs, int lightBlend, int rotate, float rotationSpeed, float scale,
                                       float scaleSpeed, int lifeMs);

// Int(count x Game->Particles / 100): how many particles a burst of count makes.
int ScaledParticleCount(int count);

// Bursts started by the gems and the board; the counted ones make
// ScaledParticleCount(count) particles.
int LockSparkles(int x, int y, int count);
int ChainLinkBurst(int x, int y, int count);
int GemSparkles(int x, int y, int count);
int GemDust(int x, int y, int count);
int GemShards(int x, int y, const std::shared_ptr<TGameImage>& image);
int StarBurst(int x, int y, int count);
// Flies to the gauge at (330, 27) in 1000 ms; then one gauge step is queued
// on GameScreen->GaugeFillDelay, also when no particle was made.
int GaugeParticles(int x, int y, int count);
// One sparkle on the full gauge.
int GaugeSparkle(int x, int y);

// One trail sparkle in the pointer's own list; null when it has none.
std::shared_ptr<TParticle> PointerSparkle(int x, int y, const std::shared_ptr<TGameImage>& image);
// The pointer's per-tick particle function: a tinted sparkle every
// Game->Mouse->SparkleLength ticks.
int PointerSparkleFunc();
