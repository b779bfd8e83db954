// TGame's hot keys of one tick (ReadKeys), pause and unpause, fast mode and
// slow motion. Depends on core/game.h, core/keys.h, core/mousepointer.h,
// core/gamefade.h, core/screen.h, core/fixedratelogic.h, core/systemhelpers.h,
// core/drawhelpers.h, core/profile.h, platform (input, system).
#include "core/drawhelpers.h"
#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gamefade.h"
#include "core/keys.h"
#include "core/mousepointer.h"
#include "core/profile.h"
#include "core/screen.h"
#include "core/systemhelpers.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/system.h"

namespace {
using namespace platform::key;

bool AltDown() { return KeyDownOwn(LEFT_ALT) || KeyDownOwn(RIGHT_ALT); }
bool WinDown() { return KeyDownOwn(LEFT_WIN) || KeyDownOwn(RIGHT_WIN); }

// Used on unpausing, where only Init is run; fast mode changes the pace of frames and so clears
// the history as well, through ResetTimingAndHistory.
void ResetTiming(TGame& g) {
  if (g.FixedRateLogic) g.FixedRateLogic->Init();
}

void ResetTimingAndHistory(TGame& g) {
  if (!g.FixedRateLogic) return;
  g.FixedRateLogic->Init();
  g.FixedRateLogic->HistoryClear();
}

// The quit keys: end at the next tick, saving the profile first on the
// in-game screen.
void Quit(TGame& g) {
  // LogicWrapper tests InstantExit right after ReadKeys and returns -1, which also ends
  // MainLogicLoop.
  g.InstantExit = 1;
  if (g.CurrentProfile && g.CurrentTScreen && g.CurrentTScreen->name == u"game") g.CurrentProfile->Save();
}

const TString kDrivers[] = {u"FreeAudio", u"DirectSound", u"OpenAL Generic Software"};

// Steps through kDrivers and wraps round: index 2 gives (2 + 1) % 3 = 0, FreeAudio. A name not in
// the list also gives FreeAudio.
TString NextAudioDriver(const TString& current) {
  for (int i = 0; i < 3; ++i) {
    if (current == kDrivers[i]) return kDrivers[(i + 1) % 3];
  }
  return kDrivers[0];
}
}  // namespace

