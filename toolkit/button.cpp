// TButton: loading its pictures and sounds, the per-tick hover and click
// test, OK keys, sounds, glow and hover scale, and drawing the picture and
// caption of the current state. Depends on core (game, images, sounds,
// channels, keys, pointer, timing, file helpers), platform drawing and audio,
// and the toolkit's sprite, label, colours and boxes.
#include "toolkit/button.h"

#include "core/filehelpers.h"
#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gamechannel.h"
#include "core/gameimage.h"
#include "core/gamesound.h"
#include "core/keys.h"
#include "core/mousepointer.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "toolkit/font.h"
#include "toolkit/shapes.h"

// With one frame and no frame size, both pictures load as plain images. A new button has
// UseMenuPath 0, so they come from the image folder; setting UseMenuPath afterwards affects only
// later loads such as LoadDisabled.
std::shared_ptr<TButton> TButton::CreateSpecial(const TString& name, const TString& mouseOverName,
                                                const TString& soundMouseOver, const TString& soundClick) {
  auto b = std::make_shared<TButton>();
  b->Load(name, mouseOverName, soundMouseOver, soundClick, 0, 0, 1);
  return b;
}

TString TButton::GetPath() { return UseMenuPath == 1 ? Game->MenuPath : Game->ImagePath; }

// The frame size matters only when frames is above 1; otherwise the whole file becomes one
// picture.
std::shared_ptr<TGameImage> TButton::LoadPicture(const TString& imageName, int frameWidth, int frameHeight,
                                                 int frames) {
  const TString path = GetPath() + imageName + u".png";
  std::shared_ptr<TGameImage> picture = frames > 1
                                            ? TGameImage::CreateAuto(path, frameWidth, frameHeight, 0, frames, -1, 0)
                                            : TGameImage::Create(path, -1, 0);
  // The hit test covers x to x + w and Draw places pictures at x, y, so the handle has to stay at
  // the top-left corner.
  picture->MidHandle(0);
  return picture;
}

void TButton::Load(const TString& imageName, const TString& mouseOverName, const TString& soundMouseOver,
                   const TString& soundClick, int frameWidth, int frameHeight, int frames) {
  SetName(imageName);
  // Private channels are made only when there is no pool. PlaySound chooses by the same test.
  if (!Game->Channels) {
    ChannelMouseOver = platform::NewChannel();
    ChannelClick = platform::NewChannel();
  }
  // The pictures come before Init, so that GetSize runs with image already set.
  LoadImages(imageName, mouseOverName, frameWidth, frameHeight, frames);
  if (!soundMouseOver.empty()) SoundMouseOver = TGameSound::Create(Game->SoundPath + soundMouseOver + u".wav", 0);
  if (!soundClick.empty()) SoundClick = TGameSound::Create(Game->SoundPath + soundClick + u".wav", 0);
  Init();
}

void TButton::LoadImages(const TString& imageName, const TString& mouseOverName, int frameWidth, int frameHeight,
                         int frames) {
  image = LoadPicture(imageName, frameWidth, frameHeight, frames);
  // An empty name leaves ImageMouseOver null, and a hovered button is then normally drawn by the
  // normal branch of Draw. A name whose file is missing shares the normal picture instead, so the
  // hover branch still runs and the caption still gets its inverse colour. The hover picture takes
  // the same frame count because Draw uses the same frame index for both.
  if (!mouseOverName.empty()) {
    if (FileExists(GetPath() + mouseOverName + u".png")) {
      ImageMouseOver = LoadPicture(mouseOverName, frameWidth, frameHeight, frames);
    } else {
      ImageMouseOver = image;
    }
  }
}

void TButton::LoadDisabled(const TString& imageName) { ImageDisabled = LoadPicture(imageName, 0, 0, 1); }

void TButton::LoadMouseClick(const TString& imageName, int ms) {
  ImageMouseClick = LoadPicture(imageName, 0, 0, 1);
  // The duration is kept in ticks, since Manage counts it down by Delta. Click starts the
  // countdown only when this picture is set, so a button without one never blocks a click this
  // way.
  MouseClickDuration = Game->CalcAnimLength(ms);
}

