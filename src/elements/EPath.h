#pragma once
// The path element: the central vector element of a page. An ordered list of segments (move,
// line, cubic Bezier, circular arc and a transient quadratic Bezier) over one array of integer
// points in document units (1/10000 inch, y up). Tools, importers, path operations, the
// vectoriser, text outlines, dimension lines and groups all build and hold paths.
//
// Segment encoding: each segment starts at the last point of the segment before it, and the
// points of all segments follow one another in m_points:
//   PathMoveTo    1 point: the new current point (starts a sub-path)
//   PathLineTo    1 point: the end
//   PathBezier    3 points: first control, second control, end
//   PathArc       3 points: centre, direction item (x = 1 clockwise, 0 counter-clockwise;
//                 never moved or scaled as a coordinate), end
//   PathQuadratic 2 points: control, end (transient: document records store it as a cubic)
// A closed path repeats its first point as its last point. Any other kind value consumes no
// point and is skipped by every walk.
//
// Every change of kinds or points ends with Recalc(), which refreshes the bounds, the extreme
// vertex and the orientation flag, and may mark the path deleted.

#include "elements/EShape.h"
#include "geometry/Matrice.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum PathSegmentKind : int32_t {
    PathMoveTo = 0,
    PathLineTo = 1,
    PathBezier = 2,
    PathArc = 3,
    PathQuadratic = 4,
};

// Number of points a segment of this kind takes from the points array; 0 for unknown kinds.
int32_t PointsOfKind(int32_t kind);

class EPath : public EShape {
    PLAT_DECLARE_SERIAL(EPath)

public:
    // ---- Construction ---------------------------------------------------------------------

