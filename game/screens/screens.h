// The game's screen objects: one global of each screen class, made once at
// start-up and kept for the whole run. Each screen's own source defines its
// global; the screens name each other as destinations through these.
// CreateGameScreens (screens.cpp) makes them all. Depends on core/screen.h.
#pragma once

#include <memory>

#include "core/screen.h"

class TTitleScreen;
class TGameScreen;
class TOptionsScreen;
class TInstructionsScreen;
class THighScoresScreen;
class TCreditsScreen;
class TGameOverScreen;
class TLevelCompleteScreen;
class TGameFinishedScreen;
class TLevelSelectScreen;
class TGameMenu;
class TOutroScreen;
class THintScroll;
class TBookScreen;

extern std::shared_ptr<TTitleScreen> TitleScreen;
extern std::shared_ptr<TGameScreen> GameScreen;
extern std::shared_ptr<TOptionsScreen> OptionsScreen;
extern std::shared_ptr<TInstructionsScreen> InstructionsScreen;
extern std::shared_ptr<THighScoresScreen> HighScoresScreen;
extern std::shared_ptr<TCreditsScreen> CreditsScreen;
extern std::shared_ptr<TGameOverScreen> GameOverScreen;
extern std::shared_ptr<TLevelCompleteScreen> LevelCompleteScreen;
extern std::shared_ptr<TGameFinishedScreen> GameFinishedScreen;
extern std::shared_ptr<TLevelSelectScreen> LevelSelectScreen;
extern std::shared_ptr<TGameMenu> GameMenu;
extern std::shared_ptr<TOutroScreen> OutroScreen;
extern std::shared_ptr<THintScroll> HintScroll;
extern std::shared_ptr<TBookScreen> BookScreen;

// One object of every screen class into its global, in the start-up's order.
int CreateGameScreens();
