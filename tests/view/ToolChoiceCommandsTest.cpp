// The view's commands that choose the arrow, mark, scissors, guide, copy-properties, tangent and
// three-point circle tools, and the separation of text-on-path composites.

#include "app/CChildFrame.h"
#include "elements/CSuperPath.h"
#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "fonts/window/DEcritureEnCercle.h"
#include "tools/Bridge.h"
#include "tools/CDlgCpPropriete.h"
#include "tools/CurrentTool.h"
#include "tools/STool.h"
#include "tools/SToolArrow.h"
#include "tools/SToolJust.h"
#include "tools/SToolLines.h"
#include "tools/SToolMarkerDim.h"
#include "tools/SToolPathToCircle.h"
#include "tools/ToolList.h"
#include "view/TwoRectangles.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace {

// Sends command numbers to the view and reads the outcome from shared state: CurrentToolId, the
// mode fields of the tool objects found in ToolList, and what State reports as enabled or ticked.
// Several commands lead to the same tool, so the tool number alone does not tell which mode was
// chosen. Dialogs are answered by hooks installed before the command runs. Hooks, windows and the
// current tool are global, so each test or the teardown has to put them back.
class ToolChoiceCommands : public TwoRectangles {
protected:
    void TearDown() override
    {
        // The hooks outlive a test while the lambdas in them may hold references to its local
        // counters, so they are emptied before the next test can call them.
        plat::ui::Dialog::SetModalRunner(nullptr);
        AskDimensionFormat = nullptr;
        AskDimensionFont = nullptr;
        SetCurrentTool(nullptr, nullptr, SelectionToolId, false);
        TwoRectangles::TearDown();
    }
    // A selected text-on-path composite around a square path.
    CSuperPath* AddComposite(int32_t left)
    {
        // The path is a square with sides of 2000 units starting at left. Both texts are empty,
        // and Recalc runs once the path and both text lines are in place.
        auto composite = std::make_unique<CSuperPath>();
        composite->m_path = std::make_unique<EPath>(left, 1000, left + 2000, 3000, 1);
        composite->m_path->Recalc(1);
        composite->m_straightText = std::make_unique<ETextLine>();
        composite->m_shownText = std::make_unique<ETextLine>();
        composite->m_shownText->CopyFrom(*composite->m_straightText);
        composite->Recalc(1);
        composite->Select(true);
        return Add(std::move(composite), true);
    }
};

TEST_F(ToolChoiceCommands, EachCommandChoosesItsToolInItsModeAndTicksOnlyThere)
{
    auto* cutting = ToolList::FindAs<SToolCiseauFerme>(47);
    auto* circle = ToolList::FindAs<SToolPathToCircle>(34);
    auto* arrow = ToolList::FindAs<SToolArrow>(45);
    ASSERT_TRUE(cutting && circle && arrow);
    // Both fields start at the opposite of what the end of the test expects, so neither check can
    // pass on a leftover value.
    cutting->BridgeMode = 1;
    arrow->OutlineHidden = 0;
    const struct {
        int command;
        int32_t tool;
        std::vector<int> ticked;
    } cases[] = {
        {33252, 47, {33252}}, {33300, 47, {33300}}, // from the cut mode straight to weeding
        {33252, 47, {33252}}, {33252, 47, {33252}}, // chosen twice: stays in cut mode
        {33244, 34, {33244}}, {33245, 45, {33245}}, {33299, 54, {}}, {33276, 51, {}},
    };
    // The rows run in order on the same tool objects, so each row also tests leaving the mode of
    // the row before. Commands 33252 and 33300 both give tool 47 and differ just in their ticks.
    for (const auto& c : cases) {
        view.Handle(c.command);
        EXPECT_EQ(CurrentToolId, c.tool) << c.command;
        // All four tickable commands are asked after every row. Tools 54 and 51 have no tick among
        // them, so for those rows each must read 0.
        for (int other : {33252, 33300, 33244, 33245}) {
            const bool ticked = std::find(c.ticked.begin(), c.ticked.end(), other) != c.ticked.end();
            EXPECT_EQ(State(other).checked, ticked ? 1 : 0) << c.command << " then " << other;
        }
    }
    // The last row to touch the cutting tool was 33252, which must have undone the weeding mode
    // set by 33300.
    EXPECT_EQ(cutting->WeedingMode, 0);
    EXPECT_EQ(cutting->BridgeMode, 0);
    EXPECT_EQ(circle->GetMode(), SToolPathToCircle::ThreePoints);
    EXPECT_TRUE(circle->Points().empty());
    EXPECT_EQ(arrow->OutlineHidden, 1) << "the arrow starts hidden";
}

