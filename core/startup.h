// The program's start-up sequence and main loop (ProgramMain), with the steps
// that the game supplies as hooks, and the framework's own exit routine.
// Depends on core/game.h and the core modules that the start-up creates.
#pragma once

#include "core/game.h"

// Steps the game fills in; an unset step is skipped.
struct TStartupSteps {
  TGameHook NameTables = nullptr;     // date names and the gem class's tables
  TGameHook GameArrays = nullptr;     // the game's global arrays and lists
  TGameHook GameCreated = nullptr;    // right after Game is made: the toolkit's hooks
  TGameHook BuildSettings = nullptr;  // the game's fixed settings, saved
  TGameHook CreateScreens = nullptr;  // one object of each screen class
  TGameHook ShowSplashes = nullptr;   // the start-up pictures
  TGameHook LoadGame = nullptr;       // everything behind the loading screen
  // The exit routine; must end the process. Unset: FrameworkEndProgram.
  TGameHook EndProgram = nullptr;
};

// Runs the start-up and then the main loop; returns only if the exit
// routine does not end the process.
int ProgramMain(const TStartupSteps& steps);

// Loads the start-up fonts from FontFolder; a missing font is fatal.
int LoadStartupFonts();

// Opens the display on the logical screen; from then on failures show in the
// game's own box. The system pointer is hidden when the framework draws its
// own.
int OpenStartupDisplay();

// The clean end: "GoodExit.dat", the system pointer shown, Game.Kill, exit
// code 0.
[[noreturn]] void FrameworkEndProgram();