// Runs once per tick from LogicWrapper, after DoPeekEvent has filled the key and pointer state.
// LogicWrapper ignores the result and looks at InstantExit, Paused and Suspended instead. The
// order of the tests matters: window state first, then pause and Escape, then hot keys, and the
// screen's own keys last.
int TGame::ReadKeys() {
  if (CheckWindow() == -1) {
    if (FadeOnExit == 1) {
      // GameTerminated has just set InstantExit. It is cleared so that the fade-out can run;
      // ScreenChange sets it again once that fade ends with ExitScreen as destination.
      InstantExit = 0;
      DestinationTScreen = ExitScreen;
      if (GameFade) GameFade->Init(float(DefaultFadeTime), 1, MusicChannel, 1, 0, nullptr);
    } else {
      return -1;
    }
  }
  // A window that is gone shows no fade and never gets the focus back, and
  // no one is left to end a pause: the way out is taken at once.
  if (platform::WindowLost() && DestinationTScreen && DestinationTScreen == ExitScreen && GameFade &&
      GameFade->Active == 1 && GameFade->Out == 1) {
    GameFade->Finish();
    // Called here because LogicWrapper returns before its own ScreenChange while the game is
    // paused or suspended.
    ScreenChange();
  }

  // Stands before the BlockKeys test, so a click still ends a pause while keys are blocked.
  if (Paused && Mouse && Mouse->GetMh(1)) TogglePause();

  if (BlockKeys == 1) return 0;

  if (!IgnorePauseKey && KeyHitOwn(KEY_PAUSE)) TogglePause();

  // One press does one thing, by priority: cut short a running fade, else end a pause, else leave
  // the screen.
  if (KeyHitOwn(ESCAPE)) {
    // Fading() is nonzero only when GameFade exists, so the pointer needs no test inside.
    if (Fading()) {
      if (!GameFade->Out) {
        GameFade->FadeInAborted = 1;
        GameFade->AbortKey = -1;
      }
      GameFade->Finish();
    } else if (Paused) {
      Paused = 0;
      UnPause();
      FlushInput();
    } else if (!IgnoreEscapeKey) {
      EscapeSoundPlay();
      int ms = CurrentTScreen ? CurrentTScreen->SetEscDestination() : 0;
      if (ms == 0) ms = DefaultFadeTime;
      if (FadeMusic == 1) {
        if (GameFade) GameFade->Init(float(ms), 1, MusicChannel, 1, 0, nullptr);
      } else {
        // With FadeMusic off, no channel is handed to the fade. The setting covers one exit only
        // and goes back to 1.
        if (GameFade) GameFade->Init(float(ms), 1, nullptr, 1, 0, nullptr);
        FadeMusic = 1;
      }
    } else {
      // Escape belongs to the screen: it finds the hit in its own key handling.
      KeyHits[ESCAPE] = 1;
    }
  }

  // These are tests of held keys, not hits, so the flush is what keeps one long press from
  // toggling on every tick. DoPeekEvent delays key-ups so that a quickly typed chord is seen held
  // together.
  if ((AltDown() && KeyDownOwn(ENTER)) ||
      (WinDown() && (KeyDownOwn(LEFT_SHIFT) || KeyDownOwn(RIGHT_SHIFT)) && KeyDownOwn(KEY_FULLSCREEN))) {
    ToggleFullScreen();
    FlushKeysOwn();
  }

  if (KeyDownOwn('Q') && WinDown()) Quit(*this);

  if (IgnoreFrameworkKeys == 0) {
    if (KeyHitOwn(KEY_VOLUME_DOWN)) {
      SoundChangeVolume(-10);
      MusicChangeVolume(-10);
      SpeechChangeVolume(-10);
      FlushKeysOwn();
    }
    if (KeyHitOwn(KEY_VOLUME_UP)) {
      SoundChangeVolume(10);
      MusicChangeVolume(10);
      SpeechChangeVolume(10);
      FlushKeysOwn();
    }
    if (KeyDownOwn(KEY_QUIT_CTRL) && ControlKeyDown()) Quit(*this);
    if (KeyHitOwn(KEY_FULLSCREEN)) {
      ToggleFullScreen();
      FlushKeysOwn();
    }
    if (KeyHitOwn(KEY_BOSS)) {
      MinimiseWindow(WindowHandle);
      FlipScreen();
      FlushKeysOwn();
    }
    if (KeyHitOwn(KEY_MUSIC)) {
      ToggleMusic();
      FlushKeysOwn();
    }
    if (KeyHitOwn(KEY_SOUND)) {
      ToggleSound();
      FlushKeysOwn();
    }
    if (Debug && KeyHitOwn(KEY_FAST)) {
      if (Fast) {
        FastOff();
      } else {
        FastOn();
        // Fast mode and slow motion exclude each other, so switching one on ends the other.
        SlowMotionOff();
      }
      FlushKeysOwn();
    }
    if (Debug && KeyHitOwn(KEY_SLOW_MOTION)) {
      if (SlowMotion) {
        SlowMotionOff();
      } else {
        SlowMotionOn();
        FastOff();
      }
      FlushKeysOwn();
    }
    if (KeyHitOwn(KEY_SCREENSHOT)) TakeScreenshot();
    if (Debug && KeyHitOwn(KEY_FLIP_SYNC)) {
      FlipSync += 1;
      // Cycles through -1, 0 and 1: from 1 the sum is 2, which becomes -1.
      if (FlipSync == 2) FlipSync = -1;
      FlushKeysOwn();
    }
    if (Debug && KeyHitOwn(KEY_TIMING)) {
      // While NoTiming is 1, MainLogicLoop replaces the measured tick count with NoTimingTicks.
      NoTiming = NoTiming ? 0 : 1;
      FlushKeysOwn();
    }
    if (KeyHitOwn(KEY_VSYNC)) {
      ToggleVSync();
      FlushKeysOwn();
    }
    if (KeyHitOwn(KEY_DRIVER)) {
      SetDriver(Driver == 1 ? 0 : 1);
      FlushKeysOwn();
    }
    if (KeyHitOwn(KEY_AUDIO_DRIVER)) {
      ChangeSoundDriver(NextAudioDriver(SoundDriver), 1);
      FlushKeysOwn();
    }
  }

  if (IgnoreDebugKey == 0) {
    if (KeyHitOwn(KEY_DEBUG)) {
      Debug = Debug ? 0 : 1;
      if (Debug) {
        DebugReset();
        DebugShowFPSOnly = ShiftKeyDown();
      }
      FlushKeysOwn();
    }
    if (GraphicPlacement) {
      if (KeyHitOwn(LEFT)) gpX -= 1;
      if (KeyHitOwn(RIGHT)) gpX += 1;
      if (KeyHitOwn(UP)) gpY -= 1;
      if (KeyHitOwn(DOWN)) gpY += 1;
    }
    if (KeyHitOwn(KEY_STORE_POINTER) && Mouse) {
      storedX = Mouse->x;
      storedY = Mouse->y;
    }
    if (KeyHitOwn(KEY_PRINT_POINTER) && Mouse) {
      platform::PrintLine(platform::IntToText(Mouse->x) + u"," + platform::IntToText(Mouse->y));
      EscapeSoundPlay();
    }
  }

  // Tests Paused as it stands now, so a pause begun earlier in this call already keeps the screen
  // from reading keys.
  if (!Paused && !Suspended && CurrentTScreen) CurrentTScreen->SpecificKeys();
  return 1;
}

