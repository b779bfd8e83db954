// Tests of platform/image.h: decoding PNG and JPEG variants, mask colour,
// automatic handles, strips, pixmaps, grabbing and saving, and bad data.
#include "platform/image.h"

#include <gtest/gtest.h>
#include <png.h>

#include <jpeglib.h>
#include <cstdio>

#include "addresslimit.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "support/headless.h"

using namespace platform;

namespace {

// Encodes raw rows with libpng: colour type, bit depth, interlace, palette
// and tRNS as given.
std::string EncodePng(int w, int h, int colourType, int depth, const std::vector<unsigned char>& raw,
                      bool interlace = false, const std::vector<png_color>& palette = {},
                      const std::vector<unsigned char>& trns = {}) {
  // Rows in raw are tightly packed, already in the layout that colour type and depth ask for. An
  // empty palette or trns leaves that chunk out, so plain pictures carry neither.
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng hands its output over in pieces; the callback gets the string back through the io
  // pointer and appends each piece, so no file is involved.
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep d, png_size_t n) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<char*>(d), n);
      },
      nullptr);
  png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), depth, colourType,
               interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), int(palette.size()));
  if (!trns.empty()) png_set_tRNS(png, info, trns.data(), int(trns.size()), nullptr);
  png_write_info(png, info);
  // The row size comes from the data rather than from depth and channels, so packed depths work
  // too: two 2-bit grey pixels are one byte, two 16-bit RGB pixels are twelve. h must not be 0.
  size_t rowBytes = raw.size() / size_t(h);
  std::vector<png_bytep> rows;
  for (int y = 0; y < h; ++y) rows.push_back(const_cast<png_bytep>(raw.data() + size_t(y) * rowBytes));
  // png_write_image runs the Adam7 passes itself, so interlaced pictures take the same full rows
  // as plain ones.
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::string EncodeJpeg(int w, int h, int components, bool progressive, const std::vector<unsigned char>& raw) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* mem = nullptr;
  unsigned long size = 0;
  // With a null buffer and size 0 libjpeg allocates the memory itself and grows it as needed. mem
  // and size hold their final values only after jpeg_finish_compress, and the buffer belongs to
  // the caller.
  jpeg_mem_dest(&c, &mem, &size);
  c.image_width = JDIMENSION(w);
  c.image_height = JDIMENSION(h);
  c.input_components = components;
  // The input colour space must be set before jpeg_set_defaults, which derives the colour space of
  // the file from it. Anything but one component is taken as RGB, so components is 1 or 3.
  c.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&c);
  // The highest quality keeps the loss to a few levels, which is what lets the tests compare
  // decoded colours within a tolerance of 2 to 4.
  jpeg_set_quality(&c, 100, TRUE);
  // This replaces the single scan of the defaults with a script of several, so it has to come
  // after jpeg_set_defaults and before compression starts.
  if (progressive) jpeg_simple_progression(&c);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(raw.data() + size_t(c.next_scanline) * size_t(w) * size_t(components));
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  std::string out(reinterpret_cast<char*>(mem), size);
  jpeg_destroy_compress(&c);
  // jpeg_destroy_compress does not release the output buffer, so it is freed here, after its bytes
  // were copied into out.
  free(mem);
  return out;
}

// 2 x 1 RGB: black, red.
std::string RgbBlackRed() { return EncodePng(2, 1, PNG_COLOR_TYPE_RGB, 8, {0, 0, 0, 255, 0, 0}); }

}  // namespace

class Images : public testsupport::THeadlessTest {};

