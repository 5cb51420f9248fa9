// The selection tracker as the document keeps it: built round the selection, hidden by
// repainting only its handles, drawn in XOR, dragged, asked for hit codes and cursors; the
// repaint of the selection and of the preview paths, and the text caret.

#include "support/PathBuilders.h"
#include "support/ViewDocumentFixtures.h"

#include "document/SCursor.h"
#include "elements/EPath.h"
#include "platform/gdi/DCQt.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/gdi/Region.h"
#include "platform/ui/RectTracker.h"

namespace {

using RT = plat::ui::RectTracker;

// A view that also keeps the regions it is asked to repaint.
class RegionView : public RecordingDrawingView {
public:
    explicit RegionView(SDoc* doc) : RecordingDrawingView(doc) {}
    void InvalidateRegion(const plat::gdi::Region& region, bool erase) override
    {
        regions.push_back(region);
        regionErases.push_back(erase);
        SView::InvalidateRegion(region, erase);
    }
    std::vector<plat::gdi::Region> regions;
    std::vector<bool> regionErases;
};

// The view shows document units 0 to 10000 on 1000 x 1000 pixels, y up: the selection from
// (1000, 1000) to (2000, 2000) covers client columns 100 to 200 and rows 801 to 901.
class SelectionTracker : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        regionView.scaleX = regionView.scaleY = 10.0;
    }
    EPath* SelectSquare(int32_t left = 1000, int32_t bottom = 1000, int32_t right = 2000, int32_t top = 2000)
    {
        EPath* path = Add(MakeRect(left, bottom, right, top));
        path->Select(true);
        doc.AddSelectionKind(path);
        return path;
    }
    RegionView regionView{&doc};
};

const IRect SquareOnScreen{100, 801, 200, 901};

TEST_F(SelectionTracker, ClearedSelectionLeavesNoTracker)
{
    SelectSquare();
    doc.RefreshSelection(&regionView);
    ASSERT_TRUE(doc.selTracker);
    EXPECT_EQ(doc.HitTestTracker({150, 850}), RT::HitMiddle);

    doc.ClearSelection(&regionView);
    EXPECT_FALSE(doc.selTracker);
    doc.RefreshSelection(&regionView);
    EXPECT_FALSE(doc.selTracker);

    // Every tracker operation answers its neutral value.
    EXPECT_EQ(doc.HitTestTracker({150, 850}), -1);
    EXPECT_EQ(doc.SetTrackerCursor(&regionView, RT::HitMiddle), 0);
    IRect rect{1, 2, 3, 4};
    EXPECT_EQ(doc.SelectionTrackerRect(&regionView, rect), 0);
    EXPECT_EQ(rect, IRect{});
    plat::ui::ScriptedTrackSource source({{plat::ui::TrackEvent::Release, {160, 860}}});
    regionView.SetTrackSource(&source);
    EXPECT_EQ(doc.TrackSelection(&regionView, {150, 850}), 0);
    EXPECT_FALSE(source.began);
    EXPECT_EQ(doc.EraseTrackerHandles(&regionView), 0);
    plat::gdi::RecordingDC dc;
    doc.DrawTrackerXor(&dc);
    EXPECT_TRUE(dc.Calls().empty());
}

TEST_F(SelectionTracker, BuiltRoundTheSelectionWithItsHandlesOutside)
{
    SelectSquare();
    doc.RefreshSelection(&regionView);
    ASSERT_TRUE(doc.selTracker);
    EXPECT_EQ(doc.selTracker->rect, SquareOnScreen);
    EXPECT_EQ(doc.selTracker->style, RT::ResizeOutside);
    EXPECT_EQ(doc.selTracker->handleSize, 6);
    EXPECT_EQ(doc.selTracker->GetDocumentRect(), doc.GetSelectionBounds(true, 0, false));
    EXPECT_EQ(doc.HitTestTracker({97, 798}), RT::HitTopLeft);
    EXPECT_EQ(doc.HitTestTracker({203, 904}), RT::HitBottomRight);
    IRect rect;
    EXPECT_EQ(doc.SelectionTrackerRect(&regionView, rect), 1);
    // Converted as it stands: the document's lower edge is the first row.
    EXPECT_EQ(rect, (IRect{100, 901, 200, 801}));

    // The handle size is the document's at the time the tracker is built.
    doc.trackerHandleSize = 4;
    doc.RefreshSelection(&regionView);
    EXPECT_EQ(doc.selTracker->handleSize, 4);
}

