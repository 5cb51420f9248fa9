// The dimension line on screen, in exports, in the tracker preview, on paper, in PostScript,
// in the cut job, in thumbnails and in bitmaps.

#include "elements/CLignesCotes.h"

#include "cutting/elements/CutSettings.h"
#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "geometry/Arcs.h"
#include "geometry/GeoMath.h"
#include "platform/gdi/DC.h"
#include "elements/ViewMapping.h"

#include <algorithm>

namespace gdi = plat::gdi;

namespace {

gdi::PenRecord ThinPen(gdi::Color colour)
{
    return {gdi::pen::Solid, 1, 0, colour};
}

// Only the point type changes here; the coordinates are copied as they are, so callers must have
// mapped them to device units beforehand.
std::vector<plat::Point> ToDevice(const PointList& points)
{
    std::vector<plat::Point> out;
    out.reserve(points.size());
    for (IPoint p : points)
        out.push_back({p.x, p.y});
    return out;
}

// Samples enough for an arc of the given length on screen, held to 5..1000.
int ScreenSampleCount(double clientLength)
{
    // One sample serves about two pixels: a length of 300 gives 150 samples, 6 gives 3 and is
    // raised to 5, and 5000 gives 2500 and is cut to 1000.
    const int32_t length = TruncateToInt(clientLength);
    const int32_t n = length > 0 ? length / 2 : 5;
    return std::clamp(n, 5, 1000);
}

} // namespace

// Only the number of samples depends on the view; the points come back in document units. The
// length is measured between client points with the direction reversed, whereas ArcSamples takes
// the stored direction for document points. Without a view the length counts as 0, which gives 5
// samples.
PointList CLignesCotes::ScreenArcSamples(ViewMapping* view) const
{
    const IPoint o = Transformed(m_o), a = Transformed(m_a), b = Transformed(m_b);
    const double length = view ? ArcLength(view->DocToClient(a), view->DocToClient(o), view->DocToClient(b),
                                           ReverseArcDirection(m_arcDirection))
                               : 0.0;
    return ArcSamples(ScreenSampleCount(length));
}

// Both pointers must be valid here; Draw and DrawForExport check them first. The raster operation,
// brush and pen are put back at the end, so the text drawn afterwards does not inherit them.
void CLignesCotes::DrawLineWork(ViewMapping* view, gdi::DC* dc, int32_t rasterOp)
{
    const int previousRop = dc->SetROP2(rasterOp);
    const gdi::BrushRecord previousBrush = dc->SelectBrush(gdi::stock::NullBrush());
    const gdi::PenRecord previousPen = dc->SelectPen(ThinPen(LineColour));
    auto client = [&](IPoint p) { return view->DocToClient(Transformed(p)); };
    const IPoint a = client(m_a), b = client(m_b), c = client(m_c), d = client(m_d);
    if (m_kind == Angular) {
        const IPoint o = client(m_o);
        dc->Polyline(ToDevice({o, c, a}));
        dc->Polyline(ToDevice({o, d, b}));
        dc->SelectPen(ThinPen(ArcColour));
        PointList samples = ScreenArcSamples(view);
        for (IPoint& s : samples)
            s = view->DocToClient(s);
        dc->Polyline(ToDevice(samples));
    } else {
        // One stroke covers the whole linear dimension: extension line D to B, dimension line B to
        // A, extension line A to C.
        dc->Polyline(ToDevice({d, b, a, c}));
    }
    dc->SelectPen(previousPen);
    dc->SelectBrush(previousBrush);
    dc->SetROP2(previousRop);
}

void CLignesCotes::Draw(ViewMapping* view, gdi::DC* dc, const IRect& clip, int32_t rasterOp)
{
    if (!view || !dc || m_deleted)
        return;
    // The pending recalculation comes before any drawing, because Recalc sets the bounds and
    // makes, updates or drops the text line drawn further down.
    if (m_needsRecalc) {
        Recalc(0);
        m_needsRecalc = 0;
    }
    SElem::Draw(view, dc, clip, rasterOp);
    DrawLineWork(view, dc, rasterOp);
    if (m_textLine)
        m_textLine->Draw(view, dc, clip, rasterOp);
}

