// Guide lines under the selection tool: the hit test's 2.5-pixel tolerance (strict, the later
// line winning), out-of-range indexes, and a guide grabbed and released at a new place.

#include "app/CChildFrame.h"
#include "app/CDlgBaseLine.h"
#include "document/SDoc.h"
#include "generated/CommandIds.h"
#include "platform/gdi/DC.h"
#include "settings/ModelSettings.h"
#include "tools/CurrentTool.h"
#include "tools/STool.h"
#include "view/CViewWindow.h"
#include "view/SView.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>

namespace {

class GuideLines : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc_.OnNewDocument();
        // The tool in use is a global value, so TearDown has to hand back the one found here.
        savedTool_ = CurrentToolId;
        CurrentToolId = SelectionToolId;
        SView& view = frame_.View();
        view.SetClientSize(400, 300);
        view.scaleX = view.scaleY = 40.0; // document units per pixel: the tolerance is 100 units
        // With the origin at 0 and 40 units to a pixel, a guide at 4000 stands 100 pixels from the
        // left edge.
        view.originX = 0;
        view.originY = 0;
        frame_.AttachRulers(&view);
    }
    void TearDown() override { CurrentToolId = savedTool_; }
    SDoc doc_;
    // Built from the document's address, so it has to be declared after doc_: members are
    // destroyed in reverse order, and the document then outlives the frame.
    CChildFrame frame_{&doc_};
    int32_t savedTool_ = 0;
};

