// Pixmaps and images: loading with mask colour and automatic handles, cutting
// animation strips, the per-image texture atlas (made lazily, rebuilt after a
// renderer change or an unlock), grabbing the back buffer, drawing frames.
#include "platform/image.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/display.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/internal.h"

namespace platform {

// ---- TPixmap ----

TPixmap::TPixmap(int w, int h, bool hasAlpha)
    : m_w(std::max(0, w)), m_h(std::max(0, h)), m_hasAlpha(hasAlpha), m_pixels(size_t(m_w) * size_t(m_h), 0u) {}

// Bounds are checked first, so callers may probe outside and get 0, which is transparent black
// even when the pixmap has no alpha. The stored alpha byte of a pixmap without alpha is ignored:
// 0x00123456 reads as 0xFF123456.
uint32_t TPixmap::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_w || y >= m_h) return 0;
  uint32_t p = m_pixels[size_t(y) * size_t(m_w) + size_t(x)];
  return m_hasAlpha ? p : (p | 0xFF000000u);
}

void TPixmap::SetPixel(int x, int y, uint32_t argb) {
  if (x < 0 || y < 0 || x >= m_w || y >= m_h) return;
  m_pixels[size_t(y) * size_t(m_w) + size_t(x)] = argb;
}

void TPixmap::Fill(uint32_t argb) { std::fill(m_pixels.begin(), m_pixels.end(), argb); }

// Each row and pixel is tested against both pixmaps, so a block hanging over any edge copies just
// the overlapping part and leaves the rest of the target unchanged.
void TPixmap::CopyRect(const TPixmap& from, int sx, int sy, int w, int h, int dx, int dy) {
  for (int y = 0; y < h; ++y) {
    int fy = sy + y, ty = dy + y;
    if (fy < 0 || fy >= from.m_h || ty < 0 || ty >= m_h) continue;
    for (int x = 0; x < w; ++x) {
      int fx = sx + x, tx = dx + x;
      if (fx < 0 || fx >= from.m_w || tx < 0 || tx >= m_w) continue;
      // Reading through Pixel() gives alpha 255 when the source has no alpha, so the copy stays
      // opaque even in a target that does have alpha.
      m_pixels[size_t(ty) * size_t(m_w) + size_t(tx)] = from.Pixel(fx, fy);
    }
  }
}

std::shared_ptr<TPixmap> TPixmap::ToRgb24() const {
  auto out = std::make_shared<TPixmap>(m_w, m_h, false);
  for (size_t i = 0; i < m_pixels.size(); ++i) out->m_pixels[i] = m_pixels[i] | 0xFF000000u;
  return out;
}

std::shared_ptr<TPixmap> ReadPixmapMemory(const void* data, size_t size) {
  auto* p = static_cast<const unsigned char*>(data);
  // The size check must come before the signature tests below, which read the first bytes
  // directly.
  if (!p || size < 4) return nullptr;
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (size >= 8 && std::memcmp(p, kPng, 8) == 0) return detail::DecodePng(p, size);
  if (p[0] == 0xFF && p[1] == 0xD8) return detail::DecodeJpeg(p, size);
  return nullptr;
}

std::shared_ptr<TPixmap> ReadPixmapFile(const TString& path) {
  std::string bytes;
  // The size limit makes an oversized file fail here, before anything is decoded.
  if (!ReadAllBytes(path, bytes, MAX_MEDIA_FILE_BYTES)) return nullptr;
  return ReadPixmapMemory(bytes.data(), bytes.size());
}

// ---- texture cache ----

struct TImage::TTextureCache {
  SDL_Texture* Texture = nullptr;
  int Generation = -1;  // the renderer the state and the texture are for
  // The pixels changed since their opacity and format were taken.
  bool Dirty = true;
  // The texture holds older pixels than the frames (or none yet).
  bool Stale = true;
  // Frames per atlas row. Frame f sits at column f % Cols, row f / Cols.
  int Cols = 1;
  bool Opaque = false;
  Uint32 Format = SDL_PIXELFORMAT_ARGB8888;
  // A frame was locked since the state was last taken: its pixels may be
  // ahead of what drawing shows.
  bool Locked = false;
};

