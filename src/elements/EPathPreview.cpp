// Live previews of a path under the selection tracker. The outline is prepared once when the
// drag starts (arcs turned into short lines, huge paths into their box) and then only
// transformed and drawn, in the tracker's inverting pen, at every mouse move; a path of moves,
// lines and cubics is drawn from its own points, the same outline without a copy.

#include "elements/EPath.h"
#include "elements/EPathTrackerBatch.h"

#include "elements/EPathSupport.h"
#include "geometry/GeoMath.h"
#include "geometry/Matrice.h"
#include "platform/Checked.h"
#include "platform/gdi/DC.h"
#include "elements/ViewMapping.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

namespace gdi = plat::gdi;

// From this many segments on, a path is previewed as its bounding box.
constexpr std::size_t LargestPreviewOutline = 500;
// Arcs of the preview outline, in samples per radian.
constexpr double PreviewArcStepsPerRadian = 5.0;
// Client coordinates from this magnitude on cannot be drawn directly.
constexpr int32_t DrawableLimit = 32767;

inline IPoint Transformed(const Matrice& m, IPoint p)
{
    return {TruncateToInt(m.m00 * p.x + m.m01 * p.y + m.m02),
            TruncateToInt(m.m10 * p.x + m.m11 * p.y + m.m12)};
}

// RoundToInt without the library's floor: the same value, for the drag's millions of points.
inline int32_t RoundedToInt(double x)
{
    if (!(std::abs(x) < 4e18))
        return RoundToInt(x);
    const double v = x + 0.5;
    double floor = static_cast<double>(static_cast<int64_t>(v));
    if (floor > v)
        floor -= 1.0;
    return TruncateToInt(floor);
}

// RoundToInt(v / scale), by a multiplication with the inverse where the quotient lies clearly
// inside an interval of the rounding (its error is far below the margin), by the division
// itself near an interval's end: the same value without a division for nearly every point.
inline int32_t RoundedQuotient(double v, double scale, double inverse)
{
    const double q = v * inverse + 0.5;
    if (std::abs(q) < 1e5) {
        double floor = static_cast<double>(static_cast<int64_t>(q));
        if (floor > q)
            floor -= 1.0;
        const double fraction = q - floor;
        if (fraction > 1e-7 && fraction < 1.0 - 1e-7)
            return static_cast<int32_t>(floor);
    }
    return RoundedToInt(v / scale);
}

// The view's DocToClient, inline; the view's scales are set (not zero).
struct ClientMapping {
    explicit ClientMapping(const ViewMapping& view)
        : view(view), inverseX(1.0 / view.scaleX), inverseY(1.0 / view.scaleY)
    {
    }
    IPoint operator()(IPoint doc) const
    {
        return {RoundedQuotient(static_cast<double>(doc.x) - view.originX, view.scaleX, inverseX),
                view.clientBottom -
                    RoundedQuotient(static_cast<double>(doc.y) - view.originY, view.scaleY, inverseY)};
    }
    const ViewMapping& view;
    double inverseX;
    double inverseY;
};

} // namespace

void EPath::DrawTrackerOutline(ViewMapping*, bool boxFlag, gdi::DC*)
{
    m_polyDrawPoints.clear();
    m_polyDrawTypes.clear();
    if (boxFlag)
        return;
    auto add = [this](uint8_t type, IPoint p) {
        m_polyDrawTypes.push_back(type);
        m_polyDrawPoints.push_back(p);
    };
    if (m_kinds.size() >= LargestPreviewOutline) {
        const IRect r = GetBoundRect(false);
        add(gdi::pt::MoveTo, {r.left, r.top});
        add(gdi::pt::LineTo, {r.right, r.top});
        add(gdi::pt::LineTo, {r.right, r.bottom});
        add(gdi::pt::LineTo, {r.left, r.bottom});
        add(gdi::pt::LineTo, {r.left, r.top});
        return;
    }
    int32_t p = 0;
    for (int32_t kind : m_kinds) {
        switch (kind) {
        case PathMoveTo:
            add(gdi::pt::MoveTo, plat::At(m_points, p));
            p += 1;
            break;
        case PathLineTo:
            add(gdi::pt::LineTo, plat::At(m_points, p));
            p += 1;
            break;
        case PathBezier:
            // One code stands for the whole cubic.
            m_polyDrawTypes.push_back(gdi::pt::BezierTo);
            for (int32_t i = 0; i < 3; ++i)
                m_polyDrawPoints.push_back(plat::At(m_points, p + i));
            p += 3;
            break;
        case PathArc: {
            PointList samples;
            SampleArc(plat::At(m_points, p), plat::At(m_points, p - 1), plat::At(m_points, p + 2),
                      plat::At(m_points, p + 1).x, PreviewArcStepsPerRadian, samples);
            for (IPoint sample : samples)
                add(gdi::pt::LineTo, sample);
            p += 3;
            break;
        }
        default:
            break;
        }
    }
}

