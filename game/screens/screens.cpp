// CreateGameScreens: one object of every screen class, made as the start-up
// makes them. Depends on every screen's header.
#include "game/screens/screens.h"

#include "game/screens/book.h"
#include "game/screens/credits.h"
#include "game/screens/gamefinished.h"
#include "game/screens/gamemenu.h"
#include "game/screens/gameover.h"
#include "game/screens/gamescreen.h"
#include "game/screens/highscores.h"
#include "game/screens/hintscroll.h"
#include "game/screens/instructions.h"
#include "game/screens/levelcomplete.h"
#include "game/screens/levelselect.h"
#include "game/screens/options.h"
#include "game/screens/outro.h"
#include "game/screens/title.h"

// Fills the global screen pointers one after another, so a constructor that reads another screen's
// global finds it set only if its line stands higher; a second call would put new objects in place
// of the old.
int CreateGameScreens() {
  TitleScreen = std::make_shared<TTitleScreen>();
  GameScreen = std::make_shared<TGameScreen>();
  // The options screen reads CreditsScreen only when its credits button is clicked, so it can be
  // made before that global is set.
  OptionsScreen = std::make_shared<TOptionsScreen>();
  InstructionsScreen = std::make_shared<TInstructionsScreen>();
  HighScoresScreen = std::make_shared<THighScoresScreen>();
  CreditsScreen = std::make_shared<TCreditsScreen>();
  GameOverScreen = std::make_shared<TGameOverScreen>();
  LevelCompleteScreen = std::make_shared<TLevelCompleteScreen>();
  GameFinishedScreen = std::make_shared<TGameFinishedScreen>();
  LevelSelectScreen = std::make_shared<TLevelSelectScreen>();
  GameMenu = std::make_shared<TGameMenu>();
  // The constructor makes only the pulse counter; ClickImage stays null until Load looks it up in
  // ImageBank.
  OutroScreen = std::make_shared<TOutroScreen>();
  HintScroll = std::make_shared<THintScroll>();
  BookScreen = std::make_shared<TBookScreen>();
  // A failed allocation throws from make_shared, so 0 is no error code.
  return 0;
}
