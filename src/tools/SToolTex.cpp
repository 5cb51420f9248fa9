#include "tools/SToolTex.h"

#include "elements/ETextLine.h"
#include "platform/gdi/DC.h"
#include "view/SView.h"

#include <algorithm>

SToolTex::SToolTex(int32_t id) : STool(id) {}

SToolTex::~SToolTex() = default;

void SToolTex::BuildSelectionBoxes()
{
    boxes.clear();
    if (currentLine)
        currentLine->BuildSelectionBoxes(boxes);
}

IRect SToolTex::LineRangeRect(SView* view, int32_t line, int32_t first, int32_t last) const
{
    IRect result{0, 0, 0, 0};
    const int32_t endIndex = static_cast<int32_t>(boxes.size()) - 1;
    if (!view || first < 0 || last >= endIndex)
        return result;
    bool any = false;
    for (int32_t i = first; i <= last; ++i) {
        const CTexteSelection& box = boxes[static_cast<std::size_t>(i)];
        if (box.m_line != line || box.m_code == 13 || box.m_code == 1)
            continue;
        const CTexteSelection& next = boxes[static_cast<std::size_t>(i + 1)];
        // A character's cell runs from its origin to the next one's, as tall as the next one's line.
        IRect cell = view->DocRectToClient(
            {box.m_originX, box.m_originY, next.m_originX, next.m_originY + next.m_lineHeight});
        cell = {std::min(cell.left, cell.right), std::min(cell.top, cell.bottom),
                std::max(cell.left, cell.right), std::max(cell.top, cell.bottom)};
        result = any ? IRect{std::min(result.left, cell.left), std::min(result.top, cell.top),
                             std::max(result.right, cell.right), std::max(result.bottom, cell.bottom)}
                     : cell;
        any = true;
    }
    return result;
}

void SToolTex::DrawSelection(SView* view, plat::gdi::DC* dc, int32_t first, int32_t last)
{
    if (!dc || !currentLine || boxes.empty())
        return;
    const int32_t lines = boxes.back().m_line;
    for (int32_t line = 1; line <= lines; ++line) {
        const IRect r = LineRangeRect(view, line, first, last);
        if (r.right > r.left && r.bottom > r.top)
            dc->Rectangle(r.left, r.top, r.right, r.bottom);
    }
    highlightFirst = first;
    highlightLast = last;
}

void SToolTex::RedrawSelectionHighlight(SView* view, plat::gdi::DC* dc)
{
    if (!dc || highlightFirst < 0)
        return;
    const int32_t first = highlightFirst, last = highlightLast;
    highlightFirst = highlightLast = -1;
    BuildSelectionBoxes();
    const plat::gdi::BrushRecord brush = dc->SelectBrush({plat::gdi::brush::Solid, 0, 0});
    const plat::gdi::PenRecord pen = dc->SelectPen({plat::gdi::pen::Null, 1, 1, 0});
    DrawSelection(view, dc, first, last);
    dc->SelectPen(pen);
    dc->SelectBrush(brush);
}
