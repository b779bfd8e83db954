// TGameFinishedScreen (global GameFinishedScreen): the end of the story after
// the last level, two texts of the text table on the open book under their
// own music; a click, Enter, Space, OK or Escape fades slowly to the title.
// Depends on core (screen, game, text table, audio, pointer), the toolkit's
// menu and text drawing, the game-over screen's classes and the title screen.
#pragma once

#include <memory>

#include "core/screen.h"
#include "game/screens/screens.h"

class THighScoreEntry;
class TGameTotals;

class TGameFinishedScreen : public TScreen {
 public:
  // Never made by this screen; dropped when it is left.
  std::shared_ptr<THighScoreEntry> High;
  std::shared_ptr<TGameTotals> GameTotals;
  int PageWidth = 340;  // length of the rule

  int Load() override;
  int Start() override;
  int Kill() override;
  int Logic() override;
  int Draw() override;
  int SetEscDestination() override;

  // The slow fade to the title screen, taking the music with it.
  virtual int Close();
};
