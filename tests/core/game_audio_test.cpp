// TGame's music, sound and speech: loading and playing music, its fades over
// ticks, switching music, sound and speech off and on, volumes, the driver
// choice, and the audible result on the loopback device (cue, rate, volume,
// pause and resume).
#include <cstdlib>
#include <vector>

#include "core/gamechannel.h"
#include "core/gamefade.h"
#include "core/gamesound.h"
#include "platform/files.h"
#include "support/servicefixture.h"

namespace {

using testsupport::FatalText;

// Checks the music, sound and speech code of Game from two sides: the state it keeps and the
// samples that come out. Fades are stepped by hand, since Ticks runs a manage function once per
// tick and a tick stands for 5 ms. Audible checks pull frames from the loopback device through
// Render and judge the loudest sample, or count frames until a channel stops. MusicRestart ties
// the music tests together: it is 1 after a load or a stop and 0 once a tune plays.
class GameAudioTest : public testsupport::TServiceTest {
 protected:
  // A failed ASSERT in SetUp keeps the test body from running, so no test goes on without the
  // loopback device. The channels are set here because the tests use them through Game without a
  // null check.
  void SetUp() override {
    TServiceTest::SetUp();
    ASSERT_TRUE(platform::SelectAudioDriver(u"OpenAL Generic Software"));
    ASSERT_TRUE(platform::test::LoopbackAudio());
    Game->MusicChannel = platform::NewChannel();
    Game->SpeechChannel = platform::NewChannel();
    Game->EscapeChannel = platform::NewChannel();
    WriteWav("tune.ogg", 4410);
  }

  // Renders frames and answers the loudest sample.
  static int Render(int frames) {
    // Two samples a frame, left and right, so 64 frames need 128 entries.
    std::vector<int16_t> buf(size_t(frames) * 2);
    platform::test::RenderAudio(buf.data(), frames);
    // Kept as int because the magnitude of -32768 does not fit into int16_t.
    int peak = 0;
    for (int16_t s : buf) peak = std::max(peak, std::abs(int(s)));
    return peak;
  }

  // Renders in small blocks until the channel stops; answers the frames.
  static int FramesUntilStopped(platform::TChannel& ch, int limit) {
    int frames = 0;
    // The result is a multiple of 64, so a sound of 4410 frames counts as 4416 at best; callers
    // allow 256 frames of difference. The limit ends the loop for a channel that keeps playing,
    // such as a looped one.
    while (ch.Playing() && frames < limit) {
      Render(64);
      frames += 64;
    }
    return frames;
  }

  // Loudest sample once the mixer's short gain ramps have passed; output
  // dither keeps "silent" just above 0.
  static int SettledPeak(int frames) {
    Render(1024);
    return Render(frames);
  }
  // On the 16-bit scale; the cue test expects more than 1000 from a sound that is heard.
  static constexpr int kSilent = 64;

