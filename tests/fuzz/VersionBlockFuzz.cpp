// The version reader on any bytes taken as a program file: it finds a version section only
// inside the image, and reading the information never runs past the block.

#include "app/CVersionInfo.h"
#include "platform/system/VersionBlock.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::size_t offset = 0, length = 0;
    if (plat::system::FindVersionSection(data, size, offset, length) &&
        (offset > size || length > size - offset))
        std::abort();

    static const std::string path = "/tmp/calquerix-version-fuzz-" + std::to_string(getpid());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    CVersionInfo info(path.c_str());
    char text[CVersionInfo::kTextSize];
    info.GetCompanyName(text, sizeof(text));
    if (std::strlen(text) >= sizeof(text))
        std::abort();
    info.GetProductName(text, sizeof(text));
    info.GetFileDescription(text, sizeof(text));
    std::remove(path.c_str());
    return 0;
}
