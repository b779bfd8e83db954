// Line splitting, word wrap, cutting, padding, fixed-point text and
// sections.
#include "core/texthelpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "core/errors.h"
#include "platform/font.h"
#include "platform/testing.h"
#include "support/headless.h"

// Bytes allocated on this thread while a TAllocationCounter is alive.
static thread_local long long* tAllocated = nullptr;

// Counts what the word-wrap test allocates; otherwise the ordinary heap.
void* operator new(size_t n) {
  if (tAllocated) *tAllocated += static_cast<long long>(n);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// The pair of the operator new above: the compiler cannot tell that these
// frees match it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

TEST(SplitLines, Cases) {
  struct {
    TString text;
    TStringArray lines;
  } cases[] = {
      {u"", {}},
      {u"a\n", {u"a"}},
      {u"a\n\n", {u"a", u""}},
      {u"a\r\nb", {u"a", u"b"}},
      {u"a\rb", {u"a\rb"}},
      {u"\r\nx", {u"", u"x"}},
      {u"\n", {u""}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << platform::ToUtf8(c.text);
}

TEST(TextCutting, BeforeAfterChop) {
  EXPECT_EQ(TextAfter(u"abc", u","), u"");
  EXPECT_EQ(TextBefore(u"abc", u","), u"abc");
  EXPECT_EQ(TextBefore(u"k=v=w", u"="), u"k");
  EXPECT_EQ(TextAfter(u"k=v=w", u"="), u"v=w");
  EXPECT_EQ(TextAfter(u"a::b", u"::"), u"b");
  TString s = u"ab::cd";
  EXPECT_EQ(ChopField(s, u"::"), u"ab");
  EXPECT_EQ(s, u":cd");  // one character after the separator's first
  s = u"plain";
  EXPECT_EQ(ChopField(s, u","), u"plain");
  EXPECT_EQ(s, u"");
  EXPECT_EQ(SubstringOrEmpty(u"hello", 2, 3), u"ell");
  EXPECT_EQ(SubstringOrEmpty(u"hello", 4, 99), u"lo");
  EXPECT_EQ(SubstringOrEmpty(u"hello", 9, 2), u"");
  EXPECT_EQ(SubstringOrEmpty(u"hello", 1, -1), u"");
  EXPECT_EQ(SignedIntString(5), u"+5");
  EXPECT_EQ(SignedIntString(0), u"0");
  EXPECT_EQ(SignedIntString(-5), u"-5");
}

TEST(Padding, Cases) {
  EXPECT_EQ(PadZeros(u"123", 2), u"123");
  EXPECT_EQ(PadZeros(u"7", 3), u"007");
  EXPECT_EQ(PadStringRight(u"", 3, u"."), u"...");
  EXPECT_EQ(PadStringRight(u"a", 4, u"xy"), u"axyxy");  // a long pad may overshoot
  EXPECT_EQ(PadStringLeft(u"a", 3, u"-"), u"--a");
  EXPECT_EQ(PadStringRight(u"a", 5, u""), u"a");  // an empty pad cannot grow the text
}

TEST(FormatFixed, Cases) {
  EXPECT_EQ(FormatFixed(3.14159f, 2), u"3.14");
  EXPECT_EQ(FormatFixed(0.05f, 2), u"0.05");
  EXPECT_EQ(FormatFixed(7.0f, 0), u"7");
  EXPECT_EQ(FormatFixed(2.5f, 1), u"2.5");
}

TEST(Sections, ReadFromArrayAndNext) {
  const TStringArray lines = {u"[TEXT]", u"key", u"", u"value", u"[TEXT]", u"k2"};
  int i = 1;
  EXPECT_EQ(ReadSectionFromArray(lines, i), (TStringArray{u"key", u"", u"value"}));
  EXPECT_EQ(i, 4);
  i = 5;
  EXPECT_EQ(ReadSectionFromArray(lines, i), (TStringArray{u"k2"}));
  EXPECT_EQ(i, 6);
  int j = 5;
  EXPECT_EQ(NextArrayString(lines, j), u"k2");
  EXPECT_EQ(NextArrayString(lines, j), u"");
  EXPECT_EQ(j, 7);
}

TEST(Arrays, RemoveRangeCopyAndIndex) {
  const TStringArray a = {u"a", u"b", u"c", u"d"};
  EXPECT_EQ(ArrayRemoveRange(a, 1, 2), (TStringArray{u"a", u"d"}));
  TStringArray t = {u"x"};
  CopyStringArray(a, t, 2, -1);
  EXPECT_EQ(t, (TStringArray{u"", u"", u"c", u"d"}));
  TList<std::shared_ptr<TString>> list;
  list.AddLast(nullptr);
  list.AddLast(std::make_shared<TString>(u"one"));
  list.AddLast(nullptr);
  list.AddLast(std::make_shared<TString>(u"two"));
  EXPECT_EQ(ListIndexOfString(list, u"two"), 1);  // null entries are not counted
  EXPECT_EQ(ListIndexOfString(list, u"three"), -1);
}

class WordWrapTest : public testsupport::THeadlessTest {
 protected:
  // The built-in font is 8 pixels a character.
  static int W(int chars) { return chars * 8; }
};

TEST_F(WordWrapTest, Cases) {
  struct {
    TString line;
    int width;
    TStringArray out;
  } cases[] = {
      {u"", W(10), {u""}},
      {u"aa bb", W(10), {u"aa bb"}},
      {u"aa  bb", W(10), {u"aa bb"}},  // a pair of blanks becomes one
      {u"aa   bb", W(10), {u"aa"}},    // three blanks: the words after the gap are lost
      {u"aa bb cc", W(5), {u"aa bb", u"cc"}},
      {u"verylongword x", W(4), {u"verylongword", u"x"}},  // never split
      {u" aa bb", W(10), {u" aa bb"}},                     // an empty first word keeps the leading blank
  };
  platform::SetCurrentFont(nullptr);
  for (const auto& c : cases) {
    EXPECT_EQ(WordWrapLines({c.line}, c.width, nullptr, 1.0f), c.out) << platform::ToUtf8(c.line);
  }
  // Each input line wraps on its own; the scale counts.
  EXPECT_EQ(WordWrapLines({u"aa bb", u"cc"}, W(5), nullptr, 2.0f), (TStringArray{u"aa", u"bb", u"cc"}));
}

TEST_F(WordWrapTest, TwoWidthsSwitchAtTheGivenLine) {
  platform::SetCurrentFont(nullptr);
  // Lines 1 and 2 against 5 characters, from line 3 on against 11.
  EXPECT_EQ(WordWrapTwoWidths({u"aa bb cc dd ee ff gg"}, W(5), W(11), 3, nullptr, 1.0f),
            (TStringArray{u"aa bb", u"cc dd", u"ee ff gg"}));
}

struct TAllocationCounter {
  long long bytes = 0;
  TAllocationCounter() { tAllocated = &bytes; }
  ~TAllocationCounter() { tAllocated = nullptr; }
};

// A story line of 100 000 characters: the work of the wrap, counted in the
// bytes it allocates, grows with the line, not with its square (copying
// the rest of the line for every word made it 2 GB here).
TEST_F(WordWrapTest, LongLinesCostTheirLength) {
  platform::SetCurrentFont(nullptr);
  TString line;
  while (line.size() < 100000) line += u"word ";
  TStringArray out;
  long long allocated = 0;
  {
    TAllocationCounter counter;
    out = WordWrapLines({line}, W(40), nullptr, 1.0f);
    allocated = counter.bytes;
  }
  EXPECT_EQ(out.size(), 100000u / 40);
  EXPECT_EQ(out.front(), u"word word word word word word word word");
  EXPECT_LT(allocated, 50LL * 2 * 100000);
}

// With the game's proportional font every line fits and the next line's
// first word would not have.
TEST_F(WordWrapTest, ProportionalLinesAreFilledGreedily) {
  auto font = platform::LoadFontFile(u"/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", 20);
  ASSERT_TRUE(font) << "fonts-dejavu-core is needed";
  platform::SetCurrentFont(font);
  const TString text =
      u"When the river rose over the mill wheel, Wenna took the lantern and the old map, and walked "
      u"the long way round by the reed beds, where the herons stood like grey sticks in the fog.";
  const int width = 170;
  const TStringArray out = WordWrapLines({text}, width, nullptr, 1.0f);
  ASSERT_GT(out.size(), 4u);
  TString joined;
  for (size_t i = 0; i < out.size(); ++i) {
    EXPECT_LE(platform::TextWidth(out[i]), width) << platform::ToUtf8(out[i]);
    if (i + 1 < out.size()) {
      EXPECT_GT(platform::TextWidth(out[i] + u" " + TextBefore(out[i + 1], u" ")), width) << platform::ToUtf8(out[i]);
    }
    joined += (i == 0 ? u"" : u" ") + out[i];
  }
  EXPECT_EQ(joined, text);
  platform::SetCurrentFont(nullptr);
}

TEST_F(WordWrapTest, SectionHeaderCheckIsFatal) {
  ErrorLogFolder = TempFolder();
  CheckSectionHeader(u"TEXT", u"[text]");
  try {
    CheckSectionHeader(u"TEXT", u"[TEXT] ");
    FAIL() << "no fatal report";
  } catch (const platform::test::TProcessEnd& e) {
    EXPECT_EQ(e.Code, 1);
  }
  EXPECT_EQ(platform::test::LastMessageBoxText(), u"[TEXT] header hot found");
}

}  // namespace
