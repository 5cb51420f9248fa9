// The text line under the selection tracker: its glyph outlines are gathered once in document
// units when a drag starts, then only transformed and drawn at every mouse move.

#include "elements/ETextLine.h"

#include "elements/EPath.h"
#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "platform/Checked.h"
#include "platform/gdi/DC.h"
#include "elements/ViewMapping.h"

#include <chrono>

namespace {

namespace gdi = plat::gdi;

// Past this much time one text line would hold the drag up: the outline covers the characters
// gathered so far.
constexpr std::chrono::milliseconds OutlineBudget{250};

// The quadratic from start through control to end as the two controls of the same cubic,
// a third of the way from the control towards each end.
void QuadraticControls(IPoint start, IPoint control, IPoint end, IPoint& first, IPoint& second)
{
    first = control;
    ExtendSegment(start.x, start.y, first.x, first.y,
                  -PointDistance(start.x, start.y, control.x, control.y) / 3.0);
    second = control;
    ExtendSegment(end.x, end.y, second.x, second.y, -PointDistance(control.x, control.y, end.x, end.y) / 3.0);
}

} // namespace

void ETextLine::DrawTrackerOutline(ViewMapping*, bool boxFlag, gdi::DC* dc)
{
    m_trackerCodes.clear();
    m_trackerPoints.clear();
    if (boxFlag)
        return;
    const auto start = std::chrono::steady_clock::now();
    for (int32_t i = 0; i + 1 < static_cast<int32_t>(m_chars.size()); ++i) {
        if (std::chrono::steady_clock::now() - start > OutlineBudget)
            return;
        CCaractere& c = At(i);
        if (c.m_fontKind != 0) {
            SelectCharacterFont(dc, c, 0);
            BuildTrueTypeGlyphPaths(dc, c);
            ReleaseTextFont(dc);
        }
        if (!IsDrawableCharacter(c))
            continue;
        const auto add = [&](uint8_t code, std::initializer_list<IPoint> points) {
            m_trackerCodes.push_back(code);
            for (IPoint p : points)
                m_trackerPoints.push_back(CharacterToDocumentPoint(c, p.x, p.y));
        };
        for (const EPath& path : c.m_glyphPaths) {
            const PointList& p = path.m_points;
            const auto has = [&](std::size_t from, std::size_t count) { return from + count <= p.size(); };
            std::size_t k = 0;
            for (int32_t kind : path.m_kinds) {
                if (kind == PathMoveTo || kind == PathLineTo) {
                    if (!has(k, 1))
                        break;
                    add(kind == PathMoveTo ? gdi::pt::MoveTo : gdi::pt::LineTo, {p[k]});
                    k += 1;
                } else if (kind == PathBezier) {
                    if (!has(k, 3))
                        break;
                    add(gdi::pt::BezierTo, {p[k], p[k + 1], p[k + 2]});
                    k += 3;
                } else if (kind == PathQuadratic) {
                    if (k == 0 || !has(k, 2))
                        break;
                    IPoint first, second;
                    QuadraticControls(p[k - 1], p[k], p[k + 1], first, second);
                    add(gdi::pt::BezierTo, {first, second, p[k + 1]});
                    k += 2;
                }
            }
        }
    }
}

void ETextLine::DrawTrackerPreview(gdi::DC* dc, const Matrice& tracker, int32_t a, int32_t b, int32_t boxFlag,
                                   int32_t d)
{
    ViewMapping* view = ActiveViewMapping();
    if (!view || !dc)
        return;
    const gdi::PenRecord previous = dc->SelectPen(gdi::stock::BlackPen());
    if (boxFlag != 0 || m_trackerPoints.empty()) {
        // The element's box under the transform.
        SElem::DrawTrackerPreview(dc, tracker, a, b, boxFlag, d);
    } else {
        std::size_t next = 0;
        const auto point = [&]() -> IPoint {
            const IPoint p = plat::At(m_trackerPoints, static_cast<int32_t>(next++));
            const double x = tracker.m00 * p.x + tracker.m01 * p.y + tracker.m02;
            const double y = tracker.m10 * p.x + tracker.m11 * p.y + tracker.m12;
            return {TruncateToInt(view->DocToClientXd(x)), TruncateToInt(view->DocToClientYd(y))};
        };
        for (uint8_t code : m_trackerCodes) {
            if (code == gdi::pt::MoveTo) {
                dc->MoveTo(point());
            } else if (code == gdi::pt::LineTo) {
                dc->LineTo(point());
            } else if (code == gdi::pt::BezierTo) {
                const PointList curve{point(), point(), point()};
                dc->PolyBezierTo(curve);
            }
        }
    }
    dc->SelectPen(previous);
}
