/*
 * Holds the geometry, records, cut passes and drawing shared by circles and ellipses, with a
 * `circle` flag where the two differ. The shape supplies its bounds and attributes, while the
 * callers pass the two handles and the direction. PageOutline and ViewOutline turn these into
 * points, which the export, print and silhouette routines then draw; thumbnails start from the
 * shape's path copy instead. The reading and writing routines must keep the same field order and
 * version ranges. Some routines change the shape for a moment, such as its brush style or
 * engraving depth, and put the value back before they end.
 */
#include "elements/EEllipseCommon.h"
#include "elements/SGradient.h"

#include "cutting/elements/CCutInfo.h"
#include "elements/CoordinateLimit.h"
#include "elements/EPath.h"
#include "elements/RecordCodes.h"
#include "geometry/EllipsePoints.h"
#include "geometry/GeoMath.h"
#include "geometry/Matrice.h"
#include "geometry/Rects.h"
#include "platform/archive/Archive.h"
#include "platform/archive/RawStream.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Graphics.h"
#include "platform/imaging/Bitmap.h"
#include "elements/ViewMapping.h"
#include "settings/ModelSettings.h"

#include <algorithm>
#include <utility>

namespace ellipse_shape {

IPoint Centre(const IRect& r)
{
    // Whole-number division drops the half towards zero: 0 and 5 give 2, -5 and 0 give -2.
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

IPoint RightmostPoint(const IRect& bounds)
{
    // Halved in the same way as in Centre, so the point lies exactly level with the centre.
    return {bounds.right, (bounds.top + bounds.bottom) / 2};
}

namespace {

void WriteMachining(plat::Archive& archive, const MachiningParams& m)
{
    archive << m.engraveDepth << m.passes;
    for (double v : m.values)
        archive << v;
    // Any non-zero flag is stored as 1, the one value that ReadMachining accepts as set.
    archive << int32_t{m.flag != 0 ? 1 : 0};
    for (double v : m.moreValues)
        archive << v;
    archive << m.numberTemplate;
}

void ReadMachining(plat::Archive& archive, MachiningParams& m)
{
    // Must follow the field order of WriteMachining exactly, as the fields carry no names or
    // lengths; one field too many or too few would shift everything read after it.
    m.engraveDepth = archive.ReadDouble();
    m.passes = archive.ReadInt32();
    for (double& v : m.values)
        v = archive.ReadDouble();
    m.flag = archive.ReadInt32() == 1 ? 1 : 0;
    for (double& v : m.moreValues)
        v = archive.ReadDouble();
    m.numberTemplate = archive.ReadDouble();
}

IPoint ReadPoint(plat::Archive& archive)
{
    IPoint p;
    // Coordinates are stored as doubles, x before y; ReadLength turns them back into document
    // units, as the counterpart of WriteLength.
    p.x = ReadLength(archive.ReadDouble());
    p.y = ReadLength(archive.ReadDouble());
    return p;
}

bool HasFullRawBlock(int32_t version)
{
    // These versions hold the four handle coordinates in their raw block. Writer and reader both
    // ask here, so they agree on the contents.
    return version == 90 || (version >= 100 && version <= 107);
}

// Traces the points as one figure of the device path.
void TraceFigure(plat::gdi::DC& dc, const PointList& points, bool closed)
{
    // An empty list has no front point to start from.
    if (points.empty())
        return;
    const bool traced = closed ? dc.Polygon(points) : dc.Polyline(points);
    if (traced)
        return;
    // When the device does not take the points as one list, the same points are traced one by one.
    dc.MoveTo(points.front().x, points.front().y);
    for (std::size_t i = 1; i < points.size(); ++i)
        dc.LineTo(points[i].x, points[i].y);
    dc.CloseFigure();
}

uint32_t GeometricStyle(uint32_t lineStyle, SElem& element)
{
    // Joins and caps take effect only on geometric pens, so that flag goes with them.
    return lineStyle | static_cast<uint32_t>(element.GetLineJoin()) |
           static_cast<uint32_t>(element.GetLineCap()) | plat::gdi::pen::Geometric;
}

// Thin pens stay one pixel; a pen just over one pixel becomes two.
int32_t BitmapPenWidth(double width)
{
    if (width <= 1.0)
        return 1;
    if (width < 2.0)
        return 2;
    // From 2 pixels up the fraction is dropped: 3.7 gives 3.
    return TruncateToInt(width);
}

} // namespace

PointList PageOutline(const IRect& bounds, IPoint start, IPoint end, int32_t direction, double density)
{
    PointList points;
    // The handles go in as end and start, the reverse of ViewOutline. The page's y axis points up
    // and the client's down, so the swap makes one direction value mean the same sector in both.
    EllipseToPoints(bounds, end, start, direction, density, points);
    return points;
}

PointList ViewOutline(ViewMapping& view, const IRect& bounds, IPoint start, IPoint end, int32_t direction,
                      double density)
{
    PointList points;
    // Flipping the y axis exchanges top and bottom, so the rectangle is put in order before use.
    const IRect client = Normalized(view.DocRectToClient(bounds));
    EllipseToPoints(client, view.DocToClient(start), view.DocToClient(end), direction, density, points);
    return points;
}

IRect WidenThin(IRect r)
{
    // An ellipse in an empty rectangle would not show. A width of 0 at 10 becomes 9 to 11, and a
    // width of 1 from 10 to 11 becomes 9 to 12.
    if (r.right - r.left < 2) {
        r.left -= 1;
        r.right += 1;
    }
    if (r.bottom - r.top < 2) {
        r.top -= 1;
        r.bottom += 1;
    }
    return r;
}

IRect ClientBounds(ViewMapping& view, const IRect& bounds)
{
    // Normalising comes first: a flipped rectangle has a negative height, which WidenThin would
    // take for a thin one.
    return WidenThin(Normalized(view.DocRectToClient(bounds)));
}

plat::gdi::Matrix DocToClientMatrix(const ViewMapping& view)
{
    const double sx = view.scaleX != 0.0 ? view.scaleX : 1.0;
    const double sy = view.scaleY != 0.0 ? view.scaleY : 1.0;
    // Gives x' = (x - originX) / sx and y' = clientBottom - (y - originY) / sy. With a scale of
    // 10, originX 100, originY 0 and clientBottom 400, the point (600, 1000) goes to (50, 300).
    return plat::gdi::Matrix(static_cast<float>(1.0 / sx), 0.0f, 0.0f, static_cast<float>(-1.0 / sy),
                             static_cast<float>(-view.originX / sx),
                             static_cast<float>(view.clientBottom + view.originY / sy));
}

plat::gdi::GraphicsPath DocumentEllipse(const IRect& bounds)
{
    plat::gdi::GraphicsPath path;
    // The path stays in document units. A float holds whole numbers exactly up to 16777216; larger
    // coordinates may be rounded.
    path.AddEllipse(static_cast<float>(bounds.left), static_cast<float>(bounds.top),
                    static_cast<float>(bounds.Width()), static_cast<float>(bounds.Height()));
    return path;
}

// ---- Records ------------------------------------------------------------------------------

void SerializeHandles(plat::Archive& archive, EShape& shape, IPoint& start, IPoint& end, int32_t& direction,
                      bool whiteMaskField)
{
    if (archive.IsStoring()) {
        const int32_t code = CurrentRecordCodes().SaveAsCode;
        // An unknown code writes nothing at all, not even the handles.
        if (!IsKnownSaveAsCode(code))
            return;
        if (whiteMaskField && code >= 105 && code <= 107)
            archive << shape.m_whiteMask;
        // Older formats get shorter records: code 103 stores the direction and handles without the
        // machining, while 104 to 107 store all three.
        if (code >= 104 && code <= 107)
            WriteMachining(archive, shape.m_machining);
        if (code == 90 || (code >= 100 && code <= 107))
            archive << direction;
        archive << WriteLength(start.x) << WriteLength(start.y) << WriteLength(end.x) << WriteLength(end.y);
        return;
    }

    // Reading goes by the schema found in the record, not by the current save code, so
    // m_schemaRead must be set before this call.
    const int32_t schema = shape.m_schemaRead;
    if (whiteMaskField && schema >= 105 && schema <= 107)
        shape.m_whiteMask = archive.ReadInt32();
    if (schema >= 104 && schema <= 107)
        ReadMachining(archive, shape.m_machining);
    if (schema == 90 || (schema >= 100 && schema <= 107))
        direction = archive.ReadInt32();
    if (IsKnownSaveAsCode(schema) || (schema >= 2 && schema <= 7)) {
        start = ReadPoint(archive);
        end = ReadPoint(archive);
    } else if (schema == 0 || schema == 1) {
        // Version 5 records hold only the start, which also becomes the end; from version 6 on the
        // end follows. Up to version 4 neither is stored and the handles keep their values.
        if (shape.m_recordVersion > 4) {
            start = ReadPoint(archive);
            // Records from before the second handle hold whole outlines.
            end = start;
        }
        if (shape.m_recordVersion > 5)
            end = ReadPoint(archive);
    }
}

void WriteRawHandles(plat::File& file, IPoint start, IPoint end)
{
    plat::RawStream stream(file);
    const int32_t version = CurrentRecordCodes().SaveAsCode;
    // The block is opened and closed for every version, but it holds coordinates only for the
    // versions that have them.
    SElem::WriteRawBlockBegin(stream, version);
    if (HasFullRawBlock(version)) {
        stream.WriteInt32(start.x);
        stream.WriteInt32(start.y);
        stream.WriteInt32(end.x);
        stream.WriteInt32(end.y);
    }
    SElem::WriteRawBlockEnd(stream);
}

void ReadRawHandles(plat::File& file, int32_t& byteCount, IPoint& start, IPoint& end)
{
    plat::RawStream stream(file);
    SElem::ReadRawBlocks(stream, byteCount, [&](int32_t version) {
        // Returning false reports that nothing was taken from this block; the handles then keep
        // their values.
        if (!HasFullRawBlock(version))
            return false;
        // These are plain integers in document units, in the order WriteRawHandles stores them.
        // Each goes through CheckCoordinate before it reaches the shape.
        start.x = CheckCoordinate(stream.ReadInt32());
        start.y = CheckCoordinate(stream.ReadInt32());
        end.x = CheckCoordinate(stream.ReadInt32());
        end.y = CheckCoordinate(stream.ReadInt32());
        return true;
    });
}

// ---- Cut output -------------------------------------------------------------------------

void AppendCutPasses(SElem& element, CCutInfo* settings, const std::function<void()>& output)
{
    // A colour of -1 admits every element; otherwise the pen colour must match, or nothing is
    // output.
    if (settings && settings->colour != -1 && settings->colour != static_cast<int32_t>(element.GetPenColor()))
        return;
    // Without settings or router mode there is one output at the element's own depth.
    if (!settings || settings->routerMode == 0) {
        output();
        return;
    }
    // The job's depth and passes, when they replace the element's, serve this job only: the
    // element keeps its own for the next job and for the file.
    MachiningParams& machining = element.m_machining;
    const double ownDepth = machining.engraveDepth;
    const double depth = settings->depthOverride != 0 ? settings->depth : ownDepth;
    const int32_t passes = settings->depthOverride != 0 ? settings->passes : machining.passes;
    // Each pass goes deeper by the same step: depth 6 in 3 passes gives 2, 4 and 6. With no passes
    // the step is 0 and the loop outputs nothing.
    const double step = passes > 0 ? depth / passes : 0.0;
    for (int32_t i = 1; i <= passes; ++i) {
        // Set before the call, so that the output finds this pass's depth in the element.
        machining.engraveDepth = i * step;
        output();
    }
    machining.engraveDepth = ownDepth;
}

int32_t HandleHalfSize()
{
    // The half size does not fall below 2 pixels: tolerances 3 and 4 both give 2, and 10 gives 5.
    return CurrentSettings().pointTolerance < 4 ? 2 : CurrentSettings().pointTolerance / 2;
}

// ---- Export, print and tracker preview ----------------------------------------------------

void DrawForExport(EShape& shape, IPoint start, IPoint end, int32_t direction, bool circle, ViewMapping* view,
                   plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp)
{
    if (!dc)
        return;
    const bool gradient = shape.m_gradientFlag == 1;
    // The style is changed in the shape itself, so it is saved here and put back at the very end.
    const uint32_t savedBrushStyle = shape.m_brush.style;
    // The gradient is the fill; the plain brush must not cover it.
    if (gradient)
        shape.m_brush.style = plat::gdi::brush::Null;

    // Must come after the brush change, because the brush is selected from the shape's current
    // style.
    shape.SelectPenBrush(view, dc, 1);
    const int oldRop = dc->SetROP2(rasterOp);

    // The metafile counts in 1/1000 inch: a tenth of a document unit.
    const IRect b = shape.GetBoundRect(false);
    // Widened after the division, since a small shape can become thin through it: 10 to 25 turns
    // into 1 to 2, then 0 to 3.
    const IRect bounds = WidenThin({b.left / 10, b.top / 10, b.right / 10, b.bottom / 10});
    IPoint s{start.x / 10, start.y / 10}, e{end.x / 10, end.y / 10};

    shape.BeginGradientPath(dc);
    // Built before the handles are swapped for the pie below, because PageOutline takes the
    // direction into account itself.
    const PointList outline = PageOutline(bounds, s, e, direction, 20);
    auto drawOutline = [&] {
        if (circle)
            dc->Polyline(outline);
        else
            shape.DrawPolylineClipped(outline, dc, clip);
    };
    // Wireframe mode shows outlines only, even for filled shapes.
    if (!shape.IsFilled() || gradient || CurrentSettings().WireFrameMode) {
        drawOutline();
    } else if (start == end) {
        dc->Ellipse(bounds);
    } else {
        // The device draws pies counter-clockwise: a clockwise sector goes from its end.
        if (!circle && direction == 0)
            std::swap(s, e);
        dc->Pie(bounds.left, bounds.top, bounds.right, bounds.bottom, s.x, s.y, e.x, e.y);
    }
    shape.FillGradientClip(dc, view);
    // The first outline served the gradient, so it is drawn again on top of the fill.
    if (gradient && !CurrentSettings().WireFrameMode)
        drawOutline();

    dc->SetROP2(oldRop);
    shape.ReleasePenBrush(dc);
    if (circle)
        shape.DrawXorOutline(view, dc, plat::gdi::rop::NotXorPen);
    // The qualified call runs the base class's part alone and bypasses the shape's own Draw.
    shape.EShape::Draw(view, dc, clip, rasterOp);
    if (gradient)
        shape.m_brush.style = savedBrushStyle;
}

void Print(EShape& shape, IPoint start, IPoint end, int32_t direction, bool circle, plat::gdi::DC* dc,
           double scale)
{
    if (!dc)
        return;
    const double s = scale != 0.0 ? scale : 1.0;
    // Rounds to the nearest device unit: at a scale of 10, 1237 becomes 124.
    auto divide = [s](int32_t v) { return RoundToInt(v / s); };
    auto divideRect = [&](const IRect& r) {
        return Normalized({divide(r.left), divide(r.top), divide(r.right), divide(r.bottom)});
    };
    const IRect bounds = divideRect(shape.GetBoundRect(false));
    const IPoint ps{divide(start.x), divide(start.y)}, pe{divide(end.x), divide(end.y)};
    const bool gradient = shape.m_gradientFlag == 1;

    shape.CreatePenBrush(dc, s * 1000.0);
    shape.BeginGradientPath(dc);
    const PointList outline = PageOutline(bounds, ps, pe, direction, circle ? 50.0 : 20.0);
    if (shape.IsFilled() && !gradient) {
        // Equality is tested on the document's handles, so two different handles that round to the
        // same device point still count as a sector.
        if (circle || start == end)
            dc->Ellipse(bounds);
        else
            dc->Polygon(outline);
    } else {
        dc->Polyline(outline);
    }
    // The shape's own gradient rectangle is divided like the bounds, so the fill stays in step
    // with the outline.
    shape.FillGradientClipRect(dc, shape.m_useGradientRect != 0 ? divideRect(shape.m_gradientRect) : bounds);
    if (gradient)
        dc->Polyline(outline);
    shape.ReleasePenBrush(dc);
}

void DrawTrackerPreview(const IRect& bounds, IPoint start, IPoint end, int32_t direction, bool circle,
                        plat::gdi::DC* dc, const Matrice& tracker)
{
    ViewMapping* view = ActiveViewMapping();
    if (!view || !dc)
        return;
    // The tracker's matrix works in document units, so it is applied before the view's mapping. A
    // pure shift with m02 = 500 moves x from 1000 to 1500 on the page, and only then to pixels.
    auto map = [&](IPoint p) {
        const IPoint mapped{TruncateToInt(tracker.m00 * p.x + tracker.m01 * p.y + tracker.m02),
                            TruncateToInt(tracker.m10 * p.x + tracker.m11 * p.y + tracker.m12)};
        return view->DocToClient(mapped);
    };
    // Two opposite corners are enough, because the preview stays parallel to the axes; a mirroring
    // tracker can exchange them, hence NormalizedRect.
    const IPoint c1 = map({bounds.left, bounds.top}), c2 = map({bounds.right, bounds.bottom});
    const IRect rect = WidenThin(NormalizedRect(c1.x, c1.y, c2.x, c2.y));
    IPoint s = map(start), e = map(end);
    // The device draws pies counter-clockwise, so a clockwise sector is given from its end to its
    // start.
    if (!circle && direction == 0)
        std::swap(s, e);
    if (start == end)
        dc->Ellipse(rect);
    else
        dc->Pie(rect.left, rect.top, rect.right, rect.bottom, s.x, s.y, e.x, e.y);
}

// ---- Bitmaps --------------------------------------------------------------------------------

bool RenderSilhouette(EShape& shape, IPoint start, IPoint end, int32_t direction, bool circle,
                      plat::imaging::Bitmap& bitmap, plat::gdi::Color colour, const IRect& placement,
                      const IRect& bitmapRect, int32_t marginX, int32_t marginY, int32_t filter, ViewMapping* view)
{
    // The base class's rendering comes first, and the bitmap's width and height are read only once
    // it has succeeded.
    if (!shape.SElem::RenderToBitmap(bitmap, colour, placement, bitmapRect, marginX, marginY, filter, view))
        return false;

    const IRect place{placement.left + marginX, placement.top + marginY, placement.right - marginX,
                      placement.bottom - marginY};
    const IRect target{bitmapRect.left + marginX, bitmapRect.top + marginY, bitmapRect.right - marginX,
                       bitmapRect.bottom - marginY};
    const IRect bounds = shape.GetBoundRect(false);
    const int32_t width = bitmap.width, height = bitmap.height;

    PointList points;
    if (view) {
        points = ViewOutline(*view, bounds, start, end, direction, 20);
        const IRect client = Normalized(view->DocRectToClient(bounds));
        // Moves the outline from client pixels to the bitmap's. With placement.left 120,
        // bitmapRect.left 100, marginX 5 and client.left 125, dx is -100, so the outline's left
        // edge lands at 25.
        const int32_t dx = place.left - target.left + marginX - client.left;
        const int32_t dy = place.top - target.top + marginY - client.top;
        for (IPoint& p : points)
            p = {p.x + dx, p.y + dy};
    } else {
        points = PageOutline(bounds, start, end, direction, 20);
        const double spanX = static_cast<double>(bounds.right) - bounds.left;
        const double spanY = static_cast<double>(bounds.bottom) - bounds.top;
        const bool topDown = bitmap.viewPerspective == plat::imaging::perspective::TopLeft;
        for (IPoint& p : points) {
            // Each point becomes a fraction of the bounds, stretched over the bitmap without its
            // margins. With equal rectangles, a width of 200 and a margin of 10, the middle lands
            // at 90 + 10 = 100. A flat shape has no span to divide by and uses 0.
            const double fx = spanX != 0.0 ? (p.x - bounds.left) / spanX : 0.0;
            const double fy = spanY != 0.0 ? (p.y - bounds.top) / spanY : 0.0;
            const int32_t x = TruncateToInt(fx * (width - 2 * marginX)) + place.left - target.left + marginX;
            int32_t y = TruncateToInt(fy * (height - 2 * marginY)) + place.top - target.top + marginY;
            // Page coordinates grow upwards, but rows of a top-left bitmap grow downwards: at
            // height 100, 30 becomes 70.
            if (topDown)
                y = height - y;
            p = {x, y};
        }
    }

    // A shape with neither pen nor brush is filled as well, so that it still has a silhouette.
    const bool fill = shape.IsFilled() || (shape.m_pen.style == plat::gdi::pen::Null &&
                                           shape.m_brush.style == plat::gdi::brush::Null);
    {
        // The enclosing braces release this device context before Smooth works on the same bitmap.
        auto dc = plat::imaging::BitmapDC::Open(bitmap);
        if (!dc)
            return false;
        // Pen and brush share the requested colour, so the silhouette comes out in one colour
        // whatever the shape's own are.
        dc->SelectPen(plat::gdi::PenRecord{plat::gdi::pen::Solid, 4, 0, colour});
        dc->SelectBrush(plat::gdi::BrushRecord{plat::gdi::brush::Solid, colour, 0});
        dc->BeginPath();
        TraceFigure(*dc, points, circle || fill);
        dc->EndPath();
        if (fill)
            dc->StrokeAndFillPath();
        else
            dc->StrokePath();
    }
    // Soft edges for shadows.
    if (filter != 0)
        plat::imaging::Smooth(bitmap, 5);
    return true;
}

bool RenderThumbnail(EShape& shape, bool circle, plat::imaging::Bitmap& bitmap, plat::gdi::DC* dc,
                     const IRect& area, int32_t offsetX, int32_t offsetY, int32_t fit, int32_t smoothing)
{
    const IRect bounds = shape.GetBoundRect(false);
    const IRect a = Normalized(area);
    if (!RectsOverlap(bounds, a) || !plat::imaging::IsAllocated(bitmap))
        return false;
    std::unique_ptr<plat::imaging::BitmapDC> ownDc;
    // A context opened here belongs to ownDc and is released on return; one passed in stays the
    // caller's.
    if (!dc) {
        ownDc = plat::imaging::BitmapDC::Open(bitmap);
        if (!ownDc)
            return false;
        dc = ownDc.get();
    }

    const int32_t width = bitmap.width, height = bitmap.height;
    const int32_t xResolution = std::max(1, plat::imaging::GetXResolution(bitmap));
    const int32_t yResolution = std::max(1, plat::imaging::GetYResolution(bitmap));
    // Document units per pixel: a resolution of 100 gives 100. The lower limit of 1 above keeps a
    // missing resolution from dividing by zero.
    double sx = 10000.0 / xResolution, sy = 10000.0 / yResolution;
    if (fit != 0 && width > 0 && height > 0) {
        // Fitting stretches the area over the whole bitmap instead: 50000 units across 500 pixels
        // give 100 per pixel. The two axes are scaled separately.
        sx = static_cast<double>(a.Width()) / width;
        sy = static_cast<double>(a.Height()) / height;
    }
    // An area without width or height gives a zero scale, which map could not divide by.
    if (sx == 0.0 || sy == 0.0)
        return false;
    const bool topDown = bitmap.viewPerspective == plat::imaging::perspective::TopLeft;
    auto map = [&](IPoint p) {
        const int32_t x = TruncateToInt((p.x - a.left) / sx + offsetX);
        // With height 200, offsetY 10 and a point 30 pixels above the area's top value, a top-left
        // bitmap gets row 160 and any other row 40.
        const int32_t y = topDown ? TruncateToInt((height - 2 * offsetY) - (p.y - a.top) / sy + offsetY)
                                  : TruncateToInt((p.y - a.top) / sy + offsetY);
        return IPoint{x, y};
    };

    std::unique_ptr<EPath> copy = shape.CreatePathCopy(0, 100);
    if (!copy)
        return false;
    PointList points = copy->m_points;
    for (IPoint& p : points)
        p = map(p);

    const uint32_t style = shape.m_pen.style;
    double w = shape.m_pen.width / sx;
    // Patterned pens are held to one pixel, while solid and inside-frame pens keep their scaled
    // width: 250 units at 100 per pixel give 2.5, cut to 2.
    if ((style != plat::gdi::pen::Solid && style != plat::gdi::pen::Null &&
         style != plat::gdi::pen::InsideFrame) ||
        w <= 1.0)
        w = 1.0;
    else if (w < 2.0)
        w = 2.0;
    const plat::gdi::PenRecord pen =
        style == plat::gdi::pen::Null
            ? plat::gdi::PenRecord{plat::gdi::pen::Null, 1, 0, 0}
            : plat::gdi::PenRecord{GeometricStyle(style, shape), TruncateToInt(w), 0, shape.m_pen.color};
    dc->SetMiterLimit(shape.GetMiterLimit());
    // The old pen and brush are kept because the context may be the caller's.
    const plat::gdi::PenRecord oldPen = dc->SelectPen(pen);
    const plat::gdi::BrushRecord oldBrush = dc->GetBrush();

    if (shape.m_gradientFlag == 1) {
        dc->BeginPath();
        TraceFigure(*dc, points, true);
        dc->EndPath();
        // Saved before the clip is set, so that RestoreDC removes the clip again and the outline
        // can be stroked at full width.
        const int saved = dc->SaveDC();
        dc->SelectClipPath(plat::gdi::rgn::And);
        if (shape.m_gradient) {
            // The fill rectangle in the picture's pixels, at the picture's resolution.
            const IRect area = shape.m_useGradientRect != 0 ? shape.m_gradientRect : shape.GetBoundRect(false);
            const IPoint from = map({area.left, area.top}), to = map({area.right, area.bottom});
            const int32_t resolution[2] = {xResolution, yResolution};
            shape.m_gradient->Draw(nullptr, dc, NormalizedRect(from.x, from.y, to.x, to.y), resolution);
        }
        dc->RestoreDC(saved);
        // Selecting the path as a clip used it up, so it is traced again for the pen.
        dc->BeginPath();
        TraceFigure(*dc, points, true);
        dc->EndPath();
        dc->StrokePath();
    } else {
        const bool brushSelected = shape.m_brush.style != plat::gdi::brush::Null;
        if (brushSelected)
            dc->SelectBrush(shape.m_brush);
        // Only a closed, filled shape is traced as a closed figure for the brush; others are just
        // stroked.
        const bool closedFilled = shape.m_closed != 0 && shape.IsFilled();
        dc->BeginPath();
        TraceFigure(*dc, points, closedFilled);
        dc->EndPath();
        if (closedFilled && brushSelected)
            dc->StrokeAndFillPath();
        else
            dc->StrokePath();
    }
    dc->SelectPen(oldPen);
    dc->SelectBrush(oldBrush);

    if (smoothing != 0) {
        // Smoothing works on a copy of the shape's pixels and paints it back, so the rest of the
        // bitmap is left alone.
        const IPoint corner1 = map({bounds.left, bounds.top}), corner2 = map({bounds.right, bounds.bottom});
        const IRect pixels = NormalizedRect(corner1.x, corner1.y, corner2.x, corner2.y);
        const int32_t w2 = pixels.Width(), h2 = pixels.Height();
        plat::imaging::Bitmap smoothed, mask;
        // If the size is empty or a bitmap cannot be created, smoothing is skipped and the
        // thumbnail still counts as drawn.
        if (w2 > 0 && h2 > 0 &&
            plat::imaging::CreateBitmap(smoothed, w2, h2, 24, bitmap.colorOrder) ==
                plat::imaging::status::Success &&
            plat::imaging::CreateBitmap(mask, w2, h2, 1) == plat::imaging::status::Success) {
            plat::imaging::SetResolution(smoothed, xResolution, yResolution);
            if (auto copyDc = plat::imaging::BitmapDC::Open(smoothed))
                copyDc->BitBlt(0, 0, w2, h2, *dc, pixels.left, pixels.top, plat::gdi::blt::SrcCopy);
            plat::imaging::FillBitmap(mask, 0);
            if (auto maskDc = plat::imaging::BitmapDC::Open(mask)) {
                // The pen width in pixels: 200 units at a resolution of 100 give 2. An ellipse
                // gets 5 more, so its mask reaches further beside the line.
                const double maskWidth = (shape.m_pen.width / 10000.0) * xResolution + (circle ? 0.0 : 5.0);
                maskDc->SetMiterLimit(shape.GetMiterLimit());
                maskDc->SelectPen(plat::gdi::PenRecord{GeometricStyle(plat::gdi::pen::Solid, shape),
                                                       BitmapPenWidth(maskWidth), 0, 0xFFFFFF});
                maskDc->SelectBrush(plat::gdi::stock::NullBrush());
                PointList relative = points;
                // The mask begins at the shape's own corner, so the points are shifted by that
                // corner.
                for (IPoint& p : relative)
                    p = {p.x - pixels.left, p.y - pixels.top};
                maskDc->BeginPath();
                if (!relative.empty()) {
                    maskDc->MoveTo(relative.front().x, relative.front().y);
                    for (std::size_t i = 1; i < relative.size(); ++i)
                        maskDc->LineTo(relative[i].x, relative[i].y);
                    if (shape.m_closed != 0)
                        maskDc->CloseFigure();
                }
                maskDc->EndPath();
                maskDc->StrokePath();
            }
            // The white stroke in the mask becomes the copy's region, which keeps the smoothing to
            // the outline; it must be set before Smooth runs.
            plat::imaging::SetRegionFromMask(smoothed, mask);
            plat::imaging::Smooth(smoothed, 5);
            plat::imaging::Paint(*dc, smoothed, nullptr, pixels, nullptr, plat::gdi::blt::SrcCopy);
        }
        // Both are freed on every way through this block, including after a failed creation.
        plat::imaging::FreeBitmap(smoothed);
        plat::imaging::FreeBitmap(mask);
    }
    return true;
}

} // namespace ellipse_shape
