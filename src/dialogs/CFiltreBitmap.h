#pragma once
// The colour configuration dialog: saturation, gamma, contrast and brightness of a picture,
// each with a slider and an edit, over a live preview that zooms in on a left click and out on
// a right click. A value takes part only once the user has touched it. The caller hands in a
// reduced copy of the picture, and after OK applies the same adjustments to the full picture.

#include "dialoghelpers/ShadedDialog.h"
#include "dialogs/ZoomPreview.h"
#include "geometry/GeoTypes.h"
#include "platform/imaging/Bitmap.h"

#include <cstdint>
#include <vector>

class EPicture;
class QPainter;

class CFiltreBitmap : public ShadedDialog {
public:
    static constexpr int IDD = 2119;
    static constexpr int IDC_RESET = 2008;
    static constexpr int IDC_PREVIEW = 3168;

    enum Value { Saturation, Gamma, Contrast, Brightness, ValueCount };
    // The slider and the edit of each value.
    static constexpr int SliderIds[ValueCount] = {3158, 3160, 3162, 3163};
    static constexpr int EditIds[ValueCount] = {3164, 3165, 3166, 3167};

    explicit CFiltreBitmap(QWidget* parent = nullptr);

    // Copies the picture as the preview's base. `regions` (picture pixels), when given, are the
    // outlines the preview is clipped to.
    void SetImage(const plat::imaging::Bitmap& picture, EPicture* regions);
    void SetImage(const plat::imaging::Bitmap& picture) { SetImage(picture, nullptr); }
    // Applies the adjustments to the bitmap when it is allocated; the outlines are dropped.
    void ApplyToImage(plat::imaging::Bitmap& bitmap);
    // The chain of the active adjustments, in place: saturation, gamma, contrast, brightness.
    void ApplyAdjustments(plat::imaging::Bitmap& bitmap) const;
    // Reads the controls and makes the preview again from the base picture.
    void RebuildPreview();
    // Drops the outlines and both pictures.
    void FreeImages();

    bool OnInitDialog() override;
    bool OnOK() override;
    void OnCancel() override;

    // ---- The user's actions ---------------------------------------------------------------------
    void OnSliderMoved(Value value);
    // The edit of the value lost the focus.
    void OnEditDone(Value value);
    void OnReset();
    // Clicks in the preview area (its pixels).
    void OnPreviewLeftClick(plat::Point point);
    void OnPreviewRightClick();

    // ---- What the dialog holds --------------------------------------------------------------------
    double GetValue(Value value) const { return values_[value]; }
    bool IsActive(Value value) const { return active_[value]; }
    int32_t ZoomLevel() const { return preview_.ZoomLevel(); }
    plat::Point ZoomCentre() const { return preview_.ZoomCentre(); }
    // The part of the picture the preview shows (picture pixels).
    plat::Rect SourceRect() const { return preview_.SourceRect(); }
    plat::Rect PreviewRect() const { return preview_.Rect(); }
    const plat::imaging::Bitmap& Preview() const { return preview_.Preview(); }
    bool HasRegions() const { return !regionCounts_.empty(); }

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    void RefreshEdits();
    void FitPreview();
    void PaintPreview(QPainter& painter);
    void Repaint();
    void DropRegions();

    double values_[ValueCount] = {0.0, 1.0, 0.0, 0.0};
    bool active_[ValueCount] = {};
    // In the preview area's own pixels, rows counted from the top.
    ZoomPreview preview_{false};
    PointList regionPoints_;
    std::vector<int32_t> regionCounts_;
};
