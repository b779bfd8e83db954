// Text-shadow globals, text drawing helpers, TFont and TLabel. Depends on
// platform drawing, images and fonts, core/game.h, core text helpers and the
// toolkit's colours, shadows and bitmap fonts.
#include "toolkit/font.h"

#include <cmath>

#include "core/color.h"
#include "core/game.h"
#include "core/texthelpers.h"
#include "platform/draw.h"
#include "platform/image.h"
#include "toolkit/bitmapfont.h"
#include "toolkit/sprite.h"

// Measures, places and draws text, plain or shadowed, with a platform font or a bitmap font. The
// drawing helpers use whatever font, colour and scale are current, so TFont's Apply belongs before
// them. These globals carry the shadow's offset and both alphas to DrawTextWithShadow, and keep
// their values until something writes them again. TLabel builds on TFont: PreCalcWordWrap stores
// the wrapped lines, and Draw sends them one by one to DrawTextLine.
float TextShadowX = 1.0f;
float TextShadowY = 1.0f;
float TextShadowAlpha = 0.5f;
float TextAlpha = 1.0f;

namespace {

// Halves go up for negative values too: -2.5 becomes -2, where std::round would give -3.
float RoundCoord(float c) { return std::floor(c + 0.5f); }

// The plain draw or the shadowed one, at the final position.
void DrawTextAt(const TString& text, float x, float y, int shadow) {
  if (shadow) {
    DrawTextWithShadow(x, y, text, 0);
  } else {
    platform::DrawText(text, x, y);
  }
}

// Width allowing for the current x scale.
float ScaledTextWidth(const TString& text) {
  float sx, sy;
  platform::GetScale(sx, sy);
  float w = float(platform::TextWidth(text));
  return sx != 1.0f ? w * sx : w;
}

// y moved so that text scaled about its top stays centred on the line.
float ScaledTextY(const TString& text, float y) {
  float sx, sy;
  platform::GetScale(sx, sy);
  if (sy == 1.0f) return y;
  float h = float(platform::TextHeight(text));
  // Half of the added height goes above the line: text 20 high at scale 2 grows by 20, so y moves
  // up by 10.
  return y - (h * sy - h) / 2.0f;
}

void DrawGlyphs(const TString& text, float x, float y, float charGap, bool floored) {
  std::shared_ptr<platform::TFontFace> face = platform::CurrentFont();
  float sx, sy, hx, hy;
  platform::GetScale(sx, sy);
  platform::GetDrawHandle(hx, hy);
  const float rad = platform::GetRotation() * 3.14159265358979f / 180.0f;
  const float c = std::cos(rad), s = std::sin(rad);
  // Each glyph is drawn with the layer's scale and rotation about its own
  // corner, so only the corner's place is computed here, in text space.
  float pen = 0;
  for (char16_t ch : text) {
    platform::TFontFace::TGlyph g = face->Glyph(ch);
    if (g.Atlas && g.W > 0 && g.H > 0) {
      // The pen and charGap are in unscaled text pixels, so a gap of 2 at scale 3 takes 6 on
      // screen. The corner is taken relative to the handle, scaled, then turned about (x, y): at
      // 90 degrees an offset of (10, 0) becomes (0, 10).
      float lx = (pen + float(g.OffX) - hx) * sx;
      float ly = (float(g.OffY) - hy) * sy;
      float gx = x + lx * c - ly * s;
      float gy = y + lx * s + ly * c;
      if (floored) gx = std::floor(gx);
      platform::DrawImageArea(*g.Atlas, gx, gy, float(g.W), float(g.H), float(g.SrcX), float(g.SrcY), float(g.W),
                              float(g.H), 0);
    }
    // The pen advances even when nothing was drawn, which is how a glyph without pixels still
    // leaves its space.
    pen += float(face->Advance(ch)) + charGap;
  }
}

}  // namespace

void SetTextShadow(float x, float y, float alpha) {
  TextShadowX = x;
  TextShadowY = y;
  TextShadowAlpha = alpha;
}

// Draws the text twice, first in black at the shadow offset, then in the caller's colour, which
// must therefore be read before black is set. Blend mode and colour end as they were, but the
// drawing alpha is left at TextAlpha.
void DrawTextWithShadow(float x, float y, const TString& text, int centre) {
  if (centre) x -= float(platform::TextWidth(text)) / 2.0f;
  const int blend = platform::GetBlendMode();
  int r, g, b;
  platform::GetColour(r, g, b);
  platform::SetBlendMode(platform::BLEND_ALPHA);
  platform::SetColour(0, 0, 0);
  // The two alphas multiply so that the shadow fades with its text: 0.5 and 0.4 give 0.2.
  platform::SetAlpha(TextShadowAlpha * TextAlpha);
  platform::DrawText(text, x + TextShadowX, y + TextShadowY);
  platform::SetColour(r, g, b);
  platform::SetAlpha(TextAlpha);
  platform::DrawText(text, x, y);
  platform::SetBlendMode(blend);
}

