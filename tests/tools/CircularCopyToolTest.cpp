// The circular copy tool driven through the view: copies turned step by step about the centre,
// the construction dragged and typed, and what the construction draws.

#include "ToolTestSupport.h"

#include "elements/EPath.h"
#include "geometry/GeoMath.h"
#include "geometry/PointTransform.h"
#include "platform/gdi/RecordingDC.h"
#include "tools/SDlgGetReal.h"
#include "tools/SToolCopyRotate.h"
#include "tools/ToolList.h"

#include <cmath>
#include <numbers>

namespace {

class CircularCopyTool : public ToolFixture {
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        // A hundred document units per pixel; the document point (-50000, -30000) at the
        // client's lower left, so that the centre four inches left of the square is on screen.
        view.scaleX = view.scaleY = 100.0;
        view.originX = -50000;
        view.originY = -30000;
        square = AddRectangle(1000, 1000, 11000, 6000, true);
        tool = ToolList::FindAs<SToolCopyRotate>(43);
        ASSERT_NE(tool, nullptr);
        Choose(43);
        tool->PlaceAround(doc.GetSelectionBounds(false, 0, false));
    }
    void TearDown() override
    {
        plat::ui::Dialog::SetModalRunner(nullptr);
        ToolFixture::TearDown();
    }
    void DragInOneMove(IPoint from, IPoint to)
    {
        view.OnLButtonDown(MouseFlag::LButton, At(from));
        view.OnMouseMove(MouseFlag::LButton, At(to));
        view.OnLButtonUp(0, At(to));
    }
    void Enter(uint32_t repeat = 1) { view.OnKeyDown(ToolKey::Return, repeat, 0); }
    // The square's corners turned about the tool's centre by the angle.
    PointList Turned(double angle) const
    {
        PointList points;
        for (const IPoint& p : square->m_points) {
            IPoint q;
            RotatePoint(tool->Centre.x, tool->Centre.y, p.x, p.y, angle, q.x, q.y);
            points.push_back(q);
        }
        return points;
    }
    static void ExpectNear(const PointList& actual, const PointList& expected, const std::string& what)
    {
        ASSERT_EQ(actual.size(), expected.size()) << what;
        for (std::size_t i = 0; i < actual.size(); ++i) {
            EXPECT_NEAR(actual[i].x, expected[i].x, 1) << what << " point " << i;
            EXPECT_NEAR(actual[i].y, expected[i].y, 1) << what << " point " << i;
        }
    }
    // The one-number prompt answers with the text typed; the value it offered is kept.
    void AnswerPrompt(std::string typed)
    {
        plat::ui::Dialog::SetModalRunner(
            plat::ui::Dialog::RunnerFor<SDlgGetReal>([this, typed](SDlgGetReal& d) {
                d.OnInitDialog();
                offered = d.GetDlgItemText(SDlgGetReal::IDC_VALUE);
                d.SetDlgItemText(SDlgGetReal::IDC_VALUE, typed);
                d.OnOK();
                return plat::ui::Dialog::IDOK;
            }));
    }

    EPath* square = nullptr;
    SToolCopyRotate* tool = nullptr;
    std::string offered;
};

TEST_F(CircularCopyTool, EachEnterAddsTheNextTurnAndWrapsAfterAFullCircle)
{
    const double step = DegreesToRadians(45.0);
    double angle = 0.0;
    for (int press = 1; press <= 9; ++press) {
        const int32_t levels = doc.docUndoLevel;
        Enter();
        angle += step;
        if (angle > 2 * std::numbers::pi)
            angle -= 2 * std::numbers::pi;
        const auto paths = Paths();
        ASSERT_EQ(paths.size(), static_cast<std::size_t>(press + 1));
        ExpectNear(paths.back()->m_points, Turned(angle), "copy " + std::to_string(press));
        EXPECT_FALSE(paths.back()->IsSelected());
        EXPECT_EQ(doc.docUndoLevel, levels + 1) << "one undo level per Enter";
    }
    // The ninth copy lies on the first one.
    ExpectNear(Paths()[9]->m_points, Paths()[1]->m_points, "ninth copy");
    EXPECT_TRUE(square->IsSelected()) << "the selection itself is copied again each time";
    EXPECT_EQ(square->m_points,
              (PointList{{1000, 1000}, {11000, 1000}, {11000, 6000}, {1000, 6000}, {1000, 1000}}));
}

TEST_F(CircularCopyTool, RepeatedEnterMakesItsCopiesInOneUndoLevelAndOtherKeysNone)
{
    const struct {
        uint32_t key;
        uint32_t repeat;
        bool selected;
        std::size_t copies;
        int32_t levels;
    } cases[] = {
        {ToolKey::Return, 3, true, 3, 1},
        {ToolKey::Space, 1, true, 0, 0},
        {ToolKey::Escape, 2, true, 0, 0},
        {ToolKey::Return, 2, false, 0, 0}, // nothing selected: nothing cloned, no undo level
    };
    for (const auto& c : cases) {
        square->Select(c.selected);
        doc.RefreshSelection(&view);
        const std::size_t before = Live().size();
        const int32_t levels = doc.docUndoLevel;
        view.OnKeyDown(c.key, c.repeat, 0);
        EXPECT_EQ(Live().size(), before + c.copies) << c.key << " x" << c.repeat;
        EXPECT_EQ(doc.docUndoLevel, levels + c.levels) << c.key << " x" << c.repeat;
    }
}

