// TListBox: set-up, selection and scrolling, the per-tick click, double-click
// and arrow-key handling, and drawing of the box, lines and highlight.
// Depends on core (game, sounds, channels, keys, pointer, timing, helpers),
// platform drawing and audio, and the toolkit's font, colours, boxes and
// scroll bar.
#include "toolkit/listbox.h"

#include <cmath>

#include "core/color.h"
#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gamechannel.h"
#include "core/gameimage.h"
#include "core/gamesound.h"
#include "core/mousepointer.h"
#include "core/systeminfo.h"
#include "platform/draw.h"
#include "toolkit/button.h"
#include "toolkit/font.h"
#include "toolkit/menu.h"
#include "toolkit/scrollbar.h"
#include "toolkit/shapes.h"
#include "toolkit/sprite.h"

// Runs a scrolling selection list whose shared state is Index (the selected line) and TopIndex
// (the first line shown). Manage turns mouse hits and arrow keys into SetIndex calls, which
// refresh Value, scroll the selection into view and pass the new top to the scroll bar. Manage and
// both drawing methods take the end of the visible range from GetTempLimit, so hits and pictures
// agree. Set the box height before SetupFont, because the line count is worked out from it there.
std::shared_ptr<TListBox> TListBox::Create(int first, int gap, int centred, int drawBox, int doubleClickMs) {
  auto l = std::make_shared<TListBox>();
  l->Init(first, gap, centred, drawBox, doubleClickMs);
  return l;
}

int TListBox::Init(int /*first*/, int gap, int centred, int drawBox, int doubleClickMs) {
  Gap = gap;
  Centred = centred;
  DrawBox = drawBox;
  Font = TFont::Create(nullptr, TColor::Create(255, 255, 255, 1.0f), nullptr, 0, nullptr, nullptr, u"");
  Box = TBox::Create(0, 0, 0, 0, TColor::Create(0, 0, 0, 1.0f));
  HighlightCol = TColor::Create(0, 0, 150, 1.0f);
  Strings = std::make_shared<TStringList>();
  DoubleClickTime = Game->CalcAnimLength(doubleClickMs);
  UpKeyRepeat = TKeyRepeat::Create(400, 100);
  DownKeyRepeat = TKeyRepeat::Create(400, 100);
  // PlayClick and Kill make the same choice: the game's channels when there are any, otherwise
  // this channel owned by the list box.
  if (!Game->Channels) ClickChannel = platform::NewChannel();
  return 0;
}

int TListBox::LineCount() const { return Strings ? Strings->Count() : 0; }

TString TListBox::LineText(int i) const {
  if (!Strings) return TString();
  std::shared_ptr<TString> s = Strings->At(i);
  return s ? *s : TString();
}

bool TListBox::LineLocked(int i) const {
  return i >= 0 && size_t(i) < LockedArray.size() && LockedArray[size_t(i)] != 0;
}

int TListBox::SetupFont(const std::shared_ptr<platform::TFontFace>& imageFont, const std::shared_ptr<TColor>& color,
                        const std::shared_ptr<TShadow>& shadow, const std::shared_ptr<TBitmapFont>& bitmapFont,
                        const std::shared_ptr<TColor>& inverseColor) {
  Font->Init(imageFont, color, shadow, 0, bitmapFont, inverseColor, u"");
  CalcLineHeight();
  // Text is drawn with the image font, which keeps no scale of its own.
  if (bitmapFont) OldScale = 1.0;
  return 0;
}

int TListBox::SetupBox(const std::shared_ptr<TColor>& color) {
  Box->Color = color;
  return 0;
}

int TListBox::SetCoords(float x, float y, float w, float h) {
  Box->X = x;
  Box->Y = y;
  Box->W = w;
  Box->H = h;
  return 0;
}

