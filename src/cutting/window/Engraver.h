#pragma once
// "Gravure remplissage": the engraving fill settings. The caller sets the mode, appends the
// palette colours, runs the dialog and reads the members after OK. The stored values live in
// the profile section "Engraving", lengths as thousandths of the display unit. The overlap and
// cleaning values follow their percentages of the tool size (spins of 0 to 70 %); the modes
// "Male" and "Female" offer no fill. Closing from the title bar keeps what was typed but
// answers Cancel.

#include "colours/elements/PalInfo.h"
#include "platform/ui/Dialog.h"

#include <cstdint>
#include <vector>

class Engraver : public plat::ui::Dialog {
public:
    static constexpr int IDD = 3084;
    static constexpr int IDC_TOOL_SIZE = 4679;
    static constexpr int IDC_DEPTH = 3971;
    static constexpr int IDC_PASSES = 3297;
    static constexpr int IDC_CLEAN_UP = 4663;
    static constexpr int IDC_CLEAN_UP_VALUE = 4680;
    static constexpr int IDC_CLEAN_UP_PERCENT = 4681;
    static constexpr int IDC_OVERLAP = 4675;
    static constexpr int IDC_OVERLAP_VALUE = 4678;
    static constexpr int IDC_OVERLAP_PERCENT = 4685;
    static constexpr int IDC_FILL_STYLE = 4683;
    static constexpr int IDC_ORIGINAL_PATH = 4808;
    static constexpr int IDC_COLOURS = 4694;
    static constexpr int IDC_CLEAN_UP_SPIN = 4295;
    static constexpr int IDC_OVERLAP_SPIN = 4684;
    static constexpr int IDC_FILL_GROUP = 4688;
    static constexpr int IDC_PERCENT_LABEL = 4687;
    static constexpr int IDC_STYLE_LABEL = 4689;
    static constexpr int IDC_COLOUR_PICTURE = 3092;

    // The ranges the dialog accepts; values read back from the profile are held to them.
    static constexpr double MaxLength = 1000.0;
    static constexpr double MaxPercent = 70.0;
    static constexpr int32_t MaxPasses = 100;
    static constexpr int32_t LastFillStyle = 3;

    explicit Engraver(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    bool OnOK() override;
    void OnClose() override;

    int32_t fillStyle = 0;        // 0 "None", 1 "S-Sweep ", 2 "Line", 3 "Island"
    plat::gdi::Color colour = 0;  // the chosen palette colour
    int32_t mode = 0;             // 0 engraving fill, 1 "Male", 2 "Female"
    std::vector<PalInfo> palette; // the colours offered
    int cleanUp = 0;              // "Coupe de nettoyage "
    double cleanUpPercent = 0.0;  // of the tool size
    double cleanUpValue = 0.0;    // display unit
    double depth = 0.0;           // "Profondeur:"
    int overlap = 0;              // "Chevauchement"
    double overlapPercent = 0.0;  // of the tool size
    double overlapValue = 0.0;    // display unit
    double toolSize = 0.0;        // "Outils:", display unit
    int32_t passes = 1;           // "Nb Passe:"
    int originalPath = 0;         // "Use Original path"

    // The stored values, each held to its range; the percentages follow from the tool size.
    void ReadProfile();
    void WriteProfile() const;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    // Reads the controls and keeps the choices in the members and the profile; false when a
    // value is refused.
    bool Keep();
    // Percentages of the tool size from the values, shown; nothing without a tool size.
    void ShowPercents(bool overlapToo, bool cleanUpToo);
    // A spin moved to `position`: its percentage and the value it gives, shown.
    void SpinTo(int spinId, int position);
    void SetupSpin(int spinId, double percent);
};