TEST_F(SelectionTracker, FlatSelectionsShowOnlyTheirSideHandles)
{
    struct Case {
        IRect square; // left, bottom, right, top in document units
        uint32_t mask;
    };
    const Case cases[] = {
        {{1000, 1000, 2000, 2000}, 255},
        {{1500, 1000, 1500, 2000}, 80},  // no width: top and bottom
        {{1000, 1500, 2000, 1500}, 160}, // no height: left and right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        doc.ClearSelection(&regionView);
        SelectSquare(c.square.left, c.square.top, c.square.right, c.square.bottom);
        doc.RefreshSelection(&regionView);
        ASSERT_TRUE(doc.selTracker);
        EXPECT_EQ(doc.selTracker->GetHandleMask(), c.mask);
    }
    // The vertical line's corner handles are not there to hit; its top handle is.
    doc.ClearSelection(&regionView);
    SelectSquare(1500, 1000, 1500, 2000);
    doc.RefreshSelection(&regionView);
    EXPECT_EQ(doc.HitTestTracker({145, 798}), RT::HitNothing);
    EXPECT_EQ(doc.HitTestTracker({150, 798}), RT::HitTop);
}

// Without the program's maker the document shows a plain tracker: all eight handles, even round
// a line, and the selection's rectangle as it was given.
TEST_F(SelectionTracker, WithoutTheToolsTrackerThePlainOneShowsEveryHandle)
{
    struct PlainMaker {
        SelectionRectTracker::Maker program = SelectionRectTracker::SetMaker(nullptr);
        ~PlainMaker() { SelectionRectTracker::SetMaker(program); }
    } plain;
    SelectSquare(1500, 1000, 1500, 2000);
    doc.RefreshSelection(&regionView);
    ASSERT_TRUE(doc.selTracker);
    EXPECT_EQ(doc.selTracker->GetHandleMask(), RT::AllHandles);
    EXPECT_EQ(doc.selTracker->rect, (IRect{150, 801, 150, 901}));
    EXPECT_EQ(doc.selTracker->GetDocumentRect(), doc.GetSelectionBounds(true, 0, false));
    EXPECT_EQ(doc.selTracker->GetStartDocumentRect(), doc.selTracker->GetDocumentRect());
    EXPECT_EQ(doc.HitTestTracker({145, 798}), RT::HitTopLeft);
}

TEST_F(SelectionTracker, HidingRepaintsTheEightHandleSquaresOnly)
{
    SelectSquare();
    doc.RefreshSelection(&regionView);
    regionView.requests.clear();
    regionView.ClearPendingRepaint();

    doc.HideTracker(&regionView);
    EXPECT_FALSE(doc.selTracker);
    EXPECT_TRUE(regionView.requests.empty()); // no rectangle round the whole selection
    ASSERT_EQ(regionView.regions.size(), 1u);
    EXPECT_TRUE(regionView.regionErases[0]);

    plat::gdi::Region expected;
    const IPoint points[] = {{100, 801}, {200, 801}, {200, 901}, {100, 901},
                             {150, 801}, {200, 851}, {150, 901}, {100, 851}};
    for (IPoint p : points)
        expected.Combine(expected, plat::gdi::Region::FromRect(p.x - 6, p.y - 6, p.x + 6, p.y + 6),
                         plat::gdi::rgn::Or);
    EXPECT_TRUE(regionView.regions[0] == expected);
    EXPECT_TRUE(regionView.GetPendingRegion() == expected);
    // Each square is 12 x 12 pixels.
    EXPECT_TRUE(regionView.regions[0].Contains(94, 795));
    EXPECT_TRUE(regionView.regions[0].Contains(105, 806));
    EXPECT_FALSE(regionView.regions[0].Contains(106, 806));
    EXPECT_FALSE(regionView.regions[0].Contains(93, 795));
    EXPECT_FALSE(regionView.regions[0].Contains(125, 830));

    // A second hide has nothing to erase.
    doc.HideTracker(&regionView);
    EXPECT_EQ(regionView.regions.size(), 1u);
}

