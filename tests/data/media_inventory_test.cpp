// Every picture, sound, music file and the font that the program opens is in
// the built Data folder, decodes, and has the size and frame count the loaders
// expect. Uses libpng, libjpeg, libvorbisfile and FreeType directly.
#include <gtest/gtest.h>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <jpeglib.h>
#include <png.h>
#include <vorbis/vorbisfile.h>

#include "data_files.h"

using namespace datatest;

namespace {

// Rows are stored from the top without padding, so pixel (x, y) starts at byte (y * w + x) * 4.
// The buffer has an alpha byte for every pixel whatever the source; the alpha flag tells whether
// the file itself declared one.
struct Pixels {
  int w = 0, h = 0;
  bool alpha = false;
  std::vector<uint8_t> rgba;  // 4 bytes a pixel
};

std::optional<Pixels> readPng(const fs::path& p) {
  png_image im{};
  im.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&im, p.string().c_str())) return std::nullopt;
  Pixels px;
  px.w = int(im.width);
  px.h = int(im.height);
  // This must be read before the format is overwritten with RGBA below, or every picture would
  // appear to have alpha.
  px.alpha = (im.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  im.format = PNG_FORMAT_RGBA;
  // The size macro works from im.format, so the RGBA format has to be set first.
  px.rgba.resize(PNG_IMAGE_SIZE(im));
  // A row stride of 0 asks libpng for tightly packed rows, which the index arithmetic on rgba
  // relies on.
  if (!png_image_finish_read(&im, nullptr, px.rgba.data(), 0, nullptr)) return std::nullopt;
  return px;
}

// The manager has to stay the first member: libjpeg hands back a pointer to it, and jpegFail casts
// that pointer to the whole struct to reach the jump buffer.
struct JpegErr {
  jpeg_error_mgr mgr;
  jmp_buf jb;
};
// An error_exit handler must not return to libjpeg, and the library's default one ends the
// process. Jumping back turns a broken picture into an empty result instead.
void jpegFail(j_common_ptr c) { longjmp(reinterpret_cast<JpegErr*>(c->err)->jb, 1); }

std::optional<Pixels> readJpeg(const fs::path& p) {
  FILE* f = std::fopen(p.string().c_str(), "rb");
  if (!f) return std::nullopt;
  jpeg_decompress_struct c;
  JpegErr err;
  c.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpegFail;
  if (setjmp(err.jb)) {
    jpeg_destroy_decompress(&c);
    std::fclose(f);
    return std::nullopt;
  }
  jpeg_create_decompress(&c);
  jpeg_stdio_src(&c, f);
  jpeg_read_header(&c, TRUE);
  // The header read fills in a default output colour space, so this override belongs after it and
  // before decompression starts. It also makes greyscale files arrive as three bytes a pixel.
  c.out_color_space = JCS_RGB;
  jpeg_start_decompress(&c);
  Pixels px;
  // The output size is settled by jpeg_start_decompress, so it is read after that call.
  px.w = int(c.output_width);
  px.h = int(c.output_height);
  px.rgba.resize(size_t(px.w) * px.h * 4);
  std::vector<uint8_t> row(size_t(px.w) * 3);
  while (c.output_scanline < c.output_height) {
    JSAMPROW r = row.data();
    // The row number is taken before the read, because jpeg_read_scanlines advances
    // output_scanline.
    int y = int(c.output_scanline);
    jpeg_read_scanlines(&c, &r, 1);
    for (int x = 0; x < px.w; ++x) {
      for (int k = 0; k < 3; ++k) px.rgba[(size_t(y) * px.w + x) * 4 + k] = row[size_t(x) * 3 + k];
      // JPEG has no alpha, so each pixel is made opaque and the buffer gets the same layout as one
      // from readPng.
      px.rgba[(size_t(y) * px.w + x) * 4 + 3] = 255;
    }
  }
  jpeg_finish_decompress(&c);
  jpeg_destroy_decompress(&c);
  std::fclose(f);
  return px;
}

