// The play fixture itself: the game loads and a level can be entered.
#include "game/playfixture.h"

namespace {

using PlayFixtureTest = testsupport::TPlayTest;

TEST_F(PlayFixtureTest, LoadsTheGameAndMakesEveryScreen) {
  EXPECT_EQ(Game->CurrentTScreen, Game->LoadingScreen);
  for (const std::shared_ptr<TScreen>& s : std::initializer_list<std::shared_ptr<TScreen>>{
           TitleScreen, GameScreen, OptionsScreen, InstructionsScreen, HighScoresScreen, CreditsScreen, GameOverScreen,
           LevelCompleteScreen, GameFinishedScreen, LevelSelectScreen, GameMenu, OutroScreen, HintScroll, BookScreen})
    EXPECT_TRUE(s);
}

}  // namespace
