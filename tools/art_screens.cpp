// Pictures of the screens: backgrounds, title, loading screen, book, map,
// dialogs, labels with their words, hint pages, instructions, heads-up
// panel, buttons, sliders and the start-up splashes. Depends on art.h.
#include <cstdio>

#include "art.h"

namespace gen {

namespace {

// Short name for the number-to-text conversion that the file names, captions and fault messages
// below rely on.
std::string num(int v) { return std::to_string(v); }

// Indexed by chapter number: 1 to 10 are the chapters in the order of the map's markers, and 0
// belongs to the opening page. framedChapter prints an entry on its ribbon through fittedWord with
// 400 pixels of room, so a longer name is set smaller.
const char* kChapterNames[11] = {"Quillomar",      "Thimble Hollow",    "Bellflower Meadows", "The Ember Mill",
                                 "Glimmermere",    "Tallowick Market",  "The Whispering Fen", "Frostcap Heights",
                                 "Owlstone Tower", "The Sunken Garden", "The Grey Keep"};

// Crops a picture to its visible pixels plus a margin.
Img trimmed(const Img& im, int margin) {
  // The bounds start inverted, the low ones at the picture's size and the high ones at -1, so the
  // first visible pixel sets all four and x1 is still -1 after the loop when nothing was visible.
  int x0 = im.w, y0 = im.h, x1 = -1, y1 = -1;
  for (int y = 0; y < im.h; ++y)
    for (int x = 0; x < im.w; ++x)
      if (im.at(x, y).a > 0.004f) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  // Without this a fully transparent picture would reach crop with the inverted bounds and ask for
  // a negative size.
  if (x1 < 0) return im;
  // The bounds are inclusive, hence the + 1: visible columns 10..19 with a margin of 1 crop from x
  // = 9 over 12 columns. When pixels touch the picture's edge the rectangle starts outside it, at
  // -margin, so this relies on crop accepting such a rectangle.
  return crop(im, x0 - margin, y0 - margin, x1 - x0 + 1 + 2 * margin, y1 - y0 + 1 + 2 * margin);
}

// Trimming makes the middle of the result the middle of what is seen, outline and shadow included.
// centred and the game's own centring then place the word by its ink rather than by the text box
// it was drawn in.
Img word(const std::string& s, const TextStyle& st) { return trimmed(textImage(s, st), 1); }

// A heading that fits a width: the size shrinks until it does.
Img fittedWord(const std::string& s, TextStyle st, float maxW) {
  while (st.size > 10 && textWidth(s, st.size, st.bold) + 2 * st.outlineWidth + 8 > maxW) st.size -= 1;
  // The loop stops at size 10 whether or not the text fits, so a very long word can still come out
  // wider than maxW. Only the size shrinks; outline, boldness and shadow keep the values worked
  // out for the starting size. The 8 pixels in the test are slack at the sides.
  return word(s, st);
}

// cx and cy name the point where the middle of src lands, which is how the layout coordinates
// below are given. An odd size gives a half-pixel corner: a picture 95 wide centred at 400 starts
// at 352.5.
void centred(Img& dst, const Img& src, float cx, float cy, float alpha = 1) {
  composite(dst, src, cx - float(src.w) / 2.f, cy - float(src.h) / 2.f, alpha);
}

// Paints just the blurred shape of src; the caller has to draw src itself afterwards, as logo
// does, or the glow would lie over it. The copy gets a border of 2r on each side first so the blur
// has room to fade out: with r = 12 it grows by 48 pixels each way and src sits 24 pixels in.
void glowUnder(Img& im, const Img& src, float cx, float cy, Col c, float r) {
  Img pad(src.w + int(r * 4), src.h + int(r * 4));
  composite(pad, src, r * 2, r * 2);
  centred(im, shadowOf(pad, r, c), cx, cy);
}

// Outline, glow, shadow and quill stroke are fractions of size, so the logos on the title (92),
// the opening page (96) and the loading screen (110) keep the same proportions. The 20-pixel
// border round the word is fixed, though, and has to hold the glow at the largest size used.
Img logo(float size) {
  TextStyle st = headingStyle(size);
  st.top = rgb(255, 250, 220);
  st.bottom = rgb(250, 180, 60);
  st.outline = rgb(110, 40, 30);
  st.outlineWidth = size * 0.06f;
  st.bold = size * 0.03f;
  st.shadowDx = st.shadowDy = size * 0.05f;
  st.shadowBlur = size * 0.06f;
  Img w = word("Quillomar", st);
  Img out(w.w + 40, w.h + 40);
  glowUnder(out, w, float(out.w) / 2.f, float(out.h) / 2.f, rgb(255, 220, 140, 0.7f), size * 0.12f);
  centred(out, w, float(out.w) / 2.f, float(out.h) / 2.f);
  // A quill stroke under the name.
  float y = float(out.h) * 0.86f;
  paintAll(
      out,
      [&](float x, float yy) {
        // The stroke is thickest in the middle and thins toward its ends: at size 100 the
        // half-thickness is 2.5 at x = 0.5 w and 1.3 at x = 0.2 w and 0.8 w, where the bracket
        // falls to 0.52. It also rises by 4 pixels to the right.
        return sdCapsule(x, yy, float(out.w) * 0.2f, y, float(out.w) * 0.8f, y - size * 0.04f,
                         size * 0.025f * (1 - std::fabs(x / float(out.w) - 0.5f) * 1.6f));
      },
      [](float, float, float) { return rgb(255, 230, 150); }, 1.2f);
  return out;
}

// A rectangle of a picture that something the game draws over it needs clear.
struct Area {
  float x0, y0, x1, y1;
  // The comparisons are strict, so areas that merely share an edge do not count as meeting: 0..10
  // and 10..20 are clear of each other. Both areas need x0 < x1 and y0 < y1 for this to hold.
  bool hits(const Area& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  // The circle is tested as its bounding square, so a shape passing diagonally by a corner can be
  // refused although the circle itself would clear it.
  bool hits(float cx, float cy, float r) const { return hits(Area{cx - r, cy - r, cx + r, cy + r}); }
};

// An empty list gives false, which lets decorate place its first piece anywhere when no area was
// passed in.
bool hitsAny(const std::vector<Area>& areas, float cx, float cy, float r) {
  for (const Area& a : areas)
    if (a.hits(cx, cy, r)) return true;
  return false;
}

// Gems and munchkins scattered as decoration, each placed away from the
// others and from the areas kept clear (a button the game draws on the
// picture); one that finds no place is left out.
void decorate(Img& im, uint32_t seed, int count, float x0, float y0, float x1, float y1,
              std::vector<Area> keepClear = {}) {
  // One generator feeds the type, scale, kind, phase, rotation and position in this order. Adding,
  // dropping or moving a draw changes the pieces that follow for the same seed, and so the
  // finished pictures.
  Rng r(seed);
  for (int i = 0; i < count; ++i) {
    const int t = r.irange(1, 7);
    const float s = r.range(0.8f, 1.6f);
    const bool munchkin = r.uni() < 0.35f;
    const float phase = r.uni(), rot = r.range(-0.4f, 0.4f);
    // The radius approximates half the size of the piece as drawn. Positions are drawn for its
    // centre, so the piece can reach this far beyond the x0..x1, y0..y1 rectangle, and callers
    // leave that much room.
    const float radius = (munchkin ? 30.f : 25.f) * s;
    float x = r.range(x0, x1), y = r.range(y0, y1);
    // Up to 50 new places are drawn after the first. The limit matters because a crowded rectangle
    // may have no free place left, and the loop would then not end.
    for (int tries = 0; tries < 50 && hitsAny(keepClear, x, y, radius); ++tries) {
      x = r.range(x0, x1);
      y = r.range(y0, y1);
    }
    // The loop also ends when its tries run out, so the last place has to be tested again before
    // it is used.
    if (hitsAny(keepClear, x, y, radius)) continue;
    // keepClear was passed by value, so this adds to a private copy. The recorded square is a
    // fifth smaller than the one tested, letting neighbours overlap slightly: two gems of scale 1
    // need centres 45 pixels apart in x or y (20 recorded plus 25 tested), not 50.
    keepClear.push_back({x - radius * 0.8f, y - radius * 0.8f, x + radius * 0.8f, y + radius * 0.8f});
    Img g = munchkin ? munchkinPicture(t, 60, phase, 0) : gemPicture(t, 0, 0.8f);
    compositeScaled(im, g, x, y, s, rot);
  }
}

// The arrow of the story book's pages (95 x 40 at (351, 507)) with a margin.
const Area kBookArrow{330, 492, 470, 562};

// Transparent rows added above and below a picture, which moves its visible
// part within a centred handle.
Img padded(const Img& im, int top, int bottom) {
  // In a handle centred on the picture the visible part moves down by (top - bottom) / 2. The
  // full-screen label passes 14 and 0 and so sits 7 pixels lower.
  Img out(im.w, im.h + top + bottom);
  composite(out, im, 0, float(top));
  return out;
}

// Horizontal planks of 120 rows each, five of them on a 600-pixel table. The same seed gives the
// same grain.
Img woodTable(int w, int h, uint32_t seed) {
  Img im(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The noise changes 12.5 times faster down the picture than across it, which stretches its
      // features sideways into wood grain.
      float n = fbm(float(x) * 0.004f, float(y) * 0.05f, seed, 5);
      float grainv = std::sin((float(y) * 0.09f + n * 9) * 2.0f) * 0.5f + 0.5f;
      Col c = mix(rgb(96, 56, 32), rgb(140, 86, 48), grainv * 0.6f + n * 0.4f);
      int plank = y / 120;
      // Overrides the grain on the first two rows of a plank to draw the seam; the plank's tone
      // below still applies to it.
      if (y % 120 < 2) c = rgb(50, 28, 16);
      // The noise is sampled by plank number alone, so a whole plank shares one brightness and
      // differs a little from its neighbours.
      c = scale(c, 0.9f + 0.1f * noise2(float(plank) * 3.f, 1, seed));
      im.at(x, y) = c;
    }
  vignette(im, 0.6f, 0.3f);
  return im;
}

// The open book: one large dark page for white text (x 230..600).
Img bookOpen() {
  // Painted from the bottom up: table, shadow, cover, page edges, page, border, ornaments. A later
  // layer hides what it overlaps, so the order here is part of the picture.
  Img im = woodTable(800, 600, 41);
  // Shared by the shadow and the page so their outlines agree. It spans x 200..630 and y 20..580,
  // centred at (415, 300) rather than in the middle of the screen.
  auto pageBox = [](float x, float y) { return sdBox(x, y, 415, 300, 215, 280, 10); };
  // Cover and shadow.
  centred(im,
          shadowOf(
              [&] {
                Img s(800, 600);
                fillShape(s, pageBox, rgb(0, 0, 0));
                return s;
              }(),
              12, rgb(0, 0, 0, 0.7f)),
          408, 312);
  // The cover reaches 13 pixels beyond the page at the sides and 12 at top and bottom, so a rim of
  // it stays visible once the page is painted over it.
  paintAll(
      im, [](float x, float y) { return sdBox(x, y, 415, 300, 228, 292, 14); },
      [](float x, float y, float) {
        float n = fbm(x * 0.03f, y * 0.03f, 5, 4);
        return mix(rgb(110, 30, 36), rgb(150, 48, 50), n);
      });
  // Page edges on the left, as if the book lay open.
  for (int i = 0; i < 6; ++i)
    paintAll(
        im,
        [i](float x, float y) {
          return sdBox(x, y, 415 - float(i) * 1.5f, 300, 218 - float(i) * 0.5f, 283 - float(i) * 0.6f, 10);
        },
        [i](float, float, float) { return i % 2 ? rgb(226, 210, 176) : rgb(196, 178, 140); });
  paintAll(im, pageBox, [](float x, float y, float d) {
    float n = fbm(x * 0.01f, y * 0.01f, 9, 5);
    Col c = mix(rgb(26, 30, 62), rgb(44, 48, 92), n);
    // d is negative inside the shape, so -d is the depth from the page's edge in pixels. The
    // colour is half darkened at the rim and reaches its full value 40 pixels in.
    float edge = smooth(0, 40, -d);
    c = mix(rgb(14, 16, 36), c, 0.5f + 0.5f * edge);
    // A soft light from the top left.
    float l = clamp01(1 - std::hypot(x - 300, y - 120) / 600);
    return mix(c, rgb(80, 86, 140), l * 0.25f);
  });
  // Gold border and corner flourishes.
  paintAll(
      im, [](float x, float y) { return std::fabs(sdBox(x, y, 415, 300, 200, 265, 8)) - 1.3f; },
      [](float x, float y, float) { return mix(rgb(230, 190, 90), rgb(170, 120, 40), clamp01((x + y) / 1400)); });
  // The two low bits of i choose the corner: bit 0 picks the right side and bit 1 the bottom,
  // giving (230, 50), (600, 50), (230, 550) and (600, 550).
  for (int i = 0; i < 4; ++i) {
    float cx = (i & 1) ? 600 : 230, cy = (i & 2) ? 550 : 50;
    paintAll(
        im, [=](float x, float y) { return sdStar(x, y, cx, cy, 13, 4, 4, 0); },
        [](float, float, float) { return rgb(240, 200, 100); }, 1.1f);
    paintAll(
        im, [=](float x, float y) { return sdRing(x, y, cx, cy, 8, 1); },
        [](float, float, float) { return rgb(240, 200, 100); });
  }
  // Flourishes either side of the page's heading line (headings centred on
  // x 410..414 at about y 87, none wider than 190 pixels).
  for (int sd = -1; sd <= 1; sd += 2) {
    // The lines run from 292 out to 246 on the left and from 532 to 578 on the right, with a dot 6
    // pixels nearer the heading. A 190-pixel heading centred between 410 and 414 spans at most
    // 315..509, which leaves 15 pixels to the dots' edges at 300 and 524.
    const float inner = float(412 + sd * 120), outer = float(412 + sd * 166), y = 87;
    paintAll(
        im,
        [=](float x, float yy) {
          // t runs from 0 at the inner end to 1 at the outer end on both sides, because the
          // divisor changes sign together with the numerator. The line is thickest at t = 0.45,
          // with a radius of 2, and tapers to about 0.8 at the outer tip.
          float t = clamp01((x - inner) / (outer - inner));
          return sdCapsule(x, yy, inner, y, outer, y, 0.6f + 1.4f * (1 - std::fabs(t - 0.45f) * 1.6f));
        },
        [](float x, float, float) {
          return mix(rgb(240, 200, 100), rgb(200, 150, 60), clamp01(std::fabs(x - 412) / 170));
        },
        1.1f);
    paintAll(
        im, [=](float x, float yy) { return sdStar(x, yy, outer + float(sd * 7), y, 7, 2.2f, 4, 0); },
        [](float, float, float) { return rgb(240, 200, 100); }, 1.1f);
    paintAll(
        im, [=](float x, float yy) { return sdCircle(x, yy, inner - float(sd * 6), y, 2); },
        [](float, float, float) { return rgb(240, 200, 100); }, 1.1f);
  }
  // Ribbon bookmark.
  paintAll(
      im,
      [](float x, float y) {
        return sdPoly(x, y, {{560, 560}, {580, 560}, {580, 598}, {570, 588}, {560, 598}});
      },
      [](float, float, float) { return rgb(190, 40, 50); }, 1.1f);
  // A few faint stars in the page.
  Rng r(13);
  // The largest star has a radius of 1.4, and with its soft edge fits the 6-pixel box given to
  // paint. Keeping the box that small avoids going over the whole picture forty times.
  for (int i = 0; i < 40; ++i) {
    float x = r.range(230, 600), y = r.range(40, 560), s = r.range(0.6f, 1.4f);
    paint(
        im, x - 3, y - 3, x + 3, y + 3, [=](float px, float py) { return sdCircle(px, py, x, y, s); },
        [](float, float, float) { return rgb(200, 210, 255, 0.35f); }, 1.2f);
  }
  return im;
}

// A ribbon with two folded, notched tails behind a flat band. The band sits above the picture's
// middle, at 0.45 of the height, so words meant to be centred on it have to be placed a little
// above the ribbon's own centre.
Img ribbonBanner(int w, int h, Col c) {
  Img im(w, h);
  float m = float(h) * 0.22f;
  for (int sd = -1; sd <= 1; sd += 2) {
    // Chosen so the tail tips land exactly on the picture's edges. For 520 x 110, m is 24.2 and
    // the left ex 29: the tail spans x 0..82 with its notch at 24, and the band painted next
    // starts at 53, hiding the tail's inner end.
    float ex = sd < 0 ? m * 1.2f : float(w) - m * 1.2f;
    paintAll(
        im,
        [=](float x, float y) {
          return sdPoly(x, y,
                        {{ex - float(sd) * m * 2.2f, float(h) * 0.22f},
                         {ex + float(sd) * m * 1.2f, float(h) * 0.22f},
                         {ex + float(sd) * m * 0.2f, float(h) * 0.55f},
                         {ex + float(sd) * m * 1.2f, float(h) * 0.92f},
                         {ex - float(sd) * m * 2.2f, float(h) * 0.92f}});
        },
        [c](float, float, float) { return scale(c, 0.7f); }, 1.1f);
  }
  paintAll(
      im,
      [=](float x, float y) {
        // The band covers 0.09 to 0.81 of the height while the tails run from 0.22 to 0.92, so
        // they show below it as if folded behind.
        return sdBox(x, y, float(w) / 2.f, float(h) / 2.f - float(h) * 0.05f, float(w) / 2.f - m * 2.2f,
                     float(h) * 0.36f, 4);
      },
      [=](float, float y, float) {
        return mix(mix(c, rgb(255, 255, 255), 0.2f), scale(c, 0.8f), clamp01(y / float(h)));
      },
      1.1f);
  return im;
}

Img slider() {
  // Rim, channel and gold outline only; the knob is the separate picture made by dot, saved by the
  // same job.
  Img im(280, 24);
  paintAll(
      im, [](float x, float y) { return sdBox(x, y, 140, 12, 138, 8, 8); },
      [](float, float y, float) { return mix(rgb(60, 40, 30), rgb(120, 90, 60), clamp01(y / 24)); }, 1.2f);
  paintAll(
      im, [](float x, float y) { return sdBox(x, y, 140, 12, 134, 4.5f, 4.5f); },
      [](float x, float, float) { return mix(rgb(30, 30, 60), rgb(90, 70, 150), x / 280); }, 1.2f);
  paintAll(
      im, [](float x, float y) { return std::fabs(sdBox(x, y, 140, 12, 138, 8, 8)) - 0.8f; },
      [](float, float, float) { return rgb(230, 190, 100); });
  return im;
}

Img dot() {
  Img im(26, 26);
  paintAll(
      im, [](float x, float y) { return sdCircle(x, y, 14, 15, 11); },
      [](float, float, float) { return rgb(0, 0, 0, 0.4f); }, 3);
  paintAll(
      im, [](float x, float y) { return sdCircle(x, y, 13, 13, 11); },
      [](float x, float y, float) {
        // The highlight is centred up and left of the ball's middle, at (9, 8), and fades to the
        // dark colour over 16 pixels, which makes the disc look round.
        float l = clamp01(1 - std::hypot(x - 9, y - 8) / 16);
        return mix(rgb(170, 100, 20), rgb(255, 240, 170), l);
      },
      1.2f);
  return im;
}

// Both versions share size, frame and channel, so the full and the empty bar line up pixel for
// pixel; only the colouring of the channel differs.
Img loadingBar(bool empty) {
  Img im(420, 26);
  paintAll(
      im, [](float x, float y) { return sdBox(x, y, 210, 13, 208, 11, 11); },
      [](float, float y, float) { return mix(rgb(50, 30, 24), rgb(100, 70, 50), clamp01(y / 26)); }, 1.2f);
  if (!empty)
    paintAll(
        im, [](float x, float y) { return sdBox(x, y, 210, 13, 203, 7, 7); },
        [](float x, float y, float) {
          Col c = mix(rgb(255, 210, 80), rgb(220, 110, 30), clamp01(y / 20));
          // Faint stripes about 31 pixels apart (2 pi / 0.2) that add at most 12 percent white to
          // the fill.
          float band = 0.5f + 0.5f * std::sin(x * 0.2f);
          return mix(c, rgb(255, 255, 255), band * 0.12f);
        },
        1.2f);
  else
    paintAll(
        im, [](float x, float y) { return sdBox(x, y, 210, 13, 203, 7, 7); },
        [](float, float, float) { return rgb(30, 24, 40); }, 1.2f);
  paintAll(
      im, [](float x, float y) { return std::fabs(sdBox(x, y, 210, 13, 208, 11, 11)) - 1; },
      [](float, float, float) { return rgb(240, 200, 110); });
  return im;
}

// The flag changes only the noise seed, so the two rolls share one shape but have different
// stains.
Img scrollRoll(bool top) {
  Img im(440, 50);
  // Parchment wound on a rod, with wooden knobs at both ends.
  paintAll(
      im, [](float x, float y) { return sdBox(x, y, 220, 25, 196, 17, 12); },
      [top](float x, float y, float) {
        float t = (y - 8) / 34;
        // The sine over the roll's height (y 8..42) gives 0.55 at the upper and lower edges and
        // 1.15 in the middle, which makes the flat box read as a cylinder. t is clamped so the
        // soft edge outside that range does not turn darker still.
        float shade = 0.55f + 0.6f * std::sin(clamp01(t) * PI);
        Col c = scale(rgb(238, 214, 168), shade);
        float n = fbm(x * 0.05f, y * 0.2f, top ? 3 : 4, 3);
        return scale(c, 0.9f + 0.15f * n);
      },
      1.2f);
  for (int sd = -1; sd <= 1; sd += 2) {
    // Knob centres at x = 14 and 426. With a half-width of 10 their inner sides touch the ends of
    // the roll at 24 and 416.
    float cx = float(220 + sd * 206);
    paintAll(
        im, [=](float x, float y) { return sdBox(x, y, cx, 25, 10, 22, 8); },
        [](float, float y, float) {
          float t = y / 50;
          return scale(rgb(150, 80, 40), 0.5f + 0.7f * std::sin(t * PI));
        },
        1.2f);
    paintAll(
        im, [=](float x, float y) { return sdBox(x, y, cx, 25, 10, 22, 8) + 2; },
        [](float, float, float) { return rgb(255, 220, 160, 0.15f); }, 1.2f);
  }
  return im;
}

// The seed varies only the staining. The ragged outline uses a fixed seed, so every scroll body
// has the same edge and fits the same rolls.
Img scrollBody(uint32_t seed) {
  Img im(400, 360);
  paintAll(
      im,
      [](float x, float y) {
        // Adding noise to the distance moves the edge in and out by a pixel or so, like torn
        // paper. The half-height of 182 is more than half the picture's 360, so top and bottom run
        // off the picture; the rolls are drawn over those cut ends.
        return sdBox(x, y, 200, 180, 190, 182, 0) + (fbm(x * 0.05f, y * 0.05f, 2, 2) - 0.5f) * 3;
      },
      [seed](float x, float y, float d) {
        float n = fbm(x * 0.012f, y * 0.012f, seed, 5);
        Col c = mix(rgb(246, 230, 192), rgb(226, 198, 148), n);
        // Browns the outer 22 pixels: d is negative inside, so the edge value grows from 0 at the
        // rim to 1 further in.
        float edge = smooth(0, 22, -d);
        return mix(rgb(190, 146, 90), c, 0.5f + 0.5f * edge);
      },
      1.5f);
  return im;
}

// Dark letters with a pale outline for use on parchment, the reverse of headingStyle, whose pale
// letters need a darker ground.
TextStyle titleInk(float size) {
  TextStyle st;
  st.size = size;
  st.top = rgb(160, 40, 30);
  st.bottom = rgb(110, 24, 20);
  st.outline = rgb(255, 240, 200, 0.7f);
  st.outlineWidth = 1.5f;
  st.bold = size * 0.03f;
  st.shadow = rgb(80, 40, 10, 0.3f);
  st.shadowBlur = 2;
  st.shadowDx = 1;
  st.shadowDy = 2;
  return st;
}

struct Hint {
  // Part of the saved file's name in registerScreenArt, and what hintPage's fault messages use to
  // tell the pages apart.
  const char* page;
  const char* head;
  const char* body;
  // Selects the illustration in hintPage. Besides the values above, -2 draws the gauge beside a
  // diagonal swap, -3 a nearly cleared board and -4 the Hint button beside a tilted gem.
  int icon;  // bonus type, 0 for a board picture, -1 none
};
// The position in this table matters: it seeds the page's parchment, and registerScreenArt saves
// entry 10 under Localised while the others go to the hints folder. An insertion before the last
// entry would shift both, and the loop there counts 11.
const Hint kHints[11] = {
    {"lion", "The Lion", "Click a lion gem and it roars, clearing the eight gems around it.", 8},
    {"key", "The Key", "Chained gems cannot move. Pick up a key, then click a chained gem to free it.", 14},
    {"fireball", "The Fireball", "Click a fireball gem and it rolls along its row, clearing every gem in the way.", 9},
    {"axe", "The Axe", "Pick up an axe, then click a square to chop away one layer of brick or vine.", 13},
    {"tornado", "The Tornado", "Click a tornado gem and it whirls down its column, sweeping every gem away.", 10},
    {"doubleaxe", "The Double Axe", "Click a double axe gem to chop one layer from every square around it.", 12},
    {"star", "The Star", "Pick up a star gem, then click any gem to shatter it.", 11},
    {"vines", "Vines", "Vines grow over some bricks. A match clears the vines first, then the brick.", 0},
    {"gaugefull", "Gauge Full", "The gauge is full! Drag a gem corner to corner for one diagonal swap.", -2},
    {"removebricks", "Nearly There", "Only a few layers are left. Look closely: every last brick must go.", -3},
    {"hint", "Need a Hint?", "Stuck? Click the Hint button at the top left and a gem will wiggle.", -4},
};

// A row of cells for a hint page; each cell: piece name ("" plain pane),
// gem type (0 none), marked (glow) and an arrow after it.
struct MiniCell {
  // Name handed to boardPiece; miniGrid replaces an empty one by "pane". hintPage also uses the
  // emptiness to find the cells an arrow may stand on.
  std::string piece;
  int gem;
  bool mark;
  // 0 for no chain. A positive value is passed on to boardPiece as the chain's variant and also
  // brings the lock.
  int chain;
};

// Draws the cells at cs pixels each inside a 6-pixel rim, so 3 x 3 cells of 30 give a picture 102
// pixels square. There must be at least one row, and no row may be shorter than the first, because
// the first row's length is used for all of them.
Img miniGrid(const std::vector<std::vector<MiniCell>>& rows, int cs) {
  int R = int(rows.size()), C = int(rows[0].size());
  Img im(C * cs + 12, R * cs + 12);
  paintAll(
      im,
      [&](float x, float y) {
        return sdBox(x, y, float(im.w) / 2.f, float(im.h) / 2.f, float(im.w) / 2.f - 2, float(im.h) / 2.f - 2, 6);
      },
      [](float, float, float) { return rgb(90, 60, 40, 0.85f); });
  for (int y = 0; y < R; ++y)
    for (int x = 0; x < C; ++x) {
      const MiniCell& c = rows[y][x];
      float px = float(6 + x * cs), py = float(6 + y * cs);
      // The layers go on in the order board piece, glowing outline, gem, chain, lock. The gem has
      // to follow the outline and the chain the gem, or the chained gem would not look bound.
      Img base = resize(boardPiece(c.piece.empty() ? "pane" : c.piece), cs, cs);
      composite(im, base, px, py);
      if (c.mark)
        paintAll(
            im,
            [&](float ax, float ay) {
              return std::fabs(sdBox(ax, ay, px + float(cs) / 2.f, py + float(cs) / 2.f, float(cs) / 2.f - 2,
                                     float(cs) / 2.f - 2, 5)) -
                     1.5f;
            },
            [](float, float, float) { return rgb(255, 236, 120); }, 1.2f);
      if (c.gem > 0) composite(im, resize(gemPicture(c.gem, 0.2f), cs, cs), px, py);
      if (c.chain > 0) {
        composite(im, resize(boardPiece("chain", c.chain), cs, cs), px, py);
        composite(im, resize(boardPiece("lock"), cs, cs), px, py);
      }
    }
  return im;
}

// The arrow points right, so x0 is its tail. The shaft stops 8 pixels short of x1 and the head is
// centred 6 pixels short of it, overlapping the shaft's end so no gap shows; x1 should lie well
// over 8 pixels past x0.
void arrow(Img& im, float x0, float y, float x1, Col c) {
  paintAll(
      im, [=](float x, float yy) { return sdCapsule(x, yy, x0, y, x1 - 8, y, 3); },
      [c](float, float, float) { return c; });
  paintAll(
      im, [=](float x, float yy) { return sdPolygon(x, yy, x1 - 6, y, 9, 3, PI / 2); },
      [c](float, float, float) { return c; }, 1.1f);
}

// One page: parchment, heading, an illustration centred at y = 150, and up to three lines of words
// below it. The words are drawn on their own layer so they can be measured before they join the
// page, and a page that does not fit is reported but still returned.
Img hintPage(int n) {
  const Hint& h = kHints[n];
  Img im = scrollBody(200 + n);
  TextStyle head = titleInk(38);
  centred(im, fittedWord(h.head, head, 330), 200, 72);
  // Illustration band, y 100..200.
  Col ac = rgb(150, 70, 30);
  // Stays empty for the pages whose picture is not a grid of cells; the branches after the switch
  // test for that.
  std::vector<std::vector<MiniCell>> g;
  auto row = [](std::initializer_list<MiniCell> l) { return std::vector<MiniCell>(l); };
  // A plain empty cell. In a one-row picture it is also the place where an arrow is drawn.
  MiniCell P{"", 0, false, 0};
  switch (h.icon) {
    // The eight cells round the lion glow and the lion's own does not, showing what the click
    // clears.
    case 8: {
      g = {row({{"", 5, true, 0}, {"", 2, true, 0}, {"", 3, true, 0}}),
           row({{"", 1, true, 0}, {"", 8, false, 0}, {"", 4, true, 0}}),
           row({{"", 6, true, 0}, {"", 7, true, 0}, {"", 2, true, 0}})};
      break;
    }
    // The gem's type and the chain's variant are both 4, so the chain matches the gem it binds.
    case 14: g = {row({{"", 14, false, 0}, P, {"brick", 4, true, 4}})}; break;
    case 9:
      g = {row({{"", 2, true, 0}, {"", 5, true, 0}, {"", 9, true, 0}, {"", 1, true, 0}, {"", 6, true, 0}})};
      break;
    case 13: g = {row({{"", 13, false, 0}, P, {"brick", 0, true, 0}})}; break;
    case 10: g = {row({{"", 10, true, 0}}), row({{"", 3, true, 0}}), row({{"", 6, true, 0}})}; break;
    case 12: {
      MiniCell b{"brick", 0, true, 0};
      g = {row({b, b, b}), row({b, {"brick", 12, true, 0}, b}), row({b, b, b})};
      break;
    }
    case 11: g = {row({{"", 11, false, 0}, P, {"", 5, true, 0}})}; break;
    // Three stages joined by two arrows. The last cell equals P as well, but gets no arrow because
    // the arrow loop skips the first and last cell of the row.
    case 0: g = {row({{"vines", 0, false, 0}, P, {"brick", 0, false, 0}, P, {"", 0, false, 0}})}; break;
    case -3: {
      MiniCell e{"", 0, false, 0}, b{"brick", 0, true, 0};
      g = {row({e, e, b}), row({e, e, e}), row({b, e, e})};
      break;
    }
    // The icons -2 and -4 arrive here and leave g empty on purpose.
    default: break;
  }
  float illoY = 150;
  if (!g.empty()) {
    // Three rows at 30 pixels give a grid 102 high, filling y 99..201 and ending just above the
    // words. One row can afford 40-pixel cells, which leave the arrow more length.
    int cs = g.size() >= 3 ? 30 : 40;
    Img grid = miniGrid(g, cs);
    centred(im, grid, 200, illoY);
    // Arrows stand on the empty middle cells of one-row pictures.
    if (g.size() == 1 && g[0].size() >= 3) {
      // Left edge of the first cell, inside the grid's 6-pixel rim. For the key page the grid is
      // 132 wide, so gx is 200 - 66 + 6 = 140, the empty middle cell spans 180..220 and its arrow
      // runs from 186 to 216.
      float gx = 200 - float(grid.w) / 2.f + 6, gy = illoY;
      for (size_t i = 0; i < g[0].size(); ++i)
        if (g[0][i].piece.empty() && g[0][i].gem == 0 && i > 0 && i + 1 < g[0].size())
          arrow(im, gx + float(i * cs) + 6, gy, gx + float((i + 1) * cs) - 4, ac);
    }
  } else if (h.icon == -2) {
    Img gauge = resize(gaugeImage(2), 70, 70);
    centred(im, gauge, 130, illoY);
    std::vector<std::vector<MiniCell>> d = {row({{"", 3, true, 0}, {"", 5, false, 0}}),
                                            row({{"", 2, false, 0}, {"", 3, true, 0}})};
    Img grid = miniGrid(d, 36);
    centred(im, grid, 260, illoY);
    // A stroke across the grid from the marked cell at the top left toward the marked one at the
    // bottom right, showing the diagonal move.
    paintAll(
        im, [illoY](float x, float y) { return sdCapsule(x, y, 240, illoY - 10, 272, illoY + 12, 2.5f); },
        [ac](float, float, float) { return ac; });
  } else if (h.icon == -4) {
    Img b = buttonPicture("Hint", 82, 42, true, 0);
    centred(im, b, 140, illoY);
    arrow(im, 190, illoY, 228, ac);
    Img gem = gemPicture(4, 0, 1);
    compositeScaled(im, gem, 270, illoY, 1.2f, 0.25f);
  }
  // The words go between the illustration (to y 201) and the OK button,
  // which the game puts at y = 427 on the screen, 307 on this page (drawn
  // centred at 300): three lines at most.
  TextStyle body = inkStyle(22);
  auto lines = wrapText(h.body, body.size, 320);
  const float lineH = 27;
  // Only reports; the surplus lines are still drawn, so the page can be looked at to see what went
  // wrong.
  if (lines.size() > 3) reportFault(std::string("hint page ") + h.page + ": more than three lines of words");
  // A transparent layer of the page's size, so the rows measured on it are page rows and the
  // parchment's own pixels do not count.
  Img words(im.w, im.h);
  // Fewer lines start lower, to stay roughly centred in the space for three: 215 for three lines,
  // 227 for two and 239 for one. The cap at 3 keeps longer texts from starting above 215.
  float y = float(215 + (3 - std::min<int>(3, int(lines.size()))) * 12);
  for (auto& l : lines) {
    drawText(words, l, 200, y, body);
    y += lineH;
  }
  // Used for its width only. trimmed counts almost invisible pixels too, so this is the full
  // extent of the letters with their outline, while the rows below are measured at a quarter
  // opacity.
  const Img ink = trimmed(words, 0);
  int top = words.h, bottom = -1;
  for (int yy = 0; yy < words.h; ++yy)
    for (int xx = 0; xx < words.w; ++xx)
      if (words.at(xx, yy).a > 0.25f) {
        top = std::min(top, yy);
        bottom = std::max(bottom, yy);
      }
  // The words must end 9 pixels above the button's top at 307 and start below the illustration's
  // last row at 201. With no visible words, top is the page height and bottom is -1, and nothing
  // is reported.
  if (bottom > 307 - 9 || top < 202 || ink.w > 360)
    reportFault(std::string("hint page ") + h.page + ": its words (rows " + num(top) + ".." + num(bottom) +
                ") leave the band between the illustration and the OK button");
  composite(im, words, 0, 0);
  return im;
}

// Transparent outside its panels, so it can lie over any background. The cells and gauges
// themselves are not drawn here; the panels merely leave their places, at the same coordinates
// makeScreenshotsImpl uses.
Img instructionsOverlay() {
  Img im(800, 600);
  // Framed panels behind each demonstration and its words.
  struct Panel {
    // Top left corner of the demonstration, a block of three by two cells of 50 pixels, not of the
    // panel round it.
    float x, y;
    const char* text;
  };
  // These corners are repeated as the blocks in makeScreenshotsImpl; change both together or the
  // gems there leave their panels.
  Panel ps[4] = {{158, 140, "Swap two gems side by side to make a line of three or more."},
                 {518, 140, "Each match breaks a layer under its gems. Clear every brick to win!"},
                 {158, 330, "Some gems hold munchkins. Match them to free them and fill the gauge."},
                 {518, 330, "A full gauge gives you one diagonal swap, corner to corner."}};
  // Each panel runs from 13 pixels above its demonstration to 171 below it
  // (the upper row ends 6 pixels above the lower one); its words sit in the
  // band under the demonstration's cells, at most three lines.
  for (auto& p : ps) {
    // The centre of a 150-pixel-wide demonstration, with cy set so that cy - 92 is 13 above its
    // top and cy + 92 is 171 below it. For p.y = 140 the panel covers y 127..311, and the lower
    // row's starts at 317.
    const float cx = p.x + 75, cy = p.y + 79, hw = 170, hh = 92;
    paintAll(
        im, [=](float x, float y) { return sdBox(x, y, cx, cy, hw, hh, 14); },
        [](float, float, float) { return rgb(20, 16, 40, 0.62f); }, 1.2f);
    paintAll(
        im, [=](float x, float y) { return std::fabs(sdBox(x, y, cx, cy, hw, hh, 14)) - 1.2f; },
        [](float, float, float) { return rgb(240, 200, 110, 0.9f); });
    // A darker tray 4 pixels larger on each side than the 150 x 100 block of cells.
    paintAll(
        im, [=](float x, float y) { return sdBox(x, y, p.x + 75, p.y + 50, 79, 54, 4); },
        [](float, float, float) { return rgb(10, 8, 20, 0.45f); }, 1.2f);
    TextStyle st = headingStyle(16);
    st.top = rgb(255, 255, 250);
    st.bottom = rgb(255, 236, 190);
    st.outlineWidth = 1.5f;
    st.outline = rgb(30, 20, 30);
    auto lines = wrapText(p.text, st.size, 306);
    // The words may use the rows from 6 pixels below the cells to 7 above the panel's lower edge.
    // With p.y = 140 that is 246..304.
    const float lineH = 18, bandTop = p.y + 106, bandBottom = cy + hh - 7;
    Img words(im.w, im.h);
    // Centres the block of lines in that band. Three lines with p.y = 140 start at 275 - 18 - 1 =
    // 256 and follow at 274 and 292. lines must not be empty, since size() - 1 is unsigned.
    float y = (bandTop + bandBottom) / 2 - lineH * float(lines.size() - 1) / 2 - 1;
    for (auto& l : lines) {
      drawText(words, l, cx, y, st);
      y += lineH;
    }
    // Bounds of the clearly visible ink, inverted at the start so that the first pixel found sets
    // them.
    int x0 = words.w, x1 = -1, y0 = words.h, y1 = -1;
    for (int yy = 0; yy < words.h; ++yy)
      for (int xx = 0; xx < words.w; ++xx)
        if (words.at(xx, yy).a > 0.25f) {
          x0 = std::min(x0, xx);
          x1 = std::max(x1, xx);
          y0 = std::min(y0, yy);
          y1 = std::max(y1, yy);
        }
    // Checks the drawn ink rather than the computed positions, so a change in the font or in the
    // wording is caught as well. The picture is still completed after a report.
    if (lines.size() > 3 || float(x0) < cx - hw + 10 || float(x1) > cx + hw - 10 || float(y0) < bandTop ||
        float(y1) > cy + hh - 6)
      reportFault(std::string("instructions panel at ") + num(int(p.x)) + "," + num(int(p.y)) + ": its " +
                  num(int(lines.size())) + " lines (" + num(x0) + ".." + num(x1) + " x " + num(y0) + ".." + num(y1) +
                  ") leave the panel");
    composite(im, words, 0, 0);
  }
  // Two small panels in the middle hold the gauge pictures.
  for (int i = 0; i < 2; ++i) {
    // These centres, (358, 380) and (470, 380), are also where makeScreenshotsImpl puts the empty
    // and the full gauge. With a radius of 32 the discs leave 390..438 between them for the arrow.
    float cx = i ? 470 : 358;
    paintAll(
        im, [=](float x, float y) { return sdCircle(x, y, cx, 380, 32); },
        [](float, float, float) { return rgb(20, 16, 40, 0.6f); }, 1.2f);
  }
  arrow(im, 394, 380, 436, rgb(255, 220, 120));
  centred(im, word("How to Play", headingStyle(56)), 400, 62);
  return im;
}

// Chapter markers of the map, in map pixels.
const float kMarkX[10] = {879, 783, 650, 529, 400, 135, 373, 354, 381, 675};
// Read together with kMarkX by index, entry i being chapter i + 1. Captions, names, land, the road
// and much of the scenery follow these points, but the river, the lake, the owl's tower and the
// keep have fixed coordinates and would need moving by hand.
const float kMarkY[10] = {137, 185, 200, 234, 298, 358, 160, 228, 445, 565};

// What the game draws over each marker: the star (1.2 times its 44 pixels for
// the current chapter), the arc of five half-size level stars under it and
// the "Part N" caption in the 32-pixel font, centred 4 pixels left of it
// with its line's top 58 pixels above it (its letters from 45 to 25 above).
std::vector<Area> markerAreas() {
  // Three areas per marker in a fixed order: star, level stars, caption. mapPicture depends on it,
  // taking k / 3 as the marker and k % 3 as the kind, and picking the captions as every third
  // entry from 2.
  std::vector<Area> v;
  for (int i = 0; i < 10; ++i) {
    const float x = kMarkX[i], y = kMarkY[i];
    // Half the caption's width plus 6 pixels of air. The factor 0.86 turns the 32-pixel font into
    // the text size and is the same one makeScreenshotsImpl uses for its captions.
    const float cw = textWidth("Part " + num(i + 1), 32 * 0.86f) / 2 + 6;
    // Half of 44 x 1.2 is 26.4, rounded up to 27.
    v.push_back({x - 27, y - 27, x + 27, y + 27});
    // The level stars stand up to 40 pixels to either side and 35 below the marker. At half size
    // they reach 11 pixels further, which gives 51 and 46, plus one for safety.
    v.push_back({x - 52, y - 12, x + 52, y + 47});
    v.push_back({x - 4 - cw, y - 48, x - 4 + cw, y - 22});
  }
  return v;
}

// Where the map rests for each current chapter (its left and top edge in map
// pixels), and what the screen draws over it there: the heading "Select
// Level" centred at (400, 50) and the two arrows with their captions.
void restingView(int chapter, int mapW, int mapH, float& ox, float& oy) {
  // Centres an 800 x 600 view on the marker but keeps it inside the map. Chapter 1 at (879, 137)
  // on a 1024-pixel map clamps to (624, 300), so the view's corner is (224, 0). The map must be at
  // least 800 x 600, because std::clamp needs its lower bound not above its upper one.
  ox = std::clamp(kMarkX[chapter - 1], 400.f, float(mapW) - 400.f) - 400;
  oy = std::clamp(kMarkY[chapter - 1], 300.f, float(mapH) - 300.f) - 300;
}
std::vector<Area> screenOverlays() {
  // Built with the same words and heading size as selectlevel.png so the area matches the real
  // heading; a change to one needs the same change in the other.
  const Img h = word("Select Level", headingStyle(58));
  return {{400 - float(h.w) / 2, 50 - float(h.h) / 2, 400 + float(h.w) / 2, 50 + float(h.h) / 2},
          {40, 470, 200, 548},
          {600, 470, 780, 548}};
}

// The region names, one or two lines centred on (x, y), each set beside its
// marker where no other marker's drawings reach.
struct PlaceName {
  const char* line1;
  // Empty for a name of one line; nameArea and mapPicture test its first character.
  const char* line2;
  float x, y;
};
// In chapter order. It is also the order of placement: an earlier name takes its spot first and
// later ones have to avoid it.
const PlaceName kPlaceNames[10] = {
    {"Thimble", "Hollow", 900, 212},   {"Bellflower", "Meadows", 790, 258}, {"The Ember", "Mill", 668, 272},
    {"Glimmermere", "", 540, 303},     {"Tallowick", "Market", 400, 370},   {"The Whispering", "Fen", 135, 430},
    {"Frostcap", "Heights", 497, 158}, {"Owlstone", "Tower", 236, 245},     {"The Sunken", "Garden", 518, 461},
    {"The Grey", "Keep", 546, 581},
};
// Letter size of the names and the distance between the two lines of a name.
constexpr float kNameSize = 18, kNameLine = 20;

TextStyle nameStyle() {
  TextStyle st;
  st.size = kNameSize;
  st.top = rgb(252, 242, 214);
  st.bottom = rgb(232, 212, 168);
  st.outline = rgb(34, 22, 14);
  st.outlineWidth = 2;
  // The same 0.4 is written into nameArea's width measurement; if they differ, the areas no longer
  // match the drawn names.
  st.bold = 0.4f;
  st.shadow = rgb(0, 0, 0, 0.5f);
  st.shadowBlur = 2;
  st.shadowDx = st.shadowDy = 1;
  return st;
}

Area nameArea(const PlaceName& n) {
  const float w = std::max(textWidth(n.line1, kNameSize, 0.4f), textWidth(n.line2, kNameSize, 0.4f)) / 2 + 4;
  const float h = (*n.line2 ? kNameLine : 0) / 2 + kNameSize * 0.55f + 3;
  return {n.x - w, n.y - h, n.x + w, n.y + h};
}

// What a name must keep clear of, in map pixels: every marker's drawings, the
// names placed before it, the map's border, and in every chapter's resting
// view the heading and the arrows and the screen's top edge.
bool nameFits(const Area& n, const std::vector<Area>& taken, int W, int H) {
  // Keeps 14 pixels to the map's edge, of which the painted border takes 8.
  if (n.x0 < 14 || n.y0 < 14 || n.x1 > float(W - 14) || n.y1 > float(H - 14)) return false;
  for (const Area& a : taken)
    if (n.hits(a)) return false;
  const std::vector<Area> overlays = screenOverlays();
  for (int c = 1; c <= 10; ++c) {
    float ox, oy;
    restingView(c, W, H, ox, oy);
    // The same rectangle in screen pixels for this chapter's view, since the heading and arrows
    // stay fixed on the screen while the map moves beneath them.
    const Area v{n.x0 - ox, n.y0 - oy, n.x1 - ox, n.y1 - oy};
    // A name outside the view cannot collide with anything there, so this chapter puts no limit on
    // it.
    if (!v.hits(Area{0, 0, 800, 600})) continue;
    // Only the top edge counts. A name may be cut by the sides or the bottom of a view and still
    // be accepted.
    if (v.y0 < 0) return false;
    for (const Area& o : overlays)
      if (v.hits(o)) return false;
  }
  return true;
}

// Each name as near its wished-for place as it fits, searched outward in
// rings of 4 pixels; one that fits nowhere within 160 pixels stays put (and
// the checks below report it).
std::vector<PlaceName> placedNames(int W, int H) {
  // Starts with the markers' drawings and grows by each placed name, so nameFits sees both through
  // one list.
  std::vector<Area> taken = markerAreas();
  std::vector<PlaceName> out;
  for (const PlaceName& wish : kPlaceNames) {
    // The wish is the fallback, kept when the search finds no free place.
    PlaceName best = wish;
    bool found = false;
    for (int ring = 0; ring <= 40 && !found; ++ring)
      for (int k = 0; k < std::max(1, ring * 8) && !found; ++k) {
        // Ring 0 has a single candidate, the wish itself. Ring 1 tries 8 points at 4 pixels and
        // ring 40 tries 320 at 160 pixels, so neighbouring candidates on a ring stay about 3
        // pixels apart at any distance.
        const float a = float(k) * 2 * PI / float(std::max(1, ring * 8)), d = float(ring * 4);
        PlaceName n = wish;
        // Whole-pixel offsets keep the name on the pixel grid of its wished-for place.
        n.x = wish.x + std::round(std::cos(a) * d);
        n.y = wish.y + std::round(std::sin(a) * d);
        if (nameFits(nameArea(n), taken, W, H)) {
          best = n;
          found = true;
        }
      }
    // Recorded even when no place was found, so that later names at least avoid this one.
    taken.push_back(nameArea(best));
    out.push_back(best);
  }
  return out;
}

// The map at dusk: dark land and sea under light names, so that the game's
// light grey chapter captions read wherever they stand.
Img mapPicture() {
  // The names are placed first, because scenery and road have to leave room for them, but drawn
  // near the end, after the paper finish, so the finish does not tint them. Between the two come
  // land and sea, water, scenery, road and compass.
  const int W = 1024, H = 1024;
  Img im(W, H);
  const float* mx = kMarkX;
  const float* my = kMarkY;
  const std::vector<PlaceName> placeNames = placedNames(W, H);
  const PlaceName* placeName = placeNames.data();
  std::vector<Area> captions = markerAreas(), names;
  for (const PlaceName& n : placeNames) names.push_back(nameArea(n));
  // A name that meets a marker's drawings or another name is a layout fault.
  for (size_t i = 0; i < names.size(); ++i) {
    const Area& n = names[i];
    for (size_t k = 0; k < captions.size(); ++k)
      if (n.hits(captions[k])) {
        // snprintf cuts the text to the buffer, so a long name shortens the message rather than
        // overrunning it.
        char what[160];
        std::snprintf(what, sizeof what, "map name %s (%.0f..%.0f x %.0f..%.0f) meets chapter %zu's %s",
                      placeName[i].line1, double(n.x0), double(n.x1), double(n.y0), double(n.y1), k / 3 + 1,
                      k % 3 == 0   ? "marker"
                      : k % 3 == 1 ? "level stars"
                                   : "caption");
        reportFault(what);
      }
    for (size_t j = i + 1; j < names.size(); ++j)
      if (n.hits(names[j]))
        reportFault(std::string("map names ") + placeName[i].line1 + " and " + placeName[j].line1 + " meet");
  }
  // In every chapter's resting view a name is clear of the heading, the
  // arrows and the screen's top edge.
  const std::vector<Area> overlays = screenOverlays();
  for (int c = 1; c <= 10; ++c) {
    float ox, oy;
    restingView(c, W, H, ox, oy);
    for (size_t i = 0; i < names.size(); ++i) {
      const Area n{names[i].x0 - ox, names[i].y0 - oy, names[i].x1 - ox, names[i].y1 - oy};
      if (n.hits(Area{0, 0, 800, 600}) && n.y0 < 0)
        reportFault(std::string("map name ") + placeName[i].line1 + " is cut by the screen's top at chapter " + num(c));
      for (const Area& o : overlays)
        if (n.hits(o))
          reportFault(std::string("map name ") + placeName[i].line1 +
                      " lies under the heading or an arrow at chapter " + num(c));
    }
  }
  // Drawings (houses, trees, hills) stay out of the names and captions.
  std::vector<Area> clear = names;
  // Takes only the caption boxes, the third area of each marker. Scenery may run beneath the star
  // and level-star areas, which are not added.
  for (size_t i = 2; i < captions.size(); i += 3) clear.push_back(captions[i]);
  // Four pixels of air round each box, applied to the scenery but not to the layout checks above.
  for (Area& a : clear) a = {a.x0 - 4, a.y0 - 4, a.x1 + 4, a.y1 + 4};
  auto freeAt = [&](float x, float y, float r) { return !hitsAny(clear, x, y, r); };

  // Land and sea from noise, with the markers always on land.
  auto landAt = [&](float x, float y) {
    float n = fbm(x * 0.004f, y * 0.004f, 71, 5);
    // Distance to the nearest border in units of 170 pixels. Clamped to 1 below, it makes the rim
    // of the map tend toward sea.
    float edge = std::min(std::min(x, W - x), std::min(y, H - y)) / 170.f;
    float near = 0;
    // 1 at a marker, falling to 0 at 260 pixels; the nearest marker decides.
    for (int i = 0; i < 10; ++i) near = std::max(near, 1 - std::hypot(x - mx[i], y - my[i]) / 260.f);
    // Positive means land. At the marker (135, 358) the border term is 0.79 x 0.35 = 0.28 and the
    // marker term 0.6, so even with no noise the sum is about 0.26, well above 0. On the border
    // far from any marker, land needs noise above 0.775.
    return n * 0.8f + clamp01(edge) * 0.35f + near * 0.6f - 0.62f;
  };
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      float l = landAt(float(x) + 0.5f, float(y) + 0.5f);
      float p = fbm(float(x) * 0.02f, float(y) * 0.02f, 5, 3);
      Col sea = mix(rgb(24, 44, 68), rgb(34, 60, 86), p);
      // Wave lines in the sea.
      if (std::fabs(std::sin(float(y) * 0.12f + fbm(float(x) * 0.01f, float(y) * 0.01f, 8, 2) * 12)) < 0.06f &&
          l < -0.06f)
        sea = scale(sea, 1.25f);
      Col land = mix(rgb(82, 76, 50), rgb(100, 92, 60), p);
      float h2 = fbm(float(x) * 0.008f, float(y) * 0.008f, 90, 4);
      land = mix(land, rgb(58, 82, 50), smooth(0.45f, 0.65f, h2) * 0.7f);
      // Hills lit from the upper left.
      float relief = fbm(float(x - 2) * 0.006f, float(y - 2) * 0.006f, 91, 4) -
                     fbm(float(x + 2) * 0.006f, float(y + 2) * 0.006f, 91, 4);
      land = scale(land, std::clamp(1 + relief * 9, 0.75f, 1.3f));
      Col c = l > 0 ? land : sea;
      // The coast line is drawn where the land value is nearly zero, on both sides of the shore,
      // and replaces the ground's colour. The next branch tints a wider strip on the land side
      // only.
      if (std::fabs(l) < 0.012f)
        c = rgb(196, 164, 104);  // coast ink line
      else if (l > 0 && l < 0.04f)
        c = mix(c, rgb(150, 136, 96), 0.45f);
      im.at(x, y) = c;
    }
  // Shared by all the scenery below, so the order of the calls and the number of tries decide
  // where things land. Changing one count moves everything drawn after it.
  Rng r(5);
  // Each kind of drawing tries a few times as many places as it wants.
  auto trees = [&](float cx, float cy, int n, float rad, Col c) {
    // Counts tries and successes apart: a spot in the sea or under a name costs a try, and after
    // four times n the wood simply stays thinner.
    for (int i = 0, placed = 0; i < n * 4 && placed < n; ++i) {
      // At least 40 pixels from the centre, 32 vertically after the squash, which leaves the
      // marker itself open.
      float a = r.range(0, 2 * PI), d = r.range(40, rad);
      float x = cx + std::cos(a) * d, y = cy + std::sin(a) * d * 0.8f;
      // The limit of 0.03 rather than 0 keeps trees off the very edge of the shore. The free test
      // is centred a little above the foot, where the crown is.
      if (landAt(x, y) < 0.03f || !freeAt(x, y - 4, 12)) continue;
      ++placed;
      paint(
          im, x - 12, y - 16, x + 12, y + 12, [=](float px, float py) { return sdCircle(px, py, x, y - 6, 7); },
          [=](float px, float py, float) {
            return mix(scale(c, 1.2f), scale(c, 0.7f), clamp01((px - x + py - y + 8) / 14));
          },
          1.2f);
      paint(
          im, x - 3, y - 2, x + 3, y + 6, [=](float px, float py) { return sdBox(px, py, x, y + 2, 1.3f, 3, 0.5f); },
          [](float, float, float) { return rgb(70, 50, 30); });
    }
  };
  auto mountains = [&](float cx, float cy, int n, bool snow) {
    for (int i = 0, placed = 0; i < n * 4 && placed < n; ++i) {
      // Mountains are not tested against the sea, only against names and captions, so their
      // centres have to be chosen on land.
      float x = cx + r.range(-110, 110), y = cy + r.range(-60, 40), s = r.range(18, 30);
      if (!freeAt(x, y - s * 0.6f, s)) continue;
      ++placed;
      paint(
          im, x - s * 1.4f, y - s * 1.4f, x + s * 1.4f, y + 4,
          [=](float px, float py) {
            return sdPoly(px, py, {{x - s, y}, {x, y - s * 1.2f}, {x + s, y}});
          },
          [=](float px, float py, float) {
            Col c = px < x ? rgb(122, 114, 120) : rgb(88, 82, 94);
            // The peak is 1.2 s above the foot and snow starts at 0.75 s: with s = 20 the top 9 of
            // 24 pixels are white.
            if (snow && py < y - s * 0.75f) c = rgb(226, 230, 242);
            return c;
          },
          1.2f);
    }
  };
  auto houses = [&](float cx, float cy, int n) {
    for (int i = 0, placed = 0; i < n * 6 && placed < n; ++i) {
      float x = cx + r.range(-100, 100), y = cy + r.range(-60, 80);
      // The 44 pixels leave the marker's star free of roofs. Three conditions reject many spots,
      // hence the six tries per house.
      if (std::hypot(x - cx, y - cy) < 44 || landAt(x, y) < 0.03f || !freeAt(x, y - 4, 12)) continue;
      ++placed;
      paint(
          im, x - 10, y - 14, x + 10, y + 8, [=](float px, float py) { return sdBox(px, py, x, y, 7, 5, 1); },
          [](float, float, float) { return rgb(196, 180, 150); });
      paint(
          im, x - 3, y - 2, x + 3, y + 3, [=](float px, float py) { return sdBox(px, py, x, y, 1.6f, 1.6f, 0.3f); },
          [](float, float, float) { return rgb(255, 214, 110); });
      paint(
          im, x - 12, y - 16, x + 12, y,
          [=](float px, float py) {
            return sdPoly(px, py, {{x - 9, y - 4}, {x, y - 12}, {x + 9, y - 4}});
          },
          [](float, float, float) { return rgb(150, 56, 46); }, 1.1f);
    }
  };
  // River from the north hills down to the lake east of the garden.
  std::vector<std::pair<float, float>> river = {{740, 40}, {728, 120}, {716, 220}, {722, 300}, {700, 392}};
  // One capsule per pair of neighbouring points; their round ends overlap at the joints, so the
  // bends have no gaps. The water is painted before the trees and houses, which may therefore
  // stand over it.
  for (size_t i = 1; i < river.size(); ++i) {
    const float ax = river[i - 1].first, ay = river[i - 1].second;
    const float bx = river[i].first, by = river[i].second;
    paint(
        im, std::min(ax, bx) - 10, std::min(ay, by) - 10, std::max(ax, bx) + 10, std::max(ay, by) + 10,
        [=](float x, float y) { return sdCapsule(x, y, ax, ay, bx, by, 4); },
        [](float, float, float) { return rgb(40, 80, 110); }, 1.2f);
  }
  // Painted after the river and over its last point (700, 392), so the river appears to flow into
  // the lake, whose top is at y = 388.
  paint(
      im, 600, 360, 800, 480, [](float x, float y) { return sdEllipse(x, y, 700, 420, 66, 32); },
      [](float, float, float) { return rgb(36, 74, 104); }, 1.5f);
  houses(mx[0], my[0], 9);
  trees(mx[1], my[1], 24, 110, rgb(54, 96, 50));
  houses(mx[2] - 30, my[2] + 20, 4);
  trees(mx[3], my[3], 12, 100, rgb(60, 100, 60));
  houses(mx[4], my[4], 11);
  for (int i = 0; i < 70; ++i) {  // fen reeds and pools
    float x = mx[5] + r.range(-90, 90), y = my[5] + r.range(-80, 80);
    // Reeds need land and a free spot; those that fail are skipped without another try, so fewer
    // than 70 may appear.
    if (landAt(x, y) < 0.03f || !freeAt(x, y - 4, 6)) continue;
    paint(
        im, x - 6, y - 10, x + 6, y + 4, [=](float px, float py) { return sdCapsule(px, py, x, y, x + 2, y - 8, 1); },
        [](float, float, float) { return rgb(96, 124, 70); });
  }
  for (int i = 0; i < 8; ++i) {
    float x = mx[5] + r.range(-80, 80), y = my[5] + r.range(-70, 70);
    if (!freeAt(x, y, 16)) continue;
    paint(
        im, x - 20, y - 12, x + 20, y + 12, [=](float px, float py) { return sdEllipse(px, py, x, y, 16, 8); },
        [](float, float, float) { return rgb(44, 78, 90); }, 1.2f);
  }
  mountains(250, 110, 12, true);
  mountains(mx[6] + 40, my[6] - 60, 5, true);
  mountains(mx[7] - 90, my[7] + 60, 3, false);
  // The owl's tower on its hill, west of the marker.
  if (freeAt(178, 200, 20))
    paint(
        im, 160, 150, 196, 226,
        [](float x, float y) {
          // The minimum of two distances is the union of the shapes, here the tower and its
          // pointed roof painted as one.
          return std::min(sdBox(x, y, 178, 194, 8, 28, 2), sdPoly(x, y, {{166, 168}, {178, 152}, {190, 168}}));
        },
        [](float x, float, float) { return x < 178 ? rgb(130, 112, 138) : rgb(96, 82, 104); }, 1.1f);
  trees(mx[8], my[8], 34, 120, rgb(50, 104, 62));
  // The grey keep east of its marker.
  paint(
      im, 740, 520, 860, 610,
      [](float x, float y) {
        // The wall, joined below with three towers at x = 768, 800 and 832 by taking the minimum,
        // so no seam shows between them.
        float k = sdBox(x, y, 800, 588, 40, 18, 2);
        for (int t = 0; t < 3; ++t) k = std::min(k, sdBox(x, y, float(768 + t * 32), 566, 8, 26, 1));
        return k;
      },
      [](float x, float, float) { return x < 800 ? rgb(128, 128, 140) : rgb(98, 98, 112); });
  trees(512, 720, 50, 240, rgb(54, 92, 48));
  trees(240, 640, 36, 180, rgb(54, 92, 48));
  trees(880, 420, 24, 140, rgb(54, 92, 48));
  // Dotted road through the chapters in order, broken where words stand.
  for (int i = 0; i < 9; ++i) {
    float ax = mx[i], ay = my[i], bx = mx[i + 1], by = my[i + 1];
    float len = std::hypot(bx - ax, by - ay);
    // Unit vector at right angles to the leg, used to push the road sideways. The division is fine
    // as long as no two successive markers coincide.
    float nx = -(by - ay) / len, ny = (bx - ax) / len;
    // Dots every 14 pixels, starting and ending 30 from the markers. A short leg gets few: from
    // chapter 7 to chapter 8 it is about 71 pixels, which leaves room for a single dot.
    for (float d = 30; d < len - 30; d += 14) {
      // The sine is 0 at both markers and 1 halfway, so the road still meets them and bows by up
      // to 30 pixels between. Even and odd legs bow to opposite sides.
      float t = d / len, bend = std::sin(t * PI) * 30 * ((i % 2) ? 1 : -1);
      float x = lerp(ax, bx, t) + nx * bend, y = lerp(ay, by, t) + ny * bend;
      // Only the names break the road; it may run under the markers and captions.
      if (hitsAny(names, x, y, 5)) continue;
      paint(
          im, x - 5, y - 5, x + 5, y + 5, [=](float px, float py) { return sdCircle(px, py, x, y, 2.6f); },
          [](float, float, float) { return rgb(226, 184, 104); }, 1.2f);
    }
  }
  // Compass rose and old-paper finish.
  float cx = 130, cy = 905;
  // The sign of the product of the two offsets is the same in opposite quadrants, which gives the
  // rose its alternating red and pale parts.
  paintAll(
      im, [=](float x, float y) { return sdStar(x, y, cx, cy, 60, 12, 4, 0); },
      [=](float x, float y, float) { return ((x - cx) * (y - cy) > 0) ? rgb(170, 70, 50) : rgb(230, 200, 150); }, 1.2f);
  paintAll(
      im, [=](float x, float y) { return sdRing(x, y, cx, cy, 40, 1.5f); },
      [](float, float, float) { return rgb(200, 160, 100); });
  centred(im, word("N", nameStyle()), cx, cy - 78);
  // Uneven paper shading. Green and blue are reduced a little more than red, which warms the whole
  // map.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      float n = fbm(float(x) * 0.01f, float(y) * 0.01f, 33, 4);
      Col& c = im.at(x, y);
      float k = 0.9f + 0.18f * n;
      c.r *= k;
      c.g *= k * 0.98f;
      c.b *= k * 0.94f;
    }
  vignette(im, 0.35f, 0.55f);
  // The names go on last, over the finish.
  TextStyle st = nameStyle();
  for (const PlaceName& n : placeNames) {
    // Two lines are set half a line above and below the name's point, matching the height nameArea
    // allows for.
    const bool two = *n.line2 != 0;
    centred(im, word(n.line1, st), n.x, n.y - (two ? kNameLine / 2 : 0));
    if (two) centred(im, word(n.line2, st), n.x, n.y + kNameLine / 2);
  }
  // Border.
  paintAll(
      im, [=](float x, float y) { return -sdBox(x, y, W / 2.f, H / 2.f, W / 2.f - 8, H / 2.f - 8, 0); },
      [](float, float, float) { return rgb(90, 50, 30); });
  liftBlack(im);
  return im;
}

Img cloud(int n) {
  Rng r(300 + n);
  // Gives the six clouds different shapes: number 1 is 240 x 126 and number 6 is 340 x 110.
  int w = 220 + n * 20, h = 110 + (n % 3) * 16;
  Img im(w, h);
  for (int i = 0; i < 9; ++i) {
    // The ranges keep the solid puffs inside the picture. For cloud 1 the leftmost centre is at 53
    // and the largest radius 45, and vertically 0.4 h less 0.36 h still leaves about 5 pixels
    // above.
    float x = r.range(float(w) * 0.22f, float(w) * 0.78f), y = r.range(float(h) * 0.4f, float(h) * 0.62f),
          rad = r.range(float(h) * 0.2f, float(h) * 0.36f);
    paintAll(
        im, [=](float px, float py) { return sdCircle(px, py, x, y, rad); },
        [=](float, float py, float) {
          return mix(rgb(236, 238, 248, 0.72f), rgb(170, 180, 206, 0.72f), clamp01((py - y + rad) / (2 * rad)));
        },
        6.f);
  }
  return blur(im, 2.5f);
}

// Used for the opening page (0) and the ten chapters. The frame is made by negating a box's
// distance, which paints everything outside the rounded 760 x 560 middle and so leaves a border of
// 20 pixels.
Img framedChapter(int ch) {
  // Page 0 has no scene of its own and borrows chapter 1's.
  Img im = chapterScene(ch == 0 ? 1 : ch, 800, 600, true);
  // Ornamental frame.
  paintAll(
      im, [](float x, float y) { return -sdBox(x, y, 400, 300, 380, 280, 20); },
      [](float x, float y, float) {
        float n = fbm(x * 0.02f, y * 0.02f, 4, 3);
        return mix(rgb(90, 40, 30), rgb(140, 70, 40), n);
      });
  paintAll(
      im, [](float x, float y) { return std::fabs(sdBox(x, y, 400, 300, 376, 276, 18)) - 2.f; },
      [](float, float, float) { return rgb(240, 200, 100); });
  for (int i = 0; i < 4; ++i) {
    // Bit 0 of i picks the right side and bit 1 the bottom, as for the corners in bookOpen.
    float cx = (i & 1) ? 776 : 24, cy = (i & 2) ? 576 : 24;
    paintAll(
        im, [=](float x, float y) { return sdStar(x, y, cx, cy, 16, 5, 4, PI / 4); },
        [](float, float, float) { return rgb(255, 220, 120); }, 1.1f);
  }
  // The page's arrow button stands at the bottom middle, on the open scene.
  if (ch == 0) {
    centred(im, logo(96), 400, 150);
    // Seven pieces over the lower half, with the arrow's area passed in so none of them ends up
    // beneath the button.
    decorate(im, 77, 7, 150, 380, 650, 520, {kBookArrow});
    TextStyle st = headingStyle(34);
    centred(im, word("A Storybook of Gems and Munchkins", st), 400, 250);
  } else {
    // Pieces stay low here, because the ribbon takes the space round y = 420. The seed depends on
    // the chapter, so the pages differ.
    decorate(im, 500 + ch, 3, 140, 490, 660, 530, {kBookArrow});
    Img ban = ribbonBanner(520, 110, rgb(150, 40, 50));
    centred(im, ban, 400, 420);
    TextStyle st = headingStyle(44);
    // Eight pixels above the ribbon's centre, since the band of a 110-pixel ribbon sits 5.5 above
    // it. The 400 pixels keep the name on the band, which is 520 - 4.4 x 24.2 = 413 wide.
    centred(im, fittedWord(kChapterNames[ch], st, 400), 400, 412);
  }
  return im;
}

// The heads-up panel, 46 pixels high: ten-row boards start at y = 50 with
// their top frame at 46, which must stay in view. The game draws the score
// (60-pixel digits whose baseline lies 44.4 pixels down), the level number
// and the clock (40-pixel digits from y 14 to 39) into the three insets; the
// score's inset is open at the bottom, where its digits all but meet the
// panel's lower edge.
Img uiPanel() {
  // The layers are wood, gold strip, insets and gauge socket. The insets must follow the strip,
  // because the score's inset cuts through it to the lower edge.
  Img im(800, 46);
  paintAll(
      im, [](float x, float y) { return sdBox(x, y, 400, 21.5f, 402, 21.5f, 0); },
      [](float x, float y, float) {
        // Noise stretched along the panel, which then shifts the phase of the sine below and so
        // bends the grain.
        float n = fbm(x * 0.006f, y * 0.08f, 17, 4);
        float gr = std::sin((x * 0.02f + n * 8)) * 0.5f + 0.5f;
        Col c = mix(rgb(92, 52, 32), rgb(132, 78, 44), gr * 0.5f + n * 0.5f);
        return scale(c, 1.05f - y / 100.f);
      });
  paintAll(
      im, [](float x, float y) { return sdBox(x, y, 400, 44, 402, 2, 0); },
      [](float x, float, float) { return mix(rgb(250, 216, 120), rgb(190, 130, 40), std::fabs(std::sin(x * 0.01f))); });
  // An inset over x0..x1, y0..y1; open: it runs on through the panel's edge.
  auto inset = [&](float x0, float x1, float y0, float y1, bool open) {
    // An open inset is carried 12 pixels past y1, which puts its lower rim and rounded corners
    // outside the picture. The score's, from -0.5 to 46, becomes a box centred at 28.75 with a
    // half-height of 29.25.
    const float cy = open ? (y0 + y1 + 12) / 2 : (y0 + y1) / 2, hh = open ? (y1 + 12 - y0) / 2 : (y1 - y0) / 2;
    auto box = [=](float x, float y) { return sdBox(x, y, (x0 + x1) / 2, cy, (x1 - x0) / 2, hh, 9); };
    paintAll(
        im, box, [](float, float y, float) { return mix(rgb(30, 18, 20), rgb(56, 34, 28), clamp01(y / 46)); }, 1.2f);
    // Covers distances from -1.6 to 0, so the rim lies wholly inside the inset and does not widen
    // it.
    paintAll(
        im, [=](float x, float y) { return std::fabs(box(x, y) + 0.8f) - 0.8f; },
        [](float, float, float) { return rgb(220, 170, 90, 0.85f); });
  };
  inset(91, 297, -0.5f, 46, true);  // score: digits 98..290 x 5..45
  inset(459, 569, 6, 44, false);    // level: "10 - 5" 469..562 x 14..39, "4 - 1" from 466
  inset(624, 733, 6, 44, false);    // clock: "59:59" 632..727 x 14..39
  // Socket for the gauge, spanning x 311..349 between the score's inset and the level's label; the
  // screenshot centres the gauge on the same point (330, 27).
  paintAll(
      im, [](float x, float y) { return sdCircle(x, y, 330, 27, 19); },
      [](float, float, float) { return rgb(40, 22, 20); }, 1.2f);
  paintAll(
      im, [](float x, float y) { return sdRing(x, y, 330, 27, 19, 1.1f); },
      [](float, float, float) { return rgb(240, 190, 100); });
  return im;
}

// The clock's label: an hourglass, centred at x = 590 between the level's
// inset (to 569) and the clock's (from 624).
Img hourglass() {
  Img im(32, 36);
  // One outline serves the shadow, the glass and both parts of the sand, so they stay aligned.
  auto glass = [](float x, float y) {
    const float t = std::fabs(y - 18) / 13;  // 0 at the waist, 1 at the caps
    // The half-width grows with the square of t, from 2.2 at the waist to 11 at the caps. The
    // maximum with the second term cuts the shape off 13 pixels above and below the middle.
    return std::max(std::fabs(x - 16) - (2.2f + 8.8f * t * t), std::fabs(y - 18) - 13);
  };
  paintAll(
      im, [&](float x, float y) { return glass(x - 1, y - 1.5f) - 1.2f; },
      [](float, float, float) { return rgb(10, 5, 0, 0.45f); }, 2.5f);
  paintAll(
      im, glass, [](float x, float, float) { return mix(rgb(236, 240, 255, 0.75f), rgb(170, 190, 220, 0.7f), x / 32); },
      1.1f);
  // Sand: a heap below the waist and what is left above it.
  paintAll(
      im, [&](float x, float y) { return std::max(glass(x, y) + 1.2f, 23 - y); },
      [](float, float y, float) { return mix(rgb(255, 214, 110), rgb(214, 150, 50), clamp01((y - 23) / 8)); }, 1.1f);
  // Adding 1.2 shrinks the outline so the sand keeps off the glass. The maximum then limits it to
  // rows 10..14, as the heap is limited to the rows below 23.
  paintAll(
      im, [&](float x, float y) { return std::max(glass(x, y) + 1.2f, std::max(y - 14, 10 - y)); },
      [](float, float, float) { return rgb(240, 196, 90); }, 1.1f);
  // The caps come last: centred at y = 3 and 33, they cover the cut ends of the glass at 5 and 31.
  for (int sd = -1; sd <= 1; sd += 2)
    paintAll(
        im, [=](float x, float y) { return sdBox(x, y, 16, 18 + float(sd) * 15, 14, 2.4f, 1.4f); },
        [](float x, float, float) { return mix(rgb(200, 120, 60), rgb(120, 60, 30), x / 32); }, 1.1f);
  return im;
}

// The road along the bottom, 62 pixels high at y = 538: its top 21 rows stay
// clear, so the bottom frame and shadow of ten-row boards (to y = 558) show.
Img brickRoad() {
  // The ground is everything below a wavy line, from 22.5 minus y. The wave swings by 1.2, so the
  // line's highest point is 21.3 and the 21 rows above it stay transparent.
  Img im(800, 62);
  paintAll(
      im, [](float x, float y) { return 22.5f + std::sin(x * 0.05f) * 1.2f - y; },
      [](float x, float y, float) { return mix(rgb(86, 60, 40), rgb(60, 40, 28), fbm(x * 0.1f, y * 0.1f, 2, 2)); },
      1.2f);
  Rng r(4);
  for (int row = 0; row < 2; ++row)
    for (int i = -1; i < 30; ++i) {
      // The columns start at -1 and the second row is shifted by 16, so its first brick spans
      // -24..6 and fills the left edge. The rows cover y 28.5..41.5 and 44.5..57.5, leaving
      // 3-pixel joints.
      float w = 30, h = 13, x = float(i) * (w + 3) + float((row % 2) * 16) + 8, y = 35 + float(row) * (h + 3);
      // Drawn for bricks beyond the right edge as well, so changing the number of columns changes
      // the tones in the second row.
      float tone = r.range(0.85f, 1.1f);
      paintAll(
          im, [=](float px, float py) { return sdBox(px, py, x, y, w / 2, h / 2, 4); },
          [=](float px, float py, float) {
            Col c = mix(rgb(236, 190, 90), rgb(200, 140, 60), clamp01((py - y + h / 2) / h));
            c = scale(c, tone * (0.9f + 0.2f * fbm(px * 0.2f, py * 0.2f, 6, 2)));
            return c;
          },
          1.2f);
    }
  // A grass verge along the road's upper edge.
  paintAll(
      im,
      [](float x, float y) {
        // The maximum intersects two regions: below the road's upper line and above a second line
        // at about 27.5. The second wave has another frequency, which makes the verge uneven in
        // height.
        return std::max(22.5f + std::sin(x * 0.05f) * 1.2f - y, y - 27.5f - std::sin(x * 0.31f) * 1.5f);
      },
      [](float x, float y, float) { return mix(rgb(120, 190, 80), rgb(70, 130, 50), fbm(x * 0.15f, y * 0.2f, 3, 2)); },
      1.2f);
  return im;
}

Img arrowFrame(bool right, bool hover, int f) {
  Img im(95, 40);
  // Dividing by 19 for frames 0 to 18 means the step from the last frame back to the first is as
  // large as the others, so the loop runs without a pause.
  float t = float(f) / 19.f;
  float nudge = std::sin(t * 2 * PI) * 4;
  // The arrow swings by 4 pixels each way, and a positive nudge moves it the way it points.
  float cx = 47 + (right ? nudge : -nudge);
  auto shape = [=](float x, float y) {
    // u is mirrored for the left arrow, so the shape below is described once, pointing right. It
    // reaches from u = -34 to 38, and with the swing its tip gets to x = 89 at most, leaving room
    // in the 95 pixels for outline and glow.
    float u = right ? x - cx : cx - x;
    float body = sdBox(u, y, -10, 20, 24, 8, 4);
    float head = sdPoly(u, y, {{6, 4}, {38, 20}, {6, 36}});
    // smin blends head and shaft over a few pixels instead of leaving a sharp inner corner.
    return smin(body, head, 3) - 0.5f;
  };
  if (hover)
    paintAll(
        im, [&](float x, float y) { return shape(x, y) - 3; },
        [](float, float, float) { return rgb(255, 240, 160, 0.5f); }, 4);
  paintAll(
      im, [&](float x, float y) { return shape(x - 1, y - 2); },
      [](float, float, float) { return rgb(20, 10, 0, 0.5f); }, 2.5f);
  paintAll(
      im, [&](float x, float y) { return shape(x, y) - 1.5f; }, [](float, float, float) { return rgb(100, 40, 20); },
      1.1f);
  float pulse = 0.5f + 0.5f * std::sin(t * 2 * PI);
  paintAll(
      im, shape,
      [=](float, float y, float) {
        Col a = hover ? rgb(255, 250, 200) : rgb(255, 230, 120), b = hover ? rgb(255, 190, 70) : rgb(220, 130, 30);
        return mix(mix(a, b, clamp01((y - 6) / 28)), rgb(255, 255, 255), pulse * 0.15f);
      },
      1.1f);
  return im;
}

Img arrowStrip(bool right, bool hover) {
  // Nineteen frames side by side, 1805 pixels in all. Frame i starts at i x 95, so the frame's
  // width here and in arrowFrame must agree; the screenshots cut out the first one.
  Img s(19 * 95, 40);
  for (int i = 0; i < 19; ++i) composite(s, arrowFrame(right, hover, i), float(i * 95), 0);
  return s;
}

Img dialogPanel(int w, int h, const std::string& heading, int seed) {
  // For the 600 x 520 player list the inset covers x 34..566 and y 92..444, leaving the top for
  // the heading at y = 44 and a strip of parchment below for buttons.
  Img im(w, h);
  Img p = parchment(w, h, seed);
  composite(im, p, 0, 0);
  // A dark wooden inset for the names: the list's grey veil and its blue
  // highlight bar (a quarter strong, over the chosen name) both read on it,
  // the bar as blue against brown.
  paintAll(
      im,
      [=](float x, float y) {
        return sdBox(x, y, float(w) / 2.f, float(h) / 2.f + 8, float(w) / 2.f - 34, float(h) / 2.f - 84, 10);
      },
      [](float x, float y, float) { return mix(rgb(26, 16, 14), rgb(44, 28, 22), fbm(x * 0.01f, y * 0.01f, 3, 3)); },
      1.2f);
  paintAll(
      im,
      [=](float x, float y) {
        return std::fabs(
                   sdBox(x, y, float(w) / 2.f, float(h) / 2.f + 8, float(w) / 2.f - 34, float(h) / 2.f - 84, 10)) -
               1;
      },
      [](float, float, float) { return rgb(200, 150, 70); });
  centred(im, fittedWord(heading, titleInk(40), float(w - 60)), float(w) / 2.f, 44);
  return im;
}

// The name prompt, 420 x 380 and so drawn at (190, 110): the game puts the
// entry box at 50..370 x 198..240 of it and its buttons at y 308..356.
Img namePanel() {
  const int w = 420, h = 380;
  Img im = parchment(w, h, 62);
  centred(im, fittedWord("What is your name?", titleInk(38), w - 70), w / 2.f, 56);
  // A small flourish under the heading.
  const float ry = 92;
  // Mirrored halves of the rule, each thinning away from the star in the middle. The inner ends
  // stay 14 pixels off the centre to leave the star room.
  for (int sd = -1; sd <= 1; sd += 2)
    paintAll(
        im,
        [=](float x, float y) {
          return sdCapsule(x, y, w / 2.f + float(sd * 14), ry, w / 2.f + float(sd * 120), ry,
                           1.4f * (1 - std::fabs(x - w / 2.f) / 130));
        },
        [](float, float, float) { return rgb(150, 96, 40, 0.8f); }, 1.1f);
  paintAll(
      im, [=](float x, float y) { return sdStar(x, y, w / 2.f, ry, 7, 2.5f, 4, 0); },
      [](float, float, float) { return rgb(170, 110, 40); }, 1.1f);
  TextStyle ink = inkStyle(19);
  drawText(im, "Type it in and press OK.", w / 2.f, 140, ink);
  // The velvet frame of the entry box.
  auto frame = [=](float x, float y) { return sdBox(x, y, w / 2.f, 219, 176, 36, 10); };
  // The frame spans x 34..386 and y 183..255, so it shows as a band of about 16 pixels round the
  // entry box at 50..370 x 198..240. The shadow goes down first, shifted right and down.
  paintAll(
      im, [&](float x, float y) { return frame(x - 1, y - 2) - 1; },
      [](float, float, float) { return rgb(60, 30, 10, 0.35f); }, 3);
  paintAll(
      im, frame,
      [](float x, float y, float) { return mix(rgb(50, 40, 90), rgb(80, 60, 120), fbm(x * 0.01f, y * 0.01f, 3, 3)); },
      1.2f);
  paintAll(
      im, [&](float x, float y) { return std::fabs(frame(x, y)) - 1; },
      [](float, float, float) { return rgb(200, 150, 70); });
  return im;
}

// The finished loading bar: a ribbon of the bar's width behind the click-here
// button (300 x 48, four pixels below the ribbon's top).
Img loadingBarFinal() {
  Img im(420, 58);
  // The ribbon is 64 high in a picture of 58, placed from -2 to 62. Nothing visible is lost: the
  // band starts at 0.09 of the ribbon's height and the tails end at 0.92, which come to rows 4 and
  // 57.
  centred(im, ribbonBanner(420, 64, rgb(150, 40, 50)), 210, 30);
  return im;
}

Img splashPublisher() {
  Img im(800, 600);
  verticalGradient(im, {{0, rgb(20, 24, 40)}, {1, rgb(40, 30, 60)}});
  // An emblem: a book within a ring of stars.
  for (int i = 0; i < 12; ++i) {
    // Twelve stars 30 degrees apart on a circle of radius 110; the angle also turns each star, so
    // they all face outward alike.
    float a = float(i) * PI / 6;
    float x = 400 + std::cos(a) * 110, y = 250 + std::sin(a) * 110;
    paintAll(
        im, [=](float px, float py) { return sdStar(px, py, x, y, 10, 4, 5, a); },
        [](float, float, float) { return rgb(240, 200, 110); }, 1.1f);
  }
  for (int sd = -1; sd <= 1; sd += 2)
    paintAll(
        im,
        [=](float x, float y) {
          // The two pages are mirror images sharing the spine at x = 400, which lies 20 pixels
          // lower than their outer edges and so makes the book look open.
          return sdPoly(x, y, {{400, 225}, {400 + sd * 70, 205}, {400 + sd * 70, 285}, {400, 305}});
        },
        [=](float x, float, float) { return mix(rgb(250, 240, 220), rgb(200, 180, 150), std::fabs(x - 400) / 70); },
        1.1f);
  TextStyle st = headingStyle(64);
  st.top = rgb(255, 250, 240);
  st.bottom = rgb(220, 200, 170);
  centred(im, word("Brackwell", st), 400, 420);
  TextStyle s2 = headingStyle(24);
  s2.top = s2.bottom = rgb(200, 190, 220);
  s2.outlineWidth = 0;
  centred(im, word("Games for curious minds", s2), 400, 480);
  return im;
}

Img splashMaker() {
  Img im(420, 220);
  Img g = gemPicture(5, 0, 1);
  compositeScaled(im, g, 210, 70, 2.2f, 0);
  TextStyle st = headingStyle(60);
  centred(im, word("Tessaly", st), 210, 165);
  return im;
}

}  // namespace