TEST_F(Images, PngVariantsDecodeToArgb) {
  // Expected pixels are 0xAARRGGBB. The 2-bit byte 0x30 holds the samples 0 and 3, and 3 of 3
  // widens to 255. The 16-bit samples 0x807F and 0x1234 come out as 0x80 and 0x12. The palette
  // rows use index 1 before index 0, so a decoder that ignored the indices would swap the two
  // colours; with tRNS, entry 0 turns transparent but keeps its colour.
  struct {
    const char* name;
    std::string png;
    uint32_t p0, p1;
    bool alpha;
  } cases[] = {
      {"rgb", EncodePng(2, 1, PNG_COLOR_TYPE_RGB, 8, {10, 20, 30, 40, 50, 60}), 0xFF0A141E, 0xFF28323C, false},
      {"rgba", EncodePng(2, 1, PNG_COLOR_TYPE_RGBA, 8, {10, 20, 30, 128, 1, 2, 3, 0}), 0x800A141E, 0x00010203, true},
      {"grey", EncodePng(2, 1, PNG_COLOR_TYPE_GRAY, 8, {0, 200}), 0xFF000000, 0xFFC8C8C8, false},
      {"grey-alpha", EncodePng(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {200, 100, 50, 255}), 0x64C8C8C8, 0xFF323232, true},
      {"grey-2bit", EncodePng(2, 1, PNG_COLOR_TYPE_GRAY, 2, {0x30}), 0xFF000000, 0xFFFFFFFF, false},
      {"rgb16", EncodePng(2, 1, PNG_COLOR_TYPE_RGB, 16, {0xFF, 0, 0, 0, 0x80, 0x7F, 0, 0, 0, 0, 0x12, 0x34}),
       0xFFFF0080, 0xFF000012, false},
      {"palette", EncodePng(2, 1, PNG_COLOR_TYPE_PALETTE, 8, {1, 0}, false, {{1, 2, 3}, {200, 100, 50}}), 0xFFC86432,
       0xFF010203, false},
      {"palette-trns", EncodePng(2, 1, PNG_COLOR_TYPE_PALETTE, 8, {1, 0}, false, {{1, 2, 3}, {200, 100, 50}}, {0, 255}),
       0xFFC86432, 0x00010203, true},
  };
  for (auto& c : cases) {
    auto pm = ReadPixmapMemory(c.png.data(), c.png.size());
    ASSERT_TRUE(pm) << c.name;
    EXPECT_EQ(pm->Width(), 2) << c.name;
    EXPECT_EQ(pm->Pixel(0, 0), c.p0) << c.name;
    EXPECT_EQ(pm->Pixel(1, 0), c.p1) << c.name;
    EXPECT_EQ(pm->HasAlpha(), c.alpha) << c.name;
  }
}

TEST_F(Images, InterlacedPngDecodes) {
  std::vector<unsigned char> raw;
  // Adam7 works in blocks of 8 x 8, so 9 x 9 also exercises the incomplete blocks at the right and
  // bottom edges. Red encodes x and green encodes y, up to 8 * 20 = 160, so a pixel put in the
  // wrong place shows up.
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      raw.push_back(uint8_t(x * 20));
      raw.push_back(uint8_t(y * 20));
      raw.push_back(7);
    }
  std::string png = EncodePng(9, 9, PNG_COLOR_TYPE_RGB, 8, raw, true);
  auto pm = ReadPixmapMemory(png.data(), png.size());
  ASSERT_TRUE(pm);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) ASSERT_EQ(pm->Pixel(x, y), PixelArgb(255, x * 20, y * 20, 7)) << x << "," << y;
}

TEST_F(Images, JpegGreyAndProgressiveDecode) {
  // Flat colours have no detail for the compression to lose, so only small rounding errors remain
  // and any pixel can stand for the whole picture.
  std::vector<unsigned char> grey(16 * 16, 90), rgb;
  for (int i = 0; i < 16 * 16; ++i) {
    rgb.push_back(200);
    rgb.push_back(40);
    rgb.push_back(40);
  }
  for (bool progressive : {false, true}) {
    std::string g = EncodeJpeg(16, 16, 1, progressive, grey);
    auto pg = ReadPixmapMemory(g.data(), g.size());
    ASSERT_TRUE(pg);
    EXPECT_FALSE(pg->HasAlpha());
    uint32_t p = pg->Pixel(5, 5);
    EXPECT_EQ(PixelA(p), 255);
    EXPECT_NEAR(PixelR(p), 90, 2);
    // A grey JPEG has to be spread evenly over the channels, whatever small error its level has.
    EXPECT_EQ(PixelR(p), PixelB(p));
    std::string c = EncodeJpeg(16, 16, 3, progressive, rgb);
    auto pc = ReadPixmapMemory(c.data(), c.size());
    ASSERT_TRUE(pc);
    EXPECT_NEAR(PixelR(pc->Pixel(8, 8)), 200, 4);
    EXPECT_NEAR(PixelG(pc->Pixel(8, 8)), 40, 4);
  }
}

