// Shared set-up of the fuzz targets: the platform layer started headless,
// an application object, a private temporary folder for the inputs, and the
// rule that a designed fatal error (reported, then the process ending with
// FATAL_EXIT_CODE) is a handled outcome while any other end is a crash.
// Depends on the platform layer and core (game object, errors).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/string.h"

namespace fuzzsupport {

// Once per process: headless platform (optionally with OpenAL Soft's
// loopback device), EndProcess turned into an exception, no error log (a
// long run would grow it without end), and a fresh Game.
void Start(bool audio = false);

// The process's own temporary folder, ending in "/"; removed at exit.
const TString& Folder();

// Writes the bytes to Folder() + relative (folders made on the way) and
// returns the full path.
TString WriteInput(const std::string& relative, const uint8_t* data, size_t size);

// The build's Data folder, ending in "/" (QUILLOMAR_DATA, else the one the
// build generated).
TString DataFolder();

// Runs one reader. A fatal error with FATAL_EXIT_CODE returns normally;
// any other end of the process aborts, which the fuzzer reports.
void RunHandled(void (*body)(void*), void* context);

template <class F>
void Handled(F&& f) {
  RunHandled([](void* c) { (*static_cast<F*>(c))(); }, &f);
}

}  // namespace fuzzsupport
