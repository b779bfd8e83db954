// TScreen's base operations. Depends on core/game.h, core/screen.h, core
// errors, helpers, images, pointer, timing, the layer table and platform
// drawing.
#include "core/screen.h"

#include "core/drawhelpers.h"
#include "core/errors.h"
#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gameimage.h"
#include "core/layerhooks.h"
#include "core/mousepointer.h"
#include "core/systemhelpers.h"
#include "platform/draw.h"

// Carries a screen through loading, starting, running, drawing and release. PreStart leads to
// CoreStart either through Load and Start or directly, and CoreStart makes the screen current.
// Logic and Draw then work with whatever picture, title and menu exist, and Kill lets them go. A
// screen must be owned by a shared_ptr before it starts, because CoreStart calls shared_from_this.
int TScreen::ImageLoad(const TString& file, int flags, int precache) {
  // Filtered when the logical screen is scaled onto the real one.
  if (Game->UsingVirtualResolution == 1) flags = 2;
  Image = LoadImageSafe(Game->ImagePath + file, flags);
  Image->SetHandle(0, 0);
  if (precache == 1) PrecacheImage(Image);
  return 1;
}

int TScreen::HeaderLoad(const TString& file, float x, float y, int precache) {
  std::shared_ptr<TGameImage> picture = TGameImage::Create(Game->ImagePath + file + Ext, -1, 1);
  Header = LayerHooks.SpriteCreate ? LayerHooks.SpriteCreate(picture, x, y) : nullptr;
  if (precache == 1) picture->Precache();
  return 1;
}

int TScreen::PreStart() {
  // The short way also skips what Start does: the pointer is not switched on and IgnoreEscapeKey
  // keeps its value.
  if (StopInit == 1) return CoreStart();
  Load();
  return Start();
}

int TScreen::ResetStops() {
  StopKill = 0;
  StopInit = 0;
  return 1;
}

int TScreen::Load() { return 1; }

int TScreen::Start() {
  if (Game->Mouse) Game->Mouse->On();
  Game->IgnoreEscapeKey = 0;
  return CoreStart();
}

int TScreen::CoreStart() {
  Game->CurrentTScreen = shared_from_this();
  // The buttons take their mouse-over state silently.
  if (Menu && LayerHooks.MenuManage) LayerHooks.MenuManage(*Menu, 0, 0, 1);
  // Flushed after the menu's silent pass, so that the key or click that led here does not also act
  // on this screen.
  FlushInput();
  if (Game->Mouse) Game->Mouse->ClearButtons();
  if (Game->FixedRateLogic) Game->FixedRateLogic->Init();
  return 1;
}

int TScreen::PostFadeIn() { return 1; }
int TScreen::PostFadeOut() { return 1; }

int TScreen::Kill() {
  Image.reset();
  Header.reset();
  if (Menu) {
    // The hook needs a living menu, so it runs before the reference is dropped. A second Kill
    // finds Menu null and does nothing.
    if (LayerHooks.MenuKill) LayerHooks.MenuKill(*Menu);
    Menu.reset();
  }
  return 1;
}

int TScreen::Logic() {
  if (Menu && LayerHooks.MenuManage) LayerHooks.MenuManage(*Menu, 0, 0, 0);
  return 1;
}

int TScreen::Draw() {
  if (Image) {
    // Drawn back to front: the background without blending, then the title blended over it, then
    // the menu.
    platform::SetBlendMode(platform::BLEND_SOLID);
    platform::DrawImage(*Image, 0, 0, 0);
  } else {
    platform::Clear();
  }
  if (Header && LayerHooks.SpriteDraw) {
    platform::SetBlendMode(platform::BLEND_ALPHA);
    LayerHooks.SpriteDraw(*Header);
  }
  if (Menu && LayerHooks.MenuDraw) LayerHooks.MenuDraw(*Menu, 0, 0);
  return 1;
}

int TScreen::SetEscDestination() {
  Game->DestinationTScreen = Game->ExitScreen;
  return 0;
}

int TScreen::SpecificKeys() { return 1; }
