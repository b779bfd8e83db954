// Tests of platform/string.h: number text and the boundary conversions.
#include "platform/string.h"

#include <gtest/gtest.h>

#include <climits>

using namespace platform;

// Leading blanks are skipped, a sign may precede the $ (hex) or % (binary) prefix, and reading
// stops at the first character that does not fit. Without a digit the result is 0, as for "%2" and
// "- 5". Large values wrap to 32 bits: $FFFFFFFF is -1.
TEST(TextToInt, ReadsTheNumberRules) {
  struct {
    const char16_t* text;
    int value;
  } cases[] = {
      {u"$40", 64}, {u"%101", 5},  {u" 50", 50},       {u"50abc", 50},
      {u"-7", -7},  {u"abc", 0},   {u"", 0},           {u"+12", 12},
      {u"\t 3", 3}, {u"$ff", 255}, {u"$FFFFFFFF", -1}, {u"-$10", -16},
      {u"%2", 0},   {u"12.9", 12}, {u"- 5", 0},        {u"2147483648", -2147483647 - 1},
  };
  for (auto& c : cases) EXPECT_EQ(TextToInt(c.text), c.value) << ToUtf8(c.text);
}

// The prefixes and stopping rules match TextToInt, but values out of range stop at INT_MAX or
// INT_MIN instead of wrapping.
TEST(TextToIntSaturating, ReadsLikeTextToIntButSaturates) {
  struct {
    TString text;
    int value;
  } cases[] = {
      {u"  42", 42},
      {u"-7", -7},
      {u"$40", 64},
      {u"%101", 5},
      {u"50abc", 50},
      {u"", 0},
      {u"abc", 0},
      {u"+3", 3},
      {u"99999999999", INT_MAX},
      {u"-99999999999", INT_MIN},
      {u"2147483647", INT_MAX},
      {u"-2147483648", INT_MIN},
      {u"$FFFFFFFFFF", INT_MAX},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToIntSaturating(c.text), c.value) << ToUtf8(c.text);
}

TEST(TextToDouble, ReadsDecimalsAndIgnoresTheRest) {
  EXPECT_DOUBLE_EQ(TextToDouble(u" 1.5x"), 1.5);
  EXPECT_DOUBLE_EQ(TextToDouble(u"-2e3"), -2000.0);
  // An exponent mark without digits is dropped, not treated as an error.
  EXPECT_DOUBLE_EQ(TextToDouble(u"7e"), 7.0);
  EXPECT_DOUBLE_EQ(TextToDouble(u"nan"), 0.0);
  EXPECT_DOUBLE_EQ(TextToDouble(u"$10"), 16.0);
}

TEST(NumberText, Formats) {
  EXPECT_EQ(IntToText(-42), u"-42");
  // Nine significant digits are enough to tell any two floats apart, which is why 0.1f shows its
  // rounding.
  EXPECT_EQ(FloatToText(0.1f), u"0.100000001");
  EXPECT_EQ(DoubleToText(0.5), u"0.5");
}

TEST(Conversions, Utf8RoundTripsIncludingSurrogatePairs) {
  TString s = u"a\u00e9\u20ac\U0001F600";
  // The last character lies above U+FFFF and takes two UTF-16 units, so four characters give size
  // 5; in UTF-8 they take 1 + 2 + 3 + 4 bytes.
  EXPECT_EQ(s.size(), 5u);
  EXPECT_EQ(ToUtf8(s), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(FromUtf8(ToUtf8(s)), s);
}

TEST(Conversions, InvalidUtf8BecomesReplacementCharacters) {
  // The literal is split because b is a hex digit and would otherwise be read as part of the \xFF
  // escape.
  EXPECT_EQ(FromUtf8("a\xFF"
                     "b"),
            u"a\uFFFDb");
  EXPECT_EQ(FromUtf8("\xC3"), u"\uFFFD");            // cut short
  EXPECT_EQ(FromUtf8("\xC0\xAF"), u"\uFFFD\uFFFD");  // overlong
}

TEST(Conversions, BytesKeepTheLowEightBits) {
  EXPECT_EQ(FromBytes("\xE9\x41"), u"\u00e9A");
  // U+0141 keeps only its low byte 0x41 and so comes out as A; the conversion loses the rest.
  EXPECT_EQ(ToBytes(u"\u00e9\u0141"), "\xE9\x41");
}

TEST(Conversions, CaseChangesOnlyAsciiLetters) {
  EXPECT_EQ(UpperCase(u"abz\u00e9"), u"ABZ\u00e9");
  EXPECT_EQ(LowerCase(u"ABZ\u00c9"), u"abz\u00c9");
}
