// Window, cursor, memory and priority records, the single-instance lock,
// input modes, input flushing and screen dimming.
// Depends on platform (system, input, drawing), core/keys.h and core/game.h.
#include "core/systemhelpers.h"

#include <algorithm>

#include "core/game.h"
#include "core/keys.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/system.h"

// Wraps platform calls for the rest of the program. The two lock functions return only to a copy
// that holds its lock; otherwise the process ends with code 0. Window queries answer only for the
// program's own window, and the active-window variants pass the active handle through the same
// checks. The input functions keep PolledInputMode in step with the platform, and the dimming
// functions draw over what is already on screen.
void EnsureSingleInstance(const TString& name) {
  if (!platform::AcquireSingleInstanceLock(name)) platform::EndProcess(0);
}

void EnsureSingleInstanceIn(const TString& folder, const TString& name) {
  if (!platform::AcquireFolderLock(folder, name)) platform::EndProcess(0);
}

void CentreActiveWindow() { platform::CentreOwnWindow(); }

// The handle is ignored: the program's own window is minimised whatever is passed.
void MinimiseWindow(int) { platform::MinimiseOwnWindow(); }

std::shared_ptr<TWindowInfo> GetWindowInfoObject(int window) {
  auto info = std::make_shared<TWindowInfo>();
  info->cbSize = 60;
  // Zero is refused separately, so it cannot match an own handle that is itself 0. The caller
  // still gets a record, never null, with only cbSize filled in.
  if (window == 0 || window != platform::OwnWindowHandle()) return info;
  const platform::TRect w = platform::WindowOuterRect();
  const platform::TRect c = platform::WindowClientRect();
  info->wl = w.Left;
  info->wt = w.Top;
  info->wr = w.Right;
  info->wb = w.Bottom;
  info->cl = c.Left;
  info->ct = c.Top;
  info->cr = c.Right;
  info->cb = c.Bottom;
  // IsWindowActive relies on this field, so it answers 0 for another program's window even when
  // that one is in front.
  info->dwWindowStatus = platform::ForegroundWindowHandle() == window ? 1 : 0;
  return info;
}

std::shared_ptr<TWindowInfo> GetActiveWindowInfo() { return GetWindowInfoObject(platform::ActiveWindowHandle()); }

int IsWindowActive(int window) { return GetWindowInfoObject(window)->dwWindowStatus == 1 ? 1 : 0; }

std::shared_ptr<TRect> GetWindowRectObject(int window) {
  auto r = std::make_shared<TRect>();
  if (window == 0 || window != platform::OwnWindowHandle()) return r;
  const platform::TRect w = platform::WindowOuterRect();
  r->L = w.Left;
  r->T = w.Top;
  r->R = w.Right;
  r->B = w.Bottom;
  return r;
}

std::shared_ptr<TRect> GetActiveWindowRect() { return GetWindowRectObject(platform::ActiveWindowHandle()); }

std::shared_ptr<TPoint> GetCursorPoint() {
  int x = 0, y = 0;
  if (!platform::PointerScreenPosition(x, y)) return nullptr;
  auto p = std::make_shared<TPoint>();
  p->Set(x, y);
  return p;
}

std::shared_ptr<TPoint> NewPoint() { return std::make_shared<TPoint>(); }
std::shared_ptr<TPoint> NewPoint2() { return std::make_shared<TPoint>(); }

std::shared_ptr<TMemoryStatus> GetMemoryStatus() {
  auto m = std::make_shared<TMemoryStatus>();
  unsigned long long total = 0, available = 0;
  if (platform::PhysicalMemory(total, available)) {
    // The record's fields are 32-bit; larger amounts read as the largest.
    const unsigned long long cap = 0xFFFFFFFFull;
    m->dwTotalPhys = static_cast<unsigned>(std::min(total, cap));
    m->dwAvailPhys = static_cast<unsigned>(std::min(available, cap));
    // Uses the uncapped amounts: 8 GiB in total with 2 GiB available gives 75, though dwTotalPhys
    // reads 4294967295. Limiting available to total keeps the unsigned subtraction from wrapping.
    if (total > 0) m->dwMemoryLoad = static_cast<unsigned>((total - std::min(available, total)) * 100 / total);
  }
  return m;
}

void GetAvailableVideoMemory(int& total, int& free) {
  unsigned long long t = 0, f = 0;
  platform::VideoMemory(t, f);
  // Capped before the cast so that large amounts cannot turn negative: 4 GiB reads as 2147483647.
  total = static_cast<int>(std::min(t, 0x7FFFFFFFull));
  free = static_cast<int>(std::min(f, 0x7FFFFFFFull));
}

void SetProcessPriority(int processClass, int threadPriority) { platform::SetPriorities(processClass, threadPriority); }

void SetWallpaper(const TString& path) { platform::SetWallpaper(path); }

void UsePolledInput() {
  platform::SetPolledInput(true);
  PolledInputMode = 1;
}

void UseEventInput() {
  platform::SetPolledInput(false);
  PolledInputMode = 0;
  // Pumping comes before discarding, so that events still waiting in the system are dropped too.
  platform::PumpSystemEvents();
  // A close request among them stays pending for the main loop.
  platform::DiscardEvents();
}

void FlushInput() {
  FlushKeysOwn();
  FlushMouseOwn();
}

// Colour and alpha are put back to white and opaque for later drawing, but the blend mode stays
// BLEND_ALPHA. An alpha of 0.5 halves the brightness beneath.
void DrawDarkRect(float alpha, int x, int y, int w, int h) {
  platform::SetBlendMode(platform::BLEND_ALPHA);
  platform::SetColour(0, 0, 0);
  platform::SetAlpha(alpha);
  platform::FillRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
  platform::SetColour(255, 255, 255);
  platform::SetAlpha(1.0f);
}

void DarkenScreen(float alpha) { DrawDarkRect(alpha, 0, 0, ScreenWidth, ScreenHeight); }