TImage::TImage(int w, int h, int flags, std::vector<std::shared_ptr<TPixmap>> frames)
    : m_w(w), m_h(h), m_flags(flags), m_frames(std::move(frames)), m_cache(std::make_unique<TTextureCache>()) {
  // Guarantees at least one frame, because the clamps to 0 .. Frames() - 1 need a non-empty range.
  if (m_frames.empty()) m_frames.push_back(std::make_shared<TPixmap>(w, h, true));
}

TImage::~TImage() {
  auto& v = detail::Video();
  // A texture dies with its renderer, so it is destroyed here only while that same renderer still
  // exists; otherwise the pointer is stale and must not be touched.
  if (m_cache->Texture && m_cache->Generation == v.Generation && v.Renderer) SDL_DestroyTexture(m_cache->Texture);
}

TPixmap& TImage::LockFrame(int frame) {
  // On the canvas the loops draw from the frames themselves, and SDL from a
  // texture only made when it first draws one: a picture already shown
  // keeps showing as it was until unlocked, so its texture is made now.
  const auto& v = detail::Video();
  if (v.UseCanvas && !m_cache->Dirty && !m_cache->Locked && m_cache->Generation == v.Generation) {
    int x, y;
    detail::FrameTexture(*this, 0, x, y);
  }
  m_cache->Locked = true;
  frame = std::clamp(frame, 0, Frames() - 1);
  return *m_frames[size_t(frame)];
}

// The frame number is ignored: one flag covers the image, so the next draw uploads every frame
// again and rechecks whether the picture is opaque.
void TImage::UnlockFrame(int) { m_cache->Dirty = true; }

const TPixmap& TImage::FramePixels(int frame) const {
  frame = std::clamp(frame, 0, Frames() - 1);
  return *m_frames[size_t(frame)];
}

void TImage::Prepare() const {
  // SDL's own textures are only needed off the canvas, or once SDL draws.
  if (detail::Video().UseCanvas) {
    detail::FrameState(*this);
    return;
  }
  int x, y;
  detail::FrameTexture(*this, 0, x, y);
}

