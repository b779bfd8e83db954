// Drawing kit of the data generator: shapes, canvas operations, FreeType
// text and the PNG/JPEG writers declared in gfx.h.
#include "gfx.h"

#include <csetjmp>
#include <cstdio>
#include <memory>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <jpeglib.h>
#include <png.h>

namespace gen {

// Each byte is mixed in before the multiply, so the result depends on byte order. Reading as
// unsigned char keeps bytes above 127 from being sign-extended, and overflow wraps modulo 2^64.
uint64_t hashName(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

// The coordinates are cast to unsigned, so negative ones wrap in a defined way and still hash
// repeatably. The xor-shifts feed high bits into the low ones, which callers mask off and use.
static inline uint32_t hash3(int x, int y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Blends hashed values of the four surrounding lattice points, so the result stays within 0..1 and
// depends only on position and seed. floor, unlike a plain cast, keeps cells even below zero: x =
// -0.3 falls in cell -1 with fx = 0.7.
float noise2(float x, float y, uint32_t seed) {
  int xi = int(std::floor(x)), yi = int(std::floor(y));
  float fx = x - float(xi), fy = y - float(yi);
  // A 24-bit value is the widest that a float holds exactly, so both ends of 0..1 are reachable.
  auto v = [&](int a, int b) { return float(hash3(a, b, seed) & 0xFFFFFF) / float(0xFFFFFF); };
  // Smoothstep weights have zero slope at 0 and 1, which hides the creases plain linear weights
  // would show along cell borders.
  float ux = fx * fx * (3 - 2 * fx), uy = fy * fy * (3 - 2 * fy);
  float a = lerp(v(xi, yi), v(xi + 1, yi), ux);
  float b = lerp(v(xi, yi + 1), v(xi + 1, yi + 1), ux);
  return lerp(a, b, uy);
}

float fbm(float x, float y, uint32_t seed, int octaves, float lac, float gain) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    // The seed changes per octave so that the layers do not share one lattice pattern.
    sum += amp * noise2(x, y, seed + i * 101);
    norm += amp;
    x *= lac;
    y *= lac;
    amp *= gain;
  }
  // Dividing by the summed weights keeps the range of noise2 for any positive gain; two octaves at
  // gain 0.5 weigh 0.5 + 0.25 = 0.75. At least one octave is required.
  return sum / norm;
}

Col Img::sample(float x, float y) const {
  // Pixel centres lie at half coordinates, so sample(0.5, 0.5) returns pixel (0, 0) unblended.
  x -= 0.5f;
  y -= 0.5f;
  int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  float fx = x - float(x0), fy = y - float(y0);
  auto get = [&](int a, int b) -> Col {
    // Neighbours outside the image count as transparent, so edges fade out instead of smearing: at
    // (0, 0) only a quarter of the corner pixel remains.
    if (a < 0 || b < 0 || a >= w || b >= h) return {0, 0, 0, 0};
    return at(a, b);
  };
  Col c00 = get(x0, y0), c10 = get(x0 + 1, y0), c01 = get(x0, y0 + 1), c11 = get(x0 + 1, y0 + 1);
  return mix(mix(c00, c10, fx), mix(c01, c11, fx), fy);
}

float sdSegment(float x, float y, float ax, float ay, float bx, float by) {
  float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  float l2 = dx * dx + dy * dy;
  // Clamping t to the segment makes points past an end measure to that end. A zero-length segment
  // takes t = 0 and becomes the distance to point a.
  float t = l2 > 0 ? clamp01((px * dx + py * dy) / l2) : 0;
  return std::hypot(px - dx * t, py - dy * t);
}

static float sdPolyN(float x, float y, const std::pair<float, float>* v, size_t n) {
  float d = 1e9f;
  bool inside = false;
  // j trails i by one and starts at the last vertex, which closes the outline without repeating
  // the first point. An empty list skips the loop and returns 1e9.
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    d = std::min(d, sdSegment(x, y, v[j].first, v[j].second, v[i].first, v[i].second));
    float yi = v[i].second, yj = v[j].second;
    // Even-odd test with a ray towards +x. Because one comparison side is strict, a vertex shared
    // by two edges is not counted twice, and horizontal edges are skipped, so the division below
    // never sees yi == yj.
    if ((yi > y) != (yj > y)) {
      float xc = v[j].first + (y - yj) * (v[i].first - v[j].first) / (yi - yj);
      if (x < xc) inside = !inside;
    }
  }
  return inside ? -d : d;
}

