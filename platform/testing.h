// Hooks for headless tests: manual clock, fixed date and time, overridden
// desktop, focus and shared folder, simulated system events (they go through
// the same translation as real ones), back-buffer read-back and the audio
// loopback renderer. Not used by the program itself.
//
// Names: namespace platform::test.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/image.h"
#include "platform/string.h"

namespace platform::test {

// Millis() then moves only by AdvanceClock and SleepMs.
void UseManualClock(int startMs);
void UseRealClock();
void AdvanceClock(int ms);
void FixDateTime(int year, int month, int day, int hour, int minute, int second);
void UseRealDateTime();
// 0 for a value: the system's own; OverrideDesktop(0, 0, 0) ends it.
void OverrideDesktop(int w, int h, int hertz);
// Headless windows count as focused unless overridden.
void OverrideForeground(bool focused);
void ClearForegroundOverride();
void OverrideCommonAppDataFolder(const TString& folder);
void ClearCommonAppDataFolderOverride();
// Simulates a window of w x h pixels over the back buffer (full-screen
// stretch); 0, 0 ends it.
void OverrideWindowPixelSize(int w, int h);

// Back-buffer pixels (device coordinates), alpha forced to 255.
std::shared_ptr<TPixmap> ReadBackBuffer(int x, int y, int w, int h);
uint32_t BackBufferPixel(int x, int y);

// Stereo S16 frames from the loopback device (Start with AudioLoopback).
void RenderAudio(int16_t* stereoOut, int frames);
bool LoopbackAudio();

// System events pushed into SDL's queue, read on the next pump. Positions
// are window pixels.
void PushKey(int sdlScancode, int sdlKeycode, bool down, bool repeat = false);
void PushText(const std::string& utf8);
void PushMouseMove(int windowX, int windowY);
void PushMouseButton(int sdlButton, bool down, int windowX, int windowY);
void PushMouseWheel(int dy, bool flipped = false);
void PushFocus(bool gained);
void PushWindowClose();
void PushQuit();
// As if the system had destroyed the window: WindowLost (input.h) turns
// true and the next pump raises a close request. Closing the display ends
// it.
void LoseWindow();

// EndProcess throws TProcessEnd instead of ending the process.
struct TProcessEnd {
  int Code;
};
void ThrowOnEndProcess(bool on);
// Last text given to ShowMessageBox ("" when none), and clearing it.
TString LastMessageBoxText();
void ClearLastMessageBox();

}  // namespace platform::test
