// Program entry: runs the framework's start-up with the game's own steps and
// then the main loop, which ends only through the exit routine.
// Depends on core/startup.h, core/datetime.h, the profile and screenshot
// hooks, the toolkit's hook installers and splashes, and the game's loading
// and effects modules.
#include "core/datetime.h"
#include "core/profile.h"
#include "core/screenshot.h"
#include "core/startup.h"
#include "game/effects.h"
#include "game/gameloading.h"
#include "game/screens/screens.h"
#include "toolkit/debugpanelprinter.h"
#include "toolkit/loadingscreen.h"
#include "toolkit/splash.h"
#include "toolkit/sprite.h"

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

int InstallHooks() {
  InstallToolkitHooks();
  InstallScreenHooks();
  InstallDebugPanelPrinter();
  InstallProfileHooks();
  InstallScreenshotHook();
  return 0;
}

}  // namespace

int main() {
  TStartupSteps steps;
  steps.NameTables = BuildNameTables;
  steps.GameArrays = BuildGameArrays;
  steps.GameCreated = InstallHooks;
  steps.BuildSettings = InitBuildSettings;
  steps.CreateScreens = CreateGameScreens;
  steps.ShowSplashes = ShowStartupSplashes;
  steps.LoadGame = LoadGame;
  steps.EndProgram = EndProgram;
  return ProgramMain(steps);
}
