// Path helpers, section reading from streams and the safe file replace: the
// old file kept when the write cannot happen, the target's permissions, two
// writers of one file at once, and the clean-up of a killed save's temporary
// file.
#include "core/filehelpers.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "applicationfixture.h"

namespace {

TEST(AddTrailingSlash, Cases) {
  EXPECT_EQ(AddTrailingSlash(u""), u"/");
  EXPECT_EQ(AddTrailingSlash(u"a"), u"a/");
  EXPECT_EQ(AddTrailingSlash(u"a/"), u"a/");
  EXPECT_EQ(AddTrailingSlash(u"a\\"), u"a\\");
  EXPECT_EQ(CorrectSlashes(u"a\\b\\c"), u"a/b/c");
}

class FileHelpersTest : public TApplicationTest {
 protected:
  // The names in the temporary folder, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(platform::ToUtf8(TempFolder())))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static int Mode(const TString& path) {
    struct stat st {};
    return stat(platform::ToUtf8(path).c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
  }
};

TEST_F(FileHelpersTest, ReplacingKeepsTheOldFileWhenTheWriteCannotHappen) {
  const TString path = WriteFile("keep.txt", "old");
  EXPECT_TRUE(WriteFileReplacing(path, [](platform::TStream& s) { s.WriteText8(u"new"); }));
  EXPECT_EQ(ReadBytes(path), "new");
  EXPECT_EQ(Names(), std::vector<std::string>{"keep.txt"});
  // A folder under the fixed temporary name of earlier saves is in nobody's
  // way, and a save leaves it alone.
  ASSERT_TRUE(platform::MakeFolder(path + u".tmp", false));
  EXPECT_TRUE(WriteFileReplacing(path, [](platform::TStream& s) { s.WriteText8(u"newer"); }));
  EXPECT_EQ(ReadBytes(path), "newer");
  EXPECT_EQ(platform::PathKind(path + u".tmp"), platform::PATH_FOLDER);
  // A name whose temporary name is longer than the file system takes, and a
  // missing folder: false, and nothing is touched.
  const TString longest = WriteFile(std::string(250, 'n'), "old");
  EXPECT_FALSE(WriteFileReplacing(longest, [](platform::TStream& s) { s.WriteText8(u"lost"); }));
  EXPECT_EQ(ReadBytes(longest), "old");
  EXPECT_FALSE(WriteFileReplacing(TempFolder() + u"no/such/file", [](platform::TStream&) {}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"keep.txt", "keep.txt.tmp", std::string(250, 'n')}));
}

TEST_F(FileHelpersTest, ReplacedFilesKeepTheTargetsPermissions) {
  const mode_t saved = umask(022);
  const TString fresh = TempFolder() + u"fresh.dat";
  EXPECT_TRUE(WriteFileReplacing(fresh, [](platform::TStream& s) { s.WriteText8(u"a"); }));
  EXPECT_EQ(Mode(fresh), 0644);
  for (mode_t mode : {0600, 0640, 0664}) {
    ASSERT_EQ(chmod(platform::ToUtf8(fresh).c_str(), mode), 0);
    EXPECT_TRUE(WriteFileReplacing(fresh, [](platform::TStream& s) { s.WriteText8(u"b"); }));
    EXPECT_EQ(Mode(fresh), int(mode));
  }
  umask(saved);
}

// Two writers of one file, saving it over and over at the same time (two
// threads, then two processes): no save ever fails, the file is always one
// writer's whole version, and no temporary file is left.
TEST_F(FileHelpersTest, TwoWritersOfOneFileNeverBreakEachOthersSave) {
  const TString path = TempFolder() + u"shared.ini";
  constexpr int kSaves = 300;
  // Writer w's k-th version: its length, and every byte, tell which it is.
  auto version = [](int w, int k) { return std::string(size_t(100 + 37 * w + k % 50), char('a' + w)) + "#"; };
  auto saves = [&](int w) {
    int failed = 0;
    for (int k = 0; k < kSaves; ++k) {
      const std::string bytes = version(w, k);
      if (!WriteFileReplacing(path, [&](platform::TStream& s) { s.WriteBytes(bytes.data(), bytes.size()); })) ++failed;
    }
    return failed;
  };
  auto whole = [&](const std::string& bytes) {
    for (int w = 0; w < 2; ++w)
      for (int k = 0; k < 50; ++k)
        if (bytes == version(w, k)) return true;
    return false;
  };
  for (bool processes : {false, true}) {
    SCOPED_TRACE(processes ? "processes" : "threads");
    int failed[2] = {0, 0};
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    // The writer processes are forked while this process has no other
    // thread (a child forked beside a thread that holds the allocator's
    // lock would wait for it forever), and start once the reader runs.
    pid_t pids[2] = {-1, -1};
    int gate[2] = {-1, -1};
    if (processes) {
      ASSERT_EQ(pipe(gate), 0);
      for (int w = 0; w < 2; ++w) {
        pids[w] = fork();
        if (pids[w] == 0) {
          close(gate[1]);
          char c;
          while (read(gate[0], &c, 1) < 0 && errno == EINTR) {
          }
          _exit(std::min(saves(w), 100));
        }
      }
      close(gate[0]);
    }
    // Reads the file all along: it must be whole whenever it is read.
    std::thread reader([&] {
      while (!stop) {
        const std::string bytes = ReadBytes(path);
        if (!bytes.empty() && !whole(bytes)) ++torn;
      }
    });
    if (processes) {
      close(gate[1]);  // both writers go
      for (int w = 0; w < 2; ++w) {
        int status = 0;
        ASSERT_EQ(waitpid(pids[w], &status, 0), pids[w]);
        ASSERT_TRUE(WIFEXITED(status));
        failed[w] = WEXITSTATUS(status);
      }
    } else {
      std::thread other([&] { failed[1] = saves(1); });
      failed[0] = saves(0);
      other.join();
    }
    stop = true;
    reader.join();
    EXPECT_EQ(failed[0], 0);
    EXPECT_EQ(failed[1], 0);
    EXPECT_EQ(torn.load(), 0);
    EXPECT_TRUE(whole(ReadBytes(path)));
    EXPECT_EQ(Names(), std::vector<std::string>{"shared.ini"});
  }
}

