#include "fonts/CDLineSpecification.h"

#include "platform/ui/DataExchange.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

CDLineSpecification::CDLineSpecification(QWidget* parent)
    : ShadedDialog(IDD, "Spécification sur le texte", 297, 174, 8, 3, parent)
{
}

void CDLineSpecification::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    const struct {
        const char* group;
        struct {
            const char* label;
            int id;
        } rows[2];
    } groups[] = {
        {"Mesure", {{"Hauteur :", IDC_HEIGHT}, {"Longueur :", IDC_LENGTH}}},
        {"Condensation", {{"Horizontale :", IDC_CONDENSE_H}, {"Verticale :", IDC_CONDENSE_V}}},
        {"", {{"Italique :", IDC_ITALIC}, {"Espacement :", IDC_LETTER_SPACING}}},
        {"Espacement de ligne",
         {{"Espacement:", IDC_LINE_SPACING}, {"Espacement% :", IDC_LINE_SPACING_PERCENT}}},
        {"Police", {{"", IDC_FONT_KIND}, {"", IDC_FONT_NAME}}},
    };
    for (const auto& entry : groups) {
        QGroupBox* group = MakeGroup(entry.group);
        auto* grid = new QGridLayout(group);
        int row = 0;
        for (const auto& field : entry.rows) {
            grid->addWidget(MakeLabel(field.label), row, 0);
            QLineEdit* edit = MakeEdit(field.id);
            edit->setReadOnly(field.id == IDC_FONT_KIND || field.id == IDC_FONT_NAME);
            grid->addWidget(edit, row, 1);
            ++row;
        }
        layout->addWidget(group);
    }
    layout->addLayout(MakeOkCancel());
}

void CDLineSpecification::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_CONDENSE_H, condenseH, 0.1, 99999.0);
    dx.Text(IDC_CONDENSE_V, condenseV, 0.1, 99999.0);
    dx.Text(IDC_LETTER_SPACING, letterSpacing);
    dx.Text(IDC_FONT_NAME, fontName);
    dx.Text(IDC_HEIGHT, height, 0.01, 999999.0);
    dx.Text(IDC_ITALIC, italic, -60.0, 60.0);
    dx.Text(IDC_LENGTH, length, 0.1, 99999.0);
    dx.Text(IDC_FONT_KIND, fontKind);
    dx.Text(IDC_LINE_SPACING, lineSpacing);
    dx.Text(IDC_LINE_SPACING_PERCENT, lineSpacingPercent);
}