TEST_F(SelectionTracker, RedrawSelectionRepaintsTheWholeViewWhileTheCuttingPanelIsOpen)
{
    struct Case {
        bool selected;
        bool panelOpen;
        bool wholeView;
        bool anything;
    };
    const Case cases[] = {
        {true, false, false, true},
        {true, true, true, true},
        {false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selected << c.panelOpen);
        doc.ClearSelection(&regionView);
        if (c.selected)
            SelectSquare();
        regionView.cutPanelOpen = c.panelOpen;
        regionView.requests.clear();
        regionView.ClearPendingRepaint();
        doc.RedrawSelection(&regionView);
        EXPECT_EQ(!regionView.requests.empty(), c.anything);
        if (!c.anything)
            continue;
        EXPECT_TRUE(regionView.PendingRepaintErases());
        const IRect area = regionView.GetPendingRepaint();
        if (c.wholeView) {
            EXPECT_EQ(area, regionView.GetClientRect());
        } else {
            // The selection with its handles round it, nothing more.
            EXPECT_LE(area.left, 100);
            EXPECT_GE(area.bottom, 901);
            EXPECT_GT(area.left, 50);
            EXPECT_LT(area.right, 260);
        }
    }
    doc.RedrawSelection(nullptr);
}

TEST_F(SelectionTracker, TrackedRectsArePreviewPathsInClientPixelsOrTheHandles)
{
    SelectSquare();
    doc.RefreshSelection(&regionView);
    regionView.previewPaths.push_back({MakeRect(3000, 3000, 4000, 5000), 1});
    regionView.previewPaths.push_back({MakeRect(6000, 2000, 7000, 4000), 0});
    regionView.requests.clear();

    doc.InvalidateTrackedRects(&regionView);
    ASSERT_EQ(regionView.requests.size(), 1u);
    const IRect area = regionView.requests[0];
    // Document 3000..7000 across and 2000..5000 up, in pixels, normalised (pens may widen it).
    EXPECT_LE(area.left, 300);
    EXPECT_GE(area.right, 700);
    EXPECT_LE(area.top, 501);
    EXPECT_GE(area.bottom, 801);
    EXPECT_GT(area.left, 290);
    EXPECT_LT(area.bottom, 812);
    EXPECT_TRUE(regionView.PendingRepaintErases());
    EXPECT_TRUE(doc.selTracker); // the previews are repainted instead of the handles
    EXPECT_TRUE(regionView.regions.empty());

    // Without previews the handles go.
    regionView.previewPaths.clear();
    doc.InvalidateTrackedRects(&regionView);
    EXPECT_FALSE(doc.selTracker);
    EXPECT_EQ(regionView.regions.size(), 1u);
}

TEST_F(SelectionTracker, ClearingTheSelectionDropsThePreviewPaths)
{
    SelectSquare();
    regionView.previewPaths.push_back({MakeRect(3000, 3000, 4000, 5000), 1});
    doc.ClearSelection(&regionView);
    EXPECT_TRUE(regionView.previewPaths.empty());
    EXPECT_EQ(doc.selectionKinds, 0);
}

TEST_F(SelectionTracker, XorTrackerDrawnTwiceLeavesThePictureUnchanged)
{
    SelectSquare();
    doc.RefreshSelection(&regionView);
    auto dc = plat::gdi::DC::CreateRaster(400, 1000, plat::gdi::MakeColor(255, 255, 255));
    QImage& image = *plat::gdi::ImageOf(*dc);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, 0xFF000000u | static_cast<uint32_t>((x * 37 + y * 101) * 2654435761u >> 8));
    const QImage before = image.copy();
    dc->SetROP2(plat::gdi::rop::CopyPen);

    doc.DrawTrackerXor(dc.get());
    EXPECT_EQ(dc->GetROP2(), plat::gdi::rop::CopyPen);
    EXPECT_NE(image, before);
    // A handle square changed, the inside did not.
    EXPECT_NE(image.pixel(97, 798), before.pixel(97, 798));
    EXPECT_EQ(image.pixel(150, 850), before.pixel(150, 850));
    doc.DrawTrackerXor(dc.get());
    EXPECT_EQ(image, before);
    doc.DrawTrackerXor(nullptr);
}

