// The debug probes: TDebugVar (elapsed milliseconds of one measured stretch)
// and TFPSCounter (frames per second); the panel prints its lines through
// the layer table (core/layerhooks.h). Depends on core/fixedratelogic.h for
// their base TTrackingVar, and on the platform clock.
#pragma once

#include <vector>

#include "core/fixedratelogic.h"

class TDebugVar : public TTrackingVar {
 public:
  virtual void Start();
  virtual void Calc();
};

class TFPSCounter : public TTrackingVar {
 public:
  int counter = 0;
  int time = 0;
  int framerate = 0;
  int minimum = 999;

  void Init() override;
  void Display(int x, int y) override;
  TString GetDisplay() override;
  virtual void Calc();
};
