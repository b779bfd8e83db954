// Level file reading, parsing and cell codes: name and time lines, bonus
// lines, size clamping, rows and fields beyond the board, CR line ends, and
// files or lines far larger than a board.
#include "game/levelfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "support/headless.h"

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
      {u"0,99,9", {9}},  // out-of-range types are dropped
      {u"-3,14,15", {14}},
      {u"1,7,8,3", {8}},  // colour types are no bonus types
      {u"14,14", {14, 14}},
      {u"8,", {8}},  // trailing comma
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
      {u"15,10", true, 15, 10}, {u"20,12", true, 15, 10}, {u"2,2", true, 2, 2}, {u"0,5", false, 0, 0},
      {u"5,0", false, 0, 0},    {u"-4,3", false, 0, 0},   {u"", false, 0, 0},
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
  EXPECT_EQ(f.Codes[2][0], 0);  // beyond the width: never stored
  EXPECT_EQ(f.Codes[0][1], 4);
  EXPECT_EQ(f.Codes[1][1], 5);
  EXPECT_EQ(f.Codes[0][2], 0);  // beyond the height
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
  EXPECT_EQ(crlf.Bonus, lf.Bonus);  // "0\r" still means no bonus
  EXPECT_EQ(crlf.Width, 3);
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 2; ++y) EXPECT_EQ(crlf.Codes[x][y], lf.Codes[x][y]) << x << "," << y;
}

TEST(LevelFileTest, CellCodes) {
  struct Case {
    int code, active, gold, armour, locked, bonus;
  } cases[] = {
      {0, 0, 0, 0, 0, 0},   {-1, 1, 0, 0, 0, 0},  {1, 1, 1, 0, 0, 0},  {2, 1, 1, 0, 1, 0},  {3, 1, 1, 1, 0, 0},
      {4, 1, 1, 1, 1, 0},   {5, 1, 1, 0, 0, 0},   {7, 1, 1, 0, 0, 0},  {-7, 1, 1, 0, 0, 0}, {8, 1, 1, 0, 0, 8},
      {14, 1, 1, 0, 0, 14}, {15, 1, 1, 0, 0, 0},  {17, 1, 1, 0, 0, 0}, {20, 1, 1, 0, 0, 0}, {21, 1, 1, 1, 0, 1},
      {28, 1, 1, 1, 0, 8},  {34, 1, 1, 1, 0, 14}, {35, 1, 1, 1, 0, 0}, {40, 1, 1, 1, 0, 0},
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

// An open level file gives at most the lines a board can use, so a file of
// megabytes of zero bytes (every one a line end) costs no more than a real
// one; a file beyond the text cap cannot be read at all.
class LevelFileRead : public testsupport::THeadlessTest {};

TEST_F(LevelFileRead, ReadsOnlyTheLinesABoardCanUse) {
  const std::string level = "REM,Mill\r\n60\r\n9\r\n2,2\r\n0,0\r\n1,1\r\n-1,3\r\n";
  std::vector<TString> lines;
  auto s = platform::OpenRead(WriteFile("1.txt", level + std::string(4 << 20, '\0') + "1,1\r\n"));
  ASSERT_TRUE(TLevelFile::ReadLines(*s, lines));
  EXPECT_EQ(int(lines.size()), TLevelFile::MAX_LINES);
  const TLevelFile f = TLevelFile::Parse(lines);
  EXPECT_EQ(f.LevelName, u"Mill");
  EXPECT_EQ(f.Bonus, (std::vector<int>{9}));
  EXPECT_EQ(f.Codes[1][1], 3);

  s = platform::OpenRead(WriteFile("2.txt", level));
  ASSERT_TRUE(TLevelFile::ReadLines(*s, lines));
  EXPECT_EQ(lines.size(), 7u);

  const TString big = WriteFile("3.txt", level);
  std::filesystem::resize_file(platform::ToUtf8(big), platform::MAX_TEXT_FILE_BYTES + 1);
  s = platform::OpenRead(big);
  EXPECT_FALSE(TLevelFile::ReadLines(*s, lines));
  EXPECT_TRUE(lines.empty());
}

// A row of a hundred thousand fields is read up to the board's width, and a
// bonus line of as many colour types still yields its one bonus type.
TEST(LevelFileTest, LongLinesAreReadUpToWhatTheBoardTakes) {
  TString row = u"3,-1";
  while (row.size() < 200000) row += u",1";
  TString bonus;
  while (bonus.size() < 200000) bonus += u"1,";
  bonus += u"12";
  const TLevelFile f = TLevelFile::Parse({u"60", bonus, u"15,1", u"0,0", row});
  EXPECT_EQ(f.Bonus, (std::vector<int>{12}));
  EXPECT_EQ(f.Codes[0][0], 3);
  EXPECT_EQ(f.Codes[1][0], -1);
  EXPECT_EQ(f.Codes[14][0], 1);
  EXPECT_EQ(TLevelFile::Fields(u"1,,2,").size(), 3u);
}

}  // namespace
