// The tornado and its falling bonus: it destroys every live gem of its
// column as it passes, locked and bonus gems included, spares gems being
// swapped, removes no layer and ends with its particle.
#include "game/bonus.h"

#include "board_fixture.h"

using namespace boardtest;

namespace {

class BonusTest : public TBoardTest {
 protected:
  void TearDown() override {
    BonusList.reset();
    TBoardTest::TearDown();
  }
  // Runs the falling bonuses and the debris until none is left.
  static int Fall(int maxTicks = 3000) {
    for (int i = 0; i < maxTicks; ++i) {
      DebrisParticles->Manage();
      BonusList->Manage();
      if (BonusList->IsEmpty()) return i + 1;
    }
    return -1;
  }
};

TEST_F(BonusTest, TornadoClearsItsColumnTopToBottom) {
  // Bricks everywhere; a hole at (1, 2) the tornado passes over.
  auto g = LoadBoard("60\n0\n3,4\n0,0\n1,1,1\n1,1,1\n1,0,1\n1,1,1\n");
  PlaceGems({"1A2", "2b3", "3.1", "1C2"});  // A: the tornado, b: a locked 2, C: a paint pot
  g->RealActions = 1;
  int gold = g->Gold;
  Click(1, 0);
  EXPECT_TRUE(g->Played(u"tornado"));
  ASSERT_TRUE(BonusList);
  ASSERT_EQ(BonusList->Count(), 1);
  const auto bonus = BonusList->First();
  ASSERT_TRUE(bonus);
  std::shared_ptr<TParticle> p = bonus->p;
  EXPECT_EQ(p->x, float(GridToScreenX(1)));
  EXPECT_EQ(p->y, 0);
  g->Sounds.clear();
  EXPECT_GT(Fall(), 0);
  EXPECT_EQ(Snapshot(), (std::vector<std::string>{"1x2", "2x3", "3#1", "1x2"}));
  EXPECT_EQ(g->Locked, 0);
  EXPECT_EQ(g->Gold, gold);
  EXPECT_TRUE(g->Played(u"unlock"));
  EXPECT_TRUE(g->Played(u"matchnobrick"));
}

TEST_F(BonusTest, TornadoSparesAGemBeingSwapped) {
  auto g = LoadBoard(OpenLevel(2, 3));
  PlaceGems({"12", "21", "12"});
  TGem* swapping = Cells[0][1]->Gem.get();
  swapping->Swapping = 1;
  auto p = AddParticle(DebrisParticles, GridToScreenX(0), 0, ParticleImages[9], 0, 1, 0.02f, 0, 0, 0, 0, 1, 0, 0);
  BonusList = std::make_shared<TBonusList>();
  BonusList->AddNew(p);
  EXPECT_GT(Fall(), 0);
  EXPECT_EQ(Snapshot(), (std::vector<std::string>{"x2", "21", "x2"}));
  EXPECT_EQ(swapping->GemType, 2);
}

TEST_F(BonusTest, BonusEndsWithItsParticle) {
  LoadBoard(OpenLevel(2, 2));
  PlaceGems({"12", "21"});
  auto p = AddParticle(DebrisParticles, GridToScreenX(0), 0, ParticleImages[9], 0, 1, 0, 0, 0, 0, 0, 1, 0, 0);
  BonusList = std::make_shared<TBonusList>();
  auto b = BonusList->AddNew(p);
  BonusList->Manage();
  EXPECT_EQ(BonusList->Count(), 1);
  p->Kill();
  BonusList->Manage();
  EXPECT_TRUE(BonusList->IsEmpty());
  EXPECT_EQ(b->p, nullptr);  // the bonus let go of its particle
  // A bonus without a particle ends at once.
  EXPECT_EQ(TBonus::Create(nullptr)->Manage(), 1);
}

}  // namespace
