// TToolTip, a hover tip: a picture with word-wrapped text, shown once the
// pointer has rested on something for a while, placed below or above the
// pointer, fading in and out. Nothing in this game creates one.
// Depends on core (game, sounds, channels, pointer, text helpers), platform
// drawing and the toolkit's font and colours.
#pragma once

#include <memory>
#include <vector>

#include "platform/string.h"

class TGameImage;
class TGameSound;
class TFont;

class TToolTip {
 public:
  virtual ~TToolTip() = default;

  int Visible = 0;
  float x = 0, y = 0;
  std::shared_ptr<TGameImage> image;  // background picture
  std::shared_ptr<TFont> Font;
  float FontScale = 1.0f;
  int RoundedCoords = 1;
  int TextYOffset = 0;
  TString Text;
  std::vector<TString> TextWrapped;
  int TextDrawWidth = 200;
  int DrawUnderMouseCursor = 1;
  int GapFromMouse = 5;
  int XOffset = 0;
  int SetCoordsOnceOnly = 1;
  float CollideCounter = 0;
  int CollideCounterMax = 50;  // ticks of hovering before the tip shows
  int Fade = 1;
  float FadeInSpeed = 0.02f;
  float FadeOutSpeed = 0.04f;
  float FadeLevel = 0;
  int AlwaysShowAboveMouse = 0;
  std::shared_ptr<TGameSound> ToolTipSound;

  // Once a tick: over is 1 while the pointer is over the tipped thing.
  virtual void Collide(int over);
  virtual void Kill();
  // 0 when not visible.
  virtual int Draw();
  virtual void SetCollideCounterMax(int ms);
  // 0 (refused) while the tip is fading.
  virtual int SetText(const TString& text);
};
