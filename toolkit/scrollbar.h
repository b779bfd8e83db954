// TScrollBar: a vertical or horizontal track with a draggable slider picture,
// two arrow buttons that step the value (repeating while held) and disable
// themselves at the ends of the range, an optional background and a glow on
// the slider. Its value runs from 0 to ValueMax. Depends on core (game,
// pointer, images, timing, helpers) and the toolkit's menu and buttons.
#pragma once

#include <memory>

#include "platform/string.h"

class TGameImage;
class TMenu;
class TButton;

class TScrollBar {
 public:
  virtual ~TScrollBar() = default;

  std::shared_ptr<TGameImage> Background;
  float BackgroundX = 0, BackgroundY = 0;
  std::shared_ptr<TGameImage> Slider;
  std::shared_ptr<TMenu> Menu;  // the two arrows
  int Vertical = 1;
  int Value = 0;
  double ValuePrecise = 0;
  double ValueStep = 1.0;
  int Size = 0;  // track length in pixels
  double ValueMax = 0;
  int SliderPosition = 0;  // pixels along the track
  int SliderSelected = 0;
  int SliderOffset = 0;
  float X = 0, Y = 0;
  TString UpName, DownName;
  int FixedGlowOnMO = 0;
  float SliderGlow = 0;
  float GlowMax = 0.5f;
  float GlowSpeed = 0.02f;
  float Scale = 1.0f;

  static std::shared_ptr<TScrollBar> Create(const std::shared_ptr<TGameImage>& slider, int size, double valueMax,
                                            float x, float y, int vertical);
  virtual int DisableButtons();
  virtual int Draw();
  virtual int Kill();
  virtual int Manage();
  virtual int SetArrows(const TString& upName, const TString& downName, int clickMs);
  virtual int SetBackground(const std::shared_ptr<TGameImage>& picture, float x, float y);
  virtual int SetCoords(float x, float y);
  virtual int SliderSetPosition(double v);
  virtual int ValueCalc();
  virtual int ValueRound();

  std::shared_ptr<TButton> UpButton();
  std::shared_ptr<TButton> DownButton();

 protected:
  // Slider length along the track, and how far it can travel.
  int SliderLength() const;
  int Travel() const;
};
