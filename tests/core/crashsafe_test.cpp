// Saves that a killed process leaves whole: child processes that save a
// profile, the high scores and the settings file over and over are killed
// with SIGKILL at random moments of their saves, 200 times; each file is
// afterwards exactly one complete version, the one it held before that child
// or one the child wrote, never a mixture or a part.
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <new>
#include <string>
#include <thread>
#include <utility>

#include "applicationfixture.h"
#include "core/highscorelist.h"
#include "core/profile.h"
#include "platform/random.h"

namespace {

class CrashSafeTest : public TApplicationTest {
 protected:
  enum { PROFILE, SCORES, SETTINGS, FILES };
  static TString FileName(int file) {
    static const char16_t* const names[] = {u"Crash.dat", u"quorl.dat", u"quillomar.ini"};
    return names[file];
  }
  // Version v of one of the files in folder, written by its own saver: it
  // carries v, and its length changes with v.
  static void Save(int file, int v, const TString& folder) {
    if (file == PROFILE) {
      Game->ProfilePath = folder;
      std::shared_ptr<TProfile> profile = TProfile::Create(u"Crash");
      profile->HintsShown[0] = v;
      profile->Score = v * 3;
      profile->TimeTaken = v / 4.0;
      profile->Save();
    } else if (file == SCORES) {
      THighScoreList scores;
      scores.Create(folder + u"quorl", 10);
      for (int i = 0; i < 10; ++i) scores.Add(TString(size_t((v + i) % 10 + 1), char16_t(u'a' + i)), v, i);
      scores.Save();
    } else {
      Game->Ini->FileName = folder + u"quillomar";
      Game->ProfileName = u"P" + platform::IntToText(v) + TString(size_t(v % 37), u'x');
      Game->Particles = v % 101;
      Game->IniFill();
      Game->Ini->Save();
    }
  }

  static int Int32At(const std::string& bytes, size_t at) {
    if (bytes.size() < at + 4) return -1;
    uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = (u << 8) | static_cast<unsigned char>(bytes[at + size_t(i)]);
    return static_cast<int>(u);
  }
  // The version a file's bytes name, read without trusting them; -1 when
  // they name none.
  static int VersionOf(int file, const std::string& bytes) {
    if (file == PROFILE) return Int32At(bytes, 40);  // the first hint entry
    if (file == SCORES) {
      const size_t end = bytes.find('\0');  // after the first name: its score
      return end == std::string::npos ? -1 : Int32At(bytes, end + 1);
    }
    const std::string key = "PROFILE NAME=P";
    const size_t at = bytes.find(key);
    if (at == std::string::npos) return -1;
    const size_t digits = at + key.size();
    size_t end = digits;
    while (end < bytes.size() && end < digits + 9 && bytes[end] >= '0' && bytes[end] <= '9') ++end;
    return end == digits ? -1 : std::stoi(bytes.substr(digits, end - digits));
  }
};

// Each child saves the three files in turn, version after version, starting
// with another file each round; it is killed at a random moment of the first
// 12 ms after its first save began (a save takes about that long on a disk
// that syncs slowly, many saves on a fast one). Every file must then be
// byte for byte what its saver writes for the version it names, and that
// version the file's old one or one this child wrote.
TEST_F(CrashSafeTest, EverySaveKilledAtRandomLeavesTheOldOrTheNewFileWhole) {
  const TString live = TempFolder() + u"live/", expected = TempFolder() + u"expected/";
  ASSERT_TRUE(platform::MakeFolder(live, true));
  ASSERT_TRUE(platform::MakeFolder(expected, true));
  int onDisk[FILES] = {};
  for (int f = 0; f < FILES; ++f) Save(f, 0, live);
  std::map<std::pair<int, int>, std::string> whole;  // (file, version): the bytes
  auto wholeBytes = [&](int f, int v) -> const std::string& {
    auto found = whole.find({f, v});
    if (found != whole.end()) return found->second;
    Save(f, v, expected);
    return whole[{f, v}] = ReadBytes(expected + FileName(f));
  };

  // The child counts here the saves it has begun, so that every kill falls
  // into its saves, not into its start.
  void* shared = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(shared, MAP_FAILED);
  auto* begun = new (shared) std::atomic<int>(0);
  platform::SetRandomSeed(20240613);
  int replaced = 0;
  for (int round = 1; round <= 200; ++round) {
    SCOPED_TRACE(round);
    const int base = round * 1000;
    begun->store(0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      try {
        for (int k = 1; k < 1000; ++k) {
          for (int i = 0; i < FILES; ++i) {
            begun->fetch_add(1);
            Save((round + i) % FILES, base + k, live);
          }
        }
      } catch (...) {
      }
      _exit(3);  // only the kill may end it
    }
    while (begun->load() == 0) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::microseconds(platform::Rand(0, 12000)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    for (int f = 0; f < FILES; ++f) {
      SCOPED_TRACE(platform::ToUtf8(FileName(f)));
      const std::string bytes = ReadBytes(live + FileName(f));
      const int v = VersionOf(f, bytes);
      ASSERT_TRUE(v == onDisk[f] || (v > base && v < base + 1000)) << "version " << v;
      ASSERT_EQ(bytes, wholeBytes(f, v)) << "version " << v << " is not whole";
      if (v != onDisk[f]) ++replaced;
      onDisk[f] = v;
    }
  }
  munmap(shared, sizeof(std::atomic<int>));
  EXPECT_GT(replaced, 0);
}

}  // namespace
