// TCrossFade: a second picture fading in over a first one, driven by a
// one-phase animation. Depends on platform images and drawing and
// toolkit/animation.h.
#pragma once

#include <memory>

#include "platform/image.h"

class TAnimation;

class TCrossFade {
 public:
  virtual ~TCrossFade() = default;

  std::shared_ptr<platform::TImage> Image1, Image2;
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  std::shared_ptr<TAnimation> Anim;

  // Started at once.
  static std::shared_ptr<TCrossFade> Create(const std::shared_ptr<platform::TImage>& image1,
                                            const std::shared_ptr<platform::TImage>& image2, int ms);
  // Image1 solid, then Image2 over it at the fade's rising alpha.
  virtual void Draw();
  virtual void Init(const std::shared_ptr<platform::TImage>& image1, const std::shared_ptr<platform::TImage>& image2,
                    int ms);
  // Always 0.
  virtual int Manage();
  virtual void SetImage1Coords(float x, float y);
  virtual void SetImage2Coords(float x, float y);
};
