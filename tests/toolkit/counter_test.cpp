// TCounter and TCounterList: countdowns in ticks and the removal of those
// that ran out.
#include "toolkit/counter.h"

#include "support/servicefixture.h"

namespace {

// Each Manage call takes the current tick speed off a counter, reports 1 on the call that runs it
// out and then goes inactive. A list drives its counters the same way and may drop the finished
// ones.
class CounterTest : public testsupport::TServiceTest {};

TEST_F(CounterTest, CountsDownAndStops) {
  auto idle = TCounter::Create(100, 0);
  EXPECT_EQ(idle->CounterLength, 20);
  EXPECT_EQ(idle->Manage(), 0);
  EXPECT_EQ(idle->Counter, 0.0f);

  auto c = TCounter::Create(100, 1);
  EXPECT_EQ(c->Active, 1);
  EXPECT_EQ(c->GetRatio(), 1.0f);
  // Ten calls at half speed take 5 of the 20 ticks, leaving 15/20 = 0.75.
  Ticks(
      10, [&] { EXPECT_EQ(c->Manage(), 0); }, 0.5f);
  EXPECT_FLOAT_EQ(c->GetRatio(), 0.75f);
  Ticks(14, [&] { EXPECT_EQ(c->Manage(), 0); });
  EXPECT_EQ(c->Manage(), 1);
  EXPECT_EQ(c->Active, 0);
  EXPECT_EQ(c->Counter, 0.0f);
  EXPECT_EQ(c->Manage(), 0);
}

TEST_F(CounterTest, ListRemovesExactlyTheFinishedOnes) {
  TCounterList list;
  auto a = list.AddNew(50);
  auto b = list.AddNew(10);
  auto c = list.AddNew(100);
  auto d = list.AddNew(10);
  list.Manage(1);
  list.Manage(1);
  EXPECT_EQ(list.ToVector(), (std::vector<std::shared_ptr<TCounter>>{a, c}));
  list.AddLast(nullptr);
  // With 0 as argument, a runs out but stays listed.
  Ticks(8, [&] { list.Manage(0); });
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(a->Active, 0);
}

}  // namespace
