// Player statistics: the copy to and from the profile (level kept within the
// game's levels, highest level shifted by one, wrap-safe sums), the end of
// a game, a level's statistics and totals, the clock stopping with the last
// brick or the outro, the death countdown to a lost life or a lost game, and
// the three heads-up texts.
#include "game/player.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gamefade.h"
#include "core/mousepointer.h"
#include "core/profile.h"
#include "core/screen.h"
#include "core/texthelpers.h"
#include "game/grid.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/testing.h"
#include "support/headless.h"
#include "toolkit/font.h"

namespace {

// Both sides of each picture comparison are drawn in this face, so its glyph shapes don't matter,
// only that the file exists.
const char16_t* const kFontPath = u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Stands in for the board: it counts the calls instead of starting the real sequence, so a test
// can see that Die asks for it once.
class CountingGrid : public TGameGrid {
 public:
  int NoMoreMovesStarts = 0;
  int StartNoMoreMoves() override { return ++NoMoreMovesStarts; }
};

// The player reaches the outro, the intro and the game-over screen through hooks. These free
// functions are what the hooks get, so their state sits in globals that SetUp must reset for each
// test.
int outroActive = 0, introRestarts = 0;
int OutroActive() { return outroActive; }
int IntroRestart() { return ++introRestarts; }
std::shared_ptr<TScreen> gameOverScreen;
std::shared_ptr<TScreen> GameOverScreen() { return gameOverScreen; }

class PlayerTest : public testsupport::THeadlessTest {
 protected:
  void SetUp() override {
    THeadlessTest::SetUp();
    Game = std::make_shared<TGame>();
    Game->Mouse = std::make_shared<TMousePointer>();
    Game->GameFade = std::make_shared<TGameFade>();
    Game->FixedRateLogic->Create();
    Game->FixedRateLogic->Init();
    // The upper bound for a level read from a profile: 51 comes back as 50.
    Game->MaxLevels = 50;
    Game->ProfilePath = TempFolder();
    // One Manage call then counts as one tick, which lets the tests count calls instead of time.
    Delta = 1.0f;
    outroActive = introRestarts = 0;
    gameOverScreen = std::make_shared<TScreen>();
    PlayerOutroActiveHook = OutroActive;
    PlayerIntroRestartHook = IntroRestart;
    PlayerGameOverScreenHook = GameOverScreen;
    player = TPlayer::Create();
  }
  // The hooks, Grid and Game are globals that outlive the fixture, so whatever stayed set here
  // would reach the next test.
  void TearDown() override {
    PlayerOutroActiveHook = nullptr;
    PlayerIntroRestartHook = nullptr;
    PlayerGameOverScreenHook = nullptr;
    gameOverScreen.reset();
    Grid.reset();
    Game.reset();
    THeadlessTest::TearDown();
  }
  std::shared_ptr<TPlayer> player;
};

TEST_F(PlayerTest, ReadingAProfileKeepsTheLevelWithinTheGame) {
  // The level is clamped to 1..50, but the unlocked level is only the locked one minus 1, with no
  // clamp: 99 gives 98 although the game has 50 levels.
  struct Case {
    int currentLevel, lockedLevel;
    int level, unlocked;
  } cases[] = {
      {7, 9, 7, 8},  {1, 1, 1, 0},          {50, 51, 50, 50},         {0, 2, 1, 1}, {51, 51, 50, 50},
      {-7, 2, 1, 1}, {INT_MAX, 99, 50, 98}, {3, INT_MIN, 3, INT_MAX},  // the highest level wraps instead of overflowing
  };
  for (const Case& c : cases) {
    auto p = TProfile::Create(u"Ann");
    p->CurrentLevel = c.currentLevel;
    p->LockedLevel = c.lockedLevel;
    p->Score = -40;
    p->Lives = 2;
    p->Kills = 123;
    p->TimeTaken = 4567.5;
    // With 0 the values come from the object as it stands; with 1, as in the next test, the
    // profile is first loaded from its file.
    EXPECT_EQ(player->ReadProfile(p, 0), 1);
    EXPECT_EQ(player->Level, c.level) << c.currentLevel;
    EXPECT_EQ(player->Unlocked, c.unlocked) << c.lockedLevel;
    EXPECT_EQ(player->Name, u"Ann");
    EXPECT_EQ(player->Score, -40);
    EXPECT_EQ(player->Lives, 2);
    EXPECT_EQ(player->TotalKills, 123);
    EXPECT_EQ(player->TotalTimeTaken, 4567.5);
  }
  // A time that is not a number reads as 0. Kept as it is, it would turn every later sum into NaN
  // as well.
  auto p = TProfile::Create(u"Ann");
  p->TimeTaken = std::numeric_limits<double>::quiet_NaN();
  player->ReadProfile(p, 0);
  EXPECT_EQ(player->TotalTimeTaken, 0.0);
}

TEST_F(PlayerTest, WritingAndReadingGoThroughTheFileAndLeaveTheProfileFlagsAlone) {
  auto p = TProfile::Create(u"Bob");
  p->TipsFlag = 0;
  // The player has no part in these two values; they are set here to show that writing the
  // statistics carries them along unchanged.
  p->HintsShown[4] = 1;
  player->InitStats();
  player->Name = u"Bob";
  player->Level = 13;  // level 12 won: the scroll raised both to 13
  player->Unlocked = 13;
  player->Score = 777;
  player->Lives = 1;
  player->TotalKills = 55;
  player->TotalTimeTaken = 1234.25;
  EXPECT_EQ(player->WriteProfile(p), 1);

  // A fresh object with only the name in common, so the values checked below can only have come
  // through the file.
  auto again = TProfile::Create(u"Bob");
  auto reader = TPlayer::Create();
  EXPECT_EQ(reader->ReadProfile(again, 1), 1);
  EXPECT_EQ(again->CurrentLevel, 13);
  EXPECT_EQ(again->LockedLevel, 14);
  EXPECT_EQ(again->TipsFlag, 0);
  EXPECT_EQ(again->HintsShown[4], 1);
  EXPECT_EQ(reader->Level, 13);
  EXPECT_EQ(reader->Unlocked, 13);
  EXPECT_EQ(reader->Score, 777);
  EXPECT_EQ(reader->Lives, 1);
  EXPECT_EQ(reader->TotalKills, 55);
  EXPECT_EQ(reader->TotalTimeTaken, 1234.25);

  // After the last level the profile starts over but keeps what it opened.
  EXPECT_EQ(player->ProfileGameOver(again, 1), 1);
  // Loaded into a third object to show that the reset reached the file and not just the object
  // passed in.
  auto finished = TProfile::Create(u"Bob");
  finished->Load();
  EXPECT_EQ(finished->CurrentLevel, 1);
  EXPECT_EQ(finished->LockedLevel, 14);
  EXPECT_EQ(finished->Score, 0);
  EXPECT_EQ(finished->Lives, 3);
  EXPECT_EQ(finished->Kills, 0);
  EXPECT_EQ(finished->TimeTaken, 0.0);
  EXPECT_EQ(player->Score, 777);  // the player's own fields stay
  EXPECT_EQ(player->Level, 13);

  // No profile: nothing happens.
  player->Level = 9;
  EXPECT_EQ(player->ReadProfile(nullptr, 1), 0);
  EXPECT_EQ(player->WriteProfile(nullptr), 0);
  EXPECT_EQ(player->ProfileGameOver(nullptr, 1), 0);
  EXPECT_EQ(player->Level, 9);
}

TEST_F(PlayerTest, LevelStatisticsTotalsAndTheClock) {
  // The clock asks the grid whether the target is met, so one must be in place before Manage runs.
  auto grid = std::make_shared<CountingGrid>();
  Grid = grid;
  player->InitStats();
  player->Score = 1000;
  player->NewLevelStats();
  EXPECT_EQ(player->LevelStartScore, 1000);
  player->KillsAdd(3);
  player->KillsAdd(4);
  player->Score += 250;
  Delta = 0.5f;
  // Four calls at half a tick each add up to 2.0.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(player->Manage(), 1);
  EXPECT_FLOAT_EQ(player->TimeTaken, 2.0f);
  Delta = 1.0f;
  grid->TargetMet = 1;  // the last brick is gone
  player->Manage();
  // Cleared again so that the next call shows the outro stopping the clock by itself.
  grid->TargetMet = 0;
  outroActive = 1;
  player->Manage();
  EXPECT_FLOAT_EQ(player->TimeTaken, 2.0f);
  outroActive = 0;
  player->Manage();
  EXPECT_FLOAT_EQ(player->TimeTaken, 3.0f);

  player->TotalTimeTaken = 10;
  player->UpdateTotals();
  EXPECT_EQ(player->TotalKills, 7);
  EXPECT_DOUBLE_EQ(player->TotalTimeTaken, 13.0);
  // UpdateTotals adds the level's 7 kills again, since it does not clear them: INT_MAX + 7 wraps
  // to INT_MIN + 6. Calling it twice for one level counts that level twice.
  player->TotalKills = INT_MAX;
  player->UpdateTotals();
  EXPECT_EQ(player->TotalKills, INT_MIN + 6);  // wraps, never overflows

  // A restart keeps the points of the failed attempt in the total.
  player->NewLevelStats();
  EXPECT_EQ(player->Score, 1250);
  EXPECT_EQ(player->LevelStartScore, 1250);
  EXPECT_EQ(player->Kills, 0);
  EXPECT_EQ(player->TimeTaken, 0.0f);
}

TEST_F(PlayerTest, DyingLeavesTheProfileAloneAndTheCountdownEndsInALostLifeOrGame) {
  auto grid = std::make_shared<CountingGrid>();
  Grid = grid;
  Game->CurrentProfile = TProfile::Create(u"Cy");
  Game->CurrentProfile->CurrentLevel = 8;
  Game->CurrentProfile->Score = 900;
  Game->CurrentProfile->Lives = 2;
  Game->CurrentProfile->Kills = 140;
  Game->CurrentProfile->TimeTaken = 5400;
  player->ReadProfile(Game->CurrentProfile, 0);
  player->NewLevelStats();
  // Moves the player's score to 960, so that a copy into the profile on dying would show against
  // its 900.
  player->Score += 60;

  player->Die();
  EXPECT_EQ(player->Alive, 0);
  EXPECT_EQ(player->NoChecks, 1);
  EXPECT_EQ(player->DeathAnimLength, 1000);
  EXPECT_EQ(player->DeathCounter, 1000.0f);
  EXPECT_EQ(grid->NoMoreMovesStarts, 1);
  // Whatever saves the profile next writes the last completed level's
  // progress, not zeros.
  EXPECT_EQ(Game->CurrentProfile->CurrentLevel, 8);
  EXPECT_EQ(Game->CurrentProfile->Score, 900);
  EXPECT_EQ(Game->CurrentProfile->Lives, 2);
  EXPECT_EQ(Game->CurrentProfile->Kills, 140);
  EXPECT_EQ(Game->CurrentProfile->TimeTaken, 5400.0);
  EXPECT_EQ(platform::PathKind(Game->CurrentProfile->FilePath()), platform::PATH_NONE);  // not saved

  // The counter falls by Delta, here 1, per call: 999 calls bring it from 1000 to 1, and the next
  // one ends the countdown.
  for (int i = 0; i < 999; ++i) ASSERT_EQ(player->Manage(), 1) << i;
  EXPECT_EQ(player->Manage(), -1);  // a life lost
  EXPECT_EQ(player->Lives, 1);
  EXPECT_EQ(player->Alive, 1);
  EXPECT_EQ(player->NoChecks, 0);
  EXPECT_EQ(introRestarts, 1);
  EXPECT_EQ(Game->GameFade->Active, 0);

  // With no life left the next death takes the count to -1, which means a lost game: a fade to the
  // game-over screen and no further intro restart.
  player->Lives = 0;
  player->Kills = 5;
  player->Die();
  for (int i = 0; i < 999; ++i) player->Manage();
  EXPECT_EQ(player->Manage(), -1);  // the game lost
  EXPECT_EQ(player->Lives, -1);
  EXPECT_EQ(Game->GameFade->Active, 1);
  EXPECT_EQ(Game->GameFade->Out, 1);
  EXPECT_EQ(Game->GameFade->Length, 300);
  EXPECT_EQ(Game->DestinationTScreen, gameOverScreen);
  // The 140 kills read from the profile plus the 5 of this level: losing the game also adds the
  // level to the totals.
  EXPECT_EQ(player->TotalKills, 145);
  EXPECT_EQ(introRestarts, 1);

  // A restart clears a countdown that is still running.
  player->Die();
  player->NewLevelStats();
  EXPECT_EQ(player->DeathCounter, 0.0f);
  EXPECT_EQ(player->Manage(), 1);
}

// The heads-up texts drawn as the framework draws a shadowed text.
class PlayerDrawTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    OpenTestDisplay();
    FontLarge = platform::LoadFontFile(kFontPath, 40);
    FontMedium = platform::LoadFontFile(kFontPath, 31);
    ASSERT_TRUE(FontLarge && FontMedium) << "DejaVuSans missing";
  }
  void TearDown() override {
    FontLarge.reset();
    FontMedium.reset();
    PlayerTest::TearDown();
  }
  static std::shared_ptr<platform::TPixmap> Frame() { return platform::test::ReadBackBuffer(0, 0, 800, 600); }
  // The frame of `text` drawn at (x, y) in that font and shadow.
  static std::shared_ptr<platform::TPixmap> Expected(const std::shared_ptr<platform::TFontFace>& font, float sx,
                                                     float sy, float alpha, const TString& text, float x, float y) {
    // Wipes the back buffer, so the player's own drawing must be captured before this is called.
    platform::Clear();
    platform::SetBlendMode(platform::BLEND_ALPHA);
    platform::SetCurrentFont(font);
    SetTextShadow(sx, sy, alpha);
    DrawTextLeft(text, x, y, 1, 0);
    // The shadowed text may leave another alpha behind; the next case has to start opaque.
    platform::SetAlpha(1.0f);
    return Frame();
  }
  // Equal frames with something drawn in them.
  static bool Same(const platform::TPixmap& a, const platform::TPixmap& b) {
    // Two empty frames would be equal too, so at least one pixel must differ from the corner,
    // which the texts do not reach.
    bool drawn = false;
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 800; ++x) {
        if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
        if (a.Pixel(x, y) != a.Pixel(0, 0)) drawn = true;
      }
    }
    return drawn;
  }
};

