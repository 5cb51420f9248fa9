#pragma once
// The path engine: one path held as a list of nodes in double precision (document units,
// y upward). The engine loads a path given as its segment kinds and points, works on the node
// list (offsets, self-crossings and loops, crossings with a line, 3-D pictures) and stores the
// result back as kinds and points; it knows no element (elements/PathEngineConversion.h loads
// and stores path elements). An engine is a plain value object made for one task.
//
// A node list takes one of two forms:
// - sampled form (loading): a polyline following the path, curves and arcs sampled, with one
//   segment record per source segment so that untouched curves can be restored on storing;
// - segment form (loading with line crossings): the path's own points, control points and arc
//   items, with crossing nodes inserted where a line crosses the path.
// A closed list ends with a node at the first node's coordinates; the walks treat that last node
// as the first one again.

#include "geometry/GeoTypes.h"
#include "geometry/pathengine/CSuperAray.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace pathengine {
class EdgeGrid;
class TwinIndex;
} // namespace pathengine

class DoubleChemin {
public:
    // One segment of the loaded path, in path order.
    struct SInfoStruct {
        int32_t kind = 0;      // 0 move-to, 1 line, 2 cubic Bezier, 3 arc
        int32_t id = 0;        // id of the (last) node made for the segment
        int32_t nodeCount = 0; // number of nodes made for the segment
        std::array<IPoint, 4> points{};
    };

    // One crossing of a straight line with the path in segment form.
    struct BigPos {
        int32_t nodeIndex = 0;    // index in nodes of the crossing node
        int32_t segmentIndex = 0; // index in segmentKinds of the piece that ends at the crossing
        double x = 0.0;
        double y = 0.0;
    };

    using NodeList = std::vector<CSuperAray>;
    // A path as the path element holds it: one kind per segment (0 move-to, 1 line, 2 cubic
    // Bezier, 3 arc) and the segments' points.
    struct Outline {
        std::vector<int32_t> kinds;
        PointList points;
    };
    // Receives, one at a time and in order, each node list the engine makes (a loop, a part of
    // a 3-D picture); it may change or move the list.
    using EngineSink = std::function<void(DoubleChemin& made)>;
    // Pairs of node indices (a crossing node and its twin).
    using IndexPairList = std::vector<std::pair<int, int>>;

    // Ids: plain ids below ArcIdBase, arc groups from ArcIdBase, Bezier groups from CurveIdBase.
    static constexpr int32_t ArcIdBase = pathengine::ArcIdBase;
    static constexpr int32_t CurveIdBase = pathengine::CurveIdBase;

    DoubleChemin() = default;
    DoubleChemin(const DoubleChemin& other);
    DoubleChemin& operator=(const DoubleChemin& other);
    DoubleChemin(DoubleChemin&&) noexcept = default;
    DoubleChemin& operator=(DoubleChemin&&) noexcept = default;
    virtual ~DoubleChemin();

    // A new engine with the node list, bounds, counters and marks, but without the orientation
    // and silhouette flags and without segment records.
    std::unique_ptr<DoubleChemin> Clone() const;

    // --- Node-list helpers ------------------------------------------------------------------
    void ComputeBounds();
    bool CloseNodeList();
    int FindTwinNode(int index) const;
    int FindTwinNodeAfter(int index) const;
    int FindFirstCrossing() const;
    int CountCrossingsBetween(int a, int b) const;
    int FindTopmostNode() const;
    void RotateStart(int start);
    void DropNearDuplicateNodes();

    // --- Loading and storing ----------------------------------------------------------------
    // Loads the path of `kinds` and `points`, whose bounding rectangle and orientation flag
    // (1 clockwise) the path element keeps.
    void LoadFromOutline(const std::vector<int32_t>& kinds, const PointList& points, IRect pathBounds,
                         int32_t pathClockwise, double factor, int groupIds, bool continueIds,
                         int densityByLength);
    void StoreToOutline(std::vector<int32_t>& kinds, PointList& points, int keepTangents);
    void CopySegmentRecords(const DoubleChemin& other);
    void RefitCurveRun(PointList& run, std::vector<int32_t>& kinds, PointList& points, int firstNode,
                       int lastNode, int keepTangents);

