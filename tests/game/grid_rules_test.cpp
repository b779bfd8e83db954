// The player's move: the match search and its score table, layers removed
// and locks opened by a line, the bonus draw, selection by clicks and drags,
// the swap and its turning back, and the diagonal drag mask.
#include <algorithm>
#include <set>

#include "board_fixture.h"

using namespace boardtest;

namespace {

// Plays moves on small boards and checks what the match search clears, scores and unlocks, and how
// clicks, drags and swaps change the selection. Some tests call DoMatches directly on placed gems;
// others point and click, then run SwapTime + 1 ticks to reach the end of a swap. Mode is 1 while
// a gem is selected and SwapCounter is above 0 while a swap runs, so the two together show how a
// click was taken. Grid, Cells, GemList and the bonus list are shared, and each Board or LoadBoard
// call sets up a new board in them.
class GridRulesTest : public TBoardTest {
 protected:
  // A board of open cells (no bricks) holding the given gems.
  std::shared_ptr<TTestGrid> Board(const std::vector<std::string>& rows) {
    auto g = LoadBoard(OpenLevel(int(rows[0].size()), int(rows.size())));
    PlaceGems(rows);
    return g;
  }
  // A cleared gem gets type -1 but stays in GemList while it dies, so it can be counted here.
  static int Dying() {
    int n = 0;
    GemList->ForEach([&](std::shared_ptr<TGem>& gem) { n += gem->GemType == -1; });
    return n;
  }
};

TEST_F(GridRulesTest, LinesAreScoredByTheSumOfTheirLengths) {
  // The listed scores fit cleared cells times 10 times (sum of line lengths - 2). The L of 3 + 3
  // clears 5 cells, as the corner counts once, and scores 5 * 10 * 4 = 200; the cross scores 7 *
  // 10 * 6 = 420.
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int cleared, score;
  } cases[] = {
      {"three", {"1112", "2323", "3434"}, 3, 30},
      {"four", {"11112", "23232", "34343"}, 4, 80},
      {"five", {"111112", "232323"}, 5, 150},
      {"L of 3 + 3", {"1112", "1323", "1434"}, 5, 200},
      {"two separate lines", {"11123", "23232", "44423"}, 6, 240},
      {"cross 5 + 3", {"23132", "11111", "23132"}, 7, 420},
      {"ten in a row", {"1111111111", "2323232323"}, 10, 800},
      {"no line", {"1212", "2121"}, 0, 0},
      {"bonus gem breaks a line", {"1191", "2323"}, 0, 0},
  };
  for (const Case& c : cases) {
    auto g = Board(c.rows);
    int cleared = g->DoMatches(0, 0);
    EXPECT_EQ(cleared, c.cleared) << c.name;
    EXPECT_EQ(g->Score, c.score) << c.name;
    EXPECT_EQ(Dying(), c.cleared) << c.name;
  }
}

TEST_F(GridRulesTest, TestOnlyMarksAndChangesNothing) {
  auto g = Board({"1112", "2323"});
  // A first argument of 1 makes it a dry run: it returns the count and sets the match marks, which
  // stay until ClearMatches.
  EXPECT_EQ(g->DoMatches(1, 1), 3);
  EXPECT_EQ(Cells[0][0]->match, 1);
  EXPECT_EQ(Dying(), 0);
  EXPECT_EQ(g->Score, 0);
  g->ClearMatches();
  EXPECT_EQ(Cells[0][0]->match, 0);
}

TEST_F(GridRulesTest, SwappingGemsOnlyMatchWhenAskedTo) {
  auto g = Board({"1112", "2323"});
  // With the middle gem marked as swapping and the second argument 0, the row has no three gems
  // left to join; an argument of 1 counts it again.
  Cells[1][0]->Gem->Swapping = 1;
  EXPECT_EQ(g->DoMatches(1, 0), 0);
  EXPECT_EQ(g->DoMatches(1, 1), 3);
}

