/*
 * Paints the picture element on the screen, on a printer and into an export context. Screen and
 * print cut the placement rectangle to the area asked for, turn that part into pixel columns and
 * rows with DocToPixel, and paint only those; export sends the whole picture. Except in a
 * metafile, the region polygons and then the corner outline are set as the clip between SaveDC and
 * RestoreDC, so the order of those calls decides what the clip cuts off. The screen path draws its
 * icons and the base element after the clip is gone. The element itself is only read; what changes
 * on the way is the state of the context, which is put back.
 */
#include "elements/EBitmap.h"

#include "geometry/Rects.h"
#include "platform/gdi/DC.h"
#include "platform/imaging/Display.h"
#include "platform/imaging/ImageOps.h"
#include "platform/metafile/MetafileDC.h"
#include "elements/ViewMapping.h"
#include "settings/ModelSettings.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

namespace gdi = plat::gdi;

// Four zeros stand for a rectangle that was not given: Draw then paints the whole element. {5, 5,
// 5, 5} is empty as well but does not count as missing.
bool AllZero(const IRect& r)
{
    return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0;
}

// Expects a normalised rectangle; one with its sides swapped counts as empty.
bool IsEmpty(const IRect& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

// Both rectangles must be normalised. Without a common area the result is four zeros and not a
// reversed rectangle: {0, 0, 10, 10} and {10, 0, 20, 10} only touch, and give {0, 0, 0, 0}.
IRect Intersection(const IRect& a, const IRect& b)
{
    IRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
    if (IsEmpty(r))
        r = {};
    return r;
}

IRect Offset(const IRect& r, int32_t dx, int32_t dy)
{
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// Clips to the element's region (combined with the current clip by `mode`) and, once it was
// turned or skewed, to its corners, the points passed through `map`.
void ClipToFigures(const EBitmap& element, gdi::DC& dc, const std::function<IPoint(IPoint)>& map, int mode)
{
    // The region goes first, with the caller's mode, and the corner outline is then intersected
    // with it, so that the picture shows only where both allow it. Without a region the outline
    // takes the caller's mode itself.
    if (element.m_regionFlag == 1) {
        PointList region;
        std::vector<int32_t> counts;
        element.CollectRegionPolygons(map, region, counts, false);
        ClipToPolygons(dc, region, counts, mode);
    }
    if (element.m_cornersFlag == 1) {
        // The corners are stored row by row, so the outline goes 0, 1, 3, 2. In the order 0, 1, 2,
        // 3 its sides would cross.
        const PointList outline = {map(element.m_corners[0]), map(element.m_corners[1]),
                                   map(element.m_corners[3]), map(element.m_corners[2])};
        ClipToPolygons(dc, outline, {4}, element.m_regionFlag == 1 ? gdi::rgn::And : mode);
    }
}

// The four nested frames around an icon and its picture: a speech bubble for a comment, a
// ruler for a scale.
void DrawIcon(gdi::DC& dc, const IRect& box, bool comment)
{
    constexpr gdi::Color Black = 0, Grey = gdi::MakeColor(128, 128, 128),
                         White = gdi::MakeColor(255, 255, 255);
    // The frames go from the widest to the box itself. The outermost reaches 3 pixels beyond the
    // box, which is why the icon boxes lie 3 pixels inside the placement.
    for (int inflate = 3; inflate >= 0; --inflate)
        dc.Draw3dRect({box.left - inflate, box.top - inflate, box.right + inflate, box.bottom + inflate},
                      Black, Grey);
    dc.FillSolidRect(box, comment ? gdi::MakeColor(255, 255, 192) : White);
    const int32_t w = box.right - box.left, h = box.bottom - box.top;
    const gdi::PenRecord oldPen = dc.SelectPen({gdi::pen::Solid, 1, 0, Black});
    // The null brush keeps the shapes hollow, so the background just filled shows through them.
    const gdi::BrushRecord oldBrush = dc.SelectBrush(gdi::stock::NullBrush());
    if (comment) {
        // The fifth point is the tip of the tail. In a 32-pixel box the bubble runs from 5 to 27
        // across and from 5 to 19 down, with the tip at (8, 27).
        const IPoint bubble[] = {
            {box.left + w / 6, box.top + h / 6},      {box.right - w / 6, box.top + h / 6},
            {box.right - w / 6, box.top + h * 3 / 5}, {box.left + w / 2, box.top + h * 3 / 5},
            {box.left + w / 4, box.bottom - h / 6},   {box.left + w / 3, box.top + h * 3 / 5},
            {box.left + w / 6, box.top + h * 3 / 5}};
        dc.Polygon(bubble);
    } else {
        const int32_t base = box.top + h * 2 / 3;
        dc.Rectangle(box.left + w / 8, box.top + h / 3, box.right - w / 8, base);
        for (int i = 1; i < 6; ++i) {
            // Multiplying by i before dividing by 6 keeps rounding errors from adding up along the
            // ruler. In a 32-pixel box the ruler runs from 4 to 28 and the marks stand at 8, 12,
            // 16, 20 and 24, the odd ones 4 pixels long and the even ones 6.
            const int32_t x = box.left + w / 8 + i * (w * 3 / 4) / 6;
            dc.MoveTo(x, box.top + h / 3);
            dc.LineTo(x, box.top + h / 3 + (i % 2 ? h / 8 : h / 5));
        }
    }
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
}

} // namespace

bool ClipToPolygons(gdi::DC& dc, const PointList& points, const std::vector<int32_t>& counts, int mode)
{
    // The test is on the points of all polygons together, not on each polygon. The counts must add
    // up to the number of points.
    if (points.size() <= 2)
        return false;
    dc.BeginPath();
    // All polygons go into one path and so form a single clip. Selecting them one by one with And
    // would leave only what they have in common.
    if (counts.size() == 1)
        dc.Polygon(points);
    else
        dc.PolyPolygon(points, counts);
    dc.CloseFigure();
    dc.EndPath();
    dc.SelectClipPath(mode);
    return true;
}

IRect EBitmap::CommentIconBox(ViewMapping* view) const
{
    const IRect& p = m_placementRect;
    // As y runs up, the placement's `top` is its lower edge on screen, and the box extends upward
    // from it. The shift by 3 pixels makes room for the frames.
    IRect box = Offset(
        Normalized(view->DocRectToClient({p.right - IconSide, p.top, p.right, p.top + IconSide})), -3, -3);
    // The icon shrinks with the view but stops growing at 32 pixels. If 0.32 inch came to 50
    // pixels, the box would become the square from 35 to 3 pixels left of the corner and above it.
    if (box.right - box.left > 32) {
        const IPoint corner = view->DocToClient({p.right, p.top});
        box = {corner.x - 35, corner.y - 35, corner.x - 3, corner.y - 3};
    }
    return box;
}

IRect EBitmap::ScaleIconBox(ViewMapping* view) const
{
    const IRect& p = m_placementRect;
    // The mirror image of CommentIconBox: it starts from the left end and moves 3 pixels to the
    // right, while the vertical shift is the same.
    IRect box = Offset(
        Normalized(view->DocRectToClient({p.left, p.top, p.left + IconSide, p.top + IconSide})), 3, -3);
    if (box.right - box.left > 32) {
        const IPoint corner = view->DocToClient({p.left, p.top});
        box = {corner.x + 3, corner.y - 35, corner.x + 35, corner.y - 3};
    }
    return box;
}

void EBitmap::DrawCommentIcon(ViewMapping* view, gdi::DC* dc)
{
    if (!view || !dc || !m_imageData || m_imageData->commentPath.empty())
        return;
    const IRect box = CommentIconBox(view);
    // When the view is zoomed out so far that the box has no width or height left, the icon is
    // omitted.
    if (AllZero(box) || IsEmpty(box))
        return;
    DrawIcon(*dc, box, true);
}

void EBitmap::DrawScaleIcon(ViewMapping* view, gdi::DC* dc)
{
    // Written as a negated comparison so that a scale that is not a number is refused along with 0
    // and negative ones.
    if (!view || !dc || !m_imageData || !(m_imageData->measureScale > 0.0))
        return;
    const IRect box = ScaleIconBox(view);
    if (AllZero(box) || IsEmpty(box))
        return;
    DrawIcon(*dc, box, false);
}

void EBitmap::Draw(ViewMapping* view, gdi::DC* dc, const IRect& clip, int32_t rasterOp)
{
    if (!view || !dc)
        return;
    const IRect bounds = Normalized(m_bounds);
    const IRect placement = Normalized(m_placementRect);
    if (AllZero(bounds) || IsEmpty(bounds) || AllZero(placement) || IsEmpty(placement) || m_imageFlag != 1)
        return;
    // Without an update rectangle the whole element is painted.
    const IRect update = AllZero(clip) ? Normalized(view->DocRectToClient(bounds)) : Normalized(clip);
    // The update area is taken back to document units so that it can be cut with the placement.
    // The visible part is the common source of both the destination in client pixels and the
    // source in picture pixels, which keeps the two in step.
    const IRect updateDoc = Normalized(view->ClientRectToDoc(update));
    const IRect visible = Intersection(updateDoc, placement);
    const IRect destination = Normalized(view->DocRectToClient(visible));

    if (RectsOverlap(bounds, updateDoc)) {
        if (IsEmpty(Intersection(bounds, updateDoc)))
            return;
        const plat::imaging::Bitmap& bitmap = m_imageData->bitmap;
        // The visible part's `top` is its lower edge and so gives the larger row, which is why p0
        // is limited by the height and p1 by 0. On a picture of 100 by 50, (-2, 52) and (103, -1)
        // become (0, 50) and (100, 0), and the source is {0, 0, 100, 50}.
        IPoint p0 = DocToPixel({visible.left, visible.top});
        IPoint p1 = DocToPixel({visible.right, visible.bottom});
        p0 = {std::max(p0.x, 0), std::min(p0.y, bitmap.height)};
        p1 = {std::min(p1.x, bitmap.width), std::max(p1.y, 0)};
        const IRect source = ::NormalizedRect(p0.x, p0.y, p1.x, p1.y);
        if (AllZero(source) || IsEmpty(source))
            return;
        const int outer = dc->SaveDC();
        const auto toClient = [view](IPoint p) { return view->DocToClient(p); };
        PointList region;
        std::vector<int32_t> counts;
        int inner = 0;
        if (m_regionFlag == 1) {
            CollectRegionPolygons(toClient, region, counts, false);
            if (region.size() > 2) {
                // Saved before the region clip and the corner clip are set, so that restoring this
                // level removes both while the outer level stays open.
                inner = dc->SaveDC();
                ClipToPolygons(*dc, region, counts, gdi::rgn::Copy);
            }
        }
        if (m_cornersFlag == 1) {
            const PointList outline = {toClient(m_corners[0]), toClient(m_corners[1]), toClient(m_corners[3]),
                                       toClient(m_corners[2])};
            ClipToPolygons(*dc, outline, {4}, m_regionFlag == 1 ? gdi::rgn::And : gdi::rgn::Copy);
        }
        if (bitmap.allocated) {
            const plat::imaging::DisplayModeScope mode(0x0B, 0x0A);
            plat::imaging::Paint(*dc, bitmap, &source, destination, &update, gdi::blt::SrcCopy);
        }
        // The clip is lifted before the outline is drawn; otherwise it would cut away the part of
        // the dashed line that falls outside the region.
        if (m_regionFlag == 1) {
            if (inner != 0)
                dc->RestoreDC(inner);
            if (CurrentSettings().showRegionOutlines == 1 && region.size() > 2) {
                const gdi::PenRecord old = dc->SelectPen({gdi::pen::Dash, 1, 0, 0});
                std::size_t start = 0;
                for (int32_t count : counts) {
                    PointList ring(region.begin() + start, region.begin() + start + count);
                    // Polyline does not close a figure by itself, so the first point is added
                    // again at the end. The ring has a first point because CollectRegionPolygons
                    // leaves out empty polygons.
                    ring.push_back(ring.front());
                    dc->Polyline(ring);
                    start += count;
                }
                dc->SelectPen(old);
            }
        }
        dc->RestoreDC(outer);
        // The icons come after the outer restore, so that neither the region nor the corners of a
        // turned picture can hide them.
        DrawCommentIcon(view, dc);
        DrawScaleIcon(view, dc);
    }
    // The base class gets the resolved update rectangle and not `clip`, which may be four zeros.
    // This call is also reached when the bounds lie outside the update area and no pixels were
    // painted.
    SElem::Draw(view, dc, update, rasterOp);
}

// The scale goes unused, as PrintImage works out the device scale from the context.
void EBitmap::Print(gdi::DC* dc, double, const IRect& clip)
{
    if (dc && m_imageFlag == 1)
        PrintImage(dc, clip);
}

void EBitmap::PrintImage(gdi::DC* dc, const IRect& clip)
{
    const IRect q = Intersection(Normalized(m_placementRect), Normalized(clip));
    if (IsEmpty(q))
        return;
    const IPoint a = DocToPixel({q.left, q.top});
    const IPoint b = DocToPixel({q.right, q.bottom});
    const IRect source = ::NormalizedRect(a.x, a.y, b.x, b.y);
    const plat::imaging::Bitmap& bitmap = m_imageData->bitmap;
    if (!bitmap.allocated)
        return;
    // Document units to device pixels: the device's resolution, through the context's own
    // mapping, so that its origins count as well as its extents.
    int resolution = dc->GetDeviceCaps().pixelsPerInchX;
    if (resolution == 0)
        resolution = 100;
    // An inch is 10000 document units, so a device of 200 pixels per inch has 50 units to a pixel.
    // The horizontal resolution serves both axes.
    const double unitsPerPixel = 10000.0 / resolution;
    // The extents are read before the map mode is switched to Text below, because toDevice still
    // needs them when the clip is built after the switch.
    const plat::Size window = dc->GetWindowExt(), viewport = dc->GetViewportExt();
    // The zero tests guard the divisions in toDevice. In the other map modes the extents are left
    // out of the calculation.
    const bool scaled =
        window.cx != 0 && window.cy != 0 &&
        (dc->GetMapMode() == gdi::mapmode::Anisotropic || dc->GetMapMode() == gdi::mapmode::Isotropic);
    // At 200 pixels per inch, x = 10000 becomes 200; with a viewport extent of 1 to a window
    // extent of 2 it becomes 100. A negative extent reverses the axis, so the destination is
    // normalised afterwards.
    const auto toDevice = [&](IPoint p) {
        IPoint logical{static_cast<int32_t>(p.x / unitsPerPixel), static_cast<int32_t>(p.y / unitsPerPixel)};
        if (scaled)
            logical = {static_cast<int32_t>(static_cast<double>(logical.x) * viewport.cx / window.cx),
                       static_cast<int32_t>(static_cast<double>(logical.y) * viewport.cy / window.cy)};
        return logical;
    };
    const IPoint qa = toDevice({q.left, q.top}), qb = toDevice({q.right, q.bottom});
    const IRect destination = ::NormalizedRect(qa.x, qa.y, qb.x, qb.y);
    const plat::imaging::DisplayModeScope mode(0x67, 0x65);
    const int saved = dc->SaveDC();
    // The points are already device pixels; under the old map mode the context would scale them a
    // second time.
    const int oldMode = dc->SetMapMode(gdi::mapmode::Text);
    // And keeps the clip that the caller has set on the printer context, where the screen path
    // replaces it with Copy.
    ClipToFigures(*this, *dc, toDevice, gdi::rgn::And);
    if (CurrentSettings().printerHandlesPrint == 0) {
        // With the setting at 0 the source part is stretched onto the context by Paint; the
        // branches below hand a bitmap to the kit's Print instead.
        plat::imaging::Paint(*dc, bitmap, &source, destination, &destination, gdi::blt::SrcCopy);
    } else if (bitmap.width - (source.right - source.left) < 5 &&
               bitmap.height - (source.bottom - source.top) < 5) {
        // When fewer than 5 columns and fewer than 5 rows fall away, the whole picture is sent and
        // no partial copy is made. For a width of 1000, a source 996 wide passes this test, while
        // one 995 wide is cut out first.
        plat::imaging::Print(*dc, bitmap, destination);
    } else if (!IsEmpty(source)) {
        plat::imaging::Bitmap part;
        // Print is given no source rectangle, so the part has to be a bitmap of its own. If the
        // copy fails, nothing is printed.
        if (plat::imaging::CopyRect(part, bitmap, source) == plat::imaging::status::Success)
            plat::imaging::Print(*dc, part, destination);
    }
    dc->SetMapMode(oldMode);
    dc->RestoreDC(saved);
}

void EBitmap::DrawForExport(ViewMapping* view, gdi::DC* dc, const IRect& clip, int32_t rasterOp)
{
    if (!dc || m_imageFlag != 1)
        return;
    if (auto* metafile = dynamic_cast<plat::metafile::MetafileDC*>(dc)) {
        // A metafile records a picture only as a picture record: the pixels go in whole over
        // the placement, in thousandths of an inch as the paths write themselves. (A block
        // transfer to the view's pixels, as the screen paints, is not recorded.)
        const plat::imaging::Bitmap& bitmap = m_imageData->bitmap;
        if (!bitmap.allocated || bitmap.width <= 0 || bitmap.height <= 0)
            return;
        // Three bytes a pixel with no padding at the row's end: 100 pixels make 300 bytes. The
        // same stride is passed to StretchPicture and must match this layout.
        const std::size_t stride = std::size_t(bitmap.width) * 3;
        std::vector<uint8_t> rows(stride * std::size_t(bitmap.height));
        for (int32_t y = 0; y < bitmap.height; ++y)
            for (int32_t x = 0; x < bitmap.width; ++x) {
                // Reading through GetPixelColor gives a colour whatever the picture's depth, so
                // one loop serves them all. The bytes are then laid down as blue, green, red.
                const gdi::Color colour = bitmap.GetPixelColor(x, y);
                uint8_t* p = &rows[std::size_t(y) * stride + std::size_t(x) * 3];
                p[0] = static_cast<uint8_t>(gdi::BlueOf(colour));
                p[1] = static_cast<uint8_t>(gdi::GreenOf(colour));
                p[2] = static_cast<uint8_t>(gdi::RedOf(colour));
            }
        const IRect placement = NormalizedRect(m_placementRect.left, m_placementRect.top, m_placementRect.right,
                                               m_placementRect.bottom);
        // The picture's top row goes to the placement's upper edge (y runs up).
        metafile->StretchPicture(plat::Rect{placement.left / 10, std::max(placement.top, placement.bottom) / 10,
                                            placement.right / 10, std::min(placement.top, placement.bottom) / 10},
                                 bitmap.width, bitmap.height, rows, stride);
        return;
    }
    if (!view)
        return;
    // No source rectangle is passed to Paint, so the whole picture goes over the whole placement;
    // `clip` is only handed on to the base class.
    const IRect destination = Normalized(view->DocRectToClient(m_placementRect));
    const int saved = dc->SaveDC();
    const auto toClient = [view](IPoint p) { return view->DocToClient(p); };
    ClipToFigures(*this, *dc, toClient, gdi::rgn::Copy);
    if (m_imageData->bitmap.allocated)
        plat::imaging::Paint(*dc, m_imageData->bitmap, nullptr, destination, nullptr, gdi::blt::SrcCopy);
    // The clip is undone before the base class draws, so that its part is not cut to the region or
    // the corners.
    dc->RestoreDC(saved);
    SElem::Draw(view, dc, clip, rasterOp);
}
