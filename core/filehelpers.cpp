// Path and file helpers. Depends on platform files.
#include "core/filehelpers.h"

#include "platform/files.h"

// Works on paths as plain text, wraps a few platform file calls and reads text streams by line
// pair or by "[" section. Both slash kinds count as a trailing separator here, while an added one
// is "/".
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
    // "game.debug.exe" has 14 characters: "debug" is found at 5, the first 4 are kept, and the
    // result is "game.exe". The case must match.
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

// Collects lines up to the next one starting with "[", which is consumed and handed back in
// lastLine, so the caller must keep it to know which section follows. Blank lines inside a section
// are kept.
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
    // At the end of the stream lastLine holds the final text line, not a header, and a blank final
    // line is left out of the result.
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
  return platform::ReplaceFile(path, write);
}
