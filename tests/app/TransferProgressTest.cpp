// The transfer progress window: its two sizes, its bars, and Stop, which asks before it
// raises the flag the transfer reads and never closes the window.

#include "app/CDlgMessage.h"
#include "platform/ui/ScriptedResponder.h"

#include <QDialog>
#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

namespace {

using plat::ui::Answer;

// Every test gets a window of its own, created without a parent. The assertion in SetUp keeps a
// test body from running on a window that was not made.
class TransferProgress : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(window.Create(nullptr)); }
    QProgressBar* Bar(int id) { return window.Item<QProgressBar>(id); }

    CDlgMessage window;
};

TEST_F(TransferProgress, OpensWithItsFirstLineAndRecordsItsPlaces)
{
    EXPECT_EQ(window.GetDlgItemText(CDlgMessage::IDC_LINE1), "Connections  au serveur");
    EXPECT_EQ(window.GetDlgItemText(CDlgMessage::IDC_LINE2), "");
    EXPECT_TRUE(window.Window()->isVisible());
    // Opening fills both rectangles, and the short form's height is worked out from them.
    EXPECT_GT(window.windowRect.Width(), 0);
    EXPECT_GT(window.lowerBarRect.Height(), 0);
    EXPECT_LE(window.lowerBarRect.left, window.lowerBarRect.right);
    window.SetCaption("Logos");
    EXPECT_EQ(window.Window()->windowTitle().toStdString(), "Logos");
}

TEST_F(TransferProgress, TheShortFormLosesTheLowerBarsHeightAndKeepsTheWidth)
{
    const int fullHeight = window.windowRect.Height();
    const int width = window.windowRect.Width();
    // A value other than 0 is set first, so the 0 read after ShowDetails proves a reset and not
    // just the starting state.
    Bar(CDlgMessage::IDC_UPPER_BAR)->setValue(50);
    window.ShowDetails(false, 40);
    // The recorded height of the lower bar and one pixel more are taken off.
    EXPECT_EQ(window.Window()->geometry().height(), fullHeight - window.lowerBarRect.Height() - 1);
    EXPECT_EQ(window.Window()->geometry().width(), width);
    EXPECT_EQ(Bar(CDlgMessage::IDC_UPPER_BAR)->value(), 0);
    EXPECT_EQ(Bar(CDlgMessage::IDC_UPPER_BAR)->maximum(), 40);
    window.ShowDetails(true, 10);
    EXPECT_EQ(window.Window()->geometry().height(), fullHeight);
}

TEST_F(TransferProgress, StepsMoveBothBarsAndStartOverPastTheEnd)
{
    window.ShowDetails(true, 10);
    window.SetRange(100);
    window.SetStep(4);
    window.StepIt();
    window.StepIt();
    EXPECT_EQ(Bar(CDlgMessage::IDC_UPPER_BAR)->value(), 8);
    EXPECT_EQ(Bar(CDlgMessage::IDC_LOWER_BAR)->value(), 8);
    // The upper bar ends at 10, so 8 + 4 = 12 goes past it and shows 12 - 10 = 2. The lower bar
    // has a range of 100 and does not wrap here.
    window.StepIt();
    EXPECT_EQ(Bar(CDlgMessage::IDC_UPPER_BAR)->value(), 2);
    window.SetPos(70);
    EXPECT_EQ(Bar(CDlgMessage::IDC_LOWER_BAR)->value(), 70);
    EXPECT_EQ(Bar(CDlgMessage::IDC_UPPER_BAR)->value(), 2);
}

TEST_F(TransferProgress, StopAsksFirstAndTheRequestIsTakenOnce)
{
    struct Case {
        Answer answer;
        bool stops;
    };
    // No comes first, on the same window, so a flag raised in spite of it would show before Yes is
    // tried.
    for (const Case c : {Case{Answer::No, false}, Case{Answer::Yes, true}}) {
        plat::ui::ScriptedResponder responder({c.answer});
        window.ClickButton(CDlgMessage::IDC_STOP);
        EXPECT_EQ(responder.Texts(), std::vector<std::string>{"Voulez-vous arrêter l'envoie de fichier?"});
        EXPECT_EQ(window.TakeStopRequest(), c.stops);
        // Taking the request also clears it: a second call gives false even after Yes.
        EXPECT_FALSE(window.TakeStopRequest());
    }
    // Esc asks the same question and leaves the window up.
    plat::ui::ScriptedResponder responder({Answer::Yes});
    window.OnCancel();
    EXPECT_TRUE(window.Window()->isVisible());
    // A result of 0 shows that the cancel did not end the dialog.
    EXPECT_EQ(window.GetResult(), 0);
    EXPECT_TRUE(window.TakeStopRequest());
}

} // namespace
