// Sounds and channels on OpenAL Soft. Sounds (WAV 8/16-bit PCM, Ogg Vorbis)
// are decoded at load, without needing a device. Each is held once beside
// the device's copy: Ogg Vorbis stays encoded and is decoded again for the
// device, and a WAV read from a file lets go of its samples once the device
// has them, reading the file again when asked for them or by a new device.
// Channels borrow sources from a pool while they hold a sound, so any number
// of channels may be made over a session. Without a device (driver "None" or a
// failed open) every call is safe and channels stay silent.
// Depends on OpenAL, SDL (WAV reading) and libvorbisfile.
//
// Names: namespace platform.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/string.h"

namespace platform {

enum : int { SOUND_LOOP = 1 };

class TSound {
 public:
  TSound(int flags, int rate, int channels, std::vector<int16_t> samples);
  // Internal: an Ogg Vorbis sound of `frames` frames kept encoded, decoded
  // again for the device and when its samples are asked for.
  TSound(int flags, int rate, int channels, int frames, std::string encoded);
  ~TSound();
  int Flags() const { return m_flags; }
  bool Looped() const { return (m_flags & SOUND_LOOP) != 0; }
  int SampleRate() const { return m_rate; }
  int ChannelCount() const { return m_channels; }  // 1 or 2
  int FrameCount() const { return m_frames; }
  double Seconds() const { return m_rate > 0 ? double(FrameCount()) / m_rate : 0.0; }
  // Interleaved S16, decoded or read from the sound's file again when not
  // held (empty when that fails), and held from then on.
  const std::vector<int16_t>& Samples() const;
  // False while only the device holds the samples, or only their encoding.
  bool HoldsSamples() const { return m_held; }

  // Internal: the OpenAL buffers of the current device, played one after
  // the other (made on first use); empty when they cannot be made.
  const std::vector<unsigned>& Buffers() const;
  // Internal: the file the sound was read from, which lets it go of its
  // samples once the device has them.
  void SetSourceFile(const TString& path) { m_file = path; }

 private:
  bool ReadAgain() const;
  void DeleteBuffers() const;
  int m_flags, m_rate, m_channels, m_frames;
  mutable std::vector<int16_t> m_samples;
  mutable bool m_held = true;
  mutable bool m_keep = false;  // asked for: held from then on
  std::string m_encoded;        // Ogg Vorbis
  TString m_file;
  mutable std::vector<unsigned> m_buffers;
  mutable int m_bufferGeneration = -1;
};

class TChannel {
 public:
  TChannel();
  ~TChannel();
  TChannel(const TChannel&) = delete;
  TChannel& operator=(const TChannel&) = delete;
  // Stops what plays, attaches the sound at its start and stays paused.
  // Volume, pan and rate carry over.
  void Cue(const std::shared_ptr<TSound>& s);
  void Resume();  // starts a cued sound, continues a paused one
  void Pause();
  void Stop();              // the channel may be cued again
  void SetVolume(float v);  // linear gain, 0..1 (negative acts as 0)
  void SetPan(float p);     // -1 left .. 0 centre .. 1 right (mono sounds)
  void SetRate(float r);    // speed and pitch factor, 1 = original
  float Volume() const { return m_volume; }
  float Pan() const { return m_pan; }
  float Rate() const { return m_rate; }
  // True only while actually playing: cued, paused, stopped or finished
  // give false.
  bool Playing() const;
  bool Paused() const { return m_paused; }
  std::shared_ptr<TSound> Sound() const { return m_sound; }

  // Internal: gives the pooled source back, once finished.
  void ReleaseSource();

 private:
  void ApplyProperties();
  std::shared_ptr<TSound> m_sound;
  float m_volume = 1, m_pan = 0, m_rate = 1;
  bool m_paused = false;
  bool m_started = false;
  int m_slot = -1;
  int m_slotGeneration = -1;
};

// "FreeAudio", "DirectSound", "OpenAL Generic Software".
std::vector<TString> AudioDriverList();
void EnableOpenALDrivers();  // nothing to do: the OpenAL name is always listed
// Any listed name opens the OpenAL device (kept when already open); false
// for other names (the device is then closed) or when no device opens: sound
// then stays silent.
bool SelectAudioDriver(const TString& name);
TString SelectedAudioDriver();  // "None" when no device is open
bool AudioDeviceOpen();
void CloseAudio();

// .wav or .ogg, told by content; null when missing or undecodable.
std::shared_ptr<TSound> LoadSoundFile(const TString& path, int flags = 0);
std::shared_ptr<TSound> LoadSoundMemory(const void* data, size_t size, int flags = 0);
std::shared_ptr<TChannel> NewChannel();
// A new channel playing the sound at once.
std::shared_ptr<TChannel> PlayOnNewChannel(const std::shared_ptr<TSound>& s);

}  // namespace platform
