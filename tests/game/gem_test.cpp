// Gems and the gem list: dying once, leaving the list and the cell, the
// bonus activation, destroying locked and munchkin gems, the freed munchkin's
// direction, the list order and the glow under the pointer.
#include "board_fixture.h"

using namespace boardtest;

namespace {

class GemTest : public TBoardTest {
 protected:
  // The level takes its width from the first row and its height from the row count, so rows must
  // not be empty and each row should be as long as the first. The two flags are cleared on the
  // grid that LoadBoard returned, so this has to come after loading.
  std::shared_ptr<TTestGrid> Board(const std::vector<std::string>& rows) {
    auto g = LoadBoard(OpenLevel(int(rows[0].size()), int(rows.size())));
    PlaceGems(rows);
    g->MakeNewGems = 0;
    g->DropGemsFlag = 0;
    return g;
  }
};

TEST_F(GemTest, MakeSetsTypeFrameAndPosition) {
  Board({"12"});
  auto g = TGem::Make(1, 0, 5, 1);
  EXPECT_EQ(g->GemType, 5);
  EXPECT_EQ(g->OrigGemType, 5);
  // The frame is the type minus one, so type 5 shows frame 4.
  EXPECT_EQ(g->ImageFrame, 4);
  EXPECT_FLOAT_EQ(g->dy, 0.04f);
  EXPECT_EQ(g->x, float(GridToScreenX(1)));
  EXPECT_FLOAT_EQ(g->ExplosionLength, 60.0f);
  EXPECT_FLOAT_EQ(g->MunchkinLength, 300.0f);
  g->SetDropInY();
  // Row -1 lies just above the top row, where a gem waits before it drops in.
  EXPECT_EQ(g->gy, -1);
}

TEST_F(GemTest, ExplodingTwiceStartsTheBurstOnce) {
  auto b = Board({"12"});
  std::shared_ptr<TGem> g = Cells[0][0]->Gem;
  g->CreateMunchkin();
  g->Explode(1);
  EXPECT_EQ(g->GemType, -1);
  EXPECT_EQ(GemList->Manage(), 1);
  // One tick has already shortened the counter. A second Explode that restarted the burst would
  // put it back to full length, and the munchkin would be counted twice.
  float left = g->ExplosionCounter;
  EXPECT_LT(left, g->ExplosionLength);
  g->Explode(1);
  EXPECT_EQ(g->ExplosionCounter, left);
  EXPECT_EQ(b->MunchkinsFreed, 1);
}

TEST_F(GemTest, DyingGemLeavesTheListAndItsCell) {
  Board({"12"});
  // This copy of the pointer keeps the gem alive once the list and the cell have let go of it.
  std::shared_ptr<TGem> g = Cells[0][0]->Gem;
  g->Explode(1);
  // Manage returns 1 while a gem is bursting, so a burst length of 60 gives 60 such ticks.
  int ticks = 0;
  while (GemList->Manage() == 1) ++ticks;
  EXPECT_EQ(ticks, 60);
  EXPECT_FALSE(GemList->Contains(g));
  EXPECT_EQ(Cells[0][0]->Gem, nullptr);
  EXPECT_EQ(GemList->Count(), 1);
}

TEST_F(GemTest, DyingGemLeavesAGemThatTookItsCell) {
  Board({"12"});
  std::shared_ptr<TGem> g = Cells[0][0]->Gem;
  g->Explode(1);
  auto bonus = TGem::Make(0, 0, 9, 0);
  GemList->InsertGem(bonus);
  // The cell changes hands while the old gem is still bursting. Its removal may empty the cell
  // only if the cell still holds that same gem, or the new bonus gem would be lost.
  Cells[0][0]->Gem = bonus;
  while (GemList->Manage() == 1) {
  }
  EXPECT_EQ(Cells[0][0]->Gem, bonus);
}

TEST_F(GemTest, ActivatedBonusGemBurstsAfterItsAnimation) {
  Board({"9"});
  std::shared_ptr<TGem> g = Cells[0][0]->Gem;
  g->Activate();
  EXPECT_EQ(g->AnimActive, 1);
  for (int i = 0; i < 60; ++i) GemList->Manage();
  EXPECT_EQ(g->AnimActive, 0);
  EXPECT_FLOAT_EQ(g->ExplosionCounter, g->ExplosionLength);  // the burst has begun
  EXPECT_TRUE(GemList->Contains(g));
  for (int i = 0; i < 60; ++i) GemList->Manage();
  EXPECT_FALSE(GemList->Contains(g));
}

TEST_F(GemTest, DestroyingGems) {
  auto b = Board({"a1"});
  ASSERT_EQ(b->Locked, 1);
  std::shared_ptr<TGem> locked = Cells[0][0]->Gem;
  locked->CreateMunchkin();
  // This gem is both locked and carrying a munchkin. One call opens the lock, lowers the board's
  // count and frees the munchkin for 100 points.
  EXPECT_EQ(locked->Destroy(), 1);
  EXPECT_EQ(locked->locked, 0);
  EXPECT_EQ(locked->GemType, -1);
  EXPECT_EQ(b->Locked, 0);
  EXPECT_EQ(b->Score, 100);
  EXPECT_EQ(b->MunchkinsFreed, 1);

  std::shared_ptr<TGem> plain = Cells[1][0]->Gem;
  EXPECT_EQ(plain->Destroy(), 0);
  EXPECT_EQ(plain->GemType, -1);
  EXPECT_EQ(b->Score, 100);  // no munchkin, no points
  EXPECT_EQ(b->DestroySquare(1, 0), 0);
}

TEST_F(GemTest, FreedMunchkinRunsToTheNearerSide) {
  LoadBoard(OpenLevel(15, 1));
  PlaceGems({"123451234512345"});
  // The left end goes first, which fixes the order of the two particles read below.
  for (int x : {0, 14}) {
    std::shared_ptr<TGem> g = Cells[x][0]->Gem;
    g->CreateMunchkin();
    g->Explode(1);
  }
  ASSERT_EQ(MunchkinParticles->Count(), 2);
  auto left = MunchkinParticles->At(0), right = MunchkinParticles->At(1);
  // Data1 carries the gem's type, 1 in column 0 and 5 in column 14. Data2 is the direction, and
  // ScaleX mirrors the picture to match.
  EXPECT_EQ(left->Data1, 1);
  EXPECT_EQ(left->Data2, -1);
  EXPECT_FLOAT_EQ(left->ScaleX, -1.0f);
  EXPECT_EQ(right->Data1, 5);
  EXPECT_EQ(right->Data2, 1);
  EXPECT_FLOAT_EQ(right->ScaleX, 1.0f);
  EXPECT_EQ(Grid->MunchkinPlaying, 1);  // the first munchkin's voice
}

TEST_F(GemTest, OnlyColourGemsCarryMunchkins) {
  Board({"1B"});
  Cells[0][0]->Gem->CreateMunchkin();
  Cells[1][0]->Gem->CreateMunchkin();
  EXPECT_EQ(Cells[0][0]->Gem->Munchkin, 1);
  EXPECT_EQ(Cells[1][0]->Gem->Munchkin, 0);
}

TEST_F(GemTest, ListKeepsTheLowestGemFirst) {
  Board({"1"});
  GemList = std::make_shared<TGemList>();
  std::vector<float> ys = {100, 300, 200, 300, 50};
  for (float y : ys) {
    auto g = TGem::Make(0, 0, 1, 0);
    // The height must be set before the insert, because the list finds the gem's place by y.
    g->y = y;
    GemList->InsertGem(g);
  }
  std::vector<float> order;
  GemList->ForEach([&](std::shared_ptr<TGem>& g) { order.push_back(g->y); });
  EXPECT_EQ(order, (std::vector<float>{300, 300, 200, 100, 50}));

  const auto first = GemList->First();
  ASSERT_TRUE(first);
  // Changing y does not move the gem in the list, so SortAll has to follow. The other gem at 300
  // then leads, and this one drops behind the gem at 50.
  first->y = 10;
  GemList->SortAll();
  EXPECT_EQ(GemList->First()->y, 300);
  EXPECT_EQ(GemList->Last()->y, 10);
}

TEST_F(GemTest, GemUnderThePointerGlows) {
  auto b = Board({"12"});
  b->mx = 0;
  b->my = 0;
  b->glow->ratio = 0.5f;
  GemList->Manage();
  EXPECT_FLOAT_EQ(Cells[0][0]->Gem->glow, 0.3f + 0.7f * 0.5f);
  EXPECT_FLOAT_EQ(Cells[1][0]->Gem->glow, 0);
  b->mx = 1;
  GemList->Manage();
  // The gem the pointer left fades by 0.02 a tick, from 0.65 to 0.63, while the newly pointed one
  // jumps straight to the pulse value.
  EXPECT_FLOAT_EQ(Cells[0][0]->Gem->glow, 0.65f - 0.02f);
  EXPECT_FLOAT_EQ(Cells[1][0]->Gem->glow, 0.65f);
}

}  // namespace
