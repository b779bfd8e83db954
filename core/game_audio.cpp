// TGame's music, sound-effect and speech methods: the audio driver choice,
// the music channel with its fades, the sound switches and volumes, the
// speech and escape-sound channels and the effect pool.
// Depends on core/game.h, core/gamesound.h, core/gamechannel.h,
// core/gamefade.h, core/fixedratelogic.h, core/drawhelpers.h, core/errors.h,
// platform/audio.h.
#include <algorithm>
#include <vector>

#include "core/drawhelpers.h"
#include "core/errors.h"
#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gamechannel.h"
#include "core/gamefade.h"
#include "core/gamesound.h"
#include "platform/audio.h"

namespace {
// Keeps music, effects and speech in line with their on/off switches and volumes. A tune is named
// by MusicLoad or MusicSet, started by MusicPlay and then faded by the Manage methods, which count
// down by Delta and set the channel volume from what is left. While Music is off the name and
// MusicRestart are still recorded, so that MusicOn can load and start the tune later. Effects take
// their volume when they start, whereas the music and speech volumes also change the live channel.
const TString kNone = u"none";

// Adds in long long, so a large delta cannot overflow int before the clamp: 95 + 10 gives 100 and
// 5 - 10 gives 0.
int ClampedSum(int value, int delta) {
  long long v = static_cast<long long>(value) + delta;
  v = std::clamp(v, 0LL, 100LL);
  return int(v);
}

// (L - counter) / L over a length in ms; a length shorter than a tick counts
// as already done.
float FadeRatio(TGame& g, float lengthMs, float counter) {
  // The ratio rises from 0 to 1 as the counter falls: with a length of 50 and a counter of 20 it
  // is (50 - 20) / 50 = 0.6.
  float l = g.CalcAnimLength(int(lengthMs));
  if (!(l > 0)) return 1.0f;
  return (l - counter) / l;
}

// Counts a fade counter down by Delta, never below 0; false when it was done.
bool CountDown(float& counter) {
  // The tick that reaches 0 still returns true, so the caller applies the final volume once before
  // the fade counts as done.
  if (!(counter > 0)) return false;
  counter -= Delta;
  if (counter < 0) counter = 0;
  return true;
}

void ResetTiming(TGame& g) {
  if (g.FixedRateLogic) g.FixedRateLogic->Init();
}

// Channels of SoundPlay, kept until their sound has ended.
std::vector<std::shared_ptr<platform::TChannel>> LooseChannels;
}  // namespace

// ---- Music ----

int TGame::MusicLoad(const TString& fileName, int looped) {
  // With Music off nothing is stopped or loaded; the name, the loop flag and MusicRestart are
  // enough for MusicOn to load the tune later.
  if (Music) {
    MusicStop();
    MusicSample = LoadSoundSafe(MusicPath + fileName, looped ? platform::SOUND_LOOP : 0);
  }
  MusicLooped = looped;
  MusicRestart = 1;
  MusicFileName = fileName;
  return 1;
}

// Takes a sound that is already loaded. With Music off it is not kept, and MusicOn later loads
// fileName from MusicPath, so the name must stand for the same tune there.
int TGame::MusicSet(const std::shared_ptr<platform::TSound>& sound, const TString& fileName, int looped) {
  if (Music) {
    MusicStop();
    MusicSample = sound;
  }
  MusicLooped = looped;
  MusicRestart = 1;
  MusicFileName = fileName;
  return 1;
}

int TGame::MusicStop() {
  if (Music && MusicChannel && MusicChannel->Playing()) {
    MusicChannel->Stop();
    MusicChannel = platform::NewChannel();
  }
  // Set even if nothing was playing, so that MusicOn loads and starts the tune again instead of
  // resuming the channel.
  MusicRestart = 1;
  return 1;
}

