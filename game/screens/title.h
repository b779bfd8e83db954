// TTitleScreen, the game's main menu (global TitleScreen): the title picture
// and music, the change-player, play, options and exit buttons, the version
// text, a welcome line with the player's name and drifting fireflies. On the
// very first start, with no profile yet, it asks for the player's name before
// the menu can be used; F1 opens the instructions, Escape ends the program.
// Depends on core (screen, game, fade, profile, text table, audio, keys),
// the toolkit's menu, labels, particles, dialogs, text-entry dialog and
// player manager, the loading screen, and the game's loading callbacks, story
// book and options screen.
#pragma once

#include <memory>

#include "core/screen.h"
#include "game/screens/screens.h"

class TDialogTextInput;
class TLabel;
class TPlayerManager;

class TTitleScreen : public TScreen {
 public:
  float x = 0;
  float y = 0;
  float radius = 100;
  // The first start's name prompt, from its creation until a name is taken.
  std::shared_ptr<TDialogTextInput> EnterName;
  // None while no profile is loaded.
  std::shared_ptr<TLabel> Welcome;
  // While the player manager is open.
  std::shared_ptr<TPlayerManager> PlayerManager;

  // Reloads picture and menu (not after the loading screen, whose loader did
  // it) and starts the screen; music restarts only when coming from play.
  int PreStart() override;
  int Kill() override;
  int Logic() override;
  int Draw() override;

  // Picture, menu and (music non-zero) the title music; first 1 also looks
  // for a profile.
  virtual int SpecialLoad(int first, int music);
  // An existing profile is loaded; with none, the name prompt is made.
  virtual int PromptForName();
  virtual int SetupPrompt();
  // 1 when a welcome line for the current profile was made.
  virtual int SetupWelcome();
  virtual int SpecialStart(int music);
  virtual int ShowPlayerManager();
  virtual int FirefliesManage();
  virtual int FireflyCreate();
  virtual int DrawWelcome();
};

extern std::shared_ptr<TTitleScreen> TitleScreen;