float sdPoly(float x, float y, const std::vector<std::pair<float, float>>& v) {
  return sdPolyN(x, y, v.data(), v.size());
}

float sdPolygon(float x, float y, float cx, float cy, float r, int n, float rot) {
  std::pair<float, float> v[64];
  // Limits n to the stack array before the angles are computed, so a capped polygon still closes
  // evenly.
  n = std::min(n, 64);
  for (int i = 0; i < n; ++i) {
    // The quarter turn back puts the first vertex at (cx, cy - r) when rot is 0, which is the top
    // since y grows downwards.
    float a = rot + 2 * PI * float(i) / float(n) - PI / 2;
    v[i] = {cx + r * std::cos(a), cy + r * std::sin(a)};
  }
  return sdPolyN(x, y, v, size_t(n));
}

float sdStar(float x, float y, float cx, float cy, float r, float ri, int n, float rot) {
  // Outside the outer circle the star is at least that far away.
  float dc = std::hypot(x - cx, y - cy) - r;
  // Near the shape the exact outline distance is needed for soft edges; farther out this lower
  // bound saves building and testing all the points. It holds as long as ri does not exceed r.
  if (dc > 4) return dc;
  std::pair<float, float> v[64];
  // Each tip needs an outer and an inner vertex, so 32 tips fill the 64 entries.
  n = std::min(n, 32);
  for (int i = 0; i < 2 * n; ++i) {
    float a = rot + PI * float(i) / float(n) - PI / 2;
    // Even vertices are tips and odd ones notches; for n = 5 they alternate every 36 degrees.
    float rr = (i & 1) ? ri : r;
    v[i] = {cx + rr * std::cos(a), cy + rr * std::sin(a)};
  }
  return sdPolyN(x, y, v, size_t(2 * n));
}

float sdHeart(float x, float y, float cx, float cy, float s) {
  // Two circles and a point, blended: a rounded heart of half-width s.
  float px = std::fabs(x - cx) / s, py = (y - cy) / s;
  float lobe = std::hypot(px - 0.45f, py + 0.25f) - 0.5f;
  float tip = sdSegment(px, py, 0.45f, -0.05f, 0.0f, 0.85f) - 0.12f;
  float body = sdPoly(px, py, {{0.0f, -0.1f}, {0.9f, -0.1f}, {0.0f, 0.95f}});
  return smin(smin(lobe, body, 0.15f), tip, 0.1f) * s;
}

// Source over destination, or added to it (light), at the given opacity.
static void blendPixel(Col& d, const Col& s, float alpha, bool add) {
  // Colours are premultiplied, so s.r is scaled by alpha alone while coverage is s.a * alpha. With
  // s.a = 0.5 and alpha = 0.5 the destination keeps 0.75 of its colour.
  float a = s.a * alpha;
  if (add) {
    // Colour may rise above 1 here and only alpha is capped; q8 clamps the channels when the image
    // is written.
    d.r += s.r * alpha;
    d.g += s.g * alpha;
    d.b += s.b * alpha;
    d.a = std::min(1.f, d.a + a);
  } else {
    d.r = s.r * alpha + d.r * (1 - a);
    d.g = s.g * alpha + d.g * (1 - a);
    d.b = s.b * alpha + d.b * (1 - a);
    d.a = a + d.a * (1 - a);
  }
}

void composite(Img& dst, const Img& src, float dx, float dy, float alpha, bool add) {
  // Offsets are rounded to whole pixels, so the source is copied without resampling and stays
  // sharp. Parts outside dst are clipped.
  int ox = int(std::lround(dx)), oy = int(std::lround(dy));
  for (int y = 0; y < src.h; ++y) {
    int ty = y + oy;
    if (ty < 0 || ty >= dst.h) continue;
    for (int x = 0; x < src.w; ++x) {
      int tx = x + ox;
      if (tx < 0 || tx >= dst.w) continue;
      blendPixel(dst.at(tx, ty), src.at(x, y), alpha, add);
    }
  }
}

