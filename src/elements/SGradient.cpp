/*
 * Paints a gradient fill from a list of colour stops, and copies, mirrors and turns it. Draw is
 * the entry: it sends the picture model to DrawPicture, tries one whole picture first when
 * printing, and otherwise runs one of three band painters, which DrawBandPicture also calls on a
 * picture's context. Each band painter walks the neighbouring stops in order, takes the colours
 * between two stops from PairRamp and steps across with a solid pen or brush. LevelShare makes
 * those steps wider and the jumps through the colours larger to match. The painters put back the
 * pen and brush they found.
 */
#include "elements/SGradient.h"

#include "document/elements/SpecialOutput.h"
#include "elements/ViewMapping.h"
#include "geometry/EllipsePoints.h"
#include "geometry/Rects.h"

#include "geometry/GeoMath.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/gdi/DC.h"
#include "platform/imaging/ImageOps.h"

#include <algorithm>
#include <cmath>

PLAT_IMPLEMENT_SERIAL(SGradient, 105 | plat::VersionableSchema)

SGradient::SGradient() = default;
SGradient::~SGradient() = default;

// The members start from their in-class defaults and the assignment then does the copying, so the
// rules for the picture stand in one place.
SGradient::SGradient(const SGradient& other) : plat::Serializable()
{
    *this = other;
}

SGradient& SGradient::operator=(const SGradient& other)
{
    // Needed because the picture is freed further down: assigning a gradient to itself would
    // otherwise lose it before it is copied.
    if (this == &other)
        return *this;
    stops = other.stops;
    model = other.model;
    angle = other.angle;
    level = other.level;
    levelLimit = other.levelLimit;
    loadVersion = other.loadVersion;
    mosaic = other.mosaic;
    // The old picture goes whatever the new model is. With a model other than 5 the target has no
    // picture afterwards but keeps its own tile size.
    plat::imaging::FreeBitmap(image);
    if (model == 5) {
        tileWidth = other.tileWidth;
        tileHeight = other.tileHeight;
        if (plat::imaging::IsAllocated(other.image))
            plat::imaging::CopyBitmap(image, other.image);
    }
    return *this;
}

std::unique_ptr<SGradient> SGradient::Clone() const
{
    return std::make_unique<SGradient>(*this);
}

void SGradient::Mirror(int32_t leftRight, int32_t topBottom)
{
    if (model == 0 || model == 4) {
        // A vertical mirror negates the direction: 30 becomes 330. An angle of 0 becomes 360,
        // which the left-right step below still accepts.
        if (topBottom != 0)
            angle = 360 - angle;
        // Works on the angle the vertical mirror has left. Alone it turns 30 into 150 and 200 into
        // 340; with both flags 30 goes to 330 and then 210, a half turn. Angles outside 0 to 360
        // stay as they are.
        if (leftRight != 0) {
            if (angle >= 0 && angle <= 180)
                angle = 180 - angle;
            else if (angle >= 181 && angle <= 360)
                angle = 540 - angle;
        }
    } else if (model == 5 && plat::imaging::IsAllocated(image)) {
        if (leftRight != 0)
            plat::imaging::ReversePicture(image);
        if (topBottom != 0)
            plat::imaging::FlipPicture(image);
    }
}

void SGradient::Rotate(double degrees)
{
    // The fraction is dropped toward zero: 350 turned by 20.7 gives 370, stored as 10.
    const double turned = std::trunc(angle + degrees);
    // Reduced in doubles first so that a huge turn cannot overflow the integer angle.
    int32_t next = static_cast<int32_t>(std::fmod(turned, 360.0));
    // fmod keeps the sign of its first operand, so a turn to -20 arrives here as -20 and is stored
    // as 340.
    if (next < 0)
        next += 360;
    angle = next;
}