// An empty result can mean a missing file as well as one that does not decode. Only the extension
// .jpg, in any case, goes to the JPEG reader; all others are tried as PNG.
std::optional<Pixels> readPicture(const std::string& rel) {
  auto p = find(rel);
  if (!p) return std::nullopt;
  std::string ext = lower(p->extension().string());
  return ext == ".jpg" ? readJpeg(*p) : readPng(*p);
}

// Name as the program asks for it; frames and cell size for strips (frames 0:
// a single picture), or a fixed size (w, h; 0 = open).
struct Pic {
  std::string name;
  int frames, w, h;
};

// The names joined to these folders may differ in case from the files on disk, since find ignores
// case: "Localised/" and "localised/" lead to the same folder.
const std::string G = "Data/graphics/", M = "Data/menus/";

std::vector<Pic> bankPictures() {
  // A strip entry gives the size of one frame: 14 frames of 50 by 50 mean a picture of 700 by 50.
  std::vector<Pic> v = {
      {"pointer.png", 0, 0, 0},
      {"pointersmall.png", 0, 0, 0},
      {"Localised/paused.png", 0, 0, 0},
      {"gems.png", 14, 50, 50},
      {"chainstrip.png", 7, 50, 50},
      {"lock.png", 0, 50, 50},
      {"cell.png", 0, 52, 52},
      {"cellrightside.png", 0, 0, 0},
      {"cellbottom.png", 0, 0, 0},
      {"cellcorner.png", 0, 0, 0},
      {"cellpane.png", 0, 52, 52},
      {"brick.png", 0, 50, 50},
      {"brickparticle.png", 0, 0, 0},
      {"armour.png", 0, 50, 50},
      {"armourparticle.png", 0, 0, 0},
      {"armourparticle2.png", 0, 0, 0},
      {"cursor.png", 0, 0, 0},
      {"bonushighlight.png", 0, 50, 50},
      {"bonushighlightmid.png", 0, 44, 44},
      {"diagonalmask.png", 0, 50, 50},
      {"brickroad.png", 0, 800, 0},
      {"UI.png", 0, 800, 0},
      {"Localised/time.png", 0, 0, 0},
      {"Localised/level.png", 0, 0, 0},
      {"xactive1.png", 0, 0, 0},
      {"xactive2.png", 0, 0, 0},
      {"xinactive.png", 0, 0, 0},
      {"particlering.png", 0, 0, 0},
      {"particle6.png", 0, 0, 0},
      {"particle7.png", 0, 0, 0},
      {"particle8.png", 0, 0, 0},
      {"particlechainlink.png", 9, 50, 50},
      {"starinactive.png", 0, 0, 0},
      {"staractive.png", 0, 0, 0},
      {"Localised/click.png", 0, 0, 0},
      {"scrolltop.png", 0, 0, 0},
      {"scrollbottom.png", 0, 0, 0},
  };
  // Both tables are indexed directly by bonus type, so entries 0 to 7 are mere padding. Type 9 has
  // 11 idle frames and its strip is 550 pixels wide.
  const int idle[15] = {0, 0, 0, 0, 0, 0, 0, 0, 23, 11, 14, 23, 23, 21, 23};
  const int act[15] = {0, 0, 0, 0, 0, 0, 0, 0, 4, 11, 14, 14, 6, 4, 4};
  for (int t = 8; t <= 14; ++t) {
    v.push_back({"bonus" + std::to_string(t) + "idle.png", idle[t], 50, 50});
    v.push_back({"bonus" + std::to_string(t) + "activate.png", act[t], 50, 50});
  }
  // Each number brings four strips. At 23 frames the standing strip is 1150 pixels wide and the
  // falling and running ones are 1840.
  for (int c = 1; c <= 7; ++c) {
    std::string n = "munchkin" + std::to_string(c);
    v.push_back({n + ".png", 23, 50, 50});
    v.push_back({n + "falling.png", 23, 80, 80});
    v.push_back({n + "running.png", 23, 80, 80});
    v.push_back({"shard" + std::to_string(c) + ".png", 9, 20, 20});
  }
  // The scores are written out because they are not an even series: there is no picture for 90.
  for (int s : {10, 20, 30, 40, 50, 60, 70, 80, 100}) v.push_back({"score" + std::to_string(s) + ".png", 0, 0, 0});
  return v;
}

