// Loading a path (segment kinds and points) into the engine's sampled form and storing a node
// list back as kinds and points.

#include "geometry/pathengine/DoubleChemin.h"

#include "geometry/Arcs.h"
#include "geometry/Bezier.h"
#include "geometry/CutResolution.h"
#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "geometry/SBezGen.h"
#include "geometry/pathengine/ClearBend.h"
#include "geometry/pathengine/LineMerge.h"
#include "geometry/pathengine/Manhattan.h"
#include "platform/Checked.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

namespace {

using pathengine::Manhattan;

enum SegmentKind : int32_t { KindMove = 0, KindLine = 1, KindCurve = 2, KindArc = 3, KindQuadratic = 4 };

IPoint Truncated(const CSuperAray& node)
{
    return IPoint{TruncateToInt(node.x), TruncateToInt(node.y)};
}

int64_t RecordKey(int32_t kind, int32_t id)
{
    return (static_cast<int64_t>(kind) << 32) | static_cast<uint32_t>(id);
}

bool IsArcGroup(int32_t id)
{
    return id >= DoubleChemin::ArcIdBase && id < DoubleChemin::CurveIdBase;
}

// Whether `middle` lies within `tolerance` of the segment from `start` to `end`, between them.
bool LineEndOnSegment(IPoint start, IPoint middle, IPoint end, double tolerance)
{
    const double dx = static_cast<double>(end.x) - start.x, dy = static_cast<double>(end.y) - start.y;
    const double length2 = dx * dx + dy * dy;
    if (length2 == 0.0)
        return false;
    const double t = ((middle.x - start.x) * dx + (middle.y - start.y) * dy) / length2;
    if (t <= 0.0 || t >= 1.0)
        return false;
    return std::fabs((middle.x - start.x) * dy - (middle.y - start.y) * dx) / std::sqrt(length2) < tolerance;
}

} // namespace

