#pragma once
// What a group asks of some leaves beyond the element interface: text lines (their character
// count) and bitmaps (their picture flips, and whether their picture came back when they were
// read). The bitmap installs its own answers; tests replace any of them.
//
// Also here: the direction settling of glyph contours, judged on their flattened outline.

#include "elements/SElemFwd.h"
#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class EPath;
class EPicture;
class ViewMapping;
namespace plat::gdi {
class DC;
}

using PathCopies = std::vector<std::unique_ptr<EPath>>;

struct GroupLeafServices {
    std::function<int32_t(SElem& textLine)> textLineCharacterCount;

    // Flips the picture left to right (horizontal) or top to bottom, and places the element
    // mirrored about the axis (x1, y1)-(x2, y2) with the shift (dx, dy).
    std::function<void(SElem& bitmap, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy,
                       bool horizontal)>
        mirrorBitmap;
    // False when the bitmap's picture could not be restored when it was read.
    std::function<bool(SElem& bitmap)> isBitmapImageValid;
};

// The installed answers; every member is set (to the defaults described above until a class
// replaces it).
GroupLeafServices& LeafServices();
// Puts every member back to its default.
void ResetLeafServices();

// Makes the path run clockwise (1) or counter-clockwise (0), judged on its flattened outline.
void SettlePathDirection(EPath& path, int32_t clockwise);
