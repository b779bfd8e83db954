// TAnimation: a multi-phase timer counted in ticks, run forward or backward,
// once, cyclically or as a ping-pong, with plain, inverted and eased ratios
// that owners use to move, scale and fade things.
// Depends on core/game.h (CalcAnimLength), core/fixedratelogic.h (Delta),
// core/drawhelpers.h.
#pragma once

#include <memory>

class TAnimation {
 public:
  static constexpr int MAX_PHASES = 50;

  virtual ~TAnimation() = default;

  int Active = 0;
  int LoopTotal = 0;
  float Counter = 0;
  int CurrentPhase = 0;
  int Finished = 0;
  int TotalPhases = 1;
  int Cycle = 0;
  int Direction = 1;
  float Length[MAX_PHASES] = {};
  int LeaveActive = 0;
  int PingPong = 0;
  int Reverse = 0;
  int OriginalReverse = 0;
  int LoopCount = 0;

  // Ignored when all MAX_PHASES phases are in use.
  virtual int AddPhase(int ms);
  // Not started.
  static std::shared_ptr<TAnimation> Create(int ms, int leaveActive, int reverse, int cycle, int pingPong);
  virtual int Clear();
  virtual int EndAnim();
  virtual int GetAnimFrame(int frames);
  virtual int GetAnimFrameProper(int frames);
  virtual float GetRatio();
  virtual float GetRatioSine();
  virtual float GetRatioSine180();
  virtual float GetRatioInv();
  virtual float GetRatioInvSine();
  virtual float GetRatioInvSine180();
  virtual int Init(int ms, int leaveActive, int reverse, int cycle, int pingPong);
  // Ignored when all MAX_PHASES phases are in use or the index is out of range.
  virtual int InsertPhase(int ms, int index);
  // 1 in a tick in which a phase ended.
  virtual int Manage();
  virtual int Reset();
  virtual int Start();
  virtual int Stop();

 protected:
  float PhaseLength() const;
};
