// Events and input: translation of SDL events and caught terminate signals
// into the program's events and key codes, the event queue, the pending close
// request, polled input, the tracked pointer and whether it is over the
// window.
#include "platform/input.h"

#include <array>
#include <deque>

#include "platform/internal.h"
#include "platform/string.h"
#include "platform/system.h"

namespace platform {
namespace {

// At this length further events are not queued. Record has already noted their close request,
// pointer and polled effects by then, so only NextEvent misses them.
constexpr size_t kMaxQueue = 4096;
constexpr size_t kMaxChars = 256;

// One set of state for the process, fed by Record. Each event can go both to Queue, read by
// NextEvent, and to the polled tables; reading one side takes nothing from the other, so a key
// press handled through PolledKeyHits is still waiting in Queue until it is fetched or discarded.
struct TInput {
  std::deque<TEvent> Queue;
  bool Polled = false;
  // Indexed by key code. It counts KeyDown events only; a held key arrives as KeyAutoRepeat and
  // adds nothing.
  std::array<int, 256> KeyHits{};
  std::array<bool, 256> KeyDown{};
  std::deque<int> Chars;
  // Indexed by button number 1..3; element 0 stays unused.
  std::array<int, 4> MouseHits{};
  std::array<bool, 4> MouseDown{};
  // Followed only in polled mode. MouseZ is the running sum of wheel steps.
  int MouseX = 0, MouseY = 0, MouseZ = 0;
  int PointerX = 0, PointerY = 0;  // tracked, back-buffer pixels
  // Starts true, so the pointer counts as inside until a PointerLeave says otherwise.
  bool PointerInside = true;
  bool PointerShown = true;
  bool ClosePending = false;
};

// Built on the first call, so it does not depend on the order in which static objects of other
// sources are initialised.
TInput& In() {
  static TInput s;
  return s;
}

bool IsCloseRequest(TEventKind kind) { return kind == TEventKind::AppTerminate || kind == TEventKind::WindowClose; }

// System and injected events all pass here. The queue comes last, so a full queue cannot keep the
// rest of the state from being updated.
void Record(const TEvent& e) {
  TInput& in = In();
  // Noted before the queue, which may be full or discarded.
  if (IsCloseRequest(e.Kind)) in.ClosePending = true;
  switch (e.Kind) {
    case TEventKind::MouseMove:
    case TEventKind::MouseDown:
    case TEventKind::MouseUp:
      in.PointerX = e.X;
      in.PointerY = e.Y;
      break;
    case TEventKind::PointerEnter: in.PointerInside = true; break;
    case TEventKind::PointerLeave: in.PointerInside = false; break;
    default: break;
  }
  // With polled mode off the tables are left as they are, neither filled nor cleared; the two
  // flush functions empty them.
  if (in.Polled) {
    switch (e.Kind) {
      case TEventKind::KeyDown:
        // An injected event may carry any Data, and a negative one turned into size_t would index
        // far outside the array, so the range is tested first.
        if (e.Data >= 0 && e.Data < 256) {
          ++in.KeyHits[size_t(e.Data)];
          in.KeyDown[size_t(e.Data)] = true;
        }
        break;
      case TEventKind::KeyUp:
        if (e.Data >= 0 && e.Data < 256) in.KeyDown[size_t(e.Data)] = false;
        break;
      case TEventKind::KeyChar:
        if (in.Chars.size() < kMaxChars) in.Chars.push_back(e.Data);
        break;
      case TEventKind::MouseDown:
        if (e.Data >= 1 && e.Data <= 3) {
          ++in.MouseHits[size_t(e.Data)];
          in.MouseDown[size_t(e.Data)] = true;
        }
        in.MouseX = e.X;
        in.MouseY = e.Y;
        break;
      case TEventKind::MouseUp:
        if (e.Data >= 1 && e.Data <= 3) in.MouseDown[size_t(e.Data)] = false;
        in.MouseX = e.X;
        in.MouseY = e.Y;
        break;
      case TEventKind::MouseMove:
        in.MouseX = e.X;
        in.MouseY = e.Y;
        break;
      case TEventKind::MouseWheel: in.MouseZ += e.Data; break;
      default: break;
    }
  }
  if (in.Queue.size() < kMaxQueue) in.Queue.push_back(e);
}

// Mouse moves and buttons keep the position passed in; a key, character or wheel event takes the
// tracked pointer instead. After a move to (40, 30), a KeyDown is recorded with X 40 and Y 30.
void Emit(TEventKind kind, int data = 0, int x = 0, int y = 0) {
  TInput& in = In();
  if (kind != TEventKind::MouseMove && kind != TEventKind::MouseDown && kind != TEventKind::MouseUp) {
    x = in.PointerX;
    y = in.PointerY;
  }
  Record(TEvent{kind, data, x, y});
}

// SDL numbers the middle button 2 and the right one 3, the reverse of the numbers used here. Other
// buttons give 0, which Translate drops.
int SdlButton(int b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    default: return 0;
  }
}

// UTF-8 text input: one character event per code point up to U+FFFF.
void EmitText(const char* utf8) {
  TString s = FromUtf8(utf8);
  for (size_t i = 0; i < s.size(); ++i) {
    char16_t c = s[i];
    // A high surrogate starts a pair for one code point, so the extra step skips its partner too:
    // U+1F600 arrives as D83D DE00 and neither half becomes an event.
    if (c >= 0xD800 && c <= 0xDBFF) {
      ++i;
      continue;
    }  // beyond U+FFFF: dropped
    if (c >= 0xDC00 && c <= 0xDFFF) continue;
    // Control characters are dropped here because Translate makes those of Backspace, Tab, Enter
    // and Escape from the key press itself.
    if (c < 32 || c == 127) continue;
    Emit(TEventKind::KeyChar, c);
  }
}

// One SDL event may give none, one or two of ours: pressing Enter gives KeyDown 13 and then
// KeyChar 13.
void Translate(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_QUIT: Emit(TEventKind::AppTerminate); break;
    // The flag tells a device reset, which loses the textures, from a loss of the render targets'
    // content only. Neither reaches the event queue.
    case SDL_RENDER_DEVICE_RESET: detail::HandleRenderReset(true); break;
    case SDL_RENDER_TARGETS_RESET: detail::HandleRenderReset(false); break;
    case SDL_WINDOWEVENT:
      switch (ev.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: Emit(TEventKind::AppSuspend); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Emit(TEventKind::AppResume); break;
        case SDL_WINDOWEVENT_CLOSE: Emit(TEventKind::WindowClose); break;
        case SDL_WINDOWEVENT_ENTER: Emit(TEventKind::PointerEnter); break;
        case SDL_WINDOWEVENT_LEAVE: Emit(TEventKind::PointerLeave); break;
        case SDL_WINDOWEVENT_MOVED: Emit(TEventKind::WindowMoved, 0, ev.window.data1, ev.window.data2); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: Emit(TEventKind::WindowResized, 0, ev.window.data1, ev.window.data2); break;
        default: break;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      int code = KeyCodeFromSdl(ev.key.keysym.scancode, ev.key.keysym.sym);
      bool down = ev.type == SDL_KEYDOWN;
      // An unmapped key (-1) gives no key event, yet the character part below still runs.
      if (code >= 0) {
        if (!down)
          Emit(TEventKind::KeyUp, code);
        else
          Emit(ev.key.repeat ? TEventKind::KeyAutoRepeat : TEventKind::KeyDown, code);
      }
      // Text input never carries these; typed characters repeat with the key.
      // With Alt held they are a chord (Alt+Enter switches full screen), not
      // typing.
      if (down && (ev.key.keysym.mod & KMOD_ALT) == 0) {
        switch (ev.key.keysym.sym) {
          case SDLK_BACKSPACE: Emit(TEventKind::KeyChar, 8); break;
          case SDLK_TAB: Emit(TEventKind::KeyChar, 9); break;
          case SDLK_RETURN:
          case SDLK_KP_ENTER: Emit(TEventKind::KeyChar, 13); break;
          case SDLK_ESCAPE: Emit(TEventKind::KeyChar, 27); break;
          default: break;
        }
      }
      break;
    }
    case SDL_TEXTINPUT: EmitText(ev.text.text); break;
    case SDL_MOUSEMOTION: {
      int x, y;
      detail::WindowToBackBuffer(ev.motion.x, ev.motion.y, x, y);
      Emit(TEventKind::MouseMove, 0, x, y);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int b = SdlButton(ev.button.button);
      if (!b) break;
      int x, y;
      detail::WindowToBackBuffer(ev.button.x, ev.button.y, x, y);
      Emit(ev.type == SDL_MOUSEBUTTONDOWN ? TEventKind::MouseDown : TEventKind::MouseUp, b, x, y);
      break;
    }
    case SDL_MOUSEWHEEL: {
      int d = ev.wheel.y;
      // A flipped wheel reports its steps with the sign reversed; negating them keeps up positive.
      if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) d = -d;
      // Purely sideways scrolling has a y of 0 and gives no event.
      if (d != 0) Emit(TEventKind::MouseWheel, d);
      break;
    }
    default: break;
  }
}

