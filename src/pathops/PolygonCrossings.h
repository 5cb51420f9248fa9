#pragma once
// The copy of a polyline with every point where it meets a polygon inserted (as
// EPath::CopyWithPolygonCrossings makes it), against a polygon made once for many polylines.

#include "geometry/GeoTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class ClipPoly;
class ClipPolyRows;
class EPath;

namespace pathops {

// True when subject.CopyWithCrossings(clip, ...) reports no crossing, known without making the
// copy: the subject comes nowhere near the clip's boundary. False when it may report one.
bool CrossingCopyFindsNothing(const EPath& subject, const EPath& clip);

// Whether a copy with crossings looks for a subject that misses the clip first: worth it
// unless the caller knows the two meet.
enum class CrossingsExpected { Maybe, Surely };

// The points and crossings of subject.CopyWithCrossings(clip, output, crossings, mode), and
// what it returns; the output is given no kinds, no attributes and no recalculation, which a
// caller reading only the points would throw away. The output is for reading only when
// crossings are reported: a subject that misses the clip may leave it as it was. Safe on any
// thread while neither path changes.
int32_t CopyPointsWithCrossings(EPath& subject, const EPath& clip, EPath& output,
                                std::vector<int32_t>& crossings, int32_t mode,
                                CrossingsExpected expected = CrossingsExpected::Maybe);

// The polygon of the moved vertices `xs`, `ys` (`count` of them; none gives a polygon that meets
// nothing), held for the copies.
class CrossingPolygon {
public:
    CrossingPolygon(int32_t count, const double* xs, const double* ys, int32_t mode);
    ~CrossingPolygon();
    CrossingPolygon(const CrossingPolygon&) = delete;
    CrossingPolygon& operator=(const CrossingPolygon&) = delete;

    // The points and crossings of subject.CopyWithPolygonCrossings(count, xs, ys, output,
    // crossings, mode), appended to the output's points; the output is given no kinds, no
    // attributes and no recalculation, which the hatch's scan lines, reading only the points,
    // would throw away.
    int32_t CopyPointsWithCrossings(EPath& subject, EPath& output, std::vector<int32_t>& crossings);

private:
    std::unique_ptr<ClipPoly> clipper_;
    std::unique_ptr<ClipPolyRows> rows_;
    std::vector<IPoint> found_;
};

} // namespace pathops