namespace {

// Whether the path's client bounds under the tracker can be drawn directly.
bool DrawableBounds(const IRect& bounds, ViewMapping& view, const Matrice& tracker)
{
    const IPoint corner1 = Transformed(tracker, {bounds.left, bounds.top});
    const IPoint corner2 = Transformed(tracker, {bounds.right, bounds.bottom});
    const IRect client = view.DocRectToClient({corner1.x, corner1.y, corner2.x, corner2.y});
    return std::abs(client.left) < DrawableLimit && std::abs(client.top) < DrawableLimit &&
           std::abs(client.right) < DrawableLimit && std::abs(client.bottom) < DrawableLimit;
}

// One client coordinate of a document one under a tracker without rotation or slant: the
// value toClient(Transformed(tracker, p)) gives, in a few operations without a call, or false
// where that value needs the exact functions (a saturated transform, a far pixel, a quotient
// near a rounding's half).
struct AxisTurn {
    double scale, shift, origin, inverse;
    bool operator()(int32_t c, int32_t& out) const
    {
        // (m00 x + m01 y) + m02 with m01 y a zero: the same sum.
        const double a = scale * c + shift;
        if (!(std::abs(a) < 2147483647.0))
            return false;
        const double v = static_cast<double>(static_cast<int32_t>(a)) - origin;
        const double q = v * inverse + 0.5;
        if (!(std::abs(q) < 1e5))
            return false;
        double floor = static_cast<double>(static_cast<int32_t>(q));
        if (floor > q)
            floor -= 1.0;
        const double fraction = q - floor;
        if (!(fraction > 1e-7 && fraction < 1.0 - 1e-7))
            return false;
        out = static_cast<int32_t>(floor);
        return true;
    }
};

class PairRounding {
protected:
    using Pair = double __attribute__((vector_size(16)));
    using Ints = int32_t __attribute__((vector_size(8)));
    using Mask = int64_t __attribute__((vector_size(16)));

