/*
 * Edits an angle and a centre, with two kinds of spin. The angle's spin writes its own edit, while
 * the centre's spins go through MoveCentre, which reads the form, shifts the field and shows it
 * again. OnInitDialog saves the incoming values in written_ before it rounds the centre, because
 * OnCancel restores from there. After OK the caller therefore receives a centre rounded for
 * display, even when the user left it alone.
 */
#include "dialogs/DRotation.h"

#include "geometry/Units.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "settings/ModelSettings.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The shown centre keeps as many decimals as lengths are shown with.
double RoundToDisplayPrecision(double value)
{
    // Going through the text makes the number equal to what the user reads: with two decimals,
    // 12.346 becomes 12.35. Starting from `value` means the result is never uninitialised.
    double rounded = value;
    plat::ui::ParseReal(FormatNumber(value, CurrentSettings().displayPrecision), rounded);
    return rounded;
}

// Whole numbers of a spin, truncated toward zero and kept within the int range.
int WholePart(double value)
{
    // The clamp comes before the cast because converting a double outside the int range is
    // undefined. 12.9 gives 12, -12.9 gives -12 and 3e9 gives 2147483647.
    return static_cast<int>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

} // namespace

DRotation::DRotation(QWidget* parent) : ShadedDialog(IDD, "Rotation", 120, 100, 8, 3, parent) {}

void DRotation::BuildControls()
{
    QBoxLayout* layout = MakeMainLayout();

    auto addRow = [this](QGridLayout* grid, int row, const char* label, int editId, int spinId, bool writes) {
        if (label)
            grid->addWidget(MakeLabel(label), row, 0);
        grid->addWidget(MakeEdit(editId), row, 1);
        grid->addWidget(MakeSpin(spinId, editId, writes), row, 2);
    };
    QGroupBox* angleGroup = MakeGroup("Angle:");
    auto* angleGrid = new QGridLayout(angleGroup);
    addRow(angleGrid, 0, nullptr, IDC_ANGLE, IDC_ANGLE_SPIN, true);
    layout->addWidget(angleGroup);

    QGroupBox* centreGroup = MakeGroup("Centre de rotation");
    auto* centreGrid = new QGridLayout(centreGroup);
    addRow(centreGrid, 0, "X:", IDC_CENTRE_X, IDC_CENTRE_X_SPIN, false);
    addRow(centreGrid, 1, "Y:", IDC_CENTRE_Y, IDC_CENTRE_Y_SPIN, false);
    layout->addWidget(centreGroup);
    layout->addLayout(MakeOkCancel());

    // The handler's answer is the inverse of MoveCentre's: true holds the spin where it is, when a
    // field was refused.
    GetSpin(IDC_CENTRE_X_SPIN)->SetDeltaHandler([this](int, int delta) {
        return !MoveCentre(centreX, delta);
    });
    GetSpin(IDC_CENTRE_Y_SPIN)->SetDeltaHandler([this](int, int delta) {
        return !MoveCentre(centreY, delta);
    });
}

void DRotation::DoDataExchange(plat::ui::DataExchange& dx)
{
    dx.Text(IDC_ANGLE, angle, -AngleLimit, AngleLimit);
    dx.Text(IDC_CENTRE_X, centreX);
    dx.Text(IDC_CENTRE_Y, centreY, -CentreYLimit, CentreYLimit);
}

bool DRotation::OnInitDialog()
{
    if (!EnsureWindow())
        return false;
    // Has to precede the rounding below, or Cancel would return rounded values instead of the
    // command's own.
    written_ = {angle, centreX, centreY};
    opened_ = true;
    plat::ui::SpinButton& angleSpin = *GetSpin(IDC_ANGLE_SPIN);
    angleSpin.SetRange(-360, 360);
    // Each pair is the seconds held and the step from then on: single degrees at first, then 20 at
    // a time after three seconds.
    angleSpin.SetAccel({{1, 1}, {3, 20}});
    plat::ui::SpinButton& xSpin = *GetSpin(IDC_CENTRE_X_SPIN);
    xSpin.SetRange(-9999, 9999);
    xSpin.SetAccel({{1, 1}});
    xSpin.SetPos(WholePart(centreX));
    plat::ui::SpinButton& ySpin = *GetSpin(IDC_CENTRE_Y_SPIN);
    ySpin.SetRange(-9999, 9999);
    ySpin.SetAccel({{1, 1}, {3, 5}});
    ySpin.SetPos(WholePart(centreY));
    centreX = RoundToDisplayPrecision(centreX);
    centreY = RoundToDisplayPrecision(centreY);
    return Dialog::OnInitDialog();
}

void DRotation::OnCancel()
{
    // Before OnInitDialog has run, written_ holds only zeros, and restoring it would wipe the
    // caller's values.
    if (opened_) {
        angle = written_.angle;
        centreX = written_.centreX;
        centreY = written_.centreY;
    }
    Dialog::OnCancel();
}

void DRotation::PressSpinArrow(int spinId, bool upper, int secondsHeld)
{
    if (plat::ui::SpinButton* spin = GetSpin(spinId))
        spin->Step(upper, secondsHeld);
}

bool DRotation::MoveCentre(double& centre, int delta)
{
    // Reads the edits first so that text typed but not yet confirmed is kept; `centre` refers to a
    // member this call refreshes, so the move starts from the typed number.
    if (!UpdateData(true))
        return false;
    // An upper arrow with a delta of 1 takes a centre of 12.5 to 11.5.
    centre = RoundToDisplayPrecision(centre - delta);
    UpdateData(false);
    return true;
}
