// The software renderer's most costly blends done by the layer's own loops,
// straight onto the canvas (the back buffer's surface): unscaled, linearly
// scaled and turned pictures and filled rectangles in alpha and additive
// modes. Depends on SDL2 (surfaces, the renderer's flush), the layer's
// shared state and the stretch's taps (upscale.h).
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "platform/draw.h"
#include "platform/internal.h"
#include "platform/upscale.h"

namespace platform::detail {

// The loops here give the picture SDL's own x86 blitters give on the
// canvas, bit for bit in the colour channels, several times faster; on other
// processors SDL draws it all.
//
// Two formulas, as SDL's blitters pick them for an ARGB8888 source on an
// XRGB8888 destination. Alpha blending without any modulation takes the
// per-pixel alpha blit: alpha 0 keeps the destination, 255 copies the
// source, else each channel is (s * a >> 8) + (d * (255 - a) >> 8). Every
// other case (colour or alpha modulation, additive blending) takes the
// general one: modulation, premultiplying by the alpha, then
// s + d * (255 - a) / 255 or min(s + d, 255), each division truncating.

#if defined(__SSE2__)

namespace {

// Four pixels at a time, two per register in 16-bit lanes (B, G, R, A).
// t / 255 for t <= 65535 is exactly (t * 0x8081) >> 23.
inline __m128i Div255(__m128i t) { return _mm_srli_epi16(_mm_mulhi_epu16(t, _mm_set1_epi16(-32639)), 7); }

// Each pixel's lane 3 (its alpha) in all four of its lanes.
inline __m128i SpreadAlpha(__m128i px) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

class TBlender {
 public:
  explicit TBlender(const TBlendBlock& b)
      : m_copy(b.Copy),
        m_plain(!b.Light && !b.General && b.R == 255 && b.G == 255 && b.B == 255 && b.A == 255),
        m_light(b.Light),
        m_mod(_mm_set_epi16(b.A, b.R, b.G, b.B, b.A, b.R, b.G, b.B)) {}

  // Blends four source pixels onto dst[0..3].
  void Four(__m128i s, uint32_t* dst) const {
    if (m_copy) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), s);
      return;
    }
    const __m128i zero = _mm_setzero_si128();
    const __m128i clear = _mm_cmpeq_epi32(_mm_srli_epi32(s, 24), zero);
    // Clear source pixels leave the colour channels as they are.
    if (_mm_movemask_ps(_mm_castsi128_ps(clear)) == 15) return;
    __m128i* out = reinterpret_cast<__m128i*>(dst);
    if (m_plain) {
      const __m128i solid = _mm_cmpeq_epi32(_mm_srli_epi32(s, 24), _mm_set1_epi32(255));
      if (_mm_movemask_ps(_mm_castsi128_ps(solid)) == 15) {
        _mm_storeu_si128(out, s);
        return;
      }
      const __m128i d = _mm_loadu_si128(out);
      _mm_storeu_si128(out, PixelAlpha(s, d, clear, solid));
    } else {
      _mm_storeu_si128(out, Modulated(s, _mm_loadu_si128(out)));
    }
  }

  // The last n < 4 pixels: clear source pixels pad them.
  void Tail(const uint32_t* src, uint32_t* dst, int n) const {
    uint32_t s[4] = {0, 0, 0, 0}, d[4] = {0, 0, 0, 0};
    for (int i = 0; i < n; ++i) {
      s[i] = src[i];
      d[i] = dst[i];
    }
    Four(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)), d);
    for (int i = 0; i < n; ++i) dst[i] = d[i];
  }

  void Row(const uint32_t* src, uint32_t* dst, int w) const {
    int x = 0;
    for (; x + 4 <= w; x += 4) Four(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x)), dst + x);
    if (x < w) Tail(src + x, dst + x, w - x);
  }

 private:
  static __m128i PixelAlpha(__m128i s, __m128i d, __m128i clear, __m128i solid) {
    const __m128i zero = _mm_setzero_si128(), lo8 = _mm_set1_epi16(255);
    const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);  // scaled by 255, not by alpha
    __m128i sl = _mm_unpacklo_epi8(s, zero), sh = _mm_unpackhi_epi8(s, zero);
    __m128i dl = _mm_unpacklo_epi8(d, zero), dh = _mm_unpackhi_epi8(d, zero);
    const __m128i al = SpreadAlpha(sl), ah = SpreadAlpha(sh);
    sl = _mm_srli_epi16(_mm_mullo_epi16(sl, _mm_or_si128(al, alphaLane)), 8);
    sh = _mm_srli_epi16(_mm_mullo_epi16(sh, _mm_or_si128(ah, alphaLane)), 8);
    dl = _mm_srli_epi16(_mm_mullo_epi16(dl, _mm_xor_si128(al, lo8)), 8);
    dh = _mm_srli_epi16(_mm_mullo_epi16(dh, _mm_xor_si128(ah, lo8)), 8);
    const __m128i r = _mm_packus_epi16(_mm_add_epi16(sl, dl), _mm_add_epi16(sh, dh));
    return _mm_or_si128(_mm_andnot_si128(_mm_or_si128(clear, solid), r),
                        _mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(solid, s)));
  }

  __m128i Modulated(__m128i s, __m128i d) const {
    const __m128i zero = _mm_setzero_si128(), lo8 = _mm_set1_epi16(255);
    __m128i sl = Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), m_mod));
    __m128i sh = Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), m_mod));
    const __m128i al = SpreadAlpha(sl), ah = SpreadAlpha(sh);
    // Alpha 255 premultiplies to the same values, so no test is needed.
    sl = Div255(_mm_mullo_epi16(sl, al));
    sh = Div255(_mm_mullo_epi16(sh, ah));
    __m128i r;
    if (m_light) {
      r = _mm_adds_epu8(_mm_packus_epi16(sl, sh), d);
    } else {
      const __m128i dl = Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_xor_si128(al, lo8)));
      const __m128i dh = Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_xor_si128(ah, lo8)));
      r = _mm_packus_epi16(_mm_add_epi16(sl, dl), _mm_add_epi16(sh, dh));
    }
    return _mm_and_si128(r, _mm_set1_epi32(0x00FFFFFF));
  }

  bool m_copy, m_plain, m_light;
  __m128i m_mod;
};

