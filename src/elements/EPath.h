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
#include <list>
#include <memory>
#include <string>
#include <vector>

class CMesureInfo;
class DoubleChemin;

enum PathSegmentKind : int32_t {
    PathMoveTo = 0,
    PathLineTo = 1,
    PathBezier = 2,
    PathArc = 3,
    PathQuadratic = 4,
};

// Number of points a segment of this kind takes from the points array; 0 for unknown kinds.
int32_t PointsOfKind(int32_t kind);

// Steps per radian that flattening an arc of that length and radius takes at the cut
// resolution, divided by the step factor (1 for the plain flattening).
int32_t ArcStepsPerRadian(int32_t length, double radius, double step);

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
    void GetDescription(ViewMapping* view, std::vector<std::string>& lines) override;
    bool IsSelected() override;
    void ReadRawStream(plat::File& file, int32_t& byteCount) override;
    void WriteRawStream(plat::File& file, int32_t option) override;
    void ScaleAbout(int32_t centreX, int32_t centreY, double factor, int32_t scalePen) override;
    void ResizeToRect(int32_t left, int32_t top, int32_t right, int32_t bottom, double factorX,
                      double factorY, int32_t scalePen) override;
    bool IsPath() override;
    IRect GetExtent(int32_t flag, bool withPen) override;
    void Select(bool selected) override;
    bool SelectIfInRect(ViewMapping* view, const IRect& rect) override;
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
    // Whether a second Reverse gives the path back exactly: a move and straight segments, a
    // point each.
    bool ReversesExactly() const;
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

    // Replaces `points` by the samples of an arc at `stepsPerRadian`, as ArcToPoints does, except
    // that an arc whose ends meet while its sweep runs the long way round (a whole circle
    // stored as one arc) is sampled all the way round instead of as its two ends, so that
    // drawing, printing, cutting and the arc's length agree. Returns the count.
    static int32_t SampleArc(IPoint centre, IPoint start, IPoint end, int32_t direction,
                             double stepsPerRadian, PointList& points);

    // ---- Envelope distortion working copies ----------------------------------------------------

    void DistortSaveState(int32_t curveLines, int32_t childIndex, EPicture* ownerGroup) override;
    // Keeps the distorted geometry and ends the distortion.
    void DistortReplace(ViewMapping* view) override;
    void DistortApply(const DistortionEnvelope* envelope, int32_t unused) override;
    // Takes the reference's segments with every position mapped through the tool, and
    // recalculates.
    void MapFromReference(const EPath& reference, const DistortionEnvelope& envelope);
    void DistortCommit(int32_t unused, int32_t curveLines) override;
    // Abandons the distortion: the path as it was before the tool took it.
    void DistortEnd() override;
    // Every line becomes the cubic with its controls at a third and two thirds of it.
    void ConvertLinesToCurves();

    // ---- Hit testing (client pixels of the view) ---------------------------------------------

    // Appends one segment in client pixels and advances `pointIndex`. Outside a clip that is not
    // all zero, cubics shrink to their end and arcs to a coarse sampling. 1 when every appended
    // point stayed within the view's coordinate limit, else 0.
    int32_t SegmentToDevicePoints(ViewMapping* view, int32_t kind, int32_t& pointIndex, PointList& out,
                                  const IRect& clip) const;
    bool HitTest(ViewMapping* view, int32_t x, int32_t y, int32_t unused) override;
    // Whether the point lies in the region of the outline (non-zero winding).
    int32_t ContainsClientPoint(ViewMapping* view, int32_t x, int32_t y);
    bool ContainsPoint(ViewMapping* view, int32_t x, int32_t y) override;
    bool SelectIfHit(ViewMapping* view, int32_t x, int32_t y, int32_t forceInside) override;
    // Whether this path's first point lies inside the other element (document units).
    bool IsStartPointInside(SElem* other) override;
    bool IsStartInside(EPath* other);

    // ---- Drawing-time appends and end tests ---------------------------------------------------

    void DropLastPoint(int32_t x, int32_t y, bool constrain) override;
    void AppendPointByKind(int32_t throughX, int32_t throughY, int32_t endX, int32_t endY) override;
    void AppendLinePoint(int32_t x, int32_t y) override;
    void AppendPoint(int32_t throughX, int32_t throughY, int32_t endX, int32_t endY) override;
    // Closes the path with an arc through the point back to its first point; the path is
    // marked closed even when no arc fits.
    void CloseWithArcThrough(int32_t throughX, int32_t throughY);
    void SetPolyData(const std::vector<int32_t>& kinds, const PointList& points) override;
    void AppendPoints(int32_t kind, const PointList& points) override;
    EPath* GetSelectedPath() override;
    bool IsOpenPath() override;
    // Closes an open path with a line back to its first point (a single line stays open).
    void ClosePath() override;
    // Moves the first point onto the last and marks the path closed when they lie within 19
    // units (Manhattan) of each other.
    void CloseIfNearlyClosed();
    // CloseIfNearlyClosed, then 1 when the last point equals the first.
    int32_t TestClosed();
    bool IsNearStartPoint(ViewMapping* view, int32_t x, int32_t y) override;
    bool IsStartPointInRect(ViewMapping* view, const IRect& rect) override;
    bool IsNearEndPoint(ViewMapping* view, int32_t x, int32_t y) override;
    bool IsEndPointInRect(ViewMapping* view, const IRect& rect) override;
    // Node markers of the segments, drawn by inversion.
    void DrawXorOutline(ViewMapping* view, plat::gdi::DC* dc, int32_t rasterOp) override;
    void DrawSegmentNodeMarker(ViewMapping* view, plat::gdi::DC* dc, int32_t segment, int32_t pointIndex);

    // ---- Drawing -----------------------------------------------------------------------------

    void DrawContour(plat::gdi::DC* dc, ViewMapping* view, int32_t a, int32_t b, int32_t c, int32_t d,
                     int32_t penStyle, PointList& points) override;
    void DrawForExport(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp) override;
    void Draw(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp) override;
    // `divisor`: document units per printer unit.
    void Print(plat::gdi::DC* dc, double divisor, const IRect& clip) override;
    void DrawLastSegment(ViewMapping* view, plat::gdi::DC* dc, int32_t rasterOp) override;
    // Rubber band of the shape tools, clipped to `clip`; nothing when a point passes the limit.
    void DrawShapePreview(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp);
    // Appends the path in client pixels; false when a point passes +-32767 (it is appended
    // all the same).
    bool BuildDevicePoints(ViewMapping* view, PointList& out, const IRect& clip) const;
    // Adds the path's figures in document units (transformed by the matrix first when asked);
    // the last figure is left open.
    // `lineTolerance` (document units, 0 for none): a point of a run of lines that lies within
    // it, each way, of the last point kept is left out; each run keeps its last point.
    bool ToGraphicsPath(plat::gdi::GraphicsPath& path, bool transform, const Matrice& matrix,
                        int32_t lineTolerance = 0);
    // The tolerance of the screen outline at a zoom of `unitsPerPixel` document units a pixel:
    // the largest power of two within a quarter of a pixel, none below two units (the points
    // are whole units). Zooms within a factor of two of each other share it, and every zoom
    // deeper than eight units a pixel shares the full outline.
    static int32_t ScreenLineTolerance(double unitsPerPixel);
    // Direction (0 to 2 pi) of the last segment when it is a line and the path has more than
    // two points; 0 otherwise.
    double GetLastLineAngle() const;

    // ---- Rendering into bitmaps -------------------------------------------------------------

    bool RenderToBitmap(plat::imaging::Bitmap& bitmap, plat::gdi::Color colour, const IRect& placement,
                        const IRect& bitmapRect, int32_t marginX, int32_t marginY, int32_t filter,
                        ViewMapping* view) override;
    bool DrawThumbnail(int32_t step, plat::imaging::Bitmap& bitmap, plat::gdi::DC* dc, const IRect& area,
                       int32_t marginX, int32_t marginY, int32_t fit, int32_t effect) override;

    // ---- Tracker previews ---------------------------------------------------------------------

    void DrawTrackerPreview(plat::gdi::DC* dc, const Matrice& tracker, int32_t a, int32_t b, int32_t boxFlag,
                            int32_t d) override;
    void DrawTrackerOutline(ViewMapping* view, bool boxFlag, plat::gdi::DC* dc) override;

    // ---- PostScript ---------------------------------------------------------------------------

    void WritePostScriptPath(PostScriptOutput* prn, int32_t option) override;
    // `fillRule`: 1 non-zero, 2 or more even-odd, below 1 the path operators only.
    void WritePostScriptPaint(PostScriptOutput* prn, int32_t fillRule) override;

    // ---- Cut output and measures ------------------------------------------------------------

    void CountSegments(int32_t& arcs, int32_t& beziers, int32_t& bitmaps, int32_t& lines, int32_t& circles,
                       int32_t& ellipses, int32_t& seventh) override;
    void SetEngraveDepth(EngraveDepth record) override;
    EngraveDepth GetEngraveDepth() override;
    void AppendToCutJob(int32_t context1, int32_t context2, CutOutput* output, CCutInfo* settings) override;
    // Moves a dot along the path on the screen, as the cutter would.
    void SimulateCut(ViewMapping* view, plat::gdi::DC* dc);
    // Area over the area of the convex hull; -1 when the hull has no area.
    double GetAreaRatioA();
    // Area over length; -1 for an open path.
    double GetAreaRatioB();

    // ---- Start, direction and end marks --------------------------------------------------------

    void DrawNodes(ViewMapping* view, plat::gdi::DC* dc) override;
    // A chevron at the middle of A-B pointing from A to B (document points).
    void DrawNodeMark(ViewMapping* view, plat::gdi::DC* dc, IPoint a, IPoint b);
    void DrawOpenEnds(ViewMapping* view, plat::gdi::DC* dc);

    // ---- Segment and arc conversions under the mouse (client pixels) -------------------------

    int32_t ConvertSegmentToArc(ViewMapping* view, int32_t x, int32_t y);
    int32_t ConvertToCurve(ViewMapping* view, int32_t x, int32_t y);
    int32_t ConvertArcToSegment(ViewMapping* view, int32_t x, int32_t y);
    int32_t ConvertToSegment(ViewMapping* view, int32_t x, int32_t y);
    // 1 with `node` at the node to use (client pixels) when the click is near the path; a
    // click far from every node but on a segment of this path adds a node there.
    int32_t HitSegmentAt(ViewMapping* view, int32_t x, int32_t y, IPoint& node);

    // ---- Whole-path reshaping ------------------------------------------------------------------

    // Turns every segment into line points at the step; a polyline is left as it is.
    void Flatten(double step);
    // With `flatten` set, flattens first; then refits the points as cubic curves.
    void SmoothToBeziers(int32_t flatten);
    // Judged on a flattened, thinned copy; true as well for open and very small paths.
    bool IsClockwise();
    // Rebuilds the path as an open one for the router: a quarter circle of radius r that meets
    // the end node of segment k (s: that segment's first own point) tangentially, the whole
    // contour once around back to that node, and the quarter circle that continues the first.
    // Indexes outside the arrays throw plat::InvalidArgException.
    void AddTangentLeadIn(ViewMapping* view, SDoc* document, int32_t r, int32_t s, int32_t k);
    // Transforms the points by the matrix (arc direction items only with `allPoints` set), maps
    // the bounds the same way and recalculates.
    void ApplyMatrix(const Matrice& matrix, int32_t allPoints);
    // Replaces every arc by a line or by cubics fitted to its points.
    void RebuildSegments() override;
    // Flattens, then cuts every edge longer than `step` into pieces of that length.
    void Resample(double step);
    // Enclosed area in square display units (0 for an open path); adds the outline's length in
    // document units to `perimeter`.
    double ComputeArea(double& perimeter);
    // The convex hull of the flattened path: its area goes to `area` (as ComputeArea gives it)
    // and, with `addToDocument`, the hull joins the document as a new path. -1 without
    // touching `area` when the flattened path has more than 5000 points, else 0.
    int32_t ComputeConvexHull(SDoc* document, double& area, int32_t addToDocument);
    // Cuts a flattened copy as two open halves from the rightmost to the leftmost point.
    void OutputSplitHalves(CutOutput* output);
    // Cuts the current segment in two at the point (document units); draws the new node's
    // marker when a device context is given.
    void SplitAtPoint(ViewMapping* view, plat::gdi::DC* dc, int32_t x, int32_t y);
    // The eraser's rectangle (document units): every segment with an end point inside it is
    // rubbed out, every other segment becomes a new open path of its own, with this path's
    // pen, brush and gradient, appended to `pieces`. Segments are never cut at the edges; a
    // point on the edge at the larger x or y lies outside. True when at least one point of the
    // path lies inside (the pieces, possibly none, then replace this path); false otherwise,
    // with `pieces` emptied. This path itself is left unchanged.
    bool EraseSegmentsInRect(ElemList& pieces, const IRect& rect);

    // ---- Flattening, resampling, start point and measuring ------------------------------------

    // Flattens, then cuts every edge into pieces of 1/75 inch.
    void ConvertToSmallSegments();
    // Appends to `list` drill points every `spacing` units along the flattened path (passes
    // and depth as given) and one at the start (1 pass, depth 0). A spacing of 0 or less
    // gives nothing. The path is not changed; the caller owns the new elements.
    void ConvertToDrillPoints(SDoc* document, double spacing, int32_t passes, double depth, ElemList& list);
    // Shuts the path when its ends lie within 4 units (Manhattan).
    void SnapEndToStart();
    // Index of the topmost point (the leftmost among equals); 0 without points.
    int32_t FindExtremePointIndex() const;
    // On a closed path, starts the path at the start of segment `segment` (1 .. kinds - 1).
    void MoveStartTo(int32_t segment);
    // Starts a closed path on the segment whose direction is nearest `angle` (degrees),
    // reversing it when the opposite fits as well; -1 for an open path, else the segment.
    int32_t OrientStartPoint(double angle, bool allowReverse);
    // Length of the drawn segments (moves add nothing).
    double GetPathLength() const;
    // Length from the start to where the path meets the measuring line of the position
    // (0 top, 1 bottom, 2 left, 3 right); 0 when it meets nothing.
    double MeasureForText(int32_t position);
    // Point and direction of travel at `length` (a negative length has `total` added once;
    // beyond the end the walk starts again at the start). Nothing is written for a length of
    // 0 or less, or on a path of no length.
    void GetPointAtLength(double length, double& angle, IPoint& point, double total) const;
    // Fills `loops` with the outline offset by `distance` on the side (closed: loops split at
    // self-crossings; open: one offset polyline appended). The caller owns the loops.
    void OffsetForText(double distance, std::vector<std::unique_ptr<EPath>>& loops, int32_t side);

    // ---- Cut output preparation -----------------------------------------------------------------

    // Drag-knife compensation of the job's copy: swivel loops at sharp corners, then the
    // closing lead-in or overcut (closed paths, `knifeState` carried between paths) or the
    // end overcut (open paths). The path ends open.
    void ApplyKnifeOffset(double offset, uint8_t& knifeState);
    // The corner at the end of segment `segment` (first own point `pointIndex`): the point
    // before it, the corner, the point after it and the turn; true when sharp. On a closed
    // path segment 0 and the last segment give the closing corner.
    bool GetCornerDirections(int32_t segment, int32_t pointIndex, IPoint& a, IPoint& b, IPoint& c,
                             double& angle) const;
    // A copy with every cubic as arcs and lines (closed flag only); the caller owns it.
    std::unique_ptr<EPath> CreateConvertedCopy() const;

    // ---- Small operations ----------------------------------------------------------------------------

    // The closed diamond with its top at (x, y); bounds are left to the caller.
    void SetDiamond(int32_t x, int32_t y, int32_t halfWidth, int32_t halfHeight);
    // Index of the line segment ending furthest left of its sub-path's start; 0 when none.
    int32_t FindLeftmostLineEnd() const;
    // Cuts the current segment in two: a line at its midpoint, a cubic at the point as
    // SplitAtPoint does; an arc is left alone.
    void SplitAtMidpoint(ViewMapping* view, plat::gdi::DC* dc, int32_t x, int32_t y);

    // ---- Simplification and smoothing -----------------------------------------------------------

    // Polyline reduction and line-and-arc refit, contour by contour. A path too small to keep
    // is marked deleted with bounds (0, 0, 3, 3).
    void Simplify(bool fixedTolerances, bool reducePolyline, bool flattenFirst);
    void ReducePolylinePoints(int32_t tolerance, bool flattenFirst);
    void RefitLinesAndArcs(int32_t tolerance);
    // Largest distance of the window's points from the line through its first point and
    // (cx, cy); stops once past `limit`.
    static double WindowDeviation(const PointList& window, int32_t cx, int32_t cy, int32_t limit);
    // Neighbour averaging of a traced outline; with `keepCorners` its corners come back sharp.
    void SmoothKeepingCorners(int32_t passes, bool keepCorners);
    void SmoothBetweenStraightRuns();
    void SmoothRange(int32_t first, int32_t last);
    int32_t CountSameXRun(int32_t start) const;
    int32_t CountSameYRun(int32_t start) const;
    void NeighbourSums(int32_t j, int32_t window, int32_t& beforeX, int32_t& beforeY, int32_t& afterX,
                       int32_t& afterY) const;
    bool RemovePrecedingPoints(int32_t count, int32_t index);
    // SmoothToBeziers on a traced polyline, without flattening.
    void FitTracedOutline();
    void DivideAndOffset(int32_t offsetX, int32_t offsetY, double divisor) override;

    // ---- Round corners ---------------------------------------------------------------------------------

    // One segment of the round-corner work list: line (2 points), cubic or arc (4 points:
    // start, centre or controls, end; an arc's second point holds its direction flag).
    struct Point3d {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
    };
    struct PathElem {
        int32_t count = 0;
        std::vector<Point3d> points;
        uint8_t removed = 0;
        double length = 0.0;
        uint8_t kind = 0;
    };
    using ElemChain = std::list<PathElem>;
    // Rounds the corners turning by more than `angle` degrees with fillets of about `radius`
    // (at least 200); with selected nodes only the corner at the first one.
    void RoundCorners(double radius, double angle, int32_t unused);
    // Rounds a flattened closed outline's corners turning by more than `threshold` radians
    // (a radius of 0 or less makes coves centred on the corners).
    void RoundPolygonCorners(double threshold, int32_t radius);

    // ---- Node stretches, extrusion and line cuts --------------------------------------------------------

    std::unique_ptr<EPath> SplitClosedAtNodes(int32_t first, int32_t second, EPath& output);
    std::unique_ptr<EPath> SplitClosedAtNodesForArc(int32_t first, int32_t second, IPoint through,
                                                    EPath& output);
    std::unique_ptr<EPath> ReplaceStretchWithLine(ViewMapping* view, IPoint first, IPoint second, EPath& output);
    std::unique_ptr<EPath> ReplaceStretchWithArc(ViewMapping* view, IPoint first, IPoint second, IPoint through,
                                                 EPath& output);
    // Closed outline loops of the path extruded towards the vanishing point; appended to
    // `output`, owned by the caller.
    void Extrude3d(ElemList& output, int32_t vanishingX, int32_t vanishingY, double depth);
    static int32_t IsFaceVisible(const std::vector<Point3d>& face, double eyeX, double eyeY, double eyeZ);
    int32_t CutAlongLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                         std::vector<std::unique_ptr<EPath>>& pieces, PointList& cutPoints) override;

    // ---- Segment picking (client pixels) ---------------------------------------------------------

    bool HitTestSegment(ViewMapping* view, int32_t x, int32_t y, const IRect& clip) override;
    // The pick tolerance of segments in pixels: the node tolerance, widened by the pen.
    int32_t SegmentTolerance(ViewMapping* view);
    // Draws one segment in client pixels with the path's pen and the raster operation, with
    // its node marker when asked.
    void DrawSegmentXor(ViewMapping* view, plat::gdi::DC* dc, int32_t segment, int32_t pointIndex, int32_t rasterOp,
                        bool withMarker);

    // ---- Node editing (client pixels unless said otherwise) -------------------------------------
    // A node is addressed by (segment index, start index: the segment's first own point); the
    // node itself is the segment's end point. The pickers set the current pair, the drags and
    // edits read it.

    // Steps to the next node; wraps to (1, 1) after the last segment, false when the path is
    // open.
    bool GetNextNode(int32_t& segment, int32_t& start) const;
    // Steps to the previous node; false when the walk wrapped round an open path.
    bool GetPreviousNode(int32_t& segment, int32_t& start) const;
    // 1 when a node lies in the rectangle: the last such node becomes current.
    int32_t SelectNodesInRect(ViewMapping* view, const IRect& rect) override;
    bool HitTestNode(ViewMapping* view, int32_t x, int32_t y, int32_t extra) override;
    void DrawNodeDragXor(ViewMapping* view, plat::gdi::DC* dc, int32_t x, int32_t y) override;
    void MoveSelectedNodes(ViewMapping* view, int32_t x, int32_t y) override;
    void DrawHandleDragXor(ViewMapping* view, plat::gdi::DC* dc, int32_t x1, int32_t y1, int32_t x2,
                           int32_t y2) override;
    void MoveHandle(ViewMapping* view, int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    bool HitTestSegmentAt(ViewMapping* view, plat::gdi::DC* dc, int32_t x, int32_t y) override;
    // Moves the current node, re-fitting the arcs that end or start there.
    void MoveCurrentNode(ViewMapping* view, int32_t x, int32_t y);
    // Drags the current segment: a line moves parallel, a cubic moves its nearer control point,
    // an arc bends through the end point.
    void DragHandle(ViewMapping* view, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // The current segment with its marker and the segment after its node.
    void DrawCurrentSegmentsXor(ViewMapping* view, plat::gdi::DC* dc, int32_t rasterOp);
    // Bounds of one segment in document units, grown by the pen width when asked; the unit
    // rectangle for a move or a bad index.
    IRect GetSegmentBounds(int32_t segment, int32_t start, bool inflate);
    // Normalised bounds of one segment in document units, without the pen; empty for a move.
    IRect GetSegmentRect(int32_t segment, int32_t start) const;

    // Keeps segments 0 .. segment and opens the path (no recalculation).
    void RemovePointsAfter(int32_t segment);
    // Drops the first `count` drawn segments and opens the path (no recalculation).
    void RemovePointsBefore(int32_t count);
    void RemoveLastSegment();
    void RemoveFirstSegment();
    // For a closed path: drops the segment and restarts the path at its end (no
    // recalculation; the closed flag is left to the caller).
    void OpenAtSegment(int32_t segment);
    // True when nothing was done: the current segment is inside an open path.
    bool RemoveCurrentSegment();
    // Erases the segment under the point; a split-off head goes to `output`. Returns the
    // bounds before the edit.
    IRect EraseSegmentAt(ViewMapping* view, int32_t x, int32_t y, plat::gdi::DC* dc, bool closeFigure,
                         EPath& output);
    // Makes the line under the point vertical or horizontal, keeping its nearer end.
    bool StraightenSegmentAt(ViewMapping* view, plat::gdi::DC* dc, int32_t x, int32_t y);
    void AlignSegmentEnd(ViewMapping* view);
    void AlignSegmentStart(ViewMapping* view);

    void NodeSelectInRect(ViewMapping* view, const IRect& rect, bool extend) override;
    void NodeDrawSelection(ViewMapping* view, plat::gdi::DC* dc) override;
    bool NodeHitTest(ViewMapping* view, int32_t x, int32_t y) override;
    void NodeClearSelection() override;
    void NodeDrawDragXor(ViewMapping* view, int32_t dx, int32_t dy, plat::gdi::DC* dc) override;
    // Deletes the selected nodes, bridging each gap with a segment of the gap's first kind.
    void NodeDeleteSelected(ViewMapping* view) override;
    bool NodeHasSelection() override;
    bool IsPrevSelectedNodeAdjacent(int32_t entry) const;
    bool IsNextSelectedNodeAdjacent(int32_t entry) const;

    // ---- Freehand refit and polyline offsets (document units) ---------------------------------

    // Refits the freehand lines after the current segment as cubics; view and context optional.
    void FitFreehandTail(ViewMapping* view, plat::gdi::DC* dc);
    // pi/2 when the inside lies to the right of the path's direction, else 3 pi/2.
    double GetOutwardAngle();
    // Appends the mitred parallel of this polyline at `distance` to `output`. A straight line
    // (two points, or points in one line) has no inside: outward is its left side.
    void OffsetPolyline(double distance, bool outward, bool skipReversals, EPath& output);
    // Inserts two points near every corner sharper than 18 degrees.
    void AddCornerPoints(double distance);
    // Resamples the closed polyline and returns a vertex where an offset may start; the number
    // of points minus 2 when there is none.
    int32_t FindOffsetStartIndex(double distance, double angle);

    // ---- Geometry questions, containment and booleans of whole paths --------------------------
    // Document units, y up. The boolean operations leave both operands as they were; a path
    // they return is owned by the caller and holds m_booleanMark outlines, each beginning with
    // its own move.

    // Vertical ray from the point on a copy flattened at step 1.0; a crossing that repeats the
    // last counted point counts once.
    bool ContainsPoint(int32_t x, int32_t y);
    // Horizontal ray on a flattened copy thinned to 30 units, after an inclusive bounds test.
    bool IsPointInside(int32_t x, int32_t y) override;
    // 1 when the first point lies inside an even number of the other paths of the array (the
    // index `skip` left out), 0 when odd.
    int32_t CountNestingPaths(std::vector<EPath*>& paths, int32_t skip);
    // 1 when no other path of the array contains the first point.
    int32_t IsOutsideAllPaths(std::vector<EPath*>& paths, int32_t skip);
    // Smallest distance from the point to the edges between consecutive points; returns as soon
    // as a later edge comes closer than 0.75 d; 2147483647.0 when every edge lies beyond
    // trunc(d) + 600.
    double GetDistanceToPoint(int32_t x, int32_t y, double d);
    // Smallest distance between the edges of `other` and edges first .. end - 1 of this path; 0
    // as soon as a pair comes closer than limit - 10.
    double GetMinSegmentDistance(EPath& other, int32_t limit, int32_t first, int32_t end);
    // Appends the length, area and corner angle of the path in the display unit.
    void AppendMeasurement(std::vector<std::unique_ptr<CMesureInfo>>& records);
    // Makes the path run clockwise (1) or counter-clockwise (0), open paths left to right (1)
    // or right to left (0), and remembers the request in m_requestedDirection.
    void CreateFlatCopy(int32_t clockwise);

    // Inserts a crossing node into both node lists at every point where an edge of `first`
    // that meets the rectangle crosses an edge of `second`; 1 when there was one. This path
    // takes no part.
    int32_t InsertCrossings(DoubleChemin& first, DoubleChemin& second, int32_t left, int32_t top,
                            int32_t right, int32_t bottom);
    // Ray parity of the point against the polygon x0, y0, x1, y1, ... (not closed implicitly);
    // this path's bounds, which must hold the polygon, reject points early.
    int32_t IsPointInsidePolygon(double x, double y, const std::vector<double>& polygon);
    // True when the bounds overlap, the outlines do not cross and the first point lies inside
    // the other path.
    bool IsInsidePath(EPath& other);
    // Drops every second stretch between crossings of a path that crosses itself.
    void RemoveInnerLoops();

    // The area of this closed path and the other, null when they have none in common.
    std::unique_ptr<EPath> IntersectWith(EPath& other);
    // This closed path less the other: the outer with a hole when the other lies wholly inside,
    // null when this path lies wholly inside the other; apart, an unchanged copy.
    std::unique_ptr<EPath> SubtractPath(EPath& other);
    // The union with the other closed path; null when they lie apart.
    std::unique_ptr<EPath> UnionWith(EPath& other);
    // One new path per sub-path of more than 10 units each way, appended to `pieces`.
    void SplitIntoSubpaths(std::vector<std::unique_ptr<EPath>>& pieces);
    // The boundary pieces between the path and its copy moved by (dx, dy): side 1 this path
    // outside the copy and the copy inside it, side 0 the other way. 0 for an open path.
    int32_t ShiftedCopyPieces(ViewMapping* view, int32_t dx, int32_t dy,
                              std::vector<std::unique_ptr<EPath>>& pieces, int32_t side);
    // Copies this polyline into `output` with every point where it crosses or touches the
    // clip polygon inserted; `crossings` receives the output indices of the points on the
    // polygon's boundary. 1 when there is one.
    int32_t CopyWithCrossings(EPath& clip, EPath& output, std::vector<int32_t>& crossings, int32_t mode);
    int32_t CopyWithPolygonCrossings(int32_t count, const double* xs, const double* ys, EPath& output,
                                     std::vector<int32_t>& crossings, int32_t mode);

    // The weld: unites the outer outlines (clockwise) into `outers`, and keeps of the holes
    // what no outline covers in `holes`. The driver owns what it takes from the input lists
    // until it places it in an output list. 0 when both inputs are empty or the user cancelled
    // the progress window (shown only with a parent); the inputs then hold the outer outlines
    // as given and the hole pieces.
    using PathList = std::vector<std::unique_ptr<EPath>>;
    int32_t WeldPathLists(ViewMapping* parent, PathList& outerList, PathList& holeList, PathList& outers,
                          PathList& holes);
    // Unites a list of outlines without holes.
    int32_t UnionPathList(ViewMapping* parent, PathList& input, PathList& result);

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
    // The number of outlines in a path that a boolean operation returns (1 for one outline);
    // callers split a path of 2 or more.
    int32_t m_booleanMark = 0;
    // The direction last asked of CreateFlatCopy (1 clockwise).
    int32_t m_requestedDirection = 0;
    // 1 on an outline the text contour stored straight from an offset list, without loops taken
    // out.
    int32_t m_rawOffset = 0;
    // Set by the text contour on the character outlines it builds while it only previews them,
    // so that the preview can be told from lasting outlines and taken away again. Every copy
    // carries it; document records do not keep it.
    int32_t m_previewMark = 0;

private:
    // The outline as the screen draws it (the segments in document units, closed when the path
    // is), kept from one paint to the next while the path's kinds, points and closing stay
    // those it was made from, whatever changed them (an edit, a transform, an undo step), and
    // the view's zoom keeps the same detail: nodes closer than a fraction of a pixel are drawn
    // as one (see ScreenLineTolerance).
    struct ScreenOutline;
    const plat::gdi::GraphicsPath& ScreenPath(int32_t lineTolerance);
    std::shared_ptr<const ScreenOutline> m_screenOutline;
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
