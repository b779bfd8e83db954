// TGame's data paths, the shared data folder and the profiles folder.
// Depends on core/filehelpers.h, core/systeminfo.h, core/errors.h, platform files.
#include "core/errors.h"
#include "core/filehelpers.h"
#include "core/game.h"
#include "core/systeminfo.h"

int TGame::SetDefaultPaths() {
  SetImagePath(DataPrefix + u"Data/graphics");
  SetSoundPath(DataPrefix + u"Data/sound");
  SetMusicPath(DataPrefix + u"Data/music");
  SetSpeechPath(DataPrefix + u"Data/speech");
  SetMenuPath(DataPrefix + u"Data/menus");
  // With UseCorrectPath the name stays bare, because SetSubPath puts SubPath in front of it
  // through ApplySubPath.
  SetProfilePath(UseCorrectPath == 1 ? TString(u"profiles") : DataPrefix + u"Data/profiles");
  SetTextPath(DataPrefix + u"Data/text");
  SetLevelsPath(DataPrefix + u"Data/levels");
  SetFontPath(DataPrefix + u"Data/fonts");
  return 0;
}

// The second argument is not used. An empty path gives an empty SubPath, not a lone slash; with
// UseCorrectPath 1 the special folder is then put in front.
int TGame::SetSubPath(const TString& path, int) {
  SubPath = path.empty() ? TString() : AddTrailingSlash(path);
  if (UseCorrectPath == 1) {
    SubPath = GetSpecialFolder(0x23) + SubPath;
    ApplySubPath();
  }
  ErrorLogFolder = SubPath;
  return 0;
}

// Resets the paths first, since ApplySubPath extends whatever ProfilePath holds: a second
// SetSubPath without this reset would add the prefix twice.
int TGame::SetSubPathWrapper(const TString& path, int flag) {
  SetDefaultPaths();
  return SetSubPath(path, flag);
}

int TGame::ApplySubPath() { return SetProfilePath(SubPath + ProfilePath); }

// Like the setters below, stores the path with a trailing slash, so a file name can be appended
// directly.
int TGame::SetImagePath(const TString& path) {
  ImagePath = AddTrailingSlash(path);
  return 0;
}
int TGame::SetSoundPath(const TString& path) {
  SoundPath = AddTrailingSlash(path);
  return 0;
}
int TGame::SetMusicPath(const TString& path) {
  MusicPath = AddTrailingSlash(path);
  return 0;
}
int TGame::SetSpeechPath(const TString& path) {
  SpeechPath = AddTrailingSlash(path);
  return 0;
}
int TGame::SetMenuPath(const TString& path) {
  MenuPath = AddTrailingSlash(path);
  return 0;
}
int TGame::SetProfilePath(const TString& path) {
  ProfilePath = AddTrailingSlash(path);
  return 0;
}
int TGame::SetTextPath(const TString& path) {
  TextPath = AddTrailingSlash(path);
  return 0;
}
int TGame::SetLevelsPath(const TString& path) {
  LevelsPath = AddTrailingSlash(path);
  return 0;
}
int TGame::SetFontPath(const TString& path) {
  FontPath = AddTrailingSlash(path);
  return 0;
}

int TGame::CreateSharedFolder() {
  // A folder that already exists is left as it is, and its access rights are not set again.
  if (platform::OpenListing(SubPath)) return 0;
  if (!platform::MakeFolder(SubPath, true)) ReportError(u"Cannot create shared data folder " + SubPath, 1);
  const TString os = GetWindowsVersionName();
  // These Windows versions have no folder permissions to grant.
  if (os == u"Windows 95" || os == u"Windows 98" || os == u"Windows ME") return 0;
  const TString top = AddTrailingSlash(GetSpecialFolder(0x23));
  TString d = SubPath;
  while (d != top) {
    if (!GrantFolderAccess(d)) ReportError(u"Cannot give shared data folder full access!", 1);
    // Drops the trailing separator so that the search finds the one before it; resize keeps that
    // one, so d can equal top.
    d.pop_back();
    const size_t sep = d.find_last_of(u"/\\");
    // Ends the walk if the path runs out without meeting top.
    if (sep == TString::npos) break;
    d.resize(sep + 1);
  }
  return 0;
}

int TGame::CreateProfilesFolder() {
  if (platform::OpenListing(ProfilePath)) return 0;
  if (!platform::MakeFolder(ProfilePath, false)) {
    ReportError(u"Cannot create shared profiles folder " + ProfilePath, 1);
  }
  SyncFiles();
  return 0;
}
