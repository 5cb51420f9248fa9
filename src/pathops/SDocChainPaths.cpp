// Chaining open path pieces into longer paths: the pieces the eraser leaves of a path are
// joined again wherever their ends still meet.

#include "document/SDoc.h"
#include "elements/ViewMapping.h"

#include "elements/EPath.h"
#include "platform/ui/WaitCursor.h"

#include <cstdlib>
#include <optional>

namespace {

// A live open path that can take part in a join: it needs points to have ends.
EPath* ChainablePath(SElem* element)
{
    if (!element || element->m_deleted || !element->IsOpenPath())
        return nullptr;
    auto* path = dynamic_cast<EPath*>(element);
    return path && !path->m_points.empty() ? path : nullptr;
}

// A line back to the first point when the ends differ; a path without points only takes
// the flag.
void CloseWithLine(EPath& path)
{
    if (!path.m_points.empty() && path.m_points.back() != path.m_points.front()) {
        path.m_kinds.push_back(PathLineTo);
        path.m_points.push_back(path.m_points.front());
    }
    path.m_closed = 1;
}

} // namespace

void SDoc::ChainOpenPaths(ViewMapping* view, int32_t tolerance, ElemList& list, int32_t closeRest)
{
    std::optional<plat::ui::WaitCursor> wait;
    if (view)
        wait.emplace();

    auto near = [tolerance](IPoint a, IPoint b) {
        return std::llabs(int64_t{a.x} - b.x) <= tolerance && std::llabs(int64_t{a.y} - b.y) <= tolerance;
    };
    std::erase_if(list, [](const std::unique_ptr<SElem>& element) { return !element; });

    ElemList finished;
    auto finish = [&](std::size_t index) {
        finished.push_back(std::move(list[index]));
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    };

    // Every change removes an element from the list and restarts the walk from its head, so
    // the walk ends.
    std::size_t index = 0;
    while (index < list.size()) {
        SElem* element = list[index].get();
        if (element->m_deleted) {
            ++index;
            continue;
        }
        if (!element->IsOpenPath() || !dynamic_cast<EPath*>(element)) {
            finish(index);
            index = 0;
            continue;
        }
        EPath* path = ChainablePath(element);
        if (!path) {
            ++index;
            continue;
        }
        if (near(path->m_points.back(), path->m_points.front())) {
            CloseWithLine(*path);
            finish(index);
            index = 0;
            continue;
        }

        bool joined = false;
        for (std::size_t candidate = index + 1; candidate < list.size(); ++candidate) {
            EPath* other = ChainablePath(list[candidate].get());
            if (!other)
                continue;
            int32_t endOfOther = 0;
            if (near(path->m_points.back(), other->m_points.front())) {
                endOfOther = 1;
            } else if (near(path->m_points.back(), other->m_points.back())) {
                endOfOther = 2;
            } else if (near(path->m_points.front(), other->m_points.back())) {
                path->Reverse();
                endOfOther = 2;
            } else if (near(path->m_points.front(), other->m_points.front())) {
                path->Reverse();
                endOfOther = 1;
            } else {
                continue;
            }
            if (path->JoinEnds(*other, 2, endOfOther)) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(candidate));
                joined = true;
                break;
            }
        }
        index = joined ? 0 : index + 1;
    }

    for (auto& element : list) {
        if (closeRest != 0) {
            if (element->m_deleted)
                continue;
            if (auto* path = dynamic_cast<EPath*>(element.get()))
                CloseWithLine(*path);
        }
        finished.push_back(std::move(element));
    }
    list = std::move(finished);
}
