// The drawing state and the primitives; the one textured-quad path that
// images and glyphs share (unrotated: SDL_RenderCopyF with snapped edges and
// flips; rotated: SDL_RenderGeometry with the corners transformed), handing
// what it can to the canvas's own loops (canvasblend.cpp) on the software
// renderer.
#include "platform/draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/display.h"
#include "platform/internal.h"

namespace platform {
namespace detail {

// One state serves the whole layer, built on the first call and kept until the process ends. The
// setters store into it and the primitives read it as they draw, so a change affects later drawing
// and not what is already in the back buffer. Viewport and logical resolution must also reach the
// renderer, which is why their setters go on to ApplyClip.
TDrawState& DrawState() {
  static TDrawState s;
  return s;
}

// A stored width of 0 means unset and gives the back buffer width, so that one unit is one pixel.
// The final 1 keeps the result positive for code that divides by it.
float LogicalW() {
  const TDrawState& d = DrawState();
  if (d.Lw > 0) return d.Lw;
  return Video().Gw > 0 ? float(Video().Gw) : 1.0f;
}
float LogicalH() {
  const TDrawState& d = DrawState();
  if (d.Lh > 0) return d.Lh;
  return Video().Gh > 0 ? float(Video().Gh) : 1.0f;
}

// Rounds to the nearest whole pixel with halves going down: 2.5 gives 2, 2.6 gives 3, -0.5 gives
// -1. Two shapes that share an edge snap it to the same pixel, so they neither overlap nor leave a
// gap.
float Snap(float v) { return std::ceil(v - 0.5f); }

// Turns the logical viewport into device pixels and stores it twice, in SDL's clip and in
// Video().Clip. It has to run again whenever the viewport, the logical resolution or the buffer
// size changes, since the result depends on all three.
void ApplyClip() {
  TVideo& v = Video();
  const TDrawState& d = DrawState();
  if (!v.Renderer || !v.BackBuffer) return;
  if (!d.ViewportSet) {
    SDL_RenderSetClipRect(v.Renderer, nullptr);
    v.Clip = SDL_Rect{0, 0, v.Gw, v.Gh};
    return;
  }
  float kx = float(v.Gw) / LogicalW(), ky = float(v.Gh) / LogicalH();
  // Both edges are rounded, not the width, so neighbouring viewports meet exactly. With 640 units
  // on 800 pixels the factor is 1.25: a viewport at 10, 50 wide, runs from 13 (12.5) to 75, which
  // is 62 pixels.
  int x0 = int(std::lround(float(d.Vx) * kx)), y0 = int(std::lround(float(d.Vy) * ky));
  int x1 = int(std::lround(float(d.Vx + d.Vw) * kx)), y1 = int(std::lround(float(d.Vy + d.Vh) * ky));
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, v.Gw);
  y1 = std::min(y1, v.Gh);
  if (x1 <= x0 || y1 <= y0) {
    // An empty clip: SDL treats a zero-sized rectangle as "no clip", so clip
    // to a point outside the buffer instead.
    SDL_Rect r{v.Gw, v.Gh, 1, 1};
    SDL_RenderSetClipRect(v.Renderer, &r);
    // The recorded clip is truly empty here, although SDL holds a one-pixel rectangle.
    v.Clip = SDL_Rect{0, 0, 0, 0};
    return;
  }
  SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderSetClipRect(v.Renderer, &r);
  v.Clip = r;
}

namespace {

SDL_BlendMode SdlBlend(int mode) {
  switch (mode) {
    case BLEND_SOLID: return SDL_BLENDMODE_NONE;
    case BLEND_LIGHT: return SDL_BLENDMODE_ADD;
    default: return SDL_BLENDMODE_BLEND;
  }
}

// Written as a negated test so that a NaN also ends up as 0 and does not reach lround. 0.5 gives
// 128 (127.5 rounded up); 0.001 gives 0, which NothingToDraw then treats as invisible.
Uint8 AlphaByte(float a) {
  if (!(a > 0)) return 0;
  if (a >= 1) return 255;
  return Uint8(std::lround(a * 255.0f));
}

bool Drawable() {
  TVideo& v = Video();
  return v.Open && v.Renderer && v.BackBuffer;
}

// Drawable, with any pending clear done first.
bool ReadyToDraw() {
  if (!Drawable()) return false;
  // A clear still pending after this point would later wipe what is about to be drawn.
  FlushPendingClear();
  return true;
}

// True when the device rectangle covers the whole back buffer and nothing
// clips it.
bool CoversBuffer(float x0, float y0, float x1, float y1) {
  const TVideo& v = Video();
  if (x0 > 0 || y0 > 0 || x1 < float(v.Gw) || y1 < float(v.Gh)) return false;
  SDL_Rect clip;
  SDL_RenderGetClipRect(v.Renderer, &clip);
  // SDL reports an empty rectangle when clipping is off. An empty viewport does not land here,
  // because ApplyClip sets a 1 x 1 rectangle for it, and that fails the test below.
  if (SDL_RectEmpty(&clip)) return true;
  return clip.x <= 0 && clip.y <= 0 && clip.x + clip.w >= v.Gw && clip.y + clip.h >= v.Gh;
}

// Transforms a point given relative to the anchor (unscaled) to device pixels.
struct TXform {
  float ax, ay, sx, sy, c, s;
  // Scales, then turns, then adds the anchor, and maps to the device last, so the angle is
  // measured in logical units. As y grows downwards, a positive angle turns clockwise: at 90
  // degrees (1, 0) becomes (0, 1), straight down.
  SDL_FPoint Apply(float lx, float ly) const {
    float px = lx * sx, py = ly * sy;
    float rx = px * c - py * s, ry = px * s + py * c;
    return SDL_FPoint{MapX(ax + rx), MapY(ay + ry)};
  }
};

TXform MakeXform(float ax, float ay) {
  const TDrawState& d = DrawState();
  if (d.Rotation == 0) return TXform{ax, ay, d.Sx, d.Sy, 1, 0};  // what cos and sin give, without them
  float rad = d.Rotation * float(M_PI) / 180.0f;
  return TXform{ax, ay, d.Sx, d.Sy, std::cos(rad), std::sin(rad)};
}

// Full turns count as unrotated, so 360 or -720 degrees still take the path with snapped edges.
bool Rotated() {
  if (DrawState().Rotation == 0) return false;
  float r = std::fmod(DrawState().Rotation, 360.0f);
  return r != 0.0f;
}

// Solid mode ignores the alpha, so it is forced to 255, except under textOverride, where DrawQuad
// blends after all. NothingToDraw makes the same distinction and must stay in step with this.
SDL_Color DrawColour(bool textOverride) {
  const TDrawState& d = DrawState();
  Uint8 a = (d.Blend == BLEND_SOLID && !textOverride) ? 255 : AlphaByte(d.Alpha);
  return SDL_Color{Uint8(d.R), Uint8(d.G), Uint8(d.B), a};
}

// Callers ask this before ReadyToDraw, so an invisible shape leaves a pending clear pending.
bool NothingToDraw(bool textOverride) {
  const TDrawState& d = DrawState();
  if (d.Blend == BLEND_SOLID && !textOverride) return false;
  return AlphaByte(d.Alpha) == 0;
}

// Untextured polygon (triangle list) in device pixels.
void FillTriangles(const std::vector<SDL_FPoint>& pts, const std::vector<int>& idx) {
  TVideo& v = Video();
  SDL_Color c = DrawColour(false);
  std::vector<SDL_Vertex> verts(pts.size());
  // SDL_RenderGeometry takes its colour from the vertices and not from the renderer's draw colour;
  // the blend mode for untextured triangles does come from the renderer.
  for (size_t i = 0; i < pts.size(); ++i) verts[i] = SDL_Vertex{pts[i], c, SDL_FPoint{0, 0}};
  SDL_SetRenderDrawBlendMode(v.Renderer, SdlBlend(DrawState().Blend));
  SDL_RenderGeometry(v.Renderer, nullptr, verts.data(), int(verts.size()), idx.data(), int(idx.size()));
}

void PrepareDrawColour() {
  TVideo& v = Video();
  SDL_Color c = DrawColour(false);
  SDL_SetRenderDrawBlendMode(v.Renderer, SdlBlend(DrawState().Blend));
  SDL_SetRenderDrawColor(v.Renderer, c.r, c.g, c.b, c.a);
}

}  // namespace

// sx, sy, sw, sh pick a part of the frame in its own pixels; lx0 to ly1 are corners relative to
// the anchor (ax, ay), before scale and rotation. Unflipped and turned quads are offered to the
// canvas's loops first, and SDL draws when those return false.
void DrawQuad(const TImage& img, int frame, float sx, float sy, float sw, float sh, float lx0, float ly0, float lx1,
              float ly1, float ax, float ay, bool textOverride) {
  if (!Drawable() || sw <= 0 || sh <= 0 || NothingToDraw(textOverride) || !FrameState(img)) return;
  // The texture is made only when SDL draws: the canvas's loops draw from
  // the frames themselves.
  int atlasX = 0, atlasY = 0, tw = 1, th = 1;
  AtlasPlace(img, frame, atlasX, atlasY, tw, th);
  SDL_Texture* tex = nullptr;
  TVideo& v = Video();
  const TDrawState& d = DrawState();
  SDL_Color c = DrawColour(textOverride);
  // A plain copy would also write the transparent pixels around a shape, so with textOverride
  // solid mode becomes alpha blending.
  int blend = (textOverride && d.Blend == BLEND_SOLID) ? BLEND_ALPHA : d.Blend;
  // An opaque picture at full alpha blends to itself: copy it.
  if (blend == BLEND_ALPHA && c.a == 255 && FrameOpaque(img)) blend = BLEND_SOLID;
  // Colour, alpha and blend mode stick to a texture between draws, so all three are set again each
  // time.
  auto prepare = [&] {
    tex = FrameTexture(img, frame, atlasX, atlasY);
    if (!tex) return false;
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_SetTextureBlendMode(tex, SdlBlend(blend));
    return true;
  };

  TXform xf = MakeXform(ax, ay);
  if (!Rotated()) {
    SDL_FPoint p0 = xf.Apply(lx0, ly0), p1 = xf.Apply(lx1, ly1);
    int flip = SDL_FLIP_NONE;
    // A negative scale reverses the corners, while SDL wants a positive size, so they are swapped
    // and the mirroring becomes a flip. A quad from 0 to 32 at anchor 100 and scale -1 spans 68 to
    // 100, flipped, when one unit is one pixel.
    if (p1.x < p0.x) {
      std::swap(p0.x, p1.x);
      flip |= SDL_FLIP_HORIZONTAL;
    }
    if (p1.y < p0.y) {
      std::swap(p0.y, p1.y);
      flip |= SDL_FLIP_VERTICAL;
    }
    float x0 = Snap(p0.x), y0 = Snap(p0.y), x1 = Snap(p1.x), y1 = Snap(p1.y);
    // A quad thinner than a pixel can snap to nothing: 3.6 and 4.4 both give 4.
    if (x1 <= x0 || y1 <= y0) return;
    if (v.PendingClear) {
      if (blend == BLEND_SOLID && CoversBuffer(x0, y0, x1, y1))
        v.PendingClear = false;
      else
        FlushPendingClear();
    }
    // Integer source rectangles where possible; SDL_RenderCopyExF takes ints.
    const int fx = int(std::floor(sx)), fy = int(std::floor(sy));
    SDL_Rect src{atlasX + fx, atlasY + fy, int(std::lround(sw)), int(std::lround(sh))};
    SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    if (flip == SDL_FLIP_NONE) {
      // Snapped edges make the size a whole number, so comparing floats exactly is sound here.
      // Equal sizes need no scaling.
      const bool same = dst.w == float(src.w) && dst.h == float(src.h);
      if (same ? OwnBlend(img, frame, fx, fy, src.w, src.h, x0, y0, c, blend)
               : OwnScaledBlend(img, frame, fx, fy, src.w, src.h, x0, y0, int(dst.w), int(dst.h), c, blend))
        return;
    }
    if (!prepare()) return;
    if (flip == SDL_FLIP_NONE)
      SDL_RenderCopyF(v.Renderer, tex, &src, &dst);
    else
      SDL_RenderCopyExF(v.Renderer, tex, &src, &dst, 0.0, nullptr, SDL_RendererFlip(flip));
    return;
  }
  // Whether a turned quad covers the buffer is not tested, so the clear is done in any case.
  FlushPendingClear();
  // Geometry wants texture coordinates as fractions of the atlas: a 32-wide part at 64 in a
  // 256-wide atlas runs from 0.25 to 0.375.
  float u0 = (float(atlasX) + sx) / float(tw), v0 = (float(atlasY) + sy) / float(th);
  float u1 = (float(atlasX) + sx + sw) / float(tw), v1 = (float(atlasY) + sy + sh) / float(th);
  // Geometry ignores the texture's colour and alpha modulation: the vertices
  // carry them instead.
  SDL_Vertex vx[4] = {
      {xf.Apply(lx0, ly0), c, {u0, v0}},
      {xf.Apply(lx1, ly0), c, {u1, v0}},
      {xf.Apply(lx1, ly1), c, {u1, v1}},
      {xf.Apply(lx0, ly1), c, {u0, v1}},
  };
  if (OwnTurnedBlend(img, frame, vx, atlasX, atlasY, tw, th, c, blend)) return;
  if (!prepare()) return;
  // Two triangles sharing the diagonal from corner 0 to corner 2; the vertices above must go round
  // the quad in order.
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(v.Renderer, tex, vx, 4, idx, 6);
}

}  // namespace detail

