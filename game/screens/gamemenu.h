// TGameMenu (global GameMenu): the in-game pause menu, a parchment scroll with
// the buttons "resume", "options", "help" and "saveandexit" that unrolls over
// the dimmed level on the "Menu" button or Escape and rolls up again. It is
// never the current screen: the in-game screen runs its Logic and Draw and
// loads its assets. While it is open the level stands still.
// Depends on core (screen, game, fade, audio, banks, pointer, keys, profile),
// the toolkit's animation, menu and buttons, the parchment drawing and the
// screens it leads to.
#pragma once

#include <memory>

#include "core/screen.h"
#include "game/screens/screens.h"

class TAnimation;
class TGameImage;
class TGameSound;

class TGameMenu : public TScreen {
 public:
  int Active = 0;                               // 1 from Show until the roll-up has finished
  int MouseState = 0;                           // the framework's pointer was on when the menu opened
  std::shared_ptr<TGameSound> ActivateSound;    // "buttonclick"
  std::shared_ptr<TGameSound> DeactivateSound;  // stays empty
  std::shared_ptr<TAnimation> FadeIn;           // the unroll, 375 ms
  std::shared_ptr<TAnimation> FadeOut;          // the roll-up, 375 ms
  int QuitFlag = 0;                             // set as the roll-up ends: the level is given up
  std::shared_ptr<TGameImage> ScrollTop, ScrollBottom;

  int Load() override;
  int Kill() override;
  // 1 nothing special; 2 opened in this tick; 3 asked to close in this tick;
  // 0 while the roll-up runs and in the tick it ends.
  int Logic() override;
  // 0 while inactive.
  int Draw() override;

  virtual int Show(int playSound);
  virtual int Hide();
};
