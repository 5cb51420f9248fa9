// The visual transform tool driven through the view's commands and scripted mouse events, and
// the perspective settings kept for the effect sheet.

#include "ToolTestSupport.h"

#include "app/CMainFrame.h"
#include "elements/EPath.h"
#include "elements/SElem.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/settings/Profile.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/Dialog.h"
#include "settings/ModelSettings.h"
#include "tools/CMoveAbsolu.h"
#include "tools/SToolPerspective.h"
#include "tools/SToolVisualTrans.h"
#include "tools/ToolList.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Command ids passed to view.Handle. Each of the three starts the same tool, number 50, in another
// mode.
constexpr int RotationCommand = 33105;
constexpr int SlantCommand = 33106;
constexpr int OrthogonalCommand = 33297;

// A 2 x 1 rectangle from (1000, 1000) to (3000, 2000), 200 x 100 pixels on screen, with its
// centre (2000, 1500) and its slant handle (3000, 2000).
class VisualTransform : public ToolFixture {
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        rectangle = AddRectangle(1000, 1000, 3000, 2000, true);
        // A copy of the untouched points, used to put the rectangle back between cases and to
        // prove that nothing moved.
        original = rectangle->m_points;
        centre = At({2000, 1500});
        handle = At({3000, 2000});
    }
    void TearDown() override
    {
        // The tool forgets this view before the next one takes its place.
        Choose(SelectionToolId);
        ToolFixture::TearDown();
    }
    // The tool lives in the tool list and not in the fixture, so its state carries over from one
    // test to the next unless it is reset.
    SToolVisualTrans& Tool() { return *ToolList::FindAs<SToolVisualTrans>(50); }
    // Offsets are in pixels with y growing downwards, while document y grows upwards: {0, -100} is
    // above the centre. One pixel is 10 document units.
    IPoint FromCentre(IPoint offset) { return {centre.x + offset.x, centre.y + offset.y}; }
    IPoint FromHandle(IPoint offset) { return {handle.x + offset.x, handle.y + offset.y}; }

    EPath* rectangle = nullptr;
    PointList original;
    IPoint centre, handle; // client pixels
};

// One rotation drag and the four corners it must leave, in document units and in the order of the
// rectangle's own points.
struct DragCase {
    const char* name;
    IPoint from, to; // client pixels from the centre
    PointList corners;
};

TEST_F(VisualTransform, RotationDragsTurnTheSelectionAboutTheFrameCentre)
{
    // Turned points are truncated toward zero: a coordinate a hair below a whole unit lands on
    // the unit below.
    // clang-format off
    const DragCase cases[] = {
        {"quarter turn counter-clockwise", {100, 0}, {0, -100}, {{2500, 499}, {2500, 2500}, {1500, 2500}, {1500, 500}}},
        {"quarter turn clockwise", {100, 0}, {0, 100}, {{1500, 2500}, {1500, 499}, {2500, 500}, {2500, 2500}}},
        {"half turn", {100, 0}, {-100, 0}, {{3000, 1999}, {1000, 2000}, {999, 1000}, {3000, 999}}},
        {"press and release in place", {100, 0}, {100, 0}, {{1000, 1000}, {3000, 1000}, {3000, 2000}, {1000, 2000}}},
    };
    // clang-format on
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The points are written straight into the path, so Recalc has to follow before the tool
        // starts on it.
        rectangle->m_points = original;
        rectangle->Recalc(0);
        view.Handle(RotationCommand);
        ASSERT_EQ(CurrentToolId, 50);
        EXPECT_EQ(Tool().Centre(), (IPoint{2000, 1500}));
        // Taken after the command, so the difference below counts what the drag alone adds.
        const int32_t levels = doc.docUndoLevel;
        Drag(FromCentre(c.from), FromCentre(c.to));
        // The first four points are the corners; whatever the path holds after them is left out.
        // For the counter-clockwise quarter turn, (1000, 1000) lies (-1000, -500) from the centre
        // and goes to (+500, -1000), that is (2500, 500), stored as 499 after truncation.
        EXPECT_EQ(PointList(rectangle->m_points.begin(), rectangle->m_points.begin() + 4), c.corners);
        EXPECT_EQ(doc.docUndoLevel, levels + 1) << "one undo level, even for a turn of 0";
        EXPECT_EQ(Tool().Centre(), (IPoint{2000, 1500})) << "the centre stays";
        doc.Undo(&view, nullptr);
        EXPECT_EQ(Live()[0]->GetBoundRect(false), (IRect{1000, 1000, 3000, 2000}));
    }
}

