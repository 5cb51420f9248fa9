// The engraving fill: boundary contours at a distance from the selected shapes, and the area
// between them cleared by hatch lines (separate, or linked back and forth into tool paths) or
// by concentric rings; the plain hatch inside the shapes themselves; and the router's tangent
// lead-in on each selected path (EPath::AddTangentLeadIn).

#include "document/DocCommandStrings.h"
#include "document/SDoc.h"

#include "EngraveFill.h"
#include "PathCommandStrings.h"
#include "RectGrid.h"
#include "elements/CommandProgress.h"
#include "elements/ECircle.h"
#include "elements/EEllipse.h"
#include "elements/EEllipseShape.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "elements/PathList.h"
#include "elements/ViewMapping.h"
#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "geometry/Rects.h"
#include "pathops/ContourLimit.h"
#include "pathops/KnownContours.h"
#include "pathops/PolygonCrossings.h"
#include "pathops/SpreadWork.h"
#include "platform/gdi/DC.h"
#include "platform/settings/Profile.h"
#include "platform/system/Processors.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t IDS_UNDO_ENGRAVE = 2631; // "&Annule   Gravure\tCtrl+Z"

constexpr plat::gdi::Color ContourColour = 0xFF0000;
constexpr plat::gdi::Color InsideHatchColour = 0x800000;
constexpr plat::gdi::Color OutsideHatchColour = 0x8000;
// Flattened shapes lose the points nearer than this to the point before them.
constexpr int32_t ShapeThinning = 25;
// "Line" hatches shorter than this in x are not worth a plunge.
constexpr int32_t ShortestLine = 10;
// A link may come no nearer than this to a shape's edge.
constexpr double LinkClearance = 5.0;

// The elements the engraving reads and never changes (their selection aside).
bool IsPathElement(SElem& element)
{
    return element.IsPath() && dynamic_cast<EPath*>(&element) != nullptr;
}

// The selected live elements of the page that may hold a point: the paths, circles and ellipses
// by a grid of their rectangles (a point outside an element's rectangle is not inside it), every
// other element always.
class HolderIndex {
public:
    explicit HolderIndex(SDoc::ElementList& list)
    {
        for (auto& owned : list) {
            SElem* element = owned.get();
            if (element->m_deleted || !element->IsSelected())
                continue;
            if (element->IsPath() || element->IsCircle() || element->IsEllipse()) {
                IRect r = Inflated(Normalized(element->GetBoundRect(false)), 1);
                if (element->IsCircle()) {
                    // A circle holds what lies nearer its centre than half its height, which
                    // may reach past a narrower rectangle.
                    const int64_t half = (std::max<int64_t>(int64_t{r.right} - r.left, int64_t{r.bottom} - r.top) + 1) / 2 + 1;
                    const int64_t cx = (int64_t{r.left} + r.right) / 2, cy = (int64_t{r.top} + r.bottom) / 2;
                    r = {static_cast<int32_t>(cx - half), static_cast<int32_t>(cy - half), static_cast<int32_t>(cx + half),
                         static_cast<int32_t>(cy + half)};
                }
                boxed_.push_back({element, r});
            } else {
                always_.push_back(element);
            }
        }
        std::vector<std::optional<IRect>> rects;
        rects.reserve(boxed_.size());
        for (const auto& boxed : boxed_)
            rects.push_back(boxed.second);
        grid_.emplace(rects);
        // A plain path, circle or ellipse answers whether it holds a point from its own points
        // or rectangle alone, reading nothing it would change.
        const auto plain = [](const SElem& element) {
            const std::type_info& type = typeid(element);
            return type == typeid(EPath) || type == typeid(ECircle) || type == typeid(EEllipse);
        };
        readOnly_ = always_.empty() &&
                    std::all_of(boxed_.begin(), boxed_.end(), [&](const auto& boxed) { return plain(*boxed.first); });
    }

    // Whether HoldersOf may be asked from several threads at once: every element held is a plain
    // path, circle or ellipse.
    bool ReadOnly() const { return readOnly_; }

    // How many elements but `element` hold its start point (as SElem::IsStartPointInside says).
    int32_t HoldersOf(SElem& element, IPoint start) const
    {
        int32_t count = 0;
        for (SElem* other : always_)
            if (other != &element && element.IsStartPointInside(other))
                ++count;
        // Each thread finds the rectangles near the point in a list of its own.
        thread_local std::vector<std::size_t> near;
        grid_->Near(IRect{start.x, start.y, start.x, start.y}, 0, boxed_.size(), near);
        for (const std::size_t i : near) {
            const auto& [other, r] = boxed_[i];
            if (other != &element && IsPointInRectInclusive(start.x, start.y, r.left, r.top, r.right, r.bottom) &&
                element.IsStartPointInside(other))
                ++count;
        }
        return count;
    }

private:
    std::vector<std::pair<SElem*, IRect>> boxed_;
    std::vector<SElem*> always_;
    std::optional<pathops::RectGrid> grid_;
    bool readOnly_ = false;
};

// The point SElem::IsStartPointInside tests: a path's first point, a circle's or ellipse's first
// handle; nothing for another element.
std::optional<IPoint> StartPointOf(SElem& element)
{
    if (element.IsPath()) {
        auto* path = dynamic_cast<EPath*>(&element);
        if (path && !path->m_points.empty())
            return path->m_points.front();
        return std::nullopt;
    }
    if (element.IsCircle() || element.IsEllipse())
        if (auto* shape = dynamic_cast<EEllipseShape*>(&element))
            return shape->m_start;
    return std::nullopt;
}

void SetPolylineKinds(EPath& path)
{
    path.m_kinds.assign(path.m_points.size(), PathLineTo);
    if (!path.m_kinds.empty())
        path.m_kinds[0] = PathMoveTo;
}

// A polyline copy of the path: the rings of a curved letter built on its curves themselves run
// into its counter, those built on the polyline keep clear of it.
std::unique_ptr<EPath> FlatCopy(EPath& path)
{
    std::unique_ptr<EPath> flat = path.CreatePathCopy(0, 100);
    if (flat)
        flat->Recalc(0);
    return flat;
}

// Copies come unselected: the fill's new elements stay selected where they are added.
std::unique_ptr<SElem> SelectedCopy(EPath& path)
{
    std::unique_ptr<SElem> copy = path.Clone();
    copy->Select(true);
    return copy;
}

void SetDepth(SElem& element, double depth, int32_t passes)
{
    EngraveDepth record = element.GetEngraveDepth();
    record.depth = depth;
    record.passes = passes;
    element.SetEngraveDepth(record);
}

// The closed outlines of one element as polylines: a path, a circle or an ellipse, or a group's
// member paths.
void ElementOutlines(SElem& element, PathList& outlines)
{
    if (element.IsPicture()) {
        auto* group = dynamic_cast<EPicture*>(&element);
        if (!group)
            return;
        SElem::ElemList members;
        group->CollectOutputPaths(members);
        for (auto& member : members)
            if (auto* path = dynamic_cast<EPath*>(member.get()))
                if (std::unique_ptr<EPath> flat = FlatCopy(*path))
                    outlines.push_back(std::move(flat));
        SDoc::FreeList(members);
        return;
    }
    if (element.IsCircle() || element.IsEllipse()) {
        if (std::unique_ptr<EPath> flat = element.CreatePathCopy(0, 100))
            outlines.push_back(std::move(flat));
        return;
    }
    if (auto* path = dynamic_cast<EPath*>(&element); path && element.IsPath())
        if (std::unique_ptr<EPath> flat = FlatCopy(*path))
            outlines.push_back(std::move(flat));
}

// The points of a scan line run from left to right (a crossing may sort a unit past the end of
// its piece of the line): the pieces wholly left or right of a polygon, by more than this, have
// no crossing with it.
constexpr int32_t ScanMargin = 4;

// The paths a scan line's crossing is worked in, kept from one crossing to the next: only their
// points are read, and each crossing sets them anew.
struct CrossingScratch {
    EPath run, split;
};