TEST_F(Images, CorruptOrTruncatedPicturesGiveNone) {
  std::string png = RgbBlackRed();
  std::vector<unsigned char> grey(32 * 32, 90);
  std::string jpg = EncodeJpeg(32, 32, 1, false, grey);
  std::string badCrc = png;
  // A PNG starts with an 8-byte signature, a 4-byte length and a 4-byte type, so the IHDR data
  // begins at byte 16: width in 16 to 19, height in 20 to 23, high byte first.
  badCrc[20] ^= 0x55;  // inside IHDR
  std::string hugePng = png;
  hugePng[16] = 0x7F;  // width far beyond the limit
  std::string badJpg = jpg;
  // The second half of the file is overwritten, but the last two bytes, the end marker, stay: the
  // picture is damaged inside rather than cut short.
  for (size_t i = jpg.size() / 2; i < jpg.size() - 2; ++i) badJpg[i] = char(0xFF);
  std::vector<std::string> cases = {
      png.substr(0, png.size() / 2), badCrc,         hugePng,  jpg.substr(0, jpg.size() / 2), badJpg,
      "\x89PNG\r\n\x1a\n",           "\xFF\xD8\xFF", "GIF89a", std::string(64, '\0'),
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    // Both ways in are checked, from memory and through a file. The files are all named .png, the
    // JPEG and GIF bytes included.
    EXPECT_FALSE(ReadPixmapMemory(cases[i].data(), cases[i].size())) << "case " << i;
    TString p = WriteFile("bad" + std::to_string(i) + ".png", cases[i]);
    EXPECT_FALSE(LoadImageFile(p)) << "case " << i;
  }
  EXPECT_FALSE(LoadImageFile(TempPath("missing.png")));
}

