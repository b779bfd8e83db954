// TDialog (layout, transitions, per-tick work and drawing), TDialogOK and
// TDialogYesNo. Depends on core (game, keys, pointer, channels, sounds, input
// flushing, screen dimming), platform drawing and random numbers, and the
// toolkit's sprites, animations, colours, text, buttons, menus and drawing
// helpers.
#include "toolkit/dialog.h"

#include <cmath>

#include "core/color.h"
#include "core/game.h"
#include "core/gamechannel.h"
#include "core/gameimage.h"
#include "core/gamesound.h"
#include "core/keys.h"
#include "core/mousepointer.h"
#include "core/systemhelpers.h"
#include "platform/draw.h"
#include "platform/random.h"
#include "toolkit/animation.h"
#include "toolkit/button.h"
#include "toolkit/drawing.h"
#include "toolkit/font.h"
#include "toolkit/menu.h"
#include "toolkit/sprite.h"

namespace {

constexpr int kEscape = 27, kKeyN = 78, kKeyY = 89;
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

float SineOf(float degrees) { return float(std::sin(double(degrees) * kDegToRad)); }

void PlayOnChannels(const std::shared_ptr<TGameSound>& sound) {
  // Without a channel pool, dialog sounds are simply not played.
  if (sound && Game->Channels) Game->Channels->PlayGameSound(sound, nullptr, 1.0f, 0);
}

void SetLabelRounding(const std::shared_ptr<TLabel>& label, int all, int rx, int ry) {
  if (!label) return;
  label->RoundCoords = all;
  label->RoundXCoord = rx;
  label->RoundYCoord = ry;
}

// px and py are screen coordinates, not relative to the dialog; only the slide offset is added.
// Scale and rotation are set before the shadow so that both copies share them.
void DrawExtraPicture(const std::shared_ptr<TGameImage>& picture, int px, int py, float scale, float angle,
                      const std::shared_ptr<TShadow>& shadow, float offX, float offY, float alpha) {
  if (!picture || !picture->image) return;
  platform::SetScale(scale, scale);
  platform::SetRotation(angle);
  if (shadow) {
    const float keep = shadow->Alpha;
    // The shadow fades with the dialog: its own 0.4 at dialog alpha 0.5 draws at 0.2. The stored
    // value is put back afterwards, or it would shrink with every frame.
    shadow->Alpha = keep * alpha;
    shadow->Apply();
    platform::DrawImage(*picture->image, float(px) + shadow->X + offX, float(py) + shadow->Y + offY, 0);
    shadow->Restore();
    shadow->Alpha = keep;
  }
  platform::SetAlpha(alpha);
  platform::DrawImage(*picture->image, float(px) + offX, float(py) + offY, 0);
  platform::SetScale(1.0f, 1.0f);
  platform::SetRotation(0);
}

}  // namespace

// ---- TDialog: set-up ----

int TDialog::Init(const TString& caption, const std::shared_ptr<platform::TImage>& background, int nw, int nh, int nx,
                  int ny) {
  Caption = TLabel::CreateSpecial(caption, 0, 0, 1, 0, 0);
  Background = background;
  DialogColor = TColor::Create(150, 150, 150, 1.0f);
  w = nw;
  h = nh;
  x = nx;
  y = ny;
  // A width of 0 lets CalcSize fit the dialog to its caption; any other width is kept and makes
  // word wrap possible.
  FixedWidth = nw != 0 ? 1 : 0;
  return 0;
}

// Call it once per opening. A second call while open would save the 1 set here as the old Escape
// setting, and Finalise would then put that back.
int TDialog::Start() {
  CalcAll();
  MenuPosition();
  OldIgnoreEscapeKey = Game->IgnoreEscapeKey;
  Game->IgnoreEscapeKey = 1;
  Active = 1;
  // The random direction must be settled before CalcOffset, which knows only 1 to 4.
  if (Slide == 5) Slide = platform::Rand(1, 4);
  CalcOffset();
  return 0;
}

int TDialog::SetupCaption(const std::shared_ptr<platform::TFontFace>& imageFont, const std::shared_ptr<TColor>& colour,
                          const std::shared_ptr<TShadow>& shadow, const std::shared_ptr<TBitmapFont>& bitmapFont) {
  Caption->Init(imageFont, colour, shadow, 0, bitmapFont, nullptr, u"");
  // The new font can change the caption's size, so the layout is done again.
  CalcAll();
  MenuPosition();
  return 0;
}

