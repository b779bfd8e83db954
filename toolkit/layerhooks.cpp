// The toolkit's entries of the layer table, each a thin call into the
// toolkit class core holds. Depends on core/layerhooks.h and the toolkit's
// sprite, particle, menu, loading screen, bitmap font and debug panel
// printer.
#include "toolkit/layerhooks.h"

#include "toolkit/bitmapfont.h"
#include "toolkit/debugpanelprinter.h"
#include "toolkit/loadingscreen.h"
#include "toolkit/menu.h"
#include "toolkit/particle.h"
#include "toolkit/sprite.h"

void InstallToolkitLayer(TLayerHooks& hooks) {
  hooks.ShadowValues = [](const TShadow& s, float& x, float& y, float& alpha) {
    x = s.X;
    y = s.Y;
    alpha = s.Alpha;
    return 1;
  };
  hooks.ParticleListCreate = []() { return TParticleList::Create(); };
  hooks.ParticleListManage = [](TParticleList& l) { l.Manage(); };
  hooks.ParticleListDraw = [](TParticleList& l) { l.Draw(); };
  hooks.ParticleListClear = [](TParticleList& l) { l.Clear(); };
  hooks.SpriteCreate = [](const std::shared_ptr<TGameImage>& image, float x, float y) {
    return TSprite::Create(image, x, y);
  };
  hooks.SpriteCentre = [](TSprite& s, float x, float y) {
    if (s.image) s.image->MidHandle(1);
    s.SetPosition(x, y);
  };
  hooks.SpriteDraw = [](TSprite& s) { s.Draw(); };
  hooks.MenuManage = [](TMenu& menu, float offX, float offY, int noSound) {
    return noSound == 1 ? menu.ManageNoSound(offX, offY) : menu.Manage(offX, offY);
  };
  hooks.MenuDraw = [](TMenu& menu, float offX, float offY) { menu.Draw(offX, offY); };
  hooks.MenuKill = [](TMenu& menu) { menu.Kill(); };
  hooks.LoadingScreenProgress = [](TLoadingScreen& screen) { return screen.Progress(); };
  hooks.LoadingScreenDraw = [](TLoadingScreen& screen) { return screen.Draw(); };
  hooks.BitmapFontStringWidth = BitmapFontWrapWidth;
  hooks.DebugPanelPrint = PrintDebugPanel;
}
