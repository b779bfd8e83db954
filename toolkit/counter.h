// TCounter, a single countdown in ticks, and TCounterList, a list of them
// managed together. Depends on core/game.h (CalcAnimLength),
// core/fixedratelogic.h (Delta), platform/list.h.
#pragma once

#include <memory>

#include "platform/list.h"

class TCounter {
 public:
  virtual ~TCounter() = default;

  int Active = 0;
  float Counter = 0;
  int CounterLength = 1000;

  virtual int Activate();
  static std::shared_ptr<TCounter> Create(int ms, int activate);
  // 1 at the start, 0 at the end.
  virtual float GetRatio();
  // 1 in the tick the counter runs out.
  virtual int Manage();
  virtual int Stop(int reset);
};

class TCounterList : public TList<std::shared_ptr<TCounter>> {
 public:
  virtual std::shared_ptr<TCounter> AddNew(int ms);
  virtual void Manage(int removeFinished);
};
