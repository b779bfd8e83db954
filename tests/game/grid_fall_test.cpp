// How the board fills: the first fill without ready-made lines, gravity on
// boards with holes, locked gems that never fall, the refill through every
// entry row, cascades scored on landing, and the bounded refill of a level
// that can never hold a move.
#include <algorithm>
#include <cmath>

#include "board_fixture.h"

using namespace boardtest;

namespace {

class GridFallTest : public TBoardTest {
 protected:
  // A board of open cells (no bricks) holding the given gems.
  std::shared_ptr<TTestGrid> Board(const std::vector<std::string>& rows) {
    auto g = LoadBoard(OpenLevel(int(rows[0].size()), int(rows.size())));
    PlaceGems(rows);
    return g;
  }
  static bool HasLineOfThree() {
    for (int y = 0; y < Grid->levelheight; ++y)
      for (int x = 0; x < Grid->levelwidth; ++x) {
        auto type = [](int px, int py) {
          TCell* c = CellAt(px, py);
          return c && c->active && c->Gem && c->Gem->GemType <= 7 ? c->Gem->GemType : -100 - px - 20 * py;
        };
        if (x + 2 < Grid->levelwidth && type(x, y) == type(x + 1, y) && type(x, y) == type(x + 2, y)) return true;
        if (y + 2 < Grid->levelheight && type(x, y) == type(x, y + 1) && type(x, y) == type(x, y + 2)) return true;
      }
    return false;
  }
};

TEST_F(GridFallTest, FirstFillHasNoLineOfThree) {
  struct Case {
    int w, h;
  } sizes[] = {{3, 3}, {8, 8}, {15, 10}};
  for (const Case& c : sizes) {
    for (int seed = 1; seed <= 30; ++seed) {
      platform::SetRandomSeed(seed);
      LoadBoard(OpenLevel(c.w, c.h));
      FillGrid();
      EXPECT_FALSE(HasLineOfThree()) << c.w << "x" << c.h << " seed " << seed;
      EXPECT_EQ(GemList->Count(), c.w * c.h);
      for (int x = 0; x < c.w; ++x)
        for (int y = 0; y < c.h; ++y) {
          TGem* g = Cells[x][y]->Gem.get();
          ASSERT_TRUE(g);
          EXPECT_NE(std::find(GemColours, GemColours + GemColourCount, g->GemType), GemColours + GemColourCount);
        }
    }
  }
}

TEST_F(GridFallTest, FirstFillPlacesBonusAndLockedGemsAndMunchkins) {
  // 4 x 5: holes, a bonus cell (code 9 = horn), locked cells (2) and bricks.
  auto g = LoadBoard(
      "60\n0\n4,5\n0,0\n"
      "1,1,0,1\n"
      "1,9,0,1\n"
      "2,1,1,2\n"
      "1,1,1,1\n"
      "1,1,1,1\n");
  FillGrid();
  EXPECT_EQ(Cells[2][0]->Gem, nullptr);
  EXPECT_EQ(Cells[1][1]->Gem->GemType, 9);
  EXPECT_TRUE(Cells[0][2]->Gem->locked);
  EXPECT_TRUE(Cells[3][2]->Gem->locked);
  EXPECT_FALSE(Cells[1][2]->Gem->locked);
  int colourGems = 0, munchkins = 0;
  GemList->ForEach([&](std::shared_ptr<TGem>& gem) {
    colourGems += gem->GemType <= 7;
    munchkins += gem->Munchkin;
  });
  EXPECT_EQ(colourGems, 17);
  EXPECT_EQ(munchkins, int(0.15f * 17));
  EXPECT_EQ(g->Locked, 2);
}

TEST_F(GridFallTest, GemsFallIntoTheGapAndNewGemsDropIn) {
  auto g = Board({"12", "21", "1.", "21"});
  g->NeverStuck = 1;  // two columns never hold a move: no give-up stops the refill
  g->MakeNewGems = 0;
  TGem* top = Cells[1][0]->Gem.get();
  TGem* middle = Cells[1][1]->Gem.get();
  EXPECT_GT(RunUntilStill(), 0);
  EXPECT_EQ(Cells[1][0]->Gem, nullptr);
  EXPECT_EQ(Cells[1][1]->Gem.get(), top);
  EXPECT_EQ(Cells[1][2]->Gem.get(), middle);
  EXPECT_EQ(middle->y, float(GridToScreenY(2)));
  EXPECT_EQ(middle->dy, 0);
  EXPECT_EQ(middle->gy, 2);
  ASSERT_TRUE(g->LandChannel && g->LandChannel->Channel);
  EXPECT_EQ(g->LandChannel->Channel->Sound(), g->LandSound->sound);

  g->MakeNewGems = 1;
  EXPECT_GT(RunUntilStill(), 0);
  ASSERT_TRUE(Cells[1][0]->Gem);
  EXPECT_EQ(Cells[1][0]->Gem->gy, 0);
  EXPECT_EQ(Cells[1][0]->Gem->y, float(GridToScreenY(0)));
  EXPECT_EQ(DropInCount[1][0], 0);
  EXPECT_EQ(GemList->Count(), 8);
}

TEST_F(GridFallTest, ListStaysOrderedLowestFirst) {
  Board({"12", "21", "..", ".."});
  EXPECT_GT(RunUntilStill(), 0);
  float last = 1e9f;
  GemList->ForEach([&](std::shared_ptr<TGem>& gem) {
    EXPECT_LE(gem->y, last);
    last = gem->y;
  });
}

TEST_F(GridFallTest, LockedGemNeverFallsAndHoldsUpTheGemsAbove) {
  auto g = Board({"12", "a1", "..", "21"});
  g->MakeNewGems = 0;
  TGem* locked = Cells[0][1]->Gem.get();
  TGem* above = Cells[0][0]->Gem.get();
  EXPECT_GT(RunUntilStill(), 0);
  EXPECT_EQ(Cells[0][1]->Gem.get(), locked);
  EXPECT_EQ(Cells[0][0]->Gem.get(), above);
  EXPECT_EQ(Cells[0][2]->Gem, nullptr);
  EXPECT_EQ(locked->y, float(GridToScreenY(1)));
  EXPECT_TRUE(Cells[1][2]->Gem);  // the free column fell
}

TEST_F(GridFallTest, EachRunOfAColumnRefillsThroughItsOwnEntry) {
  // Column 0: rows 0-1, a hole at row 2, rows 3-5. Column 1: all six rows.
  LoadBoard("60\n0\n2,6\n0,0\n-1,-1\n-1,-1\n0,-1\n-1,-1\n-1,-1\n-1,-1\n");
  ASSERT_EQ(EntryCount[0], 2);
  ASSERT_EQ(EntryRow[0][1], 3);
  PlaceGems({"12", "21", ".1", "..", "..", ".."});
  EXPECT_GT(RunUntilStill(), 0);
  for (int y = 0; y < 6; ++y)
    if (y != 2) {
      EXPECT_TRUE(Cells[0][y]->Gem) << "row " << y;
    }
  EXPECT_EQ(Cells[0][2]->Gem, nullptr);  // the hole never holds a gem
  // The upper run's own gems stayed above the hole.
  EXPECT_EQ(Cells[0][0]->Gem->GemType, 1);
  EXPECT_EQ(Cells[0][1]->Gem->GemType, 2);
  EXPECT_EQ(GemList->Count(), 11);
  for (int e = 0; e < 2; ++e) EXPECT_EQ(DropInCount[0][e], 0);
}

TEST_F(GridFallTest, FallingGemsInOneColumnNeverOverlap) {
  auto g = Board({"1.", "2.", "1.", ".."});
  g->MakeNewGems = 0;
  for (int t = 0; t < 400; ++t) {
    Tick();
    std::vector<TGem*> column;
    GemList->ForEach([&](std::shared_ptr<TGem>& gem) {
      if (gem->gx == 0) column.push_back(gem.get());
    });
    for (size_t i = 0; i < column.size(); ++i)
      for (size_t j = i + 1; j < column.size(); ++j)
        ASSERT_GE(std::abs(column[i]->y - column[j]->y), 49.0f) << "tick " << t;
  }
  EXPECT_EQ(Snapshot()[1], "1.");
  EXPECT_EQ(Snapshot()[3], "1.");
}

TEST_F(GridFallTest, CascadesAreScoredOnLanding) {
  // The 1 falls into row 3 and clears it; the 2 falls through the dying 1
  // into its cell, and once the row-3 gems are gone the 2s of row 2 follow
  // and clear row 3 again.
  auto g = Board({"2..", "1..", ".22", ".11"});
  g->MakeNewGems = 0;
  std::shared_ptr<TGem> two = Cells[0][0]->Gem;
  int t = 0;
  while (Cells[0][3]->Gem != two && t++ < 1000) Tick();
  ASSERT_EQ(Cells[0][3]->Gem, two);
  EXPECT_EQ(Cells[1][3]->Gem->GemType, -1);  // the first line is still dying
  EXPECT_EQ(g->Kills, 3);
  EXPECT_GT(RunUntilStill(), 0);
  EXPECT_EQ(g->Kills, 6);
  EXPECT_EQ(g->Score, 60);
  EXPECT_EQ(GemList->Count(), 0);
  for (const std::string& row : Snapshot()) EXPECT_EQ(row, "...");
}

TEST_F(GridFallTest, RefilledBoardSettlesWithEveryCellFull) {
  auto g = LoadBoard(OpenLevel(6, 6));
  FillGrid();
  for (int x = 0; x < 6; ++x) g->DeleteGem(x, 2);  // a whole row taken out
  EXPECT_GT(RunUntilStill(), 0);
  EXPECT_EQ(GemList->Count(), 36);
  for (const std::string& row : Snapshot()) EXPECT_EQ(row.find('.'), std::string::npos) << row;
}

TEST_F(GridFallTest, SelectedGemThatStartsToFallLosesTheSelection) {
  auto g = Board({"12", "2.", "12", "21"});
  g->MakeNewGems = 0;
  g->CursorSet(1, 0);
  Tick();
  EXPECT_EQ(g->Mode, 0);
}

TEST_F(GridFallTest, GemReachingACellASwapHasJustFilledSettlesAboveIt) {
  // A swap into an empty cell can commit in the very tick in which a gem
  // falls into that cell; the falling gem must come to rest above it, not
  // take the cell or hang over it.
  auto g = Board({"1", "2", ".", "3"});
  g->MakeNewGems = 0;
  TGem* falling = Cells[0][1]->Gem.get();
  for (int i = 0; i < 1000 && !(falling->dy > 0 && falling->y + falling->dy * Delta >= float(GridToScreenY(2))); ++i)
    Tick();
  ASSERT_EQ(falling->gy, 1);
  auto swapped = TGem::Make(0, 2, 4, 0);
  GemList->InsertGem(swapped);
  Cells[0][2]->Gem = swapped;
  EXPECT_GT(RunUntilStill(), 0);
  EXPECT_EQ(Cells[0][1]->Gem.get(), falling);
  EXPECT_EQ(falling->y, float(GridToScreenY(1)));
  EXPECT_EQ(falling->dy, 0);
  EXPECT_EQ(Cells[0][2]->Gem, swapped);
}

TEST_F(GridFallTest, BoardThatCanNeverHoldAMoveStopsRefilling) {
  auto g = LoadBoard(OpenLevel(2, 2));
  g->AlwaysStuck = 1;
  EXPECT_EQ(FillGridUntilMove(), 1000);
  EXPECT_EQ(g->NoMoreMovesCalls, 999);
  EXPECT_EQ(GemList->Count(), 4);
  g->AlwaysStuck = 0;
  EXPECT_EQ(FillGridUntilMove(), 1000);  // the real search agrees: 2 x 2 has no move
  g->NeverStuck = 1;
  EXPECT_EQ(FillGridUntilMove(), 1);
}

}  // namespace
