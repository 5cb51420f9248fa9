#pragma once
// Walks of a group's tree for the import tests: its leaves in drawing order, and its groups.

#include "elements/EPicture.h"
#include "elements/SElem.h"

#include <vector>

// The leaves under the element (the element itself when it is no group), depth first.
inline void GroupLeaves(SElem* element, std::vector<SElem*>& out)
{
    if (auto* group = dynamic_cast<EPicture*>(element)) {
        for (int32_t i = 0; i < group->GetChildCount(); ++i)
            GroupLeaves(group->GetChild(i), out);
    } else {
        out.push_back(element);
    }
}

// Every group of the tree, the element first when it is one.
inline std::vector<EPicture*> GroupsOf(SElem* element)
{
    std::vector<EPicture*> groups;
    std::vector<SElem*> pending{element};
    while (!pending.empty()) {
        auto* group = dynamic_cast<EPicture*>(pending.back());
        pending.pop_back();
        if (!group)
            continue;
        groups.push_back(group);
        for (int32_t i = 0; i < group->GetChildCount(); ++i)
            pending.push_back(group->GetChild(i));
    }
    return groups;
}
