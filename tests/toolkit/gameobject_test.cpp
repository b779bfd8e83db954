// Game objects: removal from the list in the Move that takes them off the
// screen, killing a whole list, and writing them into the collision layer.
#include "toolkit/gameobject.h"

#include <gtest/gtest.h>

#include "support/screenfixture.h"

namespace {

class GameObjectTest : public testsupport::TScreenTest {
 protected:
  void SetUp() override {
    TScreenTest::SetUp();
    image = TGameImage::Create(WritePicture("ship.png", 10, 10, 0xFFFFFFFF), -1, 1);
    list = TGameObjectList::Create();
  }
  std::shared_ptr<TGameImage> image;
  std::shared_ptr<TGameObjectList> list;
};

TEST_F(GameObjectTest, LeavingTheScreenRemovesItInThatMove) {
  auto ship = list->AddNew(790, 300, image);
  auto other = list->AddNew(400, 300, image);
  ship->dx = 10;
  list->Move();  // x 800: still within half its width of the edge
  EXPECT_EQ(list->Count(), 2);
  list->Move();  // x 810
  EXPECT_EQ(list->Count(), 1);
  EXPECT_EQ(list->First(), other);
  EXPECT_TRUE(ship->GameObjects.expired());
  // A killed object that is no longer in a list is left alone.
  ship->Kill();
  EXPECT_EQ(list->Count(), 1);
}

TEST_F(GameObjectTest, KillEmptiesTheListAndCollideSkipsObjectsWithoutAPicture) {
  list->AddNew(100, 100, image);
  list->AddNew(200, 100, image);
  list->AddNew(300, 100, nullptr);
  list->Collide();
  list->Draw();
  list->Kill();
  EXPECT_EQ(list->Count(), 0);
}

}  // namespace
