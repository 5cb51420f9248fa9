// The path's record in the document file and its block of the raw clipboard stream.

#include "elements/EPath.h"

#include "elements/CoordinateLimit.h"
#include "elements/RecordCodes.h"
#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "logos/elements/GroupReadingFlag.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/RawStream.h"

#include <algorithm>
#include <cmath>

namespace {

using plat::ThrowDamaged;

bool HasGeometry(int32_t version)
{
    return version == 90 || (version >= 100 && version <= 105);
}
bool HasMachining(int32_t version)
{
    return version == 104 || version == 105;
}
bool HasReserved(int32_t version)
{
    return version >= 103 && version <= 105;
}
bool HasSpare(int32_t version)
{
    return version == 90 || (version >= 100 && version <= 105);
}
bool HasKindsAndPoints(int32_t version)
{
    return version == 71 || version == 72 || version == 80 || HasGeometry(version);
}

// Point items a kind carries in the document record: quadratics carry none.
int32_t ItemsOfKind(int32_t kind)
{
    return kind == PathQuadratic ? 0 : PointsOfKind(kind);
}

int64_t CountPoints(const std::vector<int32_t>& kinds, int32_t (*perKind)(int32_t))
{
    int64_t count = 0;
    for (int32_t kind : kinds)
        count += perKind(kind);
    return count;
}

void WritePoint(plat::Archive& archive, IPoint p)
{
    archive << WriteLength(p.x) << WriteLength(p.y);
}

// An arc's direction item says clockwise (x = 1) or counter-clockwise (x = 0); any other
// value would send the walks round the wrong way or into wild sweeps.
IPoint CheckDirectionItem(double x, double y)
{
    if (!(x == 0.0 || x == 1.0) || !std::isfinite(y) || std::fabs(y) > CoordinateLimit)
        ThrowDamaged("an arc direction of the path is neither clockwise nor counter-clockwise");
    return {static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

// Every walk of the path starts at a move and knows each kind it meets: a path read otherwise
// would fail later, while it is drawn.
void CheckKinds(const std::vector<int32_t>& kinds)
{
    for (int32_t kind : kinds)
        if (kind < PathMoveTo || kind > PathQuadratic)
            ThrowDamaged("the path holds a segment of an unknown kind");
}
void CheckStartsWithMove(const std::vector<int32_t>& kinds)
{
    if (!kinds.empty() && kinds.front() != PathMoveTo)
        ThrowDamaged("the path does not start with a move");
}

// Bounds from the geometry read, unless the logo reader takes the stored ones as they are.
void RecalcAsRead(EPath& path)
{
    if (GroupReadingFlag != 0)
        return;
    path.Recalc(1);
    CheckBounds(path.m_bounds);
}

// The document record holds no points for quadratics: write each as the cubic that draws it.
void RaiseQuadratics(std::vector<int32_t>& kinds, PointList& points)
{
    std::size_t p = 0;
    for (int32_t& kind : kinds) {
        if (kind == PathQuadratic && p > 0 && p + 1 < points.size()) {
            const IPoint start = points[p - 1], quad = points[p], end = points[p + 1];
            IPoint first = quad, second = quad;
            ExtendSegment(start.x, start.y, first.x, first.y,
                          -PointDistance(start.x, start.y, quad.x, quad.y) / 3.0);
            ExtendSegment(end.x, end.y, second.x, second.y,
                          -PointDistance(quad.x, quad.y, end.x, end.y) / 3.0);
            points[p] = first;
            points.insert(points.begin() + static_cast<std::ptrdiff_t>(p) + 1, second);
            kind = PathBezier;
        }
        p += static_cast<std::size_t>(PointsOfKind(kind));
    }
}

// Reads the kinds of the record: a count and that many ints, checked against the file.
std::vector<int32_t> ReadKinds(plat::Archive& archive)
{
    const int32_t count = archive.ReadInt32();
    if (count < 0)
        ThrowDamaged("the path record has a negative segment count");
    archive.RequireBytes(static_cast<uint64_t>(count) * 4);
    // Read at once, as one 32-bit item after the other.
    std::vector<int32_t> kinds(static_cast<std::size_t>(count));
    static_assert(sizeof(int32_t) == 4);
    if (count > 0)
        archive.ReadBytes(kinds.data(), kinds.size() * sizeof(int32_t));
    CheckKinds(kinds);
    return kinds;
}

// The point count announced by the record must cover the items its kinds carry, and the file
// must hold them. A record that announces no point may still carry its move-to points: they
// are read and not kept, and the path comes out empty. True when the points are kept.
bool CheckItemCount(plat::Archive& archive, const std::vector<int32_t>& kinds, int32_t announced)
{
    const int64_t items = CountPoints(kinds, ItemsOfKind);
    const int64_t moves = std::count(kinds.begin(), kinds.end(), PathMoveTo);
    const bool keep = !(announced == 0 && items == moves);
    if (keep && (announced < 0 || items > announced))
        ThrowDamaged("the path record holds more points than it announces");
    archive.RequireBytes(static_cast<uint64_t>(items) * 16);
    return keep;
}

// The point items of a path record, read from the file at once (the count is checked against
// the file first) and taken one after the other as the reads of each would take them.
class PointItems {
public:
    PointItems(plat::Archive& archive, const std::vector<int32_t>& kinds)
        : values_(static_cast<std::size_t>(CountPoints(kinds, ItemsOfKind)) * 2)
    {
        if (!values_.empty())
            archive.ReadBytes(values_.data(), values_.size() * sizeof(double));
    }
    std::size_t Count() const { return values_.size() / 2; }
    IPoint Point()
    {
        const double x = values_.at(next_++);
        const double y = values_.at(next_++);
        return {ReadLength(x), ReadLength(y)};
    }
    IPoint Direction()
    {
        const double x = values_.at(next_++);
        const double y = values_.at(next_++);
        return CheckDirectionItem(x, y);
    }

private:
    std::vector<double> values_;
    std::size_t next_ = 0;
};

} // namespace

void EPath::Serialize(plat::Archive& archive)
{
    EShape::Serialize(archive);

    if (archive.IsStoring()) {
        const int32_t code = CurrentRecordCodes().SaveAsCode;
        if (HasMachining(code)) {
            const MachiningParams& m = m_machining;
            archive << m.engraveDepth << m.passes;
            for (double v : m.values)
                archive << v;
            archive << static_cast<int32_t>(m.flag);
            for (double v : m.moreValues)
                archive << v;
            archive << m.numberTemplate;
        }
        if (HasReserved(code))
            archive << m_reserved;
        if (HasSpare(code))
            archive << int32_t{0};
        if (!HasKindsAndPoints(code))
            return;

        std::vector<int32_t> kinds = m_kinds;
        PointList points = m_points;
        RaiseQuadratics(kinds, points);
        // A path read from an old record may name segments whose points it never held: it
        // cannot be written as the record it claims to be.
        if (CountPoints(kinds, PointsOfKind) > static_cast<int64_t>(points.size()))
            ThrowDamaged("the path has fewer points than its segments need");
        archive << static_cast<int32_t>(kinds.size());
        for (int32_t kind : kinds)
            archive << kind;
        archive << static_cast<int32_t>(points.size());
        std::size_t p = 0;
        for (int32_t kind : kinds) {
            if (kind == PathMoveTo || kind == PathLineTo) {
                WritePoint(archive, points.at(p));
                p += 1;
            } else if (kind == PathBezier) {
                WritePoint(archive, points.at(p));
                WritePoint(archive, points.at(p + 1));
                WritePoint(archive, points.at(p + 2));
                p += 3;
            } else if (kind == PathArc) {
                WritePoint(archive, points.at(p));
                const IPoint direction = points.at(p + 1);
                archive << static_cast<double>(direction.x) << static_cast<double>(direction.y);
                WritePoint(archive, points.at(p + 2));
                p += 3;
            }
        }
        return;
    }

    const int32_t schema = m_schemaRead;
    if (schema == 0 || schema == 1) {
        // The old per-element form: the record version read by the element base says what follows.
        std::vector<int32_t> kinds;
        PointList points;
        if (m_recordVersion > 4)
            kinds = ReadKinds(archive);
        if (m_recordVersion > 5) {
            const int32_t announced = archive.ReadInt32();
            const bool keep = CheckItemCount(archive, kinds, announced);
            PointItems items(archive, kinds);
            points.reserve(items.Count());
            for (int32_t kind : kinds) {
                if (kind == PathArc) {
                    points.push_back(items.Point());
                    points.push_back(items.Direction());
                    points.push_back(items.Point());
                } else {
                    for (int32_t n = 0; n < ItemsOfKind(kind); ++n)
                        points.push_back(items.Point());
                }
            }
            if (!keep) {
                kinds.clear();
                points.clear();
            }
        }
        std::erase(kinds, PathQuadratic);
        CheckStartsWithMove(kinds);
        m_kinds = std::move(kinds);
        m_points = std::move(points);
        m_recordVersion = 7;
        RecalcAsRead(*this);
        return;
    }

    if (HasMachining(schema)) {
        MachiningParams& m = m_machining;
        m.engraveDepth = archive.ReadDouble();
        m.passes = archive.ReadInt32();
        for (double& v : m.values)
            v = archive.ReadDouble();
        m.flag = archive.ReadInt32() == 1 ? 1 : 0;
        for (double& v : m.moreValues)
            v = archive.ReadDouble();
        m.numberTemplate = archive.ReadDouble();
    }
    if (HasReserved(schema))
        m_reserved = archive.ReadInt32();
    if (HasSpare(schema))
        archive.ReadInt32();
    const bool kindsAndPoints = HasKindsAndPoints(schema) || (schema >= 2 && schema <= 7);
    if (!kindsAndPoints) {
        RecalcAsRead(*this);
        return;
    }

    std::vector<int32_t> kinds = ReadKinds(archive);
    const int32_t announced = archive.ReadInt32();
    const bool keep = CheckItemCount(archive, kinds, announced);

    PointList points;
    PointItems items(archive, kinds);
    points.reserve(items.Count());
    std::size_t lastMove = 0;
    IPoint moveRead; // as read: a repair of an arc's start may move the stored point
    bool hasMove = false;
    for (int32_t kind : kinds) {
        switch (kind) {
        case PathMoveTo:
            lastMove = points.size();
            hasMove = true;
            moveRead = items.Point();
            if (keep)
                points.push_back(moveRead);
            break;
        case PathLineTo:
            points.push_back(items.Point());
            break;
        case PathBezier:
            for (int n = 0; n < 3; ++n)
                points.push_back(items.Point());
            break;
        case PathArc: {
            const IPoint centre = items.Point();
            const IPoint direction = items.Direction();
            const IPoint end = items.Point();
            // The start must lie on the arc's circle: put it at the end's radius.
            if (!points.empty()) {
                IPoint& start = points.back();
                const double a = PointDistance(start.x, start.y, centre.x, centre.y);
                const double b = PointDistance(centre.x, centre.y, end.x, end.y);
                if (std::fabs(a - b) > 0.01 && a != 0.0) {
                    ExtendSegment(centre.x, centre.y, start.x, start.y, b - a);
                    // Put on a far end's circle, the start may leave the drawable range.
                    start = {CheckCoordinate(start.x), CheckCoordinate(start.y)};
                }
            }
            points.push_back(centre);
            points.push_back(direction);
            points.push_back(end);
            break;
        }
        default:
            break;
        }
    }
    // Quadratics arrive without their points: the segment after one continues from its start.
    std::erase(kinds, PathQuadratic);
    if (!keep)
        kinds.clear();
    CheckStartsWithMove(kinds);

    // Closing repair. The last point closes the last sub-path, so only that sub-path's start
    // is moved onto it; the other sub-paths (the holes of a letter) stay as they are.
    if (!points.empty()) {
        const IPoint last = points.back();
        const std::size_t start = hasMove ? lastMove : 0;
        const IPoint move = hasMove ? moveRead : points[0];
        if (m_closed != 0 || PointDistance(last.x, last.y, move.x, move.y) < 5.0)
            points[start] = last;
    }

    m_kinds = std::move(kinds);
    m_points = std::move(points);
    RecalcAsRead(*this);
}

// ---- Raw clipboard stream ---------------------------------------------------------------------

void EPath::WriteRawStream(plat::File& file, int32_t option)
{
    EShape::WriteRawStream(file, option);
    plat::RawStream stream(file);
    const int32_t version = CurrentRecordCodes().SaveAsCode;
    WriteRawBlockBegin(stream, version);
    if (HasReserved(version))
        stream.WriteInt32(m_clockwise);
    if (HasGeometry(version)) {
        stream.WriteInt32(static_cast<int32_t>(m_kinds.size()));
        for (int32_t kind : m_kinds)
            stream.WriteInt32(kind);
        stream.WriteInt32(static_cast<int32_t>(m_points.size()));
        for (const IPoint& p : m_points) {
            stream.WriteInt32(p.x);
            stream.WriteInt32(p.y);
        }
    }
    WriteRawBlockEnd(stream);
}

void EPath::ReadRawGeometry(plat::RawStream& stream)
{
    plat::File& file = stream.GetFile();
    const int32_t kindCount = stream.ReadInt32();
    if (kindCount < 0 || static_cast<uint64_t>(kindCount) * 4 > file.BytesRemaining())
        ThrowDamaged("the path block of the clipboard stream has a wrong segment count");
    std::vector<int32_t> kinds(static_cast<std::size_t>(kindCount));
    for (int32_t& kind : kinds)
        kind = stream.ReadInt32();
    CheckKinds(kinds);
    CheckStartsWithMove(kinds);

    const int32_t pointCount = stream.ReadInt32();
    if (pointCount < 0 || static_cast<uint64_t>(pointCount) * 8 > file.BytesRemaining() ||
        pointCount != CountPoints(kinds, PointsOfKind))
        ThrowDamaged("the path block of the clipboard stream has a wrong point count");
    PointList points;
    points.reserve(static_cast<std::size_t>(pointCount));
    for (int32_t kind : kinds) {
        for (int32_t n = 0; n < PointsOfKind(kind); ++n) {
            const int32_t x = stream.ReadInt32();
            const int32_t y = stream.ReadInt32();
            points.push_back(kind == PathArc && n == 1 ? CheckDirectionItem(x, y)
                                                       : IPoint{CheckCoordinate(x), CheckCoordinate(y)});
        }
    }
    // Refused before it replaces anything: the extent of the geometry, not only its points,
    // must be drawable.
    EPath extent;
    extent.m_kinds = kinds;
    extent.m_points = points;
    extent.Recalc(0);
    CheckBounds(extent.m_bounds);
    m_kinds = std::move(kinds);
    m_points = std::move(points);
}

void EPath::ReadRawStream(plat::File& file, int32_t& byteCount)
{
    EShape::ReadRawStream(file, byteCount);
    plat::RawStream stream(file);
    ReadRawBlocks(stream, byteCount, [&](int32_t version) {
        if (!HasGeometry(version))
            return false;
        if (HasMachining(version)) {
            // Machining values stay with the element they were set on; a pasted copy starts
            // from the neutral ones.
            m_machining = MachiningParams{};
        }
        if (HasReserved(version))
            m_clockwise = stream.ReadInt32();
        ReadRawGeometry(stream);
        return true;
    });
    // The bounds the stream carried are not trusted: every later guard reads the ones the
    // geometry gives. The points and the orientation flag stay as they were copied; a path
    // without points has no geometry to give bounds and keeps the copied ones.
    if (!m_points.empty()) {
        const int32_t clockwise = m_clockwise;
        Recalc(0);
        m_clockwise = clockwise;
    }
}
