// TLevelCompleteScreen: the player's progress and the profile saved when the
// scroll opens, the layout of the three statistics rows, the unroll, the
// roll-up on a click, Escape or OK, the last click that fades to the map or
// the game-finished screen, and the drawing of the scroll and the "click"
// prompt. Depends on core (game, fade, timing, banks, channels, keys, text
// table, profile, drawing and text helpers), the toolkit's animation, menu,
// buttons, sprite, slide lines and text drawing, the parchment drawing, the
// player, the in-game screen and the screens it leads to.
#include "game/screens/levelcomplete.h"

#include <algorithm>
#include <cstdint>

#include "core/drawhelpers.h"
#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gamechannel.h"
#include "core/gamefade.h"
#include "core/gameimage.h"
#include "core/gamesound.h"
#include "core/gametext.h"
#include "core/imagebank.h"
#include "core/keys.h"
#include "core/mousepointer.h"
#include "core/soundbank.h"
#include "core/systemhelpers.h"
#include "core/texthelpers.h"
#include "game/gameloading.h"
#include "game/player.h"
#include "game/screens/gamefinished.h"
#include "game/screens/gamescreen.h"
#include "game/screens/levelselect.h"
#include "game/screens/parchment.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/input.h"
#include "toolkit/animation.h"
#include "toolkit/button.h"
#include "toolkit/font.h"
#include "toolkit/menu.h"
#include "toolkit/slideline.h"
#include "toolkit/sprite.h"

// Takes a won level from play to the next screen through the states held in Active. Show sets
// state 1 and calls Start, which does the bookkeeping and layout and sets Unroll running. Logic
// watches that animation: its forward run ends by enabling OK, RollUp runs it backwards, and the
// end of that run sets state 2. Draw reads the same animation, so picture and input stay in step.
// Load has to come before Show, because Logic and Draw use Unroll without a test in state 1.
std::shared_ptr<TLevelCompleteScreen> LevelCompleteScreen;

namespace {

const char16_t* const kRowLabels[3] = {u"Score", u"Matches", u"Time"};

TString Text(const TString& key) { return GameText ? GameText->FindString(key) : key; }

TPlayer& ThePlayer() { return *GameScreen->Player; }

// Score - LevelStartScore, wrapping as the score itself does.
int LevelScore() {
  const TPlayer& p = ThePlayer();
  // Unsigned arithmetic makes the wrap well defined, where a signed overflow would not be. A start
  // of 2147483640 and a score that has wrapped to -2147483646 still give 10.
  return static_cast<int>(static_cast<uint32_t>(p.Score) - static_cast<uint32_t>(p.LevelStartScore));
}

TString LevelTime() {
  // TimeTaken counts ticks, so it needs the tick length; 5 ms stands in when there is no timing
  // object. At 5 ms, 25000 ticks are 125000 ms, shown as 2:05.
  const float msPerTick = Game->FixedRateLogic ? Game->FixedRateLogic->MS : 5.0f;
  int minutes = 0, seconds = 0;
  MSToMinSec(ThePlayer().TimeTaken * msPerTick, minutes, seconds);
  return platform::IntToText(minutes) + u":" + PadZeros(platform::IntToText(seconds), 2);
}

// The row numbers follow the order of kRowLabels; a row other than 0 or 1 gives the time.
TString RowValue(int row) {
  if (row == 0) return platform::IntToText(LevelScore());
  if (row == 1) return platform::IntToText(ThePlayer().Kills);
  return LevelTime();
}

void PlayOnGameChannels(const std::shared_ptr<TGameSound>& sound) {
  if (sound && Game->Channels) Game->Channels->PlayGameSound(sound, nullptr, 1.0f, 0);
}

}  // namespace

// Made here and not in Load, so it outlasts Kill and Load can set its speed without a test.
TLevelCompleteScreen::TLevelCompleteScreen() : glow(std::make_shared<TSineCounter>()) {}

