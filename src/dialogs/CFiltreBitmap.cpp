/*
 * Keeps one value and one active flag for each of four adjustments and runs the active ones over a
 * bitmap in a fixed order. A slider move or a finished edit stores the value, sets its flag and
 * asks for a repaint; the repaint hands ApplyAdjustments to preview_ as a callback. ApplyToImage
 * runs the same chain on the caller's picture, so preview and result rest on the same values. OnOK
 * leaves values and flags in place for that call, while the next OnInitDialog sets them back.
 */
#include "dialogs/CFiltreBitmap.h"

#include "dialogs/PreviewArea.h"
#include "elements/EBitmap.h"
#include "elements/EPicture.h"
#include "platform/imaging/ColourAdjust.h"
#include "platform/ui/DataExchange.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

namespace imaging = plat::imaging;

// Rows, SliderIds, EditIds, PercentIds, values_ and active_ are all indexed by the same Value
// number, so their order must stay that of the enum.
struct ValueRow {
    const char* title;
    int titleId;
    int lower, upper, start;
    double scale;   // value = position / scale
    double neutral; // the value that changes nothing
};
// Each start position divides to the neutral value: 100 / 100.0 = 1.0 for the gamma, 0 / 10.0 =
// 0.0 for the others. The saturation's range of -1000 to 1000 thus means -100.0 to 100.0, the
// gamma's 0.0 to 10.0.
constexpr ValueRow Rows[CFiltreBitmap::ValueCount] = {
    {"     -        Saturation         +", 3646, -1000, 1000, 0, 10.0, 0.0},
    {"     -          Gamma           +", 3647, 0, 1000, 100, 100.0, 1.0},
    {"     -         Contraste         +", 3648, -1000, 1000, 0, 10.0, 0.0},
    {"    -           Brillance        +", 3649, -1000, 1000, 0, 10.0, 0.0},
};
constexpr int PercentIds[] = {3651, 3652, 3653, 3654};

// The kit's whole-number setting of a value: tenths of a percent, or hundredths of the gamma.
// Rounded, so that a value read from a slider position gives that position back.
int32_t KitSetting(double value, double scale)
{
    // Without rounding, 0.29 * 100.0 falls just below 29 and the cast would cut it to 28. The
    // clamp comes before the cast because converting a double outside the int32_t range is
    // undefined.
    return static_cast<int32_t>(std::clamp(std::round(value * scale), -1e9, 1e9));
}

} // namespace

CFiltreBitmap::CFiltreBitmap(QWidget* parent)
    : ShadedDialog(IDD, "Configuration de couleur", 379, 189, 12, 3, parent)
{
    OnCommand(IDC_RESET, [this] { OnReset(); });
}

void CFiltreBitmap::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    auto* top = new QHBoxLayout;
    auto* grid = new QGridLayout;
    for (int i = 0; i < ValueCount; ++i) {
        grid->addWidget(MakeLabel(Rows[i].title, Rows[i].titleId), i * 2, 0);
        QSlider* slider = MakeSlider(SliderIds[i]);
        slider->setRange(Rows[i].lower, Rows[i].upper);
        slider->setValue(Rows[i].start);
        grid->addWidget(slider, i * 2 + 1, 0);
        QLineEdit* edit = MakeEdit(EditIds[i]);
        edit->setMaximumWidth(UnitsX(40));
        grid->addWidget(edit, i * 2 + 1, 1);
        grid->addWidget(MakeLabel("%", PercentIds[i]), i * 2 + 1, 2);
        const auto value = static_cast<Value>(i);
        // Connected after the range and the start position are set, so building the controls does
        // not run the handler.
        QObject::connect(slider, &QSlider::valueChanged, slider, [this, value] { OnSliderMoved(value); });
        QObject::connect(edit, &QLineEdit::editingFinished, edit, [this, value] { OnEditDone(value); });
    }
    top->addLayout(grid);

    auto* area = new PreviewArea;
    area->setMinimumSize(UnitsX(200), UnitsY(150));
    area->paint = [this](QPainter& painter) { PaintPreview(painter); };
    area->leftDown = [this](plat::Point point) { OnPreviewLeftClick(point); };
    area->rightDown = [this](plat::Point) { OnPreviewRightClick(); };
    AddControl(IDC_PREVIEW, area);
    top->addWidget(area, 1);
    layout->addLayout(top, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeButton(IDC_RESET, "&Réinitialiser"));
    buttons->addStretch(1);
    buttons->addWidget(MakeButton(IDOK, "&Appliquer", true));
    buttons->addWidget(MakeButton(IDCANCEL, "&Quitter"));
    layout->addLayout(buttons);
}

void CFiltreBitmap::DoDataExchange(plat::ui::DataExchange& dx)
{
    // The edits are read one at a time as they lose the focus; here they are only shown.
    if (dx.Saving())
        return;
    for (int i = 0; i < ValueCount; ++i)
        dx.Text(EditIds[i], values_[i]);
}

void CFiltreBitmap::SetImage(const imaging::Bitmap& picture, EPicture* regions)
{
    // The old outlines and pictures go first, so that outlines of an earlier picture cannot stay
    // behind when SetPicture fails.
    FreeImages();
    if (!preview_.SetPicture(picture))
        return;
    if (regions)
        CollectGroupPolygons(
            *regions, [](IPoint p) { return p; }, regionPoints_, regionCounts_, false);
}

void CFiltreBitmap::ApplyToImage(imaging::Bitmap& bitmap)
{
    // The outlines go even when the bitmap is not allocated and nothing is applied.
    DropRegions();
    if (bitmap.allocated)
        ApplyAdjustments(bitmap);
}

