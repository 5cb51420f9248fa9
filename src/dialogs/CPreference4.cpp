/*
 * Edits the vectorisation tolerances and switches in public fields that are filled before the page
 * opens and copied out when it is accepted. DoDataExchange ties each field to its control in both
 * directions and sets the accepted ranges. OnOK stores in two places: the running program, split
 * between ToolOptions and the settings object, and the "Preference" section of the profile.
 * OnReset changes just the fields and the controls, so its values count only once OnOK runs.
 */
#include "dialogs/CPreference4.h"

#include "platform/settings/Profile.h"
#include "platform/ui/DataExchange.h"
#include "settings/ModelSettings.h"
#include "tools/ToolList.h"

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

CPreference4::CPreference4() : PreferencePage(IDD, "Vectorisation", 215, 111) {}

void CPreference4::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();
    layout->addWidget(MakeCheck(IDC_VECTOR_ON, "Appliquer les chemins sur l'image."));
    auto* groups = new QHBoxLayout;
    QGroupBox* tolerance = MakeGroup("Tolérance", 4517);
    auto* toleranceLayout = new QHBoxLayout(tolerance);
    QGroupBox* arc = MakeGroup("Arc", 3700);
    (new QVBoxLayout(arc))->addWidget(MakeEdit(IDC_TOL_ARC));
    toleranceLayout->addWidget(arc);
    QGroupBox* segment = MakeGroup("Segment", 3702);
    (new QVBoxLayout(segment))->addWidget(MakeEdit(IDC_TOL_SEG));
    toleranceLayout->addWidget(segment);
    groups->addWidget(tolerance);
    QGroupBox* clean = MakeGroup("Nettoyage", 3640);
    auto* cleanLayout = new QVBoxLayout(clean);
    cleanLayout->addWidget(MakeCheck(IDC_USE_CLEAN, "Appliquer le filtre"));
    OnCommand(IDC_USE_CLEAN, [this] { OnUseClean(); });
    auto* row = new QHBoxLayout;
    row->addWidget(MakeLabel("Tolérance\npour le filtre:", 3637));
    row->addWidget(MakeEdit(IDC_CLEAN_TOL));
    MakeDigitsOnly(IDC_CLEAN_TOL);
    cleanLayout->addLayout(row);
    groups->addWidget(clean);
    layout->addLayout(groups);
    layout->addWidget(MakeResetButton(), 0, Qt::AlignRight);
}

// One routine serves both directions: UpdateData(true) reads the controls into the fields,
// UpdateData(false) writes them back. The last two numbers of a Text call are the inclusive
// limits, so the clean tolerance goes from 1 to 7. Defaults set in OnReset must stay within them.
void CPreference4::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Check(IDC_VECTOR_ON, vectorOn);
    dx.Text(IDC_TOL_ARC, arcTolerance, 2, 400);
    dx.Text(IDC_TOL_SEG, segmentTolerance, 1, 400);
    dx.Check(IDC_USE_CLEAN, useClean);
    dx.Text(IDC_CLEAN_TOL, cleanTolerance, 1, 7);
}

bool CPreference4::OnInitDialog()
{
    const bool made = PreferencePage::OnInitDialog();
    EnableItem(IDC_CLEAN_TOL, useClean != 0);
    SetTips({{IDC_TOL_ARC, 2798},
             {IDC_TOL_SEG, 2799},
             {IDC_USE_CLEAN, 2800},
             {IDC_CLEAN_TOL, 2801},
             {IDC_VECTOR_ON, 2797}});
    return made;
}

void CPreference4::OnUseClean()
{
    // The result is not needed here: the line below asks the check box itself, so the tolerance
    // field follows the click even when another field holds an unacceptable number.
    UpdateData(true);
    EnableItem(IDC_CLEAN_TOL, IsDlgButtonChecked(IDC_USE_CLEAN));
}

bool CPreference4::OnOK()
{
    // Nothing is stored before the whole page has been read, so a refused value leaves both the
    // settings and the profile as they were.
    if (!UpdateData(true))
        return false;
    ToolOptions.cleanTolerance = cleanTolerance;
    ToolOptions.useClean = useClean;
    ToolOptions.vectorOn = vectorOn;
    EditSettings().arcTolerance = arcTolerance;
    EditSettings().segmentTolerance = segmentTolerance;
    plat::Profile& profile = plat::Profile::Application();
    profile.WriteInt(Preference, "Clean Tol", cleanTolerance);
    profile.WriteInt(Preference, "Use Clean", useClean);
    profile.WriteInt(Preference, "VecOn", vectorOn);
    // Read back from the settings just assigned, so the profile records what the program now
    // holds.
    profile.WriteInt(Preference, "TolArc", CurrentSettings().arcTolerance);
    profile.WriteInt(Preference, "TolSeg", CurrentSettings().segmentTolerance);
    return true;
}

void CPreference4::OnReset()
{
    vectorOn = 0;
    arcTolerance = 32;
    segmentTolerance = 30;
    useClean = 0;
    cleanTolerance = 6;
    // The filter has just been switched off, and its tolerance is greyed to match, as OnUseClean
    // does after a click.
    EnableItem(IDC_CLEAN_TOL, false);
    UpdateData(false);
}
