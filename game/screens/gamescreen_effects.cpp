// TGameScreen's munchkins, diagonal gauge and hint reminder.
#include "game/screens/gamescreen.h"

int TGameScreen::ManageMunchkins() { return 0; }
int TGameScreen::HUDEffects() { return 0; }
int TGameScreen::GaugeFull() { return 0; }
int TGameScreen::XDraw(float) { return 0; }
int TGameScreen::DiagonalTextDraw() { return 0; }
