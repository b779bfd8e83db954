// TGameChannel and TChannelArray: the rotating choice of a free channel, the
// volume balancing and the channel replacement. Depends on
// core/gamechannel.h, core/gamesound.h, core/game.h (SoundVolume).
#include "core/gamechannel.h"

#include "core/game.h"
#include "core/gamesound.h"

std::shared_ptr<TGameChannel> TGameChannel::Create() {
  auto c = std::make_shared<TGameChannel>();
  c->Channel = platform::NewChannel();
  return c;
}

// Stops the sound before letting go of the channel; a second call finds no channel and does
// nothing.
int TGameChannel::Kill() {
  if (Channel) Channel->Stop();
  Channel.reset();
  return 0;
}

namespace {
// Turns the percentage into a factor, so 50 gives 0.5; without a Game the volume is left unscaled.
float SoundVolumeFactor() { return Game ? float(Game->SoundVolume) / 100.0f : 1.0f; }
}  // namespace

// Shares MaxVol among the playing sounds, with extra standing for those about to start. With
// MaxVol 2, four sounds get 0.5 each, while one would get 2 and is capped at 1. With none, the
// factor is 1 and the division is avoided.
float TChannelArray::BalanceVolumes(int extra) {
  int n = CountPlaying() + extra;
  float v = 1.0f;
  if (n != 0) {
    v = MaxVol / float(n);
    if (v > 1.0f) v = 1.0f;
  }
  SetVolume(v);
  return v;
}

// The index counts from 1.
std::shared_ptr<TGameChannel> TChannelArray::ChannelByIndex(int index) { return At(index - 1); }

int TChannelArray::CountPlaying() {
  int n = 0;
  for (auto& c : *this) {
    if (c && c->Channel && c->Channel->Playing()) ++n;
  }
  return n;
}

std::shared_ptr<TChannelArray> TChannelArray::Create(int count) {
  auto a = std::make_shared<TChannelArray>();
  for (int i = 0; i < count; ++i) a->AddLast(TGameChannel::Create());
  a->Current = a->First();
  return a;
}

// Searches onward from the channel after Current. With four channels and Current at index 2, it
// tries 3, 0 and 1, then gives up with nullptr.
std::shared_ptr<TGameChannel> TChannelArray::GetChannel() {
  std::vector<std::shared_ptr<TGameChannel>> all = ToVector();
  int n = int(all.size());
  if (n == 0) return nullptr;
  int start = -1;
  for (int i = 0; i < n; ++i) {
    if (all[i] == Current) start = i;
  }
  // A full circle back to the start channel finds nothing; the start channel
  // itself is never taken. Without a start, every channel is a candidate.
  int steps = start < 0 ? n : n - 1;
  int pos = start;
  for (int i = 0; i < steps; ++i) {
    pos = (pos + 1) % n;
    auto& c = all[pos];
    if (!c) continue;
    // A channel whose PlayWhenFinished is 0 counts as free even while it is playing.
    bool free = c->PlayWhenFinished == 0 || !c->Channel || !c->Channel->Playing();
    if (!c->Reserved && free) {
      Current = c;
      return Current;
    }
  }
  return nullptr;
}

int TChannelArray::Kill() {
  // Loops over a copy, because Remove changes the list itself.
  for (auto& c : ToVector()) {
    if (c) c->Kill();
    Remove(c);
  }
  Current.reset();
  return 0;
}

int TChannelArray::Manage() {
  BalanceVolumes(0);
  return 0;
}

// A channel passed in is used as it is, without the reserved and free tests of GetChannel. Returns
// nullptr if there is no sound or no channel was found.
std::shared_ptr<TGameChannel> TChannelArray::PlayGameSound(const std::shared_ptr<TGameSound>& sound,
                                                           std::shared_ptr<TGameChannel> channel, float volume,
                                                           float pan) {
  if (!sound) return nullptr;
  if (!channel) channel = GetChannel();
  if (!channel) return nullptr;
  // Must be set before BalanceVolumes, which already works out this channel's volume from it.
  channel->OriginalVolume = volume;
  float v = BalanceVolumes(1);
  sound->volume = volume * v;
  sound->PlayInChannel(channel->Channel, pan);
  return channel;
}

// An OriginalVolume of 0.8, a factor of 0.5 and a SoundVolume of 50 give 0.8 * 0.5 * 0.5 = 0.2.
int TChannelArray::SetVolume(float factor) {
  float sv = SoundVolumeFactor();
  for (auto& c : *this) {
    if (c && c->Channel) c->Channel->SetVolume(c->OriginalVolume * factor * sv);
  }
  return 0;
}

int TChannelArray::StopGameChannel(const std::shared_ptr<TGameChannel>& channel) {
  if (!channel) return 0;
  Remove(channel);
  if (channel->Channel) channel->Channel->Stop();
  // A new channel takes the place of the stopped one. It is last in the list and becomes Current,
  // so the next search starts at the front.
  auto fresh = TGameChannel::Create();
  AddLast(fresh);
  Current = fresh;
  return 0;
}
