#pragma once
// The registration mark of print-and-cut work: a small figure printed with the artwork so
// that the cutter can find the printed sheet again. It keeps its outline in GDI path form
// (points with point types 6 move, 2 line, 4 cubic Bezier), a placement matrix that moving
// and scaling change instead of the outline, and the data of the print-and-cut frame.
//
// Three kinds: a free mark (drawn, printed and cut), a square mark (drawn and printed
// filled, never cut) and a corner mark (one corner of the frame; dragging one interactively
// drags the other corners of its set along).

#include "elements/EShape.h"
#include "elements/RenderingFlag.h"
#include "geometry/Matrice.h"

#include <cstdint>
#include <memory>
#include <vector>

class CRegistre : public EShape {
    PLAT_DECLARE_SERIAL(CRegistre)

public:
    static constexpr int32_t FreeMark = 0;
    static constexpr int32_t SquareMark = 2;
    static constexpr int32_t CornerMark = 3;

    // GDI point types of the outline.
    static constexpr uint8_t KindMove = 6;
    static constexpr uint8_t KindLine = 2;
    static constexpr uint8_t KindBezier = 4;

    // A free mark gets the default outline in its half-inch cell; the other kinds have no
    // outline until their creator builds one with BuildFrameShape.
    explicit CRegistre(int32_t markType = FreeMark);
    ~CRegistre() override;

    // Built-in outline 1 to 5 in the half-inch cell, or for 0 copies of the given arrays
    // (nothing changes when exactly one of them is empty); then the bounds.
    void BuildShape(int32_t shape, const std::vector<IPoint>& points, const std::vector<uint8_t>& kinds);
    // Frame outline 2 (the filled square) to 5 (the corners); any other number keeps the
    // outline. The bounds are recomputed in every case.
    void BuildFrameShape(int32_t outline);
    void ResetMatrix();
    // Moves this mark alone, whatever its kind.
    void Translate(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // The interactive move of a corner mark: the other marks of the document follow so that
    // the corners stay those of one rectangle, and the frame size follows the drag.
    void MoveLinked(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // Rebuilds the working paths (one path per figure of the placed outline) and appends
    // them to the list; the mark keeps them.
    void AppendWorkingPaths(std::vector<SElem*>& target);
    // The same, appending selected-like clones that the list owns.
    void AppendWorkingPaths(std::vector<std::unique_ptr<SElem>>& target);

    // The outline point through the placement matrix, truncated toward zero.
    IPoint TransformPoint(IPoint point) const;

    // ---- Element interface -------------------------------------------------------------
    void Serialize(plat::Archive& archive) override;
    void WritePostScriptPath(PostScriptOutput* prn, int32_t option) override;
    void WritePostScriptPaint(PostScriptOutput* prn, int32_t option) override;
    bool IsPointInside(int32_t x, int32_t y) override;
    void ReadRawStream(plat::File& file, int32_t& byteCount) override;
    void WriteRawStream(plat::File& file, int32_t option) override;
    void Draw(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp) override;
    void Print(plat::gdi::DC* dc, double scale, const IRect& clip) override;
    void AppendToCutJob(int32_t context1, int32_t context2, CutOutput* output, CCutInfo* settings) override;
    void ScaleAbout(int32_t centreX, int32_t centreY, double factor, int32_t flag) override;
    void ResizeToRect(int32_t left, int32_t top, int32_t right, int32_t bottom, double factorX,
                      double factorY, int32_t flag) override;
    bool IsRegistre() override;
    void Recalc(int32_t flag) override;
    void CopyFrom(const SElem& other) override;
    std::unique_ptr<SElem> Clone() override;
    void Move(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) override;
    void SetBrushColor(plat::gdi::Color colour, int32_t flag) override;
    void SetBrushStyle(uint32_t style, int32_t flag) override;
    void SetBrushHatch(int32_t hatch, int32_t flag) override;

    // ---- State ---------------------------------------------------------------------------
    // The mark's own brush, independent of the shape's: hollow, black, hatch 2 for a free mark.
    plat::gdi::BrushRecord m_markBrush{plat::gdi::brush::Null, 0, 2};
    std::vector<IPoint> m_outlinePoints; // before the placement matrix
    std::vector<uint8_t> m_outlineKinds; // one point type per point
    IPoint m_referencePoint;             // where the crop-mark command put a corner mark
    // x' = m00 x + m10 y + m02, y' = m01 x + m11 y + m12.
    Matrice m_matrix;
    std::vector<std::unique_ptr<EPath>> m_workingPaths;
    double m_armLength = 500.0; // document units
    double m_frameHeight = 0.0; // inches, for corner marks
    double m_frameWidth = 0.0;  // inches, for corner marks
    int32_t m_markType = FreeMark;
    // 1 lower-left (with the diagonal cross), 2 upper-left, 3 lower-right.
    int32_t m_cornerRole = 1;

private:
    // The outline through the matrix, one figure per move point, as paths of the element
    // model; stops at a line or curve that comes before any move.
    std::vector<std::unique_ptr<EPath>> FigurePaths() const;
    // Composes a translation after the current placement and offsets the bounds.
    void ShiftBy(int32_t dx, int32_t dy);
};
