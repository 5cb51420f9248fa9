// The precision sheet's pages: what each "Ajouter" puts on the page, what one Undo takes back,
// what is refused, and the sheet run from the view's command.

#include "ToolTestSupport.h"

#include "cutting/CPointDrille.h"
#include "elements/CoordinateLimit.h"
#include "elements/ECircle.h"
#include "elements/EPath.h"
#include "geometry/GeoMath.h"
#include "geometry/Units.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ScriptedResponder.h"
#include "tools/CPrecisionSheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using plat::ui::Dialog;

// Pages on the fixture's view, the display unit in inches.
class PrecisionPages : public ToolFixture {
protected:
    void TearDown() override
    {
        // Runners installed by the tests capture the test's locals by reference, so a runner left
        // in place would reach dead variables if a later test opened a dialog. It is cleared
        // before the base class tears down.
        Dialog::SetModalRunner(nullptr);
        ToolFixture::TearDown();
    }

    template <class Page> void Open(Page& page)
    {
        // One typed inch becomes 10000 document units, the scale behind the expected points in
        // these tests: "1" gives 10000 and "0.5" gives 5000.
        page.SetView(&view, 10000.0, 1.0);
        page.OnInitDialog();
    }
    // Types the texts into the page's controls, then presses its button.
    void Type(plat::ui::Dialog& page, std::vector<std::pair<int, std::string>> texts, int button)
    {
        // Controls that are not named keep what they hold. Tests of an edited segment rely on
        // this: they type only the fields to change and leave the others as the page filled them
        // on opening.
        for (const auto& [id, text] : texts)
            page.SetDlgItemText(id, text);
        page.ClickButton(button);
    }
    // The segment starts at the origin and lies on the x axis, so its length in inches is simply
    // endX and only x coordinates matter in the checks.
    void AddSegment(CSegmentPrecision& page, const char* endX, const char* divisions, const char* spacing)
    {
        using P = CSegmentPrecision;
        Type(page,
             {{P::IDC_START_X, "0"},
              {P::IDC_START_Y, "0"},
              {P::IDC_END_X, endX},
              {P::IDC_END_Y, "0"},
              {P::IDC_DIVISIONS, divisions},
              {P::IDC_SPACING, spacing}},
             P::IDC_ADD);
    }
    // An empty page without undo levels, for the next case of a table.
    void Clear()
    {
        // Without this, an Undo in the next case could reach back into an earlier one. With
        // history and list both emptied, Paths()[0] and the counts in each case refer to that
        // case's elements alone.
        doc.ClearUndoHistory();
        SDoc::FreeList(doc.elements);
        doc.RecomputeSelectionKinds(doc.elements);
    }
    // An open path along the x axis through the points, its node `node` (a line end)
    // selected with its segment.
    EPath* SelectedLine(PointList points, int32_t node, std::vector<int32_t> kinds = {})
    {
        auto path = std::make_unique<EPath>();
        // The default is one move followed by lines, one kind for each point. The points must not
        // be empty, because the first kind is written unconditionally.
        if (kinds.empty()) {
            kinds.assign(points.size(), PathLineTo);
            kinds[0] = PathMoveTo;
        }
        path->SetPolyData(kinds, points);
        path->m_closed = 0;
        // The same number serves as point index and as kind index. The two agree as long as every
        // kind up to that node owns one point, which holds for a path made of lines.
        path->m_selectedNodes = {node};
        path->m_selectedNodeSegments = {node};
        // The document takes ownership; the returned pointer is only for looking at the path, and
        // Clear ends its life.
        return AddPath(std::move(path), false);
    }
};

TEST_F(PrecisionPages, RectangleRunsUpTheLeftSideAndIsClosed)
{
    CRectPrecision page;
    Open(page);
    Type(page,
         {{CRectPrecision::IDC_X, "1"},
          {CRectPrecision::IDC_Y, "1"},
          {CRectPrecision::IDC_HEIGHT, "2"},
          {CRectPrecision::IDC_LENGTH, "3"}},
         CRectPrecision::IDC_ADD);
    ASSERT_EQ(Paths().size(), 1u);
    const EPath& rectangle = *Paths()[0];
    // The typed corner is the one with the smallest coordinates. Height 2 takes y from 10000 to
    // 30000 and length 3 takes x from 10000 to 40000. The fifth point repeats the first, in
    // addition to the closed flag checked below.
    EXPECT_EQ(rectangle.m_points,
              (PointList{{10000, 10000}, {10000, 30000}, {40000, 30000}, {40000, 10000}, {10000, 10000}}));
    EXPECT_EQ(rectangle.m_kinds,
              (std::vector<int32_t>{PathMoveTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo}));
    EXPECT_EQ(rectangle.m_closed, 1);
}

