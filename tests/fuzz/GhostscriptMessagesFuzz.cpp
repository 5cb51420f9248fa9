// Ghostscript's messages, which carry what the file printed, read for the error it stopped on:
// on any bytes the answer is nothing or one PostScript error name, never the file's own words.

#include "io/eps/GhostscriptFlattening.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string name =
        GhostscriptErrorName(std::string_view(reinterpret_cast<const char*>(data), size));
    if (name.empty())
        return 0;
    if (name.size() > 20 || name[0] != '/')
        __builtin_trap();
    for (std::size_t i = 1; i < name.size(); ++i)
        if (!std::isalpha(static_cast<unsigned char>(name[i])))
            __builtin_trap();
    return 0;
}