void DoubleChemin::LoadFromOutline(const std::vector<int32_t>& kinds, const PointList& points,
                                   IRect pathBounds, int32_t pathClockwise, double factor, int groupIds,
                                   bool continueIds, int densityByLength)
{
    clockwise = pathClockwise;
    IRect box = pathBounds;
    if (box.right < box.left)
        std::swap(box.left, box.right);
    if (box.bottom < box.top)
        std::swap(box.top, box.bottom);
    bounds = box;

    nodes.clear();
    if (points.size() < 2)
        return;
    nodes.reserve(points.size() + 1);
    segments.reserve(kinds.size());
    const int32_t spacing = nodeSpacing;
    const int32_t lineSpacing = lineNodeSpacing >= 0 ? lineNodeSpacing : spacing;

    firstNodeId = -1;
    if (!continueIds) {
        nextNodeId = 0;
        nextArcId = ArcIdBase;
        nextCurveId = CurveIdBase;
    } else {
        firstNodeId = nextNodeId;
    }
    segments.clear();

    // Every node is built in one scratch node: what a step does not set keeps the value of the
    // node built before.
    CSuperAray scratch;
    const IPoint start = points[0];
    scratch.x = start.x;
    scratch.y = start.y;
    scratch.id = firstNodeId;
    nodes.push_back(scratch);
    segments.push_back({KindMove, firstNodeId, 1, {start, IPoint{}, IPoint{}, IPoint{}}});
    IPoint last = start;

    const int pointCount = static_cast<int>(points.size());
    int p = 1;
    for (std::size_t i = 1; i < kinds.size(); ++i) {
        if (p > pointCount - 1)
            p = 0;
        switch (kinds[i]) {
        case KindLine: {
            // p was just brought into range.
            const IPoint end = points[static_cast<std::size_t>(p)];
            if (Manhattan(last, end) > lineSpacing) {
                last = end;
                scratch.x = end.x;
                scratch.y = end.y;
                scratch.previousId = nodes.back().id;
                scratch.id = nextNodeId++;
                scratch.crossing = 0;
                nodes.push_back(scratch);
                SInfoStruct& record = segments.emplace_back();
                record.kind = KindLine;
                record.id = scratch.id;
                record.nodeCount = 1;
                record.points[0] = end;
            }
            ++p;
            break;
        }
        case KindCurve:
        case KindQuadratic: {
            IPoint control[4];
            if (kinds[i] == KindCurve) {
                control[0] = plat::At(points, p - 1);
                control[1] = plat::At(points, p);
                control[2] = plat::At(points, p + 1);
                control[3] = plat::At(points, p + 2);
            } else {
                // A quadratic is the cubic whose controls lie two thirds of the way from each
                // end to its one control: sampled, grouped and stored back as cubics are.
                const IPoint from = plat::At(points, p - 1);
                const IPoint through = plat::At(points, p);
                const IPoint to = plat::At(points, p + 1);
                auto twoThirds = [&](IPoint end) {
                    return IPoint{RoundToInt(end.x + 2.0 * (through.x - end.x) / 3.0),
                                  RoundToInt(end.y + 2.0 * (through.y - end.y) / 3.0)};
                };
                control[0] = from;
                control[1] = twoThirds(from);
                control[2] = twoThirds(to);
                control[3] = to;
            }
            int sampleCount = 0;
            if (densityByLength) {
                const double polygon = static_cast<double>(Manhattan(control[1], control[0]) +
                                                           Manhattan(control[2], control[1]) +
                                                           Manhattan(control[3], control[2]));
                sampleCount = std::clamp(TruncateToInt(polygon * factor / 4.0), 8, 100);
            } else {
                int e1, e2, e3, r1, r2, r3;
                sampleCount = BezierFlatteningPlan(control, 4, e1, e2, e3, r1, r2, r3, factor);
                if (sampleCount > 8)
                    sampleCount = TruncateToInt(sampleCount * 1.5);
                if (sampleCount < 9)
                    sampleCount = 8;
            }
            std::vector<IPoint> samples(static_cast<std::size_t>(sampleCount));
            EvaluateBezierPoints(control, 4, samples.data(), sampleCount);

            scratch.curveMark = 1;
            scratch.sourcePoints = {control[0], control[1], control[2], control[3]};
            int taken = 0;
            for (int j = 1; j <= sampleCount - 1; ++j) {
                const IPoint sample = samples[j];
                if (Manhattan(last, sample) <= spacing && j != sampleCount - 1)
                    continue;
                scratch.x = sample.x;
                scratch.y = sample.y;
                if (j == 1)
                    scratch.curveMark = 0;
                scratch.id = groupIds ? nextCurveId : nextNodeId++;
                scratch.crossing = 0;
                scratch.previousId = nodes.back().id;
                ++taken;
                if (j < sampleCount - 1) {
                    nodes.push_back(scratch);
                    last = sample;
                } else {
                    scratch.curveMark = 2;
                    if (Manhattan(last, sample) > spacing) {
                        nodes.push_back(scratch);
                        last = sample;
                    } else {
                        // The curve's end replaces a node too close to it, which may be a node
                        // made before this curve.
                        nodes.back() = scratch;
                    }
                }
            }
            if (nodes.back().curveMark != 2)
                nodes.back().curveMark = 2;
            segments.push_back(
                {KindCurve, scratch.id, taken, {control[0], control[1], control[2], control[3]}});
            if (Manhattan(last, control[3]) > spacing) {
                nodes.back().x = control[3].x;
                nodes.back().y = control[3].y;
                last = control[3];
            }
            if (groupIds)
                ++nextCurveId;
            p += kinds[i] == KindCurve ? 3 : 2;
            break;
        }
        case KindArc: {
            const IPoint arcStart = plat::At(points, p - 1);
            const IPoint centre = plat::At(points, p);
            const int32_t direction = plat::At(points, p + 1).x;
            const IPoint arcEnd = plat::At(points, p + 2);
            scratch.sourcePoints[0] = arcStart;
            scratch.sourcePoints[1] = centre;
            scratch.sourcePoints[2].x = direction;
            scratch.sourcePoints[3] = arcEnd;

            const double radius = PointDistance(centre.x, centre.y, arcStart.x, arcStart.y);
            int32_t length = TruncateToInt(ArcLength(arcStart, centre, arcEnd, direction));
            if (densityByLength && factor < 1.0)
                length = TruncateToInt(length * factor);
            // Steps per radian: finer for long arcs and a finer cut resolution.
            int64_t density = 0;
            if (CurrentGeometrySettings().CutResolution < 1) {
                density = length / 500;
            } else {
                const int32_t divisor = radius / 1000.0 > 10.0 ? 3000 : radius / 1000.0 > 5.0 ? 2000 : 1200;
                density = int64_t{length / divisor} * CurrentGeometrySettings().CutResolution;
            }
            density = std::clamp<int64_t>(density, 8, 300);

            PointList arcPoints;
            const int arcCount = ArcToPoints(centre, arcStart, arcEnd, direction, density, arcPoints);
            const bool grouped = groupIds && arcCount - 1 > 2;
            int made = 0;
            for (int j = 1; j <= arcCount - 1; ++j) {
                const IPoint point = arcPoints[j];
                if (Manhattan(last, point) <= spacing)
                    continue;
                scratch.x = point.x;
                scratch.y = point.y;
                last = point;
                scratch.id = grouped ? nextArcId : nextNodeId++;
                scratch.crossing = 0;
                scratch.previousId = nodes.back().id;
                nodes.push_back(scratch);
                ++made;
            }
            // The last step of an arc is a remainder, often shorter than the node spacing: the
            // arc's last node is then moved onto its end, as a curve's is, so that an arc that
            // ends a closed path still closes the node list.
            if (made > 0 && arcCount > 1 && Manhattan(last, arcPoints.back()) <= spacing &&
                last != arcEnd) {
                nodes.back().x = arcEnd.x;
                nodes.back().y = arcEnd.y;
                last = arcEnd;
            }
            segments.push_back({KindArc, scratch.id, made, {arcStart, centre, IPoint{direction, 0}, arcEnd}});
            ++nextArcId;
            p += 3;
            break;
        }
        default:
            // A second move-to: the engine works on one subpath.
            break;
        }
    }

    DropNearDuplicateNodes();
    idsAfterLoad = nextNodeId;
}

