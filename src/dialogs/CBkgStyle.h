#pragma once
// The page "Fonds" of the presentation background sheet: the background type (a pattern or a
// gradient), its base and secondary colours, and on how many pages, from the current one on,
// the background is to be used.

#include "platform/ui/PropertySheet.h"

#include <cstdint>
#include <map>
#include <string>

class BackgroundPreviewTarget;
class ColourSwatch;

class CBkgStyle : public plat::ui::PropertyPage {
public:
    static constexpr int IDD = 2971;
    static constexpr int IDC_TYPE = 3582;
    static constexpr int IDC_BASE = 3586;
    static constexpr int IDC_SECOND_LABEL = 3587;
    static constexpr int IDC_SECOND = 3588;
    static constexpr int IDC_COUNT = 3604;
    static constexpr int IDC_COUNT_SPIN = 3605;
    static constexpr int32_t NoType = 100000000;

    CBkgStyle();
    ~CBkgStyle() override;

    void SetValues(int32_t type, uint32_t base, uint32_t second, int32_t steps, int32_t count);
    // The background-set flag: 1 when a type other than "Aucun" is chosen.
    int32_t GetValues(int32_t& type, uint32_t& base, uint32_t& second, int32_t& steps, int32_t& count) const;
    void SetSheet(BackgroundPreviewTarget* sheet) { sheet_ = sheet; }

    bool OnInitDialog() override;
    bool OnApply();
    // False when nothing is chosen, for "Aucun" and for the types below 6 (solid and hatches).
    bool HasSecondaryColor() const;
    void OnSelChange();
    // A click on the base (0) or the secondary (1) swatch.
    void OnSwatchClick(int which);
    void OnSpin(int position, int delta);

    // The type texts by code, in the order of their codes.
    const std::map<int32_t, std::string>& Types() const { return types_; }
    std::string TypeText(int32_t code) const;
    int32_t TypeOfText(const std::string& text, bool& found) const;

    int32_t type = 1002;
    uint32_t baseColour = 0xFFFFFF;
    uint32_t secondColour = 0;
    int32_t steps = 256;
    int32_t count = 1;
    int32_t maxCount = 1;
    int32_t backgroundSet = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnPaint(plat::gdi::DC& dc) override;

private:
    void ShowSwatches();
    std::map<int32_t, std::string> types_;
    BackgroundPreviewTarget* sheet_ = nullptr;
};
