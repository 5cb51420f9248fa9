// The cut simulation's progress window: it is closed when the simulation ends, and "Annuler"
// pressed on the first element stops the simulation there (the simulation itself:
// tests/document/CutListTest).

#include "document/CutListFixtures.h"

#include "dialogs/CProgressDlg.h"
#include "geometry/Rects.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/ui/ScriptedResponder.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using cut_list_test::AnyDotIn;
using cut_list_test::CutListFixture;
using cut_list_test::DotCentres;

bool ProgressDialogOpen()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QString::number(CProgressDlg::IDD))
            return true;
    return false;
}

using CutLists = CutListFixture;

} // namespace

TEST_F(CutLists, SimulationClosesItsDialogWhenItEnds)
{
    AddRect(1000, 1000, 2000, 2000)->m_selected = 1;
    plat::gdi::RecordingDC dc;
    doc.SimulateCutting(&view, &dc);
    EXPECT_FALSE(DotCentres(dc).empty());
    EXPECT_FALSE(ProgressDialogOpen());
}

TEST_F(CutLists, SimulationCancelledOnTheFirstElementLeavesNoDialogOpen)
{
    EPath* first = AddRect(1000, 1000, 2000, 2000);
    EPath* second = AddRect(3000, 1000, 4000, 2000);
    first->m_selected = 1;
    second->m_selected = 1;

    // The user presses "Annuler" as soon as the dialog answers events.
    bool pressed = false;
    QTimer::singleShot(0, [&pressed] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QString::number(CProgressDlg::IDD))
                if (auto* button = widget->findChild<QPushButton*>("2")) {
                    button->click();
                    pressed = true;
                }
    });
    plat::gdi::RecordingDC dc;
    doc.SimulateCutting(&view, &dc);
    ASSERT_TRUE(pressed);
    const std::vector<IPoint> dots = DotCentres(dc);
    EXPECT_TRUE(AnyDotIn(dots, view.DocRectToClient(first->GetBoundRect(false))));
    EXPECT_FALSE(AnyDotIn(dots, view.DocRectToClient(second->GetBoundRect(false))));
    EXPECT_FALSE(ProgressDialogOpen());
}
