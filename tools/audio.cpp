// Sound effects (16-bit WAV) and music (Ogg Vorbis) of the game, all
// synthesised: oscillators, FM bells, plucked strings, filtered noise, a
// small composer for the looping tunes. Depends on art.h and libvorbisenc.
#include <cstring>

#include <vorbis/vorbisenc.h>

#include "art.h"

namespace gen {

namespace {

// Every duration, filter coefficient and file header here is derived from this rate. The delay
// lengths in reverb are fixed sample counts, so they would need rescaling if it changed.
constexpr int SR = 22050;
using Buf = std::vector<float>;

int ns(float sec) { return int(sec * SR); }

// Builds a 44-byte header followed by mono 16-bit samples, low byte first whatever the host's byte
// order. An empty buffer gives a valid header with a zero data size.
std::vector<uint8_t> wavBytes(const Buf& s) {
  std::vector<uint8_t> b;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
  };
  uint32_t data = uint32_t(s.size() * 2);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
  u32(36 + data);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  u32(16);
  u16(1);
  u16(1);
  u32(SR);
  u32(SR * 2);
  u16(2);
  u16(16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  u32(data);
  for (float v : s) {
    // Clamping comes before the conversion because a value such as 1.2 would otherwise give 39320,
    // which wraps to a negative 16-bit sample. Full scale is 32767 on both sides.
    int q = int(std::lround(std::clamp(v, -1.f, 1.f) * 32767));
    u16(uint16_t(int16_t(q)));
  }
  return b;
}

// Peak-normalise, with short fades so no sound clicks.
void finish(Buf& s, float peak = 0.85f, bool fades = true) {
  // Starting just above zero keeps a silent buffer from dividing by zero; it simply stays silent.
  float m = 1e-6f;
  for (float v : s) m = std::max(m, std::fabs(v));
  for (float& v : s) v *= peak / m;
  if (!fades) return;
  // Fades last 64 samples, about 3 ms, or a quarter of a shorter buffer so that the two never
  // overlap. An empty buffer gives 0 and skips the loop.
  int f = std::min<int>(int(s.size() / 4), 64);
  for (int i = 0; i < f; ++i) {
    s[i] *= float(i) / float(f);
    s[s.size() - 1 - i] *= float(i) / float(f);
  }
}

// Rises linearly to 1 at t = a, then falls to about 37% after each further d seconds. With a = 0
// the attack test fails first, so nothing is divided by zero.
float env(float t, float a, float d) {  // attack, then exponential decay
  if (t < 0) return 0;
  if (t < a) return t / a;
  return std::exp(-(t - a) / d);
}

// Moves its state a fraction c of the way to each input. With c = 1 the signal passes unchanged,
// and smaller values remove more treble. The state carries over, so each voice needs its own
// instance.
struct OnePole {
  float z = 0;
  float lp(float x, float c) {
    z += c * (x - z);
    return z;
  }
};
// Single-cycle tables: the synthesis loops read them millions of times.
std::vector<float> makeTable(int harmonics) {
  // The extra entry repeats the start of the cycle, so readTable can interpolate from index 4095
  // to 4096 without wrapping.
  std::vector<float> t(4097);
  for (int i = 0; i <= 4096; ++i) {
    // Harmonic h is weighted by 1 / (0.7h² + 0.3): 1 for the first, about 0.32 for the second.
    // With a single harmonic the table is therefore a plain sine of amplitude 1.
    float v = 0;
    for (int h = 1; h <= harmonics; ++h)
      v += std::sin(2 * PI * float(h) * float(i) / 4096) / (float(h * h) * 0.7f + 0.3f);
    t[i] = v;
  }
  return t;
}
const std::vector<float> kSine = makeTable(1), kPad = makeTable(6);

// Takes the phase in cycles, not radians, and uses only its fraction. For example, 3.25 cycles
// reads entry 1024, a quarter of the way through the table.
inline float readTable(const std::vector<float>& table, float cycles) {
  float u = cycles - std::floor(cycles);
  float x = u * 4096;
  int i = int(x);
  return table[i] + (table[i + 1] - table[i]) * (x - float(i));
}
// Takes radians, like std::sin, and converts them to the cycles readTable expects.
inline float fsin(float ph) { return readTable(kSine, ph * (1.0f / (2 * PI))); }

// State-variable filter (run twice per sample for stability at high
// cut-offs): band-pass and low-pass with resonance.
struct Svf {
  // Both outputs are also the filter's memory. Callers run one sample, then read lo or bp, and
  // must keep one instance per sound for its whole length.
  float lo = 0, bp = 0;
  void run(float x, float hz, float q) {
    // The divisor is 2 * SR because the loop below makes two passes per sample. The cut-off is
    // held to 45% of the sample rate, about 9.9 kHz.
    float f = 2 * std::sin(PI * std::min(hz, SR * 0.45f) / (2 * SR));
    // The limit tightens as the damping grows: q = 5 allows 1.62, q = 1 only 0.9. At q = 0.5 it
    // reaches zero, so q must stay above that.
    f = std::min(f, 0.9f * (2 - 1 / q));
    for (int k = 0; k < 2; ++k) {
      lo += f * bp;
      // The band-pass feedback is the damping. A larger q feeds back less, so the filter rings
      // longer around its centre.
      float hi = x - lo - bp / q;
      bp += f * hi;
    }
  }
};

// Adds a tone with a pitch glide and a harmonic recipe.
void tone(Buf& b, float t0, float dur, float f0, float f1, float amp, float a, float d,
          std::initializer_list<float> harm = {1}, float vib = 0) {
  int s0 = ns(t0), n = ns(dur);
  // The buffer only ever grows and samples are added to it, so layers can overlap and be written
  // in any order. The other generators below work the same way.
  if (int(b.size()) < s0 + n) b.resize(s0 + n, 0);
  float ph = 0;
  for (int i = 0; i < n; ++i) {
    float t = float(i) / SR, k = t / dur;
    // The glide is exponential, so equal times cover equal musical intervals: 1200 to 2400 Hz
    // passes about 1697 Hz halfway. Both ends must be above zero.
    float f = f0 * std::pow(f1 / f0, k) * (1 + vib * std::sin(2 * PI * 6 * t));
    // Phase is accumulated step by step because the frequency changes; multiplying the current
    // frequency by t would bend the pitch wrongly.
    ph += 2 * PI * f / SR;
    float v = 0;
    int h = 1;
    // The first weight goes to the fundamental and the next ones to harmonics 2, 3 and so on. A
    // recipe {1, 0, 0, 0.2f} therefore sounds the first and fourth.
    for (float w : harm) v += w * fsin(ph * float(h++));
    b[s0 + i] += v * amp * env(t, a, d);
  }
}

// White noise through the band-pass, whose centre glides exponentially from hz0 to hz1. Both must
// be above zero; equal values hold it still.
void noise(Buf& b, float t0, float dur, float amp, float a, float d, float hz0, float hz1, float q, uint64_t seed) {
  int s0 = ns(t0), n = ns(dur);
  if (int(b.size()) < s0 + n) b.resize(s0 + n, 0);
  Rng r(seed);
  Svf f;
  for (int i = 0; i < n; ++i) {
    float t = float(i) / SR, k = t / dur;
    f.run(r.range(-1, 1), hz0 * std::pow(hz1 / hz0, k), q);
    b[s0 + i] += f.bp * amp * env(t, a, d);
  }
}

// FM bell: carrier f, modulator f * ratio.
void bell(Buf& b, float t0, float f, float amp, float d, float ratio = 3.5f, float index = 2.5f) {
  // After five decay times the envelope is below 1%, so cutting the note there is barely heard.
  float dur = d * 5;
  int s0 = ns(t0), n = ns(dur);
  if (int(b.size()) < s0 + n) b.resize(s0 + n, 0);
  for (int i = 0; i < n; ++i) {
    float t = float(i) / SR;
    // The same envelope scales loudness and modulation depth, so the strike is rich in overtones
    // and the tail fades towards a pure sine.
    float e = env(t, 0.002f, d);
    if (t > 0.01f && e < 1e-4f) break;
    float m = fsin(2 * PI * f * ratio * t) * index * e;
    b[s0 + i] += fsin(2 * PI * f * t + m) * amp * e;
  }
}

// Plucked string in the Karplus-Strong manner: a loop of noise one period long is replayed and
// smoothed on every pass, so it settles into a decaying tone.
void pluck(Buf& b, float t0, float f, float amp, float decay, uint64_t seed, float bright = 0.5f) {
  int s0 = ns(t0), n = ns(decay * 4);
  if (int(b.size()) < s0 + n) b.resize(s0 + n, 0);
  // One period in whole samples, so the pitch is approximate: 440 Hz gives 50 samples. The minimum
  // of 2 keeps the averaging between two different entries at very high notes.
  int L = std::max(2, int(SR / f));
  Rng r(seed);
  std::vector<float> line(L);
  OnePole lp;
  for (int i = 0; i < L; ++i) line[i] = lp.lp(r.range(-1, 1), bright);
  // The line goes round about f times a second, so this gain, applied decay * f times, multiplies
  // to 0.001. For 440 Hz and 0.9 s that is 396 passes at about 0.983.
  float fb = std::pow(0.001f, 1.0f / (decay * f));
  for (int i = 0; i < n; ++i) {
    int j = i % L;
    float v = line[j];
    // Averaging neighbours dampens high harmonics faster than low ones, which gives the string its
    // mellowing tail.
    line[j] = fb * 0.5f * (v + line[(j + 1) % L]);
    b[s0 + i] += v * amp;
  }
}

// Note 69 is 440 Hz and every 12 steps double it, so 81 gives 880 Hz. Fractional notes work too.
float midi(float m) { return 440.f * std::pow(2.f, (m - 69) / 12.f); }

// ---------------------------------------------------------------- effects

Buf munchkinVoice(int c) {
  // A small chirping "yay": a buzzy source through two vowel formants.
  const float base[8] = {0, 520, 470, 610, 440, 560, 500, 650};
  // Peak pitch of a syllable relative to its base. Entry 0 is padding, since the voices are
  // numbered 1 to 7.
  const float up[8] = {0, 1.5f, 1.3f, 1.6f, 1.2f, 1.45f, 1.35f, 1.7f};
  // Divides the base pitch, so voice 1 is synthesised at 520 / 1.3 = 400 Hz. Playback at the same
  // rate would bring back the table's pitch.
  float pitchRate = c == 3 ? 1.2f : 1.3f;
  float f0 = base[c] / pitchRate;
  Buf b(ns(0.5f), 0);
  Svf fa, fb;
  float ph = 0;
  // Gives one to three syllables: voice 1 has two, voice 2 three and voice 3 one.
  int syll = (c % 3) + 1;
  for (size_t i = 0; i < b.size(); ++i) {
    float t = float(i) / SR;
    // The syllables share the first 0.42 s. st runs from 0 to 1 inside each and k is its index;
    // odd ones get only 60% of the pitch rise.
    float st = std::fmod(t * float(syll) / 0.42f, 1.0f);
    int k = int(t * float(syll) / 0.42f);
    float contour = 1 + (up[c] - 1) * std::sin(PI * st) * (k % 2 ? 0.6f : 1.0f);
    float f = f0 * contour * (1 + 0.03f * std::sin(2 * PI * 9 * t));
    ph += f / SR;
    float src = 2 * (ph - std::floor(ph)) - 1;
    float vowel = std::sin(PI * st);
    // Both formants move up and back with the syllable, 900 to 1400 Hz and 2200 to 2800 Hz, which
    // is heard as a vowel opening and closing.
    fa.run(src, 900 + 500 * vowel, 5);
    fb.run(src, 2200 + 600 * vowel, 7);
    // The factor 1.3 brings the level back to zero at about 77% of a syllable, leaving a short gap
    // before the next.
    float e = t < 0.42f ? std::sin(PI * std::min(1.f, st * 1.3f)) : 0;
    b[i] = (fa.bp + 0.6f * fb.bp) * e;
  }
  finish(b, 0.8f);
  return b;
}

// Each branch mixes its layers into b, and the name's hash seeds the noise. A name that matches no
// branch leaves b empty, so wavBytes would write a header without samples.
Buf effect(const std::string& n) {
  Buf b;
  uint64_t s = hashName(n);
  if (n == "buttonclick") {
    noise(b, 0, 0.03f, 0.8f, 0.001f, 0.006f, 3000, 2000, 3, s);
    tone(b, 0, 0.12f, 1320, 1300, 0.5f, 0.002f, 0.03f, {1, 0.3f});
  } else if (n == "buttonMO") {
    tone(b, 0, 0.08f, 2100, 2200, 0.4f, 0.003f, 0.015f, {1, 0.2f});
  } else if (n == "click") {
    bell(b, 0, 1760, 0.6f, 0.03f, 2.0f, 1.2f);
    tone(b, 0, 0.1f, 2640, 2640, 0.2f, 0.001f, 0.02f);
  } else if (n == "clickrev") {
    tone(b, 0, 0.12f, 1500, 950, 0.6f, 0.003f, 0.04f, {1, 0.25f});
  } else if (n == "invalid") {
    for (int i = 0; i < 2; ++i)
      tone(b, float(i) * 0.11f, 0.1f, 196, 185, 0.5f, 0.004f, 0.05f, {1, 0.5f, 0.33f, 0.25f, 0.2f});
  } else if (n == "swap") {
    noise(b, 0, 0.22f, 1.0f, 0.06f, 0.08f, 500, 2400, 2.5f, s);
  } else if (n == "failed") {
    noise(b, 0, 0.22f, 0.8f, 0.05f, 0.08f, 2200, 500, 2.5f, s);
    tone(b, 0.05f, 0.25f, 520, 300, 0.35f, 0.01f, 0.1f, {1, 0.3f});
  } else if (n == "matchbrick") {
    noise(b, 0, 0.3f, 0.9f, 0.001f, 0.06f, 1800, 500, 1.2f, s);
    tone(b, 0, 0.2f, 110, 60, 0.8f, 0.002f, 0.06f);
    for (int i = 0; i < 3; ++i)
      bell(b, 0.03f + float(i) * 0.04f, midi(float(84 + i * 4 - (i == 2 ? 1 : 0))), 0.22f, 0.09f, 2.0f, 1.0f);
  } else if (n == "matchnobrick") {
    // The index arithmetic gives offsets 0, 4 and 7, so these bells are 79, 83 and 86, a rising
    // major triad. Other branches reuse the pattern from 84.
    for (int i = 0; i < 3; ++i)
      bell(b, float(i) * 0.05f, midi(float(79 + i * 4 - (i == 2 ? 1 : 0))), 0.35f, 0.12f, 2.0f, 1.3f);
  } else if (n == "lockedclick") {
    bell(b, 0, 380, 0.6f, 0.05f, 1.414f, 3.0f);
    noise(b, 0, 0.05f, 0.5f, 0.001f, 0.01f, 4000, 3000, 2, s);
  } else if (n == "unlock") {
    noise(b, 0, 0.04f, 0.6f, 0.001f, 0.008f, 3500, 3000, 3, s);
    noise(b, 0.08f, 0.04f, 0.6f, 0.001f, 0.008f, 3000, 2500, 3, s + 1);
    tone(b, 0.12f, 0.35f, 700, 1900, 0.3f, 0.05f, 0.15f, {1, 0.2f});
    bell(b, 0.3f, midi(88), 0.4f, 0.15f, 2.0f, 1.4f);
  } else if (n == "land") {
    tone(b, 0, 0.07f, 150, 70, 0.9f, 0.001f, 0.018f);
    noise(b, 0, 0.03f, 0.3f, 0.001f, 0.006f, 900, 400, 1, s);
  } else if (n == "hint") {  // played at 1.4
    const int notes[4] = {72, 76, 79, 84};
    // Dividing by 1.4 cancels the faster playback, so the notes are heard at their written pitch.
    // The 0.07 s spacing is heard as 0.05 s.
    for (int i = 0; i < 4; ++i) bell(b, float(i) * 0.07f, midi(float(notes[i])) / 1.4f, 0.35f, 0.12f, 3.0f, 1.2f);
  } else if (n == "levelstart") {
    const int notes[4] = {60, 64, 67, 72};
    for (int i = 0; i < 4; ++i)
      tone(b, float(i) * 0.12f, 0.9f - float(i) * 0.1f, midi(float(notes[i])), midi(float(notes[i])), 0.28f, 0.02f,
           0.25f + float(i) * 0.08f, {1, 0.6f, 0.4f, 0.25f, 0.15f});
    for (int i = 0; i < 3; ++i) bell(b, 0.5f, midi(float(84 + i * 4 - (i == 2 ? 1 : 0))), 0.15f, 0.3f, 2.0f, 1.0f);
  } else if (n == "levelend") {
    const int run[8] = {72, 74, 76, 77, 79, 81, 83, 84};
    for (int i = 0; i < 8; ++i) bell(b, float(i) * 0.06f, midi(float(run[i])), 0.25f, 0.15f, 2.0f, 1.3f);
    for (int m : {60, 64, 67, 72})
      tone(b, 0.5f, 1.3f, midi(float(m)), midi(float(m)), 0.2f, 0.03f, 0.5f, {1, 0.5f, 0.3f, 0.2f}, 0.004f);
  } else if (n == "alarm") {  // played at 0.7
    // Alternates 900 and 700 Hz as heard; stored at 1286 and 1000 Hz to allow for the slower
    // playback, which also stretches each 0.15 s step to about 0.21 s.
    for (int i = 0; i < 8; ++i)
      tone(b, float(i) * 0.15f, 0.15f, (i % 2 ? 700 : 900) / 0.7f, (i % 2 ? 700 : 900) / 0.7f, 0.4f, 0.01f, 0.12f,
           {1, 0.3f, 0.15f});
  } else if (n == "echopop") {
    // Five pops 0.18 s apart, each half as loud as the one before, down to 1/16.
    for (int e = 0; e < 5; ++e) {
      float a = std::pow(0.5f, float(e));
      tone(b, float(e) * 0.18f, 0.3f, 420, 60, 0.9f * a, 0.001f, 0.05f);
      noise(b, float(e) * 0.18f, 0.15f, 0.6f * a, 0.001f, 0.03f, 2000, 600, 1, s + e);
    }
  } else if (n == "tornadomap") {
    noise(b, 0, 0.55f, 1.0f, 0.2f, 0.15f, 300, 1400, 3, s);
    noise(b, 0.05f, 0.5f, 0.6f, 0.2f, 0.15f, 600, 2400, 4, s + 1);
  } else if (n == "scroll") {  // played at 1.8
    Rng r(s);
    for (int i = 0; i < 14; ++i)
      noise(b, r.range(0, 0.6f), 0.06f, r.range(0.3f, 0.8f), 0.002f, 0.015f, 2500, 1800, 1.5f, s + i);
    noise(b, 0, 0.7f, 0.25f, 0.2f, 0.2f, 1500, 1500, 0.8f, s + 99);
  } else if (n == "lion") {
    Buf r(ns(1.0f), 0);
    Svf f;
    Rng rr(s);
    float ph = 0;
    for (size_t i = 0; i < r.size(); ++i) {
      float t = float(i) / SR;
      // The pitch swells from 95 to 135 Hz and back within 0.9 s, while the 23 Hz wobble is fast
      // enough to be heard as a growl.
      float fr = 95 + 40 * std::sin(PI * std::min(1.f, t / 0.9f)) + 6 * std::sin(2 * PI * 23 * t);
      ph += fr / SR;
      float src = (2 * (ph - std::floor(ph)) - 1) * 0.7f + rr.range(-1, 1) * 0.5f;
      f.run(src, 500 + 900 * std::sin(PI * std::min(1.f, t / 0.9f)), 2);
      // Uses the low-pass output rather than the band-pass, which keeps the deep fundamental under
      // the moving resonance.
      r[i] = f.lo * env(t, 0.08f, 0.35f);
    }
    b = r;
  } else if (n == "star") {
    Rng r(s);
    for (int i = 0; i < 10; ++i) bell(b, r.range(0, 0.45f), midi(float(r.irange(84, 100))), 0.25f, 0.06f, 3.5f, 1.5f);
    tone(b, 0, 0.6f, 1200, 2400, 0.15f, 0.05f, 0.2f);
  } else if (n == "axebrick") {
    noise(b, 0, 0.12f, 0.6f, 0.01f, 0.03f, 800, 3000, 1.5f, s);
    tone(b, 0.1f, 0.2f, 160, 80, 0.9f, 0.001f, 0.04f);
    noise(b, 0.1f, 0.25f, 0.9f, 0.001f, 0.05f, 1500, 600, 1.2f, s + 1);
  } else if (n == "axenobrick") {
    noise(b, 0, 0.18f, 0.8f, 0.04f, 0.05f, 600, 3000, 2, s);
    tone(b, 0.16f, 0.12f, 220, 150, 0.4f, 0.001f, 0.03f);
  } else if (n == "paintpot") {
    for (int i = 0; i < 2; ++i) {
      tone(b, float(i) * 0.14f, 0.2f, 150, 75, 0.8f, 0.001f, 0.04f);
      noise(b, float(i) * 0.14f, 0.2f, 0.7f, 0.001f, 0.05f, 1500, 600, 1.2f, s + i);
    }
    tone(b, 0.2f, 0.4f, 900, 1800, 0.2f, 0.05f, 0.15f);
  } else if (n == "horn") {  // the fireball rolling along its row
    noise(b, 0, 0.9f, 1.0f, 0.05f, 0.35f, 300, 1200, 1.2f, s);
    tone(b, 0, 0.8f, 70, 50, 0.6f, 0.05f, 0.3f, {1, 0.5f});
    noise(b, 0.1f, 0.6f, 0.4f, 0.01f, 0.2f, 3000, 2000, 4, s + 1);
  } else if (n == "tornado") {
    Buf r(ns(1.1f), 0);
    Svf f;
    Rng rr(s);
    for (size_t i = 0; i < r.size(); ++i) {
      float t = float(i) / SR;
      // The centre sweeps between 500 and 1200 Hz five times a second, giving the whirling sound.
      f.run(rr.range(-1, 1), 500 + 700 * (0.5f + 0.5f * std::sin(2 * PI * 5 * t)), 4);
      r[i] = f.bp * env(t, 0.15f, 0.4f);
    }
    b = r;
  } else if (n.rfind("munchkin", 0) == 0) {
    // The last character picks the voice and indexes eight-entry tables, so the name must end in a
    // digit from 1 to 7.
    b = munchkinVoice(n.back() - '0');
  } else if (n == "gaugefull1") {
    tone(b, 0, 0.8f, 400, 1600, 0.25f, 0.05f, 0.4f, {1, 0.3f}, 0.01f);
    const int notes[5] = {72, 76, 79, 83, 86};
    for (int i = 0; i < 5; ++i) bell(b, 0.3f + float(i) * 0.08f, midi(float(notes[i])), 0.3f, 0.2f, 2.0f, 1.4f);
  } else if (n == "gaugeempty") {
    tone(b, 0, 0.5f, 1400, 350, 0.3f, 0.02f, 0.15f, {1, 0.3f});
    noise(b, 0, 0.5f, 0.4f, 0.02f, 0.15f, 3000, 600, 3, s);
  } else if (n == "brackwellsound") {
    const int mel[5] = {67, 72, 76, 79, 84};
    for (int i = 0; i < 5; ++i) bell(b, float(i) * 0.16f, midi(float(mel[i])), 0.4f, 0.25f, 2.0f, 1.2f);
    for (int m : {48, 55, 60, 64})
      tone(b, 0.8f, 1.4f, midi(float(m)), midi(float(m)), 0.15f, 0.1f, 0.5f, {1, 0.4f, 0.2f});
  }
  // Amplitudes in the recipes above only set the balance between layers; the final peak is decided
  // here. Munchkin voices were already normalised once and are brought to this level too.
  finish(b, n == "land" || n == "buttonMO" ? 0.6f : 0.85f);
  return b;
}

// A 4 s pad whose partials all repeat every 4 s, so it loops without a seam.
Buf splashLoop() {
  Buf b(ns(4.0f), 0);
  const float notes[5] = {50, 57, 62, 66, 69};
  for (size_t i = 0; i < b.size(); ++i) {
    float t = float(i) / SR;
    float v = 0;
    for (int k = 0; k < 5; ++k) {
      // Rounds to a multiple of 0.25 Hz. Note 50, 146.83 Hz, becomes 146.75 Hz, exactly 587 cycles
      // in 4 s.
      float f = std::round(midi(notes[k]) * 4) / 4;  // whole cycles in 4 s
      // The swells run at 0.25 to 1.25 Hz, also whole cycles in 4 s. The offset k keeps the five
      // notes from swelling together.
      float trem = 0.6f + 0.4f * std::sin(2 * PI * float(k + 1) * 0.25f * t + float(k));
      v += (std::sin(2 * PI * f * t) + 0.3f * std::sin(4 * PI * f * t)) * trem;
    }
    b[i] = v;
  }
  // Fades are turned off because they would be heard as a dip at each repeat.
  finish(b, 0.6f, false);
  return b;
}

// ---------------------------------------------------------------- music

struct Stereo {
  // Both channels must keep the same length: the mixing and encoding code checks only l.
  Buf l, r;
  explicit Stereo(size_t n) : l(n, 0), r(n, 0) {}
};

enum Inst { Pluck, Bell, Flute, Pad, Bass, Marimba, Brass, Piano };

struct Tune {
  const char* file;
  float bpm;
  int key;  // midi of the tonic
  bool minor;
  int bars;
  std::vector<int> prog;  // scale degrees of the chords, one per bar (cycled)
  Inst lead, comp;
  bool drums;
  // Delay of the off-beat eighths as a fraction of an eighth. At 112 bpm, 0.15 is about 0.04 s.
  float swing;
  uint64_t seed;
};

// Turns a scale degree into a MIDI note: 0 is the tonic, 7 the tonic an octave up. Degrees outside
// 0 to 6 move by octaves.
int scaleNote(int key, bool minor, int degree) {
  static const int maj[7] = {0, 2, 4, 5, 7, 9, 11}, mnr[7] = {0, 2, 3, 5, 7, 8, 10};
  // Division rounds down, since plain integer division would round negatives towards zero. Degree
  // -1 gives octave -1 and step 6, which in major is one semitone below the tonic.
  int o = (degree >= 0) ? degree / 7 : -((-degree + 6) / 7);
  int d = degree - o * 7;
  return key + o * 12 + (minor ? mnr[d] : maj[d]);
}

// Renders the note alone from time zero, then pans and adds it at t0. Pluck, Bell, Marimba and
// Piano ring for fixed times and ignore dur; only Pluck and Flute use the seed.
void addNote(Stereo& s, Inst in, float t0, float dur, int m, float amp, float pan, uint64_t seed) {
  Buf b;
  float f = midi(float(m));
  switch (in) {
    case Pluck: pluck(b, 0, f, amp, 0.9f, seed, 0.55f); break;
    case Bell: bell(b, 0, f, amp * 0.8f, 0.35f, 2.0f, 1.5f); break;
    case Marimba: tone(b, 0, 0.6f, f, f, amp, 0.002f, 0.14f, {1, 0, 0, 0.2f}); break;
    case Flute: {
      // The minimum length lets the 0.06 s attack finish on very short notes; the extra 0.15 s
      // holds the release.
      float d = std::max(0.15f, dur);
      int n = ns(d + 0.15f);
      b.resize(n);
      Rng r(seed);
      OnePole lp;
      for (int i = 0; i < n; ++i) {
        float t = float(i) / SR;
        float e = std::min(1.f, t / 0.06f) * (t < d ? 1 : std::exp(-(t - d) / 0.05f));
        float vib = 1 + 0.006f * std::sin(2 * PI * 5.2f * t) * std::min(1.f, t / 0.3f);
        float ph = 2 * PI * f * vib * t;
        b[i] = (fsin(ph) + 0.2f * fsin(2 * ph) + 0.06f * fsin(3 * ph) + lp.lp(r.range(-1, 1), 0.2f) * 0.15f) * e * amp;
      }
      break;
    }
    case Pad: {
      int n = ns(dur + 0.8f);
      b.resize(n);
      for (int i = 0; i < n; ++i) {
        float t = float(i) / SR;
        float e = std::min(1.f, t / 0.5f) * (t < dur ? 1 : std::exp(-(t - dur) / 0.3f));
        // Two copies detuned by 0.3% either way beat slowly against each other, about 1.3 times a
        // second at 220 Hz, which thickens the pad.
        float v = readTable(kPad, f * 1.003f * t) + readTable(kPad, f * 0.997f * t);
        b[i] = v * e * amp * 0.25f;
      }
      break;
    }
    case Bass: tone(b, 0, dur + 0.1f, f, f, amp, 0.005f, std::max(0.2f, dur * 0.6f), {1, 0.35f, 0.1f}); break;
    case Brass: {
      int n = ns(dur + 0.2f);
      b.resize(n);
      Svf flt;
      float ph = 0;
      for (int i = 0; i < n; ++i) {
        float t = float(i) / SR;
        float e =
            std::min(1.f, t / 0.04f) * (t < dur ? 0.8f + 0.2f * std::exp(-t / 0.1f) : std::exp(-(t - dur) / 0.08f));
        ph += f / SR;
        // The cut-off follows the envelope from 600 Hz to nearly 3000 Hz, so the brass gets
        // brighter as it gets louder.
        flt.run(2 * (ph - std::floor(ph)) - 1, 600 + 2400 * e, 1.2f);
        b[i] = flt.lo * e * amp;
      }
      break;
    }
    case Piano: tone(b, 0, 2.0f, f, f, amp, 0.003f, 0.5f, {1, 0.5f, 0.25f, 0.12f, 0.06f}); break;
  }
  int s0 = ns(t0);
  // Equal-power panning: -1 is fully left, 1 fully right, and 0 gives each side about 0.71, so
  // loudness holds steady across the field.
  float gl = std::cos((pan + 1) * PI / 4), gr = std::sin((pan + 1) * PI / 4);
  // The second test cuts notes that run past the end of the mix; melody phrases may start beyond
  // it when the bar count is not a multiple of eight.
  for (size_t i = 0; i < b.size() && s0 + i < s.l.size(); ++i) {
    s.l[s0 + i] += b[i] * gl;
    s.r[s0 + i] += b[i] * gr;
  }
}

// Kind 0 is a falling low thump, 1 a mid noise burst and any other value a short high tick placed
// slightly to the right.
void addDrum(Stereo& s, int kind, float t0, float amp, uint64_t seed) {
  Buf b;
  if (kind == 0)
    tone(b, 0, 0.3f, 120, 45, amp, 0.001f, 0.08f);
  else if (kind == 1)
    noise(b, 0, 0.2f, amp, 0.001f, 0.05f, 1800, 1200, 0.8f, seed);
  else
    noise(b, 0, 0.06f, amp * 0.5f, 0.001f, 0.015f, 7000, 7000, 1.5f, seed);
  int s0 = ns(t0);
  float pan = kind == 2 ? 0.3f : 0;
  for (size_t i = 0; i < b.size() && s0 + i < s.l.size(); ++i) {
    s.l[s0 + i] += b[i] * (1 - pan * 0.5f);
    s.r[s0 + i] += b[i] * (1 + pan * 0.5f);
  }
}

// Schroeder reverb, a little room for the instruments.
void reverb(Stereo& s, float mix) {
  const int combs[4] = {1116, 1188, 1277, 1356};
  const int aps[2] = {556, 441};
  for (int ch = 0; ch < 2; ++ch) {
    Buf& x = ch ? s.r : s.l;
    Buf wet(x.size(), 0);
    for (int c = 0; c < 4; ++c) {
      // Lengths are halved for this sample rate. The right channel's lines are 11 or 12 samples
      // longer, so the two sides decorrelate and the room sounds wide.
      int L = (combs[c] + ch * 23) / 2;
      std::vector<float> d(L, 0);
      float lp = 0;
      for (size_t i = 0; i < x.size(); ++i) {
        // Reading the slot before overwriting it yields the sample from L steps ago.
        float y = d[i % L];
        // Smoothing inside the feedback path makes treble die away sooner than bass, and the gain
        // of 0.8 below keeps the echoes decaying.
        lp = y * 0.6f + lp * 0.4f;
        d[i % L] = x[i] + lp * 0.8f;
        wet[i] += y * 0.25f;
      }
    }
    // These stages run in series on the summed combs and smear their distinct echoes into a denser
    // tail.
    for (int a = 0; a < 2; ++a) {
      int L = aps[a] / 2;
      std::vector<float> d(L, 0);
      for (size_t i = 0; i < wet.size(); ++i) {
        float buf = d[i % L];
        float y = -wet[i] + buf;
        d[i % L] = wet[i] + buf * 0.5f;
        wet[i] = y;
      }
    }
    // The dry signal is replaced only now, because all four combs must read it unchanged.
    for (size_t i = 0; i < x.size(); ++i) x[i] = x[i] * (1 - mix) + wet[i] * mix;
  }
}

// Writes one cycle of the tune twice and keeps the second: the room and the
// tails of the first cycle then run into its start, so the loop is seamless.
Stereo compose(const Tune& tu) {
  float beat = 60.f / tu.bpm, bar = beat * 4;
  float loop = bar * float(tu.bars);
  size_t N = size_t(ns(loop));
  // Room for two cycles plus 3 s for the last notes to ring.
  Stereo s(N * 2 + size_t(ns(3)));
  Rng r(tu.seed);
  // Melody phrases: a two-bar motif, varied, over eight bars.
  struct Ev {
    float t, d;
    int deg;
  };
  // Composed once, before the cycle loop, so both cycles play the same melody. The note seeds
  // leave out the cycle number for the same reason.
  std::vector<Ev> motif;
  {
    // Note lengths in beats. Each row adds up to 8, exactly two bars, so the loop below stops
    // before it reaches a padding zero.
    const float rhythms[4][8] = {{1, 0.5f, 0.5f, 1, 1, 2, 1, 1},
                                 {0.5f, 0.5f, 1, 0.5f, 0.5f, 1, 2, 2},
                                 {1.5f, 0.5f, 1, 1, 1.5f, 0.5f, 2, 0},
                                 {1, 1, 0.5f, 0.5f, 1, 3, 1, 0}};
    const float* rh = rhythms[r.irange(0, 3)];
    float t = 0;
    int deg = r.irange(2, 6);
    for (int i = 0; i < 8 && t < 8; ++i) {
      float d = rh[i] > 0 ? rh[i] : 1;
      motif.push_back({t, d, deg});
      t += d;
      int step = r.irange(-2, 2);
      // Turning a zero step into 1 keeps the melody moving; a note repeats only when the clamp to
      // degrees 0 to 9 holds it.
      if (step == 0) step = 1;
      deg = std::clamp(deg + step, 0, 9);
    }
  }
  for (int cyc = 0; cyc < 2; ++cyc) {
    float base = float(cyc) * loop;
    for (int b = 0; b < tu.bars; ++b) {
      float t0 = base + float(b) * bar;
      int chord = tu.prog[b % tu.prog.size()];
      int root = scaleNote(tu.key, tu.minor, chord) - 12;
      // Pad chord and bass.
      for (int k = 0; k < 3; ++k)
        addNote(s, Pad, t0, bar * 0.98f, scaleNote(tu.key, tu.minor, chord + 2 * k), 0.09f, float(k - 1) * 0.5f,
                tu.seed + b * 7 + k);
      // With drums the bass plays on every beat, otherwise on the first and third. The third beat
      // takes the note seven semitones above the root.
      for (int q = 0; q < 4; q += (tu.drums ? 1 : 2)) {
        int m = (q == 2) ? root + 7 : root;
        addNote(s, Bass, t0 + float(q) * beat, beat * (tu.drums ? 0.9f : 1.9f), m - 12, 0.35f, 0, 0);
      }
      // Accompaniment: arpeggio in eighths.
      for (int e = 0; e < 8; ++e) {
        // Offsets in scale degrees: 0, 2 and 4 form the triad and 7 is the octave, so the arpeggio
        // follows the chord in either mode.
        int pat[8] = {0, 2, 4, 7, 4, 2, 4, 2};
        int m = scaleNote(tu.key, tu.minor, chord + pat[e]);
        float sw = (e % 2) ? tu.swing * beat * 0.5f : 0;
        addNote(s, tu.comp, t0 + float(e) * beat * 0.5f + sw, beat * 0.5f, m, 0.16f, (float(e % 4) - 1.5f) * 0.3f,
                tu.seed + b * 31 + e);
      }
      if (tu.drums)
        for (int q = 0; q < 8; ++q) {
          // Uses the same swing as the arpeggio, so the ticks stay aligned with its notes.
          float t = t0 + float(q) * beat * 0.5f + ((q % 2) ? tu.swing * beat * 0.5f : 0);
          // q counts eighths, so the thump falls on beats 1 and 3 and the noise burst on 2 and 4.
          if (q % 4 == 0) addDrum(s, 0, t, 0.55f, 0);
          if (q % 4 == 2) addDrum(s, 1, t, 0.25f, tu.seed + b * 8 + q);
          addDrum(s, 2, t, q % 2 ? 0.12f : 0.18f, tu.seed + b * 16 + q);
        }
    }
    // Melody: phrase of eight bars = motif, motif up, motif, cadence; a
    // quieter second half lets the tune breathe.
    for (int ph = 0; ph * 8 < tu.bars; ++ph) {
      bool quiet = (ph % 4) == 2;
      for (int part = 0; part < 4; ++part) {
        // Shifts are in scale degrees, so the varied motif stays in key: the second statement is
        // two degrees up, the cadence one down.
        int shift = part == 1 ? 2 : (part == 3 ? -1 : 0);
        if (ph % 2) shift += (part == 2 ? 1 : 0);
        for (size_t i = 0; i < motif.size(); ++i) {
          const Ev& e = motif[i];
          // The cadence plays only the motif's first bar; the held tonic added after this loop
          // fills the second.
          if (part == 3 && e.t >= 4) break;
          float t = base + float(ph * 8 + part * 2) * bar + e.t * beat;
          int deg = e.deg + shift;
          if (part == 3 && i + 1 == motif.size()) deg = 7;
          int m = scaleNote(tu.key + 12, tu.minor, deg);
          // Quiet phrases drop every second motif note and play the rest more softly.
          if (quiet && (i % 2)) continue;
          addNote(s, tu.lead, t, e.d * beat * 0.95f, m, quiet ? 0.16f : 0.24f, 0.15f,
                  tu.seed + ph * 100 + part * 10 + i);
        }
        if (part == 3) {
          float t = base + float(ph * 8 + 7) * bar;
          addNote(s, tu.lead, t, bar * 0.9f, scaleNote(tu.key + 12, tu.minor, 7), 0.2f, 0.15f, tu.seed + ph);
        }
      }
    }
  }
  // Must run on the whole mix before the copy, so that reverberation from the first cycle reaches
  // the start of the second.
  reverb(s, 0.22f);
  Stereo out(N);
  for (size_t i = 0; i < N; ++i) {
    out.l[i] = s.l[N + i];
    out.r[i] = s.r[N + i];
  }
  float m = 1e-6f;
  // One peak is taken over both channels, so the shared gain leaves the stereo balance alone.
  for (size_t i = 0; i < N; ++i) m = std::max({m, std::fabs(out.l[i]), std::fabs(out.r[i])});
  for (size_t i = 0; i < N; ++i) {
    out.l[i] *= 0.8f / m;
    out.r[i] *= 0.8f / m;
  }
  return out;
}

// Feeds the tune to libvorbis in chunks and collects finished Ogg pages in memory. Data passes
// from samples to blocks, packets and then pages, and each inner loop drains its stage before more
// input goes in.
std::vector<uint8_t> encodeOgg(const Stereo& s, uint32_t serial) {
  std::vector<uint8_t> out;
  vorbis_info vi;
  vorbis_info_init(&vi);
  vorbis_encode_init_vbr(&vi, 2, SR, 0.3f);
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, int(serial));
  ogg_packet h0, h1, h2;
  vorbis_analysis_headerout(&vd, &vc, &h0, &h1, &h2);
  // The three header packets must come before audio. The flush after them ends their page, so
  // audio starts on a fresh one as Vorbis requires.
  ogg_stream_packetin(&os, &h0);
  ogg_stream_packetin(&os, &h1);
  ogg_stream_packetin(&os, &h2);
  ogg_page og;
  auto put = [&](ogg_page& p) {
    // The page points into memory owned by the Ogg stream, which later calls may reuse, so its
    // bytes are copied at once.
    out.insert(out.end(), p.header, p.header + p.header_len);
    out.insert(out.end(), p.body, p.body + p.body_len);
  };
  while (ogg_stream_flush(&os, &og)) put(og);
  size_t pos = 0;
  const size_t chunk = 4096;
  bool eos = false;
  while (!eos) {
    size_t n = std::min(chunk, s.l.size() - pos);
    if (n == 0) {
      // A count of zero tells the encoder the input has ended, letting it emit the remaining
      // blocks and mark the last packet.
      vorbis_analysis_wrote(&vd, 0);
    } else {
      // The encoder wants one array per channel rather than interleaved samples, so each side is
      // copied straight across.
      float** buf = vorbis_analysis_buffer(&vd, int(n));
      std::memcpy(buf[0], s.l.data() + pos, n * sizeof(float));
      std::memcpy(buf[1], s.r.data() + pos, n * sizeof(float));
      vorbis_analysis_wrote(&vd, int(n));
      pos += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og)) {
          put(og);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
    // If the end marker did not come out as a full page, this writes what is left and makes sure
    // the outer loop ends.
    if (n == 0 && !eos) {
      while (ogg_stream_flush(&os, &og)) put(og);
      eos = true;
    }
  }
  // Teardown runs opposite to setup; vi goes last because the encoder state refers to it.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

}  // namespace

// Queues one job per output file; the synthesis happens inside the jobs. A new effect needs both a
// branch in effect and an entry in this list.
void registerAudio() {
  const char* bank[] = {"buttonclick", "click",        "clickrev",    "invalid",    "swap",       "failed",
                        "matchbrick",  "matchnobrick", "lockedclick", "unlock",     "land",       "hint",
                        "levelstart",  "levelend",     "alarm",       "echopop",    "tornadomap", "scroll",
                        "lion",        "star",         "axebrick",    "axenobrick", "paintpot",   "horn",
                        "tornado",     "munchkin1",    "munchkin2",   "munchkin3",  "munchkin4",  "munchkin5",
                        "munchkin6",   "munchkin7",    "gaugefull1",  "gaugeempty", "buttonMO"};
  for (const char* n : bank) {
    std::string name = n;
    // The name is captured by value because the loop's string is gone by the time a deferred job
    // runs.
    addJob("sound/" + name, [name] { saveBytes("sound/" + name + ".wav", wavBytes(effect(name))); });
  }
  addJob("brackwellsound", [] { saveBytes("brackwellsound.wav", wavBytes(effect("brackwellsound"))); });
  addJob("SplashSound", [] { saveBytes("SplashSound.wav", wavBytes(splashLoop())); });

  // Static because the music jobs keep references to these entries, which must outlive this call.
  static const std::vector<Tune> tunes = {
      {"title", 92, 62, false, 32, {0, 4, 5, 3, 0, 5, 3, 4}, Flute, Pluck, false, 0.0f, 11},
      {"level1", 112, 65, false, 40, {0, 5, 3, 4}, Marimba, Pluck, true, 0.15f, 21},
      {"level2", 100, 67, false, 32, {0, 3, 4, 0, 5, 3, 1, 4}, Flute, Pluck, true, 0.0f, 31},
      {"level3", 120, 60, false, 40, {0, 3, 4, 4, 0, 5, 3, 4}, Bell, Marimba, true, 0.2f, 41},
      {"level4", 84, 57, true, 28, {0, 5, 2, 6}, Bell, Pad, false, 0.0f, 51},
      {"level5", 90, 64, true, 32, {0, 5, 3, 4}, Flute, Pluck, true, 0.0f, 61},
      {"levelend", 112, 58, false, 32, {0, 3, 4, 0, 5, 1, 4, 4}, Brass, Bell, true, 0.0f, 71},
      {"gamefinished", 88, 62, false, 32, {0, 4, 5, 2, 3, 0, 3, 4}, Flute, Bell, false, 0.0f, 81},
      {"gameover", 70, 62, true, 24, {0, 5, 3, 4}, Piano, Pad, false, 0.0f, 91},
  };
  for (const Tune& t : tunes)
    addJob(std::string("music/") + t.file, [&t] {
      Stereo music = compose(t);
      // Gives each tune its own stream serial, since the seeds differ: seed 11 becomes 87109.
      saveBytes(std::string("music/") + t.file + ".ogg", encodeOgg(music, uint32_t(t.seed * 7919)));
    });
}

}  // namespace gen