TEST_F(VisualTransform, RotationReadoutShowsTheTurnCounterClockwise)
{
    plat::ui::CommandRouter router;
    // The frame provides the status pane the tool writes to. It is declared after the router it
    // was given, so it is destroyed first.
    CMainFrame frame(router);
    ASSERT_TRUE(frame.OnCreate(true));
    EditSettings().displayPrecision = 3;
    view.Handle(RotationCommand);
    const struct {
        IPoint to;
        // A clockwise quarter turn is shown as 360 - 90 = 270 and not as a negative angle.
        const char* shown;
    } cases[] = {{{0, -100}, "Angle : 90.000 "}, {{0, 100}, "Angle : 270.000 "}};
    for (const auto& c : cases) {
        // The offsets stay valid for the second case, because a turn leaves the centre where it
        // was. The readout starts from 0 again even though the selection has already been turned
        // once.
        view.OnLButtonDown(MouseFlag::LButton, FromCentre({100, 0}));
        EXPECT_EQ(frame.GetPaneText(CMainFrame::PaneSelectionSize), "Angle : 0");
        view.OnMouseMove(MouseFlag::LButton, FromCentre(c.to));
        EXPECT_EQ(frame.GetPaneText(CMainFrame::PaneSelectionSize), c.shown);
        view.OnLButtonUp(0, FromCentre(c.to));
    }
}

TEST_F(VisualTransform, PressOnTheCentreHandleMovesTheCentreAndTurnsNothing)
{
    view.Handle(RotationCommand);
    const int32_t levels = doc.docUndoLevel;
    // The press is a few pixels off the centre and still takes hold of the handle. The centre goes
    // to the release point and not by the distance dragged: 200 and 150 pixels give (2000 + 2000,
    // 1500 + 1500), where the distance would give (3950, 2970).
    Drag(FromCentre({5, -3}), FromCentre({200, -150}));
    EXPECT_EQ(Tool().Centre(), (IPoint{4000, 3000}));
    EXPECT_EQ(rectangle->m_points, original);
    EXPECT_EQ(doc.docUndoLevel, levels);

    // The next drag turns about the moved centre: a half turn about (4000, 3000).
    Drag(FromCentre({300, -150}), FromCentre({100, -150}));
    // A half turn maps x to 8000 - x and y to 6000 - y, so 1000 to 3000 becomes 5000 to 7000 and
    // 1000 to 2000 becomes 4000 to 5000. The 3999 comes from the truncation of turned points.
    EXPECT_EQ(rectangle->GetBoundRect(false), (IRect{5000, 3999, 7000, 5000}));
}

