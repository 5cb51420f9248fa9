#pragma once
// What the picture element's document record and its clipboard block share: the stored form
// of the pixel rows and the palette, the checks made on a stored picture before any memory is
// taken for it, and the crop region as point lists.

#include "geometry/GeoTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class EBitmap;
class EPicture;
namespace plat::imaging {
struct Bitmap;
struct PaletteEntry;
} // namespace plat::imaging

namespace ebitmap {

// Bytes of one stored row: width x bits per pixel / 8, raised to whole bytes, or cut to whole
// bytes in the oldest layouts.
int64_t StoredRowLength(int32_t width, int32_t bitsPerPixel, bool truncated = false);

// Refuses (plat::ArchiveException, Damaged) a stored picture that no bitmap can hold: a depth
// other than 1, 4, 8, 24 or 32, a size below 1 pixel, or rows of more bytes than the picture
// readers accept or than `bytesLeft` holds. The sums are made in 64 bits.
void CheckStoredPicture(int32_t width, int32_t height, int32_t bitsPerPixel, int64_t rowLength,
                        uint64_t bytesLeft);

// The bitmap's colour table as the 1024 stored bytes (256 entries of blue, green, red, 0; the
// entries past the table's end are zero), and back.
std::vector<uint8_t> PaletteBytes(const plat::imaging::Bitmap& bitmap);
std::vector<plat::imaging::PaletteEntry> PaletteFromBytes(const std::vector<uint8_t>& bytes,
                                                          int32_t bitsPerPixel);

// Stored rows: `rowLength` bytes of each row in the bitmap's memory order (row 0 first), the
// bytes past the row's end read as zero and the stored bytes past the bitmap's row ignored.
std::vector<uint8_t> GetStoredRow(const plat::imaging::Bitmap& bitmap, int32_t row, int64_t rowLength);
void PutStoredRow(plat::imaging::Bitmap& bitmap, int32_t row, const std::vector<uint8_t>& bytes);

// The points of every path of the region group, in child order, and the count of each.
void CollectRegion(EPicture* group, std::vector<int32_t>& counts, PointList& points);
// A region group of closed polygon paths, one per count, taking the points in order; a path of
// fewer than `minimumPoints` points is left out. Counts that ask for more points than there
// are throw plat::InvalidArgException.
std::unique_ptr<EPicture> BuildRegion(const std::vector<int32_t>& counts, const PointList& points,
                                      int32_t minimumPoints);
// Gives the element the region (none when null), deleting the one it owned.
void SetRegion(EBitmap& element, std::unique_ptr<EPicture> group);

} // namespace ebitmap
