// Shared helpers for headless tests of every layer.
//
// THeadlessTest is a GoogleTest fixture that starts the platform layer
// headless (SDL dummy video, software renderer, OpenAL loopback device when
// audio is selected), with:
//   - a manual clock starting at 1000 ms (Millis moves only by AdvanceClock
//     and SleepMs),
//   - a fresh temporary folder, also used as the common application data
//     folder (TempFolder(), ending in "/"; removed after the test),
//   - the window counted as focused,
//   - EndProcess throwing platform::test::TProcessEnd instead of exiting,
//   - audio on OpenAL Soft's loopback device once a driver is selected: sound
//     time advances only through platform::test::RenderAudio.
// Each test starts with the default drawing state, no display open, no
// queued events and polled input off.
//
// Helpers: OpenTestDisplay opens a window of the given size; Pixel reads
// one back-buffer pixel (0xAARRGGBB, alpha 255); WriteFile and TempPath make
// files under the temporary folder; FatalText runs code that may end in a
// fatal report and gives the report's text.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/string.h"
#include "platform/testing.h"

namespace testsupport {

class THeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens a window w x h (logical resolution = w x h); fails the test if not.
  void OpenTestDisplay(int w = 800, int h = 600);
  static uint32_t Pixel(int x, int y);

  TString TempFolder() const { return m_temp; }
  TString TempPath(const std::string& relative) const;
  // Writes bytes to TempFolder() + relative (parent folders created).
  TString WriteFile(const std::string& relative, const std::string& bytes) const;

 private:
  TString m_temp;
};

// Starts the layer headless once per process (called by the fixture; other
// fixtures may call it directly).
void StartHeadlessPlatform();
// A new private temporary folder ending in "/".
TString MakeTempFolder();
void RemoveTree(const TString& folder);

// The build's Data folder: QUILLOMAR_DATA (set by the suites' entry), else
// "Data" in the current folder.
std::filesystem::path DataFolder();

// The environment of a child run of the real program: the test's own, with
// the data home, the runtime folder and the headless drivers set. An empty
// runtime folder leaves XDG_RUNTIME_DIR unset; a display makes the program
// show its windows and boxes there, on SDL's x11 driver.
std::vector<std::string> ProgramEnvironment(const std::filesystem::path& dataHome, const std::filesystem::path& runtime,
                                            const std::string& display = "");

// Queues one input event as the event pump would deliver it.
void Inject(platform::TEventKind kind, int data, int x = 0, int y = 0);

// The fatal report's text, or "" when f ended normally; a fatal end must
// carry the fatal exit code 1.
template <class F>
TString FatalText(F f) {
  platform::test::ClearLastMessageBox();
  try {
    f();
  } catch (const platform::test::TProcessEnd& e) {
    EXPECT_EQ(e.Code, 1);
    return platform::test::LastMessageBoxText();
  }
  return TString();
}

}  // namespace testsupport
