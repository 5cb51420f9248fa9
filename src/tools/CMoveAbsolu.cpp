/*
 * Asks for a point as two numbers: the constructor's starting values are shown in the two edits,
 * and DoDataExchange carries what is typed back into x and y, from where GetPoint hands them out.
 */
#include "tools/CMoveAbsolu.h"

#include "platform/ui/DataExchange.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

CMoveAbsolu::CMoveAbsolu(QWidget* parent, double initialX, double initialY)
    : Dialog(IDD, "Déplacer au point", 91, 61, parent), x(initialX), y(initialY)
{
}

void CMoveAbsolu::BuildControls()
{
    auto* grid = new QGridLayout(Content());
    grid->addWidget(MakeLabel("X:", IDC_LABEL_X), 0, 0);
    grid->addWidget(MakeEdit(IDC_X), 0, 1);
    grid->addWidget(MakeLabel("Y:", IDC_LABEL_Y), 1, 0);
    grid->addWidget(MakeEdit(IDC_Y), 1, 1);
    grid->addLayout(MakeOkCancel("Accepter", "Annuler"), 2, 0, 1, 2);
}

void CMoveAbsolu::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_X, x);
    dx.Text(IDC_Y, y);
}