using namespace detail;

// Clamped so that the later casts to Uint8 keep the value: 300 is stored as 255 and does not wrap
// to 44.
void SetColour(int r, int g, int b) {
  auto& d = DrawState();
  d.R = std::clamp(r, 0, 255);
  d.G = std::clamp(g, 0, 255);
  d.B = std::clamp(b, 0, 255);
}
void GetColour(int& r, int& g, int& b) {
  r = DrawState().R;
  g = DrawState().G;
  b = DrawState().B;
}
// Stored as given; AlphaByte limits it when drawing, so GetAlpha can return a value outside 0 to
// 1.
void SetAlpha(float a) { DrawState().Alpha = a; }
float GetAlpha() { return DrawState().Alpha; }
void SetBlendMode(int mode) { DrawState().Blend = mode; }
int GetBlendMode() { return DrawState().Blend; }
void SetScale(float sx, float sy) {
  DrawState().Sx = sx;
  DrawState().Sy = sy;
}
void GetScale(float& sx, float& sy) {
  sx = DrawState().Sx;
  sy = DrawState().Sy;
}
void SetRotation(float degrees) { DrawState().Rotation = degrees; }
float GetRotation() { return DrawState().Rotation; }
void SetOrigin(float x, float y) {
  DrawState().Ox = x;
  DrawState().Oy = y;
}
void GetOrigin(float& x, float& y) {
  x = DrawState().Ox;
  y = DrawState().Oy;
}
void SetDrawHandle(float x, float y) {
  DrawState().Hx = x;
  DrawState().Hy = y;
}
void GetDrawHandle(float& x, float& y) {
  x = DrawState().Hx;
  y = DrawState().Hy;
}

