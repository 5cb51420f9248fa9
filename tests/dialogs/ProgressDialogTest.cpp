// The work-in-progress dialog: range, steps and percentage, the cancel flag, the owner it
// disables while it is up, and the place it opens at.

#include "dialogs/CProgressDlg.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The dialog's window, while one is up.
QDialog* ProgressWindow()
{
    // The window is recognised by its object name, the decimal text of IDD, and the first match is
    // taken, so a test should keep one progress dialog up at a time. The top-level list holds
    // hidden widgets too, so a null result means the window is gone and not just out of sight.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QString::number(CProgressDlg::IDD))
            return qobject_cast<QDialog*>(widget);
    return nullptr;
}

TEST(ProgressDialog, ShowsThePercentageOfThePositionAskedFor)
{
    struct Case {
        int32_t lower, upper, position;
        const char* text;
    };
    // The percentage is the distance from the lower bound over the width of the range: 15 in 10-20
    // gives 5 of 10, so 50%. Exactly 100 of 100 still reads 100%; the figure starts over only past
    // the bound, as 150 does with 150 - 100 = 50.
    const Case cases[] = {
        {0, 100, 0, "0%"},
        {0, 100, 37, "37%"},
        {0, 100, 100, "100%"},
        // The bar starts over past its upper bound, and so does the figure.
        {0, 100, 150, "50%"},
        {10, 20, 15, "50%"},
        {0, 3, 1, "33%"},
        // An empty range has no proportion: nothing divides by zero.
        {5, 5, 5, "0%"},
    };
    for (const Case& c : cases) {
        CProgressDlg dialog;
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(dialog.GetDlgItemText(CProgressDlg::IDC_PERCENT), " 0 %")
            << "the template's text until a step";
        // SetRange comes after the template text is checked, and SetPos is the call whose text
        // counts, so every case starts from a fresh dialog with nothing left over from the case
        // before.
        dialog.SetRange(c.lower, c.upper);
        dialog.SetPos(c.position);
        EXPECT_EQ(dialog.GetDlgItemText(CProgressDlg::IDC_PERCENT), c.text)
            << c.lower << "-" << c.upper << " at " << c.position;
    }
}

TEST(ProgressDialog, StepsStartOverPastTheUpperBound)
{
    CProgressDlg dialog;
    dialog.SetRange(0, 3);
    ASSERT_TRUE(dialog.Create());
    // StepIt returns the position before the step. With the range 0-3 the third step lands on 3
    // and shows 100%; the fourth goes to 4, past the bound, and comes out at 1, hence 33%.
    EXPECT_EQ(dialog.StepIt(), 0);
    EXPECT_EQ(dialog.StepIt(), 1);
    EXPECT_EQ(dialog.StepIt(), 2);
    EXPECT_EQ(dialog.GetDlgItemText(CProgressDlg::IDC_PERCENT), "100%");
    EXPECT_EQ(dialog.StepIt(), 3);
    EXPECT_EQ(dialog.GetDlgItemText(CProgressDlg::IDC_PERCENT), "33%");
    EXPECT_EQ(dialog.StepIt(), 1) << "the bar went round to 1";
    // OffsetPos treats the bound differently from StepIt: 2 + 10 would be 12, and the bar is held
    // at 3 instead of going round. The stop shows only in the old position that the next call
    // returns.
    EXPECT_EQ(dialog.OffsetPos(10), 2);
    EXPECT_EQ(dialog.SetPos(0), 3) << "a move beyond the range stops at its end";
}

TEST(ProgressDialog, RangeAndStepGivenBeforeTheWindowApplyWhenItOpens)
{
    CProgressDlg dialog;
    // With no window yet, both calls return 0 and the values are kept for Create. The first step
    // then moves from 0 to 2 of 4, which is 50%, and the second to 4 of 4.
    EXPECT_EQ(dialog.SetRange(0, 4), 0);
    EXPECT_EQ(dialog.SetStep(2), 0);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.StepIt(), 0);
    EXPECT_EQ(dialog.GetDlgItemText(CProgressDlg::IDC_PERCENT), "50%");
    EXPECT_EQ(dialog.StepIt(), 2);
    EXPECT_EQ(dialog.GetDlgItemText(CProgressDlg::IDC_PERCENT), "100%");
}

TEST(ProgressDialog, CancelIsReportedOnceAndNeverClosesTheDialog)
{
    CProgressDlg dialog;
    ASSERT_TRUE(dialog.Create());
    EXPECT_FALSE(dialog.CheckCancelButton());

    // Two cancels before a check leave a single flag set. The first CheckCancelButton reads and
    // clears it, so the second one finds nothing. A caller that polls must act on the first true.
    dialog.OnCancel();
    dialog.OnCancel();
    EXPECT_TRUE(dialog.CheckCancelButton());
    EXPECT_FALSE(dialog.CheckCancelButton());

    // The button, Esc and the close box all ask for the cancel; only the caller closes.
    QDialog* window = ProgressWindow();
    ASSERT_NE(window, nullptr);
    auto* button = window->findChild<QPushButton*>("2");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text().toStdString(), "Annuler");
    EXPECT_TRUE(button->isDefault());
    const std::function<void()> presses[] = {
        [button] { button->click(); },
        [window] { window->reject(); },
        [window] { window->close(); },
        [window] { window->accept(); },
    };
    // The entries pair with the presses by index. Accepting the dialog, the last one, neither asks
    // for a cancel nor closes it.
    const bool cancels[] = {true, true, true, false};
    for (std::size_t i = 0; i < std::size(presses); ++i) {
        presses[i]();
        // This check also clears the flag, so each press is judged alone. Without that, the accept
        // at the end would seem to cancel because of the close before it.
        EXPECT_EQ(dialog.CheckCancelButton(), cancels[i]) << "press " << i;
        EXPECT_TRUE(dialog.IsWindowCreated());
        EXPECT_TRUE(window->isVisible()) << "press " << i;
    }

    // DestroyWindow returns true as there was a window to take down. The lookup that follows shows
    // it has left the list of top-level widgets and is not merely hidden.
    EXPECT_TRUE(dialog.DestroyWindow());
    EXPECT_EQ(ProgressWindow(), nullptr);
}