TEST_F(SelectionTracker, DragMovesTheTrackerWithTheViewsEvents)
{
    SelectSquare();
    doc.RefreshSelection(&regionView);
    using plat::ui::TrackEvent;
    plat::ui::ScriptedTrackSource source({{TrackEvent::Move, {170, 860}}, {TrackEvent::Release, {180, 870}}});

    EXPECT_EQ(doc.TrackSelection(&regionView, {150, 850}), 0); // no events to track with
    regionView.SetTrackSource(&source);
    EXPECT_EQ(doc.TrackSelection(&regionView, {150, 850}), 1);
    EXPECT_EQ(doc.selTracker->rect, (IRect{130, 821, 230, 921}));
    EXPECT_TRUE(source.ended);

    plat::ui::ScriptedTrackSource cancelled({{TrackEvent::Move, {170, 860}}, {TrackEvent::Cancel, {}}});
    regionView.SetTrackSource(&cancelled);
    EXPECT_EQ(doc.TrackSelection(&regionView, {150, 850}), 0);
    EXPECT_EQ(doc.selTracker->rect, (IRect{130, 821, 230, 921}));
}

TEST_F(SelectionTracker, CursorsOfBothTrackers)
{
    SelectSquare();
    doc.RefreshSelection(&regionView);
    EXPECT_EQ(doc.SetTrackerCursor(&regionView, RT::HitTopRight), 1);
    EXPECT_EQ(regionView.GetCursorShape(), plat::ui::CursorSizeNESW);
    EXPECT_EQ(doc.SetTrackerCursor(&regionView, RT::HitNothing), 0);
    EXPECT_EQ(regionView.GetCursorShape(), plat::ui::CursorSizeNESW);

    EXPECT_EQ(doc.SetCutTrackerCursor(&regionView, RT::HitMiddle), 0);
    RT panelTracker({10, 10, 60, 60}, RT::ResizeInside);
    doc.cutTracker = &panelTracker;
    EXPECT_EQ(doc.SetCutTrackerCursor(&regionView, RT::HitMiddle), 1);
    EXPECT_EQ(regionView.GetCursorShape(), plat::ui::CursorSizeAll);
    doc.cutTracker = nullptr;
}

TEST_F(SelectionTracker, SelectionChangesRebuildTheTrackerRoundTheNewSelection)
{
    EPath* lower = SelectSquare();
    Add(MakeRect(5000, 5000, 6000, 7000));
    doc.RefreshSelection(&regionView);
    ASSERT_TRUE(doc.selTracker);

    doc.SelectNext(&regionView);
    ASSERT_TRUE(doc.selTracker);
    EXPECT_FALSE(lower->IsSelected());
    EXPECT_EQ(doc.selTracker->rect, (IRect{500, 301, 600, 501}));

    doc.DeleteSelection(&regionView);
    EXPECT_FALSE(doc.selTracker);
}

TEST_F(SelectionTracker, CaretDrawnWhenThereIsOne)
{
    plat::gdi::RecordingDC dc;
    doc.DrawCursor(&regionView, &dc, false);
    EXPECT_TRUE(dc.Calls().empty());

    doc.textCaret.reset(new SCursor(1000, 1000, 1000, 2000));
    doc.DrawCursor(&regionView, nullptr, false);
    doc.DrawCursor(&regionView, &dc, false);
    const auto lines = dc.CallsNamed("LineTo");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].arguments, "100,801");
    EXPECT_EQ(dc.GetROP2(), plat::gdi::rop::CopyPen);

    // Drawn twice in XOR on a raster page it is gone; in black it stays.
    auto raster = plat::gdi::DC::CreateRaster(400, 1000, plat::gdi::MakeColor(255, 255, 255));
    doc.DrawCursor(&regionView, raster.get(), false);
    EXPECT_EQ(raster->GetPixel(100, 850), plat::gdi::MakeColor(0, 0, 0));
    doc.DrawCursor(&regionView, raster.get(), false);
    EXPECT_EQ(raster->GetPixel(100, 850), plat::gdi::MakeColor(255, 255, 255));
    doc.DrawCursor(&regionView, raster.get(), true);
    EXPECT_EQ(raster->GetPixel(100, 850), plat::gdi::MakeColor(0, 0, 0));

    // A caret without length draws nothing.
    dc.Clear();
    doc.textCaret->Init(1000, 1000, 1000, 1000);
    doc.DrawCursor(&regionView, &dc, false);
    EXPECT_TRUE(dc.CallsNamed("LineTo").empty());
}

} // namespace
