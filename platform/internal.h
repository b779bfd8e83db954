// Shared state of the platform layer's sources (window, renderer, back
// buffer, drawing state, clocks, test overrides). Not part of the public
// interface: only the layer's own .cpp files include it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/image.h"
#include "platform/string.h"

namespace platform::detail {

// The picture being drawn: a render-target texture on the accelerated path;
// on the software renderer a surface of our own that the renderer draws
// into, so the layer's own blend loops can reach its pixels.
struct TBackBuffer {
  SDL_Texture* Texture = nullptr;
  SDL_Surface* Canvas = nullptr;
  explicit operator bool() const { return Texture != nullptr || Canvas != nullptr; }
};

struct TVideo {
  SDL_Window* Window = nullptr;
  SDL_Renderer* Renderer = nullptr;
  TBackBuffer BackBuffer;
  // The software renderer draws into BackBuffer.Canvas and presents copy it
  // onto the window's surface (chosen with the renderer).
  bool UseCanvas = false;
  // The canvas is the window's own surface (a window of the back buffer's
  // size): presents copy nothing. SDL owns that surface.
  bool CanvasOnWindow = false;
  // The window changed size since its surface was taken: SDL frees that
  // surface the next time the window's surface is asked for.
  bool WindowSurfaceLost = false;
  // The clip in back-buffer pixels, inside the buffer (empty: w or h 0).
  SDL_Rect Clip{0, 0, 0, 0};
  // The blend loops below draw what they can on the canvas (off: SDL does
  // all the drawing, as the tests that compare the two need).
  bool OwnBlendLoops = true;
  // Those loops take AVX2 where the processor has it (off: SSE2 only, as
  // the tests of both need).
  bool WideLoops = true;
  int Gw = 0, Gh = 0;  // back buffer (graphics) size
  int Depth = 0;
  int Hertz = 60;
  bool FullScreen = false;
  bool Open = false;
  int Generation = 0;  // bumped whenever the renderer is (re)created
  int VSync = -2;      // last value given to SDL_RenderSetVSync
  int OverrideWinW = 0, OverrideWinH = 0;
  bool SoftwareRenderer = false;
  // Drawing goes through SDL's software renderer onto the window's own
  // surface; decided once per window (software OpenGL or no OpenGL at all).
  bool SurfacePath = false;
  std::string RendererName;
  // Format of the back buffer and of opaque pictures: the window surface's
  // own on the software renderer, so copies are plain memory copies.
  Uint32 NativeFormat = SDL_PIXELFORMAT_ARGB8888;
  // A Clear not yet done: dropped when an opaque draw covers the whole
  // buffer first.
  bool PendingClear = false;
  Uint8 PendingR = 0, PendingG = 0, PendingB = 0;
  bool Pacing = true;
  // On the manual test clock presents wait nothing, unless a test of the
  // pacing asks them to move that clock by the wait.
  bool PaceManualClock = false;
};
TVideo& Video();

// Keeps presents to one per refresh period by telling how long to sleep.
// A frame late by less than a period keeps the cadence; a longer stall, a
// clock that went back or a new rate start a new one.
struct TFramePacer {
  uint64_t Next = 0;  // ns when the next present is due; 0 = no cadence yet
  uint64_t Wait(uint64_t now, uint64_t period);
  void Restart() { Next = 0; }
};
TFramePacer& Pacer();

// Does the Clear that is still pending.
void FlushPendingClear();

// One block of ARGB source pixels blended onto an XRGB8888 canvas exactly as
// SDL's software blitters blend it: the same colour channels bit for bit
// (the canvas's unused top byte may differ). Colour and alpha modulate the
// source; Light adds instead of blending. x86-64 (SSE2) builds only, as is
// the next.
struct TBlendBlock {
  const uint32_t* Src = nullptr;
  int SrcPitch = 0;  // in pixels
  uint32_t* Dst = nullptr;
  int DstPitch = 0;  // in pixels
  int W = 0, H = 0;
  Uint8 R = 255, G = 255, B = 255, A = 255;
  bool Light = false;
  // The general formula even without modulation (as SDL's triangles blend).
  bool General = false;
  // Solid mode: the source's colour channels replace the canvas's.
  bool Copy = false;
};
void BlendBlock(const TBlendBlock& b);
// A SrcW x SrcH block of source pixels stretched to W x H as SDL's linear
// stretch stretches it (bit for bit) and blended: only its part X0..X1,
// Y0..Y1 (stretched pixels), onto Blend.Dst, the canvas pixel of (X0, Y0).
// Blend.Src, W and H are not used.
struct TStretchBlock {
  const uint32_t* Src = nullptr;
  int SrcPitch = 0;
  int SrcW = 0, SrcH = 0;
  int W = 0, H = 0;
  int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
  TBlendBlock Blend;
};
void StretchBlendBlock(const TStretchBlock& s);

// A block of canvas pixels under a filled rectangle, blended as SDL's
// software fill blends it (the same colour channels bit for bit; the top
// byte becomes 0, as SDL leaves it): the colour premultiplied by A, then
// each channel d * (255 - A) / 255 + colour, or min(d + colour, 255) when
// Light, each division truncating. x86-64 builds only.
struct TFillBlock {
  uint32_t* Dst = nullptr;
  int DstPitch = 0;  // in pixels
  int W = 0, H = 0;
  Uint8 R = 0, G = 0, B = 0, A = 255;
  bool Light = false;
};
void FillBlock(const TFillBlock& f);
// A filled rectangle at device (x, y), w x h (whole pixels), in colour c
// (its alpha the draw alpha) drawn by the loops as SDL would; false leaves
// it to SDL.
bool OwnFill(float x, float y, float w, float h, SDL_Color c, int blend);

// True on an x86-64 processor with AVX2 (asked once).
bool ProcessorHasAvx2();
// True when the canvas's loops take AVX2: the processor has it and the
// tests have not turned it off (TVideo::WideLoops).
bool WideLoops();

// A quad drawn straight onto the canvas by the layer's own loops, as SDL would draw
// it; false leaves it to SDL (not the canvas path, a mode or picture the
// loops do not take). Colour c is the modulation, blend the layer's mode.
// Unscaled: (sx, sy, w, h) the source rectangle in the frame, (x, y) the
// device position.
bool OwnBlend(const TImage& img, int frame, int sx, int sy, int w, int h, float x, float y, SDL_Color c, int blend);
// Scaled linearly from the sw x sh source rectangle to w x h.
bool OwnScaledBlend(const TImage& img, int frame, int sx, int sy, int sw, int sh, float x, float y, int w, int h,
                    SDL_Color c, int blend);
// Turned: the corners and texture coordinates as given to SDL, the frame at
// (atlasX, atlasY) of a tw x th texture.
bool OwnTurnedBlend(const TImage& img, int frame, const SDL_Vertex (&vx)[4], int atlasX, int atlasY, int tw, int th,
                    SDL_Color c, int blend);

struct TDrawState {
  int R = 255, G = 255, B = 255;
  float Alpha = 1;
  int Blend = 3;
  float Sx = 1, Sy = 1;
  float Rotation = 0;
  float Ox = 0, Oy = 0;                // origin
  float Hx = 0, Hy = 0;                // handle of text and shapes
  int Vx = 0, Vy = 0, Vw = 0, Vh = 0;  // viewport (logical)
  bool ViewportSet = false;
  float Lw = 0, Lh = 0;  // logical resolution; 0 = graphics size
  int ClsR = 0, ClsG = 0, ClsB = 0;
};
TDrawState& DrawState();

// Logical resolution in effect (the graphics size until set).
float LogicalW();
float LogicalH();
// Logical units to back-buffer pixels, origin included.
inline float MapX(float x) { return (x + DrawState().Ox) * (float(Video().Gw) / LogicalW()); }
inline float MapY(float y) { return (y + DrawState().Oy) * (float(Video().Gh) / LogicalH()); }
// Nearest pixel edge, ties down.
float Snap(float v);

// Puts the back buffer back as render target and re-applies the clip.
void BindBackBuffer();
void ApplyClip();

// Draws the source rectangle of a frame onto the quad (lx0, ly0)-(lx1, ly1),
// given in unscaled units relative to the anchor (ax, ay), with the drawing
// state's scale and rotation about the anchor. textOverride: solid mode acts
// as alpha mode (glyphs).
void DrawQuad(const TImage& img, int frame, float sx, float sy, float sw, float sh, float lx0, float ly0, float lx1,
              float ly1, float ax, float ay, bool textOverride);

// Takes what drawing needs to know of the image's pixels as they are now
// (whether all are opaque, the format of its texture) unless it is known;
// false when there is no renderer. Makes no texture.
bool FrameState(const TImage& img);
// The frame's top-left corner in the image's texture (made or not) and the
// texture's size.
void AtlasPlace(const TImage& img, int frame, int& atlasX, int& atlasY, int& atlasW, int& atlasH);
// The texture holding a frame (made or refilled on demand) and the frame's
// top-left corner in it; null when there is no renderer. On the canvas it is
// made only when SDL draws the picture.
SDL_Texture* FrameTexture(const TImage& img, int frame, int& atlasX, int& atlasY);
// True when every pixel of the image is opaque (known once FrameState ran).
bool FrameOpaque(const TImage& img);
// True when the image has a texture of the current renderer.
bool HasTexture(const TImage& img);
// The frame's ARGB pixels when drawing shows exactly them (taken by
// FrameState and not locked since); else null. opaqueToo: also an opaque
// picture's, whose texture holds the same colour channels.
const TPixmap* DrawnPixels(const TImage& img, int frame, bool opaqueToo = false);

// Window size in pixels (or the test override).
void WindowPixelSize(int& w, int& h);
// Back-buffer pixels per window pixel, per axis.
void WindowToBackBuffer(int wx, int wy, int& bx, int& by);
void BackBufferToWindow(int bx, int by, int& wx, int& wy);

// Test overrides and other process-wide settings of the layer.
struct TOverrides {
  bool ManualClock = false;
  long long ClockMs = 0;
  bool FixedDate = false;
  int Year = 2000, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0;
  int DesktopW = 0, DesktopH = 0, DesktopHz = 0;
  int Foreground = -1;  // -1 none, 0 unfocused, 1 focused
  bool AppDataSet = false;
  TString AppData;
  bool ThrowOnEnd = false;
  TString LastMessage;
  bool Headless = false;  // Start(Headless)
  bool Loopback = false;  // Start(AudioLoopback)
};
TOverrides& Overrides();

bool HeadlessVideo();  // dummy or offscreen driver, or Start(Headless)
bool EnsureStarted();
bool ForegroundNow();
bool ManualClock();
uint64_t NowNs();  // real monotonic clock
void PreciseSleepNs(uint64_t ns);

// Called by the event pump when the renderer lost its textures (device
// reset) or its render targets' content.
void HandleRenderReset(bool device);
// The window title set before the window exists.
const std::string& PendingTitleUtf8();

// Decoders: null on any failure.
std::shared_ptr<TPixmap> DecodePng(const unsigned char* data, size_t size);
std::shared_ptr<TPixmap> DecodeJpeg(const unsigned char* data, size_t size);

// The window destroyed from outside (windowloss.cpp): WatchWindow starts
// watching a new window (on X11 only), UnwatchWindow ends it after the
// window is closed; TakeWindowLoss is true once when it was lost.
// KeepLostWindow is true when the window is lost on X11, where the video
// driver's own teardown would wait forever for the server to unmap it: it
// is then neither destroyed nor is the video system shut down
// (WindowKept), and the process ends without them.
void WatchWindow(SDL_Window* window);
void UnwatchWindow();
bool TakeWindowLoss();
bool KeepLostWindow();
bool WindowKept();

// Audio: closes the device at the end of the process.
void ShutdownAudio();
void ShutdownVideo();

}  // namespace platform::detail
