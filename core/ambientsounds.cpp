// TAmbientSounds: filling the sound table and the timed random play.
// Depends on core/ambientsounds.h, core/game.h, core/gamesound.h,
// core/gamechannel.h, core/fixedratelogic.h, platform/random.h.
#include "core/ambientsounds.h"

#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gamechannel.h"
#include "core/gamesound.h"
#include "platform/random.h"

// Plays a random sound from a small table when a countdown runs out and a percentage roll
// succeeds. Init sets the interval and the chance, and Manage counts down by Delta at each call,
// so it has to run every tick.
int TAmbientSounds::AddSound(const std::shared_ptr<TGameSound>& sound) {
  if (TotalSounds >= MAX_SOUNDS) return 0;
  Sounds[TotalSounds++] = sound;
  return 1;
}

int TAmbientSounds::Fill(const TString& prefix, int count, const TString& suffix) {
  for (int i = 0; i < count; ++i) AddSound(TGameSound::Create(prefix + platform::IntToText(i) + suffix, 0));
  return 1;
}

int TAmbientSounds::Init(int ms, int chance) {
  SoundCounterMax = int(Game->CalcAnimLength(ms));
  SoundCounter = float(SoundCounterMax);
  Chance = chance;
  return 1;
}

int TAmbientSounds::Kill() {
  for (auto& s : Sounds) s.reset();
  TotalSounds = 0;
  return 1;
}

int TAmbientSounds::Manage() {
  SoundCounter -= Delta;
  if (SoundCounter > 0) return 0;
  // Adding the interval keeps the overshoot: with an interval of 100 and a counter at -0.5, the
  // next wait is 99.5.
  SoundCounter += float(SoundCounterMax);
  // The roll runs from 1 to 100, so a Chance of 0 never plays.
  if (platform::Rand(1, 100) <= Chance && TotalSounds > 0 && Game->Channels) {
    Game->Channels->PlayGameSound(Sounds[platform::Rand(0, TotalSounds - 1)], nullptr, 1.0f, 0);
  }
  return 1;
}
