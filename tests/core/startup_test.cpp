// The start-up steps of the fonts and the display, and the real program,
// run headless with its own temporary data home: the shared folder and
// settings file of the first start, the single instance, the clean end on a
// terminate request and the settings rebuild after a crash that followed a
// settings change.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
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

// A copy of the data folder in links, without one file (a path inside it).
void MirrorWithout(const fs::path& from, const fs::path& to, const fs::path& missing) {
  fs::create_directories(to);
  const fs::path first = *missing.begin();
  for (const fs::directory_entry& e : fs::directory_iterator(from)) {
    const fs::path name = e.path().filename();
    if (name != first)
      fs::create_symlink(e.path(), to / name);
    else if (missing != first)
      MirrorWithout(e.path(), to / name, missing.lexically_relative(first));
  }
}

// Every process descended from root now, found through /proc.
std::vector<pid_t> Descendants(pid_t root) {
  std::vector<std::pair<pid_t, pid_t>> parents;  // (pid, parent)
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator("/proc", ec)) {
    const std::string name = e.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string stat = ReadFile(e.path() / "stat");
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(stat.substr(close + 1));
    char state;
    pid_t parent = 0;
    rest >> state >> parent;
    parents.emplace_back(std::stoi(name), parent);
  }
  std::vector<pid_t> found{root};
  for (size_t i = 0; i < found.size(); ++i) {
    for (const auto& [pid, parent] : parents)
      if (parent == found[i]) found.push_back(pid);
  }
  found.erase(found.begin());
  return found;
}

// Ended: no such process, or only its exit status left.
bool Gone(pid_t pid) {
  const std::string stat = ReadFile(fs::path("/proc") / std::to_string(pid) / "stat");
  const size_t close = stat.rfind(')');
  return close == std::string::npos || (close + 2 < stat.size() && stat[close + 2] == 'Z');
}

