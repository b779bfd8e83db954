// The level file: comma-separated 8-bit text describing one board (optional
// name line, time, bonus list, size, offsets, one line of cell codes per row).
// TLevelFile turns the file's lines into plain values and decodes cell codes;
// the board (grid.h) applies them. Files can be edited by players, so the
// reader clamps or ignores whatever lies outside the board's limits.
// Depends on platform/string.h and platform/files.h.
#pragma once

#include <vector>

#include "platform/string.h"

namespace platform {
class TStream;
}

// What one cell code puts into a cell.
struct TCellCode {
  int active = 0;
  int gold = 0;
  int armour = 0;
  int gemlocked = 0;
  int bonus = 0;
  // Layers this cell adds to the board's count (brick plus armour).
  int Layers() const { return gold + armour; }
};

class TLevelFile {
 public:
  static constexpr int MAX_WIDTH = 15;
  static constexpr int MAX_HEIGHT = 10;
  static constexpr int MAX_BONUS = 20;
  // Name, time, bonus, size and offset lines and one line per row: no line
  // after these can change the board.
  static constexpr int MAX_LINES = 5 + MAX_HEIGHT;
  static constexpr int FIRST_BONUS_TYPE = 8;
  static constexpr int LAST_BONUS_TYPE = 14;

  TString LevelName;
  int TimeSeconds = 0;
  std::vector<int> Bonus;     // allowed bonus gem types (8..14), file order, at most 20
  int Width = 0, Height = 0;  // clamped to 15 x 10
  bool SizeValid = false;     // false when the file gives a width or height below 1
  int OffsetX = 0, OffsetY = 0;
  int Codes[MAX_WIDTH][MAX_HEIGHT] = {};  // [x][y]; 0 (a hole) where the file gives nothing

  // Parses the lines of a level file (line ends already removed; a trailing
  // CR is dropped here too). Missing lines read as empty.
  static TLevelFile Parse(const std::vector<TString>& lines);
  // The lines of an open level file that Parse can use (at most MAX_LINES),
  // so that no file costs more than its board. False, with no lines, when
  // the file is larger than the text size cap: it cannot be read.
  static bool ReadLines(platform::TStream& s, std::vector<TString>& lines);
  static TCellCode DecodeCell(int code);

  // Text before the first comma (all of it without one) and after it ("").
  static TString FieldBefore(const TString& s);
  static TString FieldAfter(const TString& s);
  // Every field of a line in order; a trailing comma adds no empty field and
  // an empty line has none.
  static std::vector<TString> Fields(const TString& line);
};
