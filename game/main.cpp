// Program entry: the toolkit and the game fill the layer table, then the
// framework's start-up runs with it and enters the main loop, which ends
// only through the exit routine. Filled before Game is made, so that the
// objects core makes of the toolkit's classes (the pointer's trail list)
// exist from the start. Depends on core/layerhooks.h, core/startup.h and
// the toolkit's and the game's layer functions.
#include "core/layerhooks.h"
#include "core/startup.h"
#include "game/layerhooks.h"
#include "toolkit/layerhooks.h"

int main() {
  InstallToolkitLayer(LayerHooks);
  InstallGameLayer(LayerHooks);
  return ProgramMain();
}
