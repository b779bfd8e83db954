// Fuzz target: the localised text table, read as the game loads it and
// asked for keys the screens use.
#include "core/game.h"
#include "core/gametext.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = [] {
    fuzzsupport::Start();
    Game->TextPath = fuzzsupport::Folder();
    return true;
  }();
  (void)started;
  fuzzsupport::WriteInput("gametext.txt", data, size);
  fuzzsupport::Handled([&] {
    std::shared_ptr<TGameText> table = TGameText::Create(u"gametext.txt");
    table->Find(u"Introduction Text");
    table->FindString(u"Score");
    table->FindString(u"Instructions 1");
  });
  return 0;
}