int TDialog::SetupTextHeader(const TString& text, const std::shared_ptr<platform::TFontFace>& imageFont,
                             const std::shared_ptr<TColor>& colour, const std::shared_ptr<TShadow>& shadow,
                             const std::shared_ptr<TBitmapFont>& bitmapFont, int nx, int ny, int centreVertically) {
  TextHeader = TLabel::CreateSpecial(text, float(nx), float(ny), 1, 0, centreVertically);
  TextHeader->Init(imageFont, colour, shadow, 0, bitmapFont, nullptr, u"");
  return 0;
}

int TDialog::SetSlide(int slide, int sine) {
  Slide = slide == 5 ? platform::Rand(1, 4) : slide;
  SlideSine = sine;
  if (Slide > 0) {
    if (Caption) Caption->RoundCoords = 0;
    if (TextHeader) TextHeader->RoundCoords = 0;
  }
  return 0;
}

// A zero inMs skips the opening animation, and a zero outMs makes Close finish at once.
int TDialog::SetTransitions(int inMs, int outMs, float dim, int fade, int slide, int sine) {
  SetSlide(slide, sine);
  if (inMs > 0) {
    TransitionIn = TAnimation::Create(inMs, 0, 0, 0, 0);
    TransitionIn->Start();
    Transitioning = 1;
    // Working out the offset now keeps the first frame from showing the dialog at its resting
    // place.
    CalcOffset();
    PlayOnChannels(SlideInSound);
  }
  // It is created but not started; Close starts it.
  if (outMs > 0) TransitionOut = TAnimation::Create(outMs, 0, 0, 0, 0);
  DimBackground = dim;
  FadeDialog = fade;
  return 0;
}

// ---- TDialog: layout ----

int TDialog::CalcAll() {
  // Size comes first, because the labels are placed from x, y, w and h. CalcSize is virtual, so
  // the OK and yes/no dialogs add their own height here.
  CalcSize();
  SetLabelsXY();
  return 0;
}

int TDialog::CalcSize() {
  const float captionWidth = Caption->CalcWidth();
  Caption->CalcHeight();
  if (Background) {
    // A background picture sets both sizes, even over a fixed width.
    Background->SetHandle(0, 0);
    w = Background->Width();
    h = Background->Height();
  } else if (FixedWidth == 0) {
    // A caption 200 wide with Border 20 gives a dialog 240 wide.
    w = int(captionWidth + float(2 * Border));
  }
  // An explicit WordWrapWidth is the limit when set. Otherwise the dialog's inner width is: with w
  // 300 and Border 20, a caption 280 wide needs 320 and is wrapped at 260.
  if (FixedWidth != 0 && CallPreCalcWordWrap != 0) {
    int wrap = 0;
    if (WordWrapWidth > 0) {
      if (captionWidth > float(WordWrapWidth)) wrap = WordWrapWidth;
    } else if (captionWidth + float(2 * Border) > float(w)) {
      wrap = w - 2 * Border;
    }
    if (wrap > 0) {
      Caption->WordWrap = wrap;
      Caption->PreCalcWordWrap();
    }
  }
  CalcXY();
  return 0;
}

int TDialog::CalcXY() {
  // With Centre off, x and y stay as the caller set them.
  if (Centre != 0) {
    x = (ScreenWidth - w) / 2;
    y = (ScreenHeight - h) / 2;
  }
  return 0;
}

