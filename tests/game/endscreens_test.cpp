// The screens at the ends of a game, reached through the real screen
// switches on the real data: a lost game from the in-game screen to the
// game-over screen, its name entry, the title and the high-score table; the
// high-score screen's rows sliding in and its clear question; the
// game-finished screen's slow way out; the outro's end of the program.
#include <gtest/gtest.h>

#include <string>

#include "core/highscorelist.h"
#include "core/keys.h"
#include "core/profile.h"
#include "game/player.h"
#include "game/playfixture.h"
#include "toolkit/animation.h"
#include "toolkit/button.h"
#include "toolkit/dialog.h"
#include "toolkit/menu.h"
#include "toolkit/slideline.h"
#include "toolkit/textinput.h"

namespace {

using platform::TEventKind;
using testsupport::Inject;

using testsupport::kOneBrick;

class EndScreensTest : public testsupport::TPlayTest {
 protected:
  static void ClickButton(TMenu& menu, const TString& name) {
    std::shared_ptr<TButton> b = menu.FindButton(name);
    ASSERT_TRUE(b);
    ClickAt(int(b->x) + b->w / 2, int(b->y) + b->h / 2);
    Tick();
  }
  static void Type(const std::u16string& text) {
    for (char16_t c : text) {
      Inject(TEventKind::KeyChar, int(c));
      Tick();
    }
  }
  static std::vector<TString> Names(THighScoreList& table) {
    std::vector<TString> names;
    for (const auto& row : table) names.push_back(row->name);
    return names;
  }
  void TableOfTen() {
    Game->HighScores->Zero(10);
    for (int i = 0; i < 10; ++i) Game->HighScores->Remove(Game->HighScores->Last());
    for (int i = 0; i < 10; ++i) Game->HighScores->Add(u"row" + platform::IntToText(i), 1000 - i * 100, 10 - i);
    Game->HighScores->Save();
  }
};

// ---- A lost game ----

TEST_F(EndScreensTest, RunningOutOfLivesLeadsToTheGameOverScreenAndTheTable) {
  TableOfTen();
  UseLevelFiles({{12, kOneBrick}});
  MakePlayer(u"loser", 12);
  SeeAllHints();
  GameScreen->GameStart();
  FadeTo(GameScreen);
  TicksUntil([] { return GameScreen->IntroAnim->Active == 0; }, Ms(1000));
  std::shared_ptr<TPlayer> player = GameScreen->Player;
  player->Score = 750;
  player->TotalKills = 40;

  // The give-up with no life left, and a countdown that ends before the
  // board's sequence restarts the level.
  GameScreen->Quit();
  ASSERT_EQ(player->Lives, 0);
  player->DeathCounter = 1;
  Tick();
  EXPECT_EQ(player->Lives, -1);
  ASSERT_EQ(Game->Fading(), 1);
  EXPECT_EQ(Game->DestinationTScreen, std::static_pointer_cast<TScreen>(GameOverScreen));
  EXPECT_EQ(Game->GameFade->Channel, Game->MusicChannel);
  EXPECT_EQ(
      TicksUntil([] { return Game->CurrentTScreen == std::static_pointer_cast<TScreen>(GameOverScreen); }, Ms(2000)),
      Ms(1500));
  EXPECT_FALSE(Grid);

  // Arrival resets and saves the profile's game, its highest level kept.
  auto saved = TProfile::Create(u"loser");
  saved->Load();
  EXPECT_EQ(saved->CurrentLevel, 1);
  EXPECT_EQ(saved->Score, 0);
  EXPECT_EQ(saved->Lives, 3);
  EXPECT_EQ(saved->LockedLevel, 13);

  // 750 reaches the table: the name goes in before the 300 of row 7.
  ASSERT_EQ(GameOverScreen->High->HighScore, 1);
  Type(u"Vee");
  PressKey(13);
  Inject(TEventKind::KeyChar, '\r');
  Tick();
  ASSERT_EQ(Game->HighScores->Count(), 10);
  const std::vector<TString> expected = {u"row0", u"row1", u"row2", u"Vee",  u"row3",
                                         u"row4", u"row5", u"row6", u"row7", u"row8"};
  EXPECT_EQ(Names(*Game->HighScores), expected);
  TicksUntil([] { return Game->CurrentTScreen == std::static_pointer_cast<TScreen>(TitleScreen); }, Ms(1000));
  EXPECT_EQ(Game->CurrentTScreen, std::static_pointer_cast<TScreen>(TitleScreen));

  // The table as the high-score screen reads it back from its file.
  auto reread = std::make_shared<THighScoreList>();
  reread->Create(Game->SubPath + u"quorl", 10);
  reread->Load();
  EXPECT_EQ(Names(*reread), expected);
  EXPECT_EQ(reread->At(3)->score, 750);
  EXPECT_EQ(reread->At(3)->level, 12);
}

// ---- The high-score screen ----

TEST_F(EndScreensTest, HighScoreRowsSlideInAlternatelyFromBothSides) {
  TableOfTen();
  FadeTo(HighScoresScreen);
  const THighScoresScreen& s = *HighScoresScreen;
  ASSERT_EQ(s.SlideLines->Count(), 10);
  // Line i waits i x 30 ms, then slides for 500 ms and rests at col1: at
  // 400 ms all ten are on their way.
  Ticks(Ms(400));
  int i = 0;
  for (const std::shared_ptr<TSlideLine>& line : *s.SlideLines) {
    const float x = line->GetX();
    if (i % 2 == 0)
      EXPECT_LT(x, float(s.col1)) << "line " << i << " comes from the left";
    else
      EXPECT_GT(x, float(s.col1)) << "line " << i << " comes from the right";
    EXPECT_FLOAT_EQ(line->GetY(), float(s.StartY + 20 * i));
    ++i;
  }
  Ticks(Ms(400));
  for (const std::shared_ptr<TSlideLine>& line : *s.SlideLines) EXPECT_FLOAT_EQ(line->GetX(), float(s.col1));
}

struct ClearCase {
  const char* name;
  int key;
  bool cleared;
};
void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.name; }

