// The view's input funnel: the Space toggle, the wheel, scrolling at the window edge, the
// guide lines of the selection tool and the key latches.

#include "app/CChildFrame.h"
#include "colours/window/CSeeCmyk.h"
#include "document/SDoc.h"
#include "fonts/elements/CurrentTextFont.h"
#include "pathops/view/CSoudureDlg.h"
#include "settings/ModelSettings.h"
#include "settings/StaticInit.h"
#include "tools/CurrentTool.h"
#include "tools/STool.h"
#include "tools/ToolList.h"
#include "view/SView.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

namespace {

// Each test gets its own document and a view on it, but the current tool is global. SetUp and
// TearDown both make the selection tool current, so a tool chosen in one test cannot reach the
// next.
class ViewInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A 400 x 300 client at 10 document units per pixel. The scroll and guide tests below work
        // out their numbers from these values.
        view.SetClientSize(400, 300);
        view.scaleX = view.scaleY = 10.0;
        view.scrollTotal = {8000, 6000};
        view.scrollLine = {50, 50};
        SetCurrentTool(nullptr, nullptr, SelectionToolId, false);
    }
    void TearDown() override { SetCurrentTool(nullptr, nullptr, SelectionToolId, false); }
    // The first look-up of the tools in the process turns the current fill off.
    ScopedSettings settings_;
    // Declared before the view, which is built with its address and so must be destroyed first.
    SDoc doc;
    SView view{&doc};
};

TEST_F(ViewInput, SpaceTogglesBetweenTheToolAndThePointTool)
{
    // Just after the view was made, Space in the point tool goes to the segment-adding tool.
    SetCurrentTool(&view, nullptr, PointToolId, true);
    view.OnChar(ToolKey::Space, 1, 0);
    EXPECT_EQ(CurrentToolId, 27);

    // Starting from tool 9 shows the round trip: the first Space goes to the point tool, the
    // second returns to the tool it came from.
    SetCurrentTool(&view, nullptr, 9, true);
    view.OnChar(ToolKey::Space, 1, 0);
    EXPECT_EQ(CurrentToolId, PointToolId);
    view.OnChar(ToolKey::Space, 1, 0);
    EXPECT_EQ(CurrentToolId, 9);

    // Not while typing text.
    SetCurrentTool(&view, nullptr, TextToolId, true);
    view.OnChar(ToolKey::Space, 1, 0);
    EXPECT_EQ(CurrentToolId, TextToolId);
}

TEST_F(ViewInput, WheelScrollsThreeStepsUpAndOneDownWithinTheRange)
{
    // Three steps of 50 up from 100 would end at -50. The move is refused as a whole, so the
    // position stays at 100 instead of stopping at 0.
    view.scrollPos.y = 100;
    EXPECT_FALSE(view.OnMouseWheel(0, 1, {0, 0})); // three steps would pass the top
    EXPECT_EQ(view.scrollPos.y, 100);
    const int32_t origin = view.originY;
    EXPECT_TRUE(view.OnMouseWheel(0, -1, {0, 0}));
    EXPECT_EQ(view.scrollPos.y, 150);
    // 50 positions down at 10 units per pixel lower the origin by 500, since document y grows
    // upwards.
    EXPECT_EQ(view.originY, origin - 500);
    EXPECT_TRUE(view.OnMouseWheel(0, 1, {0, 0}));
    EXPECT_EQ(view.scrollPos.y, 0);
    // Three steps up from 150 land exactly on 0, which is still in range. Against the saved origin
    // that is -500 + 1500 = 1000.
    EXPECT_EQ(view.originY, origin + 1000);
    // At the end of the range even the single step down is refused: 6050 would pass 6000.
    view.scrollPos.y = view.scrollTotal.y;
    EXPECT_FALSE(view.OnMouseWheel(0, -1, {0, 0}));
}

// Records where the tool saw the mouse.
class RecordingTool : public STool {
public:
    // The tests make this tool current by the number 901 alone, so constructing it has to be
    // enough for the look-up to find it.
    RecordingTool() : STool(901) {}
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override
    {
        seen = {x, y};
        STool::OnMouseMove(view, dc, flags, x, y);
    }
    // Presses and releases are only counted and not passed to the base class, unlike moves.
    void OnLButtonDown(SView*, plat::gdi::DC*, uint32_t, int32_t, int32_t) override { ++presses; }
    void OnLButtonUp(SView*, plat::gdi::DC*, uint32_t, int32_t, int32_t) override { ++releases; }
    IPoint seen;
    int presses = 0;
    int releases = 0;
};

TEST_F(ViewInput, DraggingNearTheEdgeScrollsAndClampsThePoint)
{
    RecordingTool tool;
    SetCurrentTool(&view, nullptr, 901, false);
    const int32_t originX = view.originX;
    // 395 is 5 pixels from the right edge of the 400-pixel client. The tool is given 380 instead,
    // 20 pixels in from the edge, and the view scrolls by 10 positions, which is 100 units at this
    // scale.
    view.OnMouseMove(MouseFlag::LButton, {395, 150});
    EXPECT_EQ(tool.seen, (IPoint{380, 150}));
    EXPECT_EQ(view.scrollPos.x, 10);
    EXPECT_EQ(view.originX, originX + 100);
    // Without the button nothing scrolls and the point is the mouse's.
    view.OnMouseMove(0, {395, 150});
    EXPECT_EQ(tool.seen, (IPoint{395, 150}));
    EXPECT_EQ(view.scrollPos.x, 10);
    // The tool is a local and dies at the end of this body, before TearDown runs, so another tool
    // has to be made current here.
    SetCurrentTool(nullptr, nullptr, SelectionToolId, false);
}

