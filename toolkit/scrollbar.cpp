// TScrollBar: arrows, slider dragging, value and position conversion, glow
// and drawing. Depends on core (game, images, pointer, timing, helpers),
// platform drawing and the toolkit's menu and buttons.
#include "toolkit/scrollbar.h"

#include <algorithm>

#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gameimage.h"
#include "core/mousepointer.h"
#include "core/systeminfo.h"
#include "platform/draw.h"
#include "toolkit/button.h"
#include "toolkit/menu.h"

// Turns clicks on two arrow buttons and dragging of a slider picture into a number between 0 and
// ValueMax. ValuePrecise holds that number, Value its rounded copy and SliderPosition the matching
// pixel offset. An arrow step computes the pixel from the value, while a drag computes the value
// from the pixel. Create comes first, then SetArrows, which places the buttons from the stored
// coordinates and slider size. Manage changes this state and Draw only reads it.
std::shared_ptr<TScrollBar> TScrollBar::Create(const std::shared_ptr<TGameImage>& slider, int size, double valueMax,
                                               float x, float y, int vertical) {
  auto s = std::make_shared<TScrollBar>();
  s->Slider = slider;
  s->Size = size;
  // A negative maximum becomes 0, which the conversions below treat as a range with the single
  // value 0 instead of dividing by it.
  s->ValueMax = std::max(0.0, valueMax);
  s->X = x;
  s->Y = y;
  s->Vertical = vertical;
  return s;
}

int TScrollBar::SliderLength() const {
  if (!Slider) return 0;
  return Vertical ? Slider->h : Slider->w;
}

// With Size 200 and a slider 20 long the slider's start can move 180 pixels. The result is
// negative when the slider is longer than the track.
int TScrollBar::Travel() const { return Size - SliderLength(); }

std::shared_ptr<TButton> TScrollBar::UpButton() { return Menu ? Menu->FindButton(UpName) : nullptr; }

std::shared_ptr<TButton> TScrollBar::DownButton() { return Menu ? Menu->FindButton(DownName) : nullptr; }

int TScrollBar::SetArrows(const TString& upName, const TString& downName, int clickMs) {
  UpName = upName;
  DownName = downName;
  Menu = TMenu::Create(u"buttonMO", u"buttonclick", 0, 0, 0);
  std::shared_ptr<TButton> up = Menu->AddQuickAuto(upName, u"");
  std::shared_ptr<TButton> down = Menu->AddQuickAuto(downName, u"");
  for (const auto& b : {up, down}) {
    b->ClickDisabled = 0;
    b->MouseClickDuration = Game->CalcAnimLength(clickMs);
    b->ClickWhenDown = 1;
    b->SetupMouseRepeat(400, 100);
  }
  const int sw = Slider ? Slider->w : 0, sh = Slider ? Slider->h : 0;
  // The arrows sit just outside the track's two ends, centred across the slider: a slider 20 wide
  // and a button 30 wide give an offset of -5.
  if (Vertical) {
    up->MoveTo(X + float((sw - up->w) / 2), Y - float(up->h));
    down->MoveTo(X + float((sw - down->w) / 2), Y + float(Size));
  } else {
    up->MoveTo(X - float(up->w), Y + float((sh - up->h) / 2));
    down->MoveTo(X + float(Size), Y + float((sh - down->h) / 2));
  }
  Menu->CalcCoords();
  Menu->StoreOriginalCoords();
  DisableButtons();
  return 0;
}

int TScrollBar::SetBackground(const std::shared_ptr<TGameImage>& picture, float x, float y) {
  Background = picture;
  BackgroundX = x;
  BackgroundY = y;
  return 0;
}

int TScrollBar::SetCoords(float x, float y) {
  // Background and arrows hold absolute coordinates, so they are shifted by the difference. The
  // slider needs no shift because it is placed from X and Y whenever it is drawn or tested.
  const float dx = x - X, dy = y - Y;
  X = x;
  Y = y;
  BackgroundX += dx;
  BackgroundY += dy;
  if (Menu) {
    for (auto& b : *Menu) b->MoveBy(dx, dy);
    Menu->CalcCoords();
    Menu->StoreOriginalCoords();
  }
  return 0;
}

// Moves only the slider; ValuePrecise and Value stay as they are. With Travel 180 and ValueMax 10,
// v = 5 gives pixel 90. v is not clamped here, so it must already lie in the range.
int TScrollBar::SliderSetPosition(double v) {
  if (ValueMax == 0) {
    SliderPosition = 0;
  } else {
    SliderPosition = RoundToInt(float(v * double(Travel()) / ValueMax));
  }
  return 0;
}

