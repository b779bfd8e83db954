// The debug panel's printer: writes the lines with a text cursor
// (TTextCursor), shadowed text using an opaque one-pixel text shadow; the
// layer table's DebugPanelPrint. Depends on toolkit/textinput.h and
// toolkit/font.h.
#pragma once

#include <vector>

#include "platform/string.h"

// Prints the lines from (x, y), gap pixels apart, shadowed when shadow is 1.
int PrintDebugPanel(const std::vector<TString>& lines, int x, int y, int gap, int shadow);
