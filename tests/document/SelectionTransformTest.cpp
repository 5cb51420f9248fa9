// Transforms of the selection: moves, scales, mirrors, rotations, slants, multiple copies and
// the transforms of whole lists.

#include "DocumentFixtures.h"
#include "document/KindProbe.h"
#include "support/PathBuilders.h"

#include "elements/ECircle.h"
#include "elements/EEllipse.h"
#include "elements/EPath.h"
#include "geometry/PointTransform.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

using SelectionTransform = DocumentTest;

// Angles are in radians, and a quarter turn swaps width and height, which makes the expected
// bounds easy to state.
constexpr double QuarterTurn = std::numbers::pi / 2.0;

// A closed outline with no symmetry that could hide a wrong mirror.
std::unique_ptr<EPath> MakeShape()
{
    // One kind goes with each point, and the last point repeats the first to close the outline.
    // The members are filled directly, so Recalc comes last, when they are complete. The bounds
    // run from 1000 to 4500 across and 1000 to 4000 up.
    auto path = std::make_unique<EPath>();
    path->m_kinds = {PathMoveTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo};
    path->m_points = {{1000, 1000}, {4000, 1500}, {4500, 2500}, {3000, 4000}, {2000, 3500}, {1000, 1000}};
    path->m_closed = 1;
    path->Recalc(0);
    return path;
}

// Document y grows upwards, so the top member of a bound rectangle holds the smaller y, and left
// with top gives the lower left corner.
IPoint LowerLeft(SElem& element)
{
    const IRect r = element.GetBoundRect(false);
    return {r.left, r.top};
}

TEST_F(SelectionTransform, MirroringTwiceInOneDirectionGivesTheShapeBack)
{
    for (int32_t direction : {2, 4, 6, 8}) {
        SCOPED_TRACE(direction);
        // A new document for each direction keeps the undo labels and the shape of one round out
        // of the next.
        SDoc page;
        auto owned = MakeShape();
        // The page takes ownership, so a plain pointer is kept for the checks; it stays valid as
        // long as the page holds the element.
        EPath* shape = owned.get();
        page.AddElement(std::move(owned), false);
        shape->Select(true);
        const PointList points = shape->m_points;
        const IRect bounds = shape->GetBoundRect(false);

        page.MirrorSelection(direction, true);
        // Points that differ inside unchanged bounds show that the shape really turned over and
        // did not merely stay put.
        EXPECT_NE(shape->m_points, points);
        EXPECT_EQ(shape->GetBoundRect(false), bounds);
        EXPECT_EQ(page.undoLabels.back(), 2477u);
        page.MirrorSelection(direction, true);
        // Coordinates are integers, so the second mirror must restore them exactly; no tolerance
        // is allowed.
        EXPECT_EQ(shape->m_points, points);
        EXPECT_EQ(shape->GetBoundRect(false), bounds);
    }
}

TEST_F(SelectionTransform, MirrorTurnsTheShapeOverInPlace)
{
    EPath* shape = Add(MakeShape());
    shape->Select(true);
    // The shape turns over within its own bounds, so y becomes 1000 + 4000 - y: the start goes
    // from 1000 to 4000 and the fourth point from 4000 to 1000.
    doc.MirrorSelection(2, false);
    // Top to bottom: the start point at the lowest y goes to the highest.
    EXPECT_EQ(shape->m_points.front(), (IPoint{1000, 4000}));
    EXPECT_EQ(shape->m_points[3], (IPoint{3000, 1000}));
    // This direction swaps left and right, x becoming 1000 + 4500 - x, so 1000 turns into 4500
    // while y keeps the 4000 from the first mirror.
    doc.MirrorSelection(8, false);
    EXPECT_EQ(shape->m_points.front(), (IPoint{4500, 4000}));
    // With false as the last argument neither mirror opens an undo level.
    EXPECT_EQ(doc.docUndoLevel, 0);
}