TEST_F(GridRulesTest, ArmourGoesBeforeTheBrickAndTheLastLayerWinsTheLevel) {
  // Cell (0, 0) has armour over its brick, (1, 0) and (2, 0) plain bricks.
  auto g = LoadBoard("60\n0\n3,2\n0,0\n3,1,1\n-1,-1,-1\n");
  // Gold counts layers, not cells: 2 for the armoured cell and 1 for each of the others. A line
  // takes one layer from each of its cells, which leaves 4 - 3 = 1.
  ASSERT_EQ(g->Gold, 4);
  PlaceGems({"111", "232"});
  g->DoMatches(0, 0);
  EXPECT_EQ(g->Gold, 1);
  EXPECT_FALSE(Cells[0][0]->armour);
  EXPECT_TRUE(Cells[0][0]->gold);
  EXPECT_FALSE(Cells[1][0]->gold);
  EXPECT_TRUE(g->Played(u"matchbrick"));
  EXPECT_EQ(g->TargetMet, 0);

  PlaceGems({"222", "343"});
  // The recorded sounds are emptied so that the checks see only this line's; otherwise
  // "matchbrick" from an earlier line would still be found.
  g->Sounds.clear();
  g->DoMatches(0, 0);
  EXPECT_EQ(g->Gold, 0);
  EXPECT_FALSE(Cells[0][0]->gold);
  EXPECT_EQ(g->TargetMet, 1);

  PlaceGems({"333", "454"});
  g->Sounds.clear();
  g->DoMatches(0, 0);
  EXPECT_EQ(g->Gold, 0);
  EXPECT_TRUE(g->Played(u"matchnobrick"));
  EXPECT_FALSE(g->Played(u"matchbrick"));
}

TEST_F(GridRulesTest, LastLayerEndsTheLevelOnceTheBoardIsStill) {
  // The swap clears the only three bricks; the level ends when the cleared
  // gems are gone and the refill has landed, not before.
  auto g = LoadBoard("60\n0\n4,3\n0,0\n1,1,1,-1\n-1,-1,-1,-1\n-1,-1,-1,-1\n");
  PlaceGems({"1123", "2314", "3434"});
  // The 1 at (2, 1) goes up to (2, 0), and row 0 becomes 1113 over the three bricks.
  Click(2, 1);
  Click(2, 0);
  Tick(int(g->SwapTime) + 1);
  EXPECT_EQ(g->Gold, 0);
  EXPECT_EQ(g->TargetMet, 1);
  EXPECT_EQ(g->LevelEnds, 0);
  EXPECT_GT(RunUntilStill(), 0);
  EXPECT_EQ(g->LevelEnds, 1);
  // Further ticks on the finished board must not end the level a second time.
  Tick(10);
  EXPECT_EQ(g->LevelEnds, 1);
}

TEST_F(GridRulesTest, LockedGemsInALineAreFreedScoredAndStay) {
  auto g = LoadBoard("60\n0\n3,2\n0,0\n2,2,2\n1,1,1\n");
  // Cell code 2 is one layer plus a lock, so the two rows give 6 layers and 3 locks.
  ASSERT_EQ(g->Gold, 6);
  ASSERT_EQ(g->Locked, 3);
  PlaceGems({"aaa", "232"});
  TGem* before = Cells[1][0]->Gem.get();
  // The first line is spent on the locks: it returns 3 and scores as usual, but takes no layer and
  // keeps the gems.
  EXPECT_EQ(g->DoMatches(0, 0), 3);
  EXPECT_EQ(g->Score, 30);
  EXPECT_EQ(g->Locked, 0);
  EXPECT_EQ(g->Gold, 6);
  EXPECT_EQ(Cells[1][0]->Gem.get(), before);
  // Snapshot shows a locked gem as a letter and a free one as a digit, so aaa has become 111.
  EXPECT_EQ(Snapshot()[0], "111");
  EXPECT_TRUE(g->Played(u"unlock"));
  // Now free, the same gems clear as a plain line.
  EXPECT_EQ(g->DoMatches(0, 0), 3);
  EXPECT_EQ(g->Gold, 3);
}

TEST_F(GridRulesTest, MunchkinInALineScoresItsCellPlusAHundred) {
  auto g = Board({"1112", "2323"});
  Cells[1][0]->Gem->CreateMunchkin();
  g->DoMatches(0, 0);
  EXPECT_EQ(g->Score, 130);
  EXPECT_EQ(g->MunchkinsFreed, 1);
  EXPECT_EQ(g->MunchkinPlaying, 1);
  EXPECT_TRUE(g->Played(u"munchkin1"));
}

