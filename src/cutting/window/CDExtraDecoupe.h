#pragma once
// "Options de découpe et de gravure": the cutting and engraving settings kept in the profile
// sections Cut, ROUTER, Spooler, Overlap and Resolution. The cutting panel fills the dialog from
// the profile for the family of the selected cutter, runs it, and on OK writes every value back.

#include "dialoghelpers/ShadedDialog.h"

#include <cstdint>
#include <string>

namespace plat {
class Profile;
}

class CDExtraDecoupe : public ShadedDialog {
public:
    static constexpr int IDD = 2132;
    enum : int {
        IDC_MOVE_SPEED = 4604,
        IDC_CUT_SPEED = 4843,
        IDC_WEEDING_DISTANCE = 3284,
        IDC_CURVE_RESOLUTION = 3286,
        IDC_DEPTH = 3291,
        IDC_PASSES = 3297,
        IDC_WORK_SURFACE = 3293,
        IDC_TOOL_UP_HEIGHT = 3294,
        IDC_OVERLAP = 3287,
        IDC_Z_STEP = 3296,
        IDC_USE_SPOOLER = 3288,
        IDC_SORT = 3300,
        IDC_CUT_LINE_ON_PANEL = 3299,
        IDC_MOVE_TO_ORIGIN = 3301,
        IDC_KNIFE_OFFSET = 4364,
        IDC_START_ORIENTATION = 4384,
        IDC_ANTI_BLOCKING = 4598,
        IDC_SPLIT_PATHS = 4693,
    };

    // The dialog reads the roll speeds from `profile` (the program's own when none).
    explicit CDExtraDecoupe(plat::Profile* profile = nullptr);

    // The members from the profile, with the defaults of the cutter family (the selected
    // cutter's vinylCmd, compared exactly).
    void LoadFromProfile(const plat::Profile& profile, const std::string& family);
    // Every member into the profile; false when the profile could not be written.
    bool SaveToProfile(plat::Profile& profile) const;

    // Family defaults.
    static int32_t DefaultCurveResolution(const std::string& family);
    static int32_t DefaultKnifeOffset(const std::string& family);
    static int32_t DefaultStartOrientation(const std::string& family);

    bool OnInitDialog() override;
    // Takes the two speeds from the sliders, then reads and checks the fields.
    bool OnOK() override;

    int moveSpeed = 0;
    int cutSpeed = 0;
    float weedingDistance = 0.25f; // inches
    int32_t curveResolution = 0;
    double depth = 0.0; // inches
    int32_t passes = 1;
    double workSurface = 0.0;  // shown, not stored
    double toolUpHeight = 0.0; // inches
    double overlap = 0.0;      // inches
    int32_t zStep = 1;
    int useSpooler = 0;
    int sort = 0;
    int cutLineOnPanel = 0;
    int moveToOrigin = 0;
    int32_t knifeOffset = 0;
    int startOrientation = 0;
    int antiBlocking = 0;
    int splitPaths = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    plat::Profile& Settings() const;

    plat::Profile* profile_;
};
