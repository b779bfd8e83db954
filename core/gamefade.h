// TGameFade, the whole-screen fade (Game.GameFade): the logical screen fades
// to or from the clear colour over a number of ticks while up to three
// channels fade with it; any key or click ends it at once. A finished
// fade-out is what TGame.ScreenChange waits for. Depends on platform audio,
// core/game.h, core/gamechannel.h, core keys and pointer, drawing helpers.
#pragma once

#include <memory>

#include "platform/audio.h"

class TGameChannel;

// Length of a screen fade in ms unless a screen asks for another.
extern int DefaultFadeTime;

class TGameFade {
 public:
  virtual ~TGameFade() = default;

  int Length = 0;     // ticks
  float Counter = 0;  // ticks elapsed
  int Active = 0;
  int Out = 1;                                  // 1 fade-out, 0 fade-in
  float Ratio = 0;                              // visibility of the screen, 0..1
  int Done = 0;                                 // a fade has ended; consumed by GetDone
  std::shared_ptr<platform::TChannel> Channel;  // faded at the music volume
  std::shared_ptr<TGameChannel> Channel2;       // faded at the sound volume
  int Channel2IsGameChannelArray = 1;
  int AllowAnim = 0;  // the screen's Logic runs during the fade
  int FadeInAborted = 0;
  float FadeCounterBeforeAbort = 0;
  int SetToFullOnAbort = 1;
  int AbortKey = 0;

  // 0 when a fade is already running (it is left as it is), else 1.
  virtual int Init(float ms, int out, const std::shared_ptr<platform::TChannel>& channel, int allowAnim, int startTicks,
                   const std::shared_ptr<TGameChannel>& channel2);
  virtual void Finish();
  // One tick: 0 idle or running, 1 finished now, -1 ended by a key or click.
  virtual int Manage();
  virtual void CalcRatio();
  virtual void FadeChannels();
  virtual void Draw();
  // 1 once after a fade has ended, else 0.
  virtual int GetDone();
};
