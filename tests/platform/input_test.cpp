// Tests of platform/input.h: key codes, events translated from SDL events,
// polled input and the pointer mapping.
#include "platform/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/draw.h"
#include "platform/testing.h"
#include "support/headless.h"

using namespace platform;

namespace {
// Empties the queue in order. The tests push SDL events and call this without pumping first, so
// they rely on NextEvent() to fetch what SDL still holds.
std::vector<TEvent> Drain() {
  std::vector<TEvent> out;
  TEvent e;
  while (NextEvent(e)) out.push_back(e);
  return out;
}
// Keeps the order of the events, which lets the tests compare the results by index.
std::vector<TEvent> OfKind(const std::vector<TEvent>& all, TEventKind k) {
  std::vector<TEvent> out;
  for (auto& e : all)
    if (e.Kind == k) out.push_back(e);
  return out;
}
std::vector<TEventKind> Kinds(const std::vector<TEvent>& all) {
  std::vector<TEventKind> out;
  for (auto& e : all) out.push_back(e.Kind);
  return out;
}
// Builds the key press by hand because the test needs to choose the modifiers. The zeroed event
// has repeat 0, so it counts as a fresh press however often it is pushed.
void PushKeyWithModifiers(SDL_Scancode sc, SDL_Keycode sym, Uint16 mod) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = sc;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
}
void PushWindowEvent(Uint8 which) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = which;
  SDL_PushEvent(&e);
}
// Later tests start with the pointer over the window again.
struct TPointerBackInside {
  // Runs in a destructor so that it also happens when a failed ASSERT leaves the test early. The
  // injected enter sets the state, and the discard then removes only the event.
  ~TPointerBackInside() {
    InjectEvent({TEventKind::PointerEnter, 0, 0, 0});
    DiscardEvents();
  }
};
}  // namespace

// Opens an 800 x 600 display and starts each test with an empty queue. Tests push SDL events or
// inject the layer's own, then look at the drained events and at the state kept beside the queue,
// such as the pointer's position and whether it is inside.
class Input : public testsupport::THeadlessTest {
 protected:
  void SetUp() override {
    THeadlessTest::SetUp();
    OpenTestDisplay(800, 600);
    // Opening a window can raise events of its own. They must be fetched before the discard, or
    // they would turn up among the events a test counts.
    PumpSystemEvents();
    DiscardEvents();
  }
};

TEST(KeyCodes, TranslatesTheTable) {
  // Letters and digits have the code of their capital ASCII character, which is why the polled
  // test can ask for 'P'. Both Enter keys share 13, while left and right modifiers have separate
  // codes.
  struct {
    int sc, sym, code;
  } cases[] = {
      {SDL_SCANCODE_A, SDLK_a, 65},
      {SDL_SCANCODE_Z, SDLK_z, 90},
      {SDL_SCANCODE_0, SDLK_0, 48},
      {SDL_SCANCODE_9, SDLK_9, 57},
      {SDL_SCANCODE_F1, SDLK_F1, 112},
      {SDL_SCANCODE_F12, SDLK_F12, 123},
      {SDL_SCANCODE_LEFT, SDLK_LEFT, 37},
      {SDL_SCANCODE_UP, SDLK_UP, 38},
      {SDL_SCANCODE_RIGHT, SDLK_RIGHT, 39},
      {SDL_SCANCODE_DOWN, SDLK_DOWN, 40},
      {SDL_SCANCODE_DELETE, SDLK_DELETE, 46},
      {SDL_SCANCODE_HOME, SDLK_HOME, 36},
      {SDL_SCANCODE_END, SDLK_END, 35},
      {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 160},
      {SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, 161},
      {SDL_SCANCODE_LCTRL, SDLK_LCTRL, 162},
      {SDL_SCANCODE_RCTRL, SDLK_RCTRL, 163},
      {SDL_SCANCODE_LALT, SDLK_LALT, 164},
      {SDL_SCANCODE_RALT, SDLK_RALT, 165},
      {SDL_SCANCODE_LGUI, SDLK_LGUI, 91},
      {SDL_SCANCODE_RGUI, SDLK_RGUI, 92},
      {SDL_SCANCODE_MINUS, SDLK_MINUS, 189},
      {SDL_SCANCODE_EQUALS, SDLK_EQUALS, 187},
      {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 13},
      {SDL_SCANCODE_RETURN, SDLK_RETURN, 13},
      {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 27},
      {SDL_SCANCODE_SPACE, SDLK_SPACE, 32},
      {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 8},
      {SDL_SCANCODE_KP_5, SDLK_KP_5, 101},
      {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 33},
      {SDL_SCANCODE_Q, SDLK_a, 65},  // AZERTY: the key labelled A
      {SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN, -1},
  };
  // The row with Q's scancode and the symbol a must give 65 and not 81: for letters the symbol
  // decides, not the place on the keyboard.
  for (auto& c : cases) EXPECT_EQ(KeyCodeFromSdl(c.sc, c.sym), c.code) << SDL_GetScancodeName(SDL_Scancode(c.sc));
}

