// The settings file and the line-by-line settings routines.
// Depends on core/errors.h, core/filehelpers.h, core/texthelpers.h, platform files.
#include "core/inifile.h"

#include <unordered_map>
#include <vector>

#include "core/errors.h"
#include "core/filehelpers.h"
#include "core/texthelpers.h"

namespace {

// Matches settings lines by their upper-cased key, a rule shared by Load, ReadIniValue and
// ReplaceIniValue. Keys must be registered with Add before TIniFile::Load, which fills in known
// keys, skips other lines and then saves; the file therefore ends up with just the registered
// keys, absent ones at the value they had. The free routines need no list, and ReplaceIniValue
// copies the lines it does not match.
TString KeyOf(const TString& line) { return platform::UpperCase(TextBefore(line, u"=")); }

// A settings text far larger than any real one (or no regular file) reads as
// a file that cannot be opened.
std::unique_ptr<platform::TStream> OpenSettingsText(const TString& path) {
  std::unique_ptr<platform::TStream> s = platform::OpenRead(path);
  if (s && s->Size() > platform::MAX_TEXT_FILE_BYTES) return nullptr;
  return s;
}

}  // namespace

// Does not look for an existing line of that name. With duplicates, Load sets them all, while
// ValueOf returns the first.
int TIniFile::Add(const TString& name, const TString& value) {
  auto line = std::make_shared<TIniLine>();
  line->Name = platform::UpperCase(name);
  line->Value = value;
  AddLast(line);
  return 0;
}

int TIniFile::Save() {
  const TString path = FileName + u".ini";
  const bool ok = WriteFileReplacing(path, [this](platform::TStream& s) {
    // Lines are written in the order in which they were registered.
    for (auto& line : *this) s.WriteLine8(line->Name + u"=" + line->Value);
  });
  if (!ok) ReportError(u"Failed to save file " + path, 1);
  SyncFiles();
  return 0;
}

int TIniFile::Load() {
  std::unique_ptr<platform::TStream> s = OpenSettingsText(FileName + u".ini");
  if (s) {
    // One look-up per line of the file, however many lines it has.
    std::unordered_map<TString, std::vector<TIniLine*>> byName;
    // The plain pointers stay valid because the list owns the lines and does not change while the
    // file is read.
    for (auto& line : *this) byName[line->Name].push_back(line.get());
    while (!s->AtEnd()) {
      const TString text = s->ReadLine8();
      const auto found = byName.find(KeyOf(text));
      if (found == byName.end()) continue;
      const TString value = TextAfter(text, u"=");
      // A key repeated in the file ends with its last value: after A=1 and A=2, Load gives 2,
      // whereas ReadIniValue stops at the first and gives 1.
      for (TIniLine* line : found->second) line->Value = value;
    }
    s->Close();
  }
  // Runs even when no file could be opened, so a first start writes one from the registered
  // values.
  Save();
  return 0;
}

TString TIniFile::ValueOf(const TString& name) const {
  const TString key = platform::UpperCase(name);
  for (TLink* l = FirstLink(); l; l = NextLink(l)) {
    if (l->Value()->Name == key) return l->Value()->Value;
  }
  return TString();
}

TString ReadIniValue(const TString& file, const TString& key) {
  std::unique_ptr<platform::TStream> s = OpenSettingsText(file);
  if (!s) return TString();
  const TString wanted = platform::UpperCase(key);
  while (!s->AtEnd()) {
    const TString line = s->ReadLine8();
    if (KeyOf(line) == wanted) return TextAfter(line, u"=");
  }
  return TString();
}

int ReplaceIniValue(const TString& file, const TString& newFile, const TString& key, const TString& value) {
  // The source is opened before any writing starts, so a missing source leaves newFile untouched.
  std::unique_ptr<platform::TStream> src = OpenSettingsText(file);
  if (!src) return 0;
  const TString wanted = platform::UpperCase(key);
  const bool ok = WriteFileReplacing(newFile, [&](platform::TStream& out) {
    while (!src->AtEnd()) {
      const TString line = src->ReadLine8();
      // A matching line also gets its key in upper case: "volume=50" with the value 80 becomes
      // "VOLUME=80". When no line matches, none is added and the result is still 1.
      out.WriteLine8(KeyOf(line) == wanted ? wanted + u"=" + value : line);
    }
  });
  if (!ok) return 0;
  SyncFiles();
  src->Close();
  return 1;
}

// The key is upper-cased here, so "lives" and 3 give "LIVES=3". The stream stays open, so a caller
// can write several lines in a row.
void WriteIniInt(platform::TStream& stream, const TString& key, int n) {
  stream.WriteLine8(platform::UpperCase(key) + u"=" + platform::IntToText(n));
}

void WriteIniString(platform::TStream& stream, const TString& key, const TString& value) {
  stream.WriteLine8(platform::UpperCase(key) + u"=" + value);
}