int TDialog::CalcOffset() {
  OffsetX = 0;
  OffsetY = 0;
  // At rest, or without a slide, the offset is zero.
  if (Transitioning < 1 || Slide <= 0) return 0;
  float c = 0;
  if (Transitioning == 1) {
    if (!TransitionIn) return 0;
    const float r = TransitionIn->GetRatio();
    // c is the share of the way out, 1 off screen and 0 at rest, while the ratio falls from 1 to
    // 0. With sine at ratio 0.5, c is about 0.29 instead of 0.5, so the dialog arrives fast and
    // slows down.
    c = SlideSine != 0 ? 1.0f - SineOf(90.0f * (1.0f - r)) : r;
  } else {
    if (!TransitionOut) return 0;
    const float r = TransitionOut->GetRatio();
    // The closing curve mirrors the opening one: about 0.29 of the way at half time, so it starts
    // slowly and speeds up.
    c = SlideSine != 0 ? 1.0f - SineOf(90.0f * r) : 1.0f - r;
  }
  // The directions are top, right, bottom and left. With y 200, h 150 and SlideExtra 10, the top
  // slide moves by -360, which leaves the lower edge 10 pixels above the screen.
  switch (Slide) {
    case 1: OffsetY = c * float(-y - h - SlideExtra); break;
    case 2: OffsetX = c * float(ScreenWidth + SlideExtra - x); break;
    case 3: OffsetY = c * float(ScreenHeight + SlideExtra - y); break;
    case 4: OffsetX = c * float(-x - w - SlideExtra); break;
    default: break;
  }
  return 0;
}

int TDialog::CaptionGetCentredX() { return x + w / 2; }

int TDialog::MenuGetCentredX() {
  // A missing or empty menu counts as width 0.
  const int mw = Menu && !Menu->IsEmpty() ? Menu->CalcWidth() : 0;
  return x + (w - mw) / 2;
}

int TDialog::HeaderLoad(const TString& name, int nx, int ny) {
  Header = TSprite::Create(TGameImage::Create(Game->ImagePath + name + Ext, 0, 1), float(nx), float(ny));
  return 0;
}

int TDialog::SetLabelsXY() {
  // Both values zero means automatic placing; if either is set, both are used as screen
  // coordinates.
  if (CaptionOX == 0 && CaptionOY == 0) {
    Caption->X = float(CaptionGetCentredX());
    if (Caption->WordWrap > 0 || CaptionCentreVert != 0) {
      // The middle of the dialog less half the scaled text height: with y 100, h 200 and a caption
      // 40 high at scale 1, the text starts at 180.
      Caption->Y = float(y + h / 2) - (Caption->H / 2.0f) * Caption->Scale;
    } else {
      Caption->Y = float(y + Border);
    }
  } else {
    Caption->X = float(CaptionOX);
    Caption->Y = float(CaptionOY);
  }
  // The offsets apply to both kinds of placing. X and Y are set afresh above, so repeated layouts
  // do not add up.
  Caption->X += float(CaptionOffsetX);
  Caption->Y += float(CaptionOffsetY);
  return 0;
}

int TDialog::MenuPosition() {
  if (Menu) Menu->ManageNoSound(OffsetX, OffsetY);
  return 0;
}

void TDialog::PlaceMenu() { PlaceMenuAt(OffsetX, OffsetY); }

void TDialog::PlaceMenuAt(float offsetX, float offsetY) {
  // The menu is placed from the dialog's size and position, so these are brought up to date first.
  CalcAll();
  if (!Menu) return;
  if (MenuOX == 0 && MenuOY == 0) {
    Menu->SetX(float(MenuGetCentredX()));
    // The menu sits Border above the lower edge: with y 100, h 300, a menu 40 high and Border 20,
    // it starts at 340.
    Menu->SetY(float(y + h - Menu->h - Border));
  } else {
    Menu->SetX(float(MenuOX));
    Menu->SetY(float(MenuOY));
  }
  Menu->ManageNoSound(offsetX, offsetY);
}

int TDialog::MenuHeight() const { return Menu ? Menu->h : 0; }

void TDialog::MakeStandardMenu() {
  Menu = TMenu::Create(u"buttonMO", u"buttonclick", 0, 0, 10);
  Menu->SetShadow(1, 3.0f, 3.0f, 0.4f);
}

// The Create functions build the menu before SetupCaption has given the caption its font, so
// wrapping is held off here. SetupCaption lays everything out again with the setting restored.
void TDialog::MenuPositionNoWrap() {
  const int keep = CallPreCalcWordWrap;
  CallPreCalcWordWrap = 0;
  MenuPosition();
  CallPreCalcWordWrap = keep;
}

int TDialog::SetWordWrap(int width) {
  // CalcSize wraps only fixed-width dialogs. The new width takes effect at the next layout.
  FixedWidth = 1;
  WordWrapWidth = width;
  return 0;
}

// ---- TDialog: per tick ----

int TDialog::Manage() { return ManageCore(); }

