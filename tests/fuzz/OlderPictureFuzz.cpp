// Picture files of the older formats, read through GraphicsMagick (PCX, Sun raster, PICT,
// MacPaint, CALS, WordPerfect, Windows metafiles, Targa) or by the kit itself (GEM bit images), on any
// bytes: whatever a file declares, nothing larger than the kit's cap is made, and a picture that
// loads is as large as it says.

#include "platform/imaging/ImageFile.h"
#include "platform/imaging/ImageOps.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    namespace imaging = plat::imaging;
    // The first byte chooses the extension, and with it the decoder.
    static const char* const extensions[] = {".pcx", ".ras", ".pct", ".mac", ".cal", ".wpg", ".img", ".wmf", ".tga"};
    const uint8_t choice = size > 0 ? data[0] : 0;
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("calquerix-older-picture-fuzz-" + std::to_string(getpid()) +
                               extensions[choice % std::size(extensions)]))
                                 .string();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0),
               static_cast<std::streamsize>(size > 0 ? size - 1 : 0));
    imaging::Bitmap bitmap;
    if (imaging::LoadFile(path, bitmap, 0, imaging::order::Bgr) == imaging::status::Success &&
        (!imaging::SizeAllowed(bitmap.width, bitmap.height, 32) ||
         bitmap.data.size() != static_cast<std::size_t>(bitmap.bytesPerLine) * bitmap.height))
        __builtin_trap();
    (void)imaging::OversizedPicture(path);
    std::filesystem::remove(path);
    return 0;
}
