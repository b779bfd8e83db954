// TTransitionEffect. Depends on core/game.h.
#include "core/transitioneffect.h"

#include "core/game.h"

// Fills in transition descriptions, either from a kind and a time that Game's CalcAnimLength
// converts, cut to a whole number, or from an existing description.
std::shared_ptr<TTransitionEffect> TTransitionEffect::Create(int type, int ms) {
  auto t = std::make_shared<TTransitionEffect>();
  t->EffectType = type;
  t->Length = int(Game->CalcAnimLength(ms));
  return t;
}

// The mask picture is shared with the copy, not duplicated.
std::shared_ptr<TTransitionEffect> TTransitionEffect::CreateCopy() const {
  auto t = std::make_shared<TTransitionEffect>();
  t->EffectType = EffectType;
  t->Length = Length;
  t->ScrollSpeedX = ScrollSpeedX;
  t->ScrollSpeedY = ScrollSpeedY;
  t->MaskImage = MaskImage;
  t->MaskStartSize = MaskStartSize;
  t->MaskEndSize = MaskEndSize;
  return t;
}
