/*
 * Reports the progress of a long job that runs on the user interface thread. There is no timer or
 * worker: the job's own calls to move the bar, set the status or ask about Cancel also process
 * waiting events, and through them a delayed window opens and the Cancel button answers. The owner
 * window is disabled from Create or CreateDelayed until DestroyWindow, which gives it back. Range,
 * step and position are kept in fields, so they can be set before the window exists.
 */
#include "dialogs/CProgressDlg.h"

#include "dialoghelpers/CDialog3d.h"
#include "platform/ui/PumpEvents.h"
#include "platform/ui/StringTable.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

#include <chrono>
#include <optional>

// The owner is not the dialog's: it may go away while the dialog is up.
struct CProgressDlg::Owner {
    // Becomes null by itself when the widget is deleted, which is what ReEnableOwner tests before
    // touching it.
    QPointer<QWidget> widget;
    // When a delayed window is still to open.
    std::optional<std::chrono::steady_clock::time_point> showAt;
};

CProgressDlg::CProgressDlg(uint32_t captionId)
    : ToolWindow(IDD, "", 186, 26, "Settings", "CProgressDlgX", "CProgressDlgY"),
      owner_(std::make_unique<Owner>())
{
    if (captionId != 0)
        captionId_ = captionId;
}

CProgressDlg::~CProgressDlg()
{
    // Also drops a pending delayed opening. The owner is released in there already; the second
    // call then does nothing, because ownerDisabled_ has been cleared.
    DestroyWindow();
    ReEnableOwner();
}

void CProgressDlg::BuildControls()
{
    auto* layout = new QHBoxLayout(Content());
    // The controls keep off the shaded bands.
    layout->setContentsMargins(12, 6, 12, 10);
    auto* bar = new QProgressBar(Content());
    bar->setTextVisible(false);
    bar->setFixedWidth(125);
    AddControl(IDC_PROGRESS, bar);
    QLabel* percent = MakeLabel(" 0 %", IDC_PERCENT);
    percent->setMinimumWidth(30);
    layout->addWidget(bar);
    layout->addWidget(percent);
    layout->addWidget(MakeButton(IDCANCEL, "Annuler", true));
    Window()->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowCloseButtonHint);
}

void CProgressDlg::OnPaint(plat::gdi::DC& dc)
{
    CDialog3d::PaintFrame(dc, ClientRect(), 8, 3);
}

bool CProgressDlg::Create(QWidget* parent)
{
    // A delayed window that is still waiting counts as created, so the owner is not taken twice.
    if (HasWindow() || owner_->showAt)
        return false;
    DisableOwner(parent);
    position_ = lower_;
    return ShowWindow();
}

bool CProgressDlg::CreateDelayed(int32_t delayMs, QWidget* parent)
{
    if (HasWindow() || owner_->showAt)
        return false;
    // The owner is blocked from this moment, not from when the window appears, so the user cannot
    // act on it during the delay.
    DisableOwner(parent);
    position_ = lower_;
    // Only a time is noted; PumpMessages compares it with the clock. With a delay of 500 ms and
    // calls at 300 and 700 ms, the window opens at 700. A job that calls DestroyWindow earlier
    // never shows it. The steady clock is not moved by changes to the system time.
    owner_->showAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs);
    return true;
}

void CProgressDlg::DisableOwner(QWidget* parent)
{
    QWidget* owner = parent ? parent->window() : QApplication::activeWindow();
    owner_->widget = owner;
    // An owner that was already disabled is left alone and not marked, so ReEnableOwner will not
    // enable a window that someone else had disabled.
    if (owner && owner->isEnabled()) {
        owner->setEnabled(false);
        ownerDisabled_ = true;
    }
}

bool CProgressDlg::ShowWindow()
{
    // The window has no Qt parent: a disabled owner would otherwise disable it too, and its
    // Cancel button would no longer answer.
    if (!ToolWindow::Create(nullptr, owner_->widget)) {
        // Without a window there is no Cancel button and no visible progress, so the owner must
        // not stay blocked.
        ReEnableOwner();
        return false;
    }
    auto* bar = Item<QProgressBar>(IDC_PROGRESS);
    // A delayed window may open in the middle of the job, so the bar catches up with the range and
    // position kept so far. At the lower end the label keeps the " 0 %" it was built with.
    bar->setRange(lower_, upper_);
    bar->setValue(position_);
    if (position_ != lower_)
        UpdatePercent(position_);
    Window()->setWindowTitle(QString::fromStdString(plat::ui::LoadString(static_cast<int>(captionId_))));
    return true;
}

bool CProgressDlg::DestroyWindow()
{
    owner_->showAt.reset();
    // Enabled before the window goes, since a disabled owner could not take the activation when
    // the dialog closes.
    ReEnableOwner();
    return ToolWindow::DestroyWindow();
}

void CProgressDlg::ReEnableOwner()
{
    if (ownerDisabled_ && owner_->widget)
        owner_->widget->setEnabled(true);
    ownerDisabled_ = false;
}

