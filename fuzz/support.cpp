// The fuzz targets' shared set-up (see support.h).
#include "support.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/errors.h"
#include "core/fixedratelogic.h"
#include "core/game.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/testing.h"

namespace fuzzsupport {
namespace {

// Prepares a process for fuzzing and runs each reader under one rule for how it may end. Start
// must come first: it makes the temporary folder that WriteInput fills and turns the end of the
// process into the exception that RunHandled sorts by exit code. Set-up failures abort at once.
const std::string& TempPrefix() {
  static const std::string prefix = std::filesystem::temp_directory_path().string() + "/quillomar-fuzz-";
  return prefix;
}

TString g_folder;

// Only ever the folder made by Start.
void RemoveFolder() {
  const std::string path = platform::ToUtf8(g_folder);
  // An empty g_folder, or the bare prefix without a suffix, is too short to pass, so remove_all
  // runs only on a longer path that starts with the prefix.
  if (path.size() <= TempPrefix().size() || path.compare(0, TempPrefix().size(), TempPrefix()) != 0) return;
  if (path.find("/..") != std::string::npos) return;
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

}  // namespace

void Start(bool audio) {
  // The final 0 keeps a value already in the environment, so a caller can choose another driver.
  // These must be set before the platform starts.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  platform::TStartOptions o;
  o.Headless = true;
  o.UseProgramFolder = false;
  o.AudioLoopback = audio;
  if (!platform::Start(o)) {
    std::fprintf(stderr, "fuzz: the platform layer did not start\n");
    std::abort();
  }
  if (audio && !platform::SelectAudioDriver(u"OpenAL Generic Software")) {
    std::fprintf(stderr, "fuzz: no audio device\n");
    std::abort();
  }
  std::string base = TempPrefix() + "XXXXXX";
  // mkdtemp replaces the six X characters inside base, which afterwards holds the real folder
  // name.
  if (!mkdtemp(base.data())) {
    std::fprintf(stderr, "fuzz: no temporary folder\n");
    std::abort();
  }
  g_folder = platform::FromUtf8(base + "/");
  // Registered after TempPrefix has built its static string; exit work runs in reverse order, so
  // the string still exists when RemoveFolder reads it.
  std::atexit(RemoveFolder);
  platform::test::UseManualClock(1000);
  platform::test::OverrideCommonAppDataFolder(g_folder);
  platform::test::ThrowOnEndProcess(true);
  LogErrors = 0;
  ErrorsInGameBox = 0;
  ErrorLogFolder = g_folder;
  Game = std::make_shared<TGame>();
  Game->FixedRateLogic->Init();
}

const TString& Folder() { return g_folder; }

TString WriteInput(const std::string& relative, const uint8_t* data, size_t size) {
  std::filesystem::path p(platform::ToUtf8(g_folder) + relative);
  std::error_code ec;
  // The error code is not checked here: a folder that could not be made shows up when the file
  // fails to open.
  std::filesystem::create_directories(p.parent_path(), ec);
  const TString path = platform::FromUtf8(p.string());
  std::unique_ptr<platform::TStream> s = platform::OpenWrite(path);
  if (!s) {
    std::fprintf(stderr, "fuzz: cannot write %s\n", p.string().c_str());
    std::abort();
  }
  s->WriteBytes(data, size);
  s->Close();
  return path;
}

TString DataFolder() {
  const char* data = std::getenv("QUILLOMAR_DATA");
  std::string d = data ? data : QUILLOMAR_DATA_DIR;
  // The empty test comes first because back() needs at least one character.
  if (d.empty() || d.back() != '/') d += '/';
  return platform::FromUtf8(d);
}

void RunHandled(void (*body)(void*), void* context) {
  try {
    body(context);
  } catch (const platform::test::TProcessEnd& end) {
    if (end.Code == FATAL_EXIT_CODE) return;
    std::fprintf(stderr, "fuzz: the process ended with code %d\n", end.Code);
    std::abort();
  }
}

}  // namespace fuzzsupport
