// The perspective warp of raw picture rows.

#include "elements/EBitmap.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

const DPoint Identity[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
// The same square with its horizontal fractions swapped: the picture reversed left to right.
const DPoint Reversed[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};

constexpr uint8_t Padding = 0xEE;
constexpr uint8_t Untouched = 0x55;

// Rows of `width` pixels of `bytesPerPixel` bytes numbered from 1, padded with `Padding` to
// `rowLength` bytes.
std::vector<uint8_t> Rows(int32_t width, int32_t bytesPerPixel, int32_t rowLength, int32_t rows)
{
    std::vector<uint8_t> bytes(static_cast<std::size_t>(rowLength * rows), Padding);
    uint8_t next = 1;
    for (int32_t y = 0; y < rows; ++y)
        for (int32_t i = 0; i < width * bytesPerPixel; ++i)
            bytes[static_cast<std::size_t>(y * rowLength + i)] = next++;
    return bytes;
}

} // namespace

TEST(BitmapWarp, StartingCornersReproduceTheSource)
{
    struct Case {
        int32_t bits, width, rowLength, rows;
    };
    const Case cases[] = {{8, 13, 13, 7}, {8, 13, 16, 7}, {24, 5, 15, 4}, {24, 5, 16, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, row of " << c.rowLength);
        const std::vector<uint8_t> source = Rows(c.width, c.bits / 8, c.rowLength, c.rows);
        std::vector<uint8_t> destination(source.size(), Padding);
        EXPECT_EQ(EBitmap::WarpPerspective(source.data(), c.bits, c.rowLength, c.rows, c.width,
                                           destination.data(), Identity, nullptr),
                  1);
        EXPECT_EQ(destination, source);
    }
}

TEST(BitmapWarp, PaddingIsNeverTakenForPixels)
{
    // Five 8-bit pixels in rows of 8 bytes: reversed, pixel j takes source pixel 5 - j (the
    // first lands past the row and keeps its contents), never a padding byte.
    const std::vector<uint8_t> source = Rows(5, 1, 8, 2);
    std::vector<uint8_t> destination(source.size(), Untouched);
    ASSERT_EQ(EBitmap::WarpPerspective(source.data(), 8, 8, 2, 5, destination.data(), Reversed, nullptr), 1);
    const std::vector<uint8_t> expected = {Untouched, 5,  4, 3, 2, Untouched, Untouched, Untouched,
                                           Untouched, 10, 9, 8, 7, Untouched, Untouched, Untouched};
    EXPECT_EQ(destination, expected);
}

TEST(BitmapWarp, OtherDepthsAreRefusedAndLeaveTheDestination)
{
    const std::vector<uint8_t> source(64, 1);
    for (const int32_t bits : {1, 4, 16, 32}) {
        SCOPED_TRACE(bits);
        std::vector<uint8_t> destination(64, Untouched);
        EXPECT_EQ(
            EBitmap::WarpPerspective(source.data(), bits, 16, 4, 4, destination.data(), Identity, nullptr),
            0);
        EXPECT_EQ(destination, std::vector<uint8_t>(64, Untouched));
    }
}

TEST(BitmapWarp, DegenerateQuadrilateralsAreRefusedAndLeaveTheDestination)
{
    struct Case {
        const char* what;
        DPoint corners[4];
    };
    const Case cases[] = {
        {"all four corners on one point", {{0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}}},
        {"three corners on one line", {{0, 0}, {0, 0.5}, {0, 1}, {1, 0}}},
        {"two corners on one point", {{0, 0}, {0, 0}, {1, 1}, {1, 0}}},
        {"an outline crossing itself", {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {"a corner pushed inside the others", {{0, 0}, {0, 1}, {0.3, 0.3}, {1, 0}}},
    };
    const std::vector<uint8_t> source = Rows(8, 1, 8, 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(EBitmap::IsDegenerateQuadrilateral(c.corners));
        std::vector<uint8_t> destination(source.size(), Untouched);
        EXPECT_EQ(EBitmap::WarpPerspective(source.data(), 8, 8, 8, 8, destination.data(), c.corners, nullptr),
                  0);
        EXPECT_EQ(destination, std::vector<uint8_t>(source.size(), Untouched));
    }

    // A steep trapezoid is no degenerate one, although its vanishing line crosses the picture
    // below its narrow side.
    const DPoint steep[4] = {{0, 0}, {0, 1}, {0.1, 0.55}, {0.1, 0.45}};
    EXPECT_FALSE(EBitmap::IsDegenerateQuadrilateral(steep));
    std::vector<uint8_t> destination(source.size(), Untouched);
    EXPECT_EQ(EBitmap::WarpPerspective(source.data(), 8, 8, 8, 8, destination.data(), steep, nullptr), 1);
    EXPECT_NE(destination, std::vector<uint8_t>(source.size(), Untouched));
}

TEST(BitmapWarp, ShrinkingKeepsTheDestinationAround)
{
    // The picture squeezed into the upper left quarter: the rest keeps what it held.
    const DPoint quarter[4] = {{0, 0}, {0, 0.5}, {0.5, 0.5}, {0.5, 0}};
    const std::vector<uint8_t> source = Rows(8, 1, 8, 8);
    std::vector<uint8_t> destination(source.size(), Untouched);
    ASSERT_EQ(EBitmap::WarpPerspective(source.data(), 8, 8, 8, 8, destination.data(), quarter, nullptr), 1);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x) {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            const uint8_t value = destination[static_cast<std::size_t>(y * 8 + x)];
            if (x < 4 && y < 4)
                EXPECT_EQ(value, source[static_cast<std::size_t>(2 * y * 8 + 2 * x)]);
            else
                EXPECT_EQ(value, Untouched);
        }
}
