// Explosions: the animation time in ticks, removal from the list when it is
// up (also for one explosion while its list is being walked), and movement.
#include "toolkit/explosion.h"

#include <gtest/gtest.h>

#include "support/screenfixture.h"

namespace {

class ExplosionTest : public testsupport::TScreenTest {
 protected:
  void SetUp() override {
    TScreenTest::SetUp();
    image = TGameImage::Create(WritePicture("boom.png", 16, 16, 0xFFFFFFFF), -1, 1);
    list = TExplosionList::Create();
  }
  std::shared_ptr<TGameImage> image;
  std::shared_ptr<TExplosionList> list;
};

TEST_F(ExplosionTest, RemovesItselfWhenItsTimeIsUp) {
  auto e = list->AddNew(400, 300, image);
  e->StartAnim(500, 8);
  EXPECT_EQ(e->AnimLength, 100);
  EXPECT_EQ(e->AnimCounter, 100.0f);
  EXPECT_EQ(e->FramesTotal, 8);
  e->dx = 1;
  for (int i = 0; i < 99; ++i) list->Manage();
  EXPECT_EQ(list->Count(), 1);
  EXPECT_FLOAT_EQ(e->x, 499);
  list->Manage();
  EXPECT_EQ(list->Count(), 0);
  EXPECT_TRUE(e->Explosions.expired());
}

TEST_F(ExplosionTest, OneEndingDuringTheWalkLeavesTheOthersManaged) {
  auto shortOne = list->AddNew(100, 100, image);
  shortOne->StartAnim(5, 1);
  auto longOne = list->AddNew(200, 100, image);
  longOne->StartAnim(500, 1);
  list->Manage();
  EXPECT_EQ(list->Count(), 1);
  EXPECT_EQ(list->First(), longOne);
  EXPECT_EQ(longOne->AnimCounter, 99.0f);
  list->Draw();
}

}  // namespace
