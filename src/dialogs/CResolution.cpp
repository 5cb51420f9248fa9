/*
 * Asks for a single whole number in an edit field, with three usual values written beneath it as a
 * reminder.
 */
#include "dialogs/CResolution.h"

#include "platform/ui/DataExchange.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

CResolution::CResolution(QWidget* parent) : ShadedDialog(IDD, "Résolution", 186, 87, 8, 3, parent) {}

void CResolution::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(MakeLabel("Résolution :"));
    row->addWidget(MakeEdit(IDC_RESOLUTION));
    row->addStretch(1);
    layout->addLayout(row);
    layout->addWidget(MakeLabel("Basse = 75    Moyenne = 125    Haute = 300"), 0, Qt::AlignHCenter);
    layout->addLayout(MakeOkCancel());
}

void CResolution::DoDataExchange(plat::ui::DataExchange& dx)
{
    // The bounds passed with the field, 50 and 600, take in the three values the label suggests:
    // 75, 125 and 300.
    dx.Text(IDC_RESOLUTION, resolution, 50, 600);
}
