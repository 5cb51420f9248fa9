// Pictures traced through the take-colour tool's click, as a user clicks each black region:
// discs with holes, rings, lettering from Liberation Sans at 300 dots per inch and a noisy
// scan. Each click gives one path, its outer outline around the whole region and its holes
// inside, and the paths' area (measured with Clipper) is the picture's ink.

#include "TracingFixtures.h"

#include "dialogs/MagicContour.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

using tracing_test::InkRegion;
using tracing_test::OutlinesOf;
using tracing_test::RegionsOf;
using tracing_test::Square;
using tracing_test::TracingTest;
namespace pictures = trace_pictures;

// Page units a pixel: 300 dots per inch.
constexpr int32_t Units = 33;

class TracePictures : public TracingTest {
protected:
    void TearDown() override
    {
        if (ContourCutWindow)
            ContourCutWindow->Hide();
        TracingTest::TearDown();
    }
    // The path the last click added.
    EPath* Added(std::size_t before)
    {
        std::vector<EPath*> paths = Paths();
        return paths.size() == before + 1 ? paths.back() : nullptr;
    }
};

TEST_F(TracePictures, EachClickedRegionComesBackWithItsOuterOutlineAndItsHoles)
{
    enum class Road { Plain, Average, ContourCut };
    const struct {
        const char* name;
        QImage (*draw)();
        int32_t bits;
        Road road;
        double areaTolerance; // of the ink, relative
        int64_t smallest;     // regions of fewer pixels are not clicked
    } cases[] = {
        {"disc and ring, exact colour", pictures::DiscAndRing, 1, Road::Plain, 0.005, 3},
        {"disc and ring, Contour Cut", pictures::DiscAndRing, 24, Road::ContourCut, 0.005, 3},
        {"rings, tolerance", pictures::Rings, 24, Road::Average, 0.005, 3},
        {"lettering, exact colour", [] { return pictures::Lettering(); }, 1, Road::Plain, 0.005, 3},
        {"lettering, Contour Cut", [] { return pictures::Lettering(); }, 24, Road::ContourCut, 0.005, 3},
        // A scan's holes of one or two pixels are left out of the paths, so their ink grows a little.
        {"noisy scan, tolerance", [] { return pictures::NoisyScan(); }, 24, Road::Average, 0.02, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& element : doc.elements)
            element->m_deleted = 1;
        const pictures::InkMask mask = pictures::MaskOf(c.draw());
        EBitmap* picture = AddInkPicture(mask, c.bits, Units);
        ToolOptions.vectorOn = 1;
        if (c.road == Road::ContourCut) {
            OpenContourCutWindow(nullptr);
            ASSERT_TRUE(ContourCutWindow && ContourCutWindow->IsShown());
            ContourCutWindow->SetView(&view);
        } else {
            if (ContourCutWindow)
                ContourCutWindow->Hide();
            tool().SetMode(c.road == Road::Plain ? "Plane" : "Moyenne", 30.0);
        }
        const IRect placed = picture->m_placementRect;
        const int32_t top = std::max(placed.top, placed.bottom);
        double inkArea = 0, tracedArea = 0;
        int32_t clicked = 0;
        for (const InkRegion& region : RegionsOf(mask)) {
            if (region.pixels < c.smallest)
                continue;
            ++clicked;
            SCOPED_TRACE(testing::Message() << "region at " << region.box.left << ", " << region.box.top);
            const std::size_t before = Paths().size();
            Click(ClientOfPixel(*picture, region.inside.x, region.inside.y));
            EPath* path = Added(before);
            ASSERT_NE(path, nullptr);
            EXPECT_EQ(path->m_closed, 1);
            // The outer outline: the path spans the region's pixels exactly.
            const IRect r = path->GetBoundRect(false);
            EXPECT_NEAR(r.left, placed.left + region.box.left * Units, 2);
            EXPECT_NEAR(r.right, placed.left + (region.box.right + 1) * Units, 2);
            EXPECT_NEAR(std::max(r.top, r.bottom), top - region.box.top * Units, 2);
            EXPECT_NEAR(std::min(r.top, r.bottom), top - (region.box.bottom + 1) * Units, 2);
            const double area = pictures::EvenOddArea(OutlinesOf(*path));
            const double ink = static_cast<double>(region.pixels) * Units * Units;
            EXPECT_NEAR(area, ink, ink * c.areaTolerance);
            inkArea += ink;
            tracedArea += area;
            // The next click adds a path of its own.
            if (c.road == Road::ContourCut)
                ContourCutWindow->OnAddPath();
        }
        EXPECT_GT(clicked, 0);
        EXPECT_NEAR(tracedArea, inkArea, inkArea * c.areaTolerance);
    }
}

// The first click after the Contour Cut command opens its window traces at once, and a black
// disc with a hole clicked beside the hole gives the disc's outline and the hole's.
TEST_F(TracePictures, TheFirstContourCutClickTracesTheDiscAroundItsHole)
{
    const pictures::InkMask mask = pictures::MaskOf(pictures::DiscAndRing());
    EBitmap* picture = AddInkPicture(mask, 24, Units);
    OpenContourCutWindow(nullptr);
    ContourCutWindow->SetView(&view);
    // Left of the triangle in the disc: the clicked run ends on the triangle's border.
    Click(ClientOfPixel(*picture, 90, 170));
    const std::vector<EPath*> paths = Paths();
    ASSERT_EQ(paths.size(), 1u);
    const ClipperLib::Paths outlines = OutlinesOf(*paths[0]);
    EXPECT_EQ(outlines.size(), 3u); // the disc, the triangle, the round hole
    const IRect r = paths[0]->GetBoundRect(false);
    EXPECT_NEAR(r.Width(), 280 * Units, 3 * Units);
    EXPECT_TRUE(paths[0]->IsSelected());
}

// A trace that takes long shows the progress window; its "Annuler" stops the trace, nothing
// is added, and the next click traces again.
TEST_F(TracePictures, ALongTraceShowsTheProgressWindowAndCanBeStopped)
{
    EBitmap* picture = AddPicture(600, 600, 24, Square(10, 10, 589, 589, Red, White));
    tool().SetMode("Moyenne", 30.0);
    // Long at once, for the test.
    tool().progressDelayMs = 0;
    bool shown = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&shown] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->windowTitle() == QString::fromUtf8("En travail......")) {
                shown = true;
                window->close(); // "Annuler"
            }
    });
    poll.start(0);
    Click(ClientOfPixel(*picture, 100, 100));
    poll.stop();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(Paths().empty());
    EXPECT_EQ(tool().cancelFlag, 0);
    Click(ClientOfPixel(*picture, 100, 100));
    tool().progressDelayMs = 300;
    EXPECT_EQ(Paths().size(), 1u);
}

} // namespace
