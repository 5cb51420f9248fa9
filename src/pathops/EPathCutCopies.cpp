// The forms of a path that the cutting output sends instead of the path itself: a copy whose
// cubics are arcs and lines for cutters that take arc commands, and the two open halves of a
// closed outline cut from its rightmost to its leftmost vertex.

#include "elements/EPath.h"

#include "elements/CutOutput.h"
#include "geometry/BezierToArcs.h"
#include "geometry/Lines.h"
#include "pathops/ReshapeSupport.h"
#include "platform/Checked.h"

#include <climits>

namespace {

// A cubic whose control points lie this close to its chord (summed) is cut as a line.
constexpr double StraightCubic = 10.0;
constexpr double ArcFitTolerance = 50.0;

} // namespace

std::unique_ptr<EPath> EPath::CreateConvertedCopy() const
{
    auto copy = std::make_unique<EPath>();
    copy->m_closed = m_closed;
    int32_t i = 0;
    for (int32_t kind : m_kinds) {
        switch (kind) {
        case PathMoveTo:
        case PathLineTo:
            copy->m_kinds.push_back(kind);
            copy->m_points.push_back(plat::At(m_points, i));
            i += 1;
            break;
        case PathArc:
            copy->m_kinds.push_back(kind);
            for (int32_t n = 0; n < 3; ++n)
                copy->m_points.push_back(plat::At(m_points, i + n));
            i += 3;
            break;
        case PathBezier: {
            const IPoint control[4] = {plat::At(m_points, i - 1), plat::At(m_points, i),
                                       plat::At(m_points, i + 1), plat::At(m_points, i + 2)};
            const double d1 = DistancePointToLineD(control[1].x, control[1].y, control[0].x, control[0].y,
                                                   control[3].x, control[3].y);
            const double d2 = DistancePointToLineD(control[2].x, control[2].y, control[0].x, control[0].y,
                                                   control[3].x, control[3].y);
            if (d1 + d2 < StraightCubic) {
                copy->m_kinds.push_back(PathLineTo);
                copy->m_points.push_back(control[3]);
            } else {
                PointList pieces;
                BezierToArcs(control, ArcFitTolerance, pieces);
                for (std::size_t k = 0; k < pieces.size();) {
                    if (pieces[k] == IPoint{1, 1} && k + 3 < pieces.size()) {
                        copy->m_kinds.push_back(PathArc);
                        copy->m_points.insert(copy->m_points.end(),
                                              pieces.begin() + static_cast<std::ptrdiff_t>(k + 1),
                                              pieces.begin() + static_cast<std::ptrdiff_t>(k + 4));
                        k += 4;
                    } else if (k + 1 < pieces.size()) {
                        copy->m_kinds.push_back(PathLineTo);
                        copy->m_points.push_back(pieces[k + 1]);
                        k += 2;
                    } else {
                        break;
                    }
                }
            }
            i += 3;
            break;
        }
        default:
            i += PointsOfKind(kind);
            break;
        }
    }
    copy->Recalc(1);
    return copy;
}

void EPath::OutputSplitHalves(CutOutput* output)
{
    if (!output)
        return;
    const auto flat = CreatePathCopy(1, 0);
    const PointList& p = flat->m_points;
    if (p.empty())
        return;
    std::size_t right = 0, left = 0;
    int32_t bestRight = -999999, bestLeft = INT_MAX;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (p[i].x > bestRight) {
            bestRight = p[i].x;
            right = i;
        }
        if (p[i].x < bestLeft) {
            bestLeft = p[i].x;
            left = i;
        }
    }
    // The element keeps its orientation: a job of several passes splits it on every pass.
    const std::size_t last = p.size() - 1;
    PointList backward, forward;
    if (right < left) {
        for (std::size_t i = right + 1; i-- > 0;)
            backward.push_back(p[i]);
        for (std::size_t i = last + 1; i-- > left;)
            backward.push_back(p[i]);
        for (std::size_t i = right; i <= left; ++i)
            forward.push_back(p[i]);
    } else {
        for (std::size_t i = right + 1; i-- > left;)
            backward.push_back(p[i]);
        for (std::size_t i = right; i <= last; ++i)
            forward.push_back(p[i]);
        for (std::size_t i = 0; i <= left; ++i)
            forward.push_back(p[i]);
    }
    for (const PointList* half : {&backward, &forward}) {
        EPath piece;
        piece.m_points = *half;
        reshape::SetPolylineKinds(piece);
        piece.m_closed = 0;
        // The halves are cut with the path's colour and at the path's depth.
        piece.m_pen = m_pen;
        piece.m_machining.engraveDepth = m_machining.engraveDepth;
        piece.m_machining.passes = m_machining.passes;
        piece.Recalc(1);
        output->OutputPath(&piece);
    }
}
