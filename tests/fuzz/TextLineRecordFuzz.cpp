// The text line's readers on any bytes: the document record under the schema given by the
// second byte, or the clipboard stream when the first byte is odd. A damaged record ends in the
// archive's own errors, never in a crash, a hang or a wild allocation.

#include "elements/ETextLine.h"
#include "elements/RecordCodes.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const bool raw = (data[0] & 1) != 0;
    const int32_t schema = data[1];
    std::vector<uint8_t> bytes(data + 2, data + size);
    EditRecordCodes().OldRecordsLatch = false;
    try {
        ETextLine line;
        plat::MemoryFile file(std::move(bytes));
        if (raw) {
            int32_t count = 0;
            line.ReadRawStream(file, count);
        } else {
            line.m_schemaRead = schema;
            plat::Archive archive(file, plat::Archive::Mode::Load);
            line.Serialize(archive);
        }
        // What was read must stand up to the ordinary use of a text line.
        line.GetText();
        line.Recalc(1);
    } catch (const plat::ArchiveException&) {
    } catch (const plat::FileException&) {
    }
    return 0;
}