  float MusicVolumeNow() const { return Game->MusicChannel->Volume(); }
};

TEST_F(GameAudioTest, PlayFadesInOverTicks) {
  Game->MusicLoad(u"tune.ogg", 1);
  EXPECT_EQ(Game->MusicRestart, 1);
  EXPECT_EQ(Game->MusicFileName, u"tune.ogg");
  ASSERT_TRUE(Game->MusicSample);
  EXPECT_TRUE(Game->MusicSample->Looped());

  Game->MusicPlay(1, 0, 0);
  EXPECT_EQ(Game->MusicRestart, 0);
  EXPECT_EQ(Game->MusicName, u"tune.ogg");
  EXPECT_TRUE(Game->MusicChannel->Playing());
  // 50 ms of fade-in: counter 49 ms = 9.8 ticks of a 10-tick fade.
  EXPECT_FLOAT_EQ(Game->MusicFadeInCounter, 9.8f);
  // The volume is 1 minus the remaining share of the fade: 1 - 9.8 / 10 = 0.02. Five ticks later
  // 4.8 ticks remain, which gives 0.52.
  EXPECT_NEAR(MusicVolumeNow(), 0.02f, 1e-5);

  Ticks(5, [] { Game->MusicFadeInManage(); });
  EXPECT_NEAR(MusicVolumeNow(), 0.52f, 1e-5);
  // Ten ticks are more than the 4.8 left, so the counter has to stop at 0 and not run below it.
  Ticks(10, [] { Game->MusicFadeInManage(); });
  EXPECT_EQ(Game->MusicFadeInCounter, 0.0f);
  EXPECT_FLOAT_EQ(MusicVolumeNow(), 1.0f);

  Game->MusicPlay(0, 50, 0);
  EXPECT_FLOAT_EQ(MusicVolumeNow(), 0.5f);
  // A volume of 0 counts as silence here because the last argument is 1; with 0 there, as in the
  // first MusicPlay above, the tune plays at the normal volume.
  Game->MusicPlay(0, 0, 1);
  EXPECT_FLOAT_EQ(MusicVolumeNow(), 0.0f);
}

TEST_F(GameAudioTest, FadeInDelayAndFadeOutCountInTicksWithDelta) {
  Game->MusicLoad(u"tune.ogg", 1);
  Game->MusicPlay(1, 0, 0);
  Game->MusicFadeInDelay = 2;
  float before = Game->MusicFadeInCounter;
  // Each call takes Delta off the delay: 2 - 2 * 0.75 = 0.5. The fade counter must not move while
  // the delay lasts.
  Ticks(
      2, [] { Game->MusicFadeInManage(); }, 0.75f);
  EXPECT_FLOAT_EQ(Game->MusicFadeInDelay, 0.5f);
  EXPECT_FLOAT_EQ(Game->MusicFadeInCounter, before);
  Ticks(
      1, [] { Game->MusicFadeInManage(); }, 0.75f);  // the delay ends below 0: the fade moves on
  EXPECT_FLOAT_EQ(Game->MusicFadeInDelay, 0.0f);
  EXPECT_FLOAT_EQ(Game->MusicFadeInCounter, before - 0.75f);

  Game->MusicFadeOutSet(1000);
  EXPECT_FLOAT_EQ(Game->MusicFadeOutCounter, 200.0f);
  // 1000 ms are 200 ticks, and 200 calls at a Delta of 0.5 use up 100 of them, hence half volume.
  // The wider tolerance leaves room for rounding that adds up over the calls.
  Ticks(
      200, [] { Game->MusicFadeOutManage(); }, 0.5f);
  EXPECT_NEAR(MusicVolumeNow(), 0.5f, 1e-4);
  Ticks(100, [] { Game->MusicFadeOutManage(); });
  EXPECT_FLOAT_EQ(MusicVolumeNow(), 0.0f);
  EXPECT_EQ(Game->MusicFadeOutManage(), 0);
}

TEST_F(GameAudioTest, PauseFadeRunsEitherWay) {
  Game->MusicLoad(u"tune.ogg", 1);
  Game->MusicPlay(0, 0, 0);
  Game->PauseFadeCounter = Game->CalcAnimLength(100);  // 20 ticks
  Game->PauseFadeDirection = 0;
  Ticks(5, [] { Game->PauseFadeManage(); });
  // Direction 0 fades down with the counter, 15 / 20 = 0.75; direction 1 fades up, 1 - 15 / 20 =
  // 0.25.
  EXPECT_NEAR(MusicVolumeNow(), 0.75f, 1e-5);
  Game->PauseFadeCounter = 20;
  Game->PauseFadeDirection = 1;
  Ticks(5, [] { Game->PauseFadeManage(); });
  EXPECT_NEAR(MusicVolumeNow(), 0.25f, 1e-5);
}

TEST_F(GameAudioTest, MusicOffRemembersTheTuneAndOnPlaysItWithAFade) {
  Game->Music = 0;
  Game->MusicLoad(u"tune.ogg", 1);
  Game->MusicPlay(1, 0, 0);
  // With music off no sample is loaded, but the name is kept and MusicRestart stays 1, which lets
  // MusicOn load and start the tune later.
  EXPECT_FALSE(Game->MusicSample);
  EXPECT_EQ(Game->MusicRestart, 1);
  EXPECT_FALSE(Game->MusicChannel->Playing());
  EXPECT_EQ(Game->MusicName, u"tune.ogg");

  EXPECT_EQ(Game->MusicOn(), 1);
  EXPECT_EQ(Game->Music, 1);
  EXPECT_TRUE(Game->MusicSample);
  EXPECT_TRUE(Game->MusicChannel->Playing());
  EXPECT_GT(Game->MusicFadeInCounter, 0.0f);
  EXPECT_EQ(Game->MusicOn(), 0);

  EXPECT_EQ(Game->MusicOff(), 1);
  EXPECT_EQ(Game->Music, 0);
  EXPECT_FALSE(Game->MusicChannel->Playing());
  // Switching off pauses the channel and does not stop it, so the next MusicOn can carry on from
  // there.
  EXPECT_TRUE(Game->MusicChannel->Paused());
  EXPECT_EQ(Game->MusicOn(), 1);
  EXPECT_TRUE(Game->MusicChannel->Playing());
}

TEST_F(GameAudioTest, MusicOffBeforePlayChangesNothing) {
  Game->MusicLoad(u"tune.ogg", 1);
  EXPECT_EQ(Game->MusicOff(), 0);
  EXPECT_EQ(Game->Music, 1);
}

TEST_F(GameAudioTest, SwitchingMusicOnWithoutAnyTuneLoadsNothing) {
  Game->Music = 0;
  Game->MusicNone();
  EXPECT_EQ(FatalText([] { EXPECT_EQ(Game->MusicOn(), 1); }), u"");
  EXPECT_EQ(Game->Music, 1);
  EXPECT_FALSE(Game->MusicChannel->Playing());
}

TEST_F(GameAudioTest, MissingMusicFileIsFatal) {
  EXPECT_EQ(FatalText([] { Game->MusicLoad(u"gone.ogg", 1); }), u"Error loading sample " + TempFolder() + u"gone.ogg");
}

TEST_F(GameAudioTest, StopGivesAFreshChannel) {
  Game->MusicLoad(u"tune.ogg", 0);
  Game->MusicPlay(0, 0, 0);
  // Holding the old channel keeps it alive, so the new one cannot reuse its address and the
  // comparison means something.
  auto old = Game->MusicChannel;
  Game->MusicStop();
  EXPECT_NE(Game->MusicChannel, old);
  EXPECT_FALSE(old->Playing());
  EXPECT_EQ(Game->MusicRestart, 1);
}

TEST_F(GameAudioTest, VolumesAreClampedAndSaved) {
  Game->MusicVolume = 80;
  Game->CustomMusicVolume = 50;
  // The custom volume is a percentage of the music volume: 80 * 50 / 100 = 40. Set back to 0 it no
  // longer scales, as the full channel volume in the first case below shows.
  EXPECT_EQ(Game->GetMusicVolume(), 40);
  Game->CustomMusicVolume = 0;

  struct Case {
    int asked, stored;
  } cases[] = {{150, 100}, {-5, 0}, {42, 42}};
  for (const Case& c : cases) {
    Game->MusicSetVolume(c.asked, 1);
    Game->SoundSetVolume(c.asked, 1);
    Game->SpeechSetVolume(c.asked, 1);
    EXPECT_EQ(Game->MusicVolume, c.stored);
    EXPECT_EQ(Game->SoundVolume, c.stored);
    EXPECT_EQ(Game->SpeechVolume, c.stored);
    EXPECT_FLOAT_EQ(Game->MusicChannel->Volume(), float(c.stored) / 100.0f);
    EXPECT_FLOAT_EQ(Game->SpeechChannel->Volume(), float(c.stored) / 100.0f);
  }
  EXPECT_TRUE(platform::PathKind(Game->Ini->FileName + u".ini") != 0);
  // The change is relative. 42 + 2000000000 still fits a 32-bit int, so the clamp to 100 is what
  // gets tested.
  Game->MusicChangeVolume(2000000000);
  EXPECT_EQ(Game->MusicVolume, 100);
  Game->SoundChangeVolume(-2000000000);
  EXPECT_EQ(Game->SoundVolume, 0);
}

TEST_F(GameAudioTest, SoundAndSpeechSwitches) {
  auto s = std::make_shared<TGameSound>();
  s->sound = MakeSound(44100);
  std::shared_ptr<platform::TChannel> ch = platform::NewChannel();

  Game->ToggleSound();
  EXPECT_EQ(Game->Sound, 0);
  EXPECT_EQ(s->PlayInChannel(ch, 0), 0);
  EXPECT_FALSE(ch->Playing());
  Game->ToggleSound();
  EXPECT_EQ(s->PlayInChannel(ch, 0.5f), 1);
  EXPECT_TRUE(ch->Playing());
  EXPECT_FLOAT_EQ(ch->Pan(), 0.5f);

  std::shared_ptr<platform::TChannel> none;
  EXPECT_EQ(s->PlayInChannel(none, 0), 0);

  EXPECT_EQ(Game->SpeechPlay(s, 0), 1);
  // The first speech is still playing, so a second one is refused unless the last argument is 1,
  // which lets it replace the first.
  EXPECT_EQ(Game->SpeechPlay(s, 0), 0);
  EXPECT_EQ(Game->SpeechPlay(s, 1), 1);
  Game->SpeechOff();
  EXPECT_FALSE(Game->SpeechChannel->Playing());
  EXPECT_EQ(Game->SpeechOn(), 1);
  EXPECT_TRUE(Game->SpeechChannel->Playing());
  EXPECT_EQ(Game->SpeechOn(), 0);
}

TEST_F(GameAudioTest, EffectsFadeWithTheScreen) {
  auto s = std::make_shared<TGameSound>();
  s->sound = MakeSound(44100);
  s->volume = 0.5f;
  std::shared_ptr<platform::TChannel> ch = platform::NewChannel();
  Game->SoundVolume = 80;
  Game->GameFade->Active = 1;
  Game->GameFade->Ratio = 0.25f;
  s->PlayInChannel(ch, 0);
  // Three factors multiply: sound volume, the sound's own volume and, while a fade is active, its
  // ratio. That makes 0.1 here and 0.4 without the fade.
  EXPECT_FLOAT_EQ(ch->Volume(), 0.8f * 0.5f * 0.25f);
  Game->GameFade->Active = 0;
  s->PlayInChannel(ch, 0);
  EXPECT_FLOAT_EQ(ch->Volume(), 0.8f * 0.5f);
}

TEST_F(GameAudioTest, EscapeSoundAndPool) {
  WriteWav("buttonclick.wav", 2000);
  Game->SetEscapeSound(u"buttonclick");
  ASSERT_TRUE(Game->EscapeSound);
  EXPECT_EQ(Game->EscapeSound->name, u"BUTTONCLICK");
  Game->EscapeSoundPlay();
  EXPECT_TRUE(Game->EscapeChannel->Playing());

  Game->ChannelsCreate(16);
  EXPECT_EQ(Game->Channels->Count(), 16);
  EXPECT_FLOAT_EQ(Game->Channels->MaxVol, 16.0f);
  Game->ChannelsKill();
  EXPECT_FALSE(Game->Channels);
}

TEST_F(GameAudioTest, DriverNamesAndFailure) {
  Game->ChangeSoundDriver(u"Bogus", 0);
  EXPECT_EQ(Game->SoundDriver, u"None");
  Game->ChangeSoundDriver(u"OpenAL Generic Software", 0);
  EXPECT_EQ(Game->SoundDriver, u"OpenAL Generic Software");
}

TEST_F(GameAudioTest, CuedIsSilentUntilResumed) {
  auto ch = platform::NewChannel();
  ch->Cue(MakeSound(44100));
  EXPECT_FALSE(ch->Playing());
  EXPECT_LT(Render(2048), kSilent);
  ch->Resume();
  EXPECT_TRUE(ch->Playing());
  EXPECT_GT(Render(2048), 1000);
}

TEST_F(GameAudioTest, PitchTwoHalvesTheDurationAndVolumeZeroIsSilent) {
  const int frames = 8820;  // 0.2 s
  auto s = std::make_shared<TGameSound>();
  s->sound = MakeSound(frames);
  std::shared_ptr<platform::TChannel> ch = platform::NewChannel();

  s->PlayInChannel(ch, 0);
  int normal = FramesUntilStopped(*ch, frames * 4);
  s->pitch = 2.0f;
  s->PlayInChannel(ch, 0);
  int fast = FramesUntilStopped(*ch, frames * 4);
  EXPECT_NEAR(normal, frames, 256);
  // Double pitch uses up the 8820 frames in about 4410 rendered ones.
  EXPECT_NEAR(fast, frames / 2, 256);

  s->pitch = 1.0f;
  Game->SoundVolume = 0;
  s->PlayInChannel(ch, 0);
  // Volume 0 must still start the sound. SettledPeak takes 1024 + 2048 = 3072 frames, well short
  // of 8820, so the channel is still playing afterwards.
  EXPECT_TRUE(ch->Playing());
  EXPECT_LT(SettledPeak(2048), kSilent);
  EXPECT_TRUE(ch->Playing());
}

TEST_F(GameAudioTest, PausedMusicResumesWhereItStopped) {
  const int frames = 8820;
  Game->MusicFadeIn = 0;
  // Not looped, because the frame count at the end needs the tune to stop by itself.
  Game->MusicSet(MakeSound(frames), u"made", 0);
  Game->MusicPlay(0, 0, 0);
  Render(4096);
  Game->MusicOff();
  // This renders 5120 frames, more than the 4724 left of the tune. Had the position moved on
  // during the pause, nothing would remain to play after MusicOn.
  EXPECT_LT(SettledPeak(4096), kSilent);
  Game->MusicOn();
  int rest = FramesUntilStopped(*Game->MusicChannel, frames * 4);
  EXPECT_NEAR(rest, frames - 4096, 256);
}

}  // namespace
