#pragma once
// A clock for the progress of long commands (elements/CommandProgress.h) that says the command
// has run long, and a user who presses "Annuler" in the progress window at the step a test
// chooses.

#include "dialogs/CProgressDlg.h"
#include "elements/CommandProgress.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include <chrono>
#include <vector>

namespace longrun {

// The program's progress window while it is up.
inline QWidget* ShownProgressWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QString::number(CProgressDlg::IDD) && widget->isVisible())
            return widget;
    return nullptr;
}

// A clock that says the command has run a second at its first check, and a tenth of a second
// more at each later one; "Annuler" is pressed at the check asked for (0: never). It counts
// the checks and whether the window was up at them.
struct LongRun {
    int cancelAt = 0;
    int reads = 0;
    int lastCheck = 0;
    int firstShownCheck = 0; // the first check with the window up
    // The checks at which the window was up, in order: a question takes it away for a while.
    std::vector<int> shownChecks;
    bool windowSeen = false;
    bool pressed = false;

    CommandProgress::ScopedTestClock Install()
    {
        using namespace std::chrono_literals;
        const auto start = std::chrono::steady_clock::time_point{} + 1h;
        return CommandProgress::ScopedTestClock(
            [this, start] {
                const int read = reads++;
                return read == 0 ? start : start + 1s + read * 100ms;
            },
            [this](int check) {
                lastCheck = check;
                if (firstShownCheck == 0)
                    firstShownCheck = check;
                QWidget* window = ShownProgressWindow();
                windowSeen = windowSeen || window;
                if (window)
                    shownChecks.push_back(check);
                if (check != cancelAt || !window)
                    return;
                if (auto* button = window->findChild<QPushButton*>("2")) {
                    button->click();
                    pressed = true;
                }
            });
    }
};

} // namespace longrun
