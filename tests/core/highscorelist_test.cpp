// The high-score table: ordering on insert, the default and cleared tables,
// the file's records, and loading damaged files without running away.
#include "core/highscorelist.h"

#include <gtest/gtest.h>

#include <random>

#include "applicationfixture.h"

namespace {

// A record as the test's own reader sees it, to be compared with what the list holds.
struct TRow {
  std::string name;  // as the bytes of the file, shift undone
  int score, level;
};

class HighScoreListTest : public TApplicationTest {
 protected:
  // Create takes the path without its extension and adds .dat, which is why File() names
  // quorl.dat. Error logs go to the temporary folder as well.
  void SetUp() override {
    TApplicationTest::SetUp();
    ErrorLogFolder = TempFolder();
    list.Create(TempFolder() + u"quorl", 10);
  }
  TString File() const { return TempFolder() + u"quorl.dat"; }

  // Reads the file's records independently of the list.
  std::vector<TRow> FileRows() const {
    const std::string b = ReadBytes(File());
    std::vector<TRow> rows;
    size_t i = 0;
    // A record is the name's bytes, a 0, then score and level with four bytes each. A file cut
    // short makes at() throw instead of reading past the end.
    while (i < b.size()) {
      TRow r;
      while (b.at(i) != 0) {
        r.name.push_back(static_cast<char>(static_cast<unsigned char>(b[i++]) + THighScoreList::NAME_SHIFT));
      }
      ++i;
      auto i32 = [&](size_t at) {
        uint32_t v = 0;
        // The lowest byte comes first in the file, so the loop starts from the highest: 10 27 00
        // 00 in hex gives 0x2710 = 10000. The unsigned sum keeps negative scores free of signed
        // overflow.
        for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(b.at(at + k));
        return static_cast<int>(v);
      };
      r.score = i32(i);
      r.level = i32(i + 4);
      i += 8;
      rows.push_back(r);
    }
    return rows;
  }
  // Builds a record without the list. The name goes in as given, without a shift, which is enough
  // for tests that look at row counts and numbers.
  static std::string Record(const std::string& shiftedName, int score, int level) {
    std::string r = shiftedName;
    r.push_back(0);
    for (int v : {score, level}) {
      for (int k = 0; k < 4; ++k) r.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * k)) & 255));
    }
    return r;
  }
  std::vector<int> Scores() const {
    std::vector<int> out;
    for (auto& r : list.ToVector()) out.push_back(r->score);
    return out;
  }

  THighScoreList list;
};

TEST_F(HighScoreListTest, CreateSetsTheFileAndEmptiesTheList) {
  THighScoreList fresh;
  EXPECT_EQ(fresh.filepath, u"");
  EXPECT_EQ(fresh.MaxNameLength, 10);
  fresh.Add(u"x", 1, 1);
  fresh.Create(u"/some/where/table", 7);
  EXPECT_EQ(fresh.Count(), 0);
  EXPECT_EQ(fresh.filepath, u"/some/where/table.dat");
  EXPECT_EQ(fresh.MaxNameLength, 7);
}

TEST_F(HighScoreListTest, FirstLoadCreatesTheDefaultTable) {
  // Load makes the default table only when there is no file, so the test depends on this.
  EXPECT_FALSE(Exists(File()));
  list.Load();
  ASSERT_EQ(list.Count(), 10);
  EXPECT_EQ(Scores(), (std::vector<int>{10000, 9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000, 1000}));
  const std::vector<TRow> rows = FileRows();
  ASSERT_EQ(rows.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    const auto row = list.At(i);
    EXPECT_FALSE(row->name.empty());
    EXPECT_EQ(row->level, 10 - i);
    EXPECT_EQ(rows[i].name, platform::ToUtf8(row->name));
    EXPECT_EQ(rows[i].score, row->score);
    EXPECT_EQ(rows[i].level, row->level);
  }
  EXPECT_TRUE(NoTemporaryBeside(File()));

  // A second load reads the same table back.
  const std::string before = ReadBytes(File());
  list.Load();
  EXPECT_EQ(list.Count(), 10);
  EXPECT_EQ(ReadBytes(File()), before);
}

// A new score goes above the first row that is not higher: 8000 takes index 2 from the old 8000,
// 8500 lands there too, and 500 finds no such row and becomes the eleventh.
TEST_F(HighScoreListTest, InsertGoesAboveEqualScores) {
  struct {
    int score;
    int position;
  } cases[] = {{8000, 2}, {500, 10}, {20000, 0}, {8500, 2}, {1000, 9}};
  for (const auto& c : cases) {
    list.Clear();
    for (int s = 10000; s >= 1000; s -= 1000) list.Add(u"old", s, 1);
    list.Insert(u"new", c.score, 5);
    ASSERT_EQ(list.Count(), 11);  // the list is not shortened
    EXPECT_EQ(list.At(c.position)->name, u"new") << c.score;
    EXPECT_EQ(list.At(c.position)->score, c.score);
    EXPECT_EQ(list.At(c.position)->level, 5);
    // At position 10 the new row is the last of 11, with no old row below it.
    if (c.position < 10) {
      EXPECT_EQ(list.At(c.position + 1)->name, u"old") << c.score;
    }
  }
  list.Clear();
  list.Insert(u"only", 3, 1);
  EXPECT_EQ(list.Count(), 1);
}

