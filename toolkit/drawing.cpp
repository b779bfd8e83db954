// The toolkit's drawing helpers: shadowed pictures and rectangles, clipped,
// viewport and digit drawing, image and pixmap copies and blends, pixel
// channels, the small number helpers and the grabbed-screen fade. Depends on
// toolkit/drawing.h, toolkit/sprite.h (TShadow), toolkit/fade.h, core (game,
// errors, keys, input helpers, drawing helpers, system info), platform
// (drawing, images, audio).
#include "toolkit/drawing.h"

#include <algorithm>
#include <cmath>

#include "core/errors.h"
#include "core/game.h"
#include "core/keys.h"
#include "core/systemhelpers.h"
#include "core/systeminfo.h"
#include "platform/draw.h"
#include "toolkit/fade.h"
#include "toolkit/sprite.h"

// Free functions that draw through the platform layer, copy and blend pixels, and do small sums.
// Drawing depends on the platform's shared colour, alpha, scale and viewport; helpers that change
// these put them back or set plain defaults afterwards, so a caller's own scale or viewport may
// not survive. Shadows are drawn first, at their offset, with the picture on top. Pixel writers
// lock the target frame, write and unlock it again. FadeGrabbedScreen differs from the rest in
// that it blocks, running a whole fade before it returns.
void DrawImageShadowed(const std::shared_ptr<platform::TImage>& image, float x, float y,
                       const std::shared_ptr<TShadow>& shadow) {
  if (!image) return;
  if (shadow) {
    shadow->Apply();
    platform::DrawImage(*image, x + shadow->X, y + shadow->Y, 0);
    shadow->Restore();
  }
  platform::DrawImage(*image, x, y, 0);
}

void DrawRectShadowed(float x, float y, float w, float h, const std::shared_ptr<TShadow>& shadow) {
  if (shadow) {
    // The shadow changes the drawing colour that the rectangle itself needs, so the colour is
    // saved here and set again below. Alpha becomes 1.0 rather than the caller's value.
    int r, g, b;
    platform::GetColour(r, g, b);
    shadow->Apply();
    platform::FillRect(x + shadow->X, y + shadow->Y, w, h);
    platform::SetAlpha(1.0f);
    platform::SetColour(r, g, b);
  }
  platform::FillRect(x, y, w, h);
}

void ClearScreenFlip(int r, int g, int b) {
  ClearScreen(r, g, b);
  FlipScreen();
}

void ClipDrawImage(const std::shared_ptr<platform::TImage>& image, float x, float y, float clipX, float clipY,
                   float clipW, float clipH, float offX, float offY) {
  if (!image) return;
  // The picture's own rectangle on the screen, cut to the clip rectangle.
  float left = x + offX, top = y + offY;
  // The offset moves the picture but not the clip rectangle. A picture 64 wide at x 90, clipped to
  // 100 to 150, gives l = 100 and r = 150, so 50 pixels are drawn starting at source column 10.
  float l = std::max(left, clipX), t = std::max(top, clipY);
  float r = std::min(left + float(image->Width()), clipX + clipW);
  float b = std::min(top + float(image->Height()), clipY + clipH);
  // Nothing overlaps, or the clip rectangle has no area.
  if (r <= l || b <= t) return;
  DrawImageRegion(image, l, t, l - left, t - top, r - l, b - t, 0);
}

void DrawImageInViewport(const std::shared_ptr<platform::TImage>& image, float x, float y, int w, int h, int frame) {
  if (!image) return;
  // The viewport takes whole pixels while the picture keeps its fractional position.
  platform::SetViewport(int(x), int(y), w, h);
  platform::DrawImage(*image, x, y, frame);
  // Opens the viewport to the full screen, whatever it was before the call.
  platform::SetViewport(0, 0, ScreenWidth, ScreenHeight);
}

void DrawImageCentreScreen(const std::shared_ptr<platform::TImage>& image, const std::shared_ptr<TShadow>& shadow) {
  if (!image) return;
  // Whole-number division keeps the picture on exact pixels: 301 wide on a screen of 800 starts at
  // 249. A picture larger than the screen starts at a negative position.
  DrawImageShadowed(image, float((ScreenWidth - image->Width()) / 2), float((ScreenHeight - image->Height()) / 2),
                    shadow);
}

namespace {
// Frame 0 holds the digit 0. Other characters give -1, which the callers skip.
int DigitFrame(char16_t c) { return (c >= u'0' && c <= u'9') ? c - u'0' : -1; }
}  // namespace

