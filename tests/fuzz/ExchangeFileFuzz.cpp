// The exchange file on disk, as paste opens it: read whole or refused, and what came back can
// be drawn, hit and cloned.

#include "FuzzElements.h"

#include "document/Clipboard.h"
#include "platform/Errors.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::QuietProgram();
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("calquerix-exchange-fuzz-" + std::to_string(getpid()) + ".tmp");
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    SElem::ElemList elements;
    try {
        elements = ReadExchangeFile(path, 1);
    } catch (const plat::Exception&) {
        std::filesystem::remove(path);
        return 0;
    }
    std::filesystem::remove(path);
    fuzz::UseElements(elements);
    return 0;
}
