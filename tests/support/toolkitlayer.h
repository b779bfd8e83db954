// The toolkit's part of the layer table for fixtures whose Game already
// exists, shared by the toolkit's, the game's and the data's tests.
// Header-only: it needs core and the toolkit.
#pragma once

#include <memory>

#include "core/game.h"
#include "core/layerhooks.h"
#include "core/mousepointer.h"
#include "toolkit/layerhooks.h"
#include "toolkit/loadingscreen.h"
#include "toolkit/particle.h"

namespace testsupport {

// Fills the toolkit's entries, then gives Game what the program has by the
// time its screens run: the pointer's trail list (the program's pointer is
// made after the table is filled) and the loading screen.
inline void InstallToolkitLayerAfterGame() {
  InstallToolkitLayer(LayerHooks);
  if (Game->Mouse && !Game->Mouse->ParticleList) Game->Mouse->ParticleList = LayerHooks.ParticleListCreate();
  if (!Game->LoadingScreen) Game->LoadingScreen = std::make_shared<TLoadingScreen>();
}

}  // namespace testsupport
