// Pictures of the board and its pieces: gems, bonus gems and their strips,
// munchkins, shards, locks and chains, cells, bricks, vines, cursor,
// particles, score numbers, stars and the gauge. Depends on art.h.
#include <cstdio>

#include "art.h"

namespace gen {

namespace {

using Sdf = std::function<float(float, float)>;

std::string num(int v) { return std::to_string(v); }

// Lays the frames side by side from left to right: frame i starts at x = i * w, so 14 gems of 50
// pixels make a picture 700 wide. The callback gets i from 0, which is why callers whose types
// start at 1 pass i + 1. It is called at once, before strip returns, so it may capture locals by
// reference.
Img strip(int frames, int w, int h, const std::function<Img(int)>& frame) {
  Img s(frames * w, h);
  for (int i = 0; i < frames; ++i) composite(s, frame(i), float(i * w), 0);
  return s;
}

// Shape of colour gem t about (cx, cy) with radius r.
float gemShape(int t, float x, float y, float cx, float cy, float r) {
  // The result is a signed distance in pixels, negative inside the stone, and y grows downwards.
  // Added constants such as the 0.5 on the hexagon pull the outline inwards. The default case
  // takes 7 and anything else outside 1..6, so an unexpected type still gives a shape.
  switch (t) {
    case 1: return sdBox(x, y, cx, cy, r * 0.86f, r * 0.86f, r * 0.3f);         // cushion
    case 2: return sdPolygon(x, y, cx, cy, r * 1.04f, 6, PI / 6) + 0.5f;        // hexagon
    case 3: return sdPolygon(x, y, cx, cy + r * 0.22f, r * 1.2f, 3, 0) + 0.0f;  // triangle
    case 4: return sdPoly(x, y, {{cx, cy - r * 1.1f}, {cx + r * 0.85f, cy}, {cx, cy + r * 1.1f}, {cx - r * 0.85f, cy}});
    case 5: return sdCircle(x, y, cx, cy, r * 0.95f);            // round
    case 6: return sdHeart(x, y, cx, cy - r * 0.12f, r * 1.0f);  // heart
    default: {                                                   // drop
      // The drop is a circle with a pointed cap blended on by smin, which rounds the seam between
      // them. With r = 20 the circle has radius 14.4 and its centre 5 pixels below cy, so it ends
      // at cy + 19.4, while the tip reaches up to cy - 22.
      float c = sdCircle(x, y, cx, cy + r * 0.25f, r * 0.72f);
      float tip =
          sdPoly(x, y, {{cx, cy - r * 1.1f}, {cx + r * 0.62f, cy + r * 0.05f}, {cx - r * 0.62f, cy + r * 0.05f}});
      return smin(c, tip, r * 0.15f);
    }
  }
}

// A cut gem lit from the top left: facets from the distance field's gradient.
void litGem(Img& im, const Sdf& f, Col base, int facets, float bevel, float glassAlpha = 1.0f) {
  const float e = 0.5f;
  paintAll(
      im, f,
      [&](float x, float y, float d) {
        // The central difference, half a pixel to each side, points the way the distance grows,
        // which is outwards. The 1e-6 in the length prevents a division by zero where the distance
        // is flat, as at the centre of a circle.
        float gx = f(x + e, y) - f(x - e, y), gy = f(x, y + e) - f(x, y - e);
        float gl = std::hypot(gx, gy) + 1e-6f;
        gx /= gl;
        gy /= gl;
        float depth = -d;
        // Quantise the outward direction into facets.
        float ang = std::atan2(gy, gx);
        // With facets = 0 the max avoids a division by zero and the angle below is used unrounded,
        // so flat sides shade by their own direction. With 10 facets the step is 36 degrees: an
        // edge facing 50 degrees gives 50 / 36 = 1.39, rounds to 1 and is shaded as if it faced
        // 36.
        float step = 2 * PI / float(std::max(1, facets));
        float qa = facets > 0 ? std::round(ang / step) * step : ang;
        float nx = std::cos(qa), ny = std::sin(qa);
        // Depth picks the slope of the surface: steep within one bevel width of the edge, gentle
        // up to two, flat beyond. A colour gem of radius 20 has a bevel of 5.6, so the steps come
        // at 5.6 and 11.2 pixels. A zero slope leaves the normal facing the viewer, which forms
        // the stone's flat top.
        float k = depth < bevel ? 0.75f : (depth < bevel * 2.0f ? 0.3f : 0.0f);
        float Nx = nx * k, Ny = ny * k, Nz = 1.0f;
        float nl = std::sqrt(Nx * Nx + Ny * Ny + Nz * Nz);
        Nx /= nl;
        Ny /= nl;
        Nz /= nl;
        // The light comes from the top left and towards the viewer; the vector is close to unit
        // length and is not normalised. The flat top gets diff = 0.6, a brightness of 0.38 + 0.48
        // = 0.86. A steep facet facing the light reaches about 1.15 and one facing away falls to
        // the floor of 0.38.
        const float Lx = -0.5f, Ly = -0.62f, Lz = 0.6f;
        float diff = std::max(0.f, Nx * Lx + Ny * Ly + Nz * Lz);
        float hx = Nx + Lx, hy = Ny + Ly;
        float hl = std::sqrt(hx * hx + hy * hy + (Lz + 1) * (Lz + 1));
        float gloss = std::pow(std::max(0.f, (Nx * hx + Ny * hy + Nz * (Lz + 1)) / hl), 28.f);
        Col c = scale(base, 0.38f + 0.8f * diff);
        // Light caught inside the stone, low on the far side.
        float inner =
            smooth(0.f, 1.f, clamp01((x - 25) * 0.02f + (y - 25) * 0.03f + 0.3f)) * (depth > bevel ? 1 : 0.4f);
        // The inner glow is measured in pixels of a 50-pixel picture, not relative to the shape.
        // At (25, 25) the clamped value is 0.3, at (45, 45) it is 1 and at (10, 10) it is 0. In
        // smaller pictures, such as the 20-pixel shards, the glow therefore hardly appears.
        c = mix(c, mix(base, rgb(255, 255, 255), 0.35f), inner * 0.35f);
        c.r += gloss * 0.9f;
        c.g += gloss * 0.9f;
        c.b += gloss * 0.9f;
        // Dark rim.
        float rim = 1 - smooth(0.4f, 1.8f, depth);
        // The rim is mixed in after the gloss, so a highlight can't wash out the dark outline. It
        // is at full strength down to a depth of 0.4 pixels and gone at 1.8.
        c = mix(c, scale(base, 0.28f), rim * 0.85f);
        c.a = glassAlpha;
        return c;
      },
      1.2f);
}

// Draws a four-pointed star with a round core on top. Along an axis the star reaches the full r,
// but on the diagonal 6 * d = r, so it reaches just r / 6 each way, which makes the points thin.
// The fade divides by r, so r must be above zero.
void sparkle(Img& im, float cx, float cy, float r, float a) {
  paint(
      im, cx - r, cy - r, cx + r, cy + r,
      [&](float x, float y) {
        float dx = std::fabs(x - cx), dy = std::fabs(y - cy);
        return std::min(dx * 5 + dy, dy * 5 + dx) - r;
      },
      [&](float x, float y, float) {
        float fall = 1 - clamp01(std::hypot(x - cx, y - cy) / r);
        return Col{1, 1, 1, a * fall};
      });
  paint(
      im, cx - r, cy - r, cx + r, cy + r, [&](float x, float y) { return sdCircle(x, y, cx, cy, r * 0.35f); },
      [&](float, float, float) {
        return Col{1, 1, 1, a};
      },
      2.f);
}

// A flat ellipse of white that fades downwards: the strength is a at cy - r / 2 and nothing at cy
// + r / 2. It has to be drawn last, over whatever is meant to lie behind the glass.
void glassHighlight(Img& im, float cx, float cy, float r, float a) {
  paint(
      im, cx - r * 2, cy - r, cx + r * 2, cy + r,
      [&](float x, float y) { return sdEllipse(x, y, cx, cy, r * 1.2f, r * 0.55f); },
      [&](float, float y, float) {
        return Col{1, 1, 1, a * (1 - clamp01((y - cy + r * 0.5f) / r))};
      },
      2.f);
}

}  // namespace

// Types outside 1..6 fall through to pearl white instead of failing. Chains, shards and munchkins
// take their tint from here too, so a changed colour carries over to them; munchkinPicture
// replaces the tint of 7 with its own cream tones.
Col gemColour(int t) {
  switch (t) {
    case 1: return rgb(232, 44, 52);     // red
    case 2: return rgb(250, 142, 28);    // orange
    case 3: return rgb(252, 222, 40);    // yellow
    case 4: return rgb(46, 196, 72);     // green
    case 5: return rgb(40, 120, 240);    // blue
    case 6: return rgb(170, 70, 226);    // purple
    default: return rgb(236, 240, 250);  // pearl white
  }
}

// Sampling the shape at (x - 1.5, y - 2.5) moves its shadow right and down by that much. The
// shadow is painted first so that the stone covers all but its lower right edge. The bevel follows
// the radius, so a larger gem keeps the same cut.
static void drawColourGem(Img& im, int t, float cx, float cy, float r, float glassA = 1.0f) {
  Col base = gemColour(t);
  // Polygons keep their own edge normals; round shapes get cut facets.
  int facets = (t == 5 || t == 6 || t == 7) ? 10 : 0;
  // Drop shadow first.
  paintAll(
      im, [&](float x, float y) { return gemShape(t, x - 1.5f, y - 2.5f, cx, cy, r); },
      [](float, float, float) {
        return Col{0.05f, 0.03f, 0.08f, 0.35f};
      },
      3.f);
  litGem(
      im, [&](float x, float y) { return gemShape(t, x, y, cx, cy, r); }, base, facets, r * 0.28f, glassA);
}

// ---------------------------------------------------------------- bonus symbols

static void drawMedallion(Img& im, float cx, float cy, float r, Col inner, float shine) {
  // The layers go from back to front: shadow, gold disc, enamel disc of 0.8 r, then a thin dark
  // ring on the seam between gold and enamel. The visible gold rim is what the smaller enamel disc
  // leaves uncovered, so it is 0.2 r wide.
  paintAll(
      im, [&](float x, float y) { return sdCircle(x, y, cx + 1.5f, cy + 2.5f, r); },
      [](float, float, float) {
        return Col{0.05f, 0.03f, 0.06f, 0.35f};
      },
      3.f);
  // Gold rim.
  paintAll(
      im, [&](float x, float y) { return sdCircle(x, y, cx, cy, r); },
      [&](float x, float y, float) {
        // Gives 0.5 at the centre and runs along the diagonal. At the top left edge it is 0.5 +
        // 1.41 / 2.6, clamped to 1 for light gold, and at the bottom right it clamps to 0 for dark
        // gold.
        float k = clamp01(0.5f - ((x - cx) + (y - cy)) / (2.6f * r));
        return mix(rgb(150, 96, 24), rgb(255, 232, 140), k);
      },
      1.2f);
  // Enamel face with a soft dome light.
  float ri = r * 0.8f;
  paintAll(
      im, [&](float x, float y) { return sdCircle(x, y, cx, cy, ri); },
      [&](float x, float y, float) {
        float dx = (x - cx) / ri, dy = (y - cy) / ri;
        float l = clamp01(1.0f - std::hypot(dx + 0.35f, dy + 0.45f) * 0.8f);
        Col c = mix(scale(inner, 0.55f), mix(inner, rgb(255, 255, 255), 0.25f), l);
        // A moving band of light for the idle shimmer.
        float band = std::exp(-std::pow(((dx + dy) * 0.7f - (shine * 3.2f - 1.6f)) * 3.0f, 2.f));
        c = mix(c, rgb(255, 255, 255), band * 0.35f);
        return c;
      },
      1.2f);
  paintAll(
      im, [&](float x, float y) { return sdRing(x, y, cx, cy, ri, 0.6f); },
      [](float, float, float) { return rgb(90, 52, 14, 0.8f); });
}

// Symbol of bonus type t, centred on (cx, cy), scale s (1 = fits a 50 px gem).
static void drawSymbol(Img& im, int t, float cx, float cy, float s, float ph) {
  // Symbol sizes are written in pixels of the 50-pixel gem and pass through P, so one set of
  // numbers serves every size. A length written without P would keep its pixel size when the icon
  // is drawn larger.
  auto P = [&](float v) { return v * s; };
  switch (t) {
    case 8: {  // lion face
      paintAll(
          im, [&](float x, float y) { return sdStar(x, y, cx, cy, P(15.5f), P(12.5f), 12, ph * 0.5f) - P(1); },
          [&](float x, float y, float) {
            float k = clamp01(std::hypot(x - cx, y - cy) / P(15));
            return mix(rgb(232, 120, 30), rgb(150, 60, 16), k);
          });
      paintAll(
          im, [&](float x, float y) { return sdCircle(x, y, cx, cy + P(1), P(9.5f)); },
          [&](float, float y, float) {
            return mix(rgb(255, 214, 120), rgb(226, 160, 64), clamp01((y - cy + P(8)) / P(18)));
          });
      // sd takes the values -1 and 1, which draws a feature and its mirror image about cx. The
      // same loop form is used for the munchkins' limbs and the gauge's arms.
      for (int sd = -1; sd <= 1; sd += 2) {
        paintAll(
            im, [&](float x, float y) { return sdCircle(x, y, cx + float(sd) * P(3.6f), cy - P(1.5f), P(1.5f)); },
            [](float, float, float) { return rgb(50, 26, 10); });
        paintAll(
            im, [&](float x, float y) { return sdCircle(x, y, cx + float(sd) * P(7.5f), cy - P(8), P(2.6f)); },
            [](float, float, float) { return rgb(226, 150, 60); });
      }
      paintAll(
          im, [&](float x, float y) { return sdPolygon(x, y, cx, cy + P(3.5f), P(2.6f), 3, PI); },
          [](float, float, float) { return rgb(110, 50, 30); });
      // The mouth is the bottom of a ring. Adding 10 to the distance above cy + P(6) puts that
      // part far outside the shape, so just the arc between there and the ring's lowest point,
      // about cy + P(7.7), gets painted.
      paintAll(
          im,
          [&](float x, float y) { return sdRing(x, y, cx, cy + P(4.5f), P(3.2f), P(0.6f)) + (y < cy + P(6) ? 10 : 0); },
          [](float, float, float) { return rgb(110, 50, 30); });
      break;
    }
    case 9: {  // fireball
      // Three flames lie on top of one another from red at the back to pale yellow in front, with
      // sizes 1, 0.72 and 0.44. The order matters, since the largest would hide the others if
      // painted last.
      for (int layer = 0; layer < 3; ++layer) {
        float k = 1 - float(layer) * 0.28f;
        Col c = layer == 0 ? rgb(220, 50, 20) : (layer == 1 ? rgb(255, 140, 20) : rgb(255, 236, 120));
        paintAll(
            im,
            [&](float x, float y) {
              float dy = y - cy;
              // The flame sways sideways by a wave that runs up its height. Dividing dy by s keeps
              // the same number of waves at any icon size, and ph enters as a whole turn, so phase
              // 1 matches phase 0. Inner layers sway less.
              float wob = std::sin(dy * 0.5f / s + ph * 2 * PI) * P(1.2f) * (1 - float(layer) * 0.3f);
              float body = sdCircle(x + wob, y, cx, cy + P(3) * k, P(10) * k);
              float tip = sdPoly(
                  x + wob, y,
                  {{cx + wob * 0.5f, cy - P(15) * k}, {cx + P(8.5f) * k, cy + P(1)}, {cx - P(8.5f) * k, cy + P(1)}});
              return smin(body, tip, P(3));
            },
            [c](float, float, float) { return c; });
      }
      break;
    }
    case 10: {  // tornado
      // Five flat ellipses form the funnel from top to bottom, with half-widths from 13 down to
      // 3.8 at scale 1. Each lags the one above by 1.1 radians of the sway, so the funnel bends
      // like a snake instead of moving as one block.
      for (int i = 0; i < 5; ++i) {
        float yy = cy - P(11) + float(i) * P(5.2f);
        float w = P(13) - float(i) * P(2.3f);
        float off = std::sin(ph * 2 * PI + float(i) * 1.1f) * P(1.8f);
        paintAll(
            im, [&](float x, float y) { return sdEllipse(x, y, cx + off, yy, w, P(2.6f)); },
            [&](float x, float, float) {
              float k = clamp01((x - (cx + off - w)) / (2 * w));
              return mix(rgb(240, 248, 255), rgb(130, 150, 190), std::fabs(k - 0.4f));
            });
      }
      break;
    }
    case 11: {  // star
      Sdf f = [&](float x, float y) { return sdStar(x, y, cx, cy + P(1), P(15), P(6.5f), 5, ph * 0.3f) + 0.5f - P(1); };
      litGem(im, f, rgb(255, 214, 40), 10, P(4));
      break;
    }
    case 12:    // double axe
    case 13: {  // axe
      bool dbl = t == 12;
      paintAll(
          im, [&](float x, float y) { return sdCapsule(x, y, cx - P(5), cy + P(13), cx + P(5), cy - P(13), P(2)); },
          [](float, float, float) { return rgb(140, 84, 40); });
      float ang = -0.38f;
      float ca = std::cos(ang), sa = std::sin(ang);
      // One drawing serves both axes. The double axe runs sd through -1 and 1 and the single axe
      // starts at 1, so it gets one blade. Multiplying lx by sd below mirrors the blade across the
      // centre of its tilted frame.
      for (int sd = dbl ? -1 : 1; sd <= 1; sd += 2) {
        paintAll(
            im,
            [&](float x, float y) {
              float lx = (x - cx) * ca + (y - cy + P(6)) * sa, ly = -(x - cx) * sa + (y - cy + P(6)) * ca;
              lx *= float(sd);
              // The max of distances keeps what lies inside all three shapes. At scale 1 the first
              // circle reaches lx = 15.5, the negated circle removes everything up to lx = 4 in
              // the middle, and the box trims the height to 8.5 each way. What remains is a
              // crescent with its cutting edge outwards.
              float blade = sdCircle(lx, ly, P(5), 0, P(10.5f));
              float cut = -sdCircle(lx, ly, P(-7), 0, P(11));
              float box = sdBox(lx, ly, P(7), 0, P(9), P(8.5f), 0);
              return std::max(std::max(blade, cut), box);
            },
            [&](float x, float y, float) {
              float k = clamp01(0.5f + ((x - cx) * 0.6f - (y - cy)) / P(26));
              return mix(rgb(120, 130, 150), rgb(245, 248, 255), k);
            });
      }
      break;
    }
    default: {  // key
      Col g0 = rgb(170, 110, 20), g1 = rgb(255, 226, 110);
      // The four parts of the key share one gradient measured from the symbol's centre, not from
      // each part. Where the parts overlap their colours agree, so no seams show.
      auto gold = [&](float x, float y, float) { return mix(g0, g1, clamp01(0.5f - ((x - cx) + (y - cy)) / P(30))); };
      paintAll(
          im, [&](float x, float y) { return sdRing(x, y, cx - P(7), cy - P(7), P(6), P(2.4f)); }, gold);
      paintAll(
          im, [&](float x, float y) { return sdCapsule(x, y, cx - P(3), cy - P(3), cx + P(10), cy + P(10), P(2.3f)); },
          gold);
      paintAll(
          im, [&](float x, float y) { return sdCapsule(x, y, cx + P(6), cy + P(6), cx + P(2), cy + P(10), P(1.8f)); },
          gold);
      paintAll(
          im,
          [&](float x, float y) {
            return sdCapsule(x, y, cx + P(9.5f), cy + P(9.5f), cx + P(5.5f), cy + P(13.5f), P(1.8f));
          },
          gold);
      break;
    }
  }
}

static Col medallionColour(int t) {
  switch (t) {
    case 8: return rgb(190, 60, 40);
    case 9: return rgb(70, 20, 30);
    case 10: return rgb(50, 90, 150);
    case 11: return rgb(40, 40, 110);
    case 12: return rgb(110, 50, 130);
    case 13: return rgb(40, 110, 70);
    default: return rgb(20, 110, 120);
  }
}

// Uses the same proportions as the bonus branch of gemPicture, with everything multiplied by size
// / 50: at 100 pixels the scale is 2 and the medallion's radius 44. A change to the radius of 22
// has to be made in both places to keep icons and gems alike.
Img bonusIcon(int t, int size, float ph) {
  Img im(size, size);
  float s = float(size) / 50.f;
  drawMedallion(im, float(size) / 2.f, float(size) / 2.f, 22 * s, medallionColour(t), ph);
  drawSymbol(im, t, float(size) / 2.f, float(size) / 2.f, s, ph);
  return im;
}

// Types up to 7 are plain stones and ignore ph; higher types are medallions and ignore glint. The
// test for a positive glint also keeps a zero radius away from sparkle, which divides by it.
Img gemPicture(int t, float ph, float glint) {
  Img im(50, 50);
  if (t <= 7) {
    drawColourGem(im, t, 25, 25, 20);
    if (glint > 0) sparkle(im, 17, 16, 7 * glint, glint);
  } else {
    drawMedallion(im, 25, 25, 22, medallionColour(t), ph);
    drawSymbol(im, t, 25, 25, 1, ph);
  }
  return im;
}

// ---------------------------------------------------------------- munchkins

Img munchkinPicture(int c, int size, float t, int pose) {
  Img im(size, size);
  // Body measurements below are in units of a 40-pixel creature, so the 80-pixel pictures use s =
  // 2 and the 30-pixel one inside a gem uses 0.75. Parts are painted from back to front: feet,
  // arms, body, tuft, then the face.
  float s = float(size) / 40.f;
  float cx = float(size) / 2.f, cy = float(size) / 2.f + s * 2;
  Col body = mix(gemColour(c), rgb(255, 255, 255), 0.22f);
  if (c == 7) body = rgb(248, 236, 214);
  Col dark = scale(gemColour(c), 0.55f);
  if (c == 7) dark = rgb(150, 130, 110);
  float bob = 0, tilt = 0, armA = 0, blink = 0;
  float ph = t * 2 * PI;
  if (pose == 0) {
    bob = std::sin(ph) * 1.2f * s;
    // The blink is a short window of the idle cycle. In a strip of 23 frames the phase is i / 23,
    // so frames 15 (0.652) and 16 (0.696) have closed eyes. A strip with far fewer frames could
    // step over the window and show no blink.
    blink = (t > 0.62f && t < 0.7f) ? 1 : 0;
    armA = std::sin(ph * 2) * 0.5f;
  } else if (pose == 1) {
    tilt = std::sin(ph) * 0.35f;
    armA = 1.2f + std::sin(ph * 2) * 0.6f;
  } else {
    // The minus sign lifts the body, since y grows downwards, and the absolute value keeps it from
    // sinking below its rest height. The sine makes two turns per strip, which gives four hops,
    // one for each half-turn.
    bob = -std::fabs(std::sin(ph * 2)) * 3 * s;
    tilt = 0.12f;
    armA = std::sin(ph * 2) * 0.9f;
  }
  if (pose == 2) cy = float(size) - 24 * s;  // feet near the bottom of the cell
  float ct = std::cos(tilt), st = std::sin(tilt);
  // Turns a point by the tilt about the body's moving centre, writing the result back into its
  // arguments. It reads cy and bob by reference, so they need their final values before the first
  // part is painted.
  auto R = [&](float& x, float& y) {  // into the creature's tilted frame
    float dx = x - cx, dy = y - (cy + bob);
    x = cx + dx * ct + dy * st;
    y = cy + bob - dx * st + dy * ct;
  };
  // Wraps a distance function so that each point is first turned into the tilted frame. Parts
  // painted through it lean together; one painted without it would stay upright. x and y are the
  // wrapper's own copies, so changing them doesn't disturb the caller.
  auto shape = [&](auto f) {
    return [=](float x, float y) mutable {
      R(x, y);
      return f(x, y);
    };
  };
  auto fill = [&](Col col) { return [col](float, float, float) { return col; }; };
  float by = cy + bob;
  // Feet / legs.
  for (int sd = -1; sd <= 1; sd += 2) {
    float lx = cx + float(sd * 6) * s, ly = by + 12 * s;
    if (pose == 2) {
      // The two legs are half a turn apart, so one swings forward while the other swings back. The
      // lift below uses the cosine, the rate of change of this sine: a foot is raised while it
      // moves right and stays down while it moves left, as in a run to the right.
      float sw = std::sin(ph * 2 + (sd > 0 ? PI : 0)) * 6 * s;
      lx = cx + float(sd * 3) * s + sw;
      ly = by + 12 * s - std::max(0.f, std::cos(ph * 2 + (sd > 0 ? PI : 0))) * 3 * s;
    }
    if (pose == 1) ly += std::sin(ph * 2 + float(sd)) * 2 * s;
    paintAll(im, shape([=](float x, float y) { return sdEllipse(x, y, lx + 1.5f * s, ly, 4.2f * s, 2.8f * s); }),
             fill(dark), 1.2f);
  }
  // Arms.
  for (int sd = -1; sd <= 1; sd += 2) {
    // While running, the sign of the angle differs between the sides, so one hand rises as the
    // other drops. In the other poses both arms take the same angle and move as a mirrored pair.
    float a = (pose == 2) ? (float(sd) * armA) : armA;
    float ax0 = cx + float(sd * 9) * s, ay0 = by + 1 * s;
    float ax1 = ax0 + float(sd) * std::cos(a) * 7 * s, ay1 = ay0 - std::sin(a) * 7 * s + 3 * s;
    paintAll(im, shape([=](float x, float y) { return sdCapsule(x, y, ax0, ay0, ax1, ay1, 2.2f * s); }), fill(dark),
             1.2f);
  }
  // Body with soft light.
  paintAll(
      im, shape([=](float x, float y) { return sdEllipse(x, y, cx, by, 11.5f * s, 12.5f * s); }),
      [=](float x, float y, float) {
        // The light is computed from the picture's own coordinates, not the tilted ones, so it
        // stays on the upper left while the body leans.
        float l = clamp01(1 - std::hypot(x - (cx - 4 * s), y - (by - 5 * s)) / (16 * s));
        return mix(scale(body, 0.78f), mix(body, rgb(255, 255, 255), 0.3f), l);
      },
      1.2f);
  // Tuft / leaf sprout.
  paintAll(im, shape([=](float x, float y) { return sdEllipse(x, y, cx + 3 * s, by - 14 * s, 2.2f * s, 4.5f * s); }),
           fill(dark), 1.2f);
  paintAll(im, shape([=](float x, float y) { return sdEllipse(x, y, cx - 2 * s, by - 13.5f * s, 2.0f * s, 3.6f * s); }),
           fill(dark), 1.2f);
  // Eyes.
  float look = pose == 2 ? 1.5f * s : 0;
  for (int sd = -1; sd <= 1; sd += 2) {
    float ex = cx + float(sd) * 4.3f * s + look, ey = by - 2.5f * s;
    // A closed eye is a single short line, and the continue skips the white, pupil and glint,
    // which would otherwise be painted over it.
    if (blink > 0) {
      paintAll(im,
               shape([=](float x, float y) { return sdCapsule(x, y, ex - 2.5f * s, ey, ex + 2.5f * s, ey, 0.8f * s); }),
               fill(rgb(40, 24, 30)), 1.2f);
      continue;
    }
    float er = pose == 1 ? 4.2f * s : 3.6f * s;
    paintAll(im, shape([=](float x, float y) { return sdEllipse(x, y, ex, ey, er * 0.85f, er); }),
             fill(rgb(255, 255, 252)), 1.2f);
    paintAll(im, shape([=](float x, float y) { return sdCircle(x, y, ex + look * 0.4f, ey + 0.6f * s, er * 0.52f); }),
             fill(rgb(36, 22, 34)), 1.2f);
    paintAll(im, shape([=](float x, float y) {
               return sdCircle(x, y, ex - 0.9f * s + look * 0.4f, ey - 0.6f * s, er * 0.2f);
             }),
             fill(rgb(255, 255, 255)), 1.2f);
  }
  // Cheeks and mouth.
  for (int sd = -1; sd <= 1; sd += 2)
    paintAll(im, shape([=](float x, float y) {
               return sdCircle(x, y, cx + float(sd) * 7.5f * s + look, by + 3 * s, 2.2f * s);
             }),
             fill(rgb(255, 120, 140, 0.5f)), 1.5f);
  if (pose == 1)
    paintAll(im, shape([=](float x, float y) { return sdEllipse(x, y, cx + look, by + 5 * s, 2.2f * s, 2.8f * s); }),
             fill(rgb(110, 30, 40)), 1.2f);
  else
    paintAll(im, shape([=](float x, float y) {
               // The second term is negative just below by + 3.5 * s, so the max cuts the ring to
               // its lower arc, a smile. The ring's centre lies above that line, at by + 2.2 * s,
               // which leaves less than half of the circle.
               return std::max(sdRing(x, y, cx + look, by + 2.2f * s, 3.2f * s, 0.7f * s), by + 3.5f * s - y);
             }),
             fill(rgb(90, 30, 40)), 1.2f);
  // Outline for contrast on busy backgrounds.
  Img out(size, size);
  // The soft dark copy is made from the finished figure and laid beneath it on a fresh picture, so
  // it follows the whole outline with limbs and tuft and doesn't darken the face.
  Img sh = shadowOf(im, 1.0f, rgb(30, 16, 30, 0.9f));
  composite(out, sh, 0, 0);
  composite(out, im, 0, 0);
  return out;
}

static Img munchkinInGem(int c, float t) {
  Img im(50, 50);
  drawColourGem(im, c, 25, 25, 20, 1.0f);
  // The creature shows through the stone.
  Img m = munchkinPicture(c, 30, t, 0);
  // The creature gets its own layer so that clipping it can't cut into the stone already drawn in
  // im. At offset (10, 11) its 30-pixel picture is centred on x = 25, one pixel below the gem's
  // middle.
  Img glass(50, 50);
  composite(glass, m, 10, 11);
  // Clip to the gem's shape.
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x) {
      // Adding 3 to the distance clips the creature three pixels inside the stone's edge, which
      // keeps the bevel free. The half pixel samples the centre of each pixel. Colour is scaled
      // along with alpha because pixels hold colour already multiplied by alpha; scaling alpha
      // alone would leave bright fringes.
      float k = cover(gemShape(c, float(x) + 0.5f, float(y) + 0.5f, 25, 25, 20) + 3.f, 1.5f);
      Col& g = glass.at(x, y);
      g.r *= k;
      g.g *= k;
      g.b *= k;
      g.a *= k;
    }
  composite(im, glass, 0, 0, 0.92f);
  glassHighlight(im, 20, 15, 7, 0.45f);
  return im;
}

