// Audio on OpenAL Soft: the device (or the tests' loopback device), decoding
// of WAV (through SDL) and Ogg Vorbis into 16-bit PCM, buffers made lazily per
// device, and a pool of sources that channels borrow while they hold a sound.
#include "platform/audio.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/files.h"
#include "platform/internal.h"
#include "platform/testing.h"

namespace platform {
namespace {

constexpr int kMaxSources = 128;
// Frames in one piece of a decoded Ogg sound (about 1.5 s at 44.1 kHz).
constexpr int kPieceFrames = 65536;
constexpr int kLoopbackRate = 44100;

// Owners[i] is the channel that holds Sources[i], or null when that source is free, so the two
// vectors must grow and clear together. The channel pointers do not own anything: a channel takes
// itself out in ReleaseSource.
struct TAudio {
  ALCdevice* Device = nullptr;
  ALCcontext* Context = nullptr;
  bool Loopback = false;
  // Stamp for everything that belongs to one device. Sounds and channels store it beside their
  // buffer or slot, and a differing value means that number must no longer be used.
  int Generation = 0;
  TString Driver = u"None";
  std::vector<ALuint> Sources;
  std::vector<TChannel*> Owners;
};

TAudio& Au() {
  static TAudio a;
  return a;
}

bool Ready() { return Au().Context != nullptr; }

ALuint SourceOf(int slot) { return Au().Sources[size_t(slot)]; }

// The preset AL_STOPPED makes a failed query read as finished.
ALint SourceState(ALuint s) {
  ALint st = AL_STOPPED;
  alGetSourcei(s, AL_SOURCE_STATE, &st);
  return st;
}

// The order matters. Channels let go first, while the generation still matches, or ReleaseSource
// would skip them. Sources are deleted while the context is current, and the context goes before
// its device, which cannot close with a context left on it.
void CloseDevice() {
  TAudio& a = Au();
  for (TChannel* c : a.Owners)
    if (c) c->ReleaseSource();
  if (a.Context) {
    if (!a.Sources.empty()) alDeleteSources(ALsizei(a.Sources.size()), a.Sources.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(a.Context);
  }
  a.Sources.clear();
  a.Owners.clear();
  if (a.Device) alcCloseDevice(a.Device);
  a.Context = nullptr;
  a.Device = nullptr;
  a.Driver = u"None";
  ++a.Generation;  // buffers died with the device
}

bool OpenDevice() {
  TAudio& a = Au();
  CloseDevice();
  a.Loopback = detail::Overrides().Loopback;
  if (a.Loopback) {
    a.Device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!a.Device) return false;
    ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                      ALC_STEREO_SOFT,
                      ALC_FORMAT_TYPE_SOFT,
                      ALC_SHORT_SOFT,
                      ALC_FREQUENCY,
                      kLoopbackRate,
                      ALC_HRTF_SOFT,
                      ALC_FALSE,
                      ALC_MAX_AUXILIARY_SENDS,
                      0,
                      0};
    a.Context = alcCreateContext(a.Device, attrs);
  } else {
    a.Device = alcOpenDevice(nullptr);
    if (!a.Device) return false;
    // No effect sends: the game uses none, and each costs every voice memory.
    ALCint attrs[] = {ALC_HRTF_SOFT, ALC_FALSE, ALC_MAX_AUXILIARY_SENDS, 0, 0};
    a.Context = alcCreateContext(a.Device, attrs);
  }
  if (!a.Context || !alcMakeContextCurrent(a.Context)) {
    CloseDevice();
    return false;
  }
  alDistanceModel(AL_NONE);
  ++a.Generation;
  return true;
}

// A free source, or one whose channel has finished; -1 when none is left.
int AcquireSlot(TChannel* owner) {
  // Tries in turn a free source, a new one, and one taken from a finished channel. Only the
  // ownership is recorded here; Cue then stops the source and binds its buffer.
  TAudio& a = Au();
  if (!Ready()) return -1;
  for (size_t i = 0; i < a.Owners.size(); ++i) {
    if (!a.Owners[i]) {
      a.Owners[i] = owner;
      return int(i);
    }
  }
  if (int(a.Sources.size()) < kMaxSources) {
    // Clears any older error, so the check below speaks only of alGenSources.
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() == AL_NO_ERROR) {
      a.Sources.push_back(s);
      a.Owners.push_back(owner);
      return int(a.Sources.size()) - 1;
    }
  }
  for (size_t i = 0; i < a.Owners.size(); ++i) {
    TChannel* c = a.Owners[i];
    // Paused channels keep their source. Cue also marks its channel paused, so a sound cued but
    // not yet resumed cannot lose its source here.
    if (c && !c->Paused() && SourceState(a.Sources[i]) == AL_STOPPED) {
      c->ReleaseSource();
      a.Owners[i] = owner;
      return int(i);
    }
  }
  return -1;
}

