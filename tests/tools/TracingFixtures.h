#pragma once
// Pictures painted pixel by pixel on the test page, the take-colour tool, and the paths the
// tracing added.

#include "support/ViewDocumentFixtures.h"
#include "elements/EBitmap.h"
#include "elements/EPath.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/imaging/Bitmap.h"
#include "settings/ModelSettings.h"
#include "tools/SToolTakeColBmp.h"
#include "tools/ToolList.h"

#include "support/PlainColours.h"
#include "support/TracePictures.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace tracing_test {

using plat::gdi::Color;
using plat::gdi::MakeColor;

using ::Black;
using ::Blue;
using ::Red;
using ::White;
inline constexpr Color Yellow = MakeColor(255, 255, 0);

// The colour of each pixel (column x, row y from the top).
using Painter = std::function<Color(int32_t x, int32_t y)>;

// The outlines of a path in page units, curves flattened, one polygon from each move.
inline ClipperLib::Paths OutlinesOf(const EPath& path)
{
    ClipperLib::Paths polygons;
    int32_t index = 0;
    for (const int32_t kind : path.m_kinds) {
        if (kind == PathMoveTo || polygons.empty())
            polygons.emplace_back();
        PointList points;
        path.FlattenSegment(kind, index, points, 10.0);
        for (const IPoint& p : points)
            polygons.back().push_back({p.x, p.y});
    }
    return polygons;
}

// The ink of a black-and-white picture: each region (side neighbours) of three pixels or more,
// with its pixel count, its span of columns and rows, and a pixel well inside it to click.
struct InkRegion {
    int64_t pixels = 0;
    IRect box;      // columns and rows, inclusive
    IPoint inside;  // a pixel whose 5 x 5 neighbourhood is ink where there is one
};

inline std::vector<InkRegion> RegionsOf(const trace_pictures::InkMask& mask)
{
    std::vector<InkRegion> regions;
    std::vector<uint8_t> seen(mask.ink.size(), 0);
    std::vector<int32_t> stack;
    const auto solid = [&](int32_t x, int32_t y) {
        for (int32_t dy = -2; dy <= 2; ++dy)
            for (int32_t dx = -2; dx <= 2; ++dx)
                if (x + dx < 0 || y + dy < 0 || x + dx >= mask.width || y + dy >= mask.height ||
                    !mask.At(x + dx, y + dy))
                    return false;
        return true;
    };
    for (int32_t start = 0; start < static_cast<int32_t>(mask.ink.size()); ++start) {
        if (seen[start] || !mask.ink[start])
            continue;
        InkRegion region;
        region.box = {start % mask.width, start / mask.width, start % mask.width, start / mask.width};
        region.inside = {region.box.left, region.box.top};
        bool solidFound = false;
        seen[start] = 1;
        stack.push_back(start);
        while (!stack.empty()) {
            const int32_t i = stack.back();
            stack.pop_back();
            const int32_t x = i % mask.width, y = i / mask.width;
            ++region.pixels;
            region.box = {std::min(region.box.left, x), std::min(region.box.top, y), std::max(region.box.right, x),
                          std::max(region.box.bottom, y)};
            if (!solidFound && solid(x, y)) {
                solidFound = true;
                region.inside = {x, y};
            }
            const int32_t next[4] = {x > 0 ? i - 1 : -1, x + 1 < mask.width ? i + 1 : -1,
                                     y > 0 ? i - mask.width : -1, y + 1 < mask.height ? i + mask.width : -1};
            for (const int32_t n : next)
                if (n >= 0 && !seen[n] && mask.ink[n]) {
                    seen[n] = 1;
                    stack.push_back(n);
                }
        }
        if (region.pixels >= 3)
            regions.push_back(region);
    }
    return regions;
}

// A filled rectangle of pixels, inclusive, over a background.
inline Painter Square(int32_t left, int32_t top, int32_t right, int32_t bottom, Color inside, Color outside)
{
    return [=](int32_t x, int32_t y) {
        return x >= left && x <= right && y >= top && y <= bottom ? inside : outside;
    };
}

// A black ring ("o") on white: pixels whose distance from the centre lies between the radii.
inline Painter Ring(double cx, double cy, double inner, double outer)
{
    return [=](int32_t x, int32_t y) {
        const double d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d2 >= inner * inner && d2 <= outer * outer ? Black : White;
    };
}

class TracingTest : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        savedVectorOn_ = ToolOptions.vectorOn;
        ToolOptions.vectorOn = 0;
        settings_->currentPenColour = MakeColor(0, 128, 0);
        tool().mode = SToolTakeColBmp::Plain;
        tool().tolerance = 1.0;
        tool().cancelFlag = 0;
    }
    void TearDown() override
    {
        ToolOptions.vectorOn = savedVectorOn_;
        ViewDocumentTest::TearDown();
    }

    static SToolTakeColBmp& tool() { return *ToolList::FindAs<SToolTakeColBmp>(SToolTakeColBmp::Id); }

    // A picture of width x height pixels at that depth, each pixel `units` document units
    // wide, its lower-left corner at (left, bottom), added to the page.
    EBitmap* AddPicture(int32_t width, int32_t height, int32_t bits, const Painter& paint,
                        int32_t units = 100, int32_t left = 1000, int32_t bottom = 1000)
    {
        auto picture = std::make_unique<EBitmap>();
        plat::imaging::Bitmap& image = picture->m_imageData->bitmap;
        EXPECT_EQ(plat::imaging::CreateBitmap(image, width, height, bits), plat::imaging::status::Success);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                image.SetPixelColor(x, y, paint(x, y));
        picture->m_imageData->imagePixelSize = {width, height};
        picture->SetPlacementRect({left, bottom, left + width * units, bottom + height * units});
        picture->Recalc(1);
        return Add(std::move(picture));
    }

    // The picture's ink in black on white, at `bits` per pixel, `units` page units a pixel.
    EBitmap* AddInkPicture(const trace_pictures::InkMask& mask, int32_t bits, int32_t units)
    {
        return AddPicture(
            mask.width, mask.height, bits, [&mask](int32_t x, int32_t y) { return mask.At(x, y) ? Black : White; },
            units);
    }

    // The client point at the centre of a pixel of the picture.
    IPoint ClientOfPixel(EBitmap& picture, int32_t x, int32_t y)
    {
        return view.DocToClient(picture.PixelToDoc({x, y}));
    }

    void Click(IPoint client)
    {
        tool().OnLButtonDown(&view, nullptr, MouseFlag::LButton, client.x, client.y);
    }

    // The live paths of the page, bottom first.
    std::vector<EPath*> Paths()
    {
        std::vector<EPath*> paths;
        for (auto& element : doc.elements)
            if (auto* path = dynamic_cast<EPath*>(element.get()); path && !path->m_deleted)
                paths.push_back(path);
        return paths;
    }

private:
    int32_t savedVectorOn_ = 0;
    ScopedSettings settings_;
};

} // namespace tracing_test
