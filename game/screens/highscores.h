// THighScoresScreen (global HighScoresScreen): the ten rows of the game's
// high-score table sliding in one after another, alternately from the left
// and the right, with an OK button back to the title and a "clear" button
// that asks before emptying the table. Depends on core (screen, game, high
// scores), the toolkit's slide lines, menu and dialogs, and the title screen.
#pragma once

#include <memory>

#include "core/screen.h"
#include "game/screens/screens.h"

class TSlideLineList;
class TDialogYesNo;

class THighScoresScreen : public TScreen {
 public:
  std::shared_ptr<TSlideLineList> SlideLines;
  int StartY = 200;
  int col1 = 80;   // x of the names
  int col2 = 600;  // right edge of the scores
  int col3 = 720;  // right edge of the levels
  int w = 0;
  int height = 0;
  // The clear-table question while it is open.
  std::shared_ptr<TDialogYesNo> DialogYesNo;

  int Load() override;
  int Kill() override;
  int Logic() override;
  int Draw() override;
  int SetEscDestination() override;

  // One line per row of the table, each carrying its row; started.
  virtual int SetSlideLines();
  // Ten "Empty" rows, saved, sliding in again.
  virtual int ClearHighScores();
};
