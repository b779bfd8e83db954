// Text drawing: where aligned, centred and rounded text lands, the drop
// shadow under the text (pixel read-back), text fitting, and labels: scale
// fitting, word wrap against the font's real widths, line gaps and heights,
// vertical centring, visibility and the drawing state they leave.
#include "toolkit/font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/color.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/testing.h"
#include "support/screenfixture.h"
#include "support/toolkitlayer.h"
#include "toolkit/bitmapfont.h"
#include "toolkit/bitmapfont_files.h"
#include "toolkit/sprite.h"

namespace {

// The expected positions are measured from the loaded font at run time, but the font itself must
// be installed at this path; SetUp fails the test if it is not.
const char16_t* const kFontPath = u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Most tests here compare two frames: the toolkit draws, Frame keeps the result, Wipe clears the
// screen, and plain platform::DrawText calls draw the same text where it should have landed. Same
// then compares the two pixel by pixel. The current font, TextAlpha, the text shadow and the
// drawing scale are shared state, so SetUp gives them known values and a test that changes the
// scale has to mind its later draws.
class FontTest : public testsupport::TScreenTest {
 protected:
  void SetUp() override {
    TScreenTest::SetUp();
    // Bitmap-font labels wrap through the layer table.
    testsupport::InstallToolkitLayerAfterGame();
    OpenTestDisplay();
    // The size of 31 returns in the expected numbers below: line gaps of 31, three lines of 93,
    // half a line of 15.5.
    face = platform::LoadFontFile(kFontPath, 31);
    // A fatal failure in SetUp keeps googletest from running the test body, which would otherwise
    // use a null font.
    ASSERT_TRUE(face) << "DejaVuSans missing";
    platform::SetCurrentFont(face);
    SetTextShadow(1.0f, 1.0f, 0.5f);
    TextAlpha = 1.0f;
  }
  void TearDown() override {
    // The shadow and text alpha are globals that outlive the test, so later tests must find the
    // usual values.
    SetTextShadow(1.0f, 1.0f, 0.5f);
    TextAlpha = 1.0f;
    TScreenTest::TearDown();
  }
  static std::shared_ptr<platform::TPixmap> Frame() { return platform::test::ReadBackBuffer(0, 0, 800, 600); }
  // Walks the size of the first picture, so the second must be at least as large; Frame gives 800
  // by 600 for both.
  static bool Same(const platform::TPixmap& a, const platform::TPixmap& b) {
    for (int y = 0; y < a.Height(); ++y) {
      for (int x = 0; x < a.Width(); ++x) {
        if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
      }
    }
    return true;
  }
  static bool Blank(const platform::TPixmap& a) {
    for (int y = 0; y < a.Height(); ++y) {
      for (int x = 0; x < a.Width(); ++x) {
        // Alpha is masked out, because a wiped screen is opaque black and not zero.
        if ((a.Pixel(x, y) & 0xFFFFFF) != 0) return false;
      }
    }
    return true;
  }
  static void Wipe() {
    platform::SetClearColour(0, 0, 0);
    platform::Clear();
  }
  std::shared_ptr<platform::TFontFace> face;
};

TEST_F(FontTest, AlignedTextLandsWhereTheLeftDrawWouldPutIt) {
  const TString text = u"Quillomar";
  // Measured with the current font at scale 1, before any case changes the drawing scale.
  const float w = float(platform::TextWidth(text)), h = float(platform::TextHeight(text));
  struct Case {
    int alignment;
    float x, y, scale;
    int rounding;
    float leftX, leftY;
  };
  const Case cases[] = {
      {0, 100.4f, 50.6f, 1, 1, 100, 51},
      // The right edge is the rounded x; the width is subtracted after.
      {2, 400.4f, 50.4f, 1, 1, 400 - w, 50},
      {1, 400, 50, 1, 0, 400 - w / 2, 50},
      // At a drawing scale of 2 the centred text moves up by half its
      // unscaled height and left by its scaled half width.
      {1, 400, 200, 2, 0, 400 - w, 200 - h / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(float(c.alignment * 10) + c.scale);
    // The scale stays on for the reference draw too, so both texts have the same size and only
    // their positions are compared.
    platform::SetScale(c.scale, c.scale);
    Wipe();
    DrawTextAligned(text, c.x, c.y, 0, c.alignment, c.rounding);
    auto drawn = Frame();
    // Two blank frames would be equal, so the comparison below means something only if text was
    // drawn.
    ASSERT_FALSE(Blank(*drawn));
    Wipe();
    platform::DrawText(text, c.leftX, c.leftY);
    EXPECT_TRUE(Same(*drawn, *Frame()));
  }
  // Back to 1, or the rest of the test would draw at the last case's scale of 2.
  platform::SetScale(1, 1);
  Wipe();
  // Alignments outside 0 to 2 draw nothing at all.
  DrawTextAligned(text, 400, 300, 0, 3, 1);
  DrawTextAligned(text, 400, 300, 1, -1, 1);
  EXPECT_TRUE(Blank(*Frame()));
}

TEST_F(FontTest, CentredOnTheScreen) {
  const TString text = u"Title";
  const int w = platform::TextWidth(text), h = platform::TextHeight(text);
  Wipe();
  DrawTextCentreScreenX(text, 100, 0, 1);
  auto drawn = Frame();
  Wipe();
  // Rounds halves up: a text 101 wide has its left edge at 349.5 and lands on 350.
  platform::DrawText(text, std::floor(float(800 - w) / 2.0f + 0.5f), 100);
  EXPECT_TRUE(Same(*drawn, *Frame()));
  Wipe();
  DrawTextCentreScreen(text, 0, 0);
  drawn = Frame();
  Wipe();
  // The unrounded form divides whole numbers, so the same text 101 wide would land on 349.
  platform::DrawText(text, float((800 - w) / 2), float((600 - h) / 2));
  EXPECT_TRUE(Same(*drawn, *Frame()));
}

TEST_F(FontTest, ShadowIsDrawnUnderTheTextAtTheCombinedAlpha) {
  // The full block character fills its cell, so the middle of the glyph is certain to be covered
  // and can be sampled.
  const TString block = u"\u2588";
  ASSERT_GT(platform::TextWidth(block), 10);
  platform::SetClearColour(128, 128, 128);
  platform::Clear();
  // The shadow is moved by 40 pixels so that its middle can be read apart from the text. Its alpha
  // is multiplied with the text's: 0.5 * 0.6 = 0.3, which takes grey 128 down to about 90.
  SetTextShadow(40, 0, 0.5f);
  TextAlpha = 0.6f;
  platform::SetBlendMode(platform::BLEND_SOLID);
  platform::SetColour(255, 255, 255);
  DrawTextWithShadow(100, 100, block, 0);
  const int cx = 100 + platform::TextWidth(block) / 2, cy = 100 + platform::TextHeight(block) / 2;
  // Text: white at 0.6 over grey; shadow only: black at 0.3 over grey.
  EXPECT_NEAR(platform::PixelR(Pixel(cx, cy)), 128 + 0.6 * 127, 3);
  EXPECT_NEAR(platform::PixelR(Pixel(cx + 40, cy)), 128 * 0.7, 3);
  // The text's own alpha stays current after the call, and not the weaker one of the shadow.
  EXPECT_EQ(platform::GetAlpha(), 0.6f);
  EXPECT_EQ(platform::GetBlendMode(), platform::BLEND_SOLID);
  int r, g, b;
  platform::GetColour(r, g, b);
  EXPECT_EQ(r + g + b, 3 * 255);
}

TEST_F(FontTest, GlyphByGlyphDrawingMatchesTheTextDrawUntransformed) {
  const TString text = u"Glyphs";
  Wipe();
  DrawTextTransformed(text, 120, 80, 0);
  auto drawn = Frame();
  ASSERT_FALSE(Blank(*drawn));
  Wipe();
  platform::DrawText(text, 120, 80);
  EXPECT_TRUE(Same(*drawn, *Frame()));
  // The gap between characters widens the text.
  Wipe();
  DrawTextTransformedFloored(u"ll", 120, 80, 30);
  auto wide = Frame();
  Wipe();
  DrawTextTransformed(u"l", 120, 80, 0);
  // The second letter starts after the first one's advance plus the gap of 30, which is what the
  // single call above has to reproduce.
  DrawTextTransformed(u"l", 120.0f + float(face->Advance(u'l')) + 30, 80, 0);
  EXPECT_TRUE(Same(*wide, *Frame()));
}

TEST_F(FontTest, FitTextScale) {
  const TString text = u"A text to fit";
  const int w = platform::TextWidth(text);
  // A text 200 wide that must fit into 160 would get 160 / 200 = 0.8. When it fits already, the
  // scale is 1 and the text is not enlarged.
  EXPECT_FLOAT_EQ(FitTextScale(text, w - 40), float(w - 40) / float(w));
  EXPECT_EQ(FitTextScale(text, w), 1.0f);
  EXPECT_EQ(FitTextScale(text, w + 100), 1.0f);
}

TEST_F(FontTest, StyleAppliesColourShadowAndFont) {
  auto style = TFont::Create(face, TColor::Create(10, 20, 30, 0.7f), TShadow::Create(4, 5, 0.25f), 0, nullptr,
                             TColor::Create(200, 0, 0, 1.0f), u"style");
  // The style takes its height from the size of the font it was given.
  EXPECT_EQ(style->H, 31.0f);
  // Clears the current font first, so that finding the face current afterwards can only come from
  // Apply.
  platform::SetCurrentFont(nullptr);
  style->Apply();
  int r, g, b;
  platform::GetColour(r, g, b);
  // Two decimal digits for each channel: 10, 20, 30 become 102030, which shows a swapped channel.
  EXPECT_EQ(r * 10000 + g * 100 + b, 102030);
  EXPECT_FLOAT_EQ(platform::GetAlpha(), 0.7f);
  EXPECT_FLOAT_EQ(TextAlpha, 0.7f);
  EXPECT_EQ(TextShadowX, 4.0f);
  EXPECT_EQ(TextShadowY, 5.0f);
  EXPECT_EQ(TextShadowAlpha, 0.25f);
  EXPECT_EQ(platform::CurrentFont(), face);
  // Set to something other than the style's 4 and 5, to show that ApplyInverse brings in the
  // inverse colour but leaves the shadow alone.
  SetTextShadow(1, 1, 0.5f);
  style->ApplyInverse();
  platform::GetColour(r, g, b);
  EXPECT_EQ(r, 200);
  EXPECT_EQ(TextShadowX, 1.0f);
  // Kill drops the style's references to the font and the colour; the fixture still holds the
  // face.
  style->Kill();
  EXPECT_FALSE(style->ImageFont);
  EXPECT_FALSE(style->Color);
}

// Labels sit at 100, 100, and the offsets given to Draw are added to that: Draw(10, 5, 1) works
// from 110, 105.
std::shared_ptr<TLabel> MakeLabel(const std::shared_ptr<platform::TFontFace>& face, const TString& text) {
  auto label = TLabel::CreateSpecial(text, 100, 100, 0, 0, 0);
  label->ImageFont = face;
  return label;
}

TEST_F(FontTest, LabelAutoScaleFitsOnlyWiderText) {
  auto label = MakeLabel(face, u"Some wide caption");
  const float w = label->CalcWidth();
  // A limit of 0.8 of the width gives scale 0.8, and CalcWidth then reports the scaled width. The
  // narrow label below has room to spare and stays at 1.
  label->AutoScale(w * 0.8f);
  EXPECT_FLOAT_EQ(label->Scale, 0.8f);
  EXPECT_FLOAT_EQ(label->CalcWidth(), w * 0.8f);
  auto narrow = MakeLabel(face, u"Short");
  narrow->AutoScale(narrow->CalcWidth() + 50);
  EXPECT_EQ(narrow->Scale, 1.0f);
}

TEST_F(FontTest, WordWrapUsesTheLabelsOwnFontWidths) {
  // The exact width of two words, so one pixel less must push the second word onto the next line.
  const int fits = face->TextWidth(u"ab ab");
  // The built-in font is current: the label must measure with its own.
  platform::SetCurrentFont(nullptr);
  struct Case {
    float scale;
    int wrap;
    std::vector<TString> lines;
  };
  const Case cases[] = {
      {1.0f, fits, {u"ab ab", u"ab"}},
      {1.0f, fits - 1, {u"ab", u"ab", u"ab"}},
      {0.5f, fits, {u"ab ab ab"}},
  };
  for (const Case& c : cases) {
    auto label = MakeLabel(face, u"ab ab ab");
    // The scale has to be set before wrapping, because it counts in the measuring: at 0.5 all
    // three words fit into the width that held two.
    label->Scale = c.scale;
    label->WordWrap = c.wrap;
    label->PreCalcWordWrap();
    EXPECT_EQ(label->TextArray, c.lines);
    EXPECT_EQ(label->TotalLines, int(c.lines.size()));
  }
  // Both kinds of line end break the text, and neither may leave a character behind in a line.
  auto paragraphs = MakeLabel(face, u"one\r\ntwo\nthree");
  paragraphs->WordWrap = 500;
  paragraphs->PreCalcWordWrap();
  EXPECT_EQ(paragraphs->TextArray, (std::vector<TString>{u"one", u"two", u"three"}));
}

TEST_F(FontTest, WrappedLabelHeights) {
  auto label = MakeLabel(face, u"one\ntwo\nthree");
  label->WordWrap = 300;
  label->PreCalcWordWrap();
  EXPECT_EQ(label->LineGap, 31);
  // Three lines of 31 give 93. H is kept unscaled, while CalcHeight applies the scale: 93 * 0.5 =
  // 46.5.
  EXPECT_EQ(label->H, 93.0f);
  label->Scale = 0.5f;
  EXPECT_FLOAT_EQ(label->CalcHeight(), 46.5f);
  label->SetLineGap(40);
  // A new gap updates H at once, 3 * 40 = 120, without wrapping again and without the scale of
  // 0.5.
  EXPECT_EQ(label->H, 120.0f);
  auto single = MakeLabel(face, u"one");
  single->Scale = 2.0f;
  EXPECT_FLOAT_EQ(single->CalcHeight(), 62.0f);
}

TEST_F(FontTest, LabelLinesAreDrawnLineGapApart) {
  auto label = MakeLabel(face, u"one\ntwo");
  label->WordWrap = 300;
  // Set before wrapping, which must keep a gap that is already there. The second line then falls
  // at 105 + 45 = 150.
  label->LineGap = 45;
  label->Alignment = 2;
  label->PreCalcWordWrap();
  Wipe();
  EXPECT_EQ(label->Draw(10, 5, 1), 1);
  auto drawn = Frame();
  Wipe();
  platform::SetCurrentFont(face);
  // Each line is aligned by its own width, so both end at x 110 although their left edges differ.
  platform::DrawText(u"one", 110 - float(face->TextWidth(u"one")), 105);
  platform::DrawText(u"two", 110 - float(face->TextWidth(u"two")), 150);
  EXPECT_TRUE(Same(*drawn, *Frame()));
}

TEST_F(FontTest, CentredVerticallyYIsTheMiddleOfTheLine) {
  auto label = MakeLabel(face, u"Middle");
  label->CentreVertically = 1;
  label->Alignment = 1;
  label->Y = 300;
  label->X = 400;
  label->CalcHeight();
  Wipe();
  label->Draw(0, 0, 1);
  auto drawn = Frame();
  Wipe();
  platform::SetCurrentFont(face);
  // The top is half a line above the middle, 300 - 15.5 = 284.5, and rounding takes it to 285. The
  // x position is rounded in the same way.
  platform::DrawText(u"Middle", std::floor(400 - float(face->TextWidth(u"Middle")) / 2.0f + 0.5f), 300 - 15.5f + 0.5f);
  EXPECT_TRUE(Same(*drawn, *Frame()));
}

TEST_F(FontTest, LabelWithShadowDrawsItUnderTheText) {
  auto label = MakeLabel(face, u"\u2588");
  label->Shadow = TShadow::Create(40, 0, 1.0f);
  label->Color = TColor::Create(255, 0, 0, 1.0f);
  // On a blue background the black shadow can be told from a place where nothing was drawn.
  platform::SetClearColour(0, 0, 255);
  platform::Clear();
  label->Draw(0, 0, 1);
  // The middle of the glyph: half its width across and about half the line height of 31 down.
  const int cx = 100 + face->TextWidth(u"\u2588") / 2, cy = 100 + 15;
  EXPECT_EQ(Pixel(cx, cy) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(Pixel(cx + 40, cy) & 0xFFFFFF, 0u);
}

TEST_F(FontTest, DrawingALabelLeavesWhiteFullAlphaAndTheScale) {
  auto label = MakeLabel(face, u"Faded");
  label->Color = TColor::Create(10, 200, 10, 0.5f);
  // The colour, both alphas and the scale all differ from their defaults, so a value left behind
  // by Draw would show.
  label->Alpha = 0.5f;
  label->Scale = 1.5f;
  platform::SetScale(2, 2);
  EXPECT_EQ(label->Draw(0, 0, 1), 1);
  float sx, sy;
  platform::GetScale(sx, sy);
  // The scale goes back to the caller's 2, whereas colour and alpha end at white and 1 whatever
  // they were before.
  EXPECT_EQ(sx, 2.0f);
  EXPECT_EQ(sy, 2.0f);
  EXPECT_EQ(platform::GetAlpha(), 1.0f);
  int r, g, b;
  platform::GetColour(r, g, b);
  EXPECT_EQ(r + g + b, 765);
}

TEST_F(FontTest, InvisibleLabelDrawsNothing) {
  auto label = MakeLabel(face, u"Hidden");
  label->Visible = 0;
  Wipe();
  // Draw returns 0 for a hidden label and 1 for one it has drawn.
  EXPECT_EQ(label->Draw(0, 0, 1), 0);
  EXPECT_TRUE(Blank(*Frame()));
}

// ---- Styles and labels with a bitmap font ----

std::shared_ptr<TLabel> MakeBitmapLabel(const std::shared_ptr<platform::TFontFace>& face,
                                        const std::shared_ptr<TBitmapFont>& font, const TString& text) {
  // The label keeps its ordinary font as well, so these tests also show that the bitmap font wins
  // when both are set.
  auto label = MakeLabel(face, text);
  label->BitmapFont = font;
  return label;
}

TEST_F(FontTest, BitmapFontStyleMeasuresAndScalesWithTheBitmapFont) {
  auto bf = TBitmapFont::Create(testsupport::WriteTestBitmapFont(TempFolder()), -1, 0, 0);
  auto label = MakeBitmapLabel(face, bf, u"AB");
  EXPECT_EQ(label->CalcWidth(), 20.0f);
  label->Scale = 0.5f;
  EXPECT_EQ(label->CalcWidth(), 10.0f);
  // The qualified call goes round the label's own CalcHeight; this height is not affected by the
  // label's scale of 0.5.
  EXPECT_EQ(label->TFont::CalcHeight(), 26.0f);  // the test string's height
  // The image font is not made current.
  platform::SetCurrentFont(nullptr);
  label->Apply();
  EXPECT_EQ(platform::CurrentFont(), platform::BuiltInFont());
  // The bitmap font's own scale changes; the drawing scale stays.
  label->ApplyScale(2.0f);
  EXPECT_EQ(bf->ScaleFactor, 2.0);
  // ApplyScale keeps the font's former factor in OldScale, and RestoreScale puts it back. The two
  // must be paired, since the font object may serve other labels too.
  EXPECT_EQ(label->OldScale, 1.0);
  float sx, sy;
  platform::GetScale(sx, sy);
  EXPECT_EQ(sx, 1.0f);
  label->RestoreScale();
  EXPECT_EQ(bf->ScaleFactor, 1.0);
}

TEST_F(FontTest, BitmapFontLabelWrapsWithItsWidthsAndLineHeight) {
  auto bf = TBitmapFont::Create(testsupport::WriteTestBitmapFont(TempFolder()), -1, 0, 0);
  // "A B" and "B A" are 25 pixels wide in the bitmap font.
  struct Case {
    int wrap;
    std::vector<TString> lines;
  };
  // A line exactly as wide as the limit still fits; at 24 each letter gets its own line.
  const Case cases[] = {{25, {u"A B", u"A"}}, {24, {u"A", u"B", u"A"}}};
  for (const Case& c : cases) {
    auto label = MakeBitmapLabel(face, bf, u"A B A");
    label->WordWrap = c.wrap;
    label->PreCalcWordWrap();
    EXPECT_EQ(label->TextArray, c.lines);
    EXPECT_EQ(label->LineGap, 26);
    // Two lines make 52 and three make 78, from the bitmap font's line height of 26 and not the
    // other font's 31.
    EXPECT_EQ(label->H, 26.0f * float(c.lines.size()));
  }
}

TEST_F(FontTest, BitmapFontLabelDrawsThroughTheFont) {
  auto bf = TBitmapFont::Create(testsupport::WriteTestBitmapFont(TempFolder()), -1, 0, 0);
  struct Case {
    int centreVertically;
    float drawnY;  // where the font itself would draw the line
  };
  // Centred vertically: up by half the test string's height, 26 / 2.
  const Case cases[] = {{0, 100}, {1, 87}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.centreVertically);
    auto label = MakeBitmapLabel(face, bf, u"AB");
    label->CentreVertically = c.centreVertically;
    Wipe();
    EXPECT_EQ(label->Draw(0, 0, 1), 1);
    auto drawn = Frame();
    EXPECT_FALSE(Blank(*drawn));
    Wipe();
    // The reference is drawn by the bitmap font directly, so the label must add nothing but the
    // position.
    bf->DrawAligned(u"AB", 100, double(c.drawnY), 0, 1, 1, 0);
    EXPECT_TRUE(Same(*drawn, *Frame()));
  }
  // A curved label bends only while its line is drawn.
  auto curved = MakeBitmapLabel(face, bf, u"AB");
  curved->SetCurvature(100, 5);
  curved->Draw(0, 0, 1);
  // The curvature belongs to the label but is lent to the font for drawing; left there, it would
  // bend the text of the next label using this font.
  EXPECT_EQ(bf->CurvatureHeight, 0.0f);
  EXPECT_EQ(bf->CurvatureWidth, 0.0f);
}

TEST_F(FontTest, BitmapFontLabelWithShadowDrawsItUnderTheText) {
  auto bf = TBitmapFont::Create(testsupport::WriteTestBitmapFont(TempFolder()), -1, 0, 0);
  auto label = MakeBitmapLabel(face, bf, u"A");
  label->Shadow = TShadow::Create(40, 0, 1.0f);
  label->Color = TColor::Create(255, 0, 0, 1.0f);
  platform::SetClearColour(0, 0, 255);
  platform::Clear();
  label->Draw(0, 0, 1);
  EXPECT_EQ(Pixel(105, 107) & 0xFFFFFF, 0xFF0000u);
  // The same spot in the glyph, 40 pixels to the right, where black can only come from the shadow
  // because the screen was cleared to blue.
  EXPECT_EQ(Pixel(145, 107) & 0xFFFFFF, 0u);
}

}  // namespace