void SetViewport(int x, int y, int w, int h) {
  auto& d = DrawState();
  d.Vx = x;
  d.Vy = y;
  d.Vw = w;
  d.Vh = h;
  d.ViewportSet = true;
  ApplyClip();
}
void GetViewport(int& x, int& y, int& w, int& h) {
  auto& d = DrawState();
  if (!d.ViewportSet) {
    x = 0;
    y = 0;
    w = int(LogicalW());
    h = int(LogicalH());
    return;
  }
  x = d.Vx;
  y = d.Vy;
  w = d.Vw;
  h = d.Vh;
}

// Zero or less unsets an axis, which then follows the back buffer size. The viewport is held in
// logical units, so its device rectangle must be worked out again.
void SetLogicalResolution(float w, float h) {
  auto& d = DrawState();
  d.Lw = w > 0 ? w : 0;
  d.Lh = h > 0 ? h : 0;
  ApplyClip();
}
float LogicalWidth() { return LogicalW(); }
float LogicalHeight() { return LogicalH(); }

void SetClearColour(int r, int g, int b) {
  auto& d = DrawState();
  d.ClsR = std::clamp(r, 0, 255);
  d.ClsG = std::clamp(g, 0, 255);
  d.ClsB = std::clamp(b, 0, 255);
}
void GetClearColour(int& r, int& g, int& b) {
  r = DrawState().ClsR;
  g = DrawState().ClsG;
  b = DrawState().ClsB;
}