TEST_F(PrecisionPages, RectangleWithoutAreaAddsNothing)
{
    // Zero on either side, a negative height and text that is no number. The document is not
    // emptied between cases, so a rectangle wrongly added by one case makes the following ones
    // fail too.
    const struct {
        const char* height;
        const char* length;
    } cases[] = {{"0", "3"}, {"2", "0"}, {"-2", "3"}, {"2", "x"}};
    CRectPrecision page;
    Open(page);
    plat::ui::ScriptedResponder responder;
    for (const auto& c : cases) {
        Type(page, {{CRectPrecision::IDC_HEIGHT, c.height}, {CRectPrecision::IDC_LENGTH, c.length}},
             CRectPrecision::IDC_ADD);
        EXPECT_TRUE(Live().empty()) << c.height << " x " << c.length;
    }
}

TEST_F(PrecisionPages, CornerBeyondTheDrawableRangeIsHeldAtItsEdge)
{
    CRectPrecision page;
    Open(page);
    // At 10000 units to the inch, 1e12 inches is 1e16 units, far more than a 32-bit coordinate can
    // hold, so the value has to be limited before it is stored as an integer.
    Type(page,
         {{CRectPrecision::IDC_X, "1e12"},
          {CRectPrecision::IDC_Y, "-1e12"},
          {CRectPrecision::IDC_HEIGHT, "1"},
          {CRectPrecision::IDC_LENGTH, "1"}},
         CRectPrecision::IDC_ADD);
    ASSERT_EQ(Paths().size(), 1u);
    for (const IPoint& point : Paths()[0]->m_points) {
        // Both x values of the rectangle lie beyond the upper limit and collapse onto it. In y,
        // the side one inch higher may lie up to 10000 units inside the lower limit, hence the
        // range instead of one value.
        EXPECT_EQ(point.x, CoordinateLimit);
        EXPECT_GE(point.y, -CoordinateLimit);
        EXPECT_LE(point.y, -CoordinateLimit + 10000);
    }
}

TEST_F(PrecisionPages, SegmentDividedWithoutSpacingIsOnePathOfEqualParts)
{
    CSegmentPrecision page;
    Open(page);
    AddSegment(page, "10", "4", "0");
    ASSERT_EQ(Paths().size(), 1u);
    // 10 inches are 100000 units, and a quarter of that is 25000. The parts share their end nodes,
    // so four parts need five points.
    EXPECT_EQ(Paths()[0]->m_points, (PointList{{0, 0}, {25000, 0}, {50000, 0}, {75000, 0}, {100000, 0}}));
    EXPECT_EQ(Paths()[0]->m_kinds.size(), 5u);
}

TEST_F(PrecisionPages, SegmentCutWithSpacingGivesSeparatePiecesUndoneTogether)
{
    // This rectangle is there before the segment is added. It takes index 0 in Paths(), which is
    // why the pieces are read from index 1, and it must be the one element left after the Undo.
    AddRectangle(0, -1000, 1000, 0);
    CSegmentPrecision page;
    Open(page);
    AddSegment(page, "10", "3", "1");
    const std::vector<EPath*> paths = Paths();
    ASSERT_EQ(paths.size(), 4u);
    // 8/3 inch pieces with 1-inch gaps, the last ending at the segment's end.
    const PointList expected[] = {{{0, 0}, {26667, 0}}, {{36667, 0}, {63333, 0}}, {{73333, 0}, {100000, 0}}};
    // Three pieces have two gaps between them: (10 - 2 x 1) / 3 = 2.6667 inches, or 26667 units.
    // The next piece starts one gap later at 36667. One unit of tolerance allows for rounding the
    // thirds.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j)
            EXPECT_NEAR(paths[i + 1]->m_points[j].x, expected[i][j].x, 1) << i << "," << j;
    doc.Undo(&view, nullptr);
    EXPECT_EQ(Live().size(), 1u);
}

TEST_F(PrecisionPages, SegmentThatCannotHoldItsPiecesOrHasNoLengthAddsNothing)
{
    // In the first case two gaps of 4 inches would still leave 2 of the 10 inches for the three
    // pieces, and the request is refused all the same. The other two have equal ends, once
    // undivided and once divided.
    const struct {
        const char* endX;
        const char* divisions;
        const char* spacing;
    } cases[] = {{"10", "3", "4"}, {"0", "1", "0"}, {"0", "3", "0"}};
    CSegmentPrecision page;
    Open(page);
    for (const auto& c : cases) {
        AddSegment(page, c.endX, c.divisions, c.spacing);
        EXPECT_TRUE(Live().empty()) << c.endX << " / " << c.divisions << " / " << c.spacing;
    }
}

