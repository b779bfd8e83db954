// TGameObject: a moving sprite that removes itself from its list when it
// leaves the screen and can be written into the drawing layer's collision
// layers; TGameObjectList holds, moves, draws and collides them.
// Depends on toolkit/sprite.h, platform/list.h and platform drawing.
#pragma once

#include <memory>

#include "platform/list.h"
#include "toolkit/sprite.h"

class TGameObjectList;

class TGameObject : public TSprite {
 public:
  // The list that holds it; weak, as the list holds the object.
  std::weak_ptr<TGameObjectList> GameObjects;

  static std::shared_ptr<TGameObject> Create(const std::shared_ptr<TGameImage>& image, float x, float y);
  // Kills it when it has left the screen.
  int Move() override;
  int Kill() override;
};

class TGameObjectList : public TList<std::shared_ptr<TGameObject>>,
                        public std::enable_shared_from_this<TGameObjectList> {
 public:
  static std::shared_ptr<TGameObjectList> Create();
  virtual std::shared_ptr<TGameObject> AddNew(float x, float y, const std::shared_ptr<TGameImage>& image);
  virtual void Draw();
  virtual void Move();
  // Writes every object into collision layer 1, itself as the identifier;
  // tests nothing.
  virtual void Collide();
  virtual void Kill();
};
