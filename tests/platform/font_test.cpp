// Tests of platform/font.h: metrics that agree with what is drawn, the
// built-in font, loading outline fonts whatever their extension.
#include "platform/font.h"

#include <gtest/gtest.h>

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
  struct TBox { int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1; int n = 0; };
  TBox Ink(int w, int h) {
    TBox b;
    auto pm = test::ReadBackBuffer(0, 0, w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (pm->Pixel(x, y) & 0xFFFFFF) {
          b.x0 = std::min(b.x0, x); b.y0 = std::min(b.y0, y);
          b.x1 = std::max(b.x1, x); b.y1 = std::max(b.y1, y);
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

TEST_F(Fonts, BadFontFilesGiveNone) {
  EXPECT_FALSE(LoadFontFile(TempPath("missing.dat"), 20));
  EXPECT_FALSE(LoadFontFile(WriteFile("junk.dat", std::string(4096, 'x')), 20));
  std::string bytes;
  ReadAllBytes(m_dat, bytes);
  EXPECT_FALSE(LoadFontFile(WriteFile("cut.dat", bytes.substr(0, 100)), 20));
  EXPECT_FALSE(LoadFontFile(m_dat, 0));
}
