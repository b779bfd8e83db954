// The window routines of opening the display: centring, the minimise and
// maximise boxes, the window icon, the desktop resolution and the display
// mode query. Depends on platform (system, display).
#pragma once

#include "platform/string.h"

void CentreWindow(int window);
void AddMinimizeBox(int window);
void AddMaximizeBox(int window);
// Linux programs carry no icon: a picture shipped beside the program is used
// when there is one.
void SetWindowIconFromExe(const TString& programPath, int window);
// 1, or -1 when the desktop cannot be asked.
int GetDesktopResolution(int& width, int& height);
int GraphicsModeExists(int width, int height, int depth, int hertz);
