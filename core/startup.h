// The program's start-up sequence and main loop (ProgramMain), whose steps
// the game lends through the layer table, and the framework's own exit
// routine. Depends on core/game.h, core/layerhooks.h and the core modules
// that the start-up creates.
#pragma once

#include "core/game.h"

// Checks the layer table (a missing entry is fatal), runs the start-up with
// the table's steps and then the main loop; returns only if the exit routine
// does not end the process.
int ProgramMain();

// Loads the start-up fonts from FontFolder; a missing font is fatal.
int LoadStartupFonts();

// Opens the display on the logical screen; from then on failures show in the
// game's own box. The system pointer is hidden when the framework draws its
// own.
int OpenStartupDisplay();

// The clean end: "GoodExit.dat", the system pointer shown, Game.Kill, exit
// code 0.
[[noreturn]] void FrameworkEndProgram();
