// Window routines over the platform's own window.
// Depends on platform (system, display).
#include "core/windowhelpers.h"

#include "platform/display.h"
#include "platform/system.h"

void CentreWindow(int window) {
  if (window != 0 && window == platform::OwnWindowHandle()) platform::CentreOwnWindow();
}

void AddMinimizeBox(int window) {
  if (window != 0 && window == platform::OwnWindowHandle()) platform::AddMinimiseBox();
}

// The window manager decides on a maximise box; nothing calls this.
void AddMaximizeBox(int) {}

void SetWindowIconFromExe(const TString& programPath, int window) {
  if (window != 0) platform::SetWindowIconFrom(programPath);
}

int GetDesktopResolution(int& width, int& height) {
  int w = 0, h = 0;
  if (!platform::DesktopSize(w, h)) return -1;
  width = w;
  height = h;
  return 1;
}

int GraphicsModeExists(int width, int height, int depth, int hertz) {
  for (const auto& m : platform::DisplayModes()) {
    if (m.Width == width && m.Height == height && m.Depth == depth && m.Hertz == hertz) return 1;
  }
  return 0;
}
