// "Double ligne" and the cutting conversion: the selection drawn into a picture and traced
// back, the traced paths placed to the right of it, the sources left as they were.

#include "../tools/TracingFixtures.h"
#include "support/PathBuilders.h"

#include "dialogs/CResolution.h"
#include "geometry/Rects.h"
#include "pathops/view/SetQualite.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using tracing_test::InkRegion;
using tracing_test::OutlinesOf;
using tracing_test::RegionsOf;
using tracing_test::TracingTest;
using plat::ui::Dialog;

class TracingCommands : public TracingTest {
protected:
    void SetUp() override
    {
        TracingTest::SetUp();
        profile().DeleteSection("Preference");
    }
    void TearDown() override
    {
        Dialog::SetModalRunner(nullptr);
        TracingTest::TearDown();
    }
    static plat::Profile& profile() { return plat::Profile::Application(); }

    EPath* AddSelectedRect(int32_t left, int32_t bottom, int32_t right, int32_t top, int32_t pen)
    {
        EPath* path = Add(MakeRect(left, bottom, right, top));
        path->SetPenWidth(pen, 0);
        path->SetPenColor(Black, 0);
        path->SetBrushStyle(plat::gdi::brush::Null, 0);
        path->Select(true);
        doc.RecomputeSelectionKinds(doc.elements);
        return path;
    }
    void AnswerResolution(int32_t dpi)
    {
        Dialog::SetModalRunner(Dialog::RunnerFor<CResolution>([dpi](CResolution& d) {
            d.resolution = dpi;
            return Dialog::IDOK;
        }));
    }
    // Answers the quality dialog, noting whether the overlap box was ticked when it opened.
    void AnswerQuality(int quality, int overlap, int* shownOverlap = nullptr)
    {
        Dialog::SetModalRunner(Dialog::RunnerFor<SetQualite>([=](SetQualite& d) {
            if (shownOverlap)
                *shownOverlap = d.m_overlap;
            d.m_quality = quality;
            d.m_overlap = overlap;
            return Dialog::IDOK;
        }));
    }
    std::vector<EPath*> Others(const EPath* source)
    {
        std::vector<EPath*> paths = Paths();
        paths.erase(std::remove(paths.begin(), paths.end(), source), paths.end());
        return paths;
    }
    static IRect Union(const std::vector<EPath*>& paths)
    {
        IRect all = paths.at(0)->GetBoundRect(false);
        for (EPath* p : paths)
            all = UnionRects(all, p->GetBoundRect(false));
        return all;
    }
};

TEST_F(TracingCommands, TheDoubleLinePictureHasAMarginOfThePenWidthAndTwelvePixels)
{
    const struct {
        int32_t pen;
        int32_t dpi;
        int32_t width;
    } cases[] = {{100, 100, 126}, {0, 100, 124}, {100, 200, 228}, {250, 100, 128}};
    for (const auto& c : cases) {
        for (auto& element : doc.elements)
            element->m_deleted = 1;
        AddSelectedRect(10000, 10000, 20000, 15000, c.pen);
        std::unique_ptr<EBitmap> picture = view.DoubleLinePicture(c.dpi);
        ASSERT_TRUE(picture) << c.pen << " " << c.dpi;
        EXPECT_EQ(picture->m_imageData->bitmap.width, c.width) << c.pen << " " << c.dpi;
        EXPECT_EQ(picture->m_imageData->bitmap.bitsPerPixel, 1);
        // Placed a tenth of an inch right of the selection grown by the margin.
        const int32_t margin = (c.width - c.dpi) / 2;
        const int32_t grow = margin * 10000 / c.dpi;
        EXPECT_NEAR(picture->m_placementRect.left, 20000 + grow + 1000, 2);
    }
}

TEST_F(TracingCommands, DoubleLineTracesBothSidesOfTheStrokesToTheRightAndKeepsTheSelection)
{
    EPath* source = AddSelectedRect(10000, 10000, 20000, 15000, 200);
    const IRect before = source->GetBoundRect(false);
    AnswerResolution(100);
    view.Handle(33266);
    EXPECT_EQ(profile().GetInt("Preference", "CenterLineResolution", 0), 100);
    EXPECT_FALSE(source->m_deleted);
    EXPECT_EQ(source->GetBoundRect(false), before);
    // The stroke of the rectangle comes back as its outer and its inner outline.
    const std::vector<EPath*> traced = Others(source);
    ASSERT_EQ(traced.size(), 2u);
    EXPECT_GT(Union(traced).left, before.right + 1000);
    EXPECT_EQ(tool().mode, SToolTakeColBmp::Nothing);
}

TEST_F(TracingCommands, DoubleLineWithNothingSelectedStoresTheResolutionAndStops)
{
    AnswerResolution(300);
    view.Handle(33266);
    EXPECT_EQ(profile().GetInt("Preference", "CenterLineResolution", 0), 300);
    EXPECT_TRUE(doc.elements.empty());
}

