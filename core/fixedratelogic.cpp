// Fixed-rate logic timing: frame measurement, tick length and Delta.
// Depends on core/game.h (fast mode, vertical sync, window position),
// core/systemhelpers.h (window rectangle) and the platform clock and text.
#include "core/fixedratelogic.h"

#include <cmath>

#include "core/game.h"
#include "core/systemhelpers.h"
#include "core/texthelpers.h"
#include "platform/font.h"
#include "platform/system.h"

// Calc turns the time since its last call into NumTicks, a count that may have a fraction,
// smoothed over a history of recent frames. Init computes MS, the divisor used there, so it must
// run before the first Calc and again after SetDefaultFramerate. It also sets First, which makes
// the next few frames use their own time instead of the average.
float Delta = 1.0f;

void TTrackingVar::Init() {
  Current = 0;
  maximum = 0;
  displayLimit = 999;
  displayLimitChars = static_cast<int>(platform::IntToText(displayLimit).size());
}

TString TTrackingVar::GetDisplay() {
  return Label + PadZeros(platform::IntToText(Current), displayLimitChars) + u"/" +
         PadZeros(platform::IntToText(maximum), displayLimitChars);
}

void TTrackingVar::Display(int x, int y) {
  platform::DrawText(GetDisplay(), static_cast<float>(x), static_cast<float>(y));
}

void TFixedRateLogic::Create() { History.assign(static_cast<size_t>(HistorySizeMax), 0); }

// The rate is cut to a whole number first; 200 gives 5 ms.
void TFixedRateLogic::CalcMS() { MS = 1000.0f / static_cast<float>(static_cast<int>(Framerate)); }

void TFixedRateLogic::Init() {
  CalcMS();
  LastTime = platform::Millis();
  NumTicks = 0;
  LastNumTicks = 1;
  SetDelta(1.0f);
  TTrackingVar::Init();
  First = FirstMax;
}

void TFixedRateLogic::HistoryClear() {
  for (int i = 0; i < HistorySize && i < static_cast<int>(History.size()); ++i) History[static_cast<size_t>(i)] = 0;
  HistorySize = 1;
  HistoryCounter = 0;
}

void TFixedRateLogic::SetThreshold(int ms) { Threshold = ms; }

void TFixedRateLogic::SetDefaultFramerate(int rate) {
  FramerateDefault = rate;
  Framerate = static_cast<float>(rate);
}

void TFixedRateLogic::SetDelta(float f) {
  Delta = f * DeltaMultiplier;
  FullDelta = f;
}

void TFixedRateLogic::Calc() {
  if (Game && Game->Fast == 1) {
    // LastTime is not updated here, so the first normal frame afterwards measures a long gap,
    // which Threshold then limits.
    NumTicks = 1.0;
    Current = 1;
    return;
  }
  if (Game && Game->FullScreen == 0) {
    const auto r = GetWindowRectObject(Game->WindowHandle);
    if (r->L != Game->WindowX || r->T != Game->WindowY) {
      // A moved window restarts the timing, so the time spent moving it yields no ticks. Storing
      // the new position stops the next call from restarting again.
      Init();
      Game->SetWindowCoords();
      Game->SetClientCoords();
    }
  }
  const double now = platform::Millis();
  if (now < LastTime) {
    // The clock has gone backwards, so the last count is repeated instead of a negative one.
    NumTicks = LastNumTicks;
  } else {
    TmpMS = now - LastTime;
    // With 50 ms and 5 ms ticks, a stalled frame yields at most 10 ticks.
    if (TmpMS > Threshold) TmpMS = Threshold;
    double a;
    if (First > 0) {
      --First;
      a = TmpMS;
    } else {
      if (History.empty()) Create();
      History[static_cast<size_t>(HistoryCounter)] = static_cast<int>(TmpMS);
      long long sum = 0;
      for (int i = 0; i < HistorySize; ++i) sum += History[static_cast<size_t>(i)];
      a = static_cast<double>(sum) / HistorySize;
      ++HistoryCounter;
      // Grows after the average is taken, so a slot not yet written is never summed; at full size
      // the counter wraps and overwrites the oldest entry.
      if (HistorySize < HistorySizeMax) ++HistorySize;
      if (HistoryCounter >= HistorySize) HistoryCounter = 0;
    }
    if (JitterCorrection == 1) {
      // A frame over 1 ms off the average counts with its own time: 33 against 17 gives 6.6 ticks.
      if (IgnoreHistoryOnSpeedChange == 1 && Game && Game->VSync == 1 && (TmpMS < a - 1 || TmpMS > a + 1)) a = TmpMS;
      NumTicks = a / double(MS);
    } else {
      NumTicks = TmpMS / double(MS);
    }
  }
  LastTime = now;
  LastNumTicks = NumTicks;
  if (NumTicks > maximum) maximum = static_cast<int>(NumTicks);
  Current = static_cast<int>(NumTicks);
}