// One stretched pixel from a row of vertical sums (four 16-bit channels a
// pixel) as four 32-bit channels.
inline __m128i StretchedPixel(const int16_t* sums, const TStretchTap& t) {
  const __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + 4 * t.Index));
  const __m128i weights = _mm_set1_epi32(int((uint32_t(t.Frac) << 16) | uint32_t(128 - t.Frac)));
  return _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(pair, _mm_srli_si128(pair, 8)), weights), 14);
}

}  // namespace

namespace {

// d * (255 - a) / 255, truncated, is (d * k) >> 16 for every byte d with
// this k (for every alpha from 1 to 255; the tests hold every one against
// SDL's own fill).
int KeepFactor(int a) { return (255 - a) * 65536 / 255 + 1; }

uint32_t FilledPixel(uint32_t d, uint32_t colour, uint32_t keep, bool light) {
  uint32_t out = 0;
  for (int c = 0; c < 24; c += 8) {
    const uint32_t dc = (d >> c) & 255, cc = (colour >> c) & 255;
    out |= (light ? std::min(dc + cc, 255u) : ((dc * keep) >> 16) + cc) << c;
  }
  return out;
}

void FillRowSse2(uint32_t* dst, int w, uint32_t colour, int keep, bool light) {
  const __m128i zero = _mm_setzero_si128(), rgb = _mm_set1_epi32(0x00FFFFFF);
  const __m128i c = _mm_set1_epi32(int(colour)), k = _mm_set1_epi16(int16_t(keep));
  int x = 0;
  for (; x + 4 <= w; x += 4) {
    __m128i* p = reinterpret_cast<__m128i*>(dst + x);
    const __m128i d = _mm_loadu_si128(p);
    __m128i r;
    if (light) {
      r = _mm_adds_epu8(d, c);
    } else {
      r = _mm_packus_epi16(_mm_mulhi_epu16(_mm_unpacklo_epi8(d, zero), k),
                           _mm_mulhi_epu16(_mm_unpackhi_epi8(d, zero), k));
      r = _mm_add_epi8(r, c);  // d * (255 - a) / 255 + c * a / 255 stays within a byte
    }
    _mm_storeu_si128(p, _mm_and_si128(r, rgb));
  }
  for (; x < w; ++x) dst[x] = FilledPixel(dst[x], colour, uint32_t(keep), light);
}

__attribute__((target("avx2"))) void FillRowAvx2(uint32_t* dst, int w, uint32_t colour, int keep, bool light) {
  const __m256i zero = _mm256_setzero_si256(), rgb = _mm256_set1_epi32(0x00FFFFFF);
  const __m256i c = _mm256_set1_epi32(int(colour)), k = _mm256_set1_epi16(int16_t(keep));
  int x = 0;
  for (; x + 8 <= w; x += 8) {
    __m256i* p = reinterpret_cast<__m256i*>(dst + x);
    const __m256i d = _mm256_loadu_si256(p);
    __m256i r;
    if (light) {
      r = _mm256_adds_epu8(d, c);
    } else {
      r = _mm256_packus_epi16(_mm256_mulhi_epu16(_mm256_unpacklo_epi8(d, zero), k),
                              _mm256_mulhi_epu16(_mm256_unpackhi_epi8(d, zero), k));
      r = _mm256_add_epi8(r, c);
    }
    _mm256_storeu_si256(p, _mm256_and_si256(r, rgb));
  }
  if (x < w) FillRowSse2(dst + x, w - x, colour, keep, light);
}

}  // namespace

