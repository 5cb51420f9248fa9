// The dimension line's matrix, recalculation (bounds, measure, text and its placement), line
// work, hit test and transforms.

#include "elements/CLignesCotes.h"

#include "elements/CoordinateLimit.h"
#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "elements/RecordCodes.h"
#include "elements/TextFontScope.h"
#include "fonts/elements/CurrentTextFont.h"
#include "geometry/Arcs.h"
#include "geometry/EllipsePoints.h"
#include "geometry/GeoMath.h"
#include "geometry/Units.h"
#include "platform/gdi/DC.h"
#include "elements/ViewMapping.h"
#include "elements/RenderingFlag.h"
#include "settings/ModelSettings.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The first argument must not be empty, as the box starts from its first entry; the second may be.
// A horizontal line at y 500 gets top 500 and bottom 501.
IRect BoundsOf(std::initializer_list<IPoint> points, const PointList& more)
{
    IRect r{points.begin()->x, points.begin()->y, points.begin()->x, points.begin()->y};
    auto take = [&](IPoint p) {
        r.left = std::min(r.left, p.x);
        r.right = std::max(r.right, p.x);
        r.top = std::min(r.top, p.y);
        r.bottom = std::max(r.bottom, p.y);
    };
    for (IPoint p : points)
        take(p);
    for (IPoint p : more)
        take(p);
    // A flat box gets a width of one, on the side that has room at the end of the range.
    if (r.left == r.right) {
        if (r.right == INT32_MAX)
            --r.left;
        else
            ++r.right;
    }
    if (r.top == r.bottom) {
        if (r.bottom == INT32_MAX)
            --r.top;
        else
            ++r.bottom;
    }
    return r;
}

} // namespace

// Both results are computed before either argument is overwritten, because the second row still
// needs the old x.
void CLignesCotes::TransformPoint(double& x, double& y) const
{
    const double tx = m_matrix.m00 * x + m_matrix.m01 * y + m_matrix.m02;
    const double ty = m_matrix.m10 * x + m_matrix.m11 * y + m_matrix.m12;
    x = tx;
    y = ty;
}

// The truncated result is not stored back into the defining points, so repeated moves and
// rotations do not pile up rounding in them.
IPoint CLignesCotes::Transformed(IPoint p) const
{
    double x = p.x, y = p.y;
    TransformPoint(x, y);
    return {TruncateToInt(x), TruncateToInt(y)};
}

Matrice CLignesCotes::ComposeTransform(const Matrice& next) const
{
    return m_matrix.Multiply(next);
}

void CLignesCotes::Compose(const Matrice& next)
{
    m_matrix = ComposeTransform(next);
}

// The arc is built anew from the transformed centre and ends instead of being passed through the
// matrix. A mirroring matrix therefore does not turn its direction; Mirror has to flip
// m_arcDirection as well.
PointList CLignesCotes::ArcSamples(int n) const
{
    PointList samples;
    ArcCenterToPoints(Transformed(m_o), Transformed(m_a), Transformed(m_b), m_arcDirection, samples, n);
    return samples;
}

