#pragma once
// The canonical 44-byte header of a PCM WAV file: read from the first bytes of a file, and
// written in front of recorded samples.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat::sound {

constexpr std::size_t WaveHeaderSize = 44;

struct WaveFormat {
    uint16_t channels = 1;
    uint32_t samplesPerSecond = 22050;
    uint32_t bytesPerSecond = 44100;
    uint16_t bitsPerSample = 16;
};

// The format in a file's first bytes: nothing unless they hold a whole header that starts with
// the tag "RIFF". Only the tag, the channel count, the rates and the sample size are read.
std::optional<WaveFormat> ReadWaveFormat(std::string_view firstBytes);

// A whole file: the header for `format` and `samples`, then the samples.
std::string WaveFileBytes(const WaveFormat& format, std::string_view samples);

} // namespace plat::sound