// ---------------------------------------------------------------- board pieces

static Img brickTile(uint32_t seed) {
  Img im(50, 50);
  // Mortar bed.
  paintAll(
      im, [](float x, float y) { return sdBox(x, y, 25, 25, 25, 25, 2); },
      [](float, float, float) { return rgb(104, 74, 60); });
  struct B {
    float x0, y0, x1, y1;
  };
  // Each entry gives left, top, right and bottom. Neighbours stand two pixels apart, such as 24 to
  // 26 and 16 to 18, and the mortar painted first shows in the gaps. The middle row is divided
  // differently so that the joints don't line up.
  std::vector<B> bricks = {{1, 1, 24, 16},   {26, 1, 49, 16}, {1, 18, 12, 32}, {14, 18, 36, 32},
                           {38, 18, 49, 32}, {1, 34, 24, 49}, {26, 34, 49, 49}};
  int i = 0;
  for (auto b : bricks) {
    float cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2, hw = (b.x1 - b.x0) / 2, hh = (b.y1 - b.y0) / 2;
    // The noise is sampled once per brick, by its index, so a brick has one even tone and differs
    // from its neighbours. The same seed gives the same tile each time.
    float tone = 0.9f + 0.12f * noise2(float(i) * 3.1f, 1.7f, seed);
    ++i;
    paintAll(
        im, [=](float x, float y) { return sdBox(x, y, cx, cy, hw, hh, 2.5f); },
        [=](float x, float y, float d) {
          Col a = rgb(206, 132, 92), bcol = rgb(170, 94, 66);
          float n = fbm(x * 0.18f, y * 0.18f, seed + 7, 4);
          Col c = scale(mix(a, bcol, n), tone);
          float edge = smooth(0, 3, -d);
          // Bevel: light top-left edge, shadow bottom-right.
          float lit = ((x - cx) / hw * -0.5f + (y - cy) / hh * -0.7f);
          // lit is positive towards the top left, up to 0.5 + 0.7 = 1.2 in the corner, and equally
          // negative at the bottom right. Its sign picks the light or the dark colour and its size
          // the strength. The factor 1 - edge limits the bevel to the outer three pixels of the
          // brick.
          c = mix(c, lit > 0 ? rgb(240, 190, 150) : rgb(110, 60, 44), (1 - edge) * std::fabs(lit) * 0.9f);
          float speck = noise2(x * 1.3f, y * 1.3f, seed + 3) > 0.86f ? 0.1f : 0;
          return scale(c, 1 - speck);
        },
        1.0f);
  }
  return im;
}

