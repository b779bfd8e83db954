// The start-up splash pictures: TSplashScreen shows one picture fading in from
// black, holding and fading out through a blocking TFade, with an optional
// sound (looped and faded with the picture, or played once) and background;
// the free routines show the numbered pictures of a branding folder, one
// named picture, the maker's logo and a distributor's logo, and
// ShowStartupSplashes runs the program's start-up sequence of them. Any key
// or click skips the current picture. Depends on core (game, errors, keys,
// input helpers, drawing helpers, file helpers), platform (files, images,
// audio) and the toolkit's fade and colours.
#pragma once

#include <memory>

#include "platform/audio.h"
#include "platform/image.h"
#include "platform/string.h"

class TFade;

class TSplashScreen {
 public:
  TSplashScreen();
  virtual ~TSplashScreen() = default;

  std::shared_ptr<platform::TImage> Image;
  std::shared_ptr<platform::TSound> Sample;
  int Sound = 1;
  float SampleRate = 1.0f;
  int FadeSound = 0;  // 1: looped, its volume following the picture
  std::shared_ptr<platform::TChannel> Channel;
  std::shared_ptr<TFade> fade;
  float TimeIn = 2000, TimeFull = 1000, TimeOut = 2000;  // ms
  int OriginalPolledInputState = 0;
  std::shared_ptr<platform::TImage> background;
  float BackgroundXSpeed = 0, BackgroundYSpeed = 0, BackgroundZoomSpeed = 0, BackgroundFadeTime = 0;

  // Loads the picture (and the sound unless soundPath is ""), both fatal when
  // missing; a time of 0 keeps the default. Switches polled input on.
  virtual int Init(const TString& imagePath, const TString& soundPath, int sound, int fadeSound, int timeIn,
                   int timeFull, int timeOut);
  virtual int InitTimes(int timeIn, int timeFull, int timeOut);
  // 0 when shown to the end, -1 when input skipped it.
  virtual int DoSplash();
  // Stops the sound and puts the drawing state and input mode back.
  virtual int CleanUp();
};

int ShowSplashImage(const TString& imagePath, const TString& soundPath, int sound, int fadeSound, int timeIn,
                    int timeFull, int timeOut);
int ShowMakerSplash(int sound, int withBackground);
// The pictures "splash1", "splash2", ... (".png" or ".jpg", names exact) of
// the folder under "data/", up to the first missing number; 0. A folder that
// cannot be read is fatal.
int ShowSplashFolder(const TString& folder, int timeIn, int timeFull, int timeOut);
// 1 when shown; when there is no picture, 0 if optional is 1, else 1.
int ShowPortalSplash(int timeIn, int timeFull, int timeOut, int number, int optional);

// The start-up sequence, after the display is open: the portal logo when
// Game.PortalSplash is 1, the "branding" pictures, and with Game.Fade 1 the
// publisher's and the maker's splashes. Skipped splashes go on to the next.
int ShowStartupSplashes();
