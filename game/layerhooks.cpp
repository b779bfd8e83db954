// The game's entries of the layer table. Depends on core/layerhooks.h,
// core/datetime.h, core/game.h, the game's loading, effects and screens, and
// the toolkit's loading screen and splashes.
#include "game/layerhooks.h"

#include <memory>

#include "core/datetime.h"
#include "core/game.h"
#include "game/effects.h"
#include "game/gameloading.h"
#include "game/screens/screens.h"
#include "toolkit/loadingscreen.h"
#include "toolkit/splash.h"

namespace {

// The gem class's tables are static arrays, empty from the start; only the
// date names need filling.
int BuildNameTables() { return BuildDateTimeNames(); }

// The key tables and the board's arrays are static and start as zeros; the
// particle lists are the ones made here.
int BuildGameArrays() {
  CreateParticleLists();
  return 0;
}

}  // namespace

int CreateLoadingScreen() {
  Game->LoadingScreen = std::make_shared<TLoadingScreen>();
  return 0;
}

void InstallGameLayer(TLayerHooks& hooks) {
  hooks.NameTables = BuildNameTables;
  hooks.GameArrays = BuildGameArrays;
  hooks.GameCreated = CreateLoadingScreen;
  hooks.BuildSettings = InitBuildSettings;
  hooks.CreateScreens = CreateGameScreens;
  hooks.ShowSplashes = ShowStartupSplashes;
  hooks.LoadGame = LoadGame;
  hooks.EndProgram = EndProgram;
}