TEST_F(ToolChoiceCommands, DimensionModesChooseTheToolRestartItsGestureAndTickTheirMode)
{
    auto* dimension = ToolList::FindAs<SToolMarkerDim>(SToolMarkerDim::Id);
    ASSERT_TRUE(dimension);
    const int modes[] = {33237, 33238, 33240, 33241};
    const struct {
        int command;
        int32_t mode;
    } cases[] = {{33241, 3}, {33237, 0}, {33240, 2}, {33238, 1}, {33238, 1}};
    for (const auto& c : cases) {
        // A half-finished gesture is planted before each command, so Idle can come from nowhere
        // but the command. The repeated 33238 shows that choosing the current mode again restarts
        // the gesture too.
        dimension->m_gesture = SToolMarkerDim::Gesture::Second;
        view.Handle(c.command);
        EXPECT_EQ(CurrentToolId, SToolMarkerDim::Id) << c.command;
        EXPECT_EQ(dimension->m_mode, c.mode) << c.command;
        EXPECT_EQ(dimension->m_gesture, SToolMarkerDim::Gesture::Idle) << c.command;
        for (int other : modes)
            EXPECT_EQ(State(other).checked, other == c.command ? 1 : 0) << c.command << " then " << other;
    }
    view.Handle(33245);
    // With the arrow now in use, the gesture is planted again and no command follows. Asking for
    // the state of the menu items is what resets it, so it is read after the loop.
    dimension->m_gesture = SToolMarkerDim::Gesture::First;
    for (int id : modes)
        EXPECT_EQ(State(id).checked, 0) << id;
    EXPECT_EQ(dimension->m_gesture, SToolMarkerDim::Gesture::Idle) << "showing the menu reloads the settings";
}

TEST_F(ToolChoiceCommands, DimensionSettingsCommandsOpenTheirDialogs)
{
    int formats = 0, fonts = 0;
    // An empty optional stands for a cancelled dialog. The counters are captured by reference and
    // show that each question was asked exactly once.
    AskDimensionFormat = [&](const DimensionFormat&) {
        ++formats;
        return std::optional<DimensionFormat>();
    };
    AskDimensionFont = [&](const DimensionFont&) {
        ++fonts;
        return std::optional<DimensionFont>();
    };
    for (int id : {33239, 33242})
        EXPECT_TRUE(State(id).enabled) << id;
    view.Handle(33239);
    view.Handle(33242);
    EXPECT_EQ(formats, 1);
    EXPECT_EQ(fonts, 1);
    EXPECT_EQ(CurrentToolId, SelectionToolId) << "the settings leave the tool in use";
}

TEST_F(ToolChoiceCommands, StencilBridgesShowTheWidthPanelAndPutTheCuttingLineInBridgeMode)
{
    auto* cutting = ToolList::FindAs<SToolCiseauFerme>(47);
    ASSERT_TRUE(cutting);
    // Starting from weeding makes the bridge command clear one mode as well as set the other; tool
    // 47 stays current throughout.
    view.Handle(33300);
    view.Handle(33311);
    EXPECT_EQ(CurrentToolId, 47);
    EXPECT_EQ(cutting->WeedingMode, 0);
    EXPECT_EQ(cutting->BridgeMode, 1);
    ASSERT_TRUE(BridgePanel);
    ASSERT_TRUE(BridgePanel->HasWindow());
    EXPECT_TRUE(BridgePanel->Window()->isVisible());
    EXPECT_EQ(State(33252).checked, 0) << "bridge mode is not the plain cut mode";
    view.Handle(33252);
    EXPECT_EQ(cutting->BridgeMode, 0);
    // The panel is a global that this fixture's own TearDown does not release, so it is destroyed
    // here.
    BridgePanel.reset();
}

