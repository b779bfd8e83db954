// TSlider: loading, value and dot placement, dragging and drawing.
// Depends on core (game, images, pointer, helpers), platform drawing and the
// toolkit's sprite.
#include "toolkit/slider.h"

#include "core/game.h"
#include "core/gameimage.h"
#include "core/mousepointer.h"
#include "core/systeminfo.h"
#include "platform/draw.h"

// Turns a mouse position over a horizontal bar into a value from 0 to 100 and places a dot to
// match. Creation loads the pictures and takes the bar's size from them, then sets position and
// borders, and places the dot last because its place depends on all of these. While a button is
// held in the grab zone, Manage converts the pointer position and passes it to SetValue, which
// clamps the value and moves the dot for the next Draw.
std::shared_ptr<TSlider> TSlider::CreateSpecial(const TString& barName, const TString& dotName, float x, float y,
                                                int border, const TString& name, int borderY) {
  auto s = std::make_shared<TSlider>();
  s->Load(barName, dotName, name);
  s->SetPosition(x, y);
  s->Border = border;
  s->BorderY = borderY;
  s->SetValue(50);
  s->DotY = int(y);
  s->active = 1;
  return s;
}

int TSlider::Load(const TString& barName, const TString& dotName, const TString& sliderName) {
  SetName(sliderName);
  LoadImages(barName, dotName);
  Init();
  return 0;
}

int TSlider::LoadImages(const TString& barName, const TString& dotName) {
  image = TGameImage::Create(Game->ImagePath + barName + u".png", -1, 0);
  DotImage = TGameImage::Create(Game->ImagePath + dotName + u".png", -1, 0);
  return 0;
}

int TSlider::Init() {
  TSprite::Init();
  GetSize();
  return 0;
}

int TSlider::SetValue(int v) {
  Value = v < 0 ? 0 : (v > 100 ? 100 : v);
  const float half = DotImage ? DotImage->w2 : 0.0f;
  // The value spans the bar without its two borders, and half the dot's width is taken off to
  // centre it. With x 100, w 220, Border 10, half 8 and Value 50 this gives 202. DotX is stored,
  // so SetValue must run again after x, w or Border changes.
  DotX = int(x + float(Border) + float(Value) / 100.0f * float(w - 2 * Border) - half);
  return 0;
}

int TSlider::Manage() {
  if (!active) return 0;
  const int mx = Game->Mouse->x, my = Game->Mouse->y;
  // The 10 extra pixels at either side let a drag that runs slightly past the bar still reach 0 or
  // 100.
  const bool inside = x - 10 <= float(mx) && float(mx) < x + float(w) + 10 && y - float(BorderY) <= float(my) &&
                      float(my) < y + float(h) + float(BorderY);
  if (!inside) {
    MouseOver = 0;
    return 0;
  }
  MouseOver = 1;
  if (Game->Mouse->GetMb() == 0) return 0;
  if (float(mx) <= x + float(Border)) {
    SetValue(0);
  } else if (float(mx) >= x + float(w) - float(Border)) {
    SetValue(100);
  } else {
    // Reached only when the bar is wider than its two dead zones.
    SetValue(RoundToInt((float(mx) - x - float(Border)) / float(w - 2 * Border) * 100.0f));
  }
  return 1;
}

int TSlider::Draw() {
  if (!active) return 0;
  platform::SetBlendMode(platform::BLEND_ALPHA);
  if (image) image->Draw(x, y, 0, nullptr);
  if (DotImage) DotImage->Draw(float(DotX), float(DotY), 0, nullptr);
  return 1;
}