void compositeScaled(Img& dst, const Img& src, float cx, float cy, float sc, float rot, float alpha, bool add) {
  float c = std::cos(rot), s = std::sin(rot);
  float hw = float(src.w) * sc / 2, hh = float(src.h) * sc / 2;
  // Half the diagonal bounds the scaled image at any rotation; the extra 2 leaves room for the
  // blended border.
  float ext = std::hypot(hw, hh) + 2;
  int x0 = std::max(0, int(cx - ext)), x1 = std::min(dst.w, int(cx + ext) + 1);
  int y0 = std::max(0, int(cy - ext)), y1 = std::min(dst.h, int(cy + ext) + 1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      float px = float(x) + 0.5f - cx, py = float(y) + 0.5f - cy;
      // Walks destination pixels and maps each back into the source, so enlarging leaves no holes.
      // The offset is rotated by -rot, divided by sc and moved to the source centre: at sc = 0.5,
      // 10 pixels right of cx reads 20 right of the centre. sc must not be zero.
      float ux = (c * px + s * py) / sc + float(src.w) / 2.f, uy = (-s * px + c * py) / sc + float(src.h) / 2.f;
      if (ux < -1 || uy < -1 || ux > float(src.w + 1) || uy > float(src.h + 1)) continue;
      blendPixel(dst.at(x, y), src.sample(ux, uy), alpha, add);
    }
}

// Three box passes approximate a Gaussian.
static void boxPass(std::vector<Col>& v, int w, int h, int r, bool horiz) {
  if (r < 1) return;
  // The sliding window still subtracts original values from up to r pixels back, so results cannot
  // be written over the input.
  std::vector<Col> out(v.size());
  int n = horiz ? w : h, lines = horiz ? h : w;
  float inv = 1.0f / float(2 * r + 1);
  for (int l = 0; l < lines; ++l) {
    auto idx = [&](int i) {
      // Repeats the border pixel past either end, so every window has 2r + 1 entries and an opaque
      // edge does not darken.
      i = std::clamp(i, 0, n - 1);
      return horiz ? size_t(l) * w + i : size_t(i) * w + l;
    };
    Col acc{0, 0, 0, 0};
    for (int i = -r; i <= r; ++i) {
      Col c = v[idx(i)];
      acc.r += c.r;
      acc.g += c.g;
      acc.b += c.b;
      acc.a += c.a;
    }
    // acc holds the window centred on i. Adding the entry at i + r + 1 and dropping the one at i -
    // r moves it on by one, so the cost per pixel does not grow with r.
    for (int i = 0; i < n; ++i) {
      out[idx(i)] = {acc.r * inv, acc.g * inv, acc.b * inv, acc.a * inv};
      Col a = v[idx(i + r + 1)], b = v[idx(i - r)];
      acc.r += a.r - b.r;
      acc.g += a.g - b.g;
      acc.b += a.b - b.b;
      acc.a += a.a - b.a;
    }
  }
  v.swap(out);
}

Img blur(const Img& src, float radius) {
  Img out = src;
  // Radius 10 gives r = 6, a 13-pixel box; three passes of it have a standard deviation of about
  // 6.5. The minimum of 1 means that even radius 0 softens the image, which is why shadowOf skips
  // the call then.
  int r = std::max(1, int(radius * 0.6f + 0.5f));
  for (int i = 0; i < 3; ++i) {
    boxPass(out.px, out.w, out.h, r, true);
    boxPass(out.px, out.w, out.h, r, false);
  }
  return out;
}

// Only the alpha of src matters. c is a plain colour and is premultiplied here, as blur and
// composite expect. The result has the size of src, so the source needs enough empty margin for
// the blur to spread into.
Img shadowOf(const Img& src, float radius, Col c) {
  Img s(src.w, src.h);
  for (size_t i = 0; i < src.px.size(); ++i) {
    float a = src.px[i].a * c.a;
    s.px[i] = {c.r * a, c.g * a, c.b * a, a};
  }
  return radius > 0 ? blur(s, radius) : s;
}

Img crop(const Img& src, int x, int y, int w, int h) {
  Img o(w, h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      int sx = x + i, sy = y + j;
      // The rectangle may reach outside src; those pixels keep what the Img constructor gave them.
      if (sx >= 0 && sy >= 0 && sx < src.w && sy < src.h) o.at(i, j) = src.at(sx, sy);
    }
  return o;
}

