// THintScroll: the hint pages.
#include "game/screens/hintscroll.h"

std::shared_ptr<THintScroll> HintScroll;

int THintScroll::Kill() { return TScreen::Kill(); }
int THintScroll::Logic() { return 0; }
int THintScroll::Draw() { return 0; }
int THintScroll::LoadSpecial(const TString&, int) { return 0; }
int THintScroll::SetText() { return 0; }
int THintScroll::RollUp() { return 0; }
int THintScroll::Show(int) { return 0; }
int THintScroll::Hide() { return 0; }