// ---- decoding ----

uint32_t ReadU32LE(const unsigned char* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// SDL's WAV reader allocates a chunk at the size its header claims, before
// reading it. A chunk claiming more than the file holds is cut to what is
// there (so a truncated recording still plays what it has); the patched copy
// is made only then. False when the file is too short or too long to be one.
bool FitWavChunks(const unsigned char* p, size_t size, std::string& patched) {
  // 12 bytes hold the RIFF tag, the size and the WAVE tag. The upper limit is the largest int,
  // since DecodeWav passes the size to SDL as one.
  if (size < 12 || size > 0x7FFFFFFF) return false;
  patched.clear();
  size_t at = 12;
  while (at + 8 <= size) {
    const size_t room = size - at - 8;
    const uint32_t claimed = ReadU32LE(p + at + 4);
    // With a 100-byte file and a chunk header at 36, room is 100 - 36 - 8 = 56. A claim of 1000 is
    // rewritten as 56, low byte first, and the walk ends because that chunk now reaches the end of
    // the file.
    if (claimed > room) {
      patched.assign(reinterpret_cast<const char*>(p), size);
      const uint32_t fit = uint32_t(room);
      for (int i = 0; i < 4; ++i) patched[at + 4 + size_t(i)] = char((fit >> (8 * i)) & 255);
      break;
    }
    // Chunks are padded to even length: one of 5 bytes at 12 puts the next header at 12 + 8 + 5 +
    // 1 = 26.
    at += 8 + size_t(claimed) + (claimed & 1u);
  }
  return true;
}

std::shared_ptr<TSound> DecodeWav(const void* data, size_t size, int flags) {
  // Must live until SDL has read the file, because SDL_RWFromConstMem reads from this memory
  // without copying it.
  std::string patched;
  if (!FitWavChunks(static_cast<const unsigned char*>(data), size, patched)) return nullptr;
  if (!patched.empty()) {
    data = patched.data();
    size = patched.size();
  }
  SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
  if (!rw) return nullptr;
  SDL_AudioSpec wavFormat;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  // The 1 makes SDL close rw, on failure too.
  if (!SDL_LoadWAV_RW(rw, 1, &wavFormat, &buf, &len)) return nullptr;
  int outCh = wavFormat.channels >= 2 ? 2 : 1;
  std::vector<int16_t> samples;
  SDL_AudioCVT cvt;
  // Only sample format and channel count are converted. The rate stays as recorded, and OpenAL
  // resamples from the rate given with the buffer.
  int r = SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS, Uint8(outCh),
                            wavFormat.freq);
  if (r < 0 || wavFormat.channels == 0 || wavFormat.freq <= 0) {
    SDL_FreeWAV(buf);
    return nullptr;
  }
  // No data: a sound without samples (the converter refuses an empty buffer).
  if (len == 0) {
    SDL_FreeWAV(buf);
    return std::make_shared<TSound>(flags, wavFormat.freq, outCh, std::move(samples));
  }
  // SDL converts in place, so the buffer needs room for the largest intermediate size, len times
  // len_mult.
  std::vector<Uint8> work(size_t(len) * size_t(std::max(1, cvt.len_mult)));
  std::memcpy(work.data(), buf, len);
  SDL_FreeWAV(buf);
  cvt.buf = work.data();
  cvt.len = int(len);
  size_t outBytes = len;
  if (r == 1) {
    if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
    outBytes = size_t(cvt.len_cvt);
  }
  samples.resize(outBytes / 2);
  if (!samples.empty()) std::memcpy(samples.data(), work.data(), samples.size() * 2);
  // Drops an incomplete last frame: 7 stereo samples become 7 / 2 * 2 = 6.
  samples.resize(samples.size() / size_t(outCh) * size_t(outCh));
  return std::make_shared<TSound>(flags, wavFormat.freq, outCh, std::move(samples));
}

