// Tests of platform/audio.h on OpenAL Soft's loopback device: channel states,
// volume, pan and rate measured in the rendered samples, decoding, and
// behaviour without a device.
#include "platform/audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "addresslimit.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "support/headless.h"
#include "support/wav.h"

using namespace platform;

namespace {

// A WAV of a 441 Hz sine at amplitude `amp` (0..1), `frames` long, 44100 Hz.
std::string SineWav(int bits, int channels, int frames, double amp = 0.5) {
  std::string bytes8;
  std::vector<int16_t> samples16;
  for (int i = 0; i < frames; ++i) {
    // At 44100 Hz this tone takes exactly 100 frames a cycle, so a render of 1024 frames holds
    // several whole cycles and shows the true peak.
    double v = amp * std::sin(2 * M_PI * 441.0 * i / 44100.0);
    for (int c = 0; c < channels; ++c) {
      // WAV keeps 8-bit samples unsigned around 128 and 16-bit ones signed around 0. At the
      // default amplitude the peaks are about 192 and 16384.
      if (bits == 8)
        bytes8.push_back(char(int(std::lround(128 + 127 * v))));
      else
        samples16.push_back(int16_t(std::lround(32767 * v)));
    }
  }
  return testsupport::WavFile(bits == 8 ? bytes8 : testsupport::Pcm16(samples16), 44100, channels, bits);
}

// A mono 22050 Hz WAV holding dataBytes of samples under a data chunk that
// claims `claimed` bytes.
std::string WavWithData(int bits, size_t dataBytes, uint32_t claimed) {
  return testsupport::WavFile(std::string(dataBytes, '\x11'), 22050, 1, bits, claimed);
}

// Finds the file next to this source and not in the working directory. The check is an EXPECT
// because a fatal assertion cannot stand in a function that returns a value.
std::string ToneOgg() {
  std::string bytes;
  std::filesystem::path p = std::filesystem::path(__FILE__).parent_path() / "data" / "tone.ogg";
  EXPECT_TRUE(ReadAllBytes(FromUtf8(p.string()), bytes)) << p;
  return bytes;
}

// Peaks as a share of full scale, from 0 to 1; a sample of -16384 counts as 0.5.
struct TLevels {
  double left = 0, right = 0;
};

// Renders `frames` and returns the peak of each side.
TLevels Render(int frames) {
  // The device delivers left and right samples in turn, two for each frame. Rendering is also what
  // moves playback on: sounds advance by the frames asked for, with no real time involved.
  std::vector<int16_t> buf(size_t(frames) * 2);
  test::RenderAudio(buf.data(), frames);
  TLevels l;
  for (int i = 0; i < frames; ++i) {
    l.left = std::max(l.left, std::fabs(buf[size_t(i) * 2] / 32768.0));
    l.right = std::max(l.right, std::fabs(buf[size_t(i) * 2 + 1] / 32768.0));
  }
  return l;
}

}  // namespace

class Audio : public testsupport::THeadlessTest {
 protected:
  void SetUp() override {
    THeadlessTest::SetUp();
    // The loopback device may still be open from an earlier test, so a driver is selected only
    // when it is not.
    ASSERT_TRUE(test::LoopbackAudio() || SelectAudioDriver(u"OpenAL Generic Software"));
    // A selected driver is not enough, since the levels can be measured only on the loopback
    // device.
    ASSERT_TRUE(test::LoopbackAudio());
    m_long = LoadSoundMemory(m_longWav.data(), m_longWav.size());
    ASSERT_TRUE(m_long);
  }
  std::string m_longWav = SineWav(16, 1, 44100);  // one second
  std::shared_ptr<TSound> m_long;
};

TEST_F(Audio, CuePausesResumePlaysStopSilences) {
  auto ch = NewChannel();
  ch->Cue(m_long);
  // Here and below, the first render after a change is thrown away and the next one is measured,
  // so that the change has taken effect by then.
  Render(2048);
  EXPECT_FALSE(ch->Playing());
  // Silence is taken as less than 0.001 of full scale, which is under 33 of 32768 steps.
  EXPECT_LT(Render(1024).left, 0.001);
  ch->Resume();
  Render(1024);
  EXPECT_TRUE(ch->Playing());
  EXPECT_GT(Render(1024).left, 0.1);
  ch->Pause();
  Render(1024);
  EXPECT_FALSE(ch->Playing());
  EXPECT_LT(Render(1024).left, 0.001);
  ch->Resume();
  Render(1024);
  EXPECT_TRUE(ch->Playing());
  ch->Stop();
  Render(1024);
  EXPECT_FALSE(ch->Playing());
  EXPECT_LT(Render(1024).left, 0.001);
  ch->Cue(m_long);  // a stopped channel may be cued again
  ch->Resume();
  Render(1024);
  EXPECT_TRUE(ch->Playing());
}

