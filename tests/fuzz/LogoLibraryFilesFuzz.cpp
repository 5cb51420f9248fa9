// The logo library's own reads of a collection folder on any bytes: a group file's stored
// thumbnail and kind word, and a group's presentation file (durations, sounds, backgrounds).

#include "logos/window/CDlgNewLogo.h"
#include "platform/Errors.h"
#include "platform/imaging/Bitmap.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("logo-library-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // The same bytes serve as the group file and as its presentation file.
    for (const char* name : {"g.pic", "g.msc"})
        std::ofstream(folder / name, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    CDlgNewLogo library(nullptr, nullptr, folder.string());
    plat::imaging::Bitmap thumbnail;
    library.ReadGroupThumbnail("g.pic", thumbnail);
    library.IsGroupKind3((folder / "g.pic").string());
    try {
        library.OpenPresentation((folder / "g.pic").string());
    } catch (const plat::Exception&) {
    }
    std::filesystem::remove_all(folder);
    return 0;
}