void CLignesCotes::DrawForExport(ViewMapping* view, gdi::DC* dc, const IRect& clip, int32_t rasterOp)
{
    if (!view || !dc || m_deleted)
        return;
    DrawLineWork(view, dc, rasterOp);
    if (m_textLine)
        m_textLine->DrawForExport(view, dc, clip, rasterOp);
}

void CLignesCotes::DrawTrackerPreview(gdi::DC* dc, const Matrice& tracker, int32_t a, int32_t b,
                                      int32_t boxFlag, int32_t d)
{
    ViewMapping* view = ActiveViewMapping();
    if (m_deleted || !dc || !view)
        return;
    const gdi::BrushRecord previousBrush = dc->SelectBrush(gdi::stock::NullBrush());
    const gdi::PenRecord previousPen = dc->SelectPen(ThinPen(0));
    // The element's matrix and then the tracker's are applied in doubles, with one truncation at
    // the end. Calling Transformed first would lose the fraction before the tracker scales it:
    // 10.5 under a tenfold tracker gives 105, not 100. The tracker is never composed into
    // m_matrix, so a preview leaves the element as it was.
    auto place = [&](IPoint p) {
        double x = p.x, y = p.y;
        TransformPoint(x, y);
        const double tx = tracker.m00 * x + tracker.m01 * y + tracker.m02;
        const double ty = tracker.m10 * x + tracker.m11 * y + tracker.m12;
        return view->DocToClient(IPoint{TruncateToInt(tx), TruncateToInt(ty)});
    };
    if (m_kind == Angular) {
        const IPoint o = place(m_o);
        dc->Polyline(ToDevice({o, place(m_c)}));
        dc->Polyline(ToDevice({o, place(m_d)}));
        // The arc through the tracker: its ends and centre placed, then sampled.
        const IPoint ta = place(m_a), tb = place(m_b);
        PointList samples;
        // The three points are already client points, so the samples need no further mapping, and
        // the direction is reversed for both the length and the sampling.
        ArcCenterToPoints(o, ta, tb, ReverseArcDirection(m_arcDirection), samples,
                          ScreenSampleCount(ArcLength(ta, o, tb, ReverseArcDirection(m_arcDirection))));
        dc->Polyline(ToDevice(samples));
    } else {
        dc->Polyline(ToDevice({place(m_d), place(m_b), place(m_a), place(m_c)}));
    }
    dc->SelectPen(previousPen);
    dc->SelectBrush(previousBrush);
    if (m_textLine)
        m_textLine->DrawTrackerPreview(dc, tracker, a, b, boxFlag, d);
}

// The length is divided in whole numbers before the resolution multiplies it, so the remainder is
// lost first: length 10000, radius 4000 and resolution 3 give 10000 / 900 = 11, then 33 samples.
// Larger radii use the divisors 1500 and 2000 and so get fewer samples for the same length.
int CLignesCotes::PrintSampleCount(double length, double radius)
{
    const int32_t l = TruncateToInt(length);
    int32_t n;
    if (CurrentGeometrySettings().CutResolution < 1) {
        n = l / 500;
    } else {
        const double r = radius / 1000.0;
        if (r > 10.0)
            n = (l / 2000) * CurrentGeometrySettings().CutResolution;
        else if (r > 5.0)
            n = (l / 1500) * CurrentGeometrySettings().CutResolution;
        else
            n = (l / 900) * CurrentGeometrySettings().CutResolution;
    }
    if (n > 1000)
        n = 1000;
    if (n < 8)
        n = 9;
    return n;
}

