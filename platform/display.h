// The graphics device: driver choice (OpenGL only), display modes, opening the
// window or desktop full screen with a back buffer of the requested size, and
// presenting the back buffer (with or without waiting for the vertical blank).
// Built on SDL2's window and renderer. Drawing itself is in draw.h.
//
// Two paths lead to the screen. With a hardware OpenGL driver, SDL's
// accelerated renderer draws. When OpenGL is only a software rasteriser, or
// there is no accelerated renderer at all, SDL's software renderer draws into
// a surface of the layer's own (where the layer's blend loops also draw, see
// draw.cpp), and each present copies it onto the window's own surface, which
// reaches the X server through shared memory without OpenGL in between.
// SDL_RENDER_DRIVER, when set, names the renderer and no choice is made. The
// picture and the pointer mapping are the same on both.
//
// Names: namespace platform.
#pragma once

#include <string>
#include <vector>

namespace platform {

enum class TDisplayDriver : int { Direct3D9 = 0, OpenGL = 1, DirectX7 = 2 };

struct TDisplayMode {
  int Width = 0, Height = 0, Depth = 0, Hertz = 0;
};

// Only OpenGL is offered on this system.
bool DisplayDriverOffered(TDisplayDriver d);
// False for a driver that is not offered.
bool SelectDisplayDriver(TDisplayDriver d);
TDisplayDriver SelectedDisplayDriver();

// Never empty: 640x480, 800x600, 1024x768 and the desktop size, at depths 32,
// 24 and 16, at the desktop refresh rate, plus what the system reports.
std::vector<TDisplayMode> DisplayModes();
bool DisplayModeExists(int w, int h, int depth, int hertz);  // hertz 0 = any

// depth 0: a window of w x h, centred; depth > 0: desktop full screen with the
// w x h back buffer stretched to fill the screen. Re-opening while open keeps
// the window and renderer (so textures survive). The back buffer is w x h in
// either case; the drawing state's logical resolution is reset to w x h.
bool OpenDisplay(int w, int h, int depth, int hertz);
void CloseDisplay();
bool DisplayOpen();
bool DisplayFullScreen();
int DisplayWidth();  // back buffer size (the graphics size); 0 when closed
int DisplayHeight();
int DisplayDepth();  // 0 windowed
int DisplayHertz();  // the refresh rate presents are paced to

// Shows the back buffer. sync 1: wait for the vertical blank; 0 and -1: do
// not. Either way presents are paced to the refresh rate by sleeping (not on
// the manual test clock), so no loop that presents spins. Also reads pending system events into the event queue
// (input.h), so blocking loops that present stay responsive. The back buffer keeps its content.
void Present(int sync);
// Pacing is on by default; off, presents without sync return at once (the
// frame benchmark, a fast-forward mode).
void SetFramePacing(bool on);
bool FramePacing();

enum class TPresentPath : int { Accelerated = 0, Surface = 1 };
// The surface path when OpenGL's renderer name says it is a software
// rasteriser (llvmpipe, softpipe or swrast, in any case) or SDL reports its
// renderer as software; else the accelerated one.
TPresentPath ChoosePresentPath(const std::string& openGLRenderer, bool softwareRenderer);
// The path of the open display (the surface path while none is open).
TPresentPath CurrentPresentPath();
// SDL's renderer name, with OpenGL's own renderer name after it when OpenGL
// was asked; "" while no display is open.
std::string RendererDescription();

// Desktop size and refresh rate; the rate is 60 when the system reports none.
bool DesktopSize(int& w, int& h);
int DesktopHertz();

// Counter that changes whenever the renderer is (re)created; textures built
// for an older generation are rebuilt from their pixels on use.
int RendererGeneration();

}  // namespace platform