int TLevelCompleteScreen::Load() {
  name = u"levelcomplete";
  ImageLoad(u"scrollbody.png", 0, 1);
  Image->CentreHandle();
  ScrollTop = ImageBank->Find(u"scrolltop");
  ScrollBottom = ImageBank->Find(u"scrollbottom");

  HeaderLoad(u"Localised/levelcomplete", float(ScreenWidth / 2), float(HeaderY), 1);
  if (Header) {
    Header->Shadow = 1;
    Header->ShadowX = 3;
    Header->ShadowY = 3;
    Header->ShadowAlpha = 0.4f;
  }

  Menu = TMenu::Create(u"buttonMO", u"buttonclick", 0, 0, 0);
  AddOKButton(*Menu);
  if (std::shared_ptr<TButton> ok = Menu->FindButton(u"ok")) {
    ok->MoveTo(ok->x, float(ScreenHeight - 190));
    // Usable once the scroll has unrolled.
    ok->Active = 0;
  }

  ClickImage = ImageBank->Find(u"click");
  Game->FadeMusic = 1;
  glow->Speed = 1.5f;
  // One animation object serves both directions. It is only created here; Start sets it running,
  // and RollUp later sets Reverse on it.
  Unroll = TAnimation::Create(375, 0, 0, 0, 0);
  ActivateSound = SoundBank->Find(u"scroll");
  DeactivateSound = SoundBank->Find(u"scroll");
  return 0;
}

int TLevelCompleteScreen::Show() {
  Active = 1;
  if (Menu) Menu->ManageNoSound(0, 0);
  Start();
  // Input is dropped after Start, so a click or key from the end of play, or from the time Start
  // spends on music and profile, does not roll the scroll up.
  FlushInput();
  if (Game->Mouse) Game->Mouse->ClearButtons();
  if (Game->FixedRateLogic) Game->FixedRateLogic->Init();
  PlayOnGameChannels(ActivateSound);
  return 0;
}

int TLevelCompleteScreen::Start() {
  Game->MusicLoad(u"levelend.ogg", 1);
  Game->MusicPlay(1, 0, 0);
  // Both are read before Level goes up; afterwards they would name the next level and the scroll
  // would show the wrong heading.
  Chapter = GameScreen->GetChapter();
  SubLevel = GameScreen->GetSubLevel();
  TPlayer& p = ThePlayer();
  // Every call advances the player by one level, so Start must run once per win.
  p.Level += 1;
  // Unlocked only rises: winning level 3 again with 12 unlocked leaves it at 12.
  if (p.Level > p.Unlocked) p.Unlocked = p.Level;
  // Level already counts the next level here. With MaxLevels at 50, winning level 49 gives 50 and
  // play goes on, while winning level 50 gives 51 and ends the game.
  if (p.Level > Game->MaxLevels) {
    GameFinished = 1;
    p.ProfileGameOver(Game->CurrentProfile, 1);
  } else {
    GameFinished = 0;
    p.WriteProfile(Game->CurrentProfile);
  }
  SetSlideLines();
  if (Unroll) Unroll->Start();
  return 0;
}

int TLevelCompleteScreen::SetSlideLines() {
  // TextWidth measures in the current font, so this must be the font Draw uses for the rows.
  platform::SetCurrentFont(Font31);
  const int score = LevelScore();
  // The value column must also hold the time, so a score below 1000 is measured as "0:00" instead
  // of its own shorter text.
  const int v = platform::TextWidth(score < 1000 ? TString(u"0:00") : platform::IntToText(score));
  if (Game->Region > 1 && platform::TextWidth(Text(u"Matches")) > 170) colgap = 10;
  w = 0;
  int widest = 0;
  for (const char16_t* label : kRowLabels) {
    const int lw = platform::TextWidth(Text(label));
    // With label widths 60, 90 and 50, values 70 wide and a colgap of 25, w is 185. On a screen
    // 800 wide, col1 becomes 307 and col2 422, so the block is centred as a whole.
    w = std::max(w, lw + colgap + v);
    if (lw > widest) widest = lw;
  }
  col1 = (ScreenWidth - w) / 2;
  col2 = col1 + widest + colgap;
  h = lines * gap;
  // Three rows of 40 make h 120; on a screen 600 high the rows start at 271, 311 and 351.
  StartY = (ScreenHeight - h) / 2 + 31;
  SlideLines = std::make_shared<TSlideLineList>();
  for (int i = 0; i < 3; ++i) {
    const float y = float(StartY + i * gap);
    std::shared_ptr<TSlideLine> line = SlideLines->Add(u"", float(-w), y, float(-w), y, i * 30);
    line->AddPhaseSpecial(float(-w), y, float(col1), y, 300);
    line->AddPhaseSpecial(float(col1), y, float(col1), y, 500);
  }
  return 0;
}

int TLevelCompleteScreen::RollUp() {
  if (Unroll) {
    // Reverse has to be set before Start. Logic reads it at the end of the run to tell closing
    // from opening.
    Unroll->Reverse = 1;
    Unroll->Start();
  }
  if (Menu) {
    if (std::shared_ptr<TButton> ok = Menu->FindButton(u"ok")) ok->Active = 0;
  }
  PlayOnGameChannels(DeactivateSound);
  return 0;
}

int TLevelCompleteScreen::Hide() {
  FlushInput();
  Active = 0;
  return 0;
}