Img resize(const Img& src, int w, int h) {
  Img o(w, h);
  float kx = float(src.w) / float(w), ky = float(src.h) / float(h);
  // Area average when shrinking, bilinear otherwise.
  int sx = std::max(1, int(std::ceil(kx))), sy = std::max(1, int(std::ceil(ky)));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Col acc{0, 0, 0, 0};
      for (int j = 0; j < sy; ++j)
        for (int i = 0; i < sx; ++i) {
          // Spreads the samples evenly over the source area of one output pixel. Shrinking 100 to
          // 40 gives kx = 2.5 and 3 samples per axis; when enlarging, the single sample sits at
          // the pixel centre.
          Col c = src.sample((float(x) + (float(i) + 0.5f) / float(sx)) * kx,
                             (float(y) + (float(j) + 0.5f) / float(sy)) * ky);
          acc.r += c.r;
          acc.g += c.g;
          acc.b += c.b;
          acc.a += c.a;
        }
      float n = float(sx * sy);
      o.at(x, y) = {acc.r / n, acc.g / n, acc.b / n, acc.a / n};
    }
  return o;
}

void vignette(Img& im, float strength, float inner) {
  for (int y = 0; y < im.h; ++y)
    for (int x = 0; x < im.w; ++x) {
      float dx = (float(x) + 0.5f) / float(im.w) - 0.5f, dy = (float(y) + 0.5f) / float(im.h) - 0.5f;
      // Scales by the half diagonal, so d is 0 in the centre and about 1 in the corners whatever
      // the aspect ratio; the middle of a side is at about 0.71.
      float d = std::sqrt(dx * dx + dy * dy) / 0.7071f;
      float k = 1 - strength * smooth(inner, 1.0f, d);
      Col& c = im.at(x, y);
      c.r *= k;
      c.g *= k;
      c.b *= k;
    }
}

void grain(Img& im, float amount, uint32_t seed) {
  for (int y = 0; y < im.h; ++y)
    for (int x = 0; x < im.w; ++x) {
      // One offset serves all three channels, so grain changes brightness, not hue. An amount of
      // 0.1 shifts by at most 0.05, and the factor c.a leaves transparent pixels clear.
      float n = (float(hash3(x, y, seed) & 0xFFFF) / 65535.f - 0.5f) * amount;
      Col& c = im.at(x, y);
      c.r += n * c.a;
      c.g += n * c.a;
      c.b += n * c.a;
    }
}

// Needs at least one stop, sorted by position; t outside the range takes the nearest end colour.
// Two stops at one position make a hard step: t up to it ends on the first colour, and larger t
// starts from the second.
Col gradientAt(const std::vector<std::pair<float, Col>>& st, float t) {
  if (t <= st.front().first) return st.front().second;
  for (size_t i = 1; i < st.size(); ++i)
    if (t <= st[i].first) {
      float k = (t - st[i - 1].first) / std::max(1e-6f, st[i].first - st[i - 1].first);
      return mix(st[i - 1].second, st[i].second, k);
    }
  return st.back().second;
}

void verticalGradient(Img& im, const std::vector<std::pair<float, Col>>& stops) {
  for (int y = 0; y < im.h; ++y) {
    Col c = gradientAt(stops, (float(y) + 0.5f) / float(im.h));
    // Stops hold plain colours, so they are premultiplied on the way in. Existing pixels are
    // replaced, not blended.
    for (int x = 0; x < im.w; ++x) im.at(x, y) = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
  }
}

void liftBlack(Img& im) {
  const float lo = 7 / 255.f;
  for (auto& c : im.px) {
    // Premultiplied colour in a see-through pixel is dark merely because alpha is low, so only
    // opaque pixels are judged.
    if (c.a < 0.999f) continue;
    // All three channels must be dark; a deep blue with one channel at or above lo keeps its hue.
    if (c.r < lo && c.g < lo && c.b < lo) c.r = c.g = c.b = lo;
  }
}

// The colours already carry their own alpha, so only the uncovered share of bg is added. The alpha
// of bg is ignored.
void flattenOnto(Img& im, Col bg) {
  for (auto& c : im.px) {
    float k = 1 - c.a;
    c.r += bg.r * k;
    c.g += bg.g * k;
    c.b += bg.b * k;
    c.a = 1;
  }
}

// ---------------------------------------------------------------- text

static std::string g_fontPath;
// Call this before any text is measured or drawn: a thread opens its font on first use and does
// not look at the path again.
void setFontPath(const std::string& p) { g_fontPath = p; }

