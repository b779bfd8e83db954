// TGameOverScreen (global GameOverScreen) closes a lost game: the profile's
// game is reset and saved, the game's totals slide in (TGameTotals) and, when
// the score earns a place in the high-score table, THighScoreEntry asks for
// the name to put there. OK adds the row and leads to the title; Escape
// leaves without adding it. Depends on core (screen, game, high scores,
// profile, audio), the toolkit's slide lines, menu and text input, the
// player's statistics and the title screen.
#pragma once

#include <memory>

#include "core/screen.h"
#include "game/screens/screens.h"
#include "toolkit/slideline.h"

class TMenu;
class TTextInput;

class THighScoreEntry {
 public:
  THighScoreEntry();
  virtual ~THighScoreEntry() = default;

  std::shared_ptr<TTextInput> InputName;
  int HighScore = 0;  // 1: the player's score earns a place in the table
  std::shared_ptr<TMenu> Menu;
  int TopY = 330;
  int Added = 0;  // the row went into the table

  // With a qualifying score the name field is active and the menu's OK
  // button leaves Space to the field.
  static std::shared_ptr<THighScoreEntry> Create(const std::shared_ptr<TMenu>& menu);
  virtual int Manage();
  virtual int Finish();
  // Adds the row once, when the score qualifies.
  virtual int FinishAndAdd();
  // Drops the last row, inserts the player's and saves the table.
  virtual int AddToHighScores();
  virtual int Draw();
  virtual int Active();
};

// The three sliding rows "Total Score", "Total Kills" and "Total Time".
class TGameTotals : public TSlideLineList {
 public:
  int gap = 40;
  int lines = 3;
  int h = 0;
  int StartY = 150;
  int w = 0;
  int col1 = 0;
  int col2 = 0;
  int colgap = 50;

  static std::shared_ptr<TGameTotals> Create();
  int Draw() override;
  virtual int SetSlideLines();
  // The block in the middle of the screen; the rows follow StartY.
  virtual int CentreVert();
};

class TGameOverScreen : public TScreen {
 public:
  std::shared_ptr<THighScoreEntry> High;
  std::shared_ptr<TGameTotals> GameTotals;

  int Load() override;
  int Start() override;
  int Kill() override;
  int Logic() override;
  int Draw() override;
  int SetEscDestination() override;
};
