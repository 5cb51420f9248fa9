#pragma once
// Open paths joined end to end within a tolerance, as "Joindre tous les points" joins them: the
// document's command, and the path operations that join pieces of their own away from the page
// (on any thread), take the same joins.

#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

class EPath;
class SElem;

namespace pathops {

struct JoinEndsHooks {
    // Told before a path changes by a join or a closing.
    std::function<void(EPath&)> beforeChange;
    // Asked before each path is looked at, with the count looked at and the count of paths;
    // true stops the joins where they are.
    std::function<bool(int64_t, int64_t)> step;
    // Told after each join of two paths.
    std::function<void()> joined;
};

// Joins the open paths of `paths` (each live, open and with points, in list order): a path is
// joined with the first path in that order whose start or end lies near its end (its own start
// coming at its own place), and after each join the earliest path that may now find a partner
// goes next. A partner taken into another path is deselected and marked deleted; with
// `dropAbsorbed` its points and kinds go at once and it is named in the set returned.
std::unordered_set<const SElem*> JoinPathEnds(const std::vector<EPath*>& paths, int32_t tolerance,
                                              bool dropAbsorbed, const JoinEndsHooks& hooks = {});

} // namespace pathops
