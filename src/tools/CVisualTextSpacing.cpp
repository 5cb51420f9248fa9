/*
 * Links two edits and their spin buttons to a text tool. Typed text enters through OnLengthChanged
 * or OnGapChanged, which start a timer; OnTimer then reads the edit again and applies it. Spin
 * steps go through the same two functions with a flag set, and skip the timer. Both ways end in
 * ApplyLength or ApplyGap, which hand the tool the previous and the new value, then write the
 * rounded one back. Until SetTool has given a tool, a change only alters the panel's own numbers.
 */
#include "tools/CVisualTextSpacing.h"

#include "platform/text/Text.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "settings/ModelSettings.h"
#include "tools/TextSpacingTarget.h"

#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

std::unique_ptr<CVisualTextSpacing> VisualSpacingPanel;

namespace {

// Both timers share this number; their callbacks ignore it and are told apart by the Pending value
// each one passes.
constexpr int TimerId = 1;

} // namespace

CVisualTextSpacing::CVisualTextSpacing(SView* view, QWidget* parent)
    : ShadedDialog(IDD, "Espacement", 120, 80, 8, 3, parent), m_view(view),
      m_lengthTimer(TimerId, LengthDelayMs, [this](int) { OnTimer(Pending::Length); }),
      m_gapTimer(TimerId, GapDelayMs, [this](int) { OnTimer(Pending::Gap); })
{
}

CVisualTextSpacing::~CVisualTextSpacing() = default;

void CVisualTextSpacing::Open(SView* view)
{
    // A second call leaves the open panel as it is, even when it is given another view.
    if (VisualSpacingPanel)
        return;
    auto panel = std::make_unique<CVisualTextSpacing>(view);
    if (!panel->EnsureWindow())
        return;
    QDialog& window = *panel->Window();
    window.setModal(false);
    window.setWindowFlag(Qt::Tool, true);
    panel->OnInitDialog();
    window.show();
    window.activateWindow();
    // The global is set last: a failed EnsureWindow leaves it null, and OnInitDialog runs while it
    // is still null.
    VisualSpacingPanel = std::move(panel);
}

void CVisualTextSpacing::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    QGroupBox* characters = MakeGroup("Caractère");
    auto* characterRow = new QHBoxLayout(characters);
    characterRow->addWidget(MakePicture(2319, ""));
    characterRow->addWidget(MakeEdit(IDC_LENGTH));
    characterRow->addWidget(MakeSpin(IDC_LENGTH_SPIN));
    layout->addWidget(characters);
    QGroupBox* lines = MakeGroup("Saut Ligne");
    auto* lineRow = new QHBoxLayout(lines);
    lineRow->addWidget(MakePicture(2320, ""));
    lineRow->addWidget(MakeEdit(IDC_GAP));
    lineRow->addWidget(MakeSpin(IDC_GAP_SPIN));
    layout->addWidget(lines);
    OnChange(IDC_LENGTH, [this] { OnLengthChanged(); });
    OnChange(IDC_GAP, [this] { OnGapChanged(); });
}

bool CVisualTextSpacing::OnInitDialog()
{
    const bool result = ShadedDialog::OnInitDialog();
    if (plat::ui::SpinButton* spin = GetSpin(IDC_LENGTH_SPIN)) {
        spin->SetRange(0, 5000);
        spin->SetAccel({{1, 1}, {2, 5}, {3, 10}});
        spin->SetDeltaHandler([this](int, int delta) {
            OnLengthSpin(delta);
            return false;
        });
    }
    if (plat::ui::SpinButton* spin = GetSpin(IDC_GAP_SPIN)) {
        spin->SetRange(1, 5000);
        spin->SetDeltaHandler([this](int, int delta) {
            OnGapSpin(delta);
            return false;
        });
    }
    m_lengthFromSpin = m_gapFromSpin = false;
    // The change handlers are connected in BuildControls but ignore every notice until this is
    // set, so filling the edits during set-up cannot start a timer.
    m_ready = true;
    return result;
}

void CVisualTextSpacing::DoDataExchange(plat::ui::DataExchange& dx)
{
    // ApplyLength tests the same bounds again, because spin steps and ReadEdit do not pass through
    // this exchange.
    dx.Text(IDC_LENGTH, length, 0.0, 10000000.0);
    dx.Text(IDC_GAP, gap);
}

double CVisualTextSpacing::Round(double value) const
{
    // With a precision of 2, 1.236 becomes 123.6, then 124, then 1.24. A negative precision counts
    // as 0.
    const double scale = std::pow(10.0, std::max(CurrentSettings().displayPrecision, 0));
    return std::round(value * scale) / scale;
}