class HighScoreClearTest : public EndScreensTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(HighScoreClearTest, AsksFirst) {
  const ClearCase c = GetParam();
  TableOfTen();
  FadeTo(HighScoresScreen);
  ClickButton(*HighScoresScreen->Menu, u"clear");
  ASSERT_TRUE(HighScoresScreen->DialogYesNo);
  TicksUntil([] { return HighScoresScreen->DialogYesNo->Transitioning == 0; }, Ms(2000));
  PressKey(c.key);
  TicksUntil([] { return !HighScoresScreen->DialogYesNo; }, Ms(2000));
  ASSERT_FALSE(HighScoresScreen->DialogYesNo);

  auto reread = std::make_shared<THighScoreList>();
  reread->Create(Game->SubPath + u"quorl", 10);
  reread->Load();
  ASSERT_EQ(reread->Count(), 10);
  for (const auto& row : *reread) {
    if (c.cleared) {
      EXPECT_EQ(row->name, u"Empty");
      EXPECT_EQ(row->score, 0);
      EXPECT_EQ(row->level, 0);
    } else {
      EXPECT_NE(row->name, u"Empty");
    }
  }
  if (c.cleared) {
    // The emptied rows slide in again.
    EXPECT_FLOAT_EQ(HighScoresScreen->SlideLines->First()->GetX(), float(-HighScoresScreen->w));
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, HighScoreClearTest,
                         ::testing::Values(ClearCase{"Yes", 'Y', true}, ClearCase{"No", 'N', false}),
                         [](const ::testing::TestParamInfo<ClearCase>& p) { return std::string(p.param.name); });

// ---- The game-finished and outro screens ----

enum class Input { ClickAnywhere, ClickOK, Enter, Space, Escape };

struct ExitCase {
  const char* name;
  bool outro;  // the outro screen, else the game-finished screen
  Input input;
};
void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class WayOutTest : public EndScreensTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(WayOutTest, FadesWithTheMusicToWhereItLeads) {
  const ExitCase c = GetParam();
  const std::shared_ptr<TScreen> screen =
      c.outro ? std::static_pointer_cast<TScreen>(OutroScreen) : std::static_pointer_cast<TScreen>(GameFinishedScreen);
  FadeTo(screen);
  Ticks(Ms(3000));
  EXPECT_EQ(Game->Fading(), 0) << "it waits for the player";
  switch (c.input) {
    case Input::ClickAnywhere: ClickAt(60, 60); break;
    case Input::ClickOK: {
      std::shared_ptr<TButton> ok = screen->Menu->FindButton(u"ok");
      ASSERT_TRUE(ok);
      ClickAt(int(ok->x) + ok->w / 2, int(ok->y) + ok->h / 2);
      break;
    }
    case Input::Enter: PressKey(13); break;
    case Input::Space: PressKey(32); break;
    case Input::Escape: PressKey(27); break;
  }
  Tick();
  ASSERT_EQ(Game->Fading(), 1);
  EXPECT_EQ(Game->GameFade->Channel, Game->MusicChannel);
  const int fadeMs = c.outro ? 500 : 1500;
  EXPECT_EQ(Game->GameFade->Length, Ms(fadeMs));
  if (c.outro) {
    EXPECT_EQ(Game->DestinationTScreen, Game->ExitScreen);
    int ticks = 0;
    while (Tick() && ticks < Ms(1000)) ++ticks;
    // Escape starts its fade in the tick's key handling, before the fade's
    // own step of that tick.
    EXPECT_NEAR(ticks, Ms(fadeMs), 1) << "the program ends when the fade has ended";
  } else {
    EXPECT_EQ(Game->DestinationTScreen, std::static_pointer_cast<TScreen>(TitleScreen));
    EXPECT_NEAR(
        TicksUntil([] { return Game->CurrentTScreen == std::static_pointer_cast<TScreen>(TitleScreen); }, Ms(2000)),
        Ms(fadeMs), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WayOutTest,
    ::testing::Values(ExitCase{"FinishedClickAnywhere", false, Input::ClickAnywhere},
                      ExitCase{"FinishedClickOK", false, Input::ClickOK},
                      ExitCase{"FinishedEnter", false, Input::Enter}, ExitCase{"FinishedSpace", false, Input::Space},
                      ExitCase{"FinishedEscape", false, Input::Escape},
                      ExitCase{"OutroClick", true, Input::ClickAnywhere}, ExitCase{"OutroEnter", true, Input::Enter},
                      ExitCase{"OutroSpace", true, Input::Space}, ExitCase{"OutroEscape", true, Input::Escape}),
    [](const ::testing::TestParamInfo<ExitCase>& p) { return std::string(p.param.name); });

}  // namespace
