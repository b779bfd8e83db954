// TTextInput: typing, filtering, the cursor blink and drawing; TTextCursor.
// Depends on core (game, keys, channels, sounds, input flushing), platform
// drawing and fonts, and the toolkit's colours, shadows and text drawing.
#include "toolkit/textinput.h"

#include "core/color.h"
#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gamechannel.h"
#include "core/keys.h"
#include "core/systemhelpers.h"
#include "platform/draw.h"
#include "toolkit/font.h"
#include "toolkit/sprite.h"

namespace {

constexpr int kBackspace = 8, kEnter = 13, kEscape = 27;

// Upper case within the 8-bit range only.
char16_t UpperCaseChar(char16_t c) {
  if (c >= u'a' && c <= u'z') return char16_t(c - 32);
  // Latin-1 small letters sit 32 above their capitals, as 0xE9 does above 0xC9. 0xF7, the division
  // sign, is left out because subtracting 32 would turn it into the multiplication sign.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return char16_t(c - 32);
  return c;
}

// Codes up to 32 count as blank, so an empty string and one of bare spaces or control codes both
// return true.
bool IsBlank(const TString& s) {
  for (char16_t c : s) {
    if (c > 32) return false;
  }
  return true;
}

}  // namespace

TString UpperCaseFirstChar(const TString& s) {
  if (s.empty()) return s;
  TString r = s;
  r[0] = UpperCaseChar(r[0]);
  return r;
}

// ---- TTextInput ----

TTextInput::TTextInput()
    : TextCol(TColor::Create(0, 0, 0, 1.0f)),
      TextShadow(TShadow::Create(1.0f, 1.0f, 0.5f)),
      DotCol(std::make_shared<TColor>()),
      CursorCol(std::make_shared<TColor>()) {}

int TTextInput::Init(const std::shared_ptr<platform::TFontFace>& font, const TString& text, int x, int y,
                     const std::shared_ptr<TBitmapFont>& bitmapFont) {
  Font = font;
  BitmapFont = bitmapFont;
  Text = text;
  // Keeps CurrentChar one past the text length, which Backspace and the length check rely on. A
  // preset text is not cut: with MaxLength 10 and 12 characters this is 13, and typing is refused
  // until three are deleted.
  CurrentChar = int(Text.size()) + 1;
  WidthFull = 0;
  X = x;
  Y = y;
  if (!TextCol) TextCol = std::make_shared<TColor>();
  if (!DotCol) DotCol = std::make_shared<TColor>();
  if (!CursorCol) CursorCol = std::make_shared<TColor>();
  TextCol->Set(255, 255, 255, 1.0f);
  DotCol->Set(150, 150, 150, 1.0f);
  CursorCol->Set(0, 255, 255, 1.0f);
  SetCursorFlashSpeed(250);
  return Reset();
}

int TTextInput::Reset() {
  Active = 1;
  Done = 0;
  Game->BlockKeys = 1;
  FlushKeysOwn();
  return 0;
}

int TTextInput::Finish() {
  Active = 0;
  Done = 1;
  Game->BlockKeys = 0;
  FlushInput();
  return 0;
}

int TTextInput::SetCursorFlashSpeed(int ms) {
  // Whole ticks, rounded down; a result of 0 makes the cursor flip on every active tick that
  // reaches the blink code.
  CursorFlashSpeed = int(Game->CalcAnimLength(ms));
  CursorFlashCounter = 0;
  CursorOn = 1;
  return 0;
}

int TTextInput::MakeCharsFileNameSafe() {
  // Replaces the whole list, so further characters must be appended after this call.
  BannedChars = u"\"|*\\/:;~?<>,+=%";
  MaxCharCode = 255;
  return 0;
}

int TTextInput::PlayTypingSound() {
  if (TypingSound && Game->Channels) Game->Channels->PlayGameSound(TypingSound, nullptr, 1.0f, 0);
  return 0;
}

int TTextInput::GetWidth(const TString& s) {
  if (Font) return Font->TextWidth(Text + s);
  return platform::TextWidth(Text + s);
}

