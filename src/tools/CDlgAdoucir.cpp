/*
 * Runs the small panel that sets the correction brush's size and quality. Mode 0 is the retouch
 * brush, with a size only; other modes have both, and the two kinds keep their values under
 * separate profile keys. An edit goes from the controls to the members by UpdateData(true), then
 * StartBrush makes the brush the current tool if it is not, and the value goes to it. ShowValues
 * writes the members back under showing_, which keeps that text from counting as typing.
 */
#include "tools/CDlgAdoucir.h"

#include "generated/ToolIds.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "tools/CorrectionBrushTarget.h"
#include "tools/CurrentTool.h"
#include "tools/STool.h"
#include "tools/ToolList.h"
#include "view/SView.h"

#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QSlider>

#include <algorithm>

namespace {

constexpr const char* Section = "Preference";

// The same limits as the slider's range: 12 is held to 9, 0 is raised to 3.
int32_t HeldQuality(int32_t value)
{
    return std::clamp(value, 3, 9);
}

CorrectionBrushTarget* Brush()
{
    return ToolList::FindAs<CorrectionBrushTarget>(tool::VisualCorrection);
}

} // namespace

CDlgAdoucir::CDlgAdoucir(SView* view) : Dialog(IDD, "", 71, 55), view_(view) {}

void CDlgAdoucir::BuildControls()
{
    QGroupBox* dimensionGroup = MakeGroup("Dimension", IDC_DIMENSION_GROUP);
    dimensionGroup->setGeometry(UnitsX(0), UnitsY(1), UnitsX(71), UnitsY(29));
    QLineEdit* edit = MakeEdit(IDC_DIMENSION);
    edit->setGeometry(UnitsX(6), UnitsY(12), UnitsX(48), UnitsY(14));
    // Half-typed text is let in; the handlers stop when UpdateData(true) cannot read it.
    edit->setValidator(nullptr);
    edit->raise();
    plat::ui::SpinButton* spin = MakeSpin(IDC_SPIN);
    spin->setGeometry(UnitsX(54), UnitsY(12), UnitsX(10), UnitsY(14));
    spin->SetDeltaHandler([this](int, int delta) {
        OnSpinStep(delta);
        return true;
    });
    spin->raise();
    QGroupBox* qualityGroup = MakeGroup("+ Qualité -", IDC_QUALITY_GROUP);
    qualityGroup->setGeometry(UnitsX(0), UnitsY(31), UnitsX(71), UnitsY(24));
    QSlider* slider = MakeSlider(IDC_QUALITY);
    slider->setGeometry(UnitsX(5), UnitsY(41), UnitsX(61), UnitsY(10));
    slider->setRange(3, 9);
    slider->raise();
    QObject::connect(slider, &QSlider::sliderReleased, slider, [this] { OnQualityReleased(); });
    // Text put in by ShowValues also counts as a change; without the test OnDimensionChanged,
    // which ends in ShowValues, could set itself off again.
    OnChange(IDC_DIMENSION, [this] {
        if (!showing_)
            OnDimensionChanged();
    });
}

void CDlgAdoucir::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_DIMENSION, dimension);
    dx.Slider(IDC_QUALITY, quality);
}

bool CDlgAdoucir::OnInitDialog()
{
    showing_ = true;
    const bool made = Dialog::OnInitDialog();
    // Cleared before the early return, or typing would be ignored from then on.
    showing_ = false;
    if (!made)
        return false;
    if (auto* slider = Item<QSlider>(IDC_QUALITY))
        slider->setRange(3, 9);
    ShowValues();
    return true;
}

// Open and Update both use this figure, so the height taken off for the retouch brush is the
// height put back later.
int CDlgAdoucir::QualityGroupHeight() const
{
    const QWidget* group = GetDlgItem(IDC_QUALITY_GROUP);
    return (group ? group->height() : UnitsY(24)) + 7;
}

void CDlgAdoucir::ShowQuality(bool shown)
{
    for (int id : {IDC_QUALITY_GROUP, IDC_QUALITY}) {
        EnableItem(id, shown);
        if (QWidget* control = GetDlgItem(id))
            control->setVisible(shown);
    }
}

void CDlgAdoucir::ShowValues()
{
    if (!HasWindow())
        return;
    showing_ = true;
    UpdateData(false);
    showing_ = false;
}

bool CDlgAdoucir::Open(int32_t newMode, int32_t newDimension, int32_t newQuality)
{
    if (!EnsureWindow())
        return false;
    OnInitDialog();
    mode = newMode;
    dimension = newDimension;
    quality = HeldQuality(newQuality);
    QDialog* window = Window();
    window->setWindowFlag(Qt::Tool, true);
    window->setWindowTitle(QString());
    if (mode == 0) {
        // The retouch brush has no quality: the panel is shorter by the quality's group.
        ShowQuality(false);
        const int height = window->height() - QualityGroupHeight();
        // The minimum comes down first, since Qt does not resize a window below it.
        window->setMinimumHeight(height);
        window->resize(window->width(), height);
    }
    ShowValues();
    window->show();
    window->raise();
    return true;
}

