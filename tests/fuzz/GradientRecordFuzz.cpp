// The gradient's record and its clipboard block on any bytes. The first byte chooses the
// version of the record, or the clipboard block; what was read is copied, mirrored, turned,
// drawn and written back.

#include "FuzzElements.h"

#include "elements/RecordCodes.h"
#include "elements/SGradient.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"
#include "platform/imaging/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace {
// The record versions the gradient reads, then the clipboard block.
constexpr int32_t Versions[] = {105, 104, 90, 106, 80, 72, 71, 7, 6, 5, 1, 0};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    fuzz::QuietProgram();
    const std::size_t choice = data[0] % (std::size(Versions) + 1);
    SGradient gradient;
    try {
        plat::MemoryFile file(std::vector<uint8_t>(data + 1, data + size));
        if (choice < std::size(Versions)) {
            gradient.loadVersion = Versions[choice];
            plat::Archive archive(file, plat::Archive::Mode::Load);
            gradient.Serialize(archive);
        } else {
            int32_t byteCount = 0;
            gradient.ReadRawStream(file, byteCount);
        }
    } catch (const plat::Exception&) {
        return 0;
    }
    auto copy = gradient.Clone();
    copy->Mirror(1, 0);
    copy->Mirror(0, 1);
    copy->Rotate(gradient.angle);
    plat::imaging::Bitmap canvas;
    if (plat::imaging::CreateBitmap(canvas, 40, 30, 24) == plat::imaging::status::Success) {
        if (auto dc = plat::imaging::BitmapDC::Open(canvas))
            copy->Draw(nullptr, dc.get(), {0, 0, 40, 30}, nullptr);
    }
    const ScopedRecordCodes codes;
    for (int32_t code : {105, 80}) {
        EditRecordCodes().SaveAsCode = code;
        plat::MemoryFile record, block;
        plat::Archive archive(record, plat::Archive::Mode::Store);
        copy->Serialize(archive);
        archive.Flush();
        copy->WriteRawStream(block, 0);
    }
    return 0;
}