    // The nearest whole numbers of the quotients q, the pixel (x, bottom - y), where `ok` holds
    // for both and neither quotient lies near a half.
    static bool Nearest(Pair q, Mask ok, int32_t bottom, IPoint& out)
    {
        const Pair nearest = (q + Magic) - Magic;
        const Pair off = q - nearest;
        ok = ok & (off < Margin) & (off > -Margin);
        if (!(ok[0] & ok[1]))
            return false;
        const Ints n = __builtin_convertvector(nearest, Ints);
        out = {n[0], bottom - n[1]};
        return true;
    }

private:
    static constexpr double Magic = 6755399441055744.0;
    // Further from a half than this, the quotient's floor does not depend on its last bits.
    static constexpr double Margin = 0.5 - 2e-7;
};

// The same for a tracker that only moves by whole units (a drag's move), both coordinates of
// a point at once: the document coordinate is the sum itself, with no rounding to undo, and
// the quotient's rounding is taken to the nearest by adding and taking away 1.5 * 2^52,
// which is the floor of the quotient and a half wherever the quotient is not near a half.
// False where the exact functions must say (a saturated sum, a far pixel, a quotient near a
// half).
class PointShift : PairRounding {
public:
    PointShift(int64_t shiftX, int64_t shiftY, const ViewMapping& view, double inverseX, double inverseY)
        : m_shift{static_cast<double>(shiftX), static_cast<double>(shiftY)},
          m_origin{static_cast<double>(view.originX), static_cast<double>(view.originY)},
          m_inverse{inverseX, inverseY}, m_bottom(view.clientBottom)
    {
    }
    bool operator()(IPoint p, IPoint& out) const
    {
        const Ints whole{p.x, p.y};
        const Pair a = __builtin_convertvector(whole, Pair) + m_shift;
        const Pair q = (a - m_origin) * m_inverse;
        const Pair rounded = q + 0.5;
        return Nearest(q, (a < 2147483647.0) & (a > -2147483647.0) & (rounded < 1e5) & (rounded > -1e5), m_bottom,
                       out);
    }

private:
    Pair m_shift, m_origin, m_inverse;
    int32_t m_bottom;
};

// PointShift in fewer operations, for a view where a pixel within the rounding's range cannot
// come from a saturated sum (Serves): the shift and the origin are one sum (exact: both whole
// numbers far below 2^53), the sum's range follows from the quotient's.
class NearShift : PairRounding {
public:
    NearShift(int64_t shiftX, int64_t shiftY, const ViewMapping& view, double inverseX, double inverseY)
        : m_offset{static_cast<double>(shiftX - view.originX), static_cast<double>(shiftY - view.originY)},
          m_inverse{inverseX, inverseY}, m_bottom(view.clientBottom)
    {
    }
    // Whether every quotient of less than Far in magnitude comes from a sum that is not
    // saturated, so that PointShift's test of the sum is implied.
    static bool Serves(const ViewMapping& view, double inverseX, double inverseY)
    {
        auto serves = [](int32_t origin, double inverse) {
            return inverse != 0.0 &&
                   std::abs(static_cast<double>(origin)) + 1.001 * Far / std::abs(inverse) + 2.0 < 2147483647.0;
        };
        return serves(view.originX, inverseX) && serves(view.originY, inverseY);
    }
    bool operator()(IPoint p, IPoint& out) const
    {
        const Ints whole{p.x, p.y};
        const Pair q = (__builtin_convertvector(whole, Pair) + m_offset) * m_inverse;
        return Nearest(q, (q < Far) & (q > -Far), m_bottom, out);
    }

private:
    // Within this, q + 0.5 lies within PointShift's range.
    static constexpr double Far = 99999.0;
    Pair m_offset, m_inverse;
    int32_t m_bottom;
};

// Whether the tracker's row moves by a whole number of units without scaling.
bool WholeShift(double scale, double shift)
{
    return scale == 1.0 && std::abs(shift) < 1e9 && shift == std::trunc(shift);
}

// The client points of the document points under the tracker, as toClient(Transformed()).
void TurnPoints(const IPoint* source, std::size_t count, const Matrice& tracker, const ClientMapping& toClient,
                plat::Point* client)
{
    if (tracker.m01 != 0.0 || tracker.m10 != 0.0) {
        for (std::size_t i = 0; i < count; ++i)
            client[i] = toClient(Transformed(tracker, source[i]));
        return;
    }
    const ViewMapping& view = toClient.view;
    const int32_t bottom = view.clientBottom;
    if (WholeShift(tracker.m00, tracker.m02) && WholeShift(tracker.m11, tracker.m12)) {
        const auto shiftX = static_cast<int64_t>(tracker.m02), shiftY = static_cast<int64_t>(tracker.m12);
        if (NearShift::Serves(view, toClient.inverseX, toClient.inverseY)) {
            const NearShift near(shiftX, shiftY, view, toClient.inverseX, toClient.inverseY);
            for (std::size_t i = 0; i < count; ++i)
                if (!near(source[i], client[i]))
                    client[i] = toClient(Transformed(tracker, source[i]));
            return;
        }
        const PointShift shift(shiftX, shiftY, view, toClient.inverseX, toClient.inverseY);
        for (std::size_t i = 0; i < count; ++i)
            if (!shift(source[i], client[i]))
                client[i] = toClient(Transformed(tracker, source[i]));
        return;
    }
    const AxisTurn turnX{tracker.m00, tracker.m02, static_cast<double>(view.originX), toClient.inverseX};
    const AxisTurn turnY{tracker.m11, tracker.m12, static_cast<double>(view.originY), toClient.inverseY};
    for (std::size_t i = 0; i < count; ++i) {
        int32_t x, y;
        if (turnX(source[i].x, x) && turnY(source[i].y, y))
            client[i] = {x, bottom - y};
        else
            client[i] = toClient(Transformed(tracker, source[i]));
    }
}

// The outline the tracker draws of a path, as DrawTrackerOutline prepares it: where the
// preparation would only copy the path's points (moves, lines and cubics, fewer segments than
// make a box), the path's own points and kinds, so that a drag of many letters prepares and
// keeps nothing; else the prepared copy.
struct Outline {
    const IPoint* points = nullptr;
    std::size_t count = 0;
    // One step per move, line or cubic (the cubic's three points): the path's kinds, or the
    // prepared codes.
    const int32_t* kinds = nullptr;
    const uint8_t* codes = nullptr;
    std::size_t steps = 0;
    // A move, then lines only.
    bool linesOnly = false;
    // The path's own points and kinds.
    bool own = false;

