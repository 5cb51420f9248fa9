// The template layout reader on any bytes: it refuses a damaged file with the archive error,
// never holds more entries than the bytes allow, and what it read writes and reads back to the
// same bytes.

#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"
#include "view/TemplateLayoutFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// The font of text entries that name none; an empty name leaves such entries without text.
TemplateLayoutFont Fallback(bool named)
{
    TemplateLayoutFont font;
    if (named) {
        font.name = "Arial";
        std::strcpy(font.logFont.faceName, "Arial");
    }
    return font;
}

std::optional<TemplateLayout> Read(std::vector<uint8_t> bytes, bool named)
{
    plat::MemoryFile file(std::move(bytes));
    plat::Archive archive(file, plat::Archive::Mode::Load);
    TemplateLayout layout;
    try {
        if (!ReadTemplateLayout(archive, Fallback(named), layout))
            return std::nullopt;
    } catch (const plat::ArchiveException&) {
        return std::nullopt;
    }
    return layout;
}

std::vector<uint8_t> Written(const TemplateLayout& layout)
{
    plat::MemoryFile file;
    plat::Archive archive(file, plat::Archive::Mode::Store);
    WriteTemplateLayout(archive, layout);
    archive.Close();
    return file.Detach();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (bool named : {true, false}) {
        const std::optional<TemplateLayout> layout = Read(std::vector<uint8_t>(data, data + size), named);
        if (!layout)
            continue;
        // Every entry holds at least its kind and four doubles.
        if (layout->entries.size() > size / 36)
            std::abort();
        const std::vector<uint8_t> once = Written(*layout);
        const std::optional<TemplateLayout> again = Read(once, named);
        if (!again || Written(*again) != once)
            std::abort();
    }
    return 0;
}
