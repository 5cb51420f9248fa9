// The metafile reader and its conversion into elements on any bytes: a damaged metafile is
// refused before it plays, every record converts in bounded work, and the elements made can
// be drawn, hit and cloned.

#include "FuzzElements.h"

#include "document/MetafileImport.h"
#include "document/MetafileImportState.h"
#include "elements/SElem.h"
#include "platform/Errors.h"
#include "platform/metafile/Metafile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::QuietProgram();
    const ScopedMetafileConversion conversion;
    conversion->MetafileImport.screenPixelsPerInch = 96;
    try {
        const auto metafile = plat::metafile::Metafile::FromBytes(std::vector<uint8_t>(data, data + size));
        metafile.Play([](const plat::metafile::Record& record) {
            return EnhMetaRecordToElements(record, nullptr) == 1;
        });
    } catch (const plat::Exception&) {
        return 0;
    }
    SElem::ElemList made = std::move(conversion->MetafileElementList);
    fuzz::UseElements(made);
    return 0;
}
