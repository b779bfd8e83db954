// TSlide and TSlideShow: effect sequencing, motion, the fade, cross-fade and
// mask drawing, and the show's advance and letter box. Depends on core (game,
// images, timing, transition effects, screen dimming) and platform drawing.
#include "toolkit/slide.h"

#include <algorithm>

#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gameimage.h"
#include "core/systemhelpers.h"
#include "core/transitioneffect.h"
#include "platform/draw.h"
#include "platform/image.h"

namespace {
// Plays a timed sequence of pictures. On a tick the show advances its current slide, which moves
// its picture, adds Delta to Counter and steps from the in effect to the hold effect to the out
// effect. When no effect is left, the show raises its index and hands the old slide to the new one
// as LastSlide, so that a cross-fade can draw it underneath. Drawing reads the same Counter
// through EffectRatio, so fades, masks and cross-fades follow the clock that ends the effects. The
// letter box bars go on last, over picture and mask.
enum : int { EFFECT_FADE_IN = 1, EFFECT_FADE_OUT = 2, EFFECT_CROSS_FADE = 3 };
}  // namespace

std::shared_ptr<TSlide> TSlide::Create(const TString& file, int flags, int centred,
                                       const std::shared_ptr<TTransitionEffect>& in,
                                       const std::shared_ptr<TTransitionEffect>& hold,
                                       const std::shared_ptr<TTransitionEffect>& out, const TString& /*name*/) {
  auto s = std::make_shared<TSlide>();
  if (!file.empty()) s->Image = TGameImage::Create(file, flags, centred);
  s->Centred = centred;
  if (centred == 1) s->CentreCoords();
  s->InEffect = in;
  s->HoldEffect = hold;
  s->OutEffect = out;
  // Starts at the first stage that was given. With none of the three this stays null, and Manage
  // then reports the slide as ended at once.
  s->CurrentEffect = in ? in : (hold ? hold : out);
  return s;
}

int TSlide::CentreCoords() {
  x = float(ScreenWidth / 2);
  y = float(ScreenHeight / 2);
  return 0;
}

int TSlide::StoreOriginalCoords() {
  ox = x;
  oy = y;
  return 0;
}

int TSlide::Kill() {
  Image.reset();
  InEffect.reset();
  HoldEffect.reset();
  OutEffect.reset();
  CurrentEffect.reset();
  LastSlide.reset();
  UserManage = nullptr;
  UserDraw = nullptr;
  return 0;
}

void TSlide::Move() {
  if (!CurrentEffect) return;
  // The scroll speeds are subtracted, so a positive ScrollSpeedX moves the picture left and a
  // positive ScrollSpeedY moves it up.
  x -= CurrentEffect->ScrollSpeedX * Delta;
  y -= CurrentEffect->ScrollSpeedY * Delta;
  scale += CurrentEffect->ZoomSpeed * Delta;
}

float TSlide::EffectRatio() const {
  // Guards the division below. An effect without length counts as complete.
  if (!CurrentEffect || CurrentEffect->Length <= 0) return 1.0f;
  return std::clamp(Counter / float(CurrentEffect->Length), 0.0f, 1.0f);
}

int TSlide::Manage() {
  if (!CurrentEffect) return 1;
  // A UserManage that returns 0 holds back the motion alone; Counter still runs, so the effect
  // ends on time.
  if (!(UserManage && UserManage(*this) == 0)) Move();
  // The slide before still has its last effect as CurrentEffect, so it goes on scrolling and
  // zooming at that speed beneath the new picture.
  if (CurrentEffect->EffectType == EFFECT_CROSS_FADE && LastSlide) LastSlide->Move();
  Counter += Delta;
  const float length = float(CurrentEffect->Length);
  if (Counter < length) return 0;
  std::shared_ptr<TTransitionEffect> next;
  // The stage is known by pointer identity, so the three effects must be separate objects for the
  // sequence to move on.
  if (CurrentEffect == InEffect)
    next = HoldEffect ? HoldEffect : OutEffect;
  else if (CurrentEffect == HoldEffect)
    next = OutEffect;
  if (!next) {
    // Pinning Counter to the length keeps EffectRatio at 1, so a finished fade-out stays fully
    // dark if the slide is drawn again.
    Counter = length;
    return 1;
  }
  // The overshoot carries into the next effect: with a length of 100, a Counter of 100.5 starts it
  // at 0.5. At most one effect is passed per tick.
  Counter -= length;
  CurrentEffect = next;
  return 0;
}

void TSlide::DrawPicture(float alpha) {
  if (!Image) return;
  platform::SetBlendMode(platform::BLEND_ALPHA);
  platform::SetScale(scale, scale);
  platform::SetAlpha(alpha);
  Image->Draw(x, y, 0, nullptr);
  platform::SetScale(1.0f, 1.0f);
  platform::SetAlpha(1.0f);
}

