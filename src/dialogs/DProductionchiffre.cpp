/*
 * Builds the form for a numbered series and moves its values between the controls and the public
 * fields. The two methods meet only through the control ids: BuildControls creates a control under
 * an id and DoDataExchange ties that id to a field, so a new value needs a line in both. No number
 * is produced here; the fields are all the dialog hands over.
 */
#include "dialogs/DProductionchiffre.h"

#include "platform/ui/DataExchange.h"

#include <limits>

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

DProductionchiffre::DProductionchiffre(QWidget* parent)
    : ShadedDialog(IDD, "Production de chiffre", 220, 170, 8, 3, parent)
{
}

void DProductionchiffre::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();

    QGroupBox* counter = MakeGroup("Compteur");
    auto* counterGrid = new QGridLayout(counter);
    // The single label spans columns 1 and 2, above the two numbers; the words sit outside them in
    // columns 0 and 3, in the order the finished text is read.
    counterGrid->addWidget(MakeLabel("Debut               Fin"), 0, 1, 1, 2);
    counterGrid->addWidget(MakeEdit(IDC_START_WORD), 1, 0);
    counterGrid->addWidget(MakeEdit(IDC_START), 1, 1);
    counterGrid->addWidget(MakeEdit(IDC_END), 1, 2);
    counterGrid->addWidget(MakeEdit(IDC_END_WORD), 1, 3);
    counterGrid->addWidget(MakeLabel("Step:"), 2, 0);
    counterGrid->addWidget(MakeEdit(IDC_STEP), 2, 1);
    layout->addWidget(counter);

    auto* row = new QHBoxLayout;
    QGroupBox* spacing = MakeGroup("Espacement entre les numéros");
    auto* spacingGrid = new QGridLayout(spacing);
    spacingGrid->addWidget(MakeLabel("\u2194", IDC_HORIZONTAL_PICTURE), 0, 0);
    spacingGrid->addWidget(MakeEdit(IDC_HORIZONTAL), 0, 1);
    spacingGrid->addWidget(MakeLabel("\u2195", IDC_VERTICAL_PICTURE), 1, 0);
    spacingGrid->addWidget(MakeEdit(IDC_VERTICAL), 1, 1);
    row->addWidget(spacing);
    QGroupBox* height = MakeGroup("Hauteur Caractère ");
    (new QHBoxLayout(height))->addWidget(MakeEdit(IDC_HEIGHT));
    row->addWidget(height);
    layout->addLayout(row);

    auto* checks = new QHBoxLayout;
    checks->addWidget(MakeCheck(IDC_BORDER, "Bordure"));
    checks->addWidget(MakeCheck(IDC_PRINT, "Imprimer directement"));
    layout->addLayout(checks);
    layout->addWidget(MakeLabel("Exemple :    AEWQ 345  IKEH", IDC_EXAMPLE));
    layout->addLayout(MakeOkCancel());
}

// The same list serves both directions, showing the fields and reading them back. The step is the
// one text with an explicit range, and its default of 0 lies below it, so a value of at least 1
// has to be set or typed.
void DProductionchiffre::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_START, startNumber);
    dx.Text(IDC_END, endNumber);
    dx.Text(IDC_START_WORD, startWord);
    dx.Text(IDC_END_WORD, endWord);
    dx.Text(IDC_HORIZONTAL, horizontalSpacing);
    dx.Text(IDC_VERTICAL, verticalSpacing);
    dx.Text(IDC_HEIGHT, characterHeight);
    // A step below 1 would never reach the last number.
    dx.Text(IDC_STEP, step, 1, std::numeric_limits<int32_t>::max());
    dx.Check(IDC_BORDER, border);
    dx.Check(IDC_PRINT, printDirectly);
}
