// TGameScreen's drawing: the frame's order, the heads-up display, the brick
// road and the status pictures and texts.
#include "game/screens/gamescreen.h"

int TGameScreen::Draw() { return 0; }
float TGameScreen::GetHUDY() { return 0; }
int TGameScreen::HUDDraw() { return 0; }
int TGameScreen::BrickRoadDraw() { return 0; }
int TGameScreen::StatusTextDraw() { return 0; }
