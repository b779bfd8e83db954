// Image fonts: FreeType faces rendered at a pixel height into atlas pages of
// 256 characters (page 0, Latin-1, at load; others on first use), the
// built-in bitmap font, the current font and text drawing.
#include "platform/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/files.h"
#include "platform/internal.h"

namespace platform {
namespace {

#include "platform/builtin_font.inc"

constexpr int kFontImageFlags = IMAGE_FILTERED;

struct TPage {
  std::shared_ptr<TImage> Atlas;
  std::array<TFontFace::TGlyph, 256> Glyphs{};
};

FT_Library FreeType() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return lib;
}

class TFtFont final : public TFontFace {
 public:
  TFtFont(std::unique_ptr<std::vector<unsigned char>> bytes, FT_Face face, int height)
      : m_bytes(std::move(bytes)), m_face(face), m_height(height) {
    long asc = face->ascender, desc = face->descender;
    m_baseline = (asc - desc) > 0 ? int(std::lround(double(height) * double(asc) / double(asc - desc))) : height;
    BuildPage(0);
  }
  ~TFtFont() override { FT_Done_Face(m_face); }
  int LineHeight() const override { return m_height; }
  int Advance(char16_t c) const override { return c < 32 ? 0 : Glyph(c).Advance; }
  TGlyph Glyph(char16_t c) const override {
    if (c < 32) return TGlyph{};
    int page = c >> 8;
    if (!m_pages[size_t(page)]) const_cast<TFtFont*>(this)->BuildPage(page);
    return m_pages[size_t(page)]->Glyphs[c & 255];
  }

 private:
  void BuildPage(int page) {
    auto p = std::make_unique<TPage>();
    struct TBits { int w, h; std::vector<unsigned char> a; };
    std::array<TBits, 256> bits{};
    // Render, then pack rows of glyphs into one atlas 1024 wide (1 px apart).
    for (int i = 0; i < 256; ++i) {
      char32_t c = char32_t(page * 256 + i);
      TGlyph& g = p->Glyphs[size_t(i)];
      if (c < 32) continue;
      FT_UInt index = FT_Get_Char_Index(m_face, c);
      if (index == 0) continue;  // missing glyph: zero width, nothing drawn
      if (FT_Load_Glyph(m_face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) continue;
      FT_GlyphSlot slot = m_face->glyph;
      g.Advance = int(std::lround(slot->advance.x / 64.0));
      FT_Bitmap& bm = slot->bitmap;
      if (bm.width == 0 || bm.rows == 0 || bm.width > 4096 || bm.rows > 4096) continue;
      if (bm.pixel_mode != FT_PIXEL_MODE_GRAY && bm.pixel_mode != FT_PIXEL_MODE_MONO) continue;
      TBits& b = bits[size_t(i)];
      b.w = int(bm.width);
      b.h = int(bm.rows);
      b.a.resize(size_t(b.w) * size_t(b.h));
      for (int y = 0; y < b.h; ++y)
        for (int x = 0; x < b.w; ++x) {
          const unsigned char* row = bm.buffer + ptrdiff_t(y) * bm.pitch;
          b.a[size_t(y) * size_t(b.w) + size_t(x)] =
              bm.pixel_mode == FT_PIXEL_MODE_MONO ? (((row[x / 8] >> (7 - x % 8)) & 1) ? 255 : 0) : row[x];
        }
      g.OffX = slot->bitmap_left;
      g.OffY = m_baseline - slot->bitmap_top;
      g.W = b.w;
      g.H = b.h;
    }
    const int atlasW = 1024;
    int x = 1, y = 1, rowH = 0;
    for (int i = 0; i < 256; ++i) {
      TGlyph& g = p->Glyphs[size_t(i)];
      if (g.W == 0) continue;
      if (x + g.W + 1 > atlasW) { x = 1; y += rowH + 1; rowH = 0; }
      g.SrcX = x;
      g.SrcY = y;
      x += g.W + 1;
      rowH = std::max(rowH, g.H);
    }
    int atlasH = y + rowH + 1;
    TPixmap pm(atlasW, std::max(atlasH, 2), true);
    for (int i = 0; i < 256; ++i) {
      TGlyph& g = p->Glyphs[size_t(i)];
      if (g.W == 0) continue;
      const TBits& b = bits[size_t(i)];
      for (int yy = 0; yy < g.H; ++yy)
        for (int xx = 0; xx < g.W; ++xx)
          pm.SetPixel(g.SrcX + xx, g.SrcY + yy, PixelArgb(b.a[size_t(yy) * size_t(g.W) + size_t(xx)], 255, 255, 255));
    }
    p->Atlas = std::make_shared<TImage>(pm.Width(), pm.Height(), kFontImageFlags,
                                        std::vector<std::shared_ptr<TPixmap>>{std::make_shared<TPixmap>(pm)});
    for (auto& g : p->Glyphs) if (g.W > 0) g.Atlas = p->Atlas.get();
    m_pages[size_t(page)] = std::move(p);
  }

  std::unique_ptr<std::vector<unsigned char>> m_bytes;   // FreeType reads the face from here
  FT_Face m_face;
  int m_height;
  int m_baseline = 0;
  std::array<std::unique_ptr<TPage>, 256> m_pages{};
};

class TBuiltinFont final : public TFontFace {
 public:
  TBuiltinFont() {
    const int cols = 16, rows = (kBuiltinCount + cols - 1) / cols;
    TPixmap pm(cols * (kBuiltinCellW + 1), rows * (kBuiltinCellH + 1), true);
    for (int i = 0; i < kBuiltinCount; ++i) {
      int cx = (i % cols) * (kBuiltinCellW + 1), cy = (i / cols) * (kBuiltinCellH + 1);
      for (int y = 0; y < kBuiltinCellH; ++y)
        for (int x = 0; x < kBuiltinCellW; ++x)
          pm.SetPixel(cx + x, cy + y, PixelArgb(kBuiltinGlyphs[i][y * kBuiltinCellW + x], 255, 255, 255));
      TGlyph& g = m_glyphs[size_t(i)];
      g.SrcX = cx;
      g.SrcY = cy;
      g.W = kBuiltinCellW;
      g.H = kBuiltinCellH;
      g.Advance = kBuiltinCellW;
    }
    m_atlas = std::make_shared<TImage>(pm.Width(), pm.Height(), kFontImageFlags,
                                       std::vector<std::shared_ptr<TPixmap>>{std::make_shared<TPixmap>(pm)});
    for (auto& g : m_glyphs) g.Atlas = m_atlas.get();
  }
  int LineHeight() const override { return kBuiltinCellH; }
  int Advance(char16_t c) const override { return Glyph(c).Advance; }
  TGlyph Glyph(char16_t c) const override {
    if (c < kBuiltinFirst || c >= kBuiltinFirst + kBuiltinCount) return TGlyph{};
    return m_glyphs[size_t(c - kBuiltinFirst)];
  }