void DrawTextLinesWithShadow(float x, float y, const std::vector<TString>& lines, int centre, float lineHeight) {
  // A line height of 0 means the height of a sample text in the current font. The step is the same
  // for each line, so an empty one still leaves its gap.
  if (lineHeight == 0) lineHeight = float(platform::TextHeight(u"ABCXYZ"));
  for (const TString& line : lines) {
    DrawTextWithShadow(x, y, line, centre);
    y += lineHeight;
  }
}

void DrawTextLeft(const TString& text, float x, float y, int shadow, int rounding) {
  if (rounding) {
    x = RoundCoord(x);
    y = RoundCoord(y);
  }
  DrawTextAt(text, x, y, shadow);
}

void DrawTextCentre(const TString& text, float x, float y, int shadow, int rounding) {
  float px = x - ScaledTextWidth(text) / 2.0f;
  float py = ScaledTextY(text, y);
  // Rounding comes after centring, because half an odd width brings a fraction back: width 25 at x
  // 100 gives 87.5, drawn at 88.
  if (rounding) {
    px = RoundCoord(px);
    py = RoundCoord(py);
  }
  DrawTextAt(text, px, py, shadow);
}

void DrawTextRight(const TString& text, float x, float y, int shadow, int rounding) {
  if (rounding) {
    x = RoundCoord(x);
    y = RoundCoord(y);
  }
  DrawTextAt(text, x - float(platform::TextWidth(text)), y, shadow);
}

// Alignment is 0 for left, 1 for centre and 2 for right; with any other value nothing is drawn.
void DrawTextAligned(const TString& text, float x, float y, int shadow, int alignment, int rounding) {
  switch (alignment) {
    case 0: DrawTextLeft(text, x, y, shadow, rounding); break;
    case 1: DrawTextCentre(text, x, y, shadow, rounding); break;
    case 2: DrawTextRight(text, x, y, shadow, rounding); break;
    default: break;
  }
}

void DrawTextCentreScreenX(const TString& text, float y, int shadow, int rounding) {
  float px = (float(ScreenWidth) - ScaledTextWidth(text)) / 2.0f;
  float py = ScaledTextY(text, y);
  if (rounding) {
    px = RoundCoord(px);
    py = RoundCoord(py);
  }
  DrawTextAt(text, px, py, shadow);
}

// The rounding flag is ignored because the integer positions are whole already: text 101 wide on a
// screen of 800 starts at 349.
void DrawTextCentreScreen(const TString& text, int shadow, int) {
  const int px = (ScreenWidth - platform::TextWidth(text)) / 2;
  const int py = (ScreenHeight - platform::TextHeight(text)) / 2;
  DrawTextAt(text, float(px), float(py), shadow);
}

void DrawTextCentreRoundX(const TString& text, float x, float y, int shadow) {
  float px = RoundCoord(x - ScaledTextWidth(text) / 2.0f);
  DrawTextAt(text, px, ScaledTextY(text, y), shadow);
}

// Only shrinks: 300 wide into 200 gives about 0.67, while text that fits gives 1. With a maxWidth
// of 0 or more, empty text also takes that branch and never reaches the division.
float FitTextScale(const TString& text, int maxWidth) {
  const int w = platform::TextWidth(text);
  return w > maxWidth ? float(maxWidth) / float(w) : 1.0f;
}

void DrawGlyphsTransformed(const TString& text, float x, float y, float charGap) {
  DrawGlyphs(text, x, y, charGap, false);
}

void DrawGlyphsTransformedFloored(const TString& text, float x, float y, float charGap) {
  DrawGlyphs(text, x, y, charGap, true);
}

void DrawTextTransformed(const TString& text, float x, float y, float charGap) {
  DrawGlyphsTransformed(text, x, y, charGap);
}

void DrawTextTransformedFloored(const TString& text, float x, float y, float charGap) {
  DrawGlyphsTransformedFloored(text, x, y, charGap);
}

// ---- TFont ----

void TFont::MakeFontCurrent() const { platform::SetCurrentFont(ImageFont); }

void TFont::Apply() { ApplyCustomColor(Color); }