    // An empty path with the current pen and brush.
    EPath();
    // A line between the corners of the rectangle of the two points (from the smaller x and y
    // to the larger ones, a zero extent widened by 2 units on each side), or one point at
    // (x1 - 2, y1 - 2) when the points are equal; all zero gives an empty path.
    EPath(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // A closed rectangle through (left, top), (right, top), (right, bottom), (left, bottom) in
    // the order given. The fifth argument only tells this form from the two-point one.
    EPath(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t rectangleForm);
    // The closed outline of a strip of the given width to the left of the segment (toward +x
    // for a vertical segment, +y for a horizontal one): the stencil bridge. Two equal points
    // give an empty path, which Recalc marks deleted.
    EPath(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double width);
    ~EPath() override;

    // Resets the path's own state (not its arrays) to that of a new path.
    void Initialize();
    // Plain assignment of the geometry and attributes that work copies need (no locked flag,
    // no machining values, no line style); deselects this path. Returns this path.
    EPath* CopyPathData(const EPath& other);

    // ---- Element interface ------------------------------------------------------------------

    void Serialize(plat::Archive& archive) override;
    bool IsSameKind(const SElem* other) const override;
    // The first point; an empty path throws plat::InvalidArgException.
    IPoint GetAnchorPoint() override;
    void GetDescription(SView* view, std::vector<std::string>& lines) override;
    bool IsSelected() override;
    void ReadRawStream(plat::File& file, int32_t& byteCount) override;
    void WriteRawStream(plat::File& file, int32_t option) override;
    void ScaleAbout(int32_t centreX, int32_t centreY, double factor, int32_t scalePen) override;
    void ResizeToRect(int32_t left, int32_t top, int32_t right, int32_t bottom, double factorX,
                      double factorY, int32_t scalePen) override;
    bool IsPath() override;
    IRect GetExtent(int32_t flag, bool withPen) override;
    void Select(bool selected) override;
    bool SelectIfInRect(SView* view, const IRect& rect) override;
    void Deselect() override;
    bool IsSelectedIn(SDoc* doc) override;
    SElem* GetIfSelected() override;
    // Removes degenerate pieces (points within 3 units of the point before them only when
    // `removeClosePoints` is set), computes the bounds, the extreme vertex and the orientation
    // flag, and marks small or malformed paths deleted.
    void Recalc(int32_t removeClosePoints) override;
    void CopyFrom(const SElem& other) override;
    std::unique_ptr<SElem> Clone() override;
    void Move(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) override;
    void Slant(int32_t baseX, int32_t baseY, double angle, int32_t unused1, int32_t unused2) override;
    // A polyline copy with the current pen and brush, this path's closed flag, bounds and
    // orientation; the caller owns it.
    std::unique_ptr<EPath> CreatePathCopy(int32_t flag, int32_t steps) override;
    // A copy refitted as cubic curves; the caller owns it.
    std::unique_ptr<EPath> CreateFlatPathCopy(int32_t steps) override;
    void Mirror(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t shiftX, int32_t shiftY) override;
    void Rotate(int32_t centreX, int32_t centreY, double angle) override;

    // ---- Bounds and orientation -------------------------------------------------------------

    // True when every kind after the first is a line (the first is not examined).
    bool IsPolyline() const;
    // For a polyline: drops consecutive equal points and rebuilds the kinds.
    void NormalizePolyline();
    // For a polyline: 1 when its outline runs clockwise, else 0 (also for other paths).
    // Stores the extreme vertex it finds.
    int32_t PolylineOrientation();
    // Quick bounds of a freshly traced outline of cubic segments (points 0, 3, 6, ...);
    // clears the orientation flag.
    void ComputeOrientation();

    // ---- Direction, joining and polyline helpers ---------------------------------------------

    // Reverses the path in place and toggles the orientation flag.
    void Reverse();
    // Appends the other path's segments after its leading move (fitting an arc that starts
    // there to this path's end), or closes this path when `other` is this path. False when
    // the other path has fewer than two segments or no point.
    bool Join(EPath& other);
    // Ends are 1 (start) and 2 (end): reverses this path, the other or both so that this
    // path's end meets the other's start, then joins. False for a code of 0 or below.
    bool JoinEnds(EPath& other, int32_t endOfThis, int32_t endOfOther);
    // Appends the other path with its leading move turned into a line, and empties it.
    void ConcatenatePath(EPath& other);
    // For a polyline: drops every point nearer than `tolerance` (Manhattan) to the point kept
    // before it.
    void SimplifyPolyline(int32_t tolerance);
    // Appends to `pieces` new paths with the parts of this polyline inside the rectangle.
    void ClipPolylineToRect(int32_t left, int32_t top, int32_t right, int32_t bottom, ElemList& pieces);

    // ---- Flattening --------------------------------------------------------------------------

    // Appends the points of one segment to `out` and advances `pointIndex` past its points.
    // Called once per kind from point index 0, it gives the whole path as a polyline.
    void FlattenSegment(int32_t kind, int32_t& pointIndex, PointList& out, double step) const;

    // ---- Segment and arc conversions under the mouse (client pixels) -------------------------

    int32_t ConvertSegmentToArc(SView* view, int32_t x, int32_t y);
    int32_t ConvertToCurve(SView* view, int32_t x, int32_t y);
    int32_t ConvertArcToSegment(SView* view, int32_t x, int32_t y);
    int32_t ConvertToSegment(SView* view, int32_t x, int32_t y);

    // ---- Whole-path reshaping ------------------------------------------------------------------

    // Turns every segment into line points at the step; a polyline is left as it is.
    void Flatten(double step);
    // With `flatten` set, flattens first; then refits the points as cubic curves.
    void SmoothToBeziers(int32_t flatten);
    // Judged on a flattened, thinned copy; true as well for open and very small paths.
    bool IsClockwise();
    // Transforms the points by the matrix (arc direction items only with `allPoints` set), maps
    // the bounds the same way and recalculates.
    void ApplyMatrix(const Matrice& matrix, int32_t allPoints);

    // ---- State --------------------------------------------------------------------------------
    // Public: tools, importers and path operations build paths by appending to these arrays
    // directly and then call Recalc().

    // The top-most outline vertex found by Recalc, with the outline points just before and
    // after it.
    IPoint m_extremePrevious;
    IPoint m_extremeVertex;
    IPoint m_extremeNext;
    std::vector<int32_t> m_kinds; // one PathSegmentKind per segment
    // Self-crossings: two segment indices and one point each.
    std::vector<int32_t> m_crossingSegments;
    // The outline as traced, and the last move, for the contour-cut refit.
    PointList m_tracedOutline;
    Matrice m_traceTransform;
    PointList m_crossingPoints;
    PointList m_points;
    // Selected nodes: point index and segment of each.
    std::vector<int32_t> m_selectedNodes;
    std::vector<int32_t> m_selectedNodeSegments;
    // The node tool's current segment and the index of its first own point.
    int32_t m_currentPoint = 0;
    int32_t m_currentSegment = 0;
    int32_t m_clockwise = 0; // orientation flag: 1 when the outline runs clockwise
    // Points and point types of the last tracker drawing.
    PointList m_polyDrawPoints;
    std::vector<uint8_t> m_polyDrawTypes;
    int32_t m_booleanMark = 0; // set and tested by the boolean operations

private:
    // The state that every copy operation takes.
    void CopyGeometryAndStyle(const EPath& other);
    // The state that Clone and CopyFrom take beyond it.
    void CopyElementState(const EPath& other);
    // The raw block's kinds and points, checked against what the stream holds.
    void ReadRawGeometry(plat::RawStream& stream);
    // Refuses scaling of a flat-glass piece, telling the user; empties the traced outline.
    bool PrepareRescale();
    // Calls `map` with every coordinate point (arc direction items excepted) and
    // `direction` with every arc direction item.
    template <typename MapPoint, typename MapDirection>
    void ForEachPoint(MapPoint map, MapDirection direction);
};
