// Text drawing: the text-shadow globals, the helpers that draw one string
// aligned, centred, rounded or with a drop shadow in the drawing layer's
// current image font, glyph-by-glyph drawing under the full transform, and
// TFont (a text style) with TLabel (a positioned, optionally word-wrapped
// block of text). Depends on platform drawing and fonts, core/game.h
// (screen size), core helpers (line splitting, word wrap) and the toolkit's
// colours, shadows and bitmap fonts.
#pragma once

#include <memory>
#include <vector>

#include "platform/font.h"
#include "platform/string.h"

class TColor;
class TShadow;
class TBitmapFont;

// Drop shadow of shadowed text: offset in pixels and opacity factor; TextAlpha
// is the opacity the text itself is drawn at.
extern float TextShadowX;
extern float TextShadowY;
extern float TextShadowAlpha;
extern float TextAlpha;

void SetTextShadow(float x, float y, float alpha);

// Draws the text at (x, y) (x moved left by half the width when centre is
// non-zero): first in black at TextShadowAlpha x TextAlpha, offset by the
// shadow, then in the current colour at TextAlpha. Leaves the alpha at
// TextAlpha and the blend mode as it was.
void DrawTextWithShadow(float x, float y, const TString& text, int centre);
// Each line as DrawTextWithShadow draws it, lineHeight apart (0: the height of
// "ABCXYZ" in the current font).
void DrawTextLinesWithShadow(float x, float y, const std::vector<TString>& lines, int centre, float lineHeight);

// Rounding (non-zero) puts the text on whole pixels, floor(c + 0.5).
void DrawTextLeft(const TString& text, float x, float y, int shadow, int rounding);
// Centred on x, allowing for the current drawing scale.
void DrawTextCentre(const TString& text, float x, float y, int shadow, int rounding);
// Ends at x (unscaled width).
void DrawTextRight(const TString& text, float x, float y, int shadow, int rounding);
// 0 left, 1 centre, 2 right; other values draw nothing.
void DrawTextAligned(const TString& text, float x, float y, int shadow, int alignment, int rounding);
void DrawTextCentreScreenX(const TString& text, float y, int shadow, int rounding);
void DrawTextCentreScreen(const TString& text, int shadow, int rounding);
// As DrawTextCentre with x always rounded and y never.
void DrawTextCentreRoundX(const TString& text, float x, float y, int shadow);

// maxWidth / width when the text is wider than maxWidth, else 1.
float FitTextScale(const TString& text, int maxWidth);

// Glyph by glyph with the current image font under the whole drawing
// transform (scale and rotation about (x, y), draw handle), each glyph
// advancing along the transformed x axis by its advance plus charGap. The
// floored forms put each glyph on a whole-pixel x.
void DrawGlyphsTransformed(const TString& text, float x, float y, float charGap);
void DrawGlyphsTransformedFloored(const TString& text, float x, float y, float charGap);
void DrawTextTransformed(const TString& text, float x, float y, float charGap);
void DrawTextTransformedFloored(const TString& text, float x, float y, float charGap);

// A text style: an image font or a bitmap font, a colour, an inverse colour
// for highlighted text, a shadow and the line height. With a bitmap font the
// text is drawn, measured and scaled by it and the image font is not used.
class TFont {
 public:
  TFont() = default;
  virtual ~TFont() = default;

  std::shared_ptr<TBitmapFont> BitmapFont;
  std::shared_ptr<TColor> Color;
  int FixedWidth = 0;
  std::shared_ptr<platform::TFontFace> ImageFont;
  std::shared_ptr<TColor> InverseColor;
  TString Name;
  std::shared_ptr<TShadow> Shadow;
  float H = 0;
  double OldScale = 0;

  // Colour, text shadow (and TextAlpha from the colour) and current font.
  virtual void Apply();
  // As Apply with another colour (none allowed).
  virtual void ApplyCustomColor(const std::shared_ptr<TColor>& color);
  // Inverse colour and font; no shadow.
  virtual void ApplyInverse();
  // Image font: the drawing scale (s, s). Bitmap font: its own scale becomes
  // s, the old one kept in OldScale for RestoreScale.
  virtual void ApplyScale(float s);
  // H = the line height of the font; returns it.
  virtual float CalcHeight();
  static std::shared_ptr<TFont> Create(const std::shared_ptr<platform::TFontFace>& imageFont,
                                       const std::shared_ptr<TColor>& color, const std::shared_ptr<TShadow>& shadow,
                                       int fixedWidth, const std::shared_ptr<TBitmapFont>& bitmapFont,
                                       const std::shared_ptr<TColor>& inverseColor, const TString& name);
  virtual void Kill();
  virtual void Init(const std::shared_ptr<platform::TFontFace>& imageFont, const std::shared_ptr<TColor>& color,
                    const std::shared_ptr<TShadow>& shadow, int fixedWidth,
                    const std::shared_ptr<TBitmapFont>& bitmapFont, const std::shared_ptr<TColor>& inverseColor,
                    const TString& name);
  virtual void RestoreScale();

 protected:
  // Makes the image font current (the built-in font when there is none).
  void MakeFontCurrent() const;
};

// A positioned block of text in a style: alignment, word wrap into lines,
// line gap, scale, alpha and vertical centring, and with a bitmap font a
// curved baseline.
class TLabel : public TFont {
 public:
  float Alpha = 1.0f;
  int CentreVertically = 0;
  int LineGap = 0;
  float Scale = 1.0f;
  float X = 0, Y = 0;
  int RoundCoords = 1;
  int RoundXCoord = 0, RoundYCoord = 0;
  int Visible = 1;
  float W = 0;
  int Alignment = 0;
  float CurvatureHeight = 0, CurvatureWidth = 0;
  TString Text;
  std::vector<TString> TextArray;
  int TotalLines = 0;
  int WordWrap = 0;

  // Scaled height: one line, or the wrapped lines.
  float CalcHeight() override;

  virtual void AutoScale(float maxWidth);
  virtual void CalcSize();
  // W = the unscaled width of Text; returns W x Scale.
  virtual float CalcWidth();
  virtual void CalcWordWrappedHeight();
  // A white label; the creator sets the font fields afterwards.
  static std::shared_ptr<TLabel> CreateSpecial(const TString& text, float x, float y, int alignment, int wordWrap,
                                               int centreVertically);
  // 0 when not visible.
  virtual int Draw(float offsetX, float offsetY, int useColor);
  virtual void DrawTextLine(const TString& text, float x, float y, int useColor);
  virtual void PreCalcWordWrap();
  virtual void SetCurvature(float width, float height);
  virtual void SetLineGap(int gap);
};