TEST_F(GridRulesTest, BonusDrawAmongTheCandidates) {
  // With Delta large enough the chance always fires; what is drawn depends
  // on the list and on locked gems.
  struct Case {
    // With nothing locked, two keys yield no bonus gem at all, and beside a 9 the key is passed
    // over; a key that is the sole entry is still drawn.
    const char* name;
    std::vector<int> list;
    bool lockedGem;
    std::set<int> allowed;  // empty: no bonus gem at all
  } cases[] = {
      {"only keys, nothing locked", {14, 14}, false, {}},
      {"key or horn, nothing locked", {14, 9}, false, {9}},
      {"one key, nothing locked", {14}, false, {14}},
      {"keys with a locked gem", {14, 14}, true, {14}},
      {"empty list", {}, false, {}},
  };
  for (const Case& c : cases) {
    auto g = LoadBoard("60\n0\n4,2\n0,0\n1,1,1,1\n1,1,1,-1\n");
    // The locked b stands outside the line of 1s, so it is still locked when the bonus is drawn.
    PlaceGems({c.lockedGem ? "111b" : "1112", "2323"});
    ClearLevelBonusList();
    // The list is written directly because AddLevelBonus would drop the second of two equal
    // entries.
    for (int t : c.list) LevelBonusList[LevelBonusCount++] = t;
    Delta = 40.0f;
    g->DoMatches(0, 0);
    // Delta is shared, so it goes back to 1 before the next case.
    Delta = 1.0f;
    for (int x = 0; x < 3; ++x) {
      TGem* gem = Cells[x][0]->Gem.get();
      ASSERT_TRUE(gem) << c.name;
      if (c.allowed.empty()) {
        EXPECT_EQ(gem->GemType, -1) << c.name << " x=" << x;
      } else {
        EXPECT_TRUE(c.allowed.count(gem->GemType)) << c.name << " got " << gem->GemType;
        EXPECT_TRUE(GemList->Contains(Cells[x][0]->Gem));
      }
    }
  }
}

TEST_F(GridRulesTest, ClickSelectsAndClicksDeselect) {
  auto g = Board({"1213", "2324", "3435"});
  Click(0, 0);
  EXPECT_EQ(g->Mode, 1);
  EXPECT_EQ(g->cx, 0);
  EXPECT_TRUE(g->Played(u"click"));
  Click(0, 0);
  EXPECT_EQ(g->Mode, 0);
  EXPECT_TRUE(g->Played(u"clickrev"));
  Click(0, 0);
  // A click too far away drops the selection and does not select the new gem instead.
  Click(2, 0);  // two cells away
  EXPECT_EQ(g->Mode, 0);
  EXPECT_EQ(g->SwapCounter, 0);
}

TEST_F(GridRulesTest, HoldingTheButtonDoesNotSelectAgain) {
  auto g = Board({"1213", "2324"});
  PointAt(0, 0, true);
  Tick(3);
  EXPECT_EQ(g->Mode, 1);
  int clicks = int(std::count(g->Sounds.begin(), g->Sounds.end(), TString(u"CLICK")));
  // Three ticks with the button held must give one click. The names in Sounds are compared in
  // upper case here.
  EXPECT_EQ(clicks, 1);
}

TEST_F(GridRulesTest, PointerLeftOrAboveTheBoardIsNoCell) {
  auto g = Board({"121", "212"});
  // x is one pixel outside while y is inside the board, yet both mx and my must become -1.
  Game->Mouse->x = g->sx - 1;
  Game->Mouse->y = g->sy + 10;
  Tick();
  EXPECT_EQ(g->mx, -1);
  EXPECT_EQ(g->my, -1);
}

TEST_F(GridRulesTest, LockedAndEmptyCellsRefuseTheClick) {
  auto g = Board({"a.12", "2323"});
  Click(0, 0);
  EXPECT_EQ(g->Mode, 0);
  EXPECT_TRUE(g->Played(u"lockedclick"));
  Click(1, 0);
  EXPECT_EQ(g->Mode, 0);
  EXPECT_TRUE(g->Played(u"invalid"));
  // A colour gem aimed at a locked neighbour gives the selection up.
  Click(0, 1);
  Click(0, 0);
  EXPECT_EQ(g->Mode, 0);
  EXPECT_EQ(g->SwapCounter, 0);
}

