/*
 * Shows a progress bar with a cancel button that only raises a flag, so the running work has to
 * poll IsCancelled and stop by itself. CreateWindow and Reset both clear that flag, so a caller
 * must read it before starting the next run.
 */
#include "lexicor/CDlgProgressBar.h"

#include <QBoxLayout>
#include <QDialog>
#include <QProgressBar>
#include <QPushButton>

CDlgProgressBar::CDlgProgressBar(QWidget* parent) : ShadedDialog(IDD, "Dialog", 189, 61, 10, 3, parent) {}

void CDlgProgressBar::BuildControls()
{
    QBoxLayout* main = MakeMainLayout();
    auto* bar = new QProgressBar;
    AddControl(IDC_PROGRESS, bar);
    main->addWidget(bar);
    main->addWidget(MakeButton(IDCANCEL, "Annuler"), 0, Qt::AlignHCenter);
}

void CDlgProgressBar::CreateWindow()
{
    cancelled_ = false;
    if (!OnInitDialog())
        return;
    Window()->setWindowTitle("Vérification...");
    if (parent_)
        Window()->move(parent_->mapToGlobal(QPoint(0, 0)));
}

void CDlgProgressBar::Show(bool shown)
{
    if (HasWindow())
        Window()->setVisible(shown);
}

void CDlgProgressBar::Reset(int end)
{
    // Without this, a new run would begin already cancelled by the one before.
    cancelled_ = false;
    if (auto* bar = Item<QProgressBar>(IDC_PROGRESS)) {
        bar->setRange(0, end);
        bar->setValue(0);
    }
}

void CDlgProgressBar::SetPos(int position)
{
    if (auto* bar = Item<QProgressBar>(IDC_PROGRESS))
        bar->setValue(position);
}

int CDlgProgressBar::Position() const
{
    auto* bar = Item<QProgressBar>(IDC_PROGRESS);
    // Without a bar the position reads as 0, the same as at the start of a run.
    return bar ? bar->value() : 0;
}
