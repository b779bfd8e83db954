// Image fonts: FreeType faces rendered at a pixel height into atlas pages of
// 256 characters (page 0, Latin-1, at load; others on first use), the
// built-in bitmap font, the current font and text drawing.
#include "platform/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <climits>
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
constexpr int kMaxAtlasWidth = 4096;

// Owns the atlas that its glyphs refer to by plain pointer, so a TGlyph may be used only while its
// font is alive.
struct TPage {
  std::shared_ptr<TImage> Atlas;
  std::array<TFontFace::TGlyph, 256> Glyphs{};
};

// The layout of a pixel height's glyphs (see font.h).
constexpr double kEmShare = 0.86;
constexpr double kBaselineShare = 1.04;

// Initialised once, on first use. A failure is remembered as null, and every later font load then
// returns null.
FT_Library FreeType() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return lib;
}

// Owns the face and its file bytes. Pages are rendered when a character of theirs is first asked
// for, and are kept until the font is destroyed.
class TFtFont final : public TFontFace {
 public:
  TFtFont(std::unique_ptr<std::vector<unsigned char>> bytes, FT_Face face, int height)
      : m_bytes(std::move(bytes)), m_face(face), m_height(height) {
    m_baseline = int(std::lround(double(height) * kBaselineShare));
    // Needs m_baseline, which BuildPage uses for each glyph's vertical offset.
    BuildPage(0);
  }
  // Runs before the members are destroyed, so m_bytes still exists while FreeType closes the face.
  ~TFtFont() override { FT_Done_Face(m_face); }
  int LineHeight() const override { return m_height; }
  // Goes through Glyph, so merely measuring text can render a page.
  int Advance(char16_t c) const override { return c < 32 ? 0 : Glyph(c).Advance; }
  TGlyph Glyph(char16_t c) const override {
    if (c < 32) return TGlyph{};
    // The high byte selects the page and the low byte the glyph: character 0x0416 is entry 22 of
    // page 4.
    int page = c >> 8;
    if (!m_pages[size_t(page)]) const_cast<TFtFont*>(this)->BuildPage(page);
    return m_pages[size_t(page)]->Glyphs[c & 255];
  }

 private:
  // The widest and tallest glyph bitmap the requested height can need: real
  // faces stay under two em squares (the em is at most the pixel height), so
  // anything beyond three pixel heights comes from a broken face (a tiny
  // units-per-em, say) and is refused.
  int MaxGlyphSide() const { return std::min(3 * m_height + 8, kMaxAtlasWidth - 2); }

  // Renders the page's glyphs one at a time straight into the atlas: rows of
  // glyphs 1 px apart, as wide as the largest glyph allowed needs.
  void BuildPage(int page) {
    auto p = std::make_unique<TPage>();
    const int maxSide = MaxGlyphSide();
    // Doubles until the widest permitted glyph fits with a pixel on either side. Height 20 allows
    // 68 pixels and keeps 1024; height 1000 allows 3008 and needs 4096. A glyph therefore always
    // fits at the start of a fresh row.
    int atlasW = 1024;
    while (atlasW < maxSide + 2) atlasW *= 2;
    std::vector<uint32_t> pixels;
    int x = 1, y = 1, rowH = 0;
    for (int i = 0; i < 256; ++i) {
      char32_t c = char32_t(page * 256 + i);
      TGlyph& g = p->Glyphs[size_t(i)];
      if (c < 32) continue;
      FT_UInt index = FT_Get_Char_Index(m_face, c);
      if (index == 0) continue;  // missing glyph: zero width, nothing drawn
      if (FT_Load_Glyph(m_face, index, FT_LOAD_TARGET_NORMAL) != 0) continue;
      FT_GlyphSlot slot = m_face->glyph;
      // FreeType gives the advance in 64ths of a pixel: 832 is 13 pixels. It is stored before the
      // checks below, so a space or a glyph whose bitmap is refused still moves the pen.
      g.Advance = int(std::lround(std::clamp(double(slot->advance.x) / 64.0, -double(maxSide), double(maxSide))));
      // Known before rendering, so a refused glyph costs no bitmap.
      if (slot->metrics.width / 64 > maxSide || slot->metrics.height / 64 > maxSide) continue;
      if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) continue;
      FT_Bitmap& bm = slot->bitmap;
      if (bm.width == 0 || bm.rows == 0 || int(bm.width) > maxSide || int(bm.rows) > maxSide) continue;
      if (bm.pixel_mode != FT_PIXEL_MODE_GRAY && bm.pixel_mode != FT_PIXEL_MODE_MONO) continue;
      g.W = int(bm.width);
      g.H = int(bm.rows);
      // The row is full: the next one starts one pixel below the tallest glyph of this one.
      if (x + g.W + 1 > atlasW) {
        x = 1;
        y += rowH + 1;
        rowH = 0;
      }
      g.SrcX = x;
      g.SrcY = y;
      x += g.W + 1;
      rowH = std::max(rowH, g.H);
      // The width is fixed, so growing only adds transparent rows at the bottom and the pixels
      // already placed keep their positions.
      pixels.resize(size_t(atlasW) * size_t(y + rowH + 1), 0u);
      for (int yy = 0; yy < g.H; ++yy) {
        // Rows are pitch bytes apart, which can be more than the glyph's width.
        const unsigned char* row = bm.buffer + ptrdiff_t(yy) * bm.pitch;
        uint32_t* out = pixels.data() + size_t(g.SrcY + yy) * size_t(atlasW) + size_t(g.SrcX);
        for (int xx = 0; xx < g.W; ++xx) {
          // One-bit bitmaps keep the leftmost pixel in the highest bit: pixel 10 is bit 5 of byte
          // 1.
          int a = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (((row[xx / 8] >> (7 - xx % 8)) & 1) ? 255 : 0) : row[xx];
          // White with the coverage as alpha, so the drawing colour alone decides the colour of
          // the text.
          out[xx] = PixelArgb(a, 255, 255, 255);
        }
      }
      g.OffX = slot->bitmap_left;
      // bitmap_top is the distance from the baseline up to the bitmap's top edge. With the
      // baseline at 21 and a top of 12, the glyph starts 9 pixels below the top of the line.
      g.OffY = m_baseline - slot->bitmap_top;
    }
    // A page without any visible glyph has no pixels, yet still gets a small image and is stored,
    // so it is not built again.
    const int atlasH = std::max(int(pixels.size() / size_t(atlasW)), 2);
    auto pm = std::make_shared<TPixmap>(atlasW, atlasH, true);
    std::copy(pixels.begin(), pixels.end(), pm->Data());
    p->Atlas =
        std::make_shared<TImage>(pm->Width(), pm->Height(), kFontImageFlags, std::vector<std::shared_ptr<TPixmap>>{pm});
    // Possible only now, since the atlas is created after its final height is known. Glyphs
    // without a bitmap keep a null Atlas, which DrawText skips.
    for (auto& g : p->Glyphs)
      if (g.W > 0) g.Atlas = p->Atlas.get();
    m_pages[size_t(page)] = std::move(p);
  }

  std::unique_ptr<std::vector<unsigned char>> m_bytes;  // FreeType reads the face from here
  FT_Face m_face;
  int m_height;
  int m_baseline = 0;
  std::array<std::unique_ptr<TPage>, 256> m_pages{};
};

