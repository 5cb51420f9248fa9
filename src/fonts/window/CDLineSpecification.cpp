#include "fonts/window/CDLineSpecification.h"

#include "platform/ui/DataExchange.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <utility>

CDLineSpecification::CDLineSpecification(QWidget* parent)
    : ShadedDialog(IDD, "Spécification sur le texte", 297, 174, 8, 3, parent)
{
}

void CDLineSpecification::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    // Two edits, each with its caption before it and its unit after it, in a group (or none).
    struct Field {
        const char* caption;
        int id;
        const char* unit;
    };
    const auto twoFields = [this](const char* title, Field first, Field second) {
        QGroupBox* group = *title ? MakeGroup(title) : nullptr;
        auto* grid = group ? new QGridLayout(group) : new QGridLayout;
        int line = 0;
        for (const Field& field : {first, second}) {
            grid->addWidget(MakeLabel(field.caption), line, 0);
            grid->addWidget(MakeEdit(field.id), line, 1);
            if (*field.unit)
                grid->addWidget(MakeLabel(field.unit), line, 2);
            ++line;
        }
        return std::pair<QGroupBox*, QGridLayout*>{group, grid};
    };
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(twoFields("Mesure", {"Hauteur :", IDC_HEIGHT, ""}, {"Longueur :", IDC_LENGTH, ""}).first);
    left->addWidget(twoFields("Condensation", {"Horizontale :", IDC_CONDENSE_X, "%"},
                              {"Verticale :", IDC_CONDENSE_Y, "%"})
                        .first);
    left->addLayout(
        twoFields("", {"Italique :", IDC_ITALIC, "o"}, {"Espacement :", IDC_LETTER_SPACING, "%"}).second);
    columns->addLayout(left);

    auto* right = new QVBoxLayout;
    right->addWidget(twoFields("Espacement de ligne", {"Espacement:", IDC_LINE_SPACING, ""},
                               {"Espacement% :", IDC_LINE_SPACING_PERCENT, ""})
                         .first);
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