TEST_F(ToolChoiceCommands, GuideJustificationNeedsASelectionAndAGuideLine)
{
    CChildFrame frame(&doc);
    // The three conditions are a parent frame, a guide line and a selection. Each is missing once
    // while those tested before it are met, except that the selection is removed last.
    EXPECT_FALSE(State(33247).enabled) << "no frame";
    view.SetParentFrame(&frame);
    SelectFirst();
    EXPECT_FALSE(State(33247).enabled) << "no guide line";
    frame.horizontalBaseLines.push_back({0, 1000});
    EXPECT_TRUE(State(33247).enabled);
    SelectFirst(false);
    EXPECT_FALSE(State(33247).enabled) << "nothing selected";

    SelectFirst();
    // Two different scales are used so that a swap of the axes would show. They are set before the
    // command because the tool takes them over when it is chosen.
    view.scaleX = 12.5;
    view.scaleY = 20.0;
    view.Handle(33247);
    EXPECT_EQ(CurrentToolId, 46);
    EXPECT_EQ(State(33247).checked, 1);
    const auto* justify = ToolList::FindAs<SToolJust>(46);
    EXPECT_DOUBLE_EQ(justify->ScaleX, 12.5);
    EXPECT_DOUBLE_EQ(justify->ScaleY, 20.0);
    // The frame is a local object, so the view must let go of it before it is destroyed at the end
    // of the test.
    view.SetParentFrame(nullptr);
}

TEST_F(ToolChoiceCommands, CopyPropertiesKeepsItsToolOnlyWhenThePropertiesAreChosen)
{
    SelectFirst();
    ASSERT_TRUE(State(33253).enabled);
    // Accepting comes first and leaves tool 48 current. The cancelled round then proves that the
    // command returns to the selection tool, not merely that nothing changed.
    for (const bool accept : {true, false}) {
        plat::ui::Dialog::SetModalRunner(
            plat::ui::Dialog::RunnerFor<CDlgCpPropriete>([accept](CDlgCpPropriete&) {
                return accept ? plat::ui::Dialog::IDOK : plat::ui::Dialog::IDCANCEL;
            }));
        view.Handle(33253);
        EXPECT_EQ(CurrentToolId, accept ? 48 : SelectionToolId) << accept;
    }
    SelectFirst(false);
    EXPECT_FALSE(State(33253).enabled);
}

TEST_F(ToolChoiceCommands, ToolChoicesAreEnabledWithoutASelection)
{
    for (int id : {33271, 33244, 33245, 33252, 33300, 33277, 33299, 33237, 33238, 33240, 33241, 33276})
        EXPECT_TRUE(State(id).enabled) << id;
}

TEST_F(ToolChoiceCommands, SeparatingTextFromPathsLeavesTextsAndPathsAndUndoesInOneStep)
{
    SelectFirst(false);
    AddComposite(10000);
    AddComposite(20000);
    // Select was called on the composites themselves, so the document's record of the selected
    // kinds is brought up to date before the command.
    doc.RecomputeSelectionKinds(doc.elements);
    TextOnCircleWindow = std::make_unique<DEcritureEnCercle>();
    TextOnCircleWindow->Show(true);
    const auto live = [this] {
        std::size_t composites = 0, lines = 0, paths = 0;
        for (auto& element : doc.elements) {
            // Deleted elements stay in the list with a mark, so counting without this test would
            // include composites that have already been separated.
            if (element->m_deleted)
                continue;
            composites += dynamic_cast<CSuperPath*>(element.get()) != nullptr;
            lines += dynamic_cast<ETextLine*>(element.get()) != nullptr;
            paths += dynamic_cast<EPath*>(element.get()) != nullptr;
        }
        return std::vector<std::size_t>{composites, lines, paths};
    };
    // The two paths are the fixture's own shapes. The paths inside the composites are not counted,
    // as they are not elements of the document yet.
    ASSERT_EQ(live(), (std::vector<std::size_t>{2, 0, 2}));

    // Another tool is made current first, so the return to the selection tool can be seen.
    CurrentToolId = 45;
    view.OnSeparateTextFromPath();
    // Each composite yields one text line, although it holds two, and one path: 2 + 2 gives the
    // four paths.
    EXPECT_EQ(live(), (std::vector<std::size_t>{0, 2, 4}));
    EXPECT_EQ(CurrentToolId, SelectionToolId);
    EXPECT_FALSE(TextOnCircleWindow->IsShown());

    // One undo takes the copies away and brings both composites back.
    doc.Undo(&view, nullptr);
    EXPECT_EQ(live(), (std::vector<std::size_t>{2, 0, 2}));
    TextOnCircleWindow.reset();
}

} // namespace
