// The selection tracker's drag applied to the selection, and the selection drawn under the
// tracker with its time budget.

#include "document/KindProbe.h"
#include "elements/ECircle.h"
#include "elements/EPath.h"
#include "elements/ViewMapping.h"
#include "geometry/Matrice.h"
#include "pathops/SelectionFixtures.h"
#include "pathops/SelectionStrings.h"
#include "platform/ui/RectTracker.h"
#include "platform/ui/StringTable.h"
#include "support/PathBuilders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using Hit = plat::ui::RectTracker::Hit;

// Applies tracker drags to selected elements and compares the resulting bounds, undo levels and
// undo labels, then checks how the selection is drawn under the tracker. A drag is given as a
// document rectangle, converted to client coordinates and passed to the document together with the
// handle. Drawing takes two calls in order: the outlines are prepared first and may set the budget
// flag, and the preview then reads that same flag to choose between letters or shapes and plain
// boxes.
class TrackerResize : public SelectionTest {
protected:
    // Drags the handle so that the tracker ends on the document rectangle (left, bottom,
    // right, top with y up; a side may be turned over).
    void Drag(int32_t handle, int32_t left, int32_t bottom, int32_t right, int32_t top)
    {
        // The handle is not an argument of the resize, so it has to be in the document before the
        // call.
        doc.trackerHandle = handle;
        // The resize takes left, top, right, bottom, so the top goes second and the bottom last,
        // the reverse of this helper's own order.
        doc.ResizeSelectionToTracker(&view, view.DocToClientX(left), view.DocToClientY(top),
                                     view.DocToClientX(right), view.DocToClientY(bottom));
    }
};

TEST_F(TrackerResize, TopLeftCornerTakesAFullSnapshotAndAScaleLevel)
{
    // The top-left corner opens two levels, the other handles listed here one.
    struct Case {
        int32_t handle;
        int32_t levels;
    } cases[] = {{Hit::HitTopLeft, 2},    {Hit::HitTopRight, 1}, {Hit::HitBottomRight, 1},
                 {Hit::HitBottomLeft, 1}, {Hit::HitTop, 1},      {Hit::HitLeft, 1}};
    for (const Case& c : cases) {
        SDoc::FreeList(doc.elements);
        AddSelectedRect(1000, 1000, 2000, 2000);
        // Taken after the rectangle is added, so the difference counts only the levels of the
        // drag.
        const int32_t level = doc.docUndoLevel;
        Drag(c.handle, 1000, 1000, 2500, 2500);
        EXPECT_EQ(doc.docUndoLevel, level + c.levels) << c.handle;
        EXPECT_EQ(doc.undoLabels.back(), IDS_UNDO_TRANSFORM);
        EXPECT_TRUE(doc.IsModified());
    }
}

TEST_F(TrackerResize, CornerScalesUniformlyByTheVerticalRatioAtTheDraggedCorner)
{
    EPath* path = AddSelectedRect(1000, 1000, 2000, 2000);
    // Three times as wide, twice as high, dragged by the top-left corner.
    Drag(Hit::HitTopLeft, -1000, 1000, 2000, 3000);
    // The height goes from 1000 to 2000, a ratio of 2, and the width takes that ratio instead of
    // its own 3. The box is therefore 2000 wide and, held at the dragged left side of -1000, ends
    // at 1000 rather than at the tracker's 2000.
    EXPECT_EQ(path->GetBoundRect(false), (IRect{-1000, 1000, 1000, 3000}));
}

TEST_F(TrackerResize, CornerDraggedPastTheOppositeSideMirrorsThatAxisOnly)
{
    EPath* path = AddSelectedRect(1000, 1000, 2000, 2000);
    // The right edge dragged to the left of the left edge, the height unchanged.
    Drag(Hit::HitBottomRight, 1000, 1000, 500, 2000);
    // The height ratio is 1, so the width stays 1000 although the tracker is only 500 wide; the
    // crossed sides contribute just the mirroring. The old right edge at 2000 lands on 500 and the
    // old left edge at 1000 on 1500.
    EXPECT_EQ(path->GetBoundRect(false), (IRect{500, 1000, 1500, 2000}));
    // A mirrored square outline: its first corner now lies on the other side.
    EXPECT_EQ(path->m_points[0].x, 1500);
}

