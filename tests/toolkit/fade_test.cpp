// The blocking picture fade: its ratio over the millisecond clock in both
// directions, the hold, aborting by input (with and without the flush and the
// drawing reset), the background's motion and fade, the channel volume and
// the centred picture.
#include "toolkit/fade.h"

#include <gtest/gtest.h>

#include "blockingfade_fixture.h"
#include "core/errors.h"

namespace {

using testsupport::TRecordingFade;

// Runs the blocking fade with a recorder in place of a viewer. TRecordingFade calls BeforeFrame
// with the frame's number, counted from 0, before that frame is recorded, and keeps the ratio,
// elapsed time and background alpha of each frame in Frames. Tests inject input or look at the
// previous frame from that callback, as FadeDo and WaitForTime do not return until the fade is
// over.
class FadeTest : public testsupport::TBlockingFadeTest {
 protected:
  void SetUp() override {
    TBlockingFadeTest::SetUp();
    picture = LoadImageSafe(WritePicture("pic.png", 40, 20, 0xFFFF0000), 0);
    UsePolledInput();
  }
  std::shared_ptr<platform::TImage> picture;
  TRecordingFade fade;
};

TEST_F(FadeTest, FadesInAndOutOverItsLengthOnTheClock) {
  for (int out : {0, 1}) {
    SCOPED_TRACE(out);
    // Both directions share one fade object, so the frames of the first pass must go before the
    // second is judged.
    fade.Frames.clear();
    fade.Init(100, picture, nullptr);
    const int start = Now();
    // A result of 1 means that the fade ran its full length; an abort gives -1.
    EXPECT_EQ(fade.FadeDo(out), 1);
    EXPECT_GT(Now() - start, 100);
    ASSERT_GE(fade.Frames.size(), 3u);
    EXPECT_FLOAT_EQ(fade.Frames.front().Ratio, out ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(fade.Frames.back().Ratio, out ? 0.0f : 1.0f);
    for (size_t i = 1; i < fade.Frames.size(); ++i) {
      // The ratio may stand still between two frames but must not turn back.
      const float step = fade.Frames[i].Ratio - fade.Frames[i - 1].Ratio;
      EXPECT_TRUE(out ? step <= 0 : step >= 0) << i;
    }
  }
  // The loop ends with the drawing state reset.
  EXPECT_EQ(platform::GetBlendMode(), platform::BLEND_SOLID);
  EXPECT_FLOAT_EQ(platform::GetAlpha(), 1.0f);
}

TEST_F(FadeTest, AClickInTheFirstFrameAbortsWithInputFlushedAndDrawingReset) {
  fade.Init(1000, picture, nullptr);
  fade.BeforeFrame = [](int n) {
    // Frame 0 comes after the flush at the start of the fade, so this input survives to abort it.
    // The frame under way is still recorded, hence one entry.
    if (n == 0) {
      InjectClick();
      InjectKey(65);
      InjectKey(66);
    }
  };
  EXPECT_EQ(fade.FadeDo(1), -1);
  EXPECT_EQ(fade.Frames.size(), 1u);
  // Several inputs are injected because the abort test may use one up; the rest can be gone only
  // through the flush at the end.
  EXPECT_EQ(platform::PolledKeyHits(65) + platform::PolledKeyHits(66) + MouseHitCount(), 0);
  EXPECT_EQ(platform::GetBlendMode(), platform::BLEND_SOLID);
  EXPECT_FLOAT_EQ(platform::GetAlpha(), 1.0f);
  int r, g, b;
  platform::GetColour(r, g, b);
  // The sum reaches 765 only if all three channels are 255.
  EXPECT_EQ(r + g + b, 3 * 255);
}

TEST_F(FadeTest, InputBeforeTheFadeIsFlushedAndDoesNotAbortIt) {
  fade.Init(20, picture, nullptr);
  InjectKey(65);
  InjectClick();
  EXPECT_EQ(fade.FadeDo(0), 1);
}

TEST_F(FadeTest, HoldsThePictureAndLeavesInputToTheCallerWhenAborted) {
  fade.Init(100, picture, nullptr);
  const int start = Now();
  EXPECT_EQ(fade.WaitForTime(50), 0);
  EXPECT_GT(Now() - start, 50);
  // Out is -1 for a hold, apart from the 0 and 1 of the two fade directions, and the ratio stays
  // at 1.
  EXPECT_EQ(fade.Out, -1);
  for (const auto& f : fade.Frames) EXPECT_FLOAT_EQ(f.Ratio, 1.0f);

  fade.Frames.clear();
  fade.BeforeFrame = [](int n) {
    // Counting starts at 0, so input in frame 2 makes three recorded frames.
    if (n == 2) {
      InjectKey(65);
      InjectKey(66);
    }
  };
  EXPECT_EQ(fade.WaitForTime(1000), -1);
  EXPECT_EQ(fade.Frames.size(), 3u);
  // The abort test took one key; the other is still there, and the drawing
  // state is the fade's own.
  EXPECT_EQ(platform::PolledKeyHits(65) + platform::PolledKeyHits(66), 1);
  EXPECT_EQ(platform::GetBlendMode(), platform::BLEND_ALPHA);
}

TEST_F(FadeTest, BackgroundStaysOpaqueUntilItsOwnFadeTimeBeforeTheEnd) {
  auto bg = LoadImageSafe(WritePicture("bg.png", 64, 64, 0xFF00FF00), 0);
  fade.Background = bg;
  fade.BackgroundXSpeed = 20;
  fade.BackgroundFadeTime = 500;
  // The background starts to fade at 1500 - 500 = 1000 ms. At 1250 ms it has (1500 - 1250) / 500 =
  // 0.5 left.
  fade.Init(1500, picture, nullptr);
  EXPECT_EQ(fade.FadeDo(1), 1);
  for (const auto& f : fade.Frames) {
    if (f.Elapsed < 1000) {
      EXPECT_GE(f.BackgroundAlpha, 1.0f) << f.Elapsed;
    } else if (f.Elapsed == 1250) {
      EXPECT_NEAR(f.BackgroundAlpha, 0.5f, 1e-4);
    }
  }
  EXPECT_NEAR(fade.Frames.back().BackgroundAlpha, 0.0f, 1e-2);
  // 20 pixels a second.
  EXPECT_NEAR(fade.BackgroundX, 20.0f * fade.Elapsed / 1000, 0.05);

  fade.Frames.clear();
  fade.BackgroundX = 0;
  fade.Init(1000, picture, nullptr);
  EXPECT_EQ(fade.FadeDo(0), 1);
  // Fading in, the background rises over its own 500 ms and then stays full: 0.5 at 250 ms, 1 from
  // 500 ms on, while the picture takes the whole 1000 ms.
  for (const auto& f : fade.Frames) EXPECT_NEAR(f.BackgroundAlpha, std::min(1.0f, f.Elapsed / 500), 1e-4);
}

TEST_F(FadeTest, ChannelVolumeFollowsThePictureAtTheSoundSetting) {
  auto channel = platform::NewChannel();
  Game->SoundVolume = 50;
  fade.Init(40, picture, channel);
  fade.BeforeFrame = [&](int n) {
    // Frame 0 has no frame before it to compare with. From then on the last entry in Frames is the
    // one that set the volume: at ratio 0.5 and a sound setting of 50 it is 0.25.
    if (n > 0) {
      EXPECT_NEAR(channel->Volume(), fade.Frames.back().Ratio * 0.5f, 1e-6);
    }
  };
  EXPECT_EQ(fade.FadeDo(0), 1);
  EXPECT_FLOAT_EQ(channel->Volume(), 0.5f);
  fade.Zero();
  EXPECT_FLOAT_EQ(channel->Volume(), 0.0f);
}

TEST_F(FadeTest, PictureIsCentredAndDrawnAtItsRatio) {
  struct Case {
    int w, h, x, y;
  };
  // Odd differences round down: a width of 41 on the 160 pixel screen gives 59.5 and so 59. A
  // picture wider than the screen starts left of it, (160 - 200) / 2 = -20.
  for (const Case& c : {Case{40, 20, 60, 50}, Case{41, 21, 59, 49}, Case{200, 10, -20, 55}}) {
    fade.Init(0, LoadImageSafe(WritePicture("c.png", c.w, c.h, 0xFFFF0000), 0), nullptr);
    fade.CentreImage();
    EXPECT_EQ(fade.X, c.x) << c.w;
    EXPECT_EQ(fade.Y, c.y) << c.h;
  }
  fade.Init(0, picture, nullptr);
  fade.CentreImage();
  platform::SetClearColour(0, 0, 255);
  fade.Full();
  EXPECT_EQ(Pixel(W / 2, H / 2), 0xFFFF0000u);
  // This corner lies outside the picture and shows the clear colour.
  EXPECT_EQ(Pixel(5, 5), 0xFF0000FFu);
  fade.Zero();
  EXPECT_EQ(Pixel(W / 2, H / 2), 0xFF0000FFu);
}

// A length of 0 must still give at least one frame, and that one at the end ratio.
TEST_F(FadeTest, AFadeWithoutLengthEndsAtOnceAtItsEnd) {
  fade.Init(0, picture, nullptr);
  EXPECT_EQ(fade.FadeDo(1), 1);
  ASSERT_FALSE(fade.Frames.empty());
  EXPECT_FLOAT_EQ(fade.Frames.back().Ratio, 0.0f);
}

}  // namespace
