// TBitmapFont: text drawn from a glyph atlas, one page picture (url + ".png")
// and a text descriptor (url + ".fnt") giving each glyph's rectangle in the
// page, its drawing offsets and its advance. Supports a per-font scale,
// alignment, rounding, a drop shadow, per-character colours, top-to-bottom
// text and a curved baseline. Depends on platform images and drawing, the
// core's fatal loaders, drawing helpers, word wrap and colours, and the
// toolkit's text-shadow globals.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/image.h"
#include "platform/string.h"

class TColor;

class TBitmapFont {
 public:
  // Slots a new font starts with: 1..255 by code, 256 up for larger codes.
  static constexpr int INITIAL_ARRAY_SIZE = 406;
  static constexpr int FIRST_EXTRA_SLOT = 256;
  static constexpr int ARRAY_GROWTH = 100;
  // A descriptor names at most this many glyphs (the counts are 16-bit);
  // further glyph lines are ignored.
  static constexpr int MAX_GLYPHS = 32767;
  // Descriptors larger than this are refused as corrupt.
  static constexpr long long MAX_DESCRIPTOR_BYTES = 16LL * 1024 * 1024;
  // The descriptor's scale is held to 0..this.
  static constexpr double MAX_SCALE_FACTOR = 64.0;

  // 1: Create ends with CalcDrawOffsetY.
  static constexpr int BitmapFontAutoDrawOffsetY = 0;
  // 1: StringHeight answers StringHeightAccurate.
  static constexpr int BitmapFontUseAccurateHeight = 0;
  // 1: StringHeight divides the summed heights by the count minus one.
  static constexpr int BitmapFontHeightAverageMinusOne = 1;

  using TColorArray = std::vector<std::shared_ptr<TColor>>;

  TBitmapFont();
  virtual ~TBitmapFont() = default;

  double CharGap = 0;
  int ChangeHandle = 0;
  float CurvatureAngle = 180.0f;
  int DrawOffsetY = 0;
  double HandleX = 0, HandleY = 0;
  double ScaleFactor = 0;
  TString TestString = u"ABCXYZ";
  int ArraySize = INITIAL_ARRAY_SIZE;
  float CurvatureHeight = 0, CurvatureWidth = 0;
  std::vector<int> ID;
  std::shared_ptr<platform::TImage> Image;
  int16_t NumChars = 0;
  int16_t NumExtraChars = 0;
  double TextureH = 0, TextureW = 0;
  std::vector<double> width, height, xAdvance, xOffset, yOffset, xPos, yPos;

  // Loads url + ".png" (fatal "Error loading bitmap " + path) and reads
  // url + ".fnt" (fatal "Error loading file " + path). n has no effect;
  // yAdjust is added to every glyph's y offset.
  static std::shared_ptr<TBitmapFont> Create(const TString& url, int flags, int n, int yAdjust);

  virtual void CalcDrawOffsetY();
  // maxWidth / StringWidth when the text is wider, else 1.
  virtual float CalcReducedScale(const TString& text, int maxWidth) const;
  virtual int CalcVRAM() const;
  virtual void ClearCurvature();
  // Always 0.
  virtual int Draw(const TString& text, double x, double y, int centre, int right, int roundX, int roundY, int shadow,
                   int centreVertically, int vertical, const TColorArray& colours = {});
  // 0 left, 1 centred, 2 right, 3 centred both ways; others draw nothing.
  virtual void DrawAligned(const TString& text, double x, double y, int alignment, int roundX, int roundY, int shadow,
                           const TColorArray& colours = {});
  virtual void DrawAlignedWithShadow(const TString& text, double x, double y, int alignment, int roundX, int roundY);
  // lineHeight 0: the height of TestString.
  virtual void DrawStringArray(const std::vector<TString>& lines, double x, double y, int centre, int right, int roundX,
                               int roundY, int shadow, int lineHeight, int centreBlock);
  virtual void ExpandArrays();
  // The slot from 256 up holding the character; 0 when the font lacks it.
  virtual int FindChar(char16_t c) const;
  virtual void Kill();
  virtual void Precache();
  virtual void ResetHandle();
  virtual void SetCurvature(float width, float height);
  virtual double StringHeight(const TString& text) const;
  virtual double StringHeightAccurate(const TString& text) const;
  virtual double StringHeightVertical(const TString& text) const;
  virtual double StringWidth(const TString& text) const;
  virtual TString TruncateString(const TString& text, int maxWidth) const;

  // Reads a descriptor's lines (the .fnt format) into the glyph arrays.
  // Numbers are held to -9999..9999.
  void ReadDescriptor(const std::vector<TString>& lines, int yAdjust);
  // The same from a source that gives one line after another and false at
  // the end.
  void ReadDescriptorLines(const std::function<bool(TString&)>& nextLine, int yAdjust);

 protected:
  // The slot a character is drawn and measured with.
  int SlotOf(char16_t c) const;
  void StoreGlyph(const TString& line, int yAdjust);
};

// The font's width of the text in whole pixels, held to the int range: the
// word wrap's measure (the layer table's BitmapFontStringWidth).
int BitmapFontWrapWidth(const TBitmapFont& font, const TString& text);
