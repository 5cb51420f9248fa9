#pragma once
// The "Rotation" dialog: the angle of a rotation in degrees and its centre in the display
// unit. The command that uses it writes the three value fields, runs it, and reads them back
// after OK; the dialog keeps no setting of its own.
//
// The fields are shown on opening and read back and checked on OK: an angle outside -360 to
// 360, a centre y outside -99999 to 99999 or a text that is not a number is refused with the
// standard message and the dialog stays open. Cancel (also Esc and the close box) gives the
// fields back as the command wrote them, also after the centre's arrows have moved them.

#include "dialoghelpers/ShadedDialog.h"

class DRotation : public ShadedDialog {
public:
    static constexpr int IDD = 2152;
    // The edits of the three values.
    static constexpr int IDC_ANGLE = 3155;
    static constexpr int IDC_CENTRE_X = 3385;
    static constexpr int IDC_CENTRE_Y = 3227;
    // Their spins. The angle's writes whole degrees into its edit; the centre's ones move
    // the centre by whole display units.
    static constexpr int IDC_ANGLE_SPIN = 4535;
    static constexpr int IDC_CENTRE_X_SPIN = 4294;
    static constexpr int IDC_CENTRE_Y_SPIN = 4527;

    static constexpr double AngleLimit = 360.0;
    static constexpr double CentreYLimit = 99999.0;

    // The parent is always null in the program.
    explicit DRotation(QWidget* parent = nullptr);

    // Sets up the spins, rounds the centre to the display precision and shows the fields.
    bool OnInitDialog() override;
    // Closes with IDCANCEL and gives the fields back as they were written before the run.
    void OnCancel() override;
    // A press on the upper or lower arrow of a spin, held for `secondsHeld`.
    void PressSpinArrow(int spinId, bool upper, int secondsHeld = 0);

    // ---- Value fields -----------------------------------------------------------------------
    double angle = 0.0;   // degrees
    double centreX = 0.0; // display unit
    double centreY = 0.0; // display unit

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    struct Values {
        double angle, centreX, centreY;
    };
    // The upper arrow proposes a rise of the spin and lowers the centre by as much; false
    // (the spin stays) when a field is refused.
    bool MoveCentre(double& centre, int delta);

    Values written_{};
    bool opened_ = false; // OnInitDialog has run and `written_` holds the command's values
};
