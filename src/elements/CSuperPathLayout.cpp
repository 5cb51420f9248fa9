// Laying the straight text along the path, and the gradient handed to the parts. Each character of
// the typed text goes to the point of the path at its middle's length along the typed line, turned
// with the path's direction there.

#include "elements/CSuperPath.h"

#include "elements/CloneAs.h"
#include "elements/CoordinateLimit.h"
#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "elements/SGradient.h"
#include "elements/ViewMapping.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// The loop of an offset that the text follows: the one with the most points when the offset
// split into more than two, else the first; null when the offset left nothing.
std::unique_ptr<EPath> ChosenLoop(std::vector<std::unique_ptr<EPath>>& loops)
{
    if (loops.empty())
        return nullptr;
    std::size_t chosen = 0;
    if (loops.size() > 2)
        for (std::size_t i = 1; i < loops.size(); ++i)
            if (loops[i] && (!loops[chosen] || loops[i]->m_points.size() > loops[chosen]->m_points.size()))
                chosen = i;
    return std::move(loops[chosen]);
}

// Whether everything within `reach` of the path's bounds lies within the document's coordinate
// limit, as the text's offset asks before it makes anything.
bool ReachWithinLimit(EPath& path, double reach)
{
    const IRect r = Normalized(path.GetBoundRect(false));
    return r.left - reach >= -CoordinateLimit && r.top - reach >= -CoordinateLimit &&
           r.right + reach <= CoordinateLimit && r.bottom + reach <= CoordinateLimit;
}

} // namespace

std::unique_ptr<EPath> PathForText(const CSuperPath& composite, bool& beyondLimit)
{
    beyondLimit = false;
    if (!composite.HasParts())
        return nullptr;
    const ETextLine& straight = *composite.m_straightText;
    if (straight.m_chars.empty())
        return nullptr;
    const int32_t direction = straight.m_optionM;
    const int32_t inside = straight.m_optionN;
    const double scale = ETextLine::GetCharacterScale(straight.m_chars.front());
    // A copy of the path that the layout may flatten, reverse and replace.
    std::unique_ptr<EPath> working = CloneAs<EPath>(*composite.m_path);
    if (!working)
        return nullptr;
    working->CreateFlatCopy(direction);
    std::unique_ptr<EPath> path;

    // The text keeps its distance from the path: outward when positive, inward when negative.
    const double distance = straight.m_valueB;
    if (distance != 0.0) {
        std::vector<std::unique_ptr<EPath>> loops;
        working->OffsetForText(std::fabs(distance), loops, distance > 0.0 ? 1 : 0);
        // A path the offset cannot follow keeps the text on the path itself rather than
        // losing the layout.
        if (std::unique_ptr<EPath> loop = ChosenLoop(loops)) {
            path = std::move(working);
            working = std::move(loop);
        }
    }
    // On a closed path the letters stand outside it, or inside when the direction turns them
    // inward, one character height away; an inside flag that differs puts them on the path.
    // An offset that leaves nothing gives nothing to lay out on.
    if (working->m_closed != 0 && (inside == 0) == (direction == 0)) {
        const double height = scale * 10000.0;
        // Past the coordinate limit the letters stand as at no distance, and on the path itself
        // where even that offset would pass it.
        if (!ReachWithinLimit(*working, height)) {
            beyondLimit = true;
            if (path)
                working = std::move(path);
            if (!ReachWithinLimit(*working, height))
                return working;
        }
        std::vector<std::unique_ptr<EPath>> loops;
        working->OffsetForText(height, loops, inside == 0 ? 1 : 0);
        working = ChosenLoop(loops);
        if (!working)
            return nullptr;
        working->m_closed = 1;
    }
    return working;
}

