#pragma once
// The page "Effets" of the presentation background sheet: the transition effect, its grain,
// and the wand (a line of a colour and a width) that some effects draw.

#include "platform/ui/PropertySheet.h"

#include <cstdint>
#include <map>
#include <string>

class BackgroundPreviewTarget;

class CEffectBkg : public plat::ui::PropertyPage {
public:
    static constexpr int IDD = 2974;
    static constexpr int IDC_EFFECT = 3591;
    static constexpr int IDC_WAND_LABEL = 3593;
    static constexpr int IDC_WAND_COLOUR = 3594;
    static constexpr int IDC_GRAIN = 3597;
    static constexpr int IDC_GRAIN_SPIN = 3598;
    static constexpr int IDC_WIDTH_LABEL = 3599;
    static constexpr int IDC_WIDTH = 3600;
    static constexpr int IDC_WIDTH_SPIN = 3601;
    static constexpr int32_t NoEffect = 1000;

    CEffectBkg();
    ~CEffectBkg() override;

    // Words 5, 6, 7, 10, 11, 12 and 13 of the background record.
    void SetValues(int32_t effect, int32_t grain, int32_t word7, int32_t word10, uint32_t word11,
                   int32_t wandWidth, uint32_t wandColour);
    void GetValues(int32_t& effect, int32_t& grain, int32_t& word7, int32_t& word10, uint32_t& word11,
                   int32_t& wandWidth, uint32_t& wandColour) const;
    void SetSheet(BackgroundPreviewTarget* sheet) { sheet_ = sheet; }

    bool OnInitDialog() override;
    bool OnOK() override;
    bool OnApply();
    // True for the effects that draw the wand.
    bool UsesWand() const;
    void OnSelChange();
    void OnSwatchClick();
    void OnGrainSpin(int position, int delta);
    void OnWidthSpin(int position, int delta);

    const std::map<int32_t, std::string>& Effects() const { return effects_; }
    std::string EffectText(int32_t code) const;

    int32_t effect = NoEffect;
    int32_t grain = 2;
    int32_t word7 = 10;
    int32_t word10 = 0;
    uint32_t word11 = 0;
    int32_t wandWidth = 1;
    uint32_t wandColour = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnPaint(plat::gdi::DC& dc) override;

private:
    void EnableWand();
    std::map<int32_t, std::string> effects_;
    BackgroundPreviewTarget* sheet_ = nullptr;
};
