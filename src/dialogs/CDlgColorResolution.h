#pragma once
// "Changer la résolution": the colour depth a picture is converted to (2, 16 or 256 colours, or
// 16 millions), the palette of the reduced picture (the fixed palette of that depth, or one
// made from the picture's own colours) and whether the reduction is dithered.

#include "platform/imaging/Bitmap.h"
#include "platform/ui/Dialog.h"

#include <cstdint>
#include <vector>

class CDlgColorResolution : public plat::ui::Dialog {
public:
    enum {
        IDD = 7720,
        IDC_DEPTH_2 = 7721,
        IDC_DEPTH_16 = 7722,
        IDC_DEPTH_256 = 7723,
        IDC_DEPTH_TRUE = 7724,
        IDC_PALETTE_FIXED = 7725,
        IDC_PALETTE_OPTIMISED = 7726,
        IDC_DITHER = 7727,
    };
    enum Palette : int { FixedPalette = 0, OptimisedPalette = 1 };

    // Starts at the picture's own depth (the next one up for depths not offered).
    explicit CDlgColorResolution(int32_t bitsPerPixel, QWidget* parent = nullptr);

    bool OnOK() override;

    int32_t BitsPerPixel() const;
    int Palette() const { return palette_; }
    bool Dither() const { return dither_ != 0; }

    // Converts the picture as chosen; the kit's status.
    int Convert(plat::imaging::Bitmap& picture) const;
    // At most `colours` colours that stand for the picture's own: the picture's colours split
    // by their widest channel until there are that many groups, each group's mean.
    static std::vector<plat::imaging::PaletteEntry> OptimisedPaletteOf(const plat::imaging::Bitmap& picture,
                                                                       int32_t colours);

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    void UpdateEnabling();

    int depth_ = 3; // 0: 2 colours, 1: 16, 2: 256, 3: 16 millions
    int palette_ = FixedPalette;
    int dither_ = 0;
};
