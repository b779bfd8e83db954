// TLoadingBar: steps, progress and drawing. Depends on platform images and
// drawing, core drawing helpers and core/game.h.
#include "toolkit/loadingbar.h"

#include <algorithm>

#include "core/drawhelpers.h"
#include "core/game.h"
#include "platform/draw.h"

// Turns a count of finished steps into a revealed width of the bar picture. Init takes the size
// from the full picture and clears the step state, so SetSteps and Centre, which use that size,
// must come after it. Progress then moves Position on by StepSize, and Draw shows that much of the
// picture, or the final picture once Finished is set.
void TLoadingBar::Init(const std::shared_ptr<platform::TImage>& image,
                       const std::shared_ptr<platform::TImage>& emptyImage,
                       const std::shared_ptr<platform::TImage>& finalImage) {
  Image = image;
  EmptyImage = emptyImage;
  FinalImage = finalImage;
  for (const auto& picture : {Image, EmptyImage, FinalImage}) {
    if (picture) picture->SetHandle(0, 0);
  }
  x = y = 0;
  w = Image ? Image->Width() : 0;
  h = Image ? Image->Height() : 0;
  Position = 0;
  Steps = 0;
  StepSize = 0;
  CurrentStep = 0;
  Finished = 0;
}

void TLoadingBar::Centre(int ny) {
  x = (ScreenWidth - w) / 2;
  y = ny;
}

void TLoadingBar::SetSteps(int n) {
  Steps = float(n);
  // A bar 400 wide with 8 steps reveals 50 pixels per step; 0 or fewer steps give a step size of
  // 0.
  StepSize = n > 0 ? float(w) / float(n) : 0;
}

void TLoadingBar::SetBackgroundColour(int r, int g, int b) {
  BgR = r;
  BgG = g;
  BgB = b;
}

void TLoadingBar::SetBorderColour(int r, int g, int b) {
  BorderR = r;
  BorderG = g;
  BorderB = b;
}

void TLoadingBar::Progress() {
  ++CurrentStep;
  Position = float(CurrentStep) * StepSize;
  // Finished is set on the step that meets the total and stays set if more follow. With 0 steps it
  // is not set, as the count is already 1 here.
  if (float(CurrentStep) == Steps) Finished = 1;
}

int TLoadingBar::Draw() {
  if (Mode == 1 && !Image) return 0;
  // Without a final picture a finished bar falls through and is drawn as before, fully revealed.
  if (Finished && FinalImage) {
    platform::SetBlendMode(platform::BLEND_ALPHA);
    if (DrawEmptyUnderFinal && EmptyImage) platform::DrawImage(*EmptyImage, float(x), float(y), 0);
    platform::DrawImage(*FinalImage, float(x), float(y), 0);
    return 1;
  }
  if (Mode == 0) {
    platform::SetBlendMode(platform::BLEND_SOLID);
    platform::SetColour(BgR, BgG, BgB);
    platform::FillRect(float(x), float(y), float(w), float(h));
    platform::SetColour(BorderR, BorderG, BorderB);
    DrawRectOutline(x, y, w, h);
    platform::SetColour(255, 255, 255);
  } else if (Mode == 1) {
    platform::SetBlendMode(platform::BLEND_ALPHA);
    if (EmptyImage) platform::DrawImage(*EmptyImage, float(x), float(y), 0);
  } else {
    platform::SetBlendMode(platform::BLEND_ALPHA);
  }
  // Steps beyond the last keep Position growing; the picture ends at w.
  const float revealed = std::min(Position, float(w));
  if (Image && revealed > 0) DrawImageRegion(Image, float(x), float(y), 0, 0, revealed, float(h), 0);
  platform::SetBlendMode(platform::BLEND_SOLID);
  return 1;
}