TEST_F(PrecisionPages, SegmentDivisionsOutsideTheirRangeAreRefused)
{
    CSegmentPrecision page;
    Open(page);
    // One Ok is scripted for each refused press, and the request count below confirms that each
    // bad value brings up exactly one message.
    plat::ui::ScriptedResponder responder({plat::ui::Answer::Ok, plat::ui::Answer::Ok});
    for (const char* divisions : {"0", "100000"})
        AddSegment(page, "10", divisions, "0");
    EXPECT_EQ(responder.Requests().size(), 2u);
    EXPECT_TRUE(Live().empty());
}

TEST_F(PrecisionPages, SegmentPageEditsTheSelectedLineSegment)
{
    // Node 1 is taken as the start of the edited segment, which runs on to node 2. The fields
    // therefore show 1 and 2 inches, not 0 and 1.
    SelectedLine({{0, 0}, {10000, 0}, {20000, 0}, {30000, 0}}, 1);
    CSegmentPrecision page;
    Open(page);
    ASSERT_NE(page.m_editPath, nullptr);
    EXPECT_EQ(page.GetDlgItemText(CSegmentPrecision::IDC_START_X), "1");
    EXPECT_EQ(page.GetDlgItemText(CSegmentPrecision::IDC_END_X), "2");
}

TEST_F(PrecisionPages, SegmentPageAddsWhenTheSelectedSegmentIsACurve)
{
    // A move, then a Bezier: the selected segment is the curve.
    SelectedLine({{0, 0}, {1000, 1000}, {2000, 1000}, {3000, 0}}, 1, {PathMoveTo, PathBezier});
    CSegmentPrecision page;
    Open(page);
    // Only a straight segment can be edited through the page. With a curve selected there is no
    // path to edit, so the button adds a new segment beside the existing path, giving two.
    EXPECT_EQ(page.m_editPath, nullptr);
    AddSegment(page, "1", "1", "0");
    EXPECT_EQ(Paths().size(), 2u);
}

TEST_F(PrecisionPages, MovingTheEndsOfAnEditedSegmentIsUndoneInOneStep)
{
    EPath* path = SelectedLine({{0, 0}, {10000, 0}, {20000, 0}, {30000, 0}}, 1);
    CSegmentPrecision page;
    Open(page);
    // Only the two y fields are typed; the x values 1 and 2 come from the selected segment. The
    // neighbouring segments share the moved nodes and stretch with them, while the outer nodes at
    // 0 and 30000 stay put.
    Type(page, {{CSegmentPrecision::IDC_START_Y, "1"}, {CSegmentPrecision::IDC_END_Y, "1"}},
         CSegmentPrecision::IDC_ADD);
    EXPECT_EQ(path->m_points, (PointList{{0, 0}, {10000, 10000}, {20000, 10000}, {30000, 0}}));
    doc.Undo(&view, nullptr);
    // The path is fetched again from the document, so the check does not depend on Undo keeping
    // the object that `path` points to.
    ASSERT_EQ(Paths().size(), 1u);
    EXPECT_EQ(Paths()[0]->m_points, (PointList{{0, 0}, {10000, 0}, {20000, 0}, {30000, 0}}));
}

TEST_F(PrecisionPages, DividingAnEditedSegmentInsertsNodesInPathOrder)
{
    // The selected node starts the segment, or ends the path so that the segment runs back.
    const struct {
        int32_t node;
        const char* startX;
        PointList expected;
    } cases[] = {
        {1, "1", {{0, 0}, {10000, 0}, {12500, 0}, {15000, 0}, {17500, 0}, {20000, 0}, {30000, 0}}},
        {3, "3", {{0, 0}, {10000, 0}, {20000, 0}, {22500, 0}, {25000, 0}, {27500, 0}, {30000, 0}}},
    };
    // Both cases divide one inch into steps of 2500 units. For node 3 the segment starts at 30000
    // and runs back to 20000, so its division points arise as 27500, 25000, 22500 and must be
    // inserted in reverse to keep the path running forward.
    for (const auto& c : cases) {
        Clear();
        EPath* path = SelectedLine({{0, 0}, {10000, 0}, {20000, 0}, {30000, 0}}, c.node);
        CSegmentPrecision page;
        Open(page);
        ASSERT_EQ(page.GetDlgItemText(CSegmentPrecision::IDC_START_X), c.startX);
        Type(page, {{CSegmentPrecision::IDC_DIVISIONS, "4"}}, CSegmentPrecision::IDC_ADD);
        EXPECT_EQ(path->m_points, c.expected) << c.node;
        // In a path of lines each point needs its own kind. Inserting points without matching
        // kinds would put the two lists out of step.
        EXPECT_EQ(path->m_kinds.size(), path->m_points.size());
        doc.Undo(&view, nullptr);
        ASSERT_EQ(Paths().size(), 1u);
        EXPECT_EQ(Paths()[0]->m_points.size(), 4u);
    }
}

