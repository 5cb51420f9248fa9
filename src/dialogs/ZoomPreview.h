#pragma once
// The live preview of a picture dialog: a base picture, the preview picture made from it by the
// dialog's effects, the rectangle it is shown in, and a zoom on it: a left click inside zooms
// in around the point first clicked (a quarter, then an eighth of the picture each way), a right
// click zooms out. A zoom repaints the preview as it is; every other paint makes it again from
// the base picture. Outlines, when given, clip what is shown.

#include "geometry/GeoTypes.h"
#include "platform/Types.h"
#include "platform/imaging/Bitmap.h"

#include <cstdint>
#include <functional>
#include <vector>

class QPainter;
class QWidget;

namespace plat::gdi {
class DC;
}

// Turns the preview painted in that rectangle into the screen's colours, as the view shows
// pictures, when the document's colour matching is on.
void MatchPreviewToScreen(plat::gdi::DC& dc, const plat::Rect& shown);

class ZoomPreview {
public:
    using Effects = std::function<void(plat::imaging::Bitmap&)>;

    // With `rowsFromBottom` the copies are stored bottom row first and the zoom centre and the
    // outlines count rows from the bottom of the picture; else from its top.
    explicit ZoomPreview(bool rowsFromBottom) : rowsFromBottom_(rowsFromBottom) {}

    // Independent copies of the picture as the base and the preview; false, with both freed,
    // when the picture is not allocated or cannot be copied.
    bool SetPicture(const plat::imaging::Bitmap& picture);
    void Free();
    // The preview made again from the base picture through the effects.
    void Rebuild(const Effects& effects);

    // Fits the preview rectangle to the picture inside the area (the whole area without one).
    void Fit(const plat::Rect& area);
    bool Contains(plat::Point point) const;
    // A click at the point: true when the zoom changed and the preview wants repainting.
    bool ZoomIn(plat::Point point);
    bool ZoomOut();
    // Back to the whole picture, rebuilt at the next paint.
    void ResetZoom();

    // Paints the sunken frame and the preview (rebuilt unless a zoom asked to keep it) through
    // the outlines (picture pixels, several polygons of `counts` points each).
    void Paint(plat::gdi::DC& dc, const Effects& effects, const PointList& outlines = {},
               const std::vector<int32_t>& counts = {});
    // The same on a widget of its own, over the widget's background.
    void PaintOn(QPainter& painter, const QWidget& area, const Effects& effects, const PointList& outlines = {},
                 const std::vector<int32_t>& counts = {});

    const plat::imaging::Bitmap& Base() const { return base_; }
    const plat::imaging::Bitmap& Preview() const { return preview_; }
    plat::Rect Rect() const { return rect_; }
    int32_t ZoomLevel() const { return zoom_; }
    plat::Point ZoomCentre() const { return centre_; }
    bool KeepsPreview() const { return keep_; }
    // The part of the picture shown, in picture pixels counted the preview's way.
    plat::Rect SourceRect() const;

private:
    bool rowsFromBottom_;
    plat::imaging::Bitmap base_;
    plat::imaging::Bitmap preview_;
    plat::Rect rect_{};
    int32_t zoom_ = 0;
    plat::Point centre_{};
    bool keep_ = false;
};
