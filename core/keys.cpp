// The framework's key tables and the key and mouse query functions.
// Depends on core/keys.h, core/mousepointer.h, core/game.h, platform
// (input, system).
#include "core/keys.h"

#include <cstring>

#include "core/game.h"
#include "core/mousepointer.h"
#include "platform/input.h"
#include "platform/system.h"

// Turns key and character events into tables and answers queries from them, or from the platform's
// polled input while PolledInputMode is nonzero. Key events set the held flag and add hits, and
// KeyHitOwn uses the hits up, while KeyDownOwn only looks. Mouse counts come from the platform in
// both modes. The wait functions read input at the start of each turn, because outside polled mode
// the tables change only when events are pumped.
int KeyHits[256];
int KeysDown[256];
int CharQueue[256];
int CharQueueRead = 0;
int CharQueueWrite = 0;
int PolledInputMode = 0;
int MouseOutsideWindow = 0;

namespace {
bool ValidCode(int code) { return code >= 0 && code <= 255; }
// Key-ups put off to the next read (KeyUpLaterOwn).
int KeyReleaseDue[256];
}  // namespace

void KeyDownEventOwn(int code) {
  if (!ValidCode(code)) return;
  KeysDown[code] = 1;
  KeyHits[code] += 1;
  KeyReleaseDue[code] = 0;
}

void KeyUpEventOwn(int code) {
  if (!ValidCode(code)) return;
  KeysDown[code] = 0;
  KeyReleaseDue[code] = 0;
}

void KeyUpLaterOwn(int code) {
  if (ValidCode(code)) KeyReleaseDue[code] = 1;
}

void ReleaseDueKeysOwn() {
  for (int i = 0; i < 256; ++i) {
    if (KeyReleaseDue[i] == 0) continue;
    KeyReleaseDue[i] = 0;
    KeysDown[i] = 0;
  }
}

void QueueCharOwn(int c) {
  // The indices run on past 255 and are masked only on access, so their difference is the number
  // waiting. With read at 3 and write at 259, 256 characters wait and a new one is dropped, since
  // slot 259 & 255 = 3 still holds the oldest.
  if (CharQueueWrite - CharQueueRead >= 256) return;
  CharQueue[CharQueueWrite & 255] = c;
  ++CharQueueWrite;
}

int KeyHitOwn(int code) {
  if (PolledInputMode) return ValidCode(code) ? platform::PolledKeyHits(code) : 0;
  if (!ValidCode(code) || KeyHits[code] == 0) return 0;
  // The whole count goes at once: three presses between two calls give a single 1.
  KeyHits[code] = 0;
  return 1;
}

int KeyDownOwn(int code) {
  if (!ValidCode(code)) return 0;
  if (PolledInputMode) return platform::PolledKeyDown(code) ? 1 : 0;
  return KeysDown[code];
}

int GetCharOwn() {
  if (PolledInputMode) return platform::PolledNextChar();
  if (CharQueueRead == CharQueueWrite) return 0;
  int c = CharQueue[CharQueueRead & 255];
  ++CharQueueRead;
  // An empty queue starts again at 0, so the indices never overflow.
  if (CharQueueRead == CharQueueWrite) CharQueueRead = CharQueueWrite = 0;
  return c;
}

int AnyKeyHitOwn() {
  for (int i = 0; i < 256; ++i) {
    if (KeyHits[i] == 1) return 1;
  }
  return 0;
}

int FirstKeyHitOwn() {
  for (int i = 0; i < 256; ++i) {
    if (KeyHits[i] == 1) return i;
  }
  return -1;
}

void FlushKeysOwn() {
  if (PolledInputMode) {
    platform::PolledFlushKeys();
    return;
  }
  std::memset(KeyHits, 0, sizeof KeyHits);
  std::memset(KeysDown, 0, sizeof KeysDown);
  std::memset(KeyReleaseDue, 0, sizeof KeyReleaseDue);
  CharQueueRead = CharQueueWrite = 0;
}

void ClearKeyOwn(int code) {
  if (!ValidCode(code)) return;
  KeyHits[code] = 0;
  KeysDown[code] = 0;
  KeyReleaseDue[code] = 0;
}

void FlushMouseOwn() {
  if (PolledInputMode) {
    platform::PolledFlushMouse();
    return;
  }
  if (Game && Game->Mouse) Game->Mouse->ClearButtons();
}

int AnyKeyHit() {
  for (int i = 0; i < 256; ++i) {
    // Going through KeyHitOwn makes this work in both input modes. The scan stops at the lowest
    // code with a hit, so keys above it keep theirs for the next call.
    if (KeyHitOwn(i)) return 1;
  }
  return 0;
}

int ControlKeyDown() { return (KeyDownOwn(162) || KeyDownOwn(163)) ? 1 : 0; }

int ShiftKeyDown() { return (KeyDownOwn(160) || KeyDownOwn(161)) ? 1 : 0; }

// Mouse hits are read only when no key was hit, so a click that comes together with a key press
// stays pending for the next query.
int AnyInputHit() { return (AnyKeyHit() || AnyMouseHit()) ? 1 : 0; }

int AnyMouseHit() { return MouseHitCount() > 0 ? 1 : 0; }

int MouseHitCount() {
  int n = 0;
  // No early exit: each of the three buttons is read, and so reset, by one call.
  for (int b = 1; b <= 3; ++b) n += platform::PolledMouseHits(b);
  return n;
}

int AnyMouseDown() { return MouseDownCount() > 0 ? 1 : 0; }

int MouseDownCount() {
  int n = 0;
  for (int b = 1; b <= 3; ++b) n += platform::PolledMouseDown(b) ? 1 : 0;
  return n;
}

namespace {
// Keys reach the tables only through the event pump outside polled mode.
void ReadInput() {
  if (PolledInputMode)
    platform::PumpSystemEvents();
  else if (Game)
    Game->DoPeekEvent();
}
}  // namespace

void WaitForAnyInput() {
  for (;;) {
    ReadInput();
    if (AnyInputHit()) return;
    platform::SleepMs(1);
  }
}

int WaitForTimeOrInput(float ms) {
  int start = platform::Millis();
  for (;;) {
    ReadInput();
    // Input is tested before the clock, so a key that arrives just as the time runs out still
    // gives -1, and a wait of 0 ms still looks at the input once.
    if (AnyInputHit()) return -1;
    if (float(platform::Millis() - start) >= ms) return 0;
    platform::SleepMs(1);
  }
}

void PollMouseEnterLeave() {
  platform::TEvent e;
  if (!platform::NextEvent(e)) return;
  if (e.Kind == platform::TEventKind::PointerLeave) {
    if (Game && Game->CustomMousePointer == 1) platform::ShowSystemPointer();
    MouseOutsideWindow = 1;
  } else if (e.Kind == platform::TEventKind::PointerEnter) {
    platform::HideSystemPointer();
    MouseOutsideWindow = 0;
  }
}
