// The small drawing and calculation helpers. Depends on core/drawhelpers.h,
// core/game.h (FlipSync), platform (drawing, images, display).
#include "core/drawhelpers.h"

#include <cmath>

#include "core/game.h"
#include "platform/display.h"
#include "platform/draw.h"

// The arithmetic helpers here keep no state; the drawing helpers work through the platform's
// current blend mode, colour and alpha. That state is shared, so a helper that changes it decides
// what the next draw inherits: DrawRectOutline uses whatever is set, while DrawImageLight and
// ResetDrawing leave known values. The image helpers do nothing for a null image.
int CalcAnimFrame(float counter, int length, int frames, int forward) {
  if (length <= 0 || frames <= 0) return 0;
  double ratio = double(counter) / double(length);
  // Tick 5 of 20 over 8 frames gives floor(0.25 * 8) = 2 forward and floor(0.75 * 8) = 6 backward.
  double v = forward ? std::floor(ratio * frames) : std::floor((1.0 - ratio) * frames);
  // Tested while still a double, because converting a NaN or an out-of-range value to int is
  // undefined.
  if (!std::isfinite(v) || v < 0) return 0;
  if (v >= frames) return frames - 1;
  return int(v);
}

float CalcMSPerTick(int rate) { return 1000.0f / float(rate); }

float SineRatio180(float x) {
  constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
  // The angle runs from -90 to 90 degrees, so x = 0.25 gives about 0.146.
  return float(0.5 + std::sin(180.0 * (double(x) - 0.5) * kDegToRad) / 2.0);
}

void MSToMinSec(float ms, int& minutes, int& seconds) {
  double s = double(ms) / 1000.0;
  bool negative = s < 0;
  // With the sign set aside, both parts round toward zero: -61500 ms gives -1 and -1.
  if (negative) s = -s;
  // Beyond the int range the result saturates rather than being undefined.
  double m = std::floor(s / 60.0);
  if (!(m < 2147483647.0)) m = 2147483647.0;
  minutes = int(m);
  seconds = int(std::floor(s - double(minutes) * 60.0));
  if (negative) {
    minutes = -minutes;
    seconds = -seconds;
  }
}

int RectsOverlap(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2) {
  return (x1 < x2 + w2 && x2 < x1 + w1 && y1 < y2 + h2 && y2 < y1 + h1) ? 1 : 0;
}

// Doubling stops at 2^30 so that the shift cannot overflow; a larger n still gets 2^30.
int NextPowerOf2(int n) {
  int p = 1;
  while (p < n && p < (1 << 30)) p <<= 1;
  return p;
}

void ClampPercent(int& v) {
  if (v < 0) v = 0;
  if (v > 100) v = 100;
}

void PrecacheImage(const std::shared_ptr<platform::TImage>& image) {
  if (image) image->Prepare();
}

void DrawImageRegion(const std::shared_ptr<platform::TImage>& image, float x, float y, float srcX, float srcY, float w,
                     float h, int frame) {
  if (!image) return;
  platform::DrawImageArea(*image, x, y, w, h, srcX, srcY, w, h, frame);
}

void DrawImageLight(const std::shared_ptr<platform::TImage>& image, float x, float y, float intensity, float r, float g,
                    float b, int frame) {
  if (!image) return;
  platform::SetBlendMode(platform::BLEND_LIGHT);
  float k = intensity * 255.0f;
  platform::SetColour(int(k * r), int(k * g), int(k * b));
  platform::DrawImage(*image, x, y, frame);
  platform::SetBlendMode(platform::BLEND_ALPHA);
  platform::SetColour(255, 255, 255);
}

void DrawRectOutline(int x, int y, int w, int h) {
  // The far edges are one less than x + w and y + h, which keeps the outline inside the rectangle:
  // x = 10, w = 5 spans 10 to 14.
  float l = float(x), t = float(y), r = float(x + w - 1), b = float(y + h - 1);
  platform::DrawLine(l, t, r, t);
  platform::DrawLine(r, t, r, b);
  platform::DrawLine(r, b, l, b);
  platform::DrawLine(l, b, l, t);
}

void SetImageMidHandle(const std::shared_ptr<platform::TImage>& image, int mid) {
  if (!image) return;
  if (mid)
    image->CentreHandle();
  else
    image->SetHandle(0, 0);
}

void ResetDrawing() {
  platform::SetBlendMode(platform::BLEND_SOLID);
  platform::SetAlpha(1.0f);
  platform::SetColour(255, 255, 255);
}

void ClearScreen(int r, int g, int b) {
  platform::SetClearColour(r, g, b);
  platform::Clear();
}

void ClearScreenFlipSync(int r, int g, int b) {
  ClearScreen(r, g, b);
  // Passes 1 whatever FlipSync holds, unlike FlipScreen.
  platform::Present(1);
}

void FlipScreen() { platform::Present(FlipSync); }

void ForceRenderSync() {
  auto grab = platform::NewImage(1, 1);
  if (grab) platform::GrabBackBuffer(*grab, 1, 1);
}
