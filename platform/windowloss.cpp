// A window destroyed from outside the program. On X11 every later request
// that names it fails, and Xlib's default error handler ends the process;
// a handler of our own, chained in front of the one in force, takes the
// errors about our window, notes that it is gone and lets everything else
// through. The event pump then raises a close request, once. Xlib is reached
// through the loader (the library SDL has loaded), so the program does not
// link it; other video drivers watch nothing.
#include "platform/input.h"
#include "platform/internal.h"
#include "platform/testing.h"

// Last: the X11 headers' macros clash with names in ours.
#include <SDL_syswm.h>
#include <dlfcn.h>

namespace platform {
namespace {

using TErrorHandler = int (*)(Display*, XErrorEvent*);

struct TWatch {
  Display* Dpy = nullptr;
  Window Watched = 0;
  TErrorHandler Previous = nullptr;
  TErrorHandler (*SetHandler)(TErrorHandler) = nullptr;
  int (*Sync)(Display*, int) = nullptr;
  bool Installed = false;
  // Written by the error handler, inside whatever Xlib call read the error.
  volatile bool Lost = false;
  bool Raised = false;
  // A lost window left to the end of the process (see KeepLostWindow).
  bool Kept = false;
};

TWatch& W() {
  static TWatch w;
  return w;
}

// Runs inside Xlib: it notes and returns, and makes no request itself.
int OnXError(Display* dpy, XErrorEvent* e) {
  TWatch& w = W();
  const bool missing = e->error_code == BadWindow || e->error_code == BadDrawable;
  if (w.Watched != 0 && e->resourceid == w.Watched) {
    if (missing) w.Lost = true;
    // Once it is gone, nothing more that names it matters.
    if (w.Lost) return 0;
  }
  // What the video driver still does with the lost window reaches windows
  // it can no longer look up: parents and children read from failed
  // replies.
  if (w.Lost && missing) return 0;
  return w.Previous ? w.Previous(dpy, e) : 0;
}

bool BindXlib(TWatch& w) {
  if (w.SetHandler && w.Sync) return true;
  // Already loaded by SDL's X11 driver: this finds the same library.
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
  if (!x11) return false;
  w.SetHandler = reinterpret_cast<TErrorHandler (*)(TErrorHandler)>(dlsym(x11, "XSetErrorHandler"));
  w.Sync = reinterpret_cast<int (*)(Display*, int)>(dlsym(x11, "XSync"));
  return w.SetHandler && w.Sync;
}

}  // namespace

namespace detail {

void WatchWindow(SDL_Window* window) {
  TWatch& w = W();
  w.Lost = false;
  w.Raised = false;
  if (!window || w.Installed) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  if (!BindXlib(w)) return;
  w.Dpy = info.info.x11.display;
  w.Watched = info.info.x11.window;
  w.Previous = w.SetHandler(OnXError);
  w.Installed = true;
}

void UnwatchWindow() {
  TWatch& w = W();
  w.Lost = false;
  w.Raised = false;
  if (!w.Installed) return;
  // The errors of the last requests (the window's own destruction among
  // them) are read while the handler still takes them.
  w.Sync(w.Dpy, 0);
  w.SetHandler(w.Previous);
  w.Installed = false;
  w.Watched = 0;
  w.Dpy = nullptr;
  w.Previous = nullptr;
}

bool KeepLostWindow() {
  TWatch& w = W();
  if (!w.Installed || !w.Lost) return false;
  w.Kept = true;
  return true;
}

bool WindowKept() { return W().Kept; }

bool TakeWindowLoss() {
  TWatch& w = W();
  if (!w.Lost || w.Raised) return false;
  w.Raised = true;
  return true;
}

}  // namespace detail

bool WindowLost() { return W().Lost; }

namespace test {
void LoseWindow() { W().Lost = true; }
}  // namespace test

}  // namespace platform
