#pragma once
// The picture of an image placeholder: loaded from a file or handed in by the placeholder,
// mirrored, flipped or turned, zoomed into, and cut on OK to a crop rectangle that keeps the
// placeholder's proportions while a corner is dragged.

#include "dialoghelpers/ShadedDialog.h"
#include "geometry/GeoTypes.h"
#include "platform/imaging/Bitmap.h"

#include <cstdint>

class QPainter;

class CDlgInsertImage : public ShadedDialog {
public:
    static constexpr int IDD = 2244;
    static constexpr int IDC_BUTTON1 = 3852;
    static constexpr int IDC_LOAD = 3853;
    static constexpr int IDC_CAMERA = 4069;
    static constexpr int IDC_MIRROR = 4065;
    static constexpr int IDC_FLIP = 3858;
    static constexpr int IDC_TURN = 3860;
    static constexpr int IDC_FIXED_SIZE = 4106;
    static constexpr int IDC_ZOOM_IN = 4107;
    static constexpr int IDC_ZOOM_OUT = 4067;
    static constexpr int IDC_PREVIEW = 3855;
    static constexpr int HandleRadius = 5;

    explicit CDlgInsertImage(QWidget* parent = nullptr);
    ~CDlgInsertImage() override;

    // A copy of the placeholder's current picture, shown when the dialog opens.
    void SetPicture(const plat::imaging::Bitmap& picture);
    bool HasPicture() const { return picture.allocated; }

    bool OnInitDialog() override;
    bool OnOK() override;
    void OnCancel() override;

    // ---- The user's actions ---------------------------------------------------------------------
    // Asks for a picture file and loads it; true when a picture was loaded.
    bool OnLoad();
    // Loads that file in place of the picture; without one on failure.
    bool LoadPicture(const std::string& path);
    void OnMirror();
    void OnFlip();
    void OnTurn();
    void OnZoomIn();
    void OnZoomOut();
    // The mouse over the preview, in its pixels.
    void OnLButtonDown(plat::Point point);
    void OnMouseMove(plat::Point point);
    void OnLButtonUp(plat::Point point);

    // ---- What the dialog shows ----------------------------------------------------------------------
    plat::Rect PreviewArea() const { return area_; }
    plat::Rect DisplayedRect() const { return displayed_; }
    plat::Rect CropRect() const { return crop_; }
    plat::Rect SourceRect() const { return source_; }
    bool IsZoomed() const { return zoomed_; }
    // -1 none, 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
    int DraggedCorner() const { return corner_; }
    bool IsMoving() const { return moving_; }

    // The picture: the one handed in or loaded, cut to the crop rectangle after OK.
    plat::imaging::Bitmap picture;
    // 1 once a picture was loaded from a file in this run.
    int32_t loaded = 0;
    // The placeholder's rectangle in document units.
    IRect placeRect{};
    // "Fixe la dimension": the picture covers the whole placeholder.
    int32_t fixedSize = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    // Shows the whole picture fitted into the preview area, the crop rectangle on it.
    void ShowWholePicture();
    // The client point mapped into picture pixels through the shown part.
    plat::Point ToPicture(plat::Point point, const plat::Rect& shown) const;
    void Paint(QPainter& painter);
    void Repaint();

    plat::Rect area_{};
    plat::Rect displayed_{};
    plat::Rect crop_{};
    plat::Rect source_{};
    bool zoomed_ = false;
    bool moving_ = false;
    int corner_ = -1;
    plat::Point last_{};
};