void DrawImageDigits(const TString& digits, float x, float y, const std::shared_ptr<platform::TImage>& image,
                     float spacing, int centre, int round) {
  if (!image) return;
  if (spacing == 0) spacing = float(image->Width());
  // Half the row's width: three characters at spacing 20 start 30 to the left of x.
  if (centre) x -= spacing * float(digits.size()) / 2.0f;
  for (size_t i = 0; i < digits.size(); ++i) {
    int f = DigitFrame(digits[i]);
    // Each character takes a slot, digit or not, so a space leaves a gap. Positions are computed
    // from the start, so rounding errors do not add up.
    float px = x + spacing * float(i);
    if (round) px = float(RoundToInt(px));
    if (f >= 0 && f < image->Frames()) platform::DrawImage(*image, px, round ? float(RoundToInt(y)) : y, f);
  }
}

// Must measure just as DrawImageDigitsKerned advances, or centred numbers shift. Characters that
// are not digits add nothing, and widths needs an entry for each of the ten digits. Widths 10 and
// 6 at scale 2 give 32.
float CalcImageDigitsWidth(const TString& digits, const int* widths, float scale) {
  if (!widths) return 0;
  float sum = 0;
  for (char16_t c : digits) {
    int f = DigitFrame(c);
    if (f >= 0) sum += float(widths[f]) * scale;
  }
  return sum;
}

void DrawImageDigitsKerned(const TString& digits, float x, float y, const std::shared_ptr<platform::TImage>& image,
                           const int* widths, const int* offsets, float scale, int centre, int round) {
  if (!image || !widths) return;
  if (centre) x -= CalcImageDigitsWidth(digits, widths, scale) / 2.0f;
  platform::SetScale(scale, scale);
  for (char16_t c : digits) {
    int f = DigitFrame(c);
    if (f < 0) continue;
    // An offset moves only this digit's picture; the next digit's position depends on the widths
    // alone.
    float px = x + (offsets ? float(offsets[f]) * scale : 0.0f);
    if (round) px = float(RoundToInt(px));
    // A digit without a frame is not drawn but still takes up its width.
    if (f < image->Frames()) platform::DrawImage(*image, px, round ? float(RoundToInt(y)) : y, f);
    x += float(widths[f]) * scale;
  }
  // The scale goes back to 1, not to what the caller had set.
  platform::SetScale(1.0f, 1.0f);
}

int ImagesCollide(const std::shared_ptr<platform::TImage>& image, float x, float y, int frame, float rx, float ry,
                  float rw, float rh) {
  if (!image) return 0;
  // Clearing first leaves this picture as the only thing to test against; whatever was written to
  // this layer before is lost.
  platform::ClearCollisionLayers(1);
  platform::WriteCollisionImage(*image, x, y, frame, 1, nullptr);
  return platform::TestCollisionRect(rx, ry, rw, rh, 1) ? 1 : 0;
}

int FadeGrabbedScreen(int ms, int fadeOut, const std::shared_ptr<platform::TChannel>& channel) {
  TFade fade;
  return FadeGrabbedScreen(fade, ms, fadeOut, channel);
}

int FadeGrabbedScreen(TFade& fade, int ms, int fadeOut, const std::shared_ptr<platform::TChannel>& channel) {
  std::shared_ptr<platform::TImage> screen = platform::NewImage(ScreenWidth, ScreenHeight);
  // Leaves before the input mode is touched, so there is nothing to undo.
  if (!screen) return 1;
  // Drawn at (0, 0) as grabbed, whatever the automatic handles are.
  screen->SetHandle(0, 0);
  platform::GrabBackBuffer(*screen, 0, 0);
  // The loop reads input itself, as the splash pictures do.
  FlushInput();
  // Remembered so that event input returns only if it was in use before.
  const int wasPolled = PolledInputMode;
  UsePolledInput();
  fade.Init(float(ms), screen, channel);
  const int result = fade.FadeDo(fadeOut);
  ResetDrawing();
  // Flushed on both sides of the switch, so presses made during the fade reach the caller in
  // neither input mode.
  FlushInput();
  if (!wasPolled) UseEventInput();
  FlushInput();
  return result;
}