// The pale lettering used across the screens. Effects scale with the size but have floors, so
// small words keep a visible outline: at 16 the outline would be 1.1 and is raised to 1.5, while
// at 40 it is 2.8.
TextStyle headingStyle(float size) {
  TextStyle st;
  st.size = size;
  st.top = rgb(255, 252, 236);
  st.bottom = rgb(252, 206, 110);
  st.outline = rgb(80, 36, 20);
  // This formula and the boldness below are repeated in commonLabelSize and in the search for the
  // Hint and Menu word size. Change them together or those measurements no longer match the drawn
  // words.
  st.outlineWidth = std::max(1.5f, size * 0.07f);
  st.bold = size * 0.025f;
  st.shadow = rgb(20, 10, 5, 0.55f);
  st.shadowBlur = std::max(1.5f, size * 0.06f);
  st.shadowDx = st.shadowDy = std::max(1.f, size * 0.05f);
  return st;
}

// Brown body text for parchment, with a faint pale outline in place of a dark one.
TextStyle inkStyle(float size) {
  TextStyle st;
  st.size = size;
  st.top = rgb(80, 42, 24);
  st.bottom = rgb(60, 30, 18);
  st.outline = rgb(255, 246, 220, 0.5f);
  st.outlineWidth = 1;
  st.bold = size * 0.02f;
  // Fully transparent, which switches the shadow off.
  st.shadow = rgb(0, 0, 0, 0);
  return st;
}

