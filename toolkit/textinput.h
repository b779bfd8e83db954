// TTextInput, the one-line text entry field: one typed character a tick from
// the framework's character queue, filtered (banned characters, printable
// range, digits only, length in characters and pixels), Backspace, Enter and
// Escape, a typing sound, a blinking "_" cursor and placeholder dots. While it
// takes typing the framework's hot keys are blocked (Game->BlockKeys). Also
// TTextCursor, a small printer of successive text lines.
// Depends on core (game, keys, channels, sounds, input flushing), platform
// drawing and fonts, and the toolkit's colours, shadows and text drawing.
#pragma once

#include <memory>

#include "platform/font.h"
#include "platform/string.h"

class TColor;
class TShadow;
class TBitmapFont;
class TGameSound;

// s with its first character upper-cased (ASCII and Latin-1 letters); a
// character whose upper case lies above code 255 (such as "ÿ" or "µ") is left
// as it is, so that a name stays within the 8-bit range it is stored in.
TString UpperCaseFirstChar(const TString& s);

class TTextInput {
 public:
  TTextInput();
  virtual ~TTextInput() = default;

  TString Text;
  int MaxLength = 10;
  int MaxPixelWidth = 0;  // 0: no limit
  int CurrentChar = 0;    // 1-based place of the next character
  int Active = 0;
  int Done = 0;
  int ForceDraw = 0;  // drawn even when not active
  int X = 0, Y = 0;
  std::shared_ptr<TColor> TextCol;
  std::shared_ptr<TShadow> TextShadow;  // none: no shadow
  std::shared_ptr<TColor> DotCol;
  std::shared_ptr<TColor> CursorCol;
  int CursorYOffset = 0;
  std::shared_ptr<platform::TFontFace> Font;
  // Held for owners; text is measured and drawn with Font, as labels do.
  std::shared_ptr<TBitmapFont> BitmapFont;
  int DrawDots = 0;
  int DrawUnderscore = 1;
  float CursorFlashCounter = 0;
  int CursorFlashSpeed = 0;  // ticks per blink phase
  int CursorOn = 1;
  int AllowEscToAbort = 1;
  int AllowNull = 1;  // Enter accepts an empty or blank text
  TString BannedChars;
  int AllowEuropeanChars = 0;  // codes 127..175 too
  int AllowExtendedChars = 0;  // every code from 32 up
  int NumbersOnly = 0;
  std::shared_ptr<TGameSound> TypingSound;
  int PlayTypingSoundOnEnter = 1;
  float OffsetX = 0, OffsetY = 0;
  int ClearTextOnEscape = 0;
  int UppercaseFirstCharAsTyped = 0;
  // Highest character code accepted; 0: no such limit. A file-name-safe field
  // takes nothing above 255, the range its text is stored in.
  int MaxCharCode = 0;
  // 1 once a character was refused for MaxPixelWidth: the field is full and
  // takes no narrower one after it until a Backspace, so that what is kept
  // is always what was typed, cut at the end.
  int WidthFull = 0;

  // Active right away (see Reset).
  virtual int Init(const std::shared_ptr<platform::TFontFace>& font, const TString& text, int x, int y,
                   const std::shared_ptr<TBitmapFont>& bitmapFont);
  // Takes typing again, keeping the text: hot keys blocked, keys flushed.
  virtual int Reset();
  virtual int SetCursorFlashSpeed(int ms);
  // 0 while typing or inactive, 1 when Enter accepted the text, -1 when
  // Escape aborted it.
  virtual int Manage();
  virtual int PlayTypingSound();
  // Bans the characters a file name may not hold; callers may append more.
  virtual int MakeCharsFileNameSafe();
  // Ends typing: inactive, done, hot keys free, all input flushed.
  virtual int Finish();
  // Pixel width of Text + s.
  virtual int GetWidth(const TString& s);
  virtual int Draw();

 private:
  void DrawPart(const TString& s, float x, float y, const std::shared_ptr<TColor>& colour);
};

class TTextCursor {
 public:
  virtual ~TTextCursor() = default;

  int x = 0, y = 0;
  int linegap = 20;
  int Shadow = 0;

  virtual int Init(int x, int y, int linegap);
  virtual int NewLine();
  virtual int Output(const TString& s);
  virtual int OutputNL(const TString& s);
};
