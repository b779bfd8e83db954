// TAnimation: phases, start and stop, the per-tick count and the phase and
// pass ends, and the ratios. Depends on toolkit/animation.h, core (game,
// timing, drawing helpers).
#include "toolkit/animation.h"

#include <cmath>

#include "core/drawhelpers.h"
#include "core/fixedratelogic.h"
#include "core/game.h"

namespace {
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
}  // namespace

// An out-of-range phase has length 0, which GetRatio answers with 0 instead of dividing by it.
float TAnimation::PhaseLength() const {
  if (CurrentPhase < 0 || CurrentPhase >= MAX_PHASES) return 0;
  return Length[CurrentPhase];
}

// Init and Clear leave one phase in use, so the first call after them fills Length[1].
int TAnimation::AddPhase(int ms) {
  if (TotalPhases < 0 || TotalPhases >= MAX_PHASES) return 0;
  Length[TotalPhases] = Game->CalcAnimLength(ms);
  ++TotalPhases;
  return 1;
}

std::shared_ptr<TAnimation> TAnimation::Create(int ms, int leaveActive, int reverse, int cycle, int pingPong) {
  auto a = std::make_shared<TAnimation>();
  a->Init(ms, leaveActive, reverse, cycle, pingPong);
  return a;
}

int TAnimation::Clear() {
  Active = 0;
  LoopTotal = 0;
  Counter = 0;
  CurrentPhase = 0;
  Finished = 0;
  TotalPhases = 1;
  Cycle = 0;
  Direction = 1;
  LeaveActive = 0;
  PingPong = 0;
  Reverse = 0;
  OriginalReverse = 0;
  LoopCount = 0;
  return 0;
}

// Manage calls this when a phase has run out. It steps to the neighbouring phase; stepping past
// the end closes the pass, which either starts another or finishes. Only a finish returns 1, while
// Manage returns 1 for every phase end.
int TAnimation::EndAnim() {
  CurrentPhase += Direction == 1 ? 1 : -1;
  bool atEnd = (Direction == 1 && CurrentPhase >= TotalPhases) || (Direction != 1 && CurrentPhase <= -1);
  if (!atEnd) {
    Counter = Reverse == 0 ? PhaseLength() : 0.0f;
    return 0;
  }
  ++LoopCount;
  // LoopTotal 0 repeats without end. Each ping-pong leg counts as a pass, so LoopTotal 2 is one
  // trip there and back.
  bool repeat = Cycle == 1 && !(LoopTotal > 0 && LoopCount == LoopTotal);
  if (repeat) {
    if (PingPong == 1 && Direction == 1) {
      // The overshoot of a count-down carries into the way back: -0.25 becomes 0.25.
      Counter = -Counter;
      Reverse = 1;
      Direction = 0;
      CurrentPhase = TotalPhases - 1;
    } else if (PingPong == 1) {
      // Mirrors the overshoot at the top: 10.5 of 10 ticks becomes 9.5.
      Counter = Length[0] - (Counter - Length[0]);
      Reverse = 0;
      Direction = 1;
      CurrentPhase = 0;
    } else {
      CurrentPhase = 0;
      Counter = Reverse == 0 ? PhaseLength() : 0.0f;
    }
    return 0;
  }
  Finished = 1;
  if (LeaveActive == 1) {
    CurrentPhase = TotalPhases - 1;
    Counter = Reverse == 0 ? 0.0f : PhaseLength();
  } else {
    Counter = 0;
    CurrentPhase = 0;
    Active = 0;
  }
  return 1;
}

int TAnimation::GetAnimFrame(int frames) { return CalcAnimFrame(Counter, int(PhaseLength()), frames, Reverse); }

int TAnimation::GetAnimFrameProper(int frames) {
  int f = GetAnimFrame(frames);
  return Reverse == 1 ? frames - 1 - f : f;
}

// Falls from 1 to 0 when counting down and rises from 0 to 1 when counting up; 5 of 20 ticks is
// 0.25.
float TAnimation::GetRatio() {
  float l = PhaseLength();
  return l != 0 ? Counter / l : 0.0f;
}

float TAnimation::GetRatioSine() { return float(std::sin(double(GetRatio()) * 90.0 * kDegToRad)); }

float TAnimation::GetRatioSine180() { return SineRatio180(GetRatio()); }

float TAnimation::GetRatioInv() { return 1.0f - GetRatio(); }

float TAnimation::GetRatioInvSine() { return float(std::sin((1.0 - double(GetRatio())) * 90.0 * kDegToRad)); }

float TAnimation::GetRatioInvSine180() { return SineRatio180(GetRatioInv()); }

// Active, Counter and LoopTotal are left as they were; Start or Reset sets the count going.
int TAnimation::Init(int ms, int leaveActive, int reverse, int cycle, int pingPong) {
  Length[0] = Game->CalcAnimLength(ms);
  CurrentPhase = 0;
  Finished = 0;
  TotalPhases = 1;
  Cycle = cycle;
  Direction = 1;
  LeaveActive = leaveActive;
  PingPong = pingPong;
  Reverse = OriginalReverse = reverse;
  LoopCount = 0;
  return 0;
}

int TAnimation::InsertPhase(int ms, int index) {
  if (TotalPhases >= MAX_PHASES || index < 0 || index > TotalPhases) return 0;
  // Moves from the end so no length is overwritten before it is copied: {5, 7} with index 1
  // becomes {5, new, 7}.
  for (int i = TotalPhases; i > index; --i) Length[i] = Length[i - 1];
  Length[index] = Game->CalcAnimLength(ms);
  ++TotalPhases;
  return 1;
}

// Counting down ends on reaching 0, counting up only beyond the length: with Delta 1, a 10-tick
// phase ends on the tenth or the eleventh call.
int TAnimation::Manage() {
  if (!Active) return 0;
  if (Reverse == 0) {
    Counter -= Delta;
    if (Counter <= 0) {
      EndAnim();
      return 1;
    }
  } else {
    Counter += Delta;
    if (Counter > PhaseLength()) {
      EndAnim();
      return 1;
    }
  }
  return 0;
}

int TAnimation::Reset() {
  // A zero count makes Start load the full length; Start alone keeps what is left of a count-down.
  Counter = 0;
  return Start();
}

int TAnimation::Start() {
  // Ping-pong legs flip Reverse, so it must be restored before the count is chosen by it.
  if (PingPong == 1) Reverse = OriginalReverse;
  if (Reverse == 1)
    Counter = 0;
  else if (Counter <= 0)
    Counter = PhaseLength();
  Active = 1;
  CurrentPhase = 0;
  Finished = 0;
  Direction = 1;
  LoopCount = 0;
  return 0;
}

int TAnimation::Stop() {
  // Puts the phase on the last one of the pass, so that EndAnim steps over the end.
  CurrentPhase = Direction == 1 ? TotalPhases - 1 : 0;
  return EndAnim();
}
