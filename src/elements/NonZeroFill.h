#pragma once
// A path that a file fills by the non-zero rule, as the program fills it. A path's own fill is
// the even-odd one: where its outline crosses itself (a star drawn in one stroke) that rule
// leaves empty what the non-zero rule fills; a group filled by the non-zero rule fills it so.

#include "elements/SElemFwd.h"

#include <memory>

class EPath;
class ViewMapping;

// Whether the path's outline, flattened, crosses itself.
bool OutlineCrossesItself(const EPath& path);

// The path itself where both rules fill it alike; else a group filled by the non-zero rule
// with the path as its only child (the caller styles the group as it styles its groups).
std::unique_ptr<SElem> FilledByNonZeroRule(std::unique_ptr<EPath> path, ViewMapping* view);
