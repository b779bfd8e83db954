// Tests of platform/font.h: metrics that agree with what is drawn, the
// built-in font, loading outline fonts whatever their extension.
#include "platform/font.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

#include "platform/display.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "support/headless.h"

using namespace platform;

namespace {
const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";  // fonts-dejavu-core
}

class Fonts : public testsupport::THeadlessTest {
 protected:
  void SetUp() override {
    THeadlessTest::SetUp();
    std::string bytes;
    ASSERT_TRUE(ReadAllBytes(FromUtf8(kFontFile), bytes)) << "fonts-dejavu-core is needed";
    m_dat = WriteFile("fonts/caccamel.dat", bytes);
  }
  // Bounding box of the non-black pixels of the back buffer.
  struct TBox {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    int n = 0;
  };
  TBox Ink(int w, int h) {
    TBox b;
    auto pm = test::ReadBackBuffer(0, 0, w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (pm->Pixel(x, y) & 0xFFFFFF) {
          b.x0 = std::min(b.x0, x);
          b.y0 = std::min(b.y0, y);
          b.x1 = std::max(b.x1, x);
          b.y1 = std::max(b.y1, y);
          ++b.n;
        }
    return b;
  }
  TString m_dat;
};

TEST_F(Fonts, DatFileLoadsAndHeightIsThePixelHeight) {
  for (int h : {20, 31, 60}) {
    auto f = LoadFontFile(m_dat, h, 4);
    ASSERT_TRUE(f) << h;
    SetCurrentFont(f);
    EXPECT_EQ(TextHeight(u""), h);
    EXPECT_EQ(TextHeight(u"ABCXYZ"), h);
  }
}

TEST_F(Fonts, WidthIsTheSumOfAdvances) {
  SetCurrentFont(LoadFontFile(m_dat, 31));
  EXPECT_EQ(TextWidth(u""), 0);
  TString a = u"Level", b = u" complete!";
  EXPECT_GT(TextWidth(a), 0);
  EXPECT_EQ(TextWidth(a + b), TextWidth(a) + TextWidth(b));
  EXPECT_EQ(TextWidth(u"A\tB"), TextWidth(u"AB"));  // control characters advance 0
  SetScale(2, 2);
  EXPECT_EQ(TextWidth(a), CurrentFont()->TextWidth(a));  // unscaled
}

TEST_F(Fonts, DrawnInkStaysInTheLineBox) {
  OpenTestDisplay(400, 200);
  auto f = LoadFontFile(m_dat, 32);
  SetCurrentFont(f);
  TString text = u"Hello World";
  DrawText(text, 20, 30);
  TBox b = Ink(400, 200);
  ASSERT_GT(b.n, 0);
  EXPECT_GE(b.x0, 20 - 2);
  EXPECT_LE(b.x1, 20 + TextWidth(text) + 2);
  EXPECT_GE(b.y0, 30);
  EXPECT_LE(b.y1, 30 + TextHeight(text));

  Clear();
  SetScale(2, 2);
  DrawText(text, 20, 30);
  SetScale(1, 1);
  TBox s = Ink(400, 200);
  EXPECT_GE(s.x0, 20 - 4);  // grows right and down from (x, y)
  EXPECT_GE(s.y0, 30);
  EXPECT_NEAR(s.x1 - 20, 2 * (b.x1 - 20), 3);
  EXPECT_NEAR(s.y1 - 30, 2 * (b.y1 - 30), 3);
}

TEST_F(Fonts, TextContinuedAtItsWidthDrawsLikeTheWholeText) {
  // Word wrap and the text cursor place text at TextWidth: it must be the
  // advance that drawing uses.
  OpenTestDisplay(300, 60);
  SetCurrentFont(LoadFontFile(m_dat, 31));
  const TString a = u"Wavy", b = u" lines, AV";
  DrawText(a + b, 10, 10);
  auto whole = test::ReadBackBuffer(0, 0, 300, 60);
  Clear();
  DrawText(a, 10, 10);
  DrawText(b, 10.0f + float(TextWidth(a)), 10);
  auto pieces = test::ReadBackBuffer(0, 0, 300, 60);
  int differing = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 300; ++x) differing += whole->Pixel(x, y) != pieces->Pixel(x, y);
  EXPECT_EQ(differing, 0);
}

TEST_F(Fonts, ColourAndAlphaTintGlyphs) {
  OpenTestDisplay(100, 60);
  SetCurrentFont(LoadFontFile(m_dat, 40));
  SetColour(255, 0, 0);
  DrawText(u"I", 10, 5);
  auto pm = test::ReadBackBuffer(0, 0, 100, 60);
  int brightest = 0, green = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 100; ++x) {
      brightest = std::max(brightest, PixelR(pm->Pixel(x, y)));
      green = std::max(green, PixelG(pm->Pixel(x, y)));
    }
  EXPECT_EQ(brightest, 255);
  EXPECT_EQ(green, 0);
  Clear();
  SetColour(255, 255, 255);
  SetAlpha(0.5f);
  SetBlendMode(BLEND_SOLID);  // glyphs still blend
  DrawText(u"I", 10, 5);
  pm = test::ReadBackBuffer(0, 0, 100, 60);
  brightest = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 100; ++x) brightest = std::max(brightest, PixelR(pm->Pixel(x, y)));
  EXPECT_NEAR(brightest, 128, 2);
}

