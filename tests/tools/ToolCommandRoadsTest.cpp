// The tools' commands that the tools layer enters in each view's command table, taken the road a
// menu takes: the application's router with the view active. Without the tools layer's service
// the view knows none of them.

#include "app/CCalquerixApp.h"
#include "support/ViewDocumentFixtures.h"
#include "elements/ETextLine.h"
#include "generated/CommandIds.h"
#include "generated/ToolIds.h"
#include "tools/STool.h"
#include "tools/SToolFlipBmp.h"
#include "tools/SToolPointEdits.h"
#include "tools/ToolList.h"
#include "view/SView.h"
#include "view/ViewTools.h"

#include <gtest/gtest.h>

namespace {

class ToolCommandRoads : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        SetActiveView(&view);
    }
    void TearDown() override
    {
        SetActiveView(nullptr);
        SetCurrentTool(nullptr, nullptr, tool::Selection, false);
        ViewDocumentTest::TearDown();
    }
    static plat::ui::CommandUI State(int id) { return TheApp().router.Update(id); }
};

TEST_F(ToolCommandRoads, MenuCommandsChooseTheirToolInItsModeAndTickIt)
{
    auto* breaker = ToolList::FindAs<SToolBrise>(tool::Break);
    auto* flip = ToolList::FindAs<SToolFlipBmp>(tool::BitmapFlip);
    ASSERT_TRUE(breaker && flip);
    breaker->MiddleMode = 0;
    flip->mode = SToolFlipBmp::MirrorVertical;

    // "Ajouter un point au milieu": the break tool in its middle-point mode.
    ASSERT_TRUE(TheApp().router.Execute(cmd::AddMiddlePoint));
    EXPECT_EQ(CurrentToolId, tool::Break);
    EXPECT_EQ(breaker->MiddleMode, 1);

    // A picture tool command: the flip tool in that mode, ticked only in it.
    ASSERT_TRUE(TheApp().router.Execute(cmd::Rotate90));
    EXPECT_EQ(CurrentToolId, tool::BitmapFlip);
    EXPECT_EQ(flip->mode, SToolFlipBmp::Rotate90);
    EXPECT_EQ(State(cmd::Rotate90).checked, 1);
    EXPECT_EQ(State(cmd::Rotate180).checked, 0);

    // The measuring ruler.
    ASSERT_TRUE(TheApp().router.Execute(cmd::GaugeletOn));
    EXPECT_EQ(CurrentToolId, tool::Gaugelet);
    EXPECT_EQ(State(cmd::GaugeletOn).checked, 1);
    EXPECT_EQ(State(cmd::Rotate90).checked, 0);
}

TEST_F(ToolCommandRoads, SpacingToolTakesTheTextBeingTypedAndNothingElse)
{
    // No text line: the command leaves the tool in use.
    ASSERT_TRUE(TheApp().router.Execute(cmd::SpacingTool));
    EXPECT_EQ(CurrentToolId, tool::Selection);

    auto line = std::make_unique<ETextLine>();
    line->SetText("AB", 0.1, 1000, 5000, nullptr, nullptr, "Arial", 1, {}, 0);
    ETextLine* added = Add(std::move(line));
    added->Select(true);
    doc.RecomputeSelectionKinds(doc.elements);

    ASSERT_TRUE(TheApp().router.Execute(cmd::SpacingTool));
    EXPECT_EQ(CurrentToolId, tool::Spacing);
}

TEST_F(ToolCommandRoads, WithoutTheToolsServiceTheViewHasNoToolCommands)
{
    ToolService& program = ToolService::Get();
    ToolService::Register(nullptr);
    {
        SView bare(&doc);
        SetActiveView(&bare);
        EXPECT_FALSE(bare.HasHandler(cmd::AddMiddlePoint));
        EXPECT_FALSE(bare.HasHandler(cmd::Rotate90));
        EXPECT_FALSE(TheApp().router.Execute(cmd::AddMiddlePoint));
        // The view's own commands stay, and a tool chosen is only a number.
        EXPECT_TRUE(bare.HasHandler(cmd::ZoomAll));
        bare.SelectTool(tool::Star);
        EXPECT_EQ(CurrentToolId, tool::Star);
        EXPECT_EQ(ViewTools::Current(), nullptr);
        SetActiveView(&view);
    }
    ToolService::Register(&program);
    EXPECT_TRUE(TheApp().router.Execute(cmd::AddMiddlePoint));
    EXPECT_EQ(CurrentToolId, tool::Break);
}

} // namespace
