// The debug probes: TDebugVar (elapsed milliseconds of one measured stretch)
// and TFPSCounter (frames per second), and the hook through which the debug
// panel prints its lines. Depends on core/fixedratelogic.h for their base
// TTrackingVar, and on the platform clock.
#pragma once

#include <vector>

#include "core/fixedratelogic.h"

// Prints the debug panel's lines from (x, y), gap pixels apart, shadowed when
// shadow is 1. The toolkit installs its text cursor here; unset (null), the
// panel draws the lines itself in the same places.
extern int (*DebugPanelPrintHook)(const std::vector<TString>& lines, int x, int y, int gap, int shadow);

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