void ExpectPoints(const PointList& actual, const PointList& expected, const char* what)
{
    // A fatal assertion leaves only this helper, not the calling test. It is needed before the
    // loop, which indexes both lists by the length of the first.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1) << what << " " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1) << what << " " << i;
    }
}

TEST_F(PrecisionPages, CuttingAnEditedSegmentSplitsThePathAtItsPieces)
{
    // The segment from 1 to 4 inches cut into 3 pieces with half-inch gaps: the edited path
    // ends with the first piece, the remainder follows it and starts with the last piece, the
    // middle piece stands alone; the same when the selected node ends the path.
    const struct {
        PointList points;
        int32_t node;
        PointList remainder;
    } cases[] = {
        {{{0, 0}, {10000, 0}, {40000, 0}, {50000, 0}}, 1, {{33333, 0}, {40000, 0}, {50000, 0}}},
        {{{0, 0}, {10000, 0}, {40000, 0}}, 2, {{33333, 0}, {40000, 0}}},
    };
    // The 3-inch segment loses two gaps of 0.5, and the remaining 2 inches give pieces of 6667
    // units: 10000 to 16667, 21667 to 28333 and 33333 to 40000. In the second case the segment is
    // read from 40000 back to 10000, but the result must be laid out the same way.
    for (const auto& c : cases) {
        Clear();
        EPath* path = SelectedLine(c.points, c.node);
        CSegmentPrecision page;
        Open(page);
        Type(page, {{CSegmentPrecision::IDC_DIVISIONS, "3"}, {CSegmentPrecision::IDC_SPACING, "0.5"}},
             CSegmentPrecision::IDC_ADD);
        std::vector<EPath*> paths = Paths();
        ASSERT_EQ(paths.size(), 3u) << c.node;
        // The original object stays in the document as the front part of the cut path and keeps
        // its place in the list; the two new paths come after it.
        EXPECT_EQ(paths[0], path);
        ExpectPoints(path->m_points, {{0, 0}, {10000, 0}, {16667, 0}}, "edited");
        EXPECT_EQ(path->m_kinds, (std::vector<int32_t>{PathMoveTo, PathLineTo, PathLineTo})) << c.node;
        ExpectPoints(paths[1]->m_points, c.remainder, "remainder");
        // The remainder begins in the middle of what was one path. Its first kind has to become a
        // move, since a path starting with a line would have no starting point.
        EXPECT_EQ(paths[1]->m_kinds.front(), PathMoveTo);
        ExpectPoints(paths[2]->m_points, {{21667, 0}, {28333, 0}}, "middle");
        doc.Undo(&view, nullptr);
        // A single Undo must both remove the two added paths and give the edited one its cut nodes
        // back.
        ASSERT_EQ(Paths().size(), 1u) << c.node;
        EXPECT_EQ(Paths()[0]->m_points, c.points) << c.node;
    }
}

TEST_F(PrecisionPages, EditedSegmentTooShortForItsPiecesIsLeftWithAMessage)
{
    // The selected segment is 1 inch long, from 10000 to 20000. Two gaps of 0.4 would leave 0.2
    // inch for three pieces, which the page refuses.
    EPath* path = SelectedLine({{0, 0}, {10000, 0}, {20000, 0}}, 1);
    CSegmentPrecision page;
    Open(page);
    plat::ui::ScriptedResponder responder({plat::ui::Answer::Ok});
    Type(page, {{CSegmentPrecision::IDC_DIVISIONS, "3"}, {CSegmentPrecision::IDC_SPACING, "0.4"}},
         CSegmentPrecision::IDC_ADD);
    ASSERT_EQ(responder.Requests().size(), 1u);
    EXPECT_EQ(responder.Requests()[0].icon, plat::ui::Icon::Error);
    EXPECT_NE(responder.Texts()[0].find("Segment trop petit"), std::string::npos);
    EXPECT_EQ(path->m_points.size(), 3u);
    // An empty menu text means there is nothing to undo: a refused cut must not leave a level
    // behind that would take nothing back.
    EXPECT_EQ(doc.GetUndoMenuText(), "");
}

