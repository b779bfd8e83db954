// The screen fade: its length in ticks from milliseconds and Delta, the
// first fade winning, any key or click ending it, fades switched off, the
// channel volumes that follow it, the veil and the blank frame it leaves.
#include "core/gamefade.h"

#include <gtest/gtest.h>

#include "core/gamechannel.h"
#include "platform/audio.h"
#include "platform/draw.h"
#include "platform/testing.h"
#include "support/screenfixture.h"

namespace {

using testsupport::TScreenTest;

// The tests drive a fade by hand: Init starts it, one Manage call is one tick, and Finish can end
// it early. Manage answers 0 while the fade runs or is idle, 1 on the tick that completes it and
// -1 when input cuts it short. Ratio is the brightness, from 0 for dark to 1 for fully visible.
class GameFadeTest : public TScreenTest {};

// Counts the calls a fade makes to the current screen when it ends, separately for each direction.
class RecordingScreen : public TScreen {
 public:
  int PostFadeOut() override {
    ++fadedOut;
    return 1;
  }
  int PostFadeIn() override {
    ++fadedIn;
    return 1;
  }
  int fadedOut = 0, fadedIn = 0;
};

TEST_F(GameFadeTest, RunsItsLengthInTicksScaledByDelta) {
  struct Case {
    float ms, delta;
    int ticks;
  };
  // Length is the time divided by 5, with the fraction dropped: 500 ms gives 100 and 12 ms gives
  // 2. A tick advances the counter by Delta, so at 0.5 the same length takes 200 calls.
  for (Case c : {Case{500, 1.0f, 100}, Case{500, 0.5f, 200}, Case{100, 1.0f, 20}, Case{12, 1.0f, 2}}) {
    SCOPED_TRACE(c.ms);
    TGameFade fade;
    // Cleared first, so that the 1 checked below can only come from Init.
    Game->FadeMusic = 0;
    Delta = c.delta;
    ASSERT_EQ(fade.Init(c.ms, 1, nullptr, 1, 0, nullptr), 1);
    EXPECT_EQ(fade.Length, int(c.ms / 5));
    EXPECT_EQ(fade.Ratio, 1.0f);
    EXPECT_EQ(Game->FadeMusic, 1);
    int ticks = 0, result = 0;
    // The limit keeps a fade that never ends from hanging the test.
    while ((result = fade.Manage()) == 0 && ticks < 1000) {
      ++ticks;
      if (ticks == c.ticks / 2) {
        EXPECT_NEAR(fade.Ratio, 0.5f, 1e-4f);
      }
    }
    EXPECT_EQ(result, 1);
    // The call that completes the fade leaves the loop before being counted, hence the extra one:
    // 99 + 1 = 100.
    EXPECT_EQ(ticks + 1, c.ticks);
    EXPECT_EQ(fade.Active, 0);
    EXPECT_EQ(fade.Ratio, 0.0f);
    // GetDone reports the end once and clears it, so a second question gets 0.
    EXPECT_EQ(fade.GetDone(), 1);
    EXPECT_EQ(fade.GetDone(), 0);
    EXPECT_EQ(fade.Manage(), 0);
  }
}

TEST_F(GameFadeTest, SecondRequestDuringAFadeIsIgnored) {
  TGameFade fade;
  ASSERT_EQ(fade.Init(500, 1, nullptr, 1, 0, nullptr), 1);
  fade.Manage();
  EXPECT_EQ(fade.Init(1000, 0, nullptr, 0, 0, nullptr), 0);
  // Had the second request been taken, Length would be 1000 / 5 = 200 and the counter would be
  // back at its start.
  EXPECT_EQ(fade.Length, 100);
  EXPECT_EQ(fade.Out, 1);
  EXPECT_EQ(fade.AllowAnim, 1);
  EXPECT_EQ(fade.Counter, 1.0f);
}

TEST_F(GameFadeTest, AnyKeyOrClickEndsItAtOnce) {
  auto screen = std::make_shared<RecordingScreen>();
  // The fade reaches the screen through Game, so it has to be set before the fade ends.
  Game->CurrentTScreen = screen;
  for (bool click : {false, true}) {
    for (int out : {1, 0}) {
      SCOPED_TRACE(testing::Message() << "click " << click << " out " << out);
      TGameFade fade;
      fade.Init(500, out, nullptr, 1, 0, nullptr);
      fade.Manage();
      fade.Manage();
      if (click) {
        Pointer(10, 10, true);
      } else {
        HitKey('A');
      }
      EXPECT_EQ(fade.Manage(), -1);
      EXPECT_EQ(fade.Active, 0);
      EXPECT_EQ(fade.GetDone(), 1);
      // An abort jumps to the final brightness: dark after fading out, fully visible after fading
      // in.
      EXPECT_EQ(fade.Ratio, out ? 0.0f : 1.0f);
      EXPECT_EQ(fade.FadeInAborted, out ? 0 : 1);
      if (!out) {
        // A click has no key code and is recorded as -1. The counter kept below is 2 because two
        // ticks ran before the input.
        EXPECT_EQ(fade.AbortKey, click ? -1 : 'A');
        EXPECT_EQ(fade.FadeCounterBeforeAbort, 2.0f);
      }
      // Finishing flushes the input: nothing reaches the next screen.
      EXPECT_EQ(KeyHits[int('A')], 0);
      EXPECT_EQ(Game->Mouse->mh, 0);
    }
  }
  // Each direction ends twice, once by key and once by click, and an aborted fade still notifies
  // the screen.
  EXPECT_EQ(screen->fadedOut, 2);
  EXPECT_EQ(screen->fadedIn, 2);
}

TEST_F(GameFadeTest, KeyHeldFromBeforeTheFadeDoesNotEndIt) {
  TGameFade fade;
  HitKey('A');
  fade.Init(500, 1, nullptr, 1, 0, nullptr);  // Init flushes what came before
  // Without the flush in Init, the old key hit would make this first tick answer -1.
  EXPECT_EQ(fade.Manage(), 0);
  EXPECT_EQ(fade.Active, 1);
}

TEST_F(GameFadeTest, FadesSwitchedOffEndAtInit) {
  struct Case {
    int fadeSetting, noFade;
  };
  for (Case c : {Case{0, 0}, Case{1, 1}}) {
    TGameFade fade;
    Game->Fade = c.fadeSetting;
    Game->NoFade = c.noFade;
    // Init still answers 1 and GetDone still reports an end, so a caller waiting for the fade goes
    // on as usual.
    EXPECT_EQ(fade.Init(500, 1, nullptr, 1, 0, nullptr), 1);
    EXPECT_EQ(fade.Active, 0);
    EXPECT_EQ(fade.GetDone(), 1);
    // NoFade skips a single fade and is then cleared, unlike the lasting Fade setting.
    EXPECT_EQ(Game->NoFade, 0);
  }
}

TEST_F(GameFadeTest, StartTicksStartPartWay) {
  TGameFade fade;
  // 25 of 100 ticks count as already done, so a fade in begins at a quarter of the brightness.
  fade.Init(500, 0, nullptr, 0, 25, nullptr);
  EXPECT_FLOAT_EQ(fade.Ratio, 0.25f);
  // The first fade is still running, so this request is ignored and Ratio stays at 0.25; a fade
  // out from its start would give 1.
  fade.Init(500, 1, nullptr, 0, 0, nullptr);
  EXPECT_FLOAT_EQ(fade.Ratio, 0.25f);
}

TEST_F(GameFadeTest, ChannelsFollowTheScreen) {
  Game->MusicVolume = 80;
  Game->SoundVolume = 50;
  Game->SpeechVolume = 40;
  Game->SpeechChannel = platform::NewChannel();
  Game->Channels = TChannelArray::Create(4);
  auto music = platform::NewChannel();
  std::shared_ptr<TGameChannel> effect = Game->Channels->ChannelByIndex(2);
  TGameFade fade;
  fade.Init(500, 1, music, 1, 0, effect);
  // 25 of 100 ticks of a fade out leave a Ratio of 0.75, which multiplies each channel's own
  // setting: 0.75 * 0.5 = 0.375 for the effect and 0.75 * 0.4 = 0.3 for speech.
  for (int i = 0; i < 25; ++i) fade.Manage();
  EXPECT_NEAR(music->Volume(), 0.75f * float(Game->GetMusicVolume()) / 100.0f, 1e-4f);
  EXPECT_NEAR(effect->Channel->Volume(), 0.75f * 0.5f, 1e-4f);
  EXPECT_NEAR(Game->SpeechChannel->Volume(), 0.75f * 0.4f, 1e-4f);
  fade.Finish();
  EXPECT_EQ(music->Volume(), 0.0f);
  EXPECT_EQ(Game->SpeechChannel->Volume(), 0.0f);
  // The effect's channel is stopped through the pool, which replaces it.
  EXPECT_FALSE(Game->Channels->Contains(effect));
  EXPECT_EQ(Game->Channels->Count(), 4);
}

TEST_F(GameFadeTest, VeilDarkensTheScreenAndTheEndLeavesABlankFrame) {
  OpenTestDisplay();
  platform::SetColour(255, 255, 255);
  platform::FillRect(0, 0, 800, 600);
  TGameFade fade;
  fade.Init(500, 1, nullptr, 1, 0, nullptr);
  // 75 of 100 ticks leave a quarter of the light: 255 * 0.25 is about 64, with a little room for
  // rounding.
  for (int i = 0; i < 75; ++i) fade.Manage();
  fade.Draw();
  // Ratio 0.25: black at alpha 0.75 over white.
  EXPECT_NEAR(platform::PixelR(Pixel(400, 300)), 64, 3);
  // Drawing has to put alpha back to 1, or whatever is drawn next would be translucent.
  EXPECT_EQ(platform::GetAlpha(), 1.0f);
  fade.Finish();
  // The mask drops the top byte, so only the colour counts. Finish blackens the frame itself,
  // without a call to Draw.
  EXPECT_EQ(Pixel(400, 300) & 0xFFFFFF, 0u);
  platform::SetColour(255, 255, 255);
  platform::FillRect(0, 0, 800, 600);
  fade.Draw();  // idle: draws nothing
  EXPECT_EQ(Pixel(400, 300) & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace
