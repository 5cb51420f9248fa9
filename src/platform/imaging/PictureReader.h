#pragma once
// Picture files (PNG, JPEG, BMP, TIFF, GIF and whatever else Qt's image readers take) read into
// the kit's bitmaps, from a file or from bytes already in memory. Pictures held inside other
// files (document records, clipboard data) are decoded straight from memory, so no temporary
// file ever stands between the record and the bitmap.

#include "platform/imaging/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace plat::imaging {

// What a picture file holds, read from its header.
struct PictureInfo {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerPixel = 0; // 1, 4, 8, 24 or 32
    int32_t xResolution = 0;  // dots per inch; 0: not read from the header (the bitmap gets
    int32_t yResolution = 0;  // the file's resolution when the picture is loaded)
};

// Reads the header of a picture. status::Success for a readable picture of a size the kit
// allows (SizeAllowed),
// status::Failure otherwise.
int ReadPictureInfo(const std::string& path, PictureInfo& info);
int ReadPictureInfo(const uint8_t* bytes, std::size_t size, PictureInfo& info);

// Decodes a picture into the bitmap at the given depth (1, 4, 8, 24 or 32; 0 keeps the
// picture's own), top row first, with the file's resolution. On failure the bitmap is left as
// it was and the result is status::Failure (unreadable, too big) or status::NoMemory.
int LoadPicture(Bitmap& bitmap, const std::string& path, int32_t bitsPerPixel,
                int32_t colorOrder = order::Bgr);
int LoadPicture(Bitmap& bitmap, const uint8_t* bytes, std::size_t size, int32_t bitsPerPixel,
                int32_t colorOrder = order::Bgr);

} // namespace plat::imaging
