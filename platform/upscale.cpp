// The linear stretch of whole 32-bit pictures: the taps, a plan per pair of
// sizes (kept for the next frame), and the row blends in three kernels that
// compute the same integers: floor((p * (128 - f) + q * f) / 128) for each
// channel, down the rows first and then across; and the one ask whether
// the processor has AVX2, for the layer's other loops too. Depends on the
// C++ library and, on x86-64, the processor's intrinsics.
#include "platform/upscale.h"

#include "platform/internal.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && defined(__SSE2__)
#include <immintrin.h>
#define QUILLOMAR_UPSCALE_X86 1
#else
#define QUILLOMAR_UPSCALE_X86 0
#endif

namespace platform::detail {

void StretchTaps(int srcN, int dstN, bool rows, std::vector<TStretchTap>& taps) {
  taps.resize(size_t(std::max(0, dstN)));
  if (dstN <= 0) return;
  const int step = int((uint32_t(srcN) << 16) / uint32_t(dstN));
  int64_t fp = ((int64_t(step) * 32768 + 0x8000) >> 16) - 32768;
  for (int i = 0; i < dstN; ++i, fp += step) {
    TStretchTap& t = taps[size_t(i)];
    if (fp < 0) {
      t = TStretchTap{0, 0};
    } else if (int(uint32_t(fp) >> 16) > srcN - 2) {
      t = rows ? TStretchTap{srcN - 1, 0} : TStretchTap{srcN - 2, 128};
    } else {
      t = TStretchTap{int(uint32_t(fp) >> 16), int(uint32_t(fp >> 9) & 127)};
    }
  }
}

namespace {

// ---- plain ----

// Both pixels' four channels weighted at once, two channels to a 32-bit
// word: each weighted sum stays under 2^15.
inline uint32_t BlendPixel(uint32_t p, uint32_t q, uint32_t wp, uint32_t wq) {
  const uint32_t m = 0x00FF00FFu;
  const uint32_t lo = (((p & m) * wp + (q & m) * wq) >> 7) & m;
  const uint32_t hi = ((((p >> 8) & m) * wp + ((q >> 8) & m) * wq) >> 7) & m;
  return lo | (hi << 8);
}

void BlendRowsPlain(const uint32_t* top, const uint32_t* bottom, int n, int frac, uint32_t* out) {
  const uint32_t wt = uint32_t(128 - frac), wb = uint32_t(frac);
  for (int i = 0; i < n; ++i) out[i] = BlendPixel(top[i], bottom[i], wt, wb);
}

void StretchRowPlain(const uint32_t* row, const std::vector<TStretchTap>& cols, uint32_t* out) {
  const size_t n = cols.size();
  for (size_t x = 0; x < n; ++x) {
    const TStretchTap& t = cols[x];
    out[x] = BlendPixel(row[t.Index], row[t.Index + 1], uint32_t(128 - t.Frac), uint32_t(t.Frac));
  }
}

}  // namespace

namespace {

// What a pair of sizes needs, made once and kept while the sizes stay.
struct TPlan {
  int SrcW = 0, SrcH = 0, DstW = 0, DstH = 0;
  std::vector<TStretchTap> Cols, Rows;
  std::vector<uint32_t> Blended;  // the current pair of rows, blended
#if QUILLOMAR_UPSCALE_X86
  // SSE2: each output's two weights, four 16-bit lanes each.
  struct alignas(16) TWeights {
    int16_t Lanes[8];
  };
  std::vector<TWeights> Weights;
  // AVX2: eight outputs at a time from a window of eight source pixels
  // starting at Base: the two pixels of each output in the window, and their
  // weights as byte pairs, four pairs an output, laid out as the byte
  // interleave of the two gathered rows of pixels leaves their channels.
  struct alignas(32) TBlock {
    int32_t First[8], Second[8];
    int8_t WeightLo[32];  // outputs 0, 1 | 4, 5
    int8_t WeightHi[32];  // outputs 2, 3 | 6, 7
  };
  std::vector<TBlock> Blocks;
  std::vector<int> Base;
  bool Windows = false;  // every block's pixels fit in its window
#endif
};

TPlan& PlanFor(int srcW, int srcH, int dstW, int dstH) {
  static TPlan plan;
  if (plan.SrcW == srcW && plan.SrcH == srcH && plan.DstW == dstW && plan.DstH == dstH) return plan;
  plan = TPlan();
  plan.SrcW = srcW;
  plan.SrcH = srcH;
  plan.DstW = dstW;
  plan.DstH = dstH;
  StretchTaps(srcW, dstW, false, plan.Cols);
  StretchTaps(srcH, dstH, true, plan.Rows);
  plan.Blended.resize(size_t(srcW));
#if QUILLOMAR_UPSCALE_X86
  plan.Weights.resize(size_t(dstW));
  for (int x = 0; x < dstW; ++x) {
    const auto wp = int16_t(128 - plan.Cols[size_t(x)].Frac), wq = int16_t(plan.Cols[size_t(x)].Frac);
    plan.Weights[size_t(x)] = TPlan::TWeights{{wp, wp, wp, wp, wq, wq, wq, wq}};
  }
  const int blocks = (dstW + 7) / 8;
  plan.Blocks.resize(size_t(blocks));
  plan.Base.resize(size_t(blocks));
  plan.Windows = srcW >= 8;
  for (int b = 0; b < blocks && plan.Windows; ++b) {
    // Byte weights are signed, so 128 cannot be one: a pixel taken whole
    // is taken twice at 64.
    int first[8], second[8], wFirst[8], wSecond[8];
    for (int k = 0; k < 8; ++k) {
      const TStretchTap& t = plan.Cols[size_t(std::min(8 * b + k, dstW - 1))];
      if (t.Frac == 0 || t.Frac == 128) {
        first[k] = second[k] = t.Index + t.Frac / 128;
        wFirst[k] = wSecond[k] = 64;
      } else {
        first[k] = t.Index;
        second[k] = t.Index + 1;
        wFirst[k] = 128 - t.Frac;
        wSecond[k] = t.Frac;
      }
    }
    const int base = std::min(first[0], srcW - 8);
    plan.Base[size_t(b)] = base;
    TPlan::TBlock& block = plan.Blocks[size_t(b)];
    for (int k = 0; k < 8; ++k) {
      if (second[k] - base > 7) {
        plan.Windows = false;
        break;
      }
      block.First[k] = first[k] - base;
      block.Second[k] = second[k] - base;
      // Output k's place among the interleaved channels: outputs 0, 1, 4, 5
      // in the low half, 2, 3, 6, 7 in the high one, two to a 16-byte lane.
      int8_t* weights = (k & 2) ? block.WeightHi : block.WeightLo;
      const int at = (k & 4 ? 16 : 0) + (k & 1 ? 8 : 0);
      for (int c = 0; c < 4; ++c) {
        weights[at + 2 * c] = int8_t(wFirst[k]);
        weights[at + 2 * c + 1] = int8_t(wSecond[k]);
      }
    }
  }
#endif
  return plan;
}

#if QUILLOMAR_UPSCALE_X86

// ---- SSE2 ----

void BlendRowsSse2(const uint32_t* top, const uint32_t* bottom, int n, int frac, uint32_t* out) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i wt = _mm_set1_epi16(int16_t(128 - frac)), wb = _mm_set1_epi16(int16_t(frac));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + i));
    const __m128i lo =
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(t, zero), wt), _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), wb));
    const __m128i hi =
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(t, zero), wt), _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), wb));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                     _mm_packus_epi16(_mm_srli_epi16(lo, 7), _mm_srli_epi16(hi, 7)));
  }
  if (i < n) BlendRowsPlain(top + i, bottom + i, n - i, frac, out + i);
}

