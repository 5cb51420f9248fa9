// The quick reads of a logo group file's header on any bytes: a count or a kind, or the
// archive's refusal of a short file.

#include "logos/CLogo.h"
#include "platform/Errors.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("logo-peek-fuzz-" + std::to_string(getpid()) + ".pic"))
            .string();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    CLogo group;
    try {
        group.PeekGroup(path);
    } catch (const plat::Exception&) {
    }
    try {
        group.ReadGroupKind(path);
    } catch (const plat::Exception&) {
    }
    std::filesystem::remove(path);
    return 0;
}
