/*
 * Builds a dialog for two coordinates and a choice between absolute and relative movement, and
 * exchanges them with its members. A caller tells the two choices apart by testing the mode for 0.
 */
#include "dialogs/MoveText.h"

#include "platform/ui/DataExchange.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

MoveText::MoveText(QWidget* parent) : ShadedDialog(IDD, "Déplacer le texte", 150, 90, 8, 3, parent) {}

void MoveText::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    auto* grid = new QGridLayout;
    grid->addWidget(MakeLabel("X:"), 0, 0);
    grid->addWidget(MakeEdit(IDC_X), 0, 1);
    grid->addWidget(MakeLabel("Y:"), 1, 0);
    grid->addWidget(MakeEdit(IDC_Y), 1, 1);
    layout->addLayout(grid);
    QGroupBox* frame = MakeGroup("");
    // Adding both options to the frame's layout makes them siblings, which Qt radio buttons treat
    // as exclusive by default.
    auto* options = new QHBoxLayout(frame);
    options->addWidget(MakeRadio(IDC_ABSOLUTE, "Absolue", true));
    options->addWidget(MakeRadio(IDC_RELATIVE, "Relative "));
    layout->addWidget(frame);
    layout->addLayout(MakeOkCancel());
}

void MoveText::DoDataExchange(plat::ui::DataExchange& dx)
{
    // Neither coordinate is given limits here, so negative values are not ruled out by this
    // exchange.
    dx.Text(IDC_X, x);
    dx.Text(IDC_Y, y);
    // Only "Relative " is in the exchange: its index is 0, and "Absolue" reads as none.
    dx.Radio({IDC_RELATIVE}, mode);
}
