// The "En travail" window of steps without a progress figure.

#include "dialogs/CWorkingWindow.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Finds the window from outside, by the dialog number used as object name. Hidden windows are
// skipped, so null means "not on screen" and does not tell whether the widget still exists.
QDialog* WorkingWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QString::number(CWorkingWindow::IDD) && widget->isVisible())
            return qobject_cast<QDialog*>(widget);
    return nullptr;
}

TEST(WorkingWindow, ShowsItsTextOverTheParentUntilHiddenOrGone)
{
    QWidget owner;
    owner.setGeometry(100, 100, 600, 400);
    owner.show();
    {
        // The inner scope destroys the object while its window is shown again, which the last
        // check relies on.
        CWorkingWindow working;
        working.ShowProgress(&owner);
        QDialog* window = WorkingWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->windowTitle().isEmpty());
        EXPECT_EQ(working.Item<QLabel>(CWorkingWindow::IDC_TEXT)->text().toStdString(),
                  "En travail  ...  ...");
        // Centred within a small tolerance: the horizontal and vertical offsets added together may
        // reach 8 pixels, so 5 and 3 pass but 5 and 4 do not.
        EXPECT_LE((window->geometry().center() - owner.geometry().center()).manhattanLength(), 8);
        // A second show changes nothing.
        working.ShowProgress(&owner);
        EXPECT_EQ(WorkingWindow(), window);

        working.HideProgress();
        EXPECT_EQ(WorkingWindow(), nullptr);
        EXPECT_FALSE(working.IsShown());
        working.ShowProgress(nullptr);
        EXPECT_TRUE(working.IsShown());
    }
    EXPECT_EQ(WorkingWindow(), nullptr) << "the window goes with its object";
}

} // namespace
