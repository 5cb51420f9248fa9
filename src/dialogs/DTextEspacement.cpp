/*
 * Edits three text spacings, given as percentages of the height, and a tab width. BuildControls
 * pairs each edit with a spin that writes straight into it, so no handler is needed. OnInitDialog
 * then sets how far and how fast the spacing spins move, and DoDataExchange holds the limits for
 * the values themselves, which are wider.
 */
#include "dialogs/DTextEspacement.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

DTextEspacement::DTextEspacement(QWidget* parent)
    : ShadedDialog(IDD, "Espacement du texte", 160, 110, 8, 3, parent)
{
}

void DTextEspacement::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    QGroupBox* group = MakeGroup("Espacement entre");
    auto* grid = new QGridLayout(group);
    // One entry makes one grid row, so another spacing needs an entry here, one in the spin table
    // of OnInitDialog and a line in DoDataExchange.
    const struct {
        const char* label;
        int edit, spin;
    } rows[] = {
        {"Caractères:", IDC_CHARACTERS, IDC_CHARACTERS_SPIN},
        {"Mots:", IDC_WORDS, IDC_WORDS_SPIN},
        {"Lignes:", IDC_LINES, IDC_LINES_SPIN},
    };
    int row = 0;
    for (const auto& entry : rows) {
        grid->addWidget(MakeLabel(entry.label), row, 0);
        grid->addWidget(MakeEdit(entry.edit), row, 1);
        grid->addWidget(MakeSpin(entry.spin, entry.edit, true), row, 2);
        grid->addWidget(MakeLabel("% Hauteur"), row, 3);
        ++row;
    }
    layout->addWidget(group);
    auto* tab = new QGridLayout;
    tab->addWidget(MakeLabel("Tabulateur:"), 0, 0);
    tab->addWidget(MakeEdit(IDC_TAB), 0, 1);
    tab->addWidget(MakeSpin(IDC_TAB_SPIN, IDC_TAB, true), 0, 2);
    layout->addLayout(tab);
    layout->addLayout(MakeOkCancel());
}

bool DTextEspacement::OnInitDialog()
{
    // GetSpin's result is dereferenced below without a test, so the controls must have been built
    // by now.
    if (!EnsureWindow())
        return false;
    const struct {
        int spin, limit;
    } spins[] = {{IDC_CHARACTERS_SPIN, 500}, {IDC_WORDS_SPIN, 500}, {IDC_LINES_SPIN, 999}};
    for (const auto& entry : spins) {
        plat::ui::SpinButton& spin = *GetSpin(entry.spin);
        // The limit applies both ways and binds the arrows only: the character spin stops at 500,
        // while up to 5000 can be typed.
        spin.SetRange(-entry.limit, entry.limit);
        spin.SetAccel({{1, 1}, {3, 20}});
    }
    return ShadedDialog::OnInitDialog();
}

void DTextEspacement::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_CHARACTERS, characterSpacing, -5000, 5000);
    dx.Text(IDC_WORDS, wordSpacing, -3000.0, 3000.0);
    dx.Text(IDC_LINES, lineSpacing, -9999, 9999);
    // Unlike the three spacings, which may be negative, the tab width starts at 0.
    dx.Text(IDC_TAB, tabWidth, 0.0f, 99999.0f);
}