// A virtual X server of the test's own, for runs that must show real boxes:
// -displayfd names a free display once the server takes connections.
struct TXServer {
  pid_t pid = -1;
  std::string display;
  TXServer() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    pid = fork();
    if (pid == 0) {
      dup2(fds[1], 3);  // dup2 clears close-on-exec
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    while (poll(&p, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
    close(fds[0]);
    if (!number.empty()) display = ":" + number;
  }
  ~TXServer() {
    if (pid > 0 && kill(pid, SIGTERM) == 0) waitpid(pid, nullptr, 0);
  }
  // True when a window of that title is on the screen.
  bool ShowsWindow(const std::string& title) const {
    const std::string command = "xwininfo -display " + display + " -root -tree 2>/dev/null";
    FILE* in = popen(command.c_str(), "r");
    if (!in) return false;
    std::string tree;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, in)) > 0;) tree.append(buf, n);
    pclose(in);
    return tree.find("\"" + title + "\"") != std::string::npos;
  }
};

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
  std::vector<std::string> Environment(const fs::path& dataHome, const fs::path& runtime,
                                       const std::string& display = "") const {
    return testsupport::ProgramEnvironment(dataHome, runtime, display);
  }
  // Runs of the program that all wait, already forked, until Release lets
  // them go at the same instant: each blocks reading a pipe whose writing end
  // only the test holds, and closing it wakes them all at once.
  struct TGate {
    int fds[2] = {-1, -1};
    TGate() { EXPECT_EQ(pipe2(fds, O_CLOEXEC), 0); }
    ~TGate() { Release(); }
    void Release() {
      for (int& fd : fds) {
        if (fd >= 0) close(fd);
        fd = -1;
      }
    }
  };
  pid_t StartAtGate(TGate& gate, std::vector<std::string> env, const fs::path& output,
                    const fs::path& programFile = {}) {
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string path = programFile.empty() ? program.string() : programFile.string();
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    EXPECT_GE(out, 0);
    const pid_t pid = fork();
    if (pid == 0) {
      close(gate.fds[1]);
      char c;
      while (read(gate.fds[0], &c, 1) < 0 && errno == EINTR) {
      }
      dup2(out, 1);
      dup2(out, 2);
      execve(path.c_str(), argv, envp.data());
      _exit(127);
    }
    close(out);
    if (pid > 0) running.push_back(pid);
    return pid;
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

// Two copies on one data home, one started with a runtime folder and one
// without (so their session locks never meet), released at the same instant,
// a few rounds with either one forked first: one copy runs, the other ends
// as a second copy does (code 0, no output, nothing written), and the runner
// ends cleanly; the settings and the player's profile stay whole.
TEST_F(ProgramTest, TwoCopiesOnOneDataHomeWhateverTheirRuntimeFolders) {
  fs::create_directories(shared / "profiles");
  std::string seeded = ReadFile(dataFolder / "Default.ini");
  ASSERT_FALSE(seeded.empty());
  auto set = [&](const std::string& key, const std::string& value) {
    const size_t at = seeded.find(key + "=");
    ASSERT_NE(at, std::string::npos) << key;
    seeded.replace(at, seeded.find("\r\n", at) - at, key + "=" + value);
  };
  set("PROFILE NAME", "Tester");
  set("FADE", "0");  // no start-up pictures: the rounds stay short
  std::ofstream(shared / "quillomar.ini", std::ios::binary) << seeded;
  std::string profile(440, '\0');
  for (size_t i = 0; i < profile.size(); ++i) profile[i] = static_cast<char>(i * 7 + 1);
  std::ofstream(shared / "profiles" / "Tester.dat", std::ios::binary) << profile;

  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    const fs::path withOut = root / ("with-" + std::to_string(round) + ".txt");
    const fs::path withoutOut = root / ("without-" + std::to_string(round) + ".txt");
    TGate gate;
    pid_t with = -1, without = -1;
    if (round % 2 == 0) {
      with = StartAtGate(gate, Environment(root / "share", root / "run"), withOut);
      without = StartAtGate(gate, Environment(root / "share", ""), withoutOut);
    } else {
      without = StartAtGate(gate, Environment(root / "share", ""), withoutOut);
      with = StartAtGate(gate, Environment(root / "share", root / "run"), withOut);
    }
    ASSERT_GT(with, 0);
    ASSERT_GT(without, 0);
    gate.Release();

    // The first to end is the second copy, at once and silently.
    int status = 0;
    pid_t first = -1;
    ASSERT_TRUE(WaitFor([&] {
      for (pid_t pid : {with, without}) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
          first = pid;
          return true;
        }
      }
      return false;
    })) << "neither copy ended";
    std::erase(running, first);
    const pid_t runner = first == with ? without : with;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(ReadFile(first == with ? withOut : withoutOut), "");
    // The other one runs on until it is asked to end, and ends cleanly.
    EXPECT_EQ(Terminate(runner), 0);
    EXPECT_EQ(ReadFile(first == with ? withoutOut : withOut), "");
    EXPECT_FALSE(fs::exists(shared / "ErrorLog.txt"));
    EXPECT_TRUE(IniComplete()) << Ini();
    EXPECT_EQ(Value(Ini(), "PROFILE NAME"), "Tester");
    EXPECT_EQ(ReadFile(shared / "profiles" / "Tester.dat"), profile);
  }
}

// A profile name in the settings that cannot be a file name (too many bytes
// for "<name>.dat" and its saves' temporary name: long ASCII, or fewer
// letters of two bytes each) is passed over like any unusable name: the
// first listed player is taken, the start goes on, nothing is fatal.
TEST_F(ProgramTest, SettingsNameTooLongForAFileTakesTheFirstListedPlayer) {
  struct {
    const char* kind;
    std::string name;  // as stored in the 8-bit settings file
  } cases[] = {
      {"248 ASCII letters", std::string(248, 'a')},
      {"124 letters of two bytes", std::string(124, '\xe9')},
  };
  fs::create_directories(shared / "profiles");
  std::string profile(440, '\0');
  for (size_t i = 0; i < profile.size(); ++i) profile[i] = static_cast<char>(i * 5 + 3);
  std::ofstream(shared / "profiles" / "Ada.dat", std::ios::binary) << profile;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    std::string seeded = ReadFile(dataFolder / "Default.ini");
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"PROFILE NAME", c.name}, {"FADE", "0"}}) {
      const size_t at = seeded.find(key + "=");
      ASSERT_NE(at, std::string::npos) << key;
      seeded.replace(at, seeded.find("\r\n", at) - at, key + "=" + value);
    }
    std::ofstream(shared / "quillomar.ini", std::ios::binary | std::ios::trunc) << seeded;
    const pid_t run = Start(root / "share");
    EXPECT_TRUE(WaitFor([&] { return Value(Ini(), "PROFILE NAME") == "Ada"; })) << Output();
    EXPECT_EQ(Terminate(run), 0) << Output();
    EXPECT_EQ(Value(Ini(), "PROFILE NAME"), "Ada");
    EXPECT_FALSE(fs::exists(shared / "ErrorLog.txt"));
    EXPECT_EQ(ReadFile(shared / "profiles" / "Ada.dat"), profile);
    EXPECT_EQ(std::distance(fs::directory_iterator(shared / "profiles"), fs::directory_iterator()), 1);
  }
}

