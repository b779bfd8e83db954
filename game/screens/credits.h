// TCreditsScreen: the page of who made the game, under the "Credits" heading
// on the open book; OK or Escape goes back to the options screen. The role
// titles come from the text table, the names are fixed texts here.
// Depends on core (screen, game, text table) and the toolkit's menu and text
// drawing.
#pragma once

#include <memory>
#include <vector>

#include "core/screen.h"
#include "game/screens/screens.h"
#include "platform/string.h"

class TCreditsScreen : public TScreen {
 public:
  int Load() override;
  int Logic() override;
  int Draw() override;
  int SetEscDestination() override;
};

// The credit lines below the heading in drawing order, each role's title
// from the text table with ": " and its name, ending with the testers'
// title and their names.
std::vector<TString> CreditLines();
