// TLoadingBar, the progress bar of the loading screen: a number of steps is
// set, each finished step reveals more of the bar picture from the left, and
// a final picture (when given) replaces the bar once all steps are done.
// Depends on platform images and drawing, core drawing helpers, core/game.h.
#pragma once

#include <memory>

#include "platform/image.h"

class TLoadingBar {
 public:
  virtual ~TLoadingBar() = default;

  int Mode = 0;  // 0 drawn frame under the bar, 1 the empty picture under it, 2 the bar alone
  std::shared_ptr<platform::TImage> Image;  // the full bar, revealed from the left
  std::shared_ptr<platform::TImage> EmptyImage;
  std::shared_ptr<platform::TImage> FinalImage;  // shown once all steps are done
  int x = 0, y = 0;
  int w = 0, h = 0;
  float Position = 0;  // revealed width in pixels
  float Steps = 0;
  float StepSize = 0;  // pixels per step
  int CurrentStep = 0;
  int Finished = 0;
  int BgR = 50, BgG = 50, BgB = 50;
  int BorderR = 0, BorderG = 0, BorderB = 0;
  int DrawEmptyUnderFinal = 0;

  virtual void Init(const std::shared_ptr<platform::TImage>& image, const std::shared_ptr<platform::TImage>& emptyImage,
                    const std::shared_ptr<platform::TImage>& finalImage);
  virtual void Centre(int ny);
  virtual void SetSteps(int n);
  virtual void SetBackgroundColour(int r, int g, int b);
  virtual void SetBorderColour(int r, int g, int b);
  virtual void Progress();
  // 0 when nothing was drawn.
  virtual int Draw();
};
