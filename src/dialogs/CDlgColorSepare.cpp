#include "dialogs/CDlgColorSepare.h"

#include "platform/settings/Profile.h"
#include "platform/ui/DataExchange.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr const char* Section = "Preference";
constexpr const char* ModelKey = "ColorSpace";
constexpr const char* KeepKey = "KeepColor";

} // namespace

CDlgColorSepare::CDlgColorSepare(QWidget* parent)
    : ShadedDialog(IDD, "Séparation de couleurs", 150, 110, 12, 3, parent)
{
}

void CDlgColorSepare::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    layout->addWidget(MakeRadio(IDC_RGB, "RVB", true));
    layout->addWidget(MakeRadio(IDC_CMY, "CMJ"));
    layout->addWidget(MakeRadio(IDC_CMYK, "CMJN"));
    layout->addWidget(MakeCheck(IDC_KEEP_COLOUR, "Avec couleur"));
    layout->addStretch();
    layout->addLayout(MakeOkCancel("Accepter", "Annuler"));
}

void CDlgColorSepare::DoDataExchange(plat::ui::DataExchange& dx)
{
    int index = model;
    dx.Radio({IDC_RGB, IDC_CMY, IDC_CMYK}, index);
    model = index < Rgb || index > Cmyk ? Rgb : index;
    int keep = keepColour;
    dx.Check(IDC_KEEP_COLOUR, keep);
    keepColour = keep;
}

int32_t CDlgColorSepare::SeparationCode(int32_t chosen)
{
    switch (chosen) {
    case Cmy:
        return 4;
    case Cmyk:
        return 1;
    default:
        return 0;
    }
}

bool CDlgColorSepare::OnInitDialog()
{
    const plat::Profile& profile = plat::Profile::Application();
    model = profile.GetInt(Section, ModelKey, Rgb);
    // A damaged profile value opens on the first model rather than on no choice at all.
    if (model < Rgb || model > Cmyk)
        model = Rgb;
    keepColour = profile.GetInt(Section, KeepKey, 0) != 0 ? 1 : 0;
    separationCode = SeparationCode(model);
    return ShadedDialog::OnInitDialog();
}

bool CDlgColorSepare::OnOK()
{
    if (!UpdateData(true))
        return false;
    separationCode = SeparationCode(model);
    plat::Profile& profile = plat::Profile::Application();
    profile.WriteInt(Section, ModelKey, model);
    profile.WriteInt(Section, KeepKey, keepColour);
    return ShadedDialog::OnOK();
}
