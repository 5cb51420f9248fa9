// The background sheet's preview pane and the background painter under it: what the pane
// shows before the sheet sets anything, when a change shows, and what each kind of background
// puts where.

#include "imaging/CPreviewBkg.h"
#include "platform/gdi/DC.h"
#include "platform/imaging/Background.h"
#include "platform/imaging/Bitmap.h"
#include "platform/ui/BufferView.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QWidget>

namespace {

namespace gdi = plat::gdi;
namespace imaging = plat::imaging;
namespace bg = imaging::background;

constexpr gdi::Color White = gdi::MakeColor(255, 255, 255);
constexpr gdi::Color Black = gdi::MakeColor(0, 0, 0);
constexpr gdi::Color Red = gdi::MakeColor(255, 0, 0);
constexpr gdi::Color Blue = gdi::MakeColor(0, 0, 255);

gdi::Color Grey(const gdi::Color c)
{
    return (c & 0xFF) + (c >> 8 & 0xFF) + (c >> 16 & 0xFF);
}

gdi::Color BufferPixel(plat::ui::BufferView& surface, int x, int y)
{
    const QColor c = surface.Buffer().pixelColor(x, y);
    return gdi::MakeColor(c.red(), c.green(), c.blue());
}

TEST(PreviewBkg, PaintsTopToBottomWhiteToBlackBeforeAnySetting)
{
    CPreviewBkg pane;
    EXPECT_EQ(pane.Effect().style, 1002);
    EXPECT_EQ(pane.Effect().effect, 8003);
    EXPECT_EQ(pane.Effect().steps, 256);
    EXPECT_EQ(pane.Effect().wandColor, 128u);
    EXPECT_EQ(pane.Effect().rasterOperation, gdi::blt::SrcCopy);
    auto dc = gdi::DC::CreateRaster(50, 50, Red);
    pane.OnEraseBkgnd(*dc, {0, 0, 50, 50});
    pane.OnPaint(*dc, {0, 0, 50, 50});
    EXPECT_EQ(dc->GetPixel(0, 0), White);
    EXPECT_EQ(dc->GetPixel(49, 0), White);
    EXPECT_EQ(dc->GetPixel(25, 49), Black);
    // Each row darker than the one above it, and every row one colour.
    for (int y = 1; y < 50; ++y) {
        EXPECT_LT(Grey(dc->GetPixel(10, y)), Grey(dc->GetPixel(10, y - 1))) << y;
        EXPECT_EQ(dc->GetPixel(0, y), dc->GetPixel(49, y)) << y;
    }
}

TEST(PreviewBkg, ShowsNewSettingsOnlyOnceInvalidated)
{
    QWidget sheet;
    sheet.resize(200, 100);
    CPreviewBkg pane;
    pane.Create(&sheet, {125, 25, 175, 75});
    auto* surface = dynamic_cast<plat::ui::BufferView*>(pane.Window());
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->geometry(), QRect(125, 25, 50, 50));
    surface->Render();
    EXPECT_EQ(BufferPixel(*surface, 0, 0), White);
    EXPECT_EQ(BufferPixel(*surface, 0, 49), Black);

    pane.SetEffect(bg::LeftToRight, static_cast<int32_t>(Red), static_cast<int32_t>(Blue), 256, 2000, 150, 10,
                   1, 1, 0, static_cast<int32_t>(White), 1, 128, static_cast<int32_t>(gdi::blt::SrcCopy));
    surface->Render();
    EXPECT_EQ(BufferPixel(*surface, 0, 49), Black);
    pane.Invalidate();
    surface->Render();
    EXPECT_EQ(BufferPixel(*surface, 0, 49), Red);
    EXPECT_EQ(BufferPixel(*surface, 49, 0), Blue);
}