namespace {
struct Face {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  Face() {
    FT_Init_FreeType(&lib);
    // Without a font no text can be produced, so failure ends the whole program rather than
    // returning to the caller.
    if (FT_New_Face(lib, g_fontPath.c_str(), 0, &face)) {
      std::fprintf(stderr, "datagen: cannot open font %s\n", g_fontPath.c_str());
      std::exit(1);
    }
  }
  ~Face() {
    // The face belongs to the library, so it is released first.
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
  }
};
Face& face() {
  // Setting a size or loading a glyph changes the FT_Face itself, so each thread gets its own and
  // needs no lock.
  thread_local Face f;
  return f;
}

// Turns UTF-8 into code points: the lead byte gives the length and top bits, and each following
// byte adds six bits. For C3 A9, 3 is shifted to 192 and 41 is added, giving 233.
std::vector<uint32_t> decode(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    uint32_t cp;
    int n;
    if (c < 0x80) {
      cp = c;
      n = 1;
    } else if ((c >> 5) == 6) {
      cp = c & 31;
      n = 2;
    } else if ((c >> 4) == 14) {
      cp = c & 15;
      n = 3;
    } else {
      cp = c & 7;
      n = 4;
    }
    // The size check stops a sequence cut off at the end of the string from reading beyond it.
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 63);
    out.push_back(cp);
    i += n;
  }
  return out;
}

// left runs from the pen to the bitmap's left edge and top from the baseline up to its first row.
// bits holds one coverage byte per pixel, w per row without padding.
struct Glyph {
  int left, top, w, h;
  float adv;
  std::vector<uint8_t> bits;
};

Glyph renderGlyph(uint32_t cp, float size, float bold) {
  FT_Face f = face().face;
  FT_Set_Pixel_Sizes(f, 0, FT_UInt(std::lround(size)));
  Glyph g{};
  // A failed load yields a zeroed glyph, which draws nothing and does not move the pen. Embedded
  // bitmaps are refused because emboldening needs an outline.
  if (FT_Load_Char(f, cp, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING)) return g;
  if (bold > 0 && f->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
    FT_Outline_Embolden(&f->glyph->outline, FT_Pos(bold * 64));
  FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL);
  FT_Bitmap& b = f->glyph->bitmap;
  g.left = f->glyph->bitmap_left;
  g.top = f->glyph->bitmap_top;
  g.w = int(b.width);
  g.h = int(b.rows);
  // FreeType counts in 1/64 pixel. Emboldening the outline leaves the advance alone, so bold is
  // added here to stop thickened letters from crowding.
  g.adv = float(f->glyph->advance.x) / 64.f + bold;
  g.bits.resize(size_t(g.w) * g.h);
  // The slot's buffer is reused by the next load, so the pixels are copied out, stepping by pitch
  // because source rows may be padded.
  for (int y = 0; y < g.h; ++y)
    for (int x = 0; x < g.w; ++x) g.bits[size_t(y) * g.w + x] = b.buffer[y * b.pitch + x];
  return g;
}
}  // namespace

float textWidth(const std::string& s, float size, float bold) {
  float w = 0;
  for (uint32_t cp : decode(s)) w += renderGlyph(cp, size, bold).adv;
  return w;
}

// Coverage mask of one line, baseline at y = ascent + pad.
static Img textMask(const std::string& s, float size, float bold, float tracking, int pad, float& baseline) {
  std::vector<Glyph> gs;
  float w = 0;
  for (uint32_t cp : decode(s)) {
    gs.push_back(renderGlyph(cp, size, bold));
    w += gs.back().adv + tracking;
  }
  // The line box depends on size alone, not on the letters, so every string of one style has its
  // baseline at the same height. drawText relies on that.
  float asc = size * 0.95f, desc = size * 0.35f;
  Img m(int(std::ceil(w)) + 2 * pad + 2, int(std::ceil(asc + desc)) + 2 * pad);
  baseline = asc + float(pad);
  float pen = float(pad);
  for (auto& g : gs) {
    for (int y = 0; y < g.h; ++y)
      for (int x = 0; x < g.w; ++x) {
        // The pen keeps its fraction and is cut to whole pixels only for placing, so rounding
        // errors do not add up along the line.
        int tx = int(pen) + g.left + x, ty = int(baseline) - g.top + y;
        if (tx < 0 || ty < 0 || tx >= m.w || ty >= m.h) continue;
        float a = g.bits[size_t(y) * g.w + x] / 255.f;
        Col& d = m.at(tx, ty);
        // Neighbouring glyphs may overlap; their coverage adds up, capped at full.
        d.a = std::min(1.f, d.a + a);
      }
    pen += g.adv + tracking;
  }
  for (auto& c : m.px) c.r = c.g = c.b = c.a;
  return m;
}

