// Gradient fills as the shapes carry them: the picture model stretched and tiled on the screen,
// in images and on paper, band drawing on contexts whose y axis runs upward and on paper, the
// fill painted through the outline of paths and groups, and the gradient's direction following
// mirrors and turns of paths, ellipses, circles, text lines and groups. (Bands and gradient
// lettering on paper: tests/view/GradientLetteringPrintTest.)

#include "GradientTones.h"
#include "GroupTestSupport.h"

#include "document/elements/SpecialOutput.h"
#include "elements/ECircle.h"
#include "elements/EEllipse.h"
#include "elements/SGradient.h"
#include "geometry/GeoMath.h"
#include "platform/imaging/Bitmap.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>

namespace {

namespace gdi = plat::gdi;
namespace imaging = plat::imaging;
using gradient_test::Grey;
using gradient_test::PureBlue;
using gradient_test::PureRed;
using gradient_test::Tone;

// A picture whose top-left quarter is red and the rest blue, so that where a tile starts shows.
imaging::Bitmap QuarterPicture(int32_t width, int32_t height)
{
    imaging::Bitmap picture;
    EXPECT_EQ(imaging::CreateBitmap(picture, width, height, 24), imaging::status::Success);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            picture.SetPixelColor(x, y, x < width / 2 && y < height / 2 ? PureRed : PureBlue);
    return picture;
}

SGradient PictureGradient(imaging::Bitmap picture, int32_t mosaic, int32_t tileSide)
{
    SGradient g;
    g.model = 5;
    g.mosaic = mosaic;
    g.tileWidth = g.tileHeight = tileSide;
    g.image = std::move(picture);
    return g;
}

using Probes = std::vector<std::pair<IPoint, char>>;

void ExpectTones(const gdi::DC& dc, const Probes& probes)
{
    for (const auto& [p, tone] : probes)
        EXPECT_EQ(Tone(dc.GetPixel(p.x, p.y)), tone)
            << p.x << "," << p.y << " " << std::hex << dc.GetPixel(p.x, p.y);
}

// ---- Picture model ----------------------------------------------------------------------------

TEST(GradientPicture, StretchedPictureShowsItsVisiblePartWhereItBelongs)
{
    // 100 x 50 picture over 200 x 200 client pixels whose right half is clipped away: its left
    // half fills the left half of the rectangle.
    imaging::Bitmap picture;
    ASSERT_EQ(imaging::CreateBitmap(picture, 100, 50, 24), imaging::status::Success);
    for (int32_t y = 0; y < 50; ++y)
        for (int32_t x = 0; x < 100; ++x)
            picture.SetPixelColor(x, y, x < 50 ? PureRed : PureBlue);
    SGradient g = PictureGradient(std::move(picture), 0, 0);
    ScaledView view(10.0, 300);
    auto dc = gdi::DC::CreateRaster(300, 300, Grey);
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(0, 0, 100, 300);
    g.Draw(&view, dc.get(), {0, 0, 200, 200}, nullptr);
    dc->RestoreDC(saved);
    ExpectTones(*dc, {{{2, 2}, 'r'}, {{98, 197}, 'r'}, {{102, 100}, '-'}, {{50, 202}, '-'}});
}

TEST(GradientPicture, TilesLieOnTheCornerTheirContextStartsFrom)
{
    const struct {
        const char* what;
        bool withView;
        bool withResolution;
        int32_t tileSide; // document units
        Probes probes;
    } cases[] = {
        // On the screen, 20-pixel tiles from the rectangle's top-left corner (10, 10).
        {"screen", true, false, 2000, {{{12, 12}, 'r'}, {{22, 12}, 'b'}, {{32, 12}, 'r'}, {{12, 32}, 'r'}}},
        // At 300 dots per inch in an image, 1-inch tiles of 300 pixels from the bottom-left
        // corner of a 450-pixel-high rectangle: the upper row is cut at the rectangle's top.
        {"image",
         false,
         true,
         10000,
         {{{12, 162}, 'r'}, {{12, 12}, 'b'}, {{12, 312}, 'b'}, {{162, 162}, 'b'}, {{312, 162}, 'r'}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SGradient g = PictureGradient(QuarterPicture(40, 40), 1, c.tileSide);
        ScaledView view(100.0, 500);
        const int32_t resolution[2] = {300, 300};
        auto dc = gdi::DC::CreateRaster(500, 500, Grey);
        const IRect rect = c.withView ? IRect{10, 10, 110, 110} : IRect{10, 10, 460, 460};
        g.Draw(c.withView ? &view : nullptr, dc.get(), rect, c.withResolution ? resolution : nullptr);
        ExpectTones(*dc, c.probes);
    }
}

TEST(GradientPicture, TilesSmallerThanAPixelEndAndStretchThePicture)
{
    // A tile side of 0 (the default) or one far below a pixel used to tile forever.
    for (const int32_t tileSide : {0, 10}) {
        for (const int row : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "tile " << tileSide << " row " << row);
            SGradient g = PictureGradient(QuarterPicture(2, 2), 1, tileSide);
            ScaledView view(100.0, 200);
            const int32_t resolution[2] = {96, 96};
            auto dc = gdi::DC::CreateRaster(200, 200, Grey);
            g.Draw(row == 0 ? &view : nullptr, dc.get(), {0, 0, 100, 100}, row == 1 ? resolution : nullptr);
            ExpectTones(*dc, {{{10, 10}, 'r'}, {{60, 10}, 'b'}, {{90, 90}, 'b'}, {{150, 150}, '-'}});
        }
    }
}

TEST(GradientPicture, TilesInsideAClipBoxAreThoseOfTheWholeDrawing)
{
    // Only the tiles that reach the clip box are painted: inside it, the pixels of the whole
    // drawing; outside it, nothing. Small tiles (a few pixels) so that the clip box cuts many.
    for (const bool intoImage : {true, false}) {
        SCOPED_TRACE(intoImage ? "into an image" : "on paper");
        SGradient g = PictureGradient(QuarterPicture(8, 8), 1, intoImage ? 300 : 500);
        const int32_t resolution[2] = {300, 300};
        const IRect rect{5, 7, 190, 183};
        auto whole = gdi::DC::CreateRaster(200, 200, Grey);
        g.Draw(nullptr, whole.get(), rect, intoImage ? resolution : nullptr);
        auto clipped = gdi::DC::CreateRaster(200, 200, Grey);
        clipped->IntersectClipRect(61, 43, 127, 151);
        g.Draw(nullptr, clipped.get(), rect, intoImage ? resolution : nullptr);
        clipped->SelectClipRgn(nullptr);
        int differing = 0, outside = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                const bool inside = x >= 61 && x < 127 && y >= 43 && y < 151;
                if (inside && clipped->GetPixel(x, y) != whole->GetPixel(x, y))
                    ++differing;
                if (!inside && Tone(clipped->GetPixel(x, y)) != '-')
                    ++outside;
            }
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(outside, 0);
        EXPECT_NE(Tone(whole->GetPixel(100, 100)), '-') << "the picture is drawn at all";
    }
}

// ---- Shapes -----------------------------------------------------------------------------------

TEST_F(GradientShapes, PathAndGroupPaintTheGradientThroughTheirOutline)
{
    const struct {
        const char* what;
        std::function<std::unique_ptr<SElem>()> make;
    } cases[] = {
        {"path",
         [] {
             auto square = MakeSquare(20, 20, 160);
             GiveGradient(*square, 0);
             return std::unique_ptr<SElem>(std::move(square));
         }},
        {"transparency group",
         [] {
             auto square = MakeSquare(20, 20, 160);
             GiveGradient(*square, 0);
             auto group = std::make_unique<EPicture>(EPicture::EvenOdd);
             Add(*group, std::move(square));
             group->Recalc(0);
             return std::unique_ptr<SElem>(std::move(group));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<SElem> element = c.make();
        ScaledView view(1.0, 200); // client y = 201 - document y
        auto dc = gdi::DC::CreateRaster(200, 200, Grey);
        element->Draw(&view, dc.get(), IRect{0, 0, 200, 200}, gdi::rop::CopyPen);
        ExpectTones(*dc, {{{25, 100}, 'r'}, {{175, 100}, 'b'}, {{5, 100}, '-'}, {{195, 100}, '-'}});
    }
}

TEST_F(GradientShapes, MirrorsAndTurnsChangeTheGradientsDirection)
{
    const struct {
        const char* what;
        std::function<std::unique_ptr<SElem>(int32_t angle)> make;
        bool turns; // the ellipse is made a path by the document before it turns
    } kinds[] = {
        {"path",
         [](int32_t angle) {
             auto square = MakeSquare(0, 0, 1000);
             GiveGradient(*square, angle);
             return std::unique_ptr<SElem>(std::move(square));
         },
         true},
        {"ellipse",
         [](int32_t angle) {
             auto ellipse = std::make_unique<EEllipse>(0, 2000, 1000, 0);
             GiveGradient(*ellipse, angle);
             return std::unique_ptr<SElem>(std::move(ellipse));
         },
         false},
        {"circle",
         [](int32_t angle) {
             auto circle = std::make_unique<ECircle>(0, 1000, 1000, 0);
             GiveGradient(*circle, angle);
             return std::unique_ptr<SElem>(std::move(circle));
         },
         true},
        {"text line",
         [](int32_t angle) {
             auto line = GroupSettings::MakeTextLine("L", 0, 0, 0.5);
             GiveGradient(*line, angle);
             return std::unique_ptr<SElem>(std::move(line));
         },
         true},
        {"group",
         [](int32_t angle) {
             auto square = MakeSquare(0, 0, 1000);
             GiveGradient(*square, angle);
             auto group = std::make_unique<EPicture>();
             Add(*group, std::move(square));
             group->Recalc(0);
             return std::unique_ptr<SElem>(std::move(group));
         },
         true},
    };
    const auto gradientOf = [](SElem& element) -> SGradient* {
        if (auto* group = dynamic_cast<EPicture*>(&element))
            return dynamic_cast<EShape&>(*group->m_children.front()).m_gradient.get();
        return dynamic_cast<EShape&>(element).m_gradient.get();
    };
    const struct {
        const char* what;
        int32_t angle;
        std::function<void(SElem&)> transform;
        int32_t expected;
        bool isTurn;
    } operations[] = {
        // Left-right about the vertical line x = 0, shifted back by the width.
        {"mirror left-right", 30, [](SElem& e) { e.Mirror(0, 0, 0, 1000, 1000, 0); }, 150, false},
        {"mirror left-right past 180", 200, [](SElem& e) { e.Mirror(0, 0, 0, 1000, 1000, 0); }, 340, false},
        {"mirror top-bottom", 30, [](SElem& e) { e.Mirror(0, 0, 1000, 0, 0, -1000); }, 330, false},
        // Counter-clockwise in the document is clockwise for the gradient's angle.
        {"turn by 45 degrees", 10, [](SElem& e) { e.Rotate(0, 0, Pi / 4.0); }, 325, true},
        {"turn back by 90 degrees", 0, [](SElem& e) { e.Rotate(0, 0, -Pi / 2.0); }, 90, true},
    };
    for (const auto& kind : kinds)
        for (const auto& op : operations) {
            if (op.isTurn && !kind.turns)
                continue;
            SCOPED_TRACE(testing::Message() << kind.what << ": " << op.what);
            std::unique_ptr<SElem> element = kind.make(op.angle);
            op.transform(*element);
            ASSERT_NE(gradientOf(*element), nullptr);
            EXPECT_EQ(gradientOf(*element)->angle, op.expected);
        }
}

} // namespace
