// TGameScreen: loading a chapter, starting and restarting levels, the level's
// tick behind its overlays, the end of a won level, giving up and the
// keyboard shortcuts.
#include "game/screens/gamescreen.h"

#include "game/player.h"
#include "toolkit/counter.h"

std::shared_ptr<TGameScreen> GameScreen;

const int ChapterMusic[10] = {3, 2, 1, 4, 3, 5, 2, 1, 4, 3};

TGameScreen::TGameScreen() : Player(TPlayer::Create()), GaugeFillDelay(std::make_shared<TCounterList>()) {}

int TGameScreen::Load() { return 0; }
int TGameScreen::Start() { return TScreen::Start(); }
int TGameScreen::CoreStart() { return TScreen::CoreStart(); }
int TGameScreen::Kill() { return TScreen::Kill(); }
int TGameScreen::Logic() { return 1; }
int TGameScreen::SetEscDestination() { return 0; }
int TGameScreen::SpecificKeys() { return 1; }
int TGameScreen::GameStart() { return 0; }
int TGameScreen::LevelStart() { return 0; }
int TGameScreen::ClearLists() { return 0; }
int TGameScreen::ClearCounters() { return 0; }
int TGameScreen::ClearParticles() { return 0; }
int TGameScreen::StartSound() { return 0; }
int TGameScreen::KillGameObjects() { return 0; }
int TGameScreen::GetChapter() { return 1; }
int TGameScreen::GetSubLevel() { return 1; }
int TGameScreen::IntroCheck() { return 0; }
int TGameScreen::LevelCheck() { return 0; }
int TGameScreen::NextLevel() { return 0; }
int TGameScreen::NextLevelManage() { return 0; }
int TGameScreen::NextLevelEnd() { return 0; }
int TGameScreen::Quit() { return 0; }
int TGameScreen::RestartLevel() { return 0; }
int TGameScreen::LevelChange(int) { return 0; }
int TGameScreen::LevelLoad() { return 0; }
int TGameScreen::FillGrid() { return 0; }
int TGameScreen::TestGrid() { return 0; }
int TGameScreen::MakeTestGem(int, int, int) { return 0; }