// It returns 0 only when the dialog was already inactive. The tick that finishes closing still
// gives 1, which lets the derived Manage go on and report CloseResult.
int TDialog::ManageCore() {
  if (Active == 0) return 0;
  if (ManageTransitions() == 1) return 1;
  if (Menu) {
    // While disabled or closing, the menu only keeps its glow going and takes no clicks. During
    // the opening it is normally not managed at all.
    if (Disabled != 0 || Transitioning == 2) {
      Menu->ManageFixedGlowOnly();
    } else if (Transitioning == 0) {
      Menu->Manage(0, 0);
    }
  }
  return 1;
}

int TDialog::ManageTransitions() {
  if (TransitionIn && TransitionIn->Manage() == 1) {
    Transitioning = 0;
    // Draw sets these alphas only while the dialog is partly faded, so without this the labels and
    // menu would keep the last value below 1.
    if (FadeDialog != 0) SetAlphas(1.0f);
    if (ActivateSound && Game->Channels) FadeChannel = Game->Channels->PlayGameSound(ActivateSound, nullptr, 1.0f, 0);
    // Input made during the opening is dropped, so that it cannot answer the dialog.
    FlushInput();
  }
  if (TransitionOut) {
    if (TransitionOut->Manage() == 1) {
      if (FadeDialog != 0) SetAlphas(0);
      Transitioning = 0;
      FlushInput();
      // Finalise publishes the result. The 1 returned below tells ManageCore to leave the menu
      // alone in this tick.
      Finalise();
      if (FadeChannel) {
        FadeChannel->OriginalVolume = 0;
        if (FadeChannel->Channel) FadeChannel->Channel->SetVolume(0);
      }
      return 1;
    }
    if (Transitioning == 2 && FadeChannel) {
      const float r = TransitionOut->GetRatio();
      // The activation sound fades with the dialog: at SoundVolume 80 and ratio 0.5 the channel
      // plays at 0.4.
      FadeChannel->OriginalVolume = r;
      if (FadeChannel->Channel) FadeChannel->Channel->SetVolume(float(Game->SoundVolume) / 100.0f * r);
    }
  }
  if (Slide <= 0) {
    SetLabelRounding(Caption, 1, 0, 0);
    SetLabelRounding(TextHeader, 1, 0, 0);
  } else if (Slide == 1 || Slide == 3) {
    // Rounding on the sliding axis waits until the dialog rests, so that the text moves smoothly
    // and then settles on whole pixels.
    const int ry = Transitioning == 0 ? 1 : 0;
    SetLabelRounding(Caption, 0, 1, ry);
    SetLabelRounding(TextHeader, 0, 1, ry);
  } else {
    const int rx = Transitioning == 0 ? 1 : 0;
    SetLabelRounding(Caption, 0, rx, 1);
    SetLabelRounding(TextHeader, 0, rx, 1);
  }
  // This follows the state changes above, so the offset becomes zero in the same tick the opening
  // ends.
  CalcOffset();
  return 0;
}

// Without a closing animation the result is returned at once. Otherwise this returns 0, the result
// waits in CloseResultTemp, and the derived Manage returns it in the tick the animation ends.
// Results must be non-zero, as 0 means still open.
int TDialog::Close(int result) {
  CloseResultTemp = result;
  if (!TransitionOut) {
    Finalise();
    return result;
  }
  TransitionOut->Start();
  Transitioning = 2;
  PlayOnChannels(SlideOutSound);
  return 0;
}

int TDialog::Finalise() {
  Active = 0;
  // Only Start saves the old setting, so it has to run before any close.
  if (ReenableEscapeKey != 0) Game->IgnoreEscapeKey = OldIgnoreEscapeKey;
  CloseResult = CloseResultTemp;
  return 0;
}

// ---- TDialog: drawing ----

int TDialog::SetAlphas(float alpha) {
  if (Header) Header->Alpha = alpha;
  if (Menu) Menu->SetAlpha(alpha);
  if (Caption) Caption->Alpha = alpha;
  if (TextHeader) TextHeader->Alpha = alpha;
  return 0;
}

int TDialog::DoDrawHighlight(float alpha) {
  if (DrawHighlight == 0) return 0;
  const float lx = float(x) + OffsetX, ly = float(y) + OffsetY;
  platform::SetColour(255, 255, 255);
  platform::SetAlpha(0.5f * alpha);
  platform::DrawLine(lx, ly, lx + float(w - 1), ly);
  platform::DrawLine(lx, ly, lx, ly + float(h - 1));
  // The lines halve the alpha, so the dialog's own is set again for what follows.
  platform::SetAlpha(alpha);
  return 0;
}