int TButton::Init() {
  TSprite::Init();
  GetSize();
  ClearClick();
  return 0;
}

void TButton::Precache() {
  for (const auto& picture : {image, ImageMouseOver, ImageDisabled, ImageMouseClick}) {
    if (picture) picture->Precache();
  }
}

void TButton::SetupCaption(const TString& text, const std::shared_ptr<platform::TFontFace>& imageFont,
                           const std::shared_ptr<TColor>& color, const std::shared_ptr<TShadow>& shadow,
                           const std::shared_ptr<TBitmapFont>& bitmapFont,
                           const std::shared_ptr<TColor>& inverseColor) {
  // The caption gets absolute coordinates from the button's position at this moment. Later moves
  // must go through MoveBy or MoveTo; changing x or y directly leaves the caption behind.
  Caption = TLabel::CreateSpecial(text, x + w2, y + h2, 1, 0, 0);
  Caption->CentreVertically = 1;
  Caption->Init(imageFont, color, shadow, 0, bitmapFont, inverseColor, u"");
}

void TButton::SetupCaptionDown(const std::shared_ptr<TColor>& color, float scale, float offsetX, float offsetY) {
  CaptionDownColor = color;
  CaptionDownScale = scale;
  CaptionDownOffsetX = offsetX;
  CaptionDownOffsetY = offsetY;
}

// Any earlier box is killed first. With corners set, (10, 20, 110, 60) gives a box 100 wide and 40
// high.
void TButton::SetBoundingBox(float x1, float y1, float a, float b, int corners) {
  if (BoundingBox) BoundingBox->Kill();
  BoundingBox = corners ? TBox::Create(x1, y1, a - x1, b - y1, nullptr) : TBox::Create(x1, y1, a, b, nullptr);
}

// The margins are cut to whole pixels and taken off both sides. For a 200 by 100 picture with fx
// and fy 0.5 they are 50 and 25, giving a 100 by 50 box at x + 50, y + 25. It needs image loaded
// and the button in place.
void TButton::SetBoundingBoxAuto(float fx, float fy) {
  const float pw = float(image->w), ph = float(image->h);
  const int mx = int((pw - fx * pw) / 2.0f);
  const int my = int((ph - fy * ph) / 2.0f);
  SetBoundingBox(float(int(x + float(mx))), float(int(y + float(my))), pw - float(2 * mx), ph - float(2 * my), 0);
}

// This only stores the settings; FixedGlowOnMOActivate starts the glow on hover or on a simulated
// click.
void TButton::SetFixedGlowOnMO(float glowMax, float glowSpeed, int useMouseOverPicture) {
  FixedGlowOnMO = 1;
  FixedGlowOnMOUseMO = useMouseOverPicture;
  GlowMax = glowMax;
  GlowSpeed = glowSpeed;
}

void TButton::SetAutoGlow(float min, float max, float glowSpeed, int onMouseOver) {
  SetGlow(3, max, glowSpeed, min, max);
  // Without this flag or a fixed glow, Draw leaves the light off the hover picture.
  AutoGlowOnMO = onMouseOver;
}

void TButton::SetupMouseRepeat(int initialDelayMs, int repeatDelayMs) {
  MouseRepeat = TMouseRepeat::Create(initialDelayMs, repeatDelayMs);
}

// A max of 1 or less turns growth off. Speeds are per tick: at 0.03, growing to 1.2 takes 7 ticks,
// and shrinking at 0.01 takes about 20.
void TButton::SetupScaleOnMO(float max, float upSpeed, float downSpeed) {
  ScaleOnMOMax = max;
  ScaleOnMOUpSpeed = upSpeed;
  ScaleOnMODownSpeed = downSpeed;
}

