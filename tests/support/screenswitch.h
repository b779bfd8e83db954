// Ticks of the main loop until the screen switches, for the tests of the
// toolkit's and the game's screens. Header-only: it needs core.
#pragma once

#include <memory>

#include "core/game.h"
#include "core/screen.h"

namespace testsupport {

// Main-loop ticks until the current screen is another one, or the program
// would end, at most limit; the ticks run.
inline int TicksUntilSwitch(int limit = 1000) {
  const std::shared_ptr<TScreen> from = Game->CurrentTScreen;
  int ticks = 0;
  while (Game->CurrentTScreen == from && ticks < limit) {
    if (Game->LogicWrapper() == -1) break;
    ++ticks;
  }
  return ticks;
}

}  // namespace testsupport