// Works out, in this order, the bounds of the line work, the measure, the text, its place, and the
// bounds of both together. The transforms below end with it. It may create or drop m_textLine, so
// a pointer to the text line must not be kept across a call.
void CLignesCotes::Recalc(int32_t)
{
    const IPoint c = Transformed(m_c), d = Transformed(m_d), a = Transformed(m_a), b = Transformed(m_b);
    // The arc can reach beyond A, B and O, so 20 samples join the box: an arc from 45 to 135
    // degrees peaks at 90, which neither end shows.
    const IRect lineBounds = m_kind == Angular ? BoundsOf({c, a, b, d, Transformed(m_o)}, ArcSamples(20))
                                               : BoundsOf({c, a, b, d}, {});
    SetBoundRect(lineBounds);

    // While rendering is in progress the measure and the wording keep their values; only bounds
    // and placement are worked out again.
    if (!RenderingInProgress) {
        std::string scaleSuffix;
        if (m_dynamic) {
            if (m_kind != Angular) {
                m_measure = PointDistance(a.x, a.y, b.x, b.y);
                if (m_scaleFactor > 0.0) {
                    // Up to code 102 the factor merely multiplies the distance, and InternalToUnit
                    // converts it further down. Above that, ConvertInchesToUnit already delivers
                    // the converted value and its suffix, so the later conversion is skipped;
                    // doing both would convert twice.
                    if (CurrentRecordCodes().SaveAsCode <= 102) {
                        m_measure *= m_scaleFactor;
                    } else {
                        double value = 0.0;
                        ConvertInchesToUnit(m_measure, DocUnitsPerInch, m_scaleFactor, m_scaleUnit, value,
                                            scaleSuffix);
                        m_measure = value;
                    }
                }
            } else {
                const IPoint o = Transformed(m_o);
                const double a1 = QuadrantAngle(o.x, o.y, a.x, a.y);
                const double a2 = QuadrantAngle(o.x, o.y, b.x, b.y);
                double sweep;
                bool complement;
                // The difference of the two angles is either the measure or the rest of the
                // circle, depending on the direction. With direction 0, A at 30 and B at 90
                // degrees give 60; A at 350 and B at 10 give a sweep of 340 and, as its
                // complement, 20. Equal angles give 360 for direction 0 and 0 for direction 1.
                if (a2 <= a1) {
                    sweep = a1 - a2;
                    complement = m_arcDirection == 0;
                } else {
                    sweep = a2 - a1;
                    complement = m_arcDirection == 1;
                }
                m_measure = complement ? 360.0 - RadiansToDegrees(sweep) : RadiansToDegrees(sweep);
            }
        }
        // The wording is read back from the text line, so a line that is not dynamic keeps what it
        // shows; the measure is formatted only for a dynamic line or an empty text.
        if (m_textLine)
            m_measureText = m_textLine->GetPlainText();
        if (m_dynamic || m_measureText.empty()) {
            // Conversion and rounding work on a copy, so m_measure is left unrounded.
            double v = m_measure;
            if (m_kind != Angular && (CurrentRecordCodes().SaveAsCode <= 102 || m_scaleFactor == 0.0))
                v = InternalToUnit(v, DocUnitsPerInch, m_unit);
            RoundToDecimals(v, m_precision);
            m_measureText = FormatNumber(v, m_precision);
        }
        std::string shown = m_measureText;
        if (m_addUnit)
            shown += " " + UnitText(scaleSuffix);

        ViewMapping* view = ActiveViewMapping();
        std::unique_ptr<plat::gdi::DC> dc = view ? view->CreateClientDC() : nullptr;
        SetBoundRect(lineBounds);
        // A text is made only where the program can draw it: lines moved beyond the drawable
        // range (a shadow's copy at the end of the range) keep no text.
        if (!m_textLine && InDrawableRange(lineBounds)) {
            m_textLine = std::make_unique<ETextLine>();
            TextFontScope scope(m_trueType, m_fontName, m_font, m_textHeight);
            // The text is first laid out at the top left corner of the line bounds; further down
            // its middle is moved onto the transformed m_t.
            const IRect bounds = GetBoundRect(false);
            const IPoint corner =
                view ? view->DocToClient(IPoint{bounds.left, bounds.top}) : IPoint{bounds.left, bounds.top};
            m_textLine->SetText(shown, m_textHeight, corner.x, corner.y, dc.get(), view, m_fontName,
                                m_trueType, m_font, 1);
            m_textLine->SetFont(view, dc.get(), m_trueType, m_fontName, 0);
            m_textLine->SetPenColor(CurrentSettings().currentPenColour, 0);
            m_textLine->SetBrushColor(CurrentSettings().currentBrushColour, 0);
            m_textLine->SetPenStyle(plat::gdi::pen::Null, 0);
        } else if (m_textLine && m_dynamic) {
            m_textLine->ReplaceText(shown, dc.get(), view, 0);
        }
        if (m_textLine) {
            m_textLine->BuildLineRects();
            m_textLine->Recalc(0);
        }
    }

    // A text laid out, or to be placed, beyond the drawable range (a vast matrix, a line moved
    // to the end of the range, a text centred on a point at its end) is not drawn: moving it
    // there would overflow, or put it where nothing is drawn.
    const auto inRange = [](const IRect& r, int64_t dx, int64_t dy) {
        for (const int64_t v : {r.left + dx, r.right + dx, r.top + dy, r.bottom + dy})
            if (v < -int64_t{CoordinateLimit} || v > CoordinateLimit)
                return false;
        return true;
    };
    // Call this only while m_textLine is set. The character boxes are tested besides the line's
    // own box, and a single one out of range rejects the whole shift.
    const auto placeable = [&](int64_t dx, int64_t dy) {
        if (!inRange(m_textLine->m_bounds, dx, dy))
            return false;
        for (const CCaractere& c : m_textLine->m_chars)
            if (!inRange(c.m_box, dx, dy))
                return false;
        return true;
    };
    if (m_textLine && m_kind >= Horizontal && m_kind <= Angular) {
        const IPoint target = Transformed(m_t);
        if (!placeable(0, 0) || !inRange(IRect{target.x, target.y, target.x, target.y}, 0, 0))
            m_textLine.reset();
    }
    if (m_textLine && m_kind >= Horizontal && m_kind <= Angular) {
        const IPoint target = Transformed(m_t);
        IRect r = m_textLine->GetBoundRect(false);
        const auto middle = [](int32_t a, int32_t b) { return static_cast<int32_t>((int64_t{a} + b) / 2); };
        const int32_t fromX = middle(r.left, r.right), fromY = middle(r.top, r.bottom);
        if (placeable(int64_t{target.x} - fromX, int64_t{target.y} - fromY)) {
            m_textLine->Move(fromX, fromY, target.x, target.y);
            m_textLine->Recalc(0);
        } else {
            m_textLine.reset();
        }
    }
    if (m_textLine && m_kind == Angular) {
        const IPoint o = Transformed(m_o);
        const IRect r = m_textLine->GetBoundRect(false);
        // A text that covers the vertex is shifted until its top left corner lies on O: a box from
        // 0 to 100 across and 0 to 40 down, with O at 30, 10, ends at 30 to 130 and 10 to 50.
        if (r.left <= o.x && o.x < r.right && r.top <= o.y && o.y < r.bottom) {
            if (placeable(int64_t{o.x} - r.left, int64_t{o.y} - r.top)) {
                m_textLine->Move(r.left, r.top, o.x, o.y);
                m_textLine->Recalc(0);
            } else {
                m_textLine.reset();
            }
        }
    }

    IRect bounds = GetBoundRect(false);
    if (m_textLine) {
        const IRect r = m_textLine->GetBoundRect(false);
        bounds.left = std::min(bounds.left, r.left);
        bounds.top = std::min(bounds.top, r.top);
        bounds.right = std::max(bounds.right, r.right);
        bounds.bottom = std::max(bounds.bottom, r.bottom);
    }
    if (bounds.top == bounds.bottom) {
        --bounds.top;
        ++bounds.bottom;
    }
    if (bounds.left == bounds.right) {
        --bounds.left;
        ++bounds.right;
    }
    SetBoundRect(bounds);
}

