#pragma once
// The perspective dialog of a picture element: the user drags the picture's four corners onto
// any quadrilateral over a preview, and "Appliquer" warps the element's pixels onto it. The
// element keeps its place: its picture is cut to the quadrilateral's box, and the
// quadrilateral becomes its crop region, in one undo level.

#include "dialoghelpers/ShadedDialog.h"
#include "geometry/GeoTypes.h"
#include "platform/imaging/Bitmap.h"
#include "view/ViewLink.h"

#include <QImage>

#include <cstdint>
#include <vector>

class EBitmap;
class QPainter;
class SElem;
class SView;

class CDlgBmpPerspective : public ShadedDialog {
public:
    static constexpr int IDD = 2265;
    static constexpr int IDC_PREVIEW = 3988; // "Aperçu"
    static constexpr int IDC_FRAME = 3987;   // the area of the preview
    static constexpr int HandleRadius = 3;

    explicit CDlgBmpPerspective(SView* view, QWidget* parent = nullptr);

    // Keeps the element only when it is a picture, selected and not deleted.
    void SetBitmap(SElem* element);
    EBitmap* GetBitmap() const { return element_; }

    bool OnInitDialog() override;
    bool OnOK() override;
    void OnCancel() override;

    // ---- The user's actions, in the pixels of the preview area -----------------------------------
    void OnLButtonDown(plat::Point point);
    void OnMouseMove(plat::Point point);
    void OnLButtonUp(plat::Point point);
    void OnPreviewToggled();

    // ---- What the dialog holds ---------------------------------------------------------------------
    // Corner 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left, as (row, column) fractions
    // of the picture.
    DPoint Corner(int index) const { return corners_[index]; }
    // The corner's place in the preview area.
    plat::Point CornerPoint(int index) const;
    // 0 when no corner is dragged, else 1 to 4.
    int DraggedCorner() const { return dragged_; }
    plat::Rect PreviewRect() const { return previewRect_; }
    // The warped preview last made; null when the preview is off or could not be made.
    const QImage& WarpedPreview() const { return warped_; }

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    void SetCornerFromCursor(plat::Point point);
    void RebuildWarpedPreview();
    void PaintPreview(QPainter& painter);
    void Repaint();
    void FreeAll();
    // Warps, crops and commits to the element; false leaves it as it was.
    bool ApplyToElement();

    ViewLink view_;
    EBitmap* element_ = nullptr;
    std::vector<uint8_t> source_;
    std::vector<uint8_t> result_;
    int64_t stride_ = 0;
    int32_t bitsPerPixel_ = 8;
    DPoint corners_[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    DPoint warpedCorners_[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    plat::Rect previewRect_{};
    int dragged_ = 0;
    plat::imaging::Bitmap base_;
    QImage warped_;
    int previewFlag_ = 1;
};
