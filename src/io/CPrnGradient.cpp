// Gradient fills in the PostScript exports: each pair of colour stops becomes a band of
// strokes, one per colour of the ramp between the two stops when the gradient's level is 0 and
// a single stroke over the whole band at the coarsest level. The caller has clipped to the
// shape, so the strokes may run past its outline.

#include "io/CPrn.h"

#include "elements/SGradient.h"
#include "geometry/EllipsePoints.h"
#include "geometry/GeoMath.h"
#include "geometry/PointTransform.h"
#include "geometry/Rects.h"
#include "platform/imaging/Bitmap.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int32_t Linear = 0;
constexpr int32_t Circular = 1;
constexpr int32_t Rectangular = 4;
constexpr int32_t PictureModel = 5;

IPoint Centre(const IRect& r)
{
    return {static_cast<int32_t>((int64_t{r.left} + r.right) / 2),
            static_cast<int32_t>((int64_t{r.top} + r.bottom) / 2)};
}

// The gradient's angle turns its figure backwards about the rectangle's centre.
struct Turn {
    IPoint centre;
    double radians = 0.0;
    bool active = false;
    IPoint operator()(IPoint p) const
    {
        if (!active)
            return p;
        IPoint out;
        RotatePoint(centre.x, centre.y, p.x, p.y, radians, out.x, out.y);
        return out;
    }
};

IRect TurnedBounds(const IRect& r, const Turn& turn)
{
    if (!turn.active)
        return r;
    const IPoint corners[] = {turn({r.left, r.top}), turn({r.right, r.top}), turn({r.right, r.bottom}),
                              turn({r.left, r.bottom})};
    IRect box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const IPoint& p : corners) {
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.top = std::min(box.top, p.y);
        box.bottom = std::max(box.bottom, p.y);
    }
    return box;
}

IPoint Between(IPoint a, IPoint b, double t)
{
    return {TruncateToInt(a.x + (b.x - a.x) * t), TruncateToInt(a.y + (b.y - a.y) * t)};
}

// One pair of stops: its ramp and the colour step from stroke to stroke.
struct Band {
    std::vector<uint32_t> ramp;
    double colourStep = 1.0;
    double k = 0.0;

    uint32_t NextColour()
    {
        const auto last = static_cast<double>(ramp.size() - 1);
        const uint32_t colour = ramp[static_cast<std::size_t>(std::min(k, last))];
        k = std::min(k + colourStep, last);
        return colour;
    }
};

int32_t StrokeWidth(double w)
{
    return TruncateToInt(std::ceil(w) + 1.0);
}

} // namespace

