// TCounter and TCounterList. Depends on toolkit/counter.h, core (game, timing).
#include "toolkit/counter.h"

#include "core/fixedratelogic.h"
#include "core/game.h"

int TCounter::Activate() {
  // Reloading the full length means that activating a running counter restarts it.
  Counter = float(CounterLength);
  Active = 1;
  return 0;
}

std::shared_ptr<TCounter> TCounter::Create(int ms, int activate) {
  auto c = std::make_shared<TCounter>();
  // The length is cut to whole ticks.
  c->CounterLength = int(Game->CalcAnimLength(ms));
  if (activate) c->Activate();
  return c;
}

float TCounter::GetRatio() { return CounterLength != 0 ? Counter / float(CounterLength) : 0.0f; }

int TCounter::Manage() {
  // A finished counter stops here with 0, so the 1 below is reported once per run.
  if (Counter <= 0) return 0;
  Counter -= Delta;
  if (Counter <= 0) {
    Stop(1);
    return 1;
  }
  return 0;
}

int TCounter::Stop(int reset) {
  if (reset) Counter = 0;
  Active = 0;
  return 0;
}

std::shared_ptr<TCounter> TCounterList::AddNew(int ms) {
  auto c = TCounter::Create(ms, 1);
  AddLast(c);
  return c;
}

void TCounterList::Manage(int removeFinished) {
  ForEach([&](std::shared_ptr<TCounter>& c) {
    // With removeFinished 0, finished counters stay in the list and can be activated again.
    if (c && c->Manage() == 1 && removeFinished) Remove(c);
  });
}
