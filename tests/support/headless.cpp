// The headless test fixture shared by every layer's tests.
#include "headless.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "platform/platform.h"
#include "platform/testing.h"

namespace testsupport {

// Brings the platform layer up without a real screen or speakers, and puts its shared state to
// known values around each fixture test. SetUp starts the layer before it touches anything else in
// it, then makes the temporary folder that the path helpers build on and that TearDown removes
// last. ProgramEnvironment serves child processes instead and leaves this process's own
// environment alone.
void StartHeadlessPlatform() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  platform::TStartOptions o;
  o.Headless = true;
  o.UseProgramFolder = false;
  o.AudioLoopback = true;
  ASSERT_TRUE(platform::Start(o)) << "platform::Start failed";
}

TString MakeTempFolder() {
  std::string base = std::filesystem::temp_directory_path().string() + "/quillomar-test-XXXXXX";
  // mkdtemp replaces the six X characters in place, so it needs the string's own writable buffer,
  // and made points into base.
  char* made = mkdtemp(base.data());
  if (!made) return TString();
  return platform::FromUtf8(std::string(made) + "/");
}

void RemoveTree(const TString& folder) {
  // Only ever a folder made by MakeTempFolder: a fixture whose set-up failed
  // early must not turn its clean-up into a removal of something else.
  const std::string prefix = std::filesystem::temp_directory_path().string() + "/quillomar-test-";
  const std::string path = platform::ToUtf8(folder);
  // The length test also refuses an empty path and the bare prefix: with /tmp as the temporary
  // folder, "/tmp/quillomar-test-" is rejected and "/tmp/quillomar-test-Ab12Cd/" passes.
  if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) return;
  // A path such as prefix + "x/../../home" passes the prefix test yet climbs out of the folder.
  if (path.find("/..") != std::string::npos) return;
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

std::filesystem::path DataFolder() {
  const char* data = std::getenv("QUILLOMAR_DATA");
  // weakly_canonical accepts a folder that does not exist, where canonical would report an error.
  return std::filesystem::weakly_canonical(data ? std::filesystem::path(data) : std::filesystem::path("Data"));
}

std::vector<std::string> ProgramEnvironment(const std::filesystem::path& dataHome, const std::filesystem::path& runtime,
                                            const std::string& display) {
  const std::pair<const char*, std::string> own[] = {{"XDG_DATA_HOME", dataHome.string()},
                                                     {"XDG_RUNTIME_DIR", runtime.string()},
                                                     {"DISPLAY", display},
                                                     {"SDL_VIDEODRIVER", display.empty() ? "dummy" : "x11"},
                                                     {"SDL_RENDER_DRIVER", "software"},
                                                     {"SDL_AUDIODRIVER", "dummy"},
                                                     {"ALSOFT_DRIVERS", "null"},
                                                     {"ALSOFT_LOGLEVEL", "0"}};
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool overridden = false;
    // The "=" is part of the match, so DISPLAY does not also drop a variable such as DISPLAY_NAME;
    // rfind from position 0 tests the start only.
    for (const auto& [key, value] : own) overridden = overridden || entry.rfind(std::string(key) + "=", 0) == 0;
    if (!overridden) env.push_back(entry);
  }
  for (const auto& [key, value] : own) {
    // An empty value leaves the variable unset: with display "", the inherited DISPLAY was dropped
    // above and none is added here.
    if (!value.empty()) env.push_back(std::string(key) + "=" + value);
  }
  return env;
}

void Inject(platform::TEventKind kind, int data, int x, int y) {
  platform::TEvent e;
  e.Kind = kind;
  e.Data = data;
  e.X = x;
  e.Y = y;
  platform::InjectEvent(e);
}

void THeadlessTest::SetUp() {
  StartHeadlessPlatform();
  m_temp = MakeTempFolder();
  // GoogleTest still runs TearDown after this failure; RemoveTree then gets an empty name and does
  // nothing.
  ASSERT_FALSE(m_temp.empty());
  platform::test::UseManualClock(1000);
  platform::test::OverrideCommonAppDataFolder(m_temp);
  platform::test::OverrideForeground(true);
  platform::test::ThrowOnEndProcess(true);
  platform::test::ClearLastMessageBox();
  platform::CloseDisplay();
  platform::ResetDrawState();
  platform::SetLogicalResolution(0, 0);
  platform::SetCurrentFont(nullptr);
  platform::SetMaskColour(0, 0, 0);
  platform::SetAutoCentreHandles(false);
  platform::SetPolledInput(false);
  // Pumping comes before discarding, so that events it queues are thrown away too.
  platform::PumpSystemEvents();
  platform::DiscardEvents();
  platform::PolledFlushKeys();
  platform::PolledFlushMouse();
}

void THeadlessTest::TearDown() {
  platform::CloseAudio();
  platform::CloseDisplay();
  platform::PumpSystemEvents();
  platform::DiscardEvents();
  // SetUp does not reset these overrides or the date, so a test's changes would otherwise reach
  // the next one.
  platform::test::OverrideWindowPixelSize(0, 0);
  platform::test::OverrideDesktop(0, 0, 0);
  platform::test::UseRealDateTime();
  RemoveTree(m_temp);
}

void THeadlessTest::OpenTestDisplay(int w, int h) {
  ASSERT_TRUE(platform::OpenDisplay(w, h, 0, 60));
  platform::SetClearColour(0, 0, 0);
  platform::Clear();
}

uint32_t THeadlessTest::Pixel(int x, int y) { return platform::test::BackBufferPixel(x, y); }

TString THeadlessTest::TempPath(const std::string& relative) const { return m_temp + platform::FromUtf8(relative); }

TString THeadlessTest::WriteFile(const std::string& relative, const std::string& bytes) const {
  std::filesystem::path p(platform::ToUtf8(m_temp) + relative);
  // Needed before opening; WritePicture relies on it by writing an empty file first.
  std::filesystem::create_directories(p.parent_path());
  auto s = platform::OpenWrite(platform::FromUtf8(p.string()));
  EXPECT_TRUE(s) << p;
  if (s) s->WriteBytes(bytes.data(), bytes.size());
  return platform::FromUtf8(p.string());
}

}  // namespace testsupport
