// The hot keys of one tick: Escape with and without a running fade, while
// paused and when the screen keeps it; P and the click that ends a pause;
// Alt+Enter and Win+Shift+F toggling once per press; Win+Q; the keys blocked
// while a text box takes typing; the optional framework keys; fast mode and
// slow motion.
#include <vector>

#include "core/gamefade.h"
#include "core/mousepointer.h"
#include "core/screen.h"
#include "platform/display.h"
#include "platform/input.h"
#include "support/headless.h"
#include "support/servicefixture.h"

namespace {

using namespace platform::key;

// Counts the toggles instead of switching the display, so the full-screen keys can be tested by
// number.
class CountingGame : public TGame {
 public:
  int Toggles = 0;
  int ToggleFullScreen() override {
    ++Toggles;
    return 0;
  }
};

// Shows by its count whether ReadKeys got as far as the screen's own keys in a tick.
class CountingScreen : public TScreen {
 public:
  int Keys = 0;
  int SpecificKeys() override {
    ++Keys;
    return 0;
  }
};

class GameInputTest : public testsupport::TServiceTest {
 protected:
  // The global Game and the member game have to be one object: the tests drive the first and read
  // Toggles from the second.
  void SetUp() override {
    TServiceTest::SetUp();
    game = std::make_shared<CountingGame>();
    UseGame(game);
    screen = std::make_shared<CountingScreen>();
    Game->CurrentTScreen = screen;
  }
  static void Press(int code) { KeyDownEventOwn(code); }
  // Writes the held state and the hit of button 1 straight into the pointer, past the event queue.
  // The totals have to be worked out again afterwards, as the pump is not there to do it.
  static void Click() {
    Game->Mouse->b1 = 1;
    Game->Mouse->h1 += 1;
    Game->Mouse->CalcButtonTotals();
  }
  std::shared_ptr<CountingGame> game;
  std::shared_ptr<CountingScreen> screen;
};

TEST_F(GameInputTest, EscapeFadesToTheScreensDestination) {
  Press(ESCAPE);
  EXPECT_EQ(Game->ReadKeys(), 1);
  EXPECT_EQ(Game->GameFade->Active, 1);
  EXPECT_EQ(Game->GameFade->Out, 1);
  EXPECT_EQ(Game->GameFade->Length, 100);
  EXPECT_EQ(Game->GameFade->Channel, Game->MusicChannel);
  EXPECT_EQ(Game->DestinationTScreen, Game->ExitScreen);
}

// The switch holds for one fade only: the fade starts without a channel although music has one,
// and FadeMusic is back at 1 for the next fade.
TEST_F(GameInputTest, EscapeWithoutMusicFadeRestoresTheSwitch) {
  Game->MusicChannel = platform::NewChannel();
  Game->FadeMusic = 0;
  Press(ESCAPE);
  Game->ReadKeys();
  EXPECT_EQ(Game->GameFade->Active, 1);
  EXPECT_EQ(Game->GameFade->Channel, nullptr);
  EXPECT_EQ(Game->FadeMusic, 1);
}

TEST_F(GameInputTest, EscapeEndsARunningFade) {
  // Both directions end as done, but only a fade-in (out = 0) that is cut short is also marked as
  // aborted.
  struct Case {
    int out, aborted;
  } cases[] = {{1, 0}, {0, 1}};
  for (const Case& c : cases) {
    Game->GameFade->Init(500, c.out, nullptr, 1, 0, nullptr);
    Press(ESCAPE);
    Game->ReadKeys();
    EXPECT_EQ(Game->GameFade->Active, 0) << c.out;
    EXPECT_EQ(Game->GameFade->Done, 1) << c.out;
    EXPECT_EQ(Game->GameFade->FadeInAborted, c.aborted) << c.out;
    Game->GameFade->GetDone();
  }
}

// One press has one effect: the Escape that ends the pause must not start the exit fade as well.
TEST_F(GameInputTest, EscapeWhilePausedOnlyUnpauses) {
  Press('P');
  Game->ReadKeys();
  ASSERT_EQ(Game->Paused, 1);
  Press(ESCAPE);
  Game->ReadKeys();
  EXPECT_EQ(Game->Paused, 0);
  EXPECT_EQ(Game->GameFade->Active, 0);
}

TEST_F(GameInputTest, EscapeLeftToTheScreenIsPutBack) {
  Game->IgnoreEscapeKey = 1;
  Press(ESCAPE);
  Game->ReadKeys();
  EXPECT_EQ(Game->GameFade->Active, 0);
  EXPECT_EQ(KeyHitOwn(ESCAPE), 1);
}

TEST_F(GameInputTest, PausePauseKeyAndClick) {
  Game->MusicChannel = platform::NewChannel();
  Press('P');
  Game->ReadKeys();
  EXPECT_EQ(Game->Paused, 1);
  // A paused tick ends before the screen's keys. The P that ends the pause lets the same tick go
  // on to them, hence 1 after the second press.
  EXPECT_EQ(screen->Keys, 0);
  Press('P');
  Game->ReadKeys();
  EXPECT_EQ(Game->Paused, 0);
  EXPECT_EQ(screen->Keys, 1);

  Press('P');
  Game->ReadKeys();
  ASSERT_EQ(Game->Paused, 1);
  Click();
  Game->ReadKeys();
  EXPECT_EQ(Game->Paused, 0);
  // The click is used up by ending the pause, so the game does not take it for a click on
  // something as well.
  EXPECT_EQ(Game->Mouse->mh, 0);

  Game->IgnorePauseKey = 1;
  Press('P');
  Game->ReadKeys();
  EXPECT_EQ(Game->Paused, 0);
}

TEST_F(GameInputTest, BlockedKeysLeaveOnlyTheClick) {
  Press('P');
  Game->ReadKeys();
  ASSERT_EQ(Game->Paused, 1);
  // Set only now, since the P that starts the pause would be blocked too.
  Game->BlockKeys = 1;
  Press('P');
  Press(ESCAPE);
  Press(LEFT_ALT);
  Press(ENTER);
  EXPECT_EQ(Game->ReadKeys(), 0);
  EXPECT_EQ(Game->Paused, 1);
  EXPECT_EQ(game->Toggles, 0);
  EXPECT_EQ(Game->GameFade->Active, 0);
  Click();
  EXPECT_EQ(Game->ReadKeys(), 0);
  EXPECT_EQ(Game->Paused, 0);
}

// Press sends no key-up, so the second ReadKeys still finds the chord without a release. It must
// not toggle again, or full screen would flip on every tick.
TEST_F(GameInputTest, FullScreenKeysToggleOncePerPress) {
  Press(LEFT_ALT);
  Press(ENTER);
  Game->ReadKeys();
  Game->ReadKeys();
  EXPECT_EQ(game->Toggles, 1);
  Press(RIGHT_ALT);
  Press(ENTER);
  Game->ReadKeys();
  EXPECT_EQ(game->Toggles, 2);

  Press(RIGHT_WIN);
  Press(LEFT_SHIFT);
  Press('F');
  Game->ReadKeys();
  Game->ReadKeys();
  EXPECT_EQ(game->Toggles, 3);
  // No key-up was ever sent for either Alt, so this passes only if a chord that has worked leaves
  // no Alt behind for a later Enter.
  Press(ENTER);  // Enter alone
  Game->ReadKeys();
  EXPECT_EQ(game->Toggles, 3);
}

// What a screen's own keys see of Ctrl+J.
class ChordScreen : public TScreen {
 public:
  int CtrlJ = 0;
  int SpecificKeys() override {
    // Ctrl is looked up as a held key at the moment J's hit is read. A key-up applied in the same
    // read would lose the chord.
    if (KeyHitOwn('J') && ControlKeyDown()) ++CtrlJ;
    return 0;
  }
};

// A chord typed fast, or read late by a stalled frame, comes with its
// key-ups in the same read as its (last) key-down: the keys stay held for
// the tick of that read, and are released by the next.
TEST_F(GameInputTest, AChordPressedAndReleasedInOneReadWorksOnce) {
  using platform::TEventKind;
  auto chordScreen = std::make_shared<ChordScreen>();
  Game->CurrentTScreen = chordScreen;
  struct {
    const char* what;
    std::vector<int> keys;
    int toggles, ctrlJ, quits;
  } cases[] = {
      {"Alt+Enter", {LEFT_ALT, ENTER}, 1, 0, 0},
      {"Win+Shift+F", {LEFT_WIN, LEFT_SHIFT, 'F'}, 1, 0, 0},
      {"Ctrl+J, to the screen", {LEFT_CTRL, 'J'}, 0, 1, 0},
      {"Win+Q", {RIGHT_WIN, 'Q'}, 0, 0, 1},
  };
  for (const auto& c : cases)
    for (bool firstKeyBefore : {false, true}) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(firstKeyBefore ? "its first key read the read before" : "in one read");
      // All eight runs share one game and one screen, so the results of the run before are cleared
      // first.
      game->Toggles = 0;
      chordScreen->CtrlJ = 0;
      Game->InstantExit = 0;
      for (int k : c.keys) {
        testsupport::Inject(TEventKind::KeyDown, k);
        // Here Alt goes down in one read, and the next brings Enter down, Enter up and Alt up.
        // Alt's own key-down is a read old by then, yet its release has to wait too, because
        // ReadKeys looks at the chord only after the whole queue is read.
        if (firstKeyBefore && k == c.keys.front()) {
          Game->DoPeekEvent();
          Game->ReadKeys();
        }
      }
      // Released in reverse, the modifier last: F, Shift, Win.
      for (auto k = c.keys.rbegin(); k != c.keys.rend(); ++k) testsupport::Inject(TEventKind::KeyUp, *k);
      Game->DoPeekEvent();
      Game->ReadKeys();
      EXPECT_EQ(game->Toggles, c.toggles);
      EXPECT_EQ(chordScreen->CtrlJ, c.ctrlJ);
      EXPECT_EQ(Game->InstantExit, c.quits);
      // The next read releases them: nothing more happens.
      Game->DoPeekEvent();
      for (int k : c.keys) EXPECT_EQ(KeyDownOwn(k), 0) << k;
      Game->ReadKeys();
      EXPECT_EQ(game->Toggles, c.toggles);
      EXPECT_EQ(chordScreen->CtrlJ, c.ctrlJ);
    }
}

