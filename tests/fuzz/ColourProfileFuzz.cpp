// The screen profile read from any bytes: either no transform (with a reason) or one that
// turns pixels and single colours without touching anything outside them.

#include "colours/ColourMatching.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes(data, data + size);
    const uint32_t intent = size ? data[0] % 5 : 0;
    std::string error;
    auto transform = colour_matching::ColourTransform::FromMemory(bytes, intent, {}, 0, error);
    if (!transform) {
        if (error.empty())
            std::abort();
        // The same bytes proofed on sRGB fail or succeed without harm as well.
        colour_matching::ColourTransform::FromMemory({}, intent, bytes, intent, error);
        return 0;
    }
    // Two rows of three pixels with a guard pixel after each row.
    std::vector<uint32_t> pixels = {0xFF102030, 0xFFFFFFFF, 0x80000000, 0xDEADBEEF,
                                    0xFF7F7F7F, 0xFF00FF00, 0xFFFF0000, 0xDEADBEEF};
    transform->ApplyRows(reinterpret_cast<uint8_t*>(pixels.data()), 3, 2, 4 * sizeof(uint32_t));
    if (pixels[3] != 0xDEADBEEF || pixels[7] != 0xDEADBEEF || (pixels[2] >> 24) != 0x80)
        std::abort();
    if ((transform->MatchColor(0x00123456) >> 24) != 0)
        std::abort();
    return 0;
}
