#include "dialogs/CDlgRegistre.h"

#include "platform/ui/DataExchange.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <string>

CDlgRegistre::CDlgRegistre(int32_t type, QWidget* parent)
    : Dialog(IDD, "Sélection du point de registre.", 160, 60, parent), markType(type)
{
}

void CDlgRegistre::BuildControls()
{
    auto* column = new QVBoxLayout(Content());
    auto* row = new QHBoxLayout;
    const int ids[] = {IDC_SHAPE1, IDC_SHAPE2, IDC_SHAPE3, IDC_SHAPE4, IDC_SHAPE5};
    for (int i = 0; i < 5; ++i)
        row->addWidget(MakeRadio(ids[i], std::to_string(i + 1), i == 0));
    column->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(MakeButton(IDOK, "Accepter", true));
    column->addLayout(buttons);
}

void CDlgRegistre::DoDataExchange(plat::ui::DataExchange& dx)
{
    // The buttons are numbered from 0; the mark types from 1.
    int index = markType - 1;
    dx.Radio({IDC_SHAPE1, IDC_SHAPE2, IDC_SHAPE3, IDC_SHAPE4, IDC_SHAPE5}, index);
    markType = index + 1;
}
