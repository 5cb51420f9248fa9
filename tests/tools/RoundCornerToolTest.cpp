// The corner-rounding tool driven through the view: clicks on corners, drags over paths, its
// radius prompt and its refusals.

#include "ToolTestSupport.h"

#include "elements/EPath.h"
#include "geometry/Units.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "tools/SDlgGetReal.h"
#include "tools/SToolRoundCorner.h"
#include "tools/ToolList.h"

#include <cmath>
#include <string>

namespace {

// Runs the corner-rounding tool through clicks, drags and the R key, then reads the kinds and
// points of the paths it changed. While the tool's radius is 0 a mouse release asks for one, so a
// test either sets the radius itself or answers the prompt through AnswerPrompts. The checks walk
// a path with a running point index beside the segment index, because an arc or a cubic takes
// three points and a move or a line takes one. Refusals are checked by their message and by
// unchanged points.
constexpr int32_t RoundCornerTool = 40;

class CornerRoundingTool : public ToolFixture {
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        // A hundred document units per pixel: the drawings below fit in the client area.
        view.scaleX = view.scaleY = 100.0;
        tool = ToolList::FindAs<SToolRoundCorner>(RoundCornerTool);
        ASSERT_NE(tool, nullptr);
        // The tool comes from the shared list, so a radius left by an earlier test would keep the
        // first prompt from appearing.
        tool->radius = 0.0;
        Choose(RoundCornerTool);
    }
    void TearDown() override
    {
        // The scripted runner captures this fixture and must be replaced before the fixture is
        // destroyed.
        plat::ui::Dialog::SetModalRunner(previousRunner);
        tool->radius = 0.0;
        ToolFixture::TearDown();
    }
    // Every radius prompt is answered with `typed` (Annuler when empty); counts the prompts.
    void AnswerPrompts(std::string typed)
    {
        // Stands in for the modal loop: it fills the dialog, then closes it through its own OnOK
        // or OnCancel, so the real parsing of the typed text is exercised.
        auto runner = plat::ui::Dialog::RunnerFor<SDlgGetReal>([this, typed](SDlgGetReal& d) {
            ++prompts;
            d.OnInitDialog();
            // Read before any text is typed, so it holds the value the dialog offers.
            shown = d.value;
            if (typed.empty()) {
                d.OnCancel();
                return plat::ui::Dialog::IDCANCEL;
            }
            d.SetDlgItemText(SDlgGetReal::IDC_VALUE, typed);
            d.OnOK();
            return plat::ui::Dialog::IDOK;
        });
        auto replaced = plat::ui::Dialog::SetModalRunner(runner);
        // Only the first call keeps the runner it replaced. A second call in the same test gets
        // back the scripted runner of the first, which must not be restored at the end.
        if (!runnerSet)
            previousRunner = replaced;
        runnerSet = true;
    }
    static int CountKind(const EPath& path, int32_t kind)
    {
        int count = 0;
        for (int32_t k : path.m_kinds)
            count += k == kind ? 1 : 0;
        return count;
    }

    SToolRoundCorner* tool = nullptr;
    int prompts = 0;
    double shown = 0.0;
    bool runnerSet = false;
    plat::ui::Dialog::ModalRunner previousRunner;
};

// Checks that every arc of the path has the radius, its ends at that distance from its centre.
void ExpectArcsOfRadius(const EPath& path, double radius)
{
    // Index of the first point of segment s. An arc starts at the last point of the segment before
    // it, then stores its centre, a pair that is not a position, and its end. Hence index - 1,
    // index and index + 2 below.
    int32_t index = 0;
    for (std::size_t s = 0; s < path.m_kinds.size(); ++s) {
        const int32_t kind = path.m_kinds[s];
        if (kind == PathArc) {
            const IPoint start = path.m_points[index - 1];
            const IPoint centre = path.m_points[index];
            const IPoint end = path.m_points[index + 2];
            // Points are whole units, so the distance may be off by the rounding of both ends.
            EXPECT_NEAR(std::hypot(start.x - centre.x, start.y - centre.y), radius, 2.0) << "segment " << s;
            EXPECT_NEAR(std::hypot(end.x - centre.x, end.y - centre.y), radius, 2.0) << "segment " << s;
        }
        index += kind == PathArc || kind == PathBezier ? 3 : 1;
    }
}

