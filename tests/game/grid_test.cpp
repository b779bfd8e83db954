// The board built from a level file: name and time, layers and locks counted,
// the level's colours, the fatal errors, entry rows, centring and the
// coordinate helpers at the board's edges.
#include <algorithm>
#include <set>

#include "board_fixture.h"
#include "platform/testing.h"

using namespace boardtest;

namespace {

// Loads level texts and checks the board they give: name, time, cells, counts, colours, entry rows
// and place on the screen. A text holds an optional name line, then the time, the bonus list, the
// size, the offset and the rows of cell codes. Much of the result lands in shared arrays such as
// Cells, LevelBonusList and EntryRow, so tests that load twice copy what they compare or check
// that nothing of the first board remains.
class GridTest : public TBoardTest {};

TEST_F(GridTest, LoadsNameTimeCellsAndCounts) {
  auto g = LoadBoard(
      "rem,Mill Race\n"
      "90\n"
      "9,9,12\n"
      "4,2\n"
      "3,-2\n"
      "-1,3,0,28\n"
      "2,4,1,\n");
  EXPECT_EQ(g->LevelName, u"Mill Race");
  // The file gives seconds and TimeLimit counts steps of 5 ms: 90000 / 5 = 18000.
  EXPECT_FLOAT_EQ(g->TimeLimit, 90000.0f / 5.0f);
  EXPECT_EQ(g->levelwidth, 4);
  EXPECT_EQ(g->levelheight, 2);
  EXPECT_EQ(g->LevelOffsetX, 3);
  EXPECT_EQ(g->LevelOffsetY, -2);
  ASSERT_EQ(LevelBonusCount, 3);
  // A repeated entry in the file is kept, unlike one added through AddLevelBonus.
  EXPECT_EQ(LevelBonusList[0], 9);
  EXPECT_EQ(LevelBonusList[1], 9);
  EXPECT_EQ(LevelBonusList[2], 12);

  TCell& c0 = *Cells[0][0];
  EXPECT_TRUE(c0.active && !c0.gold && !c0.armour);
  EXPECT_TRUE(Cells[1][0]->gold && Cells[1][0]->armour);
  EXPECT_FALSE(Cells[2][0]->active);
  EXPECT_TRUE(Cells[3][0]->gold && Cells[3][0]->armour);
  // Code 28 gives bonus 8 in a cell with both layers.
  EXPECT_EQ(Cells[3][0]->bonus, 8);
  // Codes 2 and 4 both lock the gem; 2 has one layer under it, 4 has two.
  EXPECT_TRUE(Cells[0][1]->gemlocked);
  EXPECT_TRUE(Cells[1][1]->gemlocked && Cells[1][1]->armour);
  EXPECT_FALSE(Cells[3][1]->active);  // the trailing comma ends the row
  // Row 0: 0 + 2 + 0 + 2; row 1: 1 + 2 + 1.
  EXPECT_EQ(g->Gold, 8);
  EXPECT_EQ(g->Locked, 2);
  EXPECT_EQ(Cells[2][1]->sx, float(GridToScreenX(2)));
}

TEST_F(GridTest, PlainNumberFirstLineIsTheTime) {
  auto g = LoadBoard("90\n0\n1,1\n0,0\n1\n");
  EXPECT_EQ(g->LevelName, u"");
  EXPECT_FLOAT_EQ(g->TimeLimit, 18000.0f);
  EXPECT_EQ(LevelBonusCount, 0);
}

TEST_F(GridTest, LevelColoursAreFiveDistinctColours) {
  for (int seed = 1; seed <= 40; ++seed) {
    platform::SetRandomSeed(seed);
    LoadBoard(OpenLevel(3, 3));
    // A set drops repeats, so a size of 5 proves the colours distinct; it is also sorted, so its
    // two ends are the lowest and highest.
    std::set<int> colours(GemColours, GemColours + GemColourCount);
    EXPECT_EQ(colours.size(), 5u) << "seed " << seed;
    EXPECT_GE(*colours.begin(), 1);
    EXPECT_LE(*colours.rbegin(), 7);
  }
}

TEST_F(GridTest, SameSeedGivesTheSameBoard) {
  auto fill = [&] {
    // The seed is set before loading because the level's colours are drawn at random too, not just
    // the gems.
    platform::SetRandomSeed(77);
    LoadBoard(OpenLevel(8, 8));
    FillGrid();
    return Snapshot();
  };
  EXPECT_EQ(fill(), fill());
}

TEST_F(GridTest, OversizedBoardIsClampedAndExtraRowsIgnored) {
  std::string text = "60\n0\n20,12\n0,0\n";
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 20; ++x) text += x ? ",1" : "1";
    text += "\n";
  }
  auto g = LoadBoard(text);
  EXPECT_EQ(g->levelwidth, 15);
  EXPECT_EQ(g->levelheight, 10);
  // Each cell kept has one layer, so 15 * 10 = 150 shows that nothing beyond the limits was
  // counted.
  EXPECT_EQ(g->Gold, 150);
  EXPECT_EQ(g->sx, 25);
  EXPECT_EQ(g->sy, 50);
}

