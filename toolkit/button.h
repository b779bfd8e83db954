// TButton, the image button: a sprite with normal, mouse-over, pressed and
// disabled pictures, a mouse-over and one or two click sounds, an optional
// caption and hit rectangle, and a glow or growing scale while hovered. Its
// Manage decides once a tick whether the pointer is over it and whether it
// was clicked (the first button under the pointer takes the tick's click);
// its Draw draws the picture of the current state. Pictures have their handle
// at the top-left corner, which x, y are. Depends on core (game, images,
// sounds, channels, keys, pointer, file helpers) and the toolkit's sprite,
// label, colours and boxes.
#pragma once

#include <memory>

#include "platform/audio.h"
#include "platform/font.h"
#include "platform/string.h"
#include "toolkit/sprite.h"

class TGameSound;
class TBox;
class TLabel;
class TMouseRepeat;
class TBitmapFont;

class TButton : public TSprite {
 public:
  std::shared_ptr<TGameImage> ImageDisabled;
  std::shared_ptr<TGameImage> ImageMouseClick;
  std::shared_ptr<TGameImage> ImageMouseOver;
  std::shared_ptr<TGameSound> SoundMouseOver;
  std::shared_ptr<TGameSound> SoundClick;
  std::shared_ptr<TGameSound> SoundClick2;  // a repeated click from the mouse repeater
  std::shared_ptr<TBox> BoundingBox;        // hit rectangle in screen coordinates
  std::shared_ptr<TLabel> Caption;
  std::shared_ptr<TColor> CaptionDisabledColor;
  std::shared_ptr<TMouseRepeat> MouseRepeat;
  int Active = 1;
  int AlwaysDraw = 0;
  int ClickDisabled = 1;  // a disabled button still reacts
  int ClickWhenDown = 0;  // clicks accepted while the pressed picture shows
  int Disabled = 0;
  int OKButton = 0;  // Enter (and Space) click it
  int OKButtonUseSpace = 1;
  int StayDown = 0;  // the pressed picture stays until ClearClick
  int UseGlowOnMO = 1;
  int UseMenuPath = 0;
  // Veto: when set and it returns non-zero, the pointer counts as not over
  // the button.
  int (*MouseOverUserFunction)() = nullptr;
  int Clicked = 0;
  int MouseOver = 0;
  int AutoGlowOnMO = 0;
  std::shared_ptr<TColor> CaptionDownColor;
  float CaptionDownScale = 1.0f;
  float CaptionDownOffsetX = 0, CaptionDownOffsetY = 0;
  // Used only when the game has no channel pool.
  std::shared_ptr<platform::TChannel> ChannelMouseOver, ChannelClick;
  int FixedGlowOnMO = 0;
  int FixedGlowOnMOUseMO = 0;
  float MouseClickCounter = 0;   // ticks left of the pressed picture
  float MouseClickDuration = 0;  // ticks
  int NoSound = 0;
  int OldRoundedCoords = 0;
  float ScaleOnMOMax = 1.0f;
  float ScaleOnMO = 1.0f;
  float ScaleOnMOUpSpeed = 0.03f;
  float ScaleOnMODownSpeed = 0.01f;

  int CentreX(int y) override;
  // 1 when drawn.
  int Draw() override;
  int Init() override;
  int Kill() override;

  virtual void ClearClick();
  // 1 when the click was accepted.
  virtual int Click(int repeat);
  static std::shared_ptr<TButton> CreateSpecial(const TString& name, const TString& mouseOverName,
                                                const TString& soundMouseOver, const TString& soundClick);
  virtual void DrawCaption();
  virtual void FixedGlowOnMOActivate();
  // The menu folder when UseMenuPath is 1, else the image folder.
  virtual TString GetPath();
  virtual void Load(const TString& imageName, const TString& mouseOverName, const TString& soundMouseOver,
                    const TString& soundClick, int frameWidth, int frameHeight, int frames);
  virtual void LoadDisabled(const TString& imageName);
  // A missing mouse-over file makes the hovered picture the normal one.
  virtual void LoadImages(const TString& imageName, const TString& mouseOverName, int frameWidth, int frameHeight,
                          int frames);
  virtual void LoadMouseClick(const TString& imageName, int ms);
  virtual int Manage();
  virtual int ManageNoSound();
  virtual void ManageScaleOnMO();
  virtual void MoveBy(float byX, float byY);
  virtual void MoveTo(float nx, float ny);
  virtual void PlayClick();
  virtual void PlayClick2();
  virtual void PlayMouseOver();
  virtual void Precache();
  virtual void SetFixedGlowOnMO(float glowMax, float glowSpeed, int useMouseOverPicture);
  virtual void SetAutoGlow(float min, float max, float glowSpeed, int onMouseOver);
  // corners non-zero: (a, b) is the far corner, else the width and height.
  virtual void SetBoundingBox(float x1, float y1, float a, float b, int corners);
  // The fraction fx by fy of the picture, centred on it.
  virtual void SetBoundingBoxAuto(float fx, float fy);
  virtual void SetupCaption(const TString& text, const std::shared_ptr<platform::TFontFace>& imageFont,
                            const std::shared_ptr<TColor>& color, const std::shared_ptr<TShadow>& shadow,
                            const std::shared_ptr<TBitmapFont>& bitmapFont,
                            const std::shared_ptr<TColor>& inverseColor);
  virtual void SetupCaptionDown(const std::shared_ptr<TColor>& color, float scale, float offsetX, float offsetY);
  virtual void SetupMouseRepeat(int initialDelayMs, int repeatDelayMs);
  virtual void SetupScaleOnMO(float max, float upSpeed, float downSpeed);
  virtual void SimulateClick();

 private:
  void PlaySound(const std::shared_ptr<TGameSound>& sound, std::shared_ptr<platform::TChannel>& channel);
  void DrawPicture(const std::shared_ptr<TGameImage>& picture, int frame);
  std::shared_ptr<TGameImage> LoadPicture(const TString& imageName, int frameWidth, int frameHeight, int frames);
};