std::shared_ptr<platform::TImage> CopyImage(const std::shared_ptr<platform::TImage>& image) {
  if (!image) return nullptr;
  auto copy = platform::NewImage(image->Width(), image->Height(), image->Frames(), image->Flags());
  // A new image may get automatic handles, so the source's are copied to make the copy draw in the
  // same place.
  copy->SetHandle(image->HandleX(), image->HandleY());
  for (int f = 0; f < image->Frames(); ++f) {
    const platform::TPixmap& from = image->FramePixels(f);
    platform::TPixmap& to = copy->LockFrame(f);
    to.CopyRect(from, 0, 0, from.Width(), from.Height(), 0, 0);
    to.SetHasAlpha(from.HasAlpha());
    copy->UnlockFrame(f);
  }
  return copy;
}

void CopyPixmapRect(const std::shared_ptr<platform::TImage>& from, const std::shared_ptr<platform::TImage>& to, int sx,
                    int sy, int w, int h, int dx, int dy) {
  CopyPixmapRectMirrored(from, to, sx, sy, w, h, dx, dy, 0);
}

// Copies raw pixels of frame 0, alpha included, without blending. Bit 1 of orientation mirrors
// left to right, bit 2 top to bottom, and 3 does both. With w 4 and dx 10, bit 1 sends the first
// column to 13 and the last to 10.
void CopyPixmapRectMirrored(const std::shared_ptr<platform::TImage>& from, const std::shared_ptr<platform::TImage>& to,
                            int sx, int sy, int w, int h, int dx, int dy, int orientation) {
  if (!from || !to || w <= 0 || h <= 0) return;
  const platform::TPixmap& src = from->FramePixels(0);
  platform::TPixmap& dst = to->LockFrame(0);
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      int px = sx + i, py = sy + j;
      // Each pixel is checked on both sides, so rectangles may hang over either image; the outside
      // part is skipped.
      if (px < 0 || py < 0 || px >= src.Width() || py >= src.Height()) continue;
      int tx = (orientation & 1) ? dx + w - 1 - i : dx + i;
      int ty = (orientation & 2) ? dy + h - 1 - j : dy + j;
      if (tx < 0 || ty < 0 || tx >= dst.Width() || ty >= dst.Height()) continue;
      dst.SetPixel(tx, ty, src.Pixel(px, py));
    }
  }
  to->UnlockFrame(0);
}

void DrawPixmapRect(const std::shared_ptr<platform::TImage>& image, float x, float y, int sx, int sy, int w, int h) {
  if (!image || w <= 0 || h <= 0) return;
  // A temporary image is built on every call and released on return, which is costly if done each
  // frame.
  auto part = platform::NewImage(w, h, 1, image->Flags());
  CopyPixmapRect(image, part, sx, sy, w, h, 0, 0);
  platform::DrawImage(*part, x, y, 0);
}

void BlendPixmap(const std::shared_ptr<platform::TImage>& source, int frame,
                 const std::shared_ptr<platform::TImage>& target, int x, int y, float opacity, float colourFactor) {
  if (!source) {
    ReportError(u"image doesnt exist", 0);
    return;
  }
  if (!target) return;
  const platform::TPixmap& src = source->FramePixels(frame);
  platform::TPixmap& dst = target->LockFrame(0);
  // Moves d towards s by the share a, dropping the fraction.
  auto mix = [](int d, int s, float a) { return std::clamp(int(float(d) + (float(s) - float(d)) * a), 0, 255); };
  for (int j = 0; j < src.Height(); ++j) {
    for (int i = 0; i < src.Width(); ++i) {
      int tx = x + i, ty = y + j;
      if (tx < 0 || ty < 0 || tx >= dst.Width() || ty >= dst.Height()) continue;
      uint32_t s = src.Pixel(i, j), d = dst.Pixel(tx, ty);
      // Opacity scales the pixel's own alpha. An opaque source of 200 at opacity 0.5 over 100
      // gives 150. colourFactor brightens or darkens the source before mixing and is capped, so
      // 200 at factor 2 counts as 255.
      float a = float(platform::PixelA(s)) / 255.0f * opacity;
      int r = mix(platform::PixelR(d), std::clamp(int(float(platform::PixelR(s)) * colourFactor), 0, 255), a);
      int g = mix(platform::PixelG(d), std::clamp(int(float(platform::PixelG(s)) * colourFactor), 0, 255), a);
      int b = mix(platform::PixelB(d), std::clamp(int(float(platform::PixelB(s)) * colourFactor), 0, 255), a);
      // The larger alpha wins, so blending cannot make the target more transparent.
      int al = std::max(platform::PixelA(d), int(a * 255.0f));
      dst.SetPixel(tx, ty, platform::PixelArgb(al, r, g, b));
    }
  }
  target->UnlockFrame(0);
}

