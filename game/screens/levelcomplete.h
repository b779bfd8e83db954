// TLevelCompleteScreen (global LevelCompleteScreen): the parchment scroll that
// unrolls when a level is won. Opening it advances the player's progress and
// saves the profile; it shows the level and its score, matches and time,
// rolls up on a click, Escape or OK, then waits for one more click on the
// pulsing "click" prompt and fades to the level-selection map, or after the
// last level to the game-finished screen. It is never the current screen:
// the in-game screen runs its Logic and Draw.
// Depends on core (screen, game, fade, audio, banks, pointer, keys, text
// table, profile, timing), the toolkit's sprite, animation, menu, buttons,
// slide lines and text drawing, the player, the parchment drawing and the
// screens it leads to.
#pragma once

#include <memory>

#include "core/screen.h"
#include "game/screens/screens.h"

class TAnimation;
class TGameImage;
class TGameSound;
class TSineCounter;
class TSlideLineList;

class TLevelCompleteScreen : public TScreen {
 public:
  TLevelCompleteScreen();

  std::shared_ptr<TSlideLineList> SlideLines;  // laid out, never run or drawn
  int GameFinished = 0;                        // the completed level was the last one
  int gap = 40;                                // between two statistics rows
  int lines = 3;
  int h = 0;
  int StartY = 0;
  int w = 0;
  int col1 = 0;  // x of the labels
  int col2 = 0;  // x of the values
  int colgap = 25;
  int HeaderY = 50;
  int Active = 0;  // 0 hidden, 1 shown, 2 rolled up and waiting for the last click
  std::shared_ptr<TGameImage> ClickImage;
  std::shared_ptr<TSineCounter> glow;
  std::shared_ptr<TAnimation> Unroll;
  std::shared_ptr<TGameImage> ScrollTop, ScrollBottom;
  std::shared_ptr<TGameSound> ActivateSound, DeactivateSound;
  int Chapter = 0, SubLevel = 0;  // of the completed level

  int Load() override;
  // The progress: the next level, the highest reached, the profile saved.
  int Start() override;
  int Kill() override;
  int Logic() override;
  int Draw() override;
  int SetEscDestination() override;

  virtual int SetSlideLines();
  virtual int RollUp();
  virtual int Show();
  virtual int Hide();
};