// Grows a coverage mask by r pixels (round brush).
static Img dilate(const Img& m, float r) {
  Img o(m.w, m.h);
  int R = int(std::ceil(r));
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x) {
      float best = 0;
      for (int j = -R; j <= R; ++j)
        for (int i = -R; i <= R; ++i) {
          int sx = x + i, sy = y + j;
          if (sx < 0 || sy < 0 || sx >= m.w || sy >= m.h) continue;
          float a = m.at(sx, sy).a;
          // Coverage times brush weight never exceeds a, so a pixel no stronger than best can be
          // skipped before the costlier distance.
          if (a <= best) continue;
          float d = std::hypot(float(i), float(j));
          // The brush is solid up to r - 0.5 and fades to nothing at r + 0.5, which smooths the
          // rim: for r = 2, distance 1 counts fully and distance 2 by half.
          float k = clamp01(r + 0.5f - d);
          best = std::max(best, a * k);
        }
      o.at(x, y) = {best, best, best, best};
    }
  return o;
}

Img textImage(const std::string& s, const TextStyle& st) {
  // Room for outline, blur and shadow offset on every side, since anything beyond the image is cut
  // off.
  int pad = int(std::ceil(st.outlineWidth + st.shadowBlur * 2 + std::max(st.shadowDx, st.shadowDy))) + 2;
  float base;
  Img mask = textMask(s, st.size, st.bold, st.tracking, pad, base);
  Img out(mask.w, mask.h);
  // The shadow is cast from the outlined shape, not the bare letters, so it also shows around the
  // outline. Layers go down in order: shadow, outline, fill.
  Img outl = st.outlineWidth > 0 ? dilate(mask, st.outlineWidth) : mask;
  if (st.shadow.a > 0) {
    Img sh = shadowOf(outl, st.shadowBlur, st.shadow);
    composite(out, sh, st.shadowDx, st.shadowDy);
  }
  if (st.outlineWidth > 0)
    for (size_t i = 0; i < out.px.size(); ++i) blendOver(out.px[i], st.outline, outl.px[i].a);
  // The fill gradient spans the letters, not the padded image. At size 100 with pad 2 the baseline
  // is 97, so it runs from y = 22 to y = 102.
  float top = base - st.size * 0.75f, bot = base + st.size * 0.05f;
  for (int y = 0; y < out.h; ++y) {
    float t = clamp01((float(y) - top) / (bot - top));
    Col c = mix(st.top, st.bottom, t);
    for (int x = 0; x < out.w; ++x) blendOver(out.at(x, y), c, mask.at(x, y).a);
  }
  return out;
}

void drawText(Img& im, const std::string& s, float cx, float cy, const TextStyle& st) {
  Img t = textImage(s, st);
  // Must stay the same expression as in textImage; otherwise the baseline computed below no longer
  // matches the image and the text shifts.
  int pad = int(std::ceil(st.outlineWidth + st.shadowBlur * 2 + std::max(st.shadowDx, st.shadowDy))) + 2;
  float base = st.size * 0.95f + float(pad);
  // Centre on the x-height band so that lines sit visually in the middle.
  composite(im, t, cx - float(t.w - 2) / 2.f, cy - (base - st.size * 0.33f));
}

// Greedy wrapping: a word joins the line unless that would exceed width. A single word wider than
// width is not split and gets its own line. Runs of spaces collapse to one.
std::vector<std::string> wrapText(const std::string& s, float size, float width, float bold) {
  std::vector<std::string> lines;
  std::string para;
  auto flushPara = [&](const std::string& p) {
    std::string line, word;
    size_t i = 0;
    // Running one step past the end treats the end as a space, which flushes the last word.
    while (i <= p.size()) {
      if (i == p.size() || p[i] == ' ') {
        if (!word.empty()) {
          std::string cand = line.empty() ? word : line + " " + word;
          if (!line.empty() && textWidth(cand, size, bold) > width) {
            lines.push_back(line);
            line = word;
          } else {
            line = cand;
          }
          word.clear();
        }
      } else {
        word += p[i];
      }
      ++i;
    }
    // Pushed even when empty, so a blank line in the text survives: "a\n\nb" gives three entries,
    // and an empty string gives one.
    lines.push_back(line);
  };
  size_t start = 0;
  for (size_t i = 0; i <= s.size(); ++i)
    if (i == s.size() || s[i] == '\n') {
      flushPara(s.substr(start, i - start));
      start = i + 1;
    }
  return lines;
}