int TLevelCompleteScreen::Logic() {
  if (Active == 0) return 0;
  std::shared_ptr<TButton> ok = Menu ? Menu->FindButton(u"ok") : nullptr;
  // This state returns before TScreen::Logic, so from here on only the prompt takes input. The
  // result 1 tells the caller in each tick that the scroll has rolled up. Active stays 2 after the
  // click, until Hide or Kill.
  if (Active == 2) {
    glow->Manage();
    if (ClickOrKeyHit() != 0) {
      if (ok) ok->PlayClick();
      Game->GameFade->Init(float(DefaultFadeTime), 1, Game->MusicChannel, 1, 0, nullptr);
      SetEscDestination();
    }
    return 1;
  }
  TScreen::Logic();
  if (Unroll->Manage() == 1) {
    if (Unroll->Reverse == 0) {
      if (ok) ok->Active = 1;
    } else {
      Active = 2;
      return 1;
    }
  }
  // Input is ignored while the scroll moves in either direction, so a second click cannot restart
  // the roll-up.
  if (Unroll->Active != 0) return 0;
  // Escape gets its own test and returns at once, so one tick cannot call RollUp twice.
  if (KeyHitOwn(platform::key::ESCAPE) != 0) {
    if (ok) ok->PlayClick();
    RollUp();
    return 0;
  }
  if (ClickAnywhereOrOK(Menu.get())) RollUp();
  return 0;
}

int TLevelCompleteScreen::Draw() {
  if (Active == 0) return 0;
  if (Active == 2) {
    if (ClickImage && ClickImage->image) {
      platform::SetBlendMode(platform::BLEND_ALPHA);
      const float x = float(ScreenWidth / 2);
      const float y = float(ScreenHeight - ClickImage->h / 2 - 5);
      platform::DrawImage(*ClickImage->image, x, y, 0);
      // The light pass pulses between 0 and a quarter as the ratio runs from 1 down to 0.
      DrawImageLight(ClickImage->image, x, y, (1.0f - glow->ratio) * 0.25f, 1, 1, 1, 0);
    }
    return 0;
  }
  platform::SetBlendMode(platform::BLEND_ALPHA);
  const float r = Unroll->GetRatioInv();
  const float v = Image ? ScrollOpening(*Image, r) : 0.0f;
  if (Image) DrawScrollBody(*Image, r);
  {
    // The clip limits the text to the part already open. It lives in its own block so that it ends
    // before the rolls, header and button are drawn.
    TScrollClip clip(v);
    platform::SetCurrentFont(Font31);
    platform::SetColour(50, 50, 50);
    DrawTextCentreScreenX(Text(u"Level") + u" " + platform::IntToText(Chapter) + u" - " + platform::IntToText(SubLevel),
                          184, 0, 1);
    platform::SetColour(70, 70, 70);
    platform::FillRect(275, 240, 252, 1);
    platform::FillRect(276, 241, 250, 1);
    // The bound of 3 protects kRowLabels, because lines is a changeable field that also sets the
    // layout.
    for (int i = 0; i < lines && i < 3; ++i) {
      const float y = float(StartY + i * gap);
      platform::SetColour(50, 50, 50);
      DrawTextLeft(Text(kRowLabels[i]), float(col1), y, 0, 0);
      platform::SetColour(50, 50, 50);
      DrawTextLeft(RowValue(i), float(col2), y, 0, 0);
    }
    platform::SetColour(255, 255, 255);
  }
  DrawScrollRolls(ScrollTop, ScrollBottom, Unroll->GetRatio() * 145.0f);
  if (Header) {
    // The ratio falls from 1 to 0 while opening, so the header slides from y -50 down to 50, and
    // back up on the roll-up.
    Header->y = float(HeaderY) - Unroll->GetRatio() * 100.0f;
    Header->Draw();
  }
  if (Menu) Menu->Draw(0, 0);
  return 0;
}

int TLevelCompleteScreen::Kill() {
  TScreen::Kill();
  ActivateSound.reset();
  DeactivateSound.reset();
  SlideLines.reset();
  ScrollTop.reset();
  ScrollBottom.reset();
  Unroll.reset();
  // Cleared along with Unroll, since Logic and Draw would otherwise use the dropped animation.
  Active = 0;
  return 0;
}

int TLevelCompleteScreen::SetEscDestination() {
  // GameFinished was settled in Start, so the choice holds however often this is called.
  if (GameFinished == 1)
    Game->DestinationTScreen = GameFinishedScreen;
  else
    Game->DestinationTScreen = LevelSelectScreen;
  return 0;
}
