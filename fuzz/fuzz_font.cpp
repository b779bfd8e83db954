// Fuzz target: an outline font file opened at the smallest and largest
// pixel heights the start-up asks for, measured, and asked for a glyph
// outside its first page.
#include "platform/font.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = (fuzzsupport::Start(), true);
  (void)started;
  const TString path = fuzzsupport::WriteInput("font.dat", data, size);
  for (int height : {20, 60}) {
    std::shared_ptr<platform::TFontFace> font = platform::LoadFontFile(path, height, 4);
    if (!font) continue;
    font->TextWidth(u"Quillomar \u00e9\u00ff");
    font->Glyph(u'\u20ac');
  }
  return 0;
}