void FillBlock(const TFillBlock& f) {
  if (f.A == 0) return;
  const auto premul = [&](int c) { return uint32_t(c * f.A / 255); };
  const uint32_t colour = (premul(f.R) << 16) | (premul(f.G) << 8) | premul(f.B);
  const int keep = KeepFactor(f.A);
  const bool avx2 = WideLoops();
  for (int y = 0; y < f.H; ++y) {
    uint32_t* row = f.Dst + ptrdiff_t(y) * f.DstPitch;
    if (avx2)
      FillRowAvx2(row, f.W, colour, keep, f.Light);
    else
      FillRowSse2(row, f.W, colour, keep, f.Light);
  }
}

namespace {

// ---- the same blends eight pixels at a time (AVX2) ----

__attribute__((target("avx2"))) inline __m256i Div255x8(__m256i t) {
  return _mm256_srli_epi16(_mm256_mulhi_epu16(t, _mm256_set1_epi16(-32639)), 7);
}

__attribute__((target("avx2"))) inline __m256i SpreadAlphaX8(__m256i px) {
  return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(px, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

__attribute__((target("avx2"))) inline __m256i PixelAlphaX8(__m256i s, __m256i d, __m256i clear, __m256i solid) {
  const __m256i zero = _mm256_setzero_si256(), lo8 = _mm256_set1_epi16(255);
  const __m256i alphaLane = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
  __m256i sl = _mm256_unpacklo_epi8(s, zero), sh = _mm256_unpackhi_epi8(s, zero);
  __m256i dl = _mm256_unpacklo_epi8(d, zero), dh = _mm256_unpackhi_epi8(d, zero);
  const __m256i al = SpreadAlphaX8(sl), ah = SpreadAlphaX8(sh);
  sl = _mm256_srli_epi16(_mm256_mullo_epi16(sl, _mm256_or_si256(al, alphaLane)), 8);
  sh = _mm256_srli_epi16(_mm256_mullo_epi16(sh, _mm256_or_si256(ah, alphaLane)), 8);
  dl = _mm256_srli_epi16(_mm256_mullo_epi16(dl, _mm256_xor_si256(al, lo8)), 8);
  dh = _mm256_srli_epi16(_mm256_mullo_epi16(dh, _mm256_xor_si256(ah, lo8)), 8);
  const __m256i r = _mm256_packus_epi16(_mm256_add_epi16(sl, dl), _mm256_add_epi16(sh, dh));
  return _mm256_or_si256(_mm256_andnot_si256(_mm256_or_si256(clear, solid), r),
                         _mm256_or_si256(_mm256_and_si256(clear, d), _mm256_and_si256(solid, s)));
}

__attribute__((target("avx2"))) inline __m256i ModulatedX8(__m256i s, __m256i d, __m256i mod, bool light) {
  const __m256i zero = _mm256_setzero_si256(), lo8 = _mm256_set1_epi16(255);
  __m256i sl = Div255x8(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), mod));
  __m256i sh = Div255x8(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), mod));
  const __m256i al = SpreadAlphaX8(sl), ah = SpreadAlphaX8(sh);
  sl = Div255x8(_mm256_mullo_epi16(sl, al));
  sh = Div255x8(_mm256_mullo_epi16(sh, ah));
  __m256i r;
  if (light) {
    r = _mm256_adds_epu8(_mm256_packus_epi16(sl, sh), d);
  } else {
    const __m256i dl = Div255x8(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_xor_si256(al, lo8)));
    const __m256i dh = Div255x8(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_xor_si256(ah, lo8)));
    r = _mm256_packus_epi16(_mm256_add_epi16(sl, dl), _mm256_add_epi16(sh, dh));
  }
  return _mm256_and_si256(r, _mm256_set1_epi32(0x00FFFFFF));
}

