// The outline of a selection of paths under the selection tracker: drawn as one figure list
// (one drawing call, however many paths), in the element order with the elements that draw
// themselves, and erased exactly by the second drawing at the same place.

#include "support/FixedViewMapping.h"

#include "geometry/Matrice.h"
#include "pathops/SelectionFixtures.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/DCQt.h"
#include "platform/gdi/RecordingDC.h"
#include "support/PathBuilders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

class SelectionTrackerDrawing : public SelectionTest {
protected:
    void SetUp() override
    {
        SelectionTest::SetUp();
        active_.emplace(&view);
    }
    void TearDown() override
    {
        active_.reset();
        SelectionTest::TearDown();
    }
    // Prepares the selection's figures as the drag's first step does.
    void Prepare()
    {
        budget = 0;
        doc.DrawSelectionOutlines(&view, nullptr, &budget);
        ASSERT_EQ(budget, 0);
    }
    std::vector<std::string> Names(const plat::gdi::RecordingDC& dc) const
    {
        std::vector<std::string> names;
        for (const auto& call : dc.Calls())
            names.push_back(call.name);
        return names;
    }
    int32_t budget = 0;
    std::optional<ActiveViewMappingScope> active_;
};

TEST_F(SelectionTrackerDrawing, ManyPathsAreOneDrawingKeptInOrderAroundOtherElements)
{
    for (int i = 0; i < 40; ++i)
        AddSelectedRect(100 + 200 * i, 1000, 180 + 200 * i, 1500);
    Prepare();
    Matrice shift;
    shift.SetTranslation(300, 200);
    plat::gdi::RecordingDC dc;
    doc.DrawSelectionPreview(&dc, shift, 0, 0, &budget, 0);
    EXPECT_EQ(Names(dc), std::vector<std::string>{"PolyDraw"});

    // A text line between the paths draws itself between the two lists of paths.
    AddText("So");
    AddSelectedRect(5000, 5000, 6000, 6000);
    Prepare();
    dc.Clear();
    doc.DrawSelectionPreview(&dc, shift, 0, 0, &budget, 0);
    const auto names = Names(dc);
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names.front(), "PolyDraw");
    EXPECT_EQ(names.back(), "PolyDraw");
    EXPECT_EQ(std::count(names.begin(), names.end(), "PolyDraw"), 2);

    // Past the budget every path and the text show their box.
    budget = 1;
    dc.Clear();
    doc.DrawSelectionPreview(&dc, shift, 0, 0, &budget, 0);
    EXPECT_EQ(dc.CallsNamed("PolyDraw").size(), 0u);
    EXPECT_EQ(dc.CallsNamed("Rectangle").size(), 42u);
}

TEST_F(SelectionTrackerDrawing, TheInvertedOutlineLiesOnTheMovedEdgesAndTheSecondDrawingErasesIt)
{
    struct Box {
        int32_t left, bottom, right, top;
    };
    const std::vector<Box> boxes{{1000, 1000, 3000, 2000}, {2000, 1500, 4000, 4000}, {6000, 6000, 8000, 7000}};
    for (const Box& b : boxes)
        AddSelectedRect(b.left, b.bottom, b.right, b.top);
    Prepare();
    auto screen = plat::gdi::DC::CreateRaster(1000, 1000);
    auto pixels = [&] {
        std::vector<decltype(screen->GetPixel(0, 0))> all;
        for (int y = 0; y < 1000; ++y)
            for (int x = 0; x < 1000; ++x)
                all.push_back(screen->GetPixel(x, y));
        return all;
    };
    const auto before = pixels();
    Matrice shift;
    shift.SetTranslation(500, 300);
    screen->SetROP2(plat::gdi::rop::NotXorPen);
    doc.DrawSelectionPreview(screen.get(), shift, 0, 0, &budget, 0);
    for (const Box& b : boxes) {
        const IPoint low = view.DocToClient({b.left + 500, b.bottom + 300});
        const IPoint high = view.DocToClient({b.right + 500, b.top + 300});
        const int32_t middleX = (low.x + high.x) / 2, middleY = (low.y + high.y) / 2;
        // Each moved edge is inverted at its middle; the inside between the edges is not.
        EXPECT_NE(screen->GetPixel(middleX, low.y), before[low.y * 1000 + middleX]) << b.left;
        EXPECT_NE(screen->GetPixel(middleX, high.y), before[high.y * 1000 + middleX]) << b.left;
        EXPECT_NE(screen->GetPixel(low.x, middleY), before[middleY * 1000 + low.x]) << b.left;
        EXPECT_NE(screen->GetPixel(high.x, middleY), before[middleY * 1000 + high.x]) << b.left;
        // Where the path was before the move nothing is drawn.
        const IPoint was = view.DocToClient({b.left, (b.bottom + b.top) / 2});
        EXPECT_EQ(screen->GetPixel(was.x, was.y), before[was.y * 1000 + was.x]) << b.left;
    }
    doc.DrawSelectionPreview(screen.get(), shift, 0, 0, &budget, 0);
    EXPECT_TRUE(pixels() == before) << "the second drawing erases the first";
}

