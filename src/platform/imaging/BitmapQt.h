#pragma once
// Bitmaps as Qt images, for the platform layer's own imaging work (painting, filters, and the
// loading and saving that come later).

#include <QImage>

namespace plat::imaging {

struct Bitmap;

// The picture as a 32-bit image, top row first.
QImage ToQImage(const Bitmap& bitmap);
// Writes a 32-bit image of the bitmap's size back into the bitmap, keeping its depth, row and
// colour order (nearest palette entries at 8 bits or less). False when the sizes differ.
bool StoreQImage(const QImage& image, Bitmap& bitmap);
// Makes the bitmap the larger image (a border or frame added), keeping its depth (24 bits at
// least), colour order, row order and resolution.
int StoreGrown(const QImage& grown, Bitmap& bitmap);

// The picture as Qt keeps it for writing: an indexed image with the palette at 8 bits or less
// (1-bit pictures as a monochrome image), a 32-bit image otherwise; top row first.
QImage ToFileQImage(const Bitmap& bitmap);

} // namespace plat::imaging