int TGame::MusicPlay(int fadeIn, int customVolume, int silent) {
  CustomMusicVolume = customVolume;
  if (Music && MusicChannel && MusicSample) {
    // Without a fade the counter is 0, which makes the ratio 1 and gives full volume at once.
    MusicFadeInCounter = fadeIn ? CalcAnimLength(int(MusicFadeIn) - 1) : 0.0f;
    MusicChannel->Cue(MusicSample);
    // The volume is set between Cue and Resume, so the tune is already at the fade's starting
    // level when it becomes audible.
    MusicFadeInApply();
    // Muted by volume and not by pausing: the tune runs on, and a later volume call makes it
    // audible.
    if (silent) MusicChannel->SetVolume(0);
    MusicChannel->Resume();
    MusicRestart = 0;
    MusicStopped = 0;
  } else if (!Music) {
    // Together with MusicName, which is set below in either case, this tells MusicOn that the tune
    // was asked for and must be started.
    MusicRestart = 1;
  }
  MusicName = MusicFileName;
  return 1;
}

// Changes the names and the restart flag but not the channel, so a playing tune goes on. With both
// names at kNone, MusicOn neither loads nor plays.
int TGame::MusicNone() {
  MusicFileName = kNone;
  MusicName = kNone;
  MusicRestart = 1;
  return 1;
}

// A custom volume is a percentage of MusicVolume, and 0 means there is none: 75 with a custom 50
// gives 37, the fraction being dropped.
int TGame::GetMusicVolume() {
  if (CustomMusicVolume == 0) return MusicVolume;
  return int(static_cast<long long>(MusicVolume) * CustomMusicVolume / 100);
}

float TGame::MusicFadeInCalc() { return FadeRatio(*this, MusicFadeIn, MusicFadeInCounter); }

float TGame::MusicFadeOutCalc() { return FadeRatio(*this, MusicFadeOut, MusicFadeOutCounter); }

int TGame::MusicFadeInApply() {
  if (!MusicChannel) return 0;
  float r = MusicFadeIn > 0 ? MusicFadeInCalc() : 1.0f;
  MusicChannel->SetVolume(float(GetMusicVolume()) / 100.0f * r);
  return 1;
}

// Uses the complement of the ratio, so at volume 80 and ratio 0.6 the channel gets 0.8 * 0.4 =
// 0.32. A length of 0 or less gives silence at once.
int TGame::MusicFadeOutApply() {
  if (!MusicChannel) return 0;
  float r = MusicFadeOut > 0 ? MusicFadeOutCalc() : 1.0f;
  MusicChannel->SetVolume(float(GetMusicVolume()) / 100.0f * (1.0f - r));
  return 1;
}

int TGame::MusicFadeInManage() {
  // With a Delta of 1, a delay of 2.5 runs out in the third tick, which also fades; a delay of 2
  // lands on exactly 0 in the second, and the fade begins in the third.
  if (MusicFadeInDelay > 0) {
    MusicFadeInDelay -= Delta;
    // The tick in which the delay runs out below 0 goes on with the fade.
    if (MusicFadeInDelay < 0)
      MusicFadeInDelay = 0;
    else
      return 0;
  }
  if (!CountDown(MusicFadeInCounter)) return 0;
  MusicFadeInApply();
  return 1;
}

// At the end the volume is 0 but the channel is not stopped; that is left to the caller.
int TGame::MusicFadeOutManage() {
  if (!CountDown(MusicFadeOutCounter)) return 0;
  MusicFadeOutApply();
  return 1;
}

// Length and counter must be set together, because MusicFadeOutCalc divides by the length to turn
// the counter into a ratio.
int TGame::MusicFadeOutSet(int ms) {
  MusicFadeOut = float(ms);
  MusicFadeOutCounter = CalcAnimLength(ms);
  return 1;
}

int TGame::MusicSetVolume(int volume, int save) {
  ClampPercent(volume);
  MusicVolume = volume;
  // Reaches the playing tune at once and overrides a running fade until that fade's next tick.
  if (MusicChannel) MusicChannel->SetVolume(float(GetMusicVolume()) / 100.0f);
  if (save == 1) {
    IniUpdate(1);
    ResetTiming(*this);
  }
  return 1;
}

int TGame::MusicChangeVolume(int delta) { return MusicSetVolume(ClampedSum(MusicVolume, delta), 1); }

int TGame::ToggleMusic() {
  if (Paused) return 0;
  if (Music)
    MusicOff();
  else
    MusicOn();
  IniUpdate(1);
  ResetTiming(*this);
  return 1;
}

int TGame::MusicOff() {
  if (SpecialChannel) SpecialChannel->Pause();
  if (MusicRestart == 1) return 0;
  Music = 0;
  // Paused and not stopped, so that MusicOn can go on from the same place.
  if (MusicChannel) MusicChannel->Pause();
  MusicRestart = 0;
  return 1;
}

