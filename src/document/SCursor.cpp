/*
 * Keeps the caret's segment in document units and converts it to client pixels only at the moment
 * of drawing, so the mark goes where the mapping of the view passed in puts it then.
 */
#include "document/SCursor.h"

#include "elements/ViewMapping.h"
#include "platform/gdi/DC.h"

SCursor::SCursor(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    Init(x1, y1, x2, y2);
}

void SCursor::Init(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    from = previousFrom = {x1, y1};
    to = previousTo = {x2, y2};
}

void SCursor::DrawMark(ViewMapping* view, plat::gdi::DC* dc, bool black) const
{
    if (!view || !dc || from == to)
        return;
    const IPoint start = view->DocToClient(from);
    const IPoint end = view->DocToClient(to);
    // A white pen XORed over the page inverts it; with R2_BLACK the pen colour does not count.
    const int previousRop = dc->SetROP2(black ? plat::gdi::rop::Black : plat::gdi::rop::XorPen);
    const plat::gdi::PenRecord previousPen =
        dc->SelectPen({plat::gdi::pen::Solid, 2, 2, plat::gdi::MakeColor(255, 255, 255)});
    dc->MoveTo(start.x, start.y);
    dc->LineTo(end.x, end.y);
    // The caller's pen and raster operation go back here; the context's current position is not
    // put back.
    dc->SelectPen(previousPen);
    dc->SetROP2(previousRop);
}
