// TGame's main loop: one frame of logic as whole and partial ticks, one tick,
// the event pump into the key and pointer state, drawing and presenting a
// frame, and the window checks (close requests, focus loss and return).
// Depends on core/fixedratelogic.h, core/debugvar.h, core/keys.h,
// core/mousepointer.h, core/gamefade.h, core/screen.h, core/systemhelpers.h,
// core/systeminfo.h, core/drawhelpers.h, core/layerhooks.h (pause sprite),
// core/profile.h and platform.
#include <cmath>

#include "core/debugvar.h"
#include "core/drawhelpers.h"
#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gamefade.h"
#include "core/keys.h"
#include "core/layerhooks.h"
#include "core/mousepointer.h"
#include "core/profile.h"
#include "core/screen.h"
#include "core/systemhelpers.h"
#include "core/systeminfo.h"
#include "platform/audio.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/system.h"

// Splits the frame's tick count into whole ticks and a rest. With NumTicks 2.25, LogicWrapper runs
// twice with delta 1 and once with delta 0.25. A -1 from any of these calls ends the frame's logic
// at once and is passed on.
int TGame::MainLogicLoop() {
  FixedRateLogic->Calc();
  // Calc still runs in this mode; only its tick count is replaced by the fixed one.
  if (NoTiming == 1) FixedRateLogic->NumTicks = NoTimingTicks;
  LogicTime->Start();
  const double ticks = FixedRateLogic->NumTicks;
  const int whole = static_cast<int>(std::floor(ticks));
  for (int i = 1; i <= whole; ++i) {
    FixedRateLogic->SetDelta(1.0f);
    if (LogicWrapper() == -1) return -1;
  }
  const double part = std::fmod(ticks, 1.0);
  // A whole tick count leaves no rest, so no call with a delta of 0 is made.
  if (part > 0) {
    FixedRateLogic->SetDelta(static_cast<float>(part));
    if (LogicWrapper() == -1) return -1;
  }
  LogicTime->Calc();
  return 1;
}

// One tick. The order carries the input: old hits are cleared, new events are read, then ReadKeys
// acts on them. Returns -1 to end the game, 0 while paused or suspended, and otherwise 1.
int TGame::LogicWrapper() {
  Mouse->ClearMouseHit();
  Mouse->Manage();
  DoPeekEvent();
  ReadKeys();
  if (InstantExit == 1) return -1;
  // Comes after ReadKeys, because the keys and the window check there are what end a pause or
  // suspension. Fades stand still meanwhile.
  if (Paused == 1 || Suspended == 1) return 0;
  GameFade->Manage();
  // A fade that does not allow animation holds back both the screen's logic and the screen change
  // for as long as it is active.
  if (Fading() && GameFade->AllowAnim == 0) return 1;
  ScreenChange();
  if (CurrentTScreen) CurrentTScreen->Logic();
  // With fades turned off, a change that the screen's Logic has just started can complete in this
  // same tick.
  if (Fade == 0) ScreenChange();
  return 1;
}

namespace {

void MouseButton(TMousePointer& m, int button, bool down) {
  int* held[] = {&m.b1, &m.b2, &m.b3};
  int* hits[] = {&m.h1, &m.h2, &m.h3};
  // Keeps the array index within 0..2; other buttons are ignored.
  if (button < 1 || button > 3) return;
  *held[button - 1] = down ? 1 : 0;
  // Only a press counts as a hit; a release changes just the held state.
  if (down) ++*hits[button - 1];
}

}  // namespace