TEST_F(ViewInput, MovesWithoutTheKeysClearTheLatches)
{
    CtrlHeld = ShiftHeld = 1;
    // The move carries Control but not Shift, so it clears one latch and keeps the other.
    view.OnMouseMove(MouseFlag::Control, {10, 10});
    EXPECT_EQ(CtrlHeld, 1);
    EXPECT_EQ(ShiftHeld, 0);
    view.OnMouseMove(0, {10, 10});
    EXPECT_EQ(CtrlHeld, 0);
    // Set again because the first move cleared it; now the key release alone has to do the
    // clearing.
    ShiftHeld = 1;
    view.OnKeyUp(ToolKey::Shift, 1, 0);
    EXPECT_EQ(ShiftHeld, 0);
}

TEST_F(ViewInput, AnOpenColourReadOutSamplesUnderEveryMouseMove)
{
    CSeeCmyk readout;
    ASSERT_TRUE(readout.CreatePanel());
    readout.OnModeRgb();
    // The view finds the read-out through this global. It holds the address of a local, so it is
    // set just for the one move and emptied before the checks.
    ColourCodeWindow = &readout;
    view.OnMouseMove(0, {10, 10}); // the view's blank white page
    ColourCodeWindow = nullptr;
    EXPECT_EQ((std::array<int, 3>{readout.first, readout.second, readout.third}),
              (std::array<int, 3>{255, 255, 255}));
}

// Records where the view asks it to pick.
struct PickingPanel : CSoudureDlg {
    // Replaces the panel's own picking, so the test needs no paths and sees just the points passed
    // in.
    void PickPathAt(int32_t x, int32_t y) override { picks.push_back({x, y}); }
    std::vector<IPoint> picks;
};

TEST_F(ViewInput, AnOpenBooleanPanelPicksAtEveryLeftButtonRelease)
{
    PickingPanel panel;
    BooleanPanel = &panel;
    view.OnLButtonDown(MouseFlag::LButton, {30, 40});
    view.OnLButtonUp(0, {35, 45});
    // Emptied before the ASSERT, which leaves the test on failure and would otherwise keep the
    // global pointing at a destroyed panel.
    BooleanPanel = nullptr;
    // One pick for a press and a release: the press at (30, 40) adds none.
    ASSERT_EQ(panel.picks.size(), 1u);
    EXPECT_EQ(panel.picks.front(), (IPoint{35, 45}));
}

TEST_F(ViewInput, ScrollLockAndInsertToggle)
{
    const struct {
        uint32_t key;
        // A function rather than a value, so that the setting is read afresh after each key press.
        std::function<int()> state;
    } keys[] = {{ToolKey::ScrollLock, [] { return static_cast<int>(CurrentSettings().TemplateEditMode); }},
                {45, [] { return static_cast<int>(CurrentTextSettings().TextInsertToggle); }}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        const int before = k.state();
        view.OnKeyDown(k.key, 1, 0);
        EXPECT_NE(k.state(), before);
        view.OnKeyDown(k.key, 1, 0);
        EXPECT_EQ(k.state(), before);
    }
    // The loop pressed the key twice and ended on the value it started from, so this checks the
    // state before the first press.
    EXPECT_FALSE(CurrentTextSettings().TextInsertToggle) << "typing overwrites until Insert is pressed";
}

TEST_F(ViewInput, SelectionToolDragsAGuideAndOtherToolsDrawOverIt)
{
    CChildFrame frame(&doc);
    view.SetParentFrame(&frame);
    frame.verticalBaseLines.push_back({0, 1000}); // 100 pixels from the left
    RecordingTool tool;

    SetCurrentTool(nullptr, nullptr, 901, false);
    // One pixel beside the guide, the same press that grabs it further down. With another tool
    // current it goes to that tool and the guide stays.
    view.OnLButtonDown(MouseFlag::LButton, {101, 50});
    view.OnLButtonUp(0, {101, 50});
    EXPECT_EQ(tool.presses, 1);
    EXPECT_EQ(frame.verticalBaseLines[0].position, 1000);

    SetCurrentTool(nullptr, nullptr, SelectionToolId, false);
    view.OnLButtonDown(MouseFlag::LButton, {101, 50});
    // guideDragV is the index of the vertical guide being dragged, here the first and only one; -1
    // means that none is.
    EXPECT_EQ(view.guideDragV, 0);
    view.OnMouseMove(MouseFlag::LButton, {150, 50});
    // Released at 200 after a move to 150: the guide must end at the release point, not at the
    // last move.
    view.OnLButtonUp(0, {200, 50});
    EXPECT_EQ(view.guideDragV, -1);
    EXPECT_EQ(frame.verticalBaseLines[0].position, view.ClientToDocX(200));
    // The frame is a local while the view belongs to the fixture and outlives it, so the view has
    // to let go of it first.
    view.SetParentFrame(nullptr);
}

} // namespace
