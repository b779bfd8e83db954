// Tests of platform/system.h: clock, date texts, the single-instance locks
// (of the session and of a folder) and the Linux answers to the system
// services.
#include "platform/system.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <ctime>
#include <string>

#include "platform/testing.h"
#include "support/headless.h"

using namespace platform;

class System : public testsupport::THeadlessTest {};

// The fixture starts the clock at 1000, and SleepMs adds its time to that clock.
TEST_F(System, ManualClockMovesOnlyWhenTold) {
  EXPECT_EQ(Millis(), 1000);
  SleepMs(25);
  EXPECT_EQ(Millis(), 1025);
  test::AdvanceClock(5);
  EXPECT_EQ(Millis(), 1030);
}

namespace {

// Makes the German locale in folder (with localedef, from the system's
// locale sources) and switches to it through LOCPATH; false if it could not.
bool UseGermanLocaleFrom(const std::string& folder) {
  const std::string target = folder + "de_DE.UTF-8";
  const pid_t pid = fork();
  if (pid == 0) {
    execlp("localedef", "localedef", "-i", "de_DE", "-f", "UTF-8", target.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  setenv("LOCPATH", folder.c_str(), 1);
  return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

}  // namespace

TEST_F(System, DateAndTimeTextsIgnoreTheLocale) {
  test::FixDateTime(2012, 3, 5, 9, 4, 5);
  const char* old = std::setlocale(LC_ALL, nullptr);
  const std::string saved = old ? old : "C";
  ASSERT_TRUE(UseGermanLocaleFrom(ToUtf8(TempFolder())))
      << "no German locale could be made (localedef and the locales package are needed)";
  // The locale is really in force: it names March its own way.
  std::tm march{};
  march.tm_mon = 2;
  char month[16] = {};
  std::strftime(month, sizeof month, "%b", &march);
  EXPECT_STRNE(month, "Mar");
  EXPECT_EQ(DateText(), u"05 Mar 2012");
  EXPECT_EQ(TimeText(), u"09:04:05");
  test::FixDateTime(1999, 12, 31, 23, 59, 58);
  EXPECT_EQ(DateText(), u"31 Dec 1999");
  std::setlocale(LC_ALL, saved.c_str());
  unsetenv("LOCPATH");
}

TEST_F(System, SingleInstanceLockRefusesASecondHolder) {
  std::string runtime = ToUtf8(TempFolder());
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  // The process id keeps test programs that run at the same time from competing for one name.
  TString name = u"QuillomarTest" + IntToText(getpid());
  EXPECT_TRUE(AcquireSingleInstanceLock(name));
  // The lock is refused even to the process that already holds it, so a second call is no harmless
  // repeat.
  EXPECT_FALSE(AcquireSingleInstanceLock(name));
  // Another process cannot take it either.
  pid_t pid = fork();
  // The child reports through its exit code: 0 if it got the lock, 3 if it was refused. _exit ends
  // it without running the exit handlers it inherited from the test program.
  if (pid == 0) _exit(AcquireSingleInstanceLock(name) ? 0 : 3);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 3);
}

TEST_F(System, LockIsFreeAgainAfterTheHolderEnds) {
  std::string runtime = ToUtf8(TempFolder());
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  TString name = u"QuillomarChild" + IntToText(getpid());
  pid_t pid = fork();
  // Here the child is the holder and ends without an explicit release, so its end alone has to
  // free the lock.
  if (pid == 0) _exit(AcquireSingleInstanceLock(name) ? 0 : 3);
  int status = 0;
  // The parent waits until the child has ended; trying for the lock earlier could still meet the
  // holder.
  waitpid(pid, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(AcquireSingleInstanceLock(name));
  struct stat st;
  // The runtime path already ends in "/", so the lock file is simply the name plus ".lock" in that
  // folder.
  ASSERT_EQ(stat((runtime + ToUtf8(name) + ".lock").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_TRUE(st.st_mode & S_ISVTX);  // kept by the runtime folder's clean-up
}

TEST_F(System, LockNeverFollowsALinkPlantedInItsPlace) {
  std::string runtime = ToUtf8(TempFolder());
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  TString name = u"QuillomarLink" + IntToText(getpid());
  const std::string target = runtime + "elsewhere";
  // The link's target does not exist, so opening the lock file through the link would create it,
  // and the lstat below would find it.
  ASSERT_EQ(symlink(target.c_str(), (runtime + ToUtf8(name) + ".lock").c_str()), 0);
  EXPECT_TRUE(AcquireSingleInstanceLock(name));  // held through the fallback
  EXPECT_FALSE(AcquireSingleInstanceLock(name));
  struct stat st;
  EXPECT_NE(lstat(target.c_str(), &st), 0);  // nothing was created through the link
}

TEST_F(System, LockWithoutRuntimeFolderUsesAnAbstractSocket) {
  std::string saved = getenv("XDG_RUNTIME_DIR") ? getenv("XDG_RUNTIME_DIR") : "";
  unsetenv("XDG_RUNTIME_DIR");
  // Abstract socket names are not files and the temporary folder does not separate them, so the
  // process id in the name matters even more here.
  TString name = u"QuillomarSock" + IntToText(getpid());
  EXPECT_TRUE(AcquireSingleInstanceLock(name));
  EXPECT_FALSE(AcquireSingleInstanceLock(name));
  if (!saved.empty()) setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
}

// The lock on a folder: one holder at a time, in this process or another,
// whatever the runtime folder says; where no lock file can be had (a folder
// in its place, a link planted there) the stand-in socket, which is the
// folder's own, still refuses a second holder.
TEST_F(System, FolderLockRefusesASecondHolderOfThatFolder) {
  const std::string saved = getenv("XDG_RUNTIME_DIR") ? getenv("XDG_RUNTIME_DIR") : "";
  struct {
    const char* blocked;  // what stands where the lock file goes
  } cases[] = {{""}, {"folder"}, {"link"}};
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.blocked);
    const std::string folder = ToUtf8(TempFolder()) + "home" + std::to_string(index++) + "/";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const std::string lock = folder + "Quillomar.lock";
    const std::string target = ToUtf8(TempFolder()) + "elsewhere";
    if (std::string(c.blocked) == "folder") {
      ASSERT_EQ(mkdir(lock.c_str(), 0700), 0);
    }
    if (std::string(c.blocked) == "link") {
      ASSERT_EQ(symlink(target.c_str(), lock.c_str()), 0);
    }
    const TString f = FromUtf8(folder);
    setenv("XDG_RUNTIME_DIR", ToUtf8(TempFolder()).c_str(), 1);
    EXPECT_TRUE(AcquireFolderLock(f, u"Quillomar"));
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_FALSE(AcquireFolderLock(f, u"Quillomar"));
    pid_t pid = fork();
    if (pid == 0) _exit(AcquireFolderLock(f, u"Quillomar") ? 0 : 3);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 3);
    struct stat st;
    EXPECT_NE(lstat(target.c_str(), &st), 0);  // nothing was made through a link
    if (std::string(c.blocked).empty()) {
      ASSERT_EQ(stat(lock.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
  }
  // Another folder's lock is another lock; a folder that is not there
  // cannot be held, and nothing can tell: the caller goes on.
  const TString other = TempFolder() + u"other/";
  ASSERT_EQ(mkdir(ToUtf8(other).c_str(), 0700), 0);
  EXPECT_TRUE(AcquireFolderLock(other, u"Quillomar"));
  EXPECT_TRUE(AcquireFolderLock(TempFolder() + u"missing/", u"Quillomar"));
  EXPECT_TRUE(AcquireFolderLock(TempFolder() + u"missing/", u"Quillomar"));
  if (!saved.empty()) setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
}

TEST_F(System, FolderLockIsFreeAgainAfterTheHolderEnds) {
  const TString folder = TempFolder();
  pid_t pid = fork();
  if (pid == 0) _exit(AcquireFolderLock(folder, u"Quillomar") ? 0 : 3);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(AcquireFolderLock(folder, u"Quillomar"));
}

TEST_F(System, WindowsOnlyServicesTakeTheOrdinaryPath) {
  EXPECT_EQ(OSName(), u"Linux");
  EXPECT_EQ(RegistryMachineString(u"SOFTWARE\\Microsoft\\DirectX", u"Version"), u"");
  EXPECT_FALSE(LibraryExports(u"d3d11.dll", u"D3D11CreateDevice"));
  EXPECT_FALSE(CompositionEnabled());
  // There is no such access list to change here, yet the call reports success so that callers
  // carry on.
  EXPECT_TRUE(GrantFolderFullAccess(TempFolder(), u"S-1-1-0"));
  SetPriorities(2, 15);
  int c, t;
  GetPriorities(c, t);
  EXPECT_EQ(c, 2);
  EXPECT_EQ(t, 15);
  unsigned long long total = 0, avail = 0;
  EXPECT_TRUE(PhysicalMemory(total, avail));
  EXPECT_GT(total, 0u);
}

TEST_F(System, CommonAppDataFolderEndsInSeparator) {
  EXPECT_EQ(CommonAppDataFolder(), TempFolder());
  // The override is given without a final separator, and the result must have one added.
  test::OverrideCommonAppDataFolder(u"/some/where");
  EXPECT_EQ(CommonAppDataFolder(), u"/some/where/");
}

TEST_F(System, CommonAppDataFolderFollowsTheUsersDataHome) {
  // In a child, so the environment of the other tests stays as it is.
  pid_t pid = fork();
  if (pid == 0) {
    // The child inherits the fixture's override, which would hide the environment variables tested
    // here. Exit codes 1 to 3 tell which of the three checks failed.
    test::ClearCommonAppDataFolderOverride();
    setenv("XDG_DATA_HOME", "/data/home", 1);
    if (CommonAppDataFolder() != u"/data/home/") _exit(1);
    setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored
    setenv("HOME", "/home/ann", 1);
    if (CommonAppDataFolder() != u"/home/ann/.local/share/") _exit(2);
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");  // the account's own home
    const TString folder = CommonAppDataFolder();
    const TString tail = u"/.local/share/";
    // The account's home is not known in advance, so only the tail is compared. The length test
    // comes first because the unsigned subtraction would wrap for a shorter folder.
    if (folder.size() <= tail.size() || folder.compare(folder.size() - tail.size(), tail.size(), tail) != 0) _exit(3);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // The exit code means something only if the child ended normally; a crash fails here.
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(System, MessageBoxReturnsAtOnceWhenHeadless) {
  ShowMessageBox(u"Quillomar", u"Something went wrong", true);
  EXPECT_EQ(test::LastMessageBoxText(), u"Something went wrong");
}

TEST_F(System, EndProcessCanBeCaughtByTests) {
  try {
    // The fixture has switched EndProcess to throwing, so control must leave through the catch;
    // reaching the next line is a failure.
    EndProcess(1);
    FAIL() << "EndProcess returned";
  } catch (const test::TProcessEnd& e) {
    EXPECT_EQ(e.Code, 1);
  }
}

TEST_F(System, WindowHandlesFollowFocus) {
  EXPECT_EQ(OwnWindowHandle(), 0);
  // The fixture's override says the window is focused, but with no window open there is still no
  // handle to give.
  EXPECT_EQ(ForegroundWindowHandle(), 0);
  OpenTestDisplay(320, 240);
  int h = OwnWindowHandle();
  EXPECT_NE(h, 0);
  EXPECT_EQ(ActiveWindowHandle(), h);
  // The fixture forces the foreground on, so the override has to go before the platform's own
  // answer can be seen.
  test::ClearForegroundOverride();
  EXPECT_EQ(ForegroundWindowHandle(), h);  // dummy windows count as focused
  test::OverrideForeground(false);
  EXPECT_EQ(ForegroundWindowHandle(), 0);
  // The active window does not depend on the foreground override; only the foreground handle drops
  // to 0.
  EXPECT_EQ(ActiveWindowHandle(), h);
}

TEST_F(System, TitleIsKeptUntilTheWindowExists) {
  SetWindowTitle(u"Quillomar");
  OpenTestDisplay(320, 240);
  EXPECT_EQ(WindowTitle(), u"Quillomar");
}