// One press, two repeats and a release: the repeats are events of a different kind from the press,
// but all three produce a character, as a held Backspace should keep deleting.
TEST_F(Input, HeldKeyGivesOneKeyDownAndRepeatsCharacters) {
  test::PushKey(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, true);
  test::PushKey(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, true, true);
  test::PushKey(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, true, true);
  test::PushKey(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, false);
  auto all = Drain();
  EXPECT_EQ(OfKind(all, TEventKind::KeyDown).size(), 1u);
  EXPECT_EQ(OfKind(all, TEventKind::KeyAutoRepeat).size(), 2u);
  EXPECT_EQ(OfKind(all, TEventKind::KeyUp).size(), 1u);
  auto chars = OfKind(all, TEventKind::KeyChar);
  ASSERT_EQ(chars.size(), 3u);
  EXPECT_EQ(chars[0].Data, 8);
  EXPECT_EQ(OfKind(all, TEventKind::KeyDown)[0].Data, 8);
}

TEST_F(Input, EnterEscapeAndTextInputBecomeCharacters) {
  test::PushKey(SDL_SCANCODE_RETURN, SDLK_RETURN, true);
  test::PushKey(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, true);
  test::PushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true);
  // The two bytes C3 A9 give 233 and the three bytes E2 82 AC give 8364. The four-byte emoji lies
  // beyond 16 bits and yields no character, and the z after it must still arrive.
  test::PushText("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z");  // é € (emoji dropped) z
  auto chars = OfKind(Drain(), TEventKind::KeyChar);
  std::vector<int> codes;
  for (auto& e : chars) codes.push_back(e.Data);
  EXPECT_EQ(codes, (std::vector<int>{13, 13, 27, 233, 8364, 'z'}));
}

// SDL numbers the middle button 2 and the right one 3; the layer's events have them the other way
// round, with left as 1 in both.
TEST_F(Input, MouseButtonsWheelAndMotion) {
  test::PushMouseButton(SDL_BUTTON_RIGHT, true, 10, 20);
  test::PushMouseButton(SDL_BUTTON_MIDDLE, true, 10, 20);
  test::PushMouseButton(SDL_BUTTON_LEFT, false, 10, 20);
  // An extra button gives no event, so only two presses are expected below.
  test::PushMouseButton(SDL_BUTTON_X1, true, 10, 20);
  test::PushMouseWheel(1);
  // The second argument marks the wheel as flipped, so the same step of 1 has to arrive as -1.
  test::PushMouseWheel(1, true);
  test::PushMouseMove(80, 80);
  auto all = Drain();
  auto downs = OfKind(all, TEventKind::MouseDown);
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_EQ(downs[0].Data, 2);
  EXPECT_EQ(downs[1].Data, 3);
  EXPECT_EQ(OfKind(all, TEventKind::MouseUp)[0].Data, 1);
  auto wheel = OfKind(all, TEventKind::MouseWheel);
  ASSERT_EQ(wheel.size(), 2u);
  EXPECT_EQ(wheel[0].Data, 1);
  EXPECT_EQ(wheel[1].Data, -1);
  auto moves = OfKind(all, TEventKind::MouseMove);
  // Only the explicit move counts: the button events at (10, 20) must not add moves of their own.
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].X, 80);
  EXPECT_EQ(moves[0].Y, 80);
}

TEST_F(Input, PointerArrivesInBackBufferPixelsWhateverTheLogicalResolution) {
  SetLogicalResolution(400, 300);  // never rewrites events
  test::PushMouseMove(80, 80);
  auto m = OfKind(Drain(), TEventKind::MouseMove);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].X, 80);
  // A window of 1600 x 1200 stretched over the 800 x 600 back buffer.
  test::OverrideWindowPixelSize(1600, 1200);
  // Window pixels are scaled to the back buffer: 80 * 800 / 1600 = 40.
  test::PushMouseMove(80, 80);
  m = OfKind(Drain(), TEventKind::MouseMove);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].X, 40);
  EXPECT_EQ(m[0].Y, 40);
  // Takes back buffer pixels, and the new position can be read at once, before any event is
  // drained.
  WarpPointer(123, 45);
  int x, y;
  PointerPosition(x, y);
  EXPECT_EQ(x, 123);
  EXPECT_EQ(y, 45);
  auto warped = OfKind(Drain(), TEventKind::MouseMove);
  // A move event after the warp is optional. If one comes, the last must map back to the same
  // point.
  if (!warped.empty()) {
    EXPECT_EQ(warped.back().X, 123);
    EXPECT_EQ(warped.back().Y, 45);
  }
  // Asked again after the drain, because handling the warp's own event must not shift the
  // position.
  PointerPosition(x, y);
  EXPECT_EQ(x, 123);
}

