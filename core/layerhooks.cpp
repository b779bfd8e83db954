// The layer table and its start-up check.
// Depends on core/layerhooks.h and core/errors.h.
#include "core/layerhooks.h"

#include "core/errors.h"

// Holds the one table of function pointers through which core calls the upper layers, and checks
// that it has been filled. The check turns the given table into a list of names and flags, then
// reports unset entries in the order listed.
TLayerHooks LayerHooks;

void CheckLayerHooks(const TLayerHooks& hooks) {
  // Reducing each pointer to a flag lets one loop test hooks of different signatures. The list is
  // kept by hand: a newly required hook must be added here too, or its absence goes unreported.
  const struct {
    const char16_t* name;
    bool set;
  } needed[] = {
      {u"ShadowValues", hooks.ShadowValues != nullptr},
      {u"ParticleListCreate", hooks.ParticleListCreate != nullptr},
      {u"ParticleListManage", hooks.ParticleListManage != nullptr},
      {u"ParticleListDraw", hooks.ParticleListDraw != nullptr},
      {u"ParticleListClear", hooks.ParticleListClear != nullptr},
      {u"SpriteCreate", hooks.SpriteCreate != nullptr},
      {u"SpriteCentre", hooks.SpriteCentre != nullptr},
      {u"SpriteDraw", hooks.SpriteDraw != nullptr},
      {u"MenuManage", hooks.MenuManage != nullptr},
      {u"MenuDraw", hooks.MenuDraw != nullptr},
      {u"MenuKill", hooks.MenuKill != nullptr},
      {u"LoadingScreenProgress", hooks.LoadingScreenProgress != nullptr},
      {u"LoadingScreenDraw", hooks.LoadingScreenDraw != nullptr},
      {u"BitmapFontStringWidth", hooks.BitmapFontStringWidth != nullptr},
      {u"NameTables", hooks.NameTables != nullptr},
      {u"GameArrays", hooks.GameArrays != nullptr},
      {u"GameCreated", hooks.GameCreated != nullptr},
      {u"BuildSettings", hooks.BuildSettings != nullptr},
      {u"CreateScreens", hooks.CreateScreens != nullptr},
      {u"ShowSplashes", hooks.ShowSplashes != nullptr},
      {u"LoadGame", hooks.LoadGame != nullptr},
  };
  for (const auto& entry : needed)
    if (!entry.set) ReportError(u"Layer hook not installed: " + TString(entry.name), 1);
}
