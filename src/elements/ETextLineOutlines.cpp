// A character's outline paths turned into device output: its glyph paths drawn antialiased or
// as polygons, the flattening of one glyph segment, the box of a stroke character from its
// flattened outline, and the attached outline paths drawn as one polygon set.

#include "elements/ETextLine.h"

#include "elements/EEllipseCommon.h"
#include "elements/EPath.h"
#include "elements/ETextLineSupport.h"
#include "elements/ViewMapping.h"
#include "geometry/Arcs.h"
#include "geometry/Bezier.h"
#include "geometry/GeoMath.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Graphics.h"
#include "settings/ModelSettings.h"

#include <cmath>
#include <cstdlib>

namespace {

// Outlines reach the device by three routes: an antialiased graphics path, flattened points drawn
// with plain GDI calls, and attached paths drawn as one polygon set. For the flattened route a
// glyph's segment kinds are walked in order, with one shared read position into its points and one
// running box across all segments. UpdateStrokeCharacterBox runs the same flattening without
// drawing, to obtain the box. The polygon calls need m_glyphCounts to match the point list, one
// count per outline.
IPoint MapRounded(const CCaractere& c, const IPoint& p)
{
    double x = p.x, y = p.y;
    ETextLine::TransformPoint(c.m_matrix, x, y);
    return {RoundToInt(x), RoundToInt(y)};
}

// One coordinate beyond the limit is enough. Converting to double first keeps the absolute value
// valid even for the smallest int32_t.
bool Overflows(const ViewMapping& view, const IPoint& p)
{
    return std::fabs(static_cast<double>(p.x)) > view.coordinateLimit ||
           std::fabs(static_cast<double>(p.y)) > view.coordinateLimit;
}

// The caller must start with an inverted box or with the first point itself, otherwise its start
// values would remain in the result.
void Widen(int32_t& left, int32_t& low, int32_t& right, int32_t& high, const IPoint& p)
{
    left = std::min(left, p.x);
    low = std::min(low, p.y);
    right = std::max(right, p.x);
    high = std::max(high, p.y);
}

} // namespace

// Appends one segment in client coordinates, widens the document box and moves k past the points
// it used. Returns 0 when a point exceeds the coordinate limit, otherwise 1. A segment that would
// read outside the points adds nothing, leaves k alone and also returns 1. The view must not be
// null.
int32_t ETextLine::FlattenOutlineSegment(ViewMapping* view, int32_t kind, int32_t& k, PointList& output,
                                         const CCaractere& c, const PointList& points, int32_t& left,
                                         int32_t& low, int32_t& right, int32_t& high)
{
    const int32_t count = static_cast<int32_t>(points.size());
    bool overflow = false;
    const auto append = [&](const IPoint& client, bool widen) {
        // Curve samples exist in client coordinates alone, so they are mapped back for the box.
        if (widen)
            Widen(left, low, right, high, view->ClientToDoc(client));
        overflow = overflow || Overflows(*view, client);
        output.push_back(client);
    };
    if (kind == 0 || kind == 1) {
        if (k < 0 || k >= count)
            return 1;
        const IPoint doc = MapRounded(c, points[k]);
        Widen(left, low, right, high, doc);
        const IPoint client = view->DocToClient(doc);
        overflow = Overflows(*view, client);
        output.push_back(client);
        ++k;
    } else if (kind == 2 || kind == 4) {
        const int32_t controls = kind == 2 ? 4 : 3;
        // A curve starts at the point before k, which the previous segment has already output.
        // With k = 1, kind 2 reads points 0 to 3 and leaves k at 4; kind 4 reads 0 to 2 and leaves
        // it at 3.
        if (k < 1 || k + controls - 2 >= count)
            return 1;
        IPoint client[4];
        for (int32_t i = 0; i < controls; ++i)
            client[i] =
                view->DocToClient(CharacterToDocumentPoint(c, points[k - 1 + i].x, points[k - 1 + i].y));
        if (kind == 2) {
            int32_t length = 0;
            // The length of the control polygon, as summed x and y steps in client units, decides
            // how finely the curve is sampled.
            for (int32_t i = 0; i < 3; ++i)
                length += std::abs(client[i + 1].x - client[i].x) + std::abs(client[i + 1].y - client[i].y);
            // A curve this small on screen is reduced to its end point.
            if (length <= 2) {
                output.push_back(client[3]);
            } else {
                // A length of 10 gives 9 samples, a length of 2 or less never gets here, and 300
                // gives 154, which is replaced by 30.
                int32_t n = length / 2 + 4;
                if (n < 6)
                    n = 6;
                if (n > 100)
                    n = 30;
                std::vector<IPoint> samples(static_cast<std::size_t>(n));
                EvaluateBezierPoints(client, 4, samples.data(), n);
                for (int32_t i = 1; i <= n - 2; ++i)
                    append(samples[static_cast<std::size_t>(i)], true);
                // The last appended sample is overwritten with the exact end point, so the next
                // segment joins without a gap.
                output.back() = client[3];
            }
            k += 3;
        } else {
            IPoint samples[20];
            EvaluateBezierPoints(client, 3, samples, 20);
            // Sample 0 is the start point, which is already in the output.
            for (int32_t i = 1; i < 20; ++i)
                append(samples[i], true);
            k += 2;
        }
    }
    return overflow ? 0 : 1;
}

