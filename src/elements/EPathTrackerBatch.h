// The outlines of many selected paths under the tracker drawn as one figure list: one drawing
// call for thousands of paths instead of one for every segment, so that the outline of a
// large selection follows the mouse.

#pragma once

#include "platform/Types.h"

#include <cstdint>
#include <vector>

class EPath;
class Matrice;
class ViewMapping;

namespace plat::gdi {
class DC;
}

class TrackerPreviewBatch {
public:
    // Adds the path's prepared outline, transformed and in client units. False when the path
    // must draw its preview itself (a box, or a figure beyond what can be drawn directly).
    bool Add(const EPath& path, ViewMapping& view, const Matrice& tracker);
    // A figure list as drawn.
    struct Figures {
        std::vector<plat::Point> points;
        std::vector<uint8_t> types;
    };
    // Draws what was added and empties the batch; with keep, the figure list drawn goes there.
    void Flush(plat::gdi::DC& dc, std::vector<Figures>* keep = nullptr);
    // Draws figure lists kept by Flush again.
    static void Draw(plat::gdi::DC& dc, const std::vector<Figures>& kept);
    bool Full() const { return m_points.size() >= FlushPoints; }

private:
    static constexpr std::size_t FlushPoints = 1 << 16;
    std::vector<plat::Point> m_points;
    std::vector<uint8_t> m_types;
    // The client points of the path being added.
    std::vector<plat::Point> m_client;
};
