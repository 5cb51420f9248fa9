#pragma once
// A circle: the twin of the ellipse, with the same two handles, direction, outlines, record and
// raw stream. Every operation of the program keeps both handles equal, so a circle is drawn,
// cut and converted whole, its handle marking where its outline starts. Unlike the ellipse it
// rotates itself. Its own resize keeps the bounds square; a rectangle given by a resize of the
// selection is kept as it is, and the circle then draws as the ellipse of those bounds.
//
// The commands built on a circle: breaking it into arcs or wedges, fitting it through three
// clicked points and turning it into a pie chart.

#include "elements/EShape.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CMesureInfo;

class ECircle : public EShape {
    PLAT_DECLARE_SERIAL(ECircle)

public:
    ECircle();
    // The circle (or ellipse) inscribed in the rectangle, both handles at its rightmost point.
    ECircle(int32_t left, int32_t top, int32_t right, int32_t bottom);
    ~ECircle() override;

    bool IsWhole() const { return m_start == m_end; }
    // The outline in document units (any y-up space), and in client pixels of the view.
    PointList PageOutline(double density);
    PointList ViewOutline(SView* view, double density);

    // The resize of a drag: the circle keeps its centre and passes through the client point.
    void SetRadiusToPoint(SView* view, int32_t x, int32_t y);
    // Appends the circle's perimeter and area in the display unit for the measurement command.
    // With `drawingScale` the command asks for real-world lengths; the display unit serves until
    // the program has a drawing scale.
    void AddMeasureInfo(SView* window, std::vector<std::unique_ptr<CMesureInfo>>& measures,
                        int32_t drawingScale);

    // Adds to the circle's document `count` paths of equal length around the circle, separated
    // by gaps of `gap` document units: arcs, or wedges through the centre when `closed` is set.
    // They go from the rightmost point counter-clockwise and land right after the circle in the
    // list. False, with nothing added, when the count + 1 gaps do not fit on the circumference.
    // The circle itself is not changed.
    bool BreakIntoPieces(SView* view, int32_t count, double gap, int32_t closed);
    // Makes the circle pass through three points clicked in the view (client pixels). Points
    // on one line have no circle: the program's message is shown, the circle is not changed
    // and the result is false; so are points so nearly on one line that the circle would not
    // fit on the page's coordinates.
    bool FitToPoints(SView* view, IPoint a, IPoint b, IPoint c);
    // Builds a pie chart in the circle's place from the values: one wedge per value in its
    // colour, with value and percentage labels, a title, a frame and a legend when asked. All
    // parts are added to the view's document and selected. False, with nothing added, without
    // a view or when the values sum to 0.
    bool BuildPieChart(SView* view, const std::vector<double>& values,
                       const std::vector<plat::gdi::Color>& colours, int32_t closed, int32_t showNumbers,
                       int32_t showPercentages, int32_t showLegend, int32_t showFrame,
                       const std::string& title, const std::vector<std::string>& legends);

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
    // Cuts the whole circle along the segment into two closed halves.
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
    bool IsCircle() override;
    void DrawNodes(SView* view, plat::gdi::DC* dc) override;
    void CopyFrom(const SElem& other) override;
    std::unique_ptr<SElem> Clone() override;
    void SetBoundRectRaw(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    bool ContainsPoint(SView* view, int32_t x, int32_t y) override;
    void Move(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) override;
    void DrawXorOutline(SView* view, plat::gdi::DC* dc, int32_t rasterOp) override;
    bool HitTestSegment(SView* view, int32_t x, int32_t y, const IRect& clip) override;
    // Resize from the press point (x1, y1) to (x2, y2).
    void DrawHandleDragXor(SView* view, plat::gdi::DC* dc, int32_t x1, int32_t y1, int32_t x2,
                           int32_t y2) override;
    void MoveHandle(SView* view, int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void DivideAndOffset(int32_t offsetX, int32_t offsetY, double divisor) override;
    // A closed polyline of the page outline, not yet recalculated; the caller owns it.
    std::unique_ptr<EPath> CreatePathCopy(int32_t flag, int32_t steps) override;
    // Four Bezier curves from the top of the circle, clockwise, fitted to the bounds.
    std::unique_ptr<EPath> CreateFlatPathCopy(int32_t steps) override;
    void Mirror(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy) override;
    void Rotate(int32_t centreX, int32_t centreY, double angle) override;
    void DrawTrackerPreview(plat::gdi::DC* dc, const Matrice& tracker, int32_t a, int32_t b, int32_t boxFlag,
                            int32_t d) override;

    // ---- State ------------------------------------------------------------------------------
    int32_t m_direction = 1;
    IPoint m_start; // first handle
    IPoint m_end;   // second handle
};