void TButton::MoveBy(float byX, float byY) {
  x += byX;
  y += byY;
  if (Caption) {
    Caption->X += byX;
    Caption->Y += byY;
  }
  if (BoundingBox) {
    BoundingBox->X += byX;
    BoundingBox->Y += byY;
  }
}

// Going through MoveBy shifts the caption and the hit box by the same distance.
void TButton::MoveTo(float nx, float ny) { MoveBy(nx - x, ny - y); }

int TButton::CentreX(int ny) {
  MoveTo(float((ScreenWidth - w) / 2), float(ny));
  return 0;
}

// ---- State ----

void TButton::ClearClick() {
  Clicked = 0;
  // This also releases a StayDown button, whose counter Manage never runs down.
  MouseClickCounter = 0;
  MouseOver = 0;
  Glow = 0;
}

int TButton::Click(int repeat) {
  // While the pressed picture shows, clicks are refused unless ClickWhenDown is 1.
  if (MouseClickCounter != 0 && !(ClickWhenDown == 1 && MouseClickCounter > 0)) return 0;
  // Clicked is still 1 if the previous tick was a click too, so clicks in consecutive ticks sound
  // only once.
  if (Clicked == 0 && NoSound == 0) {
    if (repeat && SoundClick2) {
      PlayClick2();
    } else {
      PlayClick();
    }
  }
  Clicked = 1;
  if (ImageMouseClick) MouseClickCounter = MouseClickDuration;
  return 1;
}

void TButton::SimulateClick() {
  // The glow goes first, because Click may start MouseClickCounter and the glow is refused while
  // that runs.
  FixedGlowOnMOActivate();
  if (Click(0)) MouseOver = 1;
}

void TButton::FixedGlowOnMOActivate() {
  if (FixedGlowOnMO == 1 && MouseClickCounter == 0) SetGlow(2, GlowMax, GlowSpeed, 0, GlowMax);
}

// ---- Sounds ----

void TButton::PlaySound(const std::shared_ptr<TGameSound>& sound, std::shared_ptr<platform::TChannel>& channel) {
  if (!sound) return;
  if (Game->Channels) {
    Game->Channels->PlayGameSound(sound, nullptr, 1.0f, 0);
  } else {
    sound->PlayInChannel(channel, 0);
  }
}

void TButton::PlayMouseOver() { PlaySound(SoundMouseOver, ChannelMouseOver); }
void TButton::PlayClick() { PlaySound(SoundClick, ChannelClick); }
// Both click sounds share one private channel.
void TButton::PlayClick2() { PlaySound(SoundClick2, ChannelClick); }

// ---- Per tick ----