TEST_F(TrackerResize, EdgeStretchesOneAxisFromTheDraggedEdge)
{
    EPath* a = AddSelectedRect(1000, 1000, 2000, 2000);
    EPath* b = AddSelectedRect(1000, 3000, 2000, 4000);
    // The selection as a whole spans 1000 to 4000 vertically and is stretched to 7000, a ratio of
    // 2 from the fixed bottom at 1000. The second rectangle's 3000 becomes 1000 + 2 * 2000 = 5000,
    // so the gap between the two doubles as well.
    Drag(Hit::HitTop, 1000, 1000, 2000, 7000);
    EXPECT_EQ(a->GetBoundRect(false), (IRect{1000, 1000, 2000, 3000}));
    EXPECT_EQ(b->GetBoundRect(false), (IRect{1000, 5000, 2000, 7000}));
}

TEST_F(TrackerResize, EdgeDragTurnsACircleIntoAnEllipseThatUndoTakesBack)
{
    auto* circle = Add(std::make_unique<ECircle>(1000, 1000, 3000, 3000));
    circle->Select(true);
    // The circle was added and selected directly, so its kind is registered with the selection by
    // hand.
    doc.AddSelectionKind(circle);
    Drag(Hit::HitRight, 1000, 1000, 5000, 3000);
    EXPECT_TRUE(circle->m_deleted);
    SElem* ellipse = doc.elements.back().get();
    // The stretch does not alter the circle: it is marked deleted and a new ellipse is appended.
    // Undo swaps the two marks, and both objects stay in the list, which keeps these pointers
    // valid.
    ASSERT_NE(ellipse, circle);
    EXPECT_TRUE(ellipse->IsEllipse());
    EXPECT_EQ(ellipse->GetBoundRect(false), (IRect{1000, 1000, 5000, 3000}));

    doc.Undo(&view, nullptr);
    EXPECT_FALSE(circle->m_deleted);
    EXPECT_EQ(circle->GetBoundRect(false), (IRect{1000, 1000, 3000, 3000}));
    EXPECT_TRUE(ellipse->m_deleted);
}

TEST_F(TrackerResize, MiddleMovesWithoutResizingAndUndoMovesBack)
{
    EPath* a = AddSelectedRect(1000, 1000, 2000, 2000);
    EPath* b = AddSelectedRect(3000, 1000, 4000, 3000);
    // The target is 3000 by 2000, just like the box around both rectangles, so the drag is a pure
    // shift by 1000 across and 2000 up.
    Drag(Hit::HitMiddle, 2000, 3000, 5000, 5000);
    EXPECT_EQ(a->GetBoundRect(false), (IRect{2000, 3000, 3000, 4000}));
    EXPECT_EQ(b->GetBoundRect(false), (IRect{4000, 3000, 5000, 5000}));
    EXPECT_EQ(doc.undoLabels.back(), 2435u);
    doc.Undo(&view, nullptr);
    EXPECT_EQ(a->GetBoundRect(false), (IRect{1000, 1000, 2000, 2000}));
}

TEST_F(TrackerResize, ZeroSizeDragChangesNothing)
{
    struct Case {
        int32_t handle;
        IRect target; // left, bottom, right, top
    } cases[] = {
        {Hit::HitTopLeft, {1000, 1000, 2000, 1000}},
        {Hit::HitTop, {1000, 1000, 2000, 1000}},
        {Hit::HitRight, {1000, 1000, 1000, 2000}},
    };
    for (const Case& c : cases) {
        SDoc::FreeList(doc.elements);
        EPath* path = AddSelectedRect(1000, 1000, 2000, 2000);
        const int32_t level = doc.docUndoLevel;
        // The table stores the bottom in the second field, which the rectangle type calls top, so
        // the two names look swapped here while the values arrive in the order the helper expects.
        Drag(c.handle, c.target.left, c.target.top, c.target.right, c.target.bottom);
        EXPECT_EQ(doc.docUndoLevel, level) << c.handle;
        EXPECT_FALSE(path->m_deleted);
        EXPECT_EQ(path->GetBoundRect(false), (IRect{1000, 1000, 2000, 2000}));
    }
}

