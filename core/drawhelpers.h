// The small drawing and calculation helpers that every drawing part rests on:
// animation frame from a counter, ease, time split, rectangle overlap, powers
// of two, percentage clamping, image precaching, region and light drawing,
// outlines, handles, and clearing and presenting the screen. The toolkit adds
// the shadowed and the rarely used helpers (toolkit/drawing.h).
// Depends on platform (drawing, images, display) and core/game.h.
#pragma once

#include <memory>

#include "platform/image.h"

// Frame of an animation counter running over length ticks; clamped to
// 0..frames - 1. A length or frame count of 0 or less gives 0.
int CalcAnimFrame(float counter, int length, int frames, int forward);
// Milliseconds of one logic tick at rate ticks a second.
float CalcMSPerTick(int rate);
// S-shaped ease: 0 -> 0, 0.5 -> 0.5, 1 -> 1, flat at both ends.
float SineRatio180(float x);
void MSToMinSec(float ms, int& minutes, int& seconds);
// Rectangles that only touch do not overlap.
int RectsOverlap(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2);
// Smallest power of two that is at least n; 1 for n of 1 or less.
int NextPowerOf2(int n);
void ClampPercent(int& v);

// Uploads every frame before its first draw.
void PrecacheImage(const std::shared_ptr<platform::TImage>& image);
// The w x h rectangle at (srcX, srcY) of a frame, drawn unscaled at (x, y).
void DrawImageRegion(const std::shared_ptr<platform::TImage>& image, float x, float y, float srcX, float srcY, float w,
                     float h, int frame);
// The frame added to the screen in the colour (r, g, b) x intensity; leaves
// alpha blending and white.
void DrawImageLight(const std::shared_ptr<platform::TImage>& image, float x, float y, float intensity, float r, float g,
                    float b, int frame);
void DrawRectOutline(int x, int y, int w, int h);
void SetImageMidHandle(const std::shared_ptr<platform::TImage>& image, int mid);
// Solid blending, alpha 1, white.
void ResetDrawing();
void ClearScreen(int r, int g, int b);
void ClearScreenFlipSync(int r, int g, int b);
// Presents with the flip-sync setting.
void FlipScreen();
// Reading back one pixel makes the renderer finish its queued work.
void ForceRenderSync();
