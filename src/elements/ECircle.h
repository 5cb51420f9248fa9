#pragma once
// A circle: the twin of the ellipse, with the same two handles, direction, outlines, record and
// raw stream. Every operation of the program keeps both handles equal, so a circle is drawn,
// cut and converted whole, its handle marking where its outline starts. Unlike the ellipse it
// rotates itself. Its own resize keeps the bounds square; a rectangle given by a resize of the
// selection is kept as it is, and the circle then draws as the ellipse of those bounds.
//
// The commands built on a circle: breaking it into arcs or wedges, fitting it through three
// clicked points and turning it into a pie chart.

#include "elements/EEllipseShape.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CMesureInfo;

class ECircle : public EEllipseShape {
    PLAT_DECLARE_SERIAL(ECircle)

public:
    ECircle();
    // The circle (or ellipse) inscribed in the rectangle, both handles at its rightmost point.
    ECircle(int32_t left, int32_t top, int32_t right, int32_t bottom);
    ~ECircle() override;

    // The resize of a drag: the circle keeps its centre and passes through the client point.
    void SetRadiusToPoint(ViewMapping* view, int32_t x, int32_t y);
    // Appends the circle's perimeter and area in the display unit for the measurement command.
    // With `drawingScale` the command asks for real-world lengths; the display unit serves until
    // the program has a drawing scale.
    void AddMeasureInfo(ViewMapping* window, std::vector<std::unique_ptr<CMesureInfo>>& measures,
                        int32_t drawingScale);

    // Adds to the circle's document `count` paths of equal length around the circle, separated
    // by gaps of `gap` document units: arcs, or wedges through the centre when `closed` is set.
    // They go from the rightmost point counter-clockwise and land right after the circle in the
    // list. False, with nothing added, when the count + 1 gaps do not fit on the circumference.
    // The circle itself is not changed.
    bool BreakIntoPieces(ViewMapping* view, int32_t count, double gap, int32_t closed);
    // The pieces BreakIntoPieces adds, in the order it adds them (each lands right after the
    // circle, so the last one ends up first), selected, with the circle's attributes; none when
    // the gaps do not fit.
    std::vector<std::unique_ptr<EPath>> MakePieces(int32_t count, double gap, int32_t closed);
    // Makes the circle pass through three points clicked in the view (client pixels). Points
    // on one line have no circle: the program's message is shown, the circle is not changed
    // and the result is false; so are points so nearly on one line that the circle would not
    // fit on the page's coordinates.
    bool FitToPoints(ViewMapping* view, IPoint a, IPoint b, IPoint c);
    // Builds a pie chart in the circle's place from the values: one wedge per value in its
    // colour, with value and percentage labels, a title, a frame and a legend when asked. All
    // parts are added to the view's document and selected. False, with nothing added, without
    // a view or when the values sum to 0.
    bool BuildPieChart(ViewMapping* view, const std::vector<double>& values,
                       const std::vector<plat::gdi::Color>& colours, int32_t closed, int32_t showNumbers,
                       int32_t showPercentages, int32_t showLegend, int32_t showFrame,
                       const std::string& title, const std::vector<std::string>& legends);

    // ---- Element interface (the rest is the ellipse shape's) ----------------------------------------
    bool IsSameKind(const SElem* other) const override;
    void CountSegments(int32_t& arcs, int32_t& beziers, int32_t& bitmaps, int32_t& lines, int32_t& circles,
                       int32_t& ellipses, int32_t& seventh) override;
    // Cuts the whole circle along the segment into two closed halves.
    bool CutAlongSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                         std::vector<std::unique_ptr<EPath>>& pieces, PointList& cutPoints) override;
    void GetDescription(ViewMapping* view, std::vector<std::string>& lines) override;
    bool IsPointInside(int32_t x, int32_t y) override;
    void Draw(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp) override;
    void AppendToCutJob(int32_t context1, int32_t context2, CutOutput* output, CCutInfo* settings) override;
    bool IsCircle() override;
    void CopyFrom(const SElem& other) override;
    std::unique_ptr<SElem> Clone() override;
    bool ContainsPoint(ViewMapping* view, int32_t x, int32_t y) override;
    bool HitTestSegment(ViewMapping* view, int32_t x, int32_t y, const IRect& clip) override;
    // Resize from the press point (x1, y1) to (x2, y2).
    void DrawHandleDragXor(ViewMapping* view, plat::gdi::DC* dc, int32_t x1, int32_t y1, int32_t x2,
                           int32_t y2) override;
    void MoveHandle(ViewMapping* view, int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    // Four Bezier curves from the top of the circle, clockwise, fitted to the bounds.
    std::unique_ptr<EPath> CreateFlatPathCopy(int32_t steps) override;
    void Rotate(int32_t centreX, int32_t centreY, double angle) override;
};
