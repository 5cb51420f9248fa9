#pragma once
// The envelope of a distortion: one bicubic patch (box) laid over the distorted area, or four
// patches tiling a 7 x 7 control grid. A point is mapped through the patch it falls in.

#include "geometry/GeoTypes.h"

#include <cstdint>
#include <vector>

class DistortionEnvelope {
public:
    // One patch: its 4 x 4 control points, row by row, and the undistorted rectangle it covers
    // (normalised). Columns follow x from the rectangle's left, rows follow y from its top.
    struct DBox {
        IPoint points[4][4];
        IRect rect;
    };

    // The box through which a point is mapped: 0 with one patch; with four, the first whose
    // rectangle holds it or whose quadrant rule takes it.
    int32_t FindPatch(int32_t x, int32_t y) const;
    // The point mapped through the box's patch; an index outside the boxes is an invalid argument.
    IPoint MapPoint(int32_t box, int32_t x, int32_t y) const;
    // A regular one-patch grid over the rectangle: every point maps to itself.
    void SetRegularGrid(const IRect& rect);

    // The rectangle with left <= right and top <= bottom.
    static IRect Normalised(const IRect& r);
    // The distance between two coordinates as a double: the differences of extreme coordinates
    // do not fit 32 bits.
    static double Extent(int32_t a, int32_t b);

    // Empty while idle, four boxes while a distortion is under way.
    std::vector<DBox> m_boxes;
    // Four patches on a 7 x 7 control grid instead of one.
    bool m_splitMode = false;
};
