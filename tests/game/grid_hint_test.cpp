// The search for possible moves (checked against trying every swap with the
// board's own match search), the hint and its turns, the no-more-moves
// sequence from the give-up to the restart, and the end of a won level.
#include "board_fixture.h"

using namespace boardtest;

namespace {

// Checks the search for moves, and the hint and end-of-board sequences, on small boards written as
// rows of gem characters. Board loads an open level of the rows' size and places the gems; the
// helpers then work on the shared Grid and Cells, so a later Board call takes the place of the
// earlier one. A randomised test compares NoMoreMoves with AnySwapMakesALine, which really swaps
// gems and runs DoMatches, while the other tests use fixed boards whose moves are known. The timed
// sequences are driven by Tick and followed through the grid's counters.
class GridHintTest : public TBoardTest {
 protected:
  // The width comes from the first row, so rows must not be empty and its strings must have equal
  // length.
  std::shared_ptr<TTestGrid> Board(const std::vector<std::string>& rows) {
    auto g = LoadBoard(OpenLevel(int(rows[0].size()), int(rows.size())));
    PlaceGems(rows);
    return g;
  }
  static TGem* GemAt(int x, int y) { return Cells[x][y]->Gem.get(); }

  // Every swap the search allows, tried on the board with the match search
  // of a real move; the board must hold no line to begin with.
  static bool AnySwapMakesALine(int diagonal) {
    // An active cell without a gem still counts as movable; a locked or dying gem rules its cell
    // out.
    auto movable = [](int x, int y) {
      TCell* c = CellAt(x, y);
      return c && c->active && !(c->Gem && (c->Gem->locked || c->Gem->IsDying()));
    };
    for (int y = 0; y < Grid->levelheight; ++y) {
      for (int x = 0; x < Grid->levelwidth; ++x) {
        if (!movable(x, y)) continue;
        // Right, down and the two downward diagonals are enough: a swap to the left or upwards is
        // the same pair tried from its other cell. Without diagonals the loop stops after the
        // first two.
        const int targets[4][2] = {{x + 1, y}, {x, y + 1}, {x - 1, y + 1}, {x + 1, y + 1}};
        for (int i = 0; i < (diagonal ? 4 : 2); ++i) {
          int tx = targets[i][0], ty = targets[i][1];
          // No target lies above y, so ty needs no check against 0.
          if (tx < 0 || tx >= Grid->levelwidth || ty >= Grid->levelheight || !movable(tx, ty)) continue;
          std::swap(Cells[x][y]->Gem, Cells[tx][ty]->Gem);
          bool line = Grid->DoMatches(1, 1) > 0;
          // The marks are cleared and the gems swapped back before the result is used, so the
          // board is left as it was found even when true is returned.
          Grid->ClearMatches();
          std::swap(Cells[x][y]->Gem, Cells[tx][ty]->Gem);
          if (line) return true;
        }
      }
    }
    return false;
  }
};

TEST_F(GridHintTest, SearchAgreesWithTryingEverySwap) {
  platform::SetRandomSeed(77);
  int stuck = 0, open = 0;
  for (int round = 0; round < 400; ++round) {
    int w = platform::Rand(3, 6), h = platform::Rand(3, 6);
    std::vector<std::string> rows(size_t(h), std::string(size_t(w), '.'));
    for (auto& r : rows)
      for (char& ch : r) {
        // Of twenty rolls, one leaves the cell empty, one places a locked gem a to c, and eighteen
        // place a free colour 1 to 4.
        int roll = platform::Rand(1, 20);
        ch = roll == 1 ? '.' : roll == 2 ? char('a' + platform::Rand(0, 2)) : char('1' + platform::Rand(0, 3));
      }
    auto g = Board(rows);
    // A board that already holds a line is skipped, because the brute-force check would find that
    // line after an unrelated swap.
    if (g->DoMatches(1, 1) > 0) {
      g->ClearMatches();
      continue;
    }
    g->DiagonalMoves = platform::Rand(0, 1);
    std::vector<std::string> before = Snapshot();
    int result = g->NoMoreMoves(0);
    // NoMoreMoves answers 0 when there is a move, so the comparison is turned round.
    EXPECT_EQ(result == 0, AnySwapMakesALine(g->DiagonalMoves)) << ::testing::PrintToString(rows);
    EXPECT_EQ(Snapshot(), before);  // every tentative swap undone
    if (result == 0) {
      ++open;
      EXPECT_TRUE(CellAt(g->DebugX, g->DebugY)) << ::testing::PrintToString(rows);
    } else {
      ++stuck;
      EXPECT_EQ(g->DebugX, -1);
    }
  }
  // Both outcomes must have come up often enough, or the agreement above would prove little.
  EXPECT_GT(stuck, 5);
  EXPECT_GT(open, 20);
}

TEST_F(GridHintTest, WhatCountsAsAMove) {
  // stuck is the expected answer, and hx, hy the expected DebugX, DebugY. In "one straight move"
  // the 1 at (2, 1) goes down to (2, 2) and row 2 reads 1113; in the diagonal case the 3 at (1, 0)
  // goes to (2, 1), on top of two 3s.
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int diagonal;
    int stuck;
    int hx, hy;
  } cases[] = {
      {"no move", {"1231", "2312", "3123"}, 0, 1, -1, -1},
      {"only a bonus gem", {"1231", "2382", "3123"}, 0, 0, 2, 1},
      {"a locked bonus gem", {"1231", "2382", "3123"}, 0, 1, -1, -1},
      {"only diagonal, gauge empty", {"3321", "3122", "2131", "2332"}, 0, 1, -1, -1},
      {"only diagonal, gauge full", {"3321", "3122", "2131", "2332"}, 1, 0, 1, 0},
      {"one straight move", {"1231", "2312", "1123"}, 0, 0, 2, 1},
      {"its source locked", {"1231", "23a2", "1123"}, 0, 1, -1, -1},
      {"its target locked", {"1231", "2312", "11b3"}, 0, 1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto g = Board(c.rows);
    // The lock is set by hand after placing, and the case is found by its name, so renaming it
    // would lose the lock.
    if (std::string(c.name) == "a locked bonus gem") GemAt(2, 1)->locked = 1;
    g->DiagonalMoves = c.diagonal;
    EXPECT_EQ(g->NoMoreMoves(0), c.stuck);
    EXPECT_EQ(g->DebugX, c.hx);
    EXPECT_EQ(g->DebugY, c.hy);
  }
}

TEST_F(GridHintTest, HintMarksTheGemThatMakesTheLine) {
  // Move 1: the 4 at (3, 1) moved left makes 444 -> the target cell.
  // Move 2: the 2 at (1, 2) moved right makes a column of 2s -> the source.
  auto g = Board({"31234", "44242", "32113", "23443"});
  // The argument picks which move is reported, counting from 1.
  EXPECT_EQ(g->NoMoreMoves(1), 0);
  EXPECT_EQ(std::make_pair(g->DebugX, g->DebugY), std::make_pair(3, 1));
  EXPECT_EQ(g->NoMoreMoves(2), 0);
  EXPECT_EQ(std::make_pair(g->DebugX, g->DebugY), std::make_pair(1, 2));
  g->HintCurrent = 7;
  EXPECT_EQ(g->NoMoreMoves(3), 1);
  EXPECT_EQ(g->HintCurrent, 1);  // past the last move the hints start over
}

TEST_F(GridHintTest, RepeatedHintsWalkThroughTheMovesAndWrap) {
  auto g = Board({"31234", "44242", "32113", "23443"});
  const std::pair<int, int> expected[] = {{3, 1}, {1, 2}, {3, 1}};
  for (auto [x, y] : expected) {
    ASSERT_EQ(g->HintStart(), 1);
    EXPECT_EQ(std::make_pair(g->HintX, g->HintY), std::make_pair(x, y));
    EXPECT_EQ(GemAt(x, y)->HintWobble, 1);
    EXPECT_EQ(g->HintStart(), 0);  // one hint at a time
    // Without HintEnd the next HintStart in the loop would be refused.
    g->HintEnd();
    EXPECT_EQ(GemAt(x, y)->HintWobble, 0);
  }
  EXPECT_TRUE(g->Played(u"hint"));
}

TEST_F(GridHintTest, HintWobblesForTwoSecondsThenStops) {
  auto g = Board({"31234", "44242", "32113", "23443"});
  ASSERT_EQ(g->HintStart(), 1);
  EXPECT_EQ(g->HintCounter, Game->CalcAnimLength(2000));
  g->NeverStuck = 1;
  // For a length of 400 ticks this stops at 399, with the wobble still on; the next two ticks pass
  // the end.
  Tick(int(Game->CalcAnimLength(2000)) - 1);
  EXPECT_EQ(GemAt(3, 1)->HintWobble, 1);
  Tick(2);
  EXPECT_EQ(GemAt(3, 1)->HintWobble, 0);
  EXPECT_EQ(g->HintCounter, 0);
}

TEST_F(GridHintTest, HintIsRefusedWhileTheBoardIsBusyOrHasNoMove) {
  auto g = Board({"31234", "44242", "32113", "23443"});
  // Each busy state is set alone and put back to 0, so each refusal has a single cause.
  g->BlockInput = 1;
  EXPECT_EQ(g->HintStart(), 0);
  g->BlockInput = 0;
  g->SwapCounter = 5;
  EXPECT_EQ(g->HintStart(), 0);
  g->SwapCounter = 0;
  g->NoMoreCounter = 10;
  EXPECT_EQ(g->HintStart(), 0);
  g->NoMoreCounter = 0;
  EXPECT_FALSE(g->Played(u"hint"));

  auto stuck = Board({"1231", "2312", "3123"});
  EXPECT_EQ(stuck->HintStart(), 0);
  EXPECT_EQ(stuck->HintCounter, 0);
  EXPECT_EQ(stuck->HintX, -1);
  EXPECT_FALSE(stuck->Played(u"hint"));
}

TEST_F(GridHintTest, StuckBoardShakesSweepsAndRestarts) {
  auto g = Board({"1231", "2312", "3123"});
  g->RealQuit = 1;
  Game->MusicChannel = platform::NewChannel();
  Game->MusicVolume = 80;
  Tick();
  ASSERT_EQ(g->Quits, 1);
  EXPECT_EQ(g->NoMore, 1);
  EXPECT_EQ(g->NoMoreCounter, Game->CalcAnimLength(4000));
  EXPECT_EQ(g->HintStart(), 0);
  // Counted before the deletion and lowered after it, so a refill would show up as a mismatch
  // below.
  int gems = GemList->Count();
  g->DeleteGem(0, 0);  // nothing falls or refills meanwhile
  --gems;
  Click(1, 1);
  EXPECT_EQ(g->Mode, 0);  // nor does a click select

  Tick(99);  // 101 ticks after the start, with the click's two
  // If 1000 ms are 200 ticks, alpha is 0.5 here and the channel's volume 0.4, alpha times the
  // music volume of 80 percent.
  EXPECT_NEAR(g->alpha, 1 - 100.0f / Game->CalcAnimLength(1000), 1e-4);
  EXPECT_NEAR(Game->MusicChannel->Volume(), g->alpha * 0.8f, 1e-4);
  EXPECT_LE(std::abs(g->JiggleOffset), g->JiggleMax + 1);
  EXPECT_NE(g->JiggleDirection, 0);
  EXPECT_EQ(g->Exploded, 0);

  while (g->NoMoreCounter > Game->CalcAnimLength(3000)) Tick();
  // The counter runs down from the length of 4000 ms, so this point is one second into the
  // sequence.
  EXPECT_EQ(g->Exploded, 1);
  EXPECT_EQ(g->JiggleOffset, 0);
  EXPECT_EQ(g->JiggleDirection, 0);
  TGem* corner = GemAt(3, 2);
  float x = corner->x;
  Tick(10);
  EXPECT_GT(corner->x, x);  // flying away from the middle
  EXPECT_EQ(Cells[0][0]->Gem, nullptr);
  EXPECT_EQ(GemList->Count(), gems);
  EXPECT_EQ(g->Quits, 1);

  while (g->NoMoreCounter > 0) Tick();
  EXPECT_EQ(g->NoMore, 0);
  EXPECT_EQ(g->Restarts, 1);
}

TEST_F(GridHintTest, LevelEndSettlesTheSwapAndBurstsEveryGem) {
  auto g = Board({"1231", "2312", "3123"});
  // This board has no move; without NeverStuck the ticks below would start the give-up sequence.
  g->NeverStuck = 1;
  g->RealLevelEnd = 1;
  GemAt(1, 1)->CreateMunchkin();  // a 3
  TGem* a = GemAt(0, 0);
  TGem* b = GemAt(1, 0);
  // The swap is started by hand: the cursor gives the source cell, mx and my the target.
  g->CursorSet(0, 0);
  g->mx = 1;
  g->my = 0;
  g->StartSwap();
  Tick(3);
  ASSERT_GT(g->SwapCounter, 0);

  // With the answer 0 LevelEndStart must leave the running swap and the selection alone.
  g->NextLevelAnswer = 0;
  EXPECT_EQ(g->LevelEndStart(), 0);
  EXPECT_GT(g->SwapCounter, 0);
  EXPECT_EQ(g->Mode, 1);

  g->NextLevelAnswer = 1;
  EXPECT_EQ(g->LevelEndStart(), 1);
  EXPECT_EQ(g->SwapCounter, 0);
  EXPECT_EQ(g->SwapSource, nullptr);
  EXPECT_EQ(g->SwapDest, nullptr);
  // The gems end in the columns they started from: the half-done swap is taken back, not
  // completed.
  EXPECT_EQ(a->x, float(GridToScreenX(0)));
  EXPECT_EQ(b->x, float(GridToScreenX(1)));
  EXPECT_EQ(a->Swapping + b->Swapping, 0);
  EXPECT_EQ(g->Mode, 0);
  EXPECT_EQ(g->BlockInput, 1);
  EXPECT_EQ(g->MunchkinsFreed, 1);
  EXPECT_TRUE(g->Played(u"munchkin3"));
  GemList->ForEach([](std::shared_ptr<TGem>& gem) {
    EXPECT_TRUE(gem->IsDying());
    EXPECT_EQ(gem->ExplosionShow, 0);
  });
}

}  // namespace
