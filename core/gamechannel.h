// TGameChannel (one platform channel with a name, a reservation and the
// volume last asked for) and TChannelArray, a pool of them from which sound
// effects take the next free channel in turn and whose volumes are balanced
// against the number playing. Depends on platform/audio.h, platform/list.h,
// core/gamesound.h, core/game.h.
#pragma once

#include <memory>

#include "platform/audio.h"
#include "platform/list.h"
#include "platform/string.h"

class TGameSound;

class TGameChannel {
 public:
  virtual ~TGameChannel() = default;

  std::shared_ptr<platform::TChannel> Channel;
  TString name;
  int Reserved = 0;
  // 1: taken only while not playing; 0: a new sound may cut the one playing.
  int PlayWhenFinished = 1;
  float OriginalVolume = 1.0f;

  // A new object with a newly allocated platform channel.
  static std::shared_ptr<TGameChannel> Create();
  // Stops the channel and drops it.
  virtual int Kill();
};

class TChannelArray : public TList<std::shared_ptr<TGameChannel>> {
 public:
  float MaxVol = 1.5f;
  std::shared_ptr<TGameChannel> Current;

  virtual float BalanceVolumes(int extra);
  // 1-based; null past the end.
  virtual std::shared_ptr<TGameChannel> ChannelByIndex(int index);
  virtual int CountPlaying();
  static std::shared_ptr<TChannelArray> Create(int count);
  // Next free channel after Current, never Current itself; null when none.
  virtual std::shared_ptr<TGameChannel> GetChannel();
  virtual int Kill();
  virtual int Manage();
  // Null when no channel was free (the sound is not played).
  virtual std::shared_ptr<TGameChannel> PlayGameSound(const std::shared_ptr<TGameSound>& sound,
                                                      std::shared_ptr<TGameChannel> channel, float volume, float pan);
  virtual int SetVolume(float factor);
  // Replaces the channel by a brand-new one at the end, which becomes Current.
  virtual int StopGameChannel(const std::shared_ptr<TGameChannel>& channel);
};
