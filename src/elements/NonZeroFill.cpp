#include "elements/NonZeroFill.h"

#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "geometry/OutlineCrossing.h"

bool OutlineCrossesItself(const EPath& path)
{
    std::vector<PointList> outlines;
    int32_t index = 0;
    for (const int32_t kind : path.m_kinds) {
        if (kind == PathMoveTo || outlines.empty())
            outlines.emplace_back();
        path.FlattenSegment(kind, index, outlines.back(), 1.0);
    }
    return OutlinesCross(outlines);
}

std::unique_ptr<SElem> FilledByNonZeroRule(std::unique_ptr<EPath> path, ViewMapping* view)
{
    if (!path || !OutlineCrossesItself(*path))
        return path;
    auto group = std::make_unique<EPicture>(EPicture::NonZero);
    group->AddChildCopy(*path, view);
    group->Recalc(0);
    return group;
}
