// The falling bonus and its list: each tick a falling bonus destroys the live
// gems its particle overlaps in its column; it ends with its particle.
// Depends on core/drawhelpers.h (RectsOverlap) and game/grid.h, game/gem.h.
#include "game/bonus.h"

#include "core/drawhelpers.h"
#include "game/gem.h"
#include "game/grid.h"

std::shared_ptr<TBonusList> BonusList;

std::shared_ptr<TBonus> TBonus::Create(const std::shared_ptr<TParticle>& particle) {
  auto b = std::make_shared<TBonus>();
  b->p = particle;
  return b;
}

int TBonus::Kill() {
  p.reset();
  return 0;
}

int TBonus::Manage() {
  if (!p || !p->active) return 1;
  TGameGrid* g = Grid.get();
  if (!g || !GemList) return 0;
  float column = p->x;
  int px = int(p->x), py = int(p->y);
  GemList->ForEach([&](std::shared_ptr<TGem>& gem) {
    if (gem->x != column || gem->GemType <= 0 || gem->Swapping) return;
    if (!RectsOverlap(int(gem->x), int(gem->y), 50, 50, px, py, 50, 50)) return;
    g->MunchkinPlaying = 0;
    int freed = gem->Destroy();
    g->PlaySound(freed ? g->UnlockSound : g->MatchNoBrickSound);
    g->PlayMunchkinSound();
  });
  return 0;
}

std::shared_ptr<TBonus> TBonusList::AddNew(const std::shared_ptr<TParticle>& particle) {
  auto b = TBonus::Create(particle);
  AddLast(b);
  return b;
}

int TBonusList::Manage() {
  ForEach([this](std::shared_ptr<TBonus>& b) {
    if (b->Manage() == 1) {
      b->Kill();
      Remove(b);
    }
  });
  return 0;
}
