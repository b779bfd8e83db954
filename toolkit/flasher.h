// TFlasher: an on-off blinker over a given time, after an optional delay,
// with a sound each time it comes on. Depends on core (game, sounds,
// channels), core/fixedratelogic.h (Delta).
#pragma once

#include <memory>

class TGameSound;

class TFlasher {
 public:
  virtual ~TFlasher() = default;

  std::shared_ptr<TGameSound> FlashSound;
  int FlashState = 1;
  float AnimCounter = 0;
  int DelayEnd = 0;
  float FlashCounter = 0;
  int OnLength = 0, OffLength = 0;

  static std::shared_ptr<TFlasher> Create(int totalMs, int onMs, int offMs, int delayMs);
  // 1 once the whole effect has run.
  virtual int Manage();
  virtual int PlayFlashSound();
  virtual int SetToOff();
};
