#pragma once
// The page picture of printing. A printer's pixels cannot be read back, so the elements that
// darken what lies under them (shadows, and the groups and placeholders that hold one) cannot
// draw straight onto a sheet: before each sheet its whole area is rendered into this picture,
// with a margin on every side, and those elements paint their part of it instead.

#include "geometry/GeoTypes.h"
#include "platform/imaging/Bitmap.h"

#include <cstdint>

struct SpecialOutputPicture {
    plat::imaging::Bitmap bitmap; // 24 bits, top row first, at its own resolution
    bool valid = false;           // made for the running print job
    IRect area;                   // the sheet's area in document units
    int32_t margin = 0;           // pixels around the area on every side
};

extern SpecialOutputPicture SpecialOutput;

// Makes the picture for a sheet of `width` x `height` document units at `dotsPerInch`, with a
// margin of one inch of pixels on every side. False (and no picture) when it cannot be made.
bool AllocateSpecialOutput(int32_t width, int32_t height, int32_t dotsPerInch);
// Frees the picture and clears its valid flag.
void FreeSpecialOutput();
// The document rectangle `r` in picture pixels, normalised (it may reach outside the picture).
IRect SpecialOutputPixels(const IRect& r);
// The picture pixels `p` back in document units, normalised.
IRect SpecialOutputArea(const IRect& p);

// Set while the sheets are drawn for a print preview: no page picture is made for them, and
// the elements that would paint from it draw over paper instead.
extern bool PrintPreviewMode;