 private:
  std::shared_ptr<TImage> m_atlas;
  std::array<TGlyph, kBuiltinCount> m_glyphs{};
};

std::shared_ptr<TFontFace>& CurrentSlot() {
  static std::shared_ptr<TFontFace> f;
  return f;
}

}  // namespace

int TFontFace::TextWidth(const TString& text) const {
  int w = 0;
  for (char16_t c : text) w += Advance(c);
  return w;
}

std::shared_ptr<TFontFace> LoadFontMemory(const void* data, size_t size, int pixelHeight, int) {
  FT_Library lib = FreeType();
  if (!lib || !data || size == 0 || pixelHeight <= 0 || pixelHeight > 1000) return nullptr;
  auto* p = static_cast<const unsigned char*>(data);
  auto bytes = std::make_unique<std::vector<unsigned char>>(p, p + size);
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(lib, bytes->data(), FT_Long(bytes->size()), 0, &face) != 0) return nullptr;
  if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelHeight)) != 0) {
    FT_Done_Face(face);
    return nullptr;
  }
  return std::make_shared<TFtFont>(std::move(bytes), face, pixelHeight);
}

std::shared_ptr<TFontFace> LoadFontFile(const TString& path, int pixelHeight, int style) {
  std::string bytes;
  if (!ReadAllBytes(path, bytes) || bytes.size() < 64) return nullptr;
  return LoadFontMemory(bytes.data(), bytes.size(), pixelHeight, style);
}

std::shared_ptr<TFontFace> BuiltInFont() {
  static std::shared_ptr<TFontFace> f = std::make_shared<TBuiltinFont>();
  return f;
}

void SetCurrentFont(std::shared_ptr<TFontFace> f) { CurrentSlot() = std::move(f); }

std::shared_ptr<TFontFace> CurrentFont() {
  auto& f = CurrentSlot();
  return f ? f : BuiltInFont();
}

int TextWidth(const TString& text) { return CurrentFont()->TextWidth(text); }

int TextHeight(const TString&) { return CurrentFont()->LineHeight(); }

void DrawText(const TString& text, float x, float y) {
  auto font = CurrentFont();
  float hx, hy;
  GetDrawHandle(hx, hy);
  int pen = 0;
  for (char16_t c : text) {
    if (c < 32) continue;
    TFontFace::TGlyph g = font->Glyph(c);
    if (g.Atlas && g.W > 0 && g.H > 0) {
      float l = float(pen + g.OffX) - hx, t = float(g.OffY) - hy;
      detail::DrawQuad(*g.Atlas, 0, float(g.SrcX), float(g.SrcY), float(g.W), float(g.H), l, t, l + float(g.W),
                       t + float(g.H), x, y, true);
    }
    pen += g.Advance;
  }
}

}  // namespace platform
