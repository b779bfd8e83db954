// TLevelCompleteScreen: the level-complete scroll.
#include "game/screens/levelcomplete.h"

#include "toolkit/sprite.h"

std::shared_ptr<TLevelCompleteScreen> LevelCompleteScreen;

TLevelCompleteScreen::TLevelCompleteScreen() : glow(std::make_shared<TSineCounter>()) {}

int TLevelCompleteScreen::Load() { return 0; }
int TLevelCompleteScreen::Start() { return 0; }
int TLevelCompleteScreen::Kill() { return TScreen::Kill(); }
int TLevelCompleteScreen::Logic() { return 0; }
int TLevelCompleteScreen::Draw() { return 0; }
int TLevelCompleteScreen::SetEscDestination() { return 0; }
int TLevelCompleteScreen::SetSlideLines() { return 0; }
int TLevelCompleteScreen::RollUp() { return 0; }
int TLevelCompleteScreen::Show() { return 0; }
int TLevelCompleteScreen::Hide() { return 0; }