static Img vinesTile(uint32_t seed) {
  Img im = brickTile(seed);
  Rng r(seed);
  // Dim the brick so the vines read as a separate layer.
  for (auto& c : im.px) {
    c.r *= 0.78f;
    c.g *= 0.8f;
    c.b *= 0.78f;
  }
  // A vine is a chain of 18 short capsules whose round ends overlap, so the curve has no gaps.
  // Both sine terms are zero at t = 0 and t = 1, so the ends stay exactly where given. The calls
  // below place ends at -3 and 53, outside the 50-pixel tile, so those stems run off its edges.
  auto vine = [&](float x0, float y0, float x1, float y1, float bend, float w) {
    int n = 18;
    for (int i = 0; i < n; ++i) {
      float t0 = float(i) / float(n), t1 = float(i + 1) / float(n);
      auto pt = [&](float t, float& x, float& y) {
        x = lerp(x0, x1, t) + std::sin(t * PI) * bend;
        y = lerp(y0, y1, t) + std::sin(t * PI * 2) * bend * 0.4f;
      };
      float ax, ay, bx, by;
      pt(t0, ax, ay);
      pt(t1, bx, by);
      paintAll(
          im, [=](float x, float y) { return sdCapsule(x, y, ax, ay, bx, by, w); },
          [](float, float y, float) { return mix(rgb(70, 120, 40), rgb(40, 80, 30), clamp01(y / 50)); });
    }
  };
  vine(-3, 8, 53, 40, 8, 2.2f);
  vine(10, -3, 42, 53, -9, 2.0f);
  vine(-3, 44, 30, -3, 6, 1.6f);
  for (int i = 0; i < 14; ++i) {
    // The four values are drawn from the generator in the order written: x, y, angle, length.
    // Reordering them, or adding a draw in between, changes every leaf from there on even with the
    // same seed.
    float lx = r.range(3, 47), ly = r.range(3, 47), a = r.range(0, 2 * PI), L = r.range(5, 8);
    float ca = std::cos(a), sa = std::sin(a);
    paintAll(
        im,
        [=](float x, float y) {
          // u runs along the leaf from its base at (lx, ly) and v across it. The ellipse is
          // centred half a length out, so the leaf grows away from that point. The colour function
          // repeats the same turn to darken towards the tip and to draw the pale midrib where v is
          // within half a pixel.
          float u = (x - lx) * ca + (y - ly) * sa, v = -(x - lx) * sa + (y - ly) * ca;
          return sdEllipse(u, v, L * 0.5f, 0, L * 0.55f, L * 0.28f);
        },
        [=](float x, float y, float) {
          float u = (x - lx) * ca + (y - ly) * sa;
          Col c = mix(rgb(120, 200, 70), rgb(50, 130, 40), clamp01(u / L));
          float v = -(x - lx) * sa + (y - ly) * ca;
          if (std::fabs(v) < 0.5f) c = rgb(170, 230, 120);
          return c;
        },
        1.0f);
  }
  return im;
}