    uint8_t Code(std::size_t step) const
    {
        if (!own)
            return codes[step];
        switch (kinds[step]) {
        case PathMoveTo:
            return gdi::pt::MoveTo;
        case PathLineTo:
            return gdi::pt::LineTo;
        default:
            return gdi::pt::BezierTo;
        }
    }
    bool StartsWithMove() const { return count == 0 || steps == 0 || Code(0) == gdi::pt::MoveTo; }
};

// The path's own outline; false where the preparation changes it (arcs sampled, a box, a kind
// it leaves out, points missing).
bool OwnOutline(const EPath& path, Outline& outline)
{
    const std::vector<int32_t>& kinds = path.m_kinds;
    if (kinds.size() >= LargestPreviewOutline)
        return false;
    std::size_t count = 0;
    bool linesOnly = !kinds.empty();
    // Most letters are a move and then lines: told in one pass without a branch.
    int32_t notLines = 0;
    for (std::size_t i = 1; i < kinds.size(); ++i)
        notLines |= kinds[i] ^ PathLineTo;
    if (notLines == 0 && linesOnly && kinds.front() == PathMoveTo)
        count = kinds.size();
    for (std::size_t i = count; i < kinds.size(); ++i) {
        switch (kinds[i]) {
        case PathMoveTo:
            linesOnly = linesOnly && i == 0;
            count += 1;
            break;
        case PathLineTo:
            linesOnly = linesOnly && i != 0;
            count += 1;
            break;
        case PathBezier:
            linesOnly = false;
            count += 3;
            break;
        default:
            return false;
        }
    }
    if (count > path.m_points.size())
        return false;
    outline.points = path.m_points.data();
    outline.count = count;
    outline.kinds = kinds.data();
    outline.codes = nullptr;
    outline.steps = kinds.size();
    outline.linesOnly = linesOnly;
    outline.own = true;
    return true;
}

Outline PreparedOutline(const EPath& path)
{
    const std::vector<IPoint>& source = path.m_polyDrawPoints;
    const std::vector<uint8_t>& codes = path.m_polyDrawTypes;
    Outline outline;
    outline.points = source.data();
    outline.count = source.size();
    outline.codes = codes.data();
    outline.steps = codes.size();
    outline.linesOnly =
        !source.empty() && codes.size() == source.size() && codes.front() == gdi::pt::MoveTo &&
        std::all_of(codes.begin() + 1, codes.end(), [](uint8_t code) { return code == gdi::pt::LineTo; });
    return outline;
}

Outline OutlineOf(const EPath& path)
{
    Outline outline;
    if (OwnOutline(path, outline))
        return outline;
    return PreparedOutline(path);
}

// Appends the figure of the outline, transformed and in client units, to a figure list that
// already holds `points.size()` points: moves, lines and cubics, each point turned, a line to
// the pixel the figure is at left out. client is scratch.
void AppendFigure(const Outline& outline, const ClientMapping& toClient, const Matrice& tracker,
                  std::vector<plat::Point>& client, std::vector<plat::Point>& points, std::vector<uint8_t>& types)
{
    const std::size_t figureStart = points.size();
    // All points turned first, in a loop without branches on the figure, so that their
    // divisions overlap.
    const IPoint* source = outline.points;
    const std::size_t count = outline.count;
    if (outline.linesOnly) {
        // A figure of lines only (a letter at a zoom that shows the page): the points turned
        // into the list, then each line to the pixel before taken back in a loop without a
        // branch. The last point kept is always the point before: a point left out was that one.
        points.resize(figureStart + count);
        plat::Point* out = points.data() + figureStart;
        TurnPoints(source, count, tracker, toClient, out);
        std::size_t kept = 1;
        plat::Point before = out[0];
        for (std::size_t i = 1; i < count; ++i) {
            const plat::Point p = out[i];
            out[kept] = p;
            kept += p == before ? 0 : 1;
            before = p;
        }
        kept += figureStart;
        points.resize(kept);
        types.resize(figureStart + 1, gdi::pt::MoveTo);
        types.resize(kept, gdi::pt::LineTo);
        return;
    }
    client.resize(count);
    TurnPoints(source, count, tracker, toClient, client.data());
    std::size_t next = 0;
    auto point = [&]() { return client[next++]; };
    for (std::size_t step = 0; step < outline.steps; ++step) {
        if (next >= count)
            break;
        const uint8_t type = outline.Code(step);
        switch (type) {
        case gdi::pt::MoveTo:
            types.push_back(type);
            points.push_back(point());
            break;
        case gdi::pt::LineTo: {
            // A line to the pixel the figure is at draws nothing: at a zoom that shows a
            // whole page of lettering most nodes of a letter share pixels.
            const IPoint to = point();
            if (points.size() > figureStart && types.back() != gdi::pt::BezierTo && points.back() == to)
                break;
            types.push_back(type);
            points.push_back(to);
            break;
        }
        case gdi::pt::BezierTo:
            if (next + 3 > count)
                return;
            for (int i = 0; i < 3; ++i) {
                types.push_back(gdi::pt::BezierTo);
                points.push_back(point());
            }
            break;
        default:
            break;
        }
    }
}

} // namespace