    // --- Tests and measurements on the node list as one closed outline ---------------------
    IRect GetNodeBounds() const;
    double GetOutwardAngle(int& flag) const;
    int PointAlongEdge(int i, double s, double& x, double& y) const;
    int FindInwardStart(double d, double angle, double& x, double& y);
    double OutlineClearanceD(double px, double py, double r) const;
    double OutlineClearance(int32_t px, int32_t py, double r) const;
    int ContainsPoint(int32_t px, int32_t py) const;
    int ContainsPointD(double px, double py) const;

    // --- Self-crossings and loops -----------------------------------------------------------
    // Moves every node a little (a distinct amount each, kept in its shift) so that no crossing
    // falls exactly on a node, and copies the list into `destination` with a node at each
    // self-crossing; a crossing node's shift is how far its point lies from the crossing of
    // the segments where they were. TakeOffNudge puts the nodes back.
    int ComputeIntersections(DoubleChemin& destination);
    // Moves every node back by its shift (the nudge of the crossing search) and clears it.
    void TakeOffNudge();
    // The loops go to `storeLoop` as they are found.
    void ExtractLoops(int skipReferenceCheck, const EngineSink& storeLoop, int distance,
                      const DoubleChemin& reference, int sideFlag, int withInnerLoops);
    void ExtractInnerLoops(const EngineSink& storeLoop, int a, int b, int distance,
                           const DoubleChemin& reference, int sideFlag);
    void ExtractInnerLoop(const EngineSink& storeLoop, int a, int b, int distance,
                          const DoubleChemin& reference, int sideFlag);
    void CollectCrossingPairs(int a, int b, IndexPairList& out) const;
    int SplitAtSelfCrossings(const EngineSink& storeLoop);
    int SplitAtSelfCrossingsToEngines(std::vector<DoubleChemin>& engines);
    void WalkOuterLoopToSink(const EngineSink& storeLoop);
    void WalkOuterLoopToEngine(std::vector<DoubleChemin>& engines);

    // --- Offsets ----------------------------------------------------------------------------
    // Cuts the corners of this list that turn toward `side` (1 clockwise), and spikes.
    void ChamferSharpCorners(double distance, int side);
    // Fills `out` (empty) with the offset of this closed list at `distance`: side 0 outside,
    // 1 inside. mode 2 turns an over-long miter at a real corner into a round join (any other
    // mode cuts it flat); miterExtra widens the miter limit; joinStyle 0 draws round joins as
    // arcs, any other value as Bezier curves. Ids are drawn from this list's counters.
    void BuildOffset(int side, DoubleChemin& out, int distance, int mode, double miterExtra, int joinStyle);
    void StaggerNodes();
    void SetOrientationFromStart();

    // --- Offset outline for text along a closed path ---------------------------------------
    // Called on an empty result engine; 1 when the outline was built.
    int BuildTextOffset(DoubleChemin& source, double d, int outward);

    // --- Crossings with a straight line (segment form) ------------------------------------
    int LoadWithLineCrossings(const std::vector<int32_t>& kinds, const PointList& points, int32_t x1,
                              int32_t y1, int32_t x2, int32_t y2);
    // The pieces of the loaded path cut by the line, each open as walked: the caller closes
    // them. The last piece may hold a single point.
    void CutAtLine(std::vector<Outline>& pieces, PointList& linePoints);
    int FindPartnerCrossing(double x, double y) const;
    bool FindUnvisitedCrossing(int& nodeIndex, int& segmentIndex) const;

