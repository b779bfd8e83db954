// Screenshots through the platform's back-buffer grab and PNG writer, and the
// BMP writer over the platform's little-endian streams. Depends on
// core/screenshot.h, core/datetime.h, core/game.h, core/filehelpers.h and
// platform (images, files).
#include "core/screenshot.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/datetime.h"
#include "core/filehelpers.h"
#include "core/game.h"

namespace {

// Saves pictures in two ways. SaveScreenshot grabs the back buffer into a fresh image and hands
// its pixels to the platform's PNG writer. The BMP functions hand on from path to image to frame 0
// to an open stream, and WritePixmapBMP writes strictly forwards, so sizes are worked out before
// the header goes out. The file-level functions return 1 or 0 for success, whereas WritePixmapBMP
// returns 0 in every case.
void WriteU16LE(platform::TStream& s, int v) {
  s.WriteU8(v & 255);
  s.WriteU8((v >> 8) & 255);
}

}  // namespace

int SaveScreenshot(const TString& folder) {
  std::shared_ptr<platform::TImage> picture = platform::NewImage(ScreenWidth, ScreenHeight);
  if (!picture) return 0;
  platform::GrabBackBuffer(*picture, 0, 0);
  auto now = TDateTime::Create();
  now->Set_DateTimeCurrent();
  const TString name = TDateTime::Get_String(*now, u"YYYY-MM-DD HHNNSS screenshot.png");
  const TString path = folder.empty() ? AddTrailingSlash(platform::WorkingFolder()) + name : folder + name;
  const platform::TPixmap& pixels = picture->FramePixels(0);
  bool saved;
  // A null Game takes the plain branch; only driver 1 has its pixels converted to 24-bit RGB
  // first.
  if (Game && Game->Driver == 1) {
    saved = platform::WritePixmapPng(*pixels.ToRgb24(), path, 9);
  } else {
    saved = platform::WritePixmapPng(pixels, path, 9);
  }
  return saved ? 1 : 0;
}

int ConvertImageToBMP(const TString& imagePath, const TString& bmpPath) {
  // A null image needs no check here, because SaveImageBMP answers it with 0.
  return SaveImageBMP(platform::LoadImageFile(imagePath, platform::IMAGE_DEFAULT), bmpPath);
}

int SaveImageBMP(const std::shared_ptr<platform::TImage>& image, const TString& path) {
  if (!image) return 0;
  std::unique_ptr<platform::TStream> s = platform::OpenWrite(path);
  if (!s) return 0;
  WritePixmapBMP(*s, image->FramePixels(0));
  s->Close();
  SyncFiles();
  return 1;
}

int WritePixmapBMP(platform::TStream& s, const platform::TPixmap& pixmap) {
  const int w = pixmap.Width(), h = pixmap.Height();
  // Rounds the row up to a multiple of four, as BMP requires: a width of 5 gives 15 + 3 = 18,
  // masked to 16, so one padding byte.
  const uint32_t rowBytes = (3u * static_cast<uint32_t>(w) + 3u) & ~3u;
  const uint32_t dataBytes = rowBytes * static_cast<uint32_t>(h);
  s.WriteU8('B');
  s.WriteU8('M');
  // The pixels start after 54 bytes, a 14-byte file header and a 40-byte info header; a 5 by 2
  // picture gives 32 + 54 = 86.
  s.WriteI32LE(static_cast<int>(dataBytes + 54));
  s.WriteI32LE(0);
  s.WriteI32LE(54);
  s.WriteI32LE(40);
  s.WriteI32LE(w);
  s.WriteI32LE(h);
  WriteU16LE(s, 1);
  WriteU16LE(s, 24);
  s.WriteI32LE(0);
  s.WriteI32LE(static_cast<int>(dataBytes));
  s.WriteI32LE(2834);
  s.WriteI32LE(2834);
  s.WriteI32LE(0);
  s.WriteI32LE(0);
  std::vector<unsigned char> row(rowBytes);
  for (int y = h - 1; y >= 0; --y) {
    std::fill(row.begin(), row.end(), 0);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = pixmap.Pixel(x, y);
      row[3 * size_t(x)] = static_cast<unsigned char>(platform::PixelB(p));
      row[3 * size_t(x) + 1] = static_cast<unsigned char>(platform::PixelG(p));
      row[3 * size_t(x) + 2] = static_cast<unsigned char>(platform::PixelR(p));
    }
    s.WriteBytes(row.data(), row.size());
  }
  return 0;
}
