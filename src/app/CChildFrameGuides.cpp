// The guide lines the view grabs and moves: hit tests, positions and the pair drawn while a
// guide is dragged.

#include "app/CChildFrame.h"

#include "geometry/Rects.h"
#include "platform/gdi/DC.h"
#include "view/SView.h"

#include <cmath>

namespace {

// The last line strictly within the tolerance of the point, -1 for none.
int32_t LastNear(const std::vector<CChildFrame::BaseLine>& lines, int32_t at, double scale)
{
    const auto tolerance = static_cast<int32_t>(scale / 100.0 * 250.0);
    int32_t found = -1;
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (at - tolerance < lines[k].position && lines[k].position < at + tolerance)
            found = static_cast<int32_t>(k);
    return found;
}

const CChildFrame::BaseLine* LineAt(const std::vector<CChildFrame::BaseLine>& lines, int32_t index)
{
    return index >= 0 && static_cast<std::size_t>(index) < lines.size()
               ? &lines[static_cast<std::size_t>(index)]
               : nullptr;
}

} // namespace

std::pair<int32_t, int32_t> CChildFrame::FindBaseLineAt(int32_t x, int32_t y, double scaleX,
                                                        double scaleY) const
{
    return {LastNear(verticalBaseLines, x, scaleX), LastNear(horizontalBaseLines, y, scaleY)};
}

std::pair<int32_t, int32_t> CChildFrame::GetBaseLinePositions(int32_t i, int32_t j) const
{
    const BaseLine* vertical = LineAt(verticalBaseLines, i);
    const BaseLine* horizontal = LineAt(horizontalBaseLines, j);
    return {vertical ? vertical->position : -1, horizontal ? horizontal->position : -1};
}

void CChildFrame::MoveBaseLine(int32_t i, int32_t j, int32_t x, int32_t y)
{
    if (LineAt(verticalBaseLines, i))
        verticalBaseLines[static_cast<std::size_t>(i)].position = x;
    if (LineAt(horizontalBaseLines, j))
        horizontalBaseLines[static_cast<std::size_t>(j)].position = y;
}

bool CChildFrame::IsLeftOfVerticalBaseLine(int32_t i, int32_t x) const
{
    const BaseLine* line = LineAt(verticalBaseLines, i);
    return line && x < line->position;
}

bool CChildFrame::IsAboveHorizontalBaseLine(int32_t j, int32_t y) const
{
    const BaseLine* line = LineAt(horizontalBaseLines, j);
    return line && line->position < y;
}

// The context's clip box in document units, normalised.
static IRect DocumentClip(plat::gdi::DC& dc, SView& view)
{
    IRect clip;
    dc.GetClipBox(clip);
    if (clip.left >= clip.right || clip.top >= clip.bottom)
        clip = view.GetClientRect();
    const IRect c = NormalizedRect(clip.left, clip.top, clip.right, clip.bottom);
    const IRect d = view.ClientRectToDoc(c);
    return NormalizedRect(d.left, d.top, d.right, d.bottom);
}

// One guide across the clip box with its own dotted pen.
static void DrawGuide(plat::gdi::DC& dc, SView& view, const IRect& d, bool vertical,
                      const CChildFrame::BaseLine& line)
{
    dc.SelectPen(plat::gdi::PenRecord{plat::gdi::pen::Dot, 1, 0, line.colour});
    if (vertical) {
        dc.MoveTo(view.DocToClient({line.position, d.top}));
        dc.LineTo(view.DocToClient({line.position, d.bottom}));
    } else {
        dc.MoveTo(view.DocToClient({d.left, line.position}));
        dc.LineTo(view.DocToClient({d.right, line.position}));
    }
}

void CChildFrame::DrawBaseLines(plat::gdi::DC& dc)
{
    if (!rulerView_)
        return;
    const IRect d = DocumentClip(dc, *rulerView_);
    const auto old = dc.GetPen();
    for (const BaseLine& line : verticalBaseLines)
        if (d.left < line.position && line.position < d.right)
            DrawGuide(dc, *rulerView_, d, true, line);
    for (const BaseLine& line : horizontalBaseLines)
        if (d.top < line.position && line.position < d.bottom)
            DrawGuide(dc, *rulerView_, d, false, line);
    dc.SelectPen(old);
}

void CChildFrame::DrawBaseLinePair(int32_t i, int32_t j, plat::gdi::DC& dc, int rasterOp)
{
    if (!rulerView_)
        return;
    const IRect d = DocumentClip(dc, *rulerView_);
    const int oldRop = dc.SetROP2(rasterOp);
    const auto oldPen = dc.GetPen();
    if (const BaseLine* line = LineAt(verticalBaseLines, i))
        DrawGuide(dc, *rulerView_, d, true, *line);
    if (const BaseLine* line = LineAt(horizontalBaseLines, j))
        DrawGuide(dc, *rulerView_, d, false, *line);
    dc.SelectPen(oldPen);
    dc.SetROP2(oldRop);
}
