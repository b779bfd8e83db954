// The debug panel's printer: installs into the core's panel hook a printer
// that writes the lines with a text cursor (TTextCursor), shadowed text using
// an opaque one-pixel text shadow. Depends on core/debugvar.h,
// toolkit/textinput.h and toolkit/font.h.
#pragma once

// Later calls do nothing more.
void InstallDebugPanelPrinter();
