// TSprite, the base class of every moving picture: position, velocity with
// gravity, an image with a frame animation, scale, rotation, alpha, tint,
// drop shadow and glow. Also TShadow (a drop-shadow setting) and TSineCounter
// (an angle running between two limits, with its sine). Every per-tick change
// is multiplied by Delta; durations are milliseconds turned into ticks by
// TGame.CalcAnimLength. Depends on core (game, images, drawing helpers),
// core/color.h, toolkit/font.h (text shadow) and platform drawing.
#pragma once

#include <memory>

#include "core/color.h"
#include "core/gameimage.h"
#include "platform/string.h"

class TShadow {
 public:
  virtual ~TShadow() = default;

  float X = 1.0f, Y = 1.0f;
  float Alpha = 0.5f;

  static std::shared_ptr<TShadow> Create(float x, float y, float alpha);
  virtual void Init(float x, float y, float alpha);
  virtual void Copy(const TShadow& other);
  // Makes this the text shadow.
  virtual void ApplyToText() const;
  // Black at the shadow's alpha.
  virtual void Apply() const;
  // White, alpha 1.
  virtual void Restore() const;
};

class TSineCounter {
 public:
  virtual ~TSineCounter() = default;

  int Active = 1;
  float Counter = 0;
  float Speed = 1.0f;
  float StartPoint = 0;
  float EndPoint = 360.0f;
  float ratio = 0;
  int RunOnce = 0;

  static std::shared_ptr<TSineCounter> Create(float start, float end, float speed, int runOnce);
  virtual void Init(float start, float end, float speed, int runOnce);
  // 0 while inactive; else advances by Speed x Delta and returns 1.
  virtual int Manage();
  virtual void SetCounter(float angle);
};

class TSprite;
using TSpriteFunction = int (*)(TSprite& sprite);

class TSprite {
 public:
  TSprite();
  virtual ~TSprite() = default;

  TString name;
  int active = 0;
  int visible = 1;
  float x = 0, y = 0;
  float offx = 0, offy = 0;
  int UseOffset = 0;
  float dx = 0, dy = 0;
  float xspeed = 0, yspeed = 0;
  float speed = 0;
  float xgravity = 0, ygravity = 0;
  int w = 0, h = 0;
  float w2 = 0, h2 = 0;
  std::shared_ptr<TGameImage> image;
  int RoundCoords = 0;
  int ImageFrame = 0;
  std::shared_ptr<TColor> Color;
  int MouseOver = 0;
  int Shadow = 0;
  float ShadowX = 3.0f, ShadowY = 3.0f;
  float ShadowAlpha = 0.5f;
  int frame = 0;
  int FramesTotal = 1;
  float AnimCounter = 0;
  int AnimLength = 1000;
  int AnimCounterDir = 0;
  int AnimReverse = 0;
  int PingPong = 0;
  float FrameLength = 0;
  int Loop = 1;
  int LoopCount = 0;
  float ScaleX = 1.0f, ScaleY = 1.0f;
  float BaseScaleX = 1.0f, BaseScaleY = 1.0f;
  float ScaleXSpeed = 0.1f, ScaleYSpeed = 0.1f;
  float ScaleCounter = 0;
  int ScaleLength = 1000;
  float Rotation = 0;
  float RotationSpeed = 1.0f;
  float RotationCounter = 0;
  int RotationLength = 1000;
  int RotationLoop = 0;
  int UseAlpha = 1;
  float Alpha = 1.0f;
  int GlowMode = 0;
  float Glow = 0;
  float GlowSpeed = 0;
  float GlowMin = 0, GlowMax = 1.0f;
  float GlowRange = 1.0f;
  std::shared_ptr<TSineCounter> GlowCounter;
  std::shared_ptr<TGameImage> AlternativeImage;
  std::shared_ptr<TSineCounter> MiscSineCounter;
  float cx = 0, cy = 0;
  // Called at the ends of the animation; unset (null) is never called.
  TSpriteFunction AnimStoppedFunction = nullptr;
  float ox = 0, oy = 0;
  std::shared_ptr<TSprite> AttachedSprite;
  int KillAttachedSprite = 1;

  virtual int AnimBoundsCheckLower();
  virtual int AnimBoundsCheckUpper();
  virtual int BoundsCheck();
  virtual int Centre();
  virtual int CentreX(int y);
  virtual int ClearRotation();
  virtual int ClearScale();
  virtual int ClearTransformations();
  static std::shared_ptr<TSprite> Create(const std::shared_ptr<TGameImage>& image, float x, float y);
  // Loads Game.ImagePath + file + ".png" with a centred handle; centre
  // non-zero places the sprite in the middle of the screen.
  static std::shared_ptr<TSprite> CreateFromFile(const TString& file, float x, float y, int centre, int flags);
  virtual int DoDraw();
  virtual int Draw();
  virtual int DrawLight(float intensity, float r, float g, float b, const std::shared_ptr<TGameImage>& picture);
  virtual int DrawNormal();
  virtual int DrawRounded();
  virtual int DrawShadow(const std::shared_ptr<TGameImage>& picture, int frame, int scrolled);
  virtual int DrawWithOffset();
  virtual int GetAnimFrame();
  virtual int GetSize();
  virtual float Height();
  virtual int Init();
  virtual int Kill();
  virtual int ManageAnim();
  virtual int ManageGlow();
  virtual int ManageRotation();
  virtual int ManageScale();
  virtual int Move();
  virtual int MoveAttachedSprite();
  virtual int MoveDown();
  virtual int MoveForward();
  virtual int MoveLeft();
  virtual int MoveOriginalCoords();
  virtual int MoveRight();
  virtual int MoveUp();
  virtual int OutOfBounds();
  virtual int RandomiseAnimPos();
  virtual int ScaleOriginalCoords();
  virtual int SetGlow(int mode, float glow, float speed, float min, float max);
  virtual int SetImage(const std::shared_ptr<TGameImage>& image);
  virtual int SetName(const TString& name);
  virtual int SetPosition(float x, float y);
  virtual int SetScaleXY(float sx, float sy);
  virtual int SetShadow(int on, float x, float y, float alpha);
  virtual int SetupAnim(int frames, int ms, int dir, int reverse, int random, int pingPong, int loop);
  virtual int SetupRotation(float speed, int ms, int loop, int random);
  virtual int SetupScale(float xspeed, float yspeed, int ms);
  virtual int Stop();
  virtual int StopAnim();
  virtual int StoreCentreCoords();
  virtual int StoreOriginalCoords();
  virtual float Width();

 protected:
  // The picture drawn and its frame: the alternative image when present, and
  // the animation's frame while its counter is above 0.
  std::shared_ptr<TGameImage> DrawnPicture() const;
  int DrawnFrame();
  // The picture's shadow, then the picture at (px, py), plus the offset when
  // UseOffset is 1, rounded when asked.
  void DrawPictureAt(float px, float py, bool rounded, int scrolled);
  // Moves (px, py) by the velocity, then applies gravity to the velocity.
  void MovePoint(float& px, float& py);
  // Scale, rotation, alpha and tint for a draw, and their reset after it.
  void BeginTransform(bool tint);
  void EndTransform(bool tint);
};