int TGame::MusicOn() {
  if (SpecialChannel) SpecialChannel->Resume();
  if (Music == 1) return 0;
  // Must come before the calls below: MusicLoad and MusicPlay leave the channel alone while Music
  // is 0.
  Music = 1;
  if (MusicRestart == 1 || !MusicChannel) {
    // No tune was ever named: there is nothing to load.
    if (MusicFileName != kNone) MusicLoad(MusicFileName, MusicLooped);
    // MusicName is set by MusicPlay, so a tune that was loaded but never played stays silent here.
    // The custom volume goes back to none.
    if (MusicName != kNone) MusicPlay(1, 0, 0);
  } else if (MusicLooped || !MusicStopped) {
    MusicChannel->Resume();
  }
  return 1;
}

float TGame::PauseFadeCalc() { return FadeRatio(*this, PauseFadeLength, PauseFadeCounter); }

int TGame::PauseFadeApply() {
  if (!MusicChannel) return 0;
  float r = PauseFadeCalc();
  // Direction 0 fades out, any other value fades in: a ratio of 0.75 gives 0.25 of the volume on
  // the way out.
  if (PauseFadeDirection == 0) r = 1.0f - r;
  MusicChannel->SetVolume(float(GetMusicVolume()) / 100.0f * r);
  return 1;
}

int TGame::PauseFadeManage() {
  if (!CountDown(PauseFadeCounter)) return 0;
  PauseFadeApply();
  return 1;
}

// ---- Effect pool and driver ----

int TGame::ChannelsCreate(int count) {
  Channels = TChannelArray::Create(count);
  Channels->MaxVol = float(count);
  return 1;
}

int TGame::ChannelsKill() {
  if (Channels) Channels->Kill();
  Channels.reset();
  return 1;
}

int TGame::ChangeSoundDriver(const TString& name, int flag) {
  // The OpenAL drivers have to be enabled before one of them can be selected by name.
  if (name.substr(0, 6) == u"OpenAL") platform::EnableOpenALDrivers();
  // A driver that cannot be selected is stored as None. The method returns 0 either way, so
  // SoundDriver is where to read the outcome.
  SoundDriver = platform::SelectAudioDriver(name) ? name : TString(u"None");
  IniUpdate(flag);
  ResetTiming(*this);
  return 0;
}

// ---- Sound effects ----

namespace {
// The screen fade's share of every effect volume while it runs.
float FadeShare(TGame& g) { return (g.GameFade && g.GameFade->Active) ? g.GameFade->Ratio : 1.0f; }

// Never creates a channel; the caller's variable must already hold one. On true the sound is cued
// but not resumed, which lets the caller set volume, pan and rate first.
bool CueOnVariable(std::shared_ptr<platform::TChannel>& channel, const std::shared_ptr<platform::TSound>& sound) {
  if (channel && channel->Playing()) channel->SetVolume(0.1f);
  if (!channel || !sound) return false;
  channel->Cue(sound);
  return true;
}
}  // namespace

int TGame::SoundPlay(const std::shared_ptr<platform::TSound>& sound) {
  if (!Sound || !sound) return 0;
  // Ended channels are dropped at the next SoundPlay, so the list does not grow with every sound
  // played.
  LooseChannels.erase(std::remove_if(LooseChannels.begin(), LooseChannels.end(),
                                     [](const std::shared_ptr<platform::TChannel>& c) { return !c->Playing(); }),
                      LooseChannels.end());
  auto channel = platform::NewChannel();
  channel->Cue(sound);
  channel->SetVolume(float(SoundVolume) / 100.0f);
  channel->Resume();
  LooseChannels.push_back(channel);
  return 1;
}

int TGame::SoundPlaySameChannel(std::shared_ptr<platform::TChannel>& channel,
                                const std::shared_ptr<platform::TSound>& sound) {
  if (!Sound) return 0;
  if (!CueOnVariable(channel, sound)) return 0;
  channel->SetVolume(float(SoundVolume) / 100.0f * FadeShare(*this));
  channel->Resume();
  return 1;
}