// TBlender's formulas on eight pixels a step; the last ones of a row are
// read and written through a mask.
__attribute__((target("avx2"))) void BlendBlockAvx2(const TBlendBlock& b) {
  const bool plain = !b.Light && !b.General && b.R == 255 && b.G == 255 && b.B == 255 && b.A == 255;
  const __m256i mod = _mm256_set_epi16(b.A, b.R, b.G, b.B, b.A, b.R, b.G, b.B, b.A, b.R, b.G, b.B, b.A, b.R, b.G, b.B);
  const __m256i zero = _mm256_setzero_si256(), opaque = _mm256_set1_epi32(255);
  const auto blend = [&](__m256i s, __m256i d, __m256i clear) __attribute__((target("avx2"))) {
    if (b.Copy) return s;
    if (!plain) return ModulatedX8(s, d, mod, b.Light);
    return PixelAlphaX8(s, d, clear, _mm256_cmpeq_epi32(_mm256_srli_epi32(s, 24), opaque));
  };
  for (int y = 0; y < b.H; ++y) {
    const uint32_t* src = b.Src + ptrdiff_t(y) * b.SrcPitch;
    uint32_t* dst = b.Dst + ptrdiff_t(y) * b.DstPitch;
    int x = 0;
    for (; x + 8 <= b.W; x += 8) {
      const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x));
      __m256i* out = reinterpret_cast<__m256i*>(dst + x);
      const __m256i alpha = _mm256_srli_epi32(s, 24);
      const __m256i clear = _mm256_cmpeq_epi32(alpha, zero);
      // Clear source pixels leave the colour channels as they are; in plain
      // alpha blending opaque ones replace them.
      if (!b.Copy && _mm256_movemask_ps(_mm256_castsi256_ps(clear)) == 255) continue;
      if (b.Copy ||
          (plain && _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(alpha, opaque))) == 255)) {
        _mm256_storeu_si256(out, s);
        continue;
      }
      _mm256_storeu_si256(out, blend(s, _mm256_loadu_si256(out), clear));
    }
    if (x < b.W) {
      const __m256i lanes = _mm256_cmpgt_epi32(_mm256_set1_epi32(b.W - x), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
      const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(src + x), lanes);
      const __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(dst + x), lanes);
      const __m256i clear = _mm256_cmpeq_epi32(_mm256_srli_epi32(s, 24), zero);
      _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + x), lanes, blend(s, d, clear));
    }
  }
}

}  // namespace

void BlendBlock(const TBlendBlock& b) {
  if (WideLoops()) return BlendBlockAvx2(b);
  const TBlender blender(b);
  for (int y = 0; y < b.H; ++y) blender.Row(b.Src + ptrdiff_t(y) * b.SrcPitch, b.Dst + ptrdiff_t(y) * b.DstPitch, b.W);
}

void StretchBlendBlock(const TStretchBlock& s) {
  thread_local std::vector<TStretchTap> cols, rows;
  StretchTaps(s.SrcW, s.W, false, cols);
  StretchTaps(s.SrcH, s.H, true, rows);
  const TBlender blender(s.Blend);
  thread_local std::vector<int16_t> sums;
  sums.resize(size_t(s.SrcW) * 4 + 8);
  const __m128i zero = _mm_setzero_si128();
  for (int y = s.Y0; y < s.Y1; ++y) {
    const TStretchTap& r = rows[size_t(y)];
    const uint32_t* top = s.Src + ptrdiff_t(r.Index) * s.SrcPitch;
    const uint32_t* bottom = r.Frac ? top + s.SrcPitch : top;
    const __m128i wTop = _mm_set1_epi16(int16_t(128 - r.Frac)), wBottom = _mm_set1_epi16(int16_t(r.Frac));
    int k = 0;
    for (; k + 2 <= s.SrcW; k += 2) {
      const __m128i a = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + k)), zero);
      const __m128i b = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom + k)), zero);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(sums.data() + 4 * k),
                       _mm_add_epi16(_mm_mullo_epi16(a, wTop), _mm_mullo_epi16(b, wBottom)));
    }
    for (; k < s.SrcW; ++k)
      for (int c = 0; c < 4; ++c)
        sums[size_t(4 * k + c)] =
            int16_t(((top[k] >> (8 * c)) & 255) * (128 - r.Frac) + ((bottom[k] >> (8 * c)) & 255) * r.Frac);
    uint32_t* dst = s.Blend.Dst + ptrdiff_t(y - s.Y0) * s.Blend.DstPitch;
    int x = s.X0;
    for (; x + 4 <= s.X1; x += 4) {
      const __m128i p01 = _mm_packs_epi32(StretchedPixel(sums.data(), cols[size_t(x)]),
                                          StretchedPixel(sums.data(), cols[size_t(x + 1)]));
      const __m128i p23 = _mm_packs_epi32(StretchedPixel(sums.data(), cols[size_t(x + 2)]),
                                          StretchedPixel(sums.data(), cols[size_t(x + 3)]));
      blender.Four(_mm_packus_epi16(p01, p23), dst + (x - s.X0));
    }
    if (x < s.X1) {
      uint32_t px[4] = {0, 0, 0, 0};
      for (int i = 0; x + i < s.X1; ++i) {
        const __m128i p = StretchedPixel(sums.data(), cols[size_t(x + i)]);
        px[i] = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(p, p), zero)));
      }
      blender.Tail(px, dst + (x - s.X0), s.X1 - x);
    }
  }
}

