/*
 * Runs four mouse tools that stretch a feedback shape from AnchorPoint to the pointer and act when
 * the left button is released. Zoom and measuring draw their own shape, while the erasers leave
 * theirs to MoveXorRectTo and EraseXorRect. Shapes are drawn in XOR, so drawing one again at the
 * same pixels removes it. The move handlers of zoom and measuring therefore draw at the old point
 * first, then at the new one, and pass the event to STool last.
 */
#include "tools/SToolRubberBands.h"

#include "document/SDoc.h"
#include "elements/RulerMode.h"
#include "generated/ToolIds.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "settings/ModelSettings.h"
#include "view/SView.h"

namespace {

// A click, not a drag: the corners lie less than 100 units apart.
constexpr double ClickDistance = 100.0;

} // namespace

std::unique_ptr<STool> MakeRubberBandTool(int32_t id)
{
    switch (id) {
    case tool::Zoom:
        return std::make_unique<SToolZoo>(id);
    case tool::Measure:
        return std::make_unique<SToolMea>(id);
    case tool::Eraser:
        return std::make_unique<SToolEra>(id);
    case tool::EraseByColour:
        return std::make_unique<SToolEraseColor>(id);
    default:
        return nullptr;
    }
}

// ---- Zoom ------------------------------------------------------------------------------------

void SToolZoo::DrawBand(SView* view, plat::gdi::DC* dc) const
{
    if (!view || !XorPen)
        return;
    // The anchor is converted from document units at every draw, so it follows a scroll; the other
    // corner, DownClientPoint, stays in client pixels.
    const IPoint a = view->DocToClient(AnchorPoint);
    DrawXorRect(dc, a.x, a.y, DownClientPoint.x, DownClientPoint.y);
}

void SToolZoo::OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (!(flags & MouseFlag::LButton) || !view)
        return;
    if (IPoint{x, y} != view->DocToClient(LastPoint)) {
        DrawBand(view, dc);
        // DownClientPoint is the band's moving corner. It may change only between the two draws:
        // the first one needs the old corner to remove the old band.
        DownClientPoint = {x, y};
        DrawBand(view, dc);
    }
    STool::OnMouseMove(view, dc, flags, x, y);
}

void SToolZoo::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    // Removes the last band while DownClientPoint still holds the corner it was drawn with.
    // DrawBand accepts a null view, so the test can wait until after the base call.
    DrawBand(view, dc);
    STool::OnLButtonUp(view, dc, flags, x, y);
    if (!view)
        return;
    const IPoint a = view->DocToClient(AnchorPoint);
    const IPoint l = view->DocToClient(LastPoint);
    view->ZoomToClientRect(NormalizedRect(a.x, a.y, l.x, l.y));
    view->InvalidateAll(true);
}

// ---- Measuring ---------------------------------------------------------------------------------

std::string SToolMea::DistanceText(SView& view, double length)
{
    double value = 0.0;
    std::string unit;
    if (RulerModeScale > 0.0) {
        ConvertInchesToUnit(length, 10000.0, RulerModeScale, RulerModeUnit, value, unit);
    } else {
        value = view.ToDisplayUnits(length);
        unit = GetUnitName(CurrentGeometrySettings().MeasureUnit);
    }
    // A negative displayPrecision counts as 0: with -1, a value of 12.7 is rounded to 13.
    const int decimals = std::max(CurrentSettings().displayPrecision, 0);
    RoundToDecimals(value, decimals);
    return "Dist. -> " + FormatNumber(value, decimals) + " " + unit;
}

void SToolMea::OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (!(flags & MouseFlag::LButton) || !view)
        return;
    const IPoint a = view->DocToClient(AnchorPoint);
    const IPoint l = view->DocToClient(LastPoint);
    DrawXorLine(dc, a.x, a.y, l.x, l.y);
    IPoint p{x, y};
    if (flags & MouseFlag::Shift)
        p = ConstrainToAxis(a, p);
    DrawXorLine(dc, a.x, a.y, p.x, p.y);
    // The distance is taken to the point as drawn, after any Shift constraint, so the text and the
    // line agree.
    const IPoint end = view->ClientToDoc(p);
    const std::string text = DistanceText(*view, PointDistance(AnchorPoint.x, AnchorPoint.y, end.x, end.y));
    view->lastCoordinatesText = text;
    if (ViewHost* host = GetViewHost())
        host->SetPositionPaneText(text);
    // The constrained p is passed on, not x and y: the next move removes the line that ends at
    // LastPoint, so that must be where this one was drawn.
    STool::OnMouseMove(view, dc, flags, p.x, p.y);
}

void SToolMea::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    // The line is removed before the base handler runs, while LastPoint is still its end.
    if (view) {
        const IPoint a = view->DocToClient(AnchorPoint);
        const IPoint l = view->DocToClient(LastPoint);
        DrawXorLine(dc, a.x, a.y, l.x, l.y);
    }
    STool::OnLButtonUp(view, dc, flags, x, y);
}

// ---- Erasers -----------------------------------------------------------------------------------

int32_t SToolEra::EraseAt(SView* view, plat::gdi::DC* dc, int32_t x, int32_t y)
{
    return view->GetDocument()->EraseAtPoint(view, dc, x, y, EraseAndClose);
}

// Only the click differs from SToolEra. The drag is inherited, so a rectangle erases through
// EraseInRect with no colour passed, and EraseAndClose is not used for the click.
int32_t SToolEraseColor::EraseAt(SView* view, plat::gdi::DC* dc, int32_t x, int32_t y)
{
    return view->GetDocument()->EraseSameStroke(view, dc, x, y);
}

void SToolEra::OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (!(flags & MouseFlag::LButton) || !view)
        return;
    MoveXorRectTo(view, dc, x, y);
    STool::OnMouseMove(view, dc, flags, x, y);
}

void SToolEra::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (view && view->GetDocument()) {
        int32_t hit = 0;
        // From anchor (0, 0), a last point of (60, 79) is about 99.2 units away and is a click;
        // (60, 80) is exactly 100 and is a drag.
        if (PointDistance(AnchorPoint.x, AnchorPoint.y, LastPoint.x, LastPoint.y) < ClickDistance)
            hit = EraseAt(view, dc, x, y);
        // A click that erased nothing also ends here, with the small rectangle it spans.
        if (!hit)
            view->GetDocument()->EraseInRect(view, EraseXorRect(view, dc));
    }
    STool::OnLButtonUp(view, dc, flags, x, y);
}
