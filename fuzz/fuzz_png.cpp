// Fuzz target: a picture file through the fatal image loader, as the banks,
// screens and splashes load their PNG pictures.
#include "core/errors.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = (fuzzsupport::Start(), true);
  (void)started;
  const TString path = fuzzsupport::WriteInput("picture.png", data, size);
  fuzzsupport::Handled([&] { LoadImageSafe(path, -1); });
  return 0;
}