IRect LayOutTextOnPath(CSuperPath& composite, plat::gdi::DC* dc, ViewMapping* view, int32_t caretFlag)
{
    if (!composite.HasParts())
        return {};
    ETextLine& straight = *composite.m_straightText;
    ETextLine& shown = *composite.m_shownText;
    // A typed text always ends with its end mark; without one there is nothing to measure by.
    if (straight.m_chars.empty())
        return {};
    const IRect straightBounds = straight.GetBoundRect(false);
    const double textWidth = straightBounds.right - straightBounds.left;

    composite.Recalc(1);
    const IRect oldPathArea = composite.m_path->GetBoundRect(true);
    bool beyondLimit = false;
    std::unique_ptr<EPath> working = PathForText(composite, beyondLimit);
    if (!working)
        return {};
    // The middle of the text goes to the anchor of its placement, except on an open path, where
    // "left" ends the text at the anchor and "bottom" and "right" start it at the path's start.
    const int32_t placement = straight.m_flagB;
    const double anchor = working->MeasureForText(placement);
    double start = anchor - textWidth / 2.0;
    if (working->m_closed == 0 && placement != 0)
        start = placement == 2 ? anchor - textWidth : 0.0;
    const double pathLength = working->GetPathLength();

    const IRect oldTextArea = shown.GetBoundRect(true);
    shown.m_chars.clear();
    const bool closed = working->m_closed != 0;
    double wrap = 0.0;
    for (std::size_t i = 0; i < straight.m_chars.size(); ++i) {
        const auto index = static_cast<int32_t>(i);
        const double before = straight.MeasureLine(index, dc, view);
        const double width = straight.MeasureRange(index, index, dc, view);
        const double middle = start + straight.m_valueA + before + width / 2.0;
        // Characters before the start of a closed path are measured back from its end; before
        // the start of an open one they have no place and are left out.
        if (middle < 0.0 && closed)
            wrap = pathLength;
        const double along = middle < 0.0 ? middle + wrap : middle;
        if (along < 0.0 && !closed)
            continue;
        // A text longer than its path: what fits is laid out, the rest is left out rather than
        // piled up again from the start.
        if (along < 0.0 || along > pathLength)
            break;
        double angle = 0.0;
        IPoint point{0, 0};
        working->GetPointAtLength(middle, angle, point, wrap);
        CCaractere character = straight.m_chars[i];
        const int32_t left = TruncateToInt(point.x - width / 2.0);
        character.SetPosition(left, point.y);
        character.Rotate(angle, TruncateToInt(left + width / 2.0), point.y);
        shown.m_chars.push_back(character);
    }
    if (caretFlag != 0 && !shown.m_chars.empty())
        shown.SetCaretIndex(
            view, std::min<int32_t>(straight.m_caretIndex, static_cast<int32_t>(shown.m_chars.size()) - 1));

    straight.Recalc(1);
    shown.Recalc(1);
    straight.m_fullRedraw = shown.m_fullRedraw = 1;
    straight.m_optionO = shown.m_optionO = 1;
    composite.Recalc(1);
    return Normalized(UnionRects(UnionRects(oldPathArea, shown.GetBoundRect(true)), oldTextArea));
}

void CSuperPath::Layout(ViewMapping* view, int32_t keepCaret)
{
    if (!HasParts())
        return;
    m_shownText->ShowCaret(view, nullptr, 1);
    const IRect changed = LayOutTextOnPath(*this, nullptr, view, keepCaret);
    if (!view || changed == IRect{})
        return;
    const IRect converted = view->DocRectToClient(changed);
    const IRect client = NormalizedRect(converted.left, converted.top, converted.right, converted.bottom);
    view->InvalidateArea({client.left - 10, client.top - 10, client.right + 10, client.bottom + 10}, true);
}

void CSuperPath::CopyGradientToPath()
{
    if (!m_path)
        return;
    m_path->m_gradient = m_gradient ? m_gradient->Clone() : nullptr;
    m_path->m_gradientFlag = m_gradientFlag;
    m_path->m_gradientRect = m_gradientRect;
}

void CSuperPath::CopyGradientToParts()
{
    for (EShape* part : {static_cast<EShape*>(m_path.get()), static_cast<EShape*>(m_shownText.get())}) {
        if (!part || !part->IsSelected())
            continue;
        part->m_gradient = m_gradient ? m_gradient->Clone() : nullptr;
        part->m_gradientFlag = m_gradientFlag;
        part->m_gradientRect = m_gradientRect;
    }
}