// y is the centre of the first line. Empty lines draw nothing but still take up lineH, and the
// returned y is where a following line would go.
float drawWrapped(Img& im, const std::string& s, float cx, float y, float width, float lineH, const TextStyle& st) {
  for (auto& l : wrapText(s, st.size, width, st.bold)) {
    if (!l.empty()) drawText(im, l, cx, y, st);
    y += lineH;
  }
  return y;
}

// ---------------------------------------------------------------- output

static inline uint8_t q8(float v, float dither) {
  // A dither of 0.5 rounds to nearest; a varying one rounds up as often as the fraction says, so
  // 100.3 becomes 101 in about 30% of pixels and smooth gradients do not band. Full white with
  // dither 1 reaches 256, hence the clamp.
  int i = int(std::floor(clamp01(v) * 255.f + dither));
  return uint8_t(std::clamp(i, 0, 255));
}

bool writePng(const std::string& path, const Img& im) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_compression_level(png, 9);
  png_set_IHDR(png, info, im.w, im.h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<uint8_t> row(size_t(im.w) * 4);
  for (int y = 0; y < im.h; ++y) {
    for (int x = 0; x < im.w; ++x) {
      Col c = im.at(x, y);
      float a = clamp01(c.a);
      // Hashing the position makes the dither repeatable, so the same image gives the same pixels.
      // One value for all channels keeps greys neutral.
      float dz = (float(hash3(x, y, 77) & 0xFF) / 255.f);
      // Alpha is rounded without dither, so even coverage stays even.
      uint8_t A = q8(a, 0.5f);
      uint8_t* p = &row[size_t(x) * 4];
      if (A == 0) {
        p[0] = p[1] = p[2] = p[3] = 0;
        continue;
      }
      // PNG stores colour that is not premultiplied, so alpha is divided out again.
      float inv = 1.0f / std::max(a, 1e-6f);
      p[0] = q8(c.r * inv, dz);
      p[1] = q8(c.g * inv, dz);
      p[2] = q8(c.b * inv, dz);
      p[3] = A;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
  return true;
}

namespace {
// mgr must remain the first member: libjpeg passes back only a pointer to it, and jpegFail casts
// that to the whole struct to reach jb.
struct JpegErr {
  jpeg_error_mgr mgr;
  jmp_buf jb;
};
// libjpeg expects error_exit not to return, and its default handler ends the process; the jump
// lets writeJpeg return false instead.
void jpegFail(j_common_ptr c) { longjmp(reinterpret_cast<JpegErr*>(c->err)->jb, 1); }
}  // namespace

bool writeJpeg(const std::string& path, const Img& im, int quality) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  jpeg_compress_struct cinfo;
  JpegErr err;
  cinfo.err = jpeg_std_error(&err.mgr);
  // Set after jpeg_std_error, which fills in the whole table and would overwrite the handler.
  err.mgr.error_exit = jpegFail;
  if (setjmp(err.jb)) {
    jpeg_destroy_compress(&cinfo);
    std::fclose(f);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = im.w;
  cinfo.image_height = im.h;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that is set first; quality follows because this call
  // resets it.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> row(size_t(im.w) * 3);
  const float lo = 8 / 255.f;  // stay clear of the mask colour after compression
  for (int y = 0; y < im.h; ++y) {
    for (int x = 0; x < im.w; ++x) {
      // JPEG has no alpha and c.a is ignored, so translucent pixels come out as if over black. Use
      // flattenOnto first for another background.
      Col c = im.at(x, y);
      float dz = (float(hash3(x, y, 91) & 0xFF) / 255.f);
      // The floor applies to each channel separately, so pure red also gets a little green and
      // blue.
      row[size_t(x) * 3 + 0] = q8(std::max(lo, c.r), dz);
      row[size_t(x) * 3 + 1] = q8(std::max(lo, c.g), dz);
      row[size_t(x) * 3 + 2] = q8(std::max(lo, c.b), dz);
    }
    JSAMPROW rp = row.data();
    jpeg_write_scanlines(&cinfo, &rp, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::fclose(f);
  return true;
}

}  // namespace gen