TEST_F(SelectionTrackerDrawing, TheFigureListHasThePixelsOfEachPathsOwnPreviewAtEveryScale)
{
    // Odd corners at two document units a pixel fall on the rounding's halves.
    for (int i = 0; i < 30; ++i)
        AddSelectedRect(101 + 333 * i, 1001 + 77 * i, 1437 + 291 * i, 1999 + 113 * i);
    Prepare();
    Matrice scaled;
    scaled.SetScale(1.37, 0.81);
    Matrice shifted;
    shifted.SetTranslation(301, -199);
    // A drag's move by less than a pixel, and a handle dragged past the opposite side.
    Matrice nudged;
    nudged.SetTranslation(1, -1);
    Matrice mirrored;
    mirrored.SetScaleAbout(1000, 0, -1.0, 1.0);
    for (double scale : {2.0, 7.3, 10.0, 13.0 / 3.0}) {
        // A move by whole pixels of the view (at the scales that have them).
        Matrice whole;
        whole.SetTranslation(std::round(3 * scale), -std::round(5 * scale));
        for (const Matrice* tracker : {&scaled, &shifted, &nudged, &mirrored, &whole}) {
            SCOPED_TRACE(scale);
            view.scaleX = view.scaleY = scale;
            auto own = plat::gdi::DC::CreateRaster(1000, 1000);
            auto listed = plat::gdi::DC::CreateRaster(1000, 1000);
            for (auto& item : doc.elements)
                if (item->IsSelected())
                    item->DrawTrackerPreview(own.get(), *tracker, 0, 0, 0, 0);
            doc.DrawSelectionPreview(listed.get(), *tracker, 0, 0, &budget, 0);
            int differing = 0, drawn = 0;
            for (int y = 0; y < 1000; ++y) {
                for (int x = 0; x < 1000; ++x) {
                    differing += own->GetPixel(x, y) != listed->GetPixel(x, y);
                    drawn += listed->GetPixel(x, y) != plat::gdi::MakeColor(255, 255, 255);
                }
            }
            EXPECT_EQ(differing, 0);
            EXPECT_GT(drawn, 0);
        }
    }
}

TEST_F(SelectionTrackerDrawing, ANewDragAtTheSameTransformDrawsItsOwnSelection)
{
    AddSelectedRect(1000, 1000, 3000, 2000);
    Prepare();
    Matrice shift;
    shift.SetTranslation(500, 300);
    plat::gdi::RecordingDC first;
    doc.DrawSelectionPreview(&first, shift, 0, 0, &budget, 0);
    doc.DrawSelectionPreview(&first, shift, 0, 0, &budget, 0);
    ASSERT_EQ(first.CallsNamed("PolyDraw").size(), 2u);
    EXPECT_EQ(first.CallsNamed("PolyDraw")[0].arguments, first.CallsNamed("PolyDraw")[1].arguments);

    // The next drag's first drawing, at the same place, shows the path added since.
    AddSelectedRect(5000, 5000, 6000, 6000);
    Prepare();
    plat::gdi::RecordingDC second;
    doc.DrawSelectionPreview(&second, shift, 0, 0, &budget, 0);
    ASSERT_EQ(second.CallsNamed("PolyDraw").size(), 1u);
    EXPECT_NE(second.CallsNamed("PolyDraw")[0].arguments, first.CallsNamed("PolyDraw")[0].arguments);
}

// A letter-like ring of 50 nodes about twice the radius across.
std::unique_ptr<EPath> Ring(IPoint centre, double radius, int seed)
{
    PointList points;
    for (int i = 0; i < 50; ++i) {
        const double a = 2.0 * 3.141592653589793 * i / 49;
        const double r = radius * (1.0 + 0.3 * std::sin(a * (3 + seed % 4)) + 0.07 * std::cos(a * 7));
        points.push_back({centre.x + static_cast<int32_t>(r * std::cos(a)), centre.y + static_cast<int32_t>(r * std::sin(a))});
    }
    points.back() = points.front();
    return Recalculated(MakePolyline(points, true));
}