int TButton::Manage() {
  bool hovered = false;
  // A disabled button is still tested and clickable while ClickDisabled is 1, which is the
  // default.
  if (Active != 0 && (Disabled == 0 || (Disabled == 1 && ClickDisabled == 1))) {
    ManageAnim();
    if (GlowMode > 0) ManageGlow();
    const float keepX = x, keepY = y;
    // The offset is added only for the test, so that the hit area matches where Draw shows the
    // button; x and y are put back below.
    x += offx;
    y += offy;
    const int mx = Game->Mouse->x, my = Game->Mouse->y;
    bool hit;
    if (BoundingBox) {
      // Box coordinates are absolute: the offset does not move them.
      hit = BoundingBox->X <= float(mx) && float(mx) < BoundingBox->X + BoundingBox->W && BoundingBox->Y <= float(my) &&
            float(my) < BoundingBox->Y + BoundingBox->H;
    } else {
      // The far edges are excluded: with x 10 and w 20, pixels 10 to 29 hit and 30 does not, so
      // touching buttons never share a pixel.
      hit = x <= float(mx) && float(mx) < x + float(w) && y <= float(my) && float(my) < y + float(h);
    }
    if (hit && MouseOverUserFunction && MouseOverUserFunction() != 0) hit = false;
    if (hit) {
      hovered = true;
      // While the pressed picture shows, MouseOver keeps its value.
      if (MouseClickCounter == 0) {
        // The sound plays only on the tick the pointer arrives, while MouseOver is still 0.
        if (MouseOver == 0 && NoSound == 0) PlayMouseOver();
        MouseOver = 1;
      }
      FixedGlowOnMOActivate();
      int r = MouseRepeat ? MouseRepeat->GetButton() : 0;
      // Taking the hits clears them: one click reaches one button.
      if (r == 0) r = Game->Mouse->GetMh(1);
      if (r != 0) {
        Click(r == 2 ? 1 : 0);
      } else {
        // Clicked lasts until the next Manage without a hit, so an owner must read it after each
        // call. Clearing it also lets the next click sound again.
        Clicked = 0;
      }
      if (ScaleOnMOMax > 1.0f) {
        ScaleOnMO += ScaleOnMOUpSpeed * Delta;
        if (ScaleOnMO > ScaleOnMOMax) ScaleOnMO = ScaleOnMOMax;
      }
    } else {
      MouseOver = 0;
      Clicked = 0;
    }
    x = keepX;
    y = keepY;
    // The keys come after the pointer test, whose miss branch would otherwise wipe the Clicked and
    // MouseOver they set.
    if (OKButton != 0) {
      // Enter is taken whenever it is tested; Space only when Enter had no
      // hit, and then even when it may not click.
      if (KeyHitOwn(platform::key::ENTER)) {
        SimulateClick();
      } else if (KeyHitOwn(platform::key::SPACE) && OKButtonUseSpace != 0) {
        SimulateClick();
      }
    }
  } else {
    MouseOver = 0;
    Clicked = 0;
    // A fixed glow already under way keeps running here instead of freezing.
    if (FixedGlowOnMO == 1) ManageGlow();
  }
  if (!hovered) ManageScaleOnMO();
  if (MouseClickCounter > 0 && StayDown == 0) {
    MouseClickCounter -= Delta;
    // Zero must be exact: Click and the hover code compare with 0, and only positive values count
    // down, so a leftover of -0.5 would block clicks until ClearClick.
    if (MouseClickCounter < 0) MouseClickCounter = 0;
  }
  return 0;
}

int TButton::ManageNoSound() {
  // Only the sounds are dropped; mouse and key hits are still taken and can click the button.
  NoSound = 1;
  Manage();
  NoSound = 0;
  return 0;
}

void TButton::ManageScaleOnMO() {
  if (ScaleOnMO > 1.0f) {
    ScaleOnMO -= ScaleOnMODownSpeed * Delta;
    if (ScaleOnMO < 1.0f) ScaleOnMO = 1.0f;
  }
}

// ---- Per frame ----

void TButton::DrawPicture(const std::shared_ptr<TGameImage>& picture, int pictureFrame) {
  if (!picture || !picture->image) return;
  DrawShadow(picture, 0, 0);
  platform::DrawImage(*picture->image, x, y, pictureFrame);
}

void TButton::DrawCaption() {
  if (!Caption) return;
  if (ScaleOnMO > 1.0f) {
    platform::SetScale(ScaleOnMO, ScaleOnMO);
    // Rounding is off while the caption is scaled, then restored from OldRoundedCoords, which Draw
    // must have saved first.
    Caption->RoundCoords = 0;
  }
  Caption->Draw(offx, offy, 0);
  if (ScaleOnMO > 1.0f) Caption->RoundCoords = OldRoundedCoords;
}

