// Text on a circle: every character moved onto the circle and turned so that the middle of its
// baseline touches the circle square to the radius; taking the text off the circle again,
// turning characters about a point, and the placement of a newly typed character next to the
// previous one on the circle.
//
// Two angle conventions meet here. The layout measures its position angle from the left end of
// the horizontal diameter over the top, a point being (cx - cos a x R, cy + sin a x R); the
// helpers of typing use the polar angle, a point being (cx + cos phi x R, cy + sin phi x R).

#include "elements/ETextLine.h"
#include "elements/ViewMapping.h"

#include "elements/ETextLineSupport.h"
#include "geometry/GeoMath.h"
#include "geometry/Lines.h"

#include <cmath>

namespace {

double Radians(double degrees)
{
    return degrees * Pi / 180.0;
}

} // namespace

double ETextLine::ArcAngle(double length, double radius)
{
    if (radius == 0.0)
        return 0.0;
    return length * 360.0 / (2.0 * Pi * radius);
}

double ETextLine::VectorAngleDegrees(double x, double y)
{
    if (y == 0.0)
        return x >= 0.0 ? 0.0 : 180.0;
    const double t = std::atan(std::fabs(y) / std::fabs(x)) * 180.0 / Pi;
    if (x < 0.0 && y < 0.0)
        return t + 180.0;
    if (x <= 0.0 && y > 0.0)
        return 180.0 - t;
    if (x >= 0.0 && y < 0.0)
        return 360.0 - t;
    return t;
}

void ETextLine::PointOnCircle(double angle, double radius, double cx, double cy, double& x, double& y,
                              double& tangent)
{
    x = cx + std::cos(Radians(angle)) * std::fabs(radius);
    y = cy + std::sin(Radians(angle)) * std::fabs(radius);
    tangent = angle - 90.0;
}

void ETextLine::LayoutOnCircle(ViewMapping* view, plat::gdi::DC* dc, double start)
{
    const double r = m_circleRadius;
    // Without a radius there is no circle to follow: every character would get the arc angle 0
    // and land on one point, so the text stays straight.
    if (r == 0.0 || m_chars.empty())
        return;
    const int32_t count = static_cast<int32_t>(m_chars.size());
    const double length = TruncateToInt(MeasureRange(0, count - 2, dc, view));
    const double s0 = r > 0.0 ? start * r + (Pi * r - length) / 2.0 : start * r + (Pi * r + length) / 2.0;
    const IRect bounds = GetBoundRect(false);
    const double cx = m_origin.x + (bounds.right - bounds.left) / 2;
    const double cy = m_origin.y - std::fabs(r);
    m_circleCenterX = cx;
    m_circleCenterY = cy;
    for (int32_t i = 0; i < count; ++i) {
        const double w = MeasureRange(i, i, dc, view);
        const double p = MeasureRange(0, i, dc, view);
        double a = 0.0, b = 0.0;
        if (r > 0.0) {
            a = ArcAngle(s0 + p - w / 2.0, std::fabs(r));
            b = ArcAngle(s0 + p - w, std::fabs(r));
        } else {
            a = ArcAngle(s0 - p + w / 2.0, std::fabs(r));
            b = ArcAngle(s0 - p + w, std::fabs(r));
        }
        // The ends of a baseline of length w that touches the circle at its middle.
        const double r2 = std::sqrt(r * r + (w / 2.0) * (w / 2.0));
        double t = 0.0;
        if (a > 90.0)
            t = 360.0 - (a - 90.0);
        else
            t = r > 0.0 ? 90.0 - a : 270.0 - a;
        const double x = cx - std::cos(Radians(b)) * r2;
        const double y = cy + std::sin(Radians(b)) * r2;
        CCaractere& c = At(i);
        SetCharacterOrigin(c, x, y);
        c.m_originX = c.m_circlePointX = x;
        c.m_originY = c.m_circlePointY = y;
        c.m_circleAngle = t;
        c.m_matrix = textline::TurnedAbout(c.m_matrix, t, x, y);
    }
}

