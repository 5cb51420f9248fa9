// Picture files read by the imaging kit: whatever a file declares, nothing larger than the
// kit's cap is made, and a picture that loads is as large as it says.

#include "platform/imaging/ImageFile.h"
#include "platform/imaging/ImageOps.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    namespace imaging = plat::imaging;
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("calquerix-picture-fuzz-" + std::to_string(getpid())))
            .string();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    imaging::FileInfo info;
    if (imaging::GetFileInfo(path, info) == imaging::status::Success &&
        !imaging::SizeAllowed(info.width, info.height, 32))
        __builtin_trap();
    for (const int32_t bits : {0, 8}) {
        imaging::Bitmap bitmap;
        if (imaging::LoadFile(path, bitmap, bits, imaging::order::Bgr) == imaging::status::Success &&
            (!bitmap.allocated ||
             bitmap.data.size() != static_cast<std::size_t>(bitmap.bytesPerLine) * bitmap.height))
            __builtin_trap();
    }
    std::filesystem::remove(path);
    return 0;
}