void TFont::ApplyCustomColor(const std::shared_ptr<TColor>& color) {
  if (color) color->Apply();
  if (Shadow) {
    Shadow->ApplyToText();
    // The shadowed draw sets its alpha from TextAlpha, which would override the one set by the
    // colour, so the colour's alpha has to be handed on here.
    if (color) TextAlpha = color->Alpha;
  }
  if (!BitmapFont) MakeFontCurrent();
}

void TFont::ApplyInverse() {
  if (InverseColor) InverseColor->Apply();
  if (!BitmapFont) MakeFontCurrent();
}

// Bitmap fonts keep their own scale; image fonts scale the drawing layer.
void TFont::ApplyScale(float s) {
  if (BitmapFont) {
    // Only one earlier value is kept, so each ApplyScale needs its RestoreScale before the next:
    // going from 1 to 2 and then 3 would restore 2.
    OldScale = BitmapFont->ScaleFactor;
    BitmapFont->ScaleFactor = double(s);
  } else {
    platform::SetScale(s, s);
  }
}

void TFont::RestoreScale() {
  if (BitmapFont) {
    BitmapFont->ScaleFactor = OldScale;
  } else {
    // The layer goes back to 1, not to the scale it had before ApplyScale.
    platform::SetScale(1.0f, 1.0f);
  }
}

float TFont::CalcHeight() {
  if (BitmapFont) {
    H = float(BitmapFont->StringHeight(BitmapFont->TestString));
    return H;
  }
  const std::shared_ptr<platform::TFontFace> face = ImageFont ? ImageFont : platform::BuiltInFont();
  H = float(face->LineHeight());
  return H;
}

std::shared_ptr<TFont> TFont::Create(const std::shared_ptr<platform::TFontFace>& imageFont,
                                     const std::shared_ptr<TColor>& color, const std::shared_ptr<TShadow>& shadow,
                                     int fixedWidth, const std::shared_ptr<TBitmapFont>& bitmapFont,
                                     const std::shared_ptr<TColor>& inverseColor, const TString& name) {
  auto f = std::make_shared<TFont>();
  f->Init(imageFont, color, shadow, fixedWidth, bitmapFont, inverseColor, name);
  return f;
}

void TFont::Init(const std::shared_ptr<platform::TFontFace>& imageFont, const std::shared_ptr<TColor>& color,
                 const std::shared_ptr<TShadow>& shadow, int fixedWidth, const std::shared_ptr<TBitmapFont>& bitmapFont,
                 const std::shared_ptr<TColor>& inverseColor, const TString& name) {
  ImageFont = imageFont;
  Color = color;
  Shadow = shadow;
  FixedWidth = fixedWidth;
  BitmapFont = bitmapFont;
  InverseColor = inverseColor;
  Name = name;
  // Must come last, as it measures with the fonts assigned above.
  CalcHeight();
}

void TFont::Kill() {
  ImageFont.reset();
  BitmapFont.reset();
  Color.reset();
  InverseColor.reset();
  Shadow.reset();
}

// ---- TLabel ----

std::shared_ptr<TLabel> TLabel::CreateSpecial(const TString& text, float x, float y, int alignment, int wordWrap,
                                              int centreVertically) {
  auto l = std::make_shared<TLabel>();
  l->Text = text;
  l->X = x;
  l->Y = y;
  l->Alignment = alignment;
  l->WordWrap = wordWrap;
  l->CentreVertically = centreVertically;
  l->Color = TColor::Create(255, 255, 255, 1.0f);
  return l;
}

// Draw uses only the stored lines when wrapping, so call this again after changing the text, wrap
// width, font or scale. Before the first call a wrapped label has no lines to draw.
void TLabel::PreCalcWordWrap() {
  if (!BitmapFont) MakeFontCurrent();
  TextArray = WordWrapLines(SplitLines(Text), WordWrap, BitmapFont, Scale);
  TotalLines = int(TextArray.size());
  // A gap of 0 means not set yet. TFont's version is named because the label's own would give the
  // height of the whole wrapped block. Once filled in, the gap stays even if the font changes
  // later.
  if (LineGap == 0) LineGap = int(TFont::CalcHeight());
  CalcWordWrappedHeight();
}

void TLabel::SetLineGap(int gap) {
  LineGap = gap;
  CalcWordWrappedHeight();
}

// H is kept unscaled: 3 lines with a gap of 20 give 60, whatever Scale is.
void TLabel::CalcWordWrappedHeight() { H = float(TotalLines) * float(LineGap); }