void ETextLine::DrawStrokeCharacter(ViewMapping* view, plat::gdi::DC* dc, CCaractere& c, int32_t, int32_t plainGdi)
{
    m_glyphCounts.clear();
    if (!view || !dc)
        return;
    // The antialiased route is taken unless plain GDI is asked for or the spacing tool is active.
    if (plainGdi == 0 && m_spacingToolActive == 0) {
        plat::gdi::GraphicsPath path(plat::gdi::FillMode::Alternate);
        int32_t closed = 1;
        for (EPath& glyph : c.m_glyphPaths) {
            glyph.ToGraphicsPath(path, false, Matrice());
            // One open glyph makes the whole character count as open.
            closed = closed && glyph.m_closed;
        }
        // A single-line letter is its strokes: nothing of it is filled.
        const bool strokes = DrawsAsStrokes(c);
        m_closed = strokes ? 0 : closed;
        // The glyphs were added in character coordinates, so the character's matrix is applied to
        // the finished path. The arguments go in column by column, with the translation last.
        path.Transform(
            plat::gdi::Matrix(static_cast<float>(c.m_matrix.m00), static_cast<float>(c.m_matrix.m10),
                              static_cast<float>(c.m_matrix.m01), static_cast<float>(c.m_matrix.m11),
                              static_cast<float>(c.m_matrix.m02), static_cast<float>(c.m_matrix.m12)));
        // DrawAntialiased gets neither pen nor brush as an argument, so the line's own fields are
        // loaded from this character first. They keep these values afterwards.
        m_pen = StrokePenOf(c);
        m_brush = {static_cast<uint32_t>(c.m_brushStyle), c.m_brushColor, c.m_hatch};
        if (!c.m_glyphPaths.empty()) {
            plat::gdi::Graphics graphics(*dc);
            DrawAntialiased(view, dc, 1, graphics, path, nullptr, ellipse_shape::DocToClientMatrix(*view));
        }
        return;
    }

    // This route selects no pen or brush itself; it draws with those the device context already
    // holds.
    PointList points;
    int32_t left = 100000000, low = 100000000, right = -100000000, high = -100000000;
    bool overflow = false;
    bool open = false;
    for (const EPath& glyph : c.m_glyphPaths) {
        const std::size_t before = points.size();
        int32_t k = 0;
        for (int32_t kind : glyph.m_kinds)
            if (!FlattenOutlineSegment(view, kind, k, points, c, glyph.m_points, left, low, right, high))
                overflow = true;
        m_glyphCounts.push_back(static_cast<int32_t>(points.size() - before));
        if (!glyph.m_points.empty()) {
            const IPoint& first = glyph.m_points.front();
            const IPoint& last = glyph.m_points.back();
            // The ends are compared in glyph units, before the matrix, so zoom does not matter. A
            // gap of (4, 2) adds up to 6 and counts as closed; (4, 3) is open.
            if (std::abs(first.x - last.x) + std::abs(first.y - last.y) > 6)
                open = true;
        }
    }
    if (points.empty()) {
        c.m_box = {0, 0, 0, 0};
        return;
    }
    // Points beyond the limit go to the clipping routine as a whole, and the underline step below
    // is skipped.
    if (overflow) {
        DrawPolyPolylineClipped(view, dc, points, m_glyphCounts);
        return;
    }
    // Any of these conditions draws lines without filling; an open outline would otherwise be
    // closed by the polygon calls.
    if (open || DrawsAsStrokes(c) || c.m_brushStyle == static_cast<int32_t>(plat::gdi::brush::Null) ||
        CurrentSettings().WireFrameMode) {
        if (m_glyphCounts.size() == 1) {
            if (points.size() == 2) {
                dc->MoveTo(points[0].x, points[0].y);
                dc->LineTo(points[1].x, points[1].y);
            } else {
                dc->Polyline(points);
            }
        } else {
            dc->PolyPolyline(points, m_glyphCounts);
        }
    } else if (m_glyphCounts.size() == 1) {
        dc->Polygon(points);
    } else {
        dc->PolyPolygon(points, m_glyphCounts);
    }
    if (c.m_logFont.underline)
        c.m_box = textline::Unite(c.m_box, GetUnderlineRect(c));
}

