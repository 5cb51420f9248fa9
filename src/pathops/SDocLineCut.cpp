// Cutting along a drawn line: the closed elements the line crosses are replaced by their
// pieces, or, in weeding mode, the parts of a horizontal line outside the cut shapes become a
// group of weeding lines with a border, so that the waste can be peeled off in pieces.

#include "document/SDoc.h"
#include "elements/ViewMapping.h"

#include "elements/EPath.h"
#include "elements/EPathSupport.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "pathops/ReshapeStrings.h"

#include <algorithm>
#include <utility>

namespace {

// Room left around the cut shapes by the weeding border.
constexpr int32_t WeedMargin = 2500;

using Interval = std::pair<int32_t, int32_t>;

// The first and last cut point along x of one element's cut, when it was cut.
bool CutSpan(SElem& element, IPoint from, IPoint to, Interval& span)
{
    std::vector<std::unique_ptr<EPath>> pieces;
    PointList cuts;
    if (element.CutAlongLine(from.x, from.y, to.x, to.y, pieces, cuts) != 1 || cuts.empty())
        return false;
    const auto [least, most] =
        std::minmax_element(cuts.begin(), cuts.end(), [](IPoint a, IPoint b) { return a.x < b.x; });
    span = {least->x, most->x};
    return true;
}

std::unique_ptr<EPath> StraightPath(const PointList& points)
{
    auto path = std::make_unique<EPath>();
    path->m_points = points;
    path->m_kinds.assign(points.size(), PathLineTo);
    path->m_kinds[0] = PathMoveTo;
    path->Recalc(1);
    return path;
}

// A live closed element whose bounds meet the line's rectangle is offered the line.
bool OfferedTheLine(SElem& element, const IRect& line, IRect& bounds)
{
    if (element.m_deleted || element.m_closed == 0)
        return false;
    bounds = epath::Normal(element.GetBoundRect(false));
    return epath::Meets(bounds, line);
}

} // namespace

void SDoc::CutElementsAlongLine(ViewMapping* view, plat::gdi::DC* dc, int32_t x1, int32_t y1, int32_t x2,
                                int32_t y2)
{
    const IRect line = epath::Inflate(epath::Span({x1, y1}, {x2, y2}), 2);
    IRect repaint = line;
    // The snapshot of the drawing brings back what the cut hides.
    SaveUndoAll(false, IDS_UNDO_SIMPLIFY, true);
    std::vector<std::unique_ptr<EPath>> pieces;
    bool cut = false;
    for (auto& owned : elements) {
        SElem& element = *owned;
        IRect bounds;
        if (!OfferedTheLine(element, line, bounds))
            continue;
        PointList cuts;
        if (element.CutAlongLine(x1, y1, x2, y2, pieces, cuts) != 1)
            continue;
        repaint = epath::Unite(repaint, bounds);
        element.Select(false);
        element.m_deleted = 1;
        cut = true;
    }
    for (auto& piece : pieces) {
        auto path = std::make_unique<EPath>();
        path->CopyPathData(*piece);
        AddElement(path->Clone(), false);
    }
    // A line over no closed shape joins the paths it crosses instead.
    if (!cut)
        AddBridges(view, dc, x1, y1, x2, y2, true);
    InvalidateArea(view, repaint);
}

int32_t SDoc::AddWeedLines(ViewMapping* view, plat::gdi::DC* dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const IRect line = epath::Inflate(epath::Span({x1, y1}, {x2, y2}), 2);
    if (y1 != y2) {
        InvalidateArea(view, line);
        return 0;
    }
    SaveUndoAll(false, IDS_UNDO_SIMPLIFY, true);
    const IPoint from{x1, y1}, to{x2, y2};
    std::vector<Interval> spans;
    IRect covered{};
    bool anyCut = false;
    auto cover = [&](const IRect& bounds) {
        covered = anyCut ? epath::Unite(covered, bounds) : bounds;
        anyCut = true;
    };
    for (auto& owned : elements) {
        SElem& element = *owned;
        IRect bounds;
        if (!OfferedTheLine(element, line, bounds))
            continue;
        Interval span;
        if (element.IsTextLine()) {
            // Each glyph gives its own span, so the gaps between letters stay free.
            std::vector<std::unique_ptr<EPath>> glyphs;
            if (ETextLine* text = element.GetTextLine())
                text->ConvertToPaths(view, dc, glyphs);
            for (auto& glyph : glyphs) {
                if (CutSpan(*glyph, from, to, span)) {
                    cover(bounds);
                    spans.push_back(span);
                }
            }
        } else if (CutSpan(element, from, to, span)) {
            cover(bounds);
            spans.push_back(span);
        }
    }
    if (!anyCut) {
        InvalidateArea(view, line);
        return 0;
    }
    const IRect border = epath::Inflate(epath::Normal(covered), WeedMargin);
    std::vector<int32_t> free{border.left, border.right};
    for (const Interval& span : spans) {
        std::vector<int32_t> left;
        SubtractRangeFromRanges(free, span.first, span.second, left);
        free = std::move(left);
    }
    if (free.empty()) {
        InvalidateArea(view, epath::Unite(border, line));
        return 0;
    }

    EPicture group;
    for (std::size_t i = 0; i + 1 < free.size(); i += 2) {
        auto piece = StraightPath({{free[i], y2}, {free[i + 1], y2}});
        group.AddChildCopy(*piece, view);
    }
    group.Recalc(1);
    if (!HasGroupWithBounds(border)) {
        auto frame = StraightPath({{border.right, border.bottom},
                                   {border.right, border.top},
                                   {border.left, border.top},
                                   {border.left, border.bottom},
                                   {border.right, border.bottom}});
        group.AddChildCopy(*frame, view);
        group.Recalc(1);
    }
    group.SetBrushStyle(1, 0);
    group.SetPenStyle(0, 0);
    group.SetPenColor(0, 0);
    // The weeding lines are their own undo step after the snapshot of the drawing.
    AddElement(group.Clone(), true);
    InvalidateArea(view, epath::Unite(border, line));
    return 1;
}