std::vector<Pic> screenPictures() {
  std::vector<Pic> v = {
      {"loadingscreen.jpg", 0, 800, 600},
      {"LoadingBar.png", 0, 0, 0},
      {"LoadingBarempty.png", 0, 0, 0},
      {"LoadingBarfinal.png", 0, 0, 0},
      {"Localised/loading.png", 0, 0, 0},
      {"Localised/clickhere.png", 0, 0, 0},
      {"Localised/clickhereMO.png", 0, 0, 0},
      {"title.jpg", 0, 800, 600},
      {"Localised/chooseplayer.png", 0, 0, 0},
      {"Localised/whatisyourname.png", 0, 0, 0},
      {"Localised/go.png", 0, 0, 0},
      {"Localised/welldone.png", 0, 0, 0},
      {"scrollbody.png", 0, 0, 0},
      {"localised/hint_hint.png", 0, 0, 0},
      {"Localised/levelcomplete.png", 0, 0, 0},
      {"book/book open.jpg", 0, 800, 600},
      {"Localised/OptionsTop.png", 0, 0, 0},
      {"Localised/Music.png", 0, 0, 0},
      {"Localised/Sound.png", 0, 0, 0},
      {"Localised/Details.png", 0, 0, 0},
      {"Localised/FullScreen.png", 0, 0, 0},
      {"slider.png", 0, 280, 0},
      {"Dot.png", 0, 0, 0},
      {"background.jpg", 0, 800, 600},
      {"Localised/instructions.png", 0, 800, 600},
      {"Localised/selectlevel.png", 0, 0, 0},
      {"Localised/chpt 0.jpg", 0, 800, 600},
      {"outropic.jpg", 0, 800, 600},
  };
  for (const char* p :
       {"lion", "key", "fireball", "axe", "tornado", "doubleaxe", "star", "vines", "gaugefull", "removebricks"})
    v.push_back({std::string("hints/hint_") + p + ".png", 0, 0, 0});
  // The two series are numbered alike, so each number needs both its background and its book page.
  for (int i = 1; i <= 10; ++i) {
    v.push_back({"bg" + std::to_string(i) + ".jpg", 0, 800, 600});
    v.push_back({"book/chpt " + std::to_string(i) + ".jpg", 0, 800, 600});
  }
  for (int i = 1; i <= 6; ++i) v.push_back({"clouds" + std::to_string(i) + ".png", 0, 0, 0});
  return v;
}

// The ASSERT leaves this function only, so after a missing picture the calling loop still goes on
// to check the rest.
void checkPicture(const std::string& rel, const Pic& p) {
  SCOPED_TRACE(rel);
  auto px = readPicture(rel);
  ASSERT_TRUE(px.has_value()) << "missing or undecodable";
  if (p.frames > 0) {
    // The frames lie side by side in a single row, so the width is the frame count times the cell
    // width and the height is that of one cell.
    EXPECT_EQ(px->w, p.frames * p.w) << "strip width";
    EXPECT_EQ(px->h, p.h) << "strip height";
  } else {
    if (p.w) {
      EXPECT_EQ(px->w, p.w);
    }
    if (p.h) {
      EXPECT_EQ(px->h, p.h);
    }
  }
  EXPECT_LE(px->w, 4096);
  EXPECT_GT(px->w * px->h, 0);
}

}  // namespace

TEST(MediaInventory, BankPicturesHaveTheirFramesAndSizes) {
  for (auto& p : bankPictures()) checkPicture(G + p.name, p);
}

TEST(MediaInventory, ScreenPicturesExistAtTheirSizes) {
  for (auto& p : screenPictures()) checkPicture(G + p.name, p);
  // The map is checked apart from the list because its size may vary within limits, which Pic
  // cannot express.
  auto map = readPicture(G + "levelselect.jpg");
  ASSERT_TRUE(map.has_value());
  // The map's zoom needs a height between screen + 250 and twice that.
  EXPECT_GE(map->h, 850);
  EXPECT_LE(map->h, 1450);
  EXPECT_GE(map->w, 940);
}

