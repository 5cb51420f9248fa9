#include "dialogs/CProgressDlg.h"

#include "platform/settings/Profile.h"
#include "platform/ui/PumpEvents.h"
#include "platform/ui/StringTable.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

namespace {

constexpr const char* PositionSection = "Settings";
constexpr const char* PositionKeyX = "CProgressDlgX";
constexpr const char* PositionKeyY = "CProgressDlgY";

} // namespace

// The owner is not the dialog's: it may go away while the dialog is up.
struct CProgressDlg::Owner {
    QPointer<QWidget> widget;
};

// The window of the dialog. It is made without a Qt parent: a disabled owner would
// otherwise disable it too, and its Cancel button would no longer answer.
class CProgressDlg::Window : public QDialog {
public:
    explicit Window(CProgressDlg& dialog) : dialog_(dialog)
    {
        setObjectName("CProgressDlg");
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowCloseButtonHint);
        setModal(false);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(10, 4, 10, 4);
        bar = new QProgressBar(this);
        bar->setObjectName(QString::number(IDC_PROGRESS));
        bar->setTextVisible(false);
        bar->setFixedWidth(125);
        percent = new QLabel(" 0 %", this);
        percent->setObjectName(QString::number(IDC_PERCENT));
        percent->setMinimumWidth(30);
        cancel = new QPushButton("Annuler", this);
        cancel->setObjectName("2");
        cancel->setDefault(true);
        cancel->setAutoDefault(true);
        layout->addWidget(bar);
        layout->addWidget(percent);
        layout->addWidget(cancel);
        QObject::connect(cancel, &QPushButton::clicked, this, [this] { dialog_.OnCancel(); });
    }

    // Esc and the close box only ask for the cancel; the caller closes the dialog.
    void reject() override { dialog_.OnCancel(); }
    void accept() override { dialog_.OnOK(); }

    QProgressBar* bar = nullptr;
    QLabel* percent = nullptr;
    QPushButton* cancel = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        dialog_.OnCancel();
    }

private:
    CProgressDlg& dialog_;
};

CProgressDlg::CProgressDlg(uint32_t captionId) : owner_(std::make_unique<Owner>())
{
    if (captionId != 0)
        captionId_ = captionId;
}

CProgressDlg::~CProgressDlg()
{
    if (window_)
        DestroyWindow();
    ReEnableOwner();
}

bool CProgressDlg::IsWindowCreated() const
{
    return window_ != nullptr;
}

bool CProgressDlg::Create(QWidget* parent)
{
    if (window_)
        return false;
    QWidget* owner = parent ? parent->window() : QApplication::activeWindow();
    owner_->widget = owner;
    if (owner && owner->isEnabled()) {
        owner->setEnabled(false);
        ownerDisabled_ = true;
    }
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        ReEnableOwner();
        return false;
    }

    window_ = std::make_unique<Window>(*this);
    Window& window = *window_;
    window.bar->setRange(lower_, upper_);
    position_ = lower_;
    window.bar->setValue(position_);
    window.adjustSize();
    // Where the dialog would open by itself: over the middle of its owner.
    QPoint place = window.pos();
    if (owner)
        place = owner->geometry().center() - QPoint(window.width() / 2, window.height() / 2);
    const plat::Profile& profile = plat::Profile::Application();
    place.setX(profile.GetInt(PositionSection, PositionKeyX, place.x()));
    place.setY(profile.GetInt(PositionSection, PositionKeyY, place.y()));
    window.move(place);
    window.setWindowTitle(QString::fromStdString(plat::ui::LoadString(static_cast<int>(captionId_))));
    window.show();
    initialised_ = true;
    return true;
}

bool CProgressDlg::DestroyWindow()
{
    ReEnableOwner();
    if (!window_)
        return false;
    const QPoint place = window_->pos();
    plat::Profile& profile = plat::Profile::Application();
    profile.WriteInt(PositionSection, PositionKeyX, place.x());
    profile.WriteInt(PositionSection, PositionKeyY, place.y());
    window_->hide();
    window_.reset();
    initialised_ = false;
    return true;
}

void CProgressDlg::ReEnableOwner()
{
    if (ownerDisabled_ && owner_->widget)
        owner_->widget->setEnabled(true);
    ownerDisabled_ = false;
}

int32_t CProgressDlg::SetRange(int32_t lower, int32_t upper)
{
    const int32_t previous = (lower_ & 0xFFFF) | (upper_ << 16);
    lower_ = lower;
    upper_ = upper;
    if (!window_)
        return 0;
    window_->bar->setRange(lower_, upper_);
    position_ = Clamped(position_);
    window_->bar->setValue(position_);
    return previous;
}

int32_t CProgressDlg::SetStep(int32_t step)
{
    const int32_t previous = step_;
    step_ = step;
    return window_ ? previous : 0;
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
    PumpMessages();
    const int32_t previous = position_;
    position_ = Clamped(position);
    if (window_)
        window_->bar->setValue(position_);
    UpdatePercent(position);
    return previous;
}

int32_t CProgressDlg::OffsetPos(int32_t delta)
{
    PumpMessages();
    const int32_t previous = position_;
    position_ = Clamped(static_cast<int32_t>(static_cast<int64_t>(previous) + delta));
    if (window_)
        window_->bar->setValue(position_);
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
    if (span > 0 && next < lower_)
        next = (next - lower_) % span + upper_;
    position_ = Clamped(static_cast<int32_t>(next));
    if (window_)
        window_->bar->setValue(position_);
    UpdatePercent(static_cast<int32_t>(static_cast<int64_t>(previous) + step_));
    return previous;
}

bool CProgressDlg::CheckCancelButton()
{
    PumpMessages();
    const bool cancelled = cancelRequested_;
    cancelRequested_ = false;
    return cancelled;
}

void CProgressDlg::SetStatus(const std::string& text)
{
    if (text.empty())
        return;
    if (window_)
        window_->setWindowTitle(QString::fromStdString(text));
    PumpMessages();
}

void CProgressDlg::SetStatus(uint32_t stringId)
{
    std::string text;
    if (plat::ui::TryLoadString(static_cast<int>(stringId), text))
        SetStatus(text);
}

void CProgressDlg::OnCancel()
{
    cancelRequested_ = true;
}

void CProgressDlg::OnOK() {}

std::string CProgressDlg::PercentText(int32_t position) const
{
    const int64_t span = static_cast<int64_t>(upper_) - lower_;
    // An empty range has no proportion to show.
    if (span == 0)
        return "0%";
    int64_t percent = (static_cast<int64_t>(position) - lower_) * 100 / span;
    if (percent != 100)
        percent %= 100;
    return std::to_string(percent) + "%";
}

void CProgressDlg::UpdatePercent(int32_t position)
{
    if (!window_)
        return;
    const QString text = QString::fromStdString(PercentText(position));
    // An unchanged figure is not set again, so that it does not repaint.
    if (window_->percent->text() != text)
        window_->percent->setText(text);
}

void CProgressDlg::PumpMessages()
{
    plat::ui::PumpEvents();
}

std::string CProgressDlg::GetDlgItemText(int id) const
{
    if (!window_)
        return {};
    if (id == IDC_PERCENT)
        return window_->percent->text().toStdString();
    if (id == 2)
        return window_->cancel->text().toStdString();
    return {};
}
