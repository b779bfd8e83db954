// Fuzz target: the settings file, as the start-up reads it (registered keys
// filled, loaded and rewritten, values extracted) and as the rebuild after a
// crash reads and replaces the profile name line by line.
#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/inifile.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = (fuzzsupport::Start(), true);
  (void)started;
  const TString path = fuzzsupport::WriteInput("settings.ini", data, size);
  fuzzsupport::Handled([&] {
    Game = std::make_shared<TGame>();
    Game->FixedRateLogic->Init();
    ReadIniValue(path, u"profile name");
    ReplaceIniValue(path, fuzzsupport::Folder() + u"rebuilt.ini", u"profile name", u"Fuzz");
    Game->Ini->FileName = fuzzsupport::Folder() + u"settings";
    Game->IniFill();
    Game->Ini->Load();
    Game->IniExtract();
  });
  return 0;
}
