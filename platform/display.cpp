// The graphics device on SDL2: window, renderer (and the choice between the
// accelerated and the window-surface path), back buffer (a render-target
// texture, or on the software renderer a surface of our own), display modes,
// presenting with frame pacing.
#include "platform/display.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "platform/draw.h"
#include "platform/input.h"
#include "platform/internal.h"
#include "platform/upscale.h"

namespace platform {
namespace {
bool MakeBackBuffer(int w, int h);
bool MakeRenderer();
bool MakeCanvasRenderer();
std::string ProbeOpenGLRenderer();
}  // namespace

namespace detail {

TVideo& Video() {
  static TVideo v;
  return v;
}

TFramePacer& Pacer() {
  static TFramePacer p;
  return p;
}

uint64_t TFramePacer::Wait(uint64_t now, uint64_t period) {
  if (Next == 0 || now + period < Next || now >= Next + period) {
    Next = now + period;
    return 0;
  }
  uint64_t wait = now < Next ? Next - now : 0;
  Next += period;
  return wait;
}

void FlushPendingClear() {
  TVideo& v = Video();
  if (!v.PendingClear) return;
  v.PendingClear = false;
  if (!v.Renderer || !v.BackBuffer) return;
  SDL_SetRenderDrawBlendMode(v.Renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(v.Renderer, v.PendingR, v.PendingG, v.PendingB, 255);
  SDL_RenderClear(v.Renderer);
}

void BindBackBuffer() {
  TVideo& v = Video();
  if (!v.Renderer || !v.BackBuffer) return;
  // A renderer made on the canvas draws there with no target set.
  SDL_Texture* target = v.BackBuffer.Texture;
  if (target && SDL_GetRenderTarget(v.Renderer) != target) SDL_SetRenderTarget(v.Renderer, target);
  ApplyClip();
  FlushPendingClear();
}

void WindowPixelSize(int& w, int& h) {
  TVideo& v = Video();
  if (v.OverrideWinW > 0 && v.OverrideWinH > 0) {
    w = v.OverrideWinW;
    h = v.OverrideWinH;
    return;
  }
  w = v.Gw;
  h = v.Gh;
  if (v.Window) SDL_GetWindowSize(v.Window, &w, &h);
  if (w <= 0 || h <= 0) {
    w = std::max(1, v.Gw);
    h = std::max(1, v.Gh);
  }
}

void WindowToBackBuffer(int wx, int wy, int& bx, int& by) {
  TVideo& v = Video();
  int ww, wh;
  WindowPixelSize(ww, wh);
  if (v.Gw <= 0 || v.Gh <= 0 || (ww == v.Gw && wh == v.Gh)) {
    bx = wx;
    by = wy;
    return;
  }
  bx = int(std::floor(double(wx) * v.Gw / ww));
  by = int(std::floor(double(wy) * v.Gh / wh));
}

void BackBufferToWindow(int bx, int by, int& wx, int& wy) {
  TVideo& v = Video();
  int ww, wh;
  WindowPixelSize(ww, wh);
  if (v.Gw <= 0 || v.Gh <= 0 || (ww == v.Gw && wh == v.Gh)) {
    wx = bx;
    wy = by;
    return;
  }
  wx = int(std::floor((bx + 0.5) * ww / v.Gw));
  wy = int(std::floor((by + 0.5) * wh / v.Gh));
}

void HandleRenderReset(bool device) {
  TVideo& v = Video();
  if (!v.Window || !v.Renderer) return;
  if (v.UseCanvas) {
    // The canvas is ours and keeps its pixels; only textures can be lost.
    if (device && MakeCanvasRenderer()) BindBackBuffer();
    return;
  }
  if (device) {
    // Every texture is gone: make a new renderer; images rebuild theirs.
    SDL_DestroyRenderer(v.Renderer);
    v.Renderer = nullptr;
    v.BackBuffer.Texture = nullptr;
    ++v.Generation;
    if (!MakeRenderer()) return;
  } else if (v.BackBuffer.Texture) {
    SDL_DestroyTexture(v.BackBuffer.Texture);
    v.BackBuffer.Texture = nullptr;
  }
  if (MakeBackBuffer(v.Gw, v.Gh)) BindBackBuffer();
}

void ShutdownVideo() { CloseDisplay(); }

}  // namespace detail

using namespace detail;

namespace {
TDisplayDriver g_driver = TDisplayDriver::OpenGL;

// A software renderer drawing into the canvas; every texture of the one
// before it is gone.
bool MakeCanvasRenderer() {
  TVideo& v = Video();
  if (v.Renderer) SDL_DestroyRenderer(v.Renderer);
  v.Renderer = v.BackBuffer.Canvas ? SDL_CreateSoftwareRenderer(v.BackBuffer.Canvas) : nullptr;
  ++v.Generation;
  v.VSync = -2;
  return v.Renderer != nullptr;
}

// The window's surface when it can be the canvas: the back buffer's size and
// format, and not lost to a change of the window's size.
SDL_Surface* WindowSurfaceFor(int w, int h) {
  TVideo& v = Video();
  SDL_Surface* window = SDL_GetWindowSurface(v.Window);
  v.WindowSurfaceLost = false;
  if (!window || window->w != w || window->h != h || window->format->format != v.NativeFormat) return nullptr;
  return window;
}

void FreeCanvas() {
  TVideo& v = Video();
  if (v.BackBuffer.Canvas && !v.CanvasOnWindow) SDL_FreeSurface(v.BackBuffer.Canvas);
  v.BackBuffer.Canvas = nullptr;
  v.CanvasOnWindow = false;
}

bool MakeCanvas(int w, int h) {
  TVideo& v = Video();
  SDL_Surface* canvas = v.BackBuffer.Canvas;
  if (canvas && canvas->w == w && canvas->h == h && v.Renderer) return true;
  if (v.Renderer) {
    SDL_DestroyRenderer(v.Renderer);
    v.Renderer = nullptr;
  }
  FreeCanvas();
  v.PendingClear = false;
  // Starts black, as a cleared target texture does. A window of the back
  // buffer's size is drawn in directly.
  canvas = WindowSurfaceFor(w, h);
  v.CanvasOnWindow = canvas != nullptr;
  if (canvas)
    SDL_FillRect(canvas, nullptr, 0);
  else
    canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, v.NativeFormat);
  v.BackBuffer.Canvas = canvas;
  if (!canvas) return false;
  SDL_SetSurfaceBlendMode(canvas, SDL_BLENDMODE_NONE);
  return MakeCanvasRenderer();
}

// Moves the frame onto another canvas of the same size and format (the
// window's surface, or one of ours), and the renderer with it: after a
// change of the window's size the frame survives on a surface of ours, and
// a window that has the back buffer's size again is drawn in directly.
bool MoveCanvas(SDL_Surface* to, bool onWindow) {
  TVideo& v = Video();
  SDL_Surface* from = v.BackBuffer.Canvas;
  if (v.Renderer) SDL_RenderFlush(v.Renderer);
  if (from) {
    const size_t row = size_t(from->w) * 4;
    for (int y = 0; y < from->h; ++y)
      std::memcpy(static_cast<char*>(to->pixels) + ptrdiff_t(y) * to->pitch,
                  static_cast<const char*>(from->pixels) + ptrdiff_t(y) * from->pitch, row);
  }
  FreeCanvas();
  v.BackBuffer.Canvas = to;
  v.CanvasOnWindow = onWindow;
  SDL_SetSurfaceBlendMode(to, SDL_BLENDMODE_NONE);
  return MakeCanvasRenderer();
}

// Sees a change of the window's size as SDL makes it, before anything asks
// for the window's surface again (which frees the old one).
int WatchWindowSize(void*, SDL_Event* e) {
  TVideo& v = Video();
  if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED && v.Window &&
      e->window.windowID == SDL_GetWindowID(v.Window))
    v.WindowSurfaceLost = true;
  return 1;
}

bool MakeBackBuffer(int w, int h) {
  TVideo& v = Video();
  if (v.UseCanvas) return MakeCanvas(w, h);
  SDL_Texture*& target = v.BackBuffer.Texture;
  if (target) {
    int bw = 0, bh = 0;
    SDL_QueryTexture(target, nullptr, nullptr, &bw, &bh);
    if (bw == w && bh == h) return true;
    SDL_SetRenderTarget(v.Renderer, nullptr);
    SDL_DestroyTexture(target);
    target = nullptr;
  }
  v.PendingClear = false;
  target = SDL_CreateTexture(v.Renderer, v.NativeFormat, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target) return false;
  SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
  SDL_SetRenderTarget(v.Renderer, target);
  SDL_SetRenderDrawBlendMode(v.Renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(v.Renderer, 0, 0, 0, 255);
  SDL_RenderClear(v.Renderer);
  return true;
}

// OpenGL's own renderer name, read from the context the renderer made
// current; "" when there is none.
std::string OpenGLRendererName() {
  using TGetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<TGetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return "";
  const unsigned char* name = getString(0x1F01);  // GL_RENDERER
  return name ? reinterpret_cast<const char*>(name) : "";
}

bool IsOpenGLRenderer(const char* name) { return name && (std::strncmp(name, "opengl", 6) == 0); }

bool MakeRenderer() {
  TVideo& v = Video();
  // The layer never calls the graphics API itself, so SDL may batch freely.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool choose = !(named && *named) && !HeadlessVideo();
  std::string openGLName;
  const char* video = SDL_GetCurrentVideoDriver();
  if (choose && !v.SurfacePath && video && std::strcmp(video, "x11") == 0) {
    openGLName = ProbeOpenGLRenderer();
    if (ChoosePresentPath(openGLName, false) == TPresentPath::Surface) v.SurfacePath = true;
  }
  if (!v.SurfacePath || !choose) {
    v.Renderer = SDL_CreateRenderer(v.Window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    SDL_RendererInfo info;
    if (v.Renderer && SDL_GetRendererInfo(v.Renderer, &info) == 0) {
      if (IsOpenGLRenderer(info.name) && openGLName.empty()) openGLName = OpenGLRendererName();
      if (choose && ChoosePresentPath(openGLName, (info.flags & SDL_RENDERER_SOFTWARE) != 0) == TPresentPath::Surface) {
        // Rasterising OpenGL on the CPU and then handing the picture to the X
        // server costs far more than drawing into the window's surface.
        SDL_DestroyRenderer(v.Renderer);
        v.Renderer = nullptr;
        v.SurfacePath = true;
      }
    }
  }
  if (!v.Renderer) {
    // The window's surface without OpenGL under it (set before the surface is
    // first made; SDL decides this once).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    v.Renderer = SDL_CreateRenderer(v.Window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!v.Renderer) return false;
  SDL_RendererInfo info;
  v.SoftwareRenderer = SDL_GetRendererInfo(v.Renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  v.SurfacePath = v.SoftwareRenderer;
  v.RendererName = std::string(info.name ? info.name : "");
  if (!openGLName.empty()) v.RendererName += " (OpenGL: " + openGLName + ")";
  v.NativeFormat = SDL_PIXELFORMAT_ARGB8888;
  v.UseCanvas = false;
  if (v.SoftwareRenderer) {
    // Draw in the window surface's own format, so the final copy converts
    // nothing.
    Uint32 f = SDL_GetWindowPixelFormat(v.Window);
    if (f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888) v.NativeFormat = f;
    // The renderer has made the window's surface. In its format, a canvas of
    // our own takes the renderer's place: the same blitters draw into it and
    // presents copy it onto that surface as the renderer would.
    SDL_Surface* window = SDL_GetWindowSurface(v.Window);
    if (window && window->format->format == v.NativeFormat) {
      SDL_DestroyRenderer(v.Renderer);
      v.Renderer = nullptr;
      v.UseCanvas = true;
    }
  }
  ++v.Generation;
  v.VSync = -2;
  Pacer().Restart();
  return true;  // on the canvas path MakeBackBuffer makes the renderer
}

void DestroyRenderer() {
  TVideo& v = Video();
  if (v.BackBuffer.Texture) SDL_DestroyTexture(v.BackBuffer.Texture);
  v.BackBuffer.Texture = nullptr;
  if (v.Renderer) SDL_DestroyRenderer(v.Renderer);
  v.Renderer = nullptr;
  FreeCanvas();
  v.UseCanvas = false;
  ++v.Generation;  // every texture of the old renderer is gone
}
}  // namespace

bool DisplayDriverOffered(TDisplayDriver d) { return d == TDisplayDriver::OpenGL; }

TPresentPath ChoosePresentPath(const std::string& openGLRenderer, bool softwareRenderer) {
  if (softwareRenderer) return TPresentPath::Surface;
  std::string name = openGLRenderer;
  for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
  for (const char* rasteriser : {"llvmpipe", "softpipe", "swrast"}) {
    if (name.find(rasteriser) != std::string::npos) return TPresentPath::Surface;
  }
  return TPresentPath::Accelerated;
}

TPresentPath CurrentPresentPath() {
  const TVideo& v = Video();
  return !v.Renderer || v.SurfacePath ? TPresentPath::Surface : TPresentPath::Accelerated;
}

std::string RendererDescription() { return Video().Renderer ? Video().RendererName : std::string(); }

void SetFramePacing(bool on) {
  Video().Pacing = on;
  Pacer().Restart();
}
bool FramePacing() { return Video().Pacing; }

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
    for (auto& m : modes)
      if (m.Width == w && m.Height == h && m.Depth == depth && m.Hertz == hertz) return;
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
    v.WindowSurfaceLost = false;
    SDL_AddEventWatch(WatchWindowSize, nullptr);
    if (!MakeRenderer()) {
      SDL_DelEventWatch(WatchWindowSize, nullptr);
      SDL_DestroyWindow(v.Window);
      v.Window = nullptr;
      return false;
    }
    WatchWindow(v.Window);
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
  if (v.Window) {
    SDL_DelEventWatch(WatchWindowSize, nullptr);
    if (!KeepLostWindow()) SDL_DestroyWindow(v.Window);
  }
  UnwatchWindow();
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

namespace {

// The canvas onto the whole window surface as the software renderer copies a
// texture there: nothing to copy when the canvas is that surface, a plain
// copy at the same size, else a linear stretch.
void PresentCanvas() {
  TVideo& v = Video();
  SDL_RenderFlush(v.Renderer);
  SDL_Surface* canvas = v.BackBuffer.Canvas;
  if (v.CanvasOnWindow) {
    if (!v.WindowSurfaceLost) {
      // A surface SDL no longer takes is one it has given up: the next
      // present moves the frame off it.
      if (SDL_UpdateWindowSurface(v.Window) != 0) v.WindowSurfaceLost = true;
      return;
    }
    // The window changed size: its surface, and the frame on it, are freed
    // by the next ask for the window's surface. The frame moves to a canvas
    // of ours first.
    SDL_Surface* own = SDL_CreateRGBSurfaceWithFormat(0, canvas->w, canvas->h, 32, canvas->format->format);
    if (!own || !MoveCanvas(own, false)) {
      if (own && v.BackBuffer.Canvas != own) SDL_FreeSurface(own);
      return;
    }
    canvas = own;
  }
  SDL_Surface* window = WindowSurfaceFor(canvas->w, canvas->h);
  if (window) {
    if (MoveCanvas(window, true)) SDL_UpdateWindowSurface(v.Window);
    return;
  }
  window = SDL_GetWindowSurface(v.Window);
  if (!window) return;
  if (window->w == canvas->w && window->h == canvas->h)
    SDL_BlitSurface(canvas, nullptr, window, nullptr);
  else if (window->format->format != canvas->format->format ||
           !Upscale(static_cast<const uint32_t*>(canvas->pixels), canvas->pitch / 4, canvas->w, canvas->h,
                    static_cast<uint32_t*>(window->pixels), window->pitch / 4, window->w, window->h))
    SDL_BlitScaled(canvas, nullptr, window, nullptr);
  SDL_UpdateWindowSurface(v.Window);
}

}  // namespace

void Present(int sync) {
  TVideo& v = Video();
  if (v.Open && v.Renderer && v.BackBuffer) {
    FlushPendingClear();
    const uint64_t before = NowNs();
    if (v.UseCanvas) {
      PresentCanvas();
    } else {
      int want = sync > 0 ? 1 : 0;
      if (want != v.VSync) {
        SDL_RenderSetVSync(v.Renderer, want);
        v.VSync = want;
      }
      SDL_SetRenderTarget(v.Renderer, nullptr);
      SDL_RenderSetClipRect(v.Renderer, nullptr);
      int ow = v.Gw, oh = v.Gh;
      SDL_GetRendererOutputSize(v.Renderer, &ow, &oh);
      const bool same = ow == v.Gw && oh == v.Gh;
      // The copy covers the whole output, so it needs no clear first.
      SDL_SetTextureScaleMode(v.BackBuffer.Texture, same ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
      SDL_Rect dst{0, 0, ow, oh};
      SDL_RenderCopy(v.Renderer, v.BackBuffer.Texture, nullptr, &dst);
      SDL_RenderPresent(v.Renderer);
    }
    BindBackBuffer();

    // Pacing, with or without sync: where the display does not wait for the
    // vertical blank (sync off, the software renderer, virtual X servers, the
    // dummy driver), the layer waits out the refresh period instead, so no
    // loop that presents spins. A present that itself waited about a period
    // has met the vertical blank: the cadence starts from it.
    if (v.Pacing || sync != 0) {
      const uint64_t period = 1000000000ull / uint64_t(v.Hertz > 0 ? v.Hertz : 60);
      TFramePacer& pacer = Pacer();
      if (ManualClock()) {
        if (!v.PaceManualClock) return PumpSystemEvents();
        auto& o = Overrides();
        uint64_t wait = pacer.Wait(uint64_t(o.ClockMs) * 1000000ull, period);
        o.ClockMs += static_cast<long long>((wait + 999999ull) / 1000000ull);
      } else {
        uint64_t now = NowNs();
        if (sync > 0 && now - before > period / 2) {
          pacer.Restart();
          pacer.Wait(now, period);
        } else if (uint64_t wait = pacer.Wait(now, period)) {
          PreciseSleepNs(wait);
        }
      }
    }
  }
  PumpSystemEvents();
}

}  // namespace platform

// The probe talks to Xlib and GLX directly; their headers come last because
// their macros clash with names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

// Runs in the probe's child: a context of its own on a connection of its own,
// reached through the loader so the program does not link OpenGL.
std::string OpenGLRendererInChild() {
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  void* gl = dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL);
  if (!x11 || !gl) return "";
  auto openDisplay = reinterpret_cast<Display* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
  auto defaultScreen = reinterpret_cast<int (*)(Display*)>(dlsym(x11, "XDefaultScreen"));
  auto rootWindow = reinterpret_cast<Window (*)(Display*, int)>(dlsym(x11, "XRootWindow"));
  auto createColormap = reinterpret_cast<Colormap (*)(Display*, Window, Visual*, int)>(dlsym(x11, "XCreateColormap"));
  auto createWindow =
      reinterpret_cast<Window (*)(Display*, Window, int, int, unsigned, unsigned, unsigned, int, unsigned, Visual*,
                                  unsigned long, XSetWindowAttributes*)>(dlsym(x11, "XCreateWindow"));
  auto chooseVisual = reinterpret_cast<XVisualInfo* (*)(Display*, int, int*)>(dlsym(gl, "glXChooseVisual"));
  auto createContext = reinterpret_cast<void* (*)(Display*, XVisualInfo*, void*, int)>(dlsym(gl, "glXCreateContext"));
  auto makeCurrent = reinterpret_cast<int (*)(Display*, Window, void*)>(dlsym(gl, "glXMakeCurrent"));
  auto getString = reinterpret_cast<const unsigned char* (*)(unsigned)>(dlsym(gl, "glGetString"));
  if (!openDisplay || !defaultScreen || !rootWindow || !createColormap || !createWindow || !chooseVisual ||
      !createContext || !makeCurrent || !getString)
    return "";
  Display* dpy = openDisplay(nullptr);
  if (!dpy) return "";
  int screen = defaultScreen(dpy);
  int attributes[] = {4 /* GLX_RGBA */, 5 /* GLX_DOUBLEBUFFER */, 0};
  XVisualInfo* vi = chooseVisual(dpy, screen, attributes);
  if (!vi) return "";
  void* context = createContext(dpy, vi, nullptr, 1);
  if (!context) return "";
  Window root = rootWindow(dpy, screen);
  XSetWindowAttributes wa{};
  wa.colormap = createColormap(dpy, root, vi->visual, AllocNone);
  Window w = createWindow(dpy, root, 0, 0, 1, 1, 0, vi->depth, InputOutput, vi->visual, CWColormap, &wa);
  if (!makeCurrent(dpy, w, context)) return "";
  const unsigned char* name = getString(0x1F01);  // GL_RENDERER
  return name ? reinterpret_cast<const char*>(name) : "";
}

// OpenGL's renderer name on the X server, asked in a short-lived child
// process, so that a software rasteriser's threads and memory never enter
// this one; "" when it cannot be told (no GLX, a hung driver).
std::string ProbeOpenGLRenderer() {
  int fds[2];
  if (pipe(fds) != 0) return "";
  pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return "";
  }
  if (child == 0) {
    close(fds[0]);
    std::string name = OpenGLRendererInChild();
    if (!name.empty() && write(fds[1], name.data(), name.size()) < 0) _exit(1);
    _exit(0);
  }
  close(fds[1]);
  std::string name;
  char buf[256];
  for (;;) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 5000) <= 0) {
      kill(child, SIGKILL);
      name.clear();
      break;
    }
    ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    name.append(buf, size_t(n));
  }
  close(fds[0]);
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  return name;
}

}  // namespace
}  // namespace platform
