// Bitmap fonts: reading the descriptor (first line, scale line, glyph slices,
// skipped ids, the stop at the kerning lines, growth of the slot arrays),
// measuring, the fatal loaders, and where glyphs land when drawn (offsets,
// alignment, top-to-bottom text, colours, the shadow pass's state).
#include "toolkit/bitmapfont.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/color.h"
#include "core/texthelpers.h"
#include "platform/draw.h"
#include "platform/testing.h"
#include "support/headless.h"
#include "support/screenfixture.h"
#include "support/toolkitlayer.h"
#include "toolkit/bitmapfont_files.h"
#include "toolkit/font.h"

namespace {

using testsupport::FatalText;

// The word wrap measures bitmap fonts through the layer table.
class BitmapFontTest : public testsupport::TScreenTest {
 protected:
  void SetUp() override {
    TScreenTest::SetUp();
    testsupport::InstallToolkitLayerAfterGame();
  }
  std::shared_ptr<TBitmapFont> Load(int yAdjust = 0) {
    return TBitmapFont::Create(testsupport::WriteTestBitmapFont(TempFolder()), -1, 0, yAdjust);
  }
  static void Wipe() {
    platform::SetClearColour(0, 0, 0);
    platform::Clear();
  }
  static bool Lit(int x, int y) { return (Pixel(x, y) & 0xFFFFFF) != 0; }
};

TEST_F(BitmapFontTest, ReadsTheGlyphsOfTheDescriptorUpToTheKerningLines) {
  auto f = Load(3);
  // No scale line: the "info" line is lost and the scale is 1.
  EXPECT_EQ(f->ScaleFactor, 1.0);
  EXPECT_EQ(f->TextureW, 64.0);
  EXPECT_EQ(f->TextureH, 32.0);
  // A, B, blank and the euro sign; id 0 is skipped and C comes after kerning.
  EXPECT_EQ(f->NumChars, 4);
  EXPECT_EQ(f->NumExtraChars, 1);
  const size_t a = u'A';
  EXPECT_EQ(f->ID[a], 65);
  EXPECT_EQ(f->xPos[a], 0.0);
  EXPECT_EQ(f->width[a], 10.0);
  EXPECT_EQ(f->height[a], 12.0);
  EXPECT_EQ(f->xOffset[a], 1.0);
  EXPECT_EQ(f->yOffset[a], 2.0 + 3.0);  // plus the creator's adjustment
  EXPECT_EQ(f->xAdvance[a], 11.0);
  EXPECT_EQ(f->xPos[size_t(u'B')], 10.0);
  EXPECT_EQ(f->width[size_t(u'C')], 0.0);
  EXPECT_EQ(f->FindChar(u'\u20AC'), 256);
  EXPECT_EQ(f->xPos[256], 20.0);
  EXPECT_EQ(f->FindChar(u'\u2603'), 0);
  ASSERT_TRUE(f->Image);
  EXPECT_EQ(f->Image->HandleX(), 0.0f);
  EXPECT_EQ(f->CalcVRAM(), 64 * 4 * 32);
}

TEST_F(BitmapFontTest, PageLoadsUncentredWithoutChangingTheSettingForOthers) {
  platform::SetAutoCentreHandles(true);
  auto f = Load();
  EXPECT_TRUE(platform::AutoCentreHandles());
  platform::SetAutoCentreHandles(false);
  EXPECT_EQ(f->Image->HandleX(), 0.0f);
  EXPECT_EQ(f->Image->HandleY(), 0.0f);
}

TEST_F(BitmapFontTest, ScaleLineAndMissingKeys) {
  TBitmapFont f;
  f.ReadDescriptor({u"scaleF=0.5", u"info face=x", u"common scaleW=128 scaleH=64", u"page id=0", u"chars count=2",
                    u"char id=65 x=3 y=4 width=5 height=6 xoffset=-2 yoffset=1 xadvance=7", u"char x=9 width=9"},
                   0);
  EXPECT_EQ(f.ScaleFactor, 0.5);
  EXPECT_EQ(f.TextureW, 128.0);
  EXPECT_EQ(f.TextureH, 64.0);
  EXPECT_EQ(f.NumChars, 1);  // the line without an id is skipped
  EXPECT_EQ(f.xOffset[size_t(u'A')], -2.0);
  EXPECT_EQ(f.xAdvance[size_t(u'A')], 7.0);

  TBitmapFont upper;
  upper.ReadDescriptor({u"ScaleF=2.0", u"common scaleW=8 scaleH=8"}, 0);
  EXPECT_EQ(upper.ScaleFactor, 2.0);
  EXPECT_EQ(upper.TextureW, 8.0);

  // An empty descriptor gives an empty font, not a crash.
  TBitmapFont empty;
  empty.ReadDescriptor({}, 0);
  EXPECT_EQ(empty.NumChars, 0);
  EXPECT_EQ(empty.StringWidth(u"AB"), 0.0);
}

// The scale is held to 0..64 and every number to -9999..9999 (what a slice
// of plain digits can give), so no measure of the font runs away; texts too
// wide for the int range wrap and stack at its end.
TEST_F(BitmapFontTest, HugeDescriptorNumbersAreHeldToSaneRanges) {
  struct Case {
    const char16_t* scaleLine;
    double scale;
  } cases[] = {{u"scaleF=9e9", 64.0}, {u"scaleF=9e99", 64.0}, {u"scaleF=-5", 0.0}, {u"scaleF=1.25", 1.25}};
  for (const Case& c : cases) {
    TBitmapFont f;
    f.ReadDescriptor({c.scaleLine, u"common scaleW=9e99 scaleH=64", u"page id=0", u"chars count=1",
                      u"char id=65 x=9e99 y=1 width=9e9 height=9e9 xoffset=9e9 yoffset=0 xadvance=9e9"},
                     0);
    EXPECT_EQ(f.ScaleFactor, c.scale) << platform::ToUtf8(c.scaleLine);
    EXPECT_EQ(f.TextureW, 9999.0);
    const size_t a = u'A';
    EXPECT_EQ(f.xPos[a], 9999.0);
    EXPECT_EQ(f.width[a], 9999.0);
    EXPECT_EQ(f.xOffset[a], 9999.0);
    EXPECT_EQ(f.xAdvance[a], 9999.0);
    EXPECT_EQ(f.StringWidth(u"A"), 9999.0 * c.scale);
  }
  auto f = std::make_shared<TBitmapFont>();
  f->ReadDescriptor(
      {u"scaleF=9e99", u"common", u"char id=65 width=9 height=9e9 xadvance=9e9", u"char id=32 xadvance=9e9"}, 0);
  // Each letter is 639936 pixels wide: three of them pass the int range.
  const TString wide(4000, u'A');
  EXPECT_EQ(WordWrapLines({u"A A", wide + u" A"}, 100, f, 1.0f), (TStringArray{u"A", u"A", wide, u"A"}));
  EXPECT_EQ(BitmapFontWrapWidth(*f, wide), INT_MAX);
  f->DrawStringArray({u"A", u"A"}, 0, 0, 0, 0, 1, 1, 0, 0, 1);
}

TEST_F(BitmapFontTest, TheHundredAndFiftyFirstExtraGlyphGrowsTheArrays) {
  std::vector<TString> lines = {u"info", u"common scaleW=64 scaleH=64"};
  for (int i = 0; i < 151; ++i) {
    lines.push_back(u"char id=" + platform::IntToText(1000 + i) + u" x=1 y=1 width=2 height=2 xadvance=" +
                    platform::IntToText(i % 10));
  }
  TBitmapFont f;
  f.ReadDescriptor(lines, 0);
  EXPECT_EQ(f.NumExtraChars, 151);
  EXPECT_EQ(f.ArraySize, 506);
  for (auto* a : {&f.width, &f.height, &f.xAdvance, &f.xOffset, &f.yOffset, &f.xPos, &f.yPos}) {
    EXPECT_GE(a->size(), 506u);
  }
  EXPECT_GE(f.ID.size(), 506u);
  EXPECT_EQ(f.ID[406], 1150);
  EXPECT_EQ(f.FindChar(char16_t(1150)), 406);
  EXPECT_EQ(f.FindChar(char16_t(1000)), 256);
  // Codes beyond 16 bits can never be drawn and take no slot.
  TBitmapFont wide;
  wide.ReadDescriptor({u"info", u"common", u"char id=70000 x=1 width=2 height=2"}, 0);
  EXPECT_EQ(wide.NumChars, 0);
  EXPECT_EQ(wide.NumExtraChars, 0);
}

TEST_F(BitmapFontTest, Measuring) {
  auto f = Load();
  f->CharGap = 2;
  // One character: its advance, without a gap.
  EXPECT_EQ(f->StringWidth(u"A"), 11.0);
  EXPECT_EQ(f->StringWidth(u"AB"), 11.0 + 2.0 + 9.0);
  EXPECT_EQ(f->StringWidth(u""), 0.0);
  f->CharGap = 0;
  EXPECT_FLOAT_EQ(f->CalcReducedScale(u"AB", 10), 0.5f);
  EXPECT_FLOAT_EQ(f->CalcReducedScale(u"AB", 50), 1.0f);
  EXPECT_EQ(f->TruncateString(u"ABAB", 31), u"ABA");
  EXPECT_EQ(f->TruncateString(u"ABAB", 5), u"");
  // Summed heights of the glyphs with a height over one less than their count.
  EXPECT_EQ(f->StringHeight(u"AB"), 26.0);
  EXPECT_EQ(f->StringHeight(u"ABB"), (12.0 + 14.0 + 14.0) / 2.0);
  // One glyph: its own height rather than a division by zero.
  EXPECT_EQ(f->StringHeight(u"A"), 12.0);
  EXPECT_EQ(f->StringHeight(u" "), 0.0);
  EXPECT_EQ(f->StringHeightAccurate(u"AB"), 14.0);
  EXPECT_EQ(f->StringHeightVertical(u"A B"), 12.0 + 5.0 * 0.75 + 14.0);
  f->CalcDrawOffsetY();
  EXPECT_EQ(f->DrawOffsetY, -2);
  f->ScaleFactor = 2;
  EXPECT_EQ(f->StringWidth(u"A"), 22.0);
  EXPECT_EQ(f->StringHeight(u"AB"), 52.0);
}

TEST_F(BitmapFontTest, MissingPageOrDescriptorIsFatal) {
  WritePicture("nofnt.png", 8, 8, 0xFFFFFFFF);
  const TString url = TempFolder() + u"nofnt";
  EXPECT_EQ(FatalText([&] { TBitmapFont::Create(url, -1, 0, 0); }), u"Error loading file " + url + u".fnt");
  EXPECT_EQ(FatalText([&] { TBitmapFont::Create(TempFolder() + u"none", -1, 0, 0); }),
            u"Error loading bitmap " + TempFolder() + u"none.png");
}

TEST_F(BitmapFontTest, GlyphsLandAtTheirOffsetsAndAlignments) {
  OpenTestDisplay();
  auto f = Load();
  struct Case {
    int alignment;
    int litX, litY;    // inside the drawn "A"
    int darkX, darkY;  // just outside it
  };
  // "A" is 10 x 12 at offset (1, 2), advance 11, drawn at (200, 100).
  const Case cases[] = {
      {0, 201, 102, 200, 101},
      // Left by half the advance (5.5), then rounded to a whole pixel.
      {1, 196, 102, 195, 102},
      {2, 201 - 11, 102, 200 - 11, 102},  // left by the advance
      // Centred both ways: up by half the test string's height (26 / 2).
      {3, 196, 102 - 13, 196, 101 - 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alignment);
    Wipe();
    f->DrawAligned(u"A", 200, 100, c.alignment, 1, 1, 0);
    EXPECT_TRUE(Lit(c.litX, c.litY));
    EXPECT_TRUE(Lit(c.litX + 9, c.litY + 11));
    EXPECT_FALSE(Lit(c.darkX, c.darkY));
  }
  Wipe();
  f->DrawAligned(u"A", 200, 100, 4, 1, 1, 0);
  for (int x = 180; x < 220; ++x) EXPECT_FALSE(Lit(x, 105));
  Wipe();
  f->Draw(u"", 200, 100, 0, 0, 1, 1, 0, 0, 0);
  EXPECT_FALSE(Lit(205, 105));
}

TEST_F(BitmapFontTest, TopToBottomTextStacksTheGlyphs) {
  OpenTestDisplay();
  auto f = Load();
  Wipe();
  f->Draw(u"AB", 300, 100, 0, 0, 1, 1, 0, 0, 1);
  // A at (301, 100) without its y offset, B below it by A's height.
  EXPECT_TRUE(Lit(301, 100));
  EXPECT_TRUE(Lit(300, 112));
  EXPECT_TRUE(Lit(307, 125));
  EXPECT_FALSE(Lit(300, 126));
  EXPECT_FALSE(Lit(312, 100));
}

TEST_F(BitmapFontTest, ColoursCycleOverTheDrawnCharactersAndTheShadowPassRestoresState) {
  OpenTestDisplay();
  auto f = Load();
  Wipe();
  const TBitmapFont::TColorArray colours = {TColor::Create(255, 0, 0, 1.0f), TColor::Create(0, 255, 0, 1.0f)};
  // The blank takes no colour: the second A is red again only after B.
  f->Draw(u"A BA", 100, 100, 0, 0, 1, 1, 0, 0, 0, colours);
  EXPECT_EQ(Pixel(105, 107) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(Pixel(100 + 16 + 4, 107) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(Pixel(100 + 25 + 5, 107) & 0xFFFFFF, 0xFF0000u);

  platform::SetColour(10, 20, 30);
  TextAlpha = 0.75f;
  SetTextShadow(2.0f, 3.0f, 0.5f);
  Wipe();
  f->Draw(u"A", 100, 200, 0, 0, 1, 1, 1, 0, 0);
  int r, g, b;
  platform::GetColour(r, g, b);
  EXPECT_EQ(r, 10);
  EXPECT_EQ(g, 20);
  EXPECT_EQ(b, 30);
  EXPECT_FLOAT_EQ(platform::GetAlpha(), 0.75f);
  SetTextShadow(1.0f, 1.0f, 0.5f);
  TextAlpha = 1.0f;
  platform::SetColour(255, 255, 255);
  platform::SetAlpha(1.0f);
}

TEST_F(BitmapFontTest, CurvedBaselineBendsTheLineAndAZeroWidthLeavesItStraight) {
  OpenTestDisplay();
  auto f = Load();
  f->SetCurvature(22, 10);
  Wipe();
  // The first A's middle lies 5.5 of 22 pixels along the 180-degree arc, so
  // it moves down by sin(45 degrees) x 10.
  f->Draw(u"AA", 100, 100, 0, 0, 1, 1, 0, 0, 0);
  EXPECT_FALSE(Lit(103, 102));
  f->SetCurvature(0, 10);
  Wipe();
  f->Draw(u"AA", 100, 100, 0, 0, 1, 1, 0, 0, 0);
  EXPECT_TRUE(Lit(103, 102));
  f->ClearCurvature();
  EXPECT_EQ(f->CurvatureHeight, 0.0f);
}

}  // namespace
