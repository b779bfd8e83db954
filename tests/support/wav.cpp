// The in-memory WAV writer. Depends on support/wav.h.
#include "wav.h"

namespace testsupport {

namespace {

void Put16(std::string& s, uint32_t v) {
  s.push_back(char(v & 255));
  s.push_back(char((v >> 8) & 255));
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

}  // namespace

std::string Pcm16(const std::vector<int16_t>& samples) {
  std::string bytes;
  bytes.reserve(samples.size() * 2);
  for (int16_t v : samples) Put16(bytes, uint16_t(v));
  return bytes;
}

std::string WavFile(const std::string& sampleBytes, int rate, int channels, int bits,
                    std::optional<uint32_t> claimedBytes) {
  const uint32_t blockAlign = uint32_t(channels * bits / 8);
  std::string w = "RIFF";
  // The 36 counts the bytes between this field and the samples: 4 for "WAVE", 24 for the format
  // chunk and 8 for the data chunk's header.
  Put32(w, uint32_t(36 + sampleBytes.size()));
  w += "WAVEfmt ";
  Put32(w, 16);
  Put16(w, 1);
  Put16(w, uint32_t(channels));
  Put32(w, uint32_t(rate));
  Put32(w, uint32_t(rate) * blockAlign);
  Put16(w, blockAlign);
  Put16(w, uint32_t(bits));
  w += "data";
  // Only this field takes the claimed size. The RIFF size above and the samples below follow the
  // real bytes, so a claim can contradict them.
  Put32(w, claimedBytes.value_or(uint32_t(sampleBytes.size())));
  return w + sampleBytes;
}

}  // namespace testsupport