// A caught terminate signal becomes a request like the system's own, and so
// does a window that is gone.
void RaiseOwnRequests() {
  if (TakeTerminateSignal()) Emit(TEventKind::AppTerminate);
  // A loss is reported once, so the repeated calls from the pump and from CloseRequestPending do
  // not raise a second WindowClose for it.
  if (detail::TakeWindowLoss()) Emit(TEventKind::WindowClose);
}

}  // namespace

void PumpSystemEvents() {
  // Comes before the check of SDL, so that a terminate signal is noticed even when SDL's events
  // are not initialised.
  RaiseOwnRequests();
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) Translate(ev);
  // Reading the events may have read the errors that tell of a lost window.
  RaiseOwnRequests();
}

// Leaves out untouched when it returns false.
bool NextEvent(TEvent& out) {
  PumpSystemEvents();
  TInput& in = In();
  if (in.Queue.empty()) return false;
  out = in.Queue.front();
  in.Queue.pop_front();
  // Delivering the event counts as taking the request, so TakeCloseRequest does not report it
  // again.
  if (IsCloseRequest(out.Kind)) in.ClosePending = false;
  return true;
}

// The polled tables and the tracked pointer also keep their values.
void DiscardEvents() { In().Queue.clear(); }
// Goes to Record, not Emit, so X and Y are kept as given for every kind.
void InjectEvent(const TEvent& e) { Record(e); }
// Does not pump: it counts only what earlier pumps and injections have left.
int QueuedEventCount() { return int(In().Queue.size()); }