// The scan line with its crossings of the polygon (from `left` to `right` in x) inserted, as
// EPath::CopyWithPolygonCrossings gives them: only the run of the
// line's pieces that reaches into the polygon's width is crossed, the pieces either side are
// kept as they are.
void AddPolygonCrossings(EPath& line, pathops::CrossingPolygon& polygon, double left, double right,
                         std::vector<int32_t>& crossings, CrossingScratch& scratch)
{
    PointList& points = line.m_points;
    if (points.size() < 2)
        return;
    const double from = std::floor(left) - ScanMargin, to = std::ceil(right) + ScanMargin;
    std::size_t first = static_cast<std::size_t>(
        std::lower_bound(points.begin(), points.end(), from, [](IPoint p, double x) { return p.x < x; }) -
        points.begin());
    while (first > 0 && (first >= points.size() || points[first].x >= from))
        --first;
    std::size_t last = static_cast<std::size_t>(
        std::upper_bound(points.begin(), points.end(), to, [](double x, IPoint p) { return x < p.x; }) -
        points.begin());
    if (last >= points.size())
        last = points.size() - 1;
    while (last + 1 < points.size() && points[last].x <= to)
        ++last;
    if (first >= last)
        return;
    EPath& run = scratch.run;
    EPath& split = scratch.split;
    run.m_points.assign(points.begin() + static_cast<std::ptrdiff_t>(first),
                        points.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    // The copy appends to the points it is given.
    split.m_points.clear();
    polygon.CopyPointsWithCrossings(run, split, crossings);
    if (split.m_points.size() < 2)
        return;
    // The crossed run takes the place of the run: the points after it move once, by the
    // difference of their lengths.
    const std::size_t runCount = last + 1 - first, splitCount = split.m_points.size();
    if (splitCount > runCount)
        points.insert(points.begin() + static_cast<std::ptrdiff_t>(last) + 1, splitCount - runCount, IPoint{});
    else if (splitCount < runCount)
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(first + splitCount),
                     points.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    std::copy(split.m_points.begin(), split.m_points.end(), points.begin() + static_cast<std::ptrdiff_t>(first));
}

// The rectangles of the link and of a shape meet, edges included: a vertical link has no
// width but can still pass through a shape.
bool BoxesTouch(const IRect& a, const IRect& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// The shapes a link between hatch lines must keep clear of, filed by the cells of a grid over
// their rectangles: a link asks only the shapes of the few cells about it whose rectangle meets
// its own, and of those only the edges in boxes near it.
class LinkObstacles {
public:
    explicit LinkObstacles(const PathList& shapes) : shapes_(shapes)
    {
        spans_.reserve(shapes.size());
        bounds_.reserve(shapes.size());
        blocksOf_.reserve(shapes.size() + 1);
        groupsOf_.reserve(shapes.size() + 1);
        std::size_t blockCount = 0, groupCount = 0;
        for (const auto& shape : shapes) {
            spans_.push_back({shape->m_points.data(), shape->m_points.size()});
            bounds_.push_back(Normalized(shape->GetBoundRect(false)));
            blocksOf_.push_back(blockCount);
            groupsOf_.push_back(groupCount);
            const std::size_t edges = shape->m_points.empty() ? 0 : shape->m_points.size() - 1;
            const std::size_t blocks = (edges + BlockEdges - 1) / BlockEdges;
            blockCount += blocks;
            groupCount += (blocks + GroupBlocks - 1) / GroupBlocks;
        }
        blocksOf_.push_back(blockCount);
        groupsOf_.push_back(groupCount);
        blocks_.resize(blockCount);
        groups_.resize(groupCount);
        // The boxes of the shapes' blocks and groups, shape by shape side by side on the
        // processors.
        constexpr std::size_t ShapesInJob = 256;
        pathops::RunSpread((shapes.size() + ShapesInJob - 1) / ShapesInJob, [&](std::size_t job,
                                                                                const pathops::StopAsked&) {
            for (std::size_t i = job * ShapesInJob; i < std::min(shapes.size(), (job + 1) * ShapesInJob); ++i)
                MakeBoxes(i);
            return true;
        });
        FileShapes();
    }

    // Whether the link keeps LinkClearance from every edge of the shapes whose rectangle its
    // own meets. An edge farther than twice the spacing counts as twice the spacing less 10
    // units away (below the clearance for a spacing under 7.5 units).
    bool Clear(const CSegment& link, double spacing)
    {
        const IRect r = NormalizedRect(link.fromX, link.fromY, link.toX, link.toY);
        const double j = 2.0 * spacing;
        if (j - 10.0 < LinkClearance)
            return ClearEdgeByEdge(link, r, j);
        const double lx0 = link.fromX, ly0 = link.fromY, lx1 = link.toX, ly1 = link.toY;
        const double ux = lx1 - lx0, uy = ly1 - ly0, linkLength = std::sqrt(ux * ux + uy * uy);
        const double sideReach = SideGap * linkLength;
        // A box apart from the link's (Apart) lies wholly outside this window, and so, for a
        // spacing of 7.5 units or more, does the box of an edge beyond twice the spacing, which
        // then never refuses the link.
        const Window window{int64_t{r.left} - BoxGap, int64_t{r.top} - BoxGap, int64_t{r.right} + BoxGap,
                            int64_t{r.bottom} + BoxGap};
        return EveryShapeMeeting(r, [&](std::size_t i) {
            const IPoint* const p = spans_[i].points;
            const std::size_t lastEdge = spans_[i].count - 1;
            const std::size_t firstBlock = blocksOf_[i];
            for (std::size_t g = groupsOf_[i]; g < groupsOf_[i + 1]; ++g) {
                if (window.Misses(groups_[g]))
                    continue;
                const std::size_t groupFirst = firstBlock + (g - groupsOf_[i]) * GroupBlocks;
                for (std::size_t b = groupFirst; b < std::min(groupFirst + GroupBlocks, blocksOf_[i + 1]);
                     ++b) {
                    if (window.Misses(blocks_[b]))
                        continue;
                    const std::size_t first = (b - firstBlock) * BlockEdges;
                    for (std::size_t k = first; k < std::min(first + BlockEdges, lastEdge); ++k) {
                        const double ex0 = p[k].x, ey0 = p[k].y, ex1 = p[k + 1].x, ey1 = p[k + 1].y;
                        if (Apart(ex0, ey0, ex1, ey1, lx0, ly0, lx1, ly1))
                            continue;
                        if (linkLength >= 1.0) {
                            // The heights of the edge's ends over the link's line, times its length.
                            const double h0 = ux * (ey0 - ly0) - uy * (ex0 - lx0);
                            const double h1 = ux * (ey1 - ly1) - uy * (ex1 - lx1);
                            if ((h0 > sideReach && h1 > sideReach) || (h0 < -sideReach && h1 < -sideReach))
                                continue;
                        }
                        if (SegmentDistance(lx0, ly0, lx1, ly1, ex0, ey0, ex1, ey1) < LinkClearance)
                            return false;
                    }
                }
            }
            return true;
        });
    }

private:
    // The edges of each shape in blocks of consecutive ones, and the blocks in groups of
    // consecutive ones, with the box of each block and group.
    static constexpr std::size_t BlockEdges = 8;
    static constexpr std::size_t GroupBlocks = 8;
    struct Box {
        int32_t left, top, right, bottom;
    };
    // The gap of Apart (a unit beyond the clearance), for the boxes in whole units.
    static constexpr int64_t BoxGap = static_cast<int64_t>(LinkClearance) + 1;
    // An edge whose ends both lie farther than this on one side of the link's line measures
    // farther than the clearance, as SegmentDistance measures: its distances from a point to a
    // segment take the foot on the line up to 5 units past the segment's end (the tolerance of
    // IsPointOnSegmentD), which brings a link's end at most that much nearer to the edge; one
    // unit more covers the roundings.
    static constexpr double SideGap = LinkClearance + 5.0 + 1.0;
    // A shape whose rectangle covers more cells than this is asked by every link.
    static constexpr int64_t WideCells = 16;

    // The link's box widened by BoxGap, in 64 bits: a box wholly outside it lies apart.
    struct Window {
        int64_t left, top, right, bottom;
        bool Misses(const Box& b) const
        {
            return b.left > right || b.right < left || b.top > bottom || b.bottom < top;
        }
    };

    void MakeBoxes(std::size_t i)
    {
        const PointList& p = shapes_[i]->m_points;
        std::size_t b = blocksOf_[i];
        for (std::size_t first = 0; first + 1 < p.size(); first += BlockEdges, ++b) {
            Box block{p[first].x, p[first].y, p[first].x, p[first].y};
            for (std::size_t k = first + 1; k <= std::min(first + BlockEdges, p.size() - 1); ++k) {
                block.left = std::min(block.left, p[k].x);
                block.top = std::min(block.top, p[k].y);
                block.right = std::max(block.right, p[k].x);
                block.bottom = std::max(block.bottom, p[k].y);
            }
            blocks_[b] = block;
        }
        for (std::size_t g = groupsOf_[i]; g < groupsOf_[i + 1]; ++g) {
            const std::size_t from = blocksOf_[i] + (g - groupsOf_[i]) * GroupBlocks;
            Box group = blocks_[from];
            for (std::size_t k = from + 1; k < std::min(from + GroupBlocks, blocksOf_[i + 1]); ++k) {
                group.left = std::min(group.left, blocks_[k].left);
                group.top = std::min(group.top, blocks_[k].top);
                group.right = std::max(group.right, blocks_[k].right);
                group.bottom = std::max(group.bottom, blocks_[k].bottom);
            }
            groups_[g] = group;
        }
    }

    int64_t ColumnOf(int64_t x) const { return x <= originX_ ? 0 : (x - originX_) / cell_; }
    int64_t RowOf(int64_t y) const { return y <= originY_ ? 0 : (y - originY_) / cell_; }
    bool Wide(const IRect& b) const
    {
        return (ColumnOf(b.right) - ColumnOf(b.left) + 1) * (RowOf(b.bottom) - RowOf(b.top) + 1) > WideCells;
    }

    // The shapes filed by the cells of a grid over their rectangles, as wide as a rectangle on
    // average: the shapes of each cell side by side, in their order, the cells row by row; the
    // shapes over many cells apart.
    void FileShapes()
    {
        if (bounds_.empty())
            return;
        int64_t left = bounds_[0].left, top = bounds_[0].top, right = bounds_[0].right,
                bottom = bounds_[0].bottom, widths = 0;
        for (const IRect& b : bounds_) {
            left = std::min<int64_t>(left, b.left);
            top = std::min<int64_t>(top, b.top);
            right = std::max<int64_t>(right, b.right);
            bottom = std::max<int64_t>(bottom, b.bottom);
            widths += std::max<int64_t>(int64_t{b.right} - b.left, int64_t{b.bottom} - b.top);
        }
        originX_ = left;
        originY_ = top;
        cell_ = std::max<int64_t>(1, widths / static_cast<int64_t>(bounds_.size()));
        const int64_t mostCells = 4 * static_cast<int64_t>(bounds_.size()) + 1024;
        for (;;) {
            columns_ = (right - left) / cell_ + 1;
            rows_ = (bottom - top) / cell_ + 1;
            if (columns_ <= mostCells && rows_ <= mostCells && columns_ * rows_ <= mostCells)
                break;
            cell_ *= 2;
        }
        cellStart_.assign(static_cast<std::size_t>(columns_ * rows_) + 1, 0);
        const auto eachCell = [&](const IRect& b, auto&& onCell) {
            for (int64_t row = RowOf(b.top); row <= RowOf(b.bottom); ++row)
                for (int64_t column = ColumnOf(b.left); column <= ColumnOf(b.right); ++column)
                    onCell(static_cast<std::size_t>(row * columns_ + column));
        };
        for (std::size_t i = 0; i < bounds_.size(); ++i) {
            if (Wide(bounds_[i]))
                wide_.push_back(static_cast<uint32_t>(i));
            else
                eachCell(bounds_[i], [&](std::size_t cell) { ++cellStart_[cell + 1]; });
        }
        for (std::size_t cell = 1; cell < cellStart_.size(); ++cell)
            cellStart_[cell] += cellStart_[cell - 1];
        filed_.resize(cellStart_.back());
        std::vector<uint32_t> next(cellStart_.begin(), cellStart_.end() - 1);
        for (std::size_t i = 0; i < bounds_.size(); ++i)
            if (!Wide(bounds_[i]))
                eachCell(bounds_[i],
                         [&](std::size_t cell) { filed_[next[cell]++] = static_cast<uint32_t>(i); });
    }

    // Whether `clear` holds for every shape whose rectangle meets r, each asked once (in no
    // particular order): false as soon as one answers false.
    template <typename Clear> bool EveryShapeMeeting(const IRect& r, Clear&& clear) const
    {
        for (const uint32_t i : wide_)
            if (BoxesTouch(bounds_[i], r) && !clear(i))
                return false;
        if (columns_ == 0 || int64_t{r.right} < originX_ || int64_t{r.bottom} < originY_)
            return true;
        const int64_t firstColumn = ColumnOf(r.left), firstRow = RowOf(r.top);
        if (firstColumn >= columns_ || firstRow >= rows_)
            return true;
        const int64_t lastColumn = std::min(columns_ - 1, ColumnOf(r.right));
        const int64_t lastRow = std::min(rows_ - 1, RowOf(r.bottom));
        for (int64_t row = firstRow; row <= lastRow; ++row)
            for (int64_t column = firstColumn; column <= lastColumn; ++column) {
                const std::size_t cell = static_cast<std::size_t>(row * columns_ + column);
                for (uint32_t e = cellStart_[cell]; e < cellStart_[cell + 1]; ++e) {
                    const uint32_t i = filed_[e];
                    const IRect& b = bounds_[i];
                    if (!BoxesTouch(b, r))
                        continue;
                    // A shape over several cells of r is asked in the first of them.
                    if (std::max(firstColumn, ColumnOf(b.left)) != column ||
                        std::max(firstRow, RowOf(b.top)) != row)
                        continue;
                    if (!clear(i))
                        return false;
                }
            }
        return true;
    }

    // The check edge by edge, for a spacing under 7.5 units, where an edge beyond twice the
    // spacing keeps the link from being made.
    bool ClearEdgeByEdge(const CSegment& link, const IRect& r, double j) const
    {
        const double lx0 = link.fromX, ly0 = link.fromY, lx1 = link.toX, ly1 = link.toY;
        return EveryShapeMeeting(r, [&](std::size_t i) {
            const PointList& p = shapes_[i]->m_points;
            for (std::size_t k = 0; k + 1 < p.size(); ++k) {
                const double ex0 = p[k].x, ey0 = p[k].y, ex1 = p[k + 1].x, ey1 = p[k + 1].y;
                const bool beyond = (std::min(ex0, ex1) > std::max(lx0, lx1) + j) ||
                                    (std::min(ey0, ey1) > std::max(ly0, ly1) + j) ||
                                    (std::max(ex0, ex1) + j < std::min(lx0, lx1)) ||
                                    (std::max(ey0, ey1) + j < std::min(ly0, ly1));
                if (!beyond && Apart(ex0, ey0, ex1, ey1, lx0, ly0, lx1, ly1))
                    continue;
                const double d = beyond ? j - 10.0 : SegmentDistance(lx0, ly0, lx1, ly1, ex0, ey0, ex1, ey1);
                if (d < LinkClearance)
                    return false;
            }
            return true;
        });
    }

    // Whether the boxes of the edge and the link lie more than a unit beyond the clearance
    // apart: the two are then farther apart than the clearance, however the distance rounds.
    static bool Apart(double ex0, double ey0, double ex1, double ey1, double lx0, double ly0, double lx1, double ly1)
    {
        constexpr double Gap = LinkClearance + 1.0;
        return std::min(ex0, ex1) - std::max(lx0, lx1) > Gap || std::min(lx0, lx1) - std::max(ex0, ex1) > Gap ||
               std::min(ey0, ey1) - std::max(ly0, ly1) > Gap || std::min(ly0, ly1) - std::max(ey0, ey1) > Gap;
    }

    const PathList& shapes_;
    // The points of each shape, reached without its path.
    struct PointSpan {
        const IPoint* points;
        std::size_t count;
    };
    std::vector<PointSpan> spans_;
    std::vector<IRect> bounds_;
    std::vector<Box> blocks_;
    std::vector<Box> groups_;
    // The first block and group of each shape in blocks_ and groups_, and the counts of them all
    // last.
    std::vector<std::size_t> blocksOf_;
    std::vector<std::size_t> groupsOf_;
    // The grid: the shapes of cell c are filed_ from cellStart_[c] to before cellStart_[c + 1];
    // those over many cells are wide_.
    std::vector<uint32_t> filed_;
    std::vector<uint32_t> cellStart_;
    std::vector<uint32_t> wide_;
    int64_t originX_ = 0, originY_ = 0, cell_ = 1, columns_ = 0, rows_ = 0;
};

// Places in a list that are taken away one by one, found from any place on (`Next`) or back
// (`Previous`) in about constant time: each place points on to a later one (back to an earlier
// one) that was still there when it was taken, and the walk shortens the pointers it follows.
class Remaining {
public:
    explicit Remaining(std::size_t count) : on_(count + 1), back_(count + 1)
    {
        for (std::size_t k = 0; k <= count; ++k)
            on_[k] = back_[k] = static_cast<uint32_t>(k);
    }
    // The first place at or after k still there (the count when none).
    std::size_t Next(std::size_t k) { return Find(on_, k); }
    // The last place at or before k still there, plus one (0 when none).
    std::size_t PreviousPlusOne(std::size_t k) { return Find(back_, k + 1); }
    void Take(std::size_t k)
    {
        on_[k] = static_cast<uint32_t>(k + 1);
        back_[k + 1] = static_cast<uint32_t>(k);
    }

private:
    static std::size_t Find(std::vector<uint32_t>& up, std::size_t k)
    {
        while (up[k] != k) {
            up[k] = up[up[k]];
            k = up[k];
        }
        return k;
    }
    std::vector<uint32_t> on_;
    std::vector<uint32_t> back_;
};

// The hatch segments still to be linked, in their order: a segment taken by a finished tool path
// is gone. When the segments come in scan-line order (their first points' heights never going
// down, each segment level) the nearest end on a scan line is found from its segments' ends
// sorted by x; otherwise the line's segments are each asked.
class HatchSegmentsLeft {
public:
    explicit HatchSegmentsLeft(const std::vector<CSegment>& table)
        : table_(table), left_(table.size()), count_(table.size())
    {
        bool byLines = true;
        for (std::size_t k = 0; k < table.size() && byLines; ++k)
            byLines = table[k].fromY == table[k].toY && (k == 0 || table[k - 1].fromY <= table[k].fromY);
        if (!byLines)
            return;
        // Each scan line: its segments' places, and their ends sorted by x.
        lineEnd_.resize(table.size());
        endPlace_.resize(table.size());
        ends_.reserve(2 * table.size());
        lineOf_.reserve(table.size());
        for (std::size_t first = 0; first < table.size();) {
            std::size_t last = first;
            while (last < table.size() && table[last].fromY == table[first].fromY)
                ++last;
            const std::size_t from = ends_.size();
            for (std::size_t k = first; k < last; ++k) {
                lineEnd_[k] = last;
                ends_.push_back({table[k].fromX, static_cast<uint32_t>(k), false});
                ends_.push_back({table[k].toX, static_cast<uint32_t>(k), true});
            }
            // The hatch gives a line's segments from left to right, each from left to right: their
            // ends come sorted, and where no two are at the same x there is one order to sort to.
            const auto before = [](const LineEnd& a, const LineEnd& b) { return a.x < b.x; };
            const auto lineEnds = ends_.begin() + static_cast<std::ptrdiff_t>(from);
            if (std::adjacent_find(lineEnds, ends_.end(), [](const LineEnd& a, const LineEnd& b) {
                    return a.x >= b.x;
                }) != ends_.end())
                std::sort(lineEnds, ends_.end(), before);
            for (std::size_t e = from; e < ends_.size(); ++e)
                endPlace_[ends_[e].segment][ends_[e].second ? 1 : 0] = static_cast<uint32_t>(e);
            lines_.push_back({from, ends_.size()});
            lineOf_.insert(lineOf_.end(), last - first, static_cast<uint32_t>(lines_.size() - 1));
            first = last;
        }
        endsLeft_.emplace(ends_.size());
    }

    std::size_t Count() const { return count_; }
    std::size_t Size() const { return table_.size(); }
    // The first segment left at or after place k.
    std::size_t Next(std::size_t k) { return left_.Next(k); }
    void Take(std::size_t k)
    {
        left_.Take(k);
        --count_;
        if (endsLeft_)
            for (const uint32_t e : endPlace_[k])
                endsLeft_->Take(e);
    }

    // The first segment left after those at the height of the segment at place i: the place
    // past its scan line when the segments come in scan-line order, else i itself.
    std::size_t PastLine(std::size_t i) { return endsLeft_ ? Next(lineEnd_[i]) : i; }

    // The segment left at place i, and those left after it at its height: i moves past them;
    // the end of one of them nearest to `end` is the candidate (of ends as near, the earlier
    // segment's, a segment's first end before its second).
    void Nearest(std::size_t& i, IPoint end, std::size_t& candidate, bool& reversed)
    {
        const int32_t y = table_[i].fromY;
        candidate = i;
        reversed = false;
        double best = PointDistance(end.x, end.y, table_[i].fromX, table_[i].fromY);
        if (!endsLeft_) {
            for (; i < Size() && table_[i].fromY == y; i = Next(i + 1)) {
                const CSegment& s = table_[i];
                const double dFrom = PointDistance(end.x, end.y, s.fromX, s.fromY);
                if (dFrom < best) {
                    best = dFrom;
                    candidate = i;
                    reversed = false;
                }
                const double dTo = PointDistance(end.x, end.y, s.toX, s.toY);
                if (dTo < best) {
                    best = dTo;
                    candidate = i;
                    reversed = true;
                }
            }
            return;
        }
        // On a level line the distance grows with the distance in x: the ends nearest in x on
        // either side, and those a little farther (more than a rounding of the distance could
        // hide), hold the nearest.
        // Named apart rather than bound as a pair: the lambdas below capture them.
        const std::size_t from = lines_[lineOf_[i]].first, past = lines_[lineOf_[i]].second;
        const auto at = static_cast<std::size_t>(
            std::lower_bound(ends_.begin() + static_cast<std::ptrdiff_t>(from),
                             ends_.begin() + static_cast<std::ptrdiff_t>(past), end.x,
                             [](const LineEnd& e, int32_t x) { return e.x < x; }) -
            ends_.begin());
        const auto gap = [&](std::size_t e) { return std::abs(int64_t{ends_[e].x} - end.x); };
        const auto rightOf = [&](std::size_t e) {
            const std::size_t k = endsLeft_->Next(e);
            return k < past ? k : past;
        };
        const auto leftOf = [&](std::size_t e) {
            // The last end left before place e, or none (past).
            const std::size_t k = endsLeft_->PreviousPlusOne(e - 1);
            return k > from ? k - 1 : past;
        };
        const std::size_t right = rightOf(at), left = at > from ? leftOf(at) : past;
        int64_t nearest = std::numeric_limits<int64_t>::max();
        if (right < past)
            nearest = gap(right);
        if (left < past)
            nearest = std::min(nearest, gap(left));
        const auto consider = [&](std::size_t e) {
            const LineEnd& found = ends_[e];
            const CSegment& s = table_[found.segment];
            const double d = found.second ? PointDistance(end.x, end.y, s.toX, s.toY)
                                          : PointDistance(end.x, end.y, s.fromX, s.fromY);
            if (d < best || (d == best && (found.segment < candidate ||
                                           (found.segment == candidate && !found.second && reversed)))) {
                best = d;
                candidate = found.segment;
                reversed = found.second;
            }
        };
        const int64_t reach = nearest == std::numeric_limits<int64_t>::max()
                                  ? nearest
                                  : nearest + 2 + (nearest + std::abs(int64_t{end.y} - y)) / 1000000;
        for (std::size_t e = right; e < past && gap(e) <= reach; e = rightOf(e + 1))
            consider(e);
        for (std::size_t e = left; e < past && gap(e) <= reach; e = e > from ? leftOf(e) : past)
            consider(e);
        i = Next(lineEnd_[i]);
    }

private:
    struct LineEnd {
        int32_t x;
        uint32_t segment;
        bool second;
    };
    const std::vector<CSegment>& table_;
    Remaining left_;
    std::size_t count_;
    std::vector<LineEnd> ends_;
    std::vector<std::array<uint32_t, 2>> endPlace_;
    std::vector<std::pair<std::size_t, std::size_t>> lines_;
    std::vector<uint32_t> lineOf_;
    std::vector<std::size_t> lineEnd_;
    std::optional<Remaining> endsLeft_;
};

// The clockwise contours of the fill by a grid of their rectangles, for the merge of each
// counterclockwise contour with those it meets: a contour asks only the contours whose
// rectangle shares a cell with its own (outlines whose rectangles are apart do not meet), and
// those over many cells, in their order; the contours a merge took are gone for the later ones.
class ClockwiseContours {
public:
    explicit ClockwiseContours(std::vector<std::unique_ptr<EPath>>& clockwise)
        : clockwise_(clockwise), taken_(clockwise.size(), false), grid_(RectsOf(clockwise))
    {
    }

    // The contour less every clockwise contour from `from` on that it meets, each taken from the
    // list as it is subtracted; the pieces it leaves go on to the contours after the one taken.
    void Merge(std::unique_ptr<EPath> contour, std::vector<std::unique_ptr<EPath>>& results, std::size_t from)
    {
        if (!contour)
            return;
        const std::size_t a = FirstMeeting(*contour, from);
        if (a == clockwise_.size()) {
            results.push_back(std::move(contour));
            return;
        }
        std::unique_ptr<EPath> rest = contour->SubtractPath(*clockwise_[a]);
        taken_[a] = true;
        if (!rest)
            return;
        std::vector<std::unique_ptr<EPath>> pieces;
        if (rest->m_booleanMark >= 2)
            rest->SplitIntoSubpaths(pieces);
        else
            pieces.push_back(std::move(rest));
        for (auto& piece : pieces) {
            piece->CopyAttributesFrom(*contour);
            Merge(std::move(piece), results, a + 1);
        }
    }

    // The list keeps the contours no merge took, in their order.
    void DropTaken()
    {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < clockwise_.size(); ++i)
            if (!taken_[i])
                clockwise_[kept++] = std::move(clockwise_[i]);
        clockwise_.resize(kept);
    }

private:
    // The first contour from `from` on, not taken, that meets `contour`; the list's size when none.
    std::size_t FirstMeeting(EPath& contour, std::size_t from)
    {
        grid_.Near(Normalized(contour.GetBoundRect(false)), from, clockwise_.size(), candidates_);
        for (const std::size_t i : candidates_)
            if (!taken_[i] && OutlinesMeet(contour, *clockwise_[i]))
                return i;
        return clockwise_.size();
    }

    static std::vector<std::optional<IRect>> RectsOf(const std::vector<std::unique_ptr<EPath>>& contours)
    {
        std::vector<std::optional<IRect>> rects;
        rects.reserve(contours.size());
        for (const auto& contour : contours)
            rects.push_back(Normalized(contour->GetBoundRect(false)));
        return rects;
    }

    std::vector<std::unique_ptr<EPath>>& clockwise_;
    std::vector<bool> taken_;
    pathops::RectGrid grid_;
    std::vector<std::size_t> candidates_;
};

// How the segments of a hatch arrive: on the calling thread, line by line from the top, each
// line's left to right; as paths, or, for a caller that reads nothing of a segment but its two
// ends (left first), as those ends alone: over shared polygons no path is made for them.
struct HatchSink {
    std::function<void(std::unique_ptr<EPath>)> paths;
    std::function<void(IPoint from, IPoint to)> ends;
};

// The hatch segments of the shapes over the rectangle (as SDoc::BuildHatchSegments gives
// them), handed to `deliver` as they are made, but for those shorter in x than `shortest`,
// which are not made; false when the user cancelled, with the segments of the first lines
// delivered.
bool ScanHatch(const PathList& shapes, const IRect& r, int32_t spacing, EngraveSide side, bool sharedPolygons,
               int32_t shortest, const HatchSink& deliver)
{
    const int32_t recalcArgument = sharedPolygons ? 0 : 1;

    PathList lines;
    const int64_t firstY = int64_t{r.top} - TruncateToInt(spacing / 2.0);
    for (int64_t y = firstY; y < r.bottom; y += spacing) {
        auto line = std::make_unique<EPath>();
        line->m_points = {{r.left, static_cast<int32_t>(y)}, {r.right, static_cast<int32_t>(y)}};
        SetPolylineKinds(*line);
        line->Recalc(1);
        lines.push_back(std::move(line));
    }

    // Each line is crossed by the shapes through it, in their order: a line's crossings depend
    // on that line alone, and the lines are crossed side by side on the processors, a batch at
    // a time. The vertices of each shape move a little, each by a different amount, so that no
    // scan line runs exactly through one.
    std::vector<std::vector<uint32_t>> shapesOfLine(lines.size());
    // The first and last line each shape is crossed with.
    std::vector<std::pair<std::size_t, std::size_t>> linesOfShape(shapes.size(), {1, 0});
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const EPath& shape = *shapes[i];
        // Only the lines through the height of the shape can meet it (its vertices moved by
        // `moved` units at most): the others are left as they are.
        if (shape.m_points.empty() || lines.empty())
            continue;
        const auto [low, high] = std::minmax_element(shape.m_points.begin(), shape.m_points.end(),
                                                     [](IPoint a, IPoint b) { return a.y < b.y; });
        const int64_t moved = 2 + static_cast<int64_t>(shape.m_points.size()) / 10000;
        const int64_t from = std::max<int64_t>(0, (int64_t{low->y} - moved - firstY) / spacing);
        const int64_t to = std::min<int64_t>(static_cast<int64_t>(lines.size()) - 1,
                                             (int64_t{high->y} + moved - firstY) / spacing + 1);
        for (int64_t k = from; k <= to; ++k)
            shapesOfLine[static_cast<std::size_t>(k)].push_back(static_cast<uint32_t>(i));
        linesOfShape[i] = {static_cast<std::size_t>(from), static_cast<std::size_t>(to)};
    }

    const plat::gdi::Color colour = side == EngraveSide::Inside ? InsideHatchColour : OutsideHatchColour;
    const std::size_t start = side == EngraveSide::Inside ? 2 : 0;
    // The segments of each crossed line, from their making to their delivery.
    std::vector<PathList> segmentsOfLine(lines.size());
    const bool endsOnly = static_cast<bool>(deliver.ends);
    std::vector<std::vector<std::pair<IPoint, IPoint>>> endsOfLine(endsOnly ? lines.size() : 0);
    // Set once a line's segments are there, for the calling thread that delivers them.
    std::unique_ptr<std::atomic<uint8_t>[]> lineCrossed(new std::atomic<uint8_t>[lines.size()]);
    for (std::size_t k = 0; k < lines.size(); ++k)
        lineCrossed[k].store(0, std::memory_order_relaxed);
    // The polygon of a shape, with the extent in x of its moved vertices.
    struct ShapeScan {
        std::unique_ptr<pathops::CrossingPolygon> polygon;
        double left = 0.0, right = 0.0;
    };
    // What a thread keeps from line to line and from one of its jobs to the next: the polygons
    // of the shapes its lines cross, each made once for them, and the room the polygons and
    // crossings are worked in.
    struct ScanJob {
        std::unordered_map<uint32_t, ShapeScan> polygons;
        std::vector<double> xs, ys;
        std::vector<int32_t> crossings;
        CrossingScratch scratch;
    };
    const auto scanLine = [&](std::size_t k, ScanJob& job) {
        std::unique_ptr<EPath>& line = lines[k];
        for (const uint32_t i : shapesOfLine[k]) {
            if (sharedPolygons) {
                ShapeScan& scan = job.polygons[i];
                if (!scan.polygon) {
                    job.xs.clear();
                    job.ys.clear();
                    double e = 0.001;
                    for (IPoint p : shapes[i]->m_points) {
                        job.xs.push_back(p.x + e);
                        job.ys.push_back(p.y + e);
                        e += 0.0001;
                    }
                    if (!job.xs.empty()) {
                        const auto [leftmost, rightmost] = std::minmax_element(job.xs.begin(), job.xs.end());
                        scan.left = *leftmost;
                        scan.right = *rightmost;
                    }
                    // The polygon keeps its own copy of the vertices.
                    scan.polygon = std::make_unique<pathops::CrossingPolygon>(
                        static_cast<int32_t>(job.xs.size()), job.xs.data(), job.ys.data(), 0);
                }
                AddPolygonCrossings(*line, *scan.polygon, scan.left, scan.right, job.crossings, job.scratch);
                continue;
            }
            auto split = std::make_unique<EPath>();
            line->CopyWithCrossings(*shapes[i], *split, job.crossings, 0);
            if (split->m_points.size() >= 2)
                line = std::move(split);
        }
        ExpandScanCrossings(spacing, line->m_points);
        // A recalculation that leaves close points in place changes no point of a polyline:
        // a line crossed by shared polygons gives its segments as it is.
        if (!sharedPolygons) {
            SetPolylineKinds(*line);
            line->Recalc(recalcArgument);
        }
        const PointList& points = line->m_points;
        for (std::size_t n = start; n + 1 < points.size(); n += 4) {
            if (std::abs(points[n + 1].x - points[n].x) < shortest)
                continue;
            // The recalculation of a crossed line's segment moves neither of its two points.
            if (endsOnly && sharedPolygons) {
                endsOfLine[k].emplace_back(points[n], points[n + 1]);
                continue;
            }
            auto segment = std::make_unique<EPath>();
            segment->m_points = {points[n], points[n + 1]};
            SetPolylineKinds(*segment);
            segment->Recalc(recalcArgument);
            segment->SetPenColor(colour, 0);
            segment->Select(true);
            segmentsOfLine[k].push_back(std::move(segment));
        }
        line.reset();
        lineCrossed[k].store(1, std::memory_order_release);
    };
    // The segments are delivered on the calling thread, line after line as the lines are
    // crossed, between its own lines: whatever the caller does with each (adding it to the
    // page) runs while the other processors go on crossing the lines after them.
    std::size_t linesDelivered = 0;
    const auto deliverCrossedLines = [&] {
        for (; linesDelivered < lines.size() && lineCrossed[linesDelivered].load(std::memory_order_acquire);
             ++linesDelivered) {
            for (auto& segment : segmentsOfLine[linesDelivered]) {
                if (endsOnly) {
                    if (!segment->m_points.empty())
                        deliver.ends(segment->m_points.front(), segment->m_points.back());
                } else
                    deliver.paths(std::move(segment));
            }
            PathList().swap(segmentsOfLine[linesDelivered]);
            if (endsOnly) {
                for (const auto& [from, to] : endsOfLine[linesDelivered])
                    deliver.ends(from, to);
                std::vector<std::pair<IPoint, IPoint>>().swap(endsOfLine[linesDelivered]);
            }
        }
    };
    // A job takes lines one after the other: a shape crosses several, and its polygon is made
    // once for them all. Lettering an inch tall crosses about twenty lines of a tenth of an inch
    // tool. The jobs take a quarter of the lines left, from 16 to 64 of them: the short last
    // ones keep the processors busy to the end. A thread keeps the polygons of the shapes that
    // reach into its next job: a shape across the border of two jobs that one thread takes one
    // after the other has its polygon made once. The progress is told, and a cancel heard,
    // between the jobs of this thread.
    constexpr std::size_t FewestLinesInJob = 16, MostLinesInJob = 64;
    std::vector<std::size_t> jobStarts;
    for (std::size_t first = 0; first < lines.size();) {
        jobStarts.push_back(first);
        first += std::min(lines.size() - first,
                          std::clamp((lines.size() - first) / 4, FewestLinesInJob, MostLinesInJob));
    }
    jobStarts.push_back(lines.size());
    const auto lineCount = static_cast<int64_t>(lines.size());
    std::atomic<int64_t> linesDone{0};
    const std::thread::id caller = std::this_thread::get_id();
    std::mutex threadWorkTaken;
    std::vector<std::pair<std::thread::id, std::unique_ptr<ScanJob>>> threadWork;
    const auto workOfThread = [&]() -> ScanJob& {
        const std::thread::id thread = std::this_thread::get_id();
        const std::lock_guard<std::mutex> lock(threadWorkTaken);
        for (auto& [owner, work] : threadWork)
            if (owner == thread)
                return *work;
        threadWork.emplace_back(thread, std::make_unique<ScanJob>());
        return *threadWork.back().second;
    };
    const bool finished = pathops::RunSpread(
        jobStarts.size() - 1,
        [&](std::size_t job, const pathops::StopAsked& stop) {
            const bool delivering = std::this_thread::get_id() == caller;
            ScanJob& work = workOfThread();
            // The polygons of the shapes that none of the job's lines cross go.
            for (auto kept = work.polygons.begin(); kept != work.polygons.end();) {
                const auto [first, last] = linesOfShape[kept->first];
                if (last < jobStarts[job] || first >= jobStarts[job + 1])
                    kept = work.polygons.erase(kept);
                else
                    ++kept;
            }
            for (std::size_t k = jobStarts[job]; k < jobStarts[job + 1]; ++k) {
                if (stop())
                    return false;
                scanLine(k, work);
                if (delivering)
                    deliverCrossedLines();
            }
            linesDone += static_cast<int64_t>(jobStarts[job + 1] - jobStarts[job]);
            return true;
        },
        [&] { return CommandProgress::Step(linesDone.load(), lineCount); });
    if (!finished)
        return false;
    deliverCrossedLines();
    return true;
}

} // namespace