// A raster of the test's size with bands of colour, so that a pixel combined wrongly shows.
std::unique_ptr<plat::gdi::DC> Screen()
{
    auto screen = plat::gdi::DC::CreateRaster(1000, 1000);
    for (int band = 0; band < 10; ++band)
        screen->FillSolidRect({band * 100, 0, band * 100 + 60, 1000},
                              plat::gdi::MakeColor(band * 25, 255 - band * 20, (band * 77) % 256));
    screen->SetROP2(plat::gdi::rop::NotXorPen);
    return screen;
}

TEST_F(SelectionTrackerDrawing, KeptAsPixelsTheOutlineHasTheFigureListsPixelsAtEveryScaleAndStep)
{
    // Overlapping letters of more points than one figure list holds (the lists overlap too), and
    // a path with cubics and an arc.
    for (int i = 0; i < 1500; ++i) {
        Add(Ring({200 + (i % 50) * 190, 300 + (i / 50) * 310}, 150.0, i))->Select(true);
        doc.AddSelectionKind(doc.elements.back().get());
    }
    Add(MakeSegmentPath({500, 500},
                        {{PathBezier, {{2500, 4000}, {4000, -1000}, {6000, 3000}}},
                         {PathLineTo, {{6000, 6000}}},
                         {PathArc, {{5000, 6000}, {4000, 6000}, {1000, 0}}}}))
        ->Select(true);
    Prepare();
    struct Step {
        std::string name;
        Matrice tracker;
    };
    auto moved = [](double x, double y) {
        Matrice m;
        m.SetTranslation(x, y);
        return m;
    };
    Matrice stretched;
    stretched.SetScaleAbout(2000, 2000, 1.37, 0.81);
    Matrice mirrored;
    mirrored.SetScaleAbout(5000, 0, -1.0, 1.0);
    for (double scale : {1.0, 2.0, 7.3, 10.0, 13.0 / 3.0}) {
        const std::vector<Step> steps{
            {"in place", moved(0, 0)},
            // Three pixels right and two up: whole pixels of the view.
            {"whole pixels", moved(std::round(3 * scale), std::round(2 * scale))},
            {"a fraction of a pixel", moved(1, -1)},
            {"pixels and a fraction", moved(301, -199)},
            {"stretched", stretched},
            {"mirrored", mirrored},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name + " at " + std::to_string(scale));
            view.scaleX = view.scaleY = scale;
            SDoc::ForgetSelectionPreview();
            auto kept = Screen();
            // The same area less its bottom right pixel is two rectangles: the figure lists go
            // through PolyDraw there, the context keeping no pixels.
            auto listed = Screen();
            plat::gdi::Region split;
            split.Combine(plat::gdi::Region::FromRect(0, 0, 1000, 1000), plat::gdi::Region::FromRect(999, 999, 1000, 1000),
                          plat::gdi::rgn::Diff);
            listed->SelectClipRgn(&split);
            const auto background = Screen();
            doc.DrawSelectionPreview(kept.get(), step.tracker, 0, 0, &budget, 0);
            EXPECT_GT(SDoc::SelectionPreviewBytes(), 0u);
            doc.DrawSelectionPreview(listed.get(), step.tracker, 0, 0, &budget, 0);
            QImage a = *plat::gdi::ImageOf(*kept);
            QImage b = *plat::gdi::ImageOf(*listed);
            const QImage& original = *plat::gdi::ImageOf(*background);
            b.setPixel(999, 999, a.pixel(999, 999));
            int changed = 0;
            for (int y = 0; y < 1000; ++y)
                for (int x = 0; x < 1000; ++x)
                    changed += a.pixel(x, y) != original.pixel(x, y);
            EXPECT_GT(changed, 0);
            EXPECT_TRUE(a == b) << "the kept pixels differ from the figure lists'";
            EXPECT_EQ(kept->GetCurrentPosition(), listed->GetCurrentPosition());

            // The drag's next step erases with the pixels kept.
            doc.DrawSelectionPreview(kept.get(), step.tracker, 0, 0, &budget, 0);
            EXPECT_TRUE(*plat::gdi::ImageOf(*kept) == original) << "the second drawing erases the first";
        }
    }
    SDoc::ForgetSelectionPreview();
    EXPECT_EQ(SDoc::SelectionPreviewBytes(), 0u);
}

} // namespace