void CVisualTextSpacing::WriteEdit(int id, double value)
{
    // While this is set the change handlers return at once, so a number written by the program is
    // not taken for a typed one.
    m_writing = true;
    SetDlgItemText(id, plat::text::FormatFixed(value, std::max(CurrentSettings().displayPrecision, 0)));
    m_writing = false;
}

bool CVisualTextSpacing::ReadEdit(int id, double& value)
{
    double read = 0.0;
    if (!plat::ui::ParseReal(GetDlgItemText(id), read))
        return false;
    value = read;
    return true;
}

void CVisualTextSpacing::ShowValues(double newLength, double newGap)
{
    // Value and previous value are set equal, so what the tool shows counts as already applied.
    length = m_previousLength = Round(newLength);
    gap = m_previousGap = Round(newGap);
    if (HasWindow()) {
        WriteEdit(IDC_LENGTH, length);
        WriteEdit(IDC_GAP, gap);
    }
}

void CVisualTextSpacing::EnableGap(bool enabled)
{
    EnableItem(IDC_GAP, enabled);
}

void CVisualTextSpacing::OnLengthSpin(int delta)
{
    m_previousLength = length;
    length += delta;
    m_lengthFromSpin = true;
    WriteEdit(IDC_LENGTH, length);
    // Called by hand because WriteEdit mutes the edit's own notice. The flag set above makes it
    // apply at once and keep the unrounded length instead of reading the edit.
    OnLengthChanged();
}

void CVisualTextSpacing::OnGapSpin(int delta)
{
    m_previousGap = gap;
    // One step is a tenth: a delta of 3 adds 0.3. The real divisor matters, as whole division
    // would give 0.
    gap = Round(gap + delta / 10.0);
    m_gapFromSpin = true;
    WriteEdit(IDC_GAP, gap);
    OnGapChanged();
}

void CVisualTextSpacing::ApplyLength()
{
    if (m_tool && length >= 0.0 && length <= 10000000.0)
        RepaintWidened(m_view, m_tool->ApplyTextLength(m_view, m_previousLength, length), 30, 30);
    length = Round(length);
    WriteEdit(IDC_LENGTH, length);
    // The tool needs the old value beside the new one, so the old one is replaced only after the
    // call.
    m_previousLength = length;
}

void CVisualTextSpacing::ApplyGap()
{
    if (m_tool)
        RepaintWidened(m_view, m_tool->ApplyLineGap(m_view, m_previousGap, gap), 15, 5);
    gap = Round(gap);
    WriteEdit(IDC_GAP, gap);
    m_previousGap = gap;
}

void CVisualTextSpacing::OnLengthChanged()
{
    if (!m_ready || m_writing)
        return;
    // Each change ends the running countdown, so a burst of keystrokes is applied at most once.
    m_lengthTimer.Stop();
    if (!m_lengthFromSpin) {
        m_previousLength = length;
        ReadEdit(IDC_LENGTH, length);
    }
    if (length != m_previousLength || m_lengthFromSpin) {
        if (m_lengthFromSpin)
            ApplyLength();
        else
            m_lengthTimer.Start();
    }
    m_pending = Pending::Length;
    m_lengthFromSpin = m_gapFromSpin = false;
}

void CVisualTextSpacing::OnGapChanged()
{
    if (!m_ready || m_writing)
        return;
    m_gapTimer.Stop();
    if (!m_gapFromSpin) {
        m_previousGap = gap;
        ReadEdit(IDC_GAP, gap);
    }
    if (gap != m_previousGap || m_gapFromSpin) {
        if (m_gapFromSpin)
            ApplyGap();
        else
            m_gapTimer.Start();
    }
    m_pending = Pending::Gap;
    m_lengthFromSpin = m_gapFromSpin = false;
}

void CVisualTextSpacing::OnTimer(Pending which)
{
    // A typed value is applied once.
    if (which == Pending::Gap && m_gapTimer.IsActive()) {
        // Testing IsActive and stopping first means a late tick does nothing once the countdown
        // was cancelled.
        m_gapTimer.Stop();
        ReadEdit(IDC_GAP, gap);
        ApplyGap();
    }
    if (which == Pending::Length && m_lengthTimer.IsActive()) {
        m_lengthTimer.Stop();
        ReadEdit(IDC_LENGTH, length);
        ApplyLength();
    }
    m_pending = Pending::None;
    m_lengthFromSpin = m_gapFromSpin = false;
}
