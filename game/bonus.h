// TBonus, the falling bonus a tornado gem sends down its column: a particle
// that destroys every live gem it passes; and TBonusList, the falling
// bonuses of the board (global BonusList), run each tick by the in-game
// screen. Depends on platform/list.h and toolkit/particle.h; the rules it
// applies come from game/grid.h and game/gem.h.
#pragma once

#include <memory>

#include "platform/list.h"
#include "toolkit/particle.h"

class TBonus {
 public:
  virtual ~TBonus() = default;

  std::shared_ptr<TParticle> p;

  static std::shared_ptr<TBonus> Create(const std::shared_ptr<TParticle>& particle);
  // 1 when the bonus has ended (its particle is gone).
  virtual int Manage();
  virtual int Kill();
};

class TBonusList : public TList<std::shared_ptr<TBonus>> {
 public:
  virtual std::shared_ptr<TBonus> AddNew(const std::shared_ptr<TParticle>& particle);
  // Runs every bonus and drops those that have ended.
  virtual int Manage();
};

extern std::shared_ptr<TBonusList> BonusList;
