// The program's one random number generator: PCG32 (XSH RR, 64-bit state,
// increment 1442695040888963407, multiplier 6364136223846793005), seeded by
// SetRandomSeed. Fixed algorithm, so a seed gives the same sequence on every
// machine and standard library. Depends on nothing.
//
// Names: namespace platform.
#pragma once

#include <cstdint>

namespace platform {

// Seeding: state = 0, step, state += (uint32)seed, step (the PCG reference
// seeding with a 32-bit seed). The generator starts as if seeded with 0.
void SetRandomSeed(int seed);
int GetRandomSeed();

uint32_t RandomNext32();
// u = RandomNext32() / 2^32, in [0, 1).
double RandomUnit();
// lo + floor(u * (hi - lo + 1)): whole numbers, both ends included; the bounds
// are swapped when lo > hi.
int Rand(int lo, int hi);
// lo + u * (hi - lo): in [lo, hi) (also when lo > hi).
double Rnd(double lo, double hi);

}  // namespace platform
