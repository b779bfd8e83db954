// Path and file helpers: trailing separators, the program file's release
// name, file existence, the file-sync hook, line-pair and section reading
// from streams, and replacing a file safely (written beside it under a
// temporary name of its own, synced, then renamed over it). Depends on
// platform files.
#pragma once

#include <functional>

#include "core/texthelpers.h"
#include "platform/files.h"
#include "platform/string.h"

// path unchanged when it ends in "/" or "\", else path + "/"; "" gives "/".
TString AddTrailingSlash(const TString& path);
TString CorrectSlashes(const TString& s);
TString CorrectSlashes2(const TString& s);
// The program file's path; a name ending in ".debug.exe" becomes ".exe".
TString GetReleaseAppFile();
// 1 when a file or a folder is at path.
int FileExists(const TString& path);
// Called after every written file is closed; does nothing.
int SyncFiles();
TString ReadLinePair(platform::TStream& stream, TString& second);
TStringArray ReadSectionFromStream(platform::TStream& stream, TString& lastLine);

// Writes path through write(stream) into a temporary file of its own beside
// it (platform::ReplaceFile), so that a crash or a power cut at any moment
// leaves either the old or the new file whole, and two writers of one file
// never break each other's save. false (and no temporary left) when the file
// cannot be created, written, synced or renamed.
bool WriteFileReplacing(const TString& path, const std::function<void(platform::TStream&)>& write);
