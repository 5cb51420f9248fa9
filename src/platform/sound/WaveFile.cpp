#include "platform/sound/WaveFile.h"

namespace plat::sound {

namespace {

uint32_t Little(std::string_view bytes, std::size_t at, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

void Append(std::string& out, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

std::optional<WaveFormat> ReadWaveFormat(std::string_view firstBytes)
{
    // A shorter file holds no sound and would leave part of the header unknown.
    if (firstBytes.size() < WaveHeaderSize || firstBytes.substr(0, 4) != "RIFF")
        return std::nullopt;
    WaveFormat format;
    format.channels = static_cast<uint16_t>(Little(firstBytes, 22, 2));
    format.samplesPerSecond = Little(firstBytes, 24, 4);
    format.bytesPerSecond = Little(firstBytes, 28, 4);
    format.bitsPerSample = static_cast<uint16_t>(Little(firstBytes, 34, 2));
    return format;
}

std::string WaveFileBytes(const WaveFormat& format, std::string_view samples)
{
    const auto dataSize = static_cast<uint32_t>(samples.size());
    std::string out;
    out.reserve(WaveHeaderSize + samples.size());
    out += "RIFF";
    Append(out, 36 + dataSize, 4);
    out += "WAVEfmt ";
    Append(out, 16, 4);
    Append(out, 1, 2); // PCM
    Append(out, format.channels, 2);
    Append(out, format.samplesPerSecond, 4);
    Append(out, format.bytesPerSecond, 4);
    Append(out, static_cast<uint32_t>(format.channels * ((format.bitsPerSample + 7) / 8)), 2);
    Append(out, format.bitsPerSample, 2);
    out += "data";
    Append(out, dataSize, 4);
    out.append(samples);
    return out;
}

} // namespace plat::sound