// Needs calling again after the box height, font or Gap changes, as SetCoords does not do it. With
// a font height of 20 and Gap 5 a line is 30 high; a box 100 high is then cut to 90 when
// RoundHeight is 1 and shows 3 lines. A line height of 0 or less stops here, before the division.
int TListBox::CalcLineHeight() {
  LineHeight = RoundToInt(Font->CalcHeight()) + 2 * Gap;
  if (LineHeight <= 0) {
    DisplayLines = 0;
    return 0;
  }
  if (RoundHeight == 1) Box->H = std::floor(Box->H / float(LineHeight)) * float(LineHeight);
  DisplayLines = int(Box->H / float(LineHeight));
  return 0;
}

int TListBox::SetClickSound(const std::shared_ptr<TGameSound>& sound) {
  ClickSound = sound;
  // Only a scroll bar already attached gets the sound for its two buttons, so attach it first.
  if (ScrollBar && ScrollBar->Menu) {
    for (const auto& b : {ScrollBar->UpButton(), ScrollBar->DownButton()}) {
      if (b) b->SoundClick2 = sound;
    }
  }
  return 0;
}

int TListBox::PlayClick() {
  if (!ClickSound) return 0;
  if (Game->Channels) {
    Game->Channels->PlayGameSound(ClickSound, nullptr, 1.0f, 0);
  } else if (ClickChannel) {
    ClickSound->PlayInChannel(ClickChannel, 0);
  }
  return 0;
}

int TListBox::SetIndex(int i) {
  Index = i;
  if (i == -1) {
    Value.clear();
  } else {
    Value = LineText(i);
    if (Index < TopIndex) TopIndex = Index;
    if (Limit > 0 && Index - Limit + 1 > TopIndex) TopIndex = Index - Limit + 1;
  }
  // Manage copies the bar's Value into TopIndex on each call, so the bar must learn the new top
  // here or the scroll would be undone.
  if (ScrollBar) {
    ScrollBar->SliderSetPosition(TopIndex);
    ScrollBar->ValueCalc();
    ScrollBar->DisableButtons();
  }
  return 0;
}

int TListBox::ClearIndex() {
  Index = -1;
  Value.clear();
  return 0;
}

int TListBox::SetTopIndex(int t) {
  TopIndex = t < 0 ? 0 : t;
  const int n = LineCount();
  // Stops the last page from running past the end: with 10 lines and Limit 4, asking for 8 gives
  // 6. A list shorter than Limit goes negative here and is put back to 0 below.
  if (TopIndex + Limit > n - 1) TopIndex = n - Limit;
  if (TopIndex < 0) TopIndex = 0;
  return 0;
}

int TListBox::GetTempLimit() {
  const int n = LineCount();
  // With 10 lines, Limit 4 and TopIndex 7 the page would end at 11, so the line count 10 is
  // returned instead.
  if (Limit != 0 && n >= TopIndex + Limit) return TopIndex + Limit;
  return n;
}

int TListBox::GetIndexY() {
  if (Index == -1) return 0;
  return int(Box->Y + float(Index - TopIndex) * float(LineHeight) * Scale);
}

int TListBox::GetDoubleClicked() {
  const int d = DoubleClicked;
  DoubleClicked = -1;
  return d;
}

int TListBox::Manage() {
  // The bar goes first, so that the hit test below uses the top line it has just set.
  if (ScrollBar) {
    ScrollBar->Manage();
    TopIndex = ScrollBar->Value;
  }

  if (Game->Mouse->GetMh(1)) {
    const float mx = float(Game->Mouse->x), my = float(Game->Mouse->y);
    const float lineH = float(LineHeight) * Scale;
    const int last = GetTempLimit();
    for (int i = TopIndex; i < last; ++i) {
      const float top = Box->Y + float(i - TopIndex) * lineH;
      if (!(Box->X <= mx && mx < Box->X + Box->W * Scale && top < my && my < top + lineH)) continue;
      // A second hit on the selected line before the counter runs out is a double click and makes
      // no sound; other hits play the click.
      if (DoubleClickCounter > 0 && Index == i) {
        DoubleClicked = i;
      } else {
        PlayClick();
      }
      SetIndex(i);
      // A double click not yet fetched with GetDoubleClicked keeps the counter at 0, so no further
      // one can begin until it is fetched.
      DoubleClickCounter = DoubleClicked == -1 ? DoubleClickTime : 0.0f;
      break;
    }
  }

  if (ArrowKeysMoveHighlight != 0) {
    if (UpKeyRepeat->GetKey(38) && Index > 0) {
      PlayClick();
      SetIndex(Index - 1);
    }
    if (DownKeyRepeat->GetKey(40) && Index < LineCount() - 1) {
      PlayClick();
      SetIndex(Index + 1);
    }
  }

  if (DoubleClickCounter > 0) DoubleClickCounter -= 1.0f * Delta;
  return 0;
}