TEST_F(GridRulesTest, SwapThatMakesALineIsCommittedAndCleared) {
  // Swapping (2, 0) with (2, 1) makes 1 1 1 in row 0.
  auto g = Board({"1123", "2313", "3434"});
  TGem* moving = Cells[2][1]->Gem.get();
  Click(2, 1);
  Click(2, 0);
  EXPECT_GT(g->SwapCounter, 0);
  EXPECT_TRUE(g->Played(u"swap"));
  Tick(int(g->SwapTime) + 1);
  EXPECT_EQ(g->SwapCounter, 0);
  // The moved gem is already cleared but still sits in its new cell, dying, so the pointer can be
  // compared.
  EXPECT_EQ(Cells[2][0]->Gem.get(), moving);
  EXPECT_EQ(moving->GemType, -1);
  EXPECT_EQ(moving->y, float(GridToScreenY(0)));
  EXPECT_EQ(Cells[2][1]->Gem->GemType, 2);
  EXPECT_EQ(g->Kills, 3);
  EXPECT_EQ(g->Score, 30);
  EXPECT_EQ(g->Mode, 0);
}

TEST_F(GridRulesTest, SwapWithoutALineTurnsBack) {
  struct Case {
    const char* name;
    // In the second case 555 in row 2 is a line the swapped gems have no part in, and it must not
    // let the swap stand.
    std::vector<std::string> rows;
  } cases[] = {
      {"no line anywhere", {"1213", "2324", "3435"}},
      {"a line elsewhere only", {"1213", "2324", "5553"}},
  };
  for (const Case& c : cases) {
    auto g = Board(c.rows);
    TGem* a = Cells[0][0]->Gem.get();
    TGem* b = Cells[1][0]->Gem.get();
    Click(0, 0);
    Click(1, 0);
    // The first run of ticks ends the way out, where the move is found to fail; the second,
    // equally long, brings the gems back.
    Tick(int(g->SwapTime) + 1);
    EXPECT_EQ(g->FailedMove, 1) << c.name;
    EXPECT_TRUE(g->Played(u"failed")) << c.name;
    Tick(int(g->SwapTime) + 1);
    EXPECT_EQ(g->FailedMove, 0) << c.name;
    EXPECT_EQ(g->SwapCounter, 0) << c.name;
    EXPECT_EQ(Cells[0][0]->Gem.get(), a) << c.name;
    EXPECT_EQ(Cells[1][0]->Gem.get(), b) << c.name;
    // The positions are compared exactly: the gems must land on their cells with no remainder and
    // no speed left.
    EXPECT_EQ(a->x, float(GridToScreenX(0))) << c.name;
    EXPECT_EQ(b->x, float(GridToScreenX(1))) << c.name;
    EXPECT_EQ(a->dx, 0) << c.name;
    EXPECT_FALSE(a->Swapping || b->Swapping) << c.name;
    EXPECT_EQ(g->Mode, 0) << c.name;
  }
}

TEST_F(GridRulesTest, DraggingASelectedGemOntoANeighbourSwaps) {
  auto g = Board({"1121", "2313", "3434"});
  PointAt(2, 1, true);
  Tick();
  // The button stays down from the first cell to the second. dx and dy then hold the target cell
  // (2, 0), not a distance.
  PointAt(2, 0, true, 25, 40);
  Tick();
  EXPECT_GT(g->SwapCounter, 0);
  EXPECT_EQ(g->dx, 2);
  EXPECT_EQ(g->dy, 0);
}

TEST_F(GridRulesTest, AHeldToolActsOnlyOnAFreshPress) {
  auto g = Board({"1D21", "2313"});  // D: the axe (13)
  PointAt(1, 0, true);
  Tick();
  ASSERT_EQ(g->Mode, 1);
  EXPECT_EQ(g->PointerGemType, 13);
  PointAt(2, 0, true);  // dragged onto a neighbour
  // The button has been down since the axe was picked up, so neither the drag nor holding on may
  // use it.
  Tick(3);
  EXPECT_EQ(g->ToolActions, 0);
  EXPECT_EQ(g->SwapCounter, 0);
  // A tick with the button up must come between, or the next press would count as the same hold.
  PointAt(2, 0, false);
  Tick();
  PointAt(2, 0, true);
  Tick();
  EXPECT_EQ(g->ToolActions, 1);
  EXPECT_EQ(g->Mode, 0);
}