void ETextLine::StraightenFromCircle(double radius, double cx, double cy)
{
    if (m_chars.empty())
        return;
    if (m_rotation != 0.0)
        RotateAboutCorner(-m_rotation);
    CCaractere& first = At(0);
    double x0 = 0.0, y0 = 0.0;
    GetCharacterOrigin(first, x0, y0);
    first.m_matrix = textline::TurnedAbout(first.m_matrix, -first.m_circleAngle, x0, y0);
    first.m_circleAngle = first.m_circlePointX = first.m_circlePointY = 0.0;
    GetCharacterOrigin(first, x0, y0);
    const double onCircle = std::fabs(radius);
    const IPoint centre{TruncateToInt(cx), TruncateToInt(cy)};
    // A point on or outside the circle goes onto it; one at the centre or that would pass it stays.
    const auto ontoCircle = [&](IPoint p) {
        const double d = PointDistance(centre.x, centre.y, p.x, p.y);
        ExtendSegment(centre.x, centre.y, p.x, p.y, -std::fabs(d - onCircle));
        return p;
    };
    for (int32_t i = 1; i < static_cast<int32_t>(m_chars.size()); ++i) {
        CCaractere& c = At(i);
        const IPoint q0 = ontoCircle({TruncateToInt(At(0).m_matrix.m02), TruncateToInt(At(0).m_matrix.m12)});
        const IPoint p = ontoCircle({TruncateToInt(c.m_matrix.m02), TruncateToInt(c.m_matrix.m12)});
        const double theta = GetAngleAtVertex(q0.x, q0.y, centre.x, centre.y, p.x, p.y);
        const double arc = theta * 2.0 * Pi * onCircle / 360.0;
        Matrice back;
        back.SetRotation(-c.m_circleAngle);
        c.m_matrix = c.m_matrix.Multiply(back);
        SetCharacterOrigin(c, q0.x + arc, y0);
        c.m_circleAngle = c.m_circlePointX = c.m_circlePointY = c.m_angle = 0.0;
        c.m_originY = y0;
    }
    m_circleCenterX = 0.0;
    m_circleCenterY = 0.0;
}

void ETextLine::RotateCharacter(int32_t index, double angle, double cx, double cy)
{
    At(index).m_matrix = textline::TurnedAbout(At(index).m_matrix, angle, cx, cy);
    Recalc(1);
}

void ETextLine::RotateAboutCorner(double angle)
{
    const IRect bounds = GetBoundRect(false);
    const double px = bounds.left, py = bounds.top;
    ForEachCharacter([&](CCaractere& c) {
        c.m_matrix = textline::TurnedAbout(c.m_matrix, angle, px, py);
        c.m_angle = angle;
    });
    Recalc(1);
    m_rotation += angle;
}

void ETextLine::NextPositionOnCircle(double w1, double w2, CCaractere prev, int32_t direction, double& x,
                                     double& y, double& angle)
{
    const double r = std::fabs(m_circleRadius);
    const double a1 = GetBaselineLength(w1, prev), a2 = GetBaselineLength(w2, prev);
    const double alpha1 = ArcAngle(a1, r), alpha2 = ArcAngle(a2, r);
    const double cx = m_circleCenterX, cy = m_circleCenterY;
    double phi = VectorAngleDegrees(prev.m_circlePointX - cx, prev.m_circlePointY - cy);
    if (direction == 0) {
        phi = phi - alpha2 - alpha1 / 2.0;
        if (phi < 0.0)
            phi += 360.0;
    } else {
        phi = phi + alpha2 + alpha1 / 2.0;
    }
    double unusedX = 0.0, unusedY = 0.0;
    PointOnCircle(phi, m_circleRadius, cx, cy, unusedX, unusedY, angle);
    if (direction != 0)
        angle += 180.0;
    // Back by half the new character's arc: its start corner, off the circle by its half width.
    phi = direction == 0 ? phi + alpha1 / 2.0 : phi - alpha1 / 2.0;
    double tangent = 0.0;
    PointOnCircle(phi, std::sqrt(m_circleRadius * m_circleRadius + a1 * a1 / 4.0), cx, cy, x, y, tangent);
}