// The arc through (0, 0), (1, 1) and (2, 0) inches: its centre is (1, 0), its radius 1 inch.
class PrecisionArc : public PrecisionPages {
protected:
    // Going from (0, 0) over (1, 1) to (2, 0) is clockwise with y pointing up. The other way swaps
    // the first and third points and keeps the middle one, so both describe the same half circle.
    void AddArc(const char* divisions, const char* cut, bool clockwise = true)
    {
        using P = CArcPrecision;
        Open(page);
        Type(page,
             {{P::IDC_FIRST_X, clockwise ? "0" : "2"},
              {P::IDC_FIRST_Y, "0"},
              {P::IDC_SECOND_X, "1"},
              {P::IDC_SECOND_Y, "1"},
              {P::IDC_THIRD_X, clockwise ? "2" : "0"},
              {P::IDC_THIRD_Y, "0"},
              {P::IDC_DIVISIONS, divisions},
              {P::IDC_CUT, cut}},
             P::IDC_ADD);
    }
    // Every arc end lies on the upper half circle, and every centre is (1, 0) inch.
    void ExpectOnUpperHalf(const EPath& path)
    {
        SCOPED_TRACE(path.m_points.front().x);
        // `p` is the index of the first point belonging to kind `k`. In the step, `p` must advance
        // before `k`, because the width to skip is that of the kind just handled. A move owns one
        // point and an arc three, so the first arc ends at index 3.
        for (std::size_t k = 0, p = 0; k < path.m_kinds.size(); p += PointsOfKind(path.m_kinds[k]), ++k) {
            const IPoint end = path.m_points[p + PointsOfKind(path.m_kinds[k]) - 1];
            EXPECT_NEAR(PointDistance(10000, 0, end.x, end.y), 10000.0, 2.0);
            // The distance check alone would also accept ends on the lower half, which is where a
            // piece running the wrong way round could land.
            EXPECT_GE(end.y, -1);
            if (path.m_kinds[k] == PathArc) {
                // An arc's points are its centre, then a point whose x holds the direction of
                // turn, then its end. The direction is collected here and compared later by
                // ExpectOneDirection.
                EXPECT_NEAR(path.m_points[p].x, 10000, 20);
                EXPECT_NEAR(path.m_points[p].y, 0, 20);
                directions.push_back(path.m_points[p + 1].x);
            }
        }
    }
    // The turn of every arc: all the same when every piece runs the short way round.
    void ExpectOneDirection()
    {
        // This has to follow ExpectOnUpperHalf, which fills the list; with an empty list the loop
        // checks nothing.
        for (int32_t direction : directions)
            EXPECT_EQ(direction, directions.front());
    }
    CArcPrecision page;
    // Grows with every path examined. A test that builds several arcs clears it between rounds, or
    // turns from different arcs would be compared with each other.
    std::vector<int32_t> directions;
};

TEST_F(PrecisionArc, WithoutCutOnePathOfEqualArcs)
{
    AddArc("4", "0");
    ASSERT_EQ(Paths().size(), 1u);
    const EPath& path = *Paths()[0];
    EXPECT_EQ(path.m_kinds, (std::vector<int32_t>{PathMoveTo, PathArc, PathArc, PathArc, PathArc}));
    EXPECT_EQ(path.m_points.front(), (IPoint{0, 0}));
    EXPECT_NEAR(path.m_points.back().x, 20000, 1);
    EXPECT_NEAR(path.m_points[3].x, 10000 - 7071, 1); // a quarter of the half circle
    EXPECT_NEAR(path.m_points[3].y, 7071, 1);
    // The undivided arc arrives selected, unlike the separate pieces of a cut one.
    EXPECT_TRUE(Paths()[0]->IsSelected());
    ExpectOnUpperHalf(path);
    ExpectOneDirection();
}

TEST_F(PrecisionArc, CutPiecesReachTheEndsAndLeaveGapsBothWaysRound)
{
    // Gaps of pi/10 radians around the division points of four parts of pi/4.
    const double gap = std::numbers::pi / 10.0;
    std::vector<int32_t> turns;
    for (const bool clockwise : {true, false}) {
        Clear();
        directions.clear();
        AddArc("4", "0.31415926", clockwise);
        const std::vector<EPath*> paths = Paths();
        ASSERT_EQ(paths.size(), 4u) << clockwise;
        double covered = 0.0;
        for (EPath* piece : paths) {
            ASSERT_EQ(piece->m_kinds, (std::vector<int32_t>{PathMoveTo, PathArc})) << clockwise;
            EXPECT_FALSE(piece->IsSelected());
            ExpectOnUpperHalf(*piece);
            const IPoint a = piece->m_points.front(), b = piece->m_points.back();
            // A chord c on radius r spans the angle 2 asin(c / 2r), and 2r is 20000 units here.
            // That is valid because each piece is shorter than a half circle.
            covered += 2.0 * std::asin(PointDistance(a.x, a.y, b.x, b.y) / 20000.0);
        }
        ExpectOneDirection();
        turns.push_back(directions.front());
        EXPECT_EQ(paths.front()->m_points.front(), (IPoint{clockwise ? 0 : 20000, 0}));
        EXPECT_NEAR(paths.back()->m_points.back().x, clockwise ? 20000 : 0, 1);
        // The pieces span 36, 27, 27 and 36 degrees: the outer ones lose half a gap at one end,
        // the inner ones at both. Together that is 126 degrees, or pi less three gaps of 18
        // degrees.
        EXPECT_NEAR(covered, std::numbers::pi - 3 * gap, 1e-3) << clockwise;
    }
    // Swapping the end points must reverse the stored turn; otherwise the second arc would run
    // through the lower half.
    EXPECT_NE(turns[0], turns[1]);
}