// The old paths are destroyed first, so pointers listed by an earlier call become invalid. Use the
// list before the next BuildPaths or Recalc, and do not delete its entries. The lines path is
// present for every kind, so at least one item is appended.
void CLignesCotes::BuildPaths(std::vector<SElem*>& list)
{
    m_linesPath.reset();
    m_arcPath.reset();
    m_linesPath = std::make_unique<EPath>();
    const IPoint c = Transformed(m_c), d = Transformed(m_d), a = Transformed(m_a), b = Transformed(m_b),
                 o = Transformed(m_o);
    if (m_kind != Angular) {
        m_linesPath->m_kinds = {PathMoveTo, PathLineTo, PathLineTo, PathLineTo};
        m_linesPath->m_points = {d, b, a, c};
    } else {
        m_linesPath->m_kinds = {PathMoveTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo};
        // Both arms fit in one stroke by returning to the vertex between them.
        m_linesPath->m_points = {o, c, a, o, b, d};
        m_arcPath = std::make_unique<EPath>();
        m_arcPath->m_kinds = {PathMoveTo, PathArc};
        // The arc kind takes three points after the start A: the centre O, an entry whose x
        // carries the direction, and the end B. Hence two kinds stand against four points.
        m_arcPath->m_points = {a, o, {m_arcDirection, 0}, b};
    }
    m_linesPath->Recalc(1);
    m_linesPath->m_pen.color = LineColour;
    list.push_back(m_linesPath.get());
    if (m_arcPath) {
        m_arcPath->Recalc(1);
        m_arcPath->m_pen.color = ArcColour;
        list.push_back(m_arcPath.get());
    }
    if (m_textLine)
        list.push_back(m_textLine.get());
}

