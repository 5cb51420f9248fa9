#pragma once
// What the ellipse and the circle are made of alike: an ellipse inscribed in the bounds, two
// handles on its outline and a direction, with the record, raw stream, transforms, copies and
// drawings that treat both the same. Where the two differ only by a switch (the circle's record
// has no second white-mask flag, it marks both handles, prints whole, ...), the switch is the
// element's own IsCircle().

#include "elements/EShape.h"

#include <cstdint>
#include <functional>
#include <memory>

class EEllipseShape : public EShape {
public:
    ~EEllipseShape() override;

    bool IsWhole() const { return m_start == m_end; }
    // The outline as points: in document units (any y-up space), from the end handle clockwise
    // to the start handle for direction 1, closed through the centre for a sector...
    PointList PageOutline(double density);
    // ... and in client pixels of the view, covering the same sector.
    PointList ViewOutline(ViewMapping* view, double density);

    // ---- Element interface ----------------------------------------------------------------------
    void Serialize(plat::Archive& archive) override;
    void ReadRawStream(plat::File& file, int32_t& byteCount) override;
    void WriteRawStream(plat::File& file, int32_t option) override;
    void DistortSaveState(int32_t curveLines, int32_t childIndex, EPicture* ownerGroup) override;
    void DistortReplace(ViewMapping* view) override;
    // The path copy follows the envelope; the shape itself is left as it is.
    void DistortApply(const DistortionEnvelope* envelope, int32_t unused) override;
    void DistortEnd() override;
    void WritePostScriptPath(PostScriptOutput* prn, int32_t option) override;
    void WritePostScriptPaint(PostScriptOutput* prn, int32_t option) override;
    void SetEngraveDepth(EngraveDepth record) override;
    EngraveDepth GetEngraveDepth() override;
    bool IsStartPointInside(SElem* other) override;
    bool HitTest(ViewMapping* view, int32_t x, int32_t y, int32_t onArea) override;
    bool IsSelected() override;
    void Move(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) override;
    void ScaleAbout(int32_t centreX, int32_t centreY, double factor, int32_t scalePen) override;
    void ResizeToRect(int32_t left, int32_t top, int32_t right, int32_t bottom, double factorX,
                      double factorY, int32_t scalePen) override;
    void SetBoundRectRaw(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void Mirror(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy) override;
    void DivideAndOffset(int32_t offsetX, int32_t offsetY, double divisor) override;
    // A closed polyline of the page outline, not yet recalculated; the flag is not read. The
    // caller owns it.
    std::unique_ptr<EPath> CreatePathCopy(int32_t flag, int32_t steps) override;
    // Cut as its outline path: the pieces are paths.
    int32_t CutAlongLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                         std::vector<std::unique_ptr<EPath>>& pieces, PointList& cutPoints) override;

    // ---- Drawings alike (bodies in EEllipseShapeDraw.cpp) ---------------------------------------
    void DrawForExport(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp) override;
    void Print(plat::gdi::DC* dc, double scale, const IRect& clip) override;
    void DrawXorOutline(ViewMapping* view, plat::gdi::DC* dc, int32_t rasterOp) override;
    void DrawNodes(ViewMapping* view, plat::gdi::DC* dc) override;
    void DrawTrackerPreview(plat::gdi::DC* dc, const Matrice& tracker, int32_t a, int32_t b, int32_t boxFlag,
                            int32_t d) override;
    bool RenderToBitmap(plat::imaging::Bitmap& bitmap, plat::gdi::Color colour, const IRect& placement,
                        const IRect& bitmapRect, int32_t marginX, int32_t marginY, int32_t filter,
                        ViewMapping* view) override;
    bool DrawThumbnail(int32_t step, plat::imaging::Bitmap& bitmap, plat::gdi::DC* dc, const IRect& area,
                       int32_t offsetX, int32_t offsetY, int32_t fit, int32_t smoothing) override;

    // ---- State ------------------------------------------------------------------------------
    IPoint m_start; // first handle
    IPoint m_end;   // second handle
    int32_t m_direction = 1;

protected:
    // Record version 6, closed, no bounds, both handles at (0, 0), direction 1.
    EEllipseShape();

    // Inscribes the ellipse in the rectangle, both handles at its rightmost point.
    void PlaceInBounds(const IRect& rect);

    // What a copy made by Clone takes over besides its bounds.
    void CopyToClone(EEllipseShape& copy);
    // What CopyFrom takes over from an element of the same kind, but for the locked flag.
    void CopyShapeFrom(EEllipseShape& from);

    // The whole ellipse of the bounds through the antialiased screen drawing.
    void DrawWholeAntialiased(ViewMapping* view, plat::gdi::DC* dc);
    // Drag feedback: draws the element inverted as `resize` leaves it, then takes back the
    // bounds and handles.
    void DrawResizedXor(ViewMapping* view, plat::gdi::DC* dc, const std::function<void()>& resize);
    // After a resize drag: repaints what the element covered before and covers now.
    void InvalidateResize(ViewMapping& view, const IRect& before);
};