void SGradient::BuildColorRamp(int32_t r1, int32_t g1, int32_t b1, int32_t r2, int32_t g2, int32_t b2,
                               std::vector<uint32_t>& ramp, bool append)
{
    // The number of steps is the straight-line distance between the colours in RGB space. Green to
    // red gives the root of 130050, cut to 360. At least 1 is kept because the steps divide by it,
    // so two equal colours still give two entries.
    int32_t n = TruncateToInt(std::sqrt(
        static_cast<double>((r2 - r1) * (r2 - r1) + (g2 - g1) * (g2 - g1) + (b2 - b1) * (b2 - b1))));
    if (n < 1)
        n = 1;
    if (!append)
        ramp.clear();
    std::vector<uint32_t> colours;
    const auto channel = [n](int32_t from, int32_t to, int32_t s) {
        // Multiplying before dividing makes the last step land exactly on the end colour.
        return static_cast<uint32_t>(std::min(255, from + s * (to - from) / n));
    };
    for (int32_t s = 0; s <= n; ++s)
        colours.push_back(channel(r1, r2, s) | channel(g1, g2, s) << 8 | channel(b1, b2, s) << 16);
    const std::size_t count = colours.size();
    // Up to 100 steps the ramp is kept whole, both ends included. Green to red has 360 steps, so
    // every 3.6th entry is taken: 0, 3, 7, 10 and so on.
    if (count - 1 > 100) {
        // Thinned to about a hundred colours; the end colour itself falls out.
        const double step = static_cast<double>(count - 1) / 100.0;
        for (double x = 0.0; x < static_cast<double>(count - 1); x += step)
            ramp.push_back(colours[static_cast<std::size_t>(x)]);
    } else {
        ramp.insert(ramp.end(), colours.begin(), colours.end());
    }
}

namespace {

// Held in reals so that the fractions of a band's move add up from band to band instead of being
// cut each time.
struct PointD {
    double x, y;
};

// The point turned by `radians` about the centre, in the y-down coordinates of the context.
IPoint Turned(double x, double y, double cx, double cy, double radians)
{
    const double dx = x - cx, dy = y - cy;
    // A positive angle turns clockwise on the screen: the point (10, 0) turned by 90 degrees about
    // the origin lands on (0, 10), below it.
    return {TruncateToInt(cx + dx * std::cos(radians) - dy * std::sin(radians)),
            TruncateToInt(cy + dx * std::sin(radians) + dy * std::cos(radians))};
}

// The bounding box of the rectangle turned about its centre.
IRect TurnedBounds(const IRect& rect, double radians)
{
    const double cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
    const IPoint corners[] = {
        Turned(rect.left, rect.top, cx, cy, radians), Turned(rect.right, rect.top, cx, cy, radians),
        Turned(rect.right, rect.bottom, cx, cy, radians), Turned(rect.left, rect.bottom, cx, cy, radians)};
    // Starts from a real corner, not from zeros, which would pull the origin into the box. A
    // rectangle from (0, 0) to (100, 50) turned by 90 degrees gives (25, -25) to (75, 75).
    IRect work{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const IPoint& p : corners)
        work = {std::min(work.left, p.x), std::min(work.top, p.y), std::max(work.right, p.x),
                std::max(work.bottom, p.y)};
    return work;
}

} // namespace

void SGradient::Draw(ViewMapping* view, plat::gdi::DC* dc, const IRect& rect, const int32_t* resolution)
{
    if (!dc)
        return;
    // Decided before the stops are checked, since the picture model does not use them.
    if (model == 5) {
        DrawPicture(view, *dc, rect, resolution);
        return;
    }
    // Other codes draw nothing.
    if (stops.size() < 2 || (model != 0 && model != 1 && model != 4))
        return;
    // On paper each gradient reaches the page as one picture; the bands go straight to the
    // context when the picture cannot be had.
    const bool preview = dc->IsPrinting() && PrintPreviewMode;
    if (dc->IsPrinting() && !preview && DrawBandPicture(*dc, rect))
        return;
    // In preview the pens of the linear and rectangular bands get 5 units wider; the rings have no
    // outline to widen.
    const int32_t widening = preview ? 5 : 0;
    // The bands overlap, so each must replace what lies under it, whatever drawing mode the caller
    // had set.
    const int previousRop = dc->SetROP2(plat::gdi::rop::CopyPen);
    if (model == 0)
        DrawLinear(dc, rect, widening);
    else if (model == 4)
        DrawRectangular(dc, rect, widening);
    else
        DrawCircular(dc, rect, false);
    dc->SetROP2(previousRop);
}

