// TSlideLine: a phase animation that moves a point along a chain of straight
// segments, one per phase, carrying a text or any object for its owner; at
// rest it shows its final end point. TSlideLineList starts, advances and
// draws a set of them in one colour. Depends on the toolkit's animation and
// colours, core (game, timing) and platform text drawing.
#pragma once

#include <memory>

#include "platform/list.h"
#include "platform/string.h"
#include "toolkit/animation.h"

class TColor;

class TSlideLine : public TAnimation {
 public:
  TSlideLine();

  float StartX[MAX_PHASES] = {}, StartY[MAX_PHASES] = {};
  float EndX[MAX_PHASES] = {}, EndY[MAX_PHASES] = {};
  float DX = 0, DY = 0;
  TString text;
  std::shared_ptr<TColor> Color;
  std::shared_ptr<void> AttachedObject;

  // Every phase end also takes the next segment.
  int Manage() override;

  // One phase of ms from (startX, startY) to (endX, endY); not started.
  virtual int InitLine(const TString& text, float startX, float startY, float endX, float endY, int ms);
  // Ignored once all MAX_PHASES phases are in use.
  virtual int AddPhaseSpecial(float startX, float startY, float endX, float endY, int ms);
  virtual int CalcDistance();
  virtual float GetX();
  virtual float GetY();
  virtual int Draw();
  virtual int AttachObject(const std::shared_ptr<void>& o);
};

class TSlideLineList : public TList<std::shared_ptr<TSlideLine>> {
 public:
  TSlideLineList();
  virtual ~TSlideLineList() = default;

  // Shared by every line added.
  std::shared_ptr<TColor> Color;

  virtual std::shared_ptr<TSlideLine> Add(const TString& text, float startX, float startY, float endX, float endY,
                                          int ms);
  virtual int Start();
  virtual int Manage();
  virtual int Draw();
};
