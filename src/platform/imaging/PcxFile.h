#pragma once
// PCX pictures of 256 colours and of true colour, read straight into the kit's bitmap one line
// at a time: a picture as large as the kit holds costs its own rows and the file, nothing more.
// The other kinds of PCX file (1 to 4 bits a pixel, planes of single bits) are left to the
// general reader.

#include "platform/imaging/Bitmap.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace plat::imaging {

struct PcxHeader {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerPlane = 0;
    int32_t planes = 0;
    int32_t bytesPerPlaneLine = 0;
    // The depth of the kit's bitmap: 8 (a palette) or 24.
    int32_t BitmapDepth() const { return planes == 3 ? 24 : 8; }
};

// The header of a PCX file this reader takes (run-length coded, 8 bits in 1 plane or in 3);
// nothing for any other file, a PCX file of another kind among them.
std::optional<PcxHeader> ReadPcxHeader(std::string_view bytes);
// Decodes the file into the bitmap (8 bits with the file's palette, grey without one; or 24
// bits in the colour order), top row first. The bitmap is freed first and stays free on
// failure: status::Failure for a file that is not one of these or holds fewer lines than it
// declares, NoMemory when the bitmap cannot be made.
int LoadPcx(std::string_view bytes, Bitmap& bitmap, int32_t colorOrder);

} // namespace plat::imaging