int TGame::SoundPlayReturnChannel(std::shared_ptr<platform::TChannel>& channel,
                                  const std::shared_ptr<platform::TSound>& sound, float rate) {
  if (!Sound || !sound) return 0;
  // A new channel on each call, handed back through the caller's variable; with Sound off or no
  // sound given, that variable keeps its old channel.
  channel = platform::NewChannel();
  channel->Cue(sound);
  channel->SetVolume(float(SoundVolume) / 100.0f * FadeShare(*this));
  channel->SetRate(rate);
  channel->Resume();
  return 1;
}

int TGame::GameSoundPlay(std::shared_ptr<platform::TChannel>& channel, const std::shared_ptr<TGameSound>& sound,
                         float pan) {
  if (!Sound || !sound) return 0;
  if (!CueOnVariable(channel, sound->sound)) return 0;
  // Three factors multiply: SoundVolume 80, a sound volume of 0.5 and a fade share of 0.5 give
  // 0.2. The share is read once, at the start of the sound.
  channel->SetVolume(float(SoundVolume) / 100.0f * sound->volume * FadeShare(*this));
  channel->SetPan(pan);
  channel->SetRate(sound->pitch);
  channel->Resume();
  return 1;
}

int TGame::SoundSetVolume(int volume, int save) {
  ClampPercent(volume);
  // Effects already playing keep their level; the new volume counts from the next sound started.
  SoundVolume = volume;
  if (save == 1) {
    IniUpdate(1);
    ResetTiming(*this);
  }
  return 1;
}

int TGame::SoundChangeVolume(int delta) { return SoundSetVolume(ClampedSum(SoundVolume, delta), 1); }

int TGame::ToggleSound() {
  if (Sound)
    SoundOff();
  else
    SoundOn();
  IniUpdate(1);
  ResetTiming(*this);
  return 1;
}

int TGame::SoundOff() {
  // Stops new effects from starting; those already playing run to their end.
  Sound = 0;
  return 1;
}

int TGame::SoundOn() {
  Sound = 1;
  return 1;
}

// ---- Speech ----

int TGame::SpeechStop() {
  if (Speech && SpeechChannel && SpeechChannel->Playing()) {
    SpeechChannel->Stop();
    SpeechChannel = platform::NewChannel();
  }
  return 1;
}

int TGame::SpeechPlay(const std::shared_ptr<TGameSound>& sound, int interrupt) {
  if (!Speech || !SpeechChannel || !sound) return 0;
  // Without interrupt the new line is dropped, not queued, while another is still playing.
  if (SpeechChannel->Playing() && interrupt == 0) return 0;
  SpeechChannel->Cue(sound->sound);
  SpeechChannel->SetVolume(float(SpeechVolume) / 100.0f);
  SpeechChannel->Resume();
  // Lets SpeechOn resume this line if speech is switched off in the middle of it.
  SpeechStopped = 0;
  return 1;
}

int TGame::SpeechSetVolume(int volume, int save) {
  ClampPercent(volume);
  SpeechVolume = volume;
  if (SpeechChannel) SpeechChannel->SetVolume(float(SpeechVolume) / 100.0f);
  if (save == 1) {
    IniUpdate(1);
    ResetTiming(*this);
  }
  return 1;
}

int TGame::SpeechChangeVolume(int delta) { return SpeechSetVolume(ClampedSum(SpeechVolume, delta), 1); }

int TGame::SpeechOff() {
  Speech = 0;
  if (SpeechChannel) SpeechChannel->Pause();
  return 1;
}

int TGame::SpeechOn() {
  if (Speech == 1) return 0;
  Speech = 1;
  if (SpeechChannel && !SpeechStopped) SpeechChannel->Resume();
  return 1;
}

// Leaves a fresh music and speech channel even where there was none, which MusicPlay and
// SpeechPlay need in order to work.
int TGame::StopChannels() {
  if (MusicChannel) MusicChannel->Stop();
  if (SpeechChannel) SpeechChannel->Stop();
  MusicChannel = platform::NewChannel();
  SpeechChannel = platform::NewChannel();
  return 1;
}

int TGame::SetEscapeSound(const TString& name) {
  // The name is given without its extension and is looked up under SoundPath.
  EscapeSound = TGameSound::Create(SoundPath + name + u".wav", 0);
  return 1;
}

int TGame::EscapeSoundPlay() {
  if (!EscapeSound) return 0;
  return EscapeSound->PlayInChannel(EscapeChannel, 0);
}