TEST(ProgressDialog, OwnerIsDisabledWhileTheDialogIsUp)
{
    QWidget owner;
    owner.show();
    QWidget child(&owner);

    {
        CProgressDlg dialog;
        // A child is passed instead of the window itself, so the dialog has to climb to the
        // top-level widget to find what it must disable.
        ASSERT_TRUE(dialog.Create(&child));
        EXPECT_FALSE(owner.isEnabled()) << "the parent's top-level window is the owner";
        QDialog* window = ProgressWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isEnabled()) << "the Cancel button still answers";
        dialog.DestroyWindow();
        EXPECT_TRUE(owner.isEnabled());
    }
    {
        // There is no DestroyWindow call in this block on purpose: leaving the scope must be
        // enough to enable the owner again.
        CProgressDlg dialog;
        ASSERT_TRUE(dialog.Create(&owner));
        EXPECT_FALSE(owner.isEnabled());
    }
    EXPECT_TRUE(owner.isEnabled()) << "the destructor gives the owner back";

    // The dialog has to remember the state it found. If it simply enabled the owner on closing, it
    // would wake a window that someone else had disabled.
    owner.setEnabled(false);
    {
        CProgressDlg dialog;
        ASSERT_TRUE(dialog.Create(&owner));
        dialog.DestroyWindow();
    }
    EXPECT_FALSE(owner.isEnabled()) << "an owner disabled before stays disabled";
}

TEST(ProgressDialog, ADelayedWindowOpensOnlyWhenTheWorkLastsAndKeepsItsPosition)
{
    QWidget owner;
    owner.show();
    {
        CProgressDlg dialog;
        dialog.SetRange(0, 10);
        // The delay is far longer than this block takes, so the SetPos call below stores its value
        // without opening anything.
        ASSERT_TRUE(dialog.CreateDelayed(60'000, &owner));
        EXPECT_FALSE(owner.isEnabled()) << "the owner is disabled at once";
        EXPECT_FALSE(dialog.Create()) << "one window per dialog";
        dialog.SetPos(4);
        dialog.OnCancel();
        EXPECT_TRUE(dialog.CheckCancelButton()) << "cancel answers before the window opens";
        EXPECT_FALSE(dialog.IsWindowCreated());
        EXPECT_EQ(ProgressWindow(), nullptr);
    }
    EXPECT_TRUE(owner.isEnabled()) << "a short run gives the owner back without a window";

    CProgressDlg dialog;
    dialog.SetRange(0, 10);
    // A delay of 0 is over at once, yet the window still waits for a progress call. The opening is
    // therefore driven by calls such as SetPos, and work that reports no progress shows no window.
    ASSERT_TRUE(dialog.CreateDelayed(0, &owner));
    EXPECT_FALSE(dialog.IsWindowCreated()) << "nothing opens before a progress call";
    dialog.SetPos(4);
    ASSERT_TRUE(dialog.IsWindowCreated());
    // The call that opens the window also delivers its position: 4 of 10 reads 40% straight away,
    // and the next SetPos returns that 4 as the old position.
    EXPECT_EQ(dialog.GetDlgItemText(CProgressDlg::IDC_PERCENT), "40%");
    EXPECT_EQ(dialog.SetPos(5), 4);
    EXPECT_FALSE(owner.isEnabled());
    dialog.DestroyWindow();
    EXPECT_TRUE(owner.isEnabled());
}

TEST(ProgressDialog, OpensWhereTheLastOneWasClosed)
{
    {
        CProgressDlg dialog;
        ASSERT_TRUE(dialog.Create());
        // The second dialog is a new object, so the position has to be kept somewhere that
        // outlives the first one. It also carries over to dialogs opened later in the same
        // process.
        ProgressWindow()->move(123, 77);
        dialog.DestroyWindow();
    }
    CProgressDlg dialog;
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(ProgressWindow()->pos(), QPoint(123, 77));
}

TEST(ProgressDialog, WithoutAWindowOnlyTheStoredValuesChange)
{
    CProgressDlg dialog;
    EXPECT_FALSE(dialog.IsWindowCreated());
    // Both calls return the old position, 0 and then 40, which shows the value is stored without a
    // bar. The text stays empty because there is no label to read, and DestroyWindow returns false
    // with nothing to destroy.
    EXPECT_EQ(dialog.SetPos(40), 0);
    EXPECT_EQ(dialog.StepIt(), 40);
    EXPECT_EQ(dialog.GetDlgItemText(CProgressDlg::IDC_PERCENT), "");
    dialog.OnCancel();
    EXPECT_TRUE(dialog.CheckCancelButton());
    EXPECT_FALSE(dialog.DestroyWindow());
}

} // namespace
