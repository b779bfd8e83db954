// Fuzz target: the high-score file, loaded as the game loads it, then a row
// inserted and the table written back as the name entry does.
#include "core/highscorelist.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = (fuzzsupport::Start(), true);
  (void)started;
  fuzzsupport::WriteInput("quorl.dat", data, size);
  fuzzsupport::Handled([&] {
    auto table = std::make_shared<THighScoreList>();
    table->Create(fuzzsupport::Folder() + u"quorl", 10);
    table->Load();
    if (table->Count() > 0) table->Remove(table->Last());
    table->Insert(u"Fuzz", 5000, 3);
    table->Save();
  });
  return 0;
}
