// The header of a WAV file, as the sound box reads it from the first bytes of a file.

#include "platform/sound/WaveFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto format = plat::sound::ReadWaveFormat(bytes)) {
        // What was read writes back to a header that reads the same.
        const auto again = plat::sound::ReadWaveFormat(plat::sound::WaveFileBytes(*format, {}));
        if (!again || again->channels != format->channels ||
            again->samplesPerSecond != format->samplesPerSecond ||
            again->bytesPerSecond != format->bytesPerSecond || again->bitsPerSample != format->bitsPerSample)
            __builtin_trap();
    }
    return 0;
}