// At 0 each pair gets about one band per ramp colour; at 1 a linear or rectangular pair becomes a
// single band. Level 25 of 50 gives 0.5.
double SGradient::LevelShare() const
{
    // From none to all of the bands merged, whatever level a file gave.
    return std::clamp(static_cast<double>(level) / std::max(1, levelLimit), 0.0, 1.0);
}

// Needs i + 1 to be a valid index. With the default stops at 0, 0, 100 and 100, pairs 0 and 2 are
// skipped and pair 1 is painted. Inner pairs that share a position are not skipped, so the
// painters must cope with a length of zero.
bool SGradient::SkippedPair(std::size_t i) const
{
    // An outer pair whose stops share one position only marks where the colours end.
    return (i == 0 || i + 2 == stops.size()) && stops[i].position == stops[i + 1].position;
}

std::vector<uint32_t> SGradient::PairRamp(std::size_t i) const
{
    const uint32_t a = stops[i].color, b = stops[i + 1].color;
    std::vector<uint32_t> ramp;
    // Red sits in the lowest byte. The shift binds tighter than the mask, so each channel is
    // shifted down first and then cut to 8 bits.
    BuildColorRamp(a & 0xFF, a >> 8 & 0xFF, a >> 16 & 0xFF, b & 0xFF, b >> 8 & 0xFF, b >> 16 & 0xFF, ramp,
                   false);
    return ramp;
}

uint32_t SGradient::RampColour(const std::vector<uint32_t>& ramp, double index)
{
    if (ramp.empty())
        return 0;
    // Bands that run backwards or past the end take the colour at that end.
    if (!(index > 0.0))
        return ramp.front();
    if (index >= static_cast<double>(ramp.size() - 1))
        return ramp.back();
    // The fraction is dropped: index 2.7 takes entry 2.
    return ramp[static_cast<std::size_t>(index)];
}

