// The blocking fade of the grabbed screen: what the back buffer showed fades
// out to black or in from black over its length on the millisecond clock, in
// place whatever the automatic image handles are; a key or click ends it
// early with the caller's input mode back and input flushed; the channel's
// volume follows the picture.
#include <gtest/gtest.h>

#include <cstdlib>

#include "blockingfade_fixture.h"
#include "toolkit/drawing.h"

namespace {

using testsupport::TRecordingFade;

// Draws a scene, lets FadeGrabbedScreen take it from the back buffer and checks the pixels during
// and after the fade. The scene is red on the left and blue on the right, so a picture that is
// moved or mirrored shows at the two sample points near opposite corners.
class FadeGrabbedScreenTest : public testsupport::TBlockingFadeTest {
 protected:
  static constexpr uint32_t RED = 0xFFFF0000u, BLUE = 0xFF0000FFu, BLACK = 0xFF000000u;

  void SetUp() override {
    TBlockingFadeTest::SetUp();
    // The half faded picture is compared with its colour times the ratio, which holds only over
    // black.
    platform::SetClearColour(0, 0, 0);
  }
  void TearDown() override {
    // The setting is global and one test turns it on, so it is put back here even when that test
    // fails.
    platform::SetAutoCentreHandles(false);
    TBlockingFadeTest::TearDown();
  }