int TGame::DoPeekEvent() {
  // A quick click (a tap on a touchpad) brings its press and release in one
  // read; whatever looks at the held buttons in that tick would miss it, so
  // the release waits for the next read.
  int* held[] = {&Mouse->b1, &Mouse->b2, &Mouse->b3};
  for (int b = 0; b < 3; ++b) {
    if (Mouse->ReleaseDue[b] == 0) continue;
    Mouse->ReleaseDue[b] = 0;
    *held[b] = 0;
    Mouse->CalcButtonTotals();
  }
  bool pressedNow[3] = {false, false, false};
  // Keys get the same: once a key goes down in a read, the key-ups after it
  // wait for the next read, so that a chord typed fast (Alt+Enter, Ctrl+J)
  // is seen held together for one tick, even when its first key came in the
  // read before.
  ReleaseDueKeysOwn();
  bool keyPressedNow = false;
  bool focusLostNow = false, focusBackNow = false;
  platform::TEvent e;
  while (platform::NextEvent(e)) {
    switch (e.Kind) {
      case platform::TEventKind::AppSuspend:
        SuspendedEvent = 1;
        focusLostNow = true;
        break;
      case platform::TEventKind::AppResume:
        SuspendedEvent = 0;
        if (focusLostNow) focusBackNow = true;
        break;
      case platform::TEventKind::AppTerminate:
      case platform::TEventKind::WindowClose: TerminatedEvent = 1; break;
      case platform::TEventKind::KeyDown:
        KeyDownEventOwn(e.Data);
        keyPressedNow = true;
        break;
      case platform::TEventKind::KeyUp:
        if (keyPressedNow) {
          KeyUpLaterOwn(e.Data);
        } else {
          KeyUpEventOwn(e.Data);
        }
        break;
      case platform::TEventKind::KeyChar: QueueCharOwn(e.Data); break;
      case platform::TEventKind::MouseDown:
        // A press forgets the tick's earlier hits: only the last one counts.
        Mouse->ClearMouseHit();
        MouseButton(*Mouse, e.Data, true);
        Mouse->CalcButtonTotals();
        if (e.Data >= 1 && e.Data <= 3) {
          pressedNow[e.Data - 1] = true;
          Mouse->ReleaseDue[e.Data - 1] = 0;
        }
        break;
      case platform::TEventKind::MouseUp:
        if (e.Data >= 1 && e.Data <= 3 && pressedNow[e.Data - 1]) {
          Mouse->ReleaseDue[e.Data - 1] = 1;
          break;
        }
        MouseButton(*Mouse, e.Data, false);
        Mouse->CalcButtonTotals();
        break;
      case platform::TEventKind::MouseMove: {
        if (UsingVirtualResolution == 0) {
          Mouse->x = e.X;
          Mouse->y = e.Y;
          break;
        }
        const float fx = static_cast<float>(e.X) * VirtualRatioX - vxOff;
        const float fy = static_cast<float>(e.Y) * VirtualRatioY - vyOff;
        Mouse->x = static_cast<int>(static_cast<float>(RoundToInt(static_cast<float>(e.X) * VirtualRatioX)) - vxOff);
        Mouse->y = static_cast<int>(static_cast<float>(RoundToInt(static_cast<float>(e.Y) * VirtualRatioY)) - vyOff);
        if (FullScreen == 1 && WideScreen == 1 && CustomMousePointer == 1) {
          if (std::ceil(fx) < 0) {
            Mouse->x = 0;
            DoMoveMouse(Mouse->x, Mouse->y);
          }
          if (std::ceil(fy) < 0) {
            Mouse->y = 0;
            DoMoveMouse(Mouse->x, Mouse->y);
          }
          if (std::floor(fx) > float(ScreenWidth - 1)) {
            Mouse->x = ScreenWidth - 1;
            DoMoveMouse(Mouse->x, Mouse->y);
          }
          if (std::floor(fy) > float(ScreenHeight - 1)) {
            Mouse->y = ScreenHeight - 1;
            DoMoveMouse(Mouse->x, Mouse->y);
          }
        }
        break;
      }
      case platform::TEventKind::MouseWheel: Mouse->z += e.Data; break;
      default: break;
    }
  }
  // The focus went and came back within this read (a stalled frame reads
  // both), which the window check never sees, so the flush of its return is
  // done here: on the return the system announces the keys still held as
  // new presses, and a press already taken would act a second time.
  if (focusBackNow && SuspendedEvent == 0 && Suspended == 0) FlushInput();
  // From the layer's state rather than the enter and leave events, which an
  // input discard may have dropped.
  MouseOutsideWindow = platform::PointerInWindow() ? 0 : 1;
  // A request whose event an input discard dropped is still pending.
  if (platform::TakeCloseRequest()) TerminatedEvent = 1;
  if (FullScreen == 0 && Suspended == 1 && SuspendedEvent == 1 && platform::ForegroundWindowHandle() == WindowHandle) {
    SuspendedEvent = 0;
  }
  return 0;
}

// SuspendedEvent is the state asked for and Suspended the one in force; work is done only when
// they differ, so each change is handled once. Returns -1 only when GameTerminated lets a close
// request through.
int TGame::CheckWindow() {
  if (GameTerminated() == -1) return -1;
  if (SuspendedEvent == 1 && Suspended == 0) {
    if ((PauseOnLossOfFocus == 1 || (PauseOnLossOfFullScreenFocus == 1 && FullScreen == 1)) && Paused == 0) {
      // Paused stays set when the focus returns, so the player has to end this pause.
      Paused = 1;
      Pause();
    }
    // Skipped when paused, also by the lines above: the sound states were saved then, and saving
    // again would record music and speech as they are after being switched off.
    if (Paused == 0) {
      PausedMusicState = Music;
      PausedSpeechState = Speech;
      if (Music == 1) MusicOff();
      if (Speech == 1) SpeechOff();
      if (PausedUserFunction) PausedUserFunction();
      SetProcessPriority(0, 0);
    }
    Suspended = 1;
    if (UserSuspendFunction) UserSuspendFunction();
  } else if (SuspendedEvent == 0 && Suspended == 1) {
    if (DriverDX7 == 1 && FullScreen == 1) GraphicsCreate(AlwaysForceDX7);
    // If the game is still paused, sound and priority are left for UnPause to restore.
    if (Paused == 0) {
      if (PausedMusicState == 1) MusicOn();
      if (PausedSpeechState == 1) SpeechOn();
      SetPriority();
    }
    FixedRateLogic->Init();
    Suspended = 0;
    if (UserResumeFunction) UserResumeFunction();
    FlushInput();
  }
  // While paused or suspended, a silent channel does not mean that its track has ended, so nothing
  // is marked as stopped.
  if (Suspended == 0 && Paused == 0) {
    if (Music == 1 && MusicLooped == 0 && MusicChannel && !MusicChannel->Playing()) MusicStopped = 1;
    if (Speech == 1 && SpeechChannel && !SpeechChannel->Playing()) SpeechStopped = 1;
    MusicFadeInManage();
    MusicFadeOutManage();
  }
  // Gives up the processor for a moment in each check, so a suspended game does not spin at full
  // speed.
  if (Suspended == 1) platform::SleepMs(1);
  return 1;
}