namespace detail {

namespace {

bool PixelsOpaque(const TPixmap& pm) {
  if (!pm.HasAlpha()) return true;
  const uint32_t* p = pm.Data();
  const size_t n = size_t(pm.Width()) * size_t(pm.Height());
  for (size_t i = 0; i < n; ++i)
    if ((p[i] >> 24) != 255u) return false;
  return true;
}

}  // namespace

// Covers the image as a whole, not one frame, and is worked out while FrameTexture handles a dirty
// cache; before that it is false.
bool FrameOpaque(const TImage& img) { return img.Cache().Opaque; }

bool HasTexture(const TImage& img) { return img.Cache().Texture && img.Cache().Generation == Video().Generation; }

bool FrameState(const TImage& img) {
  TVideo& v = Video();
  if (!v.Renderer || img.Width() <= 0 || img.Height() <= 0) return false;
  auto& c = img.Cache();
  if (c.Generation != v.Generation) {
    c.Texture = nullptr;  // died with the old renderer
    c.Generation = v.Generation;
    c.Dirty = true;
  }
  if (!c.Dirty) return true;
  bool opaque = true;
  for (int f = 0; f < img.Frames() && opaque; ++f) opaque = PixelsOpaque(img.FramePixels(f));
  // Opaque pictures live in the back buffer's own format, so that drawing
  // them is a plain copy; the rest keep their alpha.
  const Uint32 format = opaque ? v.NativeFormat : Uint32(SDL_PIXELFORMAT_ARGB8888);
  if (c.Texture && format != c.Format) {
    SDL_DestroyTexture(c.Texture);
    c.Texture = nullptr;
  }
  c.Opaque = opaque;
  c.Format = format;
  c.Dirty = false;
  c.Stale = true;
  c.Locked = false;
  return true;
}

const TPixmap* DrawnPixels(const TImage& img, int frame, bool opaqueToo) {
  const auto& c = img.Cache();
  if (c.Dirty || c.Locked || c.Generation != Video().Generation) return nullptr;
  if (c.Format != SDL_PIXELFORMAT_ARGB8888 && !opaqueToo) return nullptr;
  const TPixmap& pm = img.FramePixels(frame);
  // Frames of the image's size are drawn as they are; others are
  // converted. Those without alpha of their own are opaque, and their colour
  // channels go as they are.
  if (pm.Width() != img.Width() || pm.Height() != img.Height()) return nullptr;
  if (!pm.HasAlpha() && !opaqueToo) return nullptr;
  return &pm;
}

void AtlasPlace(const TImage& img, int frame, int& atlasX, int& atlasY, int& atlasW, int& atlasH) {
  TVideo& v = Video();
  auto& c = img.Cache();
  const int n = img.Frames();
  if (!c.Texture) {
    SDL_RendererInfo info;
    int maxW = 4096;
    if (v.Renderer && SDL_GetRendererInfo(v.Renderer, &info) == 0 && info.max_texture_width > 0)
      maxW = std::min(maxW, info.max_texture_width);
    c.Cols = std::clamp(maxW / std::max(1, img.Width()), 1, n);
  }
  frame = std::clamp(frame, 0, n - 1);
  atlasX = (frame % c.Cols) * img.Width();
  atlasY = (frame / c.Cols) * img.Height();
  atlasW = c.Cols * img.Width();
  atlasH = ((n + c.Cols - 1) / c.Cols) * img.Height();
}

SDL_Texture* FrameTexture(const TImage& img, int frame, int& atlasX, int& atlasY) {
  TVideo& v = Video();
  if (!FrameState(img)) return nullptr;
  auto& c = img.Cache();
  int atlasW = 0, atlasH = 0;
  AtlasPlace(img, frame, atlasX, atlasY, atlasW, atlasH);
  if (!c.Texture) {
    c.Texture = SDL_CreateTexture(v.Renderer, c.Format, SDL_TEXTUREACCESS_STATIC, atlasW, atlasH);
    if (!c.Texture) return nullptr;
    bool filtered = img.Flags() != 0 && (img.Flags() & IMAGE_FILTERED);
    SDL_SetTextureScaleMode(c.Texture, filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    c.Stale = true;
  }
  if (c.Stale) {
    std::vector<uint32_t> row;
    for (int f = 0; f < img.Frames(); ++f) {
      const TPixmap& pm = img.FramePixels(f);
      SDL_Rect r{(f % c.Cols) * img.Width(), (f / c.Cols) * img.Height(), img.Width(), img.Height()};
      if (pm.HasAlpha() && pm.Width() == img.Width() && pm.Height() == img.Height()) {
        SDL_UpdateTexture(c.Texture, &r, pm.Data(), pm.Width() * 4);
        continue;
      }
      // Converted a row at a time, so no second copy of a large picture is
      // made even for a moment.
      row.resize(size_t(img.Width()));
      for (int y = 0; y < img.Height(); ++y) {
        for (int x = 0; x < img.Width(); ++x) row[size_t(x)] = pm.Pixel(x, y);
        SDL_Rect line{r.x, r.y + y, r.w, 1};
        SDL_UpdateTexture(c.Texture, &line, row.data(), img.Width() * 4);
      }
    }
    c.Stale = false;
  }
  return c.Texture;
}

}  // namespace detail

// ---- loading ----

namespace {
int g_maskR = 0, g_maskG = 0, g_maskB = 0;
bool g_autoCentre = false;

// IMAGE_DEFAULT is -1, which has every bit set, so it must be turned into real flags before any
// bit test.
int EffectiveFlags(int flags) { return flags == IMAGE_DEFAULT ? (IMAGE_MASKED | IMAGE_FILTERED) : flags; }

void ApplyMask(TPixmap& pm, int flags) {
  // Pictures with their own alpha are left alone; their transparency wins over the mask colour.
  if (!(flags & IMAGE_MASKED) || pm.HasAlpha()) return;
  uint32_t key = PixelArgb(0, g_maskR, g_maskG, g_maskB) & 0x00FFFFFFu;
  uint32_t* p = pm.Data();
  size_t n = size_t(pm.Width()) * size_t(pm.Height());
  // Every alpha byte is written, because the raw bytes start to count once SetHasAlpha(true) is
  // called. With the default black mask, 0x00000000 stays 0 and 0x00000001 becomes 0xFF000001.
  for (size_t i = 0; i < n; ++i) p[i] = ((p[i] & 0x00FFFFFFu) == key) ? 0u : (p[i] | 0xFF000000u);
  pm.SetHasAlpha(true);
}

std::shared_ptr<TImage> Finish(std::shared_ptr<TImage> img) {
  if (g_autoCentre) img->CentreHandle();
  return img;
}

// An image made of the pixmap itself, masked in place.
std::shared_ptr<TImage> ImageOfPixmap(std::shared_ptr<TPixmap> pm, int flags) {
  flags = EffectiveFlags(flags);
  ApplyMask(*pm, flags);
  int w = pm->Width(), h = pm->Height();
  if (w <= 0 || h <= 0) return nullptr;
  return Finish(std::make_shared<TImage>(w, h, flags, std::vector<std::shared_ptr<TPixmap>>{std::move(pm)}));
}
}  // namespace

std::shared_ptr<TImage> ImageFromPixmap(const TPixmap& src, int flags) {
  return ImageOfPixmap(std::make_shared<TPixmap>(src), flags);
}

std::shared_ptr<TImage> LoadImageFile(const TString& path, int flags) {
  auto pm = ReadPixmapFile(path);
  if (!pm) return nullptr;
  return ImageOfPixmap(std::move(pm), flags);
}

std::shared_ptr<TImage> LoadImageStrip(const TString& path, int cellW, int cellH, int firstCell, int cellCount,
                                       int flags) {
  if (cellW <= 0 || cellH <= 0 || firstCell < 0 || cellCount <= 0) return nullptr;
  auto pm = ReadPixmapFile(path);
  if (!pm) return nullptr;
  flags = EffectiveFlags(flags);
  // Masking comes before cutting, so the cells copy the finished alpha and take HasAlpha() from
  // the masked picture.
  ApplyMask(*pm, flags);
  int cols = pm->Width() / cellW, rows = pm->Height() / cellH;
  // Summed in 64 bits so large arguments can't overflow. Partial cells at the right and bottom
  // don't count: a 100 x 64 picture with 32 x 32 cells has 3 columns and 2 rows, and cell 4 starts
  // at (32, 32).
  if (cols <= 0 || rows <= 0 || int64_t(cols) * rows < int64_t(firstCell) + cellCount) return nullptr;
  std::vector<std::shared_ptr<TPixmap>> frames;
  for (int i = 0; i < cellCount; ++i) {
    int cell = firstCell + i;
    auto f = std::make_shared<TPixmap>(cellW, cellH, pm->HasAlpha());
    f->CopyRect(*pm, (cell % cols) * cellW, (cell / cols) * cellH, cellW, cellH, 0, 0);
    frames.push_back(f);
  }
  return Finish(std::make_shared<TImage>(cellW, cellH, flags, std::move(frames)));
}

std::shared_ptr<TImage> NewImage(int w, int h, int frames, int flags) {
  if (w <= 0 || h <= 0 || frames <= 0) return nullptr;
  std::vector<std::shared_ptr<TPixmap>> fs;
  // Each frame gets its own pixmap, so drawing into one doesn't show in the others.
  for (int i = 0; i < frames; ++i) fs.push_back(std::make_shared<TPixmap>(w, h, true));
  return Finish(std::make_shared<TImage>(w, h, EffectiveFlags(flags), std::move(fs)));
}

void SetMaskColour(int r, int g, int b) {
  // Keeps the low 8 bits, so 256 becomes 0 and -1 becomes 255.
  g_maskR = r & 255;
  g_maskG = g & 255;
  g_maskB = b & 255;
}
void GetMaskColour(int& r, int& g, int& b) {
  r = g_maskR;
  g = g_maskG;
  b = g_maskB;
}
void SetAutoCentreHandles(bool on) { g_autoCentre = on; }
bool AutoCentreHandles() { return g_autoCentre; }

// ---- drawing and grabbing ----

void DrawImage(const TImage& img, float x, float y, int frame) {
  float w = float(img.Width()), h = float(img.Height());
  // The corners are given relative to (x, y), with the handle at the origin.
  detail::DrawQuad(img, frame, 0, 0, w, h, -img.HandleX(), -img.HandleY(), w - img.HandleX(), h - img.HandleY(), x, y,
                   false);
}

void DrawImageArea(const TImage& img, float x, float y, float w, float h, float sx, float sy, float sw, float sh,
                   int frame) {
  // Also protects the divisions by sw and sh below.
  if (sw <= 0 || sh <= 0) return;
  // Clip the source to the frame, shrinking the destination to match.
  float fw = float(img.Width()), fh = float(img.Height());
  // Scale from source to destination, fixed before clipping so that a clipped piece keeps the size
  // it would have had in the full picture.
  float kx = w / sw, ky = h / sh;
  float hx = img.HandleX() * kx, hy = img.HandleY() * ky;
  float l0 = -hx, t0 = -hy;
  if (sx < 0) {
    // The missing source columns become an empty margin: with sx -10 and kx 2 the left edge moves
    // 20 to the right, and sw shrinks by 10.
    l0 -= sx * kx;
    sw += sx;
    sx = 0;
  }
  if (sy < 0) {
    t0 -= sy * ky;
    sh += sy;
    sy = 0;
  }
  if (sx + sw > fw) sw = fw - sx;
  if (sy + sh > fh) sh = fh - sy;
  if (sw <= 0 || sh <= 0) return;
  detail::DrawQuad(img, frame, sx, sy, sw, sh, l0, t0, l0 + sw * kx, t0 + sh * ky, x, y, false);
}

void GrabBackBuffer(TImage& into, float x, float y, int frame) {
  auto& v = detail::Video();
  // Leaves before locking, so the frame keeps its old pixels when there is nothing to read.
  if (!v.Open || !v.Renderer || !v.BackBuffer) return;
  TPixmap& pm = into.LockFrame(frame);
  int w = pm.Width(), h = pm.Height();
  float dx0 = detail::MapX(x), dy0 = detail::MapY(y);
  // Both corners are mapped and the device size is taken from their snapped difference, which is
  // kept at 1 or more so that sampling below has a pixel to read.
  float dx1 = detail::MapX(x + float(w)), dy1 = detail::MapY(y + float(h));
  int x0 = int(detail::Snap(dx0)), y0 = int(detail::Snap(dy0));
  int dw = std::max(1, int(detail::Snap(dx1)) - x0), dh = std::max(1, int(detail::Snap(dy1)) - y0);
  // Read the clipped area; pixels outside the buffer read as opaque black.
  int rx0 = std::max(0, x0), ry0 = std::max(0, y0);
  int rx1 = std::min(v.Gw, x0 + dw), ry1 = std::min(v.Gh, y0 + dh);
  std::vector<uint32_t> dev(size_t(dw) * size_t(dh), 0xFF000000u);
  if (rx1 > rx0 && ry1 > ry0) {
    // Only the part inside the buffer is read, then placed in dev at its offset from (x0, y0). If
    // the read fails, dev stays black.
    std::vector<uint32_t> part(size_t(rx1 - rx0) * size_t(ry1 - ry0));
    detail::BindBackBuffer();
    SDL_Rect r{rx0, ry0, rx1 - rx0, ry1 - ry0};
    if (SDL_RenderReadPixels(v.Renderer, &r, SDL_PIXELFORMAT_ARGB8888, part.data(), r.w * 4) == 0) {
      for (int yy = 0; yy < r.h; ++yy)
        for (int xx = 0; xx < r.w; ++xx)
          dev[size_t(ry0 - y0 + yy) * size_t(dw) + size_t(rx0 - x0 + xx)] =
              part[size_t(yy) * size_t(r.w) + size_t(xx)] | 0xFF000000u;
    }
  }
  for (int yy = 0; yy < h; ++yy) {
    // Nearest sampling from device pixels to frame pixels: with h 100 and dh 200, row 50 reads row
    // 100. The product is taken in 64 bits to avoid overflow.
    int sy = std::min(dh - 1, int(int64_t(yy) * dh / h));
    for (int xx = 0; xx < w; ++xx) {
      int sx = std::min(dw - 1, int(int64_t(xx) * dw / w));
      pm.SetPixel(xx, yy, dev[size_t(sy) * size_t(dw) + size_t(sx)]);
    }
  }
  into.UnlockFrame(frame);
}

}  // namespace platform