int32_t CProgressDlg::SetRange(int32_t lower, int32_t upper)
{
    // The old range packed into one number, the lower end in the low 16 bits and the upper end
    // above them: 0 to 100 gives 6553600.
    const int32_t previous = (lower_ & 0xFFFF) | (upper_ << 16);
    lower_ = lower;
    upper_ = upper;
    // The new range is already stored for the window to come; 0 only tells the caller that there
    // is none yet.
    if (!HasWindow())
        return 0;
    Item<QProgressBar>(IDC_PROGRESS)->setRange(lower_, upper_);
    position_ = Clamped(position_);
    Item<QProgressBar>(IDC_PROGRESS)->setValue(position_);
    return previous;
}

int32_t CProgressDlg::SetStep(int32_t step)
{
    const int32_t previous = step_;
    step_ = step;
    return HasWindow() ? previous : 0;
}

int32_t CProgressDlg::Clamped(int32_t position) const
{
    if (position < lower_)
        return lower_;
    if (position > upper_)
        return upper_;
    return position;
}

int32_t CProgressDlg::SetPos(int32_t position)
{
    // Events go first: this may open a delayed window, which the lines below then find and update.
    PumpMessages();
    const int32_t previous = position_;
    position_ = Clamped(position);
    if (auto* bar = Item<QProgressBar>(IDC_PROGRESS))
        bar->setValue(position_);
    // The label gets the position as asked for, not the clamped one; PercentText deals with
    // figures beyond the range.
    UpdatePercent(position);
    return previous;
}

int32_t CProgressDlg::OffsetPos(int32_t delta)
{
    PumpMessages();
    const int32_t previous = position_;
    // Added in 64 bits, because overflow of a signed 32-bit sum is undefined.
    position_ = Clamped(static_cast<int32_t>(static_cast<int64_t>(previous) + delta));
    if (auto* bar = Item<QProgressBar>(IDC_PROGRESS))
        bar->setValue(position_);
    UpdatePercent(static_cast<int32_t>(static_cast<int64_t>(previous) + delta));
    return previous;
}

int32_t CProgressDlg::StepIt()
{
    PumpMessages();
    const int32_t previous = position_;
    const int64_t span = static_cast<int64_t>(upper_) - lower_;
    int64_t next = static_cast<int64_t>(previous) + step_;
    // Past either end the bar starts over from the other one.
    if (span > 0 && next > upper_)
        next = (next - lower_) % span + lower_;
    // Downwards the remainder is negative and counts back from the upper end: in 0 to 100,
    // position 5 with step -10 gives -5, and the bar goes to 95. Upwards, 95 with step 10 gives
    // 105, and the bar goes to 5. Landing exactly on an end does not wrap.
    if (span > 0 && next < lower_)
        next = (next - lower_) % span + upper_;
    position_ = Clamped(static_cast<int32_t>(next));
    if (auto* bar = Item<QProgressBar>(IDC_PROGRESS))
        bar->setValue(position_);
    UpdatePercent(static_cast<int32_t>(static_cast<int64_t>(previous) + step_));
    return previous;
}

bool CProgressDlg::CheckCancelButton()
{
    // A click still waiting in the queue is delivered first, so it counts in this very call.
    PumpMessages();
    const bool cancelled = cancelRequested_;
    // Cleared on reading, so a request is reported once; the caller must act on it or remember it.
    cancelRequested_ = false;
    return cancelled;
}

void CProgressDlg::SetStatus(const std::string& text)
{
    if (text.empty())
        return;
    if (HasWindow())
        Window()->setWindowTitle(QString::fromStdString(text));
    PumpMessages();
}

void CProgressDlg::SetStatus(uint32_t stringId)
{
    std::string text;
    // An identifier with no string leaves the title as it is.
    if (plat::ui::TryLoadString(static_cast<int>(stringId), text))
        SetStatus(text);
}

void CProgressDlg::OnCancel()
{
    // Only a note for CheckCancelButton. The window stays up and the owner stays disabled until
    // the job stops and calls DestroyWindow.
    cancelRequested_ = true;
}

bool CProgressDlg::OnOK()
{
    // Enter must not close the window while the job is running.
    return false;
}

std::string CProgressDlg::PercentText(int32_t position) const
{
    const int64_t span = static_cast<int64_t>(upper_) - lower_;
    // An empty range has no proportion to show.
    if (span == 0)
        return "0%";
    // The 64-bit product cannot overflow, and the division drops the fraction: 50 in a range of 0
    // to 200 gives 25, 1 in 0 to 3 gives 33.
    int64_t percent = (static_cast<int64_t>(position) - lower_) * 100 / span;
    // Exactly 100 is kept so that a finished job reads "100%"; beyond it the figure starts over,
    // so 150 in a range of 0 to 100 shows "50%".
    if (percent != 100)
        percent %= 100;
    return std::to_string(percent) + "%";
}

void CProgressDlg::UpdatePercent(int32_t position)
{
    // An unchanged figure is not set again, so that it does not repaint.
    auto* percent = Item<QLabel>(IDC_PERCENT);
    const QString text = QString::fromStdString(PercentText(position));
    if (percent && percent->text() != text)
        percent->setText(text);
}

void CProgressDlg::PumpMessages()
{
    if (owner_->showAt && std::chrono::steady_clock::now() >= *owner_->showAt) {
        // Cleared before the window is opened, so that a nested call cannot open it a second time
        // and a failed attempt is not repeated.
        owner_->showAt.reset();
        ShowWindow();
    }
    plat::ui::PumpEvents();
}
