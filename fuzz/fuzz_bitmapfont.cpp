// Fuzz target: a bitmap-font descriptor (with a fixed page picture), loaded
// through the font's own loader, measured, drawn on a headless display and
// used by the word wrap.
#include "core/texthelpers.h"
#include "platform/display.h"
#include "platform/image.h"
#include "support.h"
#include "toolkit/bitmapfont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = [] {
    fuzzsupport::Start();
    platform::TPixmap page(64, 64, true);
    page.Fill(0xFFFFFFFF);
    platform::WritePixmapPng(page, fuzzsupport::Folder() + u"page.png", 1);
    platform::OpenDisplay(200, 100, 0, 60);
    return true;
  }();
  (void)started;
  fuzzsupport::WriteInput("page.fnt", data, size);
  fuzzsupport::Handled([&] {
    std::shared_ptr<TBitmapFont> font = TBitmapFont::Create(fuzzsupport::Folder() + u"page", -1, 0, 0);
    const TString text = u"The Quick \u20ac fox";
    font->StringWidth(text);
    font->StringHeight(font->TestString);
    font->StringHeightAccurate(text);
    font->StringHeightVertical(text);
    font->TruncateString(text, 100);
    font->CalcReducedScale(text, 100);
    font->CalcDrawOffsetY();
    font->DrawAligned(text, 10, 10, 3, 1, 1, 1);
    font->SetCurvature(150, 10);
    font->Draw(text, 10, 50, 1, 0, 1, 1, 0, 0, 1);
    font->ClearCurvature();
    font->DrawStringArray(WordWrapLines({text + u" " + text}, 120, font, 1.0f), 10, 10, 0, 1, 1, 1, 1, 0, 1);
  });
  return 0;
}