TEST_F(Audio, FinishedSoundsStopAndLoopedOnesGoOn) {
  std::string wav = SineWav(16, 1, 4410);  // 0.1 s
  auto once = LoadSoundMemory(wav.data(), wav.size());
  auto looped = LoadSoundMemory(wav.data(), wav.size(), SOUND_LOOP);
  auto a = PlayOnNewChannel(once);
  auto b = PlayOnNewChannel(looped);
  // The sound has 4410 frames. After 3000 it is still running, and after 6000 it is over unless it
  // loops.
  Render(3000);
  EXPECT_TRUE(a->Playing());
  Render(3000);
  EXPECT_FALSE(a->Playing());
  EXPECT_TRUE(b->Playing());
  Render(20000);
  EXPECT_TRUE(b->Playing());
  a->Resume();  // a finished channel stays finished
  Render(512);
  EXPECT_FALSE(a->Playing());
}

TEST_F(Audio, RateChangesTheDuration) {
  std::string wav = SineWav(16, 1, 4410);
  auto s = LoadSoundMemory(wav.data(), wav.size());
  auto ch = NewChannel();
  // Set before the sound is cued, to show that the rate belongs to the channel. At double rate
  // 4410 frames last 2205, so the sound is alive after 1500 and finished after 3000.
  ch->SetRate(2);
  ch->Cue(s);  // properties carry over cues
  ch->Resume();
  Render(1500);
  EXPECT_TRUE(ch->Playing());
  Render(1500);
  EXPECT_FALSE(ch->Playing());
}

TEST_F(Audio, VolumeScalesAndPanPlacesMonoSounds) {
  auto ch = NewChannel();
  ch->Cue(m_long);
  ch->Resume();
  Render(2048);
  TLevels full = Render(2048);
  ch->SetVolume(0.5f);
  Render(2048);
  TLevels half = Render(2048);
  // The ratio is checked and not a fixed level, because the level of a centred mono sound depends
  // on how the device spreads it over two sides.
  EXPECT_NEAR(half.left / full.left, 0.5, 0.03);
  EXPECT_NEAR(full.left, full.right, 0.01);  // centre: equal on both sides
  // Back to full volume first, or the halved level would spoil the limits for the pan.
  ch->SetVolume(1);
  ch->SetPan(-1);
  Render(2048);
  TLevels left = Render(2048);
  EXPECT_GT(left.left, 0.2);
  EXPECT_LT(left.right, 0.02);
  ch->SetPan(1);
  Render(2048);
  TLevels right = Render(2048);
  EXPECT_LT(right.left, 0.02);
  EXPECT_GT(right.right, 0.2);
}

TEST_F(Audio, EightAndSixteenBitWavsSoundAlike) {
  std::string w8 = SineWav(8, 1, 44100), w16s = SineWav(16, 2, 44100);
  auto s8 = LoadSoundMemory(w8.data(), w8.size());
  auto s16 = LoadSoundMemory(w16s.data(), w16s.size());
  ASSERT_TRUE(s8);
  ASSERT_TRUE(s16);
  EXPECT_EQ(s8->ChannelCount(), 1);
  EXPECT_EQ(s16->ChannelCount(), 2);
  EXPECT_EQ(s8->FrameCount(), 44100);
  EXPECT_DOUBLE_EQ(s16->Seconds(), 1.0);
  // A step of 37 shares no factor with the 100 frames of a cycle, so the samples compared fall on
  // different points of the wave.
  for (int i = 0; i < 2000; i += 37) {
    // One 8-bit step is as large as 256 16-bit steps, so the two cannot match exactly; 300 allows
    // a little more than one step.
    ASSERT_NEAR(s8->Samples()[size_t(i)], m_long->Samples()[size_t(i)], 300) << i;
    // In stereo the left sample of frame i stands at i * 2. Both sounds are 16-bit, so here the
    // values must be equal.
    ASSERT_EQ(s16->Samples()[size_t(i) * 2], m_long->Samples()[size_t(i)]) << i;
  }
}

