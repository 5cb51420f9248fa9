// The exchange file on disk, as paste opens it: read whole or refused, and what came back can
// be drawn, hit and cloned.

#include "FuzzElements.h"

#include "document/Clipboard.h"
#include "elements/SElem.h"
#include "platform/Errors.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::QuietProgram();
    // The file where this running copy keeps its exchange file: paste reads no other.
    static const std::filesystem::path path = ExchangeFilePath();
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