TEST_F(PrecisionArc, CutLongerThanAPartCutsWithoutGaps)
{
    // Each of the four parts spans pi/4, about 0.785 radians, so a cut of 1 is already too long
    // for a part and 10 exceeds the whole arc.
    for (const char* cut : {"10", "1"}) {
        Clear();
        AddArc("4", cut);
        const std::vector<EPath*> paths = Paths();
        ASSERT_EQ(paths.size(), 4u) << cut;
        // The end of one piece must equal the start of the next exactly, without tolerance, so
        // that no sliver of a gap or overlap appears.
        for (std::size_t i = 1; i < paths.size(); ++i)
            EXPECT_EQ(paths[i]->m_points.front(), paths[i - 1]->m_points.back()) << cut;
        for (EPath* piece : paths)
            ExpectOnUpperHalf(*piece);
        ExpectOneDirection();
        directions.clear();
    }
}

TEST_F(PrecisionArc, PointsTooCloseOrInLineAddNothing)
{
    using P = CArcPrecision;
    Open(page);
    const struct {
        const char* secondX;
        const char* secondY;
    } cases[] = {{"0.0005", "0"}, {"1", "0"}};
    // The first point keeps its opening value. In the first case the second point is given at
    // 0.0005 inch, only 5 document units; in the second case it lies at (1, 0), on the x axis like
    // the third.
    for (const auto& c : cases) {
        Type(page, {{P::IDC_THIRD_X, "2"}, {P::IDC_SECOND_X, c.secondX}, {P::IDC_SECOND_Y, c.secondY}},
             P::IDC_ADD);
        EXPECT_TRUE(Live().empty()) << c.secondX;
    }
}

class PrecisionCircle : public PrecisionPages {
protected:
    void AddCircle(const char* count, const char* spacing)
    {
        using P = CCerclePrecision;
        Open(page);
        Type(page,
             {{P::IDC_CENTRE_X, "2"},
              {P::IDC_CENTRE_Y, "1"},
              {P::IDC_RADIUS, "1"},
              {P::IDC_COUNT, count},
              {P::IDC_SPACING, spacing}},
             P::IDC_ADD);
    }
    CCerclePrecision page;
};

TEST_F(PrecisionCircle, WholeCircleWhenOneOrWhenThePiecesDoNotFit)
{
    // 7 gaps of 1 inch exceed the 6.28-inch circumference.
    for (const char* count : {"1", "6"}) {
        Clear();
        AddCircle(count, "1");
        ASSERT_EQ(Live().size(), 1u) << count;
        // The type tells the two outcomes apart: a whole circle is an ECircle, whereas cut pieces
        // are paths. Centre (2, 1) with radius 1 gives bounds from 10000 to 30000 in x and from 0
        // to 20000 in y.
        auto* circle = dynamic_cast<ECircle*>(Live()[0]);
        ASSERT_NE(circle, nullptr) << count;
        EXPECT_EQ(circle->GetBoundRect(false), (IRect{10000, 0, 30000, 20000})) << count;
        EXPECT_TRUE(circle->IsSelected());
    }
}

TEST_F(PrecisionCircle, PiecesAreOneUndoStepOfTheirOwn)
{
    AddRectangle(0, 0, 1000, 1000);
    AddCircle("1", "0");
    AddCircle("4", "0.1");
    // Paths() counts the rectangle and the four pieces. The whole circle from the first call
    // appears only in Live(), which makes six.
    ASSERT_EQ(Paths().size(), 5u);
    EXPECT_EQ(Live().size(), 6u);
    doc.Undo(&view, nullptr);
    // The Undo takes back all four pieces but not the circle added just before them, so each press
    // of the button has its own level.
    ASSERT_EQ(Live().size(), 2u);
    EXPECT_NE(dynamic_cast<ECircle*>(Live()[1]), nullptr);
}

