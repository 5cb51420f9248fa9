#pragma once
// A walk over a list of owned elements that asks memory for the elements a few places ahead of
// the one it is at. On a large page the elements lie far apart in memory and beyond the caches:
// read one after the other, each would wait on memory in turn.

#include "elements/SElem.h"

// The element's fields that the walks over a page read: its kind (the table of its calls) and
// selection, its bounds, its deletion and undo level, its order counter, its engraving depth.
// They lead the element, in its first cache line; the prefetch of each costs nothing more.
inline void PrefetchWalkedFields(const SElem& element)
{
    __builtin_prefetch(&element);
    __builtin_prefetch(&element.m_bounds);
    __builtin_prefetch(&element.m_deleted);
    __builtin_prefetch(&element.m_orderCounter);
    __builtin_prefetch(&element.m_machining.engraveDepth);
}

// Calls `visit` with each entry of `list` in order. `visit` may change the elements and add
// entries to the list, but removes none. `near`, when given, is called with each element a few
// places before its visit, once its own fields have come: it asks for what they lead to.
template <typename List, typename Visit, typename Near>
void ForEachElementAhead(List& list, Visit&& visit, Near&& near)
{
    constexpr int Ahead = 8;
    constexpr int NearAhead = 4;
    auto ahead = list.begin();
    auto close = list.begin();
    for (int k = 0; k < Ahead && ahead != list.end(); ++k, ++ahead) {
        PrefetchWalkedFields(**ahead);
        if (k < NearAhead) {
            near(**close);
            ++close;
        }
    }
    for (auto entry = list.begin(); entry != list.end(); ++entry) {
        if (ahead != list.end()) {
            PrefetchWalkedFields(**ahead);
            ++ahead;
        }
        if (close != list.end()) {
            near(**close);
            ++close;
        }
        visit(*entry);
    }
}

template <typename List, typename Visit> void ForEachElementAhead(List& list, Visit&& visit)
{
    ForEachElementAhead(list, visit, [](const SElem&) {});
}
