// The localised text table.
// Depends on core/game.h (text folder), core/errors.h, core/texthelpers.h, platform files.
#include "core/gametext.h"

#include "core/errors.h"
#include "core/game.h"
#include "platform/files.h"

std::shared_ptr<TGameText> GameText;

std::shared_ptr<TGameText> TGameText::Create(const TString& fileName) {
  auto table = std::make_shared<TGameText>();
  table->Read(fileName);
  return table;
}

int TGameText::Read(const TString& fileName) {
  Clear();
  const TString path = (Game ? Game->TextPath : TString()) + fileName;
  std::unique_ptr<platform::TStream> s = ReadFileSafe(path);
  TString text;
  // A file far larger than any real table cannot be read, like a missing one.
  if (!platform::ReadWholeText(*s, text, platform::MAX_TEXT_FILE_BYTES)) {
    ReportError(u"Error loading file " + path, 1);
  }
  s->Close();
  const TStringArray lines = SplitLines(text);
  int i = 0;
  while (i < static_cast<int>(lines.size())) {
    CheckSectionHeader(u"TEXT", lines[static_cast<size_t>(i)]);
    ++i;
    TStringArray entry = ReadSectionFromArray(lines, i);
    if (entry.empty()) continue;
    const TString key = platform::UpperCase(entry.front());
    entry.erase(entry.begin());
    Insert(key, std::move(entry));
  }
  return 0;
}

TStringArray TGameText::Find(const TString& key) { return TMap::Find(platform::UpperCase(key)); }

TString TGameText::FindString(const TString& key) {
  const TStringArray lines = Find(key);
  TString out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += u"\r\n";
    out += lines[i];
  }
  return out;
}