TEST_F(CircularCopyTool, TheCentreSlidesOnlyLeftOfTheRadiusPointAndTheHandleSetsAngleAndStep)
{
    const IPoint centre = tool->Centre;
    // Up and to the right by 10000: only x moves.
    Drag(At(centre), At({centre.x + 10000, centre.y + 5000}));
    EXPECT_EQ(tool->Centre, (IPoint{centre.x + 10000, centre.y}));
    EXPECT_DOUBLE_EQ(tool->Radius, 30000.0);
    // A move that would carry it past the radius point leaves it where it is.
    DragInOneMove(tool->Centre, {tool->RadiusPoint.x + 5000, centre.y});
    EXPECT_EQ(tool->Centre, (IPoint{centre.x + 10000, centre.y}));

    // The handle dragged straight above the centre: a quarter turn.
    const IPoint handle = tool->AngleHandle();
    const IPoint target{tool->Centre.x, tool->Centre.y + 30000};
    DragInOneMove(handle, target);
    EXPECT_NEAR(tool->Angle, std::numbers::pi / 2, 0.01);
    EXPECT_DOUBLE_EQ(tool->Step, tool->Angle);
    EXPECT_EQ(tool->AngleDrag, 0);
    EXPECT_EQ(tool->CentreDrag, 0);
    // A drag away from both marks changes nothing.
    const double angle = tool->Angle;
    Drag(At({5000, 3000}), At({9000, 4000}));
    EXPECT_EQ(tool->Angle, angle);
    EXPECT_EQ(tool->Centre, (IPoint{centre.x + 10000, centre.y}));
}

TEST_F(CircularCopyTool, DoubleClicksTakeTypedAngleAndRadius)
{
    // The angle, offered in degrees.
    AnswerPrompt("90");
    view.OnLButtonDblClk(MouseFlag::LButton, At(tool->AngleHandle()));
    view.OnLButtonUp(0, At(tool->AngleHandle()));
    EXPECT_EQ(offered, "45");
    EXPECT_DOUBLE_EQ(tool->Angle, DegreesToRadians(90.0));
    EXPECT_DOUBLE_EQ(tool->Step, tool->Angle);

    // The radius, offered and typed in inches; the centre moves, its height stays.
    AnswerPrompt("2.5");
    view.OnLButtonDblClk(MouseFlag::LButton, At(tool->Centre));
    view.OnLButtonUp(0, At(tool->Centre));
    EXPECT_EQ(offered, "4");
    EXPECT_DOUBLE_EQ(tool->Radius, 25000.0);
    EXPECT_EQ(tool->Centre, (IPoint{1000 - 25000, 1000}));

    // A full turn: copies lie on the original.
    AnswerPrompt("360");
    view.OnLButtonDblClk(MouseFlag::LButton, At(tool->AngleHandle()));
    view.OnLButtonUp(0, At(tool->AngleHandle()));
    Enter();
    ASSERT_EQ(Paths().size(), 2u);
    ExpectNear(Paths()[1]->m_points, square->m_points, "full turn");
}

TEST_F(CircularCopyTool, ConstructionDrawnTwiceLeavesNothingAndShowsTheArcUnlessAFullTurn)
{
    const struct {
        double degrees;
        std::size_t arcs;
    } cases[] = {{45.0, 1}, {300.0, 1}, {360.0, 0}};
    for (const auto& c : cases) {
        tool->Angle = DegreesToRadians(c.degrees);
        plat::gdi::RecordingDC dc(800, 600);
        dc.FillSolidRect({0, 0, 800, 600}, plat::gdi::MakeColor(255, 255, 255));
        tool->DrawPreview(&view, &dc, plat::gdi::rop::NotXorPen);
        EXPECT_EQ(dc.CallsNamed("Arc").size(), c.arcs) << c.degrees;
        EXPECT_EQ(dc.CallsNamed("Ellipse").size(), 3u) << "centre, radius point and handle";
        bool marked = false;
        for (int y = 0; y < 600 && !marked; y += 1)
            for (int x = 0; x < 800 && !marked; x += 1)
                marked = dc.GetPixel(x, y) != plat::gdi::MakeColor(255, 255, 255);
        EXPECT_TRUE(marked) << c.degrees;
        tool->DrawPreview(&view, &dc, plat::gdi::rop::NotXorPen);
        for (int y = 0; y < 600; y += 3)
            for (int x = 0; x < 800; x += 3)
                ASSERT_EQ(dc.GetPixel(x, y), plat::gdi::MakeColor(255, 255, 255))
                    << c.degrees << " at " << x << "," << y;
    }
}

TEST_F(CircularCopyTool, LeavingTheToolTakesTheConstructionOffForGood)
{
    ASSERT_EQ(tool->PreviewShown, 1);
    Choose(SelectionToolId);
    EXPECT_EQ(tool->PreviewShown, 0) << "the command's update must not draw it back";
}

} // namespace
