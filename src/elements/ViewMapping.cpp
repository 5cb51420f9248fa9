#include "elements/ViewMapping.h"

#include "geometry/GeoMath.h"
#include "geometry/Units.h"
#include "platform/gdi/DC.h"

#include <algorithm>

namespace {
ViewMapping* activeMapping = nullptr;
} // namespace

ViewMapping* ActiveViewMapping()
{
    return activeMapping;
}

void SetActiveViewMapping(ViewMapping* view)
{
    activeMapping = view;
}

int32_t ViewMapping::ClientToDocX(int32_t px) const
{
    return RoundToInt(px * scaleX) + originX;
}

int32_t ViewMapping::ClientToDocY(int32_t py) const
{
    return RoundToInt((clientBottom - py) * scaleY) + originY;
}

IPoint ViewMapping::ClientToDoc(IPoint client) const
{
    return {ClientToDocX(client.x), ClientToDocY(client.y)};
}

int32_t ViewMapping::DocToClientX(int32_t dx)
{
    if (scaleX == 0.0)
        scaleX = 1.0;
    return RoundToInt((static_cast<double>(dx) - originX) / scaleX);
}

int32_t ViewMapping::DocToClientY(int32_t dy)
{
    if (scaleY == 0.0)
        scaleY = 1.0;
    return clientBottom - RoundToInt((static_cast<double>(dy) - originY) / scaleY);
}

double ViewMapping::DocToClientXd(double dx)
{
    if (scaleX == 0.0)
        scaleX = 1.0;
    return (dx - originX) / scaleX;
}

double ViewMapping::DocToClientYd(double dy)
{
    if (scaleY == 0.0)
        scaleY = 1.0;
    return clientBottom - (dy - originY) / scaleY;
}

IPoint ViewMapping::DocToClient(IPoint doc)
{
    return {DocToClientX(doc.x), DocToClientY(doc.y)};
}

IRect ViewMapping::ClientRectToDoc(const IRect& client) const
{
    return {ClientToDocX(client.left), ClientToDocY(client.bottom), ClientToDocX(client.right),
            ClientToDocY(client.top)};
}

IRect ViewMapping::DocRectToClient(const IRect& doc)
{
    return {DocToClientX(doc.left), DocToClientY(doc.top), DocToClientX(doc.right), DocToClientY(doc.bottom)};
}

double ViewMapping::ToDisplayUnits(double length) const
{
    return InternalToUnit(length, DocUnitsPerInch, CurrentGeometrySettings().MeasureUnit);
}

double ViewMapping::FromDisplayUnits(double value) const
{
    return UnitToInternal(value, DocUnitsPerInch, CurrentGeometrySettings().MeasureUnit);
}

IRect ViewMapping::GetClientRect() const
{
    return {0, 0, clientWidth, clientHeight};
}

void ViewMapping::SetClientSize(int32_t width, int32_t height)
{
    clientWidth = width;
    clientHeight = height;
    clientBottom = height + 1;
}

void ViewMapping::InvalidateArea(const IRect&, bool) {}

std::unique_ptr<plat::gdi::DC> ViewMapping::CreateClientDC()
{
    auto dc = plat::gdi::DC::CreateRaster(std::max(clientWidth, 1), std::max(clientHeight, 1));
    dc->SetROP2(plat::gdi::rop::NotXorPen);
    return dc;
}

double PrintScale = 1.0;
