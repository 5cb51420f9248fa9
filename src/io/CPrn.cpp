#include "io/CPrn.h"

#include "geometry/GeoMath.h"
#include "platform/text/Text.h"

CPrn::CPrn() = default;
CPrn::~CPrn() = default;

void CPrn::WriteString(std::string_view text)
{
    m_text.append(text);
}

void CPrn::WriteLineTo(int32_t x, int32_t y, bool move)
{
    WriteString(plat::text::Format(move ? "%f %f m\n" : "%f %f l\n", x * PointsPerUnit, y * PointsPerUnit));
}

void CPrn::WriteCurveTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3)
{
    WriteString(plat::text::Format("%f %f %f %f %f %f c\n", x1 * PointsPerUnit, y1 * PointsPerUnit,
                                   x2 * PointsPerUnit, y2 * PointsPerUnit, x3 * PointsPerUnit,
                                   y3 * PointsPerUnit));
}

void CPrn::WriteArc(IPoint start, IPoint centre, bool clockwise, int32_t, IPoint end)
{
    const double radius = PointDistance(centre.x, centre.y, end.x, end.y);
    double startAngle = RadiansToDegrees(VectorAngle(centre.x, centre.y, start.x, start.y));
    double endAngle = RadiansToDegrees(VectorAngle(centre.x, centre.y, end.x, end.y));
    while (startAngle < 0.0)
        startAngle += 360.0;
    while (endAngle < 0.0)
        endAngle += 360.0;
    WriteString(plat::text::Format(clockwise ? "%f %f %f %f %f arcn\n" : "%f %f %f %f %f arc\n",
                                   centre.x * PointsPerUnit, centre.y * PointsPerUnit, radius * PointsPerUnit,
                                   startAngle, endAngle));
}

void CPrn::WriteRgbColor(plat::gdi::Color colour, int32_t)
{
    WriteString(plat::text::Format("%.3f %.3f %.3f setrgbcolor\n", plat::gdi::RedOf(colour) / 255.0,
                                   plat::gdi::GreenOf(colour) / 255.0, plat::gdi::BlueOf(colour) / 255.0));
}

// Gradients cannot be written yet: the fill is left out and the clipped area stays empty.
void CPrn::WriteGradientFill(int32_t, int32_t, int32_t, int32_t, const SGradient*) {}
