// The game's part of the layer table: the start-up's steps, from the name
// tables to the exit routine. Depends on core/layerhooks.h.
#pragma once

#include "core/layerhooks.h"

// Fills the game's entries of the table; makes no object.
void InstallGameLayer(TLayerHooks& hooks);

// The start-up step right after Game is made: the loading screen, which core
// holds but cannot make.
int CreateLoadingScreen();