TEST_F(GameInputTest, AKeyPressedAgainBeforeItsReleaseIsDueStaysHeld) {
  using platform::TEventKind;
  testsupport::Inject(TEventKind::KeyDown, 'A');
  testsupport::Inject(TEventKind::KeyUp, 'A');
  testsupport::Inject(TEventKind::KeyDown, 'A');
  Game->DoPeekEvent();
  EXPECT_EQ(KeyDownOwn('A'), 1);
  EXPECT_EQ(KeyHits['A'], 2);
  // The first key-up was put off to this read. The second key-down has to cancel it, or the key
  // would drop while it is still pressed.
  Game->DoPeekEvent();
  EXPECT_EQ(KeyDownOwn('A'), 1);  // until its own key-up
  testsupport::Inject(TEventKind::KeyUp, 'A');
  Game->DoPeekEvent();
  EXPECT_EQ(KeyDownOwn('A'), 0);
  // A key-up in a later read than its key-down releases at once.
  testsupport::Inject(TEventKind::KeyDown, 'B');
  Game->DoPeekEvent();
  testsupport::Inject(TEventKind::KeyUp, 'B');
  Game->DoPeekEvent();
  EXPECT_EQ(KeyDownOwn('B'), 0);
}

// Q comes a tick before Win, so the chord needs neither a fixed order nor a common tick.
TEST_F(GameInputTest, WinQQuits) {
  Press('Q');
  Game->ReadKeys();
  EXPECT_EQ(Game->InstantExit, 0);
  Press(LEFT_WIN);
  Game->ReadKeys();
  EXPECT_EQ(Game->InstantExit, 1);
}

