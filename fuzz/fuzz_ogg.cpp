// Fuzz target: a music file through the fatal sound loader, as the music
// channel loads its Ogg Vorbis tunes, then made into the audio device's
// buffers.
#include "core/errors.h"
#include "platform/audio.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = (fuzzsupport::Start(true), true);
  (void)started;
  const TString path = fuzzsupport::WriteInput("music.ogg", data, size);
  fuzzsupport::Handled([&] {
    std::shared_ptr<platform::TSound> sound = LoadSoundSafe(path, 1);
    if (sound) sound->Buffers();
  });
  return 0;
}
