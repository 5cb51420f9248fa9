#pragma once
// A stroked outline cut into its dashes: the pieces of the path that a dash pattern draws, as
// the sub-paths of one path, curves cut where the pattern cuts them.

#include <vector>

class EPath;

// The dashes of the path's lines and cubic curves for the pattern (lengths in document units,
// drawn and skipped by turns, from `offset` into it); other segments are kept whole. An empty
// pattern, or one of no length, leaves the path as it is.
void CutIntoDashes(EPath& path, const std::vector<double>& pattern, double offset);