TEST_F(TracingCommands, TheCutConversionTracesACopyOneInchRightAndBothKeepTheirSize)
{
    // 4 by 2 inches, traced at 8 by 4 inches and brought back.
    EPath* source = AddSelectedRect(10000, 10000, 50000, 30000, 300);
    const IRect before = source->GetBoundRect(false);
    int shownOverlap = -1;
    AnswerQuality(1, 0, &shownOverlap);
    view.Handle(33368);
    EXPECT_EQ(shownOverlap, 0);

    EXPECT_NEAR(source->GetBoundRect(false).left, before.left, 2);
    EXPECT_NEAR(source->GetBoundRect(false).right, before.right, 2);
    EXPECT_NEAR(source->GetBoundRect(false).bottom, before.bottom, 2);
    EXPECT_TRUE(source->IsSelected());
    const std::vector<EPath*> traced = Others(source);
    ASSERT_FALSE(traced.empty());
    for (EPath* path : traced)
        EXPECT_FALSE(path->IsSelected());
    const IRect copy = Union(traced);
    EXPECT_NEAR(copy.left, before.right + 10000, 100);
    EXPECT_NEAR(std::max(copy.top, copy.bottom), std::max(before.top, before.bottom), 100);
    EXPECT_NEAR(copy.Width(), before.Width() + 300, 120);
    EXPECT_EQ(profile().GetInt("Preference", "UseSuperposition", -1), 0);
    EXPECT_FALSE(view.paintSuspended);
}

TEST_F(TracingCommands, TheCutConversionRemembersTheOverlapBox)
{
    AddSelectedRect(10000, 10000, 12000, 11000, 100);
    int shown = -1;
    for (const auto& [ticked, expectShown] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{0, 0}}) {
        AnswerQuality(1, ticked, &shown);
        view.Handle(33368);
        EXPECT_EQ(shown, expectShown);
        EXPECT_EQ(profile().GetInt("Preference", "UseSuperposition", -1), ticked);
        for (EPath* path : Paths())
            if (!path->IsSelected())
                path->m_deleted = 1;
    }
}

TEST_F(TracingCommands, TheCutConversionRefusesAnEmptySelection)
{
    Add(MakeRect(10000, 10000, 20000, 20000));
    plat::ui::ScriptedResponder messages;
    view.Handle(33368);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Aucun élément en sélection!"});
    EXPECT_EQ(Paths().size(), 1u);
}

TEST_F(TracingCommands, TheSourcesGetTheirSizeBackWhenNoPictureIsMade)
{
    EPath* source = AddSelectedRect(10000, 10000, 30000, 20000, 100);
    const IRect before = source->GetBoundRect(false);
    AnswerQuality(1, 0);
    // The user stops the drawing of the picture: its progress window is closed at once.
    QTimer::singleShot(0, [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->windowTitle() == QString::fromUtf8("En travail......"))
                window->close();
    });
    view.Handle(33368);
    EXPECT_EQ(Paths().size(), 1u);
    EXPECT_NEAR(source->GetBoundRect(false).left, before.left, 2);
    EXPECT_NEAR(source->GetBoundRect(false).right, before.right, 2);
    EXPECT_NEAR(source->GetBoundRect(false).bottom, before.bottom, 2);
}

// Pictures through the cutting conversion: every black region comes back as an outline and
// every hole as an outline of its own inside it, so that the paths filled together even-odd
// cover the picture's ink (measured with Clipper).
TEST_F(TracingCommands, TheCutConversionOfAPictureCoversItsInk)
{
    namespace pictures = trace_pictures;
    const struct {
        const char* name;
        QImage (*draw)();
        double tolerance;
    } cases[] = {
        {"disc and ring", pictures::DiscAndRing, 0.005},
        {"rings", pictures::Rings, 0.005},
        {"lettering", [] { return pictures::Lettering("Calque 48"); }, 0.005},
        // Drawn four times larger, even a scan's one-pixel specks and holes are traced; the
        // smoothing of their many corners takes off a little more.
        {"noisy scan", [] { return pictures::NoisyScan(600, 200); }, 0.01},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& element : doc.elements)
            element->m_deleted = 1;
        const pictures::InkMask mask = pictures::MaskOf(c.draw());
        // 300 dots per inch; the conversion draws it at 8 inches on its larger side.
        EBitmap* picture = AddInkPicture(mask, 1, 33);
        picture->Select(true);
        doc.RecomputeSelectionKinds(doc.elements);
        AnswerQuality(1, 0);
        view.Handle(33368);
        const std::vector<EPath*> traced = Paths();
        ASSERT_FALSE(traced.empty());
        ClipperLib::Paths outlines;
        for (EPath* path : traced)
            for (ClipperLib::Path& outline : OutlinesOf(*path))
                outlines.push_back(std::move(outline));
        const double inkArea = static_cast<double>(mask.InkPixels()) * 33 * 33;
        EXPECT_NEAR(pictures::EvenOddArea(outlines), inkArea, inkArea * c.tolerance);
        // Each black region has its outline: a point well inside it is inside the paths, which
        // span the ink (drawn larger, a scan's specks are traced too).
        IRect ink{mask.width, mask.height, -1, -1};
        for (int32_t y = 0; y < mask.height; ++y)
            for (int32_t x = 0; x < mask.width; ++x)
                if (mask.At(x, y))
                    ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x),
                           std::max(ink.bottom, y)};
        const std::vector<InkRegion> regions = RegionsOf(mask);
        const IRect copy = Union(traced);
        const double scale = static_cast<double>(copy.Width()) / ((ink.right + 1 - ink.left) * 33);
        for (const InkRegion& region : regions) {
            if (region.pixels < 50)
                continue;
            const double x = copy.left + (region.inside.x - ink.left + 0.5) * 33 * scale;
            const double y = std::max(copy.top, copy.bottom) - (region.inside.y - ink.top + 0.5) * 33 * scale;
            EXPECT_TRUE(pictures::InsideEvenOdd(outlines, x, y))
                << "region at " << region.box.left << ", " << region.box.top;
        }
    }
}

} // namespace