TEST(MediaInventory, EveryMenuButtonHasItsMouseOverPicture) {
  for (const char* b : {"changeplayer", "titleoptions", "exit",        "play", "Hint", "Menu",    "resume",
                        "options",      "help",         "saveandexit", "OK",   "OK2",  "Yes",     "No",
                        "Cancel",       "Create",       "Delete",      "on",   "off",  "credits", "clear"}) {
    // All sizes are left open here, so these two calls check only that the pictures exist and
    // decode. Their sizes are compared with each other below.
    checkPicture(M + b + ".png", {b, 0, 0, 0});
    checkPicture(M + b + "MO.png", {b, 0, 0, 0});
    auto a = readPicture(M + b + ".png"), m = readPicture(M + b + "MO.png");
    ASSERT_TRUE(a && m);
    // With equal sizes, swapping one picture for the other at the same position leaves the
    // button's edges where they were.
    EXPECT_EQ(a->w, m->w) << b;
    EXPECT_EQ(a->h, m->h) << b;
  }
  // Unlike the other buttons the arrows are strips: 19 frames of 95 by 40, so 1805 pixels wide.
  for (const char* a : {"arrowleft", "arrowleftMO", "arrowright", "arrowrightMO"})
    checkPicture(M + a + ".png", {a, 19, 95, 40});
}

TEST(MediaInventory, HudPicturesFitWhereTheyAreDrawn) {
  auto ui = readPicture(G + "UI.png"), road = readPicture(G + "brickroad.png");
  ASSERT_TRUE(ui && road);
  EXPECT_LE(ui->h, 64);
  EXPECT_LE(road->h, 100);
  auto menu = readPicture(M + "Menu.png");
  ASSERT_TRUE(menu);
  // That leaves 73 pixels up to the right edge of the 800-pixel screen.
  EXPECT_LE(menu->w, 800 - 727) << "the Menu button starts at x = 727";
  auto time = readPicture(G + "Localised/time.png"), level = readPicture(G + "Localised/level.png");
  ASSERT_TRUE(time && level);
  EXPECT_LE(time->w, 80);
  EXPECT_LE(level->w, 90);
  // The gauge's lit rows are spliced into the empty picture.
  auto x0 = readPicture(G + "xinactive.png"), x1 = readPicture(G + "xactive1.png"),
       x2 = readPicture(G + "xactive2.png");
  ASSERT_TRUE(x0 && x1 && x2);
  // Rows can be exchanged between the three pictures only if they have the same width and height.
  EXPECT_EQ(x0->w, x1->w);
  EXPECT_EQ(x0->h, x1->h);
  EXPECT_EQ(x0->w, x2->w);
  EXPECT_EQ(x0->h, x2->h);
  auto pointer = readPicture(G + "pointer.png");
  ASSERT_TRUE(pointer);
  EXPECT_GE(pointer->w, 21);
  EXPECT_GE(pointer->h, 26);
  auto cursor = readPicture(G + "cursor.png");
  ASSERT_TRUE(cursor);
  EXPECT_GE(cursor->w, 50);
  EXPECT_GE(cursor->h, 50);
  auto on = readPicture(G + "staractive.png"), off = readPicture(G + "starinactive.png");
  ASSERT_TRUE(on && off);
  EXPECT_EQ(on->w, off->w);
  EXPECT_EQ(on->h, off->h);
}

namespace {

// There is no range check: x and y must lie inside the picture.
int alphaAt(const Pixels& p, int x, int y) { return p.rgba[(size_t(y) * p.w + x) * 4 + 3]; }

// First and last rows (or columns) holding a pixel more opaque than limit.
std::pair<int, int> inkRows(const Pixels& p, int limit = 128) {
  // Both stay at -1 when no pixel passes the limit, so callers have to test for that before using
  // the rows.
  int first = -1, last = -1;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x)
      if (alphaAt(p, x, y) > limit) {
        if (first < 0) first = y;
        last = y;
        // One pixel is enough to mark the row, so the remainder of it is skipped.
        break;
      }
  return {first, last};
}
// Walking column by column makes the first hit the leftmost one. A picture without such a pixel
// returns its width, one past the last column.
int firstInkColumn(const Pixels& p, int limit) {
  for (int x = 0; x < p.w; ++x)
    for (int y = 0; y < p.h; ++y)
      if (alphaAt(p, x, y) > limit) return x;
  return p.w;
}

}  // namespace