// Zero writes the file itself: the row added afterwards is gone after Load, which replaces the
// list rather than adding to it.
TEST_F(HighScoreListTest, ZeroThenLoadGivesEmptyRows) {
  list.Load();
  list.Zero(10);
  list.Add(u"not saved", 1, 1);
  list.Load();
  ASSERT_EQ(list.Count(), 10);
  for (auto& r : list.ToVector()) {
    EXPECT_EQ(r->name, u"Empty");
    EXPECT_EQ(r->score, 0);
    EXPECT_EQ(r->level, 0);
  }
}

TEST_F(HighScoreListTest, NamesRoundTripThroughTheFile) {
  // A name of the full 10 characters, an empty one, outer spaces, punctuation and characters
  // beyond ASCII. The punctuation is longer than MaxNameLength and still comes back whole, so
  // neither Add nor Save cuts names.
  const TString names[] = {u"Abcdefghij", u"", u" spaced  ", u"~!#$%&'()*+,-./09:;<=>?@[\\]^_`{|}",
                           u"\u00e9\u00f8\u00ff\u00a0"};
  for (const TString& n : names) list.Add(n, -7, 123456);
  list.Save();
  list.Load();
  ASSERT_EQ(list.Count(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(list.At(i)->name, names[i]);
    EXPECT_EQ(list.At(i)->score, -7);
    EXPECT_EQ(list.At(i)->level, 123456);
  }

  list.Create(TempFolder() + u"quorl", 10);
  list.Add(u"", 1, 2);
  list.Save();
  // An empty name leaves only its 0, then 1 and 2 with the low byte first. The length 9 is given
  // because the text contains zeros.
  EXPECT_EQ(ReadBytes(File()), std::string("\0\1\0\0\0\2\0\0\0", 9));
}

TEST_F(HighScoreListTest, DamagedFilesKeepTheirWholeRowsAndStayAsTheyAre) {
  const std::string good = Record("Ann", 10, 1) + Record("Bob", 9, 2);
  std::string longName(300, 'x');
  std::string manyRows;
  // More rows than a table may hold, for which the cap MAX_ROWS is expected.
  for (int i = 0; i < 1005; ++i) manyRows += Record("r", i, 0);
  struct {
    std::string file;
    int rows;
  } cases[] = {
      {"", 0},
      {"abcde", 0},                                   // a name without its end
      {std::string("ab\0\1\2", 5), 0},                // ends inside the score
      {good + "xyz", 2},                              // stray bytes after whole rows
      {good + std::string("C\0\1\0\0\0\1\0", 8), 2},  // ends inside the level
      {longName + Record("", 1, 1), 0},               // a name beyond 255 bytes
      {Record(std::string(255, 'y'), 1, 1), 1},       // 255 bytes are still a name
      {manyRows, THighScoreList::MAX_ROWS},
  };
  for (const auto& c : cases) {
    WriteBytes(File(), c.file);
    list.Load();
    EXPECT_EQ(list.Count(), c.rows) << c.file.size();
    // Loading must not write the shortened table back over the damaged file.
    EXPECT_EQ(ReadBytes(File()), c.file);
  }
  WriteBytes(File(), good + "xyz");
  list.Load();
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.At(0)->score, 10);
  EXPECT_EQ(list.At(1)->score, 9);
  EXPECT_EQ(list.At(1)->level, 2);
}

TEST_F(HighScoreListTest, RandomAndHugeFilesLoadWithoutRunningAway) {
  // The fixed seed gives the same files on every run. How many rows random bytes form is not known
  // beforehand, so only the upper limit is checked.
  std::mt19937 random(12345);
  for (int round = 0; round < 20; ++round) {
    std::string bytes(random() % 4000, '\0');
    for (char& b : bytes) b = static_cast<char>(random() & 255);
    WriteBytes(File(), bytes);
    list.Load();
    EXPECT_LE(list.Count(), THighScoreList::MAX_ROWS);
    EXPECT_EQ(ReadBytes(File()), bytes);
  }
  // Many megabytes without a single 0 byte.
  WriteBytes(File(), std::string(8 << 20, 'z'));
  // 8 << 20 is 8388608 bytes of one endless name. Reading has to give up after 255 bytes instead
  // of collecting them all.
  list.Load();
  EXPECT_EQ(list.Count(), 0);
}

// The folder "missing" is never made, so the file cannot be written. The test platform throws
// TProcessEnd where the program would end, which lets the exit code be checked.
TEST_F(HighScoreListTest, SavingThatFailsIsFatal) {
  list.Create(TempFolder() + u"missing/quorl", 10);
  list.Add(u"x", 1, 1);
  try {
    list.Save();
    FAIL() << "no fatal report";
  } catch (const platform::test::TProcessEnd& e) {
    EXPECT_EQ(e.Code, 1);
  }
  EXPECT_EQ(platform::test::LastMessageBoxText(), u"Failed to save file " + TempFolder() + u"missing/quorl.dat");
  // Loading a table that cannot be created ends the same way.
  EXPECT_THROW(list.Load(), platform::test::TProcessEnd);
}

}  // namespace