TEST_F(VisualTransform, SlantDragsMoveTheTopEdgeUpToFortyFiveDegrees)
{
    const struct {
        const char* name;
        IPoint to;
        // How far the top edge moves in document units. The rectangle is 1000 high, so 45 degrees
        // is a shift of 1000: 300 pixels ask for 3000 and get 1000.
        int32_t topShift;
    } cases[] = {
        {"half the height to the right", {50, 0}, 500},
        {"past the limit to the right", {300, 0}, 1000},
        {"past the limit to the left", {-200, 0}, -1000},
        {"the handle moves sideways only", {50, -200}, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rectangle->m_points = original;
        rectangle->Recalc(0);
        view.Handle(SlantCommand);
        const int32_t levels = doc.docUndoLevel;
        // Pressed 2 pixels off the handle on purpose. The shift follows the pointer's position and
        // not the distance moved, so ending at 50 pixels gives 500 and not 480.
        view.OnLButtonDown(MouseFlag::LButton, FromHandle({2, 2}));
        view.OnMouseMove(MouseFlag::LButton, FromHandle(c.to));
        // Checked while the button is still down: the frame's points 2 and 3 are the upper right
        // and upper left corners, and both must already have moved by the same amount.
        EXPECT_EQ(Tool().SlantFrame()[2], (IPoint{3000 + c.topShift, 2000}))
            << "the handle follows the slant";
        EXPECT_EQ(Tool().SlantFrame()[3], (IPoint{1000 + c.topShift, 2000}));
        view.OnLButtonUp(0, FromHandle(c.to));
        // The lower edge is the fixed one, and the height stays 1000 whatever the slant.
        const PointList expected = {
            {1000, 1000}, {3000, 1000}, {3000 + c.topShift, 2000}, {1000 + c.topShift, 2000}};
        EXPECT_EQ(PointList(rectangle->m_points.begin(), rectangle->m_points.begin() + 4), expected);
        EXPECT_EQ(doc.docUndoLevel, levels + 1);
        // After the release the handle sits at the upper right corner of the slanted shape's
        // bounding box. Slanted left by 1000, the top edge ends at 2000 but the bottom edge still
        // reaches 3000, so the handle returns to 3000.
        EXPECT_EQ(Tool().SlantHandle(), (IPoint{std::max(3000, 3000 + c.topShift), 2000}));
        doc.Undo(&view, nullptr);
        EXPECT_EQ(Live()[0]->GetBoundRect(false), (IRect{1000, 1000, 3000, 2000}));
    }
}

TEST_F(VisualTransform, SlantPressAwayFromTheHandleChangesNothing)
{
    view.Handle(SlantCommand);
    const int32_t levels = doc.docUndoLevel;
    // The centre is a handle in rotation mode but not in slant mode, so a drag from there must do
    // nothing, not even add an undo level.
    Drag(centre, FromCentre({200, 0}));
    EXPECT_EQ(rectangle->m_points, original);
    EXPECT_EQ(doc.docUndoLevel, levels);
}

TEST_F(VisualTransform, StartWithNothingSelectedFallsBackToTheSelectionTool)
{
    // Each of the three modes needs a selection to work on; without one the tool must not stay
    // current or keep hold of the view.
    doc.ClearSelection(&view);
    for (int command : {RotationCommand, SlantCommand, OrthogonalCommand}) {
        SCOPED_TRACE(command);
        view.Handle(command);
        EXPECT_EQ(CurrentToolId, SelectionToolId);
        EXPECT_EQ(Tool().OwnerView(), nullptr);
    }
}

// The direction of the segment from a to b, in radians from -pi to pi.
double Direction(IPoint a, IPoint b)
{
    // No wrapping is done, so sums of directions compare directly only while they stay within -pi
    // to pi, as those of the cases below do.
    return std::atan2(static_cast<double>(b.y - a.y), static_cast<double>(b.x - a.x));
}

TEST_F(VisualTransform, OrthogonalClickSquaresTheSegmentToTheNearestAxis)
{
    const double degree = 3.14159265358979323846 / 180.0;
    const struct {
        double degrees;
        // The turn to the nearest axis is at most 45 degrees either way. The ties at 45 and 135
        // both turn by -45, to 0 and to 90.
        double turn; // degrees
        bool curve;  // a straight cubic Bezier rather than a line
    } cases[] = {{30, -30, false}, {60, 30, false}, {45, -45, false}, {135, -45, false},
                 {0, 0, false},    {90, 0, false},  {30, -30, true},  {60, 30, true}};
    for (const auto& c : cases) {
        for (bool shift : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << c.degrees << " degrees, curve " << c.curve << ", shift " << shift);
            // Each pass starts with a fresh document. Clearing the elements also removes the
            // fixture's rectangle, so from here on the test works with its own paths.
            doc.ClearUndoHistory();
            doc.elements.clear();
            doc.ClearSelection(&view);
            // The clicked line is not selected; the rectangle is.
            const IPoint start{3000, 1000};
            const auto along = [&](double length) {
                // The cast cuts to whole units, so the direction is a hair off the nominal angle;
                // the check below therefore starts from the measured direction.
                return IPoint{start.x + static_cast<int32_t>(length * std::cos(c.degrees * degree)),
                              start.y + static_cast<int32_t>(length * std::sin(c.degrees * degree))};
            };
            auto open = std::make_unique<EPath>();
            open->m_kinds = {PathMoveTo, c.curve ? PathBezier : PathLineTo};
            // Control points at one and two thirds of the length keep the Bezier straight, so its
            // direction is that of the line.
            open->m_points = c.curve ? PointList{start, along(1000), along(2000), along(3000)}
                                     : PointList{start, along(3000)};
            open->m_closed = 0;
            // Added before the rectangle, which fixes the order the undo check relies on: the line
            // is path 0 and the rectangle path 1.
            EPath* line = AddPath(std::move(open), false);
            const PointList lineBefore = line->m_points;
            EPath* selected = AddRectangle(5000, 1000, 6000, 2000, true);
            const PointList selectedBefore = selected->m_points;
            view.Handle(OrthogonalCommand);
            ASSERT_EQ(CurrentToolId, 50);
            const int32_t levels = doc.docUndoLevel;
            // Half way along the 3000 units, well away from both ends.
            const IPoint middle = along(1500);
            Click(At(middle), shift ? MouseFlag::Shift : 0);

            // A segment that already lies on an axis leaves no undo level, unlike a rotation drag
            // of 0.
            const bool turns = c.turn != 0;
            EXPECT_EQ(doc.docUndoLevel, levels + (turns ? 1 : 0));
            // The clicked segment only supplies the angle. With a line at 30 degrees and no Shift,
            // the rectangle turns by -30 and its first edge goes from 0 to -30 degrees, while the
            // line stays.
            EPath* turned = shift ? line : selected;
            const PointList& before = shift ? lineBefore : selectedBefore;
            // A curve turns by the direction of its nearest sampled chord, whose whole-unit ends
            // bend it by a few thousandths of a radian.
            EXPECT_NEAR(Direction(turned->m_points[0], turned->m_points[1]),
                        Direction(before[0], before[1]) + c.turn * degree, c.curve ? 0.005 : 0.001);
            EXPECT_EQ((shift ? selected : line)->m_points, shift ? selectedBefore : lineBefore)
                << "only the selection turns, or with Shift only the clicked path";
            if (turns) {
                doc.Undo(&view, nullptr);
                EXPECT_EQ(Paths().at(shift ? 0 : 1)->m_points, before);
            }
        }
    }
}