void CFiltreBitmap::ApplyAdjustments(imaging::Bitmap& bitmap) const
{
    // Each step works on the result of the one before, so the order is part of the outcome. An
    // inactive step is skipped, not run with a neutral setting. The scales repeat those of Rows
    // and must change with them: a contrast of 12.5 becomes 125, a gamma of 1.5 becomes 150.
    if (active_[Saturation])
        imaging::ChangeSaturation(bitmap, KitSetting(values_[Saturation], 10.0));
    if (active_[Gamma])
        imaging::GammaCorrect(bitmap, KitSetting(values_[Gamma], 100.0));
    if (active_[Contrast])
        imaging::ChangeContrast(bitmap, KitSetting(values_[Contrast], 10.0));
    if (active_[Brightness])
        imaging::ChangeIntensity(bitmap, KitSetting(values_[Brightness], 10.0));
}

void CFiltreBitmap::RebuildPreview()
{
    // Works from values_ and active_ as they stand; the controls are not read here.
    preview_.Rebuild([this](imaging::Bitmap& picture) { ApplyAdjustments(picture); });
}

void CFiltreBitmap::DropRegions()
{
    regionPoints_.clear();
    regionCounts_.clear();
}

void CFiltreBitmap::FreeImages()
{
    DropRegions();
    preview_.Free();
}

bool CFiltreBitmap::OnInitDialog()
{
    // Each opening begins with the start values and nothing active, so the adjustments of an
    // earlier run do not carry over.
    for (int i = 0; i < ValueCount; ++i) {
        values_[i] = Rows[i].start / Rows[i].scale;
        active_[i] = false;
    }
    preview_.ResetZoom();
    if (!ShadedDialog::OnInitDialog())
        return false;
    for (int i = 0; i < ValueCount; ++i) {
        if (auto* slider = Item<QSlider>(SliderIds[i])) {
            const QSignalBlocker quiet(slider);
            slider->setRange(Rows[i].lower, Rows[i].upper);
            slider->setValue(Rows[i].start);
        }
    }
    FitPreview();
    RefreshEdits();
    return true;
}

bool CFiltreBitmap::OnOK()
{
    // The preview's pictures are not freed here, unlike in OnCancel.
    DropRegions();
    EndDialog(IDOK);
    return true;
}

void CFiltreBitmap::OnCancel()
{
    FreeImages();
    ShadedDialog::OnCancel();
}

void CFiltreBitmap::RefreshEdits()
{
    UpdateData(false);
}

void CFiltreBitmap::OnSliderMoved(Value value)
{
    const auto* slider = Item<QSlider>(SliderIds[value]);
    if (!slider)
        return;
    const double next = slider->value() / Rows[value].scale;
    // A flag set here stays set when the slider returns to neutral: moving the saturation to 125
    // gives 12.5, and moving it back to 0 gives 0.0, still active.
    if (next != values_[value]) {
        values_[value] = next;
        active_[value] = true;
        Repaint();
    }
    RefreshEdits();
}

void CFiltreBitmap::OnEditDone(Value value)
{
    // Only this value's edit is read. When the text cannot be read as a number, the stored value,
    // its flag and the slider stay as they were.
    const double old = values_[value];
    double next = old;
    {
        plat::ui::DataExchange dx(*this, true);
        dx.Text(EditIds[value], next);
        if (dx.Failed())
            return;
    }
    const double neutral = Rows[value].neutral;
    // Merely passing through an untouched edit must not activate its value. Going from 2.0 to 1.0
    // in the gamma does not end here, since the old value was not neutral.
    if (old == neutral && next == neutral) {
        active_[value] = false;
        return;
    }
    values_[value] = next;
    active_[value] = true;
    if (auto* slider = Item<QSlider>(SliderIds[value])) {
        // A typed value may lie outside the slider's range: 150 for the saturation asks for
        // position 1500 and the slider stops at 1000. With its signal let through, OnSliderMoved
        // would replace the typed 150.0 by 100.0.
        const QSignalBlocker quiet(slider);
        slider->setValue(KitSetting(next, Rows[value].scale));
    }
    Repaint();
}

void CFiltreBitmap::OnReset()
{
    for (int i = 0; i < ValueCount; ++i) {
        if (auto* slider = Item<QSlider>(SliderIds[i])) {
            const QSignalBlocker quiet(slider);
            slider->setValue(Rows[i].start);
        }
        values_[i] = Rows[i].start / Rows[i].scale;
        active_[i] = false;
    }
    RefreshEdits();
    preview_.ResetZoom();
    Repaint();
}

void CFiltreBitmap::OnPreviewLeftClick(plat::Point point)
{
    if (preview_.ZoomIn(point))
        Repaint();
}

void CFiltreBitmap::OnPreviewRightClick()
{
    if (preview_.ZoomOut())
        Repaint();
}

void CFiltreBitmap::FitPreview()
{
    const QWidget* area = GetDlgItem(IDC_PREVIEW);
    if (!area)
        return;
    // Before the first layout a Qt widget may still have a small default size, so the minimum size
    // serves as the lower bound.
    preview_.Fit({0, 0, std::max(area->width(), area->minimumWidth()),
                  std::max(area->height(), area->minimumHeight())});
}

void CFiltreBitmap::Repaint()
{
    // update() only schedules the painting; PaintPreview runs later, and several changes in a row
    // can share one paint.
    if (QWidget* area = GetDlgItem(IDC_PREVIEW))
        area->update();
}

void CFiltreBitmap::PaintPreview(QPainter& painter)
{
    if (const QWidget* area = GetDlgItem(IDC_PREVIEW))
        preview_.PaintOn(
            painter, *area, [this](imaging::Bitmap& picture) { ApplyAdjustments(picture); }, regionPoints_,
            regionCounts_);
}
