/*
 * Edits the snapping options and the selection mode, which take different routes. The snap fields
 * are filled from outside, and OnOK puts them in the settings and the profile. The selection mode
 * lives in the profile alone: OnInitDialog reads it and OnOK writes it back.
 */
#include "dialogs/CPreference5.h"

#include "platform/settings/Profile.h"
#include "platform/ui/DataExchange.h"
#include "settings/ModelSettings.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
constexpr const char* Preference = "Preference";
} // namespace

CPreference5::CPreference5() : PreferencePage(IDD, "Snap/Sélection", 183, 150) {}

void CPreference5::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    layout->addWidget(MakeCheck(IDC_AUTO_SNAP, "Activer jointure (snap) automatique "));
    layout->addWidget(MakeCheck(IDC_SNAP_GRID, "Activer jointure (snap) sur la grille"));
    QGroupBox* tolerance = MakeGroup("Tolérance en pixels", 3729);
    (new QVBoxLayout(tolerance))->addWidget(MakeEdit(IDC_SNAP_TOL));
    layout->addWidget(tolerance);
    QGroupBox* selection = MakeGroup("Sélection", 4865);
    (new QVBoxLayout(selection))
        ->addWidget(MakeCheck(IDC_SELECTION, "Selection sur ligne et couleur de fond"));
    layout->addWidget(selection);
    layout->addWidget(MakeResetButton(), 0, Qt::AlignRight);
}

void CPreference5::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Check(IDC_AUTO_SNAP, autoSnap);
    dx.Check(IDC_SNAP_GRID, snapGrid);
    dx.Text(IDC_SNAP_TOL, snapTolerance, 0, 100);
    dx.Check(IDC_SELECTION, selectionOnLine);
}

bool CPreference5::OnInitDialog()
{
    // Read ahead of the base initialisation, so that the field is ready when the controls are
    // filled. A missing entry counts as 1, and a stored number other than 1 switches the mode off:
    // 2 gives 0.
    selectionOnLine = plat::Profile::Application().GetInt(Preference, "Selection", 1) == 1 ? 1 : 0;
    const bool made = PreferencePage::OnInitDialog();
    SetTips({{IDC_AUTO_SNAP, 2802}, {IDC_SNAP_GRID, 2803}, {IDC_SNAP_TOL, 2804}});
    return made;
}

bool CPreference5::OnOK()
{
    // A refused tolerance ends here, before any setting or profile entry has changed.
    if (!UpdateData(true))
        return false;
    EditSettings().snapMode = autoSnap;
    EditSettings().snapGrid = snapGrid;
    // The setting is a single byte. The exchange accepts 0 to 100, so the mask loses nothing: 100
    // stays 100.
    EditSettings().snapTolerance = static_cast<uint8_t>(snapTolerance & 0xFF);
    plat::Profile& profile = plat::Profile::Application();
    profile.WriteInt(Preference, "Snap Grid", CurrentSettings().snapGrid);
    profile.WriteInt(Preference, "Snap mode", CurrentSettings().snapMode);
    profile.WriteInt(Preference, "Snap Tol", CurrentSettings().snapTolerance);
    profile.WriteInt(Preference, "Selection", selectionOnLine ? 1 : 0);
    return true;
}

// Restores the snapping defaults only; selectionOnLine keeps its value, and its box is written
// again from that field. Nothing is stored until OnOK.
void CPreference5::OnReset()
{
    autoSnap = 0;
    snapGrid = 0;
    snapTolerance = 5;
    UpdateData(false);
}
