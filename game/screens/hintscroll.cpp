// THintScroll: loading a page with its scroll and OK button, the unroll with
// OK held back, the roll-up on a click anywhere, Enter, Space or OK, U to
// play the unroll again, closing (the page released, no time replayed as
// ticks, the next page that waited opened), the pages offered once per
// profile and drawing the opening page, its texts in the regional versions
// and the rolls. Depends on core (game, banks, sounds, channels, keys,
// pointer, text table, text helpers, timing, input helpers), platform
// drawing and fonts, the toolkit's animation, menu, button and text drawing,
// and the parchment drawing.
#include "game/screens/hintscroll.h"

#include <algorithm>

#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gamechannel.h"
#include "core/gameimage.h"
#include "core/gamesound.h"
#include "core/gametext.h"
#include "core/imagebank.h"
#include "core/keys.h"
#include "core/mousepointer.h"
#include "core/profile.h"
#include "core/soundbank.h"
#include "core/systemhelpers.h"
#include "core/texthelpers.h"
#include "game/gameloading.h"
#include "game/screens/parchment.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/image.h"
#include "toolkit/animation.h"
#include "toolkit/button.h"
#include "toolkit/font.h"
#include "toolkit/menu.h"

std::shared_ptr<THintScroll> HintScroll;

namespace {

constexpr int SCROLL_MS = 375;
// How far each roll travels from closed to open.
constexpr float ROLL_TRAVEL = 145;
constexpr int KEY_UNROLL_AGAIN = 'U';

void PlaySound(const std::shared_ptr<TGameSound>& sound) {
  if (sound && Game->Channels) Game->Channels->PlayGameSound(sound, nullptr, 1.0f, 0);
}

TString TableText(const TString& key) { return GameText ? GameText->FindString(key) : TString(); }

}  // namespace

int THintScroll::LoadSpecial(const TString& page, int hint) {
  // Loading over the open page would take it away before it was read.
  if (Active != 0) return 0;
  file = page;
  Hint = hint;

  // The page that names the Hint button carries the language's own text.
  const TString folder = page == u"hint" ? u"localised/hint_" : u"hints/hint_";
  ImageLoad(folder + page + u".png", 0, 1);
  Image->CentreHandle();

  Unroll = TAnimation::Create(SCROLL_MS, 0, 0, 0, 0);
  ScrollTop = ImageBank->Find(u"scrolltop");
  ScrollBottom = ImageBank->Find(u"scrollbottom");

  Menu = TMenu::Create(u"buttonMO", u"buttonclick", 0, 0, 10);
  std::shared_ptr<TButton> ok = Menu->AddQuick(u"OK", u"");
  ok->OKButton = 1;
  ok->MoveTo(ok->x, Game->Region > 1 ? 484.0f : 427.0f);

  ActivateSound = DeactivateSound = SoundBank->Find(u"scroll");

  if (Game->Region > 1) {
    BodyTextScale = 0.75f;
    SetText();
    if (TotalLines > 5) {
      BodyTextScale = 0.6f;
      SetText();
    }
  }
  Active = 0;
  return 0;
}

int THintScroll::SetText() {
  const TString key = u"Hint " + platform::IntToText(Hint);
  HeaderText = TableText(key + u" Header");
  Text = {TableText(key + u" Body")};
  platform::SetCurrentFont(FontRegionLarge);
  Text = WordWrapLines(Text, PageWidth, nullptr, BodyTextScale);
  TotalLines = int(Text.size());
  return 0;
}

int THintScroll::Show(int playSound) {
  // Again over the open page, it would take the pointer it turned on for the
  // player's own.
  if (!Unroll || !Menu || Active != 0) return 0;
  Active = 1;
  Menu->ManageNoSound(0, 0);
  Unroll->Start();
  MouseState = Game->Mouse->Active;
  Game->Mouse->On();
  if (playSound != 0) PlaySound(ActivateSound);
  if (std::shared_ptr<TButton> ok = Menu->FindButton(u"OK")) ok->Active = 0;
  FlushInput();
  return 0;
}