TEST_F(GridTest, BadSizeOrMissingFileIsFatal) {
  struct Case {
    const char* text;  // null: no file at all
  } cases[] = {{"60\n0\n0,5\n0,0\n1\n"}, {"60\n0\n5,0\n0,0\n1\n"}, {"60\n"}, {nullptr}};
  int level = 10;
  for (const Case& c : cases) {
    // Each case has its own level number, so the last one, which writes no file, cannot pick up an
    // earlier one.
    ++level;
    if (c.text) WriteLevel(level, c.text);
    auto g = std::make_shared<TTestGrid>();
    Grid = g;
    g->Init();
    platform::test::ClearLastMessageBox();
    // Here a fatal error ends in a thrown TProcessEnd, which lets the test read the exit code and
    // the message and go on.
    try {
      g->Load(level);
      ADD_FAILURE() << "level " << level << " loaded";
    } catch (const platform::test::TProcessEnd& end) {
      EXPECT_EQ(end.Code, 1);
    }
    TString expected = u"Error loading file " + TempFolder() + u"data/levels/" + platform::IntToText(level) + u".txt";
    EXPECT_EQ(platform::test::LastMessageBoxText(), expected);
  }
}

TEST_F(GridTest, CrLfLevelFileParsesLikeLf) {
  std::string lf = "REM,Ford\n75\n8,13\n3,2\n0,0\n1,2,3\n-1,0,28\n";
  std::string crlf;
  for (char ch : lf) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  auto a = LoadBoard(lf, 1);
  // Copied now, because the second load overwrites the shared list.
  std::vector<int> bonusA(LevelBonusList, LevelBonusList + LevelBonusCount);
  int goldA = a->Gold;
  auto b = LoadBoard(crlf, 2);
  EXPECT_EQ(b->LevelName, u"Ford");
  EXPECT_EQ(std::vector<int>(LevelBonusList, LevelBonusList + LevelBonusCount), bonusA);
  EXPECT_EQ(b->Gold, goldA);
  // 28 is the last value on its line, right where a leftover carriage return would sit.
  EXPECT_EQ(Cells[2][1]->bonus, 8);
}

TEST_F(GridTest, EntryRowsFollowTheRunsOfEachColumn) {
  // Column 0 alternates cell and hole over ten rows; column 1 is one run
  // below a hole; column 2 has no cell at all.
  std::string text = "60\n0\n3,10\n0,0\n";
  for (int y = 0; y < 10; ++y) {
    // -1 is an open cell and 0 a hole, so column 0 has runs starting at rows 0, 2, 4, 6 and 8.
    text += (y % 2 == 0) ? "-1," : "0,";
    text += (y < 3) ? "0," : "-1,";
    text += "0\n";
  }
  LoadBoard(text);
  EXPECT_EQ(EntryCount[0], 5);
  for (int e = 0; e < 5; ++e) EXPECT_EQ(EntryRow[0][e], 2 * e);
  EXPECT_EQ(EntryCount[1], 1);
  EXPECT_EQ(EntryRow[1][0], 3);
  EXPECT_EQ(EntryCount[2], 0);
  // A column without cells has -1 in its first slot.
  EXPECT_EQ(EntryRow[2][0], -1);
}

TEST_F(GridTest, NarrowBoardDropsTheEntriesOfAWiderOne) {
  LoadBoard(OpenLevel(9, 4), 1);
  EXPECT_EQ(EntryCount[8], 1);
  LoadBoard(OpenLevel(3, 4), 2);
  for (int x = 3; x < GRID_MAX_WIDTH; ++x) EXPECT_EQ(EntryCount[x], 0) << x;
}

TEST_F(GridTest, CoordinatesAtTheBoardsEdges) {
  auto g = LoadBoard(OpenLevel(3, 3));
  // The board is centred: three cells of 50 leave (800 - 150) / 2 = 325 at the side and (600 -
  // 150) / 2 = 225 above.
  ASSERT_EQ(g->sx, 325);
  ASSERT_EQ(g->sy, 225);
  EXPECT_EQ(GridToScreenX(2), 425);
  EXPECT_EQ(GridToScreenY(1), 275);
  struct Case {
    float p;
    int x, y;
  } cases[] = {
      {224, -1, -1}, {225, 0, 0}, {274.9f, 0, 0}, {275, 1, 1}, {374, 2, 2}, {375, 3, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(ScreenToGridY(c.p), c.y) << c.p;
  EXPECT_EQ(ScreenToGridX(325 - 30), 0);  // the 49 pixels left of the board are column 0
  EXPECT_EQ(ScreenToGridX(325 - 49), 0);
  // The two directions differ: a point one pixel above the board is already row -1, while x must
  // lie 50 pixels to the left to give column -1.
  EXPECT_EQ(ScreenToGridX(325 - 50), -1);
  EXPECT_EQ(ScreenToGridX(325 + 149), 2);
}

TEST_F(GridTest, BonusListHelpers) {
  ClearLevelBonusList();
  AddLevelBonus(9);
  AddLevelBonus(9);
  AddLevelBonus(11);
  // The second 9 is ignored, so 11 takes index 1.
  EXPECT_EQ(LevelBonusCount, 2);
  EXPECT_EQ(LevelBonusList[1], 11);
  ClearLevelBonusList();
  EXPECT_EQ(LevelBonusCount, 0);
}

}  // namespace
