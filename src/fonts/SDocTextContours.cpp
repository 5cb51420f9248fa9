// Contours of the characters of a text line: every glyph outline is offset by the path engine
// and the contours stay with their character, in glyph units, so that they move, draw and cut
// with it until the user makes them paths of their own.

#include "document/SDoc.h"
#include "elements/ViewMapping.h"

#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "geometry/GeoMath.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Stroke-font outlines measure in a unit this much larger than TrueType glyph units.
constexpr double StrokeUnitRatio = 1.2192;
// An outline whose ends lie nearer than this is taken as closed.
constexpr double ClosingGap = 20.0;

// Which sides of one outline are offset. An outer outline moves away from the letter for an
// outside contour and into it for an inside one; a counter the other way round, so that the
// letter as a whole grows or shrinks.
struct Sides {
    bool outward;
    bool inward;
};

Sides SidesFor(bool outer, bool inside, bool outside)
{
    if (inside && outside)
        return {true, true};
    const bool grow = outside;
    return outer == grow ? Sides{true, false} : Sides{false, true};
}

} // namespace

void SDoc::BuildTextContours(ETextLine* line, int32_t level, plat::gdi::DC* dc, ViewMapping* view, double distance,
                             double limit, int32_t cornerType, bool inside, bool outside, bool chamfer,
                             bool preview, bool holesOnly, int32_t tag, int32_t colour)
{
    if (!line || distance < 0.001)
        return;
    if (!holesOnly)
        line->m_tag = 100 * tag;
    for (CCaractere& c : line->m_chars) {
        if (!line->IsDrawableCharacter(c))
            continue;
        // m_valueD is the inline distance, m_valueC the outline distance.
        if (holesOnly)
            c.m_valueD = distance;
        if (inside) {
            c.m_valueD = distance;
            if (!outside)
                c.m_valueC = 0.0;
        }
        if (outside) {
            c.m_valueC = distance;
            if (!inside)
                c.m_valueD = 0.0;
        }
        const double scale = ETextLine::GetCharacterScale(c);
        if (!(scale > 0.0))
            continue;
        const double d = (c.m_fontKind == 0 ? distance * StrokeUnitRatio : distance) / scale;
        if (!(d > 0.0))
            continue;

        std::vector<std::unique_ptr<EPath>> outlines;
        line->GetCharacterPaths(dc, outlines, 0, c, 1, 1);
        std::vector<EPath*> all;
        for (auto& outline : outlines)
            all.push_back(outline.get());
        for (std::size_t j = 0; j < outlines.size(); ++j) {
            EPath copy;
            copy.CopyFrom(*outlines[j]);
            if (copy.m_points.size() < 2)
                continue;
            const IPoint first = copy.m_points.front(), last = copy.m_points.back();
            if (std::hypot(double(first.x) - last.x, double(first.y) - last.y) < ClosingGap)
                copy.m_points.front() = last;
            const bool outer = copy.CountNestingPaths(all, static_cast<int32_t>(j)) != 0;
            // In this mode the counters keep their shape: only the outer outlines get contours.
            if (holesOnly && !outer)
                continue;
            const Sides sides = SidesFor(outer, inside || holesOnly, outside);
            std::vector<std::unique_ptr<EPath>> contours;
            double enlargement = 1.0;
            IPoint centre{};
            OffsetTextPath(0, preview, view, d, limit, sides.outward, sides.inward, chamfer, cornerType, copy,
                           contours, enlargement, centre, false);
            for (auto& contour : contours) {
                if (enlargement != 1.0)
                    contour->ScaleAbout(centre.x, centre.y, 1.0 / enlargement, 0);
                contour->m_level = level;
                contour->m_closed = 1;
                contour->SetPenColor(static_cast<plat::gdi::Color>(colour), 0);
                contour->SetBrushColor(static_cast<plat::gdi::Color>(colour), 0);
                contour->SetBrushStyle(plat::gdi::brush::Solid, 0);
                contour->m_tag = tag;
                contour->m_selectionSet = tag;
                contour->m_previewMark = preview ? 1 : 0;
                contour->Recalc(0);
                c.m_attachedPaths.push_back(*contour);
            }
        }
    }
}
