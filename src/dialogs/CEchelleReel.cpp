/*
 * Lays out two width fields and ties them to finalWidth and selectionWidth through the data
 * exchange; no object is rescaled here, and the ratio is left to whoever reads the two members
 * afterwards.
 */
#include "dialogs/CEchelleReel.h"

#include "platform/ui/DataExchange.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

CEchelleReel::CEchelleReel(QWidget* parent) : ShadedDialog(IDD, "Échelle réelle", 170, 80, 8, 3, parent) {}

void CEchelleReel::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    layout->addWidget(MakeLabel("Réechelle tous les objets selon le ratio demandé", IDC_NOTE));
    auto* grid = new QGridLayout;
    grid->addWidget(MakeLabel("Largeur finale :"), 0, 0);
    grid->addWidget(MakeEdit(IDC_FINAL_WIDTH), 0, 1);
    grid->addWidget(MakeLabel("Largeur de la sélection :"), 1, 0);
    grid->addWidget(MakeEdit(IDC_SELECTION_WIDTH), 1, 1);
    // Disabled so that the user can't alter the width the ratio is divided by.
    EnableItem(IDC_SELECTION_WIDTH, false);
    layout->addLayout(grid);
    layout->addLayout(MakeOkCancel());
}

void CEchelleReel::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_FINAL_WIDTH, finalWidth);
    dx.Text(IDC_SELECTION_WIDTH, selectionWidth);
}
