#include "elements/SGradient.h"

#include "geometry/GeoMath.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/gdi/DC.h"

#include <algorithm>
#include <cmath>

PLAT_IMPLEMENT_SERIAL(SGradient, 105 | plat::VersionableSchema)

namespace {
[[noreturn]] void RefuseGradient()
{
    throw plat::ArchiveException(plat::ArchiveException::Cause::Damaged,
                                 "gradient fills cannot be read or written by this version");
}
} // namespace

SGradient::SGradient() = default;
SGradient::~SGradient() = default;

std::unique_ptr<SGradient> SGradient::Clone() const
{
    auto copy = std::make_unique<SGradient>();
    copy->m_schema = m_schema;
    copy->stops = stops;
    copy->model = model;
    copy->angle = angle;
    copy->level = level;
    return copy;
}

void SGradient::Serialize(plat::Archive& /*archive*/)
{
    RefuseGradient();
}

void SGradient::ReadRawStream(plat::File& /*file*/, int32_t& /*byteCount*/)
{
    RefuseGradient();
}

void SGradient::WriteRawStream(plat::File& /*file*/, int32_t /*option*/)
{
    RefuseGradient();
}

void SGradient::BuildColorRamp(int32_t r1, int32_t g1, int32_t b1, int32_t r2, int32_t g2, int32_t b2,
                               std::vector<uint32_t>& ramp, bool append)
{
    int32_t n = TruncateToInt(std::sqrt(
        static_cast<double>((r2 - r1) * (r2 - r1) + (g2 - g1) * (g2 - g1) + (b2 - b1) * (b2 - b1))));
    if (n < 1)
        n = 1;
    if (!append)
        ramp.clear();
    std::vector<uint32_t> colours;
    const auto channel = [n](int32_t from, int32_t to, int32_t s) {
        return static_cast<uint32_t>(std::min(255, from + s * (to - from) / n));
    };
    for (int32_t s = 0; s <= n; ++s)
        colours.push_back(channel(r1, r2, s) | channel(g1, g2, s) << 8 | channel(b1, b2, s) << 16);
    const std::size_t count = colours.size();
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

struct PointD {
    double x, y;
};

// The point turned by `radians` about the centre, in the y-down coordinates of the context.
IPoint Turned(double x, double y, double cx, double cy, double radians)
{
    const double dx = x - cx, dy = y - cy;
    return {TruncateToInt(cx + dx * std::cos(radians) - dy * std::sin(radians)),
            TruncateToInt(cy + dx * std::sin(radians) + dy * std::cos(radians))};
}

} // namespace

void SGradient::Draw(SView*, plat::gdi::DC* dc, const IRect& rect, const int32_t*)
{
    // The circular, rectangular and picture models have no painter yet: they leave the shape
    // unfilled rather than paint it wrong.
    if (!dc || model != 0 || stops.size() < 2)
        return;
    const bool turned = angle % 360 != 0;
    const double radians = angle * Pi / 180.0;
    IRect work = rect;
    if (turned) {
        const double cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
        const IPoint corners[] = {Turned(rect.left, rect.top, cx, cy, radians),
                                  Turned(rect.right, rect.top, cx, cy, radians),
                                  Turned(rect.right, rect.bottom, cx, cy, radians),
                                  Turned(rect.left, rect.bottom, cx, cy, radians)};
        work = {corners[0].x, corners[0].y, corners[0].x, corners[0].y};
        for (const IPoint& p : corners)
            work = {std::min(work.left, p.x), std::min(work.top, p.y), std::max(work.right, p.x),
                    std::max(work.bottom, p.y)};
    }
    const double cx = (work.left + work.right) / 2, cy = (work.top + work.bottom) / 2;
    const double levelShare = static_cast<double>(level) / std::max(1, levelLimit);
    const int previousRop = dc->SetROP2(plat::gdi::rop::CopyPen);
    const plat::gdi::PenRecord previousPen = dc->GetPen();
    const std::size_t pairs = stops.size() - 1;
    for (std::size_t i = 0; i < pairs; ++i) {
        const ColorDisplay& from = stops[i];
        const ColorDisplay& to = stops[i + 1];
        if ((i == 0 || i == pairs - 1) && from.position == to.position)
            continue;
        std::vector<uint32_t> ramp;
        BuildColorRamp(from.color & 0xFF, from.color >> 8 & 0xFF, from.color >> 16 & 0xFF, to.color & 0xFF,
                       to.color >> 8 & 0xFF, to.color >> 16 & 0xFF, ramp, false);
        const int32_t c = std::max<int32_t>(1, static_cast<int32_t>(ramp.size()));
        const double increment = (c - 1) * levelShare + 1.0;
        const double width = work.right - work.left;
        const int32_t x1 = TruncateToInt(work.left + width / 100.0 * from.position);
        const int32_t x2 = TruncateToInt(work.left + width / 100.0 * to.position);
        IPoint a{x1, work.top}, b{x2, work.top}, cc{x1, work.bottom}, d{x2, work.bottom};
        if (turned) {
            a = Turned(a.x, a.y, cx, cy, radians);
            b = Turned(b.x, b.y, cx, cy, radians);
            cc = Turned(cc.x, cc.y, cx, cy, radians);
            d = Turned(d.x, d.y, cx, cy, radians);
        }
        double length = (angle % 180 == 0) ? std::abs(x2 - x1) : PointDistance(a.x, a.y, b.x, b.y);
        if (length == 0.0)
            length = 1.0;
        double step = length / c;
        step = step + levelShare * (length - step);
        const double lines = step == 0.0 ? 1.0 : length / step;
        const PointD topMove{(b.x - a.x) / lines, (b.y - a.y) / lines};
        const PointD bottomMove{(d.x - cc.x) / lines, (d.y - cc.y) / lines};
        PointD top{a.x + topMove.x / 2.0, a.y + topMove.y / 2.0};
        PointD bottom{cc.x + bottomMove.x / 2.0, cc.y + bottomMove.y / 2.0};
        const int32_t penWidth = static_cast<int32_t>(std::ceil(step)) + 1;
        double index = 0.0;
        for (double t = step / 2.0; length > t; t += step) {
            const uint32_t colour =
                ramp.empty() ? 0
                             : ramp[std::min<std::size_t>(static_cast<std::size_t>(index), ramp.size() - 1)];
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
    dc->SetROP2(previousRop);
}
