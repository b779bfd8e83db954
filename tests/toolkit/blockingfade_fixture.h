// Shared by the tests of the blocking fades and the splash pictures: a game
// fixture with a small display (the logical screen matches it, so frames are
// cheap and not paced), polled input as the splashes use it, and a fade that records each
// frame it draws and may inject input from inside its loop.
#pragma once

#include <functional>
#include <vector>

#include "core/keys.h"
#include "core/systemhelpers.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/system.h"
#include "support/screenfixture.h"
#include "toolkit/fade.h"

namespace testsupport {

class TRecordingFade : public TFade {
 public:
  struct TFrame {
    float Elapsed, Ratio, BackgroundAlpha, BackgroundX;
    int Out;
  };
  std::vector<TFrame> Frames;
  // Called before each frame is drawn, with the number of frames drawn so far.
  std::function<void(int)> BeforeFrame;

  int Draw() override {
    if (BeforeFrame) BeforeFrame(int(Frames.size()));
    Frames.push_back({Elapsed, Ratio, BackgroundAlpha, BackgroundX, Out});
    return TFade::Draw();
  }
};

class TBlockingFadeTest : public TScreenTest {
 protected:
  static constexpr int W = 160, H = 120;

  void SetUp() override {
    TScreenTest::SetUp();
    OpenTestDisplay(W, H);
    ScreenWidth = W;
    ScreenHeight = H;
    PolledInputMode = 0;
    // Presents without waiting for the vertical blank, which the software
    // renderer would otherwise pace in real time.
    FlipSync = 0;
  }
  void TearDown() override {
    UseEventInput();
    FlipSync = 1;
    ScreenWidth = 800;
    ScreenHeight = 600;
    TScreenTest::TearDown();
  }

  static void InjectClick() { platform::InjectEvent({platform::TEventKind::MouseDown, 1, 0, 0}); }
  static void InjectKey(int code) { platform::InjectEvent({platform::TEventKind::KeyDown, code, 0, 0}); }
  static int Now() { return platform::Millis(); }
};

}  // namespace testsupport
