// Program entry: runs the framework's start-up with the game's own steps and
// then the main loop, which ends only through the exit routine.
// Depends on core/startup.h and the toolkit's hook installers.
#include "core/startup.h"
#include "toolkit/loadingscreen.h"
#include "toolkit/sprite.h"

namespace {

int InstallHooks() {
  InstallToolkitHooks();
  InstallScreenHooks();
  return 0;
}

}  // namespace

int main() {
  TStartupSteps steps;
  steps.GameCreated = InstallHooks;
  // The game's parts add their steps here as they are written: the name and
  // gem tables, the game arrays, InitBuildSettings, the screen objects, the
  // splash pictures, LoadGame and EndProgram.
  return ProgramMain(steps);
}
