#pragma once
// Choosing the colours of a picture that become transparent in a PNG export: the user clicks
// or drags over a preview (zoomed 1x to 5x and scrolled); the page colour is chosen from the
// start; the preview shows the chosen colours as transparent (a grey checkerboard).

#include "dialoghelpers/ShadedDialog.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/imaging/Bitmap.h"

#include <QImage>

#include <cstdint>
#include <vector>

class CDlgChoixTransparent : public ShadedDialog {
public:
    static constexpr int IDD = 2236;
    static constexpr int IDC_ZOOM = 3447;
    static constexpr int IDC_LIST = 3972;
    static constexpr int IDC_HSCROLL = 3999;
    static constexpr int IDC_VSCROLL = 4000;
    static constexpr int IDC_RESET = 4001;
    static constexpr int IDC_PREVIEW = 4002;
    static constexpr int IDC_FRAME = 4059;

    // Scroll bar actions.
    enum class Scroll { LineUp, LineDown, PageUp, PageDown, ThumbPosition, Other };

    explicit CDlgChoixTransparent(QWidget* parent = nullptr);

    // Copies the picture; the page colour becomes the first chosen colour.
    void SetBitmap(const plat::imaging::Bitmap& picture, plat::gdi::Color pageColour);

    bool OnInitDialog() override;
    bool OnOK() override;
    void OnCancel() override;

    int GetColorCount() const { return static_cast<int>(chosen_.size()); }
    // The chosen colour at that index; the current colour outside the list.
    plat::gdi::Color GetColor(int index) const;

    // ---- The user's actions (the preview and the controls call them) ---------------------------

    // Left button down, or a move with it down, at a point of the preview frame (its pixels).
    void PickAt(plat::Point point);
    // Left button up: the pending colours not yet chosen join the list.
    void OnLButtonUp();
    // The Delete key: every selected list entry is removed.
    void DeleteSelectedColors();
    void OnReset();
    void OnPreviewToggled();
    void OnZoomChanged();
    void OnScroll(bool vertical, Scroll action, int position = 0);

    // ---- What is shown ---------------------------------------------------------------------------

    // Where the whole picture is painted in the preview frame at the current zoom and scroll.
    plat::Rect PaintedRect() const;
    plat::Point Offsets() const { return {offsetX_, offsetY_}; }
    int32_t ZoomIndex() const { return zoom_; }
    // The picture as painted: chosen colours transparent when "Aperçu" is ticked.
    const QImage& PreviewImage() const { return preview_; }
    bool HasPicture() const { return plat::imaging::IsAllocated(copy_); }

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    // The largest rectangle of the picture's proportions centred in the frame, less 10 pixels
    // on every side.
    void FitDestination(int frameWidth, int frameHeight);
    void RebuildPreview();
    void Refresh();
    void FillList();
    void SetThumb(bool vertical, int position);

    plat::imaging::Bitmap copy_;
    plat::gdi::Color current_ = 0xFFFFFF;
    plat::Rect destination_{};
    std::vector<plat::gdi::Color> chosen_;
    std::vector<plat::gdi::Color> pending_;
    int previewFlag_ = 1;
    int32_t zoom_ = 0;
    int32_t offsetX_ = 0;
    int32_t offsetY_ = 0;
    int thumbX_ = 0;
    int thumbY_ = 0;
    QImage preview_;
};
