#pragma once
// The envelope of the distortion tool as the elements see it: a grid of bicubic patches
// (boxes) through which every point of a distorted element is mapped. The tool's mouse
// editing, dialog and presets are built on top of this.

#include "geometry/GeoTypes.h"

#include <cstdint>
#include <vector>

class SToolDistortion {
public:
    // One patch: its rectangle and its 4 x 4 control points, row by row from the rectangle's
    // top (the first row) to its bottom.
    struct DBox {
        IRect rect;
        IPoint points[4][4];
    };

    SToolDistortion();
    virtual ~SToolDistortion();

    // The box that holds the point: 0 with one patch; with four, the first whose rectangle
    // holds it or whose quadrant rule takes it.
    int32_t FindPatch(int32_t x, int32_t y) const;
    // The point mapped through the box's patch; the point itself when there is no such box.
    IPoint MapPoint(int32_t box, int32_t x, int32_t y) const;

    // A regular one-patch grid over the rectangle: every point maps to itself.
    void SetRegularGrid(const IRect& rect);

    std::vector<DBox> m_boxes;
    // Four patches on a 7 x 7 control grid instead of one.
    bool m_splitMode = false;
};