class PrecisionDrillPoints : public PrecisionPages {
protected:
    void AddPoint(const char* x, const char* y, const char* depth)
    {
        using P = CPointPresicion;
        Type(page, {{P::IDC_X, x}, {P::IDC_Y, y}, {P::IDC_DEPTH, depth}}, P::IDC_ADD);
    }
    plat::ui::ListBox& List() { return *page.Item<plat::ui::ListBox>(CPointPresicion::IDC_LIST); }
    // Collected afresh on each call, so a test never holds pointers from before an erase or an
    // Undo. In these tests the order matches the rows of the page's list.
    std::vector<CPointDrille*> Points()
    {
        std::vector<CPointDrille*> points;
        doc.CollectDrillPoints(points);
        return points;
    }
    CPointPresicion page;
};

TEST_F(PrecisionDrillPoints, AddedPointIsStoredInInchesAndListed)
{
    Open(page);
    AddPoint("1", "2", "0.5");
    ASSERT_EQ(Points().size(), 1u);
    // The position is converted to document units, while the depth stays in inches as typed. The
    // page has no field for passes, and a new point gets one.
    EXPECT_EQ(Points()[0]->m_position, (IPoint{10000, 20000}));
    EXPECT_DOUBLE_EQ(Points()[0]->m_machining.engraveDepth, 0.5);
    EXPECT_EQ(Points()[0]->m_machining.passes, 1);
    ASSERT_EQ(List().GetCount(), 1);
    EXPECT_EQ(List().GetText(0), "1.00x2.00x0.50");
}

TEST_F(PrecisionDrillPoints, OpeningListsTheLivePointsInTheDisplayUnit)
{
    auto point = std::make_unique<CPointDrille>();
    // 25400 units are 2.54 inches, shown as 2.54 x 2.54 = 6.45 in centimetres; the depth of 1 inch
    // shows as 2.54.
    point->Setup(25400, 0, 1.0);
    doc.AddElementNoUndo(std::move(point));
    auto gone = std::make_unique<CPointDrille>();
    gone->m_deleted = 1;
    doc.AddElementNoUndo(std::move(gone));
    // The unit is changed before opening because the list texts are made when the page is
    // initialised.
    EditGeometrySettings().MeasureUnit = 0;
    Open(page);
    ASSERT_EQ(List().GetCount(), 1);
    EXPECT_EQ(List().GetText(0), "6.45x0.00x2.54");
}

TEST_F(PrecisionDrillPoints, ErasingIsUndoneWithDepthAndPasses)
{
    Open(page);
    AddPoint("1", "1", "0.25");
    AddPoint("2", "2", "0.5");
    // A newly added point has one pass, so 3 can come back after the Undo only if the erased
    // point's own settings were kept.
    Points()[1]->m_machining.passes = 3;
    List().SetCurSel(1);
    page.ClickButton(CPointPresicion::IDC_ERASE);
    EXPECT_EQ(Points().size(), 1u);
    EXPECT_EQ(List().GetCount(), 1);
    doc.Undo(&view, nullptr);
    ASSERT_EQ(Points().size(), 2u);
    EXPECT_DOUBLE_EQ(Points()[1]->m_machining.engraveDepth, 0.5);
    EXPECT_EQ(Points()[1]->m_machining.passes, 3);
}

TEST_F(PrecisionDrillPoints, ModifyTakesThePointBackIntoTheFields)
{
    Open(page);
    AddPoint("1", "1", "0.25");
    AddPoint("3", "4", "0.5");
    // Without a selected row nothing happens.
    List().SetCurSel(-1);
    page.ClickButton(CPointPresicion::IDC_MODIFY);
    page.ClickButton(CPointPresicion::IDC_ERASE);
    EXPECT_EQ(Points().size(), 2u);

    List().SetCurSel(1);
    page.ClickButton(CPointPresicion::IDC_MODIFY);
    // Modifying takes the point out of the document and leaves its values in the fields. It
    // returns only when the add button is pressed, as a new point at the end of the list.
    EXPECT_EQ(Points().size(), 1u);
    // The fields hold the plain number, "3", not the two-decimal form used in the list row,
    // "3.00".
    EXPECT_EQ(page.GetDlgItemText(CPointPresicion::IDC_X), "3");
    EXPECT_EQ(page.GetDlgItemText(CPointPresicion::IDC_DEPTH), "0.5");
    page.SetDlgItemText(CPointPresicion::IDC_Y, "5");
    page.ClickButton(CPointPresicion::IDC_ADD);
    ASSERT_EQ(Points().size(), 2u);
    EXPECT_EQ(Points()[1]->m_position, (IPoint{30000, 50000}));
    EXPECT_EQ(List().GetText(1), "3.00x5.00x0.50");
}