int TGame::GameTerminated() {
  if (TerminatedEvent == 0) return 1;
  // The request is used up here, before the decisions below, so one that is turned down does not
  // come back in the next tick.
  TerminatedEvent = 0;
  // Already on the way out: a repeated request neither restarts the fade to
  // the exit screen nor holds back the end.
  const bool exiting = InstantExit == 1 || (DestinationTScreen && DestinationTScreen == ExitScreen && GameFade &&
                                            GameFade->Active == 1 && GameFade->Out == 1);
  if (exiting) return 1;
  // A non-zero result from the user function refuses the close.
  if (TerminatedUserFunction && TerminatedUserFunction() != 0) return 1;
  InstantExit = 1;
  if (CurrentProfile && CurrentTScreen && CurrentTScreen->name == u"game") CurrentProfile->Save();
  return -1;
}

int TGame::SetWindowCoords() {
  const auto r = GetWindowRectObject(WindowHandle);
  WindowX = r->L;
  WindowY = r->T;
  return 0;
}

int TGame::SetClientCoords() {
  const auto info = GetWindowInfoObject(WindowHandle);
  ClientX = info->cl;
  ClientY = info->ct;
  return 0;
}

// Without the SpriteCreate hook no sprite is made, and ShowPaused then draws nothing. The centre
// uses whole-number halves: 800 by 600 gives 400, 300.
int TGame::SpritePausedCreate(const std::shared_ptr<TGameImage>& image) {
  if (!LayerHooks.SpriteCreate) return 0;
  SpritePaused = LayerHooks.SpriteCreate(image, 0, 0);
  if (SpritePaused && LayerHooks.SpriteCentre) {
    LayerHooks.SpriteCentre(*SpritePaused, static_cast<float>(ScreenWidth / 2), static_cast<float>(ScreenHeight / 2));
  }
  return 0;
}

int TGame::ShowPaused() {
  if ((Paused == 1 || Suspended == 1) && SpritePaused) {
    platform::SetBlendMode(platform::BLEND_ALPHA);
    if (DimWhenPaused == 1) {
      platform::SetColour(0, 0, 0);
      platform::SetAlpha(0.5f);
      platform::FillRect(0, 0, static_cast<float>(ScreenWidth), static_cast<float>(ScreenHeight));
    }
    // Undoes the black colour and half alpha of the dimming, which would otherwise apply to the
    // sprite too.
    platform::SetColour(255, 255, 255);
    platform::SetAlpha(1.0f);
    if (LayerHooks.SpriteDraw) LayerHooks.SpriteDraw(*SpritePaused);
  }
  return 0;
}

int TGame::ScreenDraw() {
  DrawTime->Start();
  // Skips a single frame: the flag clears itself, and the return comes before PostDraw, so nothing
  // is presented.
  if (NoDraw == 1) {
    NoDraw = 0;
    return 0;
  }
  if (CurrentTScreen) {
    CurrentTScreen->Draw();
  } else {
    platform::Clear();
  }
  // During a fade the pause picture is drawn after it instead, so that the fade does not cover it.
  if (!Fading()) ShowPaused();
  // FadeMouse 1 puts the pointer beneath the fade, so it fades with the screen; 0 draws it on top.
  if (FadeMouse == 1) Mouse->Draw();
  GameFade->Draw();
  if (Fading()) ShowPaused();
  if (FadeMouse == 0) Mouse->Draw();
  // Taken before DebugPrint and PostDraw, so DrawTime leaves out the debug text and the wait for
  // the flip.
  DrawTime->Calc();
  DebugPrint();
  PostDraw();
  return 0;
}

int TGame::PostDraw() {
  // The Direct3D 9 wait-after-present option has no counterpart here.
  if (Driver == 1 && FullScreen == 1) ForceRenderSync();
  FlipScreen();
  if (FullScreen == 0 && (DriverDX9 == 1 || Driver == 1)) DwmFlushIfComposited();
  return 0;
}
