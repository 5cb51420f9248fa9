#pragma once
// "Configuration de la présentation.": the sheet in which the user sets the background of the
// pages of a logo presentation (pattern or gradient and its colours, transition effect with
// its grain and wand) and on how many pages, from the current one on, it is used. A small
// preview right of the pages shows the background as last applied.

#include "dialogs/BackgroundPreviewTarget.h"
#include "dialogs/CBkgStyle.h"
#include "dialogs/CEffectBkg.h"
#include "logos/LogoBackground.h"
#include "platform/ui/PropertySheet.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CPreviewBkg;

class CBkgSheet : public plat::ui::PropertySheet, public BackgroundPreviewTarget {
public:
    static constexpr int IDS_CAPTION = 2031;
    static constexpr int IDC_PREVIEW = 4096;
    static constexpr int IDC_APPLY = 12321;
    static constexpr uint32_t SrcCopy = 0xCC0020;

    explicit CBkgSheet(QWidget* parent = nullptr);
    ~CBkgSheet() override;

    // Words 1 to 14 of a page's background record (word 1 is 100000000 for a background not
    // yet defined) and the number of pages from the current one to the last.
    void SetValues(const std::array<int32_t, 14>& words, int32_t count);
    // Words 1 to 14 and the number of pages to use them on; returns word 0, the background-set
    // flag.
    int32_t GetValues(std::array<int32_t, 14>& words, int32_t& count) const;

    // Opens a sheet on the background of page `page` (from 1) of the presentation and, after
    // OK, gives the returned background to as many pages from that one on as the sheet says,
    // never past the last. The number of pages changed; 0 after Annuler.
    static int32_t EditPageBackgrounds(std::vector<LogoBackground>& backgrounds, int32_t page,
                                       QWidget* parent = nullptr);

    bool OnInitDialog() override;
    // Applies the page in front: its values go to the preview.
    void OnApply();

    CBkgStyle& StylePage() { return style_; }
    CEffectBkg& EffectPage() { return effect_; }
    // The fourteen values the preview paints with, words 1 to 14.
    const std::array<int32_t, 14>& PreviewValues() const { return previewWords_; }
    CPreviewBkg& Preview() const { return *pane_; }
    // Pages write single values, then ask for a repaint.
    void SetPreviewWord(int word, int32_t value) override
    {
        previewWords_[static_cast<std::size_t>(word - 1)] = value;
    }
    void RefreshPreview() override;

protected:
    void BuildControls() override;

private:
    CBkgStyle style_;
    CEffectBkg effect_;
    int32_t word8_ = 1;
    int32_t word9_ = 1;
    int32_t word14_ = static_cast<int32_t>(SrcCopy);
    std::array<int32_t, 14> previewWords_{};
    std::unique_ptr<CPreviewBkg> pane_;
};