TEST(MediaInventory, FrontEndPicturesFitWhereTheyAreDrawn) {
  // The title's three signs stand at x = -15: their faces start past the
  // screen's edge.
  for (const char* n : {"changeplayer", "titleoptions", "exit"})
    for (const char* v : {"", "MO"}) {
      auto sign = readPicture(M + n + v + ".png");
      ASSERT_TRUE(sign) << n << v;
      // With the picture at x = -15, column 15 falls on screen column 0, so ink from column 16 on
      // lies fully on the screen. The limit of 25 makes faint pixels count as well.
      EXPECT_GE(firstInkColumn(*sign, 25), 16) << n << v;
    }

  // Options: the labels are centred at x 414 and at these heights, each
  // slider's bar starts 20 pixels below its label's centre, and the
  // full-screen label stands at (349, 418) beside the on/off button.
  struct Label {
    // A barTop of 0 marks the heading, which has no slider. It must stand directly before the
    // label that is to be compared with it.
    const char* name;
    int y, barTop;
  } labels[] = {{"Localised/OptionsTop.png", 80, 0},
                {"Localised/Music.png", 130, 150},
                {"Localised/Sound.png", 226, 246},
                {"Localised/Details.png", 322, 342}};
  int headingBottom = 0;
  for (const Label& l : labels) {
    SCOPED_TRACE(l.name);
    auto pic = readPicture(G + l.name);
    ASSERT_TRUE(pic);
    auto [first, last] = inkRows(*pic);
    ASSERT_GE(first, 0);
    // The label is centred on y, so half its height leads to the top row. A Music picture 40 high
    // starts at 110; with its last ink row at 30 the ink ends at 140, within the 148 allowed above
    // the bar at 150.
    const float top = float(l.y) - float(pic->h) / 2.f;
    if (l.barTop == 0) {
      // Kept for the next label only: the loop clears it again after that comparison, so Sound and
      // Details are not measured against the heading.
      headingBottom = int(top + float(last));
      continue;
    }
    EXPECT_LE(top + float(last), float(l.barTop) - 2.f) << "clear of its slider";
    if (headingBottom) {
      EXPECT_GE(top + float(first), float(headingBottom) + 8.f) << "clear of the heading";
    }
    headingBottom = 0;
  }
  auto full = readPicture(G + "Localised/FullScreen.png"), on = readPicture(M + "on.png"),
       off = readPicture(M + "off.png");
  ASSERT_TRUE(full && on && off);
  EXPECT_EQ(on->h, off->h);
  auto [first, last] = inkRows(*full);
  // The middle of the ink is compared, not that of the picture, so uneven transparent margins do
  // not matter. With a label 40 high and ink in rows 10 to 30 the middle is 418 - 20 + 20 = 418,
  // and a button 30 high has its middle at 403 + 15 = 418.
  const float inkMiddle = 418 - float(full->h) / 2.f + float(first + last) / 2.f,
              buttonMiddle = 403 + float(on->h) / 2.f;
  EXPECT_NEAR(inkMiddle, buttonMiddle, 3) << "level with the on/off button";
  // The label's right edge may not pass the button's left edge. A button 60 wide starts at 370 +
  // 95 = 465, which allows a label of up to 232 pixels around x 349.
  EXPECT_LE(349 + float(full->w) / 2.f, float((800 - on->w) / 2 + 95)) << "left of the button";

  // The finished loading bar, at (190, 530), is the ribbon behind the
  // click-here button at y 534.
  auto bar = readPicture(G + "LoadingBar.png"), final = readPicture(G + "LoadingBarfinal.png");
  auto button = readPicture(G + "Localised/clickhere.png");
  ASSERT_TRUE(bar && final && button);
  EXPECT_EQ(final->w, bar->w);
  EXPECT_GE(final->w, button->w);
  // The ribbon starts 4 pixels above the button, so it must be at least 4 pixels taller to reach
  // its lower edge. The next check limits it to 70 pixels, the bottom of the screen.
  EXPECT_LE(534 + button->h, 530 + final->h);
  EXPECT_LE(530 + final->h, 600);
}

