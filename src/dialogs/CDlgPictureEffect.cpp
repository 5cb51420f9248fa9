#include "dialogs/CDlgPictureEffect.h"

#include "dialogs/PreviewArea.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/WaitCursor.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include <charconv>

namespace {

// Room for the longest labels at the smallest size.
constexpr int DialogWidth = 180;
constexpr int RowHeight = 16;
// The preview beside the values.
constexpr int PreviewWidth = 160;
constexpr int PreviewHeight = 120;

// A whole number in the range, or nothing.
bool ParseInRange(const std::string& text, int32_t lower, int32_t upper, int32_t& value)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && *begin == ' ')
        ++begin;
    while (end > begin && end[-1] == ' ')
        --end;
    if (begin < end && *begin == '+')
        ++begin;
    int32_t parsed = 0;
    const auto [rest, error] = std::from_chars(begin, end, parsed);
    if (error != std::errc() || rest != end || begin == end || parsed < lower || parsed > upper)
        return false;
    value = parsed;
    return true;
}

} // namespace

CDlgPictureEffect::CDlgPictureEffect(std::string caption, std::vector<Field> fields, QWidget* parent)
    : Dialog(IDD, std::move(caption), DialogWidth, 30 + RowHeight * static_cast<int>(fields.size()), parent),
      fields_(std::move(fields))
{
}

CDlgPictureEffect::CDlgPictureEffect(std::string caption, std::vector<Field> fields,
                                     const plat::imaging::Bitmap& picture, Effect effect, QWidget* parent)
    : Dialog(IDD, std::move(caption), DialogWidth + PreviewWidth,
             std::max(30 + RowHeight * static_cast<int>(fields.size()), PreviewHeight + 30), parent),
      fields_(std::move(fields)), effect_(std::move(effect))
{
    preview_.SetPicture(picture);
}

void CDlgPictureEffect::BuildControls()
{
    auto* layout = new QVBoxLayout(Content());
    auto* top = new QHBoxLayout;
    auto* form = new QFormLayout;
    for (std::size_t k = 0; k < fields_.size(); ++k) {
        const Field& field = fields_[k];
        const int id = FirstEditId + static_cast<int>(k);
        QLineEdit* edit = MakeEdit(id, 12);
        edit->setToolTip(
            QString::fromStdString(std::to_string(field.lower) + " .. " + std::to_string(field.upper)));
        form->addRow(MakeLabel(field.label), edit);
        if (effect_)
            OnChange(id, [this] { OnValuesTyped(); });
    }
    top->addLayout(form);
    if (effect_) {
        auto* area = new PreviewArea;
        area->setMinimumSize(UnitsX(PreviewWidth), UnitsY(PreviewHeight));
        area->paint = [this](QPainter& painter) { PaintPreview(painter); };
        area->leftDown = [this](plat::Point point) { OnPreviewLeftClick(point); };
        area->rightDown = [this](plat::Point) { OnPreviewRightClick(); };
        AddControl(IDC_PREVIEW, area);
        top->addWidget(area, 1);
    }
    layout->addLayout(top, 1);
    layout->addLayout(MakeOkCancel());
}

bool CDlgPictureEffect::OnInitDialog()
{
    preview_.ResetZoom();
    previewValues_.clear();
    for (const Field& field : fields_)
        previewValues_.push_back(field.value);
    if (!Dialog::OnInitDialog())
        return false;
    RebuildPreview();
    return true;
}

void CDlgPictureEffect::DoDataExchange(plat::ui::DataExchange& dx)
{
    for (std::size_t k = 0; k < fields_.size(); ++k)
        dx.Text(FirstEditId + static_cast<int>(k), fields_[k].value, fields_[k].lower, fields_[k].upper);
}

void CDlgPictureEffect::OnValuesTyped()
{
    std::vector<int32_t> values(fields_.size());
    for (std::size_t k = 0; k < fields_.size(); ++k)
        if (!ParseInRange(GetDlgItemText(FirstEditId + static_cast<int>(k)), fields_[k].lower, fields_[k].upper,
                          values[k]))
            return;
    if (values == previewValues_)
        return;
    previewValues_ = std::move(values);
    RebuildPreview();
    Repaint();
}

void CDlgPictureEffect::RebuildPreview()
{
    if (!effect_ || !preview_.Base().allocated)
        return;
    plat::ui::WaitCursor wait;
    preview_.Rebuild([this](plat::imaging::Bitmap& picture) { effect_(picture, previewValues_); });
}

void CDlgPictureEffect::OnPreviewLeftClick(plat::Point point)
{
    if (preview_.ZoomIn(point))
        Repaint();
}

void CDlgPictureEffect::OnPreviewRightClick()
{
    if (preview_.ZoomOut())
        Repaint();
}

void CDlgPictureEffect::Repaint()
{
    if (QWidget* area = GetDlgItem(IDC_PREVIEW))
        area->update();
}

void CDlgPictureEffect::PaintPreview(QPainter& painter)
{
    QWidget* area = GetDlgItem(IDC_PREVIEW);
    if (!area)
        return;
    preview_.Fit({0, 0, area->width(), area->height()});
    preview_.PaintOn(painter, *area, [this](plat::imaging::Bitmap& picture) { effect_(picture, previewValues_); });
}
