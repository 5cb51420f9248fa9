#include "tools/SToolLut.h"

#include "document/SDoc.h"
#include "elements/EBitmap.h"
#include "elements/EPath.h"
#include "tools/SToolBitmap.h"
#include "tools/ToolWindowHost.h"
#include "view/SView.h"

#include <vector>

namespace {

// The topmost live picture under the client point, or null.
EBitmap* PictureAt(SView& view, SDoc& document, int32_t x, int32_t y)
{
    for (auto it = document.elements.rbegin(); it != document.elements.rend(); ++it) {
        SElem* element = it->get();
        if (element->m_deleted == 0 && element->IsBitmap() && element->HitTest(&view, x, y, 0))
            return dynamic_cast<EBitmap*>(element);
    }
    return nullptr;
}

} // namespace

SToolLut::SToolLut(int32_t id) : STool(id) {}

void SToolLut::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    // The capture ends before any dialog shows.
    STool::OnLButtonUp(view, dc, flags, x, y);
    SDoc* document = view ? view->GetDocument() : nullptr;
    EBitmap* picture = document ? PictureAt(*view, *document, x, y) : nullptr;

    ToolWindowHost& host = ToolWindowHost::Get();
    if (!picture) {
        host.ShowColourTableSample();
        return;
    }

    // The picture keeps the row order it had, whatever the editor's answer.
    SToolBitmap::RowOrderKeeper rowOrder(*picture);
    // The editor takes its own copies of the reduced picture and of the region outlines.
    SToolBitmap::ReducedPreview preview(*picture, PreviewLimit);
    std::vector<std::vector<plat::PointD>> outlines;
    for (const EPath* path : preview.RegionPaths()) {
        std::vector<plat::PointD> outline;
        for (const IPoint& p : path->m_points)
            outline.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
        outlines.push_back(std::move(outline));
    }
    // One undo level and the modified flag, then the tables on the whole picture.
    if (host.EditColourTables(*document, *picture, preview.Picture(), std::move(outlines)))
        document->InvalidateArea(view, picture->GetBoundRect(false));
}
