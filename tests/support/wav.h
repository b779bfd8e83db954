// WAV files made in memory for the tests of every layer that load sounds:
// the RIFF header of a PCM format followed by the sample bytes given.
// Depends on the standard library only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// Little-endian 16-bit samples, as a WAV's data chunk holds them.
std::string Pcm16(const std::vector<int16_t>& samples);

// A PCM WAV file of the sample bytes. Its data chunk claims claimedBytes,
// the bytes given when unset.
std::string WavFile(const std::string& sampleBytes, int rate, int channels, int bits,
                    std::optional<uint32_t> claimedBytes = std::nullopt);

}  // namespace testsupport