TEST_F(PlayerDrawTest, ScoreLevelAndTimeTexts) {
  // The score shown is the level's own, 1370 - 1000 = 370, padded to six digits. Levels come in
  // groups of five: 12 is the second of the third group, "3 - 2". Time runs at 200 ticks a second,
  // rounded down: 199 is still 0:00, and 150000 / 200 = 750 s gives 12:30. Minutes go on past 59.
  struct Case {
    const char* what;
    int score, startScore, level;
    float ticks;
    const char16_t* text;
  } cases[] = {
      {"score", 1370, 1000, 1, 0, u"000370"},
      {"score after a restart", 1370, 1370, 1, 0, u"000000"},
      {"level", 0, 0, 12, 0, u"3 - 2"},
      {"level 50", 0, 0, 50, 0, u"10 - 5"},
      {"first second", 0, 0, 1, 199, u"0:00"},
      {"seven seconds", 0, 0, 1, 1400, u"0:07"},
      {"minutes unpadded", 0, 0, 1, 150000, u"12:30"},
      {"over an hour", 0, 0, 1, 900000, u"75:00"},
  };
  for (const Case& c : cases) {
    player->Score = c.score;
    player->LevelStartScore = c.startScore;
    player->Level = c.level;
    player->TimeTaken = c.ticks;
    // Widened to a TString so that the start of the label can choose the draw method; a label
    // starting with neither "score" nor "level" counts as a time.
    const TString what(c.what, c.what + std::char_traits<char>::length(c.what));
    std::shared_ptr<platform::TPixmap> expected;
    platform::Clear();
    if (what.rfind(u"score", 0) == 0) {
      player->ScoreDraw(300, 100);
      auto got = Frame();
      // The score lands 20 left of and 24 above the point passed in; the level is shifted by 15
      // and 22, the time by 10 and 22.
      expected = Expected(FontLarge, 1.5f, 1.5f, 0.4f, c.text, 280, 76);
      EXPECT_TRUE(Same(*got, *expected)) << c.what;
    } else if (what.rfind(u"level", 0) == 0) {
      player->LevelDraw(300, 100);
      auto got = Frame();
      expected = Expected(FontMedium, 1, 1, 0.6f, c.text, 285, 78);
      EXPECT_TRUE(Same(*got, *expected)) << c.what;
    } else {
      player->TimeDraw(300, 100);
      auto got = Frame();
      expected = Expected(FontMedium, 1, 1, 0.6f, c.text, 290, 78);
      EXPECT_TRUE(Same(*got, *expected)) << c.what;
    }
  }
}

}  // namespace
