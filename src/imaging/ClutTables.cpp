/*
 * Keeps a tone curve and a 256-entry look-up table for each of four ink channels, and remaps a
 * bitmap's ink planes through the tables. The curves are in the coordinates of a graph rectangle,
 * and RebuildTable samples a curve into its table; editing a curve alone changes no output until
 * that is done. Serialize stores both tables and curves, so loading needs no rebuild.
 */
#include "imaging/ClutTables.h"

#include "geometry/Lines.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/imaging/Bitmap.h"
#include "platform/imaging/ImageOps.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace {

namespace imaging = plat::imaging;

// The file keeps black first, then cyan, magenta and yellow.
constexpr int FileOrder[4] = {ClutTables::Black, ClutTables::Cyan, ClutTables::Magenta, ClutTables::Yellow};

// A curve point is two 32-bit integers.
constexpr std::size_t PointBytes = 8;

// Channels count from one and the arrays from zero. A number that names no single ink throws,
// which is why Reset deals with All before it looks anything up.
std::size_t IndexOf(int channel)
{
    if (channel < ClutTables::Cyan || channel > ClutTables::Black)
        throw plat::InvalidArgException("ink channel out of range");
    return static_cast<std::size_t>(channel - 1);
}

// Orders the edges so that width and height are never negative, as LevelOfY and RebuildTable
// expect; either may still be zero.
plat::Rect Normalised(plat::Rect rect)
{
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom)
        std::swap(rect.top, rect.bottom);
    return rect;
}

} // namespace

ClutTables::ClutTables(const plat::Rect& graph) : graph_(Normalised(graph))
{
    Reset(All);
}

// Curves and tables stay as they were: existing points are not scaled to the new rectangle, but
// later calls to Reset, LevelOfY and RebuildTable measure by it.
void ClutTables::SetGraph(const plat::Rect& graph)
{
    graph_ = Normalised(graph);
}

ClutTables::Table& ClutTables::TableOf(int channel)
{
    return tables_[IndexOf(channel)];
}

const ClutTables::Table& ClutTables::TableOf(int channel) const
{
    return tables_[IndexOf(channel)];
}

ClutTables::Curve& ClutTables::CurveOf(int channel)
{
    return curves_[IndexOf(channel)];
}

const ClutTables::Curve& ClutTables::CurveOf(int channel) const
{
    return curves_[IndexOf(channel)];
}

void ClutTables::Reset(int channel)
{
    if (channel == All) {
        for (int each = Cyan; each <= Black; ++each)
            Reset(each);
        return;
    }
    // The straight diagonal from level 0 at the bottom left to 255 at the top right; the table is
    // filled directly with the matching identity, without sampling.
    CurveOf(channel) = {{graph_.left, graph_.bottom}, {graph_.right, graph_.top}};
    Table& table = TableOf(channel);
    for (int32_t i = 0; i < 256; ++i)
        table[static_cast<std::size_t>(i)] = i;
}

// y grows downward, so the top edge is level 255 and the bottom edge 0; points outside the graph
// are clamped. The fraction is dropped before the subtraction: with top 0, bottom 100 and y 25,
// 63.75 becomes 63 and the level is 192.
int32_t ClutTables::LevelOfY(double y) const
{
    const double height = graph_.bottom - graph_.top;
    // A graph without height has no scale: every point counts as the top edge.
    const double scaled = height > 0 ? 255.0 * (y - graph_.top) / height : 0.0;
    return 255 - static_cast<int32_t>(std::clamp(scaled, 0.0, 255.0));
}

void ClutTables::RebuildTable(int channel)
{
    const Curve& curve = CurveOf(channel);
    Table& table = TableOf(channel);
    // 256 entries span the width in 255 steps, so a graph 510 wide is sampled every 2 units.
    const double step = (graph_.right - graph_.left) / 255.0;
    // Runs on across the segments, so each one continues where the last stopped filling. Entries
    // that no sample reaches keep their earlier values.
    std::size_t entry = 0;
    for (std::size_t k = 0; k + 1 < curve.size() && entry < table.size(); ++k) {
        const plat::Point a = curve[k];
        const plat::Point b = curve[k + 1];
        double slope = 0.0;
        double intercept = 0.0;
        const int kind = LineEquation(a.x, a.y, b.x, b.y, slope, intercept);
        // With no width to step over, the segment gets the one sample at its x.
        const double advance = step > 0 ? step : 1.0;
        // Each segment starts sampling at its own first point, not on a grid shared by the whole
        // curve. The bound on entry keeps surplus samples from running past the table.
        for (double x = a.x; entry < table.size() && x <= b.x; x += advance, ++entry) {
            switch (kind) {
            case 1:
                table[entry] = LevelOfY(slope * x + intercept);
                break;
            case 2:
            case 3:
                // A vertical step takes the level of its first point; the next segment's first
                // sample gives the other.
                table[entry] = LevelOfY(a.y);
                break;
            default:
                // Two points at one place: the entry keeps its value.
                break;
            }
        }
    }
}

