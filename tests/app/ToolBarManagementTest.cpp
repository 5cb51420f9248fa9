// The toolbar dialog: its lines follow the main window's toolbars, a click on a line shows or
// hides that toolbar once, and its two buttons reach the main window only after it closed.

#include "app/ToolBarManagement.h"
#include "app/CMainFrame.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/Controls.h"
#include "platform/ui/PumpEvents.h"
#include "view/SView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class ToolBarDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = std::make_unique<CMainFrame>(router);
        router.SetChain({frame.get()});
        ASSERT_TRUE(frame->OnCreate(true));
    }
    void TearDown() override
    {
        frame.reset();
        SetViewHost(nullptr);
    }

    plat::ui::CommandRouter router;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(ToolBarDialog, LinesNameTheToolbarsAndAreTickedByWhatIsShown)
{
    frame->ShowControlBar(3021, true);
    frame->ShowControlBar(2952, false);
    ToolBarManagement dialog(*frame);
    dialog.OnInitDialog();
    plat::ui::ListBox* list = dialog.List();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 21);
    const struct {
        int line;
        const char* text;
        int bar;
    } cases[] = {{0, "Standard", 59392}, {1, "Outils", 2952},         {2, "Sélection ", 3002},
                 {7, "Cercle", 2983},    {11, "Justification", 3021}, {13, "Police création", 2317},
                 {16, "Gaugelet", 2267}, {19, "Registre", 3040},      {20, "Internet", 3067}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(list->GetText(c.line), c.text);
        EXPECT_EQ(list->GetCheck(c.line), frame->IsControlBarShown(c.bar) ? 1 : 0);
    }
    EXPECT_EQ(list->GetCheck(11), 1);
    EXPECT_EQ(list->GetCheck(1), 0);
    EXPECT_EQ(list->GetCheck(0), 1);
    // Opening chooses nothing, so no toolbar changed.
    EXPECT_FALSE(frame->IsControlBarShown(2952));
    EXPECT_TRUE(frame->IsControlBarShown(3021));
}

TEST_F(ToolBarDialog, ChoosingALineTogglesItsToolbarOnceAndTheChangeOutlivesTheDialog)
{
    ASSERT_TRUE(frame->IsControlBarShown(3027));
    ASSERT_FALSE(frame->IsControlBarShown(2994));
    {
        ToolBarManagement dialog(*frame);
        dialog.OnInitDialog();
        plat::ui::ListBox* list = dialog.List();
        list->SetCurSel(12); // zoom: shown, so hidden
        EXPECT_FALSE(frame->IsControlBarShown(3027));
        list->SetCurSel(12); // the same line again changes nothing
        EXPECT_FALSE(frame->IsControlBarShown(3027));
        list->SetCurSel(4); // segment: hidden, so shown
        EXPECT_TRUE(frame->IsControlBarShown(2994));
        EXPECT_FALSE(frame->IsControlBarShown(3027));
        // The ticks are the user's own: the program does not follow the toolbars with them.
        EXPECT_EQ(list->GetCheck(12), 1);
        EXPECT_EQ(list->GetCheck(4), 0);
        list->SetCurSel(12); // back on the zoom line: shown again
        EXPECT_TRUE(frame->IsControlBarShown(3027));
        list->SetCurSel(4);
        dialog.ClickButton(plat::ui::Dialog::IDOK);
        EXPECT_EQ(dialog.GetResult(), plat::ui::Dialog::IDOK);
    }
    plat::ui::PumpEvents();
    EXPECT_FALSE(frame->IsControlBarShown(2994));
    EXPECT_TRUE(frame->IsControlBarShown(3027));
}

TEST_F(ToolBarDialog, ButtonsCloseTheDialogAndTheMainWindowThenLaysTheToolbarsOut)
{
    const struct {
        int button;
        bool toolsShownAfter;
    } cases[] = {{ToolBarManagement::IDC_RESET, false}, {ToolBarManagement::IDC_DEFAULT, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        frame->DockControlBar(2952, plat::ui::MainFrame::Dock::Bottom);
        frame->ShowControlBar(2952, false);
        frame->ShowControlBar(3027, true);
        {
            ToolBarManagement dialog(*frame);
            dialog.OnInitDialog();
            dialog.ClickButton(c.button);
            EXPECT_EQ(dialog.GetResult(), plat::ui::Dialog::IDOK);
            // Posted, not carried out while the dialog is open.
            EXPECT_EQ(frame->DockOf(2952), plat::ui::MainFrame::Dock::Bottom);
        }
        plat::ui::PumpEvents();
        EXPECT_EQ(frame->DockOf(2952), plat::ui::MainFrame::Dock::Left);
        EXPECT_EQ(frame->IsControlBarShown(2952), c.toolsShownAfter);
        EXPECT_EQ(frame->IsControlBarShown(3027), !c.toolsShownAfter);
    }
}

TEST_F(ToolBarDialog, TheMainWindowCommandOpensTheDialog)
{
    plat::ui::Dialog::ModalRunner previous = plat::ui::Dialog::SetModalRunner(
        plat::ui::Dialog::RunnerFor<ToolBarManagement>([](ToolBarManagement& dialog) {
            dialog.List()->SetCurSel(1);
            return plat::ui::Dialog::IDOK;
        }));
    EXPECT_TRUE(router.Update(33410).enabled);
    EXPECT_TRUE(router.Execute(33410));
    plat::ui::Dialog::SetModalRunner(previous);
    EXPECT_FALSE(frame->IsControlBarShown(2952)); // shown on a first run, hidden by the line
}

} // namespace