void EPath::DrawTrackerPreview(gdi::DC* dc, const Matrice& tracker, int32_t, int32_t, int32_t boxFlag,
                               int32_t)
{
    ViewMapping* view = ActiveViewMapping();
    if (!view || !dc)
        return;
    const IPoint corner1 = Transformed(tracker, {m_bounds.left, m_bounds.top});
    const IPoint corner2 = Transformed(tracker, {m_bounds.right, m_bounds.bottom});
    const IRect client = view->DocRectToClient({corner1.x, corner1.y, corner2.x, corner2.y});
    const bool tooBig = std::abs(client.left) >= DrawableLimit || std::abs(client.top) >= DrawableLimit ||
                        std::abs(client.right) >= DrawableLimit || std::abs(client.bottom) >= DrawableLimit;
    if (tooBig) {
        DrawRectClipped(view, dc, client);
        return;
    }
    if (boxFlag != 0) {
        dc->Rectangle(client.left, client.top, client.right, client.bottom);
        return;
    }
    const Outline outline = OutlineOf(*this);
    const std::span<const IPoint> points(outline.points, outline.count);
    std::size_t next = 0;
    auto point = [&]() -> IPoint {
        return view->DocToClient(Transformed(tracker, plat::At(points, static_cast<int32_t>(next++))));
    };
    for (std::size_t step = 0; step < outline.steps; ++step) {
        switch (outline.Code(step)) {
        case gdi::pt::MoveTo:
            dc->MoveTo(point());
            break;
        case gdi::pt::LineTo:
            dc->LineTo(point());
            break;
        case gdi::pt::BezierTo: {
            const PointList curve{point(), point(), point()};
            dc->PolyBezierTo(curve);
            break;
        }
        default:
            break;
        }
    }
}