// Pictures may be at most 8192 pixels on a side and 16 M pixels in all;
// larger ones are refused before their pixels take any memory.
TEST_F(Images, PicturesBeyondTheSizeLimitAreRefused) {
  // 8192 x 2048 is 16,777,216 pixels, exactly the limit, and still loads; one row more does not.
  // The 8193 cases have few pixels and fail on the side length alone.
  struct Case {
    int w, h;
    bool loads;
  } cases[] = {
      {8192, 1, true}, {8193, 1, false}, {1, 8193, false}, {8192, 2048, true}, {8192, 2049, false},
  };
  for (const Case& c : cases) {
    const std::vector<unsigned char> grey(size_t(c.w) * size_t(c.h), 77);
    for (const std::string& bytes :
         {EncodePng(c.w, c.h, PNG_COLOR_TYPE_GRAY, 8, grey), EncodeJpeg(c.w, c.h, 1, false, grey)}) {
      auto pm = ReadPixmapMemory(bytes.data(), bytes.size());
      EXPECT_EQ(bool(pm), c.loads) << c.w << " x " << c.h << (bytes[0] == '\xFF' ? " JPEG" : " PNG");
      if (pm) {
        EXPECT_EQ(pm->Width() * pm->Height(), c.w * c.h);
      }
    }
  }
  // A 65-byte PNG and a small JPEG whose headers claim 16384 x 16384: the
  // gigabyte those pixels would need is never asked for.
  std::string png = EncodePng(1, 1, PNG_COLOR_TYPE_GRAY, 8, {0}).substr(0, 33);  // signature and IHDR
  // Bytes 16 to 23 are width and height, each 0x00004000 = 16384. The explicit length 8 is needed
  // because the literal contains zero bytes.
  png.replace(16, 8, std::string("\0\0\x40\0\0\0\x40\0", 8));
  // With a checksum that fits the new header, the refusal has to come from the claimed size and
  // not from a damaged chunk.
  png.replace(29, 4, "\x8C\xA3\x4F\x58");  // the IHDR's CRC for that size
  // The IDAT chunk announces 0x1000 = 4096 bytes but only 24 follow, so the file has 33 + 8 + 24 =
  // 65 bytes.
  png += std::string("\0\0\x10\0IDAT", 8) + std::string(24, '\x78');
  ASSERT_EQ(png.size(), 65u);
  std::string jpg = EncodeJpeg(16, 16, 1, false, std::vector<unsigned char>(256, 77));
  // FF C0 opens the frame header of a baseline JPEG. Two marker bytes, two of length and one of
  // precision come first, so height and width start at offset 5.
  const size_t sof = jpg.find("\xFF\xC0");
  ASSERT_NE(sof, std::string::npos);
  jpg.replace(sof + 5, 4, std::string("\x40\0\x40\0", 4));
  // 16384 * 16384 pixels of 4 bytes are 1 GiB, twice this limit. It is set only after the test
  // data is built, so that just the two decodes run under it.
  testsupport::TAddressSpaceLimit limit(512LL << 20);
  ASSERT_TRUE(limit.Set());
  for (const std::string& bytes : {png, jpg}) EXPECT_FALSE(ReadPixmapMemory(bytes.data(), bytes.size()));
}

// Each scan of a progressive picture is read over the whole image: its last
// scan repeated a few thousand times makes a small file that would take
// minutes. More than a hundred scans are refused.
TEST_F(Images, ProgressivePicturesOfEndlessScansAreRefused) {
  const std::string jpg = EncodeJpeg(64, 64, 1, true, std::vector<unsigned char>(64 * 64, 90));
  // Inside compressed data a byte FF is followed by 00 or a restart marker, so these searches can
  // only hit real markers. The bytes from lastScan to end are one complete scan, header included,
  // and can be repeated as they are.
  const size_t end = jpg.rfind("\xFF\xD9");
  const size_t lastScan = jpg.rfind("\xFF\xDA");
  ASSERT_NE(lastScan, std::string::npos);
  // libjpeg's simple script gives a grey picture 6 scans, so the files have 6, 86 and 206: two
  // below the limit of a hundred and one above it.
  for (int extra : {0, 80, 200}) {
    std::string bytes = jpg.substr(0, end);
    for (int i = 0; i < extra; ++i) bytes += jpg.substr(lastScan, end - lastScan);
    bytes += "\xFF\xD9";
    auto pm = ReadPixmapMemory(bytes.data(), bytes.size());
    EXPECT_EQ(bool(pm), extra < 100) << extra << " scans more";
  }
}

