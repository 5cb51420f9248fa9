// A path written into the PostScript exports: the Illustrator form (arcs refitted as curves,
// Illustrator paint operators) and the EPS form through the writer's primitives (arcs kept as
// arcs, then line style, fill or gradient clip, and stroke).

#include "elements/EPath.h"

#include "elements/EPathSupport.h"
#include "elements/PostScriptOutput.h"
#include "geometry/Arcs.h"
#include "platform/Checked.h"
#include "platform/text/Text.h"

namespace {

namespace gdi = plat::gdi;

// Writes a path as PostScript text in two forms, both walking the segment kinds with a running
// index into the points. A move or line advances that index by one and a curve or arc by three, so
// the order of the points must match the kinds exactly. The Illustrator form works on a rebuilt
// copy and ends with one operator that paints everything. The other form reads the path's own
// points, and paints in separate steps that each have to leave the outline intact for the next.
std::string LineWidth(int32_t penWidth)
{
    return plat::text::Format("%f w\n", penWidth * PostScriptOutput::PointsPerUnit);
}

} // namespace

void EPath::WritePostScriptPath(PostScriptOutput* prn, int32_t)
{
    if (!prn)
        return;
    // Rebuilding changes the segments, so it is done on a clone and the path itself keeps its
    // arcs. Pen, brush and closed flag are still read from the original.
    auto copy = epath::ClonePath(*this);
    copy->RebuildSegments();
    const PointList& points = copy->m_points;
    auto coordinates = [&](int32_t index) {
        const IPoint p = plat::At(points, index);
        return plat::text::Format("%f %f", p.x * PostScriptOutput::PointsPerUnit,
                                  p.y * PostScriptOutput::PointsPerUnit);
    };
    int32_t p = 0;
    for (int32_t kind : copy->m_kinds) {
        switch (kind) {
        case PathMoveTo:
            prn->WriteString(LineWidth(m_pen.width));
            prn->WriteString(coordinates(p) + " m\n");
            p += 1;
            break;
        case PathLineTo:
            prn->WriteString(coordinates(p) + " l\n");
            p += 1;
            break;
        case PathBezier:
            prn->WriteString(coordinates(p) + " " + coordinates(p + 1) + " " + coordinates(p + 2) + " c\n");
            p += 3;
            break;
        // No point is consumed here, so the loop relies on the rebuilt copy holding no arcs: one
        // left in would put all later coordinates out of step.
        default:
            break;
        }
    }

    const bool closed = m_closed != 0;
    const bool solidBrush = m_brush.style == gdi::brush::Solid;
    // The lower case operators close the outline before painting, the upper case ones leave it
    // open: a closed path with brush and pen ends in b, an open one in B. Colours are written
    // first, with 1 for the fill and 0 for the stroke.
    if (solidBrush && !IsPenNull()) {
        WritePostScriptColor(prn, m_brush.color, 1);
        WritePostScriptColor(prn, m_pen.color, 0);
        prn->WriteString(closed ? "b\n" : "B\n");
    } else if (solidBrush) {
        WritePostScriptColor(prn, m_brush.color, 1);
        prn->WriteString(closed ? "f\n" : "F\n");
    } else {
        WritePostScriptColor(prn, m_pen.color, 0);
        prn->WriteString(closed ? "s\n" : "S\n");
    }
}

// A fillRule below 1 writes the outline alone, closed if the path is, and leaves the painting out.
// 1 fills with f, and higher values fill by the even-odd rule.
void EPath::WritePostScriptPaint(PostScriptOutput* prn, int32_t fillRule)
{
    if (!prn)
        return;
    int32_t p = 0;
    for (int32_t kind : m_kinds) {
        switch (kind) {
        case PathMoveTo: {
            const IPoint at = plat::At(m_points, p);
            prn->WriteString(LineWidth(m_pen.width));
            prn->WriteLineTo(at.x, at.y, true);
            p += 1;
            break;
        }
        case PathLineTo: {
            const IPoint at = plat::At(m_points, p);
            prn->WriteLineTo(at.x, at.y, false);
            p += 1;
            break;
        }
        case PathBezier: {
            const IPoint c1 = plat::At(m_points, p), c2 = plat::At(m_points, p + 1),
                         end = plat::At(m_points, p + 2);
            prn->WriteCurveTo(c1.x, c1.y, c2.x, c2.y, end.x, end.y);
            p += 3;
            break;
        }
        case PathArc: {
            // An arc starts at the last point of the segment before it, so it cannot be the first
            // segment. After a move at point 0, the centre is point 1, the direction is the x of
            // point 2 and the end is point 3.
            const IPoint start = plat::At(m_points, p - 1);
            const IPoint centre = plat::At(m_points, p);
            const bool clockwise = plat::At(m_points, p + 1).x != 0;
            const IPoint end = plat::At(m_points, p + 2);
            p += 3;
            if (start == end && start != centre) {
                // Equal angles make an empty arc in PostScript: a whole circle goes out as two
                // halves through the opposite point.
                const IPoint opposite{2 * centre.x - start.x, 2 * centre.y - start.y};
                prn->WriteArc(start, centre, clockwise, 0, opposite);
                prn->WriteArc(opposite, centre, clockwise, 0, end);
            } else {
                prn->WriteArc(start, centre, clockwise, 0, end);
            }
            break;
        }
        default:
            break;
        }
    }
    const bool closed = m_closed != 0;
    if (closed)
        prn->WriteString("cp\n");
    if (fillRule < 1)
        return;

    prn->WriteString("1 slc\n");
    prn->WriteString("1 slj\n");
    if (closed && m_brush.style == gdi::brush::Solid && m_gradientFlag == 0) {
        // Filling uses up the current path in PostScript, so it is done between gs and gr, and the
        // outline is still there for the stroke.
        prn->WriteString("gs\n");
        prn->WriteRgbColor(m_brush.color, 1);
        prn->WriteString(fillRule == 1 ? "f\n" : "eofill\n");
        prn->WriteString("gr\n");
    } else if (m_gradientFlag != 0) {
        prn->WriteString("gs\n");
        // The path becomes the clip and the gradient is painted over a rectangle: its own if one
        // is set, else the path's bounds. The closing gr lifts the clip, which would otherwise cut
        // off the outer half of the stroke.
        prn->WriteString("clip\n");
        const IRect area = m_useGradientRect != 0 ? m_gradientRect : GetBoundRect(false);
        prn->WriteGradientFill(area.left, area.top, area.right, area.bottom, m_gradient.get());
        prn->WriteString("gr\n");
    }
    if (!IsPenNull()) {
        prn->WriteRgbColor(m_pen.color, 0);
        prn->WriteString(closed ? "s\n" : "S\n");
    }
    prn->WriteString("n\n");
}
