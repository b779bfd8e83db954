// TMousePointer (Game.Mouse): the pointer's logical position, the buttons
// held and hit in this tick, and the drawn pointer with an attached picture
// and a particle trail; TKeyRepeat and TMouseRepeat turn a held key or button
// into repeated presses. The trail list is the toolkit's TParticleList, made,
// managed, drawn and cleared through the layer table (core/layerhooks.h);
// without those entries the pointer has no trail.
// Depends on platform (images, drawing, input), core/game.h, core errors.
#pragma once

#include <memory>

#include "platform/image.h"
#include "platform/string.h"

class TShadow;
class TParticleList;

class TMousePointer {
 public:
  TMousePointer();
  virtual ~TMousePointer() = default;

  int Active = 1;
  std::shared_ptr<platform::TImage> Image;
  int ImageFrame = 0;
  TString Ext = u".png";
  int Rotation = 0;
  std::shared_ptr<platform::TImage> Image2;
  int Image2Frame = 0;
  int Image2xoff = 0, Image2yoff = 0;
  float Image2Scale = 1.0f;
  std::shared_ptr<TShadow> Image2Shadow;
  int x = 0, y = 0, z = 0;
  int w = 0, h = 0;
  int b1 = 0, b2 = 0, b3 = 0, mb = 0;
  int h1 = 0, h2 = 0, h3 = 0, mh = 0;
  // Buttons released in the same event read as their press: they stay held
  // until the next read, so that a tick sees every click as held.
  int ReleaseDue[3] = {};
  int offsetx = 0, offsety = 0;
  // Called every tick while active, to add trail particles.
  int (*ParticleFunc)() = nullptr;
  std::shared_ptr<TParticleList> ParticleList;
  float SparkleCounter = 0;
  int SparkleLength = 15;
  // Called after the pointer is drawn.
  int (*UserDraw)(int x, int y) = nullptr;

  virtual int On();
  virtual int Off();
  // Fatal "Error loading bitmap " + path when the picture is missing.
  virtual int Load(const TString& name);
  virtual int CalcSize();
  virtual int Update();
  virtual int Manage();
  virtual int UpdateCoords();
  virtual int ClearButtons();
  virtual int ClearMouseHit();
  virtual int GetMb();
  virtual int GetMh(int clear);
  virtual int CalcButtonTotals();
  // Neither the pictures nor new trail particles while the pointer is
  // outside the window (MouseOutsideWindow); the trail already made fades.
  virtual int Draw();
};

// The delays shared by TKeyRepeat and TMouseRepeat.
class TInputRepeat {
 public:
  virtual ~TInputRepeat() = default;

  int InitialDelayLength = 0;
  float InitialDelayCounter = 0;
  int DelayLength = 0;
  int DelayCounter = 0;
  int LastState = 0;

  virtual int ClearDelays();

 protected:
  // One tick with the key or button held or not: 1 on the tick it goes
  // down, then at the repeat times.
  int Step(bool held);
};

class TKeyRepeat : public TInputRepeat {
 public:
  static std::shared_ptr<TKeyRepeat> Create(int initialDelayMs, int delayMs);
  // 1 on the tick the key goes down, then at the repeat times.
  virtual int GetKey(int code);
};

class TMouseRepeat : public TInputRepeat {
 public:
  static std::shared_ptr<TMouseRepeat> Create(int initialDelayMs, int delayMs);
  // As TKeyRepeat.GetKey, with any mouse button held.
  virtual int GetButton();
};