TEST_F(PrecisionPages, DiamondsComeFromTheValuesLastUsed)
{
    plat::Profile& profile = plat::Profile::Application();
    // Values stored earlier would hide the defaults checked below, so the keys are removed first.
    for (const char* key :
         {"DiamandHauteur", "DiamandLargeur", "DiamandNbHori", "DiamandNbCopiVert", "DiamandDX"})
        profile.DeleteKey("Preference", key);
    {
        // The page lives only in this block. It is gone when the second page opens, so the values
        // shown there have to come from what was stored.
        CPageDiamand page;
        Open(page);
        EXPECT_EQ(page.m_height, 1.0);
        EXPECT_EQ(page.m_dx, 1.0);
        EXPECT_EQ(page.m_horizontal, 1);
        Type(page,
             {{CPageDiamand::IDC_HEIGHT, "0.5"},
              {CPageDiamand::IDC_WIDTH, "1"},
              {CPageDiamand::IDC_HORIZONTAL, "2"},
              {CPageDiamand::IDC_VERTICAL, "1"},
              {CPageDiamand::IDC_DX, "0.25"}},
             CPageDiamand::IDC_ADD);
    }
    const std::vector<EPath*> diamonds = Paths();
    ASSERT_EQ(diamonds.size(), 2u);
    // Height and width are half extents: 0.5 and 1 inch give a figure 10000 high and 20000 wide,
    // hanging below its top vertex at the origin. The next one is shifted by the full width plus
    // the 0.25-inch spacing, 20000 + 2500 = 22500.
    EXPECT_EQ(diamonds[0]->m_points,
              (PointList{{0, 0}, {10000, -5000}, {0, -10000}, {-10000, -5000}, {0, 0}}));
    EXPECT_EQ(diamonds[1]->m_points,
              (PointList{{22500, 0}, {32500, -5000}, {22500, -10000}, {12500, -5000}, {22500, 0}}));

    CPageDiamand reopened;
    Open(reopened);
    EXPECT_EQ(reopened.GetDlgItemText(CPageDiamand::IDC_HEIGHT), "0.5");
    EXPECT_EQ(reopened.GetDlgItemText(CPageDiamand::IDC_HORIZONTAL), "2");
    EXPECT_EQ(reopened.GetDlgItemText(CPageDiamand::IDC_DX), "0.25");
    // The profile keeps the width as an integer in document units, so 1 inch is stored as 10000.
    EXPECT_EQ(profile.GetInt("Preference", "DiamandLargeur", 0), 10000);
}

TEST_F(PrecisionPages, ViewCommandRunsTheSheetOnItsFirstPageThenTheSelectionTool)
{
    // Another tool is made current first, so that the switch to the selection tool after the sheet
    // closes can be seen.
    SetCurrentTool(&view, nullptr, 9, false);
    std::vector<std::string> captions;
    int activePage = -1;
    // The runner takes the place of the modal loop: it receives the sheet, works it like a user,
    // and its return value is the dialog's result. It must initialise the sheet itself before
    // touching the pages.
    Dialog::SetModalRunner(Dialog::RunnerFor<CPrecisionSheet>([&](CPrecisionSheet& sheet) {
        sheet.OnInitDialog();
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            captions.push_back(sheet.GetPage(i)->Caption());
        // Read before the test switches to the rectangle page, so it is the page the command
        // opened on.
        activePage = sheet.GetActiveIndex();
        EXPECT_EQ(sheet.Caption(), "Outil de précision");
        EXPECT_EQ(sheet.m_rectangle.GetView(), &view);
        sheet.SetActivePage(CPrecisionSheet::RectanglePage);
        sheet.m_rectangle.SetDlgItemText(CRectPrecision::IDC_HEIGHT, "1");
        sheet.m_rectangle.SetDlgItemText(CRectPrecision::IDC_LENGTH, "1");
        sheet.m_rectangle.ClickButton(CRectPrecision::IDC_ADD);
        return Dialog::IDOK;
    }));
    // The call comes back only after the runner has closed the sheet, so the captions, the page
    // index and the added path can be checked straight away.
    view.Handle(33180);
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Segment", "Rectangle", "Construction d'un arc avec trois points",
                                        "Cercle", "Diamand", "Point"}));
    EXPECT_EQ(activePage, 0);
    EXPECT_EQ(Paths().size(), 1u);
    EXPECT_EQ(CurrentToolId, SelectionToolId);

    Dialog::SetModalRunner(Dialog::RunnerFor<CPrecisionSheet>([&](CPrecisionSheet& sheet) {
        sheet.OnInitDialog();
        activePage = sheet.GetActiveIndex();
        return Dialog::IDCANCEL;
    }));
    // Here the caller names the starting page, in contrast to the view command, which starts on
    // page 0.
    CPrecisionSheet::Run(&view, CPrecisionSheet::DrillPointPage);
    EXPECT_EQ(activePage, CPrecisionSheet::DrillPointPage);
}

} // namespace