// Two outputs: each one's pair of pixels widened, weighted, and the halves
// summed.
inline __m128i TwoStretched(const uint32_t* row, const TStretchTap& t0, const TStretchTap& t1,
                            const TPlan::TWeights& w0, const TPlan::TWeights& w1) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i pairs = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + t0.Index)),
                                           _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + t1.Index)));
  const __m128i a =
      _mm_mullo_epi16(_mm_unpacklo_epi8(pairs, zero), _mm_load_si128(reinterpret_cast<const __m128i*>(w0.Lanes)));
  const __m128i b =
      _mm_mullo_epi16(_mm_unpackhi_epi8(pairs, zero), _mm_load_si128(reinterpret_cast<const __m128i*>(w1.Lanes)));
  return _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b)), 7);
}

void StretchRowSse2(const uint32_t* row, const TPlan& plan, uint32_t* out) {
  const TStretchTap* cols = plan.Cols.data();
  const TPlan::TWeights* w = plan.Weights.data();
  const int n = plan.DstW;
  int x = 0;
  for (; x + 4 <= n; x += 4) {
    const __m128i p01 = TwoStretched(row, cols[x], cols[x + 1], w[x], w[x + 1]);
    const __m128i p23 = TwoStretched(row, cols[x + 2], cols[x + 3], w[x + 2], w[x + 3]);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(p01, p23));
  }
  for (; x < n; ++x) {
    const TStretchTap& t = cols[x];
    out[x] = BlendPixel(row[t.Index], row[t.Index + 1], uint32_t(128 - t.Frac), uint32_t(t.Frac));
  }
}

// ---- AVX2 ----

__attribute__((target("avx2"))) void BlendRowsAvx2(const uint32_t* top, const uint32_t* bottom, int n, int frac,
                                                   uint32_t* out) {
  const __m256i w = _mm256_set1_epi16(int16_t((frac << 8) | (128 - frac)));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + i));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + i));
    const __m256i lo = _mm256_srli_epi16(_mm256_maddubs_epi16(_mm256_unpacklo_epi8(t, b), w), 7);
    const __m256i hi = _mm256_srli_epi16(_mm256_maddubs_epi16(_mm256_unpackhi_epi8(t, b), w), 7);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(lo, hi));
  }
  if (i < n) BlendRowsPlain(top + i, bottom + i, n - i, frac, out + i);
}