TEST(MediaInventory, MapIsDarkBehindEveryChapterCaption) {
  // The chapter caption is light grey (220) with a faint drop shadow, above
  // each marker: the map under it keeps a contrast of at least 3 to 1.
  auto map = readPicture(G + "levelselect.jpg");
  ASSERT_TRUE(map);
  // Marker positions in map pixels, with chapter i + 1 at index i in both arrays.
  const int mx[10] = {879, 783, 650, 529, 400, 135, 373, 354, 381, 675};
  const int my[10] = {137, 185, 200, 234, 298, 358, 160, 228, 445, 565};
  // Converts an sRGB channel to linear light, with the straight piece of the curve for dark
  // values. Contrast has to be worked out on linear values, not on the stored bytes.
  auto linear = [](int c) {
    double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  // This comes to about 0.716. A ratio of 3 therefore allows a mean luminance of up to about 0.205
  // under the caption.
  const double caption = linear(220);
  for (int i = 0; i < 10; ++i) {
    double sum = 0;
    int n = 0;
    // The block above the marker is 132 pixels wide and 28 high. Its mean is judged, so single
    // bright pixels are tolerated as long as the area as a whole is dark.
    for (int y = my[i] - 40; y < my[i] - 12; ++y)
      for (int x = mx[i] - 70; x < mx[i] + 62; ++x) {
        const uint8_t* p = &map->rgba[(size_t(y) * map->w + x) * 4];
        // The weights add up to 1, so a white pixel counts as 1 and a black one as 0.
        sum += 0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]);
        ++n;
      }
    EXPECT_GE((caption + 0.05) / (sum / n + 0.05), 3.0) << "chapter " << i + 1;
  }
}

TEST(MediaInventory, DiagonalMaskIsExactlyTransparentBlackOutsideItsMark) {
  auto m = readPicture(G + "diagonalmask.png");
  ASSERT_TRUE(m.has_value());
  int marked = 0;
  for (size_t i = 0; i < m->rgba.size(); i += 4) {
    // All four bytes go into one value, so it is zero only for transparent black. A transparent
    // pixel with leftover colour counts as marked and then fails the opacity check.
    uint32_t v = m->rgba[i] | m->rgba[i + 1] << 8 | m->rgba[i + 2] << 16 | uint32_t(m->rgba[i + 3]) << 24;
    if (v != 0) {
      ++marked;
      EXPECT_EQ(m->rgba[i + 3], 255) << "a marked pixel is opaque";
    }
  }
  // The middle is marked, the corners are not.
  EXPECT_GT(marked, 300);
  // The picture has 50 * 50 = 2500 pixels, so this leaves at least 301 of them unmarked.
  EXPECT_LT(marked, 2500 - 300);
  EXPECT_NE(m->rgba[(25 * 50 + 25) * 4 + 3], 0);
  EXPECT_EQ(m->rgba[3], 0);
}

TEST(MediaInventory, OpaquePicturesAvoidTheMaskColour) {
  std::vector<std::string> jpgs = {"title.jpg",    "loadingscreen.jpg",  "background.jpg",      "levelselect.jpg",
                                   "outropic.jpg", "book/book open.jpg", "Localised/chpt 0.jpg"};
  for (int i = 1; i <= 10; ++i) {
    jpgs.push_back("bg" + std::to_string(i) + ".jpg");
    jpgs.push_back("book/chpt " + std::to_string(i) + ".jpg");
  }
  // Decoded pixels are examined because JPEG compression can shift colours. Only exact black
  // counts, and a single such pixel fails the picture; (1, 0, 0) passes.
  for (auto& j : jpgs) {
    auto px = readPicture(G + j);
    ASSERT_TRUE(px.has_value()) << j;
    size_t black = 0;
    for (size_t i = 0; i < px->rgba.size(); i += 4)
      if (px->rgba[i] == 0 && px->rgba[i + 1] == 0 && px->rgba[i + 2] == 0) ++black;
    EXPECT_EQ(black, 0u) << j;
  }
}