void CPrn::WriteGradientFill(int32_t left, int32_t top, int32_t right, int32_t bottom,
                             const SGradient* gradient)
{
    if (!gradient)
        return;
    const int32_t type = gradient->model;
    if (type == PictureModel) {
        // The gradient keeps its picture as it is: a copy is converted for the file.
        plat::imaging::Bitmap picture = gradient->image;
        WriteImageFill(left, top, right, bottom, picture, gradient->mosaic == 1);
        return;
    }
    if (type != Linear && type != Circular && type != Rectangular)
        return;
    const auto& stops = gradient->stops;
    if (stops.size() < 2)
        return;
    const double level = gradient->level;
    const double divisor = std::max(1, gradient->levelLimit);

    IRect area = NormalizedRect(left, top, right, bottom);
    Turn turn;
    turn.centre = Centre(area);
    turn.active = gradient->angle != 0;
    turn.radians = DegreesToRadians(360.0 - gradient->angle);
    if (type != Circular)
        area = TurnedBounds(area, turn);

    // The circular gradient paints the square around the circle through the rectangle's
    // corners; each pair goes on from the square where the last one stopped.
    const double radius = std::hypot(double(area.right) - area.left, double(area.bottom) - area.top) / 2.0;
    const IPoint centre = Centre(area);
    const IRect square{TruncateToInt(centre.x - radius), TruncateToInt(centre.y - radius),
                       TruncateToInt(centre.x + radius), TruncateToInt(centre.y + radius)};
    double ring[4] = {double(square.left), double(square.top), double(square.right), double(square.bottom)};

    const std::size_t pairs = stops.size() - 1;
    for (std::size_t i = 0; i < pairs; ++i) {
        const SGradient::ColorDisplay& from = stops[i];
        const SGradient::ColorDisplay& to = stops[i + 1];
        if ((i == 0 || i == pairs - 1) && from.position == to.position)
            continue;
        Band band;
        SGradient::BuildColorRamp(from.color & 0xFF, from.color >> 8 & 0xFF, from.color >> 16 & 0xFF,
                                  to.color & 0xFF, to.color >> 8 & 0xFF, to.color >> 16 & 0xFF, band.ramp,
                                  false);
        if (band.ramp.empty())
            band.ramp.push_back(from.color);
        const double colours = static_cast<double>(band.ramp.size());

        // The band's length and, per type, its figures.
        double length = 0.0;
        IPoint a, b, c, d;         // linear: top and bottom edges of the band
        IPoint outer[4], inner[4]; // rectangular: the band's outer and inner rectangles
        double x1 = 0.0, x2 = 0.0; // circular: positions across the square
        if (type == Linear) {
            const double width = double(area.right) - area.left;
            const int32_t left1 = TruncateToInt(area.left + width / 100.0 * from.position);
            const int32_t left2 = TruncateToInt(area.left + width / 100.0 * to.position);
            a = turn({left1, area.top});
            b = turn({left2, area.top});
            c = turn({left1, area.bottom});
            d = turn({left2, area.bottom});
            length = turn.active && gradient->angle != 180 ? PointDistance(a.x, a.y, b.x, b.y)
                                                           : std::abs(double(left2) - left1);
        } else if (type == Rectangular) {
            const double width = double(area.right) - area.left, height = double(area.bottom) - area.top;
            const auto inset = [&](double position, IPoint corners[4]) {
                const int32_t dx = TruncateToInt(width * position / 200.0);
                const int32_t dy = TruncateToInt(height * position / 200.0);
                corners[0] = turn({area.left + dx, area.top + dy});
                corners[1] = turn({area.right - dx, area.top + dy});
                corners[2] = turn({area.right - dx, area.bottom - dy});
                corners[3] = turn({area.left + dx, area.bottom - dy});
            };
            inset(from.position, outer);
            inset(to.position, inner);
            length = PointDistance(outer[0].x, outer[0].y, inner[0].x, inner[0].y);
        } else {
            const double side = double(square.right) - square.left;
            x1 = TruncateToInt(square.left + side / 100.0 * from.position);
            x2 = TruncateToInt(square.left + side / 100.0 * to.position);
            length = (x2 - x1) / 2.0;
        }
        if (length == 0.0)
            length = 1.0;

        double baseWidth = length / colours;
        double baseStep = 1.0;
        if (type == Rectangular && from.color == to.color) {
            baseWidth = 5.0;
            baseStep = colours * 5.0 / length;
        }
        const double reach = type == Circular ? length / 2.0 : length;
        const double w = baseWidth + level * (reach - baseWidth) / divisor;
        band.colourStep = baseStep + (colours - baseStep) * level / divisor;
        if (!(w > 0.0))
            continue;

        if (type == Circular) {
            for (double covered = 0.0; covered <= length && ring[3] - ring[1] > 0.0; covered += w) {
                const IRect box{TruncateToInt(ring[0]), TruncateToInt(ring[1]), TruncateToInt(ring[2]),
                                TruncateToInt(ring[3])};
                const IPoint start{box.right, static_cast<int32_t>((int64_t{box.top} + box.bottom) / 2)};
                PointList ellipse;
                EllipseToPoints(box, start, start, 1, 20.0, ellipse);
                WriteString(plat::text::Format("%f w\n", 2.0 * w * PointsPerUnit));
                WriteRgbColor(band.NextColour(), 0);
                WriteClipPolygon(ellipse, false);
                WriteString("s\n");
                ring[0] += w;
                ring[1] += w;
                ring[2] -= w;
                ring[3] -= w;
            }
            continue;
        }

        const double strokes = length / w;
        const std::string width = plat::text::Format("%f w\n", StrokeWidth(w) * PointsPerUnit);
        int32_t index = 0;
        for (double covered = w / 2.0; covered < length; covered += w, ++index) {
            const double t = (index + 0.5) / strokes;
            WriteString(width);
            WriteRgbColor(band.NextColour(), 0);
            if (type == Linear) {
                const IPoint top = Between(a, b, t), bottomPoint = Between(c, d, t);
                WriteLineTo(top.x, top.y, true);
                WriteLineTo(bottomPoint.x, bottomPoint.y, false);
            } else {
                IPoint corners[4];
                for (int j = 0; j < 4; ++j)
                    corners[j] = Between(outer[j], inner[j], t);
                WriteLineTo(corners[0].x, corners[0].y, true);
                for (int j = 1; j < 4; ++j)
                    WriteLineTo(corners[j].x, corners[j].y, false);
                WriteLineTo(corners[0].x, corners[0].y, false);
            }
            WriteString("s\n");
        }
    }
}

void CPrn::WriteImageFill(int32_t left, int32_t top, int32_t right, int32_t bottom,
                          plat::imaging::Bitmap& image, bool tile)
{
    namespace imaging = plat::imaging;
    if (!imaging::IsAllocated(image) || image.width <= 0 || image.height <= 0)
        return;
    const IRect area = NormalizedRect(left, top, right, bottom);
    const double width = double(area.right) - area.left, height = double(area.bottom) - area.top;
    imaging::Bitmap tiled;
    if (tile) {
        const auto across = static_cast<int32_t>(width / 10000.0 * imaging::GetXResolution(image));
        const auto down = static_cast<int32_t>(height / 10000.0 * imaging::GetYResolution(image));
        if (imaging::CreateBitmap(tiled, across, down, 24, imaging::order::Bgr, image.viewPerspective) !=
            imaging::status::Success)
            return;
        {
            const auto dc = imaging::BitmapDC::Open(tiled);
            if (!dc)
                return;
            for (int32_t y = 0; y < down; y += image.height)
                for (int32_t x = 0; x < across; x += image.width)
                    imaging::Paint(*dc, image, nullptr, {x, y, x + image.width, y + image.height});
        }
    }
    imaging::Bitmap& source = tile ? tiled : image;
    WriteString(plat::text::Format("%f %f translate\n", area.left * PointsPerUnit, area.top * PointsPerUnit));
    WriteString(plat::text::Format("%f %f scale\n", width * PointsPerUnit, height * PointsPerUnit));
    WriteImageSource(3 * source.width, source.width, source.height, 8);
    WriteString("false 3 colorimage\n");
    WriteHexRows24(source);
}