int PixelAlpha(uint32_t argb) { return int((argb >> 24) & 255); }
int PixelRed(uint32_t argb) { return int((argb >> 16) & 255); }
int PixelGreen(uint32_t argb) { return int((argb >> 8) & 255); }
int PixelBlue(uint32_t argb) { return int(argb & 255); }

// The parts are added, not masked, so each must be 0 to 255: a blue of 256 would raise green by
// one.
uint32_t MakeARGB(int a, int r, int g, int b) {
  return (uint32_t(a) << 24) + (uint32_t(r) << 16) + (uint32_t(g) << 8) + uint32_t(b);
}

// The separate test for 0 lets an exact zero pass even with tolerance 0. A value equal to the
// tolerance does not pass.
int AlmostZero(float value, float tolerance) { return (value == 0 || std::fabs(value) < tolerance) ? 1 : 0; }

// The end points come first in the parameter list and the two control points after them. t = 0
// gives the first end and t = 1 the other. At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, so x
// values 0, 0, 100, 100 along the curve give 50.
void CalcBezierPoint(float x0, float y0, float x3, float y3, float x1, float y1, float x2, float y2, float t, float& x,
                     float& y) {
  float u = 1.0f - t;
  float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  x = a * x0 + b * x1 + c * x2 + d * x3;
  y = a * y0 + b * y1 + c * y2 + d * y3;
}

// Runs from -0.5 at the left edge to 0.5 at the right; on a screen 800 wide, x 600 gives 0.25.
float CalcPan(float x) { return (x - float(ScreenWidth / 2)) / float(ScreenWidth); }

// The other short side of a right triangle: 5 and 3 give 4. The result is not a number if b is
// larger than a in size.
float SquareRootDifference(float a, float b) { return std::sqrt(a * a - b * b); }

int PointNearSegment(float x1, float y1, float x2, float y2, float px, float py, float dist) {
  double vx = double(x2 - x1), vy = double(y2 - y1);
  double len2 = vx * vx + vy * vy;
  // A segment of no length has no direction, so t stays 0 and the distance is measured to its
  // first point.
  double t = len2 > 0 ? (double(px - x1) * vx + double(py - y1) * vy) / len2 : 0.0;
  // Past an end, the nearest point is that end. For (0,0) to (10,0) and the point (13,4), t falls
  // from 1.3 to 1 and the distance is 5, which is not near for dist 5 but is for 6.
  t = std::clamp(t, 0.0, 1.0);
  return Distance(double(x1) + t * vx, double(y1) + t * vy, double(px), double(py)) < double(dist) ? 1 : 0;
}

// The corners must run clockwise as seen on a screen with y pointing down; listed the other way, a
// point inside gives 0. Points exactly on an edge count as outside. The products use long long so
// that large coordinates do not overflow.
int PointInQuad(int px, int py, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  auto cross = [](long long ax, long long ay, long long bx, long long by, long long cx, long long cy) {
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
  };
  return (cross(x1, y1, x2, y2, px, py) > 0 && cross(x2, y2, x3, y3, px, py) > 0 && cross(x3, y3, x4, y4, px, py) > 0 &&
          cross(x4, y4, x1, y1, px, py) > 0)
             ? 1
             : 0;
}

float SpaceLeft(float a, float b, float c) { return b - (a + c); }

int DoNothing() { return 0; }

// Twelve steps double the pitch: 12 gives 2.0, -12 gives 0.5 and 0 leaves it unchanged.
float SemitonePitch(int n) { return float(std::pow(2.0, double(n) / 12.0)); }

// Turns a scale step into semitones by adding one for each table entry up to n. Step 2 passes 1
// and 2 and becomes 4; step 7 passes five entries and becomes 12, an octave. The table covers
// steps 0 to 14.
float MajorScalePitch(int n) {
  static const int kSkipped[] = {1, 2, 4, 5, 6, 8, 9, 11, 12, 13};
  int s = n;
  for (int v : kSkipped) {
    if (v <= n) ++s;
  }
  return float(std::pow(2.0, double(s) / 12.0));
}

float SecondsToAnimLength(float s) { return Game->CalcAnimLengthFromFloat(s * 1000.0f); }

void StopChannelIfAny(const std::shared_ptr<platform::TChannel>& channel) {
  if (channel) channel->Stop();
}
