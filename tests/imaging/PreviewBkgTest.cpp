// The background sheet's preview pane and the background painter under it: what the pane
// shows before the sheet sets anything, when a change shows, and what each kind of background
// puts where.

#include "imaging/window/CPreviewBkg.h"
#include "platform/gdi/DC.h"
#include "platform/imaging/Background.h"
#include "platform/imaging/Bitmap.h"
#include "platform/ui/BufferView.h"
#include "support/PlainColours.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QWidget>

namespace {

namespace gdi = plat::gdi;
namespace imaging = plat::imaging;
namespace bg = imaging::background;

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
    // The transition plays to its end.
    for (int step = 0; step < 100 && pane.IsPlaying(); ++step)
        pane.StepTransition();
    EXPECT_FALSE(pane.IsPlaying());
    surface->Render();
    EXPECT_EQ(BufferPixel(*surface, 0, 49), Red);
    EXPECT_EQ(BufferPixel(*surface, 49, 0), Blue);
}

TEST(PreviewBkg, TransitionBringsTheBackgroundInStepByStepWithItsDelayPassesAndWand)
{
    // "Gauche à droite" in bands of 10 pixels, a wand 2 pixels wide in green, 25 ms a step:
    // the new plain red comes in from the left over the white-to-black start.
    constexpr gdi::Color Green = gdi::MakeColor(0, 255, 0);
    QWidget sheet;
    sheet.resize(200, 100);
    CPreviewBkg pane;
    pane.Create(&sheet, {0, 0, 50, 50});
    auto* surface = dynamic_cast<plat::ui::BufferView*>(pane.Window());
    ASSERT_NE(surface, nullptr);
    surface->Render();
    const gdi::Color oldBottom = BufferPixel(*surface, 45, 45);
    pane.SetEffect(bg::Solid, static_cast<int32_t>(Red), static_cast<int32_t>(Blue), 256, 2000, 10, 25, 1, 1, 0,
                   static_cast<int32_t>(White), 2, static_cast<int32_t>(Green), static_cast<int32_t>(gdi::blt::SrcCopy));
    pane.Invalidate();
    ASSERT_TRUE(pane.IsPlaying());
    EXPECT_EQ(pane.TransitionSteps(), 5);
    EXPECT_EQ(pane.TimerInterval(), 25);
    surface->Render();
    EXPECT_EQ(BufferPixel(*surface, 5, 0), White) << "step 0 shows what was there";
    EXPECT_EQ(BufferPixel(*surface, 0, 0), Green) << "and the wand at the edge it comes in from";
    pane.StepTransition();
    pane.StepTransition();
    surface->Render();
    EXPECT_EQ(BufferPixel(*surface, 19, 45), Red);
    EXPECT_EQ(BufferPixel(*surface, 20, 45), Green) << "the wand runs ahead of the new background";
    EXPECT_EQ(BufferPixel(*surface, 21, 45), Green);
    EXPECT_EQ(BufferPixel(*surface, 22, 45), oldBottom);
    EXPECT_EQ(BufferPixel(*surface, 45, 45), oldBottom);
    for (int step = 2; step < 5; ++step)
        pane.StepTransition();
    EXPECT_FALSE(pane.IsPlaying());
    surface->Render();
    EXPECT_EQ(BufferPixel(*surface, 45, 45), Red);
    EXPECT_EQ(BufferPixel(*surface, 20, 45), Red) << "no wand once the background is in";

    // Two passes: the first brings in every other cell, the second the rest.
    pane.SetEffect(bg::Solid, static_cast<int32_t>(Blue), static_cast<int32_t>(Blue), 256, 2000, 10, 10, 1, 2, 0,
                   static_cast<int32_t>(White), 1, static_cast<int32_t>(Green), static_cast<int32_t>(gdi::blt::SrcCopy));
    pane.Invalidate();
    EXPECT_EQ(pane.TransitionSteps(), 10);
    for (int step = 0; step < 5; ++step)
        pane.StepTransition();
    surface->Render();
    EXPECT_EQ(BufferPixel(*surface, 5, 5), Blue);
    EXPECT_EQ(BufferPixel(*surface, 15, 5), Red);
    EXPECT_EQ(BufferPixel(*surface, 5, 15), Red);
    EXPECT_EQ(BufferPixel(*surface, 15, 15), Blue);

    // No effect: at once.
    pane.SetEffect(bg::Solid, static_cast<int32_t>(Red), static_cast<int32_t>(Red), 256, 1000, 10, 10, 1, 1, 0,
                   static_cast<int32_t>(White), 1, static_cast<int32_t>(Green), static_cast<int32_t>(gdi::blt::SrcCopy));
    pane.Invalidate();
    EXPECT_FALSE(pane.IsPlaying());
}

TEST(PreviewBkg, EachTransitionComesInFromWhereItsNameSays)
{
    // Halfway through, on a 100 x 100 pane in cells of 5: which of two points is already in.
    struct Case {
        int32_t effect;
        int firstX, firstY; // in
        int laterX, laterY; // not yet
    };
    const Case cases[] = {
        {2000, 10, 50, 90, 50},  {2001, 90, 50, 10, 50},  {2002, 50, 10, 50, 90}, {2004, 50, 90, 50, 10},
        {2005, 10, 10, 90, 90},  {2006, 10, 90, 90, 10},  {2007, 90, 10, 10, 90}, {2008, 90, 90, 10, 10},
        {2011, 5, 50, 95, 50},   {6427, 95, 50, 5, 50},   {6428, 50, 50, 2, 2},   {19036, 2, 2, 50, 50},
        {7246, 60, 10, 40, 10},  {7249, 50, 50, 2, 2},    {7250, 2, 2, 50, 50},   {7257, 90, 50, 10, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        imaging::BackgroundEffect effect;
        effect.effect = c.effect;
        effect.grain = 5;
        const int steps = CPreviewBkg::StepsFor(effect, 100, 100);
        ASSERT_GT(steps, 1);
        const int half = steps / 2;
        EXPECT_TRUE(CPreviewBkg::IsRevealed(effect, half, 100, 100, c.firstX, c.firstY));
        EXPECT_FALSE(CPreviewBkg::IsRevealed(effect, half, 100, 100, c.laterX, c.laterY));
        EXPECT_FALSE(CPreviewBkg::IsRevealed(effect, 0, 100, 100, c.firstX, c.firstY));
        EXPECT_TRUE(CPreviewBkg::IsRevealed(effect, steps, 100, 100, c.laterX, c.laterY));
    }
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