TEST_F(GameInputTest, FrameworkKeysOnlyWhenSwitchedOn) {
  Game->MusicChannel = platform::NewChannel();
  Game->MusicFileName = Game->MusicName = u"x";
  Game->MusicRestart = 0;
  Game->IgnoreFrameworkKeys = 1;
  Press('M');
  Press(KEY_VOLUME_DOWN);
  Game->ReadKeys();
  EXPECT_EQ(Game->Music, 1);
  EXPECT_EQ(Game->SoundVolume, 100);
  EXPECT_EQ(KeyHitOwn('M'), 1);  // left for the screen
  // Drops what the first half left waiting, so that the volume of 90 below comes from one press:
  // 100 - 10.
  FlushKeysOwn();

  Game->IgnoreFrameworkKeys = 0;
  Press('M');
  Game->ReadKeys();
  EXPECT_EQ(Game->Music, 0);
  Press(KEY_VOLUME_DOWN);
  Game->ReadKeys();
  EXPECT_EQ(Game->SoundVolume, 90);
  EXPECT_EQ(Game->MusicVolume, 90);
  // Debug-only keys stay unconsumed while the debug switch is off.
  Press(KEY_FAST);
  Game->ReadKeys();
  EXPECT_EQ(Game->Fast, 0);
  EXPECT_EQ(KeyHitOwn(KEY_FAST), 1);
}

TEST_F(GameInputTest, FastModeAndSlowMotion) {
  FlipSync = 1;
  Game->FastOn();
  EXPECT_EQ(FlipSync, 0);
  EXPECT_FALSE(platform::FramePacing()) << "fast mode limits no frames";
  Game->FastOff();
  EXPECT_EQ(FlipSync, 1);
  EXPECT_TRUE(platform::FramePacing());
  // Fast mode is already off, so a second call changes nothing and says so with 0.
  EXPECT_EQ(Game->FastOff(), 0);

  // Taken at normal speed for comparison. Slow motion stretches a tick from 5 to 20 ms, but the
  // length worked out for an animation must not follow it, or the animation would not slow down
  // with the game.
  float before = Game->CalcAnimLength(500);
  Game->SlowMotionOn();
  EXPECT_FLOAT_EQ(Game->FixedRateLogic->MS, 20.0f);
  EXPECT_FLOAT_EQ(Game->CalcAnimLength(500), before);
  Game->SlowMotionOff();
  EXPECT_FLOAT_EQ(Game->FixedRateLogic->MS, 5.0f);
  EXPECT_FLOAT_EQ(Game->CurrentSpeed, 1.0f);
}

}  // namespace