int TListBox::DrawHighlight() {
  // A selection scrolled out of view draws nothing.
  if (Index < TopIndex || Index >= GetTempLimit() || !HighlightCol) return 0;
  HighlightCol->Apply();
  const float lineH = float(LineHeight) * Scale;
  platform::FillRect(Box->X, Box->Y + float(Index - TopIndex) * lineH + float(HighlightTopBorder), Box->W * Scale,
                     lineH - float(HighlightTopBorder) - float(HighlightBottomBorder));
  HighlightCol->Restore();
  return 0;
}

int TListBox::Draw() {
  if (Background) {
    Background->Draw(Box->X + float(BackgroundOffsetX), Box->Y + float(BackgroundOffsetY), 0, nullptr);
  }
  if (DrawBox) Box->Draw();

  float tx = Box->X + float(TextBorder) * Scale;
  float ty = Box->Y + float(Gap + LineYOffset) * Scale;
  int alignment = 0;
  if (Centred) {
    alignment = 1;
    tx = Box->X + Box->W / 2 * Scale;
  }

  if (HighlightUnder) DrawHighlight();
  // Comes after the highlight, which changes the drawing colour.
  Font->Apply();
  platform::SetScale(Scale, Scale);

  const float fontAlpha = Font->Color ? Font->Color->Alpha : 1.0f;
  const int last = GetTempLimit();
  for (int i = TopIndex; i < last; ++i) {
    const bool selected = i == Index;
    const bool locked = LineLocked(i) && LockedColor;
    // The inverse colour wins over the locked colour on a selected locked line, but the opacity
    // below is still that of LockedColor.
    if (selected && Font->InverseColor) {
      Font->InverseColor->Apply();
    } else if (locked) {
      LockedColor->Apply();
    }
    const float alpha = locked ? LockedColor->Alpha : fontAlpha;
    const int shadow = Font->Shadow && !(NoShadowOnHighlighted == 1 && selected) ? 1 : 0;
    if (shadow) {
      Font->Shadow->ApplyToText();
      // Shadowed text is drawn at TextAlpha rather than the current alpha, so the line's opacity
      // has to go there.
      TextAlpha = alpha;
    } else {
      platform::SetAlpha(alpha);
    }
    DrawTextAligned(LineText(i), tx, ty, shadow, alignment, 1);
    ty += float(LineHeight) * Scale;
    if (selected || locked) Font->Apply();
  }

  // DrawHighlight multiplies by Scale itself, so the drawing scale must be back at 1 before it
  // runs or the size would be applied twice.
  platform::SetScale(1.0f, 1.0f);
  platform::SetColour(255, 255, 255);
  platform::SetAlpha(1.0f);
  if (!HighlightUnder) DrawHighlight();
  if (ScrollBar) ScrollBar->Draw();
  return 0;
}

// Box and Font are null afterwards, and Draw, SetCoords and CalcLineHeight use them untested, so
// call none of these until Init has made new ones.
int TListBox::Kill() {
  if (Box) Box->Kill();
  Box.reset();
  if (Font) Font->Kill();
  Font.reset();
  if (Strings) Strings->Clear();
  Strings.reset();
  HighlightCol.reset();
  if (!Game->Channels) {
    if (ClickChannel) ClickChannel->Stop();
    ClickChannel.reset();
  }
  return 0;
}