// The logical resolution survives the reset; it belongs to the display setup and not to a drawing
// step. ApplyClip runs last because the viewport has just been dropped.
void ResetDrawState() {
  auto& d = DrawState();
  float lw = d.Lw, lh = d.Lh;
  d = TDrawState();
  d.Lw = lw;
  d.Lh = lh;
  ApplyClip();
}

void Clear() {
  if (!Drawable()) return;
  // Done by the next drawing or read, unless an opaque picture covering the
  // whole buffer comes first.
  TVideo& v = Video();
  auto& d = DrawState();
  v.PendingClear = true;
  // The colour is taken now, so a later SetClearColour does not alter a clear that is still
  // pending.
  v.PendingR = Uint8(d.ClsR);
  v.PendingG = Uint8(d.ClsG);
  v.PendingB = Uint8(d.ClsB);
}

void FillRect(float x, float y, float w, float h) {
  if (NothingToDraw(false) || !ReadyToDraw()) return;
  const auto& d = DrawState();
  TXform xf = MakeXform(x, y);
  // The handle is subtracted before scaling and turning, which makes it the fixed point: a width
  // of 40 with handle 20 runs from -20 to 20, centred on x.
  float lx0 = -d.Hx, ly0 = -d.Hy, lx1 = w - d.Hx, ly1 = h - d.Hy;
  if (!Rotated()) {
    SDL_FPoint p0 = xf.Apply(lx0, ly0), p1 = xf.Apply(lx1, ly1);
    if (p1.x < p0.x) std::swap(p0.x, p1.x);
    if (p1.y < p0.y) std::swap(p0.y, p1.y);
    float x0 = Snap(p0.x), y0 = Snap(p0.y), x1 = Snap(p1.x), y1 = Snap(p1.y);
    if (x1 <= x0 || y1 <= y0) return;
    if (OwnFill(x0, y0, x1 - x0, y1 - y0, DrawColour(false), d.Blend)) return;
    PrepareDrawColour();
    SDL_FRect r{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderFillRectF(Video().Renderer, &r);
    return;
  }
  FillTriangles({xf.Apply(lx0, ly0), xf.Apply(lx1, ly0), xf.Apply(lx1, ly1), xf.Apply(lx0, ly1)}, {0, 1, 2, 0, 2, 3});
}

void DrawLine(float x1, float y1, float x2, float y2, bool lastPixel) {
  if (NothingToDraw(false) || !ReadyToDraw()) return;
  const auto& d = DrawState();
  TXform xf = MakeXform(x1, y1);
  SDL_FPoint a = xf.Apply(-d.Hx, -d.Hy), b = xf.Apply(x2 - x1 - d.Hx, y2 - y1 - d.Hy);
  float ax = Snap(a.x), ay = Snap(a.y), bx = Snap(b.x), by = Snap(b.y);
  // The end is pulled back by one pixel along the longer axis: (0, 0) to (10, 5) stops at (9,
  // 4.5). When both ends snap to the same pixel, nothing is left to draw.
  if (!lastPixel) {
    float dx = bx - ax, dy = by - ay;
    float n = std::max(std::fabs(dx), std::fabs(dy));
    if (n < 1) return;
    bx -= dx / n;
    by -= dy / n;
  }
  PrepareDrawColour();
  SDL_RenderDrawLineF(Video().Renderer, ax, ay, bx, by);
}

void FillOval(float x, float y, float w, float h) {
  if (NothingToDraw(false) || w == 0 || h == 0 || !ReadyToDraw()) return;
  const auto& d = DrawState();
  TXform xf = MakeXform(x, y);
  float cx = w / 2 - d.Hx, cy = h / 2 - d.Hy, rx = w / 2, ry = h / 2;
  // The segment count follows the larger radius in logical units, before scaling: radius 20 gives
  // 40 segments, within 16 to 128.
  int n = std::clamp(int(std::max(std::fabs(rx), std::fabs(ry)) * 2), 16, 128);
  std::vector<SDL_FPoint> pts{xf.Apply(cx, cy)};
  std::vector<int> idx;
  // Builds a fan. Point 0 is the centre and rim point i has index i + 1, so triangle i joins the
  // centre with rim points i - 1 and i. The loop includes n, which repeats the first rim point and
  // closes the shape.
  for (int i = 0; i <= n; ++i) {
    float t = float(i) * 2.0f * float(M_PI) / float(n);
    pts.push_back(xf.Apply(cx + rx * std::cos(t), cy + ry * std::sin(t)));
    if (i > 0) {
      idx.push_back(0);
      idx.push_back(i);
      idx.push_back(i + 1);
    }
  }
  FillTriangles(pts, idx);
}

void DrawPoint(float x, float y) {
  if (NothingToDraw(false) || !ReadyToDraw()) return;
  const auto& d = DrawState();
  TXform xf = MakeXform(x, y);
  SDL_FPoint p = xf.Apply(-d.Hx, -d.Hy);
  PrepareDrawColour();
  SDL_RenderDrawPointF(Video().Renderer, Snap(p.x), Snap(p.y));
}

void ClearCollisionLayers(int) {}
void WriteCollisionImage(const TImage&, float, float, int, int, void*) {}
bool TestCollisionRect(float, float, float, float, int) { return false; }
bool TestCollisionImage(const TImage&, float, float, int, int) { return false; }

}  // namespace platform
