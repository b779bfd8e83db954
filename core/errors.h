// Error reporting: ReportError appends a failure to "ErrorLog.txt", shows it
// (in the game's own box once the display is open, else in a system message
// box; on standard error in a headless run; a close or terminate request ends
// either box like a key) and ends the process with exit code 1 when it is
// fatal. Also the loading wrappers that turn a failed load
// into a fatal report. Depends on platform (files, images, sounds, drawing,
// input, system) and core/texthelpers.h, core/systemhelpers.h.
#pragma once

#include <memory>

#include "platform/audio.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/string.h"

extern int ErrorsInGameBox;     // 1: the game's box; 0: the system message box
extern int LogErrors;           // 1: every report goes to the error log
extern TString ErrorLogFolder;  // folder of "ErrorLog.txt"

// Exit code of a fatal report.
constexpr int FATAL_EXIT_CODE = 1;

// 0 when not fatal; a fatal report does not return.
int ReportError(const TString& message, int fatal);
int WriteErrorLog(const TString& message);
// Until a key or a mouse button is hit, or a close request is pending (which
// it leaves pending).
int ShowPressAnyKeyBox(const TString& text, int width, int height);
// Has no caller: shows the text of an exception and logs it.
int ReportException(const TString& text);

std::shared_ptr<platform::TImage> LoadImageSafe(const TString& path, int flags);
std::shared_ptr<platform::TImage> LoadAnimImageSafe(const TString& path, int cellWidth, int cellHeight, int firstCell,
                                                    int cellCount, int flags);
std::unique_ptr<platform::TStream> ReadFileSafe(const TString& path);
std::shared_ptr<platform::TSound> LoadSoundSafe(const TString& path, int flags);
