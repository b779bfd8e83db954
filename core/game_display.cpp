// TGame's display methods: graphics driver choice with its fallbacks, the
// window or full-screen mode that fits the desktop, the mapping of the
// 800 x 600 logical screen onto it, and the display switches.
// Depends on core/errors.h, core/systeminfo.h, core/systemhelpers.h,
// core/windowhelpers.h, core/color.h, core/mousepointer.h,
// core/fixedratelogic.h and platform (display, drawing, input, system).
#include <cmath>
#include <iterator>

#include "core/color.h"
#include "core/errors.h"
#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/mousepointer.h"
#include "core/systemhelpers.h"
#include "core/systeminfo.h"
#include "core/texthelpers.h"
#include "core/windowhelpers.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/system.h"

namespace {

using platform::TDisplayDriver;

// Opens the game's display and maps the logical screen onto it. GraphicsCreate picks a driver,
// falls back to the other kind if needed, chooses a size that fits the desktop and opens full
// screen or a window. DoSetVirtualResolution then sets the viewport and origin and leaves the
// offsets and ratios that DoMoveMouse uses to turn logical into display coordinates. The switches
// change one setting, rebuild what depends on it, and then save the settings and restart the frame
// timing.
bool DirectXOffered() {
  return platform::DisplayDriverOffered(TDisplayDriver::Direct3D9) ||
         platform::DisplayDriverOffered(TDisplayDriver::DirectX7);
}

// Ends the process, so callers need no code for going on without a display.
[[noreturn]] void DisplayFatal(const TString& message) {
  // The display may not be usable for the game's own box.
  ErrorsInGameBox = 0;
  ReportError(message, 1);
  platform::EndProcess(FATAL_EXIT_CODE);
}

void ResetTiming(TFixedRateLogic& t) {
  t.Init();
  t.HistoryClear();
}

}  // namespace

int TGame::GraphicsCreate(int forceDX7) {
  // Remembered so that ToggleFullScreen and SetDriver can rebuild the display with the same
  // choice.
  AlwaysForceDX7 = forceDX7;
  if (platform::DisplayModes().empty()) DisplayFatal(u"No 3D Hardware Found (could not count graphics modes.)");
  DriverDX7 = 0;
  DriverDX9 = 0;
  const bool openGL = platform::DisplayDriverOffered(TDisplayDriver::OpenGL);
  if (Driver == 0) {
    if (DirectXOffered()) {
      const TString version = GetDirectXVersion();
      const TString major = TextBefore(version, u".");
      // The part before the first point is what counts, so 6.1 is refused as 6.
      if (major == u"1" || major == u"2" || major == u"3" || major == u"5" || major == u"6") {
        DisplayFatal(u"Sorry, you need DirectX V7.0 or higher!");
      }
      DirectXVersion = version;
      SetDXDriver(forceDX7);
    } else if (openGL) {
      platform::SelectDisplayDriver(TDisplayDriver::OpenGL);
      // Falling back changes Driver and saves it, so the setting names the driver really in use.
      Driver = 1;
      IniUpdate(1);
    } else {
      DisplayFatal(u"No DirectX or OpenGL 3D Drivers Found!");
    }
  } else {
    if (openGL) {
      platform::SelectDisplayDriver(TDisplayDriver::OpenGL);
    } else if (DirectXOffered()) {
      SetDXDriver(forceDX7);
      Driver = 0;
      IniUpdate(1);
    } else {
      DisplayFatal(u"No DirectX or OpenGL 3D Drivers Found!");
    }
  }

  // Read once, before the first display is opened; later the game's own full-screen mode could be
  // reported as the desktop.
  if (FirstTime == 1) {
    FirstTime = 0;
    DesktopRefreshRate = DirectXOffered() ? platform::DesktopHertz() : 60;
    GetDesktopResolution(DesktopWidth, DesktopHeight);
  }

  static const int kSizes[][2] = {{1024, 768}, {800, 600}, {640, 480}};
  WindowWidth = ScreenWidth;
  WindowHeight = ScreenHeight;
  // A window has to leave 70 pixels of the desktop height free, while full screen may use all of
  // it.
  const int available = DesktopHeight - (FullScreen == 1 ? 0 : 30 + 40);
  size_t row = 0;
  // Tests the height alone. A 600 pixel desktop leaves 530 for a window, so a 600 high screen
  // passes over 768 and 600 and ends at 640 x 480. Below 480 the table runs out and the game ends.
  while (available < WindowHeight) {
    if (row == std::size(kSizes)) {
      DisplayFatal(u"Cannot find a suitable resolution. Desktop Resolution= " + platform::IntToText(DesktopWidth) +
                   u"x" + platform::IntToText(DesktopHeight));
    }
    WindowWidth = kSizes[row][0];
    WindowHeight = kSizes[row][1];
    ++row;
  }

  if (FullScreen == 1) {
    bool opened = false;
    // Tries the deepest colour first; a mode must both exist and open before it is accepted.
    for (int depth : {32, 24, 16}) {
      if (platform::DisplayModeExists(WindowWidth, WindowHeight, depth, 0) &&
          platform::OpenDisplay(WindowWidth, WindowHeight, depth, Hertz)) {
        Depth = depth;
        opened = true;
        break;
      }
    }
    if (opened) {
      DoSetVirtualResolution();
      WindowHandle = GetActiveWindowSafe();
    } else {
      // Makes ToggleFullScreen refuse from now on, and FullScreen at 0 leads into the windowed
      // branch below.
      ForceWindowedMode = 1;
      FullScreen = 0;
    }
  }
  if (FullScreen == 0) {
    if (!platform::OpenDisplay(WindowWidth, WindowHeight, 0, DesktopRefreshRate)) {
      DisplayFatal(u"Cannot create Windowed Mode at " + platform::IntToText(ScreenWidth) + u"x" +
                   platform::IntToText(ScreenHeight) + u" " + platform::IntToText(DesktopRefreshRate) + u"Hz");
    }
    Depth = 0;
    // Has to follow OpenDisplay, because it reads the size of the opened display.
    DoSetVirtualResolution();
    WindowHandle = GetActiveWindowSafe();
    CentreWindow(WindowHandle);
    SetWindowCoords();
    SetClientCoords();
    AddMinimizeBox(WindowHandle);
  }

  UseEventInput();
  SetPriority();
  GameRefreshRate = DirectXOffered() ? platform::DisplayHertz() : -1;
  SetWindowIconFromExe(platform::ProgramPath(), WindowHandle);
  // Black is the default for the first call; a colour chosen since then is kept and applied again
  // to the new display.
  if (!ClsColor) ClsColor = TColor::Create(0, 0, 0, 1.0f);
  platform::SetClearColour(ClsColor->R, ClsColor->G, ClsColor->B);
  // Until the pointer moves no event tells where it is.
  platform::QueueSystemPointer();
  return 0;
}

