#pragma once

// Whether the current tool shows the node markers of paths that are not selected: the node tool
// and the two-point segment and three-point arc tools, which snap to nodes.
bool ToolShowsAllNodes();
