#include "app/CDlgMessage.h"

#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PumpEvents.h"

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

plat::Rect Normalised(int left, int top, int right, int bottom)
{
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

} // namespace

CDlgMessage::CDlgMessage() : Dialog(IDD, "Message", 200, 80)
{
    OnCommand(IDC_STOP, [this] { OnStop(); });
}

void CDlgMessage::BuildControls()
{
    auto* layout = new QVBoxLayout(Content());
    layout->addWidget(MakeLabel("", IDC_LINE1));
    layout->addWidget(MakeLabel("", IDC_LINE2));
    for (const int id : {IDC_UPPER_BAR, IDC_LOWER_BAR}) {
        auto* bar = new QProgressBar(Content());
        bar->setTextVisible(false);
        bar->setRange(0, 100);
        bar->setValue(0);
        AddControl(id, bar);
        layout->addWidget(bar);
    }
    auto* stop = MakeButton(IDC_STOP, "Stop");
    layout->addWidget(stop, 0, Qt::AlignHCenter);
}

void CDlgMessage::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_LINE1, line1);
    dx.Text(IDC_LINE2, line2);
}

QProgressBar* CDlgMessage::Bar(int id) const
{
    return Item<QProgressBar>(id);
}

bool CDlgMessage::Create(QWidget* owner)
{
    parent_ = owner;
    if (!EnsureWindow())
        return false;
    QDialog* window = Window();
    window->setModal(false);
    window->show();
    window->adjustSize();
    const QRect frame = window->geometry();
    windowRect =
        Normalised(frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height());
    if (QProgressBar* lower = Bar(IDC_LOWER_BAR)) {
        const QPoint corner = lower->mapTo(window, QPoint(0, 0));
        lowerBarRect =
            Normalised(corner.x(), corner.y(), corner.x() + lower->width(), corner.y() + lower->height());
    }
    UpdateData(false);
    return true;
}

void CDlgMessage::SetCaption(const std::string& text)
{
    plat::ui::PumpEvents();
    if (QDialog* window = Window())
        window->setWindowTitle(QString::fromStdString(text));
}

void CDlgMessage::ShowDetails(bool full, int range)
{
    plat::ui::PumpEvents();
    QDialog* window = Window();
    if (!window)
        return;
    const int width = windowRect.right - windowRect.left;
    int height = windowRect.bottom - windowRect.top;
    QProgressBar* lower = Bar(IDC_LOWER_BAR);
    if (!full)
        height -= (lowerBarRect.bottom - lowerBarRect.top) + 1;
    if (lower)
        lower->setVisible(full);
    window->setMinimumSize(0, 0);
    window->setGeometry(window->geometry().left(), window->geometry().top(), width, height);
    for (const int id : {IDC_UPPER_BAR, IDC_LOWER_BAR})
        if (QProgressBar* bar = Bar(id))
            bar->setValue(0);
    if (QProgressBar* upper = Bar(IDC_UPPER_BAR))
        upper->setRange(0, range);
}

void CDlgMessage::SetRange(int range)
{
    plat::ui::PumpEvents();
    if (QProgressBar* lower = Bar(IDC_LOWER_BAR))
        lower->setRange(0, range);
    UpdateData(true);
}

void CDlgMessage::SetStep(int step)
{
    step_ = step;
}

void CDlgMessage::StepIt()
{
    plat::ui::PumpEvents();
    for (const int id : {IDC_UPPER_BAR, IDC_LOWER_BAR}) {
        QProgressBar* bar = Bar(id);
        if (!bar)
            continue;
        // Past the end the bar starts over, as a stepping progress bar does.
        int position = bar->value() + step_;
        if (position > bar->maximum())
            position = bar->minimum() + (position - bar->maximum());
        bar->setValue(std::clamp(position, bar->minimum(), bar->maximum()));
    }
}

void CDlgMessage::SetPos(int position)
{
    if (QProgressBar* lower = Bar(IDC_LOWER_BAR))
        lower->setValue(position);
}

bool CDlgMessage::TakeStopRequest()
{
    plat::ui::PumpEvents();
    const bool requested = stopRequested;
    stopRequested = false;
    return requested;
}

void CDlgMessage::OnStop()
{
    if (plat::ui::ShowMessage("Voulez-vous arrêter l'envoie de fichier?", plat::ui::Buttons::YesNo) ==
        plat::ui::Answer::Yes)
        stopRequested = true;
}

void CDlgMessage::OnCancel()
{
    OnStop();
}
