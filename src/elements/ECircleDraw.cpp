// How the circle draws on screen: as the ellipse of its bounds. Its other drawings are the
// ellipse shape's.

#include "elements/ECircle.h"

#include "elements/EEllipseCommon.h"
#include "elements/ViewMapping.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Graphics.h"
#include "settings/ModelSettings.h"

// Draws in a fixed order: pen and brush, fill or outline, then the gradient with the outline again
// over it. The raster operation and the selected pen and brush are put back before the final XOR
// outline.
void ECircle::Draw(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp)
{
    if (!view || !dc)
        return;
    // This changes the element itself, not just this drawing: the pen stays solid afterwards.
    if (m_pen.style > plat::gdi::pen::InsideFrame)
        m_pen.style = plat::gdi::pen::Solid;
    EShape::Draw(view, dc, clip, rasterOp);
    SelectPenBrush(view, dc, 1);
    const int oldRop = dc->SetROP2(rasterOp);

    const IPoint start = view->DocToClient(m_start), end = view->DocToClient(m_end);
    const IRect bounds = GetBoundRect(false);
    const IRect client = ellipse_shape::ClientBounds(*view, bounds);
    const bool gradient = m_gradientFlag == 1;

    if (gradient && !CurrentSettings().WireFrameMode)
        BeginGradientPath(dc);
    // Filled circles take a pie when the handles differ. NotXorPen drawing must restore the screen
    // when repeated, so it goes through the plain ellipse or polyline instead of the antialiased
    // path.
    if (IsFilled() && !gradient) {
        if (!IsWhole())
            dc->Pie(client.left, client.top, client.right, client.bottom, start.x, start.y, end.x, end.y);
        else if (rasterOp == plat::gdi::rop::NotXorPen)
            dc->Ellipse(client);
        else
            DrawWholeAntialiased(view, dc);
    } else if (rasterOp == plat::gdi::rop::NotXorPen || gradient || !IsWhole()) {
        DrawPolylineClipped(ViewOutline(view, 20), dc, clip);
    } else {
        DrawWholeAntialiased(view, dc);
    }
    if (gradient) {
        plat::gdi::GraphicsPath area = ellipse_shape::DocumentEllipse(bounds);
        area.Transform(ellipse_shape::DocToClientMatrix(*view));
        plat::gdi::Graphics graphics(*dc);
        graphics.SetClip(area);
        FillGradientClip(dc, view);
        // Drawn after the fill, which would otherwise cover the inner part of the line.
        if (!CurrentSettings().WireFrameMode)
            DrawPolylineClipped(ViewOutline(view, 20), dc, clip);
    }

    dc->SetROP2(oldRop);
    ReleasePenBrush(dc);
    DrawXorOutline(view, dc, plat::gdi::rop::NotXorPen);
}