int TGame::DoSetVirtualResolution() {
  vxOff = 0;
  vyOff = 0;
  // With the DirectX 7 driver there is no mapping, and logical and display coordinates are the
  // same.
  if (DriverDX9 == 0 && Driver == 0) {
    UsingVirtualResolution = 0;
    return 0;
  }
  const int gw = platform::DisplayWidth(), gh = platform::DisplayHeight();
  platform::SetLogicalResolution(static_cast<float>(gw), static_cast<float>(gh));
  platform::SetViewport(0, 0, gw, gh);
  platform::SetOrigin(0, 0);
  int cr = 0, cg = 0, cb = 0;
  platform::GetClearColour(cr, cg, cb);
  platform::SetClearColour(0, 0, 0);
  // Blackens the whole display over several presents, so that old pictures do not remain in the
  // bars outside the later viewport. The clear colour is saved before and restored after.
  for (int i = 0; i < 4; ++i) {
    platform::Clear();
    platform::Present(0);
  }
  platform::SetClearColour(cr, cg, cb);

  const float sw = static_cast<float>(ScreenWidth), sh = static_cast<float>(ScreenHeight);
  if (FullScreen == 1 && WideScreen == 1 && DesktopWidth > 0 && DesktopHeight > 0) {
    const float sa = sw / sh;
    const float da = static_cast<float>(DesktopWidth) / static_cast<float>(DesktopHeight);
    if (da >= sa) {
      // Widens the logical screen to the desktop's shape. For 800 x 600 on 1920 x 1080, vw is
      // about 1066.7, n becomes 1065 and then 1064, and vxOff is (1064 - 800) / 2 = 132.
      const float vw = sw * da / sa;
      int n = static_cast<int>(std::floor(vw - 1));
      // An even n keeps the halving below exact when the screen width is even.
      if (n % 2 != 0) --n;
      platform::SetLogicalResolution(vw, sh);
      vxOff = static_cast<float>((n - ScreenWidth) / 2);
      vyOff = 0;
      // One pixel inside the picture on both sides: with an offset of 132 it runs from 133 for 798
      // pixels, while the origin stays at 132.
      platform::SetViewport(RoundToInt(vxOff) + 1, 0, ScreenWidth - 2, ScreenHeight);
      platform::SetOrigin(static_cast<float>(RoundToInt(vxOff)), 0);
      VirtualRatioX = vw / static_cast<float>(WindowWidth);
      VirtualRatioY = sh / static_cast<float>(WindowHeight);
    } else {
      // The same for a desktop narrower than the screen, with bars above and below: 800 x 600 on
      // 1280 x 1024 gives a vh of about 640, an n of 638 and a vyOff of 19.
      const float vh = sh * sa / da;
      int n = static_cast<int>(std::floor(vh - 1));
      if (n % 2 != 0) --n;
      platform::SetLogicalResolution(sw, static_cast<float>(n));
      vxOff = 0;
      vyOff = static_cast<float>((n - ScreenHeight) / 2);
      platform::SetViewport(0, RoundToInt(vyOff) + 1, ScreenWidth, ScreenHeight - 2);
      platform::SetOrigin(0, static_cast<float>(RoundToInt(vyOff)));
      VirtualRatioX = sw / static_cast<float>(WindowWidth);
      VirtualRatioY = vh / static_cast<float>(WindowHeight);
    }
    UsingVirtualResolution = 1;
  } else if (WindowHeight != ScreenHeight) {
    // Stretches the full logical screen over a display of another size, without bars; 800 x 600 in
    // a 640 x 480 window gives both ratios as 1.25.
    platform::SetLogicalResolution(sw, sh);
    platform::SetViewport(0, 0, ScreenWidth, ScreenHeight);
    VirtualRatioX = sw / static_cast<float>(WindowWidth);
    VirtualRatioY = sh / static_cast<float>(WindowHeight);
    UsingVirtualResolution = 1;
  } else {
    // The ratios keep their old values here, so they may be used only while UsingVirtualResolution
    // is 1.
    UsingVirtualResolution = 0;
  }
  return 0;
}

