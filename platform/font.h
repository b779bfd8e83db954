// Image fonts: outline fonts rendered by FreeType at a pixel height (the file
// may have any extension), the layer's built-in bitmap font, the current font
// of the drawing state, text metrics and text drawing. Glyphs are drawn
// through the image path, so scale, rotation, origin, colour, alpha and blend
// act on text as on images. Depends on FreeType and image.h.
//
// An image font of pixel height h lays its glyphs out as the game's screens
// are placed for: the em is 0.86 h and the baseline lies 1.04 h below the
// text's y, so capitals sit in the lower part of the h-high line with their
// middle about 0.73 h down (descenders reach below it).
//
// Names: namespace platform.
#pragma once

#include <memory>

#include "platform/image.h"
#include "platform/string.h"

namespace platform {

class TFontFace {
 public:
  struct TGlyph {
    const TImage* Atlas = nullptr;  // null: nothing to draw
    int SrcX = 0, SrcY = 0, W = 0, H = 0;
    int OffX = 0, OffY = 0;  // from the top-left of the line box
    int Advance = 0;
  };
  virtual ~TFontFace() = default;
  // The requested pixel height, whatever the text.
  virtual int LineHeight() const = 0;
  // Whole pixels; 0 for characters below 32 and missing glyphs. No kerning.
  virtual int Advance(char16_t c) const = 0;
  virtual TGlyph Glyph(char16_t c) const = 0;
  int TextWidth(const TString& text) const;
};

// Null when the file is missing or is no font. style: 4 = smooth (the only
// bit that matters; glyphs are always anti-aliased).
std::shared_ptr<TFontFace> LoadFontFile(const TString& path, int pixelHeight, int style = 4);
std::shared_ptr<TFontFace> LoadFontMemory(const void* data, size_t size, int pixelHeight, int style = 4);
// Always available: a monospace bitmap font, 8 pixels wide, 13 high.
std::shared_ptr<TFontFace> BuiltInFont();

// Null selects the built-in font.
void SetCurrentFont(std::shared_ptr<TFontFace> f);
std::shared_ptr<TFontFace> CurrentFont();  // never null

// Current font, unscaled: sum of advances; "" gives 0.
int TextWidth(const TString& text);
// Current font's line height, whatever the text.
int TextHeight(const TString& text);
// (x, y) is the top-left of the line box; characters below 32 draw nothing.
void DrawText(const TString& text, float x, float y);

}  // namespace platform