TEST(MediaInventory, GlowPicturesHaveRealAlpha) {
  // Pictures drawn in the light blend are bright on transparent.
  for (const char* n : {"particlering.png", "particle6.png", "particle7.png", "particle8.png", "bonushighlight.png",
                        "score10.png", "cursor.png"}) {
    auto px = readPicture(G + n);
    ASSERT_TRUE(px.has_value()) << n;
    // The flag is needed besides the alpha byte, as readPng supplies that byte even for files
    // without an alpha channel.
    EXPECT_TRUE(px->alpha) << n;
    EXPECT_EQ(px->rgba[3], 0) << n << ": the corner is transparent";
  }
}

// The other tests would not notice a second folder, since find goes on to the next candidate when
// one leads nowhere.
TEST(MediaInventory, ProgramFolderHasOneDataFolder) {
  // The program asks for both "Data/" and "data/"; a second folder of that
  // name in another case (a build folder, say) would catch half the lookups.
  int n = 0;
  for (auto& e : fs::directory_iterator(dataDir().parent_path()))
    if (lower(e.path().filename().string()) == "data") ++n;
  EXPECT_EQ(n, 1);
}

TEST(MediaInventory, StartUpPicturesAndBrandingFolder) {
  auto branding = find("data/branding");
  // The look-up accepts folders as well as files, hence the separate check that this is a folder.
  ASSERT_TRUE(branding.has_value());
  EXPECT_TRUE(fs::is_directory(*branding));
  for (const char* n : {"Data/BrackwellSplash.jpg", "data/Tessaly.png", "data/splashbg.jpg"}) {
    auto px = readPicture(n);
    ASSERT_TRUE(px.has_value()) << n;
    EXPECT_LE(px->w, 800);
    EXPECT_LE(px->h, 600);
  }
}

namespace {

struct Wav {
  int channels = 0, rate = 0, bits = 0;
  double seconds = 0;
};

// Walks the chunks of a RIFF file and picks out the format and the length of the samples. Chunks
// of other kinds are stepped over, so extra information in the file does no harm.
std::optional<Wav> readWav(const std::string& rel) {
  auto p = find(rel);
  if (!p) return std::nullopt;
  std::string d = readAll(*p);
  if (d.size() < 44 || d.compare(0, 4, "RIFF") != 0 || d.compare(8, 4, "WAVE") != 0) return std::nullopt;
  // RIFF numbers are little-endian. The cast to uint8_t keeps bytes from 0x80 up from being
  // sign-extended where char is signed.
  auto u16 = [&](size_t o) { return uint8_t(d[o]) | uint8_t(d[o + 1]) << 8; };
  auto u32 = [&](size_t o) { return uint32_t(u16(o)) | uint32_t(u16(o + 2)) << 16; };
  Wav w;
  // The first chunk follows the 12 bytes of "RIFF", the total size and "WAVE".
  size_t o = 12;
  uint32_t dataLen = 0;
  while (o + 8 <= d.size()) {
    std::string id = d.substr(o, 4);
    uint32_t len = u32(o + 4);
    if (id == "fmt ") {
      if (u16(o + 8) != 1) return std::nullopt;  // PCM only
      // Offsets count from the chunk's start, with its 8-byte header included: the format tag is
      // at 8, the channels at 10, the rate at 12 and the bits per sample at 22.
      w.channels = u16(o + 10);
      w.rate = int(u32(o + 12));
      w.bits = u16(o + 22);
    } else if (id == "data") {
      dataLen = len;
    }
    // Chunks are padded to an even length, and the pad byte is not part of len: a length of 5
    // advances by 8 + 5 + 1 = 14.
    o += 8 + len + (len & 1);
  }
  // These fields are still zero when no format chunk was found, and the file is then refused.
  if (!w.rate || !w.channels || !w.bits) return std::nullopt;
  // Bytes divided by bytes per second: at 44100 Hz, mono, 16 bits, 88200 bytes last one second.
  w.seconds = double(dataLen) / (w.rate * w.channels * (w.bits / 8));
  return w;
}

}  // namespace