// Clears both flags and sets one, which DoSetVirtualResolution and the debug panel rely on.
int TGame::SetDXDriver(int forceDX7) {
  DriverDX7 = 0;
  DriverDX9 = 0;
  if (forceDX7 != 1 && platform::DisplayDriverOffered(TDisplayDriver::Direct3D9)) {
    DriverDX9 = 1;
    platform::SelectDisplayDriver(TDisplayDriver::Direct3D9);
  } else {
    DriverDX7 = 1;
    platform::SelectDisplayDriver(TDisplayDriver::DirectX7);
  }
  return 0;
}

int TGame::DoMoveMouse(int x, int y) {
  if (UsingVirtualResolution == 1) {
    // Adds the bar, then scales to display pixels: with an offset of 132 and a ratio of 1.3333,
    // logical 400 becomes 532 / 1.3333 = 399.
    x = RoundToInt((static_cast<float>(x) + vxOff) / VirtualRatioX);
    y = RoundToInt((static_cast<float>(y) + vyOff) / VirtualRatioY);
  }
  platform::WarpPointer(x, y);
  return 0;
}

int TGame::GetActiveWindowSafe() {
  // No DirectX graphics exist on this system, so they own no window.
  if (Driver == 0) return 0;
  return platform::ActiveWindowHandle();
}

// Depends on the final FullScreen, so GraphicsCreate calls it after any fall back to a window.
int TGame::SetPriority() {
  if (FullScreen == 1) {
    SetProcessPriority(FullScreenProcess, FullScreenThread);
  } else {
    SetProcessPriority(WindowedProcess, WindowedThread);
  }
  return 0;
}

int TGame::ToggleCustomMousePointer() {
  CustomMousePointer = CustomMousePointer == 1 ? 0 : 1;
  if (CustomMousePointer == 1) {
    platform::HideSystemPointer();
  } else {
    platform::ShowSystemPointer();
  }
  return 0;
}

int TGame::ToggleFullScreen() {
  if (FullScreen == 1) {
    FullScreen = 0;
  } else {
    // Blocks the way into full screen but not the way out of it.
    if (ForceWindowedMode == 1) return 0;
    FullScreen = 1;
    if (CustomMousePointer == 1) platform::HideSystemPointer();
  }
  Mouse->ClearButtons();
  GraphicsCreate(AlwaysForceDX7);
  RestoreMouseCoords();
  // Where the pointer really is, wherever the move could put it.
  platform::QueueSystemPointer();
  // Saved after GraphicsCreate, so a failed full-screen attempt is stored as windowed.
  IniUpdate(1);
  ResetTiming(*FixedRateLogic);
  return 0;
}

int TGame::ToggleWideScreen() {
  WideScreen = WideScreen == 1 ? 0 : 1;
  Mouse->ClearButtons();
  // The display stays open and its mapping alone is worked out again. In a window the flag has no
  // effect on the mapping until full screen is used.
  DoSetVirtualResolution();
  RestoreMouseCoords();
  platform::QueueSystemPointer();
  IniUpdate(1);
  ResetTiming(*FixedRateLogic);
  return 0;
}

int TGame::ToggleVSync() {
  VSync = VSync == 1 ? 0 : 1;
  IniUpdate(1);
  // FlipSync is derived from VSync and has to be refreshed whenever that changes.
  SetFlipSync();
  ResetTiming(*FixedRateLogic);
  return 0;
}

int TGame::SetFlipSync() {
  FlipSync = VSync != 0 ? 1 : 0;
  return 0;
}

int TGame::SetDriver(int driver) {
  // Any value but 0 means OpenGL; asking for the driver already in use returns 0 and leaves the
  // display alone.
  const int wanted = driver == 0 ? 0 : 1;
  if (Driver == wanted) return 0;
  Driver = wanted;
  platform::CloseDisplay();
  GraphicsCreate(AlwaysForceDX7);
  // Comes after GraphicsCreate, since the offsets and ratios used for the move may have changed.
  DoMoveMouse(Mouse->x, Mouse->y);
  platform::QueueSystemPointer();
  IniUpdate(1);
  ResetTiming(*FixedRateLogic);
  FlushInput();
  // Tells that the display was rebuilt, not that the wanted driver is in use: GraphicsCreate may
  // have fallen back and changed Driver.
  return 1;
}