TEST_F(Audio, OggDecodesToItsLength) {
  std::string ogg = ToneOgg();
  auto s = LoadSoundMemory(ogg.data(), ogg.size(), SOUND_LOOP);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->SampleRate(), 22050);
  EXPECT_EQ(s->ChannelCount(), 1);
  // Half a second at 22050 Hz.
  EXPECT_EQ(s->FrameCount(), 11025);
  EXPECT_TRUE(s->Looped());
  int16_t peak = 0;
  for (int16_t v : s->Samples()) peak = std::max<int16_t>(peak, int16_t(std::abs(v)));
  // Vorbis is lossy, so the peak of a tone at half of full scale is only expected near 16384.
  EXPECT_NEAR(peak, 16384, 2500);
  auto ch = PlayOnNewChannel(s);
  Render(1024);
  EXPECT_GT(Render(1024).left, 0.1);
}

TEST_F(Audio, MissingOrCorruptSoundsGiveNone) {
  std::string wav = SineWav(16, 1, 1000), ogg = ToneOgg();
  std::string badFmt = wav;
  badFmt[20] = 99;  // unknown encoding
  std::string hugeData = wav;
  // Bytes 40 to 43 hold the data chunk's length, lowest byte first, so the file now claims
  // 0x7FFFFFFF bytes.
  hugeData[40] = char(0xFF);
  hugeData[41] = char(0xFF);
  hugeData[42] = char(0xFF);
  hugeData[43] = char(0x7F);
  std::string badOgg = ogg;
  // Damage starts at byte 10, which leaves the signature at the front intact, so the data still
  // looks like Ogg when it is read.
  for (size_t i = 10; i < 200 && i < badOgg.size(); ++i) badOgg[i] = char(i * 7);
  std::vector<std::string> cases = {wav.substr(0, 30),    badFmt, ogg.substr(0, 50), badOgg, "RIFF\0\0\0\0WAVE",
                                    std::string(100, 'x')};
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_FALSE(LoadSoundMemory(cases[i].data(), cases[i].size())) << "case " << i;
    EXPECT_FALSE(LoadSoundFile(WriteFile("bad" + std::to_string(i) + ".wav", cases[i]))) << "case " << i;
  }
  // A data length beyond the file is bounded by the real data.
  auto s = LoadSoundMemory(hugeData.data(), hugeData.size());
  // Refusing the file is accepted too; a sound that does load may not have more than the 1000
  // frames really there.
  if (s) {
    EXPECT_LE(s->FrameCount(), 1000);
  }
  EXPECT_FALSE(LoadSoundFile(TempPath("missing.ogg")));
}

// Data chunks too short for a 16-bit sample, empty ones, and chunks that
// claim more than the file holds: the reader takes what is there, and a
// header claiming gigabytes costs no gigabytes.
TEST_F(Audio, ShortAndOverclaimingWavDataChunks) {
  struct Case {
    int bits;
    size_t dataBytes;
    uint32_t claimed;
    // Whole frames the reader must find: 1000 bytes of 16-bit samples give 500, and a single byte
    // gives none.
    int frames;
  } cases[] = {
      {16, 0, 0, 0}, {16, 1, 1, 0}, {8, 0, 0, 0}, {8, 1, 1, 1}, {16, 1000, 1001, 500}, {16, 1000, 0xFFFFFF00u, 500},
  };
  // Leaves 512 MiB to allocate, while the largest claim, 0xFFFFFF00, is almost 4 GiB. Setting
  // aside memory for that claim would therefore fail.
  testsupport::TAddressSpaceLimit limit(512LL << 20);
  ASSERT_TRUE(limit.Set());
  for (const Case& c : cases) {
    const std::string wav = WavWithData(c.bits, c.dataBytes, c.claimed);
    std::shared_ptr<TSound> s = LoadSoundMemory(wav.data(), wav.size());
    // A load that gives no sound counts as -1, which keeps it apart from a sound with 0 frames.
    EXPECT_EQ(s ? s->FrameCount() : -1, c.frames)
        << c.bits << " bits, " << c.dataBytes << " bytes claiming " << c.claimed;
  }
  // A sound without samples still plays (as silence) and ends.
  const std::string empty = WavWithData(16, 0, 0);
  auto c = PlayOnNewChannel(LoadSoundMemory(empty.data(), empty.size()));
  Render(4410);
  EXPECT_FALSE(c->Playing());
}

