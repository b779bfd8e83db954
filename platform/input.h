// Window events, keyboard and mouse: the event queue of the main loop, the
// pending close request, the polled input of modal loops, the key codes
// (Windows virtual-key numbers 0..255) and the system pointer. Mouse
// positions are back-buffer pixels; the framework maps them to logical units
// itself. Depends on SDL2 (in the .cpp) and platform/system.h (caught
// terminate signals).
//
// Names: namespace platform; key codes in platform::key.
#pragma once

namespace platform {

enum class TEventKind : int {
  None = 0,
  AppSuspend = 0x101,
  AppResume = 0x102,
  AppTerminate = 0x103,
  KeyDown = 0x201,
  KeyUp = 0x202,
  KeyChar = 0x203,
  MouseDown = 0x401,
  MouseUp = 0x402,
  MouseMove = 0x403,
  MouseWheel = 0x404,
  WindowClose = 0x4003,
  // Our own kinds, which the main loop ignores.
  KeyAutoRepeat = 0x1201,
  PointerEnter = 0x1401,
  PointerLeave = 0x1402,
  WindowMoved = 0x14001,
  WindowResized = 0x14002,
};

// Data: key code (KeyDown/Up/AutoRepeat), character code (KeyChar), button
// 1 left, 2 right, 3 middle (MouseDown/Up), wheel steps, up positive
// (MouseWheel). X, Y: pointer position in back-buffer pixels.
struct TEvent {
  TEventKind Kind = TEventKind::None;
  int Data = 0;
  int X = 0, Y = 0;
};

namespace key {
enum : int {
  BACKSPACE = 8,
  TAB = 9,
  ENTER = 13,
  SHIFT = 16,
  CONTROL = 17,
  ALT = 18,
  PAUSE = 19,
  CAPS_LOCK = 20,
  ESCAPE = 27,
  SPACE = 32,
  PAGE_UP = 33,
  PAGE_DOWN = 34,
  END = 35,
  HOME = 36,
  LEFT = 37,
  UP = 38,
  RIGHT = 39,
  DOWN = 40,
  PRINT_SCREEN = 44,
  INSERT = 45,
  DEL = 46,
  // '0'..'9' = 48..57, 'A'..'Z' = 65..90
  LEFT_WIN = 91,
  RIGHT_WIN = 92,
  APPS = 93,
  NUMPAD0 = 96,
  /* .. NUMPAD9 = 105 */ MULTIPLY = 106,
  ADD = 107,
  SUBTRACT = 109,
  DECIMAL = 110,
  DIVIDE = 111,
  F1 = 112,
  /* .. F12 = 123 */ F12 = 123,
  NUM_LOCK = 144,
  SCROLL_LOCK = 145,
  LEFT_SHIFT = 160,
  RIGHT_SHIFT = 161,
  LEFT_CTRL = 162,
  RIGHT_CTRL = 163,
  LEFT_ALT = 164,
  RIGHT_ALT = 165,
  SEMICOLON = 186,
  EQUALS = 187,
  COMMA = 188,
  MINUS = 189,
  PERIOD = 190,
  SLASH = 191,
  BACKQUOTE = 192,
  LEFT_BRACKET = 219,
  BACKSLASH = 220,
  RIGHT_BRACKET = 221,
  QUOTE = 222,
};
}  // namespace key

// Next queued event, after reading pending system events; false when none.
bool NextEvent(TEvent& out);
// Reads pending system events into the queue (and, in polled mode, into the
// polled tables). Present() calls it too.
void PumpSystemEvents();
// Drops the queued events; a pending close request stays pending.
void DiscardEvents();
// Adds an already translated event (updates the tracked pointer and, in
// polled mode, the polled tables, like a system event).
void InjectEvent(const TEvent& e);
int QueuedEventCount();

// A window close or terminate request (a WindowClose or AppTerminate event,
// read from the system or injected) stays pending from its arrival until it
// is taken or its event is delivered by NextEvent: discarding events, polled
// input and flushes do not lose it.
bool CloseRequestPending();
// Takes the pending request with any of its events still queued: true once
// per pending request.
bool TakeCloseRequest();
// The window was destroyed from outside the program (on X11, which reports
// it as errors about the window). The pump raises a close request once, as
// a WindowClose event; nothing drawn is shown any more. Until the display
// is closed; the next window is watched afresh.
bool WindowLost();

// Polled input for modal loops. Hits count presses since the last read and
// reset on reading.
void SetPolledInput(bool on);
bool PolledInput();
int PolledKeyHits(int code);
bool PolledKeyDown(int code);
int PolledNextChar();  // 0 when none
void PolledFlushKeys();
int PolledMouseHits(int button);  // 1..3
bool PolledMouseDown(int button);
int PolledMouseX();
int PolledMouseY();
int PolledMouseWheel();
void PolledFlushMouse();

// SDL scancode and keycode to a key code 0..255; -1 when unmapped.
int KeyCodeFromSdl(int sdlScancode, int sdlKeycode);

void ShowSystemPointer();
void HideSystemPointer();
bool SystemPointerShown();
// Moves the pointer to back-buffer pixels (x, y).
void WarpPointer(int x, int y);
// Pointer position tracked by the layer, back-buffer pixels.
void PointerPosition(int& x, int& y);
// Screen position: client origin + tracked pointer position.
bool PointerScreenPosition(int& x, int& y);

// Whether the pointer is over the window: false from a PointerLeave event
// (read from the system or injected) until a PointerEnter. Kept even when
// the events themselves are discarded.
bool PointerInWindow();
// The pointer at window pixels (x, y) of the client area, as the system
// reports it: inside, a MouseMove there (after a PointerEnter when it was
// outside); outside, a PointerLeave.
void QueuePointerAt(int windowX, int windowY);
// Reads where the system's pointer is now and queues it as QueuePointerAt
// does, so that the position is known before the pointer first moves.
// False, changing nothing, without a window or on a driver with no pointer
// of its own (dummy, offscreen).
bool QueueSystemPointer();

}  // namespace platform
