/*
 * Builds one fully populated EBitmap and compares an element read back from storage against it,
 * field by field. Make and ExpectSamePicture are tied together by RegionPoints: the region is
 * built from that list, and the comparison expects that list again instead of looking at the
 * written element's region. The comparison therefore suits only elements whose region came from
 * Make. Failures are reported through gtest, so both belong inside a running test.
 */
#pragma once
// A small picture element with everything its record and its clipboard block carry: an 8-bit
// 13 x 7 picture with its own palette, a 5-point crop region, rotated corners and a placement.

#include "elements/EBitmap.h"
#include "elements/EBitmapSupport.h"
#include "elements/EPicture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace bitmapsample {

// A file that cannot be opened gives an empty string, not an error, so callers should check for
// content. Binary mode keeps line-end bytes as they are on Windows.
inline std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The last point repeats the first to close the path, and its five points pass the minimum of 4
// that Make hands to BuildRegion.
inline const PointList RegionPoints = {{100, 100}, {1200, 100}, {1200, 600}, {600, 650}, {100, 100}};

inline std::unique_ptr<EBitmap> Make()
{
    // At 100 pixels an inch, 13 x 7 pixels cover 1300 x 700 units, so one pixel is 100 units.
    auto element = std::make_unique<EBitmap>(0, 0, 1300, 700);
    EBitmap::ImageData& data = *element->m_imageData;
    std::vector<plat::imaging::PaletteEntry> palette(256);
    for (int i = 0; i < 256; ++i)
        palette[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7), 0};
    EXPECT_EQ(plat::imaging::CreateBitmap(data.bitmap, 13, 7, 8, plat::imaging::order::Bgr,
                                          plat::imaging::perspective::TopLeft, &palette),
              plat::imaging::status::Success);
    // The values run from 0 to 6 * 13 + 12 = 90 without a repeat, so a swapped row or column shows
    // up.
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 13; ++x)
            data.bitmap.Row(y)[x] = static_cast<uint8_t>(y * 13 + x);
    plat::imaging::SetResolution(data.bitmap, 100, 100);
    data.imagePixelSize = {13, 7};
    data.sourceText = "C:\\Images\\plan.bmp";
    data.creationTime = 1700000000;
    data.measureScale = 24.0;
    data.measureUnit = 1;
    data.skewAngle = 5;
    data.rotationAngle = 30;
    element->m_elementPixelSize = {13, 7};
    element->m_canvasSize = {18, 18};
    element->m_cornersFlag = 1;
    element->m_corners[0] = {-10, 20};
    element->m_corners[1] = {1290, 40};
    element->m_corners[2] = {-30, 720};
    element->m_corners[3] = {1270, 740};
    // The middle of the placement rectangle below: (0 + 1300) / 2 and (30 + 730) / 2.
    element->m_centre = {650, 380};
    element->m_placementRect = {0, 30, 1300, 730};
    // The element holds a raw pointer, so release() keeps the smart pointer from deleting the
    // region at the end of this statement.
    element->m_regionGroup = ebitmap::BuildRegion({5}, RegionPoints, 4).release();
    element->m_regionFlag = 1;
    return element;
}

// Everything but the source text, the creation time and the measuring scale, which some
// layouts do not carry.
inline void ExpectSamePicture(const EBitmap& read, const EBitmap& written)
{
    const plat::imaging::Bitmap& a = read.m_imageData->bitmap;
    const plat::imaging::Bitmap& b = written.m_imageData->bitmap;
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(a.allocated);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.bitsPerPixel, b.bitsPerPixel);
    EXPECT_EQ(a.xResolution, b.xResolution);
    EXPECT_EQ(a.yResolution, b.yResolution);
    EXPECT_EQ(a.palette, b.palette);
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            EXPECT_EQ(a.GetPixelColor(x, y), b.GetPixelColor(x, y)) << x << ", " << y;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(read.m_corners[i], written.m_corners[i]);
    EXPECT_EQ(read.m_centre, written.m_centre);
    EXPECT_EQ(read.m_placementRect, written.m_placementRect);
    EXPECT_EQ(read.m_cornersFlag, written.m_cornersFlag);
    EXPECT_EQ(read.m_canvasSize, written.m_canvasSize);
    EXPECT_EQ(read.m_elementPixelSize, written.m_elementPixelSize);
    EXPECT_EQ(read.m_imageData->imagePixelSize, written.m_imageData->imagePixelSize);
    EXPECT_EQ(read.m_imageData->skewAngle, written.m_imageData->skewAngle);
    EXPECT_EQ(read.m_imageData->rotationAngle, written.m_imageData->rotationAngle);
    ASSERT_EQ(read.m_regionFlag, 1);
    std::vector<int32_t> counts;
    PointList points;
    ebitmap::CollectRegion(read.m_regionGroup, counts, points);
    EXPECT_EQ(counts, std::vector<int32_t>{5});
    EXPECT_EQ(points, RegionPoints);
}

} // namespace bitmapsample