TEST_F(GridRulesTest, SelectionWhoseGemWasTakenIsDropped) {
  auto g = Board({"1213", "2324"});
  Click(0, 0);
  ASSERT_EQ(g->Mode, 1);
  // The selected gem vanishes while Mode is still 1, so the next click must drop the selection
  // rather than swap an empty cell.
  g->DeleteGem(0, 0);
  Click(1, 0);
  EXPECT_EQ(g->Mode, 0);
  EXPECT_EQ(g->SwapCounter, 0);
  EXPECT_EQ(g->cx, -1);
}

TEST_F(GridRulesTest, DiagonalDragCountsOnlyOnTheMarkedPartOfTheMask) {
  // The mask marks the middle of a cell only.
  TCell::DiagonalMask = std::make_shared<platform::TPixmap>(50, 50);
  for (int y = 15; y < 35; ++y)
    for (int x = 15; x < 35; ++x) TCell::DiagonalMask->SetPixel(x, y, platform::PixelArgb(255, 255, 255, 255));

  auto g = Board({"1213", "2324", "3435"});
  g->DiagonalMoves = 1;
  PointAt(0, 0, true);
  Tick();
  ASSERT_EQ(g->Mode, 1);
  PointAt(1, 1, true, 3, 3);  // a corner of the diagonal neighbour: not marked
  Tick();
  EXPECT_EQ(g->SwapCounter, 0);
  EXPECT_EQ(g->Mode, 1);
  PointAt(1, 1, true, 25, 25);
  Tick();
  EXPECT_GT(g->SwapCounter, 0);
  EXPECT_EQ(g->dx, 1);
  EXPECT_EQ(g->dy, 1);
  // The mask is static and would outlive this board, so it is released for the tests that follow.
  TCell::DiagonalMask.reset();
}

TEST_F(GridRulesTest, DiagonalNeighbourNeedsTheGauge) {
  auto g = Board({"1213", "2324", "3435"});
  // DiagonalMoves is not set here, so (1, 1) is treated like a cell out of reach.
  Click(0, 0);
  Click(1, 1);
  EXPECT_EQ(g->SwapCounter, 0);
  EXPECT_EQ(g->Mode, 0);
}

TEST_F(GridRulesTest, DiagonalSwapEmptiesTheGauge) {
  // (0, 0) and (1, 1) swapped: the 1 lands between two 1s in row 1.
  auto g = Board({"1213", "1214", "3435"});
  g->DiagonalMoves = 1;
  g->DiagonalGauge = 5;
  Click(0, 0);
  Click(1, 1);
  ASSERT_GT(g->SwapCounter, 0);
  // Row 1 becomes 1114. The committed swap uses up both the permission and the gauge.
  Tick(int(g->SwapTime) + 1);
  EXPECT_EQ(g->DiagonalMoves, 0);
  EXPECT_EQ(g->DiagonalGauge, 0);
  EXPECT_EQ(g->Kills, 3);
}

TEST_F(GridRulesTest, SwapIntoAnEmptyCellNeedsALineToo) {
  auto g = Board({"11.1", "2323"});
  // Refilling and falling are switched off so that the hole at (2, 0) stays open for the swap.
  g->MakeNewGems = 0;
  g->DropGemsFlag = 0;
  TGem* moving = Cells[3][0]->Gem.get();
  Click(3, 0);
  Click(2, 0);
  Tick(int(g->SwapTime) + 1);
  EXPECT_EQ(Cells[2][0]->Gem.get(), moving);
  // The hole changes places with the gem, so the source cell is now the empty one.
  EXPECT_EQ(Cells[3][0]->Gem, nullptr);
  EXPECT_EQ(g->Kills, 3);
}

TEST_F(GridRulesTest, DiagonalReminderRepeatsTheText) {
  auto g = Board({"12", "21"});
  g->DiagonalMoves = 1;
  // The first DiagonalManage call brings the counter from 2 to 1 without text; the second ends it,
  // which reloads the counter and starts the text.
  g->DiagonalReminderCounter = 2;
  g->DiagonalManage();
  EXPECT_EQ(g->DiagonalTextCounter, 0);
  g->DiagonalManage();
  EXPECT_FLOAT_EQ(g->DiagonalReminderCounter, g->DiagonalReminderLength);
  EXPECT_FLOAT_EQ(g->DiagonalTextCounter, float(g->DiagonalTextLength));
  EXPECT_EQ(g->DiagonalTextLength, 400);
}

}  // namespace
