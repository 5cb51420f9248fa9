// Regions of device pixels, kept as bands of rectangles.

#include "platform/gdi/Region.h"

#include "platform/gdi/RegionQt.h"

#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <vector>

namespace plat::gdi {

Region::Region() : impl_(std::make_unique<Impl>()) {}
Region::~Region() = default;
Region::Region(const Region& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}
Region& Region::operator=(const Region& other)
{
    if (this != &other)
        *impl_ = *other.impl_;
    return *this;
}
Region::Region(Region&& other) noexcept : impl_(std::make_unique<Impl>())
{
    std::swap(impl_, other.impl_);
}
Region& Region::operator=(Region&& other) noexcept
{
    std::swap(impl_, other.impl_);
    return *this;
}

Region Region::FromRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    Region r;
    r.impl_->region = QRegion(QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                                    QSize(std::abs(right - left), std::abs(bottom - top))));
    return r;
}

namespace {
QPolygon ToPolygon(std::span<const Point> points)
{
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const Point& p : points)
        polygon << QPoint(p.x, p.y);
    return polygon;
}
} // namespace

// Polygon regions take the pixels whose point lies inside, the left and top edges included and
// the right and bottom ones excluded.
Region Region::FromPolygon(std::span<const Point> points, int fillMode)
{
    Region r;
    if (points.size() >= 3)
        r.impl_->region =
            QRegion(ToPolygon(points), fillMode == fill::Winding ? Qt::WindingFill : Qt::OddEvenFill);
    return r;
}

Region Region::FromPolygonWithin(std::span<const Point> points, int fillMode, const Rect& window)
{
    // Sutherland-Hodgman against each side of the window, in doubles so that far points do
    // not overflow; an outside run is replaced by a run along the side.
    struct P {
        double x, y;
    };
    std::vector<P> polygon;
    polygon.reserve(points.size());
    for (const Point& p : points)
        polygon.push_back({double(p.x), double(p.y)});
    const double left = std::min(window.left, window.right), right = std::max(window.left, window.right);
    const double top = std::min(window.top, window.bottom), bottom = std::max(window.top, window.bottom);
    auto clip = [&polygon](auto inside, auto cross) {
        std::vector<P> out;
        out.reserve(polygon.size() + 4);
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const P a = polygon[i == 0 ? polygon.size() - 1 : i - 1], b = polygon[i];
            if (inside(b)) {
                if (!inside(a))
                    out.push_back(cross(a, b));
                out.push_back(b);
            } else if (inside(a)) {
                out.push_back(cross(a, b));
            }
        }
        polygon = std::move(out);
    };
    auto atX = [](P a, P b, double x) { return P{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    auto atY = [](P a, P b, double y) { return P{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
    clip([&](P p) { return p.x >= left; }, [&](P a, P b) { return atX(a, b, left); });
    clip([&](P p) { return p.x <= right; }, [&](P a, P b) { return atX(a, b, right); });
    clip([&](P p) { return p.y >= top; }, [&](P a, P b) { return atY(a, b, top); });
    clip([&](P p) { return p.y <= bottom; }, [&](P a, P b) { return atY(a, b, bottom); });

    std::vector<Point> clipped;
    clipped.reserve(polygon.size());
    for (const P& p : polygon)
        clipped.push_back({static_cast<int32_t>(std::lround(p.x)), static_cast<int32_t>(std::lround(p.y))});
    return FromPolygon(clipped, fillMode);
}

Region Region::FromPolyPolygon(std::span<const Point> points, std::span<const int32_t> counts, int fillMode)
{
    Region r;
    std::size_t index = 0;
    if (fillMode == fill::Winding) {
        for (int32_t count : counts) {
            if (count < 0 || index + count > points.size())
                break;
            r.impl_->region |= FromPolygon(points.subspan(index, count), fillMode).impl().region;
            index += count;
        }
        return r;
    }
    for (int32_t count : counts) {
        if (count < 0 || index + count > points.size())
            break;
        r.impl_->region ^= FromPolygon(points.subspan(index, count), fillMode).impl().region;
        index += count;
    }
    return r;
}

Region Region::FromEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    Region r;
    const QRect box(QPoint(std::min(left, right), std::min(top, bottom)),
                    QSize(std::abs(right - left), std::abs(bottom - top)));
    if (!box.isEmpty())
        r.impl_->region = QRegion(box, QRegion::Ellipse);
    return r;
}

int Region::Combine(const Region& a, const Region& b, int mode)
{
    QRegion result;
    switch (mode) {
    case rgn::And:
        result = a.impl_->region & b.impl_->region;
        break;
    case rgn::Or:
        result = a.impl_->region | b.impl_->region;
        break;
    case rgn::Xor:
        result = a.impl_->region ^ b.impl_->region;
        break;
    case rgn::Diff:
        result = a.impl_->region - b.impl_->region;
        break;
    case rgn::Copy:
        result = a.impl_->region;
        break;
    default:
        return region::Error;
    }
    impl_->region = result;
    return Kind();
}

int Region::Kind() const
{
    if (impl_->region.isEmpty())
        return region::Null;
    return impl_->region.rectCount() == 1 ? region::Simple : region::Complex;
}

bool Region::IsEmpty() const
{
    return impl_->region.isEmpty();
}

bool Region::Contains(int32_t x, int32_t y) const
{
    return impl_->region.contains(QPoint(x, y));
}

int Region::GetBox(Rect& box) const
{
    const QRect r = impl_->region.boundingRect();
    box = impl_->region.isEmpty() ? Rect{}
                                  : Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return Kind();
}

void Region::Offset(int32_t dx, int32_t dy)
{
    impl_->region.translate(dx, dy);
}

bool operator==(const Region& a, const Region& b)
{
    return a.impl_->region == b.impl_->region;
}

} // namespace plat::gdi
