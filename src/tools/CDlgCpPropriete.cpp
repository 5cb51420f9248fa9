/*
 * Offers four check boxes and remembers them: OnInitDialog loads the fields from the profile,
 * DoDataExchange carries them to and from the boxes, and OnOK writes them back once the base class
 * has accepted.
 */
#include "tools/CDlgCpPropriete.h"

#include "dialoghelpers/CDialog3d.h"
#include "platform/settings/Profile.h"
#include "platform/ui/DataExchange.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

struct Choice {
    const char* key;
    int CDlgCpPropriete::*field;
};

// Loading and storing both walk this table, so a choice added here takes part in both. A changed
// key no longer finds the value stored under the old one.
constexpr Choice Choices[] = {
    {"CPF", &CDlgCpPropriete::fill},
    {"CPP", &CDlgCpPropriete::penColour},
    {"CPS", &CDlgCpPropriete::pen},
    {"CPT", &CDlgCpPropriete::text},
};

} // namespace

CDlgCpPropriete::CDlgCpPropriete(QWidget* parent) : Dialog(IDD, "Copie des propriétés", 207, 85, parent) {}

void CDlgCpPropriete::BuildControls()
{
    auto* column = new QVBoxLayout(Content());
    column->addWidget(MakeCheck(IDC_PEN_COLOUR, "Couleur de la plume"));
    column->addWidget(MakeCheck(IDC_PEN, "Plume"));
    column->addWidget(MakeCheck(IDC_FILL, "Remplissage"));
    column->addWidget(MakeCheck(IDC_TEXT, "Texte"));
    QLabel* note = MakeLabel(
        "Après avoir appuyé sur Accepter, sélectionnez l'objet dont vous voulez copier les propriétés.",
        IDC_NOTE);
    note->setWordWrap(true);
    column->addWidget(note);
    column->addLayout(MakeOkCancel("Accepter", "Annuler"));
}

void CDlgCpPropriete::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Check(IDC_PEN_COLOUR, penColour);
    dx.Check(IDC_PEN, pen);
    dx.Check(IDC_FILL, fill);
    dx.Check(IDC_TEXT, text);
}

bool CDlgCpPropriete::OnInitDialog()
{
    const plat::Profile& profile = plat::Profile::Application();
    // A missing key reads as 0, and a value other than 0 becomes 1: a stored 5 ticks the box. The
    // fields are set before the base class initialises the dialog, so that it starts from them.
    for (const Choice& choice : Choices)
        this->*choice.field = profile.GetInt("Preference", choice.key, 0) != 0 ? 1 : 0;
    return Dialog::OnInitDialog();
}

bool CDlgCpPropriete::OnOK()
{
    // A refused OK leaves the profile untouched.
    if (!Dialog::OnOK())
        return false;
    plat::Profile& profile = plat::Profile::Application();
    for (const Choice& choice : Choices)
        profile.WriteInt("Preference", choice.key, this->*choice.field);
    return true;
}

void CDlgCpPropriete::OnPaint(plat::gdi::DC& dc)
{
    CDialog3d::PaintFrame(dc, ClientRect(), 8, 3);
}
