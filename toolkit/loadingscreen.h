// TLoadingScreen (Game.LoadingScreen): the screen shown while the game loads
// its resources, with a progress bar and, once loading has finished, a
// click-here button; a click (or Enter, Space) fades to its Destination.
// Also the start-up's entry points LoadingScreenPrepare and LoadingScreenShow.
// Depends on core (game, screen, fade, images, errors, pointer, keys,
// helpers), platform drawing and the toolkit's loading bar, button, menu and
// font.
#pragma once

#include <memory>

#include "core/screen.h"
#include "platform/image.h"
#include "platform/string.h"

class TLoadingBar;
class TButton;

class TLoadingScreen : public TScreen {
 public:
  TLoadingScreen();

  std::shared_ptr<TLoadingBar> LoadingBar;
  std::shared_ptr<TButton> ClickHereButton;  // shown once loading has finished
  int Finished = 0;
  std::shared_ptr<platform::TImage> LoadingTextImage;  // centred on (LoadingX, LoadingY)
  int LoadingX = 0, LoadingY = 0;
  int DrawLoadingTextImage2 = 0;
  std::shared_ptr<platform::TImage> LoadingTextImage2;
  // Called at the end of Draw and Kill when set.
  int (*CustomDrawFunction)() = nullptr;
  int (*CustomKillFunction)() = nullptr;
  int EscapeCloses = 1;  // 0: Escape acts as a click on the button
  int FadeMusic = 0;     // 1: the music fades with the screen when leaving

  int Start() override;
  int Kill() override;
  int Logic() override;
  int Draw() override;

  // Background, bar (with its optional "empty" and "final" pictures) and the
  // loading picture, all from Game.ImagePath; stops the music.
  virtual int SpecialLoad(const TString& background, const TString& bar, const TString& text);
  virtual int SetSteps(int n);
  // An OK button centred at height y.
  virtual int SetClickHereButton(const TString& image, const TString& mouseOverImage, const TString& mouseOverSound,
                                 const TString& clickSound, int y);
  // Mode 1 (used while other screens load) clears, draws the loading picture
  // when music is on, draws the pointer and presents.
  virtual int DrawLoading(int mode);
  virtual int Progress();
};

// Sets up the game's loading screen: "loadingscreen.jpg", "LoadingBar.png"
// and "Localised/loading.png"; the bar centred at y 530 in mode 1 with the
// given number of steps; the loading picture at y 480; the click-here button
// ("Localised/clickhere", "buttonMO", "buttonClick") at y 534 with its
// shadow; draws it once; destination as given. Each loaded resource is then
// followed by Game.MoveBar.
void LoadingScreenPrepare(const std::shared_ptr<TScreen>& destination, int steps);
// Makes the loading screen current (after the last MoveBar).
void LoadingScreenShow();
