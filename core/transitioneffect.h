// TTransitionEffect: the description of a screen transition (kind, length in
// ticks, scroll and zoom speeds, mask picture and sizes). Nothing in this
// program creates one. Depends on core/game.h and core/gameimage.h.
#pragma once

#include <memory>

class TGameImage;

class TTransitionEffect {
 public:
  virtual ~TTransitionEffect() = default;

  int EffectType = 0;
  int Length = 0;  // ticks
  float ScrollSpeedX = 0, ScrollSpeedY = 0;
  float ZoomSpeed = 0;
  std::shared_ptr<TGameImage> MaskImage;
  float MaskStartSize = 1.0f, MaskEndSize = 1.0f;
  int MaskAndFade = 0;

  static std::shared_ptr<TTransitionEffect> Create(int type, int ms);
  // ZoomSpeed and MaskAndFade are not copied.
  virtual std::shared_ptr<TTransitionEffect> CreateCopy() const;
};
