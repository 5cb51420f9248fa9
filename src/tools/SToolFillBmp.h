#pragma once
// The picture drawing tool: draws into the picture of a bitmap element with the current pen and
// brush a filled polygon clicked point by point and closed by a double click, a single pixel, a
// straight line dragged from its start, or a rectangle dragged from a corner. Each drawing is
// one undo level.

#include "generated/ToolIds.h"
#include "tools/SToolBitmap.h"

#include <cstdint>
#include <string>

class SToolFillBmp : public SToolBitmap {
public:
    static constexpr int32_t Id = tool::BitmapFill;
    enum Shape : int32_t { Polygon = 0, Point = 1, Line = 2, Rectangle = 3 };

    explicit SToolFillBmp(int32_t id = Id);

    std::string GetClassName() const override { return "SToolFillBmp"; }
    // A press on pictures collects a polygon vertex (or marks the start of a line); in the line
    // and rectangle shapes it starts a drag.
    void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    // The rubber band of a line or rectangle drag.
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    // Draws the point, line or rectangle on the picture under the release.
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    // Fills the polygon on the picture under the double click; the vertices are dropped in
    // every case.
    void OnLButtonDblClk(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;

    // Drops the vertices; the shape becomes the one whose name is given in upper case
    // ("POLYGONE", "POINT", "LIGNE", "RECTANGLE"); any other name keeps the shape.
    void SetShape(const std::string& name);

    int32_t drag = 0;
    int32_t shape = Polygon;
    // The polygon's vertices clicked so far, in document units.
    PointList polygonPoints;
};