void SGradient::DrawLinear(plat::gdi::DC* dc, const IRect& rect, int32_t widening)
{
    const bool turned = angle % 360 != 0;
    const double radians = angle * Pi / 180.0;
    // The bands are laid out upright in this box and then turned by the same angle. Apart from
    // rounding, the turned box covers the whole rectangle, so no corner is left without colour.
    const IRect work = turned ? TurnedBounds(rect, radians) : rect;
    // In reals: the sums and differences of far corners leave the 32-bit range.
    const double cx = std::trunc((static_cast<double>(work.left) + work.right) / 2);
    const double cy = std::trunc((static_cast<double>(work.top) + work.bottom) / 2);
    const double levelShare = LevelShare();
    const plat::gdi::PenRecord previousPen = dc->GetPen();
    const std::size_t pairs = stops.size() - 1;
    for (std::size_t i = 0; i < pairs; ++i) {
        const ColorDisplay& from = stops[i];
        const ColorDisplay& to = stops[i + 1];
        if (SkippedPair(i))
            continue;
        const std::vector<uint32_t> ramp = PairRamp(i);
        const int32_t c = std::max<int32_t>(1, static_cast<int32_t>(ramp.size()));
        // Grows together with the step below so that fewer bands still span the ramp. With 101
        // colours, a length of 200 and a share of 0.5, the step is about 101 and the increment 51:
        // two bands, with colours 0 and 51.
        const double increment = (c - 1) * levelShare + 1.0;
        const double width = static_cast<double>(work.right) - work.left;
        const int32_t x1 = TruncateToInt(work.left + width / 100.0 * from.position);
        const int32_t x2 = TruncateToInt(work.left + width / 100.0 * to.position);
        IPoint a{x1, work.top}, b{x2, work.top}, cc{x1, work.bottom}, d{x2, work.bottom};
        if (turned) {
            a = Turned(a.x, a.y, cx, cy, radians);
            b = Turned(b.x, b.y, cx, cy, radians);
            cc = Turned(cc.x, cc.y, cx, cy, radians);
            d = Turned(d.x, d.y, cx, cy, radians);
        }
        double length =
            (angle % 180 == 0) ? std::abs(static_cast<double>(x2) - x1) : PointDistance(a.x, a.y, b.x, b.y);
        // Inner stops at one position give no length; counting it as 1 keeps the step above zero.
        if (length == 0.0)
            length = 1.0;
        double step = length / c;
        step = step + levelShare * (length - step);
        const double lines = step == 0.0 ? 1.0 : length / step;
        // The signed move per band along one axis, so stops that run backwards or a turned
        // gradient need no separate case.
        const auto span = [lines](int32_t from, int32_t to) {
            return (static_cast<double>(to) - from) / lines;
        };
        const PointD topMove{span(a.x, b.x), span(a.y, b.y)};
        const PointD bottomMove{span(cc.x, d.x), span(cc.y, d.y)};
        // The first line runs through the middle of the first band, half a move in, because a wide
        // pen spreads to both sides of its line.
        PointD top{a.x + topMove.x / 2.0, a.y + topMove.y / 2.0};
        PointD bottom{cc.x + bottomMove.x / 2.0, cc.y + bottomMove.y / 2.0};
        // Wider than the step, so neighbouring bands overlap and rounding leaves no gap: a step of
        // 1.98 gives a pen of 3.
        const int32_t penWidth = TruncateToInt(std::ceil(step) + 1.0 + widening);
        double index = 0.0;
        for (double t = step / 2.0; length > t; t += step) {
            const uint32_t colour = RampColour(ramp, index);
            dc->SelectPen({plat::gdi::pen::Solid, penWidth, penWidth, colour});
            dc->MoveTo(TruncateToInt(top.x), TruncateToInt(top.y));
            dc->LineTo(TruncateToInt(bottom.x), TruncateToInt(bottom.y));
            top = {top.x + topMove.x, top.y + topMove.y};
            bottom = {bottom.x + bottomMove.x, bottom.y + bottomMove.y};
            index += increment;
            if (step <= 0.0)
                break;
        }
    }
    dc->SelectPen(previousPen);
}

