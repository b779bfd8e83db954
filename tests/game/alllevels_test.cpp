// Every shipped level played to its end by the automatic player through the
// game's own code: the real in-game screen on the real data, main-loop ticks
// on the manual clock, the fixture's seeded generator, moves made only by
// mouse presses on cells, the first-time hint pages closed by a click. A
// level must reach the level-complete scroll within the tick bound after at
// most three restarts (no move left), with its progress saved; the scroll
// then leads on by two clicks. One test per level, so they run in parallel.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "core/profile.h"
#include "game/autoplayer.h"
#include "game/player.h"
#include "game/playfixture.h"
#include "toolkit/animation.h"

namespace {

using testsupport::TAutoPlayer;
using testsupport::TLevelRun;

// 25 minutes of play at 200 ticks a second.
constexpr int TICK_LIMIT = 300000;
constexpr int MAX_RESTARTS = 3;

class AllLevelsTest : public testsupport::TPlayTest, public ::testing::WithParamInterface<int> {
 protected:
  // The game begun as the title begins it, then the in-game screen reached
  // as the story book reaches it: a fade-out to it and the screen switch.
  void StartLevel() {
    EnterLevel();
    ASSERT_TRUE(Grid);
  }
  // Waits until the level-complete scroll has unrolled (or rolled up), then
  // clicks once in the middle of the screen.
  void ClickScrollWhenStill(TAutoPlayer& player) {
    for (int i = 0; LevelCompleteScreen->Unroll && LevelCompleteScreen->Unroll->Active && i < 1000; ++i) player.Tick();
    testsupport::Inject(platform::TEventKind::MouseMove, 0, ScreenWidth / 2, ScreenHeight / 2);
    testsupport::Inject(platform::TEventKind::MouseDown, 1, ScreenWidth / 2, ScreenHeight / 2);
    player.Tick();
    testsupport::Inject(platform::TEventKind::MouseUp, 1, ScreenWidth / 2, ScreenHeight / 2);
    player.Tick();
  }
};

TEST_P(AllLevelsTest, IsWonByTheAutomaticPlayer) {
  const int level = GetParam();
  const TString name = u"Auto";
  MakePlayer(name, level);
  ASSERT_FALSE(HasFatalFailure());
  StartLevel();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(GameScreen->Player->Level, level);

  TAutoPlayer player(TICK_LIMIT);
  const TLevelRun run = player.Play(level);
  std::string pages;
  for (const std::string& p : run.Pages) pages += (pages.empty() ? "" : " ") + p;
  std::printf(
      "[autoplay] level %2d: %s after %6d ticks, %4d moves (%d swaps, %d bonus clicks, %d tools), %d restarts, "
      "pages: %s\n",
      level, run.Won ? "won" : "NOT WON", run.Ticks, run.Moves(), run.Swaps, run.BonusClicks, run.ToolUses,
      run.Restarts, pages.c_str());
  for (const std::string& r : run.Refusals) ADD_FAILURE() << "level " << level << ": " << r;
  ASSERT_TRUE(run.Won) << "level " << level << ": " << run.Failure
                       << " (bricks and armour left: " << (Grid ? Grid->Gold : -1) << ")";
  EXPECT_LE(run.Restarts, MAX_RESTARTS) << "level " << level;
  ASSERT_TRUE(Grid);
  EXPECT_EQ(Grid->Gold, 0) << "the level ended with layers left";
  // Levels 1 to 8 open with the page of what they introduce.
  static const char* const firstPages[8] = {"lion", "key", "fireball", "axe", "tornado", "doubleaxe", "star", "vines"};
  if (level <= 8) {
    ASSERT_FALSE(run.Pages.empty()) << "level " << level << " showed no page";
    EXPECT_EQ(run.Pages.front(), firstPages[level - 1]);
  }

  // The progress is saved as the scroll opens: the next level, or after the
  // last one the profile back at level 1 with the game finished.
  const int next = level < 50 ? level + 1 : 1;
  EXPECT_EQ(LevelCompleteScreen->GameFinished, level == 50 ? 1 : 0);
  EXPECT_EQ(Game->CurrentProfile->CurrentLevel, next);
  auto saved = TProfile::Create(name);
  ASSERT_TRUE(saved->Load());
  EXPECT_EQ(saved->CurrentLevel, next);
  EXPECT_GE(saved->LockedLevel, level < 50 ? level + 2 : 1);

  // A click rolls the scroll up, the next one leads on.
  ClickScrollWhenStill(player);
  for (int i = 0; LevelCompleteScreen->Active == 1 && i < 1000; ++i) player.Tick();
  ASSERT_EQ(LevelCompleteScreen->Active, 2);
  ClickScrollWhenStill(player);
  const std::shared_ptr<TScreen> after = level < 50 ? std::static_pointer_cast<TScreen>(LevelSelectScreen)
                                                    : std::static_pointer_cast<TScreen>(GameFinishedScreen);
  for (int i = 0; Game->CurrentTScreen != after && i < 1000; ++i) player.Tick();
  EXPECT_EQ(Game->CurrentTScreen, after);
}

INSTANTIATE_TEST_SUITE_P(Shipped, AllLevelsTest, ::testing::Range(1, 51),
                         [](const ::testing::TestParamInfo<int>& i) { return "Level" + std::to_string(i.param); });

}  // namespace
