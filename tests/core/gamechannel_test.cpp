// The effect pool: round-robin choice (the start channel is never taken, a
// pool whose other channels are busy answers none), reservations, channels
// that may be cut, volume balancing by MaxVol and channel replacement.
#include "core/gamechannel.h"

#include "core/gamesound.h"
#include "support/servicefixture.h"

namespace {

// Runs the pool against a software audio driver, since the choice of a channel depends on which
// ones are really playing. A test takes the fixture's sound, may occupy channels without the
// pool's knowledge, and then asks for a channel or lets the pool play the sound. A successful
// request moves Current, where the next search begins, so results depend on the order of calls.
// Playing adds volume sharing to that search, using the requested volume, the number of playing
// channels and the sound setting in Game.
class ChannelArrayTest : public testsupport::TServiceTest {
 protected:
  void SetUp() override {
    TServiceTest::SetUp();
    ASSERT_TRUE(platform::SelectAudioDriver(u"OpenAL Generic Software"));
    sound = std::make_shared<TGameSound>();
    sound->sound = MakeSound(44100);
  }
  // Starts a sound on the pool's index-th channel (1-based), outside the pool.
  void Busy(TChannelArray& pool, int index) {
    auto ch = pool.ChannelByIndex(index);
    // Cue only prepares the sound and Resume starts it. Going round PlayGameSound leaves Current
    // where it was.
    ch->Channel->Cue(sound->sound);
    ch->Channel->Resume();
    ASSERT_TRUE(ch->Channel->Playing());
  }
  std::shared_ptr<TGameSound> sound;
};

TEST_F(ChannelArrayTest, ChoosesTheNextFreeChannelInTurn) {
  auto pool = TChannelArray::Create(4);
  EXPECT_EQ(pool->Current, pool->ChannelByIndex(1));
  EXPECT_EQ(pool->ChannelByIndex(5), nullptr);
  // Current starts at channel 1, so the search begins at 2 and wraps from 4 back to 1.
  int order[] = {2, 3, 4, 1, 2};
  for (int want : order) EXPECT_EQ(pool->GetChannel(), pool->ChannelByIndex(want));
}

TEST_F(ChannelArrayTest, SkipsBusyAndReservedButTakesCuttableChannels) {
  auto pool = TChannelArray::Create(4);
  Busy(*pool, 2);
  // A reserved channel is passed over even when silent: 2 is busy and 3 reserved, which leaves 4.
  pool->ChannelByIndex(3)->Reserved = 1;
  EXPECT_EQ(pool->GetChannel(), pool->ChannelByIndex(4));

  // With PlayWhenFinished at 0 the sound may be cut, so channel 2 is handed out while still
  // playing. Current goes back to 1 because the call above moved it to 4.
  pool->ChannelByIndex(2)->PlayWhenFinished = 0;
  pool->Current = pool->ChannelByIndex(1);
  EXPECT_EQ(pool->GetChannel(), pool->ChannelByIndex(2));
}

TEST_F(ChannelArrayTest, NeverTakesTheStartChannelEvenWhenFree) {
  auto pool = TChannelArray::Create(3);
  Busy(*pool, 2);
  Busy(*pool, 3);
  auto start = pool->Current;
  // Channel 1 is free here but is the start channel, so the answer is null and Current stays put.
  EXPECT_EQ(pool->GetChannel(), nullptr);
  EXPECT_EQ(pool->Current, start);
  // Playing passes the null on, so a caller has to test the result before using it.
  EXPECT_EQ(pool->PlayGameSound(sound, nullptr, 1.0f, 0), nullptr);

  // In a pool of one, the only channel is the start channel, so no request can succeed.
  auto single = TChannelArray::Create(1);
  EXPECT_EQ(single->GetChannel(), nullptr);
  EXPECT_EQ(TChannelArray::Create(0)->GetChannel(), nullptr);
}

TEST_F(ChannelArrayTest, BalancesVolumesAgainstMaxVol) {
  struct Case {
    int soundVolume;
  } cases[] = {{100}, {80}};
  for (const Case& c : cases) {
    Game->SoundVolume = c.soundVolume;
    float sv = float(c.soundVolume) / 100.0f;
    auto pool = TChannelArray::Create(3);
    EXPECT_FLOAT_EQ(pool->MaxVol, 1.5f);
    auto first = pool->PlayGameSound(sound, nullptr, 1.0f, 0);
    ASSERT_TRUE(first);
    EXPECT_FLOAT_EQ(first->Channel->Volume(), 1.0f * sv);

    auto second = pool->PlayGameSound(sound, nullptr, 0.5f, 0);
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    // Two playing channels share a MaxVol of 1.5, so each is scaled by 1.5 / 2 = 0.75: the new
    // sound gets 0.5 * 0.75 = 0.375 and the first drops from 1.0 to 0.75. The sound setting comes
    // on top, so at 80 they play at 0.3 and 0.6.
    EXPECT_FLOAT_EQ(sound->volume, 0.375f);
    EXPECT_FLOAT_EQ(second->Channel->Volume(), 0.375f * sv);
    EXPECT_FLOAT_EQ(first->Channel->Volume(), 0.75f * sv);
    EXPECT_EQ(pool->CountPlaying(), 2);

    // A pool sized like its MaxVol keeps full volume.
    auto wide = TChannelArray::Create(3);
    // The share would be 3 / 2 = 1.5, but scaling never raises a volume, so both stay at 1.0
    // before the setting.
    wide->MaxVol = 3;
    wide->PlayGameSound(sound, nullptr, 1.0f, 0);
    auto next = wide->PlayGameSound(sound, nullptr, 1.0f, 0);
    EXPECT_FLOAT_EQ(next->Channel->Volume(), 1.0f * sv);
    pool->Kill();
    wide->Kill();
  }
}

TEST_F(ChannelArrayTest, StoppingReplacesTheChannelAtTheEnd) {
  auto pool = TChannelArray::Create(3);
  auto played = pool->PlayGameSound(sound, nullptr, 1.0f, 0);
  ASSERT_TRUE(played);
  pool->StopGameChannel(played);
  EXPECT_FALSE(played->Channel->Playing());
  EXPECT_EQ(pool->Count(), 3);
  EXPECT_FALSE(pool->Contains(played));
  // Channel 2 was playing. Removing it and adding a new one leaves the order 1, 3, new, and
  // Current points at the new one.
  EXPECT_EQ(pool->Current, pool->ChannelByIndex(3));

  pool->Kill();
  EXPECT_EQ(pool->Count(), 0);
  // An emptied pool still answers a request, with null.
  EXPECT_EQ(pool->GetChannel(), nullptr);
}

TEST_F(ChannelArrayTest, SoundSwitchedOffPlaysNothing) {
  Game->Sound = 0;
  auto pool = TChannelArray::Create(2);
  auto ch = pool->PlayGameSound(sound, nullptr, 1.0f, 0);
  // A channel comes back even though nothing plays, so null stands for no available channel, not
  // for sound being off.
  ASSERT_TRUE(ch);
  EXPECT_FALSE(ch->Channel->Playing());
}

}  // namespace
