// The picture element's document record on any bytes: the first byte chooses the layout (a
// schema of the list below), the rest is the record. The record is read whole or refused, and
// what was read can be drawn, hit, cloned and written back.

#include "FuzzElements.h"

#include "document/SDoc.h"
#include "elements/EBitmap.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

namespace {

constexpr int32_t Schemas[] = {105, 104, 103, 100, 90, 80, 72, 71, 7, 6, 5, 4, 1, 0};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    fuzz::QuietProgram();
    EditRecordCodes().OldRecordsLatch = false;
    const int32_t schema = Schemas[data[0] % std::size(Schemas)];
    SDoc doc;
    auto element = std::make_unique<EBitmap>();
    element->m_schemaRead = schema;
    try {
        plat::MemoryFile file(std::vector<uint8_t>(data + 1, data + size));
        plat::Archive archive(file, plat::Archive::Mode::Load, &doc);
        element->Serialize(archive);
    } catch (const plat::Exception&) {
        return 0;
    }
    SElem::ElemList elements;
    elements.push_back(std::move(element));
    fuzz::UseElements(elements);
    const ScopedRecordCodes codes(105);
    try {
        plat::MemoryFile copy;
        plat::Archive archive(copy, plat::Archive::Mode::Store, &doc);
        elements.front()->Serialize(archive);
        archive.Flush();
    } catch (const plat::Exception&) {
    }
    return 0;
}