__attribute__((target("avx2"))) inline __m256i EightStretched(const uint32_t* row, const TPlan::TBlock& block,
                                                              int base) {
  const __m256i window = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + base));
  const __m256i first =
      _mm256_permutevar8x32_epi32(window, _mm256_load_si256(reinterpret_cast<const __m256i*>(block.First)));
  const __m256i second =
      _mm256_permutevar8x32_epi32(window, _mm256_load_si256(reinterpret_cast<const __m256i*>(block.Second)));
  const __m256i lo = _mm256_maddubs_epi16(_mm256_unpacklo_epi8(first, second),
                                          _mm256_load_si256(reinterpret_cast<const __m256i*>(block.WeightLo)));
  const __m256i hi = _mm256_maddubs_epi16(_mm256_unpackhi_epi8(first, second),
                                          _mm256_load_si256(reinterpret_cast<const __m256i*>(block.WeightHi)));
  return _mm256_packus_epi16(_mm256_srli_epi16(lo, 7), _mm256_srli_epi16(hi, 7));
}

__attribute__((target("avx2"))) void StretchRowAvx2(const uint32_t* row, const TPlan& plan, uint32_t* out) {
  const int whole = plan.DstW / 8;
  for (int b = 0; b < whole; ++b)
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 8 * b),
                        EightStretched(row, plan.Blocks[size_t(b)], plan.Base[size_t(b)]));
  if (const int rest = plan.DstW - 8 * whole) {
    alignas(32) uint32_t last[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(last),
                       EightStretched(row, plan.Blocks[size_t(whole)], plan.Base[size_t(whole)]));
    std::memcpy(out + 8 * whole, last, size_t(rest) * 4);
  }
}

#endif

}  // namespace

bool ProcessorHasAvx2() {
#if QUILLOMAR_UPSCALE_X86
  static const bool has = __builtin_cpu_supports("avx2") != 0;
  return has;
#else
  return false;
#endif
}

bool WideLoops() { return Video().WideLoops && ProcessorHasAvx2(); }

bool UpscaleKernelRuns(TUpscaleKernel k) {
  switch (k) {
    case TUpscaleKernel::Plain: return true;
#if QUILLOMAR_UPSCALE_X86
    case TUpscaleKernel::Sse2: return true;
    case TUpscaleKernel::Avx2: return ProcessorHasAvx2();
#else
    case TUpscaleKernel::Sse2:
    case TUpscaleKernel::Avx2: return false;
#endif
  }
  return false;
}

bool Upscale(const uint32_t* src, int srcPitch, int srcW, int srcH, uint32_t* dst, int dstPitch, int dstW, int dstH,
             TUpscaleKernel most, TUpscaleKernel* used) {
  if (srcW < 2 || srcH < 2 || dstW <= 0 || dstH <= 0) return false;
  TPlan& plan = PlanFor(srcW, srcH, dstW, dstH);
  TUpscaleKernel k = TUpscaleKernel::Plain;
#if QUILLOMAR_UPSCALE_X86
  if (most >= TUpscaleKernel::Avx2 && ProcessorHasAvx2() && plan.Windows)
    k = TUpscaleKernel::Avx2;
  else if (most >= TUpscaleKernel::Sse2)
    k = TUpscaleKernel::Sse2;
#else
  (void)most;
#endif
  if (used) *used = k;
  const TStretchTap* last = nullptr;
  const uint32_t* lastOut = nullptr;
  for (int y = 0; y < dstH; ++y) {
    const TStretchTap& r = plan.Rows[size_t(y)];
    uint32_t* out = dst + ptrdiff_t(y) * dstPitch;
    if (last && last->Index == r.Index && last->Frac == r.Frac) {
      std::memcpy(out, lastOut, size_t(dstW) * 4);
      continue;
    }
    const uint32_t* top = src + ptrdiff_t(r.Index) * srcPitch;
    const uint32_t* row = top;
    if (r.Frac) {
      uint32_t* blended = plan.Blended.data();
      const uint32_t* bottom = top + srcPitch;
      switch (k) {
#if QUILLOMAR_UPSCALE_X86
        case TUpscaleKernel::Avx2: BlendRowsAvx2(top, bottom, srcW, r.Frac, blended); break;
        case TUpscaleKernel::Sse2: BlendRowsSse2(top, bottom, srcW, r.Frac, blended); break;
#endif
        default: BlendRowsPlain(top, bottom, srcW, r.Frac, blended); break;
      }
      row = blended;
    }
    switch (k) {
#if QUILLOMAR_UPSCALE_X86
      case TUpscaleKernel::Avx2: StretchRowAvx2(row, plan, out); break;
      case TUpscaleKernel::Sse2: StretchRowSse2(row, plan, out); break;
#endif
      default: StretchRowPlain(row, plan.Cols, out); break;
    }
    last = &r;
    lastOut = out;
  }
  return true;
}

}  // namespace platform::detail
