// TColor: a drawing colour (red, green, blue 0..255) with an alpha (0..1),
// applied to and restored from the drawing layer's global state.
// Depends on platform/draw.h.
#pragma once

#include <memory>

class TColor {
 public:
  virtual ~TColor() = default;

  int R = 0, G = 0, B = 0;
  float Alpha = 1.0f;

  // Drawing colour and alpha := this colour.
  virtual void Apply() const;
  // Drawing colour only.
  virtual void ApplyNoAlpha() const;
  virtual void Copy(const TColor& other);
  static std::shared_ptr<TColor> Create(int r, int g, int b, float alpha);
  virtual void Get(int& r, int& g, int& b) const;
  virtual void GetFull(int& r, int& g, int& b, float& alpha) const;
  // White and alpha 1, whatever they were before Apply.
  virtual void Restore() const;
  virtual void Set(int r, int g, int b, float alpha);
};
