// One element record on any bytes, for every element class and every save-as code: the first
// byte chooses the class (an exchange kind code, or the drill point), the second the save-as code, the rest
// is the record. The record is read whole or refused, and what was read can be drawn, hit, cloned and written
// back.

#include "FuzzElements.h"

#include "cutting/CPointDrille.h"
#include "document/Clipboard.h"
#include "document/SDoc.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// The save-as codes with a record layout of their own, and the oldest schemas.
constexpr int32_t Codes[] = {71, 72, 80, 90, 100, 101, 102, 103, 104, 105, 106, 107, 0, 1, 2, 5, 7};

// The first byte's value that chooses a drill point.
constexpr int32_t DrillPointChoice = 11;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    fuzz::QuietProgram();
    EditRecordCodes().OldRecordsLatch = false;
    // The eleven exchange kinds, then the drill point, which has no exchange kind.
    const int32_t choice = data[0] % (DrillPointChoice + 1);
    const int32_t code = Codes[data[1] % std::size(Codes)];
    SDoc doc;
    std::unique_ptr<SElem> element;
    try {
        if (choice == DrillPointChoice)
            element = std::make_unique<CPointDrille>();
        else
            element = CreateElementOfKindCode(1 + choice);
    } catch (const plat::Exception&) {
        return 0;
    }
    if (!element)
        return 0;
    element->m_schemaRead = code;
    try {
        plat::MemoryFile file(std::vector<uint8_t>(data + 2, data + size));
        plat::Archive archive(file, plat::Archive::Mode::Load, &doc);
        element->Serialize(archive);
    } catch (const plat::Exception&) {
        return 0;
    }
    SElem::ElemList elements;
    elements.push_back(std::move(element));
    fuzz::UseElements(elements);
    if (IsKnownSaveAsCode(code)) {
        const ScopedRecordCodes codes(code);
        try {
            plat::MemoryFile copy;
            plat::Archive archive(copy, plat::Archive::Mode::Store, &doc);
            elements.front()->Serialize(archive);
            archive.Flush();
        } catch (const plat::Exception&) {
            // A record read from an old layout may not be writable as it stands; the writer
            // says so rather than write a damaged record.
        }
    }
    return 0;
}