static Img radialGlow(int w, int h, Col c, float power, float roundness = 1.0f) {
  Img im(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float dx = (float(x) + 0.5f - float(w) / 2.f) / (float(w) / 2.f),
            dy = (float(y) + 0.5f - float(h) / 2.f) / (float(h) / 2.f);
      // roundness 1 gives the ordinary distance from the centre; larger values make the glow
      // squarer. At (0.8, 0.8) of the half-size, roundness 1 gives 1.13, which is outside and
      // clear, while roundness 3 gives about 0.90 and still glows faintly. Non-square pictures get
      // a stretched glow.
      float d =
          std::pow(std::pow(std::fabs(dx), 2 * roundness) + std::pow(std::fabs(dy), 2 * roundness), 0.5f / roundness);
      float a = std::pow(clamp01(1 - d), power) * c.a;
      // Written straight into the pixels, so the colour has to be multiplied by alpha here. The
      // colour functions handed to paintAll return it unmultiplied.
      im.at(x, y) = {c.r * a, c.g * a, c.b * a, a};
    }
  return im;
}

// 44 pixels: the map sets a chapter's caption 80 pixels above the star's
// lower edge, and the caption must clear the current chapter's star, drawn
// 1.2 times as large and turning, so the star's points stay within 19.
static Img starPicture(bool lit) {
  Img im(44, 44);
  if (lit) composite(im, radialGlow(44, 44, rgb(255, 220, 110, 0.8f), 2.0f), 0, 0);
  // Adding 1 pulls the outline inwards, which helps keep the points within the limit given above.
  // The shadow and the stone both use this one shape, so they can't drift apart.
  Sdf f = [](float x, float y) { return sdStar(x, y, 22, 22.5f, 19.5f, 8.5f, 5, 0) + 1; };
  paintAll(
      im, [&](float x, float y) { return f(x - 1, y - 2); }, [](float, float, float) { return rgb(20, 10, 5, 0.45f); },
      3);
  litGem(im, f, lit ? rgb(255, 206, 40) : rgb(120, 116, 126), 10, 3.5f);
  if (lit) sparkle(im, 15, 14, 6.5f, 0.9f);
  return im;
}

