// The framework's key tables: consuming hits, the first-hit and any-hit
// queries, the 256-character queue, out-of-range codes, flushing and the
// switch to the platform's polled input.
#include "core/keys.h"

#include "platform/input.h"
#include "support/servicefixture.h"

namespace {

class KeysTest : public testsupport::TServiceTest {};

TEST_F(KeysTest, TwoPressesBeforeATickAreOneHitThatQueriesDoNotSee) {
  KeyDownEventOwn('A');
  KeyDownEventOwn('A');
  KeyDownEventOwn('B');
  EXPECT_EQ(FirstKeyHitOwn(), 'B');
  EXPECT_EQ(KeyHitOwn('A'), 1);
  EXPECT_EQ(KeyHitOwn('A'), 0);
  EXPECT_EQ(KeyDownOwn('A'), 1);
  KeyUpEventOwn('A');
  EXPECT_EQ(KeyDownOwn('A'), 0);

  KeyDownEventOwn('C');
  KeyDownEventOwn('C');
  EXPECT_EQ(AnyKeyHitOwn(), 1);  // B still has its single hit
  EXPECT_EQ(KeyHitOwn('B'), 1);
  EXPECT_EQ(AnyKeyHitOwn(), 0);
  EXPECT_EQ(FirstKeyHitOwn(), -1);
  EXPECT_EQ(AnyKeyHit(), 1);  // C's double hit is consumed by the loop
  EXPECT_EQ(AnyKeyHit(), 0);
}

TEST_F(KeysTest, CodesOutsideTheTableReadAsNothing) {
  KeyDownEventOwn(300);
  KeyDownEventOwn(-4);
  for (int code : {-1, 256, 300, 100000}) {
    EXPECT_EQ(KeyHitOwn(code), 0);
    EXPECT_EQ(KeyDownOwn(code), 0);
    ClearKeyOwn(code);
  }
}

TEST_F(KeysTest, CharacterQueueKeepsOrderAndDropsPast256) {
  for (int i = 0; i < 300; ++i) QueueCharOwn(1000 + i);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(GetCharOwn(), 1000 + i);
  EXPECT_EQ(GetCharOwn(), 0);
  QueueCharOwn('x');
  EXPECT_EQ(GetCharOwn(), 'x');
  QueueCharOwn('y');
  FlushKeysOwn();
  EXPECT_EQ(GetCharOwn(), 0);
}

TEST_F(KeysTest, ModifierPairsAndFlush) {
  KeyDownEventOwn(163);
  KeyDownEventOwn(160);
  EXPECT_EQ(ControlKeyDown(), 1);
  EXPECT_EQ(ShiftKeyDown(), 1);
  FlushKeysOwn();
  EXPECT_EQ(ControlKeyDown(), 0);
  EXPECT_EQ(ShiftKeyDown(), 0);
}

TEST_F(KeysTest, PolledModeAsksThePlatform) {
  KeyDownEventOwn('K');
  platform::SetPolledInput(true);
  PolledInputMode = 1;
  platform::InjectEvent({platform::TEventKind::KeyDown, 'P', 0, 0});
  EXPECT_EQ(KeyHitOwn('K'), 0);
  EXPECT_NE(KeyHitOwn('P'), 0);
  EXPECT_EQ(KeyDownOwn('P'), 1);
  PolledInputMode = 0;
  platform::SetPolledInput(false);
  EXPECT_EQ(KeyHitOwn('K'), 1);
}

}  // namespace