// The copy of one outline with its crossings of the other inserted reports a point on the
// other's boundary.
bool OutlinesMeet(EPath& a, EPath& b)
{
    if (!RectsOverlap(Normalized(a.GetBoundRect(false)), Normalized(b.GetBoundRect(false))))
        return false;
    EPath crossed;
    std::vector<int32_t> crossings;
    return a.CopyWithCrossings(b, crossed, crossings, 0) != 0;
}

void ExpandScanCrossings(int32_t clearance, PointList& points)
{
    if (points.empty())
        return;
    const std::size_t n = points.size();
    PointList expanded;
    expanded.reserve(2 * n);
    expanded.push_back(points[0]);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const IPoint p = points[i];
        const int32_t before = std::abs(p.x - points[i - 1].x);
        const int32_t after = std::abs(points[i + 1].x - p.x);
        expanded.push_back({before > clearance ? p.x - clearance : p.x - before / 2, p.y});
        expanded.push_back({after > clearance ? p.x + clearance : p.x + after / 2, p.y});
    }
    expanded.push_back(points[n - 1]);
    // Two points in the same place are alike: any sort gives the same list, and one that needs
    // no room of its own serves. The list mostly comes sorted already (only the gap ends of
    // crossings less than two clearances apart change places).
    const auto leftToRight = [](IPoint a, IPoint b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
    if (!std::is_sorted(expanded.begin(), expanded.end(), leftToRight))
        std::sort(expanded.begin(), expanded.end(), leftToRight);
    points = std::move(expanded);
}