TEST_F(Audio, ThousandsOfChannelsNeverRunOutOfSources) {
  std::string wav = SineWav(16, 1, 100);
  auto s = LoadSoundMemory(wav.data(), wav.size());
  for (int i = 0; i < 3000; ++i) {
    // The only reference goes at the end of each turn, so its source must be free again for the
    // turns to come.
    auto ch = PlayOnNewChannel(s);  // dropped at once
    ASSERT_TRUE(ch->Playing()) << i;
  }
  // Finished channels that are kept give their sources back when needed.
  std::vector<std::shared_ptr<TChannel>> kept;
  for (int i = 0; i < 300; ++i) {
    kept.push_back(PlayOnNewChannel(s));
    ASSERT_TRUE(kept.back()->Playing()) << i;
    // Every 50 channels, 512 frames are rendered, which ends all the 100-frame sounds so far. The
    // kept channels are then finished but still hold on to whatever they were given.
    if (i % 50 == 49) Render(512);
  }
}

TEST_F(Audio, DriverNames) {
  auto names = AudioDriverList();
  ASSERT_EQ(names.size(), 3u);
  auto ch = PlayOnNewChannel(m_long);  // the device is kept between the names
  EXPECT_TRUE(SelectAudioDriver(u"FreeAudio"));
  Render(512);
  // The channel was started before the switch, so the sound must run on through a change of name.
  EXPECT_TRUE(ch->Playing());
  for (auto& n : names) {
    EXPECT_TRUE(SelectAudioDriver(n)) << ToUtf8(n);
    EXPECT_EQ(SelectedAudioDriver(), n);
  }
  EXPECT_FALSE(SelectAudioDriver(u"Windows Multimedia"));
  // An unknown name does not leave the last good one selected; the selection falls back to "None".
  EXPECT_EQ(SelectedAudioDriver(), u"None");
}

TEST_F(Audio, WithoutADeviceEverythingIsSilentAndSafe) {
  auto ch = NewChannel();
  ch->Cue(m_long);
  // Closed while the channel still has a sound cued, so each call below meets a channel that has
  // lost its device.
  CloseAudio();
  EXPECT_FALSE(ch->Playing());
  ch->Resume();  // its source went with the device
  ch->SetVolume(0.3f);
  ch->SetPan(1);
  ch->SetRate(1.5f);
  ch->Pause();
  EXPECT_FALSE(ch->Playing());
  std::string wav = SineWav(16, 1, 100);
  auto s = LoadSoundMemory(wav.data(), wav.size());  // loading needs no device
  ASSERT_TRUE(s);
  auto other = PlayOnNewChannel(s);
  EXPECT_FALSE(other->Playing());
  other->Stop();
  ch->Stop();
  // A new device: old sounds play again.
  ASSERT_TRUE(SelectAudioDriver(u"DirectSound"));
  // This sound was loaded before the old device closed, and it has to reach the new one without
  // being loaded again by the caller.
  auto again = PlayOnNewChannel(m_long);
  Render(512);
  EXPECT_TRUE(again->Playing());
}

