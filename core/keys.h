// The framework's own keyboard state, filled by the event pump: hit counts,
// held keys and the typed-character queue, with the functions every key query
// goes through (they ask the platform's polled input instead while
// PolledInputMode is 1), the mouse-hit queries and the hot-key codes.
// Key codes are Windows virtual-key numbers 0..255; codes outside that range
// read as nothing. Depends on platform/input.h and core/mousepointer.h.
#pragma once

// Hot-key codes.
enum : int {
  KEY_PAUSE = 80,          // P
  KEY_VOLUME_DOWN = 189,   // minus
  KEY_VOLUME_UP = 187,     // equals/plus
  KEY_QUIT_CTRL = 88,      // X
  KEY_FULLSCREEN = 70,     // F
  KEY_BOSS = 66,           // B
  KEY_MUSIC = 77,          // M
  KEY_SOUND = 83,          // S
  KEY_FAST = 84,           // T
  KEY_SLOW_MOTION = 76,    // L
  KEY_SCREENSHOT = 123,    // F12
  KEY_FLIP_SYNC = 73,      // I
  KEY_TIMING = 78,         // N
  KEY_VSYNC = 86,          // V
  KEY_DRIVER = 71,         // G
  KEY_AUDIO_DRIVER = 72,   // H
  KEY_DEBUG = 68,          // D
  KEY_STORE_POINTER = 67,  // C
  KEY_PRINT_POINTER = 79,  // O
};

extern int KeyHits[256];
extern int KeysDown[256];
extern int CharQueue[256];
extern int CharQueueRead;
extern int CharQueueWrite;
extern int PolledInputMode;
extern int MouseOutsideWindow;

// Event-pump side: a key-down adds a hit and holds the key, a key-up releases
// it, a character joins the queue unless 256 are waiting. Codes outside
// 0..255 are ignored.
void KeyDownEventOwn(int code);
void KeyUpEventOwn(int code);
void QueueCharOwn(int c);
// A key-up that came after a key-down in the same read: the key stays held
// until ReleaseDueKeysOwn, which the pump calls at the start of its next
// read, so that the tick between sees a quick press held (a chord typed
// fast, or read late by a stalled frame). A new key-down before then keeps
// the key held until its own key-up; a flush drops what is due.
void KeyUpLaterOwn(int code);
void ReleaseDueKeysOwn();

// 1 when the key has hits, which are all consumed.
int KeyHitOwn(int code);
int KeyDownOwn(int code);
// Next typed character, or 0 when none.
int GetCharOwn();
// 1 when some key has exactly one hit (nothing consumed).
int AnyKeyHitOwn();
// Lowest code with exactly one hit, else -1 (nothing consumed).
int FirstKeyHitOwn();
void FlushKeysOwn();
void ClearKeyOwn(int code);
void FlushMouseOwn();
// Consumes the hits of the first key found hit.
int AnyKeyHit();
int ControlKeyDown();
int ShiftKeyDown();
int AnyInputHit();

// Mouse queries on the platform's polled state; reading resets the hits.
int AnyMouseHit();
int MouseHitCount();
int AnyMouseDown();
int MouseDownCount();
void WaitForAnyInput();
// 0 when the time passed, -1 when a key or click came first.
int WaitForTimeOrInput(float ms);
void PollMouseEnterLeave();
