// TGameFinishedScreen: loading the book picture and the closing music,
// leaving on any click or OK with a 1500 ms fade, and drawing the two closing
// texts with the rule between them. Depends on core (game, fade, text table,
// audio, pointer), the toolkit's menu, buttons, text drawing and loading
// screen, the game's shared OK button and the title screen.
#include "game/screens/gamefinished.h"

#include "core/game.h"
#include "core/gamefade.h"
#include "core/gametext.h"
#include "core/mousepointer.h"
#include "game/gameloading.h"
#include "game/screens/gameover.h"
#include "game/screens/title.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/image.h"
#include "toolkit/button.h"
#include "toolkit/font.h"
#include "toolkit/loadingscreen.h"
#include "toolkit/menu.h"

std::shared_ptr<TGameFinishedScreen> GameFinishedScreen;

namespace {
TString Text(const TString& key) { return GameText ? GameText->FindString(key) : TString(); }
}  // namespace

int TGameFinishedScreen::Load() {
  name = u"gamefinished";
  if (Game->LoadingScreen) Game->LoadingScreen->DrawLoading(1);
  ImageLoad(u"book/book open.jpg", 0, 1);
  Game->MusicLoad(u"gamefinished.ogg", 1);
  Menu = TMenu::Create(u"buttonMO", u"buttonclick", 0, 0, 0);
  AddOKButton(*Menu);
  if (std::shared_ptr<TButton> ok = Menu->FindButton(u"ok")) ok->MoveBy(13, -30);
  Game->FadeMusic = 1;
  return 0;
}

int TGameFinishedScreen::Start() {
  TScreen::Start();
  Game->MusicPlay(1, 0, 0);
  return 0;
}

int TGameFinishedScreen::Kill() {
  TScreen::Kill();
  High.reset();
  GameTotals.reset();
  return 0;
}

int TGameFinishedScreen::Logic() {
  TScreen::Logic();
  if (ClickAnywhereOrOK(Menu.get())) Close();
  return 0;
}

int TGameFinishedScreen::Close() {
  Game->GameFade->Init(float(3 * DefaultFadeTime), 1, Game->MusicChannel, 1, 0, nullptr);
  Game->DestinationTScreen = TitleScreen;
  return 0;
}

int TGameFinishedScreen::Draw() {
  platform::SetBlendMode(platform::BLEND_SOLID);
  if (Image) platform::DrawImage(*Image, 0, 0, 0);
  platform::SetBlendMode(platform::BLEND_ALPHA);
  const float cx = float(ScreenWidth / 2 + 10);
  platform::SetCurrentFont(FontLarge);
  SetTextShadow(1, 1, 0.4f);
  platform::SetColour(255, 255, 255);
  DrawTextCentre(Text(u"End Game Text1"), cx, 200, 1, 1);

  platform::FillRect(245, 300, float(PageWidth), 1);
  platform::SetColour(0, 0, 0);
  platform::FillRect(246, 301, float(PageWidth), 1);
  platform::SetColour(255, 255, 255);

  platform::SetCurrentFont(Font32);
  DrawTextCentre(Text(u"End Game Text2"), cx, 335, 1, 1);
  if (Menu) Menu->Draw(0, 0);
  return 0;
}

int TGameFinishedScreen::SetEscDestination() {
  Game->DestinationTScreen = TitleScreen;
  return 3 * DefaultFadeTime;
}
