// Fixed-rate logic timing: TTrackingVar (a counter with a maximum and a
// label, base of the timing probes) and TFixedRateLogic, which turns the time
// of each frame into a number of 5 ms logic ticks, plus the global Delta that
// every per-tick change is multiplied by. Depends on platform (clock, text).
#pragma once

#include <vector>

#include "platform/string.h"

// Fraction of a tick that the current tick stands for, times DeltaMultiplier.
extern float Delta;

class TTrackingVar {
 public:
  virtual ~TTrackingVar() = default;

  int Current = 0;
  int maximum = 0;
  int displayLimit = 999;
  int displayLimitChars = 3;
  TString Label;

  virtual void Init();
  virtual void Display(int x, int y);
  virtual TString GetDisplay();
};

class TFixedRateLogic : public TTrackingVar {
 public:
  int FramerateDefault = 200;
  float Framerate = 200.0f;
  double LastTime = 0;
  double TmpMS = 0;
  double NumTicks = 0;
  double LastNumTicks = 0;
  float MS = 0;
  float DeltaMultiplier = 1.0f;
  float FullDelta = 0;
  int Threshold = 50;
  int JitterCorrection = 1;
  int HistorySize = 1;
  int HistorySizeMax = 50;
  std::vector<int> History;
  int HistoryCounter = 0;
  int First = 0;
  int FirstMax = 5;
  int IgnoreHistoryOnSpeedChange = 1;

  void Init() override;
  virtual void Create();
  virtual void CalcMS();
  virtual void SetThreshold(int ms);
  virtual void Calc();
  virtual void SetDelta(float f);
  virtual void SetDefaultFramerate(int rate);
  virtual void HistoryClear();
};
