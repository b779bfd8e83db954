// Modal dialogs drawn over the current screen: TDialog, the base (a filled
// box or background picture, header picture and text, a word-wrapped caption,
// a menu of buttons, two extra pictures, slide and fade transitions with a
// dimmed screen behind), and its two plain forms TDialogOK (one "OK" button)
// and TDialogYesNo ("Yes" and "No" with hooks). A dialog runs no loop of its
// own: its owner calls Start, then Manage every tick and Draw every frame,
// reads the result (0 open, 1 OK or Yes, -1 Cancel or No) and calls Kill.
// While a dialog is open the framework leaves Escape to it
// (Game->IgnoreEscapeKey). Depends on core (game, keys, pointer, channels,
// sounds, input flushing, screen dimming), platform drawing and random
// numbers, and the toolkit's sprites, animations, colours, text, buttons,
// menus and drawing helpers.
#pragma once

#include <memory>

#include "platform/font.h"
#include "platform/image.h"
#include "platform/string.h"

class TLabel;
class TShadow;
class TColor;
class TMenu;
class TSprite;
class TGameImage;
class TAnimation;
class TGameChannel;
class TGameSound;
class TBitmapFont;

class TDialog {
 public:
  virtual ~TDialog() = default;

  std::shared_ptr<TLabel> Caption;
  // Used instead of the filled box; its size becomes the dialog's.
  std::shared_ptr<platform::TImage> Background;
  int Active = 0;
  int Disabled = 0;  // the menu only glows and takes no clicks
  std::shared_ptr<TShadow> Shadow;
  int DrawHighlight = 1;
  int w = 0, h = 0, x = 0, y = 0;
  int Border = 20;
  std::shared_ptr<TColor> DialogColor;
  std::shared_ptr<TMenu> Menu;
  int MenuShow = 1;
  int Centre = 1;
  int FixedWidth = 0;
  int WordWrapWidth = 0;      // 0: wrap to the box
  int ReenableEscapeKey = 1;  // Finalise restores the framework's Escape flag
  int OldIgnoreEscapeKey = 0;
  int CallPreCalcWordWrap = 1;
  int CaptionOX = 0, CaptionOY = 0;  // both 0: placed automatically
  int CaptionOffsetX = 0, CaptionOffsetY = 0;
  int CaptionCentreVert = 0;
  int MenuOX = 0, MenuOY = 0;  // both 0: placed automatically
  std::shared_ptr<TSprite> Header;
  TString Ext = u".png";
  std::shared_ptr<TLabel> TextHeader;
  std::shared_ptr<TGameImage> Picture;
  int PictureX = 0, PictureY = 0;
  float PictureScale = 1.0f;
  float PictureAngle = 0;
  std::shared_ptr<TShadow> PictureShadow;
  std::shared_ptr<TGameImage> Picture2;
  int Picture2X = 0, Picture2Y = 0;
  float Picture2Scale = 1.0f;
  float Picture2Angle = 0;
  std::shared_ptr<TShadow> Picture2Shadow;
  std::shared_ptr<TAnimation> TransitionIn, TransitionOut;
  int Transitioning = 0;  // 0 none, 1 sliding or fading in, 2 out
  float DimBackground = 0;
  int FadeDialog = 0;
  int CloseResultTemp = 0;
  int CloseResult = 0;
  std::shared_ptr<TGameChannel> FadeChannel;
  int Slide = 0;  // 0 none, 1 top, 2 right, 3 bottom, 4 left, 5 any
  int SlideSine = 0;
  int SlideExtra = 0;
  float OffsetX = 0, OffsetY = 0;
  float Alpha = 1.0f;
  std::shared_ptr<TGameSound> ActivateSound, SlideInSound, SlideOutSound;

  // w 0: the width follows the caption.
  virtual int Init(const TString& caption, const std::shared_ptr<platform::TImage>& background, int w, int h, int x,
                   int y);
  virtual int Start();
  virtual int SetupCaption(const std::shared_ptr<platform::TFontFace>& imageFont, const std::shared_ptr<TColor>& colour,
                           const std::shared_ptr<TShadow>& shadow, const std::shared_ptr<TBitmapFont>& bitmapFont);
  virtual int SetupTextHeader(const TString& text, const std::shared_ptr<platform::TFontFace>& imageFont,
                              const std::shared_ptr<TColor>& colour, const std::shared_ptr<TShadow>& shadow,
                              const std::shared_ptr<TBitmapFont>& bitmapFont, int x, int y, int centreVertically);
  virtual int SetSlide(int slide, int sine);
  virtual int SetTransitions(int inMs, int outMs, float dim, int fade, int slide, int sine);
  virtual int CalcAll();
  virtual int CalcSize();
  virtual int CalcXY();
  virtual int CalcOffset();
  virtual int CaptionGetCentredX();
  virtual int HeaderLoad(const TString& name, int x, int y);
  virtual int SetLabelsXY();
  virtual int MenuPosition();
  virtual int MenuGetCentredX();
  // 0 inactive, 1 while open or in the tick the out-transition ended.
  virtual int Manage();
  virtual int ManageCore();
  // 1 in the tick the out-transition ended.
  virtual int ManageTransitions();
  // 0 when inactive.
  virtual int Draw();
  virtual int SetAlphas(float alpha);
  virtual int SetWordWrap(int width);
  virtual int DoDrawHighlight(float alpha);
  // The result at once without an out-transition, else 0 (the result comes
  // from Manage when the transition ends).
  virtual int Close(int result);
  virtual int Finalise();
  virtual int Kill();

 protected:
  TDialog() = default;

  // Places the menu as the OK, yes/no and text-entry dialogs do.
  void PlaceMenu();
  // The menu centred at the bottom (or at MenuOX, MenuOY), managed with the
  // given offset.
  void PlaceMenuAt(float offsetX, float offsetY);
  // Menu height, 0 without a menu.
  int MenuHeight() const;
  // The menu every plain dialog gets: the standard sounds, gap 10, shadow.
  void MakeStandardMenu();
  // MenuPosition without re-wrapping the caption.
  void MenuPositionNoWrap();
};

class TDialogOK : public TDialog {
 public:
  int Gap = 50;  // between caption and menu
  int ClickAnywhereCloses = 0;

  // buttonName "": the standard "OK" picture.
  static std::shared_ptr<TDialogOK> Create(const TString& caption, const std::shared_ptr<platform::TImage>& background,
                                           int w, int h, int x, const TString& buttonName);
  virtual int MenuCreate(const TString& buttonName);
  virtual int OKClick();
  int CalcSize() override;
  int MenuPosition() override;
  int Manage() override;
};

class TDialogYesNo : public TDialog {
 public:
  int Gap = 50;
  int ButtonGap = 50;
  // Called on Yes and on No; unset (null) hooks are skipped.
  int (*YesFunc)() = nullptr;
  int (*NoFunc)() = nullptr;

  // makeMenu 0: the owner builds the menu.
  static std::shared_ptr<TDialogYesNo> Create(const TString& caption,
                                              const std::shared_ptr<platform::TImage>& background, int w, int h, int x,
                                              int makeMenu, int buttonGap, const TString& buttonName);
  virtual int MenuCreate(int gap, const TString& buttonName);
  virtual int YesClick();
  virtual int NoClick();
  virtual int ClickSound();
  int CalcSize() override;
  int MenuPosition() override;
  int Manage() override;
};
