// TExplosion and TExplosionList. Depends on toolkit/sprite.h, core/game.h
// (CalcAnimLength) and core/fixedratelogic.h (Delta).
#include "toolkit/explosion.h"

#include "core/fixedratelogic.h"
#include "core/game.h"

// Runs short-lived sprites that remove themselves when their time is up. A new explosion gets a
// link back to its list, StartAnim sets its countdown, and the list's Manage lowers that by Delta
// until Kill takes it out of the same list.
std::shared_ptr<TExplosion> TExplosion::Create(const std::shared_ptr<TGameImage>& image, float x, float y) {
  auto e = std::make_shared<TExplosion>();
  e->SetImage(image);
  e->SetPosition(x, y);
  return e;
}

int TExplosion::StartAnim(int ms, int frames) {
  AnimLength = int(Game->CalcAnimLength(ms));
  AnimCounter = float(AnimLength);
  FramesTotal = frames;
  return 0;
}

int TExplosion::Move() { return TSprite::Move(); }

int TExplosion::Manage() {
  Move();
  ManageScale();
  ManageRotation();
  AnimCounter -= 1.0f * Delta;
  if (AnimCounter <= 0) Kill();
  return 0;
}

// The link is cleared before the removal, so a second Kill finds no list. Removal may drop the
// last owner of this object; touch no member after it.
int TExplosion::Kill() {
  TSprite::Kill();
  auto list = Explosions.lock();
  Explosions.reset();
  if (list) list->RemoveFirstIf([this](const auto& item) { return item.get() == this; });
  return 0;
}

std::shared_ptr<TExplosionList> TExplosionList::Create() { return std::make_shared<TExplosionList>(); }

std::shared_ptr<TExplosion> TExplosionList::AddNew(float x, float y, const std::shared_ptr<TGameImage>& image) {
  auto e = TExplosion::Create(image, x, y);
  e->Explosions = weak_from_this();
  AddLast(e);
  return e;
}

void TExplosionList::Draw() {
  ForEach([](std::shared_ptr<TExplosion>& e) {
    if (e) e->Draw();
  });
}

void TExplosionList::Manage() {
  ForEach([](std::shared_ptr<TExplosion>& e) {
    if (e) e->Manage();
  });
}