TEST(MediaInventory, SoundsArePcmWavesOfSensibleLength) {
  // Two of the names differ only in case; as find ignores case, one file can serve both.
  const char* bank[] = {"buttonclick", "click",        "clickrev",    "invalid",    "swap",       "failed",
                        "matchbrick",  "matchnobrick", "lockedclick", "unlock",     "land",       "hint",
                        "levelstart",  "levelend",     "alarm",       "echopop",    "tornadomap", "scroll",
                        "lion",        "star",         "axebrick",    "axenobrick", "paintpot",   "horn",
                        "tornado",     "munchkin1",    "munchkin2",   "munchkin3",  "munchkin4",  "munchkin5",
                        "munchkin6",   "munchkin7",    "gaugefull1",  "gaugeempty", "buttonMO",   "buttonClick"};
  for (const char* n : bank) {
    auto w = readWav(std::string("Data/sound/") + n + ".wav");
    ASSERT_TRUE(w.has_value()) << n;
    EXPECT_EQ(w->bits, 16) << n;
    EXPECT_GT(w->seconds, 0.03) << n;
    EXPECT_LT(w->seconds, 3.0) << n;
  }
  // The landing sound is not restarted while it plays: it must be very short.
  EXPECT_LT(readWav("Data/sound/land.wav")->seconds, 0.15);
  auto jingle = readWav("data/brackwellsound.wav"), loop = readWav("data/SplashSound.wav");
  ASSERT_TRUE(jingle && loop);
  // The tolerance accepts a loop of 3 to 5 seconds.
  EXPECT_NEAR(loop->seconds, 4.0, 1.0);
}

TEST(MediaInventory, MusicLoopsAreOggVorbisOfOneToTwoMinutes) {
  for (const char* n :
       {"title", "level1", "level2", "level3", "level4", "level5", "levelend", "gamefinished", "gameover"}) {
    auto p = find(std::string("Data/music/") + n + ".ogg");
    ASSERT_TRUE(p.has_value()) << n;
    OggVorbis_File vf;
    ASSERT_EQ(ov_fopen(p->string().c_str(), &vf), 0) << n;
    // The argument -1 asks for the length of the whole file, not of one logical stream in it.
    double secs = ov_time_total(&vf, -1);
    // The limits are not fatal, so ov_clear below is still reached and closes the file when a
    // length is wrong.
    EXPECT_GE(secs, 50) << n;
    EXPECT_LE(secs, 130) << n;
    ov_clear(&vf);
  }
}

TEST(MediaInventory, FontCoversLatin1AtEverySizeTheGameUses) {
  auto font = find("Data/fonts/caccamel.dat");
  ASSERT_TRUE(font.has_value());
  EXPECT_TRUE(find("Data/fonts/caccamel-licence.txt").has_value());
  FT_Library lib;
  ASSERT_EQ(FT_Init_FreeType(&lib), 0);
  FT_Face face;
  // FreeType recognises a font by its content, so the .dat extension does not matter.
  ASSERT_EQ(FT_New_Face(lib, font->string().c_str(), 0, &face), 0);
  for (unsigned c = 32; c <= 255; ++c) {
    if (c >= 127 && c < 160) continue;  // control codes
    if (c == 0xAD) continue;            // soft hyphen has no picture
    // Latin-1 codes equal the Unicode code points, so they can be looked up directly. Index 0 is
    // the font's missing-glyph entry.
    EXPECT_NE(FT_Get_Char_Index(face, c), 0u) << "code " << c;
  }
  for (int px : {20, 31, 32, 40, 60}) {
    // A width of 0 makes it the same as the height.
    ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, FT_UInt(px)), 0);
    EXPECT_EQ(FT_Load_Char(face, 'M', FT_LOAD_RENDER), 0);
    // Guards against a blank or tiny rendering: at 20 pixels the M needs at least 7 rows, at 60 at
    // least 21.
    EXPECT_GT(face->glyph->bitmap.rows, unsigned(px) / 3);
  }
  // The face belongs to the library object, so it is released first.
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
}
