// Path and file helpers. Depends on platform files and, for syncing a
// replaced file to the disk, POSIX.
#include "core/filehelpers.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/files.h"

namespace {

// Data and size (or a folder's entries) through to the disk. A file system
// that cannot sync (EINVAL, EROFS, ENOTSUP) counts as synced.
bool SyncToDisk(const TString& path, bool folder) {
  const std::string p = platform::ResolvePath(path.empty() ? TString(u".") : path);
  if (p.empty()) return false;
  int fd;
  do fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  int r;
  do r = ::fsync(fd);
  while (r != 0 && errno == EINTR);
  const int error = r == 0 ? 0 : errno;
  ::close(fd);
  return r == 0 || error == EINVAL || error == EROFS || error == ENOTSUP;
}

}  // namespace

TString AddTrailingSlash(const TString& path) {
  if (!path.empty() && (path.back() == u'/' || path.back() == u'\\')) return path;
  return path + u"/";
}

TString CorrectSlashes(const TString& s) {
  TString out = s;
  for (char16_t& c : out) {
    if (c == u'\\') c = u'/';
  }
  return out;
}

TString CorrectSlashes2(const TString& s) { return CorrectSlashes(s); }

TString GetReleaseAppFile() {
  const TString path = platform::ProgramPath();
  // "debug" followed by four more characters: a name ending in ".debug.exe".
  if (path.size() >= 9) {
    if (path.compare(path.size() - 9, 5, u"debug") == 0) return path.substr(0, path.size() - 10) + u".exe";
  }
  return path;
}

int FileExists(const TString& path) { return platform::PathKind(path) != platform::PATH_NONE ? 1 : 0; }

int SyncFiles() { return 0; }

TString ReadLinePair(platform::TStream& stream, TString& second) {
  TString first = stream.ReadLine8();
  second = stream.ReadLine8();
  return first;
}

TStringArray ReadSectionFromStream(platform::TStream& stream, TString& lastLine) {
  TStringArray out;
  lastLine.clear();
  while (true) {
    if (stream.AtEnd()) {
      lastLine.clear();
      break;
    }
    TString line = stream.ReadLine8();
    if (!line.empty() && line[0] == u'[') {
      lastLine = line;
      break;
    }
    if (stream.AtEnd()) {
      lastLine = line;
      if (!line.empty()) out.push_back(line);
      break;
    }
    out.push_back(line);
  }
  return out;
}

bool WriteFileReplacing(const TString& path, const std::function<void(platform::TStream&)>& write) {
  const TString temp = path + u".tmp";
  {
    std::unique_ptr<platform::TStream> s = platform::OpenWrite(temp);
    if (!s) return false;
    write(*s);
    const bool flushed = s->Flush();
    s->Close();
    if (!flushed) {
      platform::RemoveFile(temp);
      return false;
    }
  }
  // Synced before the rename, so that after a power cut the name never
  // stands for a file whose data did not reach the disk.
  if (!SyncToDisk(temp, false) || !platform::RenameFile(temp, path)) {
    platform::RemoveFile(temp);
    return false;
  }
  // The rename itself lives in the folder. The new file is in place either
  // way, so a folder that cannot be synced is no failure.
  SyncToDisk(platform::PathFolder(path), true);
  return true;
}
