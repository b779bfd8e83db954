// The screen fade: timing in ticks, the channel volumes that follow it, the
// blank frame at the end of a fade-out and the veil drawn over the screen.
// Depends on core/game.h, core/screen.h, core/gamechannel.h, core keys and
// pointer, system and drawing helpers, core/color.h and platform drawing.
#include "core/gamefade.h"

#include "core/color.h"
#include "core/drawhelpers.h"
#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gamechannel.h"
#include "core/keys.h"
#include "core/mousepointer.h"
#include "core/screen.h"
#include "core/systemhelpers.h"
#include "platform/display.h"
#include "platform/draw.h"

// Turns one tick counter into a ratio that drives both sound and picture. Init stores the
// direction and channels, Manage advances the counter once per tick, CalcRatio derives the ratio,
// FadeChannels applies it to the volumes, and Draw uses its inverse as the opacity of the veil.
// Finish is the common end, reached by time, by input or straight from Init, and it leaves Done
// set until GetDone takes it.
int DefaultFadeTime = 500;

namespace {

// Game.ClsColor, black when there is none.
void ClearColour(int& r, int& g, int& b) {
  r = g = b = 0;
  if (Game->ClsColor) Game->ClsColor->Get(r, g, b);
}

}  // namespace

int TGameFade::Init(float ms, int out, const std::shared_ptr<platform::TChannel>& channel, int allowAnim,
                    int startTicks, const std::shared_ptr<TGameChannel>& channel2) {
  if (Active == 1) return 0;
  Length = int(Game->CalcAnimLength(int(ms)));
  Counter = float(startTicks);
  Active = 1;
  Out = out;
  // Input left over from before the fade would otherwise end it in the first Manage.
  FlushInput();
  Done = 0;
  Channel = channel;
  Channel2 = channel2;
  AllowAnim = allowAnim;
  FadeInAborted = 0;
  FadeCounterBeforeAbort = 0;
  SetToFullOnAbort = 1;
  AbortKey = -1;
  if (Out) Game->FadeMusic = 1;
  Ratio = Out ? 1.0f : 0.0f;
  // A fade may start partway: with Length 50 and startTicks 10, a fade-out begins at ratio 0.8
  // instead of 1.
  if (startTicks > 0) CalcRatio();
  // With fading off, Finish runs inside Init, so the screen's PostFadeOut or PostFadeIn has been
  // called before Init returns 1.
  if (Game->Fade == 0 || Game->NoFade == 1) Finish();
  return 1;
}

// Active is cleared before the screen hooks run, so an Init called from a hook is not refused.
void TGameFade::Finish() {
  Active = 0;
  Done = 1;
  if (Out) {
    Ratio = 0;
  } else {
    // Matters for a fade-in cut short, as one that runs its full time already has ratio 1. Init
    // sets the flag to 1, so a caller that wants the ratio to stay where it stopped must clear it
    // after Init.
    if (SetToFullOnAbort == 1) Ratio = 1.0f;
    if (FadeInAborted == 1) FadeCounterBeforeAbort = Counter;
  }
  FadeChannels();
  if (Out) {
    if (Channel2) {
      if (Channel2IsGameChannelArray == 1) {
        if (Game->Channels) Game->Channels->StopGameChannel(Channel2);
      } else {
        if (Channel2->Channel) Channel2->Channel->Stop();
        Channel2.reset();
      }
    }
    Game->SpeechStop();
    // A blank frame with the pointer shows while the next screen loads.
    if (Game->Fade == 1 && Game->NoFade == 0) {
      int r, g, b;
      ClearColour(r, g, b);
      ClearScreen(r, g, b);
      if (Game->FadeMouse == 0 && Game->Mouse) Game->Mouse->Draw();
      platform::Present(1);
    }
    if (Game->CurrentTScreen) Game->CurrentTScreen->PostFadeOut();
  } else {
    if (Game->CurrentTScreen) Game->CurrentTScreen->PostFadeIn();
  }
  // NoFade covers one fade. It is cleared this late because the blank-frame test above still reads
  // it.
  Game->NoFade = 0;
  FlushInput();
}

// Input is checked before the counter moves, so a key in what would be the last tick still gives
// -1, not 1.
int TGameFade::Manage() {
  if (!Active) return 0;
  const int k = FirstKeyHitOwn();
  const int m = Game->Mouse ? Game->Mouse->GetMh(1) : 0;
  if (m != 0 || k != -1) {
    if (!Out) {
      FadeInAborted = 1;
      // Holds -1 when a click without a key ended the fade.
      AbortKey = k;
    }
    Finish();
    return -1;
  }
  Counter += Delta;
  CalcRatio();
  FadeChannels();
  if (Counter >= float(Length)) {
    Finish();
    return 1;
  }
  return 0;
}

void TGameFade::CalcRatio() {
  // A zero length counts as complete, which avoids the division; the clamps below catch a last
  // tick that overshoots, such as 51 of 50.
  float r = Length > 0 ? Counter / float(Length) : 1.0f;
  if (r < 0) r = 0;
  if (r > 1) r = 1;
  Ratio = Out ? 1.0f - r : r;
}

void TGameFade::FadeChannels() {
  // The volume settings are percentages: ratio 0.5 at a music volume of 80 gives 0.4.
  if (Channel) Channel->SetVolume(Ratio * float(Game->GetMusicVolume()) / 100.0f);
  if (Channel2 && Channel2->Channel) Channel2->Channel->SetVolume(Ratio * float(Game->SoundVolume) / 100.0f);
  if (Game->SpeechChannel) Game->SpeechChannel->SetVolume(Ratio * float(Game->SpeechVolume) / 100.0f);
}

void TGameFade::Draw() {
  if (!Active) return;
  int r, g, b;
  ClearColour(r, g, b);
  platform::SetBlendMode(platform::BLEND_ALPHA);
  platform::SetAlpha(1.0f - Ratio);
  platform::SetColour(r, g, b);
  platform::FillRect(0, 0, float(ScreenWidth), float(ScreenHeight));
  // Alpha and colour go back to opaque white so that later drawing is not tinted by the veil.
  platform::SetAlpha(1.0f);
  platform::SetColour(255, 255, 255);
}

int TGameFade::GetDone() {
  if (!Done) return 0;
  Done = 0;
  return 1;
}