// W keeps the unscaled width while the return value includes Scale; AutoScale relies on both.
float TLabel::CalcWidth() {
  if (BitmapFont) {
    W = float(BitmapFont->StringWidth(Text));
  } else {
    MakeFontCurrent();
    W = float(platform::TextWidth(Text));
  }
  return W * Scale;
}

float TLabel::CalcHeight() {
  if (WordWrap <= 0) {
    TFont::CalcHeight();
  } else if (TotalLines > 0) {
    CalcWordWrappedHeight();
  }
  return H * Scale;
}

void TLabel::CalcSize() {
  CalcWidth();
  CalcHeight();
}

void TLabel::AutoScale(float maxWidth) {
  // W is unscaled, so the quotient is the complete new scale and not a factor on the old one: W
  // 400 into 200 gives 0.5. Text that already fits keeps its scale.
  if (CalcWidth() > maxWidth) Scale = maxWidth / W;
}

void TLabel::SetCurvature(float width, float height) {
  CurvatureWidth = width;
  CurvatureHeight = height;
}

int TLabel::Draw(float offsetX, float offsetY, int useColor) {
  if (Visible == 0) return 0;
  float sx = 1.0f, sy = 1.0f;
  if (Scale != 1.0f) {
    platform::GetScale(sx, sy);
    // Multiplies the layer's scale instead of replacing it, so a label at 0.5 on a layer at 2
    // draws at 1; the old values are put back after the text.
    platform::SetScale(sx * Scale, sy * Scale);
  }
  if (!BitmapFont) MakeFontCurrent();
  float a = Alpha;
  if (useColor && Color) {
    Color->Apply();
    a *= Color->Alpha;
  }
  // Has to follow the colour's Apply so that the product wins: a label alpha of 0.5 and a colour
  // alpha of 0.8 give 0.4.
  if (a != 1.0f) platform::SetAlpha(a);
  if (WordWrap > 0) {
    float y = Y + offsetY;
    // The second bound keeps the index inside TextArray should TotalLines be larger.
    for (int i = 0; i < TotalLines && i < int(TextArray.size()); ++i) {
      DrawTextLine(TextArray[size_t(i)], X + offsetX, y, useColor);
      y += float(LineGap) * Scale;
    }
  } else if (CentreVertically) {
    float d = H / 2.0f;
    if (BitmapFont) {
      CalcHeight();
      float csx, csy;
      platform::GetScale(csx, csy);
      // H leaves out Scale, but the layer's scale already contains it, so H 40 at a layer scale of
      // 1.5 moves the text up by 30.
      d = H / 2.0f * csy;
    }
    DrawTextLine(Text, X + offsetX, Y - d + offsetY, useColor);
  } else {
    DrawTextLine(Text, X + offsetX, Y + offsetY, useColor);
  }
  if (Scale != 1.0f) platform::SetScale(sx, sy);
  if (Color) {
    Color->Restore();
  } else {
    // Without a colour the state ends at white and alpha 1, not at the caller's values, so callers
    // must set theirs again.
    platform::SetColour(255, 255, 255);
    platform::SetAlpha(1.0f);
  }
  if (a != 1.0f) platform::SetAlpha(1.0f);
  return 1;
}

void TLabel::DrawTextLine(const TString& text, float x, float y, int useColor) {
  // A curvature only bends bitmap-font text.
  const bool curved = CurvatureHeight != 0 && BitmapFont;
  if (curved) BitmapFont->SetCurvature(CurvatureWidth, CurvatureHeight);
  // RoundCoords 1 rounds both axes; otherwise each axis follows its own flag. Platform-font text
  // gets RoundCoords alone, so the separate flags count only for bitmap fonts.
  const int rx = RoundCoords == 1 ? 1 : RoundXCoord;
  const int ry = RoundCoords == 1 ? 1 : RoundYCoord;
  if (Shadow) {
    Shadow->ApplyToText();
    if (useColor && Color) TextAlpha = Color->Alpha;
    if (BitmapFont) {
      BitmapFont->DrawAlignedWithShadow(text, double(x), double(y), Alignment, rx, ry);
    } else {
      DrawTextAligned(text, x, y, 1, Alignment, RoundCoords);
    }
  } else if (BitmapFont) {
    BitmapFont->DrawAligned(text, double(x), double(y), Alignment, rx, ry, 0);
  } else {
    DrawTextAligned(text, x, y, 0, Alignment, RoundCoords);
  }
  // The curvature sits on the font object, so it would bend later text drawn with the same font if
  // it stayed set.
  if (curved) BitmapFont->ClearCurvature();
}