void SDoc::CollectEngraveShapes(ViewMapping* view, PathList& shapes)
{
    // The shapes are made from the selected elements, or from copies of those a copy may
    // change: a plain path is flattened from itself, as a copy of it would be.
    ElemList clones;
    std::vector<SElem*> sources;
    for (auto& owner : elements) {
        SElem* element = owner.get();
        if (!element->IsSelected())
            continue;
        if (element->IsPicture()) {
            if (element->m_deleted)
                continue;
            if (auto* group = dynamic_cast<EPicture*>(element)) {
                const std::size_t before = clones.size();
                group->CloneChildrenFlat(clones, false);
                for (std::size_t k = before; k < clones.size(); ++k)
                    sources.push_back(clones[k].get());
            }
            continue;
        }
        if (element->m_deleted)
            continue;
        if (element->IsTemplate() || element->IsLignesCotes()) {
            element->Select(false);
            continue;
        }
        if (typeid(*element) == typeid(EPath)) {
            sources.push_back(element);
            continue;
        }
        if (std::unique_ptr<SElem> clone = element->Clone()) {
            sources.push_back(clone.get());
            clones.push_back(std::move(clone));
        }
    }
    const auto flattened = [](SElem& path) {
        std::unique_ptr<EPath> flat = path.CreatePathCopy(0, 100);
        if (flat) {
            flat->SimplifyPolyline(ShapeThinning);
            flat->Recalc(1);
        }
        return flat;
    };
    // The plain paths are flattened and thinned side by side on the processors, each into its
    // own place; the shapes then follow in the order of the elements.
    std::vector<std::unique_ptr<EPath>> flatPaths(sources.size());
    std::vector<uint8_t> flatMade(sources.size(), 0);
    pathops::RunSpread(sources.size(), [&](std::size_t k, const pathops::StopAsked&) {
        SElem& source = *sources[k];
        if (typeid(source) == typeid(EPath)) {
            flatPaths[k] = flattened(source);
            flatMade[k] = 1;
        }
        return true;
    });
    std::unique_ptr<plat::gdi::DC> dc;
    for (std::size_t k = 0; k < sources.size(); ++k) {
        SElem* source = sources[k];
        if (source->IsPath()) {
            if (std::unique_ptr<EPath> flat = flatMade[k] ? std::move(flatPaths[k]) : flattened(*source))
                shapes.push_back(std::move(flat));
        } else if (source->IsEllipse() || source->IsCircle()) {
            if (std::unique_ptr<EPath> flat = source->CreatePathCopy(0, 100)) {
                flat->Recalc(0);
                shapes.push_back(std::move(flat));
            }
        } else if (source->IsTextLine()) {
            ETextLine* line = source->GetTextLine();
            if (!line)
                continue;
            if (view && !dc)
                dc = view->CreateClientDC();
            PathList outlines;
            line->ConvertToPaths(view, dc.get(), outlines, 1, 0, -1);
            for (auto& outline : outlines) {
                EPath fresh;
                fresh.CopyPathData(*outline);
                if (std::unique_ptr<EPath> flat = fresh.CreatePathCopy(0, 100))
                    shapes.push_back(std::move(flat));
            }
        }
    }
    FreeList(clones);
}

