// Level file parsing and cell-code decoding (see levelfile.h).
// Depends on platform/string.h.
#include "game/levelfile.h"

#include <algorithm>

using platform::TextToInt;
using platform::UpperCase;

TString TLevelFile::FieldBefore(const TString& s) {
  size_t p = s.find(u',');
  return p == TString::npos ? s : s.substr(0, p);
}

TString TLevelFile::FieldAfter(const TString& s) {
  size_t p = s.find(u',');
  return p == TString::npos ? TString() : s.substr(p + 1);
}

std::vector<TString> TLevelFile::Fields(const TString& line) {
  std::vector<TString> out;
  TString rest = line;
  while (!rest.empty()) {
    out.push_back(FieldBefore(rest));
    rest = FieldAfter(rest);
  }
  return out;
}

TCellCode TLevelFile::DecodeCell(int code) {
  TCellCode c;
  if (code == 0) return c;
  c.active = 1;
  if (code == -1) return c;
  c.gold = 1;
  switch (code) {
    case 2: c.gemlocked = 1; break;
    case 3: c.armour = 1; break;
    case 4: c.armour = 1; c.gemlocked = 1; break;
    default:
      if (code >= 8 && code <= 14) {
        c.bonus = code;
      } else if (code >= 21 && code <= 34) {
        c.armour = 1;
        c.bonus = code - 20;
      } else if (code > 34) {
        // No gem exists for these bonus values: keep the layers only.
        c.armour = 1;
      }
      // 15..20 and every other value: a plain brick.
      break;
  }
  return c;
}

TLevelFile TLevelFile::Parse(const std::vector<TString>& rawLines) {
  std::vector<TString> lines = rawLines;
  for (TString& l : lines) {
    if (!l.empty() && l.back() == u'\r') l.pop_back();
  }
  size_t next = 0;
  auto take = [&]() -> TString { return next < lines.size() ? lines[next++] : TString(); };

  TLevelFile f;
  TString line = take();
  if (UpperCase(FieldBefore(line)) == u"REM") {
    f.LevelName = FieldAfter(line);
    line = take();
  }
  f.TimeSeconds = TextToInt(FieldBefore(line));

  line = take();
  if (line != u"0") {
    for (const TString& field : Fields(line)) {
      if (int(f.Bonus.size()) >= MAX_BONUS) break;
      int type = TextToInt(field);
      // Only bonus gem types that exist can be made later.
      if (type >= 1 && type <= 14) f.Bonus.push_back(type);
    }
  }

  line = take();
  int w = TextToInt(FieldBefore(line));
  int h = TextToInt(FieldBefore(FieldAfter(line)));
  f.SizeValid = w >= 1 && h >= 1;
  f.Width = std::clamp(w, 0, MAX_WIDTH);
  f.Height = std::clamp(h, 0, MAX_HEIGHT);
  if (!f.SizeValid) f.Width = f.Height = 0;

  line = take();
  f.OffsetX = TextToInt(FieldBefore(line));
  f.OffsetY = TextToInt(FieldBefore(FieldAfter(line)));

  for (int y = 0; next < lines.size(); ++y) {
    line = take();
    if (y >= f.Height) continue;   // rows beyond the board are ignored
    std::vector<TString> fields = Fields(line);
    for (int x = 0; x < int(fields.size()) && x < f.Width; ++x) f.Codes[x][y] = TextToInt(fields[x]);
  }
  return f;
}