    // --- Bridges ------------------------------------------------------------------------------
    int InsertLineCrossings(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    DoubleChemin JoinAtCrossings(DoubleChemin& other);

    // --- 3-D pictures -------------------------------------------------------------------------
    struct Point3d {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
    };
    using Face = std::vector<Point3d>;

    // The lists of the picture go to `appendPath` in picture order.
    void PerspectiveSilhouette(const EngineSink& appendPath, int32_t vanishingX, int32_t vanishingY,
                               double depth);
    static bool IsFaceVisible(const Face& face, double eyeX, double eyeY, double eyeZ);
    // The node list moved toward the vanishing point by `depth` (clamped to 0..1), closed and
    // with its bounds.
    DoubleChemin MovedTowardVanishingPoint(int32_t vanishingX, int32_t vanishingY, double depth) const;
    void ProjectPicture3d(const EngineSink& appendPath, int32_t centreX, int32_t centreY, double angleX,
                          double angleY, double angleZ, double viewingDistance) const;

    // --- Fields -----------------------------------------------------------------------------
    // Loading makes a node of a point only when it lies more than this (|dx| + |dy|) from the
    // last node, and storing writes a point only that far from the last one written. The
    // boolean operations set 0: every distinct point stays, so that an outline run through
    // many of them in a row keeps its shape.
    int32_t nodeSpacing = 60;
    // The spacing of the ends of straight segments when 0 or more (else nodeSpacing): the
    // contour keeps every line end, so that a bar narrower than the spacing keeps its ends.
    int32_t lineNodeSpacing = -1;
    // Storing lets a point continue the line before it when it lies nearer than this to the
    // line (or turns by less than 0.0001 radian).
    double lineMergeDistance = 5.0;
    // Storing writes a cut piece of a loaded curve as the lines through its nodes, instead of
    // a curve fitted to them (the boolean operations, whose pieces must meet exactly).
    bool cutCurvesAsLines = false;
    // Working distance: the offset distance of the last offset or loop extraction.
    double distance = 1.0;
    // nextNodeId when loading finished.
    int32_t idsAfterLoad = 0;
    // 1 on a list the perspective silhouette appends to a picture, 0 on an overlap list.
    int32_t silhouetteMark = 0;
    // Bounding rectangle of the nodes, left and top the smaller values.
    IRect bounds{};
    // Handed to each path stored from the engine as a loop (its spare word 16).
    int32_t loopMark = 0;
    // 1 when the loaded path runs clockwise.
    int32_t clockwise = 0;
    int32_t firstNodeId = 0;
    int32_t nextNodeId = 0;
    int32_t nextArcId = ArcIdBase;
    int32_t nextCurveId = CurveIdBase;
    std::vector<int32_t> segmentKinds;     // segment form only
    std::vector<BigPos> crossingPositions; // segment form only
    NodeList nodes;
    NodeList workNodes;                // scratch list of RotateStart
    std::vector<SInfoStruct> segments; // sampled form only

private:
    enum class WalkVariant { Loops, ToPath, ToEngine };
    // The outer walk from node 0 into loop; records loop pairs for the Loops variant.
    // `walked`, when given, gets the indices of the nodes the walk takes, in order.
    void WalkOuterLoop(const pathengine::TwinIndex& twins, DoubleChemin& loop, WalkVariant variant,
                       IndexPairList* loopPairs, std::vector<int>* walked = nullptr);
    void CopyFieldsFrom(const DoubleChemin& other);
    // Stores, of the loops the walks found for an inner contour (`foundNodes`: the node indices
    // of each), those that bound the region the list winds round, and then the loops round that
    // region that no walk found.
    void StoreWoundLoops(const pathengine::TwinIndex& twins, std::vector<DoubleChemin>& found,
                         const std::vector<std::vector<int>>& foundNodes, const DoubleChemin& reference,
                         const EngineSink& storeLoop);
    // The inner-loop steps with a twin index of this engine's nodes.
    void ExtractInnerLoopsWith(const pathengine::TwinIndex& twins, const pathengine::EdgeGrid& referenceEdges,
                               const EngineSink& storeLoop, int a, int b, int distance,
                               const DoubleChemin& reference, int sideFlag,
                               std::vector<std::vector<int>>* storedNodes = nullptr);
    // `storedNodes`, when given, gets the node indices of each loop it stores, in order.
    void ExtractInnerLoopWith(const pathengine::TwinIndex& twins, const pathengine::EdgeGrid& referenceEdges,
                              const EngineSink& storeLoop, int a, int b, int distance,
                              const DoubleChemin& reference, int sideFlag,
                              std::vector<std::vector<int>>* storedNodes = nullptr);
    void CollectCrossingPairsWith(const pathengine::TwinIndex& twins, int a, int b, IndexPairList& out) const;

    // Steps of the offset builder.
    DPoint OuterStartPoint(double offsetDistance);
    int JoinOffsetSegment(int brk, int turn, int allowance, int skipJoin, int i, int extra,
                          int offsetDistance, const CSuperAray& p, DPoint pS, DPoint& pE, DPoint& cS,
                          DPoint cE, DoubleChemin& out, int joinStyle);
    void TrimInnerCorner(int i, int leftOut, DPoint pS, DPoint pE, DPoint cS, DPoint cE, DoubleChemin& out);
    void CloseOffsetGap(DoubleChemin& out, int offsetDistance, int joinFlag, int joinStyle,
                        double miterExtra);
    // Where no trial on the offsets of the edges is clear, the room left inside may be bounded by
    // the joins of hollow corners alone (arcs when `round`, else cuts at the distance, for the
    // corners whose mitre point lies beyond `mitreLimit`): node 0 moves to the first corner
    // whose join is clear at its middle (on the bisector at the distance), else at a point
    // along it, and `start` gets the corner's mitre point. 0 when no join is clear.
    int FindJoinStart(double offsetDistance, int left, double mitreLimit, bool round, DPoint& start);
    // Appends the points after the first as join nodes of `id`, each only when it lies more than
    // `spacing` (|dx| + |dy|) from the last point kept, the first counting as kept. A join node
    // carries the join's own segment as its source: an arc's start, centre, direction (x of the
    // third point) and end, or a curve's four points.
    void AppendSpacedJoinNodes(const IPoint* points, std::size_t count, int64_t spacing, int32_t id,
                               const std::array<IPoint, 4>& source, DoubleChemin& out) const;

    // --- Round joins filled in while the crossings are sought --------------------------------
    // The crossings are taken on the chords of a round join: where another stretch of the list
    // meets a join at a small angle, a crossing on a chord lies far along from the one on the
    // circle. For each round arc (the nodes of an arc group that carry its centre and start,
    // and the node before its first, all on that circle) one of whose chords takes part in
    // `crossings` (pairs of segment indices) at an angle small enough for the crossing to lie
    // more than a few units from the circle's: between each two neighbours whose chord lies more
    // than a unit inside the circle, nodes on the circle, each a copy of the arc node after it,
    // marked FilledJoinMark. false when none is filled in; else `unfilled` gets the list as it
    // was.
    bool FillRoundJoins(const IndexPairList& crossings, NodeList& unfilled);
    // Drops the nodes filled in, but for one between two crossing nodes.
    void DropFilledJoinNodes();
    static constexpr uint8_t FilledJoinMark = 254;
};

// The ordering of crossing records along a line: true when `first` lies strictly nearer to the
// reference point than `second` (a strict weak ordering, as sorting needs).
bool CompareCrossingDistance(const DoubleChemin::BigPos& first, const DoubleChemin::BigPos& second,
                             DPoint reference);

// The rectangle covering both the rectangle (left, top, right, bottom) and its image turned by
// the three angles about the centre and seen in perspective from the viewing distance, for
// repainting the 3-D rotation preview.
IRect RotatedRectBounds3d(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t centreX,
                          int32_t centreY, double angleX, double angleY, double angleZ,
                          double viewingDistance);
