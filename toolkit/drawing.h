// Drawing helpers of the toolkit on top of core/drawhelpers.h: pictures and
// rectangles with drop shadows, clipped and viewport drawing, digit strips,
// image and pixmap copies and blends, pixel channels, and the small number
// helpers (pitches, panning, Bezier points, segment and quad tests), and the
// blocking fade of the grabbed screen.
// Depends on core/drawhelpers.h, core/gameimage.h, toolkit/sprite.h (TShadow),
// toolkit/fade.h, platform (drawing, images, audio, lists).
#pragma once

#include <cstdint>
#include <memory>

#include "core/drawhelpers.h"
#include "platform/audio.h"
#include "platform/image.h"
#include "platform/list.h"
#include "platform/string.h"

class TShadow;
class TFade;

// With a shadow: the frame in black at the shadow's alpha at the offset, then
// white and alpha 1; then frame 0 at (x, y).
void DrawImageShadowed(const std::shared_ptr<platform::TImage>& image, float x, float y,
                       const std::shared_ptr<TShadow>& shadow);
// With a shadow the rectangle is drawn at the offset first; the main one is
// drawn at alpha 1 in the caller's colour.
void DrawRectShadowed(float x, float y, float w, float h, const std::shared_ptr<TShadow>& shadow);

void ClearScreenFlip(int r, int g, int b);
// Only the part of the picture inside the clip rectangle.
void ClipDrawImage(const std::shared_ptr<platform::TImage>& image, float x, float y, float clipX, float clipY,
                   float clipW, float clipH, float offX, float offY);
void DrawImageInViewport(const std::shared_ptr<platform::TImage>& image, float x, float y, int w, int h, int frame);
void DrawImageCentreScreen(const std::shared_ptr<platform::TImage>& image, const std::shared_ptr<TShadow>& shadow);
// Each digit character drawn as that frame; spacing 0 = the image's width.
void DrawImageDigits(const TString& digits, float x, float y, const std::shared_ptr<platform::TImage>& image,
                     float spacing, int centre, int round);
// Per-frame widths and offsets (indexed by digit), scaled.
void DrawImageDigitsKerned(const TString& digits, float x, float y, const std::shared_ptr<platform::TImage>& image,
                           const int* widths, const int* offsets, float scale, int centre, int round);
float CalcImageDigitsWidth(const TString& digits, const int* widths, float scale);
int ImagesCollide(const std::shared_ptr<platform::TImage>& image, float x, float y, int frame, float rx, float ry,
                  float rw, float rh);
// What the back buffer shows of the logical screen, faded out (fadeOut
// non-zero) or in over ms on the millisecond clock in a blocking loop, the
// channel's volume following; polled input is on during the loop and input
// is flushed after it. 1 at the end, -1 when a key or click ended it.
int FadeGrabbedScreen(int ms, int fadeOut, const std::shared_ptr<platform::TChannel>& channel);
// The same, run by the given fade.
int FadeGrabbedScreen(TFade& fade, int ms, int fadeOut, const std::shared_ptr<platform::TChannel>& channel);

// Appends every non-null element; 0 when either list is missing or the
// source is empty.
template <class T>
int ListAppendAll(TList<T>* target, TList<T>* source) {
  if (!target || !source || source->IsEmpty()) return 0;
  for (const T& v : source->ToVector()) {
    if (v) target->AddLast(v);
  }
  return 1;
}
std::shared_ptr<platform::TImage> CopyImage(const std::shared_ptr<platform::TImage>& image);
// Copies a w x h rectangle of first frames, clipped to both images.
void CopyPixmapRect(const std::shared_ptr<platform::TImage>& from, const std::shared_ptr<platform::TImage>& to, int sx,
                    int sy, int w, int h, int dx, int dy);
// orientation 0 plain, 1 mirrored in x, 2 in y, 3 both.
void CopyPixmapRectMirrored(const std::shared_ptr<platform::TImage>& from, const std::shared_ptr<platform::TImage>& to,
                            int sx, int sy, int w, int h, int dx, int dy, int orientation);
void DrawPixmapRect(const std::shared_ptr<platform::TImage>& image, float x, float y, int sx, int sy, int w, int h);
// Alpha-blends a frame onto the first frame of target at (x, y); a missing
// source is the error "image doesnt exist".
void BlendPixmap(const std::shared_ptr<platform::TImage>& source, int frame,
                 const std::shared_ptr<platform::TImage>& target, int x, int y, float opacity, float colourFactor);
int PixelAlpha(uint32_t argb);
int PixelRed(uint32_t argb);
int PixelGreen(uint32_t argb);
int PixelBlue(uint32_t argb);
uint32_t MakeARGB(int a, int r, int g, int b);

int AlmostZero(float value, float tolerance);
void CalcBezierPoint(float x0, float y0, float x3, float y3, float x1, float y1, float x2, float y2, float t, float& x,
                     float& y);
float CalcPan(float x);
float SquareRootDifference(float a, float b);
int PointNearSegment(float x1, float y1, float x2, float y2, float px, float py, float dist);
int PointInQuad(int px, int py, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
float SpaceLeft(float a, float b, float c);
int DoNothing();
float SemitonePitch(int n);
float MajorScalePitch(int n);
float SecondsToAnimLength(float s);
void StopChannelIfAny(const std::shared_ptr<platform::TChannel>& channel);
