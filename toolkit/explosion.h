// TExplosion: a one-shot animated sprite that removes itself from its list
// when its animation time is up; TExplosionList holds, moves and draws them.
// Depends on toolkit/sprite.h and platform/list.h.
#pragma once

#include <memory>

#include "platform/list.h"
#include "toolkit/sprite.h"

class TExplosionList;

class TExplosion : public TSprite {
 public:
  // The list that holds it; weak, as the list holds the explosion.
  std::weak_ptr<TExplosionList> Explosions;

  static std::shared_ptr<TExplosion> Create(const std::shared_ptr<TGameImage>& image, float x, float y);
  // Runs for ms (in ticks) through frames frames.
  virtual int StartAnim(int ms, int frames);
  int Move() override;
  int Kill() override;
  // Moves, scales and turns it, and kills it when its time is up.
  virtual int Manage();
};

class TExplosionList : public TList<std::shared_ptr<TExplosion>>, public std::enable_shared_from_this<TExplosionList> {
 public:
  static std::shared_ptr<TExplosionList> Create();
  virtual std::shared_ptr<TExplosion> AddNew(float x, float y, const std::shared_ptr<TGameImage>& image);
  virtual void Draw();
  // An explosion may remove itself during the walk.
  virtual void Manage();
};
