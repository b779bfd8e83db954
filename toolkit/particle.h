// Particles: short-lived sprites (TParticle) that wait, fade in, hold, fade
// out, spin, scale, run through phases (TParticlePhase) and die by leaving
// the screen, fading out, shrinking to nothing, outliving their life or
// ending their phases; TParticleList holds and moves the particles of one
// effect and may be walked while its particles kill themselves and each
// other. TParticleGenerator makes particles at intervals. Lists are held by
// std::shared_ptr (a particle keeps a weak link to its list).
// Depends on toolkit/sprite.h, core/game.h, platform (lists, drawing).
#pragma once

#include <memory>

#include "platform/list.h"
#include "toolkit/sprite.h"

class TParticle;
class TParticleList;
class TParticleGenerator;
using TParticleFunction = int (*)(TParticle& particle);

class TParticlePhase {
 public:
  virtual ~TParticlePhase() = default;

  float Length = 0;  // ticks
  int Hidden = 0;
  float dx = 0, dy = 0;
  int SetCoords = 0;
  float SetX = 0, SetY = 0;
  float xgravity = 0, ygravity = 0;
  float FadeInMS = 0, FadeSustainMS = 0, FadeMS = 0;
  int DoRotate = 0;
  float RotationSpeed = 0;
  int SetAngle = 0;
  float Angle = 0;
  int DoScale = 0;
  float ScaleSpeed = 0;
  float Scale = 0;
  int Alpha = -1;  // -1 leaves the particle's alpha alone
  TParticleFunction UserFunction = nullptr;

  virtual void SetFade(int in, int sustain, int out);
};

class TParticle : public TSprite {
 public:
  std::weak_ptr<TParticleList> Particles;
  int Hidden = 0;
  float LifeCounter = 0;
  float FadeIn = 0;
  float FadeSustainCounter = 0;
  float FadeCounter = 0;
  float FadeInLength = 0;
  float FadeLength = 0;
  int DoLightBlend = 0;
  int DoRotate = 0;
  int DoScale = 0;
  int Data1 = 0, Data2 = 0, Data3 = 0;
  std::shared_ptr<void> DataObject;
  float FloatData1 = 0;
  std::shared_ptr<TList<std::shared_ptr<TParticlePhase>>> PhaseList;
  std::shared_ptr<TParticlePhase> CurrentPhase;
  float PhaseCounter = 0;
  int NoOutOfBounds = 0;
  int KillOnFade = 1;
  int KillAfterAnim = 0;
  float DelayCounter = 0;
  TParticleFunction DelayFinished = nullptr;
  int UpdateOriginalCoords = 0;
  TParticleFunction UserMove = nullptr;
  TParticleFunction DestinationReached = nullptr;
  int DestX = 0, DestY = 0;
  TParticleFunction UserKill = nullptr;
  std::shared_ptr<TParticleGenerator> ParticleGenerator;
  std::shared_ptr<TParticle> AttachedParticle;
  int KillAttachedParticle = 1;

  static std::shared_ptr<TParticle> CreateSpecial(const std::shared_ptr<TGameImage>& image, float x, float y, float dx,
                                                  float dy, float gravity, float fadeMs, int lightBlend, int rotate,
                                                  float rotationSpeed, float scale, float scaleSpeed, int lifeMs);
  virtual int SetDelay(int ms);
  virtual std::shared_ptr<TParticlePhase> AddPhase(int ms);
  virtual int StartPhases();
  virtual int ApplyPhase(const std::shared_ptr<TParticlePhase>& phase);
  virtual int SetFade(int inMs, int sustainMs, int outMs);
  // 0 while the phase runs, 1 when the next one began, -1 after the last.
  virtual int ManagePhases();
  virtual int KillPhases();

  int Draw() override;
  int Kill() override;
  // 0 when the particle died of its phases or of leaving the screen.
  int Move() override;
};

class TParticleList : public TList<std::shared_ptr<TParticle>>, public std::enable_shared_from_this<TParticleList> {
 public:
  static std::shared_ptr<TParticleList> Create();

  virtual std::shared_ptr<TParticle> AddNew(int x, int y, const std::shared_ptr<TGameImage>& image, float dx, float dy,
                                            float gravity, float fadeMs, int lightBlend, int rotate,
                                            float rotationSpeed, float scale, float scaleSpeed, int lifeMs,
                                            int atFront);
  virtual void Draw();
  virtual void Move();
  virtual void Animate();
  virtual void Manage();
  virtual void FadeAll(int ms);
  virtual void SetUseAlpha(int flag);
  virtual void SetBaseScale(float sx, float sy);
  virtual void EnableUpdateOriginalCoords();
  virtual void ScaleCoords();
  virtual void AddOffsets(float dx, float dy);
  virtual void ProcessScale(float sx, float sy, float offsetX, float offsetY);
  virtual void Collide();
  // Takes the particle out of the list; false when it is not in it.
  bool RemoveParticle(const TParticle* p);
};

using TGeneratorFunction = int (*)(TParticleGenerator& generator);

class TParticleGenerator {
 public:
  virtual ~TParticleGenerator() = default;

  int Active = 1;
  float x = 0, y = 0, dx = 0, dy = 0;
  int Qty = 0;
  float Interval = 0, IntervalCounter = 0;
  TGeneratorFunction MakeParticleFunction = nullptr;
  int Data1 = 0, Data2 = 0;

  static std::shared_ptr<TParticleGenerator> Create(float x, float y, int qty, float intervalMs,
                                                    TGeneratorFunction makeFunction, int data1, int data2, int makeNow);
  // -1 inactive, 1 when the last particle was made, else 0.
  virtual int Manage();
};

class TParticleGeneratorList : public TList<std::shared_ptr<TParticleGenerator>> {
 public:
  virtual std::shared_ptr<TParticleGenerator> Add(float x, float y, int qty, float intervalMs,
                                                  TGeneratorFunction makeFunction);
  virtual void Manage();
};
