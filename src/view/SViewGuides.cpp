// Moving a guide line with the selection tool: a press within 2.5 pixels of a guide holds it
// (a vertical and a horizontal one at once at a crossing), the release moves it there.

#include "view/SView.h"

#include "app/CChildFrame.h"
#include "platform/gdi/DC.h"
#include "tools/CurrentTool.h"

std::pair<int32_t, int32_t> SView::GuidesAt(IPoint client) const
{
    if (CurrentToolId != SelectionToolId || !m_frame)
        return {-1, -1};
    const IPoint at = ClientToDoc(client);
    return m_frame->FindBaseLineAt(at.x, at.y, scaleX, scaleY);
}

bool SView::GrabGuide(IPoint client)
{
    const auto [vertical, horizontal] = GuidesAt(client);
    if (vertical < 0 && horizontal < 0)
        return false;
    heldGuides = {vertical, horizontal};
    return true;
}

bool SView::ReleaseGuide(IPoint client)
{
    if (heldGuides.x < 0 && heldGuides.y < 0)
        return false;
    if (m_frame) {
        const IPoint at = ClientToDoc(client);
        auto dc = CreateClientDC();
        m_frame->DrawBaseLinePair(heldGuides.x, heldGuides.y, *dc, plat::gdi::rop::NotXorPen);
        m_frame->MoveBaseLine(heldGuides.x, heldGuides.y, at.x, at.y);
        m_frame->DrawBaseLinePair(heldGuides.x, heldGuides.y, *dc, plat::gdi::rop::NotXorPen);
        InvalidateAll(false);
    }
    heldGuides = {-1, -1};
    return true;
}