TEST_F(SelectionTransform, MirrorInAnUnknownDirectionDoesNothing)
{
    EPath* shape = Add(MakeShape());
    shape->Select(true);
    const PointList points = shape->m_points;
    // Undo is asked for, yet no level may appear: a step that changes nothing would make the next
    // Undo seem to do nothing.
    doc.MirrorSelection(5, true);
    EXPECT_EQ(shape->m_points, points);
    EXPECT_EQ(doc.docUndoLevel, 0);
}

TEST_F(SelectionTransform, MirrorOfASelectionWithoutExtentUsesATrueAxis)
{
    // An element as thin as a line: the axis must still be a line, not one point.
    struct MirrorProbe : KindProbe {
        // Width 0 and height 2000. Taking the left and right edges as the ends of a horizontal
        // axis would give the same point twice.
        MirrorProbe() : KindProbe(KindProbe::Path, IRect{1000, 1000, 1000, 3000}) {}
        void Mirror(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy) override
        {
            // Records the axis and the shift instead of mirroring, so the arguments can be checked
            // directly; indexes 0 to 3 are the axis ends, 4 and 5 are dx and dy.
            calls.push_back({x1, y1, x2, y2, dx, dy});
        }
        std::vector<std::array<int32_t, 6>> calls;
    };
    auto owned = std::make_unique<MirrorProbe>();
    MirrorProbe* probe = owned.get();
    doc.AddElementNoUndo(std::move(owned));
    probe->Select(true);

    doc.MirrorSelection(2, false);
    doc.MirrorSelection(4, false);
    ASSERT_EQ(probe->calls.size(), 2u);
    const auto& acrossTop = probe->calls[0];
    EXPECT_EQ(acrossTop[1], 3000);
    EXPECT_EQ(acrossTop[3], 3000);
    // The axis is the horizontal line at y 3000, and its two ends must differ in x although the
    // selection has no width.
    EXPECT_NE(acrossTop[0], acrossTop[2]);
    // Mirroring over y 3000 sends 1000 to 3000 up to 3000 to 5000; the shift of -2000, minus the
    // height, brings it back into place.
    EXPECT_EQ(acrossTop[5], -2000);
    const auto& alongRight = probe->calls[1];
    EXPECT_EQ(alongRight[0], 1000);
    EXPECT_EQ(alongRight[2], 1000);
    EXPECT_NE(alongRight[1], alongRight[3]);
    // The shift across is minus the width, which is 0 here.
    EXPECT_EQ(alongRight[4], 0);
}

TEST_F(SelectionTransform, MovesAndScalesAnchorAtTheLowerLeftCorner)
{
    EPath* a = Add(MakeRect(1000, 2000, 3000, 3000));
    EPath* b = Add(MakeRect(4000, 1000, 5000, 5000));
    EPath* still = Add(MakeRect(0, 0, 500, 500));
    a->Select(true);
    b->Select(true);

    // The given position is for the lower left corner of the whole selection, (1000, 1000), so
    // both shapes move by (-900, -800) and keep their distance from each other.
    doc.ChangeSelectionPosition(&view, 100, 200, true);
    EXPECT_EQ(LowerLeft(*a), (IPoint{100, 1200}));
    EXPECT_EQ(LowerLeft(*b), (IPoint{3100, 200}));
    EXPECT_EQ(LowerLeft(*still), (IPoint{0, 0}));
    EXPECT_EQ(doc.GetUndoMenuText(), "&Annule   Changement de position\tCtrl+Z");

    doc.RescaleSelection(2.0, true);
    // Scaling is about the corner (100, 200): the left edge 3100 becomes 100 + 2 * 3000 = 6100,
    // and the upper edge 4200 becomes 200 + 2 * 4000 = 8200.
    EXPECT_EQ(b->GetBoundRect(false), (IRect{6100, 200, 8100, 8200}));
    EXPECT_EQ(LowerLeft(*a), (IPoint{100, 2200}));
    EXPECT_EQ(doc.GetUndoMenuText(), "&Annule   Rééchelle\tCtrl+Z");

    // The rescale is taken back first, then the move. The original rectangles must return exactly,
    // without rounding left over.
    doc.Undo(&view, nullptr);
    doc.Undo(&view, nullptr);
    EXPECT_EQ(a->GetBoundRect(false), (IRect{1000, 2000, 3000, 3000}));
    EXPECT_EQ(b->GetBoundRect(false), (IRect{4000, 1000, 5000, 5000}));
}

