// Test hooks: overrides of clock, date, desktop, focus and folders, simulated
// SDL events and back-buffer read-back.
#include "platform/testing.h"

#include <vector>

#include "platform/internal.h"

namespace platform::test {

using detail::Overrides;

// Steers the platform layer from tests. One group of functions writes the shared overrides record,
// which the clock, date, desktop, focus and folder queries consult; a setting holds until it is
// replaced or cleared. The other group builds SDL events and puts them in SDL's own queue, so
// simulated input takes the path of real input and has its effect when the queue is read. Drawing
// is checked by copying pixels out of the back buffer.
void UseManualClock(int startMs) {
  Overrides().ManualClock = true;
  Overrides().ClockMs = startMs;
}
void UseRealClock() { Overrides().ManualClock = false; }
// Shows in Millis only while the manual clock is on; SleepMs then moves the same counter.
void AdvanceClock(int ms) { Overrides().ClockMs += ms; }

void FixDateTime(int year, int month, int day, int hour, int minute, int second) {
  auto& o = Overrides();
  o.FixedDate = true;
  o.Year = year;
  o.Month = month;
  o.Day = day;
  o.Hour = hour;
  o.Minute = minute;
  o.Second = second;
}
void UseRealDateTime() { Overrides().FixedDate = false; }

void OverrideDesktop(int w, int h, int hertz) {
  auto& o = Overrides();
  o.DesktopW = w;
  o.DesktopH = h;
  o.DesktopHz = hertz;
}

void OverrideForeground(bool focused) { Overrides().Foreground = focused ? 1 : 0; }
// ForegroundNow takes a negative value as no override and asks SDL again.
void ClearForegroundOverride() { Overrides().Foreground = -1; }

void OverrideCommonAppDataFolder(const TString& folder) {
  Overrides().AppDataSet = true;
  Overrides().AppData = folder;
}

// The stored folder stays but is ignored once the flag is off.
void ClearCommonAppDataFolderOverride() { Overrides().AppDataSet = false; }

void OverrideWindowPixelSize(int w, int h) {
  detail::Video().OverrideWinW = w;
  detail::Video().OverrideWinH = h;
}

std::shared_ptr<TPixmap> ReadBackBuffer(int x, int y, int w, int h) {
  auto& v = detail::Video();
  if (!v.Renderer || !v.BackBuffer || w <= 0 || h <= 0) return nullptr;
  auto pm = std::make_shared<TPixmap>(w, h, false);
  // SDL reads from the current render target, so the back buffer has to be bound before the read.
  detail::BindBackBuffer();
  SDL_Rect r{x, y, w, h};
  if (SDL_RenderReadPixels(v.Renderer, &r, SDL_PIXELFORMAT_ARGB8888, pm->Data(), w * 4) != 0) return nullptr;
  // Forces full alpha, so comparisons depend on colour alone. Black becomes FF000000, distinct
  // from the 0 that BackBufferPixel returns for a failed read.
  for (int i = 0; i < w * h; ++i) pm->Data()[i] |= 0xFF000000u;
  return pm;
}

uint32_t BackBufferPixel(int x, int y) {
  auto pm = ReadBackBuffer(x, y, 1, 1);
  return pm ? pm->Pixel(0, 0) : 0;
}

namespace {
Uint32 WindowId() {
  auto& v = detail::Video();
  // SDL numbers its windows from 1, so 0 names none.
  return v.Window ? SDL_GetWindowID(v.Window) : 0;
}
void Push(SDL_Event& e) {
  // The event is dropped if SDL cannot start. SDL_PushEvent copies it into the queue, so callers
  // can pass a local variable.
  if (!detail::EnsureStarted()) return;
  SDL_PushEvent(&e);
}
}  // namespace

void PushKey(int sdlScancode, int sdlKeycode, bool down, bool repeat) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = WindowId();
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.scancode = SDL_Scancode(sdlScancode);
  e.key.keysym.sym = sdlKeycode;
  Push(e);
}

void PushText(const std::string& utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = WindowId();
  // The event has a fixed-size text field; longer input is cut to fit and still ends in a zero
  // byte.
  SDL_strlcpy(e.text.text, utf8.c_str(), sizeof e.text.text);
  Push(e);
}

void PushMouseMove(int windowX, int windowY) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = WindowId();
  e.motion.x = windowX;
  e.motion.y = windowY;
  Push(e);
}

void PushMouseButton(int sdlButton, bool down, int windowX, int windowY) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = WindowId();
  e.button.button = Uint8(sdlButton);
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = windowX;
  e.button.y = windowY;
  Push(e);
}

void PushMouseWheel(int dy, bool flipped) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = WindowId();
  e.wheel.y = dy;
  // dy is stored as given in both cases; the direction field alone tells the reader that the sign
  // is reversed.
  e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  Push(e);
}

void PushFocus(bool gained) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = WindowId();
  e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  Push(e);
}

void PushWindowClose() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = WindowId();
  // Queues the request only; the window stays open until the event is acted on.
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  Push(e);
}

void PushQuit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  Push(e);
}

// While on, EndProcess throws TProcessEnd with the exit code, so a test can check it and carry on.
void ThrowOnEndProcess(bool on) { Overrides().ThrowOnEnd = on; }
TString LastMessageBoxText() { return Overrides().LastMessage; }
// Clearing before an action lets a test tell a new message from an earlier one.
void ClearLastMessageBox() { Overrides().LastMessage.clear(); }

}  // namespace platform::test
