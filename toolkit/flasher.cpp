// TFlasher: the timed on-off blinker. Depends on toolkit/flasher.h, core
// (game, timing, sounds, channels).
#include "toolkit/flasher.h"

#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gamechannel.h"
#include "core/gamesound.h"

// Blinks a state on and off for a limited time, with a sound at each switch to on. Create turns
// the times into lengths, and Manage lowers the counters by Delta until it returns 1.
std::shared_ptr<TFlasher> TFlasher::Create(int totalMs, int onMs, int offMs, int delayMs) {
  auto f = std::make_shared<TFlasher>();
  f->AnimCounter = Game->CalcAnimLength(totalMs);
  f->OnLength = int(Game->CalcAnimLength(onMs));
  f->OffLength = int(Game->CalcAnimLength(offMs));
  f->FlashCounter = float(f->OnLength);
  // AnimCounter runs down, so the delay is the stretch above DelayEnd: lengths of 100 and 20 give
  // 80, and blinking starts once the counter reaches 80.
  f->DelayEnd = int(f->AnimCounter - Game->CalcAnimLength(delayMs));
  return f;
}

int TFlasher::Manage() {
  if (AnimCounter > 0) {
    AnimCounter -= Delta;
    if (AnimCounter <= 0) AnimCounter = 0;
  }
  if (AnimCounter > 0 && AnimCounter <= float(DelayEnd)) {
    FlashCounter -= Delta;
    if (FlashCounter < 0) {
      if (FlashState) {
        FlashState = 0;
        FlashCounter = float(OffLength);
      } else {
        FlashState = 1;
        FlashCounter = float(OnLength);
        PlayFlashSound();
      }
    }
  }
  return AnimCounter == 0 ? 1 : 0;
}

int TFlasher::PlayFlashSound() {
  if (FlashSound && Game->Channels) Game->Channels->PlayGameSound(FlashSound, nullptr, 1.0f, 0);
  return 0;
}

// Starts a full off phase, so the next switch comes on with the sound.
int TFlasher::SetToOff() {
  FlashCounter = float(OffLength);
  FlashState = 0;
  return 0;
}