void SGradient::DrawRectangular(plat::gdi::DC* dc, const IRect& rect, int32_t widening)
{
    const double radians = angle * Pi / 180.0;
    const IRect work = angle != 0 ? TurnedBounds(rect, radians) : rect;
    // In reals: the sums and differences of far corners leave the 32-bit range.
    const double cx = std::trunc((static_cast<double>(work.left) + work.right) / 2);
    const double cy = std::trunc((static_cast<double>(work.top) + work.bottom) / 2);
    const double share = LevelShare();
    const plat::gdi::PenRecord previousPen = dc->GetPen();
    // The frame of a stop: its corners inset toward the centre, top-left first, clockwise.
    const auto frame = [&](double position, PointD corners[4]) {
        // Beyond 100 per cent the inset would pass the centre: the stop draws at its end.
        position = position == position ? std::clamp(position, 0.0, 100.0) : 0.0;
        // Divided by 200 because both sides move in: at a width of 200, position 50 insets each
        // side by 50, and position 100 brings the sides together at the centre.
        const int32_t dx = TruncateToInt((static_cast<double>(work.right) - work.left) / 200.0 * position);
        const int32_t dy = TruncateToInt((static_cast<double>(work.bottom) - work.top) / 200.0 * position);
        const IPoint raw[4] = {{work.left + dx, work.top + dy},
                               {work.right - dx, work.top + dy},
                               {work.right - dx, work.bottom - dy},
                               {work.left + dx, work.bottom - dy}};
        for (int k = 0; k < 4; ++k) {
            const IPoint p = angle != 0 ? Turned(raw[k].x, raw[k].y, cx, cy, radians) : raw[k];
            corners[k] = {static_cast<double>(p.x), static_cast<double>(p.y)};
        }
    };
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        if (SkippedPair(i))
            continue;
        const std::vector<uint32_t> ramp = PairRamp(i);
        const double c = std::max<double>(1.0, static_cast<double>(ramp.size()));
        PointD outer[4], inner[4];
        frame(stops[i].position, outer);
        frame(stops[i + 1].position, inner);
        // One corner's path, the top-left one, serves as the length for the whole pair.
        double length = std::hypot(inner[0].x - outer[0].x, inner[0].y - outer[0].y);
        if (length == 0.0)
            length = 1.0;
        double step = length / c;
        double inc = 1.0;
        // Equal colours give a ramp of only two entries, hence two very thick frames. Steps of 5
        // replace them: a length of 100 gets 20 frames instead of 2.
        if (stops[i].color == stops[i + 1].color) {
            step = 5.0;
            inc = c * 5.0 / length;
        }
        // Both values move toward one band for the whole pair: at a full share the step is the
        // length and the increment the whole ramp.
        inc = inc + (c - inc) * share;
        step = step + share * (length - step);
        const double bands = step == 0.0 ? 1.0 : length / step;
        PointD move[4], at[4];
        for (int k = 0; k < 4; ++k) {
            // Each corner has its own move, since on a turned or oblong frame the corners travel
            // in different directions.
            move[k] = {(inner[k].x - outer[k].x) / bands, (inner[k].y - outer[k].y) / bands};
            at[k] = {outer[k].x + move[k].x / 2.0, outer[k].y + move[k].y / 2.0};
        }
        const int32_t penWidth = TruncateToInt(std::ceil(step) + 1.0 + widening);
        double index = 0.0;
        for (double t = step / 2.0; length > t && step > 0.0; t += step) {
            dc->SelectPen({plat::gdi::pen::Solid, penWidth, penWidth, RampColour(ramp, index)});
            // The first corner comes again at the end because Polyline does not close the figure
            // itself.
            const plat::Point outline[5] = {{TruncateToInt(at[0].x), TruncateToInt(at[0].y)},
                                            {TruncateToInt(at[1].x), TruncateToInt(at[1].y)},
                                            {TruncateToInt(at[2].x), TruncateToInt(at[2].y)},
                                            {TruncateToInt(at[3].x), TruncateToInt(at[3].y)},
                                            {TruncateToInt(at[0].x), TruncateToInt(at[0].y)}};
            dc->Polyline(outline);
            for (int k = 0; k < 4; ++k)
                at[k] = {at[k].x + move[k].x, at[k].y + move[k].y};
            index += inc;
        }
    }
    dc->SelectPen(previousPen);
}

