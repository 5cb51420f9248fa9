// The block arrow tool driven through the view: drawing, reshaping by the corner handles, and
// handing the arrow to the document.

#include "ToolTestSupport.h"

#include "elements/EPath.h"
#include "tools/SToolArrow.h"
#include "tools/ToolList.h"

#include <array>

namespace {

using Corners = std::array<IPoint, SToolArrow::CornerCount>;

class ArrowTool : public ToolFixture {
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        // A hundred document units per pixel, the document origin at client (200, 400).
        view.scaleX = view.scaleY = 100.0;
        view.originX = view.originY = -20000;
        tool = ToolList::FindAs<SToolArrow>(45);
        ASSERT_NE(tool, nullptr);
        tool->ResetShape(1);
        tool->Changed = 0;
        tool->SelectedHandle = -1;
        Choose(45);
    }
    void DragDoc(IPoint from, IPoint to) { Drag(At(from), At(to)); }
    void Enter() { view.OnKeyDown(ToolKey::Return, 1, 0); }

    SToolArrow* tool = nullptr;
};

TEST_F(ArrowTool, DragGivesTheClosedArrowAndEnterAddsItAsOnePath)
{
    DragDoc({10000, 10000}, {40000, 10000});
    EXPECT_TRUE(Live().empty()) << "the arrow is only an outline until Enter";
    const int32_t levelsBefore = doc.docUndoLevel;
    Enter();

    const auto paths = Paths();
    ASSERT_EQ(paths.size(), 1u);
    const PointList expected = {{10000, 10000}, {10000, 15000}, {30000, 15000},
                                {30000, 25000}, {40000, 10000}, {30000, -5000},
                                {30000, 5000},  {10000, 5000},  {10000, 10000}};
    EXPECT_EQ(paths[0]->m_points, expected);
    EXPECT_EQ(paths[0]->m_kinds,
              (std::vector<int32_t>{PathMoveTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo,
                                    PathLineTo, PathLineTo, PathLineTo}));
    EXPECT_EQ(paths[0]->m_closed, 1);
    EXPECT_EQ(doc.docUndoLevel, levelsBefore + 1);
    EXPECT_EQ(tool->OutlineHidden, 0) << "the arrow stays for more changes";

    // A second Enter adds the same arrow again; a change of tool afterwards adds nothing more.
    Enter();
    ASSERT_EQ(Paths().size(), 2u);
    EXPECT_EQ(Paths()[1]->m_points, expected);
    Choose(SelectionToolId);
    EXPECT_EQ(Paths().size(), 2u);
    EXPECT_EQ(tool->OutlineHidden, 1);

    doc.Undo(&view, nullptr);
    doc.Undo(&view, nullptr);
    EXPECT_TRUE(Live().empty());
}

TEST_F(ArrowTool, DragUpTurnsTheDefaultArrowAQuarterTurn)
{
    DragDoc({0, 0}, {0, 15000});
    const Corners expected = {{{0, 0},
                               {-2500, 0},
                               {-2500, 10000},
                               {-7500, 10000},
                               {0, 15000},
                               {7500, 10000},
                               {2500, 10000},
                               {2500, 0}}};
    const Corners corners = tool->Corners();
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // Turned corners are truncated to the unit.
        EXPECT_NEAR(corners[i].x, expected[i].x, 1) << "corner " << i;
        EXPECT_NEAR(corners[i].y, expected[i].y, 1) << "corner " << i;
    }
}

