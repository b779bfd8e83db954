// TOutroScreen (global OutroScreen): a closing picture with a pulsing "click"
// sign at the bottom; a click or key ends the program. Depends on core
// (screen, game, banks, fade) and the toolkit's sine counter.
#pragma once

#include <memory>

#include "core/screen.h"
#include "game/screens/screens.h"

class TGameImage;
class TSineCounter;

class TOutroScreen : public TScreen {
 public:
  TOutroScreen();

  std::shared_ptr<TGameImage> ClickImage;
  std::shared_ptr<TSineCounter> glow;  // the pulse of the "click" sign

  int Load() override;
  int Start() override;
  int Logic() override;
  int Draw() override;
  int SetEscDestination() override;
};