namespace {

// True when the loops above can draw on the canvas in this blend mode.
bool CanvasBlends(int blend) {
  const TVideo& v = Video();
  const SDL_Surface* canvas = v.BackBuffer.Canvas;
  return v.OwnBlendLoops && canvas && canvas->format->format == SDL_PIXELFORMAT_RGB888 &&
         (blend == BLEND_ALPHA || blend == BLEND_LIGHT);
}

// Beyond this SDL's own conversion of a position to ints is undefined.
bool FitsInt(float x, float y) {
  const float limit = 1 << 24;
  return std::fabs(x) < limit && std::fabs(y) < limit;
}

// The modulation and mode of a blend, for the loops.
TBlendBlock Modulation(SDL_Color c, int blend) {
  TBlendBlock b;
  b.R = c.r;
  b.G = c.g;
  b.B = c.b;
  b.A = c.a;
  b.Light = blend == BLEND_LIGHT;
  return b;
}

// The part of a w x h quad at device (dx, dy) inside the clip, as SDL clips
// a blit, and the canvas pixel at its top-left corner.
struct TCanvasArea {
  int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
  uint32_t* Dst = nullptr;
  int DstPitch = 0;  // in pixels
};

// False when nothing of the quad is inside. Otherwise what SDL still holds
// is drawn first, so the loops draw over it.
bool ClipToCanvas(int dx, int dy, int w, int h, TCanvasArea& a) {
  TVideo& v = Video();
  const SDL_Rect& clip = v.Clip;
  a.X0 = std::max(dx, clip.x);
  a.Y0 = std::max(dy, clip.y);
  a.X1 = std::min(dx + w, clip.x + clip.w);
  a.Y1 = std::min(dy + h, clip.y + clip.h);
  if (a.X1 <= a.X0 || a.Y1 <= a.Y0) return false;
  SDL_RenderFlush(v.Renderer);
  SDL_Surface* canvas = v.BackBuffer.Canvas;
  a.DstPitch = canvas->pitch / 4;
  a.Dst = static_cast<uint32_t*>(canvas->pixels) + ptrdiff_t(a.Y0) * a.DstPitch + a.X0;
  return true;
}

// Blends w x h source pixels at device (dx, dy), clipped: the destination
// to the clip, the source with it.
void BlendClipped(const uint32_t* src, int pitch, int dx, int dy, int w, int h, SDL_Color c, int blend) {
  TCanvasArea a;
  if (!ClipToCanvas(dx, dy, w, h, a)) return;
  TBlendBlock b = Modulation(c, blend);
  b.Src = src + ptrdiff_t(a.Y0 - dy) * pitch + (a.X0 - dx);
  b.SrcPitch = pitch;
  b.Dst = a.Dst;
  b.DstPitch = a.DstPitch;
  b.W = a.X1 - a.X0;
  b.H = a.Y1 - a.Y0;
  BlendBlock(b);
}

// A plain copy in solid mode, as SDL's blit copies (its copy streams past
// the cache, so that the blends after it would read the canvas back from
// memory).
void CopyClipped(const uint32_t* src, int pitch, int dx, int dy, int w, int h) {
  TCanvasArea a;
  if (!ClipToCanvas(dx, dy, w, h, a)) return;
  const uint32_t* from = src + ptrdiff_t(a.Y0 - dy) * pitch + (a.X0 - dx);
  uint32_t* to = a.Dst;
  for (int y = a.Y0; y < a.Y1; ++y, from += pitch, to += a.DstPitch) std::copy(from, from + (a.X1 - a.X0), to);
}

}  // namespace