TEST(BackgroundPainter, EachStylePutsItsColoursWhereItSays)
{
    struct Case {
        int32_t style;
        int x, y;
        gdi::Color expected;
    };
    // A 9 x 9 rectangle in two bands: base red, second blue.
    const Case cases[] = {
        {bg::Solid, 4, 4, Red},
        {bg::HorizontalLines, 3, 0, Blue},
        {bg::HorizontalLines, 3, 1, Red},
        {bg::VerticalLines, 8, 3, Blue},
        {bg::VerticalLines, 7, 3, Red},
        {bg::DiagonalDown, 5, 5, Blue},
        {bg::DiagonalUp, 5, 3, Blue},
        {bg::DiagonalUp, 5, 5, Red},
        {bg::CrossedLines, 0, 5, Blue},
        {bg::LeftToRight, 0, 4, Red},
        {bg::LeftToRight, 8, 4, Blue},
        {bg::RightToLeft, 0, 4, Blue},
        {bg::TopToBottom, 4, 8, Blue},
        {bg::BottomToTop, 4, 8, Red},
        {bg::InsideToOutside, 4, 4, Red},
        {bg::InsideToOutside, 0, 4, Blue},
        {bg::OutsideToInside, 0, 4, Red},
        {bg::OutsideToInside, 4, 4, Blue},
        {bg::TopRightToBottomLeft, 8, 0, Red},
        {bg::TopRightToBottomLeft, 0, 8, Blue},
        {bg::BottomLeftToTopRight, 0, 8, Red},
        {bg::EllipseToCentre, 4, 4, Blue},
        {bg::EllipseToCentre, 0, 0, Red},
        {bg::CentreToEllipse, 4, 4, Red},
        {bg::CentreToEllipse, 0, 0, Blue},
        {bg::OtherCornersToCentre, 8, 0, Red},
        {bg::OtherCornersToCentre, 4, 4, Blue},
        {bg::CentreToOtherCorners, 4, 4, Red},
        {bg::DiagonalThroughCentre, 0, 0, Red},
        {bg::DiagonalThroughCentre, 8, 0, Blue},
        {bg::CentreToDiagonalCorners, 8, 0, Red},
    };
    for (const Case& c : cases) {
        imaging::BackgroundEffect effect;
        effect.style = c.style;
        effect.baseColor = Red;
        effect.secondColor = Blue;
        effect.steps = 2;
        auto dc = gdi::DC::CreateRaster(20, 20, White);
        ASSERT_EQ(imaging::PaintBackgroundEffect(*dc, effect, {5, 5, 14, 14}), imaging::status::Success)
            << c.style;
        EXPECT_EQ(dc->GetPixel(5 + c.x, 5 + c.y), c.expected) << c.style << " at " << c.x << "," << c.y;
        EXPECT_EQ(dc->GetPixel(4, 4), White) << c.style;
        EXPECT_EQ(dc->GetPixel(14, 14), White) << c.style;
    }
}

TEST(BackgroundPainter, UnknownStyleOrEmptyRectanglePaintsNothing)
{
    imaging::BackgroundEffect effect;
    auto dc = gdi::DC::CreateRaster(10, 10, Red);
    effect.style = 77;
    EXPECT_EQ(imaging::PaintBackgroundEffect(*dc, effect, {0, 0, 10, 10}), imaging::status::InvalidParameter);
    effect.style = bg::Solid;
    EXPECT_EQ(imaging::PaintBackgroundEffect(*dc, effect, {3, 3, 3, 8}), imaging::status::InvalidParameter);
    EXPECT_EQ(dc->GetPixel(3, 3), Red);
}

TEST(BackgroundPainter, StepsBandTheGradientAndTransparentColourLeavesTheWindow)
{
    imaging::BackgroundEffect effect;
    effect.style = bg::LeftToRight;
    effect.baseColor = Black;
    effect.secondColor = White;
    effect.steps = 3;
    auto dc = gdi::DC::CreateRaster(9, 1, Red);
    ASSERT_EQ(imaging::PaintBackgroundEffect(*dc, effect, {0, 0, 9, 1}), imaging::status::Success);
    const gdi::Color grey = gdi::MakeColor(127, 127, 127);
    const gdi::Color expected[9] = {Black, Black, Black, grey, grey, grey, White, White, White};
    for (int x = 0; x < 9; ++x)
        EXPECT_EQ(dc->GetPixel(x, 0), expected[x]) << x;

    effect.transparent = 1;
    effect.transparentColor = White;
    auto over = gdi::DC::CreateRaster(9, 1, Red);
    ASSERT_EQ(imaging::PaintBackgroundEffect(*over, effect, {0, 0, 9, 1}), imaging::status::Success);
    EXPECT_EQ(over->GetPixel(0, 0), Black);
    EXPECT_EQ(over->GetPixel(8, 0), Red);
}

} // namespace
