// Level file parsing and cell codes: name and time lines, bonus lines, size
// clamping, rows and fields beyond the board, CR line ends.
#include "game/levelfile.h"

#include <gtest/gtest.h>

namespace {

TLevelFile ParseU(std::initializer_list<const char16_t*> lines) {
  std::vector<TString> v;
  for (const char16_t* l : lines) v.push_back(l);
  return TLevelFile::Parse(v);
}

TEST(LevelFileTest, NameLineIsOptionalAndMatchedWithoutCase) {
  TLevelFile named = ParseU({u"rem,The Old Mill", u"120", u"0", u"3,3", u"0,0"});
  EXPECT_EQ(named.LevelName, u"The Old Mill");
  EXPECT_EQ(named.TimeSeconds, 120);

  TLevelFile plain = ParseU({u"90", u"0", u"3,3", u"0,0"});
  EXPECT_EQ(plain.LevelName, u"");
  EXPECT_EQ(plain.TimeSeconds, 90);
  EXPECT_EQ(plain.Width, 3);
  EXPECT_EQ(plain.Height, 3);
}

TEST(LevelFileTest, NameKeepsLaterCommas) {
  TLevelFile f = ParseU({u"REM,Hills, part two", u"60", u"0", u"1,1", u"0,0", u"1"});
  EXPECT_EQ(f.LevelName, u"Hills, part two");
}

TEST(LevelFileTest, BonusLines) {
  struct Case {
    const char16_t* line;
    std::vector<int> expected;
  } cases[] = {
      {u"0", {}},
      {u"9,9,12", {9, 9, 12}},
      {u"0,99,9", {9}},          // out-of-range types are dropped
      {u"-3,14,15", {14}},
      {u"14,14", {14, 14}},
      {u"8,", {8}},              // trailing comma
      {u"", {}},
  };
  for (const Case& c : cases) {
    TLevelFile f = ParseU({u"60", c.line, u"2,2", u"0,0"});
    EXPECT_EQ(f.Bonus, c.expected) << "bonus line \"" << platform::ToUtf8(c.line) << "\"";
  }
}

TEST(LevelFileTest, BonusListKeepsAtMostTwentyEntries) {
  TString line;
  for (int i = 0; i < 25; ++i) line += (i ? u"," : u"") + platform::IntToText(8 + i % 7);
  TLevelFile f = TLevelFile::Parse({u"60", line, u"2,2", u"0,0"});
  ASSERT_EQ(f.Bonus.size(), 20u);
  EXPECT_EQ(f.Bonus[19], 8 + 19 % 7);
}

TEST(LevelFileTest, SizeIsClampedAndRejectedBelowOne) {
  struct Case {
    const char16_t* line;
    bool valid;
    int w, h;
  } cases[] = {
      {u"15,10", true, 15, 10}, {u"20,12", true, 15, 10}, {u"2,2", true, 2, 2},
      {u"0,5", false, 0, 0},    {u"5,0", false, 0, 0},    {u"-4,3", false, 0, 0},
      {u"", false, 0, 0},
  };
  for (const Case& c : cases) {
    TLevelFile f = ParseU({u"60", u"0", c.line, u"0,0"});
    EXPECT_EQ(f.SizeValid, c.valid) << platform::ToUtf8(c.line);
    EXPECT_EQ(f.Width, c.w) << platform::ToUtf8(c.line);
    EXPECT_EQ(f.Height, c.h) << platform::ToUtf8(c.line);
  }
}

TEST(LevelFileTest, RowsAndFieldsBeyondTheBoardAreIgnored) {
  TLevelFile f = ParseU({u"60", u"0", u"2,2", u"7,-3", u"1,2,3", u"4,5", u"6,6", u"9,9"});
  EXPECT_EQ(f.OffsetX, 7);
  EXPECT_EQ(f.OffsetY, -3);
  EXPECT_EQ(f.Codes[0][0], 1);
  EXPECT_EQ(f.Codes[1][0], 2);
  EXPECT_EQ(f.Codes[2][0], 0);   // beyond the width: never stored
  EXPECT_EQ(f.Codes[0][1], 4);
  EXPECT_EQ(f.Codes[1][1], 5);
  EXPECT_EQ(f.Codes[0][2], 0);   // beyond the height
}

TEST(LevelFileTest, ShortRowsAndEmptyLinesLeaveHoles) {
  TLevelFile f = ParseU({u"60", u"0", u"3,3", u"0,0", u"1,", u"", u",1"});
  EXPECT_EQ(f.Codes[0][0], 1);
  EXPECT_EQ(f.Codes[1][0], 0);
  EXPECT_EQ(f.Codes[0][1], 0);
  EXPECT_EQ(f.Codes[0][2], 0);
  EXPECT_EQ(f.Codes[1][2], 1);
}

TEST(LevelFileTest, CarriageReturnsAreDropped) {
  TLevelFile lf = ParseU({u"REM,Mill", u"90", u"0", u"3,2", u"0,0", u"1,2,3", u"-1,0,28"});
  TLevelFile crlf = ParseU({u"REM,Mill\r", u"90\r", u"0\r", u"3,2\r", u"0,0\r", u"1,2,3\r", u"-1,0,28\r"});
  EXPECT_EQ(crlf.LevelName, lf.LevelName);
  EXPECT_EQ(crlf.Bonus, lf.Bonus);   // "0\r" still means no bonus
  EXPECT_EQ(crlf.Width, 3);
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 2; ++y) EXPECT_EQ(crlf.Codes[x][y], lf.Codes[x][y]) << x << "," << y;
}

TEST(LevelFileTest, CellCodes) {
  struct Case {
    int code, active, gold, armour, locked, bonus;
  } cases[] = {
      {0, 0, 0, 0, 0, 0},   {-1, 1, 0, 0, 0, 0},  {1, 1, 1, 0, 0, 0},   {2, 1, 1, 0, 1, 0},
      {3, 1, 1, 1, 0, 0},   {4, 1, 1, 1, 1, 0},   {5, 1, 1, 0, 0, 0},   {7, 1, 1, 0, 0, 0},
      {-7, 1, 1, 0, 0, 0},  {8, 1, 1, 0, 0, 8},   {14, 1, 1, 0, 0, 14}, {15, 1, 1, 0, 0, 0},
      {17, 1, 1, 0, 0, 0},  {20, 1, 1, 0, 0, 0},  {21, 1, 1, 1, 0, 1},  {28, 1, 1, 1, 0, 8},
      {34, 1, 1, 1, 0, 14}, {35, 1, 1, 1, 0, 0},  {40, 1, 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    TCellCode d = TLevelFile::DecodeCell(c.code);
    EXPECT_EQ(d.active, c.active) << c.code;
    EXPECT_EQ(d.gold, c.gold) << c.code;
    EXPECT_EQ(d.armour, c.armour) << c.code;
    EXPECT_EQ(d.gemlocked, c.locked) << c.code;
    EXPECT_EQ(d.bonus, c.bonus) << c.code;
  }
}

}  // namespace