TEST_F(VisualTransform, DoubleClickTypesTheCentre)
{
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept);
        // Starting the tool again puts the centre back in the middle of the frame. Without that,
        // the second pass would show the 0.5 and 0.25 accepted in the first.
        view.Handle(RotationCommand);
        double shownX = 0, shownY = 0;
        auto previous =
            plat::ui::Dialog::SetModalRunner(plat::ui::Dialog::RunnerFor<CMoveAbsolu>([&](CMoveAbsolu& d) {
                // Run by hand because this runner stands in for the modal loop; the shown values
                // are read after it and before anything is typed.
                d.OnInitDialog();
                shownX = d.x;
                shownY = d.y;
                d.SetDlgItemText(CMoveAbsolu::IDC_X, "0.5");
                d.SetDlgItemText(CMoveAbsolu::IDC_Y, "0.25");
                d.ClickButton(accept ? plat::ui::Dialog::IDOK : plat::ui::Dialog::IDCANCEL);
                return d.GetResult();
            }));
        view.OnLButtonDblClk(MouseFlag::LButton, {500, 100});
        // The runner refers to this pass's local variables, so it must not stay installed beyond
        // them.
        plat::ui::Dialog::SetModalRunner(previous);
        // 2000 / 10000 = 0.2 and 1500 / 10000 = 0.15.
        EXPECT_DOUBLE_EQ(shownX, 0.2) << "the centre in inches";
        EXPECT_DOUBLE_EQ(shownY, 0.15);
        // Accepted, 0.5 and 0.25 inches become (5000, 2500); cancelled, the typed values are
        // dropped.
        EXPECT_EQ(Tool().Centre(), (accept ? IPoint{5000, 2500} : IPoint{2000, 1500}));
    }
}