namespace {

// A button's face over the columns x0..w of a w x h picture; the word is set
// at textSize (0: a size from the height) and shrinks to fit the face, or
// the room given (0: the face less its rounded ends).
Img buttonFace(const std::string& label, int w, int h, bool hover, int style, float x0, float textSize,
               float room = 0) {
  // Layers from the bottom up are glow, drop shadow, face, gloss, rim and word. The columns left
  // of x0 belong to the picture but not to the face, which lets a button be placed partly off the
  // screen or beside another drawing.
  Img im(w, h);
  Col top, bot;
  switch (style) {
    case 1:
      top = rgb(170, 60, 50);
      bot = rgb(110, 30, 30);
      break;  // title signs
    case 2:
      top = rgb(90, 170, 70);
      bot = rgb(40, 110, 40);
      break;  // go / OK
    default:
      top = rgb(70, 110, 180);
      bot = rgb(36, 60, 120);
      break;  // everything else
  }
  // The top is lightened more than the bottom, and a glow follows below; size and word stay the
  // same, so swapping the two pictures does not make the button jump.
  if (hover) {
    top = mix(top, rgb(255, 255, 255), 0.22f);
    bot = mix(bot, rgb(255, 255, 255), 0.12f);
  }
  const float fw = float(w) - x0, cx = x0 + fw / 2.f;
  // m leaves a margin for rim, glow and shadow. The corner radius is capped at 16, so tall buttons
  // do not turn into ovals.
  float m = 3, r = std::min(float(h) * 0.45f, 16.f);
  auto box = [=](float x, float y) {
    // Centred one pixel high to leave the shadow more room below: at a height of 48 the face runs
    // from y = 3 to 43.
    return sdBox(x, y, cx, float(h) / 2.f - 1, fw / 2.f - m, float(h) / 2.f - m - 1, r);
  };
  if (hover)
    paintAll(
        im, [&](float x, float y) { return box(x, y) + 0.5f; },
        [](float, float, float) { return rgb(255, 230, 140, 0.6f); }, 5);
  paintAll(
      im, [&](float x, float y) { return box(x - 1, y - 2); }, [](float, float, float) { return rgb(10, 5, 0, 0.45f); },
      2.5f);
  paintAll(
      im, box, [&](float, float y, float) { return mix(top, bot, clamp01(y / float(h))); }, 1.1f);
  // Gloss on the upper half.
  paintAll(
      im, [&](float x, float y) { return std::max(box(x, y) + 3, y - float(h) * 0.45f); },
      [&](float, float y, float) { return rgb(255, 255, 255, 0.25f * (1 - clamp01(y / (float(h) * 0.45f)))); }, 1.5f);
  paintAll(
      im, [&](float x, float y) { return std::fabs(box(x, y)) - 1.1f; },
      [&](float x, float y, float) {
        return mix(rgb(255, 236, 160), rgb(180, 120, 40), clamp01(((x - x0) / fw + y / float(h)) / 2));
      },
      1.1f);
  // Without a given size a 48-pixel button uses 26.9, and from about 54 pixels of height the cap
  // of 30 applies.
  TextStyle st = headingStyle(textSize > 0 ? textSize : std::min(float(h) * 0.56f, 30.f));
  st.shadowBlur = 1.5f;
  st.shadowDx = st.shadowDy = 1.5f;
  // fittedWord may still reduce the size. Callers that want several buttons to match pass a size
  // already small enough, so that no further shrinking takes place here.
  Img t = fittedWord(label, st, room > 0 ? room : fw - 2 * r);
  centred(im, t, cx + 1, float(h) / 2.f);
  return im;
}

// The largest word size (at most 30) at which every label fits a face of
// width faceW with room at both ends.
float commonLabelSize(const std::vector<std::string>& labels, float faceW) {
  // The size carries over from label to label and only goes down, so at the end it suits them all.
  // The 56 exceeds what buttonFace takes off (32 for the round ends and 8 in fittedWord), so the
  // size found here is not reduced again there.
  float size = 30;
  for (const std::string& l : labels)
    while (size > 10 && textWidth(l, size, size * 0.025f) + 2 * std::max(1.5f, size * 0.07f) > faceW - 56) size -= 1;
  return size;
}

// The title's signs stand at x = -15, so their face starts this far into the
// picture and shows whole on the screen.
constexpr int kTitleSignInset = 24;

}  // namespace

