// TFade: the fade and hold loops, background motion and the frame drawing.
// Depends on core (game, keys, input helpers, drawing helpers) and platform
// (images, drawing, audio, input, system clock).
#include "toolkit/fade.h"

#include <algorithm>

#include "core/drawhelpers.h"
#include "core/game.h"
#include "core/keys.h"
#include "core/systemhelpers.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/system.h"

namespace {
float ClockMs() { return float(platform::Millis()); }

// A close request ends the loop like a key, and stays pending for the main
// loop.
bool InputHit() { return MouseHitCount() > 0 || AnyKeyHit() || platform::CloseRequestPending(); }
}  // namespace

int TFade::Init(float length, const std::shared_ptr<platform::TImage>& image,
                const std::shared_ptr<platform::TChannel>& channel) {
  Length = length;
  Image = image;
  Channel = channel;
  return Reset();
}

int TFade::Reset() {
  StartTime = LastTime = ClockMs();
  Elapsed = 0;
  return 0;
}

int TFade::CentreImage() {
  if (!Image) return 0;
  X = (ScreenWidth - Image->Width()) / 2;
  Y = (ScreenHeight - Image->Height()) / 2;
  return 0;
}

void TFade::Yield() { platform::SleepMs(1); }

int TFade::FadeDo(int out) {
  Out = out;
  FlushInput();
  while (Elapsed <= Length) {
    if (InputHit()) {
      ResetDrawing();
      FlushInput();
      return -1;
    }
    const float now = ClockMs();
    Elapsed = now - StartTime;
    // A fade without length shows its end at once.
    Ratio = Length > 0 ? std::clamp(Elapsed / Length, 0.0f, 1.0f) : 1.0f;
    if (Out != 0) Ratio = 1.0f - Ratio;
    if (Background) MoveBackground(now, Elapsed);
    Draw();
    Yield();
  }
  ResetDrawing();
  return 1;
}

int TFade::WaitForTime(float ms) {
  Out = -1;
  Reset();
  Ratio = 1.0f;
  while (Elapsed <= ms) {
    const float now = ClockMs();
    Elapsed = now - StartTime;
    if (InputHit()) return -1;
    if (Background) MoveBackground(now, Elapsed);
    Draw();
    Yield();
  }
  return 0;
}

int TFade::MoveBackground(float now, float elapsed) {
  const float dt = (now - LastTime) / 1000.0f;
  BackgroundX += BackgroundXSpeed * dt;
  BackgroundY += BackgroundYSpeed * dt;
  BackgroundZoom += BackgroundZoomSpeed * dt;
  if (Out == -1 || BackgroundFadeTime <= 0) {
    // Without a fade time of its own the background is simply shown.
    BackgroundAlpha = 1.0f;
  } else if (Out == 0) {
    BackgroundAlpha = std::min(1.0f, elapsed / BackgroundFadeTime);
  } else {
    BackgroundAlpha = std::max(0.0f, 1.0f - (elapsed - (Length - BackgroundFadeTime)) / BackgroundFadeTime);
  }
  LastTime = now;
  return 0;
}

int TFade::Draw() {
  platform::Clear();
  if (Background) {
    platform::SetBlendMode(platform::BLEND_ALPHA);
    platform::SetScale(BackgroundZoom, BackgroundZoom);
    platform::SetAlpha(std::min(1.0f, BackgroundAlpha));
    platform::DrawImage(*Background, -BackgroundX * BackgroundZoom, -BackgroundY * BackgroundZoom, 0);
    platform::SetScale(1.0f, 1.0f);
  }
  platform::SetBlendMode(platform::BLEND_ALPHA);
  platform::SetAlpha(Ratio);
  if (Image) platform::DrawImage(*Image, float(X), float(Y), 0);
  if (Channel) Channel->SetVolume(Ratio * float(Game->SoundVolume) / 100.0f);
  FlipScreen();
  return 0;
}

int TFade::Full() {
  Ratio = 1.0f;
  return Draw();
}

int TFade::Zero() {
  Ratio = 0;
  return Draw();
}
