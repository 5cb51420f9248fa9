/*
 * Converts a picture's pixel rows, colour table and crop region between their in-memory and stored
 * forms. The length that StoredRowLength gives is meant for CheckStoredPicture and for the row
 * functions, so reader and writer agree on the row size. A crop region travels as one flat point
 * list with a count per path: CollectRegion flattens a group, BuildRegion rebuilds one, and
 * SetRegion hands it to the element, which then owns it. No state is kept between calls.
 */
#include "elements/EBitmapSupport.h"

#include "elements/EBitmap.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "platform/Errors.h"
#include "platform/imaging/Bitmap.h"
#include "platform/imaging/ImageOps.h"

#include <algorithm>
#include <cstring>

namespace imaging = plat::imaging;

namespace ebitmap {

int64_t StoredRowLength(int32_t width, int32_t bitsPerPixel, bool truncated)
{
    // The width is widened before the product: 70,000,000 pixels at 32 bits are 2,240,000,000
    // bits, more than 32 signed bits hold.
    const int64_t bits = int64_t{width} * bitsPerPixel;
    // Ten pixels of 1 bit take 1 byte when cut, which drops the last two pixels, and 2 bytes when
    // raised.
    return truncated ? bits / 8 : (bits + 7) / 8;
}

void CheckStoredPicture(int32_t width, int32_t height, int32_t bitsPerPixel, int64_t rowLength,
                        uint64_t bytesLeft)
{
    const bool depthKnown = bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 ||
                            bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32;
    if (!depthKnown || width <= 0 || height <= 0 || rowLength < 0)
        throw plat::ArchiveException(plat::ArchiveException::Cause::Damaged,
                                     "the stored picture has no valid size or depth");
    // The test above has ruled out negative factors, so the casts keep their values. A length from
    // StoredRowLength at these depths is below 2^33 and the height below 2^31, so the product fits
    // 64 unsigned bits.
    const uint64_t rows = static_cast<uint64_t>(rowLength) * static_cast<uint64_t>(height);
    // Tested before the file length, so that an oversized picture in a short file is reported as
    // Damaged and not as EndOfFile.
    if (!imaging::SizeAllowed(width, height, bitsPerPixel))
        throw plat::ArchiveException(plat::ArchiveException::Cause::Damaged,
                                     "the stored picture is too large");
    if (rows > bytesLeft)
        throw plat::ArchiveException(plat::ArchiveException::Cause::EndOfFile,
                                     "the stored picture's rows go past the end of the file");
}

std::vector<uint8_t> PaletteBytes(const imaging::Bitmap& bitmap)
{
    std::vector<uint8_t> bytes(1024, 0);
    const std::size_t count = std::min<std::size_t>(bitmap.palette.size(), 256);
    for (std::size_t i = 0; i < count; ++i) {
        const imaging::PaletteEntry& entry = bitmap.palette[i];
        bytes[4 * i] = entry.blue;
        bytes[4 * i + 1] = entry.green;
        bytes[4 * i + 2] = entry.red;
        bytes[4 * i + 3] = entry.reserved;
    }
    return bytes;
}

std::vector<imaging::PaletteEntry> PaletteFromBytes(const std::vector<uint8_t>& bytes, int32_t bitsPerPixel)
{
    // At 4 bits this gives 16 entries; at 24 bits the shift gives 16,777,216 and the byte count
    // decides instead, 1024 bytes making 256 entries.
    const std::size_t count = std::min<std::size_t>(std::size_t{1} << bitsPerPixel, bytes.size() / 4);
    std::vector<imaging::PaletteEntry> palette(count);
    for (std::size_t i = 0; i < count; ++i)
        palette[i] = {bytes[4 * i], bytes[4 * i + 1], bytes[4 * i + 2], bytes[4 * i + 3]};
    return palette;
}

std::vector<uint8_t> GetStoredRow(const imaging::Bitmap& bitmap, int32_t row, int64_t rowLength)
{
    std::vector<uint8_t> bytes(static_cast<std::size_t>(rowLength), 0);
    // The shorter of the two lengths is copied: with 6 stored bytes and a 4-byte bitmap row, the
    // last 2 bytes keep their zeros. The row must lie inside the bitmap, as it is not tested here.
    const std::size_t available =
        std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(bitmap.bytesPerLine));
    if (available > 0)
        std::memcpy(bytes.data(), bitmap.data.data() + static_cast<std::size_t>(row) * bitmap.bytesPerLine,
                    available);
    return bytes;
}

void PutStoredRow(imaging::Bitmap& bitmap, int32_t row, const std::vector<uint8_t>& bytes)
{
    const std::size_t count =
        std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(bitmap.bytesPerLine));
    if (count > 0)
        std::memcpy(bitmap.data.data() + static_cast<std::size_t>(row) * bitmap.bytesPerLine, bytes.data(),
                    count);
}

void CollectRegion(EPicture* group, std::vector<int32_t>& counts, PointList& points)
{
    counts.clear();
    points.clear();
    if (!group)
        return;
    for (int32_t i = 0; i < group->GetChildCount(); ++i) {
        auto* path = dynamic_cast<EPath*>(group->GetChild(i));
        const PointList empty;
        // A child that is not a path still gets a count, of 0, so counts and children keep the
        // same positions.
        const PointList& childPoints = path ? path->m_points : empty;
        counts.push_back(static_cast<int32_t>(childPoints.size()));
        points.insert(points.end(), childPoints.begin(), childPoints.end());
    }
}

std::unique_ptr<EPicture> BuildRegion(const std::vector<int32_t>& counts, const PointList& points,
                                      int32_t minimumPoints)
{
    auto group = std::make_unique<EPicture>();
    std::size_t next = 0;
    for (const int32_t count : counts) {
        // The sign is tested first, since the cast would turn a negative count into a huge one. As
        // next never passes the list's size, the subtraction cannot wrap: with 10 points and 8
        // used, a count of 3 exceeds the 2 left and throws.
        if (count < 0 || static_cast<std::size_t>(count) > points.size() - next)
            throw plat::InvalidArgException("a region path asks for more points than the region holds");
        EPath path;
        for (int32_t i = 0; i < count; ++i) {
            path.m_kinds.push_back(i == 0 ? PathMoveTo : PathLineTo);
            path.m_points.push_back(points[next + static_cast<std::size_t>(i)]);
        }
        // Advances for a left-out path too, so that the next path starts at its own points.
        next += static_cast<std::size_t>(count);
        path.Recalc(1);
        // The second test keeps empty paths out even when the minimum is 0 or less.
        if (count >= minimumPoints && count > 0)
            group->AddChildCopy(path, nullptr);
    }
    group->Recalc(1);
    return group;
}

void SetRegion(EBitmap& element, std::unique_ptr<EPicture> group)
{
    // The flag marks ownership: a group is deleted only while it is 1, so pointer and flag have to
    // change together, as they do below.
    if (element.m_regionFlag == 1)
        delete element.m_regionGroup;
    element.m_regionGroup = group.release();
    element.m_regionFlag = element.m_regionGroup ? 1 : 0;
}

} // namespace ebitmap