// Sees a signal or a lost window at once, but does not read SDL's events: a click on the close
// button shows only after PumpSystemEvents has run.
bool CloseRequestPending() {
  RaiseOwnRequests();
  return In().ClosePending;
}

// Looks only at what is already recorded, without pumping. If both an AppTerminate and a
// WindowClose are queued, one call returns true and removes both; the other events keep their
// order.
bool TakeCloseRequest() {
  TInput& in = In();
  const bool pending = in.ClosePending;
  in.ClosePending = false;
  // Its events, if still queued, would count it a second time.
  if (pending) std::erase_if(in.Queue, [](const TEvent& e) { return IsCloseRequest(e.Kind); });
  return pending;
}

void SetPolledInput(bool on) {
  TInput& in = In();
  // Gives the polled position a valid start before the mouse first moves. Switching on again when
  // already on changes nothing.
  if (on && !in.Polled) {
    in.MouseX = in.PointerX;
    in.MouseY = in.PointerY;
  }
  in.Polled = on;
}
bool PolledInput() { return In().Polled; }

// The pump comes first so that presses still waiting in SDL are counted. Two presses since the
// last read give 2, and the next call gives 0.
int PolledKeyHits(int code) {
  PumpSystemEvents();
  if (code < 0 || code > 255) return 0;
  int n = In().KeyHits[size_t(code)];
  In().KeyHits[size_t(code)] = 0;
  return n;
}

bool PolledKeyDown(int code) {
  PumpSystemEvents();
  return code >= 0 && code < 256 && In().KeyDown[size_t(code)];
}

int PolledNextChar() {
  PumpSystemEvents();
  TInput& in = In();
  if (in.Chars.empty()) return 0;
  int c = in.Chars.front();
  in.Chars.pop_front();
  return c;
}

// Pumping before clearing also catches input that SDL still holds, which would otherwise show up
// on the next read. A key held through the flush reads as up until it is pressed afresh, since
// auto-repeat does not set KeyDown.
void PolledFlushKeys() {
  PumpSystemEvents();
  TInput& in = In();
  in.KeyHits.fill(0);
  in.KeyDown.fill(false);
  in.Chars.clear();
}

int PolledMouseHits(int button) {
  PumpSystemEvents();
  if (button < 1 || button > 3) return 0;
  int n = In().MouseHits[size_t(button)];
  In().MouseHits[size_t(button)] = 0;
  return n;
}

