// TSlide: one picture of a slide show that runs through an in, a hold and an
// out transition effect (fade from or to black, cross-fade from the slide
// before, with scrolling, zooming and an optional mask picture); TSlideShow
// plays a list of them in order. Depends on core (game, images, timing,
// transition effects, screen dimming) and platform drawing.
#pragma once

#include <memory>

#include "platform/list.h"
#include "platform/string.h"

class TGameImage;
class TTransitionEffect;
class TSlide;

using TSlideFunction = int (*)(TSlide& slide);

class TSlide {
 public:
  virtual ~TSlide() = default;

  TString name;
  std::shared_ptr<TGameImage> Image;
  std::shared_ptr<TTransitionEffect> InEffect, HoldEffect, OutEffect, CurrentEffect;
  float Counter = 0;  // ticks into the current effect
  float x = 0, y = 0, ox = 0, oy = 0;
  float scale = 1.0f;
  int Centred = 1;
  std::shared_ptr<TSlide> LastSlide;  // shown under a cross-fade
  // Returning 0 keeps the slide from moving in that tick.
  TSlideFunction UserManage = nullptr;
  // Called after the slide's picture is drawn.
  TSlideFunction UserDraw = nullptr;

  // file "" makes a slide without a picture; the last argument is not kept.
  static std::shared_ptr<TSlide> Create(const TString& file, int flags, int centred,
                                        const std::shared_ptr<TTransitionEffect>& in,
                                        const std::shared_ptr<TTransitionEffect>& hold,
                                        const std::shared_ptr<TTransitionEffect>& out, const TString& name);
  virtual int CentreCoords();
  virtual int Kill();
  virtual int StoreOriginalCoords();
  // 1 when the last of its effects has ended (also for a slide without any).
  virtual int Manage();
  virtual int Draw();
  virtual int DrawMask();

 protected:
  // Scrolls and zooms by the current effect.
  void Move();
  // Share of the current effect that has run, 0..1.
  float EffectRatio() const;
  void DrawPicture(float alpha);
};

class TSlideShow : public TList<std::shared_ptr<TSlide>> {
 public:
  virtual ~TSlideShow() = default;

  int CurrentSlide = 0;
  int LetterBoxHeight = 0;
  int Finished = 0;

  static std::shared_ptr<TSlideShow> Create();
  virtual std::shared_ptr<TSlide> AddSlide(const TString& file, int flags, int centred,
                                           const std::shared_ptr<TTransitionEffect>& in,
                                           const std::shared_ptr<TTransitionEffect>& hold,
                                           const std::shared_ptr<TTransitionEffect>& out, const TString& name);
  virtual int Kill();
  virtual std::shared_ptr<TSlide> GetCurrentSlide();
  virtual int PreCache();
  // 2 when a slide ended and the next one began, 1 once the last has ended.
  virtual int Manage();
  virtual int Draw();
};
