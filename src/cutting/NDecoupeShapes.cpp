// Ellipses, circles and drill points as rings of points and plunges, and the speed and depth
// commands of routers.

#include "cutting/NDecoupe.h"

#include "cutting/elements/CutSettings.h"
#include "elements/ECircle.h"
#include "elements/EEllipse.h"
#include "elements/EPath.h"
#include "geometry/EllipsePoints.h"

#include <cmath>
#include <cstdio>

namespace {

int Quality()
{
    if (CurrentGeometrySettings().CutResolution < 1)
        EditGeometrySettings().CutResolution = 1;
    return CurrentGeometrySettings().CutResolution;
}

int ClampRing(int n)
{
    if (n < 8)
        return 25;
    return std::min(n, 500);
}

} // namespace

int EllipseRingPoints(int largerSide, int quality)
{
    const int d = largerSide;
    int n;
    if (d < 10000)
        n = std::max(d / 300 * quality, 25);
    else if (d > 10000 && d < 50000)
        n = std::max(d / 1500 * quality, 150);
    else
        n = std::max(d / 5000 * quality, 200);
    return ClampRing(n);
}

int CircleRingPoints(int boxHeight, int quality)
{
    const double r = boxHeight / 2;
    int n;
    if (r < 10000)
        n = std::max(static_cast<int>(r / 150 * quality), 30);
    else if (r > 10000 && r < 50000)
        n = std::max(static_cast<int>(r / 1500 * quality), 150);
    else
        n = std::max(static_cast<int>(r / 5000 * quality), 200);
    return ClampRing(n);
}

void NDecoupe::OutputRing(PointList& ring, bool circle)
{
    if (ring.empty())
        return;
    if (bladeCompensation && bladeOffset > 0) {
        repeatMode = 1;
        EPath outline;
        outline.m_points = ring;
        if (outline.m_points.front() != outline.m_points.back())
            outline.m_points.push_back(outline.m_points.front());
        outline.m_kinds.assign(outline.m_points.size(), PathLineTo);
        outline.m_kinds.front() = PathMoveTo;
        outline.m_closed = 1;
        outline.Recalc(0);
        if (orientKnife)
            outline.OrientStartPoint(180.0, true);
        outline.Flatten(1.0);
        ring = outline.m_points;
    }
    if (!circle) {
        MoveTo(ring[0].x, ring[0].y);
        runStarted = 0;
        runEnd = 0;
    }
    for (std::size_t k = 1; k < ring.size(); ++k) {
        const bool final = k + 1 == ring.size();
        curveEnd = final;
        runEnd = final;
        LineTo(ring[k].x, ring[k].y);
        runStarted = 1;
    }
    curveEnd = 0;
    runEnd = 0;
    runStarted = 0;
    inCurve = 0;
}

void NDecoupe::OutputEllipse(EEllipse* element, int32_t startX, int32_t startY, int32_t endX, int32_t endY)
{
    if (!element)
        return;
    const IRect box = element->GetBoundRect(false);
    const int width = std::abs(box.right - box.left);
    const int height = std::abs(box.bottom - box.top);
    if (width <= 4 && height <= 4)
        return;
    PointList ring;
    ArcFromRectToPoints(box, {startX, startY}, {endX, endY}, 0, ring,
                        EllipseRingPoints(std::max(width, height), Quality()));
    if (firstElement && orientKnife)
        OrientKnife();
    firstElement = 0;
    OutputRing(ring, false);
}

void NDecoupe::OutputCircle(ECircle* element, int32_t startX, int32_t startY, int32_t endX, int32_t endY)
{
    if (!element)
        return;
    std::string up = zUpCommand, down = zDownCommand;
    const bool sendUp = ExpandZUp(up);
    const bool sendDown = ExpandZDown(down);
    const IRect box = element->GetBoundRect(false);
    PointList ring;
    ArcFromRectToPoints(box, {startX, startY}, {endX, endY}, 0, ring,
                        CircleRingPoints(std::abs(box.bottom - box.top), Quality()));
    if (ring.empty())
        return;
    penDown = 0;
    if (sendUp)
        Send(up, 1);
    MoveTo(ring[0].x, ring[0].y);
    if (sendDown)
        Send(down, 1);
    runStarted = 0;
    runEnd = 0;
    inCurve = 1;
    OutputRing(ring, true);
}

void NDecoupe::OutputDrillPoint(int x, int y, double depth, int zUp)
{
    MoveTo(x, y);
    SetDepth(depth, zUp);
    LineTo(x, y);
    MoveTo(x, y);
}

void NDecoupe::SetSpeed(int xySpeed, int zSpeed)
{
    if (language == "ROLAND PNC-2300") {
        Send("VS" + std::to_string(xySpeed) + ";", 1);
        Send("!VZ" + std::to_string(zSpeed) + ";", 1);
    } else if (language == "ZRF ROUTER" || language == "MIMAKI ME 500") {
        Send("VS" + std::to_string(xySpeed) + ";", 1);
        Send("VZ" + std::to_string(zSpeed) + ";", 1);
    }
}

double NDecoupe::InchesPerDisplayUnit() const
{
    switch (displayUnit) {
    case 0:
        return 0.39370078740157477;
    case 2:
        return 1.0 / 72.0;
    case 3:
        return 1.0 / 6.0;
    case 5:
        return 0.03937007874015748;
    default:
        return 1.0;
    }
}

void NDecoupe::SetDepth(double depth, double zUp)
{
    const double f = InchesPerDisplayUnit();
    SendDepthInches(depth * f, zUp * f);
}

void NDecoupe::SendDepthInches(double depth, double zUp)
{
    char text[96];
    if (language == "ROLAND PNC-2300") {
        std::snprintf(text, sizeof text, "!PZ-%d,%d;", static_cast<int>(depth * 100 * 25.4),
                      static_cast<int>(zUp * 100 * 25.4));
        Send(text, 1);
    } else if (language == "ZRF ROUTER") {
        std::snprintf(text, sizeof text, "ZU%d;ZD-%d;", static_cast<int>(zUp * 1016),
                      static_cast<int>(depth * 1016));
        Send(text, 1);
    }
}