TEST_F(CornerRoundingTool, ClickRoundsTheCornerOfASquareByTheTypedRadius)
{
    EPath* square = AddRectangle(0, 20000, 20000, 0);
    AnswerPrompts("0.2"); // inches
    Click(At({20000, 20000}));

    EXPECT_EQ(prompts, 1) << "the first release asks the radius";
    EXPECT_DOUBLE_EQ(tool->radius, 2000.0);
    ASSERT_EQ(CountKind(*square, PathArc), 1);
    // Move, line, arc and three lines: 1 + 1 + 3 + 3 = 8 points, where the plain square had five
    // segments of one point each.
    ASSERT_EQ(square->m_kinds.size(), 6u);
    // The arc replaces the corner: it runs from 2000 before it to 2000 after it, about the
    // point 2000 inside on both axes.
    const PointList expected = {{0, 20000},     {18000, 20000}, {18000, 18000}, {1, 0},
                                {20000, 18000}, {20000, 0},     {0, 0},         {0, 20000}};
    EXPECT_EQ(square->m_points, expected);
    ExpectArcsOfRadius(*square, 2000.0);
    // The path is changed in place, so the pointer from before the click still names the live
    // element.
    EXPECT_FALSE(square->m_deleted);

    doc.Undo(&view, nullptr);
    // The square is fetched again after the undo instead of being read through the old pointer.
    const auto live = Paths();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(CountKind(*live[0], PathArc), 0) << "one undo gives the square back";
    EXPECT_EQ(live[0]->m_points.size(), 5u);
}

TEST_F(CornerRoundingTool, DragRoundsEveryCornerAsFilletOrCove)
{
    // The sign of the radius chooses the shape: 1000 gives a fillet centred inside the corner,
    // -1000 a cove centred on the corner itself. The arcs measure 1000 in both cases.
    const struct {
        double radius;
        bool cove;
    } cases[] = {{1000.0, false}, {-1000.0, true}};
    for (const auto& c : cases) {
        // Takes the rectangle of the pass before out of the way, as it lies at the same place and
        // the drag would reach it too.
        for (EPath* old : Paths())
            old->m_deleted = 1;
        EPath* rectangle = AddRectangle(10000, 16000, 20000, 10000);
        // The last point of a closed rectangle repeats the first, so it is left out.
        const PointList corners(rectangle->m_points.begin(), rectangle->m_points.end() - 1);
        tool->radius = c.radius;
        Drag(At({9000, 9000}), At({21000, 17000}));

        // All four corners are rounded, point 0 included, and each side keeps one line between its
        // arcs.
        ASSERT_EQ(CountKind(*rectangle, PathArc), 4) << c.radius;
        ASSERT_EQ(CountKind(*rectangle, PathLineTo), 4) << c.radius;
        ExpectArcsOfRadius(*rectangle, 1000.0);
        EXPECT_EQ(rectangle->m_points.front(), rectangle->m_points.back()) << "the path stays closed";
        EXPECT_EQ(rectangle->m_kinds.back(), PathArc) << "point 0 is the end of the last arc";
        // Sides keep 8000 and 4000 units between the arcs; a cove is centred on the old corner.
        int32_t index = 0;
        int arcs = 0;
        for (std::size_t s = 0; s < rectangle->m_kinds.size(); ++s) {
            const int32_t kind = rectangle->m_kinds[s];
            if (kind == PathLineTo) {
                const IPoint a = rectangle->m_points[index - 1], b = rectangle->m_points[index];
                // The sides run along the axes, so one of the two differences is 0 and the sum is
                // the length: 10000 - 2 x 1000 = 8000 and 6000 - 2 x 1000 = 4000.
                const int32_t length = std::abs(a.x - b.x) + std::abs(a.y - b.y);
                EXPECT_TRUE(length == 8000 || length == 4000) << c.radius << " side " << length;
            } else if (kind == PathArc) {
                const IPoint centre = rectangle->m_points[index];
                bool atCorner = false;
                for (const IPoint& corner : corners)
                    atCorner = atCorner || corner == centre;
                EXPECT_EQ(atCorner, c.cove) << c.radius;
                ++arcs;
            }
            // Rectangles hold no cubics, so the arc is the only segment of three points here.
            index += kind == PathArc ? 3 : 1;
        }
        EXPECT_EQ(arcs, 4);
    }
}

TEST_F(CornerRoundingTool, DragLeavesLockedPathsAndGivesEachPathItsUndoStep)
{
    EPath* first = AddRectangle(1000, 5000, 5000, 1000);
    EPath* second = AddRectangle(10000, 5000, 15000, 1000);
    EPath* locked = AddRectangle(20000, 5000, 25000, 1000);
    locked->SetLocked(true);
    const PointList lockedPoints = locked->m_points;
    // No corner long enough to round: the path, with its two close points, stays as it was.
    auto crowded = std::make_unique<EPath>();
    crowded->m_kinds = {PathMoveTo, PathLineTo, PathLineTo};
    crowded->m_points = {{1000, 3000}, {1002, 3000}, {1002, 3500}};
    crowded->m_closed = 0;
    EPath* untouched = AddPath(std::move(crowded), false);
    const PointList crowdedPoints = untouched->m_points;
    tool->radius = 500.0;
    // The drag's box encloses all four paths, so position alone spares none of them.
    Drag(At({500, 500}), At({26000, 6000}));

    EXPECT_EQ(CountKind(*first, PathArc), 4);
    EXPECT_EQ(CountKind(*second, PathArc), 4);
    EXPECT_EQ(locked->m_points, lockedPoints);
    EXPECT_EQ(untouched->m_points, crowdedPoints);
    // One level for each path that changed; the locked path and the crowded one open none.
    EXPECT_EQ(doc.docUndoLevel, 2);

    doc.Undo(&view, nullptr);
    int rounded = 0;
    for (EPath* path : Paths())
        rounded += CountKind(*path, PathArc) > 0 ? 1 : 0;
    EXPECT_EQ(rounded, 1) << "one undo gives back one path";
}

