// Drawing kit of the data generator: float RGBA canvases (premultiplied),
// anti-aliased shapes from signed distances, gradients, noise, blur, text
// through FreeType, and PNG/JPEG output. Depends on libpng, libjpeg, FreeType.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gen {

constexpr float PI = 3.14159265358979f;

struct Col {
  float r = 0, g = 0, b = 0, a = 1;
};

inline Col rgb(int r, int g, int b, float a = 1) { return {float(r) / 255.f, float(g) / 255.f, float(b) / 255.f, a}; }
inline Col mix(Col x, Col y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
inline Col scale(Col c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
inline Col withA(Col c, float a) { return {c.r, c.g, c.b, a}; }
inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float smooth(float e0, float e1, float x) {
  float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Deterministic random numbers; every picture and sound seeds its own.
struct Rng {
  uint64_t s;
  explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) { next(); }
  uint64_t next() {
    s ^= s >> 12;
    s ^= s << 25;
    s ^= s >> 27;
    return s * 0x2545F4914F6CDD1Dull;
  }
  float uni() { return float(next() >> 40) / float(1 << 24); }
  float range(float a, float b) { return a + (b - a) * uni(); }
  int irange(int a, int b) { return a + int(next() % uint64_t(b - a + 1)); }
};
uint64_t hashName(const std::string& s);

// Value noise and fractal noise in [0,1].
float noise2(float x, float y, uint32_t seed);
float fbm(float x, float y, uint32_t seed, int octaves = 5, float lac = 2.0f, float gain = 0.5f);

// A picture: premultiplied RGBA floats, row-major.
struct Img {
  int w = 0, h = 0;
  std::vector<Col> px;
  Img() = default;
  Img(int w_, int h_, Col fill = {0, 0, 0, 0}) : w(w_), h(h_), px(size_t(w_) * h_, fill) {}
  Col& at(int x, int y) { return px[size_t(y) * w + x]; }
  const Col& at(int x, int y) const { return px[size_t(y) * w + x]; }
  Col sample(float x, float y) const;  // bilinear, premultiplied
};

// Premultiplied "over" of a straight-alpha colour with coverage.
inline void blendOver(Col& d, Col s, float cov) {
  float a = s.a * cov;
  if (a <= 0) return;
  d.r = s.r * a + d.r * (1 - a);
  d.g = s.g * a + d.g * (1 - a);
  d.b = s.b * a + d.b * (1 - a);
  d.a = a + d.a * (1 - a);
}
// Additive light on premultiplied pixels.
inline void blendAdd(Col& d, Col s, float cov) {
  float a = s.a * cov;
  d.r += s.r * a;
  d.g += s.g * a;
  d.b += s.b * a;
  d.a = std::min(1.f, d.a + a);
}

// Coverage of a signed distance (negative inside) at one pixel.
inline float cover(float d, float aa = 1.0f) { return clamp01(0.5f - d / aa); }

// Paints every pixel of a box (clipped) with the shader's colour times the
// coverage of the shape. shade(x, y, d) returns a straight-alpha colour.
template <class SDF, class SH>
void paint(Img& im, float x0, float y0, float x1, float y1, SDF sdf, SH shade, float aa = 1.0f, bool add = false) {
  int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
  int ix1 = std::min(im.w, int(std::ceil(x1)) + 1), iy1 = std::min(im.h, int(std::ceil(y1)) + 1);
  for (int y = iy0; y < iy1; ++y)
    for (int x = ix0; x < ix1; ++x) {
      float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
      float d = sdf(fx, fy);
      float c = cover(d, aa);
      if (c <= 0) continue;
      Col s = shade(fx, fy, d);
      if (add)
        blendAdd(im.at(x, y), s, c);
      else
        blendOver(im.at(x, y), s, c);
    }
}
template <class SDF, class SH>
void paintAll(Img& im, SDF sdf, SH shade, float aa = 1.0f, bool add = false) {
  paint(im, 0, 0, float(im.w), float(im.h), sdf, shade, aa, add);
}
// Paints only inside the square of half-size r about (cx, cy).
template <class SDF, class SH>
void paintAround(Img& im, float cx, float cy, float r, SDF sdf, SH shade, float aa = 1.0f) {
  paint(im, cx - r, cy - r, cx + r, cy + r, sdf, shade, aa);
}
template <class SDF>
void fillShape(Img& im, SDF sdf, Col c, float aa = 1.0f) {
  paintAll(
      im, sdf, [c](float, float, float) { return c; }, aa);
}

// Signed distance primitives (negative inside).
inline float sdCircle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }
inline float sdEllipse(float x, float y, float cx, float cy, float rx, float ry) {
  float k = std::hypot((x - cx) / rx, (y - cy) / ry);
  return (k - 1) * std::min(rx, ry);
}
inline float sdBox(float x, float y, float cx, float cy, float hw, float hh, float r = 0) {
  float qx = std::fabs(x - cx) - hw + r, qy = std::fabs(y - cy) - hh + r;
  return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
}
float sdSegment(float x, float y, float ax, float ay, float bx, float by);
inline float sdCapsule(float x, float y, float ax, float ay, float bx, float by, float r) {
  return sdSegment(x, y, ax, ay, bx, by) - r;
}
// Regular polygon with n sides, circumradius r, rotated by rot radians.
float sdPolygon(float x, float y, float cx, float cy, float r, int n, float rot);
// Star with n points, outer radius r, inner radius ri.
float sdStar(float x, float y, float cx, float cy, float r, float ri, int n, float rot);
// Any simple polygon.
float sdPoly(float x, float y, const std::vector<std::pair<float, float>>& pts);
float sdHeart(float x, float y, float cx, float cy, float s);
inline float sdRing(float x, float y, float cx, float cy, float r, float th) {
  return std::fabs(std::hypot(x - cx, y - cy) - r) - th;
}
inline float smin(float a, float b, float k) {
  float h = clamp01(0.5f + 0.5f * (b - a) / k);
  return lerp(b, a, h) - k * h * (1 - h);
}

// Canvas operations.
void composite(Img& dst, const Img& src, float dx, float dy, float alpha = 1.0f, bool add = false);
void compositeScaled(Img& dst, const Img& src, float cx, float cy, float sc, float rot = 0, float alpha = 1.0f,
                     bool add = false);
Img blur(const Img& src, float radius);
Img shadowOf(const Img& src, float radius, Col c);
Img crop(const Img& src, int x, int y, int w, int h);
Img resize(const Img& src, int w, int h);
void vignette(Img& im, float strength, float inner = 0.55f);
void grain(Img& im, float amount, uint32_t seed);
void verticalGradient(Img& im, const std::vector<std::pair<float, Col>>& stops);
Col gradientAt(const std::vector<std::pair<float, Col>>& stops, float t);
// Keeps opaque pictures away from pure black (the mask colour).
void liftBlack(Img& im);
void flattenOnto(Img& im, Col bg);

// Text through FreeType with the game's font.
void setFontPath(const std::string& path);
struct TextStyle {
  float size = 32;
  Col top = rgb(255, 250, 235), bottom = rgb(250, 210, 120);
  Col outline = rgb(70, 36, 20);
  float outlineWidth = 2.5f;
  float bold = 0;  // extra weight in pixels
  Col shadow = rgb(20, 10, 5, 0.55f);
  float shadowBlur = 2.5f, shadowDx = 2, shadowDy = 3;
  float tracking = 0;
};
float textWidth(const std::string& utf8, float size, float bold = 0);
// One line of text as a tight picture (with padding for outline and shadow).
Img textImage(const std::string& utf8, const TextStyle& st);
// Draws a line centred on (cx, cy) (vertical centre on the cap height).
void drawText(Img& im, const std::string& utf8, float cx, float cy, const TextStyle& st);
// Word-wrapped text, each line centred on cx, from top y; returns the y below.
float drawWrapped(Img& im, const std::string& utf8, float cx, float y, float width, float lineH, const TextStyle& st);
std::vector<std::string> wrapText(const std::string& utf8, float size, float width, float bold = 0);

// Output.
bool writePng(const std::string& path, const Img& im);
bool writeJpeg(const std::string& path, const Img& im, int quality = 90);

}  // namespace gen
