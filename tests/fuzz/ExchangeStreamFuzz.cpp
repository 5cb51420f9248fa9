// The exchange records of copied elements on any bytes, as paste reads them: they come back
// whole or the paste is refused, and what came back can be drawn, hit and cloned.

#include "FuzzElements.h"

#include "document/Clipboard.h"
#include "elements/SElem.h"
#include "platform/Errors.h"
#include "platform/archive/MemoryFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::QuietProgram();
    SElem::ElemList elements;
    try {
        plat::MemoryFile file(std::vector<uint8_t>(data, data + size));
        elements = ReadExchangeRecords(file, 1);
    } catch (const plat::Exception&) {
        return 0;
    }
    fuzz::UseElements(elements);
    return 0;
}
