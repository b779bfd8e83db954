// The BMP writer (header, row padding, bottom-up blue-green-red rows) and the
// screenshot: its dated name, folder, pixel format by driver, and the hot-key
// path.
#include "core/screenshot.h"

#include <gtest/gtest.h>

#include "applicationfixture.h"
#include "core/datetime.h"
#include "core/fixedratelogic.h"
#include "platform/draw.h"
#include "platform/image.h"

namespace {

// Checks the BMP writer and the screenshot by way of real files in the temporary folder. The BMP
// tests write small pixmaps and compare the raw bytes, so no image reader can hide a wrong header
// or row. The screenshot tests clear an open test display to a known colour and look for the saved
// picture by name. That name depends on the clock, so SetUp fixes the date and time to match
// kName.
class ScreenshotTest : public TApplicationTest {
 protected:
  void SetUp() override {
    TApplicationTest::SetUp();
    BuildDateTimeNames();
    platform::test::FixDateTime(2021, 3, 9, 15, 30, 12);
  }
  // Puts four little-endian bytes together from the highest down: 36 00 00 00 in hex gives 54. The
  // cast to unsigned char keeps bytes of 0x80 and above from being sign-extended, and at() throws
  // when the file is too short.
  static int I32(const std::string& b, size_t at) {
    uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(b.at(at + k));
    return static_cast<int>(v);
  }
  static int U16(const std::string& b, size_t at) {
    return static_cast<unsigned char>(b.at(at)) | (static_cast<unsigned char>(b.at(at + 1)) << 8);
  }
  static const TString kName;
};

// Month and day are padded to two digits, and the time 15:30:12 is run together as 153012.
const TString ScreenshotTest::kName = u"2021-03-09 153012 screenshot.png";

TEST_F(ScreenshotTest, BmpHeaderAndPaddedRows) {
  struct {
    // rowBytes is three bytes per pixel, rounded up to a multiple of four: width 1 gives 3 and so
    // 4, width 4 gives exactly 12, width 5 gives 15 and so 16.
    int w, h, rowBytes;
  } cases[] = {{1, 1, 4}, {4, 2, 12}, {3, 3, 12}, {5, 1, 16}};
  for (const auto& c : cases) {
    platform::TPixmap pm(c.w, c.h);
    for (int y = 0; y < c.h; ++y) {
      // Each colour channel depends on the position in its own way, so swapped channels, rows or
      // columns would show. The alpha of 7 has no place in a 24-bit file.
      for (int x = 0; x < c.w; ++x) pm.SetPixel(x, y, platform::PixelArgb(7, 10 + x, 20 + y, 30 + x + y));
    }
    const TString path = TempFolder() + u"out.bmp";
    {
      // The inner block closes the stream before the file is read back; otherwise bytes could
      // still be waiting in a buffer.
      std::unique_ptr<platform::TStream> s = platform::OpenWrite(path);
      ASSERT_TRUE(s);
      WritePixmapBMP(*s, pm);
    }
    const std::string b = ReadBytes(path);
    // The headers take 14 and 40 bytes, so the 3 by 3 case has 54 + 36 = 90. This is an ASSERT
    // because the reads below index into the string.
    ASSERT_EQ(b.size(), size_t(54 + c.rowBytes * c.h)) << c.w;
    EXPECT_EQ(b.substr(0, 2), "BM");
    EXPECT_EQ(I32(b, 2), 54 + c.rowBytes * c.h);
    EXPECT_EQ(I32(b, 6), 0);
    EXPECT_EQ(I32(b, 10), 54);
    EXPECT_EQ(I32(b, 14), 40);
    EXPECT_EQ(I32(b, 18), c.w);
    // A positive height is what marks the rows of a BMP as stored bottom-up.
    EXPECT_EQ(I32(b, 22), c.h);
    EXPECT_EQ(U16(b, 26), 1);
    EXPECT_EQ(U16(b, 28), 24);
    EXPECT_EQ(I32(b, 30), 0);
    EXPECT_EQ(I32(b, 34), c.rowBytes * c.h);
    EXPECT_EQ(I32(b, 38), 2834);
    EXPECT_EQ(I32(b, 42), 2834);
    EXPECT_EQ(I32(b, 46), 0);
    EXPECT_EQ(I32(b, 50), 0);
    for (int row = 0; row < c.h; ++row) {
      const int y = c.h - 1 - row;  // bottom row first
      const size_t start = 54 + size_t(row) * size_t(c.rowBytes);
      for (int x = 0; x < c.w; ++x) {
        EXPECT_EQ(static_cast<unsigned char>(b[start + 3 * x]), 30 + x + y);
        EXPECT_EQ(static_cast<unsigned char>(b[start + 3 * x + 1]), 20 + y);
        EXPECT_EQ(static_cast<unsigned char>(b[start + 3 * x + 2]), 10 + x);
      }
      // For width 5 this checks the single byte at offset 15; for width 4 there is no padding and
      // the loop does not run.
      for (int pad = 3 * c.w; pad < c.rowBytes; ++pad) EXPECT_EQ(b[start + pad], 0);
    }
  }
}

TEST_F(ScreenshotTest, ImagesAndFilesToBmp) {
  platform::TPixmap pm(2, 1);
  pm.SetPixel(0, 0, platform::PixelArgb(255, 1, 2, 3));
  pm.SetPixel(1, 0, platform::PixelArgb(255, 4, 5, 6));
  ASSERT_TRUE(platform::WritePixmapPng(pm, TempFolder() + u"in.png", 9));

  EXPECT_EQ(ConvertImageToBMP(TempFolder() + u"in.png", TempFolder() + u"in.bmp"), 1);
  const std::string b = ReadBytes(TempFolder() + u"in.bmp");
  ASSERT_EQ(b.size(), 54u + 8u);
  // Two pixels take six bytes and are padded to eight. The length is given because the string
  // would otherwise end at the first zero byte.
  EXPECT_EQ(b.substr(54), std::string("\3\2\1\6\5\4\0\0", 8));

  // Nothing is written where the file cannot be opened, and nothing fails.
  std::shared_ptr<platform::TImage> image = platform::ImageFromPixmap(pm);
  EXPECT_EQ(SaveImageBMP(image, TempFolder() + u"no/such/folder.bmp"), 0);
  EXPECT_FALSE(Exists(TempFolder() + u"no"));
  EXPECT_EQ(SaveImageBMP(nullptr, TempFolder() + u"none.bmp"), 0);
  EXPECT_EQ(ConvertImageToBMP(TempFolder() + u"missing.png", TempFolder() + u"missing.bmp"), 0);
  EXPECT_FALSE(Exists(TempFolder() + u"missing.bmp"));
}

TEST_F(ScreenshotTest, ScreenshotIsNamedAfterTheDateAndKeepsTheScreen) {
  OpenTestDisplay(800, 600);
  platform::SetClearColour(200, 100, 50);
  platform::Clear();

  for (int driver : {0, 1}) {
    Game->Driver = driver;
    // The clock stands still, so both pictures get the same name and need a folder each.
    const TString folder = TempFolder() + (driver ? u"gl/" : u"dx/");
    ASSERT_TRUE(platform::MakeFolder(folder, true));
    EXPECT_EQ(SaveScreenshot(folder), 1);
    std::shared_ptr<platform::TPixmap> back = platform::ReadPixmapFile(folder + kName);
    ASSERT_TRUE(back) << driver;
    EXPECT_EQ(back->Width(), 800);
    EXPECT_EQ(back->Height(), 600);
    EXPECT_EQ(back->Pixel(400, 300), platform::PixelArgb(255, 200, 100, 50));
    // OpenGL pictures are stored as red, green, blue without alpha.
    const std::string png = ReadBytes(folder + kName);
    // Byte 25 follows the 8-byte signature, the chunk's length and type (8), width and height (8)
    // and the bit depth (1). Type 2 is colour without alpha, 6 is colour with alpha.
    EXPECT_EQ(static_cast<unsigned char>(png.at(25)), driver ? 2 : 6) << driver;  // IHDR colour type
  }
}

TEST_F(ScreenshotTest, EmptyFolderMeansTheCurrentOne) {
  OpenTestDisplay(800, 600);
  const TString before = platform::WorkingFolder();
  ASSERT_TRUE(platform::SetWorkingFolder(TempFolder()));
  // The result is kept until the working folder is back in place. That folder belongs to the whole
  // process, so a check that failed earlier could leave later tests in the wrong one.
  const int saved = SaveScreenshot(u"");
  ASSERT_TRUE(platform::SetWorkingFolder(before));
  EXPECT_EQ(saved, 1);
  EXPECT_TRUE(Exists(TempFolder() + kName));
}

TEST_F(ScreenshotTest, HotKeyPathSavesIntoTheSharedFolder) {
  OpenTestDisplay(800, 600);
  MakeSharedFolder();
  // No folder is passed here; the picture goes to Game->SubPath.
  Game->TakeScreenshot();
  EXPECT_TRUE(Exists(Game->SubPath + kName));
}

}  // namespace