bool CDlgAdoucir::Update(int32_t newMode, int32_t newDimension, int32_t newQuality)
{
    // Read while the old mode still holds, so the typed values are stored under that mode's keys:
    // 12 typed in mode 0 goes to RetouchSizeKey before newDimension replaces it. Unreadable text
    // stops the switch with nothing stored. Going from one non-zero mode to another writes nothing
    // to the profile.
    if (HasWindow() && !UpdateData(true))
        return false;
    plat::Profile& profile = plat::Profile::Application();
    QDialog* window = Window();
    if (mode == 0 && newMode != 0) {
        profile.WriteInt(Section, CorrectionBrushTarget::RetouchSizeKey, dimension);
        if (window) {
            const int height = window->height() + QualityGroupHeight();
            window->resize(window->width(), height);
            window->setMinimumHeight(height);
        }
        ShowQuality(true);
    } else if (mode != 0 && newMode == 0) {
        profile.WriteInt(Section, CorrectionBrushTarget::DimensionKey, dimension);
        profile.WriteInt(Section, CorrectionBrushTarget::QualityKey, quality);
        ShowQuality(false);
        if (window) {
            const int height = window->height() - QualityGroupHeight();
            window->setMinimumHeight(height);
            window->resize(window->width(), height);
        }
    }
    mode = newMode;
    dimension = newDimension;
    quality = HeldQuality(newQuality);
    ShowValues();
    return true;
}

// Changes the panel only; the brush is not told.
void CDlgAdoucir::SetDimension(int32_t value)
{
    dimension = value;
    ShowValues();
}

void CDlgAdoucir::SetQuality(int32_t value)
{
    quality = value;
    ShowValues();
}

void CDlgAdoucir::SaveValues()
{
    plat::Profile& profile = plat::Profile::Application();
    if (mode != 0) {
        profile.WriteInt(Section, CorrectionBrushTarget::DimensionKey, dimension);
        profile.WriteInt(Section, CorrectionBrushTarget::QualityKey, quality);
    } else {
        profile.WriteInt(Section, CorrectionBrushTarget::RetouchSizeKey, dimension);
    }
    DestroyWindowNow();
}

void CDlgAdoucir::StartBrush()
{
    if (CurrentToolId == tool::VisualCorrection)
        return;
    // Starting the brush shows the stored values; what the user has just set wins over them.
    const int32_t typedDimension = dimension;
    const int32_t typedQuality = quality;
    SetCurrentTool(view_, nullptr, tool::VisualCorrection, true);
    if (CorrectionBrushTarget* brush = Brush())
        brush->OpenSettings(view_, mode);
    dimension = typedDimension;
    quality = typedQuality;
    // Only the quality is handed over here; the callers that change the size follow with
    // GiveDimension.
    if (CorrectionBrushTarget* brush = Brush(); brush && mode != 0)
        brush->quality = quality;
}

void CDlgAdoucir::GiveDimension(int32_t value)
{
    CorrectionBrushTarget* brush = Brush();
    if (!brush)
        return;
    if (mode != 0) {
        // Only the brush's value is raised to 3; the member keeps what was typed, so 12 can be
        // typed by way of 1.
        brush->dimension = std::max(3, value);
        return;
    }
    const int32_t half = value <= 0 ? 1 : value;
    std::unique_ptr<plat::gdi::DC> dc = view_ ? view_->CreateClientDC() : nullptr;
    // Drawn with the old size before the size changes, and again at the end with the new one.
    brush->DrawBrushOutline(view_, dc.get());
    // A half size of 5 around (100, 80) gives a rectangle from (95, 75) to (105, 85). The brush
    // image is made after both are set.
    brush->halfSize = {half, half};
    // Around the present centre as it is, even where it reaches past the picture.
    brush->sourceRect = {brush->sourceCentre.x - half, brush->sourceCentre.y - half,
                         brush->sourceCentre.x + half, brush->sourceCentre.y + half};
    brush->CreateBrushImage();
    brush->DrawBrushOutline(view_, dc.get());
}

void CDlgAdoucir::OnDimensionChanged()
{
    if (!UpdateData(true))
        return;
    StartBrush();
    GiveDimension(dimension);
    ShowValues();
}

void CDlgAdoucir::OnSpinStep(int delta)
{
    if (HasWindow() && !UpdateData(true))
        return;
    StartBrush();
    dimension += delta;
    // Here the member itself is held, so the field shows 3 when 4 is stepped by -2.
    if (mode != 0)
        dimension = std::max(3, dimension);
    GiveDimension(dimension);
    ShowValues();
}

// Runs when the slider is let go, so a drag gives the brush its final value and not those passed
// on the way.
void CDlgAdoucir::OnQualityReleased()
{
    if (HasWindow() && !UpdateData(true))
        return;
    StartBrush();
    if (CorrectionBrushTarget* brush = Brush())
        brush->quality = quality;
}

bool CDlgAdoucir::OnOK()
{
    StartBrush();
    return true;
}

void CDlgAdoucir::OnCancel()
{
    // Copied first, so the last call reads no member of this object after ReleaseImages.
    SView* view = view_;
    if (CorrectionBrushTarget* brush = Brush())
        brush->ReleaseImages();
    SetCurrentTool(view, nullptr, SelectionToolId, true);
}