void SDoc::BuildEngraveContours(ViewMapping* view, double width, EngraveSide side, uint32_t colour)
{
    auto* contours = ContourListOf(view);
    if (!contours || width < 0.001)
        return;
    // The contours lie half the width from the shapes, on the side the fill takes: inside, the
    // area shrinks (outer outlines move in, holes grow); outside, it grows.
    const double distance = width / 2.0;
    std::optional<HolderIndex> holders;
    // The contours of the outlines are made a batch at a time, side by side on the processors,
    // and take their places in the outlines' order; an outline whose contour may have something
    // to tell the user has it made on this thread, in its turn. A plain path's outline (its flat
    // copy) and its side are made in its job too, once what it asks of the other elements may
    // be asked from any thread.
    struct Outline {
        std::unique_ptr<EPath> path;
        bool growOutward = false;
        bool silent = false;
        PathList results;
        // The plain path whose outline the job makes, and the start point its holders hold.
        EPath* source = nullptr;
        IPoint start{};
    };
    std::vector<Outline> batch;
    constexpr std::size_t BatchSize = 256;
    // The letters of a lettered page repeat: each shape's contour is made once.
    pathops::KnownContours known;
    const auto contour = [&](Outline& outline) {
        ContourPath(*outline.path, 0, distance, 0.0, outline.growOutward, !outline.growOutward, false, 2, 0.0, 1,
                    static_cast<int32_t>(colour), outline.results, &known);
    };
    const auto addBatch = [&] {
        pathops::RunSpread(batch.size(), [&](std::size_t k, const pathops::StopAsked&) {
            Outline& outline = batch[k];
            if (outline.source) {
                outline.path = FlatCopy(*outline.source);
                if (!outline.path || outline.path->m_points.size() < 3) {
                    outline.path.reset();
                    return true;
                }
                const bool outer = holders->HoldersOf(*outline.source, outline.start) % 2 == 0;
                outline.growOutward = (side == EngraveSide::Outside) == outer;
            }
            outline.silent = pathops::ContourSilent(*outline.path, distance);
            if (outline.silent)
                contour(outline);
            return true;
        });
        for (Outline& outline : batch) {
            if (!outline.path)
                continue;
            if (!outline.silent)
                contour(outline);
            for (auto& result : outline.results)
                contours->push_back(std::move(result));
        }
        batch.clear();
    };
    const auto listed = static_cast<int64_t>(elements.size());
    int64_t looked = 0;
    for (auto& owner : elements) {
        SElem* element = owner.get();
        if (CommandProgress::Step(looked++, listed))
            return;
        if (batch.size() >= BatchSize)
            addBatch();
        if (element->m_deleted || !element->IsSelected())
            continue;
        if (typeid(*element) == typeid(EPath)) {
            auto* path = static_cast<EPath*>(element);
            if (!path->m_points.empty()) {
                if (!holders)
                    holders.emplace(elements);
                if (holders->ReadOnly()) {
                    Outline outline;
                    outline.source = path;
                    outline.start = path->m_points.front();
                    batch.push_back(std::move(outline));
                    continue;
                }
            }
        }
        PathList outlines;
        ElementOutlines(*element, outlines);
        std::vector<std::pair<std::size_t, bool>> chosen;
        // A lone element is an outer outline when the other selected elements hold its first
        // point an even number of times; inside a group, by the same count among its members.
        const bool lone = !element->IsPicture();
        for (std::size_t k = 0; k < outlines.size(); ++k) {
            EPath& outline = *outlines[k];
            if (outline.m_points.size() < 3)
                continue;
            bool outer = false;
            if (lone) {
                // The elements holding its start point, found by their rectangles.
                if (const std::optional<IPoint> start = StartPointOf(*element)) {
                    if (!holders)
                        holders.emplace(elements);
                    outer = holders->HoldersOf(*element, *start) % 2 == 0;
                } else {
                    outer = IsOuterContour(view, element) != 0;
                }
            } else {
                int32_t holders = 0;
                for (std::size_t j = 0; j < outlines.size(); ++j)
                    if (j != k && outline.IsStartPointInside(outlines[j].get()))
                        ++holders;
                outer = holders % 2 == 0;
            }
            const bool growOutward = (side == EngraveSide::Outside) == outer;
            chosen.push_back({k, growOutward});
        }
        // The outlines go to the batch once the count of every one of them is made; whether
        // each contour is made without a word to the user is asked in its job.
        for (const auto& [k, growOutward] : chosen)
            batch.push_back({std::move(outlines[k]), growOutward, false, {}});
    }
    addBatch();
}