// An unscaled, unturned, unmirrored quad drawn with the loops above when the
// canvas and the picture allow it; false leaves it to SDL. (x, y) is the
// device position, (sx, sy, w, h) the source rectangle in the frame.
bool OwnBlend(const TImage& img, int frame, int sx, int sy, int w, int h, float x, float y, SDL_Color c, int blend) {
  // Solid mode copies the colour channels, unless a colour tints them.
  const bool copy = blend == BLEND_SOLID && c.r == 255 && c.g == 255 && c.b == 255;
  if (!CanvasBlends(copy ? BLEND_ALPHA : blend) || !FitsInt(x, y)) return false;
  const TPixmap* pm = DrawnPixels(img, frame, copy);
  if (!pm || sx < 0 || sy < 0 || w > pm->Width() - sx || h > pm->Height() - sy) return false;
  if (copy)
    CopyClipped(pm->Row(sy) + sx, pm->Width(), int(x), int(y), w, h);
  else
    BlendClipped(pm->Row(sy) + sx, pm->Width(), int(x), int(y), w, h, c, blend);
  return true;
}

// The same for a filtered picture drawn scaled to w x h, stretched as SDL's
// linear stretch does and blended in one pass; the software renderer gives
// the same: the stretch into a surface of w x h, then its blit. Not where
// SDL clips the stretch itself (a quad inside the buffer but across the clip).
bool OwnScaledBlend(const TImage& img, int frame, int sx, int sy, int sw, int sh, float x, float y, int w, int h,
                    SDL_Color c, int blend) {
  // Solid mode copies the stretched colour channels, unless a colour tints
  // them.
  const bool copy = blend == BLEND_SOLID && c.r == 255 && c.g == 255 && c.b == 255;
  if (!CanvasBlends(copy ? BLEND_ALPHA : blend) || !FitsInt(x, y) || !(img.Flags() & IMAGE_FILTERED)) return false;
  if (sw < 2 || sh < 2 || w <= 0 || h <= 0 || w > 4096 || h > 4096) return false;
  const TPixmap* pm = DrawnPixels(img, frame, copy);
  if (!pm || sx < 0 || sy < 0 || sw > pm->Width() - sx || sh > pm->Height() - sy) return false;
  TVideo& v = Video();
  SDL_Surface* canvas = v.BackBuffer.Canvas;
  const int dx = int(x), dy = int(y);
  const SDL_Rect& clip = v.Clip;
  const bool inside = dx >= 0 && dy >= 0 && dx + w <= canvas->w && dy + h <= canvas->h;
  if (inside && (dx < clip.x || dy < clip.y || dx + w > clip.x + clip.w || dy + h > clip.y + clip.h)) return false;
  TCanvasArea a;
  if (!ClipToCanvas(dx, dy, w, h, a)) return true;
  TStretchBlock b;
  b.Src = pm->Row(sy) + sx;
  b.SrcPitch = pm->Width();
  b.SrcW = sw;
  b.SrcH = sh;
  b.W = w;
  b.H = h;
  b.X0 = a.X0 - dx;
  b.Y0 = a.Y0 - dy;
  b.X1 = a.X1 - dx;
  b.Y1 = a.Y1 - dy;
  b.Blend = Modulation(c, blend);
  b.Blend.Copy = copy;
  b.Blend.Dst = a.Dst;
  b.Blend.DstPitch = a.DstPitch;
  StretchBlendBlock(b);
  return true;
}

// A filled rectangle in alpha or additive mode, unturned, on the canvas as
// SDL's software fill draws it: the device rectangle (whole pixels, as the
// layer snaps it), clipped.
bool OwnFill(float x, float y, float w, float h, SDL_Color c, int blend) {
  if (!CanvasBlends(blend) || !FitsInt(x, y) || !FitsInt(w, h)) return false;
  TCanvasArea a;
  if (!ClipToCanvas(int(x), int(y), int(w), int(h), a)) return true;
  TFillBlock f;
  f.Dst = a.Dst;
  f.DstPitch = a.DstPitch;
  f.W = a.X1 - a.X0;
  f.H = a.Y1 - a.Y0;
  f.R = c.r;
  f.G = c.g;
  f.B = c.b;
  f.A = c.a;
  f.Light = blend == BLEND_LIGHT;
  FillBlock(f);
  return true;
}

