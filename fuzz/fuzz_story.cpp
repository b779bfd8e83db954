// Fuzz target: the story file, cut into the sections of a few levels and
// word-wrapped to the book's page width in the book's font, as the story
// book does before it shows a level's pages.
#include "core/game.h"
#include "core/texthelpers.h"
#include "game/screens/storyfile.h"
#include "platform/font.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = [] {
    fuzzsupport::Start();
    Game->DataPrefix = fuzzsupport::Folder();
    // The book's own font when the data folder is there, else the built-in one.
    platform::SetCurrentFont(platform::LoadFontFile(fuzzsupport::DataFolder() + u"fonts/caccamel.dat", 20));
    return true;
  }();
  (void)started;
  fuzzsupport::WriteInput("Data/QuorlStoryFormat.txt", data, size);
  fuzzsupport::Handled([&] {
    const int chapter = size > 0 ? data[0] % 10 + 1 : 1;
    const int subLevel = size > 1 ? data[1] % 5 + 1 : 1;
    for (const auto& [c, s] : {std::pair{1, 1}, std::pair{chapter, subLevel}, std::pair{10, 5}}) {
      WordWrapLines(ReadStoryLines(c, s), 340, nullptr, 1.0f);
    }
  });
  return 0;
}
