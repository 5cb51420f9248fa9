// The shadow element on any bytes: the first byte chooses the clipboard stream (0) or the
// document record at one of the layouts below, the rest is the input. It is read whole or
// refused, and what was read can be drawn, hit, cloned and written back.

#include "FuzzElements.h"

#include "document/SDoc.h"
#include "elements/CShadow.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

namespace {

constexpr int32_t Schemas[] = {105, 104, 100, 106, 90, 80, 71};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    fuzz::QuietProgram();
    EditRecordCodes().OldRecordsLatch = false;
    const bool stream = data[0] % 2 == 0;
    SDoc doc;
    auto element = std::make_unique<CShadow>();
    element->m_schemaRead = Schemas[(data[0] / 2) % std::size(Schemas)];
    try {
        plat::MemoryFile file(std::vector<uint8_t>(data + 1, data + size));
        if (stream) {
            int32_t byteCount = 0;
            element->ReadRawStream(file, byteCount);
        } else {
            plat::Archive archive(file, plat::Archive::Mode::Load, &doc);
            element->Serialize(archive);
        }
    } catch (const plat::Exception&) {
        return 0;
    }
    element->Recalc(0);
    SElem::ElemList elements;
    elements.push_back(std::move(element));
    fuzz::UseElements(elements);
    const ScopedRecordCodes codes(105);
    try {
        plat::MemoryFile copy;
        elements.front()->WriteRawStream(copy, 0);
        plat::MemoryFile record;
        plat::Archive archive(record, plat::Archive::Mode::Store, &doc);
        elements.front()->Serialize(archive);
        archive.Flush();
    } catch (const plat::Exception&) {
    }
    return 0;
}
