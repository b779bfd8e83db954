// The single-instance lock, the input modes and input flushing.
#include "core/systemhelpers.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "applicationfixture.h"
#include "core/keys.h"
#include "core/mousepointer.h"
#include "platform/input.h"

namespace {

using SystemHelpersTest = TApplicationTest;

// Every contender runs in a forked child, because EnsureSingleInstance may end its own process.
// The exit code tells the parent what happened: 0 means the call ended the child, while 4 and 5
// can be reached only after the call returned.
TEST_F(SystemHelpersTest, SecondHolderOfTheLockEndsSilentlyWithCodeZero) {
  const std::string runtime = platform::ToUtf8(TempFolder()) + "run";
  ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
  const char* oldRuntime = getenv("XDG_RUNTIME_DIR");
  // The value is copied before setenv, which may invalidate the pointer from getenv. Afterwards
  // oldRuntime is only tested for null, to choose between restoring and unsetting the variable.
  const std::string saved = oldRuntime ? oldRuntime : "";
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  const TString name = u"QuillomarLockTest";
  // The pipe sets the order: the parent blocks in read until the holder has returned from
  // EnsureSingleInstance, so the second child cannot race it for the lock.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    platform::test::ThrowOnEndProcess(false);
    EnsureSingleInstance(name);
    char c = 1;
    (void)!write(ready[1], &c, 1);
    pause();
    _exit(3);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  const pid_t second = fork();
  if (second == 0) {
    platform::test::ThrowOnEndProcess(false);
    EnsureSingleInstance(name);
    _exit(4);  // reached only when the lock was free
  }
  int status = 0;
  ASSERT_EQ(waitpid(second, &status, 0), second);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  kill(holder, SIGKILL);
  // Waiting here ensures that the killed holder has really ended before the third child tries the
  // lock.
  waitpid(holder, &status, 0);
  // Once the holder is gone the lock is free again.
  const pid_t third = fork();
  if (third == 0) {
    platform::test::ThrowOnEndProcess(false);
    EnsureSingleInstance(name);
    _exit(5);
  }
  ASSERT_EQ(waitpid(third, &status, 0), third);
  EXPECT_EQ(WEXITSTATUS(status), 5);
  close(ready[0]);
  close(ready[1]);
  if (oldRuntime) {
    setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
  } else {
    unsetenv("XDG_RUNTIME_DIR");
  }
}

TEST_F(SystemHelpersTest, InputModesAndFlush) {
  UsePolledInput();
  EXPECT_EQ(PolledInputMode, 1);
  EXPECT_TRUE(platform::PolledInput());
  UseEventInput();
  EXPECT_EQ(PolledInputMode, 0);
  EXPECT_EQ(platform::QueuedEventCount(), 0);
  // Key, character and mouse state are all filled first, so the zeros checked after FlushInput
  // come from the flush and not from an idle start.
  KeyDownEventOwn(65);
  QueueCharOwn('x');
  Game->Mouse->b1 = 1;
  Game->Mouse->h1 = 1;
  Game->Mouse->CalcButtonTotals();
  FlushInput();
  EXPECT_EQ(KeyHits[65] + KeysDown[65], 0);
  EXPECT_EQ(GetCharOwn(), 0);
  EXPECT_EQ(Game->Mouse->mb + Game->Mouse->mh, 0);
}

TEST_F(SystemHelpersTest, CursorAndWindowRecords) {
  OpenTestDisplay();
  const int window = platform::OwnWindowHandle();
  ASSERT_NE(window, 0);
  const auto rect = GetWindowRectObject(window);
  const auto info = GetWindowInfoObject(window);
  EXPECT_EQ(info->cbSize, 60u);
  EXPECT_EQ(rect->L, platform::WindowOuterRect().Left);
  EXPECT_EQ(info->cl, platform::WindowClientRect().Left);
  EXPECT_EQ(IsWindowActive(window), 1);
  EXPECT_NE(GetCursorPoint(), nullptr);
  EXPECT_EQ(GetWindowRectObject(window + 1)->R, 0);  // not our window: a zero record
}

}  // namespace
