#include "cutting/window/CWaitCutting.h"

#include "cutting/CutTransport.h"
#include "dialoghelpers/CDialog3d.h"
#include "platform/ui/PumpEvents.h"

#include <algorithm>

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>
#include <QPushButton>

CWaitCutting::CWaitCutting(QWidget* parent) : Dialog(IDD, "Découpe en cours S.V.P Attendre", 153, 58, nullptr)
{
    (void)parent;
}

CWaitCutting::~CWaitCutting()
{
    Close();
}

void CWaitCutting::BuildControls()
{
    auto* layout = new QVBoxLayout(Content());
    // The button keeps off the shaded bands.
    layout->setContentsMargins(UnitsX(21), UnitsY(8), UnitsX(21), UnitsY(9));
    QLabel* progress = MakeLabel(ProgressText(0, 0), IDC_PROGRESS);
    progress->setAlignment(Qt::AlignCenter);
    // The count of a long job takes two lines in the small window.
    progress->setWordWrap(true);
    progress->setMinimumHeight(UnitsY(16));
    layout->addWidget(progress);
    QPushButton* stop = MakeButton(IDC_STOP, "Annuler la découpe en cours", true);
    stop->setMinimumSize(UnitsX(111), UnitsY(19));
    layout->addWidget(stop);
    OnCommand(IDC_STOP, [this] { cancel = 1; });
    Window()->setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void CWaitCutting::OnPaint(plat::gdi::DC& dc)
{
    CDialog3d::PaintFrame(dc, ClientRect(), 8, 3);
}

bool CWaitCutting::Open()
{
    if (!OnInitDialog() || !HasWindow())
        return false;
    Window()->show();
    return true;
}

void CWaitCutting::Close()
{
    DestroyWindowNow();
}

namespace {

// A count with a no-break space between thousands, as French writes it: the line may wrap
// between words, never inside a number.
std::string Grouped(std::size_t n)
{
    std::string digits = std::to_string(n);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), "\u00A0");
    return digits;
}

} // namespace

std::string CWaitCutting::ProgressText(std::size_t sent, std::size_t total)
{
    if (total == 0)
        return "Envoyé : " + Grouped(sent) + " octets";
    const std::size_t percent = std::min<std::size_t>(100, sent * 100 / total);
    return "Envoyé : " + Grouped(sent) + " octets sur " + Grouped(total) + " (" + std::to_string(percent) + " %)";
}

void CWaitCutting::ShowProgress(std::size_t sent, std::size_t total)
{
    if (HasWindow())
        SetDlgItemText(IDC_PROGRESS, ProgressText(sent, total));
    PumpMessages();
}

void CWaitCutting::PumpMessages()
{
    plat::ui::PumpEvents();
}

bool CWaitCutting::OnInitDialog()
{
    cancel = 0;
    return Dialog::OnInitDialog();
}

void CWaitCutting::OnCancel()
{
    cancel = 1;
}

bool CWaitCutting::OnOK()
{
    cancel = 1;
    return false;
}

std::unique_ptr<CutWait> OpenWaitWindow()
{
    auto window = std::make_unique<CWaitCutting>();
    if (!window->Open())
        return nullptr;
    return window;
}

void WaitForPendingTransfer(QWidget* owner)
{
    if (!cut_transport::IsOpen())
        return;
    CWaitCutting wait(owner);
    // Without a window nobody could stop a write that never ends: the transfer is closed
    // at once.
    const bool shown = wait.Open();
    // No pause between polls: the write usually ends within moments, and the queue is
    // emptied on every turn so that the window and its button stay alive.
    while (shown && !cut_transport::WriteFinished()) {
        wait.PumpMessages();
        if (wait.cancel)
            break;
    }
    wait.Close();
    // Closing ends a write still in flight; the engine that started it is long gone.
    cut_transport::Close();
}