// The common case: the face fills the picture, and the word's size comes from the button's height.
Img buttonPicture(const std::string& label, int w, int h, bool hover, int style) {
  return buttonFace(label, w, h, hover, style, 0, 0);
}

// Only registers the jobs and measures a few words; the pictures are drawn inside the jobs. Paths
// and sizes are captured by value so that a job does not depend on this method's locals, which
// matters if it runs after the method has returned.
void registerScreenArt() {
  const std::string G = "graphics/", L = "graphics/Localised/", M = "menus/";
  auto label = [](const std::string& rel, const std::string& text, float size, float maxW) {
    addJob(rel, [=] { savePng(rel, fittedWord(text, headingStyle(size), maxW)); });
  };
  addJob(L + "paused", [L] {
    // The word is centred at 66 on a ribbon centred at 75, because the band of a 130-pixel ribbon
    // sits 6.5 above its middle.
    Img im(400, 150);
    centred(im, ribbonBanner(400, 130, rgb(60, 70, 140)), 200, 75);
    centred(im, word("Paused", headingStyle(64)), 200, 66);
    savePng(L + "paused.png", im);
  });
  // The level's label is centred at x = 420, between the gauge (to 349) and
  // the level's inset (from 459); the clock's is a picture, no word.
  addJob(L + "time.png", [L] { savePng(L + "time.png", hourglass()); });
  // 76 pixels centred at x = 420 span 382..458, just short of the level's inset.
  label(L + "level.png", "Level", 28, 76);
  label(L + "click.png", "Click to Continue", 34, 360);
  label(L + "loading.png", "Loading...", 40, 320);
  label(L + "go.png", "Go!", 120, 400);
  label(L + "welldone.png", "Well Done!", 96, 600);
  label(L + "levelcomplete.png", "Level Complete", 58, 560);
  // Keep the words and the size equal to those in screenOverlays, which reserves the heading's
  // place on the map.
  label(L + "selectlevel.png", "Select Level", 58, 500);
  // The options page: its heading centred at y = 80 and each slider's label
  // at 20 pixels above its bar (y 150, 246, 342) leave the labels 34 pixels.
  label(L + "OptionsTop.png", "Options", 42, 360);
  label(L + "Music.png", "Music", 29, 260);
  label(L + "Sound.png", "Sound", 29, 260);
  label(L + "Details.png", "Details", 29, 260);
  // Centred at y = 418 beside the on/off button, whose middle is at 425: the
  // word sits 7 pixels lower in its picture.
  addJob(L + "FullScreen.png",
         [L] { savePng(L + "FullScreen.png", padded(fittedWord("Full Screen", headingStyle(29), 150), 14, 0)); });
  // The button stands at y = 534 on the finished loading bar's picture, which
  // starts at y = 530: a ribbon it sits in the middle of.
  addJob(L + "clickhere", [L] {
    // The plain and the MO picture come from the same arguments apart from the hover flag, and one
    // job writes both, as for the other buttons.
    savePng(L + "clickhere.png", buttonPicture("Click Here to Play", 300, 48, false, 2));
    savePng(L + "clickhereMO.png", buttonPicture("Click Here to Play", 300, 48, true, 2));
  });
  addJob(L + "chooseplayer", [L] { savePng(L + "chooseplayer.png", dialogPanel(600, 520, "Choose Player", 61)); });
  addJob(L + "whatisyourname", [L] { savePng(L + "whatisyourname.png", namePanel()); });
  addJob(L + "instructions", [L] { savePng(L + "instructions.png", instructionsOverlay()); });
  for (int n = 0; n < 11; ++n) {
    // The eleventh page goes to Localised with a fixed name; the others take theirs from the
    // table.
    std::string rel = n == 10 ? L + "hint_hint.png" : G + "hints/hint_" + kHints[n].page + ".png";
    addJob(rel, [rel, n] { savePng(rel, hintPage(n)); });
  }
  addJob(L + "chpt 0", [L] { saveJpg(L + "chpt 0.jpg", framedChapter(0)); });
  for (int c = 1; c <= 10; ++c) {
    addJob(G + "bg" + num(c), [G, c] { saveJpg(G + "bg" + num(c) + ".jpg", chapterScene(c, 800, 600, false)); });
    addJob(G + "book/chpt " + num(c), [G, c] { saveJpg(G + "book/chpt " + num(c) + ".jpg", framedChapter(c)); });
  }
  addJob(G + "book/book open", [G] { saveJpg(G + "book/book open.jpg", bookOpen()); });
  addJob(G + "title", [G] {
    Img im = chapterScene(2, 800, 600, true);
    centred(im, logo(92), 505, 128);
    // The rectangle is chosen so the largest piece, with a radius of 48, clears the other items:
    // it stays right of 282 while the signs end at 249, and above 468 while the play button starts
    // at 490. That is why no areas are passed.
    decorate(im, 9, 6, 330, 300, 760, 420);
    saveJpg(G + "title.jpg", im);
  });
  addJob(G + "loadingscreen", [G] {
    Img im = chapterScene(1, 800, 600, true);
    centred(im, logo(110), 400, 220);
    saveJpg(G + "loadingscreen.jpg", im);
  });
  addJob(G + "background", [G] {
    // Blurred and darkened so that panels and words stand out against it; the instructions
    // screenshot uses it as its backdrop.
    Img im = blur(chapterScene(9, 800, 600, true), 3);
    vignette(im, 0.5f, 0.3f);
    saveJpg(G + "background.jpg", im);
  });
  addJob(G + "outropic", [G] {
    Img im = chapterScene(9, 800, 600, true);
    centred(im, word("The End", headingStyle(90)), 400, 200);
    decorate(im, 31, 10, 100, 380, 700, 520);
    saveJpg(G + "outropic.jpg", im);
  });
  addJob(G + "levelselect", [G] { saveJpg(G + "levelselect.jpg", mapPicture()); });
  for (int i = 1; i <= 6; ++i)
    addJob(G + "clouds" + num(i), [G, i] { savePng(G + "clouds" + num(i) + ".png", cloud(i)); });
  addJob(G + "scrollbody", [G] { savePng(G + "scrollbody.png", scrollBody(200)); });
  addJob(G + "scrolltop", [G] { savePng(G + "scrolltop.png", scrollRoll(true)); });
  addJob(G + "scrollbottom", [G] { savePng(G + "scrollbottom.png", scrollRoll(false)); });
  addJob(G + "slider", [G] {
    savePng(G + "slider.png", slider());
    savePng(G + "Dot.png", dot());
  });
  addJob(G + "LoadingBar", [G] {
    savePng(G + "LoadingBar.png", loadingBar(false));
    savePng(G + "LoadingBarempty.png", loadingBar(true));
    savePng(G + "LoadingBarfinal.png", loadingBarFinal());
  });
  addJob(G + "UI", [G] { savePng(G + "UI.png", uiPanel()); });
  addJob(G + "brickroad", [G] { savePng(G + "brickroad.png", brickRoad()); });

  struct Sign {
    const char* file;
    const char* text;
  };
  const Sign signs[] = {{"changeplayer", "Change Player"}, {"titleoptions", "Options"}, {"exit", "Exit"}};
  const int signW = 264, signH = 56;
  // One size for the three signs, so the longest text sets the lettering of all. The face is 264 -
  // 24 = 240 pixels wide, which leaves 184 for a word.
  const float signText = commonLabelSize({"Change Player", "Options", "Exit"}, float(signW - kTitleSignInset));
  for (const Sign& b : signs)
    addJob(M + b.file, [M, b, signText] {
      // The face begins 24 pixels in. With the sign placed at x = -15 it starts at x = 9 on the
      // screen, so its left end is visible.
      savePng(M + b.file + ".png", buttonFace(b.text, signW, signH, false, 1, kTitleSignInset, signText));
      savePng(M + b.file + "MO.png", buttonFace(b.text, signW, signH, true, 1, kTitleSignInset, signText));
    });
  struct B {
    const char* file;
    const char* text;
    int w, h, style;
  };
  // The style numbers are those of buttonFace's switch: 2 green, 1 red, anything else blue. The
  // file name is also the base of the hover picture's name, so it has to be unique among the menu
  // pictures.
  const B buttons[] = {
      {"play", "Play", 220, 76, 2},
      {"resume", "Resume", 220, 46, 2},
      {"options", "Options", 220, 46, 0},
      {"help", "Help", 220, 46, 0},
      {"saveandexit", "Save and Exit", 220, 46, 1},
      {"OK", "OK", 120, 48, 2},
      {"OK2", "OK", 120, 48, 2},
      {"Yes", "Yes", 120, 48, 2},
      {"No", "No", 120, 48, 1},
      {"Cancel", "Cancel", 120, 48, 1},
      {"Create", "Create", 120, 48, 0},
      {"Delete", "Delete", 120, 48, 1},
      {"on", "On", 90, 44, 2},
      {"off", "Off", 90, 44, 1},
      {"credits", "Credits", 160, 46, 0},
      {"clear", "Clear", 120, 48, 1},
  };
  // The HUD's two buttons stand at x = 8 and x = 727, 8 pixels down, and end
  // at y = 46 above ten-row boards. The clock's inset runs to x = 733, so the
  // Menu button's face starts 9 pixels into its picture; both faces are 56
  // pixels wide with their words at one size.
  {
    // Carried from one word to the next like the size in commonLabelSize, in steps of half a
    // pixel, until the wider word fits 44 pixels with its outline. Both buttons then use the same
    // size.
    float hudText = 20;
    for (const char* w : {"Hint", "Menu"})
      while (textWidth(w, hudText, hudText * 0.025f) + 2 * std::max(1.5f, hudText * 0.07f) > 56 - 12) hudText -= 0.5f;
    // The word takes at most 44 pixels and fittedWord adds 8, so a room of 64 cannot trigger its
    // shrinking. The default room, the face less its round ends, would be 24 and would.
    const float room = 56 + 8;  // the word keeps the size found above
    addJob(M + "Hint", [M, hudText, room] {
      savePng(M + "Hint.png", buttonFace("Hint", 56, 38, false, 0, 0, hudText, room));
      savePng(M + "HintMO.png", buttonFace("Hint", 56, 38, true, 0, 0, hudText, room));
    });
    addJob(M + "Menu", [M, hudText, room] {
      // 65 wide with the face from column 9: at x = 727 the face covers 736..792, 3 pixels clear
      // of the clock's inset and 8 from the screen's edge, like the Hint button on the other side.
      savePng(M + "Menu.png", buttonFace("Menu", 65, 38, false, 0, 9, hudText, room));
      savePng(M + "MenuMO.png", buttonFace("Menu", 65, 38, true, 0, 9, hudText, room));
    });
  }
  for (const B& b : buttons)
    addJob(M + b.file, [M, b] {
      savePng(M + b.file + ".png", buttonPicture(b.text, b.w, b.h, false, b.style));
      savePng(M + b.file + "MO.png", buttonPicture(b.text, b.w, b.h, true, b.style));
    });
  for (int right = 0; right <= 1; ++right)
    addJob(M + (right ? "arrowright" : "arrowleft"), [M, right] {
      std::string n = right ? "arrowright" : "arrowleft";
      savePng(M + n + ".png", arrowStrip(right, false));
      savePng(M + n + "MO.png", arrowStrip(right, true));
    });
  addJob("BrackwellSplash", [] { saveJpg("BrackwellSplash.jpg", splashPublisher()); });
  addJob("Tessaly", [] { savePng("Tessaly.png", splashMaker()); });
  addJob("splashbg", [] {
    Img im(800, 600);
    verticalGradient(im, {{0, rgb(24, 20, 40)}, {1, rgb(12, 10, 20)}});
    saveJpg("splashbg.jpg", im);
  });
}