void ETextLine::PlaceCharacterOnCircle(double w, CCaractere& c)
{
    const double r = std::fabs(m_circleRadius);
    const double cx = m_circleCenterX, cy = m_circleCenterY;
    double ox = 0.0, oy = 0.0;
    GetCharacterOrigin(c, ox, oy);
    const double dx = ox - cx, dy = oy - cy;
    // A negative distance moves the character back: deleting takes the rest of the line back
    // along the circle by the removed advance.
    const double a = std::copysign(GetBaselineLength(w, c), w);
    const double alpha0 = ArcAngle(a, r);
    double alpha = alpha0;
    if (dx != 0.0) {
        const double beta = std::atan(dy / dx) * 180.0 / Pi;
        if (m_circleRadius > 0.0) {
            alpha = beta - alpha0;
        } else {
            alpha = alpha0 + beta;
            if (alpha > 360.0)
                alpha -= 360.0;
        }
    }
    const double r2 = std::sqrt(a * a / 4.0 + r * r);
    double x = 0.0, y = 0.0;
    if (dx < 0.0 && dy <= 0.0) {
        x = cx - std::cos(Radians(alpha)) * r2;
        y = cy - std::sin(Radians(alpha)) * r2;
        c.m_circleAngle = -alpha0 / 2.0 + alpha + 90.0;
    } else if (dx > 0.0 && dy > 0.0) {
        x = cx + std::cos(Radians(alpha)) * r2;
        y = cy + std::sin(Radians(alpha)) * r2;
        c.m_circleAngle = -alpha0 / 2.0 + alpha - 90.0;
    } else if (dx <= 0.0 && dy > 0.0) {
        x = cx - std::cos(Radians(std::fabs(alpha))) * r2;
        y = cy + std::sin(Radians(std::fabs(alpha))) * r2;
        c.m_circleAngle = alpha0 / 2.0 + alpha + 90.0;
    } else {
        // Right of the centre (dy < 0), and also on the horizontal through it (dy = 0): both
        // neighbouring quarters give the same point and turn there.
        x = cx + std::cos(Radians(alpha)) * r2;
        y = cy + std::sin(Radians(alpha)) * r2;
        c.m_circleAngle = -(std::fabs(-alpha0 / 2.0 + alpha) + 90.0);
    }
    SetCharacterOrigin(c, x, y);
    c.m_circlePointX = x;
    c.m_circlePointY = y;
}

void ETextLine::PlaceOnCircle(ViewMapping* view, plat::gdi::DC* dc, CirclePlacement placement, double radius,
                              double centreX, double centreY)
{
    if (m_circleRadius != 0.0) {
        StraightenFromCircle(m_circleRadius, m_circleCenterX, m_circleCenterY);
        m_circleRadius = m_circleCenterX = m_circleCenterY = m_rotation = 0.0;
        Recalc(1);
    }
    const IRect bounds = GetBoundRect(false);
    const double h = bounds.bottom - bounds.top;
    struct Row {
        double radius;
        bool halfTurn;
        int32_t direction;
        uint8_t flag;
    };
    Row row{};
    switch (placement) {
    case CirclePlacement::TopOutside:
        row = {radius, false, 0, 1};
        break;
    case CirclePlacement::TopInside:
        row = {radius - h, false, 0, 1};
        break;
    case CirclePlacement::BottomOutsideUpsideDown:
        row = {radius, true, 0, 0};
        break;
    case CirclePlacement::BottomInsideUpsideDown:
        row = {radius - h, true, 1, 1};
        break;
    case CirclePlacement::BottomInsideUpright:
        row = {-radius, false, 1, 0};
        break;
    case CirclePlacement::BottomOutsideUpright:
        row = {-(radius + h), false, 1, 0};
        break;
    }
    m_circleRadius = row.radius;
    m_circleDirection = row.direction;
    if (row.radius == 0.0) {
        // No circle to lay the text on: the placement is recorded, the text stays straight.
        Recalc(1);
        return;
    }
    m_circleFlag = row.flag;
    LayoutOnCircle(view, dc, row.halfTurn ? Pi : 0.0);
    OffsetCharacters(centreX - m_circleCenterX, centreY - m_circleCenterY);
    Recalc(1);
}
