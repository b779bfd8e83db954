// TFade: the blocking picture fade. It fades one picture in or out, or holds
// it, with an optional scrolling and zooming background and a channel whose
// volume follows the picture, in a loop of its own that draws and presents
// every frame and counts the millisecond clock rather than logic ticks. A
// mouse or key hit ends a loop early; callers switch polled input on first.
// Depends on core (game, keys, input helpers, drawing helpers) and platform
// (images, drawing, audio, system clock).
#pragma once

#include <memory>

#include "platform/audio.h"
#include "platform/image.h"

class TFade {
 public:
  virtual ~TFade() = default;

  std::shared_ptr<platform::TChannel> Channel;
  std::shared_ptr<platform::TImage> Image;
  int X = 0, Y = 0;
  float Length = 0;     // ms
  float StartTime = 0;  // clock at Reset
  float Elapsed = 0;    // ms since StartTime
  float Ratio = 0;      // picture alpha
  float LastTime = 0;   // clock at the last background step
  std::shared_ptr<platform::TImage> Background;
  float BackgroundX = 0, BackgroundY = 0;
  float BackgroundZoom = 1.0f;
  float BackgroundXSpeed = 0, BackgroundYSpeed = 0;  // pixels a second
  float BackgroundZoomSpeed = 0;                     // a second
  float BackgroundFadeTime = 0;                      // ms
  float BackgroundAlpha = 0;
  int Out = 0;  // 0 in, 1 out, -1 holding

  virtual int Init(float length, const std::shared_ptr<platform::TImage>& image,
                   const std::shared_ptr<platform::TChannel>& channel);
  virtual int Reset();
  virtual int CentreImage();
  // 1 at the end of the fade, -1 when input ended it (input then flushed).
  virtual int FadeDo(int out);
  virtual int MoveBackground(float now, float elapsed);
  // 0 after ms, -1 when input ended it; the caller flushes and resets drawing.
  virtual int WaitForTime(float ms);
  virtual int Draw();
  virtual int Full();
  virtual int Zero();

 protected:
  // Gives the system a moment between frames; the clock moves meanwhile.
  virtual void Yield();
};