// A read position over memory owned by the caller. OggRead and OggSeek keep pos within 0..size, so
// size - pos cannot wrap.
struct TOggMem {
  const unsigned char* data;
  size_t size;
  size_t pos;
};

size_t OggRead(void* ptr, size_t sz, size_t n, void* src) {
  auto* m = static_cast<TOggMem*>(src);
  size_t want = sz * n, left = m->size - m->pos;
  size_t take = std::min(want, left);
  std::memcpy(ptr, m->data + m->pos, take);
  m->pos += take;
  return sz ? take / sz : 0;
}

// A target outside the data returns -1 and leaves the position alone. The end itself is allowed,
// as vorbisfile seeks there to find the stream's length.
int OggSeek(void* src, ogg_int64_t off, int whence) {
  auto* m = static_cast<TOggMem*>(src);
  long long base = whence == SEEK_SET   ? 0
                   : whence == SEEK_CUR ? static_cast<long long>(m->pos)
                                        : static_cast<long long>(m->size);
  long long p = base + off;
  if (p < 0 || p > static_cast<long long>(m->size)) return -1;
  m->pos = size_t(p);
  return 0;
}

long OggTell(void* src) { return long(static_cast<TOggMem*>(src)->pos); }

// Decodes an Ogg Vorbis stream to 16-bit PCM (mono, or the front left and
// right), handing it on in pieces of kPieceFrames frames (the last shorter);
// false when it is none, or nothing of it decodes.
template <class TOnPiece>
bool DecodeOggPieces(const void* data, size_t size, int& rate, int& outCh, TOnPiece onPiece) {
  TOggMem mem{static_cast<const unsigned char*>(data), size, 0};
  ov_callbacks cb{OggRead, OggSeek, nullptr, OggTell};
  OggVorbis_File vf;
  if (ov_open_callbacks(&mem, &vf, nullptr, 0, cb) != 0) return false;
  vorbis_info* info = ov_info(&vf, -1);
  if (!info || info->channels <= 0 || info->rate <= 0) {
    ov_clear(&vf);
    return false;
  }
  const int inCh = info->channels;
  outCh = inCh >= 2 ? 2 : 1;
  rate = int(info->rate);
  const size_t piece = size_t(kPieceFrames) * size_t(outCh);
  std::vector<int16_t> samples;
  samples.reserve(piece);
  size_t decoded = 0;
  auto add = [&](int16_t v) {
    if (samples.size() == piece) {
      onPiece(samples);
      samples.clear();
    }
    samples.push_back(v);
    ++decoded;
  };
  std::vector<char> buf(16384);
  bool bad = false;
  int section = 0;
  for (;;) {
    long n = ov_read(&vf, buf.data(), int(buf.size()), 0, 2, 1, &section);
    if (n == 0) break;
    if (n == OV_HOLE) continue;
    if (n < 0) {
      bad = true;
      break;
    }
    vorbis_info* cur = ov_info(&vf, section);
    int ch = cur ? cur->channels : inCh;
    if (ch != inCh) continue;  // a chained stream with another layout: skipped
    const int16_t* s = reinterpret_cast<const int16_t*>(buf.data());
    size_t frames = size_t(n) / 2 / size_t(ch);
    for (size_t f = 0; f < frames; ++f) {
      if (ch <= 2) {
        for (int c = 0; c < ch; ++c) add(s[f * size_t(ch) + size_t(c)]);
      } else {
        // More than two channels: front left and right (Vorbis order L, C, R / L, R, ...).
        int li = 0, ri = (ch == 3 || ch >= 5) ? 2 : 1;
        add(s[f * size_t(ch) + size_t(li)]);
        add(s[f * size_t(ch) + size_t(ri)]);
      }
    }
  }
  ov_clear(&vf);
  if (bad && decoded == 0) return false;
  if (!samples.empty()) onPiece(samples);
  return true;
}

