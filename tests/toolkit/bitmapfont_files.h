// A small bitmap font for tests: a white 64 x 32 page and a descriptor with
// "A" (10 x 12, offsets 1, 2, advance 11), "B" (8 x 14, advance 9), a blank
// (advance 5), a glyph for the euro sign above code 255, a skipped id 0 and a
// "C" after the kerning lines that must not be read.
#pragma once

#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/image.h"
#include "platform/string.h"

namespace testsupport {

inline const char* const kTestFontDescriptor =
    "info face=\"Test\" size=16 bold=0\r\n"
    "common lineHeight=16 base=12 scaleW=64   scaleH=32   pages=1\r\n"
    "page id=0 file=\"test.png\"\r\n"
    "chars count=5\r\n"
    "char id=65   x=0    y=0    width=10  height=12  xoffset=1   yoffset=2   xadvance=11  page=0 chnl=0\r\n"
    "char id=66   x=10   y=0    width=8   height=14  xoffset=0   yoffset=0   xadvance=9   page=0 chnl=0\r\n"
    "char id=32   x=0    y=0    width=0   height=0   xoffset=0   yoffset=0   xadvance=5   page=0 chnl=0\r\n"
    "char id=0    x=0    y=0    width=5   height=5   xoffset=0   yoffset=0   xadvance=5   page=0 chnl=0\r\n"
    "char id=8364 x=20   y=0    width=9   height=13  xoffset=0   yoffset=1   xadvance=10  page=0 chnl=0\r\n"
    "kernings count=1\r\n"
    "kerning first=65  second=66  amount=-1\r\n"
    "char id=67   x=30   y=0    width=9   height=12  xoffset=0   yoffset=0   xadvance=10  page=0 chnl=0\r\n";

// Writes folder + "test.png" and folder + "test.fnt" (the folder must exist);
// returns the url without extension.
inline TString WriteTestBitmapFont(const TString& folder, const std::string& descriptor = kTestFontDescriptor) {
  platform::TPixmap page(64, 32, true);
  page.Fill(0xFFFFFFFF);
  platform::WritePixmapPng(page, folder + u"test.png", 1);
  auto s = platform::OpenWrite(folder + u"test.fnt");
  s->WriteBytes(descriptor.data(), descriptor.size());
  s->Close();
  return folder + u"test";
}

}  // namespace testsupport
