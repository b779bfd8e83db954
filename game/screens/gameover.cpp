// TGameOverScreen, THighScoreEntry and TGameTotals: the totals of a lost
// game sliding in, the name prompt for a qualifying score and the row it
// adds to the high-score table. Depends on core (game, fade, high scores,
// profile, audio, timing), the toolkit's slide lines, menu, buttons, text
// input, text drawing and loading screen, the in-game screen's player, the
// game's shared OK button and the title screen.
#include "game/screens/gameover.h"

#include <cmath>

#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gamefade.h"
#include "core/highscorelist.h"
#include "game/gameloading.h"
#include "game/player.h"
#include "game/screens/gamescreen.h"
#include "game/screens/title.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "toolkit/button.h"
#include "toolkit/font.h"
#include "toolkit/loadingscreen.h"
#include "toolkit/menu.h"
#include "toolkit/textinput.h"

// Shows a lost game's totals and, for a qualifying score, takes a name for the high-score table.
// Load decides once, through THighScoreEntry::Create, whether the score qualifies, and that flag
// also settles where TGameTotals places its rows. Logic then moves the rows and feeds the name
// field, and either OK or the finished field leads to FinishAndAdd, which writes the row once.
// Score, kills, time and level are read from GameScreen->Player, so GameScreen and its player must
// exist while this screen is loaded.
std::shared_ptr<TGameOverScreen> GameOverScreen;

namespace {
const char16_t* const kTotalLabels[] = {u"Total Score", u"Total Kills", u"Total Time"};

// Row 2 turns counted ticks into whole seconds: with the 5 ms fallback, 12345 ticks are 61.725 s
// and show as 61.
TString TotalValue(int row) {
  const std::shared_ptr<TPlayer> player = GameScreen->Player;
  if (row == 0) return platform::IntToText(player->Score);
  if (row == 1) return platform::IntToText(player->TotalKills);
  const double tickMs = Game->FixedRateLogic ? double(Game->FixedRateLogic->MS) : 5.0;
  // The time comes from the profile file, which may hold any double: whole
  // seconds stop at the ends of the range instead of overflowing.
  const double seconds = std::floor(player->TotalTimeTaken * tickMs / 1000.0);
  // Only NaN differs from itself; it passes both range tests below and must not reach the cast.
  if (!(seconds == seconds)) return u"0";
  // As a double this literal rounds up to 2^63, the first value too large for long long, hence >=
  // and not >.
  if (seconds >= 9223372036854775807.0) return platform::IntToText(9223372036854775807LL);
  if (seconds <= -9223372036854775808.0) return platform::IntToText(-9223372036854775807LL - 1);
  return platform::IntToText(static_cast<long long>(seconds));
}
}  // namespace

// ---- THighScoreEntry ----

THighScoreEntry::THighScoreEntry() : InputName(std::make_shared<TTextInput>()) {}

// A score equal to the lowest row qualifies. With no table or no last row, HighScore stays 0 and
// no prompt appears.
std::shared_ptr<THighScoreEntry> THighScoreEntry::Create(const std::shared_ptr<TMenu>& menu) {
  auto entry = std::make_shared<THighScoreEntry>();
  entry->Menu = menu;
  const std::shared_ptr<THighScoreList>& table = Game->HighScores;
  const std::shared_ptr<THighScore> lowest = table ? table->Last() : nullptr;
  if (lowest && GameScreen->Player->Score >= lowest->score) entry->HighScore = 1;
  if (entry->HighScore == 1) {
    entry->InputName->Init(FontLarge, u"", 250, entry->TopY + 60, nullptr);
    entry->InputName->DrawDots = 0;
    entry->InputName->AllowEscToAbort = 0;
    if (menu) {
      if (std::shared_ptr<TButton> ok = menu->FindButton(u"ok")) ok->OKButtonUseSpace = 0;
    }
  }
  return entry;
}

int THighScoreEntry::Manage() {
  if (InputName->Manage() == 1) FinishAndAdd();
  return 0;
}

int THighScoreEntry::Finish() { return InputName->Finish(); }

int THighScoreEntry::FinishAndAdd() {
  if (HighScore == 1 && Added == 0) {
    // Set before the row is written, so an OK click and a finished name field in the same tick
    // still add one row.
    Added = 1;
    AddToHighScores();
    Finish();
  }
  return 0;
}

int THighScoreEntry::AddToHighScores() {
  const std::shared_ptr<THighScoreList>& table = Game->HighScores;
  if (!table) return 0;
  // The lowest row goes first, so an insertion into a filled table leaves its length unchanged.
  if (table->Count() > 0) table->Remove(table->Last());
  const std::shared_ptr<TPlayer> player = GameScreen->Player;
  table->Insert(InputName->Text, player->Score, player->Level);
  table->Save();
  return 1;
}

int THighScoreEntry::Draw() {
  if (HighScore == 1 && Added == 0) {
    platform::SetCurrentFont(FontLarge);
    platform::SetColour(150, 255, 150);
    DrawTextCentreScreenX(u"You got a High Score!", float(TopY), 0, 1);
    platform::SetColour(150, 255, 150);
    DrawTextCentreScreenX(u"Please enter your name:", float(TopY + 30), 0, 1);
    InputName->Draw();
  }
  // Drawn outside the test above, so OK stays visible without a prompt and after the row is added.
  if (Menu) Menu->Draw(0, 0);
  return 0;
}