IRect SGradient::CircumscribedSquare(const IRect& rect)
{
    const IRect r{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
                  std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
    const int32_t cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    // Half the diagonal, so the circle inside the square passes through the rectangle's corners
    // and covers it. A rectangle from (0, 0) to (60, 80) has radius 50 and gives (-20, -10) to
    // (80, 90).
    const double radius = std::hypot((r.right - r.left) / 2.0, (r.bottom - r.top) / 2.0);
    return NormalizedRect(TruncateToInt(cx - radius), TruncateToInt(cy - radius), TruncateToInt(cx + radius),
                          TruncateToInt(cy + radius));
}

void SGradient::DrawCircular(plat::gdi::DC* dc, const IRect& rect, bool picture)
{
    // A picture is the square itself, from its origin; on the context the rings fill the
    // square around the rectangle.
    const IRect square = picture ? rect : CircumscribedSquare(rect);
    // Shared by all pairs and never reset: the rings start at the full square and shrink inward,
    // so each smaller one is painted over the last.
    double ring[4] = {static_cast<double>(square.left), static_cast<double>(square.top),
                      static_cast<double>(square.right), static_cast<double>(square.bottom)};
    const double share = LevelShare();
    // Without an outline each ring is only its brush colour.
    const plat::gdi::PenRecord previousPen = dc->SelectPen({plat::gdi::pen::Null, 0, 0, 0});
    const plat::gdi::BrushRecord previousBrush = dc->GetBrush();
    const double width = static_cast<double>(square.right) - square.left;
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        if (SkippedPair(i))
            continue;
        const std::vector<uint32_t> ramp = PairRamp(i);
        const double c = std::max<double>(1.0, static_cast<double>(ramp.size()));
        const double inc = (c - 1.0) * share + 1.0;
        double v = 0.0;
        if (picture) {
            const int32_t r1 = TruncateToInt(width / 100.0 * stops[i].position / 2.0);
            const int32_t r2 = TruncateToInt(width / 100.0 * stops[i + 1].position / 2.0);
            // The outermost circle leaves the corners of the square bare, so a pair that starts at
            // the edge first fills the square with its starting colour.
            if (r1 == 0)
                dc->FillSolidRect({square.left, square.top, square.right, square.bottom}, stops[i].color);
            v = static_cast<double>(r2) - r1;
        } else {
            const int32_t a1 = TruncateToInt(square.left + width / 100.0 * stops[i].position);
            const int32_t a2 = TruncateToInt(square.left + width / 100.0 * stops[i + 1].position);
            v = (static_cast<double>(a2) - a1) / 2.0;
        }
        if (v == 0.0)
            v = 1.0;
        double s = v / c;
        // At a full share the step is half the distance, not all of it, so the pair still gets
        // rings at its start, middle and end.
        s = s + share * (v / 2.0 - s);
        // Stops that run backwards give a negative step, with which the loop below would not move
        // inward; such a pair paints nothing.
        if (!(s > 0.0))
            continue;
        // The rings of a pair go on from where the previous pair stopped.
        double index = 0.0;
        for (double u = 0.0; v >= u; u += s) {
            // Once the ring has shrunk past the centre its edges change places, so they are put in
            // order before drawing.
            const IRect e{
                TruncateToInt(std::min(ring[0], ring[2])), TruncateToInt(std::min(ring[1], ring[3])),
                TruncateToInt(std::max(ring[0], ring[2])), TruncateToInt(std::max(ring[1], ring[3]))};
            if (e.bottom > e.top) {
                dc->SelectBrush({plat::gdi::brush::Solid, RampColour(ramp, index), 0});
                // When the context cannot draw the ellipse, the same shape is filled as a polygon;
                // equal start and end points ask for the full turn.
                if (!dc->Ellipse(e.left, e.top, e.right, e.bottom)) {
                    PointList outline;
                    const IPoint start{e.right, TruncateToInt((static_cast<double>(e.top) + e.bottom) / 2)};
                    EllipseToPoints(e, start, start, 1, 20.0, outline);
                    if (!outline.empty()) {
                        std::vector<plat::Point> points;
                        points.reserve(outline.size());
                        for (const IPoint& p : outline)
                            points.push_back({p.x, p.y});
                        dc->Polygon(points);
                    }
                }
            }
            ring[0] += s;
            ring[1] += s;
            ring[2] -= s;
            ring[3] -= s;
            index += inc;
        }
    }
    dc->SelectBrush(previousBrush);
    dc->SelectPen(previousPen);
}
