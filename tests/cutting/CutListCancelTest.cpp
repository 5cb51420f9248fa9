// F10 on a page whose cut list takes long: the progress window shows, and "Annuler" pressed
// while the list is built ends the command with no panel, the drawing and its undo levels as
// they were, and every menu, command and toolbar of the main window back.

#include "ProgramRoad.h"

#include "cutting/window/CColorCut.h"
#include "document/DocCommandStrings.h"
#include "document/SDoc.h"
#include "generated/CommandIds.h"
#include "platform/ui/Dialog.h"
#include "support/LongRunClock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <vector>

namespace {

using CutListCancel = program_road::ProgramRoad;

TEST_F(CutListCancel, AnnulerWhileTheListIsBuiltGivesTheDrawingAndEveryCommandBack)
{
    // Letters apart from one another besides the rectangle, as a sign has.
    for (int i = 0; i < 30; ++i)
        doc->AddElement(Recalculated(MakeRect(10000 + i * 3000, 60000, 12000 + i * 3000, 62000)), false);
    std::vector<SElem*> order;
    for (auto& element : doc->elements)
        order.push_back(element.get());
    const std::vector<IRect> drawn = Bounds(*doc);
    const int32_t level = doc->docUndoLevel;
    const std::vector<uint32_t> labels = doc->undoLabels;
    // What the main window lets the user reach with the selection tool, which F10 takes, once
    // every waiting event is handled, as the progress window handles them.
    ASSERT_TRUE(app.router.Execute(cmd::Selection));
    QCoreApplication::processEvents();
    const program_road::Reach reach = Now();

    longrun::LongRun run;
    run.cancelAt = 1;
    {
        const auto clock = run.Install();
        EXPECT_TRUE(app.router.Execute(cmd::CutPanel));
    }
    ASSERT_TRUE(run.pressed) << run.reads << " clock reads, last check " << run.lastCheck << (run.windowSeen ? " window" : "");
    EXPECT_EQ(CutPanel, nullptr);
    EXPECT_FALSE(doc->previewShown);
    EXPECT_TRUE(doc->stashList.empty());
    std::vector<SElem*> after;
    for (auto& element : doc->elements)
        after.push_back(element.get());
    EXPECT_EQ(after, order);
    EXPECT_EQ(Bounds(*doc), drawn);
    EXPECT_EQ(doc->docUndoLevel, level);
    EXPECT_EQ(doc->undoLabels, labels);
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_EQ(Now(), reach);
    EXPECT_FALSE(longrun::ShownProgressWindow());
}

TEST_F(CutListCancel, ALongListBuiltToItsEndKeepsWhatCanBeRedone)
{
    SElem* rectangle = doc->elements.front().get();
    doc->SaveUndoAll(false, IDS_UNDO_COLOUR, true);
    rectangle->SetBrushColor(0x0000FF, 0);
    doc->Undo(nullptr, nullptr);
    ASSERT_EQ(doc->redoCount, 1);

    longrun::LongRun run;
    {
        const auto clock = run.Install();
        EXPECT_TRUE(app.router.Execute(cmd::CutPanel));
    }
    EXPECT_TRUE(run.windowSeen);
    ASSERT_NE(CutPanel, nullptr);
    CutPanel->ClickButton(plat::ui::Dialog::IDCANCEL);
    EXPECT_EQ(doc->redoCount, 1);
    doc->Redo(nullptr, nullptr);
    EXPECT_EQ(rectangle->GetBrushColor(), 0x0000FFu);
}

} // namespace