// Recomputes a stroke character's box without drawing. TrueType characters are left alone, and the
// view is needed because curves are flattened in client coordinates.
void ETextLine::UpdateStrokeCharacterBox(ViewMapping* view, CCaractere& c)
{
    if (c.m_fontKind != 0 || !view)
        return;
    int32_t left = 100000000, low = 100000000, right = -100000000, high = -100000000;
    PointList scratch;
    for (const EPath& glyph : c.m_glyphPaths) {
        int32_t k = 0;
        for (int32_t kind : glyph.m_kinds)
            FlattenOutlineSegment(view, kind, k, scratch, c, glyph.m_points, left, low, right, high);
        // The corners and scratch run on from glyph to glyph, so each pass stores the box of all
        // glyphs so far. A character without points keeps its old box.
        if (!scratch.empty())
            c.m_box = {left, low, right, high};
    }
}

void ETextLine::DrawAttachedOutlines(ViewMapping* view, plat::gdi::DC* dc, const IRect&, CCaractere& c)
{
    m_glyphPoints.clear();
    m_glyphCounts.clear();
    if (!view || !dc)
        return;
    bool any = false;
    int32_t left = 0, low = 0, right = 0, high = 0;
    EShape* first = nullptr;
    for (EPath& path : c.m_attachedPaths) {
        m_glyphCounts.push_back(0);
        // The first path's pen and brush serve the whole set, because all paths are drawn in a
        // single call at the end. They must be released again after it.
        if (!first) {
            first = &path;
            path.SelectPenBrush(view, dc, 1);
        }
        const auto use = [&](IPoint p) {
            double x = p.x, y = p.y;
            // For stroke fonts the path points are shifted and divided by the unit height before
            // the character matrix applies: with a unit height of 2, x = 4084 becomes 10.
            if (c.m_fontKind == 0) {
                x = (x - 4064.0) / m_unitHeight;
                y = (y - 5473.0) / m_unitHeight;
            }
            const IPoint doc = CharacterToDocumentPoint(c, x, y);
            // The first point sets all four sides, so the zeros they start with never enter the
            // box.
            if (!any) {
                left = right = doc.x;
                low = high = doc.y;
                any = true;
            }
            Widen(left, low, right, high, doc);
            m_glyphPoints.push_back(view->DocToClient(doc));
            ++m_glyphCounts.back();
        };
        const PointList& p = path.m_points;
        const int32_t count = static_cast<int32_t>(p.size());
        int32_t k = 0;
        for (int32_t kind : path.m_kinds) {
            // Each branch checks that its points exist; a segment that fails the check is left out
            // and k stays where it is.
            if ((kind == 0 || kind == 1) && k < count) {
                use(p[k]);
                ++k;
            } else if (kind == 2 && k >= 1 && k + 2 < count) {
                IPoint samples[20];
                EvaluateBezierPoints(&p[k - 1], 4, samples, 20);
                for (int32_t i = 1; i < 20; ++i)
                    use(samples[i]);
                k += 3;
            } else if (kind == 3 && k >= 1 && k + 2 < count) {
                PointList arc;
                // The arc takes three entries, but the middle one is not a point: just its x is
                // read, as a plain value. The arc runs from the previous point p[k - 1] to p[k +
                // 2].
                ArcToPoints(p[k], p[k - 1], p[k + 2], p[k + 1].x, 20.0, arc);
                for (const IPoint& q : arc)
                    use(q);
                k += 3;
            }
        }
        if (any)
            c.m_box = textline::Unite(c.m_box, {left, low, right, high});
    }
    // Drawing the outlines in one PolyPolygon call lets overlapping ones act together under the
    // fill mode, so an inner outline can stay a hole.
    if (m_glyphCounts.size() < 2)
        dc->Polygon(m_glyphPoints);
    else
        dc->PolyPolygon(m_glyphPoints, m_glyphCounts);
    if (first)
        first->ReleasePenBrush(dc);
}
