#pragma once
// A stroked outline cut to a clip area: the pieces of the path that lie inside it, as the
// sub-paths of one path, curves cut where the clip's edges cross them (what a cutter cuts of a
// line seen through a mask).

#include <memory>
#include <vector>

class EPath;

// The clip area is what an odd number of the outlines cover (the even-odd rule); each outline
// is closed whatever its last point. The path's lines and cubic curves are cut at the clip's
// edges and only the stretches inside are kept; a sub-path wholly inside stays as it is, and a
// closed one cut open keeps the stretch across its start in one piece. Other segments (arcs)
// are kept or dropped whole by their middle. False when nothing of the path lies inside (the
// path is then left as it was). A stretch whose line runs within `reach` of the area (half the
// stroke's width: a line along the mask's edge shows half its ink) counts as inside.
bool CutStrokeToClip(EPath& path, const std::vector<std::unique_ptr<EPath>>& clip, double reach = 0.0);
