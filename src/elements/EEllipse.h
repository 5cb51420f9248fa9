#pragma once
// An ellipse inscribed in its bounds, or the elliptic sector (a pie) cut out of it by two
// handle points on its outline. The axes always stay parallel to the page: the ellipse never
// rotates or slants itself (the document turns it into a path first).
//
// Sector: from the start handle to the end handle, counter-clockwise on the page when the
// direction is 1 and clockwise when it is 0, closed by the two radii. Equal handles mean the
// whole ellipse.

#include "elements/EEllipseShape.h"

#include <cstdint>
#include <memory>
#include <vector>

class EEllipse : public EEllipseShape {
    PLAT_DECLARE_SERIAL(EEllipse)

public:
    EEllipse();
    // The ellipse inscribed in the rectangle, both handles at its rightmost point.
    EEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom);
    ~EEllipse() override;

    // Stores the two handles as they are (pie records of imported metafiles).
    void SetPiePoints(int32_t startX, int32_t startY, int32_t endX, int32_t endY);

    // ---- Sector handles (point-manipulation tool; x, y and points in client pixels) ------------

    // 1 on the start handle, 2 on the end handle, 0 elsewhere.
    int32_t HitTestPieHandle(ViewMapping* view, int32_t x, int32_t y);
    // Inverting feedback while handle 1 or 2 is dragged to the point; the handle follows.
    void DrawPieHandleDragXor(ViewMapping* view, plat::gdi::DC* dc, IPoint point, int32_t handle);
    // The handle's final place; handles closer than 100 units close the sector into the whole
    // ellipse.
    void MovePieHandle(ViewMapping* view, IPoint point, int32_t handle);
    // Resizes about the centre so that the drag anchor's distance from the centre becomes the
    // point's. False, and nothing changed, when the anchor lies on the centre or the distance
    // does not change.
    bool ScaleToAnchor(ViewMapping* view, int32_t x, int32_t y);

    // The eraser over `rect` (document units): true when the element is to be replaced by the
    // contents of `replacement` (emptied first; nothing in it removes the element).
    bool EraseInRect(ElemList& replacement, const IRect& rect);

    // ---- Element interface (the rest is the ellipse shape's) ----------------------------------------
    bool IsSameKind(const SElem* other) const override;
    void CountSegments(int32_t& arcs, int32_t& beziers, int32_t& bitmaps, int32_t& lines, int32_t& circles,
                       int32_t& ellipses, int32_t& seventh) override;
    bool CutAlongSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                         std::vector<std::unique_ptr<EPath>>& pieces, PointList& cutPoints) override;
    void GetDescription(ViewMapping* view, std::vector<std::string>& lines) override;
    bool IsPointInside(int32_t x, int32_t y) override;
    void Draw(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp) override;
    void AppendToCutJob(int32_t context1, int32_t context2, CutOutput* output, CCutInfo* settings) override;
    bool IsEllipse() override;
    void CopyFrom(const SElem& other) override;
    std::unique_ptr<SElem> Clone() override;
    bool ContainsPoint(ViewMapping* view, int32_t x, int32_t y) override;
    bool HitTestSegment(ViewMapping* view, int32_t x, int32_t y, const IRect& clip) override;
    // Resize about the centre, from the press point (x1, y1) to (x2, y2).
    void DrawHandleDragXor(ViewMapping* view, plat::gdi::DC* dc, int32_t x1, int32_t y1, int32_t x2,
                           int32_t y2) override;
    void MoveHandle(ViewMapping* view, int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    // The shape's path copy, recalculated.
    std::unique_ptr<EPath> CreatePathCopy(int32_t flag, int32_t steps) override;
    // The path copy refitted as Bezier curves.
    std::unique_ptr<EPath> CreateFlatPathCopy(int32_t steps) override;
    // The mirror image of the sector also runs the other way round.
    void Mirror(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy) override;

    // ---- State ------------------------------------------------------------------------------
    IPoint m_dragAnchor; // where the current resize drag began; (0, 0) when none is under way

private:
    void MoveHandleTo(ViewMapping* view, IPoint clientPoint, int32_t handle);
};