bool TrackerPreviewBatch::DrawsItsOwnPoints(const EPath& path)
{
    Outline outline;
    return OwnOutline(path, outline);
}

void TrackerPreviewBatch::ForgetPrepared(EPath& path)
{
    if (path.m_polyDrawPoints.capacity() != 0 || path.m_polyDrawTypes.capacity() != 0) {
        PointList().swap(path.m_polyDrawPoints);
        std::vector<uint8_t>().swap(path.m_polyDrawTypes);
    }
}

bool TrackerPreviewBatch::Add(const EPath& path, ViewMapping& view, const Matrice& tracker)
{
    if (!DrawableBounds(path.m_bounds, view, tracker))
        return false;
    const Outline outline = OutlineOf(path);
    // DrawableBounds has set the view's scales.
    AppendFigure(outline, ClientMapping(view), tracker, m_client, m_points, m_types);
    m_added += outline.count;
    return true;
}

void TrackerPreviewBatch::Flush(gdi::DC& dc, std::vector<Figures>* keep)
{
    m_added = 0;
    if (!m_points.empty()) {
        dc.PolyDraw(m_points, m_types);
        if (keep) {
            keep->push_back({std::move(m_points), std::move(m_types)});
            m_points = {};
            m_types = {};
        }
    }
    m_points.clear();
    m_types.clear();
}

void TrackerPreviewBatch::Draw(gdi::DC& dc, const std::vector<Figures>& kept)
{
    for (const Figures& figures : kept)
        dc.PolyDraw(figures.points, figures.types);
}

namespace {

// The outline of a listed path, from what the lists noted of it.
Outline ListedOutline(const TrackerPreviewLists::Listed& listed)
{
    const EPath& path = *listed.path;
    if (!listed.own)
        return PreparedOutline(path);
    Outline outline;
    outline.points = listed.points;
    outline.count = listed.count;
    outline.linesOnly = listed.linesOnly;
    outline.own = true;
    // A move then lines needs nothing more of the path.
    if (listed.linesOnly)
        return outline;
    outline.kinds = path.m_kinds.data();
    outline.steps = path.m_kinds.size();
    return outline;
}

} // namespace

void TrackerPreviewLists::Extent::Include(const EPath& path)
{
    const IRect& b = path.m_bounds;
    const Extent bounds{std::min(b.left, b.right), std::min(b.top, b.bottom), std::max(b.left, b.right),
                        std::max(b.top, b.bottom), true};
    Include(bounds);
}

void TrackerPreviewLists::Extent::Include(const Extent& other)
{
    if (!other.any)
        return;
    if (!any) {
        *this = other;
        return;
    }
    minX = std::min(minX, other.minX);
    maxX = std::max(maxX, other.maxX);
    minY = std::min(minY, other.minY);
    maxY = std::max(maxY, other.maxY);
}

bool TrackerPreviewLists::Entry(const EPath& path, Listed& entry)
{
    const Outline outline = OutlineOf(path);
    entry = {&path, outline.own ? outline.points : nullptr, static_cast<uint32_t>(outline.count), outline.own,
             outline.linesOnly};
    return outline.StartsWithMove();
}

void TrackerPreviewLists::Prefetch(const EPath& path)
{
    __builtin_prefetch(&path.m_deleted);
    __builtin_prefetch(&path.m_bounds);
    __builtin_prefetch(&path.m_kinds);
    __builtin_prefetch(&path.m_points);
    __builtin_prefetch(&path.m_polyDrawPoints);
    __builtin_prefetch(&path.m_polyDrawTypes + 1);
}

void TrackerPreviewLists::PrefetchKinds(const EPath& path)
{
    const char* kinds = reinterpret_cast<const char*>(path.m_kinds.data());
    const std::size_t size = std::min<std::size_t>(path.m_kinds.size() * sizeof(int32_t), 512);
    for (std::size_t offset = 0; offset < size; offset += 64)
        __builtin_prefetch(kinds + offset);
}