int THintScroll::RollUp() {
  if (!Unroll || !Menu) return 0;
  Unroll->Reverse = 1;
  Unroll->Start();
  if (std::shared_ptr<TButton> ok = Menu->FindButton(u"OK")) ok->Active = 0;
  PlaySound(DeactivateSound);
  return 0;
}

int THintScroll::Hide() {
  if (MouseState == 0) Game->Mouse->Off();
  FlushInput();
  Active = 0;
  // Releasing the page keeps the pages waiting behind it.
  std::vector<std::pair<TString, int>> waiting = std::move(Waiting);
  Kill();
  Waiting = std::move(waiting);
  // The time the page was open is not replayed as logic ticks.
  Game->FixedRateLogic->Init();
  OpenWaitingPage();
  return 0;
}

int THintScroll::ShowOnce(const TString& page, int hint) {
  const std::shared_ptr<TProfile>& profile = Game->CurrentProfile;
  if (!profile || hint < 0 || hint >= TProfile::MAX_HINTS || profile->HintsShown[size_t(hint)] != 0) return 0;
  if (Active != 0) {
    const bool known =
        Hint == hint || std::any_of(Waiting.begin(), Waiting.end(), [&](const auto& w) { return w.second == hint; });
    if (!known) Waiting.emplace_back(page, hint);
    return 0;
  }
  profile->ShowHint(hint, 1);
  LoadSpecial(page, hint);
  Show(1);
  return 1;
}

bool THintScroll::OpenWaitingPage() {
  while (!Waiting.empty()) {
    const auto [page, hint] = Waiting.front();
    Waiting.erase(Waiting.begin());
    if (ShowOnce(page, hint) == 1) return true;
  }
  return false;
}

int THintScroll::Kill() {
  TScreen::Kill();
  ActivateSound.reset();
  DeactivateSound.reset();
  FadeIn.reset();
  FadeOut.reset();
  Unroll.reset();
  ScrollTop.reset();
  ScrollBottom.reset();
  Active = 0;
  // Not yet recorded by the profile: they are offered again another time.
  Waiting.clear();
  return 0;
}

int THintScroll::Logic() {
  if (Active == 0 || !Unroll || !Menu) return 0;
  TScreen::Logic();
  std::shared_ptr<TButton> ok = Menu->FindButton(u"OK");

  if (Unroll->Manage() == 1) {
    if (Unroll->Reverse != 0) {
      Hide();
      // A page that was waiting has opened in its place.
      return Active == 0 ? 1 : 0;
    }
    if (ok) ok->Active = 1;
  }
  if (Unroll->Active != 0) return 0;

  if (ClickAnywhereOrOK(Menu.get())) {
    RollUp();
    return 0;
  }
  if (KeyHitOwn(KEY_UNROLL_AGAIN)) {
    Unroll->Start();
    if (ok) ok->Active = 0;
  }
  return 0;
}

int THintScroll::Draw() {
  if (Active == 0 || !Unroll || !Image) return 0;
  platform::SetBlendMode(platform::BLEND_ALPHA);
  platform::SetAlpha(1);
  platform::SetColour(255, 255, 255);

  const float r = Unroll->GetRatioInv();
  DrawScrollBody(*Image, r);

  if (Game->Region > 1) {
    const float v = ScrollOpening(*Image, r);
    platform::SetCurrentFont(FontRegionLarge);
    // The text drawing asks for a shadow; this one stays invisible.
    SetTextShadow(0, 0, 0);
    TScrollClip clip(v);
    platform::SetColour(117, 117, 117);
    int y = int(float(ScreenHeight - Image->Height()) / 2 + 155);
    const float cx = float(ScreenWidth / 2);
    const float headerScale = FitTextScale(HeaderText, 250);
    platform::SetScale(headerScale, headerScale);
    DrawTextCentre(HeaderText, cx, float(y), 1, 1);
    y += 40;
    platform::SetScale(BodyTextScale, BodyTextScale);
    for (const TString& line : Text) {
      DrawTextCentre(line, cx, float(y), 0, 0);
      y += 28;
    }
    platform::SetScale(1, 1);
    platform::SetColour(255, 255, 255);
  }

  DrawScrollRolls(ScrollTop, ScrollBottom, Unroll->GetRatio() * ROLL_TRAVEL);
  if (Menu) Menu->Draw(0, 0);
  return 1;
}