int TScrollBar::ValueCalc() {
  // A track no longer than the slider has no travel and only the value 0.
  if (ValueMax == 0 || Travel() <= 0) {
    ValuePrecise = 0;
  } else {
    // The inverse of SliderSetPosition: pixel 90 / (180 / 10) = 5.
    ValuePrecise = double(SliderPosition) / (double(Travel()) / ValueMax);
  }
  return ValueRound();
}

int TScrollBar::ValueRound() {
  Value = RoundToInt(float(ValuePrecise));
  return 0;
}

int TScrollBar::DisableButtons() {
  std::shared_ptr<TButton> up = UpButton(), down = DownButton();
  // Only a button that has a disabled picture is switched off. Others stay enabled, and the range
  // checks in Manage keep them from stepping past the ends.
  if (up && up->ImageDisabled) up->Disabled = ValuePrecise <= 0 ? 1 : 0;
  if (down && down->ImageDisabled) down->Disabled = ValuePrecise >= ValueMax ? 1 : 0;
  return 0;
}

int TScrollBar::Manage() {
  if (Menu) {
    Menu->Manage(0, 0);
    bool stepped = false;
    if (Menu->Clicked(UpName) && ValuePrecise > 0) {
      // A step larger than what is left stops at the end: 0.4 less a step of 1 gives 0.
      ValuePrecise = std::max(0.0, ValuePrecise - ValueStep);
      stepped = true;
    }
    if (Menu->Clicked(DownName) && ValuePrecise < ValueMax) {
      ValuePrecise = std::min(ValueMax, ValuePrecise + ValueStep);
      stepped = true;
    }
    if (stepped) {
      ValueRound();
      SliderSetPosition(ValuePrecise);
      DisableButtons();
    }
  }

  // From 0.5, at the default speed, the glow is gone after a total Delta of 25.
  if (SliderGlow > 0) SliderGlow = std::max(0.0f, SliderGlow - GlowSpeed * Delta);

  const int mx = Game->Mouse->x, my = Game->Mouse->y;
  const int along = Vertical ? my : mx;
  const float trackStart = Vertical ? Y : X;
  const float sliderStart = trackStart + float(SliderPosition);
  const int sw = Slider ? Slider->w : 0, sh = Slider ? Slider->h : 0;
  const float sx = Vertical ? X : sliderStart, sy = Vertical ? sliderStart : Y;
  // The slider's left and top edges count as inside, its right and bottom edges do not.
  const bool over =
      Slider && sx <= float(mx) && float(mx) < sx + float(sw) && sy <= float(my) && float(my) < sy + float(sh);
  if (FixedGlowOnMO && over) SliderGlow = GlowMax;

  if (Game->Mouse->GetMb() == 0) {
    SliderSelected = 0;
  } else if (SliderSelected) {
    SliderPosition = int(float(along) - trackStart - float(SliderOffset));
    // The outer max comes last in effect, so a negative Travel still gives position 0.
    SliderPosition = std::max(0, std::min(SliderPosition, Travel()));
    ValueCalc();
    DisableButtons();
  } else if (over) {
    SliderSelected = 1;
    // Remembers where the slider was gripped so that it does not jump: pointer 150 and slider
    // start 144 give 6, which the next tick subtracts again.
    SliderOffset = int(float(along) - sliderStart);
  }
  if (SliderSelected) SliderGlow = GlowMax;
  return 0;
}

int TScrollBar::Draw() {
  if (Background) Background->Draw(BackgroundX, BackgroundY, 0, nullptr);
  if (Menu) Menu->Draw(0, 0);
  if (!Slider) return 0;
  const float sx = Vertical ? X : X + float(SliderPosition);
  const float sy = Vertical ? Y + float(SliderPosition) : Y;
  platform::SetBlendMode(platform::BLEND_ALPHA);
  platform::SetScale(Scale, Scale);
  Slider->Draw(sx, sy, 0, nullptr);
  if (SliderGlow > 0) {
    // The glow is the same picture drawn again as light, with SliderGlow as its strength. Blend
    // mode and alpha are then put back for whatever is drawn next.
    platform::SetBlendMode(platform::BLEND_LIGHT);
    platform::SetAlpha(SliderGlow);
    Slider->Draw(sx, sy, 0, nullptr);
    platform::SetBlendMode(platform::BLEND_ALPHA);
    platform::SetAlpha(1.0f);
  }
  platform::SetScale(1.0f, 1.0f);
  return 0;
}

int TScrollBar::Kill() {
  Background.reset();
  Slider.reset();
  if (Menu) Menu->Kill();
  Menu.reset();
  return 0;
}