TEST_F(GuideLines, HitTestIsStrictAndTheLaterLineWins)
{
    // Each line is a colour followed by a position in document units.
    frame_.verticalBaseLines = {{0, 1000}, {0, 1050}, {0, 5000}};
    frame_.horizontalBaseLines = {{0, 2000}};
    struct Case {
        int32_t x, y;
        std::pair<int32_t, int32_t> found;
    } cases[] = {
        {1000, 2000, {1, 0}},  // both vertical lines near: the later one
        {901, 2099, {0, 0}},   // 99 units away: inside
        {900, 2100, {-1, -1}}, // exactly the tolerance away: outside
        {5000, 0, {2, -1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frame_.FindBaseLineAt(c.x, c.y, 40.0, 40.0), c.found) << c.x << "," << c.y;
    frame_.verticalBaseLines.clear();
    EXPECT_EQ(frame_.FindBaseLineAt(1000, 2000, 40.0, 40.0).first, -1);
}

TEST_F(GuideLines, IndexesOutOfRangeAreLeftAlone)
{
    frame_.verticalBaseLines = {{0x0000FF, 1000}};
    frame_.horizontalBaseLines = {{0x00FF00, 2000}};
    EXPECT_EQ(frame_.GetBaseLinePositions(-1, 5), (std::pair<int32_t, int32_t>{-1, -1}));
    frame_.MoveBaseLine(3, 0, 7777, 3000);
    EXPECT_EQ(frame_.GetBaseLinePositions(0, 0), (std::pair<int32_t, int32_t>{1000, 3000}));
    EXPECT_EQ(frame_.horizontalBaseLines[0].colour, 0x00FF00u);
    // The comparison is strict: 999 lies to the left of the line at 1000, a point on the line does
    // not.
    EXPECT_TRUE(frame_.IsLeftOfVerticalBaseLine(0, 999));
    EXPECT_FALSE(frame_.IsLeftOfVerticalBaseLine(0, 1000));
    // An index without a line gives false, whatever the position.
    EXPECT_FALSE(frame_.IsLeftOfVerticalBaseLine(1, 0));
    // Above means a greater y, since document coordinates grow upwards: 3001 is above the line
    // that was moved to 3000.
    EXPECT_TRUE(frame_.IsAboveHorizontalBaseLine(0, 3001));
    EXPECT_FALSE(frame_.IsAboveHorizontalBaseLine(-1, 99999));
}

TEST_F(GuideLines, AGrabbedGuideMovesToTheRelease)
{
    SView& view = frame_.View();
    frame_.verticalBaseLines = {{0, 4000}}; // 100 pixels from the left
    // The mouse handlers take client pixels, so the point is converted by the view itself.
    const IPoint onLine = view.DocToClient({4000, 6000});
    // Another tool: the press is not the guide's.
    CurrentToolId = SelectionToolId + 1;
    // The press is exactly on the guide, so the tool is the one thing that can keep it from being
    // grabbed.
    view.OnLButtonDown(MouseFlag::LButton, onLine);
    EXPECT_EQ(view.guideDragV, -1);
    view.OnLButtonUp(0, onLine);
    CurrentToolId = SelectionToolId;
    // Ten pixels are 400 units, well outside the tolerance of 100, so the right tool alone does
    // not grab the guide either.
    view.OnLButtonDown(MouseFlag::LButton, {onLine.x + 10, onLine.y});
    EXPECT_EQ(view.guideDragV, -1);
    view.OnLButtonUp(0, {onLine.x + 10, onLine.y});
    EXPECT_EQ(frame_.verticalBaseLines[0].position, 4000);
    // Two pixels are 80 units, inside the tolerance. The drag field then holds the index of the
    // grabbed line, and -1 stands for no drag.
    view.OnLButtonDown(MouseFlag::LButton, {onLine.x + 2, onLine.y});
    EXPECT_EQ(view.guideDragV, 0);
    EXPECT_EQ(view.guideDragH, -1);
    view.OnLButtonUp(0, {onLine.x + 50, onLine.y});
    // The guide lands on the release point itself. The two pixels by which the press missed it are
    // not kept: 150 pixels give 6000, where adding the mouse's travel of 48 pixels would give
    // 5920.
    EXPECT_EQ(frame_.verticalBaseLines[0].position, view.ClientToDoc({onLine.x + 50, onLine.y}).x);
    EXPECT_EQ(view.guideDragV, -1);
}

} // namespace

namespace {

// Runs the guide-line dialog with the given steps, then closes it with the given button.
plat::ui::Dialog::ModalRunner GuideDialogDoing(std::function<void(CDlgBaseLine&)> steps, int close,
                                               int* runs = nullptr)
{
    // The steps are moved into the runner because it is called after this function has returned.
    // The counter is held by address, so it has to outlive the runner; null means that nobody
    // counts.
    return plat::ui::Dialog::RunnerFor<CDlgBaseLine>(
        [steps = std::move(steps), close, runs](CDlgBaseLine& dialog) {
            if (runs)
                ++*runs;
            steps(dialog);
            dialog.ClickButton(close);
            // Hands the caller what the clicked button produced, so OK and Cancel take the
            // dialog's own path.
            return dialog.GetResult();
        });
}

// Enters a position as a user would: the text first, then the button that reads it. Values are in
// display units, not document units.
void Type(CDlgBaseLine& dialog, int edit, const char* text, int button)
{
    dialog.SetDlgItemText(edit, text);
    dialog.ClickButton(button);
}

TEST_F(GuideLines, DialogAddsLinesInTheirColoursAndKeepsEachPositionOnce)
{
    SView& view = frame_.View();
    // Rounds towards zero when converting, so that expected positions can be compared as whole
    // document units.
    const auto units = [&](double display) { return static_cast<int32_t>(view.FromDisplayUnits(display)); };
    frame_.verticalBaseLines = {{0x0000FF, units(1)}};
    ScopedSettings settings;
    // Starts at 0, so the 1 expected at the end can come only from the box ticked in the dialog.
    EditSettings().magneticGuides = 0;
    const auto previous = plat::ui::Dialog::SetModalRunner(GuideDialogDoing(
        [&](CDlgBaseLine& dialog) {
            // The position equals that of the line present from the start, so the list must stay
            // at one entry.
            Type(dialog, CDlgBaseLine::IDC_X_VALUE, "1", CDlgBaseLine::IDC_X_ADD); // already there
            EXPECT_EQ(dialog.xLines.size(), 1u);
            Type(dialog, CDlgBaseLine::IDC_X_VALUE, "3", CDlgBaseLine::IDC_X_ADD);
            Type(dialog, CDlgBaseLine::IDC_Y_VALUE, "2", CDlgBaseLine::IDC_Y_ADD);
            // The window shows each change at once.
            EXPECT_EQ(frame_.verticalBaseLines.size(), 2u);
            EXPECT_EQ(frame_.horizontalBaseLines.size(), 1u);
            dialog.CheckDlgButton(CDlgBaseLine::IDC_MAGNETIC, true);
        },
        plat::ui::Dialog::IDOK));
    // The dialog runs inside this call, which is why the steps may refer to the test's local
    // variables.
    frame_.Handle(cmd::BaseLines);
    // Put back before the checks, so that a failing check cannot leave this test's runner in place
    // for others.
    plat::ui::Dialog::SetModalRunner(previous);

    // The line that was there keeps its colour. An added vertical line gets 0x000000 and an added
    // horizontal one 0x800000.
    const std::vector<FrameBlock::BaseLine> vertical{{0x0000FF, units(1)}, {0x000000, units(3)}};
    const std::vector<FrameBlock::BaseLine> horizontal{{0x800000, units(2)}};
    EXPECT_EQ(frame_.verticalBaseLines, vertical);
    EXPECT_EQ(frame_.horizontalBaseLines, horizontal);
    EXPECT_EQ(CurrentSettings().magneticGuides, 1);
}

TEST_F(GuideLines, DialogCancelPutsBackTheLinesAndResetEmptiesThem)
{
    SView& view = frame_.View();
    const std::vector<FrameBlock::BaseLine> before{
        {0x0000FF, static_cast<int32_t>(view.FromDisplayUnits(1))}};
    frame_.verticalBaseLines = before;
    // Cancel has to come first: it must leave the lines as they were, and those are what the round
    // with OK then starts from and empties.
    for (const int close : {plat::ui::Dialog::IDCANCEL, plat::ui::Dialog::IDOK}) {
        const auto previous = plat::ui::Dialog::SetModalRunner(GuideDialogDoing(
            [](CDlgBaseLine& dialog) {
                Type(dialog, CDlgBaseLine::IDC_X_VALUE, "4", CDlgBaseLine::IDC_X_ADD);
                // Reset follows an addition, so it has to remove the line just typed as well as
                // the one from before.
                dialog.ClickButton(CDlgBaseLine::IDC_RESET);
            },
            close));
        frame_.Handle(cmd::BaseLines);
        plat::ui::Dialog::SetModalRunner(previous);
        if (close == plat::ui::Dialog::IDCANCEL)
            EXPECT_EQ(frame_.verticalBaseLines, before);
        else
            EXPECT_TRUE(frame_.verticalBaseLines.empty());
        EXPECT_TRUE(frame_.horizontalBaseLines.empty());
    }
}

// Whether any pixel of the buffer's column differs from white (the guides are dotted).
bool ColumnMarked(const QImage& buffer, int x)
{
    // The full height is searched, because a single sample could fall into a gap between two dots.
    // The mask drops the alpha byte, so just the colour decides.
    for (int y = 0; y < buffer.height(); ++y)
        if ((buffer.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu)
            return true;
    return false;
}

TEST_F(GuideLines, DialogPreviewRedrawsTheWindowsGuidesAndCancelPutsBackWhatItShowed)
{
    SView& view = frame_.View();
    // Called for its effect, before the view is asked for its window on the next line.
    frame_.Window();
    auto* window = dynamic_cast<CViewWindow*>(view.GetWindow());
    // The cast gives null for a missing window as well as for one of another kind.
    ASSERT_NE(window, nullptr);
    window->resize(400, 300);
    // Taken after the resize and held by reference, so that later checks see what has been drawn
    // since.
    QImage& buffer = window->Buffer();
    buffer.fill(Qt::white);
    const auto units = [&](double display) { return static_cast<int32_t>(view.FromDisplayUnits(display)); };
    // Goes from display units to document units and on to the pixel column in the window.
    const auto column = [&](double display) { return view.DocToClient({units(display), 0}).x; };
    frame_.verticalBaseLines = {{0, units(0.5)}};
    {
        // The window shows its guide as the view draws it.
        std::unique_ptr<plat::gdi::DC> dc = view.CreateClientDC();
        // Drawing a line a second time in this mode restores what was beneath it. A pen of colour
        // 0 turns a white pixel black, and the same pen turns it white again. The guide must
        // therefore be in the buffer before the dialog opens, or a redraw meant to remove it would
        // paint it.
        dc->SetROP2(plat::gdi::rop::NotXorPen);
        frame_.DrawBaseLines(*dc);
    }
    ASSERT_TRUE(ColumnMarked(buffer, column(0.5)));
    // The column of the line still to be added has to be blank now, or finding it marked later
    // would prove nothing.
    ASSERT_FALSE(ColumnMarked(buffer, column(1.2)));
    bool previewShown = false;
    const auto previous = plat::ui::Dialog::SetModalRunner(GuideDialogDoing(
        [&](CDlgBaseLine& dialog) {
            Type(dialog, CDlgBaseLine::IDC_X_VALUE, "1.2", CDlgBaseLine::IDC_X_ADD);
            // Looked at while the dialog is open, since Cancel takes the preview away again. The
            // result is kept for a check after the runner has been restored.
            previewShown = ColumnMarked(buffer, column(0.5)) && ColumnMarked(buffer, column(1.2));
        },
        plat::ui::Dialog::IDCANCEL));
    frame_.Handle(cmd::BaseLines);
    plat::ui::Dialog::SetModalRunner(previous);
    EXPECT_TRUE(previewShown);
    EXPECT_TRUE(ColumnMarked(buffer, column(0.5)));
    // Cancel has to wipe the added line from the picture, not just from the list, and leave the
    // guide at 0.5 drawn.
    EXPECT_FALSE(ColumnMarked(buffer, column(1.2)));
}

TEST_F(GuideLines, DoubleClickOnAGuideOpensTheDialog)
{
    SView& view = frame_.View();
    frame_.verticalBaseLines = {{0, 4000}};
    // Declared before the runner, which writes to it through the pointer during the double click.
    int runs = 0;
    const auto previous = plat::ui::Dialog::SetModalRunner(
        GuideDialogDoing([](CDlgBaseLine&) {}, plat::ui::Dialog::IDCANCEL, &runs));
    // The point lies exactly on the guide. The steps do nothing and Cancel closes the dialog, so
    // the count is the one result of the run.
    view.OnLButtonDblClk(0, view.DocToClient({4000, 2000}));
    plat::ui::Dialog::SetModalRunner(previous);
    EXPECT_EQ(runs, 1);
}

} // namespace
