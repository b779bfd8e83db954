// Level file reading, parsing and cell-code decoding (see levelfile.h).
// Depends on platform/string.h and platform/files.h.
#include "game/levelfile.h"

#include <algorithm>

#include "platform/files.h"

using platform::TextToInt;
using platform::UpperCase;

namespace {

// Hands each field of the line to take, in order, until take returns false.
// Walked by position: a long line costs its length once.
template <class F>
void ForEachField(const TString& line, F&& take) {
  size_t pos = 0;
  while (pos < line.size()) {
    const size_t comma = line.find(u',', pos);
    const size_t end = comma == TString::npos ? line.size() : comma;
    if (!take(line.substr(pos, end - pos))) return;
    pos = comma == TString::npos ? line.size() : comma + 1;
  }
}

}  // namespace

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
  ForEachField(line, [&](TString field) {
    out.push_back(std::move(field));
    return true;
  });
  return out;
}

bool TLevelFile::ReadLines(platform::TStream& s, std::vector<TString>& lines) {
  lines.clear();
  if (s.Size() > platform::MAX_TEXT_FILE_BYTES) return false;
  while (!s.AtEnd() && int(lines.size()) < MAX_LINES) lines.push_back(s.ReadLine8());
  return true;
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
    case 4:
      c.armour = 1;
      c.gemlocked = 1;
      break;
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
  // Lines past these are rows beyond any board.
  std::vector<TString> lines(rawLines.begin(), rawLines.begin() + std::min<size_t>(rawLines.size(), MAX_LINES));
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
    ForEachField(line, [&](const TString& field) {
      if (int(f.Bonus.size()) >= MAX_BONUS) return false;
      const int type = TextToInt(field);
      // Only bonus gem types can be left behind by a match; colours 1..7 are none.
      if (type >= FIRST_BONUS_TYPE && type <= LAST_BONUS_TYPE) f.Bonus.push_back(type);
      return true;
    });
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
    if (y >= f.Height) continue;  // rows beyond the board are ignored
    int x = 0;
    ForEachField(line, [&](const TString& field) {
      if (x >= f.Width) return false;
      f.Codes[x++][y] = TextToInt(field);
      return true;
    });
  }
  return f;
}