bool PolledMouseDown(int button) {
  PumpSystemEvents();
  return button >= 1 && button <= 3 && In().MouseDown[size_t(button)];
}

int PolledMouseX() {
  PumpSystemEvents();
  return In().MouseX;
}
int PolledMouseY() {
  PumpSystemEvents();
  return In().MouseY;
}
// Unlike the hit counts, the total is not reset by reading; PolledFlushMouse sets it back to 0.
int PolledMouseWheel() {
  PumpSystemEvents();
  return In().MouseZ;
}

// The position stays, as the pointer has not moved.
void PolledFlushMouse() {
  PumpSystemEvents();
  TInput& in = In();
  in.MouseHits.fill(0);
  in.MouseDown.fill(false);
  in.MouseZ = 0;
}

// The order of the tests matters: the layout's own symbol is tried first, the physical position
// after it. On a French layout the key in the US Q position types a and so gives 65, 'A'.
int KeyCodeFromSdl(int sc, int sym) {
  // Letters and digits follow the layout, like virtual keys.
  if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + (sym - SDLK_a);
  if (sym >= SDLK_0 && sym <= SDLK_9) return '0' + (sym - SDLK_0);
  // For layouts without Latin letters: a Cyrillic symbol lies above 127, so the key's position
  // decides. A position that types ASCII punctuation is not turned into a letter.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z && (sym < 32 || sym >= 127)) return 'A' + (sc - SDL_SCANCODE_A);
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return 112 + (sc - SDL_SCANCODE_F1);
  // SDL's scancodes for F13 to F24 do not follow on from F12, hence a range of their own: F13 is
  // 124 and F24 is 135.
  if (sc >= SDL_SCANCODE_F13 && sc <= SDL_SCANCODE_F24) return 124 + (sc - SDL_SCANCODE_F13);
  // SDL places keypad 0 after keypad 9, so it cannot join this range and has its own case, 96.
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return 97 + (sc - SDL_SCANCODE_KP_1);
  switch (sc) {
    case SDL_SCANCODE_1:
    case SDL_SCANCODE_2:
    case SDL_SCANCODE_3:
    case SDL_SCANCODE_4:
    case SDL_SCANCODE_5:
    case SDL_SCANCODE_6:
    case SDL_SCANCODE_7:
    case SDL_SCANCODE_8:
    // Reached when the layout types something else on the digit row: the 5 position gives '1' + 4
    // = '5' even where it types a bracket. SDL places 0 after 9, so 0 is a separate case.
    case SDL_SCANCODE_9: return '1' + (sc - SDL_SCANCODE_1);
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_BACKSPACE: return 8;
    case SDL_SCANCODE_TAB: return 9;
    case SDL_SCANCODE_CLEAR:
    case SDL_SCANCODE_KP_CLEAR: return 12;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER: return 13;
    case SDL_SCANCODE_PAUSE: return 19;
    case SDL_SCANCODE_CAPSLOCK: return 20;
    case SDL_SCANCODE_ESCAPE: return 27;
    case SDL_SCANCODE_SPACE: return 32;
    case SDL_SCANCODE_PAGEUP: return 33;
    case SDL_SCANCODE_PAGEDOWN: return 34;
    case SDL_SCANCODE_END: return 35;
    case SDL_SCANCODE_HOME: return 36;
    case SDL_SCANCODE_LEFT: return 37;
    case SDL_SCANCODE_UP: return 38;
    case SDL_SCANCODE_RIGHT: return 39;
    case SDL_SCANCODE_DOWN: return 40;
    case SDL_SCANCODE_PRINTSCREEN: return 44;
    case SDL_SCANCODE_INSERT: return 45;
    case SDL_SCANCODE_DELETE: return 46;
    case SDL_SCANCODE_LGUI: return 91;
    case SDL_SCANCODE_RGUI: return 92;
    case SDL_SCANCODE_APPLICATION: return 93;
    case SDL_SCANCODE_KP_0: return 96;
    case SDL_SCANCODE_KP_MULTIPLY: return 106;
    case SDL_SCANCODE_KP_PLUS: return 107;
    case SDL_SCANCODE_KP_MINUS: return 109;
    case SDL_SCANCODE_KP_PERIOD: return 110;
    case SDL_SCANCODE_KP_DIVIDE: return 111;
    case SDL_SCANCODE_NUMLOCKCLEAR: return 144;
    case SDL_SCANCODE_SCROLLLOCK: return 145;
    // Modifiers are always told apart by side; the general codes key::SHIFT, CONTROL and ALT are
    // not returned from here.
    case SDL_SCANCODE_LSHIFT: return 160;
    case SDL_SCANCODE_RSHIFT: return 161;
    case SDL_SCANCODE_LCTRL: return 162;
    case SDL_SCANCODE_RCTRL: return 163;
    case SDL_SCANCODE_LALT: return 164;
    case SDL_SCANCODE_RALT: return 165;
    case SDL_SCANCODE_SEMICOLON: return 186;
    case SDL_SCANCODE_EQUALS: return 187;
    case SDL_SCANCODE_COMMA: return 188;
    case SDL_SCANCODE_MINUS: return 189;
    case SDL_SCANCODE_PERIOD: return 190;
    case SDL_SCANCODE_SLASH: return 191;
    case SDL_SCANCODE_GRAVE: return 192;
    case SDL_SCANCODE_LEFTBRACKET: return 219;
    case SDL_SCANCODE_BACKSLASH: return 220;
    case SDL_SCANCODE_RIGHTBRACKET: return 221;
    case SDL_SCANCODE_APOSTROPHE: return 222;
    case SDL_SCANCODE_NONUSBACKSLASH: return 226;
    default: return -1;
  }
}

