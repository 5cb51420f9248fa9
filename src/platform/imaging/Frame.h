#pragma once
// The imaging kit's frames: a picture set inside a frame picture, and a border made of a
// picture. Both grow the picture; any region is dropped, as the picture has a new size.
// Each returns status::Success, NotAllocated or InvalidParameter.

#include "platform/imaging/Bitmap.h"

#include <cstdint>

namespace plat::imaging {

struct FrameSettings {
    // Width of the left and right sides and height of the top and bottom, in pixels; 0 takes
    // a tenth of the picture's width (height), at least one pixel.
    int32_t sideWidth = 0;
    int32_t bandHeight = 0;
    // How far the frame's inside covers the picture's edges, in pixels.
    int32_t overlap = 0;
    // The frame picture turned left to right, top to bottom.
    bool mirrorHorizontal = false;
    bool mirrorVertical = false;
    // -100 (black) to 100 (white): the frame picture darkened or lightened.
    int32_t shade = 0;
};

// The frame picture is stretched over the grown picture, whose middle then shows the picture
// at its own size: the picture gains the two sides in width and the two bands in height.
int AddFrame(Bitmap& bitmap, const Bitmap& frame, const FrameSettings& settings);

// Grows the picture by a border of those widths in pixels, filled with the pattern picture
// repeated from the grown picture's top-left corner.
int AddPictureBorder(Bitmap& bitmap, int32_t left, int32_t top, int32_t right, int32_t bottom,
                     const Bitmap& pattern);

} // namespace plat::imaging
