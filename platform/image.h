// Pixmaps (CPU pixels, 32-bit ARGB) and images (one or more frames of equal
// size with one handle, drawn through the drawing state of draw.h). Images
// decode PNG and JPEG by content; their textures are made lazily on first
// draw, so images may be loaded before the display is open, and rebuilt after
// the renderer changes. Depends on libpng, libjpeg, draw.h and display.h.
//
// Names: namespace platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/string.h"

namespace platform {

// Load flags. IMAGE_DEFAULT (-1) = masked and filtered.
enum : int { IMAGE_MASKED = 1, IMAGE_FILTERED = 2, IMAGE_MIPMAPPED = 4 /* ignored */, IMAGE_DEFAULT = -1 };

// Pixel channels of an ARGB value.
constexpr uint32_t PixelArgb(int a, int r, int g, int b) {
  return (uint32_t(a & 255) << 24) | (uint32_t(r & 255) << 16) | (uint32_t(g & 255) << 8) | uint32_t(b & 255);
}
constexpr int PixelA(uint32_t p) { return int(p >> 24); }
constexpr int PixelR(uint32_t p) { return int((p >> 16) & 255); }
constexpr int PixelG(uint32_t p) { return int((p >> 8) & 255); }
constexpr int PixelB(uint32_t p) { return int(p & 255); }

class TPixmap {
 public:
  // Transparent black pixels. hasAlpha false: the picture has no alpha of its
  // own (its pixels then always read with alpha 255).
  TPixmap(int w, int h, bool hasAlpha = true);
  int Width() const { return m_w; }
  int Height() const { return m_h; }
  bool HasAlpha() const { return m_hasAlpha; }
  void SetHasAlpha(bool on) { m_hasAlpha = on; }
  // 0xAARRGGBB; 0 outside the pixmap; alpha 255 when !HasAlpha().
  uint32_t Pixel(int x, int y) const;
  void SetPixel(int x, int y, uint32_t argb);  // ignored outside
  uint32_t* Row(int y) { return m_pixels.data() + size_t(y) * size_t(m_w); }
  const uint32_t* Row(int y) const { return m_pixels.data() + size_t(y) * size_t(m_w); }
  uint32_t* Data() { return m_pixels.data(); }
  const uint32_t* Data() const { return m_pixels.data(); }
  void Fill(uint32_t argb);
  // Copies a w x h block of `from` at (sx, sy) to (dx, dy), clipped.
  void CopyRect(const TPixmap& from, int sx, int sy, int w, int h, int dx, int dy);
  // Without alpha: every pixel's alpha 255, HasAlpha() false (for the PNG and
  // BMP writers).
  std::shared_ptr<TPixmap> ToRgb24() const;

 private:
  int m_w, m_h;
  bool m_hasAlpha;
  std::vector<uint32_t> m_pixels;
};

// PNG or JPEG, told by the content; null when missing or undecodable.
std::shared_ptr<TPixmap> ReadPixmapFile(const TString& path);
std::shared_ptr<TPixmap> ReadPixmapMemory(const void* data, size_t size);
// PNG, compression level 0..9; replaces an existing file. RGBA when the
// pixmap has alpha, else RGB.
bool WritePixmapPng(const TPixmap& pm, const TString& path, int compressionLevel);

class TImage {
 public:
  ~TImage();
  int Width() const { return m_w; }  // one frame
  int Height() const { return m_h; }
  int Frames() const { return int(m_frames.size()); }
  int Flags() const { return m_flags; }
  // One handle for all frames; subtracted from the draw position.
  void SetHandle(float x, float y) {
    m_hx = x;
    m_hy = y;
  }
  float HandleX() const { return m_hx; }
  float HandleY() const { return m_hy; }
  void CentreHandle() {
    m_hx = float(m_w) / 2.0f;
    m_hy = float(m_h) / 2.0f;
  }
  // Pixels of a frame (clamped to the frame range); changes show after
  // UnlockFrame.
  TPixmap& LockFrame(int frame);
  void UnlockFrame(int frame);
  const TPixmap& FramePixels(int frame) const;
  // Makes the textures now when a display is open (a performance hint).
  void Prepare() const;

  // Internal: used by the loaders.
  TImage(int w, int h, int flags, std::vector<std::shared_ptr<TPixmap>> frames);
  struct TTextureCache;
  TTextureCache& Cache() const { return *m_cache; }

 private:
  int m_w, m_h, m_flags;
  float m_hx = 0, m_hy = 0;
  std::vector<std::shared_ptr<TPixmap>> m_frames;
  std::unique_ptr<TTextureCache> m_cache;
};

// Null when the file is missing or undecodable. With IMAGE_MASKED (or
// IMAGE_DEFAULT), pixels of pictures without an alpha channel whose colour
// equals the mask colour become transparent. The handle is centred when
// automatic centred handles are on.
std::shared_ptr<TImage> LoadImageFile(const TString& path, int flags = IMAGE_DEFAULT);
// Cells of cellW x cellH cut left to right, top to bottom; frames are cells
// first .. first + count - 1. Null when the picture holds fewer cells.
std::shared_ptr<TImage> LoadImageStrip(const TString& path, int cellW, int cellH, int firstCell, int cellCount,
                                       int flags = IMAGE_DEFAULT);
// Frames of transparent black.
std::shared_ptr<TImage> NewImage(int w, int h, int frames = 1, int flags = IMAGE_DEFAULT);
// An image of the pixmap (masked like a loaded picture when the flags say so).
std::shared_ptr<TImage> ImageFromPixmap(const TPixmap& pm, int flags = IMAGE_DEFAULT);

// Copies the back-buffer area that the image would cover when drawn at
// logical (x, y) with handle 0 and scale 1 into its frame; alpha 255.
void GrabBackBuffer(TImage& into, float x, float y, int frame = 0);

// Global load settings: mask colour (default black) and automatic centred
// handles (default off); they affect later loads only.
void SetMaskColour(int r, int g, int b);
void GetMaskColour(int& r, int& g, int& b);
void SetAutoCentreHandles(bool on);
bool AutoCentreHandles();

// Draws a frame at (x, y): handle subtracted, scale and rotation about (x, y),
// then origin and logical mapping; tinted by colour and alpha, blended by the
// blend mode.
void DrawImage(const TImage& img, float x, float y, int frame = 0);
// Draws the source rectangle (sx, sy, sw, sh) of a frame into w x h; the
// image's handle is subtracted as for DrawImage (scaled by w/sw, h/sh).
void DrawImageArea(const TImage& img, float x, float y, float w, float h, float sx, float sy, float sw, float sh,
                   int frame = 0);

}  // namespace platform
