// TLayerHooks: everything core reaches upward through, in one table. Core
// holds toolkit objects (sprites, menus, the loading screen, particle lists,
// shadows, bitmap fonts) that it may not include, and the start-up runs the
// game's own steps; the table lends both. The toolkit fills its part with
// InstallToolkitLayer (toolkit/layerhooks.h), the game its part with
// InstallGameLayer (game/layerhooks.h), both called by the program's entry
// before ProgramMain, which checks the table first. Core callers still treat
// an unset entry as absent, so core runs without the upper layers (its tests
// do). Depends on platform/string.h.
#pragma once

#include <memory>
#include <vector>

#include "platform/string.h"

class TBitmapFont;
class TGameImage;
class TLoadingScreen;
class TMenu;
class TParticleList;
class TShadow;
class TSprite;

struct TLayerHooks {
  // ---- Filled by the toolkit ----
  // A shadow's offset and opacity; 0 when it draws nothing.
  int (*ShadowValues)(const TShadow& shadow, float& x, float& y, float& alpha) = nullptr;
  // The pointer's trail list: made by the pointer's constructor, then managed,
  // drawn and cleared with it.
  std::shared_ptr<TParticleList> (*ParticleListCreate)() = nullptr;
  void (*ParticleListManage)(TParticleList& list) = nullptr;
  void (*ParticleListDraw)(TParticleList& list) = nullptr;
  void (*ParticleListClear)(TParticleList& list) = nullptr;
  // A new sprite of the image at (x, y); a centred handle and a place; a draw.
  // The screens' title pictures and the pause picture.
  std::shared_ptr<TSprite> (*SpriteCreate)(const std::shared_ptr<TGameImage>& image, float x, float y) = nullptr;
  void (*SpriteCentre)(TSprite& sprite, float x, float y) = nullptr;
  void (*SpriteDraw)(TSprite& sprite) = nullptr;
  // A screen's menu: Manage (ManageNoSound when noSound is 1), Draw, Kill.
  int (*MenuManage)(TMenu& menu, float offX, float offY, int noSound) = nullptr;
  void (*MenuDraw)(TMenu& menu, float offX, float offY) = nullptr;
  void (*MenuKill)(TMenu& menu) = nullptr;
  // The loading screen's Progress and Draw, for TGame.MoveBar.
  int (*LoadingScreenProgress)(TLoadingScreen& screen) = nullptr;
  int (*LoadingScreenDraw)(TLoadingScreen& screen) = nullptr;
  // A bitmap font's width of the text, for the word wrap.
  int (*BitmapFontStringWidth)(const TBitmapFont& font, const TString& text) = nullptr;
  // Prints the debug panel's lines from (x, y), gap pixels apart, shadowed
  // when shadow is 1. Optional: unset, the panel draws the lines itself.
  int (*DebugPanelPrint)(const std::vector<TString>& lines, int x, int y, int gap, int shadow) = nullptr;

  // ---- Filled by the game: the start-up's steps, in the order run ----
  int (*NameTables)() = nullptr;     // date names and the gem class's tables
  int (*GameArrays)() = nullptr;     // the game's global arrays and lists
  int (*GameCreated)() = nullptr;    // right after Game is made: the loading screen
  int (*BuildSettings)() = nullptr;  // the game's fixed settings, saved
  int (*CreateScreens)() = nullptr;  // one object of each screen class
  int (*ShowSplashes)() = nullptr;   // the start-up pictures
  int (*LoadGame)() = nullptr;       // everything behind the loading screen
  // The exit routine; must end the process. Optional: unset,
  // FrameworkEndProgram.
  int (*EndProgram)() = nullptr;
};

// The one table core reads.
extern TLayerHooks LayerHooks;

// Reports the first entry the program needs that is unset, by name, as a
// fatal error (exit code 1). Every entry but the two optional ones is needed.
void CheckLayerHooks(const TLayerHooks& hooks);