TEST_F(Audio, ASoundFromAFileLeavesItsSamplesToTheDevice) {
  const std::string wav = SineWav(16, 2, 4410);
  // A copy of the decoded samples, to compare later with what is read again from the file.
  const std::vector<int16_t> decoded = LoadSoundMemory(wav.data(), wav.size())->Samples();
  auto fromFile = LoadSoundFile(WriteFile("tone.wav", wav));
  auto fromMemory = LoadSoundMemory(wav.data(), wav.size());
  ASSERT_TRUE(fromFile && fromMemory);
  EXPECT_TRUE(fromFile->HoldsSamples()) << "no device has them yet";
  auto a = PlayOnNewChannel(fromFile);
  auto b = PlayOnNewChannel(fromMemory);
  EXPECT_FALSE(fromFile->HoldsSamples());
  EXPECT_TRUE(fromMemory->HoldsSamples()) << "there is nowhere to read them again from";
  // Length and frame count must be answered without the samples, which have been let go by now.
  EXPECT_EQ(fromFile->FrameCount(), 4410);
  EXPECT_DOUBLE_EQ(fromFile->Seconds(), 0.1);
  // Both channels play the same tone, so this one is silenced to make sure that what is measured
  // comes from the sound read from the file.
  b->Stop();
  Render(1024);
  EXPECT_GT(Render(1024).left, 0.1) << "the device's copy plays";
  a->Stop();

  // A new device reads the file again, and lets go once more.
  CloseAudio();
  ASSERT_TRUE(SelectAudioDriver(u"DirectSound"));
  a = PlayOnNewChannel(fromFile);
  Render(1024);
  EXPECT_GT(Render(1024).left, 0.1);
  EXPECT_FALSE(fromFile->HoldsSamples());
  a->Stop();

  // Asked for, they come back from the file and stay.
  EXPECT_EQ(fromFile->Samples(), decoded);
  EXPECT_TRUE(fromFile->HoldsSamples());
  CloseAudio();
  ASSERT_TRUE(SelectAudioDriver(u"DirectSound"));
  a = PlayOnNewChannel(fromFile);
  // Once the samples have been asked for, they are kept even though a new device has taken its
  // copy.
  EXPECT_TRUE(fromFile->HoldsSamples());
  EXPECT_GT(Render(1024).left, 0.1);
}

TEST_F(Audio, ASoundWhoseFileWentOrChangedIsSilentOnANewDevice) {
  const std::string wav = SineWav(16, 1, 4410);
  struct TCase {
    const char* Name;
    std::string Replacement;  // empty: the file is removed
  } cases[] = {{"removed", ""}, {"another sound in its place", SineWav(16, 1, 2000)}};
  for (const TCase& c : cases) {
    const TString path = WriteFile("gone.wav", wav);
    auto s = LoadSoundFile(path);
    ASSERT_TRUE(s);
    // Playing once hands the samples to the device and lets go of the copy in memory, so the next
    // device has to go back to the file.
    PlayOnNewChannel(s)->Stop();
    ASSERT_FALSE(s->HoldsSamples()) << c.Name;
    if (c.Replacement.empty())
      ASSERT_TRUE(RemoveFile(path));
    else
      WriteFile("gone.wav", c.Replacement);
    CloseAudio();
    ASSERT_TRUE(SelectAudioDriver(u"DirectSound"));
    auto ch = PlayOnNewChannel(s);
    Render(1024);
    EXPECT_LT(Render(1024).left, 0.001) << c.Name;
    // The sound keeps the length it was loaded with: 4410 frames, not the 2000 of the replacement.
    // A file that no longer fits gives no samples at all, not a part of them.
    EXPECT_EQ(s->FrameCount(), 4410) << c.Name;
    EXPECT_TRUE(s->Samples().empty()) << c.Name;
  }
}

TEST_F(Audio, ALongTunePlaysThroughEveryPieceToItsEndAndLoops) {
  const TString path = FromUtf8((testsupport::DataFolder() / "music" / "level1.ogg").string());
  for (int flags : {0, int(SOUND_LOOP)}) {
    auto tune = LoadSoundFile(path, flags);
    ASSERT_TRUE(tune);
    ASSERT_GT(tune->FrameCount(), 200000) << "long enough to come in several pieces";
    // A tune at 22050 Hz gives 0.5, so 100000 of its frames take 200000 on the device.
    const double rate = double(tune->SampleRate()) / 44100.0;  // tune frames per device frame
    auto ch = PlayOnNewChannel(tune);
    EXPECT_FALSE(tune->HoldsSamples());
    const int toEnd = int(double(tune->FrameCount()) / rate);
    // Stops 8192 frames before the end. The next 2048 are measured there, which leaves 6144, and
    // the 16384 after that run well past the end.
    Render(toEnd - 8192);
    EXPECT_TRUE(ch->Playing()) << "flags " << flags << ": near the end";
    EXPECT_GT(Render(2048).left, 0.01) << "flags " << flags;
    Render(16384);
    // Past its end a plain tune has stopped, while a looped one has begun again.
    EXPECT_EQ(ch->Playing(), flags == SOUND_LOOP) << "flags " << flags << ": past the end";
    ch->Stop();
    // The whole tune must come back here, although it was let go when playback began.
    EXPECT_EQ(tune->Samples().size(), size_t(tune->FrameCount()) * size_t(tune->ChannelCount()));
  }
}