int TDialog::Draw() {
  if (Active == 0) return 0;
  float alpha = 1.0f, veil = DimBackground;
  if (Transitioning == 1 && TransitionIn) {
    const float r = TransitionIn->GetRatio();
    if (FadeDialog != 0) alpha = 1.0f - r;
    // The veil follows the transition even when FadeDialog is off: with DimBackground 0.6 and
    // opening ratio 0.25 it is 0.45.
    if (DimBackground != 0) veil = (1.0f - r) * DimBackground;
  } else if (Transitioning == 2 && TransitionOut) {
    const float r = TransitionOut->GetRatio();
    if (FadeDialog != 0) alpha = r;
    veil = r * DimBackground;
  }
  Alpha = alpha;
  // The veil is drawn first so that it darkens what lies behind and not the dialog.
  if (veil > 0) DarkenScreen(veil);
  platform::SetAlpha(alpha);
  if (alpha != 1.0f) SetAlphas(alpha);
  const float bx = float(x) + OffsetX, by = float(y) + OffsetY;
  if (!Background) {
    if (DialogColor) DialogColor->Apply();
    DrawRectShadowed(bx, by, float(w), float(h), Shadow);
    if (DialogColor) DialogColor->Restore();
    platform::SetAlpha(alpha);
  } else {
    DrawImageShadowed(Background, bx, by, Shadow);
  }
  DoDrawHighlight(alpha);
  if (Header) {
    // The header is a sprite and takes no offset in Draw, so the slide is passed through its
    // fields.
    if (Slide > 0) {
      Header->UseOffset = 1;
      Header->offx = OffsetX;
      Header->offy = OffsetY;
    } else {
      Header->UseOffset = 0;
    }
    Header->Draw();
  }
  if (TextHeader) TextHeader->Draw(OffsetX, OffsetY, 1);
  if (Caption) Caption->Draw(OffsetX, OffsetY, 1);
  TextAlpha = 1.0f;
  if (Menu && MenuShow != 0) Menu->Draw(OffsetX, OffsetY);
  // The extra pictures come after the menu and can cover it.
  DrawExtraPicture(Picture, PictureX, PictureY, PictureScale, PictureAngle, PictureShadow, OffsetX, OffsetY, alpha);
  DrawExtraPicture(Picture2, Picture2X, Picture2Y, Picture2Scale, Picture2Angle, Picture2Shadow, OffsetX, OffsetY,
                   alpha);
  platform::SetAlpha(1.0f);
  return 1;
}

int TDialog::Kill() {
  if (Caption) Caption->Kill();
  if (Menu) Menu->Kill();
  Background.reset();
  Shadow.reset();
  DialogColor.reset();
  Menu.reset();
  Picture.reset();
  Picture2.reset();
  ActivateSound.reset();
  SlideInSound.reset();
  SlideOutSound.reset();
  return 0;
}

// ---- TDialogOK ----

std::shared_ptr<TDialogOK> TDialogOK::Create(const TString& caption,
                                             const std::shared_ptr<platform::TImage>& background, int nw, int nh,
                                             int nx, const TString& buttonName) {
  auto d = std::make_shared<TDialogOK>();
  d->Init(caption, background, nw, nh, nx, 0);
  // The menu needs the caption from Init, because placing it lays out the dialog.
  d->MenuCreate(buttonName);
  return d;
}

int TDialogOK::MenuCreate(const TString& buttonName) {
  MakeStandardMenu();
  std::shared_ptr<TButton> ok = buttonName.empty() ? Menu->AddQuick(u"OK", u"OK") : Menu->AddQuick(buttonName, u"OK");
  // Enter and Space now click this button inside the menu's Manage, so the dialog does not test
  // those keys.
  ok->OKButton = 1;
  MenuPositionNoWrap();
  return 0;
}

int TDialogOK::CalcSize() {
  TDialog::CalcSize();
  // Without a background the height fits the contents: menu 40, caption 60, Gap 20 and Border 20
  // give 160.
  if (!Background) h = int(float(MenuHeight()) + Caption->CalcHeight() + float(Gap + 2 * Border));
  return 0;
}