TEST_F(Images, MaskColourAppliesToPicturesWithoutAlpha) {
  TString rgb = WriteFile("rgb.png", RgbBlackRed());
  // Masking happens for IMAGE_MASKED and is part of IMAGE_DEFAULT, but IMAGE_FILTERED alone leaves
  // black opaque.
  struct {
    int flags;
    uint32_t black;
  } cases[] = {{IMAGE_MASKED, 0x00000000}, {IMAGE_DEFAULT, 0x00000000}, {0, 0xFF000000}, {IMAGE_FILTERED, 0xFF000000}};
  for (auto& c : cases) {
    auto img = LoadImageFile(rgb, c.flags);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->FramePixels(0).Pixel(0, 0), c.black) << c.flags;
    EXPECT_EQ(img->FramePixels(0).Pixel(1, 0), 0xFFFF0000u) << c.flags;
  }
  // An alpha picture keeps its own alpha, black or not.
  TString rgba = WriteFile("rgba.png", EncodePng(1, 1, PNG_COLOR_TYPE_RGBA, 8, {0, 0, 0, 200}));
  EXPECT_EQ(LoadImageFile(rgba, IMAGE_MASKED)->FramePixels(0).Pixel(0, 0), 0xC8000000u);
  // A new mask colour affects later loads only.
  auto before = LoadImageFile(rgb, IMAGE_MASKED);
  SetMaskColour(255, 0, 0);
  auto after = LoadImageFile(rgb, IMAGE_MASKED);
  EXPECT_EQ(before->FramePixels(0).Pixel(1, 0), 0xFFFF0000u);
  // A masked pixel loses its colour as well as its alpha: red becomes 0x00000000, not 0x00FF0000.
  // Black is an ordinary opaque colour once the mask is red.
  EXPECT_EQ(after->FramePixels(0).Pixel(1, 0), 0x00000000u);
  EXPECT_EQ(after->FramePixels(0).Pixel(0, 0), 0xFF000000u);
}

TEST_F(Images, AutomaticCentredHandles) {
  TString p = WriteFile("p.png", EncodePng(5, 3, PNG_COLOR_TYPE_GRAY, 8, std::vector<unsigned char>(15, 1)));
  // The setting is read when a picture is loaded: a keeps its centred handle after the switch is
  // turned off again. Halves are not rounded, so 5 x 3 gives 2.5 and 1.5.
  SetAutoCentreHandles(true);
  auto a = LoadImageFile(p);
  SetAutoCentreHandles(false);
  auto b = LoadImageFile(p);
  EXPECT_FLOAT_EQ(a->HandleX(), 2.5f);
  EXPECT_FLOAT_EQ(a->HandleY(), 1.5f);
  EXPECT_EQ(b->HandleX(), 0.0f);
  EXPECT_EQ(b->HandleY(), 0.0f);
}

TEST_F(Images, StripsAreCutLeftToRightTopToBottom) {
  // 3 x 2 cells of 2 x 2; cell i has grey value 10 * i.
  std::vector<unsigned char> raw(6 * 4);
  // Cell i gets the grey level 10 * i + 10, so that none is black. Pixel (5, 3) lies in cell 1 * 3
  // + 2 = 5 and has level 60.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) raw[size_t(y * 6 + x)] = uint8_t(10 * ((y / 2) * 3 + x / 2) + 10);
  TString p = WriteFile("strip.png", EncodePng(6, 4, PNG_COLOR_TYPE_GRAY, 8, raw));
  auto s = LoadImageStrip(p, 2, 2, 1, 4, 0);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Frames(), 4);
  EXPECT_EQ(s->Width(), 2);
  EXPECT_EQ(s->Height(), 2);
  // The strip starts at cell 1, so frame f shows cell f + 1: levels 20, 30, 40 and 50. Frames 2
  // and 3 come from the second row of the picture.
  for (int f = 0; f < 4; ++f) EXPECT_EQ(PixelR(s->FramePixels(f).Pixel(1, 1)), 10 * (f + 1) + 10) << f;
  EXPECT_FALSE(LoadImageStrip(p, 2, 2, 3, 4, 0));  // needs 7 cells, has 6
  EXPECT_FALSE(LoadImageStrip(p, 7, 2, 0, 1, 0));  // wider than the picture
}

