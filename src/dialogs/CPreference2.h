#pragma once
// The "Sauvegarde" page of the preference sheet: what a saved document carries, its fonts and
// its images compressed at a level.

#include "dialogs/PreferencePage.h"

#include <cstdint>

class CPreference2 : public PreferencePage {
public:
    static constexpr int IDD = 2230;
    static constexpr int IDC_EMBED_FONTS = 3759;
    static constexpr int IDC_COMPRESS = 3810;
    static constexpr int IDC_LEVEL = 4074;

    CPreference2();

    bool OnInitDialog() override;
    bool OnOK() override;
    void OnReset() override;
    void OnEmbedFonts();
    void OnCompress();

    int embedFonts = 0;
    int compressImages = 0;
    int32_t compressionLevel = -1; // -1 (least) to -9 (most), as stored
    int position = 1;              // the slider, 1 to 9

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
};
