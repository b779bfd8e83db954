// TCreditsScreen: loading the page, its OK button back to the options
// screen, and drawing the heading, the rule and the credit lines, each kept
// within the page's text column.
// Depends on core (game, screen, fade, text table), the toolkit's menu, text
// drawing and the options screen.
#include "game/screens/credits.h"

#include <iterator>

#include "core/game.h"
#include "core/gamefade.h"
#include "core/gametext.h"
#include "game/gameloading.h"
#include "game/screens/options.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/image.h"
#include "toolkit/button.h"
#include "toolkit/font.h"
#include "toolkit/menu.h"

std::shared_ptr<TCreditsScreen> CreditsScreen;

namespace {
struct TCredit {
  const char16_t* RoleKey;
  const char16_t* Name;
};

// The team is credited by role.
const TCredit kCredits[] = {
    {u"Producer/Designer", u"Quillomar Design"},
    {u"Programmer", u"Quillomar Code"},
    {u"3D Artist", u"Quillomar Pictures"},
    {u"2D Artist", u"Quillomar Pictures"},
    {u"Music", u"Quillomar Sound"},
    {u"Sound Engineer", u"Quillomar Sound"},
    {u"Munchkin Voices", u"The Quillomar team"},
};
const char16_t* const kTesters[] = {u"Design", u"Programming", u"Music and sound"};

// The page's text column, as wide as the rule under the heading: a line
// wider than it (a long role title of another language) is drawn smaller.
constexpr int kPageTextWidth = 340;

TString Text(const TString& key) { return GameText ? GameText->FindString(key) : TString(); }

int PageCentreX() { return ScreenWidth / 2 + 14; }
}  // namespace

std::vector<TString> CreditLines() {
  std::vector<TString> lines;
  for (const TCredit& c : kCredits) lines.push_back(Text(c.RoleKey) + u": " + c.Name);
  if (Game->Region > 1) lines.push_back(Text(u"Localization") + u": " + Text(u"Localization Name"));
  lines.push_back(Text(u"Testers") + u":");
  for (const char16_t* name : kTesters) lines.push_back(name);
  return lines;
}

int TCreditsScreen::Load() {
  name = u"credits";
  ImageLoad(u"book/book open.jpg", 0, 1);
  Menu = TMenu::Create(u"buttonMO", u"buttonclick", 0, 0, 0);
  AddOKButton(*Menu);
  if (std::shared_ptr<TButton> ok = Menu->FindButton(u"OK")) ok->MoveBy(14, -30);
  Game->FadeMusic = 0;
  return 0;
}

int TCreditsScreen::Logic() {
  TScreen::Logic();
  if (Menu && Menu->Clicked(u"ok")) {
    Game->DestinationTScreen = OptionsScreen;
    Game->GameFade->Init(float(DefaultFadeTime), 1, nullptr, 1, 0, nullptr);
  }
  return 0;
}

int TCreditsScreen::Draw() {
  platform::SetBlendMode(platform::BLEND_SOLID);
  if (Image) platform::DrawImage(*Image, 0, 0, 0);
  platform::SetBlendMode(platform::BLEND_ALPHA);
  SetTextShadow(1, 1, 0.4f);
  platform::SetColour(255, 255, 255);
  const float cx = float(PageCentreX());

  platform::SetCurrentFont(Font32);
  DrawTextCentre(Text(u"Credits"), cx, 65, 1, 1);

  platform::FillRect(245, 125, 340, 1);
  platform::SetColour(0, 0, 0);
  platform::FillRect(246, 126, 340, 1);
  platform::SetColour(255, 255, 255);

  // The testers' names stand closer together below their title.
  const std::vector<TString> lines = CreditLines();
  const size_t testers = lines.size() - std::size(kTesters) - 1;
  const bool region = Game->Region > 1;
  float y = region ? 144.0f : 152.0f;
  const float step = region ? 33.0f : 35.0f;
  platform::SetCurrentFont(FontSmall);
  for (size_t i = 0; i < lines.size(); ++i) {
    const float fit = FitTextScale(lines[i], kPageTextWidth);
    platform::SetScale(fit, fit);
    DrawTextCentre(lines[i], cx, y, 1, 0);
    y += i < testers ? step : 22.0f;
  }
  platform::SetScale(1, 1);

  if (Menu) Menu->Draw(0, 0);
  return 0;
}

int TCreditsScreen::SetEscDestination() {
  Game->DestinationTScreen = OptionsScreen;
  return 0;
}
