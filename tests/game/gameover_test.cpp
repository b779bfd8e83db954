// The game-over screen on the real data: the name prompt only for a score
// that reaches the table's last row, Enter or OK adding the row exactly once,
// Space typing a blank, Escape leaving without a row, the profile's game
// reset on arrival, and the totals block centred when no name is asked for.
#include "game/screens/gameover.h"

#include <gtest/gtest.h>

#include "core/game.h"
#include "core/gamefade.h"
#include "core/highscorelist.h"
#include "core/keys.h"
#include "core/profile.h"
#include "core/startup.h"
#include "game/player.h"
#include "game/screens/gamescreen.h"
#include "game/screens/title.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "support/realdata.h"
#include "toolkit/button.h"
#include "toolkit/font.h"
#include "toolkit/loadingscreen.h"
#include "toolkit/menu.h"
#include "toolkit/sprite.h"
#include "toolkit/textinput.h"

namespace {

class GameOverTest : public testsupport::TRealDataScreenTest {
 protected:
  void SetUp() override {
    TRealDataScreenTest::SetUp();
    if (HasFatalFailure()) return;
    platform::MakeFolder(Game->ProfilePath, true);
    Game->HighScores->Create(TempFolder() + u"scores", 10);
    Game->HighScores->Zero(10);
    for (int i = 0; i < 10; ++i) Game->HighScores->Remove(Game->HighScores->Last());
    for (int i = 0; i < 10; ++i) Game->HighScores->Add(u"row" + platform::IntToText(i), 1000 - i * 100, 10 - i);
    TitleScreen = std::make_shared<TTitleScreen>();
    GameOverScreen = std::make_shared<TGameOverScreen>();
    // A game lost at level 7 with the last row's score; the profile has
    // already lost the attempt's score in memory, the player has not.
    Game->CurrentProfile = TProfile::Create(u"Ann");
    Game->CurrentProfile->Score = 0;
    Game->CurrentProfile->CurrentLevel = 7;
    GameScreen = std::make_shared<TGameScreen>();
    GameScreen->Player->Score = 100;
    GameScreen->Player->Level = 7;
  }
  void TearDown() override {
    GameOverScreen.reset();
    GameScreen.reset();
    TitleScreen.reset();
    TRealDataScreenTest::TearDown();
  }
  std::vector<TString> Names() {
    std::vector<TString> names;
    for (const auto& row : *Game->HighScores) names.push_back(row->name);
    return names;
  }
  void Type(const char16_t* text) {
    for (const char16_t* c = text; *c; ++c) {
      QueueCharOwn(*c);
      GameOverScreen->Logic();
    }
  }
};

TEST_F(GameOverTest, AScoreReachingTheLastRowQualifiesOneBelowDoesNot) {
  struct Case {
    int score;
    int expected;
  };
  for (Case c : {Case{100, 1}, Case{99, 0}, Case{5000, 1}}) {
    GameScreen->Player->Score = c.score;
    GameOverScreen->Load();
    EXPECT_EQ(GameOverScreen->High->HighScore, c.expected) << c.score;
    EXPECT_EQ(GameOverScreen->High->Active(), c.expected) << c.score;
    std::shared_ptr<TButton> ok = GameOverScreen->Menu->FindButton(u"ok");
    EXPECT_EQ(ok->OKButtonUseSpace, c.expected == 1 ? 0 : 1);
    const TGameTotals& t = *GameOverScreen->GameTotals;
    EXPECT_EQ(t.h, 120);
    EXPECT_EQ(t.StartY, c.expected == 1 ? 150 : (ScreenHeight - 120) / 2);
    GameOverScreen->Kill();
    FlushInput();
  }
}

TEST_F(GameOverTest, EnterAddsTheRowOnceAndSpaceTypesABlank) {
  GameOverScreen->PreStart();
  // Arrival resets the profile's game; the totals keep the score.
  EXPECT_EQ(Game->CurrentProfile->Score, 0);
  EXPECT_EQ(Game->CurrentProfile->CurrentLevel, 1);
  EXPECT_EQ(GameScreen->Player->Score, 100);
  ASSERT_EQ(GameOverScreen->High->Active(), 1);
  Type(u"Jo Ko");
  EXPECT_EQ(GameOverScreen->High->InputName->Text, u"Jo Ko");
  EXPECT_FALSE(Game->GameFade->Active);
  QueueCharOwn(u'\r');
  HitKey(platform::key::ENTER);
  GameOverScreen->Logic();
  EXPECT_EQ(Game->DestinationTScreen, TitleScreen);
  EXPECT_EQ(Game->BlockKeys, 0);
  // A further OK adds nothing.
  GameOverScreen->High->FinishAndAdd();
  ASSERT_EQ(Game->HighScores->Count(), 10);
  const std::vector<TString> expected = {u"row0", u"row1", u"row2", u"row3", u"row4",
                                         u"row5", u"row6", u"row7", u"row8", u"Jo Ko"};
  EXPECT_EQ(Names(), expected);
  EXPECT_EQ(Game->HighScores->Last()->score, 100);
  EXPECT_EQ(Game->HighScores->Last()->level, 7);
  // The table was saved.
  auto reread = std::make_shared<THighScoreList>();
  reread->Create(TempFolder() + u"scores", 10);
  reread->Load();
  EXPECT_EQ(reread->Last()->name, u"Jo Ko");
}

TEST_F(GameOverTest, EscapeLeavesWithoutAddingTheRow) {
  GameOverScreen->PreStart();
  Type(u"Jo");
  EXPECT_EQ(GameOverScreen->SetEscDestination(), 0);
  EXPECT_EQ(Game->DestinationTScreen, TitleScreen);
  QueueCharOwn(27);
  HitKey(platform::key::ESCAPE);
  GameOverScreen->Logic();
  EXPECT_EQ(GameOverScreen->High->Active(), 1);
  EXPECT_EQ(Names().back(), u"row9");
}

TEST_F(GameOverTest, TotalsShowWholeSecondsAndSlideInFromTheLeft) {
  std::shared_ptr<TPlayer> player = GameScreen->Player;
  player->TotalTimeTaken = 399;  // ticks of 5 ms: 1.995 s
  auto totals = TGameTotals::Create();
  ASSERT_EQ(totals->Count(), 3);
  EXPECT_EQ(totals->col1, (ScreenWidth - totals->w) / 2);
  for (const auto& line : *totals) {
    EXPECT_EQ(line->GetX(), float(-totals->w));
    EXPECT_EQ(line->TotalPhases, 3);
  }
  EXPECT_EQ(totals->Draw(), 0);
}

// The time comes from the profile file, which may hold any finite double:
// whole seconds beyond the 64-bit range show its nearest end. The block is
// compared with its rows drawn as they should read once they rest.
TEST_F(GameOverTest, TotalTimeBeyondTheRangeShowsItsNearestEnd) {
  struct Case {
    double ticks;
    const char16_t* shown;
  } cases[] = {
      {399, u"1"},
      {1e30, u"9223372036854775807"},
      {-1e30, u"-9223372036854775808"},
  };
  GameScreen->Player->TotalKills = 42;
  for (const Case& c : cases) {
    GameScreen->Player->TotalTimeTaken = c.ticks;
    auto totals = TGameTotals::Create();
    const auto last = totals->Last();
    ASSERT_TRUE(last);
    for (int i = 0; i < 10000 && last->Active != 0; ++i) totals->Manage();
    ASSERT_EQ(last->Active, 0);
    platform::Clear();
    totals->Draw();
    const auto drawn = platform::test::ReadBackBuffer(0, 0, ScreenWidth, ScreenHeight);
    platform::Clear();
    platform::SetCurrentFont(FontLarge);
    platform::SetBlendMode(platform::BLEND_ALPHA);
    SetTextShadow(3, 3, 0.4f);
    const TString rows[3][2] = {{u"Total Score", u"100"}, {u"Total Kills", u"42"}, {u"Total Time", c.shown}};
    for (int i = 0; i < 3; ++i) {
      const float y = float(totals->StartY + i * totals->gap);
      platform::SetColour(255, 255, 0);
      DrawTextLeft(rows[i][0], float(totals->col1), y, 1, 1);
      platform::SetColour(0, 255, 255);
      DrawTextLeft(rows[i][1], float(totals->col2), y, 1, 1);
    }
    platform::SetColour(255, 255, 255);
    const auto expected = platform::test::ReadBackBuffer(0, 0, ScreenWidth, ScreenHeight);
    int differing = 0;
    for (int y = 0; y < drawn->Height(); ++y)
      for (int x = 0; x < drawn->Width(); ++x) differing += drawn->Pixel(x, y) != expected->Pixel(x, y);
    EXPECT_EQ(differing, 0) << platform::ToUtf8(c.shown);
  }
}

}  // namespace
