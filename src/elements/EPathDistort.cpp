// The path's side of the envelope distortion. While the tool runs the path keeps three lists:
// the states from before the tool took it, the undistorted reference geometry (as curves, so
// that every point can be mapped) and the distorted copies that receive the mapped points. The
// path itself shows the last distorted copy.

#include "elements/EPath.h"
#include "elements/ViewMapping.h"

#include "elements/EPathSupport.h"
#include "geometry/DistortionEnvelope.h"
#include "platform/Checked.h"

namespace {

EPath& AsPath(const std::unique_ptr<SElem>& element)
{
    return static_cast<EPath&>(*element);
}

} // namespace

void EPath::DistortSaveState(int32_t curveLines, int32_t, EPicture*)
{
    m_distortStart.push_back(Clone());
    auto work = epath::ClonePath(*this);
    work->RebuildSegments();
    Select(true);
    if (curveLines != 0)
        work->ConvertLinesToCurves();
    m_kinds = work->m_kinds;
    m_points = work->m_points;
    m_distorted.push_back(work->Clone());
    m_distortReference.push_back(work->Clone());
}

void EPath::DistortApply(const DistortionEnvelope* envelope, int32_t)
{
    if (!envelope)
        return;
    const std::size_t pairs = std::min(m_distorted.size(), m_distortReference.size());
    for (std::size_t i = 0; i < pairs; ++i)
        AsPath(m_distorted[i]).MapFromReference(AsPath(m_distortReference[i]), *envelope);
    if (pairs == 0)
        return;
    const EPath& last = AsPath(m_distorted[pairs - 1]);
    m_kinds = last.m_kinds;
    m_points = last.m_points;
    Recalc(1);
}

void EPath::MapFromReference(const EPath& reference, const DistortionEnvelope& envelope)
{
    // Every map starts again from the reference: points that an earlier recalculation merged
    // in this copy must not shift the points after them.
    m_kinds = reference.m_kinds;
    m_points = reference.m_points;
    std::size_t k = 0;
    for (int32_t kind : reference.m_kinds) {
        const std::size_t count = static_cast<std::size_t>(PointsOfKind(kind));
        for (std::size_t n = 0; n < count && k + n < m_points.size(); ++n) {
            if (kind == PathArc && n == 1)
                continue; // the direction item is not a position
            IPoint& p = m_points[k + n];
            p = envelope.MapPoint(envelope.FindPatch(p.x, p.y), p.x, p.y);
        }
        k += count;
    }
    Recalc(1);
}

void EPath::DistortReplace(ViewMapping*)
{
    const EPath& first = AsPath(plat::At(m_distorted, 0));
    m_kinds = first.m_kinds;
    m_points = first.m_points;
    DistortClearStates(true);
    Recalc(1);
}

void EPath::DistortCommit(int32_t, int32_t curveLines)
{
    DistortClearStates(false);
    for (const auto& start : m_distortStart) {
        EPath& state = AsPath(start);
        CopyFrom(state);
        RebuildSegments();
        Select(true);
        SetBoundRect(state.GetBoundRect(false));
        if (curveLines != 0)
            ConvertLinesToCurves();
        m_distorted.push_back(Clone());
        m_distortReference.push_back(Clone());
    }
}

void EPath::DistortEnd()
{
    RestoreDistortStart();
}

void EPath::ConvertLinesToCurves()
{
    int32_t index = 1;
    for (std::size_t k = 1; k < m_kinds.size(); ++k) {
        const int32_t kind = m_kinds[k];
        if (kind != PathLineTo) {
            index += PointsOfKind(kind);
            continue;
        }
        const IPoint a = plat::At(m_points, index - 1);
        const IPoint b = plat::At(m_points, index);
        const IPoint third{(b.x - a.x) / 3, (b.y - a.y) / 3};
        const IPoint controls[2] = {{a.x + third.x, a.y + third.y}, {a.x + 2 * third.x, a.y + 2 * third.y}};
        m_points.insert(m_points.begin() + index, controls, controls + 2);
        m_kinds[k] = PathBezier;
        index += 3;
    }
}