int TSlide::Draw() {
  const int type = CurrentEffect ? CurrentEffect->EffectType : 0;
  if (type == EFFECT_CROSS_FADE && LastSlide) LastSlide->DrawPicture(1.0f);
  // The old picture lies beneath at full alpha, so at a ratio of 0.25 the new one covers it by a
  // quarter.
  DrawPicture(type == EFFECT_CROSS_FADE ? EffectRatio() : 1.0f);
  if (UserDraw) UserDraw(*this);
  return DrawMask();
}

int TSlide::DrawMask() {
  if (!CurrentEffect) return 0;
  const int type = CurrentEffect->EffectType;
  const bool fading = type == EFFECT_FADE_IN || type == EFFECT_FADE_OUT;
  const float ratio = EffectRatio();
  // A quarter of the way through, a fade-in darkens by 0.75 and a fade-out by 0.25. For other
  // effect types the value goes unused.
  const float dark = type == EFFECT_FADE_IN ? 1.0f - ratio : ratio;
  const std::shared_ptr<TGameImage>& mask = CurrentEffect->MaskImage;
  if (mask && mask->image) {
    const float start = CurrentEffect->MaskStartSize, end = CurrentEffect->MaskEndSize;
    // While fading, the mask grows or shrinks with the ratio: from 4 to 1, it is 2.5 halfway.
    // Otherwise it rests at its end size.
    const float size = fading ? start + (end - start) * ratio : end;
    const platform::TImage& m = *mask->image;
    // Centred whatever handle the mask picture has.
    const float mx = float(ScreenWidth) / 2 - float(m.Width()) * size / 2 + m.HandleX() * size;
    const float my = float(ScreenHeight) / 2 - float(m.Height()) * size / 2 + m.HandleY() * size;
    platform::SetBlendMode(platform::BLEND_ALPHA);
    platform::SetScale(size, size);
    platform::DrawImage(m, mx, my, 0);
    platform::SetScale(1.0f, 1.0f);
    if (fading && CurrentEffect->MaskAndFade) DarkenScreen(dark);
  } else if (fading) {
    DarkenScreen(dark);
  }
  return 0;
}

std::shared_ptr<TSlideShow> TSlideShow::Create() { return std::make_shared<TSlideShow>(); }

std::shared_ptr<TSlide> TSlideShow::AddSlide(const TString& file, int flags, int centred,
                                             const std::shared_ptr<TTransitionEffect>& in,
                                             const std::shared_ptr<TTransitionEffect>& hold,
                                             const std::shared_ptr<TTransitionEffect>& out, const TString& name) {
  std::shared_ptr<TSlide> s = TSlide::Create(file, flags, centred, in, hold, out, name);
  AddLast(s);
  return s;
}

int TSlideShow::Kill() {
  // Each slide drops its references before the list is emptied, which also breaks the chain of
  // LastSlide links between them.
  for (auto& s : *this) s->Kill();
  Clear();
  return 0;
}

std::shared_ptr<TSlide> TSlideShow::GetCurrentSlide() { return At(CurrentSlide); }

int TSlideShow::PreCache() {
  for (auto& s : *this) {
    if (s->Image) s->Image->Precache();
  }
  return 0;
}

int TSlideShow::Manage() {
  if (Finished) return 1;
  std::shared_ptr<TSlide> s = GetCurrentSlide();
  if (!s) {
    Finished = 1;
    return 1;
  }
  if (s->Manage() != 1) return 0;
  if (CurrentSlide + 1 < Count()) {
    ++CurrentSlide;
    // Set on every advance, whatever the new slide's effect is, because DrawPicture and Move of
    // the old slide are needed if it cross-fades.
    GetCurrentSlide()->LastSlide = s;
    return 2;
  }
  Finished = 1;
  return 1;
}

int TSlideShow::Draw() {
  std::shared_ptr<TSlide> s = GetCurrentSlide();
  if (s) s->Draw();
  if (LetterBoxHeight > 0) {
    // A screen height of 600 and a LetterBoxHeight of 400 give two bars of 100. An odd difference
    // rounds down, leaving the open band one pixel taller.
    const int bar = (ScreenHeight - LetterBoxHeight) / 2;
    platform::SetBlendMode(platform::BLEND_ALPHA);
    platform::SetColour(0, 0, 0);
    platform::SetAlpha(1.0f);
    platform::FillRect(0, 0, float(ScreenWidth), float(bar));
    platform::FillRect(0, float(ScreenHeight - bar), float(ScreenWidth), float(bar));
    platform::SetColour(255, 255, 255);
  }
  return 0;
}
