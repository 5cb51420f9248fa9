#include "dialogs/CDlgPictureEffect.h"

#include "platform/ui/DataExchange.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Room for the longest labels at the smallest size.
constexpr int DialogWidth = 180;
constexpr int RowHeight = 16;

} // namespace

CDlgPictureEffect::CDlgPictureEffect(std::string caption, std::vector<Field> fields, QWidget* parent)
    : Dialog(IDD, std::move(caption), DialogWidth, 30 + RowHeight * static_cast<int>(fields.size()), parent),
      fields_(std::move(fields))
{
}

void CDlgPictureEffect::BuildControls()
{
    auto* layout = new QVBoxLayout(Content());
    auto* form = new QFormLayout;
    for (std::size_t k = 0; k < fields_.size(); ++k) {
        const Field& field = fields_[k];
        QLineEdit* edit = MakeEdit(FirstEditId + static_cast<int>(k), 12);
        edit->setToolTip(
            QString::fromStdString(std::to_string(field.lower) + " .. " + std::to_string(field.upper)));
        form->addRow(MakeLabel(field.label), edit);
    }
    layout->addLayout(form);
    layout->addLayout(MakeOkCancel());
}

void CDlgPictureEffect::DoDataExchange(plat::ui::DataExchange& dx)
{
    for (std::size_t k = 0; k < fields_.size(); ++k)
        dx.Text(FirstEditId + static_cast<int>(k), fields_[k].value, fields_[k].lower, fields_[k].upper);
}