// An Ogg Vorbis sound is decoded once to be known good and to count its
// frames, and kept encoded (a tenth of its samples' size): the device's
// buffers are filled from a second decoding, a piece at a time, so its
// samples are never held beside the device's copy.
std::shared_ptr<TSound> DecodeOgg(const void* data, size_t size, int flags) {
  int rate = 0, channels = 0;
  size_t samples = 0;
  if (!DecodeOggPieces(data, size, rate, channels, [&](const std::vector<int16_t>& p) { samples += p.size(); }))
    return nullptr;
  return std::make_shared<TSound>(flags, rate, channels, int(samples / size_t(channels)),
                                  std::string(static_cast<const char*>(data), size));
}

}  // namespace

namespace detail {
void ShutdownAudio() { CloseDevice(); }
}  // namespace detail

// ---- TSound ----

TSound::TSound(int flags, int rate, int channels, std::vector<int16_t> samples)
    : m_flags(flags),
      m_rate(rate),
      m_channels(channels == 2 ? 2 : 1),
      m_frames(int(samples.size() / size_t(m_channels))),
      m_samples(std::move(samples)) {}

TSound::TSound(int flags, int rate, int channels, int frames, std::string encoded)
    : m_flags(flags),
      m_rate(rate),
      m_channels(channels == 2 ? 2 : 1),
      m_frames(frames),
      m_held(false),
      m_encoded(std::move(encoded)) {}

TSound::~TSound() { DeleteBuffers(); }

void TSound::DeleteBuffers() const {
  if (!m_buffers.empty() && m_bufferGeneration == Au().Generation && Ready())
    alDeleteBuffers(ALsizei(m_buffers.size()), m_buffers.data());
  m_buffers.clear();
}

bool TSound::ReadAgain() const {
  if (m_held) return true;
  if (!m_encoded.empty()) {
    std::vector<int16_t> all;
    all.reserve(size_t(m_frames) * size_t(m_channels));
    int rate = 0, channels = 0;
    DecodeOggPieces(m_encoded.data(), m_encoded.size(), rate, channels,
                    [&](const std::vector<int16_t>& p) { all.insert(all.end(), p.begin(), p.end()); });
    m_samples = std::move(all);
    m_held = true;
    return true;
  }
  auto again = m_file.empty() ? nullptr : LoadSoundFile(m_file, m_flags);
  // The same file gives the same samples; one that changed or went is not
  // taken for this sound's.
  if (!again || !again->m_held || again->m_rate != m_rate || again->m_channels != m_channels ||
      again->m_frames != m_frames)
    return false;
  m_samples = std::move(again->m_samples);
  m_held = true;
  return true;
}

const std::vector<int16_t>& TSound::Samples() const {
  m_keep = true;
  if (!ReadAgain()) m_samples.clear();
  return m_samples;
}

const std::vector<unsigned>& TSound::Buffers() const {
  static const std::vector<unsigned> none;
  if (!Ready()) return none;
  if (!m_buffers.empty() && m_bufferGeneration == Au().Generation) return m_buffers;
  m_buffers.clear();  // died with their device
  m_bufferGeneration = Au().Generation;
  const ALenum format = m_channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  bool failed = false;
  auto add = [&](const int16_t* data, size_t samples) {
    if (failed) return;
    alGetError();
    ALuint b = 0;
    alGenBuffers(1, &b);
    if (alGetError() != AL_NO_ERROR) {
      failed = true;
      return;
    }
    m_buffers.push_back(b);
    alBufferData(b, format, data, ALsizei(samples * 2), m_rate);
    failed = alGetError() != AL_NO_ERROR;
  };
  static const int16_t kSilence[2] = {0, 0};
  if (!m_held && !m_encoded.empty()) {
    // Decoded again, each piece straight into a buffer of its own, played
    // one after the other.
    int rate = 0, channels = 0;
    DecodeOggPieces(m_encoded.data(), m_encoded.size(), rate, channels,
                    [&](const std::vector<int16_t>& p) { add(p.data(), p.size()); });
  } else if (ReadAgain()) {
    if (!m_samples.empty()) add(m_samples.data(), m_samples.size());
    // Once the device has them, the file can give them again.
    if (!failed && !m_file.empty() && !m_keep) {
      std::vector<int16_t>().swap(m_samples);
      m_held = false;
    }
  } else {
    failed = true;
  }
  if (!failed && m_buffers.empty()) add(kSilence, size_t(m_channels));
  if (failed) {
    DeleteBuffers();
    return none;
  }
  return m_buffers;
}