TEST_F(SelectionTransform, TransformsOfNothingLeaveNoLevel)
{
    // The page is not empty but nothing on it is selected, which must count as nothing to
    // transform.
    Add(MakeRect(0, 0, 1000, 1000));
    doc.MoveSelection(0, 0, 10, 10, true);
    doc.RescaleSelectionAlways(2.0);
    doc.MirrorSelection(2, true);
    doc.RotateSelection(0, 0, 1.0, true);
    doc.SlantSelection(0, 0, 0.3, true);
    EXPECT_EQ(doc.docUndoLevel, 0);
}

TEST_F(SelectionTransform, RotatingAnEllipseTurnsItIntoAPathThatUndoTakesBack)
{
    // Twice as wide as high and turned about its own centre, so width and height swap and the
    // centre stays.
    auto ellipse = std::make_unique<KindProbe>(KindProbe::Ellipse, IRect{1000, 1000, 3000, 2000});
    KindProbe* probe = Add(std::move(ellipse), true);
    probe->Select(true);

    doc.RotateSelection(2000, 1500, QuarterTurn, true);
    // The ellipse is not replaced in the list: it stays, marked deleted, and the path is added
    // after it.
    ASSERT_EQ(doc.elements.size(), 2u);
    EXPECT_TRUE(probe->m_deleted);
    SElem* path = doc.elements.back().get();
    EXPECT_TRUE(path->IsPath());
    // The path takes over the selection and belongs to the document, so the next command works on
    // it as it would have on the ellipse.
    EXPECT_TRUE(path->IsSelected());
    EXPECT_EQ(path->m_doc, &doc);
    const IRect turned = path->GetBoundRect(false);
    // The curve points are rounded to integers, hence the small tolerance.
    EXPECT_NEAR(turned.Width(), 1000, 2);
    EXPECT_NEAR(turned.Height(), 2000, 2);
    EXPECT_EQ(doc.GetUndoMenuText(), "&Annule   Rotation\tCtlr+Z");

    // One step back brings the ellipse itself, unturned, and takes the path away.
    doc.Undo(&view, nullptr);
    EXPECT_FALSE(probe->m_deleted);
    EXPECT_EQ(probe->GetBoundRect(false), (IRect{1000, 1000, 3000, 2000}));
    // The path stays in the list as deleted, which is why the pointer can still be read after the
    // undo.
    EXPECT_TRUE(path->m_deleted);
}

TEST_F(SelectionTransform, SlantTurnsCirclesAndEllipsesIntoPaths)
{
    KindProbe* circle = Add(std::make_unique<KindProbe>(KindProbe::Circle, IRect{0, 0, 1000, 1000}));
    // Unselected and lying above the first circle, it must stay a circle and remain on top of the
    // new path.
    KindProbe* other = Add(std::make_unique<KindProbe>(KindProbe::Circle, IRect{2000, 0, 3000, 1000}));
    circle->Select(true);

    doc.SlantSelection(0, 0, 0.3, true);
    // The circle stays, deleted, for undo; the path takes its place in the stacking order.
    ASSERT_EQ(doc.elements.size(), 3u);
    auto it = doc.elements.begin();
    EXPECT_EQ(it->get(), circle);
    EXPECT_TRUE(circle->m_deleted);
    EXPECT_TRUE((*++it)->IsPath());
    EXPECT_EQ(doc.elements.back().get(), other);
    EXPECT_EQ(doc.GetUndoMenuText(), "&Annule   Italique\tCtrl+Z");
}