int TDialogOK::MenuPosition() {
  PlaceMenu();
  return 0;
}

int TDialogOK::OKClick() {
  // Flushing keeps the closing key or click from also reaching what lies under the dialog.
  FlushInput();
  return Close(1);
}

int TDialogOK::Manage() {
  if (TDialog::Manage() == 0) return 0;
  if (CloseResult != 0) return CloseResult;
  // No answer is taken while the dialog is opening or closing.
  if (Transitioning != 0) return 0;
  std::shared_ptr<TButton> ok = Menu ? Menu->FindButton(u"OK") : nullptr;
  // The menu has already run, so a click on the button was taken there; this catches clicks
  // elsewhere.
  if (KeyHitOwn(kEscape) || (ClickAnywhereCloses != 0 && Game->Mouse->GetMh(1) != 0)) {
    if (ok) ok->SimulateClick();
    return OKClick();
  }
  if (Menu && Menu->Clicked(u"OK")) return OKClick();
  return 0;
}

// ---- TDialogYesNo ----

std::shared_ptr<TDialogYesNo> TDialogYesNo::Create(const TString& caption,
                                                   const std::shared_ptr<platform::TImage>& background, int nw, int nh,
                                                   int nx, int makeMenu, int buttonGap, const TString& buttonName) {
  auto d = std::make_shared<TDialogYesNo>();
  d->Init(caption, background, nw, nh, nx, 0);
  // MenuCreate reads ButtonGap for picture buttons, so it is set first.
  d->ButtonGap = buttonGap;
  // With makeMenu 0 the caller supplies the menu; its buttons must be named Yes and No for Manage
  // to find them.
  if (makeMenu != 0) d->MenuCreate(d->ButtonGap, buttonName);
  return d;
}

int TDialogYesNo::MenuCreate(int gap, const TString& buttonName) {
  MakeStandardMenu();
  if (!buttonName.empty()) {
    Menu->AddQuick(buttonName, u"Yes");
    Menu->AddQuick(buttonName, u"No");
    Menu->MakeRow(ButtonGap);
  } else {
    Menu->AddPair(u"Yes", u"No", gap, u"");
  }
  // Enter and Space answer Yes.
  if (std::shared_ptr<TButton> yes = Menu->FindButton(u"Yes")) yes->OKButton = 1;
  MenuPositionNoWrap();
  return 0;
}

int TDialogYesNo::CalcSize() {
  TDialog::CalcSize();
  if (!Background) h = int(float(MenuHeight()) + Caption->CalcHeight() + float(Gap + 2 * Border));
  return 0;
}

int TDialogYesNo::MenuPosition() {
  PlaceMenu();
  return 0;
}

int TDialogYesNo::YesClick() {
  FlushInput();
  // The callback runs before the closing animation starts and before CloseResult is set.
  if (YesFunc) YesFunc();
  return Close(1);
}

int TDialogYesNo::NoClick() {
  FlushInput();
  if (NoFunc) NoFunc();
  // No is -1 because 0 already means no answer yet.
  return Close(-1);
}

int TDialogYesNo::ClickSound() {
  if (std::shared_ptr<TButton> yes = Menu ? Menu->FindButton(u"Yes") : nullptr) yes->PlayClick();
  return 0;
}

int TDialogYesNo::Manage() {
  if (TDialog::Manage() == 0) return 0;
  if (CloseResult != 0) return CloseResult;
  if (Transitioning != 0) return 0;
  std::shared_ptr<TButton> yes = Menu ? Menu->FindButton(u"Yes") : nullptr;
  std::shared_ptr<TButton> no = Menu ? Menu->FindButton(u"No") : nullptr;
  // No is tested before Yes, for keys and buttons alike, so it wins when both arrive in one tick.
  if (KeyHitOwn(kEscape) || KeyHitOwn(kKeyN)) {
    // The simulated click gives the key the button's sound and pressed picture; NoClick does the
    // closing.
    if (no) no->SimulateClick();
    return NoClick();
  }
  if (KeyHitOwn(kKeyY)) {
    if (yes) yes->SimulateClick();
    return YesClick();
  }
  if (Menu && Menu->Clicked(u"No")) return NoClick();
  if (Menu && Menu->Clicked(u"Yes")) return YesClick();
  return 0;
}
