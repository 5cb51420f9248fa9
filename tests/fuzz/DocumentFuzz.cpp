// The document reader on any bytes: it reads a page or refuses the file, and what it kept can
// be drawn, hit and cloned (see FuzzElements.h).

#include "FuzzElements.h"

#include "document/SDoc.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::QuietProgram();
    SDoc doc;
    try {
        plat::MemoryFile file(std::vector<uint8_t>(data, data + size));
        plat::Archive archive(file, plat::Archive::Mode::Load, &doc);
        doc.Serialize(archive);
    } catch (const plat::Exception&) {
        return 0;
    }
    fuzz::UseElements(doc.elements);
    return 0;
}
