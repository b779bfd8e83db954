// TMousePointer, TKeyRepeat and TMouseRepeat (whose repeat step is shared
// through TInputRepeat). Depends on core/mousepointer.h, core/game.h,
// core/layerhooks.h (trail list, shadow), core/errors.h, core/keys.h,
// core/systemhelpers.h, core/systeminfo.h, core/fixedratelogic.h, platform
// (drawing, images, input).
#include "core/mousepointer.h"

#include "core/errors.h"
#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gameimage.h"
#include "core/keys.h"
#include "core/layerhooks.h"
#include "core/systemhelpers.h"
#include "core/systeminfo.h"
#include "platform/draw.h"
#include "platform/input.h"

// Keeps the pointer's position and buttons, draws it with its trail, and turns held input into
// repeated presses. Update copies the platform's state and sums the buttons into mb and mh, which
// GetMb and GetMh hand out, so TMouseRepeat sees what the last Update read. Both repeat classes
// share TInputRepeat::Step, which counts one tick per call and keeps its progress in the object.
// The trail list is fetched once, on construction, so its hook has to be installed before a
// pointer is made.
TMousePointer::TMousePointer() {
  if (LayerHooks.ParticleListCreate) ParticleList = LayerHooks.ParticleListCreate();
}

int TMousePointer::On() {
  Active = 1;
  return 0;
}

int TMousePointer::Off() {
  Active = 0;
  if (ParticleList && LayerHooks.ParticleListClear) LayerHooks.ParticleListClear(*ParticleList);
  return 0;
}

int TMousePointer::Load(const TString& name) {
  Image = LoadImageSafe(Game->ImagePath + name + Ext, platform::IMAGE_DEFAULT);
  // The handle takes the offsets as they stand now, so offsetx and offsety must be set before
  // Load.
  if (Image) Image->SetHandle(float(offsetx), float(offsety));
  CalcSize();
  return 1;
}

int TMousePointer::CalcSize() {
  if (!Image) return 0;
  w = Image->Width();
  h = Image->Height();
  return 1;
}

int TMousePointer::Update() {
  x = platform::PolledMouseX();
  y = platform::PolledMouseY();
  b1 = platform::PolledMouseDown(1) ? 1 : 0;
  b2 = platform::PolledMouseDown(2) ? 1 : 0;
  b3 = platform::PolledMouseDown(3) ? 1 : 0;
  // Reading the hits resets them in the platform, so a later MouseHitCount sees only clicks made
  // after this point.
  h1 = platform::PolledMouseHits(1);
  h2 = platform::PolledMouseHits(2);
  h3 = platform::PolledMouseHits(3);
  CalcButtonTotals();
  return 1;
}

int TMousePointer::Manage() {
  if (!Active) return 0;
  // Outside the window the position stands at the edge: no new trail there.
  if (ParticleFunc && MouseOutsideWindow == 0) ParticleFunc();
  if (ParticleList && LayerHooks.ParticleListManage) LayerHooks.ParticleListManage(*ParticleList);
  return 1;
}

int TMousePointer::UpdateCoords() {
  auto p = GetCursorPoint();
  if (!p) return 0;
  // The client origin is fetched anew before it is subtracted, since the window may have moved
  // since the last call.
  Game->SetClientCoords();
  x = p->X - Game->ClientX;
  y = p->Y - Game->ClientY;
  if (Game->UsingVirtualResolution == 1) {
    // Window pixels become logical ones: with a ratio of 0.5, x = 801 gives 400.5 before rounding.
    x = RoundToInt(float(x) * Game->VirtualRatioX);
    y = RoundToInt(float(y) * Game->VirtualRatioY);
  }
  return 1;
}

int TMousePointer::ClearButtons() {
  // The totals are cleared with the single buttons, so GetMb and GetMh read 0 at once and not only
  // after the next Update.
  b1 = b2 = b3 = mb = 0;
  return ClearMouseHit();
}

int TMousePointer::ClearMouseHit() {
  h1 = h2 = h3 = mh = 0;
  return 0;
}

int TMousePointer::GetMb() { return mb; }

int TMousePointer::GetMh(int clear) {
  int hits = mh;
  if (clear) ClearMouseHit();
  return hits;
}

int TMousePointer::CalcButtonTotals() {
  mb = b1 + b2 + b3;
  mh = h1 + h2 + h3;
  return 0;
}

