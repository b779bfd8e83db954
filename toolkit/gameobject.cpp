// TGameObject and TGameObjectList. Depends on toolkit/sprite.h and platform
// drawing (collision layers).
#include "toolkit/gameobject.h"

#include "platform/draw.h"

// Ties each object to its list in both directions: the list owns the object through a shared
// pointer, the object points back through a weak one set in AddNew. Move is where an object's life
// ends by itself, since leaving the bounds leads to Kill, which takes it out of the list.
std::shared_ptr<TGameObject> TGameObject::Create(const std::shared_ptr<TGameImage>& image, float x, float y) {
  auto o = std::make_shared<TGameObject>();
  o->SetImage(image);
  o->SetPosition(x, y);
  return o;
}

int TGameObject::Move() {
  TSprite::Move();
  if (OutOfBounds()) Kill();
  return 0;
}

// GameObjects is cleared before the removal, so a second Kill finds no list and removes nothing.
int TGameObject::Kill() {
  TSprite::Kill();
  auto list = GameObjects.lock();
  GameObjects.reset();
  if (list) list->RemoveFirstIf([this](const auto& item) { return item.get() == this; });
  return 0;
}

std::shared_ptr<TGameObjectList> TGameObjectList::Create() { return std::make_shared<TGameObjectList>(); }

std::shared_ptr<TGameObject> TGameObjectList::AddNew(float x, float y, const std::shared_ptr<TGameImage>& image) {
  auto o = TGameObject::Create(image, x, y);
  o->GameObjects = weak_from_this();
  AddLast(o);
  return o;
}

void TGameObjectList::Draw() {
  ForEach([](std::shared_ptr<TGameObject>& o) {
    if (o) o->Draw();
  });
}

void TGameObjectList::Move() {
  ForEach([](std::shared_ptr<TGameObject>& o) {
    if (o) o->Move();
  });
}

void TGameObjectList::Collide() {
  ForEach([](std::shared_ptr<TGameObject>& o) {
    if (!o || !o->image || !o->image->image) return;
    // The position is cut to whole pixels towards zero: x = 10.7 is written at 10.
    platform::WriteCollisionImage(*o->image->image, float(int(o->x)), float(int(o->y)), 0, 1, o.get());
  });
}

void TGameObjectList::Kill() {
  ForEach([](std::shared_ptr<TGameObject>& o) {
    if (o) o->Kill();
  });
}