TEST_F(ArrowTool, EachHandleReshapesTheArrowSymmetrically)
{
    struct Case {
        int32_t handle;
        IPoint to;
        Corners expected;
    } cases[] = {
        {0,
         {1000, 2000},
         {{{1000, 2000},
           {1000, 4500},
           {11000, 4500},
           {11000, 9500},
           {16000, 2000},
           {11000, -5500},
           {11000, -500},
           {1000, -500}}}},
        // On the back edge: the shaft side and its barb go along, the tip stays, the other side
        // mirrors them.
        {1,
         {3000, 4000},
         {{{0, 0},
           {0, 4000},
           {10000, 4000},
           {10000, 9000},
           {15000, 0},
           {10000, -9000},
           {10000, -4000},
           {0, -4000}}}},
        {2,
         {8000, 3000},
         {{{0, 0},
           {0, 2500},
           {8000, 2500},
           {10000, 7500},
           {15000, 0},
           {10000, -7500},
           {8000, -2500},
           {0, -2500}}}},
        {3,
         {11000, 8000},
         {{{0, 0},
           {0, 2500},
           {10000, 2500},
           {11000, 8000},
           {15000, 0},
           {11000, -8000},
           {10000, -2500},
           {0, -2500}}}},
        {4,
         {30000, 0},
         {{{0, 0},
           {0, 5000},
           {20000, 5000},
           {20000, 15000},
           {30000, 0},
           {20000, -15000},
           {20000, -5000},
           {0, -5000}}}},
        {5,
         {12000, -6000},
         {{{0, 0},
           {0, 2500},
           {10000, 2500},
           {12000, 6000},
           {15000, 0},
           {12000, -6000},
           {10000, -2500},
           {0, -2500}}}},
        {6,
         {7000, -3000},
         {{{0, 0},
           {0, 2500},
           {7000, 2500},
           {10000, 7500},
           {15000, 0},
           {10000, -7500},
           {7000, -2500},
           {0, -2500}}}},
        {7,
         {500, -3500},
         {{{0, 0},
           {0, 3500},
           {10000, 3500},
           {10000, 8500},
           {15000, 0},
           {10000, -8500},
           {10000, -3500},
           {0, -3500}}}},
    };
    for (const Case& c : cases) {
        tool->ResetShape(1);
        DragDoc({0, 0}, {15000, 0});
        ASSERT_EQ(tool->GetPoint(4), (IPoint{15000, 0})) << "the default arrow";
        DragDoc(tool->GetPoint(c.handle), c.to);
        EXPECT_EQ(tool->SelectedHandle, c.handle);
        EXPECT_EQ(tool->Corners(), c.expected) << "handle " << c.handle;
    }
}

TEST_F(ArrowTool, HiddenArrowHasNoHandles)
{
    // The invisible default arrow of a fresh tool has its back at the document origin: a
    // press there starts a new arrow instead of moving the hidden one.
    DragDoc({0, 0}, {30000, 0});
    EXPECT_EQ(tool->SelectedHandle, -1);
    EXPECT_EQ(tool->GetPoint(0), (IPoint{0, 0}));
    EXPECT_EQ(tool->GetPoint(4), (IPoint{30000, 0}));

    // Once handed over by a change of tool, its corners are not grabbed either.
    Choose(SelectionToolId);
    ASSERT_EQ(Paths().size(), 1u);
    Choose(45);
    DragDoc({30000, 0}, {30000, 15000});
    EXPECT_EQ(tool->SelectedHandle, -1);
    EXPECT_EQ(tool->GetPoint(0), (IPoint{30000, 0}));
    EXPECT_EQ(Paths().size(), 1u) << "the first arrow was not changed";
    EXPECT_EQ(Paths()[0]->m_points[4], (IPoint{30000, 0}));
}

TEST_F(ArrowTool, ClickWithoutDragAddsNothing)
{
    Click(At({5000, 5000}));
    Enter();
    EXPECT_TRUE(Live().empty());
    Click(At({8000, 5000}));
    Choose(SelectionToolId);
    EXPECT_TRUE(Live().empty());
    EXPECT_EQ(doc.docUndoLevel, 0);
}

TEST_F(ArrowTool, ChangeOfToolAddsAChangedArrowOnce)
{
    DragDoc({0, 0}, {15000, 0});
    Choose(SelectionToolId);
    EXPECT_EQ(Paths().size(), 1u);
    // Coming back and leaving again without a press leaves the page as it was.
    Choose(45);
    Choose(SelectionToolId);
    EXPECT_EQ(Paths().size(), 1u);
}

} // namespace