namespace {

// The hatch segments of `makeTable` linked into tool paths added to the document (as
// SDoc::LinkHatchSegments does): the table is made on another processor while the shapes' boxes
// are made.
int32_t LinkHatchTable(SDoc& doc, PathList& shapes,
                       const std::function<void(std::vector<CSegment>&)>& makeTable, double spacing,
                       const SDoc::HatchPathStyle* style);

} // namespace

void SDoc::BuildHatchSegments(const PathList& shapes, int32_t spacing, EngraveSide side, bool sharedPolygons,
                              PathList& segments)
{
    if (spacing < 1 || shapes.empty())
        return;
    const IRect r = Inflated(Normalized(GetSelectionBounds(false, 0, false)), 2 * spacing);
    PathList made;
    if (ScanHatch(shapes, r, spacing, side, sharedPolygons, 0,
                  {[&made](std::unique_ptr<EPath> segment) { made.push_back(std::move(segment)); }, {}}))
        for (auto& segment : made)
            segments.push_back(std::move(segment));
}

int32_t SDoc::EngraveSelection(ViewMapping* view, EngraveSide side, int32_t spacing, int32_t cleanUp,
                               EngraveStyle style, double depth, int32_t passes, uint32_t colour)
{
    const IRect refresh = Inflated(Normalized(GetSelectionBounds(true, 0, true)), 2 * spacing);
    // The engraving reads the selected paths and adds its own: their selection is all it changes.
    SaveUndoSelectionKept(IDS_UNDO_ERASE, &IsPathElement);

    std::unique_ptr<plat::gdi::DC> dc = view ? view->CreateClientDC() : nullptr;
    // The fill works on paths: text lines become their outlines first.
    ConvertTextToPaths(view, dc.get(), 0);

    auto* contours = ContourListOf(view);
    auto takeContours = [&](PathList& into) {
        if (!contours)
            return;
        for (auto& contour : *contours)
            into.push_back(std::move(contour));
        contours->clear();
    };
    if (contours)
        contours->clear();
    // A cancel leaves no contour behind in the view; the document itself is put back by the
    // command's restore point.
    auto cancelled = [&] {
        if (!CommandProgress::Cancelled())
            return false;
        if (contours)
            contours->clear();
        return true;
    };
    BuildEngraveContours(view, 2.0 * spacing, side, ContourColour);
    PathList cleanUpContours, boundaries;
    if (cleanUp > 0) {
        takeContours(cleanUpContours);
        BuildEngraveContours(view, cleanUp + 2.0 * spacing, side, ContourColour);
    }
    takeContours(boundaries);
    if (cancelled())
        return 0;

    DeselectAllOfList(elements);
    PathList clockwise, counterClockwise;
    for (auto& boundary : boundaries) {
        boundary->Select(true);
        SetDepth(*boundary, depth, passes);
        boundary->SetPenColor(colour, 0);
        (boundary->m_clockwise == 1 ? clockwise : counterClockwise).push_back(std::move(boundary));
    }
    PathList merged;
    {
        ClockwiseContours index(clockwise);
        const auto toMerge = static_cast<int64_t>(counterClockwise.size());
        int64_t mergedCount = 0;
        for (auto& contour : counterClockwise) {
            if (CommandProgress::Step(mergedCount++, toMerge))
                return 0;
            index.Merge(std::move(contour), merged, 0);
        }
        index.DropTaken();
    }
    // Pieces of a merge carry what the contour they come from carried.
    for (auto& contour : merged) {
        contour->Select(true);
        SetDepth(*contour, depth, passes);
        contour->SetPenColor(colour, 0);
    }

    auto addCleanUp = [&](bool recolour) {
        for (auto& contour : cleanUpContours) {
            contour->Select(true);
            if (recolour)
                contour->SetPenColor(colour, 0);
            SetDepth(*contour, depth, passes);
            AddElement(SelectedCopy(*contour), false);
        }
    };

    if (style == EngraveStyle::Island) {
        for (PathList* list : {&clockwise, &merged})
            for (auto& contour : *list) {
                contour->SetPenColor(colour, 0);
                AddElement(contour->Clone(), false);
            }
        FillWithInsideContours(view, merged, clockwise, 2.0 * spacing, depth, passes,
                               static_cast<int32_t>(colour));
        addCleanUp(true);
        InvalidateArea(view, refresh);
        return 1;
    }

    DeselectAllElements();
    // The contours arrive in one undo level (a level each made the undo limit forget the
    // selection's own record, and cost a walk of the history for every contour). Their copies
    // are made side by side on the processors, and arrive in order.
    std::vector<EPath*> arriving;
    arriving.reserve(clockwise.size() + merged.size());
    for (PathList* list : {&clockwise, &merged})
        for (auto& contour : *list)
            arriving.push_back(contour.get());
    std::vector<std::unique_ptr<SElem>> copies(arriving.size());
    pathops::RunSpread(arriving.size(), [&](std::size_t k, const pathops::StopAsked&) {
        copies[k] = SelectedCopy(*arriving[k]);
        return true;
    });
    bool firstContour = true;
    for (auto& copy : copies) {
        AddElement(std::move(copy), firstContour);
        firstContour = false;
    }

    PathList shapes;
    CollectEngraveShapes(view, shapes);
    if (style == EngraveStyle::None) {
        addCleanUp(false);
        InvalidateArea(view, refresh);
        return 1;
    }
    if (shapes.empty() || cancelled())
        return 0;
    // The hatch leaves the contours as they are.
    SaveUndoSelectionKept(IDS_UNDO_ENGRAVE, &IsPathElement);
    if (style == EngraveStyle::SSweep) {
        // The linking reads nothing of a hatch segment but its two ends: the scan gives those
        // alone (the segments of BuildHatchSegments, with no path made for one).
        std::vector<CSegment> table;
        if (spacing >= 1) {
            const IRect bounds = Inflated(Normalized(GetSelectionBounds(false, 0, false)), 2 * spacing);
            ScanHatch(shapes, bounds, spacing, side, true, 0,
                      {{}, [&table](IPoint from, IPoint to) {
                           table.push_back({from.x, from.y, to.x, to.y, 0});
                       }});
        }
        if (cancelled())
            return 0;
        // The tool paths engrave as deep as the hatch lines they link and keep their colour.
        HatchPathStyle pathStyle{depth, passes,
                                 side == EngraveSide::Inside ? InsideHatchColour : OutsideHatchColour};
        if (!table.empty())
            LinkHatchTable(
                *this, shapes, [&table](std::vector<CSegment>& into) { into = std::move(table); }, spacing,
                &pathStyle);
    } else if (spacing >= 1) {
        // The segments go to the page as they are made, while the lines after them are crossed;
        // a cancel leaves those of the first lines to the command's restore point. "Line"
        // hatches too short for a plunge are not made.
        const IRect bounds = Inflated(Normalized(GetSelectionBounds(false, 0, false)), 2 * spacing);
        ScanHatch(shapes, bounds, spacing, side, true, ShortestLine,
                  {[&](std::unique_ptr<EPath> segment) {
                       segment->Select(true);
                       SetDepth(*segment, depth, passes);
                       AddElement(std::move(segment), false);
                   },
                   {}});
    }
    if (cancelled())
        return 0;
    addCleanUp(false);
    InvalidateArea(view, refresh);
    return 1;
}