// The three states share their geometry and differ in colours, in the strength of the highlight
// and in the halo of state 2. Swapping one picture for another therefore changes the light without
// moving the cross.
static Img gaugePicture(int state) {
  // state 0 empty, 1 lit (filling), 2 full
  Img im(50, 50);
  paintAll(
      im, [](float x, float y) { return sdCircle(x, y, 25, 25, 23); },
      [](float x, float y, float) { return mix(rgb(250, 226, 150), rgb(130, 80, 30), clamp01((x + y) / 90)); }, 1.2f);
  paintAll(
      im, [](float x, float y) { return sdCircle(x, y, 25, 25, 19.5f); },
      [state](float x, float y, float) {
        float l = clamp01(1 - std::hypot(x - 20, y - 18) / 26);
        Col base = state == 0 ? rgb(40, 36, 60) : (state == 1 ? rgb(160, 70, 20) : rgb(230, 150, 40));
        return mix(base, mix(base, rgb(255, 255, 255), 0.3f), l);
      },
      1.2f);
  Col xc = state == 0 ? rgb(100, 96, 120) : (state == 1 ? rgb(255, 200, 80) : rgb(255, 250, 220));
  for (int sd = -1; sd <= 1; sd += 2) {
    // sd = -1 runs from (14, 36) up to (36, 14) and sd = 1 from (14, 14) down to (36, 36), so the
    // two passes make the cross. The arrow heads sit at x = 37, on the right ends alone.
    Sdf arm = [sd](float x, float y) {
      return sdCapsule(x, y, 14, float(25 - sd * 11), 36, float(25 + sd * 11), 3.6f);
    };
    if (state == 2)
      paintAll(
          im, [&](float x, float y) { return arm(x, y) - 4; },
          [](float, float, float) { return rgb(255, 240, 160, 0.35f); }, 5);
    paintAll(
        im, arm, [xc](float, float y, float) { return mix(xc, scale(xc, 0.75f), clamp01((y - 14) / 22)); }, 1.2f);
    // Arrow heads at the corners.
    float hx = 37, hy = float(25 + sd * 12);
    paintAll(
        im,
        [=](float x, float y) {
          return sdPolygon(x, y, hx - 1, hy - float(sd * 1), 5.5f, 3, sd < 0 ? PI * 0.25f : PI * 0.75f);
        },
        [xc](float, float, float) { return xc; }, 1.2f);
  }
  glassHighlight(im, 20, 14, 8, state == 0 ? 0.25f : 0.45f);
  return im;
}

static Img scoreNumber(int v) {
  TextStyle st;
  st.size = 30;
  st.bold = 1.2f;
  st.top = rgb(255, 255, 230);
  st.bottom = rgb(255, 200, 60);
  st.outline = rgb(200, 90, 20);
  st.outlineWidth = 2;
  // A colour with zero alpha turns the text's shadow off, leaving the outline to set the digits
  // apart from the board.
  st.shadow = rgb(0, 0, 0, 0);
  return textImage(num(v), st);
}

static Img chainOverlay(int c) {
  Img im(50, 50);
  Col tint = gemColour(c);
  auto link = [&](float cx, float cy, float ang, bool flat) {
    float ca = std::cos(ang), sa = std::sin(ang);
    auto f = [=](float x, float y) {
      float u = (x - cx) * ca + (y - cy) * sa, v = -(x - cx) * sa + (y - cy) * ca;
      // A flat link is seen from its face: the absolute value turns the rounded box into a hollow
      // band reaching 1.4 pixels to each side of its outline. The other kind is seen edge-on as a
      // thin solid bar. Alternating the two makes the row read as a chain.
      if (flat) return std::fabs(sdBox(u, v, 0, 0, 5.5f, 3.2f, 3.2f)) - 1.4f;
      return sdBox(u, v, 0, 0, 5.5f, 1.2f, 1.2f);
    };
    paintAll(
        im, [&](float x, float y) { return f(x - 0.8f, y - 1.5f); },
        [](float, float, float) { return rgb(10, 8, 10, 0.45f); }, 2);
    paintAll(
        im, f,
        [&](float x, float y, float) {
          float k = clamp01(0.5f - ((x - cx) + (y - cy)) / 12);
          return mix(mix(rgb(70, 70, 84), tint, 0.25f), rgb(230, 232, 240), k);
        },
        1.1f);
  };
  // The six links are centred at 7.5, 14.5, 21.5, 28.5, 35.5 and 42.5 along the diagonal, seven
  // pixels apart. The second diagonal uses the same places mirrored and leaves out 28.5 and 21.5,
  // the two nearest the crossing; the first keeps all six.
  for (int i = 0; i < 6; ++i) {
    float t = (float(i) + 0.5f) / 6;
    link(4 + t * 42, 4 + t * 42, PI / 4, i % 2 == 0);
  }
  for (int i = 0; i < 6; ++i) {
    float t = (float(i) + 0.5f) / 6;
    if (i == 2 || i == 3) continue;  // the padlock covers the crossing
    link(46 - t * 42, 4 + t * 42, -PI / 4, i % 2 == 1);
  }
  return im;
}

