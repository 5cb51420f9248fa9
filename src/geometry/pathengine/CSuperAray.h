#pragma once
// One node of the path engine's node list: a point in document units (doubles, y upward)
// with the marks the engine's operations leave on it.

#include "geometry/GeoTypes.h"

#include <array>
#include <cstdint>
#include <type_traits>

namespace pathengine {
// The id ranges of nodes: plain ids below ArcIdBase, arc groups from ArcIdBase, Bezier groups
// from CurveIdBase.
constexpr int32_t ArcIdBase = 10000;
constexpr int32_t CurveIdBase = 20000;
} // namespace pathengine

namespace pathengine {
// The value of a node: every field but its walk mark. Plain data, so that a node's copy takes it
// in a few wide moves rather than field by field.
struct NodeValue {
    double x = 0.0;
    double y = 0.0;
    // 1 on a crossing point inserted by a crossing operation.
    int32_t crossing = 0;
    // Plain ids below 10000, arc groups 10000..19999, Bezier groups from 20000.
    int32_t id = -1;
    // 0 or 1 on the nodes sampled from a cubic, 2 on its last node; 255 before the first curve.
    uint8_t curveMark = 255;
    // The points of the path segment the node was made from (start, two more, end).
    std::array<IPoint, 4> sourcePoints{};
    // Id of the node that preceded this one when the path was loaded.
    int32_t previousId = -1;
    // How far the crossing search moved the node to keep its ties apart (see
    // DoubleChemin::ComputeIntersections); TakeOffNudge moves it back before the node is stored.
    float shiftX = 0.0f;
    float shiftY = 0.0f;
};
static_assert(std::is_trivially_copyable_v<NodeValue>);
} // namespace pathengine

struct CSuperAray : pathengine::NodeValue {
    // Set by the walks that take the node. Belongs to the node's place in a list, not to the
    // node's value: a copy starts unmarked and copying over a list element keeps its mark.
    int32_t visited = 0;

    CSuperAray() = default;
    CSuperAray(const CSuperAray& other) : NodeValue(other) {}
    CSuperAray& operator=(const CSuperAray& other)
    {
        NodeValue::operator=(other);
        return *this;
    }
    // Moving relocates a node inside a list (growth, insertion, removal) and keeps its mark, as
    // the framework's arrays move their elements bitwise; the place it left becomes unmarked.
    CSuperAray(CSuperAray&& other) noexcept : NodeValue(other), visited(other.visited) { other.visited = 0; }
    CSuperAray& operator=(CSuperAray&& other) noexcept
    {
        if (this != &other) {
            NodeValue::operator=(other);
            visited = other.visited;
            other.visited = 0;
        }
        return *this;
    }
    ~CSuperAray() = default;
};
