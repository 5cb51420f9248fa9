#include "SDlgGetReal.h"

#include "platform/ui/DataExchange.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

SDlgGetReal::SDlgGetReal(const std::string& caption, double proposed, QWidget* parent)
    : ShadedDialog(IDD, caption, 140, 60, 8, 3, parent), value(proposed)
{
}

void SDlgGetReal::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    auto* grid = new QGridLayout;
    grid->addWidget(MakeLabel("Valeur :"), 0, 0);
    grid->addWidget(MakeEdit(IDC_VALUE), 0, 1);
    layout->addLayout(grid);
    layout->addLayout(MakeOkCancel());
}

void SDlgGetReal::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_VALUE, value);
}