void ShowSystemPointer() {
  // The wish is stored even before SDL's video is up, and SystemPointerShown answers from it
  // rather than from SDL.
  In().PointerShown = true;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_ENABLE);
}

void HideSystemPointer() {
  In().PointerShown = false;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_DISABLE);
}

bool SystemPointerShown() { return In().PointerShown; }

void WarpPointer(int x, int y) {
  TInput& in = In();
  // Set at once, so PointerPosition is right before SDL reports the motion, and also when there is
  // no window to move the pointer in.
  in.PointerX = x;
  in.PointerY = y;
  if (in.Polled) {
    in.MouseX = x;
    in.MouseY = y;
  }
  auto& v = detail::Video();
  if (!v.Window) return;
  int wx, wy;
  detail::BackBufferToWindow(x, y, wx, wy);
  SDL_WarpMouseInWindow(v.Window, wx, wy);
}

void PointerPosition(int& x, int& y) {
  x = In().PointerX;
  y = In().PointerY;
}

bool PointerInWindow() { return In().PointerInside; }

void QueuePointerAt(int windowX, int windowY) {
  int ww, wh;
  detail::WindowPixelSize(ww, wh);
  // The far edges are outside: in an 800 x 600 window the last inside pixel is (799, 599).
  if (windowX < 0 || windowY < 0 || windowX >= ww || windowY >= wh) {
    Emit(TEventKind::PointerLeave);
    return;
  }
  // Enter goes before the move, so a reader of the queue knows the pointer is inside when the
  // position arrives.
  if (!In().PointerInside) Emit(TEventKind::PointerEnter);
  int x, y;
  detail::WindowToBackBuffer(windowX, windowY, x, y);
  Emit(TEventKind::MouseMove, 0, x, y);
}

bool QueueSystemPointer() {
  auto& v = detail::Video();
  if (!v.Window || detail::HeadlessVideo()) return false;
  int gx = 0, gy = 0, wx = 0, wy = 0;
  // Asks the system for the position now; SDL's window-relative state only knows what past events
  // have told it.
  SDL_GetGlobalMouseState(&gx, &gy);
  SDL_GetWindowPosition(v.Window, &wx, &wy);
  // Screen position less the window's origin: (500, 300) with the window at (100, 50) gives (400,
  // 250). A pointer left of or above the window gives a negative value and so a PointerLeave.
  QueuePointerAt(gx - wx, gy - wy);
  return true;
}

bool PointerScreenPosition(int& x, int& y) {
  auto& v = detail::Video();
  int ox = 0, oy = 0;
  if (v.Window) SDL_GetWindowPosition(v.Window, &ox, &oy);
  // Without a window the origin stays (0, 0): x and y are still filled in with the tracked
  // position, and the result is false.
  x = ox + In().PointerX;
  y = oy + In().PointerY;
  return v.Window != nullptr;
}

}  // namespace platform
