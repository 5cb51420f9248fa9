/*
 * Asks for the options of an HP-GL import: OnInitDialog loads them from the application profile,
 * DoDataExchange moves them between fields and members, and OnOK stores the units. The caller
 * reads the choices from the public members.
 */
#include "io/view/HPLGIMPORT.h"

#include "platform/settings/Profile.h"
#include "platform/ui/DataExchange.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

HPLGIMPORT::HPLGIMPORT(QWidget* parent) : Dialog(IDD, "HPGL Import", 117, 70, parent) {}

void HPLGIMPORT::BuildControls()
{
    auto* layout = new QVBoxLayout(Content());
    layout->addWidget(MakeCheck(IDC_KEEP_POSITION, "Keep original position"));
    auto* row = new QHBoxLayout;
    row->addWidget(MakeLabel("Plotter Unit :"));
    row->addWidget(MakeEdit(IDC_UNITS));
    layout->addLayout(row);
    layout->addLayout(MakeOkCancel("OK", "Cancel"));
}

bool HPLGIMPORT::OnInitDialog()
{
    const plat::Profile& profile = plat::Profile::Application();
    // Any stored value other than 1 means that the position is not kept.
    keepPosition = profile.GetInt("Preference", "ImportPLTORIGINE", 1) == 1;
    units = profile.GetInt("Preference", "ImportHPGLRESOLUTION", 1000);
    return Dialog::OnInitDialog();
}

void HPLGIMPORT::DoDataExchange(plat::ui::DataExchange& dx)
{
    // The check box is exchanged as an int, so the bool is converted before and after.
    int keep = keepPosition ? 1 : 0;
    dx.Check(IDC_KEEP_POSITION, keep);
    keepPosition = keep != 0;
    dx.Text(IDC_UNITS, units, 10, 5000);
}

bool HPLGIMPORT::OnOK()
{
    // When the base class refuses, nothing is written and the stored units stay as they were.
    if (!Dialog::OnOK())
        return false;
    plat::Profile::Application().WriteInt("Preference", "ImportHPGLRESOLUTION", units);
    return true;
}
