// TScreen, the base class of every screen (background picture, title
// picture, menu, the life-cycle operations from ImageLoad to SpecificKeys),
// and TExitScreen, the screen whose choice ends the program. The toolkit's
// sprite and menu are only forward-declared: what a screen does with them
// goes through the layer table (core/layerhooks.h; an unset entry is
// skipped). Depends on platform images and drawing, core/game.h, core
// errors, helpers, pointer and the layer table.
#pragma once

#include <memory>

#include "platform/image.h"
#include "platform/string.h"

class TSprite;
class TMenu;

class TScreen : public std::enable_shared_from_this<TScreen> {
 public:
  TScreen() = default;
  virtual ~TScreen() = default;

  std::shared_ptr<platform::TImage> Image;
  std::shared_ptr<TSprite> Header;
  TString Ext = u".png";
  std::shared_ptr<TMenu> Menu;
  TString name;
  int StopKill = 0;  // 1: the screen keeps its resources when it is left
  int StopInit = 0;  // 1: the next start is CoreStart only
  std::shared_ptr<TScreen> Destination;

  // Background Game.ImagePath + file; fatal when it cannot be loaded.
  virtual int ImageLoad(const TString& file, int flags, int precache);
  // Title sprite of Game.ImagePath + file + Ext, centred handle, at (x, y).
  virtual int HeaderLoad(const TString& file, float x, float y, int precache);
  virtual int PreStart();
  virtual int ResetStops();
  virtual int Load();
  virtual int Start();
  // Makes this the current screen and starts it with clean input and timing.
  virtual int CoreStart();
  virtual int PostFadeIn();
  virtual int PostFadeOut();
  virtual int Kill();
  virtual int Logic();
  virtual int Draw();
  // Sets Game.DestinationTScreen for Escape; returns the fade time in ms (0:
  // DefaultFadeTime).
  virtual int SetEscDestination();
  virtual int SpecificKeys();
};

// Choosing it as the destination ends the program.
class TExitScreen : public TScreen {};
