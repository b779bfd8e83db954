// Tests of platform/list.h: TList walks that survive removal, sorting, TMap.
#include "platform/list.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// TItem{i} sets only Id and leaves Y at 0; the sort test alone gives Y a value.
struct TItem {
  int Id;
  float Y = 0;
};
using P = std::shared_ptr<TItem>;

std::vector<int> Ids(TList<P>& l) {
  std::vector<int> out;
  for (auto& p : l) out.push_back(p->Id);
  return out;
}

TList<P> MakeList(int n) {
  TList<P> l;
  // Ids run from 1 in list order, so the item at index k has Id k + 1.
  for (int i = 1; i <= n; ++i) l.AddLast(std::make_shared<TItem>(TItem{i}));
  return l;
}
}  // namespace

TEST(TList, WalkSurvivesRemovalOfCurrentAndLaterElements) {
  TList<P> l = MakeList(5);
  // Index 2 holds Id 3. The copy keeps that item alive, so it can still be named when the walk
  // removes it.
  P third = l.At(2);
  std::vector<int> visited;
  l.ForEach([&](P& p) {
    visited.push_back(p->Id);
    if (p->Id == 2) {
      l.Remove(p);      // itself
      l.Remove(third);  // one not yet visited
    }
  });
  // Id 2 was recorded before its removal, so it shows here but not in the list; Id 3 left the list
  // before the walk reached it.
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 4, 5}));
  EXPECT_EQ(Ids(l), (std::vector<int>{1, 4, 5}));
  EXPECT_EQ(l.Count(), 3);
}

TEST(TList, ElementThatRemovesItselfStaysAliveDuringItsVisit) {
  TList<P> l = MakeList(1);
  // A weak_ptr does not own the item, so after Remove only the walk itself can be keeping it
  // alive.
  std::weak_ptr<TItem> w = l.First();
  l.ForEach([&](P& p) {
    l.Remove(p);
    EXPECT_FALSE(w.expired());
    EXPECT_EQ(p->Id, 1);
  });
  EXPECT_TRUE(w.expired());
  EXPECT_TRUE(l.IsEmpty());
}

TEST(TList, ElementsAddedDuringAWalkAreVisited) {
  TList<P> l = MakeList(2);
  std::vector<int> visited;
  l.ForEach([&](P& p) {
    visited.push_back(p->Id);
    // Id 1 appends 3, 2 appends 4 and 3 appends 5; Ids 4 and 5 append nothing, which is what ends
    // the walk.
    if (p->Id < 4) l.AddLast(std::make_shared<TItem>(TItem{p->Id + 2}));
  });
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(TList, RemovingTheLastThenAppendingDuringAWalkVisitsTheNewOne) {
  TList<P> l = MakeList(2);
  std::vector<int> visited;
  l.ForEach([&](P& p) {
    visited.push_back(p->Id);
    if (p->Id == 2) {
      // The order matters: the current last element leaves first, so the walk has to find 9 from
      // an element that is no longer in the list.
      l.Remove(p);
      l.AddLast(std::make_shared<TItem>(TItem{9}));
    }
  });
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 9}));
}

TEST(TList, RangeForAndClearDuringWalk) {
  TList<P> l = MakeList(4);
  int seen = 0;
  for (auto& p : l) {
    ++seen;
    // The loop still has to step on from the cleared element and find the end there; Ids 3 and 4
    // are never seen.
    if (p->Id == 2) l.Clear();
  }
  EXPECT_EQ(seen, 2);
  EXPECT_EQ(l.Count(), 0);
  l.AddLast(std::make_shared<TItem>(TItem{7}));
  EXPECT_EQ(Ids(l), (std::vector<int>{7}));
}

TEST(TList, InsertAddFirstIndexAndContains) {
  TList<P> l = MakeList(3);
  P two = l.At(1);
  l.InsertBefore(two, std::make_shared<TItem>(TItem{10}));
  l.AddFirst(std::make_shared<TItem>(TItem{0}));
  // From 1, 2, 3 the insert gives 1, 10, 2, 3 and AddFirst then puts 0 in front, which moves the
  // item with Id 2 to index 3.
  EXPECT_EQ(Ids(l), (std::vector<int>{0, 1, 10, 2, 3}));
  EXPECT_EQ(l.IndexOf(two), 3);
  EXPECT_TRUE(l.Contains(two));
  EXPECT_EQ(l.At(99), nullptr);
  EXPECT_EQ(l.Last()->Id, 3);
  EXPECT_FALSE(l.Remove(std::make_shared<TItem>(TItem{3})));  // identity, not value
}

TEST(TList, SortWithZeroOneComparatorGivesDecreasingYAndKeepsTies) {
  TList<P> l;
  // Ids are the original positions. Y 30 belongs to Ids 1 and 3, 20 to Id 2, and 10 to Ids 0 and
  // 4; each tied pair must stay in that order.
  float ys[] = {10, 30, 20, 30, 10};
  for (int i = 0; i < 5; ++i) l.AddLast(std::make_shared<TItem>(TItem{i, ys[i]}));
  // 1 when a.y < b.y: a goes after b.
  l.Sort([](const P& a, const P& b) { return a->Y < b->Y ? 1 : 0; });
  EXPECT_EQ(Ids(l), (std::vector<int>{1, 3, 2, 0, 4}));
}

TEST(TList, HoldsStrings) {
  TList<TString> l;
  l.AddLast(u"b");
  l.AddFirst(u"a");
  EXPECT_EQ(l.ToVector(), (std::vector<TString>{u"a", u"b"}));
  // Strings match by value: the argument is a new string, unlike the shared pointers above, which
  // match by identity.
  EXPECT_TRUE(l.Remove(u"a"));
  EXPECT_EQ(l.First(), u"b");
}

TEST(TMap, InsertReplacesFindsAndIteratesInKeyOrder) {
  TMap<int> m;
  m.Insert(u"B", 2);
  m.Insert(u"A", 1);
  m.Insert(u"a", 3);
  m.Insert(u"B", 4);
  EXPECT_EQ(m.Count(), 3);
  EXPECT_EQ(m.Find(u"B"), 4);
  // A missing key gives 0, the same as a stored 0 would; Contains tells the two apart.
  EXPECT_EQ(m.Find(u"C"), 0);
  std::vector<TString> keys;
  m.ForEach([&](const TString& k, const int&) { keys.push_back(k); });
  // Keys compare by character code, so upper case comes before lower case: A is 65, B 66 and a 97.
  EXPECT_EQ(keys, (std::vector<TString>{u"A", u"B", u"a"}));
  EXPECT_TRUE(m.Erase(u"A"));
  EXPECT_FALSE(m.Contains(u"A"));
}