namespace {

// ---- turned quads ----
//
// SDL's software renderer draws a turned quad as two triangles: corners
// truncated to whole pixels and kept in halves, texture coordinates truncated
// to texels with each triangle's largest ones taken one texel in, edge
// functions at pixel centres with the top-left rule, the nearest texel by the
// barycentric weights (divisions truncating), then the general blend.

int64_t FloorDiv(int64_t n, int64_t d) {  // d > 0
  const int64_t q = n / d;
  return q * d > n ? q - 1 : q;
}

// n / d stepped by a fixed amount without dividing: quotient and remainder.
struct TSteppedQuotient {
  int64_t Q = 0, R = 0, StepQ = 0, StepR = 0, D = 1;
  TSteppedQuotient(int64_t n, int64_t step, int64_t d)
      : Q(FloorDiv(n, d)), R(n - Q * d), StepQ(FloorDiv(step, d)), StepR(step - StepQ * d), D(d) {}
  void Next() {
    Q += StepQ;
    R += StepR;
    if (R >= D) {
      R -= D;
      ++Q;
    }
  }
};

struct TTriangle {
  SDL_Point S[3], D[3];  // texels; corners in half pixels
};

int64_t Cross(const SDL_Point& a, const SDL_Point& b, int64_t cx, int64_t cy) {
  return int64_t(b.x - a.x) * (cy - a.y) - int64_t(b.y - a.y) * (cx - a.x);
}

bool TopLeft(const SDL_Point& a, const SDL_Point& b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

void BlitTriangle(const TTriangle& t, const TPixmap& pm, int atlasX, int atlasY, const TBlender& blender) {
  const SDL_Point &d0 = t.D[0], &d1 = t.D[1], &d2 = t.D[2];
  int64_t area = Cross(d0, d1, d2.x, d2.y);
  if (area == 0) return;
  TVideo& v = Video();
  SDL_Surface* canvas = v.BackBuffer.Canvas;
  const int minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
  const int minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
  SDL_Rect r{minX >> 1, minY >> 1, (maxX - minX) >> 1, (maxY - minY) >> 1};
  const SDL_Rect whole{0, 0, canvas->w, canvas->h};
  if (!SDL_IntersectRect(&r, &whole, &r) || !SDL_IntersectRect(&r, &v.Clip, &r)) return;
  const bool clockwise = area > 0;
  const int64_t sign = clockwise ? 1 : -1;
  area *= sign;
  // Edge functions at the first pixel's centre and their steps.
  const int64_t px = 2 * int64_t(r.x) + 1, py = 2 * int64_t(r.y) + 1;
  int64_t w[3] = {sign * Cross(d1, d2, px, py), sign * Cross(d2, d0, px, py), sign * Cross(d0, d1, px, py)};
  const int64_t stepX[3] = {sign * 2 * (d1.y - d2.y), sign * 2 * (d2.y - d0.y), sign * 2 * (d0.y - d1.y)};
  const int64_t stepY[3] = {sign * 2 * (d2.x - d1.x), sign * 2 * (d0.x - d2.x), sign * 2 * (d1.x - d0.x)};
  const int64_t bias[3] = {TopLeft(d1, d2, clockwise) ? 0 : -1, TopLeft(d2, d0, clockwise) ? 0 : -1,
                           TopLeft(d0, d1, clockwise) ? 0 : -1};
  const SDL_Point &s0 = t.S[0], &s1 = t.S[1], &s2 = t.S[2];
  const int64_t ux = s0.x - s2.x, vx = s1.x - s2.x, uy = s0.y - s2.y, vy = s1.y - s2.y;
  // Texel numerators: w0 * (s0 - s2) + w1 * (s1 - s2) + s2 * area.
  int64_t nx = w[0] * ux + w[1] * vx + s2.x * area, ny = w[0] * uy + w[1] * vy + s2.y * area;
  const int64_t nxStepX = stepX[0] * ux + stepX[1] * vx, nyStepX = stepX[0] * uy + stepX[1] * vy;
  const int64_t nxStepY = stepY[0] * ux + stepY[1] * vx, nyStepY = stepY[0] * uy + stepY[1] * vy;
  thread_local std::vector<uint32_t> texels;
  texels.resize(size_t(r.w));
  const int pitch = canvas->pitch / 4;
  uint32_t* row = static_cast<uint32_t*>(canvas->pixels) + ptrdiff_t(r.y) * pitch + r.x;
  for (int y = 0; y < r.h; ++y, row += pitch) {
    // The run of pixels inside all three edges.
    int64_t lo = 0, hi = r.w;
    for (int i = 0; i < 3; ++i) {
      const int64_t at = w[i] + bias[i];
      if (stepX[i] > 0)
        lo = std::max(lo, -FloorDiv(at, stepX[i]));
      else if (stepX[i] < 0)
        hi = std::min(hi, FloorDiv(at, -stepX[i]) + 1);
      else if (at < 0)
        hi = 0;
    }
    if (lo < hi) {
      TSteppedQuotient qx(nx + lo * nxStepX, nxStepX, area), qy(ny + lo * nyStepX, nyStepX, area);
      for (int64_t k = lo; k < hi; ++k, qx.Next(), qy.Next())
        texels[size_t(k - lo)] = pm.Row(int(qy.Q) - atlasY)[qx.Q - atlasX];
      blender.Row(texels.data(), row + lo, int(hi - lo));
    }
    for (int i = 0; i < 3; ++i) w[i] += stepY[i];
    nx += nxStepY;
    ny += nyStepY;
  }
}

}  // namespace

// A turned quad (corners and texture coordinates as given to SDL) drawn as
// SDL would; false leaves it to SDL: quads with two corners on a line across
// or down the screen (SDL may draw those as rectangles), far outside the
// screen, or reaching texels outside the frame.
bool OwnTurnedBlend(const TImage& img, int frame, const SDL_Vertex (&vx)[4], int atlasX, int atlasY, int tw, int th,
                    SDL_Color c, int blend) {
  if (!CanvasBlends(blend)) return false;
  const TPixmap* pm = DrawnPixels(img, frame);
  if (!pm) return false;
  for (int i = 0; i < 4; ++i) {
    const SDL_FPoint& p = vx[i].position;
    if (!(std::fabs(p.x) < 4096 && std::fabs(p.y) < 4096)) return false;
    for (int j = 0; j < i; ++j)
      if (p.x == vx[j].position.x || p.y == vx[j].position.y) return false;
  }
  static const int corners[2][3] = {{0, 1, 2}, {0, 2, 3}};
  TTriangle tri[2];
  for (int k = 0; k < 2; ++k) {
    TTriangle& t = tri[k];
    for (int i = 0; i < 3; ++i) {
      const SDL_Vertex& p = vx[corners[k][i]];
      t.S[i] = SDL_Point{int(p.tex_coord.x * float(tw)), int(p.tex_coord.y * float(th))};
      t.D[i] = SDL_Point{int(p.position.x) * 2, int(p.position.y) * 2};
    }
    const int maxX = std::max({t.S[0].x, t.S[1].x, t.S[2].x}), minX = std::min({t.S[0].x, t.S[1].x, t.S[2].x});
    const int maxY = std::max({t.S[0].y, t.S[1].y, t.S[2].y}), minY = std::min({t.S[0].y, t.S[1].y, t.S[2].y});
    for (SDL_Point& s : t.S) {
      if (maxX > minX && s.x == maxX) --s.x;
      if (maxY > minY && s.y == maxY) --s.y;
      if (s.x < atlasX || s.y < atlasY || s.x >= atlasX + pm->Width() || s.y >= atlasY + pm->Height()) return false;
    }
  }
  SDL_RenderFlush(Video().Renderer);  // what SDL still holds is drawn first
  TBlendBlock b = Modulation(c, blend);
  b.General = true;
  const TBlender blender(b);
  for (const TTriangle& t : tri) BlitTriangle(t, *pm, atlasX, atlasY, blender);
  return true;
}

#else

bool OwnBlend(const TImage&, int, int, int, int, int, float, float, SDL_Color, int) { return false; }
bool OwnScaledBlend(const TImage&, int, int, int, int, int, float, float, int, int, SDL_Color, int) { return false; }
bool OwnTurnedBlend(const TImage&, int, const SDL_Vertex (&)[4], int, int, int, int, SDL_Color, int) { return false; }
bool OwnFill(float, float, float, float, SDL_Color, int) { return false; }

#endif

}  // namespace platform::detail