TEST_F(VisualTransform, ChoosingAnotherToolHidesTheFrameAndTheNextStartShowsIt)
{
    view.Handle(RotationCommand);
    EXPECT_EQ(Tool().OwnerView(), &view);
    // Starting the tool asks for repaints too; they are cleared so that the area below comes from
    // hiding the frame alone.
    view.ClearPendingRepaint();
    Choose(SelectionToolId);
    EXPECT_EQ(Tool().OwnerView(), nullptr);
    // The frame grown by 3 pixels is repainted with erasure.
    const IRect repaint = view.GetPendingRepaint();
    const IPoint lowerLeft = At({1000, 1000}), upperRight = At({3000, 2000});
    // Client y grows downwards, so the upper right corner gives the rect's top and the lower left
    // corner its bottom.
    EXPECT_EQ(repaint, (IRect{lowerLeft.x - 3, upperRight.y - 3, upperRight.x + 3, lowerLeft.y + 3}));
    EXPECT_TRUE(view.PendingRepaintErases());
    view.Handle(SlantCommand);
    EXPECT_EQ(Tool().OwnerView(), &view);
    EXPECT_EQ(Tool().GetMode(), SToolVisualTrans::Slant);
}

TEST_F(VisualTransform, ViewPaintKeepsTheHandleWhileTheToolIsCurrent)
{
    // Paints the whole view into a recording and looks for an ellipse 8 pixels around the point.
    // For a point at (300, 400) the arguments have to read 292,392,308,408.
    const auto handleDrawn = [&](IPoint at) {
        plat::gdi::RecordingDC dc(800, 600);
        view.OnDraw(dc);
        const std::string box = std::to_string(at.x - 8) + "," + std::to_string(at.y - 8) + "," +
                                std::to_string(at.x + 8) + "," + std::to_string(at.y + 8);
        const auto ellipses = dc.CallsNamed("Ellipse");
        return std::any_of(ellipses.begin(), ellipses.end(),
                           [&](const auto& call) { return call.arguments == box; });
    };
    view.Handle(RotationCommand);
    EXPECT_TRUE(handleDrawn(centre));
    view.Handle(SlantCommand);
    EXPECT_TRUE(handleDrawn(handle));
    // A change of mode moves the handle from the centre to the corner; the old one must not be
    // painted as well.
    EXPECT_FALSE(handleDrawn(centre));
    Choose(SelectionToolId);
    EXPECT_FALSE(handleDrawn(handle));
}

TEST_F(VisualTransform, AClosedViewIsNoLongerTheOneTheToolIsShownOn)
{
    auto other = std::make_unique<SView>(&doc);
    other->SetClientSize(800, 600);
    // The same 10 units per pixel as the fixture's view. The new view shares the document, so the
    // selected rectangle is there for the command to start on.
    other->scaleX = other->scaleY = 10.0;
    other->Handle(RotationCommand);
    ASSERT_EQ(Tool().OwnerView(), other.get());
    // The tool outlives the view, so the view's end has to clear the tool's pointer to it.
    other.reset();
    EXPECT_EQ(Tool().OwnerView(), nullptr) << "a later view at the same address starts afresh";
}

// ---- Perspective settings ----------------------------------------------------------------------

class PerspectiveSettings : public ToolFixture {
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        tool = ToolList::FindAs<SToolPerspective>(53);
        // A fatal failure in SetUp keeps the test body from running, so the tests may use tool
        // without a check.
        ASSERT_NE(tool, nullptr);
        tool->Clear(nullptr);
        // Clear leaves the settings alone, and the same object serves every test, so what an
        // earlier test set is put back by hand.
        tool->m_bounds = {};
        tool->m_previousArea = {};
        tool->SetDepthRatio(0.5);
    }
    SToolPerspective* tool = nullptr;
};

