// TColor: storing, reading and applying a drawing colour.
// Depends on core/color.h and platform/draw.h.
#include "core/color.h"

#include "platform/draw.h"

// Holds a colour with its alpha and pushes it into the drawing layer's global state, which later
// drawing then uses. Values are stored as given, without clamping.
void TColor::Apply() const {
  platform::SetColour(R, G, B);
  platform::SetAlpha(Alpha);
}

void TColor::ApplyNoAlpha() const { platform::SetColour(R, G, B); }

void TColor::Copy(const TColor& other) { Set(other.R, other.G, other.B, other.Alpha); }

std::shared_ptr<TColor> TColor::Create(int r, int g, int b, float alpha) {
  auto c = std::make_shared<TColor>();
  c->Set(r, g, b, alpha);
  return c;
}

void TColor::Get(int& r, int& g, int& b) const {
  r = R;
  g = G;
  b = B;
}

void TColor::GetFull(int& r, int& g, int& b, float& alpha) const {
  Get(r, g, b);
  alpha = Alpha;
}

// Apply saves nothing, so an outer colour has to be applied again after an inner one is restored.
void TColor::Restore() const {
  platform::SetColour(255, 255, 255);
  platform::SetAlpha(1.0f);
}

void TColor::Set(int r, int g, int b, float alpha) {
  R = r;
  G = g;
  B = b;
  Alpha = alpha;
}