// What a save finds beside its file: its own temporaries that no writer
// holds any more (a killed save's) go, everything else stays; a temporary
// that a writer still holds stays until that writer has let it go.
TEST_F(FileHelpersTest, NextSaveRemovesOnlyItsOwnStrayTemporaries) {
  const TString path = WriteFile("quillomar.ini", "old");
  ASSERT_EQ(symlink("quillomar.ini", platform::ToUtf8(TempFolder() + u"quillomar.ini.tmpLinked").c_str()), 0);
  ASSERT_TRUE(platform::MakeFolder(TempFolder() + u"quillomar.ini.tmpFolder", false));
  struct {
    std::string name;
    bool removed;
  } cases[] = {
      {"quillomar.ini.tmpAb3dE9", true},    // a killed save's
      {"quillomar.ini.tmp", true},          // the fixed name of earlier saves
      {"quillomar.ini.tmpAb3dE", false},    // one letter short
      {"quillomar.ini.tmpAb3dE9x", false},  // one too many
      {"quillomar.ini.tmpAb-dE9", false},   // not a letter or digit
      {"quorl.dat.tmpAb3dE9", false},       // another file's
      {"quillomar.ini.bakAb3dE9", false},  {"xquillomar.ini.tmpAb3dE9", false},
  };
  for (const auto& c : cases) WriteFile(c.name, "stray");
  // A live temporary of another writer, locked by it.
  const std::string live = platform::ToUtf8(TempFolder()) + "quillomar.ini.tmpLive01";
  const int holder = open(live.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);

  EXPECT_TRUE(WriteFileReplacing(path, [](platform::TStream& s) { s.WriteText8(u"new"); }));
  EXPECT_EQ(ReadBytes(path), "new");
  for (const auto& c : cases) {
    EXPECT_EQ(!Exists(TempFolder() + platform::FromUtf8(c.name)), c.removed) << c.name;
  }
  EXPECT_EQ(platform::PathKind(TempFolder() + u"quillomar.ini.tmpFolder"), platform::PATH_FOLDER);
  struct stat st;
  EXPECT_EQ(lstat(platform::ToUtf8(TempFolder() + u"quillomar.ini.tmpLinked").c_str(), &st), 0);
  EXPECT_EQ(ReadBytes(path), "new");  // the link's target is the file itself: untouched
  EXPECT_TRUE(Exists(platform::FromUtf8(live)));

  close(holder);
  EXPECT_TRUE(WriteFileReplacing(path, [](platform::TStream& s) { s.WriteText8(u"newer"); }));
  EXPECT_FALSE(Exists(platform::FromUtf8(live)));
  EXPECT_EQ(ReadBytes(path), "newer");
}

TEST_F(FileHelpersTest, SectionFromStream) {
  struct {
    std::string file;
    TStringArray lines;
    TString last;
  } cases[] = {
      {"a\r\n\r\nb\r\n[NEXT]\r\nc\r\n", {u"a", u"", u"b"}, u"[NEXT]"},
      {"a\r\nb", {u"a", u"b"}, u"b"},  // the stream ended: the stop line belongs to the section
      {"", {}, u""},
  };
  for (const auto& c : cases) {
    const TString path = WriteFile("s.txt", c.file);
    auto s = platform::OpenRead(path);
    TString last;
    EXPECT_EQ(ReadSectionFromStream(*s, last), c.lines) << c.file;
    EXPECT_EQ(last, c.last) << c.file;
  }
  auto s = platform::OpenRead(WriteFile("p.txt", "one\r\ntwo\r\n"));
  TString second;
  EXPECT_EQ(ReadLinePair(*s, second), u"one");
  EXPECT_EQ(second, u"two");
}

}  // namespace
