// Overview modes of the generator: contact sheets of every picture with its
// name, and one screenshot-like composition per screen. Depends on art.h.
#include <cstdio>
#include <filesystem>
#include <map>

#include "art.h"

namespace gen {

namespace {

// Opaque backdrop of 8-pixel squares that makes transparent areas visible: pixel (8, 0) sums to 1
// and is light, (8, 8) sums to 2 and is dark.
Img checker(int w, int h) {
  Img im(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float v = ((x / 8 + y / 8) & 1) ? 0.42f : 0.36f;
      im.at(x, y) = {v, v, v + 0.04f, 1};
    }
  return im;
}

// A strip that is much wider than high is wrapped into rows of frames.
Img presentable(const Img& src) {
  Img im = src;
  if (im.w > 1200 && im.h <= 100) {
    int fw = im.h;
    // Frames are taken to be square. A 2000x100 strip gives 20 frames, 12 per row, 2 rows, so
    // 1200x200.
    if (im.w % fw != 0) fw = im.w;  // not square frames: keep as is
    int frames = im.w / fw, per = std::max(1, 1200 / fw), rows = (frames + per - 1) / per;
    Img out(per * fw, rows * im.h);
    for (int i = 0; i < frames; ++i)
      composite(out, crop(im, i * fw, 0, fw, im.h), float((i % per) * fw), float((i / per) * im.h));
    im = out;
  }
  if (im.w <= 64 && im.h <= 64) im = resize(im, im.w * 2, im.h * 2);
  // The height is scaled in integers, so a very flat picture could round to 0; max keeps one row.
  if (im.w > 420) im = resize(im, 420, std::max(1, im.h * 420 / im.w));
  return im;
}

}  // namespace

void makeContactSheets(const std::string& dir) {
  std::filesystem::create_directories(dir);
  auto all = allKept();
  const int W = 1700, maxH = 2200;
  TextStyle label;
  label.size = 15;
  label.top = label.bottom = rgb(255, 255, 255);
  label.outline = rgb(0, 0, 0);
  label.outlineWidth = 1.5f;
  label.shadow.a = 0;
  struct Item {
    std::string name;
    Img im;
  };
  std::vector<Item> items;
  for (auto& [name, im] : all) items.push_back({name, presentable(im)});
  int sheet = 0;
  size_t i = 0;
  // Each pass fills one page. i lives outside the loop, so an item that did not fit opens the next
  // page.
  while (i < items.size()) {
    Img page = checker(W, maxH);
    int x = 10, y = 10, rowH = 0, used = 0;
    for (; i < items.size(); ++i) {
      const Img& im = items[i].im;
      // The cell is as wide as the picture or its label, whichever is wider, and 22 pixels taller
      // than the picture to hold the name.
      int w = std::max(im.w, int(textWidth(items[i].name, label.size)) + 6), h = im.h + 22;
      if (x + w > W - 10) {
        x = 10;
        y += rowH + 12;
        rowH = 0;
      }
      if (y + h > maxH - 10) break;
      composite(page, im, float(x), float(y));
      drawText(page, items[i].name, float(x) + float(w) / 2.f, float(y + im.h + 10), label);
      x += w + 14;
      rowH = std::max(rowH, h);
      // Remembers the bottom of the last filled row, because y may already have moved on to a row
      // that stayed empty. The page is cropped to it.
      used = y + rowH;
    }
    page = crop(page, 0, 0, W, std::min(maxH, used + 12));
    char nm[64];
    std::snprintf(nm, sizeof nm, "/sheet%02d.png", ++sheet);
    writePng(dir + nm, page);
  }
  // The board's pieces at three times their size, to judge the detail.
  std::vector<std::string> close = {"graphics/gems.png",
                                    "graphics/chainstrip.png",
                                    "graphics/munchkin1.png",
                                    "graphics/munchkin5falling.png",
                                    "graphics/munchkin3running.png",
                                    "graphics/bonus11activate.png",
                                    "graphics/bonus10activate.png"};
  Img zoom = checker(W, 1400);
  int y = 10;
  for (auto& n : close) {
    // A run with --only may lack some of these, and all[n] would insert an empty picture for a
    // missing name.
    if (!all.count(n)) continue;
    Img im = all[n];
    // At most (1700 - 20) / 3 = 560 source columns, which become 1680 when tripled and leave 10
    // pixels on each side.
    int w = std::min(im.w, (W - 20) / 3);
    Img part = crop(im, 0, 0, w, im.h);
    Img big = resize(part, part.w * 3, part.h * 3);
    if (y + big.h > zoom.h) break;
    composite(zoom, big, 10, float(y));
    y += big.h + 8;
  }
  writePng(dir + "/closeup.png", crop(zoom, 0, 0, W, y));
}

void makeScreenshots(const std::string& dir) {
  std::filesystem::create_directories(dir);
  makeScreenshotsImpl(dir);
}

}  // namespace gen