TEST_F(PerspectiveSettings, VanishingPointAndDepthPointFollowTheRatio)
{
    EXPECT_EQ(tool->GetClassName(), "SToolPerspective");
    const struct {
        IRect bounds;
        // x and y are inches from the centre of the bounds. For bounds of 2000 x 1000 the centre
        // is (1000, 500), so -0.5 and 1 give (1000 - 5000, 500 + 10000). The depth point lies the
        // ratio's share of the way there: at 0.5, (1000 - 2500, 500 + 5000) = (-1500, 5500).
        double x, y, ratio;
        IPoint vanishing, depth;
    } cases[] = {
        {{}, 1, 0, 0.5, {10000, 0}, {5000, 0}},
        {{}, 1, 0, 0.25, {10000, 0}, {2500, 0}},
        {{0, 0, 2000, 1000}, -0.5, 1, 0.5, {-4000, 10500}, {-1500, 5500}},
        {{0, 0, 2000, 1000}, 0.25, 0, 1.0 / 3, {3500, 500}, {1833, 500}},
    };
    for (const auto& c : cases) {
        tool->m_bounds = c.bounds;
        // Set ahead of the vanishing point, so that the depth point computed there already uses
        // this ratio.
        tool->SetDepthRatio(c.ratio);
        tool->SetVanishingPoint(c.x, c.y);
        EXPECT_EQ(tool->m_vanishingPoint, c.vanishing);
        EXPECT_EQ(tool->m_depthPoint, c.depth);
        tool->SetDepthRatio(c.ratio);
        EXPECT_EQ(tool->m_depthPoint, c.depth) << "the ratio alone gives the same depth point";
    }
}

TEST_F(PerspectiveSettings, SettingsOutliveClearAndProfileValuesReloadOnlyWhileEditing)
{
    tool->SetDepthRatio(0.75);
    tool->SetSideColour(0x00123456);
    tool->SetBlock(1);
    tool->SetVanishingPoint(1, 1);
    // The editing state is set to nonzero values so that Clear visibly has something to reset, in
    // contrast to the settings above.
    tool->m_active = tool->m_changed = tool->m_dragMode = 1;
    tool->Clear(&view);
    EXPECT_EQ(tool->m_active + tool->m_changed + tool->m_dragMode, 0);
    EXPECT_DOUBLE_EQ(tool->m_depthRatio, 0.75);
    EXPECT_EQ(tool->m_sideColour, 0x00123456u);
    EXPECT_EQ(tool->m_block, 1);
    // The bounds are empty with their centre at 0, so one inch each way is (10000, 10000).
    EXPECT_EQ(tool->m_vanishingPoint, (IPoint{10000, 10000}));
    EXPECT_EQ(ToolList::FindAs<SToolPerspective>(53), tool) << "one object for the program's life";

    plat::Profile& profile = plat::Profile::Application();
    profile.WriteInt("Preference", "K3DL", 3);
    profile.WriteInt("Preference", "KA3D", 4);
    profile.WriteInt("Preference", "R3DS", 5);
    // Zeroed first, so that values found later can only come from the reload.
    tool->m_K3DL = tool->m_KA3D = tool->m_R3DS = 0;
    tool->ReloadSettings();
    EXPECT_EQ(tool->m_K3DL + tool->m_KA3D + tool->m_R3DS, 0) << "nothing is being edited";

    // With a view and a selection the tool counts as editing, and the same call now takes the
    // profile's values.
    tool->m_view = &view;
    tool->m_selection = {AddRectangle(0, 0, 1000, 1000, true)};
    tool->ReloadSettings();
    EXPECT_EQ(tool->m_K3DL, 3);
    EXPECT_EQ(tool->m_KA3D, 4);
    EXPECT_EQ(tool->m_R3DS, 5);
    // Drops the pointers to this test's view and path, which the tool would otherwise carry past
    // the end of the test.
    tool->Clear(nullptr);
    EXPECT_EQ(tool->m_view, nullptr);
    EXPECT_TRUE(tool->m_selection.empty());
}

} // namespace
