// TSlider: a horizontal bar picture with a dot that the mouse drags to set a
// value from 0 to 100; dead zones at both ends give exactly 0 and 100, and the
// grab zone reaches a little beyond the bar. Depends on core (game, images,
// pointer, helpers) and the toolkit's sprite.
#pragma once

#include <memory>

#include "platform/string.h"
#include "toolkit/sprite.h"

class TSlider : public TSprite {
 public:
  std::shared_ptr<TGameImage> DotImage;
  int DotX = 0, DotY = 0;
  // MouseOver is the sprite's own field: 1 while the pointer is in the grab zone.
  int Value = 0;    // 0..100
  int Border = 0;   // dead zone at each end of the bar
  int BorderY = 5;  // grab zone above and below the bar

  // The bar and dot pictures are barName and dotName in the image folder.
  static std::shared_ptr<TSlider> CreateSpecial(const TString& barName, const TString& dotName, float x, float y,
                                                int border, const TString& name, int borderY);
  virtual int Load(const TString& barName, const TString& dotName, const TString& sliderName);
  virtual int LoadImages(const TString& barName, const TString& dotName);
  virtual int SetValue(int v);
  // 1 while a held button drags the dot (the value may have changed).
  virtual int Manage();

  int Init() override;
  int Draw() override;
};