int32_t SDoc::EngraveInsideHatch(ViewMapping* view, int32_t spacing)
{
    // A spacing below one unit would never move on to the next scan line.
    if (spacing < 1)
        return 0;
    PathList shapes;
    CollectEngraveShapes(view, shapes);
    if (shapes.empty())
        return 0;
    SaveUndoSelection(false, IDS_UNDO_ENGRAVE, true);
    PathList segments;
    BuildHatchSegments(shapes, spacing, EngraveSide::Inside, false, segments);
    if (CommandProgress::Cancelled())
        return 0;
    LinkHatchSegments(shapes, segments, spacing, nullptr);
    return CommandProgress::Cancelled() ? 0 : 1;
}

bool SDoc::IsLinkClear(const PathList& shapes, const CSegment& link, double spacing)
{
    return LinkObstacles(shapes).Clear(link, spacing);
}

int32_t SDoc::LinkHatchSegments(PathList& shapes, const PathList& segments, double spacing,
                                const HatchPathStyle* style)
{
    // No hatch segment: the shapes were too small for the spacing, and there is nothing to link.
    if (segments.empty())
        return 1;
    return LinkHatchTable(
        *this, shapes,
        [&segments](std::vector<CSegment>& table) {
            table.reserve(segments.size());
            for (const auto& segment : segments) {
                if (segment->m_points.empty())
                    continue;
                const IPoint from = segment->m_points.front(), to = segment->m_points.back();
                table.push_back({from.x, from.y, to.x, to.y, 0});
            }
        },
        spacing, style);
}

