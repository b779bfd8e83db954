// TScreen's base operations and the screen hooks (unset until the toolkit
// installs them). Depends on core/game.h, core/screen.h, core errors, helpers,
// images, pointer, timing, toolkit hooks and platform drawing.
#include "core/screen.h"

#include "core/drawhelpers.h"
#include "core/errors.h"
#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gameimage.h"
#include "core/mousepointer.h"
#include "core/systemhelpers.h"
#include "core/toolkithooks.h"
#include "platform/draw.h"

int (*MenuManageHook)(TMenu&, float, float, int) = nullptr;
void (*MenuDrawHook)(TMenu&, float, float) = nullptr;
void (*MenuKillHook)(TMenu&) = nullptr;
int (*LoadingScreenProgressHook)(TLoadingScreen&) = nullptr;
int (*LoadingScreenDrawHook)(TLoadingScreen&) = nullptr;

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
  Header = SpriteCreateHook ? SpriteCreateHook(picture, x, y) : nullptr;
  if (precache == 1) picture->Precache();
  return 1;
}

int TScreen::PreStart() {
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
  if (Menu && MenuManageHook) MenuManageHook(*Menu, 0, 0, 1);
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
    if (MenuKillHook) MenuKillHook(*Menu);
    Menu.reset();
  }
  return 1;
}

int TScreen::Logic() {
  if (Menu && MenuManageHook) MenuManageHook(*Menu, 0, 0, 0);
  return 1;
}

int TScreen::Draw() {
  if (Image) {
    platform::SetBlendMode(platform::BLEND_SOLID);
    platform::DrawImage(*Image, 0, 0, 0);
  } else {
    platform::Clear();
  }
  if (Header && SpriteDrawHook) {
    platform::SetBlendMode(platform::BLEND_ALPHA);
    SpriteDrawHook(*Header);
  }
  if (Menu && MenuDrawHook) MenuDrawHook(*Menu, 0, 0);
  return 1;
}

int TScreen::SetEscDestination() {
  Game->DestinationTScreen = Game->ExitScreen;
  return 0;
}

int TScreen::SpecificKeys() { return 1; }
