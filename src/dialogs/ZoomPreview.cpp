/*
 * Keeps two copies of a picture, an untouched base and a preview the effects are run on, and
 * paints part of the preview scaled into a rectangle. SetPicture comes first and Fit after it,
 * since painting and the click test both use the rectangle Fit sets. A zoom step that succeeds
 * raises a keep flag, which the next Paint uses up instead of rebuilding.
 */
#include "dialogs/ZoomPreview.h"

#include "dialogs/PreviewArea.h"
#include "elements/EBitmap.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/DCQt.h"
#include "platform/imaging/ImageOps.h"
#include "view/SView.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace {

namespace img = plat::imaging;
using plat::gdi::MakeColor;

plat::Rect Inflate(const plat::Rect& r, int by)
{
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

} // namespace

// The preview in the screen's colours, as the view shows the picture, when the document's
// colour matching is on: only the picture is matched, not the frame around it.
void MatchPreviewToScreen(plat::gdi::DC& dc, const plat::Rect& shown)
{
    SView* view = GetActiveView();
    if (!view)
        return;
    const int level = dc.SaveDC();
    // The clip keeps both view calls inside the picture's rectangle, and RestoreDC takes it off
    // again for the caller.
    dc.IntersectClipRect(shown.left, shown.top, shown.right, shown.bottom);
    view->PaintColorSample(dc);
    view->MatchPaintedColours(dc);
    dc.RestoreDC(level);
}

// Both bitmaps are freed before the copying, so the picture passed in must not be one of this
// object's own. Zoom, centre and rectangle stay as they were: a picture of another size needs Fit
// again.
bool ZoomPreview::SetPicture(const img::Bitmap& picture)
{
    Free();
    if (!picture.allocated)
        return false;
    for (img::Bitmap* copy : {&base_, &preview_}) {
        if (img::CopyBitmap(*copy, picture) != img::status::Success) {
            Free();
            return false;
        }
        // Only a copy stored top row first is flipped; flipping one that is already bottom first
        // would undo the order wanted.
        if (rowsFromBottom_ && copy->viewPerspective == img::perspective::TopLeft)
            img::FlipRowOrder(*copy);
    }
    return true;
}

void ZoomPreview::Free()
{
    img::FreeBitmap(base_);
    img::FreeBitmap(preview_);
}

void ZoomPreview::Rebuild(const Effects& effects)
{
    if (!base_.allocated)
        return;
    // Starting from the base each time keeps the effects from piling up from one paint to the
    // next.
    if (img::CopyBitmap(preview_, base_) != img::status::Success) {
        img::FreeBitmap(preview_);
        return;
    }
    if (effects)
        effects(preview_);
}

void ZoomPreview::Fit(const plat::Rect& area)
{
    rect_ = preview_.allocated ? FitPictureInArea(area, preview_.width, preview_.height) : area;
}

bool ZoomPreview::Contains(plat::Point p) const
{
    return p.x >= rect_.left && p.x < rect_.right && p.y >= rect_.top && p.y < rect_.bottom;
}

bool ZoomPreview::ZoomIn(plat::Point point)
{
    if (!preview_.allocated || !Contains(point))
        return false;
    // The centre is taken on the step from the whole picture only; a second click narrows the view
    // around the same point, wherever it falls.
    if (zoom_ == 0) {
        const int64_t w = preview_.width;
        const int64_t h = preview_.height;
        // With a rectangle 200 wide and a picture 1000 wide, a click 50 from the left gives 250.
        // The product is formed in 64 bits, and Contains has already ruled out a zero width or
        // height.
        centre_.x = static_cast<int32_t>((point.x - rect_.left) * w / rect_.Width());
        const auto down = static_cast<int32_t>((point.y - rect_.top) * h / rect_.Height());
        // In a picture of 100 rows, a click on the top row gives 99.
        centre_.y = rowsFromBottom_ ? static_cast<int32_t>(h - down - 1) : down;
    }
    if (zoom_ >= 2)
        return false;
    ++zoom_;
    keep_ = true;
    return true;
}

bool ZoomPreview::ZoomOut()
{
    if (!preview_.allocated || zoom_ == 0)
        return false;
    --zoom_;
    keep_ = true;
    return true;
}

void ZoomPreview::ResetZoom()
{
    zoom_ = 0;
    centre_ = {};
    keep_ = false;
}

plat::Rect ZoomPreview::SourceRect() const
{
    const int32_t w = preview_.width;
    const int32_t h = preview_.height;
    if (zoom_ == 0)
        return {0, 0, w, h};
    // For a width of 800 and a centre at 400, level 1 shows 200 to 600 and level 2 shows 300 to
    // 500.
    const int32_t divisor = zoom_ == 1 ? 4 : 8;
    plat::Rect r{centre_.x - w / divisor, centre_.y - h / divisor, centre_.x + w / divisor, centre_.y + h / divisor};
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    return r;
}

void ZoomPreview::Paint(plat::gdi::DC& dc, const Effects& effects, const PointList& outlines,
                        const std::vector<int32_t>& counts)
{
    if (!preview_.allocated)
        return;
    dc.Draw3dRect(Inflate(rect_, 1), MakeColor(0, 0, 0), MakeColor(128, 128, 128));
    dc.Draw3dRect(Inflate(rect_, 2), MakeColor(128, 128, 128), MakeColor(255, 255, 255));
    if (keep_)
        keep_ = false;
    else
        Rebuild(effects);
    // Rebuild frees the preview when its copy fails, and then only the frame is painted.
    if (!preview_.allocated)
        return;
    const plat::Rect source = SourceRect();
    const plat::Rect& r = rect_;
    const int level = dc.SaveDC();
    if (!outlines.empty()) {
        const double sw = std::max(1, source.Width());
        const double sh = std::max(1, source.Height());
        PointList shown;
        shown.reserve(outlines.size());
        for (const IPoint& p : outlines) {
            const double down = (p.y - source.top) / sh * r.Height();
            shown.push_back({static_cast<int32_t>(r.left + (p.x - source.left) / sw * r.Width()),
                             static_cast<int32_t>(rowsFromBottom_ ? r.bottom - down : r.top + down)});
        }
        // This clip ends at RestoreDC, so the colour matching afterwards covers the whole
        // rectangle, not just the outlines.
        ClipToPolygons(dc, shown, counts, plat::gdi::rgn::Copy);
    }
    // The kit's painting counts rows from the top of the picture.
    const plat::Rect fromTop = rowsFromBottom_ ? plat::Rect{source.left, preview_.height - source.bottom,
                                                            source.right, preview_.height - source.top}
                                               : source;
    // With 600 rows stored bottom first, source rows 0 to 150 are passed here as 450 to 600.
    img::Paint(dc, preview_, &fromTop, r, nullptr);
    dc.RestoreDC(level);
    MatchPreviewToScreen(dc, r);
}

void ZoomPreview::PaintOn(QPainter& painter, const QWidget& area, const Effects& effects, const PointList& outlines,
                          const std::vector<int32_t>& counts)
{
    const QColor face = area.palette().color(area.backgroundRole());
    auto dc = plat::gdi::DC::CreateRaster(area.width(), area.height(), MakeColor(face.red(), face.green(), face.blue()));
    if (!dc)
        return;
    // The raster is as large as the widget and is drawn at its origin, so the preview rectangle is
    // in widget coordinates.
    Paint(*dc, effects, outlines, counts);
    if (const QImage* image = dc->impl().image)
        painter.drawImage(0, 0, *image);
}