TEST_F(CornerRoundingTool, CollinearNodeIsCutIntoALineAndCutAgainWhileTheSidesAllow)
{
    auto path = std::make_unique<EPath>();
    path->m_kinds = {PathMoveTo, PathLineTo, PathLineTo};
    // The middle node lies on the straight line between its neighbours, so there is no turn for an
    // arc to fill.
    path->m_points = {{0, 0}, {5000, 0}, {10000, 0}};
    path->m_closed = 0;
    EPath* line = AddPath(std::move(path), false);
    tool->radius = 1000.0;
    Drag(At({-1000, -1000}), At({11000, 1000}));

    EXPECT_EQ(CountKind(*line, PathArc), 0);
    // The node is still replaced by cut points, which adds segments, but both ends stay and every
    // point keeps y = 0.
    EXPECT_GT(line->m_kinds.size(), 3u);
    EXPECT_EQ(line->m_points.front(), (IPoint{0, 0}));
    EXPECT_EQ(line->m_points.back(), (IPoint{10000, 0}));
    for (const IPoint& p : line->m_points)
        EXPECT_EQ(p.y, 0);
}

TEST_F(CornerRoundingTool, RefusedCornersChangeNothing)
{
    // A corner with a curve on one side, and a corner whose sides are too short for the radius.
    auto curved = std::make_unique<EPath>();
    // Node (10000, 0) ends the line and starts the cubic, so it lacks a straight segment on one
    // side.
    curved->m_kinds = {PathMoveTo, PathLineTo, PathBezier};
    curved->m_points = {{0, 0}, {10000, 0}, {12000, 3000}, {14000, 6000}, {10000, 10000}};
    curved->m_closed = 0;
    EPath* withCurve = AddPath(std::move(curved), false);
    // Its sides are 1500 long, less than the radius of 2000 set below.
    EPath* small = AddRectangle(30000, 1500, 31500, 0);
    const struct {
        EPath* path;
        IPoint node;
        std::string message;
        int prompts;
    } cases[] = {
        {withCurve, {10000, 0}, "Pas de segments consécutifs dans le chemin", 0},
        {small, {31500, 1500}, "Segment trop court pour le rayon en sélection", 1},
    };
    for (const auto& c : cases) {
        // A new responder for each case, so Texts() holds that case's message alone.
        plat::ui::ScriptedResponder responder;
        tool->radius = 2000.0;
        // The counter belongs to the fixture and would otherwise carry over from the case before.
        prompts = 0;
        AnswerPrompts("");
        const PointList before = c.path->m_points;
        Click(At(c.node));
        EXPECT_EQ(c.path->m_points, before) << c.message;
        EXPECT_EQ(responder.Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(prompts, c.prompts) << "a too short side asks the radius again";
        EXPECT_DOUBLE_EQ(tool->radius, 2000.0) << "a cancelled prompt keeps the radius";
    }
}

TEST_F(CornerRoundingTool, CancelledFirstPromptRoundsNothing)
{
    EPath* square = AddRectangle(0, 20000, 20000, 0);
    const PointList before = square->m_points;
    AnswerPrompts("");
    Click(At({20000, 20000}));
    Drag(At({-1000, -1000}), At({21000, 21000}));
    // The cancelled click leaves the radius at 0, so the drag has to ask once more.
    EXPECT_EQ(prompts, 2);
    EXPECT_NEAR(shown, 0.5, 1e-9) << "half an inch is offered";
    EXPECT_EQ(square->m_points, before) << "no arc of radius 0";
    // A cancelled prompt must not open an undo level either, or the user's next undo would appear
    // to do nothing.
    EXPECT_EQ(doc.docUndoLevel, 0);
}

TEST_F(CornerRoundingTool, KeyRAsksTheRadiusInTheDisplayUnit)
{
    EditGeometrySettings().MeasureUnit = 0; // centimetres
    // 10000 units are one inch, offered as 2.54 cm. The typed 1 cm then becomes 10000 / 2.54,
    // about 3937 units.
    tool->radius = 10000.0;
    AnswerPrompts("1");
    view.OnKeyDown('R', 1, 0);
    EXPECT_NEAR(shown, 2.54, 1e-9);
    EXPECT_NEAR(tool->radius, 10000.0 / 2.54, 1e-6);
    // The unit is a global setting; the other tests here type and expect inches.
    EditGeometrySettings().MeasureUnit = 1;
}

} // namespace
