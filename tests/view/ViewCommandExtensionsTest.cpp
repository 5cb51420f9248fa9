// The view's commands whose handlers live above the view (the dialogs they open): every new view
// takes them after its own commands, and a menu reaches them through the command router as it
// reaches the view's other commands.

#include "dialogs/CDlgHistogramme.h"
#include "dialogs/CDlgMaskEffect.h"
#include "dialogs/PathTolerance.h"
#include "support/ViewDocumentFixtures.h"
#include "fonts/window/CDlgPolice.h"
#include "generated/CommandIds.h"
#include "logos/window/LogoProduction.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/Dialog.h"
#include "settings/ModelSettings.h"
#include "view/PictureFixtures.h"
#include "view/SView.h"
#include "view/ViewCommandExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::ui::Dialog;

class ViewCommandExtensions : public PictureCommandTest {
protected:
    void SetUp() override
    {
        PictureCommandTest::SetUp();
        router.SetChain({&view});
    }

    plat::ui::CommandRouter router;
};

// What the test's registrar saw of each view it was run on.
struct Seen {
    int runs = 0;
    bool ownCommandsFirst = true;
};
Seen seen;

void RecordView(SView& view)
{
    ++seen.runs;
    // The view's own commands and those it disables are in place before any registrar runs, so
    // that a registrar that registers a command only once sees them.
    seen.ownCommandsFirst = seen.ownCommandsFirst && view.HasHandler(cmd::ZoomAll) &&
                            view.HasHandler(cmd::EditUndo) && view.HasHandler(cmd::Histogram);
}

TEST_F(ViewCommandExtensions, EveryNewViewRunsTheRegistrarsAfterItsOwnCommands)
{
    AddViewCommands(RecordView);
    AddViewCommands(RecordView); // runs once on each view all the same
    AddViewCommands(nullptr);    // ignored
    seen = {};
    SDoc other;
    RecordingDrawingView first{&other};
    RecordingDrawingView second{&other};
    EXPECT_EQ(seen.runs, 2);
    EXPECT_TRUE(seen.ownCommandsFirst);
}

TEST_F(ViewCommandExtensions, TheDialogCommandsAreOnTheViewThroughTheRouter)
{
    // Enabled whatever is selected, as before they left the view.
    for (int id : {cmd::Histogram, cmd::MaskEffect, cmd::NumberProduction, cmd::ColourSeparation,
                   cmd::PicturePerspective, cmd::WebCompression, cmd::CommentCreate, cmd::Suggestion, cmd::Font,
                   cmd::ColourPalette, cmd::PenBrush, cmd::WriteOnPath, cmd::ClassifyLogos, cmd::DatabaseAdd,
                   cmd::CommunityLogo, cmd::PathTolerance, cmd::PhotoCutSetup})
        EXPECT_TRUE(router.Update(id).enabled) << id;
    // The engraving commands want a selection.
    for (int id : {cmd::EngraveInside, cmd::EngraveOutside, cmd::EngraveMale, cmd::EngraveFemale})
        EXPECT_FALSE(router.Update(id).enabled) << id;
    AddSelectedPicture(doc, 4, 4, [](int32_t, int32_t) { return 0x0000FFu; });
    for (int id : {cmd::EngraveInside, cmd::EngraveOutside})
        EXPECT_TRUE(router.Update(id).enabled) << id;
}

TEST_F(ViewCommandExtensions, AMenuCommandOpensItsDialogOnTheSelection)
{
    AddSelectedPicture(doc, 8, 6, [](int32_t x, int32_t) { return x < 4 ? 0xFFFFFFu : 0u; });
    doc.SetModified(false);
    std::vector<std::string> opened;
    Dialog::SetModalRunner([&](Dialog& dialog) {
        if (auto* histogram = dynamic_cast<CDlgHistogramme*>(&dialog)) {
            opened.push_back("histogram " + std::to_string(histogram->Count()));
            return Dialog::IDOK;
        }
        if (dynamic_cast<CDlgMaskEffect*>(&dialog))
            opened.push_back("mask");
        return Dialog::IDCANCEL;
    });
    EXPECT_TRUE(router.Execute(cmd::Histogram));
    EXPECT_TRUE(router.Execute(cmd::MaskEffect));
    EXPECT_EQ(opened, (std::vector<std::string>{"histogram 1", "mask"}));
    // The cancelled mask leaves the picture and the undo list as they were.
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ViewCommandExtensions, TheFontAndLogoFilingCommandsOpenTheirDialogsThroughTheRouter)
{
    AddSelectedPicture(doc, 4, 4, [](int32_t, int32_t) { return 0u; });
    doc.SetModified(false);
    std::vector<std::string> opened;
    Dialog::SetModalRunner([&](Dialog& dialog) {
        if (dynamic_cast<CDlgPolice*>(&dialog))
            opened.push_back("font");
        if (dynamic_cast<LogoProduction*>(&dialog))
            opened.push_back("classify");
        return Dialog::IDCANCEL;
    });
    EXPECT_TRUE(router.Execute(cmd::Font));
    EXPECT_TRUE(router.Execute(cmd::ClassifyLogos));
    Dialog::SetModalRunner(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"font", "classify"}));
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ViewCommandExtensions, ThePathToleranceMenuKeepsTheTolerancesOnlyWhenAccepted)
{
    ScopedSettings settings;
    settings->arcTolerance = 32;
    settings->segmentTolerance = 20;
    struct Step {
        const char* arc;
        const char* segment;
        bool accept;
        int32_t arcAfter, segmentAfter;
    };
    const Step steps[] = {{"50", "7", false, 32, 20}, {"50", "7", true, 50, 7}, {"12", "3", false, 50, 7}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.accept);
        double shownArc = 0.0;
        double shownSegment = 0.0;
        Dialog::SetModalRunner(Dialog::RunnerFor<PathTolerance>([&](PathTolerance& d) {
            d.OnInitDialog();
            shownArc = d.arcTolerance;
            shownSegment = d.segmentTolerance;
            d.SetDlgItemText(PathTolerance::IDC_ARC, step.arc);
            d.SetDlgItemText(PathTolerance::IDC_SEGMENT, step.segment);
            d.ClickButton(step.accept ? Dialog::IDOK : Dialog::IDCANCEL);
            return d.GetResult();
        }));
        const int32_t arcBefore = CurrentSettings().arcTolerance;
        const int32_t segmentBefore = CurrentSettings().segmentTolerance;
        EXPECT_TRUE(router.Execute(cmd::PathTolerance));
        // The dialog opens on the tolerances in use.
        EXPECT_DOUBLE_EQ(shownArc, arcBefore);
        EXPECT_DOUBLE_EQ(shownSegment, segmentBefore);
        EXPECT_EQ(CurrentSettings().arcTolerance, step.arcAfter);
        EXPECT_EQ(CurrentSettings().segmentTolerance, step.segmentAfter);
    }
}

} // namespace
