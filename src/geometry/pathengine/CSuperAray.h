#pragma once
// One node of the path engine's node list: a point in document units (doubles, y upward)
// with the marks the engine's operations leave on it.

#include "geometry/GeoTypes.h"

#include <array>
#include <cstdint>

namespace pathengine {
// The id ranges of nodes: plain ids below ArcIdBase, arc groups from ArcIdBase, Bezier groups
// from CurveIdBase.
constexpr int32_t ArcIdBase = 10000;
constexpr int32_t CurveIdBase = 20000;
} // namespace pathengine

struct CSuperAray {
    double x = 0.0;
    double y = 0.0;
    // 1 on a crossing point inserted by a crossing operation.
    int32_t crossing = 0;
    // Set by the walks that take the node. Belongs to the node's place in a list, not to the
    // node's value: a copy starts unmarked and copying over a list element keeps its mark.
    int32_t visited = 0;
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

    CSuperAray() = default;
    CSuperAray(const CSuperAray& other) { CopyValue(other); }
    CSuperAray& operator=(const CSuperAray& other)
    {
        if (this != &other)
            CopyValue(other);
        return *this;
    }
    // Moving relocates a node inside a list (growth, insertion, removal) and keeps its mark, as
    // the framework's arrays move their elements bitwise; the place it left becomes unmarked.
    CSuperAray(CSuperAray&& other) noexcept
    {
        CopyValue(other);
        visited = other.visited;
        other.visited = 0;
    }
    CSuperAray& operator=(CSuperAray&& other) noexcept
    {
        if (this != &other) {
            CopyValue(other);
            visited = other.visited;
            other.visited = 0;
        }
        return *this;
    }
    ~CSuperAray() = default;

private:
    void CopyValue(const CSuperAray& other)
    {
        x = other.x;
        y = other.y;
        crossing = other.crossing;
        id = other.id;
        curveMark = other.curveMark;
        sourcePoints = other.sourcePoints;
        previousId = other.previousId;
        shiftX = other.shiftX;
        shiftY = other.shiftY;
    }
};