TEST_F(Input, FocusCloseAndQuitEvents) {
  test::PushFocus(false);
  test::PushFocus(true);
  test::PushWindowClose();
  test::PushQuit();
  std::vector<TEventKind> kinds;
  // Enter and leave events may come along with the focus changes and are left out, so the exact
  // order of the other four can be compared.
  for (auto& e : Drain())
    if (e.Kind != TEventKind::PointerEnter && e.Kind != TEventKind::PointerLeave) kinds.push_back(e.Kind);
  EXPECT_EQ(kinds, (std::vector<TEventKind>{TEventKind::AppSuspend, TEventKind::AppResume, TEventKind::WindowClose,
                                            TEventKind::AppTerminate}));
}

TEST_F(Input, PolledHitsResetOnReading) {
  SetPolledInput(true);
  test::PushKey(SDL_SCANCODE_P, SDLK_p, true);
  test::PushKey(SDL_SCANCODE_P, SDLK_p, false);
  test::PushKey(SDL_SCANCODE_P, SDLK_p, true);
  test::PushKey(SDL_SCANCODE_P, SDLK_p, true, true);  // repeat: no hit
  test::PushText("p");
  test::PushMouseButton(SDL_BUTTON_LEFT, true, 5, 6);
  // Two real presses count and the repeat does not. Reading resets the count, so asking again
  // gives 0, while the key itself still counts as down because its last event was a press.
  EXPECT_EQ(PolledKeyHits('P'), 2);
  EXPECT_EQ(PolledKeyHits('P'), 0);
  EXPECT_TRUE(PolledKeyDown('P'));
  EXPECT_EQ(PolledNextChar(), 'p');
  EXPECT_EQ(PolledNextChar(), 0);
  EXPECT_EQ(PolledMouseHits(1), 1);
  EXPECT_EQ(PolledMouseHits(1), 0);
  EXPECT_TRUE(PolledMouseDown(1));
  EXPECT_EQ(PolledMouseX(), 5);
  // No release was pushed, so it is the flush alone that clears the held button.
  PolledFlushMouse();
  EXPECT_FALSE(PolledMouseDown(1));
  // Leaving polled mode the way the framework does: pump once, then drop the queue.
  EXPECT_GT(QueuedEventCount(), 0);
  SetPolledInput(false);
  // Fetches what SDL still holds before the discard; otherwise NextEvent() below could bring it in
  // afterwards.
  PumpSystemEvents();
  DiscardEvents();
  TEvent e;
  EXPECT_FALSE(NextEvent(e));
}

TEST_F(Input, InjectedEventsTrackThePointer) {
  // The position changes at the moment of injection, before the event is read, and the event still
  // waits in the queue for NextEvent().
  InjectEvent({TEventKind::MouseMove, 0, 7, 9});
  int x, y;
  PointerPosition(x, y);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 9);
  EXPECT_TRUE(PointerScreenPosition(x, y));
  TEvent e;
  ASSERT_TRUE(NextEvent(e));
  EXPECT_EQ(e.Kind, TEventKind::MouseMove);
}

TEST_F(Input, WithAltHeldEnterEscapeAndBackspaceAreAChordNotTyping) {
  struct {
    SDL_Scancode sc;
    SDL_Keycode sym;
    int code;
  } keys[] = {{SDL_SCANCODE_RETURN, SDLK_RETURN, 13},
              {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 27},
              {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 8}};
  for (const auto& k : keys) {
    for (Uint16 mod : {Uint16(KMOD_LALT), Uint16(KMOD_RALT), Uint16(KMOD_NONE), Uint16(KMOD_LSHIFT)}) {
      // Packs both loop values into one number: Enter with left Alt shows as 1300256.
      SCOPED_TRACE(k.code * 100000 + mod);
      PushKeyWithModifiers(k.sc, k.sym, mod);
      auto all = Drain();
      auto downs = OfKind(all, TEventKind::KeyDown);
      ASSERT_EQ(downs.size(), 1u);
      EXPECT_EQ(downs[0].Data, k.code);
      // KMOD_ALT covers both Alt keys. Shift is in the list to show that other modifiers do not
      // suppress the character.
      const bool alt = (mod & KMOD_ALT) != 0;
      EXPECT_EQ(OfKind(all, TEventKind::KeyChar).size(), alt ? 0u : 1u);
    }
  }
}