static Img lockPicture() {
  Img im(50, 50);
  float cx = 25, cy = 29;
  // The max cuts the ring off below y = 25, leaving an arch. The body's top edge is at 24.5 and it
  // is painted afterwards, so it hides the cut ends.
  paintAll(
      im, [=](float x, float y) { return std::max(sdRing(x, y, cx, cy - 6, 6.5f, 1.8f), y - (cy - 4)); },
      [](float x, float, float) { return mix(rgb(230, 232, 240), rgb(110, 112, 130), clamp01((x - 18) / 14)); }, 1.1f);
  paintAll(
      im, [=](float x, float y) { return sdBox(x - 1, y - 2, cx, cy + 3, 9, 7.5f, 2.5f); },
      [](float, float, float) { return rgb(20, 10, 0, 0.45f); }, 2.5f);
  paintAll(
      im, [=](float x, float y) { return sdBox(x, y, cx, cy + 3, 9, 7.5f, 2.5f); },
      [=](float x, float y, float) {
        float k = clamp01(0.5f - ((x - cx) * 0.6f + (y - cy - 3)) / 14);
        return mix(rgb(170, 110, 20), rgb(255, 228, 120), k);
      },
      1.1f);
  paintAll(
      im,
      [=](float x, float y) {
        return smin(sdCircle(x, y, cx, cy + 1.5f, 2), sdBox(x, y, cx, cy + 5, 0.9f, 3, 0.5f), 1);
      },
      [](float, float, float) { return rgb(70, 40, 10); }, 1.1f);
  return im;
}

static Img shardFrame(int c, int f) {
  Img im(20, 20);
  // Frames 0 to 8 cover t from 0 to 1, so the strip has to be nine frames long. Over that time the
  // shard turns by 270 degrees, shrinks to 0.65 of its size and fades to an alpha of 0.3.
  float t = float(f) / 8.f;
  float ang = t * PI * 1.5f;
  float ca = std::cos(ang), sa = std::sin(ang);
  float sc = 1 - t * 0.35f;
  Sdf s = [=](float x, float y) {
    float u = ((x - 10) * ca + (y - 10) * sa) / sc, v = (-(x - 10) * sa + (y - 10) * ca) / sc;
    // Dividing the point by sc shrinks the triangle, but the distance then comes out in enlarged
    // units. Multiplying by sc turns it back into pixels, so the bevel and dark rim keep their
    // width as the shard gets smaller.
    return sdPoly(u, v, {{-6, -5}, {7, -2}, {-1, 7}}) * sc;
  };
  litGem(im, s, gemColour(c), 3, 2.0f, 1.0f - t * 0.7f);
  return im;
}

static Img chainLinkFrame(int f) {
  Img im(50, 50);
  // Dividing by 9, the number of frames, leaves the last frame at 8/9 of a turn, so the step back
  // to frame 0 is as large as the others and the spin loops. The squash also returns to 1 after a
  // full turn; it never drops below 0.35, so dividing by it is harmless.
  float t = float(f) / 9.f;
  float ang = t * PI * 2;
  float squash = 0.35f + 0.65f * std::fabs(std::cos(ang * 0.5f));
  float ca = std::cos(ang), sa = std::sin(ang);
  for (int k = 0; k < 2; ++k) {
    float ox = k == 0 ? -5 : 5, oy = k == 0 ? -3 : 3;
    Sdf ring = [=](float x, float y) {
      float u = (x - 25 - ox) * ca + (y - 25 - oy) * sa,
            v = (-(x - 25 - ox) * sa + (y - 25 - oy) * ca) / (k ? squash : 1);
      return std::fabs(sdBox(u, v, 0, 0, 6, 3.5f, 3.5f)) - 1.5f;
    };
    paintAll(
        im, ring,
        [](float x, float y, float) { return mix(rgb(240, 240, 250), rgb(90, 90, 110), clamp01((x + y - 30) / 40)); },
        1.1f);
  }
  return im;
}

// Activation frame f of n for bonus type t.
static Img bonusActivate(int t, int f, int n) {
  Img im(50, 50);
  // Activation plays from start to end, so u reaches exactly 1 in the last frame: of 11 frames,
  // frame 10 gives 10 / 10. Idle strips divide by n instead and stop one step short so they can
  // loop. The test avoids a division by zero for a strip of one frame.
  float u = n > 1 ? float(f) / float(n - 1) : 0;
  switch (t) {
    case 8: {  // lion roars: swells and flashes
      Img g = bonusIcon(8, 50, u);
      composite(im, radialGlow(50, 50, rgb(255, 230, 140, 0.9f * (1 - u * 0.5f)), 1.5f), 0, 0);
      // The icon grows to 1.3 times its size while the picture stays at 50 pixels. The medallion's
      // radius of 22 becomes 28.6, more than the 25 available, so the last frames are cut at the
      // borders.
      compositeScaled(im, g, 25, 25, 1 + u * 0.3f, 0, 1 - u * 0.4f);
      paintAll(
          im, [&](float x, float y) { return sdRing(x, y, 25, 25, 10 + u * 14, 2.5f * (1 - u) + 0.5f); },
          [&](float, float, float) { return rgb(255, 250, 220, 1 - u); }, 1.5f);
      break;
    }
    case 9: {  // fireball flying right with its trail behind
      // i = 0 is the fiery head at the centre with radius 11; each further puff lies 6.5 pixels
      // more to the left, smaller, redder and fainter. The flicker makes two whole turns over the
      // strip. The upright flame symbol is laid on its side on top of them.
      for (int i = 0; i < 6; ++i) {
        float x = 25 - float(i) * 6.5f, r = 11 - float(i) * 1.5f;
        float fl = std::sin(u * 2 * PI * 2 + float(i)) * 1.5f;
        paintAll(
            im, [&](float px, float py) { return sdCircle(px, py, x, 25 + fl, r); },
            [&](float, float, float) {
              return withA(mix(rgb(255, 220, 90), rgb(220, 50, 20), float(i) / 6.f), 0.85f - float(i) * 0.12f);
            },
            3.f);
      }
      Img sym(50, 50);
      drawSymbol(sym, 9, 25, 25, 1.05f, u);
      compositeScaled(im, sym, 25, 25, 1, PI / 2);
      break;
    }
    case 10: {  // tornado funnel spinning down a column
      for (int i = 0; i < 9; ++i) {
        float yy = 4 + float(i) * 5.2f;
        float w = 22 - float(i) * 2.0f;
        float off = std::sin(u * 2 * PI + float(i) * 0.8f) * 3;
        paintAll(
            im, [&](float x, float y) { return std::fabs(sdEllipse(x, y, 25 + off, yy, w, 3.2f)) - 1.3f; },
            [&](float x, float, float) {
              float k = std::fabs(std::sin((x - 25 - off) / w * 2 + u * 2 * PI * 2 + float(i)));
              return mix(rgb(150, 170, 210, 0.8f), rgb(250, 252, 255, 0.95f), k);
            },
            1.5f);
      }
      // The dust is seeded from the frame number: it jumps to new places in each frame but is the
      // same on each run. Nothing is shared between frames, so a strip can be built on any worker
      // thread.
      Rng r(uint64_t(f) + 3);
      for (int i = 0; i < 6; ++i) {
        float a = r.range(0, 2 * PI) + u * 6, rr = r.range(6, 20);
        float px = 25 + std::cos(a) * rr, py = r.range(8, 46);
        paintAll(
            im, [&](float x, float y) { return sdCircle(x, y, px, py, 1.6f); },
            [](float, float, float) { return rgb(120, 110, 100); });
      }
      break;
    }
    case 11: {  // star spinning with twinkles
      Img g = bonusIcon(11, 50, u);
      composite(im, radialGlow(50, 50, rgb(255, 240, 150, 0.6f), 2), 0, 0);
      // A fifth of a turn carries a five-pointed star onto itself, so this rotation can end there
      // without the star seeming to stop halfway between points.
      compositeScaled(im, g, 25, 25, 1, u * 2 * PI / 5);
      sparkle(im, 10 + 30 * u, 10, 5, 1 - u * 0.5f);
      sparkle(im, 40 - 25 * u, 40, 4, 0.5f + u * 0.5f);
      break;
    }
    case 12: {  // double axe chops: swing and shock ring
      Img sym(50, 50);
      drawSymbol(sym, 12, 25, 25, 1.1f, 0);
      // The axe swings from -0.7 to 0.7 radians about the middle of the cell and fades to half,
      // while the ring spreads from radius 8 to 24 and vanishes.
      compositeScaled(im, sym, 25, 25, 1, (u - 0.5f) * 1.4f, 1 - u * 0.5f);
      paintAll(
          im, [&](float x, float y) { return sdRing(x, y, 25, 25, 8 + u * 16, 2 * (1 - u) + 0.5f); },
          [&](float, float, float) { return rgb(255, 240, 200, 1 - u); }, 1.5f);
      break;
    }
    case 13: {  // axe swing
      Img sym(50, 50);
      drawSymbol(sym, 13, 25, 25, 1.1f, 0);
      compositeScaled(im, sym, 25, 25, 1, -0.9f + u * 1.6f);
      // The flash appears in the last frame alone, at the end of the swing from -0.9 to 0.7
      // radians, and so marks the blow.
      if (f == n - 1) sparkle(im, 34, 36, 8, 1);
      break;
    }
    default: {  // key turning
      Img sym(50, 50);
      drawSymbol(sym, 14, 25, 25, 1.1f, 0);
      // The key seems to turn because its picture is squeezed sideways. In the four-frame strip
      // the widths are 50, 43, 25 and 6; the minimum of 6 stops the last one from becoming zero,
      // which would leave nothing to draw. The next line centres the narrowed picture in the cell.
      Img sq = resize(sym, std::max(6, int(50 * std::fabs(std::cos(u * PI * 0.5f)) + 0.5f)), 50);
      composite(im, sq, 25 - float(sq.w) / 2.f, 0);
      sparkle(im, 25, 25, 4 + u * 8, u);
      break;
    }
  }
  return im;
}

