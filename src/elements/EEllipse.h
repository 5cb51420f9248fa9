#pragma once
// An ellipse inscribed in its bounds, or the elliptic sector (a pie) cut out of it by two
// handle points on its outline. The axes always stay parallel to the page: the ellipse never
// rotates or slants itself (the document turns it into a path first).
//
// Sector: from the start handle to the end handle, counter-clockwise on the page when the
// direction is 1 and clockwise when it is 0, closed by the two radii. Equal handles mean the
// whole ellipse.

#include "elements/EShape.h"

#include <cstdint>
#include <memory>
#include <vector>

class EEllipse : public EShape {
    PLAT_DECLARE_SERIAL(EEllipse)

public:
    EEllipse();
    // The ellipse inscribed in the rectangle, both handles at its rightmost point.
    EEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom);
    ~EEllipse() override;

    // Stores the two handles as they are (pie records of imported metafiles).
    void SetPiePoints(int32_t startX, int32_t startY, int32_t endX, int32_t endY);
    bool IsWhole() const { return m_start == m_end; }

    // The outline as points: in document units (any y-up space), from the end handle clockwise
    // to the start handle for direction 1, closed through the centre for a sector...
    PointList PageOutline(double density);
    // ... and in client pixels of the view, covering the same sector.
    PointList ViewOutline(SView* view, double density);

    // ---- Sector handles (point-manipulation tool; x, y and points in client pixels) ------------

    // 1 on the start handle, 2 on the end handle, 0 elsewhere.
    int32_t HitTestPieHandle(SView* view, int32_t x, int32_t y);
    // Inverting feedback while handle 1 or 2 is dragged to the point; the handle follows.
    void DrawPieHandleDragXor(SView* view, plat::gdi::DC* dc, IPoint point, int32_t handle);
    // The handle's final place; handles closer than 100 units close the sector into the whole
    // ellipse.
    void MovePieHandle(SView* view, IPoint point, int32_t handle);
    // Resizes about the centre so that the drag anchor's distance from the centre becomes the
    // point's. False, and nothing changed, when the anchor lies on the centre or the distance
    // does not change.
    bool ScaleToAnchor(SView* view, int32_t x, int32_t y);

    // The eraser over `rect` (document units): true when the element is to be replaced by the
    // contents of `replacement` (emptied first; nothing in it removes the element).
    bool EraseInRect(ElemList& replacement, const IRect& rect);

    // ---- Element interface ----------------------------------------------------------------------
    void Serialize(plat::Archive& archive) override;
    void DistortSaveState(int32_t curveLines, int32_t childIndex, EPicture* ownerGroup) override;
    void DistortReplace(SView* view) override;
    void DistortEnd() override;
    bool IsSameKind(const SElem* other) const override;
    void WritePostScriptPath(CPrn* prn, int32_t option) override;
    void WritePostScriptPaint(CPrn* prn, int32_t option) override;
    void CountSegments(int32_t& arcs, int32_t& beziers, int32_t& bitmaps, int32_t& lines, int32_t& circles,
                       int32_t& ellipses, int32_t& seventh) override;
    bool RenderToBitmap(plat::imaging::Bitmap& bitmap, plat::gdi::Color colour, const IRect& placement,
                        const IRect& bitmapRect, int32_t marginX, int32_t marginY, int32_t filter,
                        SView* view) override;
    bool DrawThumbnail(int32_t step, plat::imaging::Bitmap& bitmap, plat::gdi::DC* dc, const IRect& area,
                       int32_t offsetX, int32_t offsetY, int32_t fit, int32_t smoothing) override;
    void SetEngraveDepth(EngraveDepth record) override;
    EngraveDepth GetEngraveDepth() override;
    bool CutAlongSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                         std::vector<std::unique_ptr<EPath>>& pieces, PointList& cutPoints) override;
    void GetDescription(SView* view, std::vector<std::string>& lines) override;
    bool IsStartPointInside(SElem* other) override;
    bool IsPointInside(int32_t x, int32_t y) override;
    bool HitTest(SView* view, int32_t x, int32_t y, int32_t onArea) override;
    bool IsSelected() override;
    void ReadRawStream(plat::File& file, int32_t& byteCount) override;
    void WriteRawStream(plat::File& file, int32_t option) override;
    void DrawForExport(SView* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp) override;
    void Draw(SView* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp) override;
    void Print(plat::gdi::DC* dc, double scale, const IRect& clip) override;
    void AppendToCutJob(int32_t context1, int32_t context2, NDecoupe* output, CCutInfo* settings) override;
    void ScaleAbout(int32_t centreX, int32_t centreY, double factor, int32_t scalePen) override;
    void ResizeToRect(int32_t left, int32_t top, int32_t right, int32_t bottom, double factorX,
                      double factorY, int32_t scalePen) override;
    bool IsEllipse() override;
    void DrawNodes(SView* view, plat::gdi::DC* dc) override;
    void CopyFrom(const SElem& other) override;
    std::unique_ptr<SElem> Clone() override;
    void SetBoundRectRaw(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    bool ContainsPoint(SView* view, int32_t x, int32_t y) override;
    void Move(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) override;
    void DrawXorOutline(SView* view, plat::gdi::DC* dc, int32_t rasterOp) override;
    bool HitTestSegment(SView* view, int32_t x, int32_t y, const IRect& clip) override;
    // Resize about the centre, from the press point (x1, y1) to (x2, y2).
    void DrawHandleDragXor(SView* view, plat::gdi::DC* dc, int32_t x1, int32_t y1, int32_t x2,
                           int32_t y2) override;
    void MoveHandle(SView* view, int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void DivideAndOffset(int32_t offsetX, int32_t offsetY, double divisor) override;
    // A closed polyline of the page outline; the flag is not read. The caller owns it.
    std::unique_ptr<EPath> CreatePathCopy(int32_t flag, int32_t steps) override;
    // The path copy refitted as Bezier curves.
    std::unique_ptr<EPath> CreateFlatPathCopy(int32_t steps) override;
    void Mirror(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy) override;
    void DrawTrackerPreview(plat::gdi::DC* dc, const Matrice& tracker, int32_t a, int32_t b, int32_t boxFlag,
                            int32_t d) override;

    // ---- State ------------------------------------------------------------------------------
    IPoint m_start;      // first sector handle
    IPoint m_end;        // second sector handle
    IPoint m_dragAnchor; // where the current resize drag began; (0, 0) when none is under way
    int32_t m_direction = 1;

private:
    void MoveHandleTo(SView* view, IPoint clientPoint, int32_t handle);
};
