// TAmbientSounds: up to MAX_SOUNDS sounds of which, at a fixed interval, a
// random one may play on the game's effect pool. Depends on core/game.h,
// core/gamesound.h, core/gamechannel.h, platform/random.h.
#pragma once

#include <memory>

#include "platform/string.h"

class TGameSound;

class TAmbientSounds {
 public:
  static constexpr int MAX_SOUNDS = 20;

  virtual ~TAmbientSounds() = default;

  int Chance = 0;
  float SoundCounter = 0;
  int SoundCounterMax = 0;
  std::shared_ptr<TGameSound> Sounds[MAX_SOUNDS];
  int TotalSounds = 0;

  // Ignored once MAX_SOUNDS are held.
  virtual int AddSound(const std::shared_ptr<TGameSound>& sound);
  // prefix + i + suffix for i = 0 .. count - 1.
  virtual int Fill(const TString& prefix, int count, const TString& suffix);
  virtual int Init(int ms, int chance);
  virtual int Kill();
  virtual int Manage();
};