int TMousePointer::Draw() {
  // Comes before the Active test, so in a window the position keeps following the cursor even
  // while the pointer is switched off.
  if (Game && Game->FullScreen == 0) UpdateCoords();
  if (!Active) return 0;
  if (ParticleList && LayerHooks.ParticleListDraw) LayerHooks.ParticleListDraw(*ParticleList);
  // The system's own pointer shows outside the window; ours would stand
  // frozen at the edge, a second pointer.
  if (MouseOutsideWindow == 1) return 0;
  platform::SetBlendMode(platform::BLEND_ALPHA);
  platform::SetRotation(float(Rotation));
  if (Image2) {
    platform::SetScale(Image2Scale, Image2Scale);
    float sx = 0, sy = 0, alpha = 0;
    // The shadow is the same picture drawn black and shifted, before the picture itself so that it
    // lies underneath. Alpha and colour are then put back, or the picture would be tinted too.
    if (Image2Shadow && LayerHooks.ShadowValues && LayerHooks.ShadowValues(*Image2Shadow, sx, sy, alpha)) {
      platform::SetColour(0, 0, 0);
      platform::SetAlpha(alpha);
      platform::DrawImage(*Image2, float(x + Image2xoff) + sx, float(y + Image2yoff) + sy, Image2Frame);
      platform::SetAlpha(1.0f);
      platform::SetColour(255, 255, 255);
    }
    platform::DrawImage(*Image2, float(x + Image2xoff), float(y + Image2yoff), Image2Frame);
    platform::SetScale(1.0f, 1.0f);
  }
  if (!Image)
    platform::DrawPoint(float(x), float(y));
  else if (Game && Game->CustomMousePointer == 1)
    platform::DrawImage(*Image, float(x), float(y), ImageFrame);
  // The rotation is undone before UserDraw, which therefore draws upright.
  platform::SetRotation(0);
  if (UserDraw) UserDraw(x, y);
  return 1;
}

int TInputRepeat::ClearDelays() {
  InitialDelayCounter = 0;
  DelayCounter = 0;
  return 0;
}

// Reports the press at once, then after the initial delay, then at the shorter repeat delay. With
// delays of 20 and 5 ticks and a Delta of 1, a key pressed on tick 0 reports on ticks 0, 20, 25
// and 30. A release clears the counters, so the next press starts over.
int TInputRepeat::Step(bool held) {
  if (!held) {
    ClearDelays();
    LastState = 0;
    return 0;
  }
  int result = 0;
  if (LastState == 0) {
    InitialDelayCounter = Game->CalcAnimLength(InitialDelayLength);
    result = 1;
  } else if (InitialDelayCounter > 0) {
    InitialDelayCounter -= Delta;
    if (!(InitialDelayCounter > 0)) {
      InitialDelayCounter = 0;
      // The cast drops fractions: a delay below one tick gives 0, and then nothing more is
      // reported until the key is released.
      DelayCounter = int(Game->CalcAnimLength(DelayLength));
      result = 1;
    }
  } else if (DelayCounter >= 1) {
    // A fractional tick also removes a whole unit.
    DelayCounter = int(float(DelayCounter) - Delta);
    if (DelayCounter <= 0) {
      DelayCounter = int(Game->CalcAnimLength(DelayLength));
      result = 1;
    }
  }
  LastState = 1;
  return result;
}

namespace {
template <class R>
std::shared_ptr<R> CreateRepeat(int initialDelayMs, int delayMs) {
  auto r = std::make_shared<R>();
  r->InitialDelayLength = initialDelayMs;
  r->DelayLength = delayMs;
  return r;
}
}  // namespace

std::shared_ptr<TKeyRepeat> TKeyRepeat::Create(int initialDelayMs, int delayMs) {
  return CreateRepeat<TKeyRepeat>(initialDelayMs, delayMs);
}

// A code outside 0..255 reads as not held and so clears the delays. Use one object per key, since
// the counters do not know which key they belong to.
int TKeyRepeat::GetKey(int code) { return Step(KeyDownOwn(code) != 0); }

std::shared_ptr<TMouseRepeat> TMouseRepeat::Create(int initialDelayMs, int delayMs) {
  return CreateRepeat<TMouseRepeat>(initialDelayMs, delayMs);
}

// The buttons count as one: pressing a second while the first is held is no new press, and the
// delays run on.
int TMouseRepeat::GetButton() { return Step(Game->Mouse->GetMb() != 0); }
