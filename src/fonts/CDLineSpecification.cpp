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
    const auto row = [this](QGridLayout* grid, int line, const char* caption, int id, const char* after) {
        grid->addWidget(MakeLabel(caption), line, 0);
        grid->addWidget(MakeEdit(id), line, 1);
        if (*after)
            grid->addWidget(MakeLabel(after), line, 2);
    };
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    QGroupBox* measure = MakeGroup("Mesure");
    auto* measureGrid = new QGridLayout(measure);
    row(measureGrid, 0, "Hauteur :", IDC_HEIGHT, "");
    row(measureGrid, 1, "Longueur :", IDC_LENGTH, "");
    left->addWidget(measure);
    QGroupBox* condense = MakeGroup("Condensation");
    auto* condenseGrid = new QGridLayout(condense);
    row(condenseGrid, 0, "Horizontale :", IDC_CONDENSE_X, "%");
    row(condenseGrid, 1, "Verticale :", IDC_CONDENSE_Y, "%");
    left->addWidget(condense);
    auto* others = new QGridLayout;
    row(others, 0, "Italique :", IDC_ITALIC, "o");
    row(others, 1, "Espacement :", IDC_LETTER_SPACING, "%");
    left->addLayout(others);
    columns->addLayout(left);

    auto* right = new QVBoxLayout;
    QGroupBox* lines = MakeGroup("Espacement de ligne");
    auto* linesGrid = new QGridLayout(lines);
    row(linesGrid, 0, "Espacement:", IDC_LINE_SPACING, "");
    row(linesGrid, 1, "Espacement% :", IDC_LINE_SPACING_PERCENT, "");
    right->addWidget(lines);
    QGroupBox* font = MakeGroup("Police");
    auto* fontColumn = new QVBoxLayout(font);
    for (int id : {IDC_FONT_KIND, IDC_FONT_NAME}) {
        QLineEdit* edit = MakeEdit(id);
        edit->setReadOnly(true);
        fontColumn->addWidget(edit);
    }
    right->addWidget(font);
    right->addStretch();
    columns->addLayout(right);
    layout->addLayout(columns);
    layout->addLayout(MakeOkCancel());

    OnChange(IDC_LINE_SPACING, [this] { Recompute(&CDLineSpecification::LineSpacingTyped); });
    OnChange(IDC_LINE_SPACING_PERCENT, [this] { Recompute(&CDLineSpecification::PercentTyped); });
    OnChange(IDC_HEIGHT, [this] { Recompute(&CDLineSpecification::HeightTyped); });
}

void CDLineSpecification::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_CONDENSE_X, condenseX, 0.1, 99999.0);
    dx.Text(IDC_CONDENSE_Y, condenseY, 0.1, 99999.0);
    dx.Text(IDC_LETTER_SPACING, letterSpacing);
    dx.Text(IDC_FONT_NAME, fontName);
    dx.Text(IDC_HEIGHT, height, 0.01, 999999.0);
    dx.Text(IDC_ITALIC, italic, -60.0, 60.0);
    dx.Text(IDC_LENGTH, length, 0.1, 99999.0);
    dx.Text(IDC_FONT_KIND, fontKind);
    dx.Text(IDC_LINE_SPACING, lineSpacing);
    dx.Text(IDC_LINE_SPACING_PERCENT, lineSpacingPercent);
}

bool CDLineSpecification::OnInitDialog()
{
    // Writing the fields changes the edits: that is no typing.
    writing_ = true;
    const bool shown = ShadedDialog::OnInitDialog();
    writing_ = false;
    return shown;
}

void CDLineSpecification::Recompute(void (CDLineSpecification::*change)())
{
    if (writing_)
        return;
    writing_ = true;
    if (UpdateData(true)) {
        (this->*change)();
        UpdateData(false);
    }
    writing_ = false;
}

void CDLineSpecification::LineSpacingTyped()
{
    if (height != 0.0)
        lineSpacingPercent = lineSpacing / height * 100.0;
}

void CDLineSpecification::PercentTyped()
{
    lineSpacing = height * lineSpacingPercent / 100.0;
}

void CDLineSpecification::HeightTyped()
{
    if (height != 0.0)
        lineSpacing = height * lineSpacingPercent / 100.0;
}