void DoubleChemin::StoreToOutline(std::vector<int32_t>& storedKinds, PointList& storedPoints, int keepTangents)
{
    storedKinds.clear();
    storedPoints.clear();
    const int count = static_cast<int>(nodes.size());
    if (count == 0)
        return;
    // The outline is written into lists kept on this thread from one call to the next, room
    // for every node, and copied out at its own length: arcs and merged lines write far fewer
    // points than the nodes, and the path keeps its lists.
    thread_local std::vector<int32_t> keptKinds;
    thread_local PointList keptPoints;
    thread_local PointList keptRun;
    std::vector<int32_t>& kinds = keptKinds;
    PointList& points = keptPoints;
    kinds.clear();
    points.clear();
    kinds.reserve(nodes.size() + 1);
    points.reserve(nodes.size() + 1);
    const int32_t spacing = nodeSpacing;
    // Without spacing only a repeated point is skipped.
    const int32_t skipBelow = std::max(spacing, 1);

    auto append = [&](int32_t kind, IPoint point) {
        kinds.push_back(kind);
        points.push_back(point);
    };
    auto appendLines = [&](const PointList& run) {
        for (IPoint point : run)
            append(KindLine, point);
    };

    // The first record of each kind and id, looked up for every arc and curve run. Indexed at
    // the first such run (the pieces of polylines that the boolean operations store have none),
    // and only for many records: a few are read through faster than indexed.
    constexpr std::size_t FewRecords = 64;
    std::unordered_map<int64_t, std::size_t> firstRecord;
    bool recordsIndexed = false;
    auto firstRecordOf = [&](int64_t key) -> const SInfoStruct* {
        if (segments.size() <= FewRecords) {
            for (const SInfoStruct& segment : segments)
                if (RecordKey(segment.kind, segment.id) == key)
                    return &segment;
            return nullptr;
        }
        if (!recordsIndexed) {
            recordsIndexed = true;
            for (std::size_t r = segments.size(); r-- > 0;)
                firstRecord[RecordKey(segments[r].kind, segments[r].id)] = r;
        }
        const auto found = firstRecord.find(key);
        return found == firstRecord.end() ? nullptr : &segments[found->second];
    };

    IPoint written = Truncated(nodes[0]);
    append(KindMove, written);

    PointList& run = keptRun;
    int i = 1;
    while (i <= count - 1) {
        run.clear();
        int extra = 0;
        bool startMark = false;
        bool endMark = false;
        bool reversed = false;
        const int32_t h = nodes[i].id;

        // A curve run that starts right after the end of the curve before it takes that end
        // along when it was skipped.
        if (h >= CurveIdBase && nodes[i].curveMark == 0 && nodes[i].previousId == nodes[i - 1].id &&
            nodes[i - 1].curveMark == 2) {
            if (Manhattan(Truncated(nodes[i - 1]), written) > spacing) {
                written = Truncated(nodes[i - 1]);
                run.push_back(written);
                extra = 1;
            }
        }

        const int first = i;
        const bool linked = nodes[i].previousId == nodes[i - 1].id;
        startMark = nodes[i].curveMark == 0;
        endMark = nodes[i].curveMark == 2;

        const IPoint head = Truncated(nodes[i]);
        if (Manhattan(head, written) < skipBelow && i < count - 1) {
            ++i;
            continue;
        }
        written = head;
        // A run of plain ids writes only its last point, which is `written` at its end: no list
        // of its points is kept.
        const bool plain = h < ArcIdBase;
        if (!plain)
            run.push_back(written);
        ++i;

        const SInfoStruct* record = nullptr;
        if (keepTangents == 0 && h >= ArcIdBase) {
            // Plain ids of long paths run into the group ranges: only a record of the group's
            // own kind can restore the group.
            record = firstRecordOf(RecordKey(IsArcGroup(h) ? KindArc : KindCurve, h));
        }

        bool changed = false;
        while (i <= count - 1 && nodes[i].id == h) {
            const IPoint point = Truncated(nodes[i]);
            if (Manhattan(point, written) > spacing) {
                written = point;
                if (!plain) {
                    run.push_back(written);
                    if (nodes[i].crossing)
                        changed = true;
                }
            }
            ++i;
        }

        const int last = i - 1;
        if (nodes[last].curveMark == 2)
            endMark = true;
        if (nodes[last].curveMark == 0) {
            startMark = true;
            reversed = true;
        }

        if (plain) {
            // Only the run's last point is written; it continues the previous line or arc when
            // it lies on it.
            const IPoint q = written;
            bool merged = false;
            if (points.size() >= 2) {
                const std::size_t n = points.size();
                if (kinds.back() == KindArc && n >= 3) {
                    const IPoint centre = points[n - 3];
                    const IPoint end = points[n - 1];
                    if (pathengine::RadiusGap(centre, end, q, 0.001) < 0.001) {
                        points[n - 1] = q;
                        merged = true;
                    }
                } else if (kinds.back() == KindLine) {
                    const IPoint lineStart = points[n - 2];
                    const IPoint lineEnd = points[n - 1];
                    bool continues = false;
                    if (spacing > 0) {
                        // The distance first: it settles most points without the angle.
                        continues =
                            pathengine::NearerToLineThan(q, lineStart, lineEnd, lineMergeDistance) ||
                            (!pathengine::ClearlyBent(lineStart.x, lineStart.y, lineEnd.x, lineEnd.y, q.x,
                                                      q.y, 0.001) &&
                             std::fabs(VertexAngle(lineStart.x, lineStart.y, lineEnd.x, lineEnd.y, q.x, q.y)) <
                                 0.0001);
                    } else {
                        // Every point kept: the line's end goes only when it lies on the new line
                        // between its ends, so that no corner or spike is cut away.
                        continues = LineEndOnSegment(lineStart, lineEnd, q, lineMergeDistance);
                    }
                    if (continues) {
                        points[n - 1] = q;
                        merged = true;
                    }
                }
            }
            if (!merged)
                append(KindLine, q);
        } else if (h < CurveIdBase) {
            if (record && record->nodeCount == static_cast<int32_t>(run.size()) && !changed) {
                append(record->kind, record->points[1]);
                points.push_back(record->points[2]);
                points.push_back(record->points[3]);
            } else if (run.size() <= 2) {
                appendLines(run);
            } else {
                // Rebuilt around the stored centre, in the stored direction.
                const IPoint centre = nodes[last].sourcePoints[1];
                const int32_t direction = nodes[last].sourcePoints[2].x;
                if (!linked) {
                    const IPoint from = points.back();
                    if (pathengine::RadiusGap(centre, run[1], from, 12.0) > 12.0 ||
                        pathengine::RadiusGap(centre, run[1], run.back(), 12.0) > 12.0) {
                        appendLines(run);
                        continue;
                    }
                }
                append(KindArc, centre);
                points.push_back(IPoint{direction, 0});
                points.push_back(run.back());
            }
        } else {
            if (record && record->nodeCount + extra == static_cast<int32_t>(run.size()) && !changed) {
                append(record->kind, record->points[1]);
                points.push_back(record->points[2]);
                points.push_back(record->points[3]);
            } else if (run.size() < 4) {
                appendLines(run);
            } else {
                bool restored = false;
                if (startMark && endMark && first >= 1 && i <= count - 1) {
                    // An untouched curve is known by its ends even without its record.
                    const std::array<IPoint, 4>& source = nodes[first].sourcePoints;
                    const CSuperAray& before = nodes[first - 1];
                    auto near = [&](IPoint p) {
                        return std::fabs(before.x - p.x) + std::fabs(before.y - p.y) < 2.0;
                    };
                    if (reversed && near(source[3])) {
                        append(KindCurve, source[2]);
                        points.push_back(source[1]);
                        points.push_back(source[0]);
                        restored = true;
                    } else if (!reversed && near(source[0])) {
                        append(KindCurve, source[1]);
                        points.push_back(source[2]);
                        points.push_back(source[3]);
                        restored = true;
                    }
                }
                if (!restored && cutCurvesAsLines) {
                    appendLines(run);
                    restored = true;
                }
                if (!restored)
                    RefitCurveRun(run, kinds, points, first, last, keepTangents);
            }
        }
    }

    const IPoint end = Truncated(nodes[count - 1]);
    if (Manhattan(end, points.back()) > 1)
        append(KindLine, end);
    storedKinds.assign(kinds.begin(), kinds.end());
    storedPoints.assign(points.begin(), points.end());
    // A very long outline's room is not kept.
    constexpr std::size_t KeptRoom = std::size_t{1} << 16;
    if (kinds.capacity() > KeptRoom)
        std::vector<int32_t>().swap(kinds);
    if (points.capacity() > KeptRoom)
        PointList().swap(points);
    if (run.capacity() > KeptRoom)
        PointList().swap(run);
}

