/*
 * Fills a small form with four texts for an exported picture and hides the rows that the format
 * code rules out. SetTexts stores the texts in members, OnInitDialog hides rows and then copies
 * the members into the fields, and GetTexts hands the members out. SetTexts therefore has to come
 * before the dialog opens.
 */
#include "dialogs/CDlgInfoImage.h"

#include "platform/ui/DataExchange.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {
constexpr int32_t JpgCode = 1;
constexpr int32_t TifCode = 4;
} // namespace

// A code outside the range lands on its nearest end: 7 becomes 4 and is treated as a TIF, -2
// becomes 0 and shows every field.
CDlgInfoImage::CDlgInfoImage(int32_t formatCode, QWidget* parent)
    : ShadedDialog(IDD, "Information pour l'image", 260, 150, 8, 3, parent),
      formatCode_(std::clamp(formatCode, 0, 4))
{
}

void CDlgInfoImage::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    auto* grid = new QGridLayout;
    const std::pair<int, const char*> fields[] = {{IDC_TITLE, "Titre :"},
                                                  {IDC_AUTHOR, "Auteur :"},
                                                  {IDC_DESCRIPTION, "Description :"},
                                                  {IDC_COPYRIGHT, "Droits d'auteur :"}};
    int row = 0;
    // The row number is also the index into labels_, so the order of this table fixes the indices
    // that OnInitDialog passes to hide.
    for (const auto& [id, text] : fields) {
        labels_[row] = MakeLabel(text);
        grid->addWidget(labels_[row], row, 0);
        grid->addWidget(MakeEdit(id, TextLimit), row, 1);
        ++row;
    }
    layout->addLayout(grid);
    layout->addLayout(MakeOkCancel());
}

bool CDlgInfoImage::OnInitDialog()
{
    const bool result = ShadedDialog::OnInitDialog();
    // Row order of the labels: title, author, description, copyright.
    const auto hide = [this](int id, int labelIndex) {
        EnableItem(id, false);
        GetDlgItem(id)->hide();
        labels_[labelIndex]->hide();
    };
    if (formatCode_ == JpgCode) {
        hide(IDC_TITLE, 0);
        hide(IDC_AUTHOR, 1);
        hide(IDC_COPYRIGHT, 3);
    } else if (formatCode_ == TifCode) {
        hide(IDC_TITLE, 0);
    }
    UpdateData(false);
    return result;
}

void CDlgInfoImage::DoDataExchange(plat::ui::DataExchange& dx)
{
    // Hidden fields are exchanged too, because hiding leaves their controls in place.
    dx.Text(IDC_TITLE, title_, TextLimit);
    dx.Text(IDC_AUTHOR, author_, TextLimit);
    dx.Text(IDC_DESCRIPTION, description_, TextLimit);
    dx.Text(IDC_COPYRIGHT, copyright_, TextLimit);
}

void CDlgInfoImage::SetTexts(const std::string& author, const std::string& copyright,
                             const std::string& description, const std::string& title)
{
    author_ = author;
    copyright_ = copyright;
    description_ = description;
    title_ = title;
}

// The order differs from the rows on screen, and since all four are strings, a swapped argument
// still compiles.
void CDlgInfoImage::GetTexts(std::string& author, std::string& copyright, std::string& description,
                             std::string& title) const
{
    author = author_;
    copyright = copyright_;
    description = description_;
    title = title_;
}