TEST_F(SelectionTransform, GridCopiesFollowTheDirection)
{
    // The direction code and the lower left corners expected for the first and second copy.
    struct Case {
        int32_t direction;
        IPoint first, second;
    };
    // Selection 1000 wide and 2000 high at (1000, 1000); gaps 500 up and 300 across.
    const Case cases[] = {
        {1, {1000, 3500}, {1000, 6000}},
        {-1, {1000, -1500}, {1000, -4000}},
        {0, {2300, 1000}, {3600, 1000}},
        {4, {-300, 1000}, {-1600, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        SDoc page;
        auto owned = MakeRect(1000, 1000, 2000, 3000);
        EPath* original = owned.get();
        page.AddElement(std::move(owned), false);
        original->Select(true);

        // The step is the size of the selection plus the gap: up 2000 + 500 = 2500, so 1000, 3500,
        // 6000; across 1000 + 300 = 1300, so 1000, 2300, 3600. Directions -1 and 4 take the same
        // steps the other way.
        page.MakeGridCopies(&view, nullptr, view.GetClientRect(), 2, 500, 300, c.direction);
        ASSERT_EQ(page.elements.size(), 3u);
        auto it = page.elements.begin();
        EXPECT_EQ((*it)->GetBoundRect(false), (IRect{1000, 1000, 2000, 3000}));
        // The original keeps its place at the bottom of the list and its selection; the copies
        // follow it unselected.
        EXPECT_TRUE((*it)->IsSelected());
        EXPECT_EQ(LowerLeft(**++it), c.first);
        EXPECT_FALSE((*it)->IsSelected());
        EXPECT_EQ(LowerLeft(**++it), c.second);
        // However many copies are made, they form a single undo step with a single label.
        EXPECT_EQ(page.docUndoLevel, 1);
        EXPECT_EQ(page.undoLabels, (std::vector<uint32_t>{2438}));
    }
}

TEST_F(SelectionTransform, GridCopiesUpwardStartANewColumnAtTheTopOfThePage)
{
    doc.pageHeight = 100000; // 10 inches
    EPath* original = Add(MakeRect(10000, 10000, 20000, 50000));
    original->Select(true);

    // The step up is 40000 + 5000. The first copy reaches from 55000 to 95000 and fits; a second
    // would end at 140000, above the page, so it starts again at y 10000 in a column at x 10000 +
    // 10000 + 2000 = 22000.
    doc.MakeGridCopies(&view, nullptr, view.GetClientRect(), 2, 5000, 2000, 2);
    ASSERT_EQ(doc.elements.size(), 3u);
    auto it = doc.elements.begin();
    EXPECT_EQ(LowerLeft(**++it), (IPoint{10000, 55000}));
    EXPECT_EQ(LowerLeft(**++it), (IPoint{22000, 10000}));
}

TEST_F(SelectionTransform, GridCopiesInAnUnknownDirectionMakeNone)
{
    EPath* original = Add(MakeRect(1000, 1000, 2000, 3000));
    original->Select(true);
    doc.MakeGridCopies(&view, nullptr, view.GetClientRect(), 3, 500, 300, 7);
    // Three copies were asked for, so the count also shows that no direction is assumed in place
    // of an unknown one.
    EXPECT_EQ(doc.elements.size(), 1u);
    EXPECT_EQ(doc.docUndoLevel, 0);
}

TEST_F(SelectionTransform, CircularCopiesGoRoundTheCentre)
{
    // The copies either turn with the circle or keep upright and only travel along it; the two
    // cases differ in where the first copy lies.
    for (bool rotateCopies : {false, true}) {
        SCOPED_TRACE(rotateCopies);
        SDoc page;
        auto owned = MakeRect(2000, 0, 3000, 1000);
        EPath* original = owned.get();
        page.AddElement(std::move(owned), false);
        original->Select(true);

        // Four copies a quarter turn apart about (0, 0), with (2000, 0), the lower left corner of
        // the square, as the point carried round.
        page.MakeRotatedCopies(&view, nullptr, view.GetClientRect(), 4, 0, 0, 2000, 0, QuarterTurn,
                               rotateCopies);
        ASSERT_EQ(page.elements.size(), 5u);
        EXPECT_EQ(page.docUndoLevel, 1);
        std::vector<SElem*> copies;
        for (auto it = std::next(page.elements.begin()); it != page.elements.end(); ++it)
            copies.push_back(it->get());

        int32_t x = 0, y = 0;
        // Gives the place the carried point reaches after one step, which is where the lower left
        // corner of an upright copy must be.
        RotatePoint(0, 0, 2000, 0, QuarterTurn, x, y);
        if (rotateCopies) {
            // Turned a quarter: the square now lies above the centre, over x -1000 to 0.
            const IRect first = copies[0]->GetBoundRect(false);
            EXPECT_NEAR(first.left, -1000, 1);
            EXPECT_NEAR(first.top, 2000, 1);
        } else {
            EXPECT_EQ(LowerLeft(*copies[0]), (IPoint{x, y}));
        }
        // The fourth copy has gone all the way round and lies on the selection.
        const IRect last = copies[3]->GetBoundRect(false);
        // Four quarter turns make a full circle, so this holds for both cases; one unit is allowed
        // for rounding of the turned points.
        EXPECT_NEAR(last.left, 2000, 1);
        EXPECT_NEAR(last.top, 0, 1);
        EXPECT_NEAR(last.right, 3000, 1);
        EXPECT_NEAR(last.bottom, 1000, 1);
    }
}

TEST_F(SelectionTransform, WholePageMovesAndScalesTakeDeletedElementsAndSkipTemplates)
{
    EPath* live = Add(MakeRect(1000, 1000, 2000, 2000));
    EPath* deleted = Add(MakeRect(1000, 1000, 2000, 2000));
    // Deleted elements can come back through undo, so they have to follow the page; left behind,
    // they would return at the old place and size.
    deleted->m_deleted = 1;
    KindProbe* placeholder = Add(std::make_unique<KindProbe>(KindProbe::Template));

    // Scaling is about the origin, so 1000 to 2000 becomes 2000 to 4000. The placeholder stays
    // where it is.
    doc.ScaleAllElements(2.0, 0, 0, false);
    EXPECT_EQ(live->GetBoundRect(false), (IRect{2000, 2000, 4000, 4000}));
    EXPECT_EQ(deleted->GetBoundRect(false), (IRect{2000, 2000, 4000, 4000}));
    EXPECT_EQ(placeholder->GetBoundRect(false), (IRect{1000, 1000, 2000, 2000}));

    // The shift is the difference of the two points, (100, -100), applied to the already scaled
    // shapes.
    doc.MoveAllElements(0, 0, 100, -100, false);
    EXPECT_EQ(LowerLeft(*live), (IPoint{2100, 1900}));
    EXPECT_EQ(LowerLeft(*deleted), (IPoint{2100, 1900}));
    EXPECT_EQ(LowerLeft(*placeholder), (IPoint{1000, 1000}));
    EXPECT_EQ(doc.docUndoLevel, 0);
}

TEST_F(SelectionTransform, ListTransformsMoveEverythingAndTurnEllipsesIntoPaths)
{
    // These elements sit in a loose list outside the page, yet transforming them still marks the
    // document as modified.
    SDoc::ElemList list;
    list.push_back(MakeRect(0, 0, 1000, 1000));
    list.back()->m_deleted = 1;
    list.push_back(std::make_unique<KindProbe>(KindProbe::Ellipse, IRect{0, 0, 2000, 1000}));
    doc.SetModifiedFlag(false);

    doc.OffsetElements(list, 0, 0, 500, 500);
    EXPECT_EQ(LowerLeft(*list[0]), (IPoint{500, 500}));
    EXPECT_EQ(LowerLeft(*list[1]), (IPoint{500, 500}));
    EXPECT_TRUE(doc.IsModified());

    doc.RotateList(list, 500, 500, QuarterTurn);
    // Offsetting moved this deleted element along with the rest, but rotating passes over it, so
    // the two list transforms treat deleted elements differently.
    EXPECT_EQ(LowerLeft(*list[0]), (IPoint{500, 500})); // deleted: not turned
    // The slot in the list now holds another object, so the element is read from the list again
    // and no pointer to the ellipse is kept.
    ASSERT_TRUE(list[1]->IsPath());
    const IRect turned = list[1]->GetBoundRect(false);
    EXPECT_NEAR(turned.Width(), 1000, 2);
    EXPECT_NEAR(turned.Height(), 2000, 2);
}

TEST_F(SelectionTransform, CircleAndEllipseToPathReplaceOnlyTheirKind)
{
    EPath* path = Add(MakeRect(0, 0, 1000, 1000));
    KindProbe* circle = Add(std::make_unique<KindProbe>(KindProbe::Circle));
    // An element of another kind comes back as it is, so a caller can pass anything and go on with
    // the returned pointer.
    EXPECT_EQ(doc.CircleToPath(path), path);
    EXPECT_EQ(doc.EllipseToPath(circle), circle);
    SElem* replacement = doc.CircleToPath(circle);
    EXPECT_TRUE(replacement->IsPath());
    // The path takes the circle's slot, and the circle is no longer in the list, unlike after a
    // slant, where it stays as deleted for undo.
    EXPECT_EQ(Order(), (std::vector<SElem*>{path, replacement}));
}

TEST_F(SelectionTransform, RealEllipsesAndCirclesBecomePathsWhenTurnedOrSlanted)
{
    auto ownedEllipse = std::make_unique<EEllipse>(1000, 1000, 5000, 3000);
    EEllipse* ellipse = ownedEllipse.get();
    doc.AddElement(std::move(ownedEllipse), true);
    auto ownedCircle = std::make_unique<ECircle>(6000, 1000, 8000, 3000);
    ECircle* circle = ownedCircle.get();
    doc.AddElement(std::move(ownedCircle), true);
    doc.SelectAll();
    EXPECT_EQ(doc.selectionKinds, KindEllipse | KindCircle);

    // Gathers the elements not deleted, in stacking order, because replaced ones remain in the
    // list for undo and would upset counts and positions.
    auto live = [this] {
        std::vector<SElem*> found;
        for (auto& element : doc.elements)
            if (!element->m_deleted)
                found.push_back(element.get());
        return found;
    };

    // The turn is about the ellipse's own centre, so its 4000 by 2000 becomes 2000 by 4000. The
    // tolerance is wider than with the probes, as a real ellipse is now turned into curves.
    doc.RotateSelection(3000, 2000, QuarterTurn, true);
    std::vector<SElem*> after = live();
    ASSERT_EQ(after.size(), 2u);
    ASSERT_TRUE(after[0]->IsPath());
    const IRect turned = after[0]->GetBoundRect(false);
    EXPECT_NEAR(turned.Width(), 2000, 100);
    EXPECT_NEAR(turned.Height(), 4000, 100);
    // A turned circle is still a circle, so the same object stays and is merely moved round the
    // centre.
    EXPECT_EQ(after[1], static_cast<SElem*>(circle));
    // The ellipse waits, deleted, for undo.
    EXPECT_TRUE(ellipse->m_deleted);

    // A slanted circle is no longer round, so this time it becomes a path too; the path made from
    // the ellipse is slanted as it is.
    doc.SlantSelection(0, 0, 0.2, true);
    after = live();
    ASSERT_EQ(after.size(), 2u);
    for (SElem* element : after)
        EXPECT_TRUE(element->IsPath());

    // Each command is one step back: the circle, then the ellipse return in their places.
    doc.Undo(&view, nullptr);
    after = live();
    ASSERT_EQ(after.size(), 2u);
    // The first undo takes back the slant alone: the circle itself is live again, while the
    // ellipse is still the path of the rotation.
    EXPECT_EQ(after[1], static_cast<SElem*>(circle));
    doc.Undo(&view, nullptr);
    // The original objects return, not copies, in their old order and with their exact bounds.
    EXPECT_EQ(live(), (std::vector<SElem*>{ellipse, circle}));
    EXPECT_EQ(ellipse->GetBoundRect(false), (IRect{1000, 1000, 5000, 3000}));
    EXPECT_EQ(circle->GetBoundRect(false), (IRect{6000, 1000, 8000, 3000}));
}

} // namespace