// The states are tested in the order pressed, hovered, disabled, normal, so a disabled button that
// still reacts shows its hover picture under the pointer.
int TButton::Draw() {
  if (Active == 0 && AlwaysDraw == 0) return 0;
  platform::SetBlendMode(platform::BLEND_ALPHA);
  const float keepX = x, keepY = y;
  x += offx;
  y += offy;
  if (UseAlpha) platform::SetAlpha(Alpha);
  if (Caption) {
    OldRoundedCoords = Caption->RoundCoords;
    Caption->Alpha = Alpha;
  }
  const float keepScaleX = ScaleX, keepScaleY = ScaleY;
  const bool grown = ScaleOnMO > 1.0f;
  if (grown) {
    // The grown picture stays centred on the button.
    platform::SetScale(ScaleOnMO, ScaleOnMO);
    if (image) {
      // A picture 200 wide at scale 1.2 moves left by 20, so its 240 pixels stick out equally on
      // both sides.
      x += float(image->w) * (1.0f - ScaleOnMO) / 2.0f;
      y += float(image->h) * (1.0f - ScaleOnMO) / 2.0f;
    }
    ScaleX = ScaleOnMO;
    ScaleY = ScaleOnMO;
  } else {
    platform::SetScale(ScaleX, ScaleY);
  }
  auto glowBack = [this] {
    if (UseAlpha) platform::SetAlpha(Alpha);
  };
  const bool glowing = GlowMode > 0 && Glow > 0;
  if (MouseClickCounter > 0) {
    DrawPicture(ImageMouseClick, 0);
    if (glowing) {
      DrawLight(Glow, 1, 1, 1, ImageMouseClick);
      glowBack();
    }
    if (Caption) {
      Caption->ApplyCustomColor(CaptionDownColor);
      const bool unrounded = CaptionDownScale != 1.0f || grown;
      if (unrounded) Caption->RoundCoords = 0;
      float s = CaptionDownScale;
      if (grown) {
        platform::SetScale(ScaleOnMO, ScaleOnMO);
        // With CaptionDownScale 0.9 and ScaleOnMO 1.2, a caption without a bitmap font is scaled
        // by 1.08, one with a bitmap font by 0.9.
        if (!Caption->BitmapFont) s *= ScaleOnMO;
      }
      if (CaptionDownScale != 1.0f) Caption->ApplyScale(s);
      Caption->Draw(offx + CaptionDownOffsetX * ScaleOnMO, offy + CaptionDownOffsetY * ScaleOnMO, 0);
      if (unrounded) {
        Caption->RestoreScale();
        Caption->RoundCoords = OldRoundedCoords;
      }
    }
  } else if ((MouseOver != 0 && ImageMouseOver) || (FixedGlowOnMOUseMO != 0 && glowing)) {
    // A fixed glow can bring a button here without a hover picture, or after the pointer has left,
    // hence the fallback.
    const std::shared_ptr<TGameImage> picture = ImageMouseOver ? ImageMouseOver : image;
    DrawPicture(picture, frame);
    if (glowing && (FixedGlowOnMO != 0 || AutoGlowOnMO != 0) && UseGlowOnMO != 0) {
      DrawLight(Glow, 1, 1, 1, picture);
      glowBack();
    }
    if (Caption) {
      Caption->ApplyInverse();
      DrawCaption();
    }
  } else if (Disabled != 0) {
    DrawPicture(ImageDisabled ? ImageDisabled : image, 0);
    if (Caption) {
      Caption->ApplyCustomColor(CaptionDisabledColor);
      DrawCaption();
    }
  } else {
    DrawPicture(image, frame);
    if (glowing) {
      DrawLight(Glow, 1, 1, 1, nullptr);
      glowBack();
    }
    if (Caption) {
      Caption->Apply();
      DrawCaption();
    }
  }
  x = keepX;
  y = keepY;
  if (UseAlpha) platform::SetAlpha(1.0f);
  if (grown) {
    ScaleX = keepScaleX;
    ScaleY = keepScaleY;
  }
  // Scale is shared drawing state, so it is reset for whatever is drawn next.
  platform::SetScale(1.0f, 1.0f);
  return 1;
}

int TButton::Kill() {
  // Sounds played through the pool are left to finish; only private channels are stopped.
  if (!Game->Channels) {
    if (ChannelMouseOver) ChannelMouseOver->Stop();
    if (ChannelClick) ChannelClick->Stop();
  }
  ChannelMouseOver.reset();
  ChannelClick.reset();
  Caption.reset();
  MouseRepeat.reset();
  if (BoundingBox) {
    BoundingBox->Kill();
    BoundingBox.reset();
  }
  return 0;
}
