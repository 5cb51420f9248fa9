#include "elements/PathEngineConversion.h"

#include "elements/EPath.h"

#include <cstdlib>

namespace {

constexpr int32_t KindLine = 1;

} // namespace

void LoadFromPath(DoubleChemin& engine, const EPath& path, double factor, int groupIds, bool continueIds,
                  int densityByLength)
{
    engine.LoadFromOutline(path.m_kinds, path.m_points, path.m_bounds, path.m_clockwise, factor, groupIds,
                           continueIds, densityByLength);
}

void StoreToPath(DoubleChemin& engine, EPath& path, int keepTangents)
{
    engine.StoreToOutline(path.m_kinds, path.m_points, keepTangents);
}

void StoreLoop(DoubleChemin& loop, EnginePathList& paths, int /*flag*/)
{
    if (loop.nodes.empty())
        return;
    // The loop is stored where its nodes were before the crossing search nudged them.
    loop.TakeOffNudge();
    auto path = std::make_unique<EPath>();
    StoreToPath(loop, *path, 0);
    path->Recalc(1);
    if (path->m_kinds.empty())
        return;
    path->m_reserved = loop.loopMark;
    path->m_closed = 1;
    if (path->m_points.back() != path->m_points.front())
        path->m_points.front() = path->m_points.back();
    const IRect box = path->GetBoundRect(false);
    // Loops of 100 units or less across are slivers left where an offset folds.
    if (std::abs(box.right - box.left) > 100 && std::abs(box.bottom - box.top) > 100)
        paths.push_back(std::move(path));
}

void ExtractLoops(DoubleChemin& engine, int skipReferenceCheck, EnginePathList& paths, int distance,
                  const DoubleChemin& reference, int sideFlag, int withInnerLoops)
{
    engine.ExtractLoops(
        skipReferenceCheck, [&paths](DoubleChemin& loop) { StoreLoop(loop, paths, 0); }, distance, reference,
        sideFlag, withInnerLoops);
}

void ExtractInnerLoop(DoubleChemin& engine, EnginePathList& paths, int a, int b, int distance,
                      const DoubleChemin& reference, int sideFlag)
{
    engine.ExtractInnerLoop([&paths](DoubleChemin& loop) { StoreLoop(loop, paths, 0); }, a, b, distance,
                            reference, sideFlag);
}

int SplitAtSelfCrossings(DoubleChemin& engine, EnginePathList& paths)
{
    return engine.SplitAtSelfCrossings([&paths](DoubleChemin& loop) { StoreLoop(loop, paths, 0); });
}

int LoadWithLineCrossings(DoubleChemin& engine, const EPath& path, int32_t x1, int32_t y1, int32_t x2,
                          int32_t y2)
{
    return engine.LoadWithLineCrossings(path.m_kinds, path.m_points, x1, y1, x2, y2);
}

void CutAtLine(DoubleChemin& engine, EnginePathList& pieces, const EPath& source, PointList& linePoints)
{
    std::vector<DoubleChemin::Outline> outlines;
    engine.CutAtLine(outlines, linePoints);
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        auto piece = std::make_unique<EPath>();
        piece->m_kinds = std::move(outlines[i].kinds);
        piece->m_points = std::move(outlines[i].points);
        piece->Recalc(1);
        piece->m_closed = 1;
        if (!piece->m_points.empty() && piece->m_points.back() != piece->m_points.front()) {
            const IPoint first = piece->m_points.front();
            piece->m_kinds.push_back(KindLine);
            piece->m_points.push_back(first);
        }
        // The attribute copy only reads the source.
        piece->CopyAttributesFrom(const_cast<EPath&>(source));
        // The piece the walk was on when the path ran out is kept only when it holds a segment.
        if (i + 1 < outlines.size() || piece->m_points.size() > 1)
            pieces.push_back(std::move(piece));
    }
}
