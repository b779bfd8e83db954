// TInstructionsScreen: the instructions and their demonstrations.
#include "game/screens/instructions.h"

std::shared_ptr<TInstructionsScreen> InstructionsScreen;

int TInstructionsScreen::Load() { return 0; }
int TInstructionsScreen::Start() { return TScreen::Start(); }
int TInstructionsScreen::Kill() { return TScreen::Kill(); }
int TInstructionsScreen::Logic() { return 0; }
int TInstructionsScreen::Draw() { return 0; }
int TInstructionsScreen::SetEscDestination() { return 0; }
int TInstructionsScreen::ManageMunchkins() { return 0; }
int TInstructionsScreen::Close() { return 0; }
int TInstructionsScreen::OutputText(int, int) { return 0; }
int TInstructionsScreen::DrawCells(int, int, int) { return 0; }
int TInstructionsScreen::DrawRing(int, int) { return 0; }
int TInstructionsScreen::MakeMunchkin(int, int, int) { return 0; }
