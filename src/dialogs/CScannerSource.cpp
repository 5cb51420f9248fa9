/*
 * Offers the source names in a combo box whose row numbers serve as `chosen`, both when the dialog
 * opens and when it is accepted.
 */
#include "dialogs/CScannerSource.h"

#include <QComboBox>
#include <QVBoxLayout>

CScannerSource::CScannerSource(std::vector<std::string> sources, int chosen, QWidget* parent)
    : Dialog(IDD, "Sélection du numérisateur", 200, 60, parent), chosen(chosen), sources_(std::move(sources))
{
}

void CScannerSource::BuildControls()
{
    auto* column = new QVBoxLayout(Content());
    QComboBox* list = MakeCombo(IDC_SOURCES);
    for (const std::string& source : sources_)
        list->addItem(QString::fromStdString(source));
    column->addWidget(list);
    column->addLayout(MakeOkCancel());
}

bool CScannerSource::OnInitDialog()
{
    if (!Dialog::OnInitDialog())
        return false;
    // An index outside the list, such as 0 with no sources, leaves the combo box as it is.
    if (auto* list = Item<QComboBox>(IDC_SOURCES); list && chosen >= 0 && chosen < list->count())
        list->setCurrentIndex(chosen);
    return true;
}

bool CScannerSource::OnOK()
{
    // An empty combo box has index -1, and `chosen` then keeps its earlier value.
    if (auto* list = Item<QComboBox>(IDC_SOURCES); list && list->currentIndex() >= 0)
        chosen = list->currentIndex();
    return Dialog::OnOK();
}