TEST_F(Input, LeavingAndEnteringTheWindowIsKeptAsAState) {
  TPointerBackInside restore;
  EXPECT_TRUE(PointerInWindow());
  PushWindowEvent(SDL_WINDOWEVENT_LEAVE);
  // Brings the leave event in from SDL, which updates the state; the discard after it must not
  // undo that.
  PumpSystemEvents();
  // A discard (every switch to event input does one) drops the event only.
  DiscardEvents();
  EXPECT_FALSE(PointerInWindow());
  PushWindowEvent(SDL_WINDOWEVENT_ENTER);
  EXPECT_EQ(OfKind(Drain(), TEventKind::PointerEnter).size(), 1u);
  EXPECT_TRUE(PointerInWindow());
  InjectEvent({TEventKind::PointerLeave, 0, 0, 0});
  EXPECT_FALSE(PointerInWindow());
}

TEST_F(Input, AQueuedPointerPositionIsAMoveInsideTheWindowAndALeaveOutside) {
  TPointerBackInside restore;
  // A window of 1600 x 1200 stretched over the 800 x 600 back buffer.
  test::OverrideWindowPixelSize(1600, 1200);
  // Halves are cut off: 801 / 2 gives 400 and 1199 / 2 gives 599. The window covers 0 to 1599 by 0
  // to 1199, so 1600 and 1200 are the first values outside. For outside rows x and y are not used.
  struct {
    int wx, wy;
    bool inside;
    int x, y;
  } cases[] = {
      {801, 601, true, 400, 300}, {0, 0, true, 0, 0},      {1599, 1199, true, 799, 599}, {1600, 10, false, 0, 0},
      {-1, 10, false, 0, 0},      {10, 1200, false, 0, 0}, {10, -5, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wx * 10000 + c.wy);
    // Gives each case the same known position and an empty queue, so the outside cases can check
    // that (7, 9) is kept.
    InjectEvent({TEventKind::MouseMove, 0, 7, 9});
    DiscardEvents();
    QueuePointerAt(c.wx, c.wy);
    auto all = Drain();
    EXPECT_EQ(PointerInWindow(), c.inside);
    int x, y;
    PointerPosition(x, y);
    if (c.inside) {
      auto moves = OfKind(all, TEventKind::MouseMove);
      ASSERT_EQ(moves.size(), 1u);
      EXPECT_EQ(moves[0].X, c.x);
      EXPECT_EQ(moves[0].Y, c.y);
      EXPECT_EQ(x, c.x);
      EXPECT_EQ(y, c.y);
    } else {
      EXPECT_EQ(Kinds(all), std::vector<TEventKind>{TEventKind::PointerLeave});
      // The position stays where the pointer was last seen inside.
      EXPECT_EQ(x, 7);
      EXPECT_EQ(y, 9);
    }
  }
  // Back from outside: the enter comes before the move.
  QueuePointerAt(-1, 0);
  Drain();
  QueuePointerAt(20, 40);
  EXPECT_EQ(Kinds(Drain()), (std::vector<TEventKind>{TEventKind::PointerEnter, TEventKind::MouseMove}));
  EXPECT_TRUE(PointerInWindow());
}

TEST_F(Input, WithoutARealPointerNothingIsRead) {
  EXPECT_FALSE(QueueSystemPointer());  // the dummy driver has no pointer
  // Closing the display also must not change the inside state, which is checked at the end.
  CloseDisplay();
  EXPECT_FALSE(QueueSystemPointer());  // nor is there a window
  EXPECT_EQ(QueuedEventCount(), 0);
  EXPECT_TRUE(PointerInWindow());
}

TEST_F(Input, ALostWindowIsOneCloseRequestThatADiscardKeeps) {
  struct {
    const char* what;
    bool discardFirst;
  } cases[] = {{"read from the queue", false}, {"taken after a discard", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each round ends by closing the display, so each needs a new one, and the lost state must not
    // carry over to it.
    OpenTestDisplay(800, 600);
    EXPECT_FALSE(WindowLost());
    test::LoseWindow();
    // The loss is known before any event is pumped; the pump then turns it into the close request.
    EXPECT_TRUE(WindowLost());
    PumpSystemEvents();
    if (c.discardFirst) {
      DiscardEvents();
      // The discard drops the queued event but not the request, which stays pending until it is
      // taken.
      EXPECT_TRUE(CloseRequestPending());
      EXPECT_TRUE(TakeCloseRequest());
    } else {
      // Reading the event from the queue counts as taking the request, so nothing is pending
      // afterwards in either case.
      EXPECT_EQ(OfKind(Drain(), TEventKind::WindowClose).size(), 1u);
    }
    EXPECT_FALSE(CloseRequestPending());
    // Raised once: later pumps add nothing, and the window stays lost.
    PumpSystemEvents();
    EXPECT_TRUE(OfKind(Drain(), TEventKind::WindowClose).empty());
    EXPECT_TRUE(WindowLost());
    CloseDisplay();
    // Losing the window is a state of the open display, and closing it clears that.
    EXPECT_FALSE(WindowLost());
  }
}
