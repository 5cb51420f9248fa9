#pragma once
// The "Rotation" dialog: the angle of a rotation in degrees and its centre in the display
// unit. The command that uses it writes the three value fields, runs it, and reads them back
// after OK; the dialog keeps no setting of its own.
//
// The fields are shown on opening and read back and checked on OK: an angle outside -360 to
// 360, a centre y outside -99999 to 99999 or a text that is not a number is refused with the
// standard message and the dialog stays open. Cancel (also Esc and the close box) gives the
// fields back as the command wrote them.
//
// The steps of a run are reachable without the modal loop: OnInitDialog, the controls by
// their numbers, the arrows of the three spins, OnOK and OnCancel. A test replaces the modal
// run with a runner of its own that answers through them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

class DRotation {
public:
    static constexpr int IDD = 2152;
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;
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

    // A spin's step once its arrow has been held for `seconds`.
    struct Acceleration {
        int seconds;
        int step;
    };
    struct Spin {
        int lower = 0;
        int upper = 100;
        int position = 0;
        std::vector<Acceleration> accelerations;
    };

    // Replaces the modal run: given the dialog with its fields written, returns IDOK or
    // IDCANCEL.
    using ModalRunner = std::function<int(DRotation& dialog)>;

    // The parent is always null in the program.
    explicit DRotation(QWidget* parent = nullptr);
    ~DRotation();
    DRotation(const DRotation&) = delete;
    DRotation& operator=(const DRotation&) = delete;

    // Runs the dialog and returns IDOK or IDCANCEL. Through the installed runner when there
    // is one; otherwise on the screen, and without a screen (no application object, or the
    // offscreen platform) nobody can answer: IDCANCEL at once, the fields untouched.
    int DoModal();
    // Installs a runner (empty: back to the screen); returns the one it replaces.
    static ModalRunner SetModalRunner(ModalRunner runner);

    // Sets up the spins, rounds the centre to the display precision and shows the fields.
    void OnInitDialog();
    // Reads and checks the fields; when they are good, closes with IDOK and returns true.
    // Otherwise shows the standard message, changes no field and stays open.
    bool OnOK();
    // Closes with IDCANCEL and gives the fields back as they were written before the run.
    void OnCancel();
    // A press on the upper or lower arrow of a spin, held for `secondsHeld`.
    void PressSpinArrow(int spinId, bool upper, int secondsHeld = 0);

    // The text of an edit (empty for any other number), and typing into one.
    std::string GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const std::string& text);
    // The spin with that number, null for any other.
    const Spin* GetSpin(int spinId) const;
    // 0 while the dialog is open, then IDOK or IDCANCEL.
    int GetResult() const { return result_; }

    // The step of a spin whose arrow has been held for `seconds`: that of the last entry
    // reached, the first entry's before any is reached.
    static int AccelerationStep(const std::vector<Acceleration>& accelerations, int seconds);

    // ---- Value fields -----------------------------------------------------------------------
    double angle = 0.0;   // degrees
    double centreX = 0.0; // display unit
    double centreY = 0.0; // display unit

private:
    class Window;
    struct Values {
        double angle, centreX, centreY;
    };

    // The fields into the edits.
    void ShowFields();
    // The edits into the fields, all of them or none; false (the user told) when one is
    // refused.
    bool ReadFields();
    std::string* EditText(int id);
    const std::string* EditText(int id) const;
    Spin* SpinById(int spinId);
    void MoveCentre(double& centre, Spin& spin, int delta);

    std::string angleText_;
    std::string centreXText_;
    std::string centreYText_;
    Spin angleSpin_;
    Spin centreXSpin_;
    Spin centreYSpin_;
    Values written_{};
    bool opened_ = false; // OnInitDialog has run and `written_` holds the command's values
    int result_ = 0;
    Window* window_ = nullptr; // while the modal run shows it
};
