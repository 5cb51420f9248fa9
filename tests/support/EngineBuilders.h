#pragma once
// Node lists and path engines built by hand for the tests, in document units, y up.

#include "geometry/pathengine/DoubleChemin.h"

#include <initializer_list>
#include <utility>

namespace pathenginetest {

// A node list from points, with plain ids 0, 1, 2, ...
inline DoubleChemin::NodeList MakeNodes(std::initializer_list<std::pair<double, double>> points)
{
    DoubleChemin::NodeList nodes;
    int id = 0;
    for (const auto& [x, y] : points) {
        CSuperAray node;
        node.x = x;
        node.y = y;
        node.id = id++;
        nodes.push_back(node);
    }
    return nodes;
}

inline DoubleChemin MakeEngine(std::initializer_list<std::pair<double, double>> points)
{
    DoubleChemin engine;
    engine.nodes = MakeNodes(points);
    engine.nextNodeId = static_cast<int32_t>(engine.nodes.size());
    return engine;
}

// The closed square (0, 0), (side, 0), (side, side), (0, side), (0, 0): counter-clockwise.
inline DoubleChemin MakeEngineSquare(double side)
{
    return MakeEngine({{0, 0}, {side, 0}, {side, side}, {0, side}, {0, 0}});
}

// The same square started at its top-left corner, as the offset callers prepare it.
inline DoubleChemin MakeTopStartedSquare(double side)
{
    return MakeEngine({{0, side}, {0, 0}, {side, 0}, {side, side}, {0, side}});
}

} // namespace pathenginetest
