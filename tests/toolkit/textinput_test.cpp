// Text input: which typed characters are taken (banned, printable range,
// European and extended codes, digits only, the 8-bit limit of file-name-safe
// fields), length limits in characters and pixels (a character refused for
// its width filling the field until a Backspace), Backspace, Enter and
// Escape with the hot-key block and input flushing, one character a tick,
// upper-casing the first character, the cursor blink, and the drawn text with
// its cursor gap and placeholder dots.
#include "toolkit/textinput.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/color.h"
#include "core/gamechannel.h"
#include "core/gamesound.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/testing.h"
#include "support/screenfixture.h"
#include "toolkit/sprite.h"

namespace {

// The tests depend on this system font being installed; SetUp stops with a message when it is not.
const char16_t* const kFontPath = u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

using testsupport::CountingSound;

// Each test starts with an empty, active field at (100, 200) and a sound that counts its plays. A
// typed character is queued first and reaches the text only when Manage runs.
class TextInputTest : public testsupport::TScreenTest {
 protected:
  void SetUp() override {
    TScreenTest::SetUp();
    Game->Channels = TChannelArray::Create(4);
    font = platform::LoadFontFile(kFontPath, 20);
    ASSERT_TRUE(font) << "DejaVuSans missing";
    input = std::make_shared<TTextInput>();
    input->Init(font, u"", 100, 200, nullptr);
    sound = std::make_shared<CountingSound>();
    input->TypingSound = sound;
  }
  // Queues the characters and runs one tick per character.
  int Type(const TString& s) {
    // Returns the result of the last tick only, so a character that ends the input has to come
    // last in the string. An empty string runs no tick and gives 0.
    int r = 0;
    for (char16_t c : s) QueueCharOwn(c);
    for (size_t i = 0; i < s.size(); ++i) r = input->Manage();
    return r;
  }
  std::shared_ptr<platform::TFontFace> font;
  std::shared_ptr<TTextInput> input;
  std::shared_ptr<CountingSound> sound;
};

TEST_F(TextInputTest, InitStartsTypingWithTheHotKeysBlocked) {
  // A key hit from before Init must be gone afterwards, or it could act as a hot key or as input
  // later.
  HitKey(80);
  auto fresh = std::make_shared<TTextInput>();
  EXPECT_EQ(fresh->Active, 0);
  EXPECT_EQ(fresh->TextCol->R, 0);
  fresh->Init(font, u"Ann", 10, 20, nullptr);
  EXPECT_EQ(fresh->Active, 1);
  EXPECT_EQ(fresh->Done, 0);
  // CurrentChar is the place of the next character, counted from 1: three letters give 4, an empty
  // text gives 1.
  EXPECT_EQ(fresh->CurrentChar, 4);
  EXPECT_EQ(Game->BlockKeys, 1);
  EXPECT_EQ(KeyHits[80], 0);
  EXPECT_EQ(fresh->CursorFlashSpeed, 50);  // 250 ms at 5 ms a tick
  EXPECT_EQ(fresh->TextCol->R, 255);
  EXPECT_EQ(fresh->DotCol->G, 150);
  EXPECT_EQ(fresh->CursorCol->R, 0);
  EXPECT_EQ(fresh->CursorCol->B, 255);
  EXPECT_EQ(fresh->X, 10);
  EXPECT_EQ(fresh->Y, 20);
}

TEST_F(TextInputTest, CharactersTakenOrRefused) {
  struct Case {
    const char* what;
    int code;
    std::function<void(TTextInput&)> setup;
    bool taken;
  };
  auto none = [](TTextInput&) {};
  auto european = [](TTextInput& t) { t.AllowEuropeanChars = 1; };
  auto extended = [](TTextInput& t) { t.AllowExtendedChars = 1; };
  auto numbers = [](TTextInput& t) { t.NumbersOnly = 1; };
  // Extended characters are switched on as well, to show that the 8-bit limit of a file-name-safe
  // field still holds: 0xFF is taken, 0x141 is not.
  auto fileSafe = [](TTextInput& t) {
    t.MakeCharsFileNameSafe();
    t.AllowExtendedChars = 1;
  };
  // The codes sit on both sides of each limit: 31 and the blank at the bottom, 127 with and
  // without the European switch, 175 and 176 at the top of the European range.
  const Case cases[] = {
      {"letter", 'a', none, true},
      {"space", ' ', none, true},
      {"tilde", '~', none, true},
      {"control code", 31, none, false},
      {"tab", 9, none, false},
      {"DEL without switches", 127, none, false},
      {"DEL, European", 127, european, true},
      {"175, European", 175, european, true},
      {"176, European", 176, european, false},
      {"e acute, extended", 0xE9, extended, true},
      {"Euro sign, extended", 0x20AC, extended, true},
      {"digit, numbers only", '7', numbers, true},
      {"letter, numbers only", 'x', numbers, false},
      {"e acute, file-name safe", 0xE9, fileSafe, true},
      {"255, file-name safe", 0xFF, fileSafe, true},
      {"L with stroke, file-name safe", 0x141, fileSafe, false},
      {"surrogate, file-name safe", 0xD83D, fileSafe, false},
      {"letter, file-name safe", 'q', fileSafe, true},
  };
  for (const Case& c : cases) {
    // A new field for each case, since the switches would otherwise carry over to the next one.
    input = std::make_shared<TTextInput>();
    input->Init(font, u"", 0, 0, nullptr);
    input->TypingSound = sound;
    sound->plays = 0;
    c.setup(*input);
    Type(TString(1, char16_t(c.code)));
    EXPECT_EQ(input->Text.size(), c.taken ? 1u : 0u) << c.what;
    EXPECT_EQ(input->CurrentChar, c.taken ? 2 : 1) << c.what;
    EXPECT_EQ(sound->plays, c.taken ? 1 : 0) << c.what;
  }
}

TEST_F(TextInputTest, FileNameSafeFieldBansTheFifteenCharacters) {
  input->MakeCharsFileNameSafe();
  const TString banned = u"\"|*\\/:;~?<>,+=%";
  EXPECT_EQ(input->BannedChars, banned);
  // The list is a plain string that can be extended after the call. Refused characters make no
  // sound, so only the five of "a.b c" are counted.
  input->BannedChars += u"#";
  Type(banned + u"#a.b c");
  EXPECT_EQ(input->Text, u"a.b c");
  EXPECT_EQ(sound->plays, 5);
}

TEST_F(TextInputTest, LengthLimitsInCharactersAndPixels) {
  // Eleven letters against the default limit of ten: the last is dropped without a sound.
  Type(u"abcdefghijk");
  EXPECT_EQ(input->Text, u"abcdefghij");
  EXPECT_EQ(sound->plays, 10);

  input = std::make_shared<TTextInput>();
  input->Init(font, u"", 0, 0, nullptr);
  // Raised well out of the way, so that only the pixel width can refuse a character.
  input->MaxLength = 100;
  const int limit = font->TextWidth(u"iiii");
  // A text exactly as wide as the limit still fits; the "W" after it does not.
  input->MaxPixelWidth = limit;
  Type(u"iiiiW");
  EXPECT_EQ(input->Text, u"iiii");
}

TEST_F(TextInputTest, AWidthRefusalFillsTheFieldUntilABackspace) {
  // "m" no longer fits; the narrower "n" after it would, but taking it would
  // keep a name with a letter missing in its middle.
  input->MaxLength = 100;
  // One pixel short of the text with its "m", so the "m" is the first letter refused.
  input->MaxPixelWidth = font->TextWidth(u"Abcdefghijklm") - 1;
  // Without this the test would show nothing: the "n" has to be refused because the field is full,
  // not because of its own width.
  ASSERT_LE(font->TextWidth(u"Abcdefghijkln"), input->MaxPixelWidth);
  Type(u"Abcdefghijklmnop");
  EXPECT_EQ(input->Text, u"Abcdefghijkl");
  EXPECT_EQ(input->WidthFull, 1);
  EXPECT_EQ(sound->plays, 12);

  // The steps build on each other. In "lmi" the "l" fits, the "m" fills the field and the "i" is
  // then refused too. In the last step two Backspaces remove "l" and "k", and the "i" is taken
  // after the "j".
  struct Step {
    const char16_t* typed;
    const char16_t* text;
    int full;
  } steps[] = {
      {u"i", u"Abcdefghijkl", 1},
      {u"\b", u"Abcdefghijk", 0},  // room again
      {u"lmi", u"Abcdefghijkl", 1},
      {u"\b\bi", u"Abcdefghiji", 0},  // a narrow one fits after Backspace
  };
  for (const Step& s : steps) {
    Type(s.typed);
    EXPECT_EQ(input->Text, s.text) << platform::ToUtf8(s.typed);
    EXPECT_EQ(input->WidthFull, s.full) << platform::ToUtf8(s.typed);
  }

  // A new start text is a field with room.
  Type(u"WW");
  ASSERT_EQ(input->WidthFull, 1);
  // Init has to clear WidthFull, or the new text would refuse everything until a Backspace.
  input->Init(font, u"", 0, 0, nullptr);
  input->MaxPixelWidth = font->TextWidth(u"ii");
  Type(u"ii");
  EXPECT_EQ(input->Text, u"ii");
}

TEST_F(TextInputTest, Backspace) {
  // Backspace in an empty field does nothing: no sound, and CurrentChar does not fall below 1.
  Type(u"\b");
  EXPECT_EQ(input->Text, u"");
  EXPECT_EQ(input->CurrentChar, 1);
  EXPECT_EQ(sound->plays, 0);
  Type(u"abc\b");
  EXPECT_EQ(input->Text, u"ab");
  EXPECT_EQ(input->CurrentChar, 3);
  // Three letters and one Backspace that removed something.
  EXPECT_EQ(sound->plays, 4);
  Type(u"\b\b\bz");
  EXPECT_EQ(input->Text, u"z");
}

TEST_F(TextInputTest, EnterAcceptsUnlessTheTextIsBlankAndNullIsRefused) {
  // With AllowNull off, a text of blanks alone counts as empty. Enter is then refused: Manage
  // returns 0 and the field stays active with the hot keys blocked, yet the key sounds and the
  // input is flushed.
  input->AllowNull = 0;
  HitKey(13);
  EXPECT_EQ(Type(u"  \r"), 0);
  EXPECT_EQ(input->Active, 1);
  EXPECT_EQ(input->Done, 0);
  EXPECT_EQ(sound->plays, 3);  // two blanks and the Enter
  EXPECT_EQ(KeyHits[13], 0);   // input flushed
  EXPECT_EQ(Game->BlockKeys, 1);

  QueueCharOwn('x');
  QueueCharOwn('\r');
  // A mouse click waiting at the moment of Enter has to be flushed with the keys, so that it does
  // not reach whatever takes over from the field.
  Game->Mouse->h1 = 1;
  Game->Mouse->CalcButtonTotals();
  // The first tick takes the "x", the second the Enter. The leading blanks stay in the accepted
  // text.
  input->Manage();
  EXPECT_EQ(input->Manage(), 1);
  EXPECT_EQ(input->Text, u"  x");
  EXPECT_EQ(input->Active, 0);
  EXPECT_EQ(input->Done, 1);
  EXPECT_EQ(Game->BlockKeys, 0);
  EXPECT_EQ(Game->Mouse->mh, 0);
  EXPECT_EQ(input->Manage(), 0);  // inactive

  auto quiet = std::make_shared<TTextInput>();
  quiet->Init(font, u"", 0, 0, nullptr);
  quiet->TypingSound = sound;
  quiet->PlayTypingSoundOnEnter = 0;
  sound->plays = 0;
  QueueCharOwn('\r');
  EXPECT_EQ(quiet->Manage(), 1);  // an empty text is accepted by default
  EXPECT_EQ(sound->plays, 0);
}

TEST_F(TextInputTest, EscapeAborts) {
  Type(u"Bob");
  // Escape sets Done just as Enter does, so only the result tells them apart: -1 for Escape, 1 for
  // Enter. The text is kept unless ClearTextOnEscape is set.
  EXPECT_EQ(Type(u"\x1b"), -1);
  EXPECT_EQ(input->Text, u"Bob");
  EXPECT_EQ(input->Done, 1);
  EXPECT_EQ(Game->BlockKeys, 0);

  // Reset opens the finished field again and blocks the hot keys once more.
  input->Reset();
  EXPECT_EQ(Game->BlockKeys, 1);
  input->ClearTextOnEscape = 1;
  EXPECT_EQ(Type(u"\x1b"), -1);
  EXPECT_EQ(input->Text, u"");
  input->Reset();
  // After Escape has emptied the text, typing and one Backspace too many must still leave a
  // consistent field.
  Type(u"x\b\b");
  EXPECT_EQ(input->Text, u"");

  input->Reset();
  input->AllowEscToAbort = 0;
  EXPECT_EQ(Type(u"\x1b"), 0);
  EXPECT_EQ(input->Active, 1);
}

TEST_F(TextInputTest, OneCharacterATick) {
  QueueCharOwn('a');
  QueueCharOwn('b');
  input->Manage();
  EXPECT_EQ(input->Text, u"a");
  input->Manage();
  EXPECT_EQ(input->Text, u"ab");
  // With the queue empty a tick changes nothing.
  input->Manage();
  EXPECT_EQ(input->Text, u"ab");
}

TEST_F(TextInputTest, FirstCharacterUpperCasedAsTyped) {
  input->UppercaseFirstCharAsTyped = 1;
  input->AllowExtendedChars = 1;
  Type(u"bob");
  EXPECT_EQ(input->Text, u"Bob");
  // The rule applies whenever the field is empty, not just to the first character after Init.
  Type(u"\b\b\bann");
  EXPECT_EQ(input->Text, u"Ann");
  Type(u"\b\b\b\u00e9mile");
  EXPECT_EQ(input->Text, u"\u00c9mile");
  // Upper cases outside the 8-bit range are not used.
  Type(u"\b\b\b\b\b\u00ffves");
  EXPECT_EQ(input->Text, u"\u00ffves");
}

TEST_F(TextInputTest, UpperCaseFirstChar) {
  // Within 8 bits a lower-case letter lies 0x20 above its capital, as 0xE0 does above 0xC0. The
  // division sign 0xF7 lies in that range but is no letter, and the micro sign, sharp s and y with
  // diaeresis have no 8-bit capital, so they stay as they are. So does 0x142, which is itself
  // beyond 8 bits.
  const struct {
    TString in, out;
  } cases[] = {
      {u"", u""},
      {u"anna", u"Anna"},
      {u"Anna", u"Anna"},
      {u" anna", u" anna"},
      {u"1a", u"1a"},
      {u"\u00e0b", u"\u00c0b"},
      {u"\u00f7", u"\u00f7"},
      {u"\u00b5x", u"\u00b5x"},
      {u"\u00df", u"\u00df"},
      {u"\u00ff", u"\u00ff"},
      {u"\u0142", u"\u0142"},
  };
  for (const auto& c : cases) EXPECT_EQ(UpperCaseFirstChar(c.in), c.out) << platform::ToUtf8(c.in);
}

TEST_F(TextInputTest, CursorBlinksEveryFlashPeriod) {
  input->SetCursorFlashSpeed(100);  // 20 ticks
  // The cursor starts switched on and must change on tick 20, not before.
  for (int i = 0; i < 19; ++i) input->Manage();
  EXPECT_EQ(input->CursorOn, 1);
  input->Manage();
  EXPECT_EQ(input->CursorOn, 0);
  EXPECT_EQ(input->CursorFlashCounter, 0.0f);
  // The counter advances by Delta, so at half speed the same period takes 40 ticks.
  Delta = 0.5f;
  for (int i = 0; i < 39; ++i) input->Manage();
  EXPECT_EQ(input->CursorOn, 0);
  input->Manage();
  EXPECT_EQ(input->CursorOn, 1);
}

// Text, cursor and dots each get a pure colour on black and the shadow is removed, so a pixel's
// colour tells which part drew it.
class TextInputDrawTest : public TextInputTest {
 protected:
  void SetUp() override {
    TextInputTest::SetUp();
    OpenTestDisplay();
    input->MaxLength = 8;
    input->TextShadow.reset();
    input->TextCol->Set(255, 0, 0, 1.0f);
    input->CursorCol->Set(0, 255, 0, 1.0f);
    input->DotCol->Set(0, 0, 255, 1.0f);
    input->DrawDots = 1;
  }
  // Rightmost column of the rows y0..y1 that holds a pixel of the colour; -1: none.
  static int RightmostColumn(uint32_t argb, int y0, int y1) {
    auto frame = platform::test::ReadBackBuffer(0, 0, 800, 600);
    for (int x = 799; x >= 0; --x) {
      for (int y = y0; y < y1; ++y) {
        // Only the exact colour counts, so the blended edge pixels of smoothed glyphs are passed
        // over.
        if (frame->Pixel(x, y) == argb) return x;
      }
    }
    return -1;
  }
  // The upper bounds x1 and y1 are not included, so neighbouring ranges such as text and cursor
  // share no column.
  static bool AnyInColumns(uint32_t argb, int x0, int x1, int y0, int y1) {
    auto frame = platform::test::ReadBackBuffer(0, 0, 800, 600);
    for (int x = x0; x < x1; ++x) {
      for (int y = y0; y < y1; ++y) {
        if (frame->Pixel(x, y) == argb) return true;
      }
    }
    return false;
  }
  void Render() {
    platform::SetClearColour(0, 0, 0);
    platform::Clear();
    input->Draw();
  }
};

TEST_F(TextInputDrawTest, TextCursorAndDotsFillTheLength) {
  Type(u"ab");
  const int lh = font->LineHeight();
  const int textEnd = 100 + font->TextWidth(u"ab");
  const int cursorEnd = textEnd + font->TextWidth(u"_");
  Render();
  // The line's glyphs, descenders and the underscore among them, lie within
  // two line heights of its top.
  EXPECT_TRUE(AnyInColumns(0xFFFF0000u, 100, textEnd, 200, 200 + 2 * lh));
  EXPECT_TRUE(AnyInColumns(0xFF00FF00u, textEnd, cursorEnd, 200, 200 + 2 * lh));
  // Five dots after text and cursor: 2 + 1 + 5 = 8 places.
  const int dotsRight = RightmostColumn(0xFF0000FFu, 200, 200 + 2 * lh);
  // The two bounds together prove the number of dots: the last one ends beyond the fourth place
  // and before the end of the fifth.
  EXPECT_LT(dotsRight, cursorEnd + font->TextWidth(u"....."));
  EXPECT_GE(dotsRight, cursorEnd + font->TextWidth(u"...."));

  // The blinking cursor leaves its gap; the dots stay where they were.
  input->CursorOn = 0;
  Render();
  EXPECT_FALSE(AnyInColumns(0xFF00FF00u, 0, 800, 200, 200 + lh));
  EXPECT_EQ(RightmostColumn(0xFF0000FFu, 200, 200 + lh), dotsRight);

  // A full field has neither cursor nor dots.
  Type(u"cdefgh");
  // Switched on again so that the missing cursor can come only from the full field, not from the
  // blink.
  input->CursorOn = 1;
  Render();
  EXPECT_FALSE(AnyInColumns(0xFF00FF00u, 0, 800, 200, 200 + lh));
  EXPECT_FALSE(AnyInColumns(0xFF0000FFu, 0, 800, 200, 200 + lh));
  EXPECT_EQ(platform::GetAlpha(), 1.0f);
  int r, g, b;
  platform::GetColour(r, g, b);
  EXPECT_EQ(r + g + b, 3 * 255);
}

TEST_F(TextInputDrawTest, OffsetMovesEverythingAndOnlyActiveOrForcedFieldsDraw) {
  Type(u"ab");
  const int lh = font->LineHeight();
  Render();
  const int dotsRight = RightmostColumn(0xFF0000FFu, 200, 200 + lh);
  input->OffsetX = 40;
  input->OffsetY = 100;
  Render();
  EXPECT_FALSE(AnyInColumns(0xFFFF0000u, 0, 800, 200, 200 + lh));
  // The text now starts at 100 + 40 and 200 + 100; ten columns are enough to find its first
  // letter.
  EXPECT_TRUE(AnyInColumns(0xFFFF0000u, 140, 150, 300, 300 + lh));
  EXPECT_EQ(RightmostColumn(0xFF0000FFu, 300, 300 + lh), dotsRight + 40);

  // Finish makes the field inactive, and Draw then shows nothing. ForceDraw shows the text all the
  // same, without starting the input again.
  input->Finish();
  Render();
  EXPECT_FALSE(AnyInColumns(0xFFFF0000u, 0, 800, 300, 300 + lh));
  input->ForceDraw = 1;
  Render();
  EXPECT_TRUE(AnyInColumns(0xFFFF0000u, 140, 150, 300, 300 + lh));
}

}  // namespace