int THighScoreEntry::Active() { return InputName->Active; }

// ---- TGameTotals ----

std::shared_ptr<TGameTotals> TGameTotals::Create() {
  auto totals = std::make_shared<TGameTotals>();
  totals->SetSlideLines();
  return totals;
}

int TGameTotals::SetSlideLines() {
  // TextWidth measures in the current font, so this must be the font that Draw uses.
  platform::SetCurrentFont(FontLarge);
  const int labelWidth = platform::TextWidth(kTotalLabels[0]);
  // Only the score row is measured. A label of 150 and a value of 60 give w = 150 + 50 + 60 = 260;
  // on a screen 800 wide, col1 is 270 and col2 is 470.
  w = labelWidth + colgap + platform::TextWidth(TotalValue(0));
  h = lines * gap;
  col1 = (ScreenWidth - w) / 2;
  col2 = col1 + labelWidth + colgap;
  for (int i = 0; i < 3; ++i) {
    const float y = float(StartY + i * gap);
    // Each row has three phases: waiting off the left edge at -w, sliding to col1, then resting
    // there. Draw relies on the resting phase being number 2.
    std::shared_ptr<TSlideLine> line = Add(u"", float(-w), y, float(-w), y, i * 30);
    line->AddPhaseSpecial(float(-w), y, float(col1), y, 300);
    line->AddPhaseSpecial(float(col1), y, float(col1), y, 500);
  }
  Start();
  return 0;
}

// Needs h from SetSlideLines. It may run after the lines are built, because Draw takes only x from
// them and works out y from StartY.
int TGameTotals::CentreVert() {
  StartY = (ScreenHeight - h) / 2;
  return 0;
}

int TGameTotals::Draw() {
  platform::SetCurrentFont(FontLarge);
  platform::SetBlendMode(platform::BLEND_ALPHA);
  SetTextShadow(3, 3, 0.4f);
  int i = 0;
  for (const std::shared_ptr<TSlideLine>& line : *this) {
    if (i >= 3) break;
    const float y = float(StartY + i * gap);
    const float x = line->GetX();
    const bool resting = line->Active != 0 && line->CurrentPhase == 2;
    // At rest the ratio fades the label between yellow and white and the value between cyan and
    // white.
    const int c = int(255 * line->GetRatio());
    if (resting)
      platform::SetColour(255, 255, c);
    else
      platform::SetColour(255, 255, 0);
    DrawTextLeft(kTotalLabels[i], x, y, 1, 1);
    if (resting)
      platform::SetColour(c, 255, 255);
    else
      platform::SetColour(0, 255, 255);
    // The value keeps a fixed distance from its label, so both slide together and it lands on
    // col2.
    DrawTextLeft(TotalValue(i), x + float(col2 - col1), y, 1, 1);
    ++i;
  }
  platform::SetColour(255, 255, 255);
  return 0;
}

// ---- TGameOverScreen ----

int TGameOverScreen::Load() {
  name = u"gameover";
  if (Game->LoadingScreen) Game->LoadingScreen->DrawLoading(1);
  Game->MusicLoad(u"gameover.ogg", 1);
  Menu = TMenu::Create(u"buttonMO", u"buttonclick", 0, 0, 0);
  AddOKButton(*Menu);
  Game->FadeMusic = 1;
  // Comes after AddOKButton, since Create looks up "ok" in this menu.
  High = THighScoreEntry::Create(Menu);
  GameTotals = TGameTotals::Create();
  // Without the name prompt below them, the rows can take the middle of the screen.
  if (High->HighScore == 0) GameTotals->CentreVert();
  return 0;
}

int TGameOverScreen::Start() {
  TScreen::Start();
  Game->MusicPlay(1, 0, 0);
  GameScreen->Player->ProfileGameOver(Game->CurrentProfile, 1);
  return 0;
}

int TGameOverScreen::Kill() {
  TScreen::Kill();
  High.reset();
  GameTotals.reset();
  return 0;
}

int TGameOverScreen::Logic() {
  TScreen::Logic();
  if (GameTotals) GameTotals->Manage();
  if (Menu && Menu->Clicked(u"ok")) {
    Game->GameFade->Init(float(DefaultFadeTime), 1, Game->MusicChannel, 1, 0, nullptr);
    Game->DestinationTScreen = TitleScreen;
    Game->BlockKeys = 0;
    if (High) High->FinishAndAdd();
  }
  // Runs after the OK check; a name finished in the field adds the row but does not start the
  // fade.
  if (High) High->Manage();
  return 0;
}

int TGameOverScreen::Draw() {
  platform::Clear();
  platform::SetCurrentFont(FontLarge);
  if (GameTotals) GameTotals->Draw();
  if (High) High->Draw();
  return 0;
}

int TGameOverScreen::SetEscDestination() {
  Game->DestinationTScreen = TitleScreen;
  return 0;
}
