// TListBox: a list of strings in a framed box with a highlighted selection,
// the selected text, double clicks, arrow-key movement with auto-repeat,
// locked lines in their own colour and an optional scroll bar. A managed list
// box takes the tick's mouse hits wherever the pointer is. Depends on core
// (game, sounds, channels, keys, pointer, timing) and the toolkit's font,
// colours, boxes and scroll bar.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio.h"
#include "platform/list.h"
#include "platform/string.h"

class TFont;
class TBox;
class TColor;
class TGameImage;
class TGameSound;
class TScrollBar;
class TKeyRepeat;
class TShadow;
class TBitmapFont;
namespace platform {
class TFontFace;
}

using TStringList = TList<std::shared_ptr<TString>>;

class TListBox {
 public:
  virtual ~TListBox() = default;

  std::shared_ptr<TFont> Font;
  int DrawBox = 1;
  std::shared_ptr<TBox> Box;
  std::shared_ptr<TGameImage> Background;
  int BackgroundOffsetX = 0, BackgroundOffsetY = 0;
  int TextBorder = 10;
  int Gap = 5;
  int LineYOffset = 0;
  int LineHeight = 0;
  int Centred = 0;
  // A null element reads as an empty line.
  std::shared_ptr<TStringList> Strings;
  int Index = -1;
  int TopIndex = 0;
  TString Value;
  std::shared_ptr<TColor> HighlightCol;
  int HighlightUnder = 1;
  int HighlightTopBorder = 0, HighlightBottomBorder = 0;
  int DoubleClicked = -1;
  float DoubleClickTime = 100.0f;  // ticks
  float DoubleClickCounter = 0;    // ticks
  int Limit = 0;                   // most visible lines; 0 = all
  int RoundHeight = 1;
  int DisplayLines = 0;
  std::shared_ptr<TGameSound> ClickSound;
  std::shared_ptr<platform::TChannel> ClickChannel;  // only without the game's channel pool
  int NoShadowOnHighlighted = 0;
  int ArrowKeysMoveHighlight = 1;
  // Per line: non-zero draws it in LockedColor.
  std::vector<int> LockedArray;
  std::shared_ptr<TColor> LockedColor;
  std::shared_ptr<TScrollBar> ScrollBar;
  float Scale = 1.0f;
  float FontScale = 1.0f;
  double OldScale = 0;
  std::shared_ptr<TKeyRepeat> UpKeyRepeat, DownKeyRepeat;
  int RoundTextX = 1, RoundTextY = 1;

  // first only matches the default text border and changes nothing.
  static std::shared_ptr<TListBox> Create(int first, int gap, int centred, int drawBox, int doubleClickMs);
  virtual int CalcLineHeight();
  virtual int ClearIndex();
  virtual int Draw();
  virtual int DrawHighlight();
  // The double-clicked line (-1 none), which is then forgotten.
  virtual int GetDoubleClicked();
  virtual int GetIndexY();
  // One past the last visible line.
  virtual int GetTempLimit();
  virtual int Init(int first, int gap, int centred, int drawBox, int doubleClickMs);
  virtual int Kill();
  virtual int Manage();
  virtual int PlayClick();
  virtual int SetClickSound(const std::shared_ptr<TGameSound>& sound);
  virtual int SetCoords(float x, float y, float w, float h);
  virtual int SetIndex(int i);
  virtual int SetTopIndex(int t);
  virtual int SetupBox(const std::shared_ptr<TColor>& color);
  virtual int SetupFont(const std::shared_ptr<platform::TFontFace>& imageFont, const std::shared_ptr<TColor>& color,
                        const std::shared_ptr<TShadow>& shadow, const std::shared_ptr<TBitmapFont>& bitmapFont,
                        const std::shared_ptr<TColor>& inverseColor);

 protected:
  int LineCount() const;
  TString LineText(int i) const;
  bool LineLocked(int i) const;
};
