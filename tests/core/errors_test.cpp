// Error reports: the error log's format, fatal ends with exit code 1, the
// input mode around a report, the press-any-key box and what ends it, and
// the loading wrappers.
#include "core/errors.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "applicationfixture.h"
#include "core/keys.h"
#include "core/systemhelpers.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/system.h"

namespace {

class ErrorsTest : public TApplicationTest {
 protected:
  void SetUp() override {
    TApplicationTest::SetUp();
    ErrorLogFolder = TempFolder();
    platform::test::FixDateTime(2012, 3, 5, 13, 4, 9);
  }
  TString Log() const { return TempFolder() + u"ErrorLog.txt"; }
  static std::string Entry(const std::string& message) {
    return std::string(57, '-') + "\r\nDate: 05 Mar 2012   Time: 13:04:09\r\n" + message + "\r\n";
  }
};

TEST_F(ErrorsTest, LogAppendsThreeLinesPerReport) {
  WriteErrorLog(u"first");
  WriteErrorLog(u"line one\nline two");
  EXPECT_EQ(ReadBytes(Log()), Entry("first") + Entry("line one\nline two"));
}

TEST_F(ErrorsTest, LogWritesEightBitText) {
  WriteErrorLog(u"caf\u00e9 \u20ac");
  EXPECT_EQ(ReadBytes(Log()), Entry("caf\xe9 \xac"));
}

TEST_F(ErrorsTest, UnwritableLogIsSkipped) {
  ErrorLogFolder = TempFolder() + u"no/such/folder/";
  EXPECT_EQ(WriteErrorLog(u"lost"), 0);
  EXPECT_EQ(ReportError(u"still shown", 0), 0);
  EXPECT_EQ(platform::test::LastMessageBoxText(), u"still shown");
}

TEST_F(ErrorsTest, NonFatalReportRestoresTheCallersInputMode) {
  UseEventInput();
  EXPECT_EQ(ReportError(u"event caller", 0), 0);
  EXPECT_EQ(PolledInputMode, 0);
  EXPECT_FALSE(platform::PolledInput());
  UsePolledInput();
  EXPECT_EQ(ReportError(u"polled caller", 0), 0);
  EXPECT_EQ(PolledInputMode, 1);
  EXPECT_TRUE(platform::PolledInput());
  UseEventInput();
  EXPECT_EQ(ReadBytes(Log()), Entry("event caller") + Entry("polled caller"));
}

TEST_F(ErrorsTest, HeadlessReportsNeverWaitForAKey) {
  // With the game's box selected and a display open, a headless run still
  // reports on standard error instead of waiting for a player.
  OpenTestDisplay();
  ErrorsInGameBox = 1;
  EXPECT_EQ(ReportError(u"in the box", 0), 0);
  EXPECT_EQ(platform::test::LastMessageBoxText(), u"in the box");
}

TEST_F(ErrorsTest, FatalReportsEndWithCodeOneAfterLogging) {
  struct {
    std::function<void()> load;
    TString message;
  } cases[] = {
      {[] { ReportError(u"plain fatal", 1); }, u"plain fatal"},
      {[this] { LoadImageSafe(TempFolder() + u"none.png", -1); },
       u"Error loading bitmap " + TempFolder() + u"none.png"},
      {[this] { LoadAnimImageSafe(TempFolder() + u"s.png", 8, 8, 0, 2, -1); },
       u"Error loading anim bitmap " + TempFolder() + u"s.png"},
      {[this] { ReadFileSafe(TempFolder() + u"none.txt"); }, u"Error loading file " + TempFolder() + u"none.txt"},
      {[this] { LoadSoundSafe(TempFolder() + u"none.wav", 0); }, u"Error loading sample " + TempFolder() + u"none.wav"},
  };
  std::string expected;
  for (const auto& c : cases) {
    try {
      c.load();
      ADD_FAILURE() << "no fatal report for " << platform::ToUtf8(c.message);
    } catch (const platform::test::TProcessEnd& e) {
      EXPECT_EQ(e.Code, 1);
    }
    EXPECT_EQ(platform::test::LastMessageBoxText(), c.message);
    expected += Entry(platform::ToBytes(c.message));
  }
  EXPECT_EQ(ReadBytes(Log()), expected);
}

TEST_F(ErrorsTest, PressAnyKeyBoxDrawsUntilAKeyIsHit) {
  OpenTestDisplay();
  platform::SetClearColour(255, 255, 255);
  platform::Clear();
  UsePolledInput();
  // The box flushes the input when it opens, so the key comes while it waits.
  std::atomic<bool> closed{false};
  std::thread player([&] {
    while (!closed) {
      platform::test::PushKey(4, 'a', true);  // the A key
      platform::test::PushKey(4, 'a', false);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  ShowPressAnyKeyBox(u"A message", 600, 100);
  closed = true;
  player.join();
  UseEventInput();
  // The box at (100, 250), its shadow 4 pixels lower right, its outline.
  EXPECT_EQ(Pixel(105, 300), platform::PixelArgb(255, 150, 150, 150));
  EXPECT_EQ(Pixel(702, 352), platform::PixelArgb(255, 0, 0, 0));
  EXPECT_EQ(Pixel(100, 250), platform::PixelArgb(255, 220, 220, 200));
  EXPECT_EQ(Pixel(50, 50), platform::PixelArgb(255, 255, 255, 255));  // the screen is not cleared
}

// A window close or terminate request while the box waits ends it as a key
// would, and stays pending for the main loop (or the fatal end after the
// box). The requests keep coming until the box ends; a key ends it after 5 s
// only so that a box that ignores them fails the test instead of hanging it.
TEST_F(ErrorsTest, PressAnyKeyBoxEndsOnACloseOrTerminateRequest) {
  OpenTestDisplay();
  struct {
    const char* request;
    std::function<void()> send;
  } cases[] = {
      {"window close", [] { platform::test::PushWindowClose(); }},
      {"quit", [] { platform::test::PushQuit(); }},
      {"terminate signal", [] { raise(SIGTERM); }},
  };
  platform::CatchTerminateSignals();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    UsePolledInput();
    std::atomic<bool> closed{false}, keyNeeded{false};
    std::thread requester([&] {
      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (!closed && std::chrono::steady_clock::now() < giveUp) {
        c.send();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      while (!closed) {
        keyNeeded = true;
        platform::test::PushKey(4, 'a', true);
        platform::test::PushKey(4, 'a', false);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
    ShowPressAnyKeyBox(u"A message", 600, 100);
    closed = true;
    requester.join();
    UseEventInput();
    EXPECT_FALSE(keyNeeded);
    EXPECT_TRUE(platform::CloseRequestPending());
    EXPECT_TRUE(platform::TakeCloseRequest());
  }
  signal(SIGTERM, SIG_DFL);
  signal(SIGINT, SIG_DFL);
}

}  // namespace