namespace {

int32_t LinkHatchTable(SDoc& doc, PathList& shapes,
                       const std::function<void(std::vector<CSegment>&)>& makeTable, double spacing,
                       const SDoc::HatchPathStyle* style)
{
    // The shapes' boxes, and the segments' ends with their table, are made side by side.
    std::vector<CSegment> table;
    std::optional<LinkObstacles> madeObstacles;
    std::optional<HatchSegmentsLeft> madeLeft;
    pathops::RunSpread(2, [&](std::size_t k, const pathops::StopAsked&) {
        if (k == 0) {
            madeObstacles.emplace(shapes);
            return true;
        }
        makeTable(table);
        madeLeft.emplace(table);
        return true;
    });
    if (table.empty())
        return 1;
    LinkObstacles& obstacles = *madeObstacles;
    HatchSegmentsLeft& left = *madeLeft;
    const std::size_t n = table.size();

    // The tool paths are made from their points while the linking goes on: the linking tells, a
    // batch of paths at a time, how many it has finished (with DoneBit once it is over, stopped
    // or not), and the makers take them in their order, each path once. The points of the paths
    // follow one another, path k's from pathStarts[k] to before pathStarts[k + 1]: each segment
    // gives two and each path one start more, so that with room kept for as many as the segments
    // give, the points and starts never move while the paths are made.
    constexpr std::size_t DoneBit = std::size_t{1} << (std::numeric_limits<std::size_t>::digits - 1);
    constexpr std::size_t PathsInBatch = 256;
    std::vector<IPoint> pathPoints;
    pathPoints.reserve(2 * n);
    std::vector<std::size_t> pathStarts;
    pathStarts.reserve(n + 1);
    pathStarts.push_back(0);
    const IPoint* const pointsOfPaths = pathPoints.data();
    const std::size_t* const startsOfPaths = pathStarts.data();
    std::vector<std::unique_ptr<SElem>> paths(n);
    std::atomic<std::size_t> finishedPaths{0}, nextToMake{0};
    // The segments the finished paths took, for the progress.
    std::atomic<int64_t> segmentsTaken{0};
    const auto tell = [&finishedPaths](std::size_t value) {
        finishedPaths.store(value, std::memory_order_release);
        finishedPaths.notify_all();
    };
    // The paths arrive unselected, in the order they were finished: those before `added` are in
    // the document. The calling thread adds each path it makes while every path before it is in.
    std::size_t added = 0;
    const std::thread::id caller = std::this_thread::get_id();
    // Makes the paths told and not yet taken by a maker until the linking is over; the maker on
    // the calling thread asks the progress between its paths.
    const auto makePaths = [&](const pathops::StopAsked& stop) {
        const bool onCaller = std::this_thread::get_id() == caller;
        for (;;) {
            const std::size_t told = finishedPaths.load(std::memory_order_acquire);
            for (std::size_t k = nextToMake.load(std::memory_order_relaxed);;) {
                if (k >= (told & ~DoneBit))
                    break;
                if (!nextToMake.compare_exchange_weak(k, k + 1, std::memory_order_relaxed))
                    continue;
                auto path = std::make_unique<EPath>();
                path->m_points.assign(pointsOfPaths + startsOfPaths[k], pointsOfPaths + startsOfPaths[k + 1]);
                SetPolylineKinds(*path);
                path->Recalc(1);
                if (style) {
                    SetDepth(*path, style->depth, style->passes);
                    path->SetPenColor(style->colour, 0);
                }
                path->Select(false);
                paths[k] = std::move(path);
                if (onCaller && k == added)
                    doc.AddElement(std::move(paths[added++]), false);
                stop();
                k = nextToMake.load(std::memory_order_relaxed);
            }
            if (told & DoneBit)
                return;
            stop();
            finishedPaths.wait(told, std::memory_order_acquire);
        }
    };

    const auto link = [&](const pathops::StopAsked& stop) {
        // Told once the linking is over, however it ends: the makers wait for it.
        struct TellDone {
            std::atomic<std::size_t>& finished;
            const std::vector<std::size_t>& starts;
            ~TellDone()
            {
                finished.store((starts.size() - 1) | DoneBit, std::memory_order_release);
                finished.notify_all();
            }
        } tellDone{finishedPaths, pathStarts};
        // The segments of the tool path being made, gone from the list once it is finished.
        std::vector<std::size_t> taken;
        IPoint end{};
        int64_t lineY = 0;
        std::size_t i = 0;
        auto start = [&](bool fromStart) {
            const std::size_t k = left.Next(0);
            CSegment& first = table[k];
            pathPoints.push_back({first.fromX, first.fromY});
            pathPoints.push_back({first.toX, first.toY});
            first.used = 1;
            taken.push_back(k);
            end = {first.toX, first.toY};
            lineY = fromStart ? first.fromY : first.toY;
        };
        const auto segmentCount = static_cast<int64_t>(n);
        bool stopped = false;
        auto finish = [&]() {
            pathStarts.push_back(pathPoints.size());
            if ((pathStarts.size() - 1) % PathsInBatch == 0)
                tell(pathStarts.size() - 1);
            for (const std::size_t k : taken)
                left.Take(k);
            taken.clear();
            segmentsTaken.store(segmentCount - static_cast<int64_t>(left.Count()), std::memory_order_relaxed);
            if (stop())
                stopped = true;
            if (!stopped && left.Count() != 0) {
                start(false);
                i = left.Next(0);
            }
        };

        start(true);
        i = left.Next(1);
        while (!stopped && left.Count() != 0) {
            if (i < n && table[i].fromY == lineY)
                i = left.PastLine(i);
            while (i < n && table[i].fromY == lineY)
                i = left.Next(i + 1);
            lineY += static_cast<int64_t>(spacing);
            const bool nextLine = i < n && table[i].fromY == lineY;
            std::size_t candidate = n;
            bool reversed = false;
            if (nextLine)
                left.Nearest(i, end, candidate, reversed);
            bool linked = false;
            if (candidate < n) {
                CSegment& c = table[candidate];
                const IPoint nearEnd = reversed ? IPoint{c.toX, c.toY} : IPoint{c.fromX, c.fromY};
                const IPoint farEnd = reversed ? IPoint{c.fromX, c.fromY} : IPoint{c.toX, c.toY};
                if (obstacles.Clear({end.x, end.y, nearEnd.x, nearEnd.y, 0}, spacing)) {
                    pathPoints.push_back(nearEnd);
                    pathPoints.push_back(farEnd);
                    end = farEnd;
                    lineY = c.fromY;
                    c.used = 1;
                    taken.push_back(candidate);
                    linked = true;
                }
            }
            if (!linked || i >= n)
                finish();
        }
    };

    // The linking runs on another processor and the paths are made and added on this thread,
    // which asks the progress as it goes (a new path costs this thread less: the other's memory
    // grows a page at a time). Should no other thread take the linking soon (a single processor,
    // or no thread to be had), this thread links first; whichever ends its part first helps make
    // the paths left.
    std::atomic<bool> linkTaken{false};
    const bool otherThread = plat::system::UsableProcessorCount() >= 2;
    pathops::RunSpread(
        2,
        [&](std::size_t, const pathops::StopAsked& stop) {
            if (otherThread && std::this_thread::get_id() == caller) {
                const auto waitUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
                while (!linkTaken.load(std::memory_order_acquire) &&
                       std::chrono::steady_clock::now() < waitUntil)
                    std::this_thread::yield();
            }
            if (!linkTaken.exchange(true, std::memory_order_acq_rel))
                link(stop);
            makePaths(stop);
            return true;
        },
        [&] {
            return CommandProgress::Step(segmentsTaken.load(std::memory_order_relaxed),
                                         static_cast<int64_t>(n));
        });
    for (; added + 1 < pathStarts.size(); ++added)
        doc.AddElement(std::move(paths[added]), false);
    return 1;
}

} // namespace

void SDoc::EngraveTangent(ViewMapping* view)
{
    const int32_t radius = plat::Profile::Application().GetInt("Preference", "RouterBitSize", 1000);
    SaveUndoSelection(false, IDS_UNDO_OFFSET, true);
    for (auto& element : elements) {
        if (element->m_deleted || !element->IsSelected() || !element->IsPath())
            continue;
        if (auto* path = dynamic_cast<EPath*>(element.get()))
            path->AddTangentLeadIn(view, this, radius, 1, 1);
    }
}
