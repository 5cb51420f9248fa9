#pragma once
// Pictures painted pixel by pixel on the test page, the take-colour tool, and the paths the
// tracing added.

#include "app/AppSettings.h"
#include "document/DocumentFixtures.h"
#include "elements/EBitmap.h"
#include "elements/EPath.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/imaging/Bitmap.h"
#include "tools/SToolTakeColBmp.h"
#include "tools/ToolList.h"

#include <functional>
#include <vector>

namespace tracing_test {

using plat::gdi::Color;
using plat::gdi::MakeColor;

inline constexpr Color White = MakeColor(255, 255, 255);
inline constexpr Color Black = MakeColor(0, 0, 0);
inline constexpr Color Red = MakeColor(255, 0, 0);
inline constexpr Color Blue = MakeColor(0, 0, 255);
inline constexpr Color Yellow = MakeColor(255, 255, 0);

// The colour of each pixel (column x, row y from the top).
using Painter = std::function<Color(int32_t x, int32_t y)>;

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

class TracingTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        savedVectorOn_ = ToolOptions.vectorOn;
        savedPen_ = CurrentPenColour;
        ToolOptions.vectorOn = 0;
        CurrentPenColour = MakeColor(0, 128, 0);
        tool().mode = SToolTakeColBmp::Plain;
        tool().tolerance = 1.0;
        tool().cancelFlag = 0;
    }
    void TearDown() override
    {
        ToolOptions.vectorOn = savedVectorOn_;
        CurrentPenColour = savedPen_;
        DocumentTest::TearDown();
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
    uint32_t savedPen_ = 0;
};

} // namespace tracing_test