class TBuiltinFont final : public TFontFace {
 public:
  // Lays the cells out in 16 columns with a one-pixel gap. With cells of 8 by 13, glyph 17 falls
  // in column 1, row 1, at (9, 14). The offsets stay 0 because a cell fills the whole line box.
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
    // Characters outside the table get an empty glyph with advance 0, so they take up no room.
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
  // Summed in 64 bits and clamped at the end, so a very long text cannot overflow int.
  long long w = 0;
  for (char16_t c : text) w += Advance(c);
  return int(std::clamp<long long>(w, INT_MIN, INT_MAX));
}

std::shared_ptr<TFontFace> LoadFontMemory(const void* data, size_t size, int pixelHeight, int) {
  FT_Library lib = FreeType();
  if (!lib || !data || size == 0 || pixelHeight <= 0 || pixelHeight > 1000) return nullptr;
  auto* p = static_cast<const unsigned char*>(data);
  // FreeType does not copy the memory it is given, so the font keeps its own copy and the caller
  // may release data after the call.
  auto bytes = std::make_unique<std::vector<unsigned char>>(p, p + size);
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(lib, bytes->data(), FT_Long(bytes->size()), 0, &face) != 0) return nullptr;
  // Height 20 gives 17.2, so an em of 17 pixels; the baseline of that font is 20.8, rounded to 21.
  const FT_UInt em = FT_UInt(std::max(1L, std::lround(double(pixelHeight) * kEmShare)));
  if (FT_Set_Pixel_Sizes(face, 0, em) != 0) {
    // No TFtFont owns the face yet, so it has to be released here.
    FT_Done_Face(face);
    return nullptr;
  }
  // Moving the pointer leaves the vector where it is, so the address the face holds stays valid.
  return std::make_shared<TFtFont>(std::move(bytes), face, pixelHeight);
}

std::shared_ptr<TFontFace> LoadFontFile(const TString& path, int pixelHeight, int style) {
  std::string bytes;
  if (!ReadAllBytes(path, bytes, MAX_MEDIA_FILE_BYTES) || bytes.size() < 64) return nullptr;
  return LoadFontMemory(bytes.data(), bytes.size(), pixelHeight, style);
}

std::shared_ptr<TFontFace> BuiltInFont() {
  static std::shared_ptr<TFontFace> f = std::make_shared<TBuiltinFont>();
  return f;
}

void SetCurrentFont(std::shared_ptr<TFontFace> f) { CurrentSlot() = std::move(f); }

std::shared_ptr<TFontFace> CurrentFont() {
  auto& f = CurrentSlot();
  // An empty slot stands for the built-in font, which is therefore created only when first needed.
  return f ? f : BuiltInFont();
}

int TextWidth(const TString& text) { return CurrentFont()->TextWidth(text); }

int TextHeight(const TString&) { return CurrentFont()->LineHeight(); }

void DrawText(const TString& text, float x, float y) {
  // Holding the shared pointer keeps the font and its atlases alive for the whole loop.
  auto font = CurrentFont();
  float hx, hy;
  GetDrawHandle(hx, hy);
  int pen = 0;
  for (char16_t c : text) {
    if (c < 32) continue;
    TFontFace::TGlyph g = font->Glyph(c);
    if (g.Atlas && g.W > 0 && g.H > 0) {
      // Corners are relative to the draw point, which is passed separately as x and y. With pen
      // 13, OffX 1 and a handle x of 4, the left edge is 10. The pen stays unscaled.
      float l = float(pen + g.OffX) - hx, t = float(g.OffY) - hy;
      detail::DrawQuad(*g.Atlas, 0, float(g.SrcX), float(g.SrcY), float(g.W), float(g.H), l, t, l + float(g.W),
                       t + float(g.H), x, y, true);
    }
    // Also reached by glyphs without an image, so spaces leave their gap.
    pen += g.Advance;
  }
}

}  // namespace platform