TEST_F(Fonts, BuiltInFontIsUsedWhenNoneIsSet) {
  OpenTestDisplay(200, 50);
  SetCurrentFont(nullptr);
  EXPECT_EQ(CurrentFont(), BuiltInFont());
  EXPECT_EQ(TextHeight(u""), 13);
  EXPECT_EQ(TextWidth(u"Press any key"), 13 * 8);
  DrawText(u"Press any key", 0, 0);
  TBox b = Ink(200, 50);
  EXPECT_GT(b.n, 30);
  EXPECT_LE(b.x1, 13 * 8);
  EXPECT_LE(b.y1, 13);
}

TEST_F(Fonts, FontsLoadedBeforeTheDisplayDrawAfterwards) {
  auto f = LoadFontFile(m_dat, 20);
  OpenTestDisplay(100, 40);
  SetCurrentFont(f);
  DrawText(u"\u00c9t\u00e9 \u20ac", 2, 2);  // Latin-1 and a character of another page
  EXPECT_GT(Ink(100, 40).n, 20);
}

// The font with another units per em (a two-byte edit of its head table):
// 2048 / unitsPerEm times larger glyphs.
static std::string WithUnitsPerEm(std::string bytes, int unitsPerEm) {
  auto u16 = [&](size_t at) { return uint8_t(bytes[at]) << 8 | uint8_t(bytes[at + 1]); };
  auto u32 = [&](size_t at) { return size_t(u16(at)) << 16 | size_t(u16(at + 2)); };
  for (size_t i = 0, n = size_t(u16(4)); i < n; ++i) {
    const size_t record = 12 + 16 * i;
    if (bytes.compare(record, 4, "head") == 0) {
      const size_t at = u32(record + 8) + 18;
      bytes[at] = char(unitsPerEm >> 8);
      bytes[at + 1] = char(unitsPerEm & 255);
      return bytes;
    }
  }
  ADD_FAILURE() << "no head table";
  return bytes;
}

// Glyphs larger than the pixel height can need (three of it) are
// refused before they are rendered, and what is kept lies inside the atlas.
TEST_F(Fonts, BrokenFacesNeverMakeHugeGlyphs) {
  std::string bytes;
  ReadAllBytes(m_dat, bytes);
  struct Case {
    int unitsPerEm, height;
  } cases[] = {{512, 60}, {128, 20}};
  for (const Case& c : cases) {
    const TString path =
        WriteFile("broken" + std::to_string(c.unitsPerEm) + ".dat", WithUnitsPerEm(bytes, c.unitsPerEm));
    const int largest = 3 * c.height + 8;
    auto f = LoadFontFile(path, c.height);
    ASSERT_TRUE(f) << c.unitsPerEm;
    int kept = 0, refused = 0;
    for (int ch = 33; ch < 256; ++ch) {
      const TFontFace::TGlyph g = f->Glyph(char16_t(ch));
      EXPECT_LE(g.W, largest) << ch;
      EXPECT_LE(g.H, largest) << ch;
      EXPECT_LE(std::abs(g.Advance), largest) << ch;
      if (g.W > 0) {
        ++kept;
        ASSERT_TRUE(g.Atlas) << ch;
        EXPECT_LE(g.SrcX + g.W, g.Atlas->Width()) << ch;
        EXPECT_LE(g.SrcY + g.H, g.Atlas->Height()) << ch;
      } else if (g.Advance > 0) {
        ++refused;
      }
    }
    // The small glyphs (points, dashes) still fit; the others are refused.
    EXPECT_GT(kept, 0) << c.unitsPerEm;
    EXPECT_GT(refused, 0) << c.unitsPerEm;
  }
}

// A text's width is a sum of advances that stops at the end of the int range.
TEST_F(Fonts, WidthsOfHugeTextsStopAtTheIntRange) {
  auto f = LoadFontFile(m_dat, 60);
  const int advance = f->Advance(u'W');
  ASSERT_GT(advance, 0);
  EXPECT_EQ(f->TextWidth(TString(size_t(INT_MAX / advance) + 1, u'W')), INT_MAX);
  EXPECT_EQ(f->TextWidth(TString(size_t(INT_MAX / advance), u'W')), INT_MAX / advance * advance);
}

TEST_F(Fonts, BadFontFilesGiveNone) {
  EXPECT_FALSE(LoadFontFile(TempPath("missing.dat"), 20));
  EXPECT_FALSE(LoadFontFile(WriteFile("junk.dat", std::string(4096, 'x')), 20));
  std::string bytes;
  ReadAllBytes(m_dat, bytes);
  EXPECT_FALSE(LoadFontFile(WriteFile("cut.dat", bytes.substr(0, 100)), 20));
  EXPECT_FALSE(LoadFontFile(m_dat, 0));
}
