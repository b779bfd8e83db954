// Painted scenery: the ten chapter landscapes (in-game backgrounds and
// chapter pictures), parchment, and the level-selection map. Depends on art.h.
#include "art.h"

namespace gen {

namespace {

// Recipe for one landscape, filled by position in sceneOf, so a field added or moved here must be
// added or moved in all ten returns there.
struct Scene {
  // Colour stops as pairs of height fraction and colour, from the top down. The same stops paint
  // the sky, haze the far hills and tint the water, so a changed stop shows in three places.
  std::vector<std::pair<float, Col>> sky;
  Col sun;
  // The centre is a fraction of the picture's width and height, while the radius is in pixels of
  // an 800-wide picture: 60 becomes 30 when the picture is 400 wide.
  float sunX, sunY, sunR;
  bool night;
  Col hills[4];
  float fog;
};

// Chapter 10 has no case of its own: it and any number outside 1 to 9 take the default colours,
// while chapterScene goes on testing the number it was given.
Scene sceneOf(int ch) {
  switch (ch) {
    case 1:
      return {{{0, rgb(120, 160, 220)}, {0.45f, rgb(250, 196, 180)}, {0.7f, rgb(255, 226, 170)}},
              rgb(255, 236, 180),
              0.72f,
              0.42f,
              60,
              false,
              {rgb(170, 150, 190), rgb(120, 150, 110), rgb(84, 126, 76), rgb(56, 96, 56)},
              0.25f};
    case 2:
      return {{{0, rgb(90, 160, 235)}, {0.5f, rgb(170, 214, 245)}, {0.7f, rgb(226, 240, 230)}},
              rgb(255, 250, 220),
              0.2f,
              0.2f,
              50,
              false,
              {rgb(140, 190, 170), rgb(120, 190, 90), rgb(90, 166, 66), rgb(66, 136, 50)},
              0.15f};
    case 3:
      return {{{0, rgb(80, 60, 130)}, {0.4f, rgb(230, 110, 80)}, {0.65f, rgb(255, 190, 100)}},
              rgb(255, 210, 120),
              0.5f,
              0.5f,
              70,
              false,
              {rgb(150, 90, 110), rgb(120, 80, 70), rgb(90, 66, 56), rgb(60, 46, 44)},
              0.2f};
    case 4:
      return {{{0, rgb(14, 20, 60)}, {0.5f, rgb(40, 60, 120)}, {0.7f, rgb(70, 110, 150)}},
              rgb(230, 240, 255),
              0.78f,
              0.2f,
              30,
              true,
              {rgb(40, 60, 100), rgb(30, 70, 80), rgb(24, 56, 60), rgb(16, 40, 44)},
              0.1f};
    case 5:
      return {{{0, rgb(110, 160, 220)}, {0.5f, rgb(250, 216, 150)}, {0.7f, rgb(255, 200, 120)}},
              rgb(255, 240, 180),
              0.3f,
              0.35f,
              55,
              false,
              {rgb(190, 160, 150), rgb(170, 140, 100), rgb(140, 110, 80), rgb(100, 80, 60)},
              0.2f};
    case 6:
      return {{{0, rgb(90, 120, 110)}, {0.5f, rgb(170, 196, 170)}, {0.7f, rgb(210, 220, 190)}},
              rgb(240, 250, 220),
              0.6f,
              0.3f,
              45,
              false,
              {rgb(120, 150, 130), rgb(90, 130, 100), rgb(60, 100, 76), rgb(40, 76, 56)},
              0.55f};
    case 7:
      return {{{0, rgb(110, 130, 200)}, {0.5f, rgb(190, 200, 240)}, {0.7f, rgb(240, 236, 250)}},
              rgb(255, 255, 245),
              0.25f,
              0.25f,
              40,
              false,
              {rgb(200, 206, 240), rgb(180, 190, 226), rgb(226, 232, 250), rgb(200, 212, 240)},
              0.2f};
    case 8:
      return {{{0, rgb(30, 20, 60)}, {0.45f, rgb(110, 60, 130)}, {0.7f, rgb(220, 120, 140)}},
              rgb(255, 240, 220),
              0.25f,
              0.22f,
              36,
              true,
              {rgb(90, 60, 110), rgb(70, 50, 90), rgb(50, 36, 70), rgb(34, 24, 50)},
              0.15f};
    case 9:
      return {{{0, rgb(150, 190, 240)}, {0.5f, rgb(250, 210, 230)}, {0.7f, rgb(255, 230, 220)}},
              rgb(255, 250, 230),
              0.7f,
              0.28f,
              50,
              false,
              {rgb(170, 190, 170), rgb(110, 170, 110), rgb(80, 150, 90), rgb(54, 118, 70)},
              0.2f};
    default:
      return {{{0, rgb(50, 50, 70)}, {0.5f, rgb(110, 110, 140)}, {0.7f, rgb(200, 180, 170)}},
              rgb(255, 240, 200),
              0.62f,
              0.3f,
              60,
              false,
              {rgb(110, 110, 130), rgb(90, 90, 110), rgb(70, 70, 90), rgb(50, 50, 66)},
              0.3f};
  }
}

// The foot stands at y = base and y grows downwards. A trunk is painted first, then three
// shrinking crowns over it from the lowest up. With h = 100 the crowns have radii 32, 27 and 22
// and centres 55, 72 and 89 pixels above the base.
void tree(Img& im, float x, float base, float h, Col c, uint32_t seed) {
  paintAround(
      im, x, base - h * 0.25f, h * 0.35f,
      [=](float px, float py) { return sdBox(px, py, x, base - h * 0.25f, h * 0.05f, h * 0.28f, 1); },
      [=](float, float, float) { return scale(c, 0.7f); });
  for (int i = 0; i < 3; ++i) {
    // The sideways shift comes from the seed through noise, not from a random stream, so painting
    // a tree uses up no numbers of the caller's generator.
    float ox = (noise2(float(i) * 3.3f, float(seed) * 0.1f, seed) - 0.5f) * h * 0.3f;
    float r = h * (0.32f - float(i) * 0.05f);
    float cy = base - h * 0.55f - float(i) * h * 0.17f;
    paintAround(
        im, x + ox, cy, r * 1.5f,
        [=](float px, float py) {
          return sdCircle(px, py, x + ox, cy, r) + (fbm(px * 0.12f, py * 0.12f, seed) - 0.5f) * r * 0.5f;
        },
        [=](float px, float py, float) {
          // Brightness is 0.5 level with the trunk and the crown's centre, rising to 1 towards the
          // upper left and falling to 0 towards the lower right, so the trees share one light
          // direction.
          float l = clamp01(0.5f - (px - x) / (2 * r) - (py - cy) / (2 * r));
          return mix(scale(c, 0.85f), mix(c, rgb(255, 255, 220), 0.25f), l);
        },
        1.2f);
  }
}

// Sizes hang on s, with the walls' foot at y = base: s = 100 gives walls 90 wide and 70 high,
// eaves 58 to either side at height 66 and a ridge at 115. The eaves start below the wall top so
// that no gap opens between roof and wall.
void cottage(Img& im, float x, float base, float s, Col wall, Col roof, bool lit) {
  paintAround(
      im, x, base - s * 0.5f, s * 0.8f,
      [=](float px, float py) { return sdBox(px, py, x, base - s * 0.35f, s * 0.45f, s * 0.35f, 1); },
      [=](float px, float, float) { return px < x + s * 0.15f ? wall : scale(wall, 0.8f); });
  paintAround(
      im, x, base - s * 0.8f, s * 0.8f,
      [=](float px, float py) {
        return sdPoly(px, py,
                      {{x - s * 0.58f, base - s * 0.66f}, {x, base - s * 1.15f}, {x + s * 0.58f, base - s * 0.66f}});
      },
      [=](float px, float, float) { return px < x ? roof : scale(roof, 0.78f); }, 1.1f);
  Col wc = lit ? rgb(255, 220, 120) : scale(wall, 0.5f);
  paintAround(
      im, x, base - s * 0.4f, s * 0.6f,
      [=](float px, float py) { return sdBox(px, py, x - s * 0.2f, base - s * 0.4f, s * 0.09f, s * 0.1f, 1); },
      [=](float, float, float) { return wc; });
  paintAround(
      im, x, base - s * 0.4f, s * 0.6f,
      [=](float px, float py) { return sdBox(px, py, x + s * 0.18f, base - s * 0.2f, s * 0.09f, s * 0.2f, 1); },
      [=](float, float, float) { return scale(roof, 0.6f); });
}

// Height of a hill outline at column x. Larger noise means a smaller y, hence higher ground. The
// layer enters both the noise row and the seed, which gives the four layers different outlines.
// chapterScene calls it with equal arguments for the ground and for what stands on it.
float ridge(float x, int layer, uint32_t seed, float base, float amp, float freq) {
  return base - amp * fbm(x * freq, float(layer) * 7.7f, seed + layer * 31, 4);
}

}  // namespace

// Paints from back to front: sky, sun, stars, clouds, four hill layers with their features, water,
// mist, weather, finish. Later passes cover earlier ones, so the order is part of the picture.
// Random numbers and noise start from the chapter alone, so equal arguments give the same picture.
// busy picks the bright version; without it the picture is dimmed for the board.
Img chapterScene(int ch, int w, int h, bool busy) {
  Scene sc = sceneOf(ch);
  uint32_t seed = 1000 + ch * 17;
  Img im(w, h);
  verticalGradient(im, sc.sky);
  float W = float(w), H = float(h);
  // Scale against an 800-wide picture. Lengths are multiplied by it and noise frequencies divided
  // by it, so that shapes keep their proportions at other widths.
  float k = W / 800.f;
  // Sun or moon glow.
  {
    float sx = sc.sunX * W, sy = sc.sunY * H, r = sc.sunR * k;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Distance in units of five radii: the glow has strength 0.55 at the centre, about 0.5 at
        // the rim (d = 0.2) and about 0.05 at five radii.
        float d = std::hypot(float(x) - sx, float(y) - sy) / (r * 5);
        float g = std::exp(-d * d * 2.5f) * 0.55f;
        blendOver(im.at(x, y), sc.sun, g);
      }
    paintAll(
        im, [=](float x, float y) { return sdCircle(x, y, sx, sy, r); },
        [=](float, float, float) { return mix(sc.sun, rgb(255, 255, 255), 0.4f); }, 2.0f);
    if (sc.night)  // a few soft craters on the moon
      for (int i = 0; i < 4; ++i) {
        float mx = sx + std::cos(float(i) * 2.1f) * r * 0.45f, my = sy + std::sin(float(i) * 1.7f) * r * 0.4f;
        paint(
            im, mx - r, my - r, mx + r, my + r, [=](float x, float y) { return sdCircle(x, y, mx, my, r * 0.18f); },
            [](float, float, float) { return rgb(190, 196, 220, 0.5f); }, 2.5f);
      }
  }
  // Stars at night.
  if (sc.night) {
    Rng r(seed);
    for (int i = 0; i < 160; ++i) {
      float x = r.range(0, W), y = r.range(0, H * 0.5f), s = r.range(0.5f, 1.6f) * k;
      paintAround(
          im, x, y, s + 2, [=](float px, float py) { return sdCircle(px, py, x, y, s); },
          [=](float, float, float) { return rgb(255, 250, 230, 0.5f + 0.5f * (s / (1.6f * k))); }, 1.2f);
    }
  }
  // Clouds.
  for (int y = 0; float(y) < float(h) * 0.6f; ++y)
    for (int x = 0; x < w; ++x) {
      float n = fbm(float(x) * 0.004f / k + 3, float(y) * 0.011f / k, seed + 5, 5);
      // The factor for y falls to 0 at 0.6 of the height, where the loop ends, so the cloud layer
      // has no visible lower edge.
      float a = smooth(0.52f, 0.75f, n) * (1 - float(y) / (H * 0.6f)) * (sc.night ? 0.25f : 0.8f);
      blendOver(im.at(x, y), mix(rgb(255, 255, 255), sc.sun, 0.3f), a);
    }
  // Hill layers, far to near.
  float bases[4] = {0.55f, 0.66f, 0.78f, 0.9f};
  // Fractions of the height by which noise lifts a layer above its base: at H = 600 layer 0 starts
  // from y = 330 and a noise value of 0.5 raises it 66 pixels.
  float amps[4] = {0.22f, 0.16f, 0.12f, 0.1f};
  if (ch == 7) {
    amps[0] = 0.4f;
    amps[1] = 0.3f;
  }
  if (ch == 4 || ch == 6) {
    bases[2] = 0.82f;
    bases[3] = 0.94f;
  }
  for (int L = 0; L < 4; ++L) {
    // Haze: the farthest layer takes 36 percent of the sky colour near the horizon, the next 24,
    // then 12, and the nearest none.
    Col c = mix(sc.hills[L], gradientAt(sc.sky, 0.65f), float(3 - L) * 0.12f);
    float freq = (L == 0 && ch == 7) ? 0.006f / k : 0.0035f / k * (1 + float(L) * 0.4f);
    for (int x = 0; x < w; ++x) {
      float top = ridge(float(x), L, seed, bases[L] * H, amps[L] * H, freq);
      if (ch == 7 && L <= 1) {
        // Jagged peaks with snow caps.
        float p = std::fabs(std::fmod(float(x) * 0.006f / k + float(L) * 0.37f, 1.0f) - 0.5f) * 2;
        top = bases[L] * H - amps[L] * H * (1 - p) * (0.7f + 0.6f * fbm(float(x) * 0.01f / k, float(L) * 1.0f, seed));
      }
      for (int y = std::max(0, int(top) - 1); y < h; ++y) {
        // Share of this row below the outline, which smooths the edge: for top = 100.3 row 99 gets
        // 0, row 100 gets 0.2 and row 101 gets 1.
        float cov = clamp01(float(y) + 0.5f - top);
        float n = fbm(float(x) * 0.02f / k, float(y) * 0.02f / k, seed + 50 + L, 3);
        Col cc = scale(c, 0.92f + 0.16f * n - 0.15f * clamp01((float(y) - top) / (H * 0.3f)));
        if (ch == 7 && L <= 1 && float(y) - top < (H * 0.05f) * (0.6f + n)) cc = mix(rgb(250, 252, 255), cc, 0.15f);
        blendOver(im.at(x, y), cc, cov);
      }
    }
    // Features on this layer.
    Rng r(seed + L * 13);
    // Repeats the arguments of the plain ridge outline, plus 3 scaled pixels downwards, so that
    // feet sink a little into the ground instead of standing on its very edge.
    auto groundAt = [&](float x) { return ridge(x, L, seed, bases[L] * H, amps[L] * H, freq) + 3 * k; };
    Col tc = scale(sc.hills[L], 0.85f);
    if (L == 1 || L == 2) {
      int trees = (ch == 7 || ch == 10) ? 3 : (ch == 6 ? 5 : 9);
      for (int i = 0; i < trees; ++i) {
        float x = r.range(0, W);
        tree(im, x, groundAt(x), r.range(40, 70) * k * (L == 2 ? 1.3f : 0.9f), ch == 7 ? rgb(60, 100, 90) : tc,
             seed + i);
      }
    }
    if (L == 2 && (ch == 1 || ch == 5)) {
      int n = ch == 5 ? 9 : 5;
      for (int i = 0; i < n; ++i) {
        // The width is split into n slots and a cottage stands in the first half of its slot. With
        // n = 5 and W = 800 neighbours are at least 67 pixels apart, more than the widest roof of
        // about 60.
        float x = W * (0.08f + 0.84f * (float(i) + r.range(0.0f, 0.5f)) / float(n));
        Col walls[3] = {rgb(240, 220, 190), rgb(226, 200, 170), rgb(250, 236, 210)};
        Col roofs[3] = {rgb(190, 70, 60), rgb(90, 110, 160), rgb(160, 100, 60)};
        cottage(im, x, groundAt(x), r.range(34, 52) * k, walls[i % 3], roofs[(i + ch) % 3], ch == 1);
      }
      if (ch == 5)  // bunting
        for (int i = 0; i < 40; ++i) {
          float x = W * float(i) / 40.f, y = H * 0.5f + std::sin(float(i) / 40.f * PI * 4) * 12 * k;
          Col fl[4] = {rgb(230, 60, 60), rgb(250, 200, 60), rgb(70, 140, 230), rgb(90, 190, 90)};
          paintAround(
              im, x + 6 * k, y + 7 * k, 10 * k,
              [=](float px, float py) {
                return sdPoly(px, py, {{x, y}, {x + 12 * k, y}, {x + 6 * k, y + 14 * k}});
              },
              [=](float, float, float) { return fl[i % 4]; }, 1.1f);
        }
    }
    if (L == 2 && ch == 3) {  // mill with wheel
      float x = W * 0.22f, g = groundAt(x);
      cottage(im, x, g, 110 * k, rgb(220, 190, 150), rgb(150, 70, 50), true);
      float wx = x + 70 * k, wy = g - 30 * k;
      paintAround(
          im, wx, wy, 44 * k, [=](float px, float py) { return sdRing(px, py, wx, wy, 36 * k, 5 * k); },
          [](float, float, float) { return rgb(90, 60, 40); });
      for (int s = 0; s < 8; ++s) {
        float a = float(s) * PI / 4;
        paintAround(
            im, wx, wy, 40 * k,
            [=](float px, float py) {
              return sdCapsule(px, py, wx, wy, wx + std::cos(a) * 34 * k, wy + std::sin(a) * 34 * k, 2.5f * k);
            },
            [](float, float, float) { return rgb(110, 74, 50); });
      }
    }
    if (L == 1 && (ch == 8 || ch == 10)) {  // tower or keep on a crag
      float x = W * (ch == 8 ? 0.72f : 0.5f), g = groundAt(x);
      Col st = ch == 8 ? rgb(70, 56, 90) : rgb(80, 80, 96);
      int towers = ch == 8 ? 1 : 5;
      for (int t = 0; t < towers; ++t) {
        // Integer division centres the row: five towers stand at -120, -60, 0, 60 and 120, with
        // the tallest in the middle, and a single tower at 0.
        float tx = x + float((t - towers / 2) * 60) * k, th = (ch == 8 ? 260 : (t == towers / 2 ? 220 : 150)) * k;
        paintAll(
            im, [=](float px, float py) { return sdBox(px, py, tx, g - th / 2, 22 * k, th / 2, 2); },
            [=](float px, float, float) { return px < tx ? st : scale(st, 0.8f); });
        paintAll(
            im,
            [=](float px, float py) {
              return sdPoly(px, py, {{tx - 30 * k, g - th}, {tx, g - th - 50 * k}, {tx + 30 * k, g - th}});
            },
            [=](float, float, float) { return scale(st, 0.7f); }, 1.1f);
        for (int wdw = 0; wdw < 3; ++wdw)
          paintAll(
              im,
              [=](float px, float py) {
                return sdBox(px, py, tx, g - th * (0.3f + float(wdw) * 0.22f), 4 * k, 7 * k, 3 * k);
              },
              [=](float, float, float) { return ch == 8 ? rgb(255, 210, 120) : rgb(50, 50, 60); });
      }
      if (ch == 10)
        paintAll(
            im, [=](float px, float py) { return sdBox(px, py, x, g - 50 * k, 150 * k, 50 * k, 2); },
            [=](float, float, float) { return scale(st, 0.85f); });
    }
    if (L == 3 && (ch == 2 || ch == 9)) {  // flowers
      Rng fr(seed + 99);
      for (int i = 0; i < (busy ? 220 : 120); ++i) {
        // Positions come from a generator of their own, drawn in the same order for both versions,
        // so at equal picture size the first 120 flowers match and busy adds 100 more.
        float x = fr.range(0, W), y = fr.range(groundAt(x) + 8 * k, H);
        Col cols[5] = {rgb(240, 90, 120), rgb(250, 220, 80), rgb(160, 120, 240), rgb(255, 255, 255),
                       rgb(110, 160, 250)};
        Col fc = ch == 2 ? mix(rgb(140, 120, 240), rgb(200, 170, 255), fr.uni()) : cols[fr.irange(0, 4)];
        float s = fr.range(2.5f, 5.5f) * k * (0.5f + y / H);
        paintAround(
            im, x, y, s + 2, [=](float px, float py) { return sdCircle(px, py, x, y, s); },
            [=](float px, float py, float) {
              return mix(fc, rgb(255, 255, 255), clamp01(0.5f - (px - x + py - y) / (3 * s)));
            },
            1.1f);
      }
    }
    if (L == 3 && ch == 6) {  // reeds
      Rng rr(seed + 7);
      for (int i = 0; i < 90; ++i) {
        float x = rr.range(0, W), g = groundAt(x) + rr.range(0, 40) * k, hh = rr.range(40, 110) * k,
              lean = rr.range(-10, 10) * k;
        paint(
            im, std::min(x, x + lean) - 4, g - hh - 4, std::max(x, x + lean) + 4, g + 4,
            [=](float px, float py) { return sdCapsule(px, py, x, g, x + lean, g - hh, 1.6f * k); },
            [](float, float, float) { return rgb(60, 90, 50); }, 1.1f);
        if (rr.uni() < 0.4f)
          paintAround(
              im, x + lean, g - hh, hh * 0.2f + 6,
              [=](float px, float py) {
                return sdCapsule(px, py, x + lean * 0.9f, g - hh * 0.9f, x + lean, g - hh * 1.05f, 3 * k);
              },
              [](float, float, float) { return rgb(110, 70, 40); }, 1.1f);
      }
    }
  }
  // Lake or river with reflections.
  if (ch == 4 || ch == 3) {
    float top = H * (ch == 4 ? 0.8f : 0.86f);
    for (int y = int(top); y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float t = (float(y) - top) / (H - top);
        // Samples the sky upwards as the row goes down, from 0.7 to 0.2, which turns it over like
        // a reflection.
        Col sky = gradientAt(sc.sky, 0.7f - t * 0.5f);
        float ripple = fbm(float(x) * 0.01f / k, float(y) * 0.08f / k, seed + 77, 3);
        Col c = scale(mix(sky, rgb(30, 60, 90), 0.35f + t * 0.3f), 0.8f + ripple * 0.4f);
        float glit = (ripple > 0.72f && std::fabs(float(x) - sc.sunX * W) < 120 * k) ? 0.6f : 0;
        c = mix(c, rgb(255, 250, 220), glit);
        blendOver(im.at(x, y), c, clamp01(float(y) + 0.5f - top));
      }
  }
  // Mist.
  if (sc.fog > 0)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float n = fbm(float(x) * 0.003f / k, float(y) * 0.012f / k, seed + 9, 4);
        float band = std::exp(-std::pow((float(y) / H - 0.72f) * 5, 2.f));
        blendOver(im.at(x, y), rgb(255, 255, 255), sc.fog * band * smooth(0.35f, 0.8f, n));
      }
  if (ch == 7) {  // snowflakes
    Rng r(seed + 3);
    for (int i = 0; i < 220; ++i) {
      float x = r.range(0, W), y = r.range(0, H), s = r.range(0.8f, 2.2f) * k;
      paintAround(
          im, x, y, s + 2, [=](float px, float py) { return sdCircle(px, py, x, y, s); },
          [](float, float, float) { return rgb(255, 255, 255, 0.8f); }, 1.2f);
    }
  }
  if (ch == 10) {  // light breaking through the storm
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float a = std::atan2(float(y) - sc.sunY * H, float(x) - sc.sunX * W);
        // The eighth power narrows the waves to 18 thin rays round the sun, and the second factor
        // fades them to nothing at 0.8 of the width. The waves are 0 where the angle jumps from pi
        // to minus pi, so no seam shows there.
        float ray = std::pow(std::fabs(std::sin(a * 9)), 8.f) *
                    clamp01(1 - std::hypot(float(x) - sc.sunX * W, float(y) - sc.sunY * H) / (W * 0.8f));
        blendOver(im.at(x, y), rgb(255, 240, 200), ray * 0.25f);
      }
  }
  if (!busy) {
    // In-game: calm the middle so the board reads, darken the edges.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        Col& c = im.at(x, y);
        // The mean is taken before the channels change, since it has to serve all three. Each is
        // pulled 15 percent towards it and then darkened: 1, 0.5, 0 becomes about 0.81, 0.44,
        // 0.07.
        float g = (c.r + c.g + c.b) / 3;
        c.r = lerp(c.r, g, 0.15f) * 0.88f;
        c.g = lerp(c.g, g, 0.15f) * 0.88f;
        c.b = lerp(c.b, g, 0.15f) * 0.88f;
      }
    vignette(im, 0.45f, 0.45f);
  } else {
    vignette(im, 0.35f, 0.55f);
  }
  grain(im, 0.025f, seed);
  return im;
}

