// The 3-D rotation tool as the effect page drives it: the selection hidden behind its turned
// outlines, then applied as groups or cancelled.

#include "ToolTestSupport.h"

#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "platform/gdi/RecordingDC.h"
#include "tools/SToolRotation3d.h"
#include "tools/ToolList.h"

#include <numbers>

namespace {

// Drives the tool in the order the page uses: Start, then SetAngles and SetDepth, then Commit or
// Cancel. Start marks the selected square deleted, tags it and puts its outline in Pictures.
// Commit turns the outline into a group and leaves the square deleted, while Cancel or a change of
// tool shows it again and adds no group. The second rectangle is never selected, so it shows that
// Start hides the selection alone.
class Rotation3dTool : public ToolFixture {
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        square = AddRectangle(1000, 1000, 5000, 3000, true);
        other = AddRectangle(6000, 1000, 7000, 2000, false);
        tool = ToolList::FindAs<SToolRotation3d>(56);
        ASSERT_NE(tool, nullptr);
        Choose(56);
    }
    std::size_t Groups()
    {
        // A failed cast gives null, so each element adds 0 or 1. Live() leaves out the hidden
        // square.
        std::size_t groups = 0;
        for (SElem* element : Live())
            groups += dynamic_cast<EPicture*>(element) != nullptr;
        return groups;
    }

    EPath* square = nullptr;
    EPath* other = nullptr;
    SToolRotation3d* tool = nullptr;
};

TEST_F(Rotation3dTool, StartHidesTheSelectionBehindItsOutlineInOneUndoLevel)
{
    const int32_t levels = doc.docUndoLevel;
    tool->Start(&view);
    EXPECT_EQ(doc.docUndoLevel, levels + 1);
    EXPECT_EQ(square->m_deleted, 1);
    EXPECT_EQ(square->m_tag, SToolRotation3d::HiddenTag);
    EXPECT_EQ(other->m_deleted, 0);
    ASSERT_EQ(tool->Pictures.size(), 1u);
    // The middle of the square's box: 1000 to 5000 across and 1000 to 3000 up give (3000, 2000).
    EXPECT_EQ(tool->Centre, (IPoint{3000, 2000}));
    EXPECT_DOUBLE_EQ(tool->Depth, -4000.0);
    EXPECT_EQ(tool->AngleX, 0.0);

    // The page's scroll bars: the outline drawn, turned, drawn again.
    plat::gdi::RecordingDC dc(800, 600);
    tool->DrawPreview(&view, &dc);
    const std::size_t calls = dc.Calls().size();
    EXPECT_GT(calls, 0u);
    // The preview leaves the device in the inverting mode, where drawing the same outline a second
    // time takes it off again.
    EXPECT_EQ(dc.GetROP2(), plat::gdi::rop::NotXorPen);
    tool->SetAngles(&view, 0.3, 0.2, std::numbers::pi / 4);
    tool->SetDepth(-8000);
    EXPECT_DOUBLE_EQ(tool->Depth, -8000.0);

    // Mouse and keys in the view do nothing while the page is open.
    Drag(At({2000, 2000}), At({4000, 2500}));
    view.OnKeyDown(ToolKey::Return, 1, 0);
    view.OnKeyDown(ToolKey::Delete, 1, 0);
    // The one live element is the unselected rectangle: Return has committed no group and Delete
    // has removed nothing.
    EXPECT_EQ(Live().size(), 1u);
    EXPECT_EQ(tool->Pictures.size(), 1u);
}

TEST_F(Rotation3dTool, CommitAddsOneGroupPerOutlineAndKeepsTheSourceHiddenUntilUndo)
{
    tool->Start(&view);
    tool->SetAngles(&view, 0.0, 0.0, std::numbers::pi / 2);
    tool->Commit();
    EXPECT_EQ(Groups(), 1u);
    EXPECT_EQ(square->m_deleted, 1);
    EXPECT_TRUE(tool->Pictures.empty());
    // The tag is cleared although the square stays deleted, so the tool no longer counts it as an
    // element to show again.
    EXPECT_EQ(square->m_tag, -1);
    // Leaving the page afterwards brings nothing back.
    Choose(SelectionToolId);
    EXPECT_EQ(square->m_deleted, 1);
    EXPECT_EQ(Groups(), 1u);
    // The undo level of the start takes the groups away and shows the square again.
    doc.Undo(&view, nullptr);
    EXPECT_EQ(Groups(), 0u);
    ASSERT_EQ(Paths().size(), 2u);
    EXPECT_EQ(Paths()[0]->m_points, square->m_points);
}

TEST_F(Rotation3dTool, LeavingThePageOrTheToolShowsTheHiddenElementsAgain)
{
    for (const bool byTool : {false, true}) {
        // Tool and selection are set again in each pass, so the second does not depend on what the
        // first left.
        Choose(56);
        square->Select(true);
        doc.RefreshSelection(&view);
        tool->Start(&view);
        // Without this check a Start that hid nothing would pass the test below.
        ASSERT_EQ(square->m_deleted, 1);
        tool->SetAngles(&view, 0.5, 0.0, 0.0);
        if (byTool)
            Choose(SelectionToolId);
        else
            tool->Cancel();
        EXPECT_EQ(square->m_deleted, 0) << byTool;
        EXPECT_TRUE(tool->Pictures.empty()) << byTool;
        EXPECT_EQ(Groups(), 0u) << byTool;
    }
}

TEST_F(Rotation3dTool, WithoutASelectionNothingIsDrawnOrAdded)
{
    square->Select(false);
    doc.RefreshSelection(&view);
    tool->Start(&view);
    EXPECT_TRUE(tool->Pictures.empty());
    plat::gdi::RecordingDC dc(800, 600);
    tool->DrawPreview(&view, &dc);
    EXPECT_TRUE(dc.CallsNamed("Polygon").empty());
    EXPECT_TRUE(dc.CallsNamed("PolyPolygon").empty());
    tool->Commit();
    // Both rectangles are still live and no group was added: Commit with empty Pictures changes
    // nothing.
    EXPECT_EQ(Live().size(), 2u);
}

} // namespace
