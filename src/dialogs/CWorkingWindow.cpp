/*
 * Puts a small message over a window while work runs; ShowProgress makes and paints it,
 * HideProgress destroys it, and the destructor hides it as well.
 */
#include "dialogs/CWorkingWindow.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>

CWorkingWindow::CWorkingWindow() : Dialog(IDD, "", 127, 31) {}

CWorkingWindow::~CWorkingWindow()
{
    HideProgress();
}

void CWorkingWindow::BuildControls()
{
    auto* layout = new QHBoxLayout(Content());
    QLabel* text = MakeLabel("En travail  ...  ...", IDC_TEXT);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
}

void CWorkingWindow::ShowProgress(QWidget* parent)
{
    if (IsShown())
        return;
    parent_ = parent ? parent->window() : QApplication::activeWindow();
    if (!EnsureWindow())
        return;
    QDialog* window = Window();
    // Set before show(), because changing the flags hides a window that is already visible.
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint);
    window->adjustSize();
    if (parent_)
        window->move(parent_->geometry().center() - window->rect().center());
    window->show();
    window->raise();
    // Paints at once: an update() would wait for the event loop, which a long step does not run.
    window->repaint();
}

void CWorkingWindow::HideProgress()
{
    if (HasWindow())
        DestroyWindowNow();
}

bool CWorkingWindow::IsShown() const
{
    return HasWindow() && Window()->isVisible();
}
