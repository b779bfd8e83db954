// Start and end of the layer, terminate signals, time, date texts, message
// box, the window's place and focus, and the answers to the services the
// program asks of the system (folders, single-instance lock, priorities,
// memory). On Linux the Windows-only services answer so that the program
// takes its ordinary path: OS name "Linux", no registry, no compositor,
// priorities unchanged.
// Depends on SDL2 and POSIX.
//
// Names: namespace platform.
#pragma once

#include <cstddef>

#include "platform/string.h"

namespace platform {

struct TStartOptions {
  bool Headless = false;         // message boxes go to stderr and never block
  bool UseProgramFolder = true;  // chdir to the program's folder
  bool AudioLoopback = false;    // tests: OpenAL loopback device, rendered by the test
};
// Starts SDL (video and events) once; later calls do nothing and succeed.
// Headless is also taken when SDL's video driver is "dummy" or "offscreen".
bool Start(const TStartOptions& o = {});
void Stop();
bool Started();
bool Headless();

// Closes audio and SDL, then ends the process.
[[noreturn]] void EndProcess(int code);

// From this call on, for the rest of the process (its exit included), the
// terminate and interrupt signals only raise a flag that the event pump turns
// into an AppTerminate event: a request can neither end the program before
// the event layer runs nor cut its exit short. SDL then installs no
// handlers of its own. The program calls it first thing.
void CatchTerminateSignals();
// True when a caught signal arrived since the last call.
bool TakeTerminateSignal();

// Milliseconds since start (int; wraps after 24 days).
int Millis();
void SleepMs(int ms);
// Local date "05 Mar 2012" and time "13:04:59", English month names whatever
// the locale.
TString DateText();
TString TimeText();
struct TDateTime {
  int Year, Month, Day, Hour, Minute, Second;
};
TDateTime LocalDateTime();

// Blocks until closed, or until a close or terminate request is pending
// (which it leaves pending); headless: written to stderr, returns at once.
// The box runs in a process of its own that never outlives the program.
void ShowMessageBox(const TString& title, const TString& text, bool serious);
void PrintLine(const TString& line);  // standard output, UTF-8

// The window. The title is kept until the window exists.
void SetWindowTitle(const TString& title);
TString WindowTitle();
int OwnWindowHandle();         // 0 when there is no window
int ActiveWindowHandle();      // our handle whenever the window exists
int ForegroundWindowHandle();  // our handle while focused, else 0
struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};
TRect WindowOuterRect();   // screen coordinates, with the frame
TRect WindowClientRect();  // screen coordinates of the drawing area
void CentreOwnWindow();
void MinimiseOwnWindow();
void AddMinimiseBox();  // windows have one already
// Icon from "<program without extension>.png" when that file exists.
bool SetWindowIconFrom(const TString& programPath);

TString OSName();  // "Linux"
// $XDG_DATA_HOME/ or ~/.local/share/; ends in "/".
TString CommonAppDataFolder();
// Folders are already private to the user; no rights are granted. True.
bool GrantFolderFullAccess(const TString& folder, const TString& groupSid);
TString RegistryMachineString(const TString& key, const TString& value);  // ""
bool LibraryExports(const TString& library, const TString& symbol);       // false
bool CompositionEnabled();                                                // false
void FlushCompositor();                                                   // nothing
// Held for the life of the process: $XDG_RUNTIME_DIR/<name>.lock with flock,
// else an abstract socket named after the name and the user id. False when
// another holder has it.
bool AcquireSingleInstanceLock(const TString& name);
// Held for the life of the process: flock on folder + name + ".lock" (made
// when missing; the folder must exist), whatever the runtime folder, so every
// copy that works on that folder sees every other. Where the lock file cannot
// be made or opened, or its file system has no locks, an abstract socket
// named after the name, the user id and the folder's device and inode number
// stands in: copies on one machine still see each other. False when another
// holder has it; true also when neither can be had (nothing can tell, so the
// program runs).
bool AcquireFolderLock(const TString& folder, const TString& name);
// Recorded only; priorities are never changed.
void SetPriorities(int processClass, int threadPriority);
void GetPriorities(int& processClass, int& threadPriority);
bool PhysicalMemory(unsigned long long& total, unsigned long long& available);
size_t HeapBytesInUse();
bool VideoMemory(unsigned long long& total, unsigned long long& available);  // 0, 0
void SetWallpaper(const TString& path);                                      // nothing

}  // namespace platform