bool TrackerPreviewLists::Add(const EPath& path)
{
    Listed entry;
    if (!Entry(path, entry))
        return false;
    Append(entry);
    m_extent.Include(path);
    return true;
}

void TrackerPreviewLists::Append(const Listed& entry)
{
    m_paths.push_back(entry);
    // Cut where the batch is full.
    m_pending += entry.count;
    if (m_pending >= TrackerPreviewBatch::FlushPoints) {
        m_listEnds.push_back(m_paths.size());
        m_pending = 0;
    }
}

void TrackerPreviewLists::Include(const Extent& extent)
{
    m_extent.Include(extent);
}

void TrackerPreviewLists::Clear(bool giveBack)
{
    m_paths.clear();
    m_listEnds.clear();
    m_pending = 0;
    m_extent = {};
    if (giveBack) {
        m_paths.shrink_to_fit();
        m_listEnds.shrink_to_fit();
    }
}

std::size_t TrackerPreviewLists::Count() const
{
    const std::size_t closed = m_listEnds.empty() ? 0 : m_listEnds.back();
    return m_listEnds.size() + (m_paths.size() > closed ? 1 : 0);
}

bool TrackerPreviewLists::Drawable(ViewMapping& view, const Matrice& tracker) const
{
    // Without rotation or slant each coordinate maps on its own and in order: every path's
    // client bounds lie between those of the extremes.
    if (tracker.m01 != 0.0 || tracker.m10 != 0.0)
        return false;
    const Extent& e = m_extent;
    return m_paths.empty() || DrawableBounds({e.minX, e.minY, e.maxX, e.maxY}, view, tracker);
}

void TrackerPreviewLists::List(std::size_t list, const ViewMapping& view, const Matrice& tracker,
                               std::vector<plat::Point>& points, std::vector<uint8_t>& types) const
{
    List(list, view, tracker, points, types, {});
}

void TrackerPreviewLists::List(std::size_t list, const ViewMapping& view, const Matrice& tracker,
                               std::vector<plat::Point>& points, std::vector<uint8_t>& types,
                               const std::function<void()>& flush) const
{
    const std::size_t first = list == 0 ? 0 : m_listEnds[list - 1];
    const std::size_t last = list < m_listEnds.size() ? m_listEnds[list] : m_paths.size();
    thread_local std::vector<plat::Point> client;
    const ClientMapping toClient(view);
    // The paths' points lie apart in memory, among the rest of each element: each path's
    // record, then its points, are asked of memory some paths ahead, so that the walk waits
    // on none.
    constexpr std::size_t Ahead = 4;
    for (std::size_t i = first; i < last; ++i) {
        // A move then lines has its points listed: its record is not read.
        if (i + 2 * Ahead < last && !(m_paths[i + 2 * Ahead].own && m_paths[i + 2 * Ahead].linesOnly))
            __builtin_prefetch(&m_paths[i + 2 * Ahead].path->m_points);
        if (i + Ahead < last) {
            const Listed& coming = m_paths[i + Ahead];
            const Outline outline = ListedOutline(coming);
            const char* bytes = reinterpret_cast<const char*>(outline.points);
            const std::size_t size = std::min<std::size_t>(outline.count * sizeof(IPoint), 1024);
            for (std::size_t offset = 0; offset < size; offset += 64)
                __builtin_prefetch(bytes + offset);
        }
        AppendFigure(ListedOutline(m_paths[i]), toClient, tracker, client, points, types);
        if (flush && points.size() >= PartPoints)
            flush();
    }
}

bool TrackerPreviewLists::End(const ViewMapping& view, const Matrice& tracker, plat::Point& end) const
{
    // The last path with a point: its figure's last point.
    for (std::size_t i = m_paths.size(); i-- > 0;) {
        std::vector<plat::Point> points, client;
        std::vector<uint8_t> types;
        AppendFigure(ListedOutline(m_paths[i]), ClientMapping(view), tracker, client, points, types);
        if (!points.empty()) {
            end = points.back();
            return true;
        }
    }
    return false;
}
