// PCG32 (XSH RR), the program's single random number generator.
#include "platform/random.h"

#include <cmath>

namespace platform {
namespace {
// One shared generator feeds every draw here: whole numbers and reals both take one 32-bit step
// from it, so each call moves the sequence on for the others. Seeding starts the sequence over.
constexpr uint64_t kMultiplier = 6364136223846793005ull;
constexpr uint64_t kIncrement = 1442695040888963407ull;

struct TPcg {
  uint64_t state = 0;
  int seed = 0;
  uint32_t Next() {
    uint64_t old = state;
    state = old * kMultiplier + kIncrement;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // The mask turns a left shift of 32, undefined when rot is 0, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }
  void Seed(int s) {
    seed = s;
    state = 0;
    Next();
    state += static_cast<uint32_t>(s);
    Next();
  }
  TPcg() { Seed(0); }
};

TPcg& Gen() {
  static TPcg g;
  return g;
}
}  // namespace

void SetRandomSeed(int seed) { Gen().Seed(seed); }
int GetRandomSeed() { return Gen().seed; }
uint32_t RandomNext32() { return Gen().Next(); }
double RandomUnit() { return RandomNext32() / 4294967296.0; }

int Rand(int lo, int hi) {
  if (lo > hi) {
    int t = lo;
    lo = hi;
    hi = t;
  }
  // Counted in 64 bits because the full int range holds 4294967296 values. Rand(1, 6) has span 6;
  // a unit draw of 0.5 gives offset 3 and result 4.
  long long span = static_cast<long long>(hi) - lo + 1;
  long long off = static_cast<long long>(RandomUnit() * static_cast<double>(span));
  if (off >= span) off = span - 1;
  return static_cast<int>(lo + off);
}

double Rnd(double lo, double hi) {
  double v = lo + RandomUnit() * (hi - lo);
  // Rounding could reach hi for tiny spans; keep the half-open range.
  if (lo < hi && v >= hi) v = std::nextafter(hi, lo);
  return v;
}

}  // namespace platform
