// TCrossFade. Depends on platform images and drawing and toolkit/animation.h.
#include "toolkit/crossfade.h"

#include "platform/draw.h"
#include "toolkit/animation.h"

std::shared_ptr<TCrossFade> TCrossFade::Create(const std::shared_ptr<platform::TImage>& image1,
                                               const std::shared_ptr<platform::TImage>& image2, int ms) {
  auto f = std::make_shared<TCrossFade>();
  f->Init(image1, image2, ms);
  return f;
}

void TCrossFade::Init(const std::shared_ptr<platform::TImage>& image1, const std::shared_ptr<platform::TImage>& image2,
                      int ms) {
  Image1 = image1;
  Image2 = image2;
  // The animation must be started here, as its progress alone sets the opacity of Image2.
  Anim = TAnimation::Create(ms, 0, 0, 0, 0);
  Anim->Start();
}

void TCrossFade::SetImage1Coords(float x, float y) {
  X1 = x;
  Y1 = y;
}

void TCrossFade::SetImage2Coords(float x, float y) {
  X2 = x;
  Y2 = y;
}

int TCrossFade::Manage() {
  // Manage has to run every tick for the fade to advance; Draw only reads it.
  if (Anim) Anim->Manage();
  return 0;
}

void TCrossFade::Draw() {
  platform::SetBlendMode(platform::BLEND_SOLID);
  if (Image1) platform::DrawImage(*Image1, X1, Y1, 0);
  platform::SetBlendMode(platform::BLEND_ALPHA);
  // Without an animation Image2 is drawn fully opaque.
  platform::SetAlpha(Anim ? Anim->GetRatioInv() : 1.0f);
  if (Image2) platform::DrawImage(*Image2, X2, Y2, 0);
  // Alpha goes back to 1 so that later drawing is not faded; the blend mode stays at alpha.
  platform::SetAlpha(1.0f);
}