void CLignesCotes::Print(gdi::DC* dc, double scale, const IRect& clip)
{
    if (!dc || m_deleted)
        return;
    // The scale divides the coordinates below, so zero is replaced before anything uses it.
    if (scale == 0.0)
        scale = 1.0;
    SElem::Print(dc, scale, clip);
    const gdi::BrushRecord previousBrush = dc->SelectBrush(gdi::stock::NullBrush());
    const gdi::PenRecord previousPen = dc->SelectPen(ThinPen(LineColour));
    auto device = [&](IPoint p) {
        const IPoint q = Transformed(p);
        return IPoint{TruncateToInt(q.x / scale), TruncateToInt(q.y / scale)};
    };
    const IPoint a = device(m_a), b = device(m_b), c = device(m_c), d = device(m_d);
    if (m_kind == Angular) {
        const IPoint o = device(m_o);
        // The arc is counted and sampled in document units, with the stored direction, and only
        // the finished samples are divided by the scale. The count therefore follows the size in
        // the drawing, not the device's pixels.
        const IPoint to = Transformed(m_o), ta = Transformed(m_a), tb = Transformed(m_b);
        PointList samples = ArcSamples(
            PrintSampleCount(ArcLength(ta, to, tb, m_arcDirection), PointDistance(to.x, to.y, ta.x, ta.y)));
        for (IPoint& s : samples)
            s = {TruncateToInt(s.x / scale), TruncateToInt(s.y / scale)};
        dc->Polyline(ToDevice({o, c, a}));
        dc->Polyline(ToDevice({o, d, b}));
        dc->SelectPen(ThinPen(ArcColour));
        dc->Polyline(ToDevice(samples));
    } else {
        dc->Polyline(ToDevice({d, b, a, c}));
    }
    if (m_textLine)
        m_textLine->Print(dc, scale, clip);
    dc->SelectPen(previousPen);
    dc->SelectBrush(previousBrush);
}

void CLignesCotes::WritePostScriptPath(PostScriptOutput* prn, int32_t option)
{
    if (!prn)
        return;
    // A local path carries the line work to the output and ends with this call; m_linesPath and
    // m_arcPath stay untouched.
    EPath path;
    path.m_pen.style = gdi::pen::Solid;
    path.m_brush.style = gdi::brush::Null;
    if (m_kind == Angular) {
        path.m_pen.color = ArcColour;
        const PointList samples = ScreenArcSamples(ActiveViewMapping());
        for (std::size_t i = 0; i < samples.size(); ++i) {
            path.m_kinds.push_back(i == 0 ? PathMoveTo : PathLineTo);
            path.m_points.push_back(samples[i]);
        }
    } else {
        path.m_pen.color = LineColour;
        path.m_kinds = {PathMoveTo, PathLineTo, PathLineTo, PathLineTo};
        path.m_points = {Transformed(m_d), Transformed(m_b), Transformed(m_a), Transformed(m_c)};
        path.m_pen.width = 1;
    }
    path.Recalc(1);
    path.WritePostScriptPath(prn, option);
    if (m_textLine)
        m_textLine->WritePostScriptPath(prn, option);
}

void CLignesCotes::AppendToCutJob(int32_t context1, int32_t context2, CutOutput* output, CCutInfo* settings)
{
    std::vector<SElem*> items;
    // The paths are rebuilt from the current matrix on each call, so the job gets the present
    // position. The element owns the listed items; nothing is deleted here.
    BuildPaths(items);
    for (SElem* item : items)
        item->AppendToCutJob(context1, context2, output, settings);
}

bool CLignesCotes::DrawThumbnail(int32_t step, plat::imaging::Bitmap& bitmap, gdi::DC* dc, const IRect& area,
                                 int32_t offsetX, int32_t offsetY, int32_t fit, int32_t smoothing)
{
    std::vector<SElem*> items;
    BuildPaths(items);
    bool drawn = false;
    // The call must stand to the left of ||: with drawn first, one success would short-circuit the
    // expression and the remaining items would not be drawn.
    for (SElem* item : items)
        drawn = item->DrawThumbnail(step, bitmap, dc, area, offsetX, offsetY, fit, smoothing) || drawn;
    return drawn;
}

bool CLignesCotes::RenderToBitmap(plat::imaging::Bitmap& bitmap, gdi::Color colour, const IRect& placement,
                                  const IRect& bitmapRect, int32_t marginX, int32_t marginY, int32_t filter,
                                  ViewMapping* view)
{
    std::vector<SElem*> items;
    BuildPaths(items);
    bool drawn = false;
    // As in DrawThumbnail, the call precedes drawn so that each item is rendered; one success is
    // enough for a true result.
    for (SElem* item : items)
        drawn = item->RenderToBitmap(bitmap, colour, placement, bitmapRect, marginX, marginY, filter, view) ||
                drawn;
    return drawn;
}