// One composition per screen, as the game would show it.
void makeScreenshotsImpl(const std::string& dir) {
  // Looks pictures up by the relative names they are saved under, so the jobs for every picture
  // named below must have been done before this runs. Positions are repeated here as plain numbers
  // and do not follow a change of layout elsewhere.
  auto K = [](const std::string& n) { return keptPicture(n); };
  const std::string G = "graphics/", L = "graphics/Localised/", M = "menus/";
  {  // title
    Img s = K(G + "title.jpg");
    // The signs start 15 pixels off the screen and follow each other every 56 pixels, their own
    // height, so they stack without a gap.
    composite(s, K(M + "changeplayer.png"), -15, 150);
    composite(s, K(M + "titleoptions.png"), -15, 206);
    composite(s, K(M + "exit.png"), -15, 262);
    Img p = K(M + "playMO.png");
    composite(s, p, 400 - float(p.w) / 2.f + 8, 490);
    drawText(s, "Welcome Pip", 415, 28, headingStyle(32));
    writePng(dir + "/title.png", s);
  }
  // The map where it rests after the zoom for each current chapter, with the
  // markers, the level stars, that chapter's caption, the heading and the
  // buttons with their captions: map-chapterN.png; map.png is chapter 3.
  auto mapView = [&](int chapter) {
    Img m = K(G + "levelselect.jpg");
    // The same clamping as in restingView, which placedNames used to keep the names clear. If the
    // two differ, the screenshots no longer show the views that were checked.
    const float cx = std::clamp(kMarkX[chapter - 1], 400.f, float(m.w) - 400.f),
                cy = std::clamp(kMarkY[chapter - 1], 300.f, float(m.h) - 300.f);
    const int ox = int(cx - 400), oy = int(cy - 300);
    Img s = crop(m, ox, oy, 800, 600);
    Img on = K(G + "staractive.png"), off = K(G + "starinactive.png");
    for (int i = 0; i < 10; ++i) {
      const float px = kMarkX[i] - float(ox), py = kMarkY[i] - float(oy);
      if (i == chapter - 1) {
        // Offsets of the five level stars along an arc under the marker; markerAreas reserves a
        // box for them. The first two are lit, as if two levels were done.
        const int sc[5][2] = {{-40, 0}, {-25, 24}, {0, 35}, {25, 24}, {40, 0}};
        for (int k = 0; k < 5; ++k)
          compositeScaled(s, k < 2 ? on : off, px + float(sc[k][0]), py + float(sc[k][1]), 0.5f);
      }
      // Chapters up to the current one are lit, and the current one is drawn at 1.2 times the
      // size.
      compositeScaled(s, i < chapter ? on : off, px, py, i == chapter - 1 ? 1.2f : 1);
    }
    // The caption as the game sets it: light grey, a soft drop shadow, no outline.
    TextStyle cap;
    cap.size = 32 * 0.86f;
    cap.top = cap.bottom = rgb(220, 220, 220);
    cap.outlineWidth = 0;
    cap.shadow = rgb(0, 0, 0, 0.6f);
    cap.shadowBlur = 0.5f;
    cap.shadowDx = cap.shadowDy = 1;
    const float lx = kMarkX[chapter - 1] - float(ox) - 4, ly = kMarkY[chapter - 1] - float(oy);
    // The terms add up to about 34 pixels above the marker, in the middle of the caption box that
    // markerAreas reserves from 48 to 22 above it.
    drawText(s, "Part " + num(chapter), lx, ly - 58 + 32 * 1.04f - cap.size * 0.33f, cap);
    Img h = K(L + "selectlevel.png");
    composite(s, h, 400 - float(h.w) / 2.f, 50 - float(h.h) / 2.f);
    Img a = K(M + "arrowleft.png"), b = K(M + "arrowright.png");
    // Takes the first frame of the strip. It lands at x 60..155 and y 480..520, inside the arrow
    // area of screenOverlays.
    composite(s, crop(a, 0, 0, 95, 40), 60, 600 - 40 - 80);
    composite(s, crop(b, 0, 0, 95, 40), 800 - 60 - 95, 600 - 40 - 80);
    TextStyle small = cap;
    small.size = 20 * 0.86f;
    small.top = small.bottom = rgb(225, 225, 225);
    for (auto [text, x] : {std::pair<const char*, float>{"Save and Exit", 108}, {"Play Next Level", 696}}) {
      const float tw = textWidth(text, small.size);
      // A constant distance of -1 counts as inside everywhere, so paint fills the whole rectangle:
      // here a dark veil behind the caption.
      paint(
          s, x - 4 - tw / 2, 519, x + 4 + tw / 2, 542, [](float, float) { return -1.f; },
          [](float, float, float) { return rgb(0, 0, 0, 0.35f); });
      drawText(s, text, x, 530, small);
    }
    writePng(dir + "/map-chapter" + num(chapter) + ".png", s);
    if (chapter == 3) writePng(dir + "/map.png", s);
  };
  for (int c = 1; c <= 10; ++c) mapView(c);
  {  // book page
    Img s = K(G + "book/book open.jpg");
    TextStyle h = headingStyle(32);
    drawText(s, "Level 1 - 2", 410, 80, h);
    paint(
        s, 245, 125, 585, 126, [](float, float) { return -1.f; },
        [](float, float, float) { return rgb(255, 255, 255); });
    TextStyle body;
    body.size = 20;
    body.top = body.bottom = rgb(255, 255, 255);
    body.outlineWidth = 0;
    body.shadow = rgb(0, 0, 0, 0.5f);
    body.shadowBlur = 0.5f;
    body.shadowDx = body.shadowDy = 1;
    auto lines = wrapText(
        "A tiny voice squeaked from a green gem. \"Line us up, three of a kind, and the spell breaks!\"\n\n"
        "Nell swapped two gems, and three of them burst like soap bubbles. A munchkin no taller than a "
        "thimble tumbled out, dusted off his hat and bowed.",
        20, 340);
    float y = 152;
    for (auto& l : lines) {
      Img t = textImage(l, body);
      composite(s, t, 245 - 8, y - 8);
      y += 26;
    }
    Img b = K(M + "arrowright.png");
    // The arrow covers x 364..459 and y 515..555, within kBookArrow, the area the decorations
    // avoid.
    composite(s, crop(b, 0, 0, 95, 40), 400 - 47 + 11, 600 - 40 - 15 - 30);
    writePng(dir + "/book.png", s);
  }
  auto board = [&](Img& s) {
    // Ten by eight cells of 50 pixels centred on the screen, so the corner is at (150, 100).
    const int w = 10, h = 8, sx = (800 - 50 * w) / 2, sy = (600 - 50 * h) / 2;
    Rng r(3);
    Img cell = K(G + "cell.png"), pane = K(G + "cellpane.png"), brick = K(G + "brick.png"), arm = K(G + "armour.png");
    Img gems = K(G + "gems.png"), chain = K(G + "chainstrip.png"), lock = K(G + "lock.png"),
        mk = K(G + "munchkin3.png");
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Leaves a hole of two by two cells in the middle.
        if ((x == 4 || x == 5) && (y == 3 || y == 4)) continue;
        float cx = float(sx + 50 * x), cy = float(sy + 50 * y);
        // A fixed pattern rather than a random one: 0 is a bare pane, 4 armour and 1 to 3 brick.
        // Cell (1, 1) gives 4, so the chained gem stands on armour.
        int layer = (x + y * 3) % 5;
        if (layer == 0)
          composite(s, pane, cx - 1, cy - 1);
        else if (layer == 4)
          composite(s, arm, cx, cy);
        else
          composite(s, brick, cx, cy);
        composite(s, cell, cx - 1, cy - 1);
        // Drawn for every cell that is not in the hole, even where a munchkin or bonus gem
        // replaces the gem, so those exceptions do not change the rest of the board.
        int t = r.irange(1, 5);
        if (x == 2 && y == 5)
          composite(s, crop(mk, 0, 0, 50, 50), cx, cy);
        else if (x == 7 && y == 2)
          composite(s, crop(K(G + "bonus8idle.png"), 0, 0, 50, 50), cx, cy);
        else
          composite(s, crop(gems, (t - 1) * 50, 0, 50, 50), cx, cy);
        // The chain strip is cut at the same index as the gem strip, so the chain matches the
        // gem's type.
        if (x == 1 && y == 1) {
          composite(s, crop(chain, (t - 1) * 50, 0, 50, 50), cx, cy);
          composite(s, lock, cx, cy);
        }
      }
    Img cur = K(G + "cursor.png");
    // The cell in column 3, row 2. The cursor is shifted back by half of what it has beyond 50
    // pixels, which centres it on the cell.
    composite(s, cur, float(sx + 150 - (cur.w - 50) / 2), float(sy + 100 - (cur.h - 50) / 2));
  };
  {  // a board in play with the heads-up panel
    Img s = K(G + "bg3.jpg");
    board(s);
    Img road = K(G + "brickroad.png");
    composite(s, road, 0, float(600 - road.h));
    Img run = K(G + "munchkin2running.png");
    composite(s, crop(run, 80 * 5, 0, 80, 80), 520, 500);
    // The panel follows the board and the road, and the buttons, labels and digits follow the
    // panel, because each is drawn on top of what came before.
    composite(s, K(G + "UI.png"), 0, 0);
    composite(s, K(M + "Hint.png"), 8, 8);
    composite(s, K(M + "Menu.png"), 727, 8);
    Img t = K(L + "time.png"), l = K(L + "level.png"), x = K(G + "xactive1.png");
    composite(s, l, 420 - float(l.w) / 2.f, 26 - float(l.h) / 2.f);
    composite(s, t, 590 - float(t.w) / 2.f, 26 - float(t.h) / 2.f);
    composite(s, x, 330 - float(x.w) / 2.f, 27 - float(x.h) / 2.f);
    TextStyle hud = headingStyle(40);
    drawText(s, "12450", 195, 26, hud);
    drawText(s, "3", 500, 26, hud);
    drawText(s, "2:15", 672, 26, hud);
    Img sc = K(G + "score30.png");
    composite(s, sc, 300, 200, 1, true);
    writePng(dir + "/game.png", s);
    // The same board with the first-time hint page open over it.
    Img body = K(G + "hints/hint_lion.png");
    // Goes straight onto the finished game picture, already written out above. The page is 360
    // high and so covers y 120..480.
    composite(s, body, 400 - float(body.w) / 2.f, 300 - float(body.h) / 2.f);
    Img top = K(G + "scrolltop.png"), bot = K(G + "scrollbottom.png");
    // The rolls, 50 high, cover y 115..165 and 475..525 and so hide the cut ends of the parchment.
    composite(s, top, 400 - float(top.w) / 2.f, 140 - float(top.h) / 2.f);
    composite(s, bot, 400 - float(bot.w) / 2.f, 500 - float(bot.h) / 2.f);
    Img ok = K(M + "OK.png");
    // y = 427 is row 307 of the page, the limit hintPage measures its words against; moving the
    // button means changing that check.
    composite(s, ok, 400 - float(ok.w) / 2.f, 427);
    writePng(dir + "/hint.png", s);
  }
  {  // instructions
    Img s = K(G + "background.jpg");
    composite(s, K(L + "instructions.png"), 0, 0);
    Img gems = K(G + "gems.png");
    // Corners of the four demonstrations, equal to the panels' positions in instructionsOverlay.
    const int blocks[4][2] = {{158, 140}, {518, 140}, {158, 330}, {518, 330}};
    // Fills three columns by two rows. The gem is chosen by arithmetic from the cell number and
    // the block's x, so the picture needs no random numbers.
    for (auto& b : blocks)
      for (int i = 0; i < 6; ++i)
        composite(s, crop(gems, ((i * 3 + b[0]) % 5) * 50, 0, 50, 50), float(b[0] + (i % 3) * 50),
                  float(b[1] + (i / 3) * 50));
    // Subtracting 25 centres a 50-pixel gauge on the discs drawn at (358, 380) and (470, 380).
    composite(s, K(G + "xinactive.png"), 358 - 25, 380 - 25);
    composite(s, K(G + "xactive2.png"), 470 - 25, 380 - 25);
    Img ok = K(M + "OK.png");
    composite(s, ok, 400 - float(ok.w) / 2.f, float(600 - ok.h - 25));
    writePng(dir + "/instructions.png", s);
  }
}

}  // namespace gen