// A refused character becomes 0 and falls through the later tests, so the blink at the end still
// advances. Backspace is handled before the digits filter, which would otherwise drop it.
int TTextInput::Manage() {
  if (Active == 0) return 0;
  int c = GetCharOwn();
  if (c != 0 && BannedChars.find(char16_t(c)) != TString::npos) c = 0;
  if (MaxCharCode > 0 && c > MaxCharCode) c = 0;
  if (c == kBackspace) {
    if (CurrentChar > 1) {
      CurrentChar -= 1;
      PlayTypingSound();
      WidthFull = 0;
    }
    // "abc" has CurrentChar 4; it drops to 3 above and two characters stay. At 1 the text is
    // already empty and nothing changes.
    Text = Text.substr(0, size_t(CurrentChar - 1));
  }
  if (NumbersOnly != 0 && c != kEnter && !(c >= '0' && c <= '9')) c = 0;
  const bool acceptable = c >= 32 && (c <= 126 || (AllowEuropeanChars != 0 && c <= 175) || AllowExtendedChars == 1);
  if (acceptable) {
    TString ch(1, char16_t(c));
    if (UppercaseFirstCharAsTyped != 0 && CurrentChar == 1) ch = UpperCaseFirstChar(ch);
    if (CurrentChar <= MaxLength && WidthFull == 0) {
      if (MaxPixelWidth == 0 || GetWidth(ch) <= MaxPixelWidth) {
        Text += ch;
        CurrentChar += 1;
        PlayTypingSound();
      } else {
        WidthFull = 1;
      }
    }
  }
  if (c == kEnter) {
    if (PlayTypingSoundOnEnter != 0) PlayTypingSound();
    if (AllowNull != 0 || !IsBlank(Text)) {
      Finish();
      return 1;
    }
    // A refused blank entry leaves the field active, with waiting input dropped.
    FlushInput();
  }
  if (c == kEscape && AllowEscToAbort != 0) {
    if (ClearTextOnEscape != 0) {
      Text.clear();
      CurrentChar = 1;
      WidthFull = 0;
    }
    Finish();
    return -1;
  }
  CursorFlashCounter += 1.0f * Delta;
  if (CursorFlashCounter >= float(CursorFlashSpeed)) {
    CursorOn = CursorOn == 1 ? 0 : 1;
    CursorFlashCounter = 0;
  }
  return 0;
}

void TTextInput::DrawPart(const TString& s, float x, float y, const std::shared_ptr<TColor>& colour) {
  if (colour) colour->Apply();
  if (TextShadow) {
    TextShadow->ApplyToText();
    if (colour) TextAlpha = colour->Alpha;
    DrawTextLeft(s, x, y, 1, 0);
  } else {
    DrawTextLeft(s, x, y, 0, 0);
  }
}

int TTextInput::Draw() {
  if (Active == 0 && ForceDraw == 0) return 0;
  // The font must be current before the TextWidth calls below, which place the cursor and the
  // dots.
  if (Font) platform::SetCurrentFont(Font);
  const float tx = float(X) + OffsetX, ty = float(Y) + OffsetY;
  DrawPart(Text, tx, ty, TextCol);
  float cx = tx + float(platform::TextWidth(Text));
  int counted = int(Text.size());
  if (DrawUnderscore != 0 && counted < MaxLength) {
    if (CursorOn == 1) DrawPart(u"_", cx, ty + float(CursorYOffset), CursorCol);
    // The underscore's place is counted and stepped over in its dark phase too, so the dots do not
    // shift as it blinks. With "abc" and MaxLength 10, six dots follow.
    counted += 1;
    cx += float(platform::TextWidth(u"_"));
  }
  // The test also keeps the subtraction from going negative, which as a size_t would ask for a
  // huge string.
  if (DrawDots != 0 && MaxLength > counted) DrawPart(TString(size_t(MaxLength - counted), u'.'), cx, ty, DotCol);
  if (TextCol) {
    TextCol->Restore();
  } else {
    platform::SetColour(255, 255, 255);
    platform::SetAlpha(1.0f);
  }
  return 0;
}

// ---- TTextCursor ----

int TTextCursor::Init(int nx, int ny, int gap) {
  x = nx;
  y = ny;
  linegap = gap;
  return 0;
}

int TTextCursor::NewLine() {
  y += linegap;
  return 0;
}

// Leaves the position alone, so a second Output prints over the first unless NewLine comes
// between.
int TTextCursor::Output(const TString& s) {
  DrawTextLeft(s, float(x), float(y), Shadow, 0);
  return 0;
}

int TTextCursor::OutputNL(const TString& s) {
  Output(s);
  return NewLine();
}
