// TGameMenu: the pause menu.
#include "game/screens/gamemenu.h"

std::shared_ptr<TGameMenu> GameMenu;

int TGameMenu::Load() { return 0; }
int TGameMenu::Kill() { return TScreen::Kill(); }
int TGameMenu::Logic() { return 1; }
int TGameMenu::Draw() { return 0; }
int TGameMenu::Show(int) { return 0; }
int TGameMenu::Hide() { return 0; }
