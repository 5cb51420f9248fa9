// The stored form of a picture's rows, palette and crop region, shared by the document record
// and the clipboard stream.

#include "elements/EBitmapSupport.h"
#include "elements/EPicture.h"
#include "platform/Errors.h"
#include "platform/imaging/Bitmap.h"

#include <gtest/gtest.h>

namespace {

using ebitmap::BuildRegion;
using ebitmap::CheckStoredPicture;
using ebitmap::CollectRegion;
using ebitmap::GetStoredRow;
using ebitmap::PaletteBytes;
using ebitmap::PaletteFromBytes;
using ebitmap::PutStoredRow;
using ebitmap::StoredRowLength;

} // namespace

// Both lengths count whole bytes without padding to four: 13 pixels of 1 bit need 13 bits, which
// is 2 bytes rounded up and 1 truncated, while 5 pixels of 24 bits stay at 15.
TEST(BitmapStorage, RowLengthRoundsUpExceptInTheOldestLayouts)
{
    struct Case {
        int32_t width, bits;
        int64_t roundedUp, truncated;
    };
    const Case cases[] = {{10, 1, 2, 1},   {13, 1, 2, 1},   {3, 4, 2, 1},
                          {5, 24, 15, 15}, {13, 8, 13, 13}, {7, 32, 28, 28}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.bits);
        EXPECT_EQ(StoredRowLength(c.width, c.bits), c.roundedUp);
        EXPECT_EQ(StoredRowLength(c.width, c.bits, true), c.truncated);
    }
}

// The first two cases mark the exact limit: 7 rows of 13 bytes need 91 bytes, so 90 are too few.
// The last two offer the largest possible byte count, so their refusal must come from the
// picture's size and not from a lack of data.
TEST(BitmapStorage, RefusesPicturesNoBitmapCanHold)
{
    struct Case {
        int32_t width, height, bits;
        uint64_t bytesLeft;
        bool accepted;
    };
    const Case cases[] = {
        {13, 7, 8, 91, true},
        {13, 7, 8, 90, false},
        {0, 7, 8, 1000, false},
        {13, -1, 8, 1000, false},
        {13, 7, 12, 1000, false},
        {13, 7, 2, 1000, false},
        {0x7FFFFFFF, 0x7FFFFFFF, 32, ~uint64_t{0}, false},
        {100000, 100000, 24, ~uint64_t{0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " x " << c.bits);
        // The row length is worked out inside the lambda, so an exception from that step would
        // count as well.
        const auto check = [&] {
            CheckStoredPicture(c.width, c.height, c.bits, StoredRowLength(c.width, c.bits), c.bytesLeft);
        };
        if (c.accepted)
            EXPECT_NO_THROW(check());
        else
            EXPECT_THROW(check(), plat::ArchiveException);
    }
}

// Each palette entry takes four bytes, so 256 entries give 1024. Byte 4 is the first byte of entry
// 1, and byte 1022 is the third of entry 255, as 255 * 4 + 2 = 1022.
TEST(BitmapStorage, RowsAndPaletteGoThroughTheirStoredForm)
{
    plat::imaging::Bitmap bitmap;
    std::vector<plat::imaging::PaletteEntry> palette(256);
    palette[1] = {1, 2, 3, 0};
    palette[255] = {9, 8, 7, 0};
    ASSERT_EQ(plat::imaging::CreateBitmap(bitmap, 13, 2, 8, plat::imaging::order::Bgr,
                                          plat::imaging::perspective::TopLeft, &palette),
              plat::imaging::status::Success);
    // The last pixel of the last row is marked, so a row cut short by even one byte on the way out
    // or back would lose it.
    bitmap.Row(1)[12] = 255;
    const std::vector<uint8_t> bytes = PaletteBytes(bitmap);
    ASSERT_EQ(bytes.size(), 1024u);
    EXPECT_EQ(bytes[4], 1);
    EXPECT_EQ(bytes[1022], 7);
    EXPECT_EQ(PaletteFromBytes(bytes, 8), palette);
    // The depth decides how many entries are taken: 1 bit gives two, even though the bytes hold
    // 256.
    EXPECT_EQ(PaletteFromBytes(bytes, 1).size(), 2u);

    const std::vector<uint8_t> row = GetStoredRow(bitmap, 1, 13);
    ASSERT_EQ(row.size(), 13u);
    EXPECT_EQ(row[12], 255);
    plat::imaging::Bitmap copy;
    ASSERT_EQ(plat::imaging::CreateBitmap(copy, 13, 2, 8), plat::imaging::status::Success);
    PutStoredRow(copy, 1, row);
    EXPECT_EQ(copy.Row(1)[12], 255);
}

// The counts split one flat point list into consecutive paths, and the last argument is the fewest
// points a path may have to be kept. With a minimum of 4, the path of three is dropped together
// with its points, so only the first four come back.
TEST(BitmapStorage, RegionKeepsPathsOfEnoughPoints)
{
    const PointList points = {{0, 0}, {10, 0}, {10, 10}, {0, 0}, {20, 20}, {30, 20}, {30, 30}};
    auto region = BuildRegion({4, 3}, points, 4);
    ASSERT_EQ(region->GetChildCount(), 1);
    std::vector<int32_t> counts;
    PointList collected;
    CollectRegion(region.get(), counts, collected);
    EXPECT_EQ(counts, std::vector<int32_t>{4});
    EXPECT_EQ(collected, PointList(points.begin(), points.begin() + 4));

    // With a minimum of 1, the paths of 4 and 3 points stay and the empty one is left out without
    // an error.
    EXPECT_EQ(BuildRegion({4, 3, 0}, points, 1)->GetChildCount(), 2);
    // Counts that ask for more points than the list holds are refused: 4 + 4 = 8 against 7. A
    // negative count is refused too.
    EXPECT_THROW(BuildRegion({4, 4}, points, 1), plat::InvalidArgException);
    EXPECT_THROW(BuildRegion({-1}, points, 1), plat::InvalidArgException);
}
