// The debug probes. Depends on core/texthelpers.h and the platform clock.
#include "core/debugvar.h"

#include "core/texthelpers.h"
#include "platform/font.h"
#include "platform/system.h"

// The elapsed-time probe keeps its start time in Current, and Calc then replaces that with the
// difference, so each Calc needs its own Start. The frame counter instead counts calls of Calc and
// publishes a rate about once a second.
void TDebugVar::Start() { Current = platform::Millis(); }

void TDebugVar::Calc() {
  Current = platform::Millis() - Current;
  if (Current > maximum) maximum = Current;
  if (maximum > displayLimit) maximum = displayLimit;
}

void TFPSCounter::Init() {
  counter = 0;
  time = platform::Millis();
  framerate = 0;
  minimum = 999;
  TTrackingVar::Init();
}

void TFPSCounter::Calc() {
  ++counter;
  const int now = platform::Millis();
  // The count is taken as the rate without a division, because the window closes just after one
  // second.
  if (now > time + 1001) {
    framerate = counter;
    counter = 0;
    time = now;
    if (framerate > maximum) maximum = framerate;
    if (framerate < minimum) minimum = framerate;
    Current = framerate;
  }
}

TString TFPSCounter::GetDisplay() {
  return Label + PadZeros(platform::IntToText(Current), displayLimitChars) + u"/" +
         PadZeros(platform::IntToText(minimum), displayLimitChars);
}

void TFPSCounter::Display(int x, int y) {
  platform::DrawText(GetDisplay(), static_cast<float>(x), static_cast<float>(y));
}
