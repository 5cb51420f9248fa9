#include "dialogs/CFiltreBitmap.h"

#include "dialogs/PreviewArea.h"
#include "elements/EBitmap.h"
#include "elements/EPicture.h"
#include "platform/imaging/BitmapQt.h"
#include "platform/imaging/ColourAdjust.h"
#include "platform/ui/DataExchange.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainterPath>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

namespace imaging = plat::imaging;

struct ValueRow {
    const char* title;
    int titleId;
    int lower, upper, start;
    double scale;   // value = position / scale
    double neutral; // the value that changes nothing
};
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
    FreeImages();
    if (imaging::CopyBitmap(base_, picture) != imaging::status::Success ||
        imaging::CopyBitmap(preview_, picture) != imaging::status::Success) {
        FreeImages();
        return;
    }
    if (regions)
        CollectGroupPolygons(
            *regions, [](IPoint p) { return p; }, regionPoints_, regionCounts_, false);
}

void CFiltreBitmap::ApplyToImage(imaging::Bitmap& bitmap)
{
    DropRegions();
    if (bitmap.allocated)
        ApplyAdjustments(bitmap);
}

void CFiltreBitmap::ApplyAdjustments(imaging::Bitmap& bitmap) const
{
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
    if (!base_.allocated)
        return;
    if (imaging::CopyBitmap(preview_, base_) != imaging::status::Success) {
        imaging::FreeBitmap(preview_);
        return;
    }
    ApplyAdjustments(preview_);
}

void CFiltreBitmap::DropRegions()
{
    regionPoints_.clear();
    regionCounts_.clear();
}

void CFiltreBitmap::FreeImages()
{
    DropRegions();
    imaging::FreeBitmap(base_);
    imaging::FreeBitmap(preview_);
}

bool CFiltreBitmap::OnInitDialog()
{
    for (int i = 0; i < ValueCount; ++i) {
        values_[i] = Rows[i].start / Rows[i].scale;
        active_[i] = false;
    }
    zoom_ = 0;
    centre_ = {};
    keepPreview_ = false;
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
    if (next != values_[value]) {
        values_[value] = next;
        active_[value] = true;
        Repaint();
    }
    RefreshEdits();
}

void CFiltreBitmap::OnEditDone(Value value)
{
    const double old = values_[value];
    double next = old;
    {
        plat::ui::DataExchange dx(*this, true);
        dx.Text(EditIds[value], next);
        if (dx.Failed())
            return;
    }
    const double neutral = Rows[value].neutral;
    if (old == neutral && next == neutral) {
        active_[value] = false;
        return;
    }
    values_[value] = next;
    active_[value] = true;
    if (auto* slider = Item<QSlider>(SliderIds[value])) {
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
    keepPreview_ = false;
    zoom_ = 0;
    centre_ = {};
    Repaint();
}

void CFiltreBitmap::OnPreviewLeftClick(plat::Point point)
{
    if (!preview_.allocated || point.x < previewRect_.left || point.x >= previewRect_.right ||
        point.y < previewRect_.top || point.y >= previewRect_.bottom)
        return;
    if (zoom_ == 0) {
        centre_ = {static_cast<int32_t>(int64_t{point.x - previewRect_.left} * preview_.width /
                                        previewRect_.Width()),
                   static_cast<int32_t>(int64_t{point.y - previewRect_.top} * preview_.height /
                                        previewRect_.Height())};
    }
    zoom_ = std::min(zoom_ + 1, 2);
    keepPreview_ = true;
    Repaint();
}

void CFiltreBitmap::OnPreviewRightClick()
{
    zoom_ = std::max(zoom_ - 1, 0);
    keepPreview_ = true;
    Repaint();
}

plat::Rect CFiltreBitmap::SourceRect() const
{
    const int32_t w = preview_.width, h = preview_.height;
    if (zoom_ == 0)
        return {0, 0, w, h};
    const int32_t divisor = zoom_ == 1 ? 4 : 8;
    return {centre_.x - w / divisor, centre_.y - h / divisor, centre_.x + w / divisor,
            centre_.y + h / divisor};
}

void CFiltreBitmap::FitPreview()
{
    const QWidget* area = GetDlgItem(IDC_PREVIEW);
    previewRect_ = {};
    if (!area || !preview_.allocated)
        return;
    const int areaWidth = std::max(area->width(), area->minimumWidth());
    const int areaHeight = std::max(area->height(), area->minimumHeight());
    previewRect_ = FitPictureInArea({0, 0, areaWidth, areaHeight}, preview_.width, preview_.height);
}

void CFiltreBitmap::Repaint()
{
    if (QWidget* area = GetDlgItem(IDC_PREVIEW))
        area->update();
}

void CFiltreBitmap::PaintPreview(QPainter& painter)
{
    const QWidget* area = GetDlgItem(IDC_PREVIEW);
    if (area) {
        // Sunken frame.
        const QRect box = area->rect().adjusted(0, 0, -1, -1);
        painter.setPen(area->palette().dark().color());
        painter.drawLine(box.topLeft(), box.topRight());
        painter.drawLine(box.topLeft(), box.bottomLeft());
        painter.setPen(area->palette().light().color());
        painter.drawLine(box.bottomLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomRight());
    }
    if (!keepPreview_)
        RebuildPreview();
    if (!preview_.allocated || previewRect_.Width() <= 0 || previewRect_.Height() <= 0)
        return;
    const plat::Rect source = SourceRect();
    const QRect target(previewRect_.left, previewRect_.top, previewRect_.Width(), previewRect_.Height());
    painter.save();
    if (!regionCounts_.empty() && source.Width() > 0 && source.Height() > 0) {
        // The outlines are in picture pixels: mapped through the shown part onto the preview.
        const double sx = static_cast<double>(target.width()) / source.Width();
        const double sy = static_cast<double>(target.height()) / source.Height();
        QPainterPath clip;
        clip.setFillRule(Qt::OddEvenFill);
        std::size_t next = 0;
        for (const int32_t count : regionCounts_) {
            QPolygonF polygon;
            for (int32_t i = 0; i < count && next < regionPoints_.size(); ++i, ++next) {
                const IPoint& p = regionPoints_[next];
                polygon << QPointF(target.left() + (p.x - source.left) * sx,
                                   target.top() + (p.y - source.top) * sy);
            }
            clip.addPolygon(polygon);
        }
        painter.setClipPath(clip);
    }
    painter.drawImage(target, imaging::ToQImage(preview_),
                      QRect(source.left, source.top, source.Width(), source.Height()));
    painter.restore();
}