int TGame::TogglePause() {
  Paused = Paused ? 0 : 1;
  if (Paused)
    Pause();
  else
    UnPause();
  FlushInput();
  return 1;
}

// Expects the caller to have set Paused. The music and speech states are stored before the
// switching off, so that UnPause turns on only what was on. CheckWindow shares these two fields
// and leaves them alone on focus loss during a pause.
int TGame::Pause() {
  PausedMusicState = Music;
  PausedSpeechState = Speech;
  if (Music) MusicOff();
  if (Speech) SpeechOff();
  if (PausedUserFunction) PausedUserFunction();
  SetProcessPriority(0, 0);
  return 1;
}

int TGame::UnPause() {
  if (PausedMusicState) MusicOn();
  if (PausedSpeechState) SpeechOn();
  SetPriority();
  ResetTiming(*this);
  return 1;
}

// Call only while Fast is 0: a second call would store the 0 set here as LastFlipSync, and FastOff
// could not bring the earlier value back.
int TGame::FastOn() {
  Fast = 1;
  LastFlipSync = FlipSync;
  FlipSync = 0;
  // Fast mode draws as often as it can: no frame limit either.
  platform::SetFramePacing(false);
  ResetTimingAndHistory(*this);
  return 1;
}

int TGame::FastOff() {
  // ReadKeys calls this whenever slow motion starts, fast or not; without the test, a stale
  // LastFlipSync would overwrite FlipSync.
  if (Fast != 1) return 0;
  Fast = 0;
  FlipSync = LastFlipSync;
  platform::SetFramePacing(true);
  ResetTimingAndHistory(*this);
  return 1;
}

int TGame::SlowMotionOn() {
  SlowMotion = 1;
  CurrentSpeed = SlowMotionSpeed;
  if (FixedRateLogic) {
    // With the defaults this is 200 * 0.25 = 50 ticks a second. CalcMS must follow each change of
    // Framerate, and Init then restarts the timing.
    FixedRateLogic->Framerate = float(FixedRateLogic->FramerateDefault) * SlowMotionSpeed;
    FixedRateLogic->CalcMS();
    FixedRateLogic->Init();
  }
  return 1;
}

// Has no test like FastOff's: it writes fixed defaults, not a stored value, so calling it when
// slow motion is off leaves the normal speed.
int TGame::SlowMotionOff() {
  SlowMotion = 0;
  CurrentSpeed = 1.0f;
  if (FixedRateLogic) {
    FixedRateLogic->Framerate = float(FixedRateLogic->FramerateDefault);
    FixedRateLogic->CalcMS();
    FixedRateLogic->Init();
  }
  return 1;
}