int ClutTables::ApplyTables(imaging::Bitmap& bitmap) const
{
    imaging::Bitmap planes[4];
    if (const int result = imaging::SeparatePlanes(bitmap, planes, 1); result != imaging::status::Success)
        return result;
    // Plane order of the separation: cyan, magenta, yellow, black, as the tables are kept.
    for (std::size_t i = 0; i < 4; ++i) {
        // The tables hold 32-bit values, so they are clamped before being narrowed; otherwise 256
        // would wrap to 0.
        uint8_t levels[256];
        for (std::size_t v = 0; v < 256; ++v)
            levels[v] = static_cast<uint8_t>(std::clamp(tables_[i][v], 0, 255));
        if (const int result = imaging::RemapLevels(planes[i], levels, imaging::channel::All);
            result != imaging::status::Success)
            return result;
    }
    // The merge makes a fresh picture; the area the picture is painted through stays the same.
    std::unique_ptr<plat::gdi::Region> region = std::move(bitmap.region);
    // The result is looked at only after the region is back, so a failed merge does not lose it. A
    // region set by the merge itself is kept.
    const int result = imaging::MergePlanes(planes, 1, bitmap);
    if (!bitmap.region)
        bitmap.region = std::move(region);
    return result;
}

int ClutTables::ApplyToBitmap(imaging::Bitmap& bitmap) const
{
    // A bitmap without pixels counts as success and is left alone.
    if (!imaging::IsAllocated(bitmap))
        return imaging::status::Success;
    return ApplyTables(bitmap);
}

// All four tables come first, one byte per entry, then each curve as a count and its points. Read
// must follow the same order.
void ClutTables::Write(plat::Archive& archive) const
{
    for (int channel : FileOrder)
        for (int32_t value : TableOf(channel))
            archive.WriteByte(static_cast<uint8_t>(std::clamp(value, 0, 255)));
    for (int channel : FileOrder) {
        const Curve& curve = CurveOf(channel);
        archive.WriteCount(static_cast<uint32_t>(curve.size()));
        for (const plat::Point& point : curve)
            archive << point.x << point.y;
    }
}

void ClutTables::Read(plat::Archive& archive)
{
    // Everything is read into locals and taken over at the end, so damaged data that throws midway
    // leaves the present tables and curves untouched.
    std::array<Table, 4> tables{};
    std::array<Curve, 4> curves;
    for (int channel : FileOrder) {
        uint8_t bytes[256];
        archive.ReadBytes(bytes, sizeof bytes);
        Table& table = tables[IndexOf(channel)];
        std::copy(std::begin(bytes), std::end(bytes), table.begin());
    }
    for (int channel : FileOrder) {
        const uint32_t count = archive.ReadCountChecked(PointBytes);
        // A curve needs two points to have a segment; with fewer, RebuildTable would fill nothing.
        if (count < 2)
            throw plat::ArchiveException(plat::ArchiveException::Cause::Damaged,
                                         "look-up curve of fewer than two points");
        Curve& curve = curves[IndexOf(channel)];
        curve.resize(count);
        for (plat::Point& point : curve)
            archive >> point.x >> point.y;
        // Equal x is allowed, as a vertical step. A segment running backwards would get no samples
        // in RebuildTable.
        for (std::size_t i = 1; i < curve.size(); ++i)
            if (curve[i].x < curve[i - 1].x)
                throw plat::ArchiveException(plat::ArchiveException::Cause::Damaged,
                                             "look-up curve going backwards");
    }
    tables_ = tables;
    curves_ = std::move(curves);
}

void ClutTables::Serialize(plat::Archive& archive)
{
    if (archive.IsStoring())
        Write(archive);
    else
        Read(archive);
}
