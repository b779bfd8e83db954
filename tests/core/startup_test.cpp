// The start-up steps of the fonts and the display, and the real program,
// run headless with its own temporary data home: the shared folder and
// settings file of the first start, the single instance, the clean end on a
// terminate request and the settings rebuild after a crash that followed a
// settings change.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "applicationfixture.h"
#include "core/startup.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/input.h"
#include "support/headless.h"
#include "support/settingskeys.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool WaitFor(const std::function<bool()>& done, int ms = 15000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return done();
}

// The value of the last KEY=value line of the key, "" when absent.
std::string Value(const std::string& ini, const std::string& key) {
  std::istringstream in(ini);
  std::string line, found;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(key + "=", 0) == 0) found = line.substr(key.size() + 1);
  }
  return found;
}

class StartupStepsTest : public TApplicationTest {
 protected:
  void SetUp() override {
    TApplicationTest::SetUp();
    std::string font;
    ASSERT_TRUE(platform::ReadAllBytes(u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", font))
        << "fonts-dejavu-core is needed";
    WriteFile("fonts/caccamel.dat", font);
    FontFolder = TempFolder() + u"fonts/";
  }
  void TearDown() override {
    for (auto* f :
         {&FontLarge, &FontMedium, &Font31, &Font32, &FontSmall, &FontStory, &FontRegionLarge, &FontRegionSmall}) {
      f->reset();
    }
    TApplicationTest::TearDown();
  }
  static int Height(const std::shared_ptr<platform::TFontFace>& f) { return f ? f->LineHeight() : 0; }
};

TEST_F(StartupStepsTest, FontsOfTheRegions) {
  struct {
    int region;
    int large, medium;
  } cases[] = {{0, 60, 40}, {1, 50, 30}};
  for (const auto& c : cases) {
    Game->Region = c.region;
    LoadStartupFonts();
    EXPECT_EQ(Height(FontLarge), c.large) << c.region;
    EXPECT_EQ(Height(FontMedium), c.medium) << c.region;
    EXPECT_EQ(Height(Font31), 31);
    EXPECT_EQ(Height(Font32), 32);
    EXPECT_EQ(Height(FontSmall), 20);
    // The region fonts' files are not there, so not even an attempt was made.
    EXPECT_FALSE(FontStory || FontRegionLarge || FontRegionSmall);
  }
  Game->Region = 2;
  EXPECT_THROW(LoadStartupFonts(), platform::test::TProcessEnd);
  EXPECT_EQ(platform::test::LastMessageBoxText(), u"Error loading file " + FontFolder + u"storybook.dat");
}

TEST_F(StartupStepsTest, MissingFontIsFatal) {
  FontFolder = TempFolder() + u"nofonts/";
  EXPECT_THROW(LoadStartupFonts(), platform::test::TProcessEnd);
  EXPECT_EQ(platform::test::LastMessageBoxText(), u"Error loading file " + FontFolder + u"caccamel.dat");
}

TEST_F(StartupStepsTest, DisplayStepHidesTheSystemPointerOnlyForTheFrameworksOwn) {
  for (int custom : {1, 0}) {
    Game->CustomMousePointer = custom;
    Game->Driver = 1;
    Game->FullScreen = 0;
    platform::ShowSystemPointer();
    ErrorsInGameBox = 0;
    OpenStartupDisplay();
    EXPECT_TRUE(platform::DisplayOpen());
    EXPECT_EQ(ErrorsInGameBox, 1);
    EXPECT_EQ(platform::SystemPointerShown(), custom == 0) << custom;
  }
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The build's Data folder, beside the program; the tests sit one folder below.
    const char* data = std::getenv("QUILLOMAR_DATA");
    dataFolder = data ? fs::path(data) : fs::path(platform::ToUtf8(platform::ProgramFolder())) / ".." / "Data";
    dataFolder = fs::weakly_canonical(dataFolder);
    program = dataFolder.parent_path() / "quillomar";
    ASSERT_TRUE(fs::exists(program)) << program << " is not built";
    temp = testsupport::MakeTempFolder();
    ASSERT_FALSE(temp.empty());
    root = platform::ToUtf8(temp);
    fs::create_directories(root / "share");
    fs::create_directories(root / "run");
    fs::permissions(root / "run", fs::perms::owner_all, fs::perm_options::replace);
    shared = root / "share" / "Tessaly" / "Quillomar";
    // Laid out as installed: the program with its Data folder beside it and
    // nothing else (the build tree also holds a "data" folder of its own).
    fs::create_directories(root / "app");
    fs::copy_file(program, root / "app" / "quillomar");
    fs::create_directory_symlink(fs::absolute(dataFolder), root / "app" / "Data");
    program = root / "app" / "quillomar";
  }
  void TearDown() override {
    for (pid_t pid : running) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (!root.empty()) testsupport::RemoveTree(platform::FromUtf8(root.string() + "/"));
  }

  pid_t Start(const fs::path& dataHome) {
    const pid_t pid = fork();
    if (pid == 0) {
      setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
      setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      setenv("SDL_RENDER_DRIVER", "software", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      setenv("ALSOFT_DRIVERS", "null", 1);
      FILE* out = std::fopen((root / "output.txt").c_str(), "a");
      if (out) {
        dup2(fileno(out), 1);
        dup2(fileno(out), 2);
      }
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    running.push_back(pid);
    return pid;
  }
  // The exit code, or -1 when the program did not end in time.
  int WaitExit(pid_t pid, int ms = 15000) {
    int status = 0;
    const bool ended = WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, ms);
    if (!ended) return -1;
    std::erase(running, pid);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
  }
  // One terminate request, whatever the program is doing, and its exit code
  // (-1 when it does not end).
  int Terminate(pid_t pid) {
    if (kill(pid, SIGTERM) != 0) return -1;
    return WaitExit(pid);
  }
  std::string Ini() const { return ReadFile(shared / "quillomar.ini"); }
  bool IniComplete() const {
    const std::string ini = Ini();
    return ini.size() > 20 && ini.find("CUSTOM MOUSE POINTER=") != std::string::npos;
  }
  std::string Output() const { return ReadFile(root / "output.txt"); }

  TString temp;
  fs::path dataFolder, program, root, shared;
  std::vector<pid_t> running;
};

int Mode(const fs::path& p) {
  struct stat st {};
  return stat(p.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

TEST_F(ProgramTest, StartSingleInstanceTerminateAndCrashRebuild) {
  // First start: the shared folder, the settings file and the profiles folder.
  const pid_t first = Start(root / "share");
  ASSERT_TRUE(WaitFor([&] { return IniComplete() && fs::is_directory(shared / "profiles"); })) << Output();
  const auto& keys = testsupport::kSettingsKeys;
  std::istringstream lines(Ini());
  std::string line;
  size_t n = 0;
  while (std::getline(lines, line)) {
    ASSERT_LT(n, std::size(keys)) << line;
    EXPECT_EQ(line.substr(0, line.find('=')), keys[n]);
    EXPECT_EQ(line.back(), '\r');
    ++n;
  }
  EXPECT_EQ(n, std::size(keys));
  EXPECT_EQ(Value(Ini(), "VERSION NO"), "1.09");
  EXPECT_EQ(Value(Ini(), "DRIVER"), "1");
  EXPECT_EQ(Value(Ini(), "SOUND DRIVER").substr(0, 6), "OpenAL");
  EXPECT_EQ(Mode(root / "share" / "Tessaly"), 0700);
  EXPECT_EQ(Mode(shared), 0700);
  EXPECT_EQ(Mode(shared / "profiles"), 0700);

  // A second copy ends at once with code 0 and writes nothing.
  fs::create_directories(root / "share2");
  const pid_t second = Start(root / "share2");
  EXPECT_EQ(WaitExit(second, 10000), 0);
  EXPECT_TRUE(fs::is_empty(root / "share2"));

  // A terminate request ends the first copy through the exit routine.
  EXPECT_EQ(Terminate(first), 0) << Output();
  EXPECT_TRUE(fs::exists(shared / "GoodExit.dat"));
  EXPECT_FALSE(fs::exists(shared / "inichanged.dat"));

  // A settings change (here the DirectX setting falling back to OpenGL) and
  // then a crash: the marker stays.
  std::string ini = Ini();
  auto set = [&](const std::string& key, const std::string& value) {
    const size_t at = ini.find(key + "=");
    ini.replace(at, ini.find("\r\n", at) - at, key + "=" + value);
  };
  set("PROFILE NAME", "Tester");
  set("PARTICLES", "33");
  set("DRIVER", "0");
  std::ofstream(shared / "quillomar.ini", std::ios::binary | std::ios::trunc) << ini;
  const pid_t crashing = Start(root / "share");
  ASSERT_TRUE(WaitFor([&] { return fs::exists(shared / "inichanged.dat"); })) << Output();
  EXPECT_FALSE(fs::exists(shared / "GoodExit.dat"));
  ASSERT_EQ(kill(crashing, SIGKILL), 0);
  EXPECT_EQ(WaitExit(crashing), 128 + SIGKILL);
  EXPECT_TRUE(fs::exists(shared / "inichanged.dat"));

  // The next start rebuilds the settings from the shipped defaults and keeps
  // only the profile name.
  const std::string shipped = ReadFile(dataFolder / "Default.ini");
  ASSERT_FALSE(shipped.empty());
  const pid_t rebuilt = Start(root / "share");
  ASSERT_TRUE(WaitFor([&] {
    const std::string now = Ini();
    return IniComplete() && Value(now, "PROFILE NAME") == "Tester" &&
           Value(now, "PARTICLES") == Value(shipped, "PARTICLES");
  })) << Ini();
  EXPECT_EQ(Value(Ini(), "PARTICLES"), Value(shipped, "PARTICLES"));
  EXPECT_EQ(Terminate(rebuilt), 0) << Output();
  EXPECT_TRUE(fs::exists(shared / "GoodExit.dat"));
  EXPECT_EQ(Value(Ini(), "PROFILE NAME"), "Tester");
}

}  // namespace