// The box is inset by m so that the noise on its outline has room inside the picture; without the
// inset the bulges would be cut off straight at the border.
Img parchment(int w, int h, uint32_t seed, bool border) {
  Img im(w, h);
  float m = 4;
  paintAll(
      im,
      [&](float x, float y) {
        return sdBox(x, y, float(w) / 2.f, float(h) / 2.f, float(w) / 2.f - m, float(h) / 2.f - m, 14) +
               (fbm(x * 0.05f, y * 0.05f, seed, 3) - 0.5f) * 5;
      },
      [&](float x, float y, float d) {
        float n = fbm(x * 0.012f, y * 0.012f, seed + 1, 5);
        float n2 = fbm(x * 0.08f, y * 0.08f, seed + 2, 3);
        Col c = mix(rgb(244, 226, 186), rgb(222, 192, 140), n * 0.9f + n2 * 0.2f);
        // 0 at the outline and 1 from 28 pixels inwards; the next mix keeps 45 percent of the
        // paper colour at the rim and the full colour inside.
        float edge = smooth(0, 28, -d);
        c = mix(rgb(176, 128, 74), c, 0.45f + 0.55f * edge);
        return c;
      },
      1.5f);
  if (border) {
    // Taking the absolute distance and subtracting a half width turns a filled box into a line:
    // 1.2 gives one 2.4 pixels thick.
    paintAll(
        im,
        [&](float x, float y) {
          return std::fabs(sdBox(x, y, float(w) / 2.f, float(h) / 2.f, float(w) / 2.f - 16, float(h) / 2.f - 16, 8)) -
                 1.2f;
        },
        [](float, float, float) { return rgb(150, 96, 40, 0.7f); }, 1.1f);
    paintAll(
        im,
        [&](float x, float y) {
          return std::fabs(sdBox(x, y, float(w) / 2.f, float(h) / 2.f, float(w) / 2.f - 21, float(h) / 2.f - 21, 6)) -
                 0.6f;
        },
        [](float, float, float) { return rgb(150, 96, 40, 0.5f); }, 1.1f);
    for (int i = 0; i < 4; ++i) {
      float cx = (i & 1) ? float(w) - 16.f : 16.f, cy = (i & 2) ? float(h) - 16.f : 16.f;
      paintAll(
          im, [&](float x, float y) { return sdStar(x, y, cx, cy, 7, 2.5f, 4, 0); },
          [](float, float, float) { return rgb(170, 110, 40); }, 1.1f);
    }
  }
  return im;
}

}  // namespace gen
