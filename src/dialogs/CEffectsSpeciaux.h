#pragma once
// "Effets spéciaux": up to six picture effects chained (emboss, oil paint, sharpen, contrast
// equalisation, noise reduction, grey), shown live on a preview that zooms in on a click and
// applied to the full picture on OK.

#include "dialoghelpers/ShadedDialog.h"
#include "dialogs/ZoomPreview.h"
#include "platform/Types.h"
#include "platform/imaging/Bitmap.h"

#include <cstdint>
#include <memory>
#include <vector>

class EPath;
class MouseFilter;

// The dialog's settings, at their initial values.
struct SpecialEffectSettings {
    int emboss = 0;
    int embossDirection = 0;
    int32_t embossDepth = 500;
    int oil = 0;
    int32_t oilSize = 4;
    double sharpen = 0;
    int contrast = 0;
    int noise = 0;
    int32_t noiseSize = 4;
    int grey = 0;
};

class CEffectsSpeciaux : public ShadedDialog, public SpecialEffectSettings {
public:
    enum {
        IDD = 2158,
        IDC_EMBOSS_DIRECTION = 3413,
        IDC_EMBOSS_DEPTH = 3414,
        IDC_EMBOSS = 3415,
        IDC_OIL_SIZE = 3416,
        IDC_OIL = 3417,
        IDC_SHARPEN_SLIDER = 3418,
        IDC_SHARPEN = 3419,
        IDC_NOISE_SIZE = 3420,
        IDC_NOISE = 3421,
        IDC_GREY = 3422,
        IDC_CONTRAST = 3423,
        IDC_RESET = 2008,
        IDC_PREVIEW = 3168,
    };

    explicit CEffectsSpeciaux(QWidget* parent = nullptr);
    ~CEffectsSpeciaux() override;

    // Keep independent copies of the picture as the base and the preview picture, stored
    // bottom row first, and clones of the outline paths (points in the picture's pixels, y up
    // from its bottom row). Nothing happens unless the picture is allocated.
    void SetImage(const plat::imaging::Bitmap& picture, const std::vector<EPath*>& regions);
    void SetImage(const plat::imaging::Bitmap& picture);
    // Drops the outlines and runs the chain on the full picture.
    void ApplyToImage(plat::imaging::Bitmap& bitmap);
    // The effect chain with the settings as they are, in place.
    void ApplyEffects(plat::imaging::Bitmap& bitmap) const;
    // Stores the controls and makes the preview picture again from the base picture.
    void RebuildPreview();
    void FreeImages();

    bool OnInitDialog() override;
    void OnCancel() override;
    void OnReset();
    void OnLButtonDown(plat::Point point);
    void OnRButtonDown(plat::Point point) override;
    void OnSharpenSlider();
    void OnSharpenKillFocus();
    void OnNoiseSizeKillFocus();

    const plat::imaging::Bitmap& BasePicture() const { return preview_.Base(); }
    const plat::imaging::Bitmap& PreviewPicture() const { return preview_.Preview(); }
    std::size_t RegionCount() const { return regions_.size(); }
    plat::Rect PreviewRect() const { return preview_.Rect(); }
    int ZoomLevel() const { return preview_.ZoomLevel(); }
    plat::Point ZoomCentre() const { return preview_.ZoomCentre(); }
    bool KeepsPreview() const { return preview_.KeepsPreview(); }
    bool SharpenActive() const { return sharpenActive_; }
    // The part of the picture shown, in pixels with rows counted from the bottom.
    plat::Rect SourceRect() const { return preview_.SourceRect(); }

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnPaint(plat::gdi::DC& dc) override;

private:
    void Repaint();
    void OnCheck(int id);
    void PlacePreview();

    // Stored bottom row first: the zoom centre and the outlines count rows from the bottom.
    ZoomPreview preview_{true};
    std::vector<std::unique_ptr<EPath>> regions_;
    bool sharpenActive_ = false;
    double sharpenBefore_ = 0;
    bool loading_ = false;
    std::unique_ptr<MouseFilter> mouse_;
};
