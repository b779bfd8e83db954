// TGameMenu: loading the scroll and its four buttons, opening and closing
// with the unroll and roll-up, Escape, the buttons' ways out (resume, the
// options and instructions screens with the in-game screen kept alive, save
// and exit to the title) and drawing the dimmed level, the opening body, the
// clipped buttons and the rolls. Depends on core (game, fade, banks, sounds,
// channels, keys, pointer, profile, input helpers), platform input, the
// toolkit's animation and menu, the parchment drawing and the screens it
// leads to.
#include "game/screens/gamemenu.h"

#include "core/game.h"
#include "core/gamechannel.h"
#include "core/gamefade.h"
#include "core/gameimage.h"
#include "core/gamesound.h"
#include "core/imagebank.h"
#include "core/keys.h"
#include "core/mousepointer.h"
#include "core/profile.h"
#include "core/soundbank.h"
#include "core/systemhelpers.h"
#include "game/screens/gamescreen.h"
#include "game/screens/instructions.h"
#include "game/screens/options.h"
#include "game/screens/parchment.h"
#include "game/screens/title.h"
#include "platform/image.h"
#include "platform/input.h"
#include "toolkit/animation.h"
#include "toolkit/button.h"
#include "toolkit/menu.h"

std::shared_ptr<TGameMenu> GameMenu;

namespace {

constexpr int SCROLL_MS = 375;
// How far each roll travels from closed to open.
constexpr float ROLL_TRAVEL = 145;

void PlaySound(const std::shared_ptr<TGameSound>& sound) {
  if (sound && Game->Channels) Game->Channels->PlayGameSound(sound, nullptr, 1.0f, 0);
}

// The in-game screen stays alive and resumes where it stood when the screen
// that the menu opens returns to it.
void LeaveFor(const std::shared_ptr<TScreen>& screen) {
  Game->GameFade->Init(float(DefaultFadeTime), 1, nullptr, 1, 0, nullptr);
  Game->DestinationTScreen = screen;
  GameScreen->StopKill = 1;
  GameScreen->StopInit = 1;
  screen->Destination = GameScreen;
}

}  // namespace

int TGameMenu::Load() {
  Menu = TMenu::Create(u"buttonMO", u"buttonclick", 0, 0, 10);
  Menu->SetShadow(1, 3, 3, 0.4f);
  Menu->AddQuick(u"resume", u"")->OKButton = 1;
  for (const char16_t* button : {u"options", u"help", u"saveandexit"}) Menu->AddQuick(button, u"");
  Menu->Centre();
  Menu->SetY(Menu->y + 20);

  ActivateSound = SoundBank->Find(u"buttonclick");

  ImageLoad(u"scrollbody.png", 0, 1);
  Image->CentreHandle();
  ScrollTop = ImageBank->Find(u"scrolltop");
  ScrollBottom = ImageBank->Find(u"scrollbottom");

  FadeIn = TAnimation::Create(SCROLL_MS, 0, 0, 0, 0);
  FadeOut = TAnimation::Create(SCROLL_MS, 0, 0, 0, 0);
  Active = 0;
  return 0;
}

int TGameMenu::Kill() {
  TScreen::Kill();
  ActivateSound.reset();
  DeactivateSound.reset();
  ScrollTop.reset();
  ScrollBottom.reset();
  FadeIn.reset();
  FadeOut.reset();
  return 0;
}

int TGameMenu::Show(int playSound) {
  if (!FadeIn || !Menu) return 0;
  Active = 1;
  FlushInput();
  Menu->ManageNoSound(0, 0);
  QuitFlag = 0;

  MouseState = Game->Mouse->Active;
  Game->Mouse->On();

  if (playSound != 0) PlaySound(ActivateSound);
  PlaySound(SoundBank->Find(u"scroll"));

  FadeIn->Reset();
  return 0;
}

int TGameMenu::Hide() {
  if (!FadeIn || !FadeOut) return 0;
  if (MouseState == 0) Game->Mouse->Off();

  PlaySound(DeactivateSound);
  PlaySound(SoundBank->Find(u"scroll"));

  // A menu closed while still unrolling rolls up from where it stands.
  FadeOut->Reset();
  FadeOut->Counter = FadeIn->Length[0] - FadeIn->Counter;
  FadeIn->Active = 0;

  FlushInput();
  return 0;
}

int TGameMenu::Logic() {
  // Not loaded (before the in-game screen's Load, or after its Kill).
  if (!FadeIn || !FadeOut || !Menu) return 1;

  if (Active != 0) {
    FadeIn->Manage();
    const int rolledUp = FadeOut->Manage();
    if (rolledUp == 1 || FadeOut->Active != 0) {
      // Escape during the roll-up is dropped: a hit left waiting would open
      // the menu again the moment it has closed.
      KeyHitOwn(platform::key::ESCAPE);
      if (rolledUp == 1) {
        Active = 0;
        if (QuitFlag != 0 && GameScreen) GameScreen->Quit();
      }
      return 0;
    }
    TScreen::Logic();
  }

  int result = 1;
  if (KeyHitOwn(platform::key::ESCAPE)) {
    if (Active == 0) {
      Show(1);
      result = 2;
    } else {
      Game->EscapeSoundPlay();
      Hide();
      result = 3;
    }
  }

  // Escape has just started the roll-up: the buttons wait for the next open.
  if (Active != 0 && FadeOut->Active == 0) {
    if (Menu->Clicked(u"resume")) {
      Hide();
      result = 3;
    } else if (Menu->Clicked(u"options")) {
      LeaveFor(OptionsScreen);
    } else if (Menu->Clicked(u"help")) {
      LeaveFor(InstructionsScreen);
    } else if (Menu->Clicked(u"saveandexit")) {
      Game->GameFade->Init(float(DefaultFadeTime), 1, Game->MusicChannel, 1, 0, nullptr);
      Game->DestinationTScreen = TitleScreen;
      // The progress as it stood at the last completed level: the level in
      // play is not written.
      if (Game->CurrentProfile) Game->CurrentProfile->Save();
    }
  }
  return result;
}

int TGameMenu::Draw() {
  if (Active == 0 || !FadeIn || !FadeOut || !Image) return 0;

  float a = 0.5f;
  if (FadeIn->Active != 0) {
    a = FadeIn->GetRatioInvSine() * 0.5f;
  } else if (FadeOut->Active != 0) {
    a = FadeOut->GetRatioSine() * 0.5f;
  }
  DrawDarkRect(a, 0, 0, ScreenWidth, ScreenHeight);

  float r = 1;
  if (FadeOut->Active != 0) {
    r = FadeOut->GetRatio();
  } else if (FadeIn->Active != 0) {
    r = FadeIn->GetRatioInv();
  }

  DrawScrollBody(*Image, r);
  if (Menu) {
    TScrollClip clip(ScrollOpening(*Image, r));
    Menu->Draw(0, 0);
  }
  DrawScrollRolls(ScrollTop, ScrollBottom, (1 - r) * ROLL_TRAVEL);
  return 1;
}