  // The screen as a game leaves it before the fade: red left, blue right.
  static void DrawScene() {
    platform::SetColour(255, 0, 0);
    platform::FillRect(0, 0, W / 2, H);
    platform::SetColour(0, 0, 255);
    platform::FillRect(W / 2, 0, W / 2, H);
    // White again, so that the blue of the last rectangle does not tint what is drawn next.
    platform::SetColour(255, 255, 255);
  }
  static int Red(uint32_t argb) { return int((argb >> 16) & 255); }
  static int Blue(uint32_t argb) { return int(argb & 255); }
};

TEST_F(FadeGrabbedScreenTest, TheScreenFadesOutToBlackOrInFromBlackOverItsLength) {
  struct Case {
    const char* what;
    int fadeOut;
    bool autoCentre;
  } cases[] = {
      {"out", 1, false},
      {"in", 0, false},
      {"out, with centred handles as the game loads its pictures", 1, true},
      {"in, with centred handles", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before the fade makes its picture. A picture with a centred handle drawn at 0, 0 would
    // sit half its size up and to the left, and the sample points would miss their colours.
    platform::SetAutoCentreHandles(c.autoCentre);
    DrawScene();
    TRecordingFade fade;
    uint32_t firstLeft = 0, firstRight = 0;
    int mismatches = 0;
    fade.BeforeFrame = [&](int n) {
      // Before frame 0 there is no recorded ratio to compare with.
      if (n == 0) return;
      // The back buffer holds the frame before, drawn at its ratio.
      const uint32_t left = Pixel(10, 10), right = Pixel(W - 10, H - 10);
      // This is the look at frame 0, which must show the full scene when fading out and plain
      // black when fading in.
      if (n == 1) {
        firstLeft = left;
        firstRight = right;
      }
      const float ratio = fade.Frames.back().Ratio;
      // The expected channel is 255 times the ratio, rounded: a ratio of 0.5 gives 128, and 126 to
      // 130 passes. The slack covers rounding in the blend.
      if (std::abs(Red(left) - int(255 * ratio + 0.5f)) > 2 || std::abs(Blue(right) - int(255 * ratio + 0.5f)) > 2)
        ++mismatches;
    };
    const int start = Now();
    EXPECT_EQ(FadeGrabbedScreen(fade, 100, c.fadeOut, nullptr), 1);
    EXPECT_GT(Now() - start, 100);
    ASSERT_GE(fade.Frames.size(), 3u);
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(firstLeft, c.fadeOut ? RED : BLACK);
    EXPECT_EQ(firstRight, c.fadeOut ? BLUE : BLACK);
    // The last frame stays in the back buffer after the call, so the end of the fade can be read
    // here.
    EXPECT_EQ(Pixel(10, 10), c.fadeOut ? BLACK : RED);
    EXPECT_EQ(Pixel(W - 10, H - 10), c.fadeOut ? BLACK : BLUE);
    EXPECT_EQ(platform::GetBlendMode(), platform::BLEND_SOLID);
    EXPECT_FLOAT_EQ(platform::GetAlpha(), 1.0f);
  }
}

TEST_F(FadeGrabbedScreenTest, TheLongFormFadesTheSameWay) {
  DrawScene();
  const int start = Now();
  // Fading in comes first because it leaves the scene on the screen for the second call to grab.
  // After a fade out there would be only black.
  EXPECT_EQ(FadeGrabbedScreen(60, 0, nullptr), 1);
  EXPECT_GT(Now() - start, 60);
  EXPECT_EQ(Pixel(10, 10), RED);
  EXPECT_EQ(FadeGrabbedScreen(60, 1, nullptr), 1);
  EXPECT_EQ(Pixel(10, 10), BLACK);
}

TEST_F(FadeGrabbedScreenTest, AKeyOrAClickEndsItEarlyAndTheInputModeComesBack) {
  struct Case {
    const char* what;
    bool click;
    int polledBefore;
  } cases[] = {
      {"a click, event input before", true, 0},
      {"a key, event input before", false, 0},
      {"a click, polled input before", true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.polledBefore)
      UsePolledInput();
    else
      UseEventInput();
    DrawScene();
    TRecordingFade fade;
    // Starts at a value that is no input mode, so a callback that never ran would fail the check
    // for 1 below.
    int polledDuring = -1;
    fade.BeforeFrame = [&](int n) {
      polledDuring = PolledInputMode;
      if (n == 2) {
        if (c.click)
          InjectClick();
        else
          InjectKey(65);
        // A second input beside the one that ends the fade: the abort test may take the first, and
        // this one is left for the flush.
        InjectKey(66);
      }
    };
    EXPECT_EQ(FadeGrabbedScreen(fade, 1000, 1, nullptr), -1);
    EXPECT_EQ(fade.Frames.size(), 3u);
    EXPECT_EQ(polledDuring, 1);
    // The fade polls for input while it runs, whatever the caller used, and must hand back the
    // caller's mode on an abort too.
    EXPECT_EQ(PolledInputMode, c.polledBefore);
    // The hit counts below are read in polled mode, also in the cases that came back in event
    // mode.
    UsePolledInput();
    EXPECT_EQ(platform::PolledKeyHits(65) + platform::PolledKeyHits(66) + MouseHitCount(), 0);
    EXPECT_EQ(platform::GetBlendMode(), platform::BLEND_SOLID);
  }
}

TEST_F(FadeGrabbedScreenTest, TheChannelVolumeFollowsThePictureAtTheSoundSetting) {
  auto channel = platform::NewChannel();
  Game->SoundVolume = 50;
  for (int out : {1, 0}) {
    SCOPED_TRACE(out);
    // Drawn anew in each pass, since the fade out leaves a black screen.
    DrawScene();
    TRecordingFade fade;
    int mismatches = 0;
    fade.BeforeFrame = [&](int n) {
      // The last recorded ratio belongs to the frame that set this volume; the setting of 50 makes
      // the factor 0.5.
      if (n > 0 && std::abs(channel->Volume() - fade.Frames.back().Ratio * 0.5f) > 1e-6f) ++mismatches;
    };
    EXPECT_EQ(FadeGrabbedScreen(fade, 40, out, channel), 1);
    EXPECT_EQ(mismatches, 0);
    // Fading out ends silent; fading in ends at the sound setting and not at full volume.
    EXPECT_FLOAT_EQ(channel->Volume(), out ? 0.0f : 0.5f);
  }
}

}  // namespace
