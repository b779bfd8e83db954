// Window, cursor, memory and priority queries wrapped as small records, the
// single-instance lock, the switch between event-fed and polled input, input
// flushing and screen dimming. Depends on platform (system, input, drawing)
// and on the key and pointer state of core/keys.h and core/mousepointer.h.
#pragma once

#include <memory>

#include "platform/string.h"

class TPoint {
 public:
  int X = 0, Y = 0;
  void Set(int x, int y) {
    X = x;
    Y = y;
  }
};

class TRect {
 public:
  int L = 0, T = 0, R = 0, B = 0;
};

class TMemoryStatus {
 public:
  unsigned dwLength = 32, dwMemoryLoad = 0, dwTotalPhys = 0, dwAvailPhys = 0, dwTotalPageFile = 0, dwAvailPageFile = 0,
           dwTotalVirtual = 0, dwAvailVirtual = 0;
};

class TWindowInfo {
 public:
  unsigned cbSize = 0;
  int wl = 0, wt = 0, wr = 0, wb = 0;
  int cl = 0, ct = 0, cr = 0, cb = 0;
  unsigned dwStyle = 0, dwExStyle = 0, dwWindowStatus = 0, cxWindowBorders = 0, cyWindowBorders = 0;
  unsigned short atomWindowType = 0, wCreatorVersion = 0;
};

class TOSVersionInfoEx {
 public:
  unsigned dwOSVersionInfoSize = 0, dwVerMajor = 0, dwVerMinor = 0, dwBuildNumber = 0, dwPlatformId = 0;
  char szCSDVersion[128] = {};
  unsigned short wServicePackMajor = 0, wServicePackMinor = 0, wSuiteMask = 0;
  unsigned char wProductType = 0, wReserved = 0;
};

// Nothing creates one.
class TEmailer {};

// Ends the process with exit code 0, silently, when another copy holds the
// lock named name; otherwise holds it for the life of the process.
void EnsureSingleInstance(const TString& name);
// The same for the copies that work on one folder (the shared data folder),
// whatever their session: the lock file name + ".lock" in it is held for the
// life of the process (platform::AcquireFolderLock).
void EnsureSingleInstanceIn(const TString& folder, const TString& name);
void CentreActiveWindow();
void MinimiseWindow(int window);
std::shared_ptr<TWindowInfo> GetWindowInfoObject(int window);
std::shared_ptr<TWindowInfo> GetActiveWindowInfo();
int IsWindowActive(int window);
std::shared_ptr<TRect> GetWindowRectObject(int window);
std::shared_ptr<TRect> GetActiveWindowRect();
// Screen position of the pointer; null when it cannot be read.
std::shared_ptr<TPoint> GetCursorPoint();
std::shared_ptr<TPoint> NewPoint();
std::shared_ptr<TPoint> NewPoint2();
std::shared_ptr<TMemoryStatus> GetMemoryStatus();
void GetAvailableVideoMemory(int& total, int& free);
// The values are recorded by the platform; priorities are never raised.
void SetProcessPriority(int processClass, int threadPriority);
void SetWallpaper(const TString& path);

void UsePolledInput();
// Back to event input; the events queued meanwhile are dropped, except that a
// close request stays pending.
void UseEventInput();
// Forgets all key hits, typed characters and mouse hits (never a close
// request).
void FlushInput();

void DarkenScreen(float alpha);
void DrawDarkRect(float alpha, int x, int y, int w, int h);