// A fatal error with its box up, in a real X server: the start-up's system
// box (a missing font) and the game's own box (a missing start-up picture).
// The report is in "ErrorLog.txt" while the box is still up; a terminate
// request ends the program with the fatal exit code 1; and neither a
// terminate request nor a kill leaves a process of the box behind.
TEST_F(ProgramTest, FatalBoxEndsOnATerminateRequestAndLeavesNoProcess) {
  TXServer x;
  ASSERT_FALSE(x.display.empty()) << "Xvfb is needed";
  struct {
    const char* box;
    fs::path missing;  // inside Data
    const char* message;
    int signal;
    int code;
  } cases[] = {
      {"start-up box, terminated", "fonts/caccamel.dat", "Error loading file Data/fonts/caccamel.dat", SIGTERM, 1},
      {"start-up box, killed", "fonts/caccamel.dat", "Error loading file Data/fonts/caccamel.dat", SIGKILL,
       128 + SIGKILL},
      {"game's box, terminated", "BrackwellSplash.jpg", "Error loading bitmap Data/BrackwellSplash.jpg", SIGTERM, 1},
  };
  const std::string shipped = ReadFile(dataFolder / "Default.ini");
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    const fs::path run = root / ("box" + std::to_string(index++));
    MirrorWithout(dataFolder, run / "app" / "Data", c.missing);
    fs::copy_file(program, run / "app" / "quillomar");
    const fs::path home = run / "share" / "Tessaly" / "Quillomar";
    fs::create_directories(home);
    std::string ini = shipped;
    const size_t at = ini.find("FULL SCREEN=");
    ASSERT_NE(at, std::string::npos);
    ini.replace(at, ini.find("\r\n", at) - at, "FULL SCREEN=0");
    std::ofstream(home / "quillomar.ini", std::ios::binary) << ini;
    TGate gate;
    const pid_t pid = StartAtGate(gate, Environment(run / "share", root / "run", x.display), run / "output.txt",
                                  run / "app" / "quillomar");
    ASSERT_GT(pid, 0);
    gate.Release();

    // Up: the report is logged, and the system box is on the screen (the
    // game's window, which would have the same title, is not open yet).
    const bool systemBox = c.missing == "fonts/caccamel.dat";
    const bool up = WaitFor([&] {
      return ReadFile(home / "ErrorLog.txt").find(c.message) != std::string::npos &&
             (!systemBox || x.ShowsWindow("Quillomar"));
    });
    const std::vector<pid_t> box = Descendants(pid);
    if (!up) {
      for (pid_t p : box) kill(p, SIGKILL);
      FAIL() << "no report in the log while the box is up: " << ReadFile(run / "output.txt");
    }
    EXPECT_TRUE(!systemBox || !box.empty());
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << "the box did not wait";
    const auto signalled = std::chrono::steady_clock::now();
    ASSERT_EQ(kill(pid, c.signal), 0);
    EXPECT_EQ(WaitExit(pid, 10000), c.code);
    std::cout
        << c.box << ": ended "
        << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - signalled).count()
        << " ms after the signal, " << box.size() << " process(es) of the box\n";
    EXPECT_TRUE(WaitFor([&] { return std::all_of(box.begin(), box.end(), Gone); }, 10000));
    for (pid_t p : box) {
      if (!Gone(p)) kill(p, SIGKILL);
    }
    const std::string log = ReadFile(home / "ErrorLog.txt");
    EXPECT_EQ(log.find(c.message), log.rfind(c.message)) << log;  // logged once
  }
}

}  // namespace