TEST_F(TrackerResize, EmptySelectionChangesNothing)
{
    // Added but not selected, so the drag finds nothing to move and opens no undo level.
    Add(MakeRect(1000, 1000, 2000, 2000));
    doc.trackerHandle = Hit::HitMiddle;
    doc.ResizeSelectionToTracker(&view, 0, 0, 100, 100);
    EXPECT_EQ(doc.docUndoLevel, 0);
}

// An element that counts its tracker calls; its preparation takes the given time.
class SlowProbe : public KindProbe {
public:
    explicit SlowProbe(std::chrono::milliseconds delay) : KindProbe(KindProbe::Path), delay_(delay) {}
    void DrawTrackerOutline(ViewMapping*, bool boxFlag, plat::gdi::DC*) override
    {
        ++prepared;
        lastBoxFlag = boxFlag;
        // Real time has to pass, because the document's budget is measured in elapsed time.
        std::this_thread::sleep_for(delay_);
    }
    void DrawTrackerPreview(plat::gdi::DC*, const Matrice&, int32_t a, int32_t b, int32_t boxFlag,
                            int32_t) override
    {
        ++drawn;
        lastOffset = {a, b};
        lastBoxFlag = boxFlag != 0;
    }
    int prepared = 0;
    int drawn = 0;
    // Written by both drawing calls, so it holds the flag of whichever came last.
    bool lastBoxFlag = false;
    IPoint lastOffset;

private:
    std::chrono::milliseconds delay_;
};

TEST_F(TrackerResize, PreparationStopsOncePastTheBudget)
{
    std::vector<SlowProbe*> probes;
    for (int i = 0; i < 5; ++i) {
        probes.push_back(Add(std::make_unique<SlowProbe>(std::chrono::milliseconds(100))));
        probes.back()->Select(true);
    }
    int32_t budget = 0;
    doc.DrawSelectionOutlines(&view, nullptr, &budget);
    EXPECT_EQ(budget, 1);
    // The third probe starts after at least 200 ms and is still prepared; by its end at least 300
    // ms are gone, so the fourth is not started and the flag becomes 1.
    EXPECT_EQ(probes[2]->prepared, 1);
    EXPECT_EQ(probes[3]->prepared, 0);
    EXPECT_EQ(probes[4]->prepared, 0);

    Matrice identity;
    identity.SetIdentity();
    // No device context is needed since the probes ignore it. With the flag set, all five are
    // drawn as boxes, even the three already prepared, and each receives the offset 3, 4.
    doc.DrawSelectionPreview(nullptr, identity, 3, 4, &budget, 0);
    for (SlowProbe* probe : probes) {
        EXPECT_EQ(probe->drawn, 1);
        EXPECT_TRUE(probe->lastBoxFlag);
        EXPECT_EQ(probe->lastOffset, (IPoint{3, 4}));
    }
}

TEST_F(TrackerResize, OnlySelectedLiveElementsAreAskedAndTheFlagStaysWithoutThem)
{
    auto* unselected = Add(std::make_unique<SlowProbe>(std::chrono::milliseconds(0)));
    auto* deleted = Add(std::make_unique<SlowProbe>(std::chrono::milliseconds(0)));
    deleted->Select(true);
    // Selected but deleted, which must exclude it just as the missing selection excludes the other
    // probe.
    deleted->m_deleted = 1;
    int32_t budget = 0;
    doc.DrawSelectionOutlines(&view, nullptr, &budget);
    Matrice identity;
    identity.SetIdentity();
    doc.DrawSelectionPreview(nullptr, identity, 0, 0, &budget, 0);
    EXPECT_EQ(budget, 0);
    // The counters only ever go up, so a sum of zero means that none of the four calls took place.
    EXPECT_EQ(unselected->prepared + unselected->drawn + deleted->prepared + deleted->drawn, 0);
}

} // namespace