bool CLignesCotes::HitTest(ViewMapping* view, int32_t x, int32_t y, int32_t)
{
    if (!view || m_kind < Horizontal || m_kind > Angular)
        return false;
    auto client = [&](IPoint p) { return view->DocToClient(Transformed(p)); };
    const IPoint p{x, y}, a = client(m_a), b = client(m_b), c = client(m_c), d = client(m_d);
    // Distances are taken between client points, so the tolerance stays the same on screen at any
    // zoom.
    auto near = [&](IPoint from, IPoint to) {
        return DistanceToSegment(p, from, to) < CurrentSettings().snapTolerance;
    };
    if (m_kind != Angular) {
        if (near(c, a) || near(a, b) || near(b, d))
            return true;
    } else {
        const IPoint o = client(m_o);
        if (near(a, c) || near(c, o) || near(b, d) || near(d, o))
            return true;
        PointList samples = ArcSamples(20);
        for (IPoint& s : samples)
            s = view->DocToClient(s);
        if (IsPointNearPointArray(samples, p, 3))
            return true;
    }
    return m_textLine && m_textLine->HitTestCharacters(view, x, y);
}

// ---- Transforms ----------------------------------------------------------------------------------

void CLignesCotes::Move(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    Matrice shift;
    shift.SetTranslation(toX - fromX, toY - fromY);
    Compose(shift);
    // The text line has its own geometry and must be given each transform itself; Recalc then
    // centres it on the transformed m_t but does not scale or turn it.
    if (m_textLine)
        m_textLine->Move(fromX, fromY, toX, toY);
    Recalc(0);
}

// Compose applies its argument after what m_matrix already holds, so the three steps take effect
// in the order written. Scaling by 2 about 100 takes x 130 to 30, then 60, then 160.
void CLignesCotes::ComposeAbout(int32_t centreX, int32_t centreY, const Matrice& middle)
{
    Matrice step;
    step.SetTranslation(-centreX, -centreY);
    Compose(step);
    Compose(middle);
    step.SetTranslation(centreX, centreY);
    Compose(step);
}

void CLignesCotes::ScaleAbout(int32_t centreX, int32_t centreY, double factor, int32_t flag)
{
    Matrice scale;
    scale.SetScale(factor, factor);
    ComposeAbout(centreX, centreY, scale);
    if (m_textLine)
        m_textLine->ScaleAbout(centreX, centreY, factor, flag);
    Recalc(0);
}

void CLignesCotes::ResizeToRect(int32_t left, int32_t top, int32_t right, int32_t bottom, double factorX,
                                double factorY, int32_t flag)
{
    // The old corner must be read before Recalc replaces the bounds. With old left 100, factor 2
    // and new left 50, x 130 becomes 30, then 60, then 110. The right and bottom arguments go only
    // to the text line; the matrix gets its size from the factors.
    const IRect bounds = GetBoundRect(false);
    Matrice step;
    step.SetTranslation(-bounds.left, -bounds.top);
    Compose(step);
    step.SetScale(factorX, factorY);
    Compose(step);
    step.SetTranslation(left, top);
    Compose(step);
    if (m_textLine)
        m_textLine->ResizeToRect(left, top, right, bottom, factorX, factorY, flag);
    Recalc(0);
}

void CLignesCotes::Rotate(int32_t centreX, int32_t centreY, double angle)
{
    Matrice turn;
    // The angle arrives in radians: SetRotation is given degrees, while the text line receives the
    // radians unchanged.
    turn.SetRotation(RadiansToDegrees(angle));
    ComposeAbout(centreX, centreY, turn);
    if (m_textLine)
        m_textLine->Rotate(centreX, centreY, angle);
    Recalc(0);
}

void CLignesCotes::Mirror(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy)
{
    m_arcDirection = m_arcDirection == 0 ? 1 : 0;
    Matrice step;
    if (x1 == x2) {
        step.SetMirrorX();
        Compose(step);
        // Mirroring at the vertical line x1 is a change of sign and a shift by twice x1, plus dx:
        // with x1 100 and dx 0, x 130 becomes -130, then 70. The sum is made in double, so large
        // coordinates do not overflow an int32.
        step.SetTranslation(static_cast<double>(dx) + 2.0 * x1, 0.0);
        Compose(step);
    }
    if (y1 == y2) {
        step.SetMirrorY();
        Compose(step);
        step.SetTranslation(0.0, static_cast<double>(dy) + 2.0 * y1);
        Compose(step);
    }
    if (m_textLine)
        m_textLine->Mirror(x1, y1, x2, y2, dx, dy);
    Recalc(0);
}
