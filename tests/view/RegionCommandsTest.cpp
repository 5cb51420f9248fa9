// The "Région" menu and "Ajustement du demi-ton": the picture tools they make current, and when
// they are offered and checked.

#include "../tools/TracingFixtures.h"

#include "elements/EPicture.h"
#include "platform/ui/CommandRouter.h"
#include "tools/CurrentTool.h"
#include "tools/SToolBmpRegion.h"

#include <gtest/gtest.h>

namespace {

using tracing_test::Square;
using tracing_test::TracingTest;

// Runs the region commands and the halftone adjustment, then checks which tool is current, in
// which mode, and how the menu shows it. State has the view fill in a new CommandUI for one
// command id, so it reads the enabled and checked states of that moment. Region finds the region
// tool through the tool list by its id, and the tests read the mode from that tool after each
// command.
class RegionCommands : public TracingTest {
protected:
    plat::ui::CommandUI State(int id)
    {
        plat::ui::CommandUI ui;
        ui.id = id;
        view.Update(ui);
        return ui;
    }
    static SToolBmpRegion& Region() { return *ToolList::FindAs<SToolBmpRegion>(SToolBmpRegion::Id); }
};

TEST_F(RegionCommands, EachRegionCommandMakesTheRegionToolCurrentInItsMode)
{
    AddPicture(10, 10, 24, Square(0, 0, 9, 9, Red, Red));
    const struct {
        int id;
        int32_t mode;
    } commands[] = {{33140, 0}, {33141, 1}, {33142, 2}, {33143, 3}, {33225, 4}};
    for (const auto& c : commands) {
        // Handle carries out 33225 too, although the picture has no region and the next test finds
        // the command disabled in that case.
        view.Handle(c.id);
        EXPECT_EQ(CurrentToolId, SToolBmpRegion::Id) << c.id;
        EXPECT_EQ(Region().GetMode(), c.mode) << c.id;
        // All five marks are looked up after each command, so a mark left on the previous one
        // would show.
        for (const auto& other : commands) {
            // The custom region never shows a check mark.
            const int expected = other.id == c.id && c.id != 33143 ? 1 : 0;
            EXPECT_EQ(State(other.id).checked, expected) << c.id << " then " << other.id;
        }
    }
    // The mark depends on the current tool as well as on the mode, so it goes as soon as the
    // selection tool takes over.
    SetCurrentTool(&view, nullptr, SelectionToolId, false);
    EXPECT_EQ(State(33140).checked, 0) << "another tool is current";
}

TEST_F(RegionCommands, RegionCommandsAreOfferedWhenThePageHasWhatTheyWorkOn)
{
    const int ids[] = {33140, 33141, 33142, 33143, 33225};
    const auto offered = [&] {
        std::vector<bool> states;
        for (int id : ids)
            states.push_back(State(id).enabled);
        return states;
    };
    // The results stand in the order of ids: 33143 is the one offered without a picture.
    EXPECT_EQ(offered(), (std::vector<bool>{false, false, false, true, false})) << "an empty page";
    EBitmap* picture = AddPicture(10, 10, 24, Square(0, 0, 9, 9, Red, Red));
    EXPECT_EQ(offered(), (std::vector<bool>{true, true, true, true, false})) << "a picture";
    picture->m_regionGroup = new EPicture();
    picture->m_regionFlag = 1;
    EXPECT_EQ(offered(), (std::vector<bool>{true, true, true, true, true})) << "a picture with a region";
    // The picture keeps its region, yet 33225 is no longer offered: the deleted flag outweighs
    // both the picture and its region.
    picture->m_deleted = 1;
    EXPECT_EQ(offered(), (std::vector<bool>{false, false, false, true, false})) << "a deleted picture";
}

TEST_F(RegionCommands, TheHalftoneAdjustmentIsAlwaysOfferedAndTakesTheBlackAndWhitePointTool)
{
    // Asked on an empty page, where four of the five region commands are disabled.
    EXPECT_TRUE(State(33233).enabled);
    view.Handle(33233);
    EXPECT_EQ(CurrentToolId, 42);
    EXPECT_EQ(ToolList::FindTool(42)->GetClassName(), "STool_Noir_Blanc");
}

} // namespace
