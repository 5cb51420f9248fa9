// PCX files of 256 colours and of true colour read by the kit's own reader, on any bytes:
// whatever a header declares, nothing larger than the kit's cap is made, and a picture that
// loads is the size and depth its header says, with every row of it.

#include "platform/imaging/PcxFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    namespace imaging = plat::imaging;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto header = imaging::ReadPcxHeader(bytes);
    // Both colour orders, on the same bytes.
    for (const int32_t order : {imaging::order::Bgr, imaging::order::Rgb}) {
        imaging::Bitmap bitmap;
        const int result = imaging::LoadPcx(bytes, bitmap, order);
        if (result != imaging::status::Success) {
            if (bitmap.allocated)
                __builtin_trap();
            continue;
        }
        if (!header || bitmap.width != header->width || bitmap.height != header->height ||
            bitmap.bitsPerPixel != header->BitmapDepth() ||
            !imaging::SizeAllowed(bitmap.width, bitmap.height, bitmap.bitsPerPixel) ||
            bitmap.data.size() != static_cast<std::size_t>(bitmap.bytesPerLine) * bitmap.height)
            __builtin_trap();
    }
    return 0;
}