// ---- TChannel ----

TChannel::TChannel() = default;

// Owners holds a bare pointer to this channel, which must be cleared before the object goes.
TChannel::~TChannel() { ReleaseSource(); }

// Touches the source only if this channel still owns it on the present device; otherwise it just
// forgets the slot. Setting buffer 0 detaches the sound, so that its buffer can be deleted later.
void TChannel::ReleaseSource() {
  TAudio& a = Au();
  if (m_slot >= 0 && m_slotGeneration == a.Generation && size_t(m_slot) < a.Sources.size() &&
      a.Owners[size_t(m_slot)] == this) {
    ALuint s = SourceOf(m_slot);
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
    a.Owners[size_t(m_slot)] = nullptr;
  }
  m_slot = -1;
}

// Checks only that there is a slot; callers make sure that it belongs to the present device.
void TChannel::ApplyProperties() {
  if (m_slot < 0) return;
  ALuint s = SourceOf(m_slot);
  alSourcef(s, AL_GAIN, std::max(0.0f, m_volume));
  // OpenAL requires a pitch above zero, hence the floor.
  alSourcef(s, AL_PITCH, std::max(0.01f, m_rate));
  float p = std::clamp(m_pan, -1.0f, 1.0f);
  alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
  // Puts the source on a half circle of radius 1 before the listener: pan 0 gives (0, 0, -1), pan
  // 0.6 gives (0.6, 0, -0.8), pan 1 gives (1, 0, 0).
  alSource3f(s, AL_POSITION, p, 0.0f, -std::sqrt(1.0f - p * p));
  alSourcei(s, AL_LOOPING, (m_sound && m_sound->Looped()) ? AL_TRUE : AL_FALSE);
}

void TChannel::Cue(const std::shared_ptr<TSound>& s) {
  Stop();
  m_sound = s;
  m_paused = true;
  m_started = false;
  if (!s || !Ready()) return;
  const std::vector<unsigned>& buffers = s->Buffers();
  if (buffers.empty()) return;
  m_slot = AcquireSlot(this);
  m_slotGeneration = Au().Generation;
  if (m_slot < 0) return;
  ALuint src = SourceOf(m_slot);
  alSourceStop(src);
  alSourcei(src, AL_BUFFER, 0);
  alSourceQueueBuffers(src, ALsizei(buffers.size()), buffers.data());
  alSourceRewind(src);
  ApplyProperties();
}

void TChannel::Resume() {
  if (!m_sound) return;
  bool valid = m_slot >= 0 && m_slotGeneration == Au().Generation;
  if (!valid) {
    if (m_started) {
      m_paused = false;
      return;
    }  // finished and its source was reused
    // A copy is needed: Cue takes a reference and calls Stop first, which resets m_sound.
    auto s = m_sound;
    float v = m_volume;
    Cue(s);
    m_volume = v;
    if (m_slot < 0) {
      m_paused = false;
      return;
    }
  }
  ALuint src = SourceOf(m_slot);
  ALint st = SourceState(src);
  // A source already playing is left alone, since alSourcePlay would start it over. One that has
  // played to its end is not started again either; that takes a new Cue.
  if (st == AL_PAUSED || st == AL_INITIAL || (st == AL_STOPPED && !m_started)) alSourcePlay(src);
  m_paused = false;
  m_started = true;
}

void TChannel::Pause() {
  if (m_slot >= 0 && m_slotGeneration == Au().Generation) {
    ALuint src = SourceOf(m_slot);
    if (SourceState(src) == AL_PLAYING) alSourcePause(src);
  }
  // Set even when nothing was playing; the flag keeps AcquireSlot from taking the source.
  if (m_sound) m_paused = true;
}

void TChannel::Stop() {
  // The source lets go of the buffer before m_sound is reset, because dropping the last reference
  // deletes the buffer and OpenAL refuses that while it is attached.
  if (m_slotGeneration == Au().Generation) ReleaseSource();
  m_slot = -1;
  m_sound.reset();
  m_paused = false;
  m_started = false;
}