// Indexed by gem type. Entries 0 to 7 are placeholders for types without a strip, and
// registerBoardArt reads 8 to 14. The count fixes the width of the output file: type 8 has 23 idle
// frames, so its strip is 1150 pixels wide.
static const int kIdleFrames[15] = {0, 0, 0, 0, 0, 0, 0, 0, 23, 11, 14, 23, 23, 21, 23};
// Indexed like the idle counts. The same number is passed to bonusActivate as n, so changing an
// entry spreads the motion over more or fewer frames rather than cutting it short.
static const int kActFrames[15] = {0, 0, 0, 0, 0, 0, 0, 0, 4, 11, 14, 14, 6, 4, 4};

static Img pointerPicture(bool small) {
  // The small pointer scales the outline but not the one-pixel margin, so the tip is at (1, 1) in
  // both sizes. The four extra pixels of width and height leave room for the dark edge and the
  // shadow.
  float s = small ? 0.7f : 1.0f;
  int w = int(30 * s) + 4, h = int(36 * s) + 4;
  Img im(w, h);
  std::vector<std::pair<float, float>> pts = {{1, 1},
                                              {1 + 24 * s, 1 + 20 * s},
                                              {1 + 14 * s, 1 + 22 * s},
                                              {1 + 19 * s, 1 + 32 * s},
                                              {1 + 14 * s, 1 + 34 * s},
                                              {1 + 9 * s, 1 + 24 * s},
                                              {1, 1 + 30 * s}};
  Sdf f = [&](float x, float y) { return sdPoly(x, y, pts); };
  paintAll(
      im, [&](float x, float y) { return f(x - 1.5f, y - 2) - 0.8f; },
      [](float, float, float) { return rgb(10, 5, 0, 0.5f); }, 2.5f);
  // The dark shape is 1.2 pixels larger than the arrow and the gold one painted over it 0.6
  // smaller, which leaves a border of about 1.8 pixels all around.
  paintAll(
      im, [&](float x, float y) { return f(x, y) - 1.2f; }, [](float, float, float) { return rgb(70, 36, 12); }, 1.1f);
  paintAll(
      im, [&](float x, float y) { return f(x, y) + 0.6f; },
      [&](float x, float y, float) { return mix(rgb(255, 244, 190), rgb(236, 170, 50), clamp01((x + y) / (40 * s))); },
      1.1f);
  return im;
}

Img boardPiece(const std::string& name, int c) {
  // The seeds 5 and 9 are the ones registerBoardArt uses for the brick and armour files, so
  // illustrations show the very same tiles. The colour c matters for the chain alone.
  if (name == "brick") return brickTile(5);
  if (name == "vines") return vinesTile(9);
  if (name == "chain") return chainOverlay(c);
  if (name == "lock") return lockPicture();
  // Any other name, not just "pane", ends up here and gives a plain translucent square, so a
  // misspelt name shows as a pane instead of failing.
  Img im(50, 50);
  paintAll(
      im, [](float x, float y) { return sdBox(x, y, 25, 25, 24, 24, 3); },
      [](float, float, float) { return rgb(40, 44, 78, 0.75f); });
  return im;
}

// Returns the gauge at its native 50 pixels; the files written below hold it reduced to 38.
Img gaugeImage(int state) { return gaugePicture(state); }

