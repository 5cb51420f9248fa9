// The picture element's block of the raw clipboard stream on any bytes. The stream is read
// whole or refused, and what was read can be drawn, hit, cloned and written back.

#include "FuzzElements.h"

#include "elements/EBitmap.h"
#include "platform/Errors.h"
#include "platform/archive/MemoryFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::QuietProgram();
    auto element = std::make_unique<EBitmap>();
    try {
        plat::MemoryFile file(std::vector<uint8_t>(data, data + size));
        int32_t byteCount = 0;
        element->ReadRawStream(file, byteCount);
    } catch (const plat::Exception&) {
        return 0;
    }
    SElem::ElemList elements;
    elements.push_back(std::move(element));
    fuzz::UseElements(elements);
    try {
        plat::MemoryFile copy;
        elements.front()->WriteRawStream(copy, 0);
    } catch (const plat::Exception&) {
    }
    return 0;
}