// The value is stored even without a source, and ApplyProperties uses it at the next Cue. The same
// holds for pan and rate.
void TChannel::SetVolume(float v) {
  m_volume = v;
  if (m_slot >= 0 && m_slotGeneration == Au().Generation) alSourcef(SourceOf(m_slot), AL_GAIN, std::max(0.0f, v));
}

void TChannel::SetPan(float p) {
  m_pan = p;
  if (m_slot >= 0 && m_slotGeneration == Au().Generation) ApplyProperties();
}

void TChannel::SetRate(float r) {
  m_rate = r;
  if (m_slot >= 0 && m_slotGeneration == Au().Generation) alSourcef(SourceOf(m_slot), AL_PITCH, std::max(0.01f, r));
}

bool TChannel::Playing() const {
  if (m_slot < 0 || m_slotGeneration != Au().Generation || !Ready()) return false;
  return SourceState(SourceOf(m_slot)) == AL_PLAYING;
}

// ---- drivers and loading ----

std::vector<TString> AudioDriverList() { return {u"FreeAudio", u"DirectSound", u"OpenAL Generic Software"}; }

void EnableOpenALDrivers() {}

// An unknown name closes the device and so silences every channel. A known one reopens it only
// when it is missing or disconnected.
bool SelectAudioDriver(const TString& name) {
  auto names = AudioDriverList();
  if (std::find(names.begin(), names.end(), name) == names.end()) {
    CloseDevice();
    return false;
  }
  // Every name maps onto the one device: keep it (and the channels on it)
  // while it is still connected.
  TAudio& a = Au();
  // Preset to 1, so a device without the extension counts as connected.
  ALCint connected = 1;
  if (a.Device && alcIsExtensionPresent(a.Device, "ALC_EXT_disconnect"))
    alcGetIntegerv(a.Device, ALC_CONNECTED, 1, &connected);
  if (!(Ready() && connected) && !OpenDevice()) return false;
  // Set after OpenDevice, which resets the name to "None" through CloseDevice.
  a.Driver = name;
  return true;
}

TString SelectedAudioDriver() { return Au().Driver; }
bool AudioDeviceOpen() { return Ready(); }
void CloseAudio() { CloseDevice(); }

// The format is told by the leading bytes, not by a file name. The minimum of 12 covers the
// comparison at offset 8.
std::shared_ptr<TSound> LoadSoundMemory(const void* data, size_t size, int flags) {
  auto* p = static_cast<const unsigned char*>(data);
  if (!p || size < 12) return nullptr;
  if (std::memcmp(p, "RIFF", 4) == 0 && std::memcmp(p + 8, "WAVE", 4) == 0) return DecodeWav(data, size, flags);
  if (std::memcmp(p, "OggS", 4) == 0) return DecodeOgg(data, size, flags);
  return nullptr;
}

std::shared_ptr<TSound> LoadSoundFile(const TString& path, int flags) {
  std::string bytes;
  if (!ReadAllBytes(path, bytes, MAX_MEDIA_FILE_BYTES)) return nullptr;
  auto s = LoadSoundMemory(bytes.data(), bytes.size(), flags);
  if (s) s->SetSourceFile(path);
  return s;
}

std::shared_ptr<TChannel> NewChannel() { return std::make_shared<TChannel>(); }

// The caller must keep the returned channel: when its last reference goes, the destructor stops
// the sound. A channel comes back even if nothing could be played.
std::shared_ptr<TChannel> PlayOnNewChannel(const std::shared_ptr<TSound>& s) {
  auto c = NewChannel();
  c->Cue(s);
  c->Resume();
  return c;
}

namespace test {
// Writes silence when no loopback device is open, at 2 channels times 2 bytes per frame.
void RenderAudio(int16_t* stereoOut, int frames) {
  TAudio& a = Au();
  if (a.Device && a.Loopback && frames > 0) {
    alcRenderSamplesSOFT(a.Device, stereoOut, frames);
  } else if (frames > 0) {
    std::memset(stereoOut, 0, size_t(frames) * 4);
  }
}
// Loopback keeps its value after CloseDevice, so the device is checked as well.
bool LoopbackAudio() { return Au().Loopback && Au().Device != nullptr; }
}  // namespace test

}  // namespace platform
