// The graphics device on SDL2: window, renderer, back-buffer texture, display
// modes, presenting with frame pacing.
#include "platform/display.h"

#include <algorithm>
#include <cmath>

#include "platform/draw.h"
#include "platform/input.h"
#include "platform/internal.h"

namespace platform {
namespace {
bool MakeBackBuffer(int w, int h);
bool MakeRenderer();
}  // namespace

namespace detail {

TVideo& Video() {
  static TVideo v;
  return v;
}

void BindBackBuffer() {
  TVideo& v = Video();
  if (!v.Renderer || !v.BackBuffer) return;
  if (SDL_GetRenderTarget(v.Renderer) != v.BackBuffer) SDL_SetRenderTarget(v.Renderer, v.BackBuffer);
  ApplyClip();
}

void WindowPixelSize(int& w, int& h) {
  TVideo& v = Video();
  if (v.OverrideWinW > 0 && v.OverrideWinH > 0) { w = v.OverrideWinW; h = v.OverrideWinH; return; }
  w = v.Gw; h = v.Gh;
  if (v.Window) SDL_GetWindowSize(v.Window, &w, &h);
  if (w <= 0 || h <= 0) { w = std::max(1, v.Gw); h = std::max(1, v.Gh); }
}

void WindowToBackBuffer(int wx, int wy, int& bx, int& by) {
  TVideo& v = Video();
  int ww, wh;
  WindowPixelSize(ww, wh);
  if (v.Gw <= 0 || v.Gh <= 0 || (ww == v.Gw && wh == v.Gh)) { bx = wx; by = wy; return; }
  bx = int(std::floor(double(wx) * v.Gw / ww));
  by = int(std::floor(double(wy) * v.Gh / wh));
}

void BackBufferToWindow(int bx, int by, int& wx, int& wy) {
  TVideo& v = Video();
  int ww, wh;
  WindowPixelSize(ww, wh);
  if (v.Gw <= 0 || v.Gh <= 0 || (ww == v.Gw && wh == v.Gh)) { wx = bx; wy = by; return; }
  wx = int(std::floor((bx + 0.5) * ww / v.Gw));
  wy = int(std::floor((by + 0.5) * wh / v.Gh));
}

void HandleRenderReset(bool device) {
  TVideo& v = Video();
  if (!v.Window || !v.Renderer) return;
  if (device) {
    // Every texture is gone: make a new renderer; images rebuild theirs.
    SDL_DestroyRenderer(v.Renderer);
    v.Renderer = nullptr;
    v.BackBuffer = nullptr;
    ++v.Generation;
    if (!MakeRenderer()) return;
  } else if (v.BackBuffer) {
    SDL_DestroyTexture(v.BackBuffer);
    v.BackBuffer = nullptr;
  }
  if (MakeBackBuffer(v.Gw, v.Gh)) BindBackBuffer();
}

void ShutdownVideo() {
  CloseDisplay();
}

}  // namespace detail

using namespace detail;

namespace {
TDisplayDriver g_driver = TDisplayDriver::OpenGL;

bool MakeBackBuffer(int w, int h) {
  TVideo& v = Video();
  if (v.BackBuffer) {
    int bw = 0, bh = 0;
    SDL_QueryTexture(v.BackBuffer, nullptr, nullptr, &bw, &bh);
    if (bw == w && bh == h) return true;
    SDL_SetRenderTarget(v.Renderer, nullptr);
    SDL_DestroyTexture(v.BackBuffer);
    v.BackBuffer = nullptr;
  }
  v.BackBuffer = SDL_CreateTexture(v.Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!v.BackBuffer) return false;
  SDL_SetTextureBlendMode(v.BackBuffer, SDL_BLENDMODE_NONE);
  SDL_SetRenderTarget(v.Renderer, v.BackBuffer);
  SDL_SetRenderDrawBlendMode(v.Renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(v.Renderer, 0, 0, 0, 255);
  SDL_RenderClear(v.Renderer);
  return true;
}

bool MakeRenderer() {
  TVideo& v = Video();
  // The layer never calls the graphics API itself, so SDL may batch freely.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  v.Renderer = SDL_CreateRenderer(v.Window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!v.Renderer) v.Renderer = SDL_CreateRenderer(v.Window, -1, SDL_RENDERER_SOFTWARE);
  if (!v.Renderer) return false;
  SDL_RendererInfo info;
  v.SoftwareRenderer = SDL_GetRendererInfo(v.Renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  ++v.Generation;
  v.VSync = -2;
  return true;
}

void DestroyRenderer() {
  TVideo& v = Video();
  if (v.BackBuffer) SDL_DestroyTexture(v.BackBuffer);
  v.BackBuffer = nullptr;
  if (v.Renderer) SDL_DestroyRenderer(v.Renderer);
  v.Renderer = nullptr;
  ++v.Generation;  // every texture of the old renderer is gone
}
}  // namespace

bool DisplayDriverOffered(TDisplayDriver d) { return d == TDisplayDriver::OpenGL; }

bool SelectDisplayDriver(TDisplayDriver d) {
  if (!DisplayDriverOffered(d)) return false;
  g_driver = d;
  return true;
}

TDisplayDriver SelectedDisplayDriver() { return g_driver; }

std::vector<TDisplayMode> DisplayModes() {
  std::vector<TDisplayMode> modes;
  int hz = DesktopHertz();
  auto add = [&](int w, int h, int depth, int hertz) {
    for (auto& m : modes) if (m.Width == w && m.Height == h && m.Depth == depth && m.Hertz == hertz) return;
    modes.push_back({w, h, depth, hertz});
  };
  int dw = 0, dh = 0;
  bool haveDesktop = DesktopSize(dw, dh);
  for (int depth : {32, 24, 16}) {
    add(640, 480, depth, hz);
    add(800, 600, depth, hz);
    add(1024, 768, depth, hz);
    if (haveDesktop) add(dw, dh, depth, hz);
  }
  if (EnsureStarted()) {
    int n = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < n; ++i) {
      SDL_DisplayMode m;
      if (SDL_GetDisplayMode(0, i, &m) != 0) continue;
      int bpp = SDL_BITSPERPIXEL(m.format);
      if (bpp != 32 && bpp != 24 && bpp != 16) bpp = 32;
      add(m.w, m.h, bpp, m.refresh_rate > 0 ? m.refresh_rate : hz);
    }
  }
  std::sort(modes.begin(), modes.end(), [](const TDisplayMode& a, const TDisplayMode& b) {
    if (a.Width != b.Width) return a.Width < b.Width;
    if (a.Height != b.Height) return a.Height < b.Height;
    if (a.Depth != b.Depth) return a.Depth > b.Depth;
    return a.Hertz < b.Hertz;
  });
  return modes;
}

bool DisplayModeExists(int w, int h, int depth, int hertz) {
  for (auto& m : DisplayModes()) {
    if (m.Width == w && m.Height == h && m.Depth == depth && (hertz == 0 || m.Hertz == hertz)) return true;
  }
  return false;
}

bool OpenDisplay(int w, int h, int depth, int hertz) {
  if (w <= 0 || h <= 0 || !EnsureStarted()) return false;
  TVideo& v = Video();
  bool full = depth > 0;
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (!v.Window) {
    Uint32 flags = SDL_WINDOW_SHOWN | (full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    const std::string& title = PendingTitleUtf8();
    v.Window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!v.Window) return false;
    if (!MakeRenderer()) {
      SDL_DestroyWindow(v.Window);
      v.Window = nullptr;
      return false;
    }
  } else {
    if (!full) {
      if (v.FullScreen) SDL_SetWindowFullscreen(v.Window, 0);
      int cw = 0, ch = 0;
      SDL_GetWindowSize(v.Window, &cw, &ch);
      if (cw != w || ch != h || v.FullScreen) {
        SDL_SetWindowSize(v.Window, w, h);
        SDL_SetWindowPosition(v.Window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
      }
    } else if (!v.FullScreen) {
      SDL_SetWindowFullscreen(v.Window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    if (!v.Renderer && !MakeRenderer()) return false;
  }
  if (!MakeBackBuffer(w, h)) return false;
  v.Gw = w;
  v.Gh = h;
  v.Depth = full ? depth : 0;
  v.FullScreen = full;
  v.Hertz = hertz > 0 ? hertz : DesktopHertz();
  v.Open = true;
  SetLogicalResolution(float(w), float(h));
  SetViewport(0, 0, w, h);
  BindBackBuffer();
  return true;
}

void CloseDisplay() {
  TVideo& v = Video();
  DestroyRenderer();
  if (v.Window) SDL_DestroyWindow(v.Window);
  v.Window = nullptr;
  v.Open = false;
  v.Gw = v.Gh = 0;
  v.Depth = 0;
  v.FullScreen = false;
}

bool DisplayOpen() { return Video().Open; }
bool DisplayFullScreen() { return Video().Open && Video().FullScreen; }
int DisplayWidth() { return Video().Gw; }
int DisplayHeight() { return Video().Gh; }
int DisplayDepth() { return Video().Depth; }
int DisplayHertz() { return Video().Open ? Video().Hertz : DesktopHertz(); }
int RendererGeneration() { return Video().Generation; }

void Present(int sync) {
  TVideo& v = Video();
  if (v.Open && v.Renderer && v.BackBuffer) {
    int want = sync > 0 ? 1 : 0;
    if (want != v.VSync) {
      SDL_RenderSetVSync(v.Renderer, want);
      v.VSync = want;
    }
    SDL_SetRenderTarget(v.Renderer, nullptr);
    SDL_RenderSetClipRect(v.Renderer, nullptr);
    SDL_SetRenderDrawColor(v.Renderer, 0, 0, 0, 255);
    SDL_RenderClear(v.Renderer);
    int ow = v.Gw, oh = v.Gh;
    SDL_GetRendererOutputSize(v.Renderer, &ow, &oh);
    SDL_SetTextureScaleMode(v.BackBuffer, (ow == v.Gw && oh == v.Gh) ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_Rect dst{0, 0, ow, oh};
    SDL_RenderCopy(v.Renderer, v.BackBuffer, nullptr, &dst);
    SDL_RenderPresent(v.Renderer);
    BindBackBuffer();

    // Pacing: where the display does not wait for the vertical blank (dummy
    // driver, software renderer, virtual X servers), wait here instead, so a
    // loop that presents with sync never spins.
    uint64_t now = NowNs();
    if (sync != 0 && !ManualClock()) {
      int hz = v.Hertz > 0 ? v.Hertz : 60;
      uint64_t period = 1000000000ull / uint64_t(hz);
      if (v.LastPresentNs != 0 && now - v.LastPresentNs < period * 9 / 10) {
        uint64_t target = v.LastPresentNs + period;
        PreciseSleepNs(target - now);
        now = target;
      }
    }
    v.LastPresentNs = now;
  }
  PumpSystemEvents();
}

}  // namespace platform
