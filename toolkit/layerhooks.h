// The toolkit's part of the layer table: what core reaches of the toolkit
// (shadows, the pointer's trail list, sprites, menus, the loading screen,
// bitmap font widths, the debug panel's printer). Depends on
// core/layerhooks.h.
#pragma once

#include "core/layerhooks.h"

// Fills the toolkit's entries of the table; makes no object.
void InstallToolkitLayer(TLayerHooks& hooks);