void registerBoardArt() {
  // Jobs may run after this function has returned, so each one captures the folder name and its
  // loop value by copy. The frame functions inside a job can use references, because strip
  // finishes with them before the job ends.
  const std::string G = "graphics/";
  addJob(G + "pointer", [G] { savePng(G + "pointer.png", pointerPicture(false)); });
  addJob(G + "pointersmall", [G] { savePng(G + "pointersmall.png", pointerPicture(true)); });
  addJob(G + "gems", [G] { savePng(G + "gems.png", strip(14, 50, 50, [](int i) { return gemPicture(i + 1, 0); })); });
  addJob(G + "chainstrip",
         [G] { savePng(G + "chainstrip.png", strip(7, 50, 50, [](int i) { return chainOverlay(i + 1); })); });
  addJob(G + "lock", [G] { savePng(G + "lock.png", lockPicture()); });
  addJob(G + "cell", [G] {
    // The picture is a frame 1.8 pixels thick, made by taking the absolute distance to the box's
    // outline, and its middle stays transparent. The light and dark halves meet along the diagonal
    // from top right to bottom left, where k = 0.5.
    Img im(52, 52);
    // A thin bevel: light top-left, shade bottom-right, open middle.
    paintAll(
        im, [](float x, float y) { return std::fabs(sdBox(x, y, 26, 26, 25.5f, 25.5f, 3)) - 0.9f; },
        [](float x, float y, float) {
          float k = clamp01((x + y) / 104.f);
          return mix(rgb(255, 250, 235, 0.55f), rgb(40, 24, 20, 0.55f), smooth(0.35f, 0.65f, k));
        });
    savePng(G + "cell.png", im);
  });
  addJob(G + "cellrightside", [G] {
    Img im(4, 52);
    for (int y = 0; y < 52; ++y)
      for (int x = 0; x < 4; ++x) {
        // The shadow weakens away from the cell: alpha is 0.45, 0.35, 0.25 and 0.15 across the
        // four columns. The pixel is written directly, so its colour is multiplied by that alpha.
        // The bottom strip does the same by rows.
        float a = 0.45f - float(x) * 0.1f;
        im.at(x, y) = {0.1f * a, 0.06f * a, 0.05f * a, a};
      }
    savePng(G + "cellrightside.png", im);
  });
  addJob(G + "cellbottom", [G] {
    Img im(52, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 52; ++x) {
        float a = 0.45f - float(y) * 0.1f;
        im.at(x, y) = {0.1f * a, 0.06f * a, 0.05f * a, a};
      }
    savePng(G + "cellbottom.png", im);
  });
  addJob(G + "cellcorner", [G] {
    Img im(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) {
        // Using the larger of x and y makes the alpha fall in square steps from 0.5 to 0.2, so the
        // fade runs outwards both ways and continues those of the side and bottom strips.
        float a = 0.5f - float(std::max(x, y)) * 0.1f;
        im.at(x, y) = {0.1f * a, 0.06f * a, 0.05f * a, a};
      }
    savePng(G + "cellcorner.png", im);
  });
  addJob(G + "cellpane", [G] {
    Img im(52, 52);
    paintAll(
        im, [](float x, float y) { return sdBox(x, y, 26, 26, 25, 25, 3); },
        [](float x, float y, float) {
          float n = fbm(x * 0.1f, y * 0.1f, 11, 3);
          Col c = mix(rgb(40, 44, 78), rgb(70, 72, 112), n);
          float l = clamp01(1 - (x + y) / 60.f);
          c = mix(c, rgb(140, 140, 190), l * 0.3f);
          c.a = 0.72f;
          return c;
        });
    savePng(G + "cellpane.png", im);
  });
  addJob(G + "brick", [G] { savePng(G + "brick.png", brickTile(5)); });
  addJob(G + "brickparticle", [G] {
    Img im(18, 14);
    paintAll(
        im,
        [](float x, float y) {
          return sdPoly(x, y, {{1, 3}, {15, 1}, {17, 10}, {6, 13}, {1, 9}});
        },
        [](float x, float y, float) { return mix(rgb(226, 152, 108), rgb(150, 80, 56), clamp01((x + y) / 28)); }, 1.1f);
    savePng(G + "brickparticle.png", im);
  });
  addJob(G + "armour", [G] { savePng(G + "armour.png", vinesTile(9)); });
  // Builds one leaf with its midrib at a given size and angle, reaching 0.45 of the size from the
  // centre so that it fits when turned. It is a local, so the jobs that use it capture a copy.
  auto leaf = [](int size, float ang) {
    Img im(size, size);
    float c = float(size) / 2.f, L = float(size) * 0.45f, ca = std::cos(ang), sa = std::sin(ang);
    paintAll(
        im,
        [=](float x, float y) {
          float u = (x - c) * ca + (y - c) * sa, v = -(x - c) * sa + (y - c) * ca;
          return sdEllipse(u, v, 0, 0, L, L * 0.5f);
        },
        [=](float x, float y, float) {
          float v = -(x - c) * sa + (y - c) * ca;
          Col col = mix(rgb(130, 210, 80), rgb(50, 120, 40), clamp01((x + y) / float(2 * size)));
          if (std::fabs(v) < 0.6f) col = rgb(180, 236, 130);
          return col;
        },
        1.1f);
    return im;
  };
  addJob(G + "armourparticle", [G, leaf] {
    Img im(24, 24);
    composite(im, leaf(16, 0.5f), 0, 2);
    composite(im, leaf(16, 2.2f), 8, 6);
    savePng(G + "armourparticle.png", im);
  });
  addJob(G + "armourparticle2", [G, leaf] { savePng(G + "armourparticle2.png", leaf(12, 0.8f)); });
  addJob(G + "cursor", [G] {
    Img im(58, 58);
    composite(im, radialGlow(58, 58, rgb(255, 220, 120, 0.35f), 1.2f, 3), 0, 0);
    paintAll(
        im, [](float x, float y) { return std::fabs(sdBox(x, y, 29, 29, 26, 26, 6)) - 2.2f; },
        [](float x, float y, float) { return mix(rgb(255, 248, 200), rgb(230, 150, 30), clamp01((x + y) / 116)); },
        1.1f);
    for (int i = 0; i < 4; ++i) {
      // The two low bits of i pick the corner: 0 is (6, 6), 1 is (52, 6), 2 is (6, 52) and 3 is
      // (52, 52).
      float cx = (i & 1) ? 52 : 6, cy = (i & 2) ? 52 : 6;
      sparkle(im, cx, cy, 5.5f, 0.95f);
    }
    savePng(G + "cursor.png", im);
  });
  addJob(G + "bonushighlight",
         [G] { savePng(G + "bonushighlight.png", radialGlow(50, 50, rgb(255, 214, 110, 0.85f), 1.4f, 2.5f)); });
  addJob(G + "bonushighlightmid",
         [G] { savePng(G + "bonushighlightmid.png", radialGlow(44, 44, rgb(255, 246, 200, 0.9f), 2.2f, 1.5f)); });
  addJob(G + "diagonalmask", [G] {
    // Marked part: a hard-edged disc; everything else exactly transparent black.
    Img im(50, 50);
    // The pixels are set by a plain test at their centres, radius 17, instead of through paintAll,
    // which would blend the edge and leave partly marked pixels.
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 50; ++x)
        if (std::hypot(float(x) + 0.5f - 25, float(y) + 0.5f - 25) <= 17) im.at(x, y) = {1, 1, 1, 1};
    savePng(G + "diagonalmask.png", im);
  });
  // The range matches the filled entries of the two frame tables; a new type needs a count in
  // both, a medallion colour, a symbol and an activation case. Otherwise it falls into the
  // defaults and is drawn as a key.
  for (int t = 8; t <= 14; ++t) {
    addJob(G + "bonus" + num(t) + "idle", [G, t] {
      int n = kIdleFrames[t];
      savePng(G + "bonus" + num(t) + "idle.png",
              strip(n, 50, 50, [&](int i) { return gemPicture(t, float(i) / float(n)); }));
    });
    addJob(G + "bonus" + num(t) + "activate", [G, t] {
      int n = kActFrames[t];
      savePng(G + "bonus" + num(t) + "activate.png", strip(n, 50, 50, [&](int i) { return bonusActivate(t, i, n); }));
    });
  }
  // Each colour gets four files. Inside its gem the creature is 30 pixels in a 50-pixel frame;
  // once free it falls and runs in frames of 80. The phase is i / 23 in all three creature strips,
  // so a change of frame count must be made in the divisor too.
  for (int c = 1; c <= 7; ++c) {
    addJob(G + "munchkin" + num(c), [G, c] {
      savePng(G + "munchkin" + num(c) + ".png",
              strip(23, 50, 50, [&](int i) { return munchkinInGem(c, float(i) / 23.f); }));
    });
    addJob(G + "munchkin" + num(c) + "falling", [G, c] {
      savePng(G + "munchkin" + num(c) + "falling.png",
              strip(23, 80, 80, [&](int i) { return munchkinPicture(c, 80, float(i) / 23.f, 1); }));
    });
    addJob(G + "munchkin" + num(c) + "running", [G, c] {
      savePng(G + "munchkin" + num(c) + "running.png",
              strip(23, 80, 80, [&](int i) { return munchkinPicture(c, 80, float(i) / 23.f, 2); }));
    });
    // The nine frames match the divisor of 8 in shardFrame; with more, t would pass 1 and the
    // shard would go on shrinking and fading beyond its end state.
    addJob(G + "shard" + num(c), [G, c] {
      savePng(G + "shard" + num(c) + ".png", strip(9, 20, 20, [&](int i) { return shardFrame(c, i); }));
    });
  }
  // The gauge is centred 27 pixels down the heads-up panel, which ends at 46,
  // above the top frame of ten-row boards: 38 pixels keep it inside.
  addJob(G + "xinactive", [G] { savePng(G + "xinactive.png", resize(gaugePicture(0), 38, 38)); });
  addJob(G + "xactive1", [G] { savePng(G + "xactive1.png", resize(gaugePicture(1), 38, 38)); });
  addJob(G + "xactive2", [G] { savePng(G + "xactive2.png", resize(gaugePicture(2), 38, 38)); });
  addJob(G + "particlering", [G] {
    Img im(64, 64);
    paintAll(
        im, [](float x, float y) { return sdRing(x, y, 32, 32, 25, 5); },
        [](float x, float y, float) {
          // Distance from the middle of the band, in units of 6 pixels. Alpha is 1 in the middle
          // and 1 - 25 / 36, about 0.31, at the nominal edge 5 pixels away, so the ring looks soft
          // on both sides.
          float d = std::fabs(std::hypot(x - 32, y - 32) - 25) / 6;
          return Col{1, 0.97f, 0.85f, 1 - d * d};
        },
        2.f);
    savePng(G + "particlering.png", im);
  });
  addJob(G + "particle6", [G] {
    Img im(20, 20);
    composite(im, radialGlow(20, 20, rgb(255, 255, 255, 0.7f), 2.5f), 0, 0);
    sparkle(im, 10, 10, 9.5f, 1);
    savePng(G + "particle6.png", im);
  });
  addJob(G + "particle7", [G] { savePng(G + "particle7.png", radialGlow(14, 14, rgb(255, 250, 230, 1), 1.6f)); });
  addJob(G + "particle8", [G] {
    Img im = radialGlow(16, 16, rgb(255, 230, 150, 1), 2.2f);
    composite(im, radialGlow(16, 16, rgb(255, 255, 255, 1), 6), 0, 0, 1, true);
    savePng(G + "particle8.png", im);
  });
  // One file for each listed value; 90 is not among them, so no picture exists for it. A new score
  // amount has to be added here before it can be shown this way.
  for (int v : {10, 20, 30, 40, 50, 60, 70, 80, 100})
    addJob(G + "score" + num(v), [G, v] { savePng(G + "score" + num(v) + ".png", scoreNumber(v)); });
  addJob(G + "particlechainlink", [G] { savePng(G + "particlechainlink.png", strip(9, 50, 50, chainLinkFrame)); });
  addJob(G + "starinactive", [G] { savePng(G + "starinactive.png", starPicture(false)); });
  addJob(G + "staractive", [G] { savePng(G + "staractive.png", starPicture(true)); });
}

}  // namespace gen