void DoubleChemin::CopySegmentRecords(const DoubleChemin& other)
{
    if (this != &other)
        segments = other.segments;
    clockwise = other.clockwise;
}

void DoubleChemin::RefitCurveRun(PointList& run, std::vector<int32_t>& kinds, PointList& points,
                                 int firstNode, int lastNode, int keepTangents)
{
    // The fitter measures its error at the points it is given: a long chord of the run gets
    // points along it, so that the curve stays within the tolerance of the chord too, not
    // only at its ends.
    constexpr double LongestChord = 4.0 * 55.0;
    PointList dense;
    dense.reserve(run.size());
    for (std::size_t k = 0; k < run.size(); ++k) {
        if (k > 0) {
            const IPoint a = run[k - 1], b = run[k];
            const double length = std::hypot(double(b.x - a.x), double(b.y - a.y));
            const int pieces = static_cast<int>(length / LongestChord);
            for (int s = 1; s <= pieces; ++s) {
                const double t = double(s) / (pieces + 1);
                dense.push_back(IPoint{a.x + static_cast<int32_t>(std::lround(t * (b.x - a.x))),
                                       a.y + static_cast<int32_t>(std::lround(t * (b.y - a.y)))});
            }
        }
        dense.push_back(run[k]);
    }
    run.swap(dense);
    PointList result;
    std::vector<int32_t> fittedKinds;
    {
        // The refit's own fitting settings, for its fits only.
        const ScopedGeometrySettings fitSettings;
        fitSettings->FitIterations = 5;
        fitSettings->FitTolerance = 55.0;
        fitSettings->FitFlatScale = 10000.0;
        SBezGen fitter;
        if (keepTangents) {
            const std::array<IPoint, 4>& head = plat::At(nodes, firstNode).sourcePoints;
            const std::array<IPoint, 4>& tail = plat::At(nodes, lastNode).sourcePoints;
            fitter.FitCurveWithTangents(run, result, fittedKinds, 1, 1, head[1].x - head[0].x,
                                        head[1].y - head[0].y, tail[2].x - tail[3].x, tail[2].y - tail[3].y);
        } else {
            fitter.FitCurve(run, result, fittedKinds, 1);
        }
    }

    if (run.empty())
        return;
    if (points.empty() || run.front() != points.back()) {
        kinds.push_back(KindLine);
        points.push_back(run.front());
    }
    // Without pieces the fitter hands back its input points themselves.
    if (fittedKinds.empty())
        return;
    std::size_t next = 0;
    for (int32_t kind : fittedKinds) {
        if (kind == 1 && next + 3 <= result.size()) {
            kinds.push_back(KindCurve);
            points.insert(points.end(), result.begin() + next, result.begin() + next + 3);
            next += 3;
        } else if (kind == 0 && next + 1 <= result.size()) {
            kinds.push_back(KindLine);
            points.push_back(result[next]);
            next += 1;
        }
    }
}