TEST_F(Images, GrabSaveAndReadRoundTrip) {
  OpenTestDisplay(64, 48);
  SetColour(10, 200, 30);
  FillRect(0, 0, 64, 48);
  SetColour(250, 5, 6);
  // The small square is drawn half transparent so that the grab is checked on a blended colour
  // too, at (4, 4), against the back buffer itself.
  SetAlpha(0.5f);
  FillRect(3, 3, 2, 2);
  SetAlpha(1);
  auto shot = NewImage(64, 48, 1, 0);
  GrabBackBuffer(*shot, 0, 0);
  const TPixmap& pm = shot->FramePixels(0);
  EXPECT_EQ(PixelA(pm.Pixel(0, 0)), 255);
  EXPECT_EQ(pm.Pixel(0, 0), 0xFF0AC81Eu);
  EXPECT_EQ(pm.Pixel(4, 4), test::BackBufferPixel(4, 4));
  TString file = TempPath("shot.png");
  // ToRgb24 drops the alpha channel. The comparison of whole pixels further down still holds
  // because grabbed pixels are opaque and a PNG without alpha reads back as opaque.
  ASSERT_TRUE(WritePixmapPng(*pm.ToRgb24(), file, 9));
  ASSERT_TRUE(WritePixmapPng(*pm.ToRgb24(), file, 9));  // replaces
  auto back = ReadPixmapFile(file);
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->HasAlpha());
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) ASSERT_EQ(back->Pixel(x, y), pm.Pixel(x, y));
  auto one = NewImage(1, 1, 1, 0);
  GrabBackBuffer(*one, 1, 1);
  EXPECT_EQ(one->FramePixels(0).Pixel(0, 0), 0xFF0AC81Eu);
}

TEST_F(Images, UnlockedChangesShowInTheNextDraw) {
  OpenTestDisplay(32, 32);
  auto img = NewImage(2, 2, 1, 0);
  img->LockFrame(0).Fill(0xFF0000FF);
  img->UnlockFrame(0);
  DrawImage(*img, 0, 0);
  EXPECT_EQ(test::BackBufferPixel(0, 0), 0xFF0000FFu);
  // The image has already been drawn once, so this change shows only if unlocking makes the next
  // draw take up the new pixels. The untouched neighbour has to keep its blue.
  img->LockFrame(0).SetPixel(0, 0, 0xFF00FF00);
  img->UnlockFrame(0);
  DrawImage(*img, 0, 0);
  EXPECT_EQ(test::BackBufferPixel(0, 0), 0xFF00FF00u);
  EXPECT_EQ(test::BackBufferPixel(1, 0), 0xFF0000FFu);
}

TEST_F(Images, LoadedBeforeTheDisplayAndSurvivingAReopen) {
  TString p =
      WriteFile("red.png", EncodePng(2, 2, PNG_COLOR_TYPE_RGB, 8, {255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0}));
  auto img = LoadImageFile(p, 0);
  ASSERT_TRUE(img);
  img->Prepare();  // no display: nothing to do, no crash
  OpenTestDisplay(32, 32);
  DrawImage(*img, 4, 4);
  EXPECT_EQ(test::BackBufferPixel(4, 4), 0xFFFF0000u);
  ASSERT_TRUE(OpenDisplay(40, 30, 0, 60));  // window kept, back buffer re-made
  Clear();
  DrawImage(*img, 4, 4);
  // The picture covers (4, 4) to (5, 5), so this is its last pixel.
  EXPECT_EQ(test::BackBufferPixel(5, 5), 0xFFFF0000u);
  CloseDisplay();
  OpenTestDisplay(32, 32);  // a new renderer: textures rebuilt from the pixels
  DrawImage(*img, 4, 4);
  EXPECT_EQ(test::BackBufferPixel(5, 5), 0xFFFF0000u);
}

TEST_F(Images, StripFramesDrawTheirOwnCell) {
  OpenTestDisplay(32, 32);
  auto img = NewImage(2, 2, 3, 0);
  uint32_t colours[3] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
  for (int f = 0; f < 3; ++f) {
    img->LockFrame(f).Fill(colours[f]);
    img->UnlockFrame(f);
  }
  // The frames are two pixels wide and drawn four apart, so a frame that spilled over or came from
  // the wrong cell would not pass for its neighbour.
  for (int f = 0; f < 3; ++f) DrawImage(*img, float(f * 4), 0, f);
  for (int f = 0; f < 3; ++f) EXPECT_EQ(test::BackBufferPixel(f * 4 + 1, 1), colours[f]) << f;
}
