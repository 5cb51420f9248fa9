#pragma once
// The dimension line: measures a distance between two points of the drawing, or an angle
// between two arms, and shows the value as a text beside extension lines and a dimension line
// or arc. The defining points are kept as the tool made them; every move, scale, mirror and
// rotation only composes the element's own matrix, and the points pass through it when the
// element is recalculated, drawn or output.

#include "elements/SElem.h"
#include "geometry/Matrice.h"
#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CLignesCotes : public SElem {
    PLAT_DECLARE_SERIAL(CLignesCotes)

public:
    static constexpr int32_t Horizontal = 0;
    static constexpr int32_t Vertical = 1;
    static constexpr int32_t Diagonal = 2;
    static constexpr int32_t Angular = 3;

    // Colours of the line work, whatever the element's pen and brush say.
    static constexpr plat::gdi::Color LineColour = 0x800000;
    static constexpr plat::gdi::Color ArcColour = 0x80;

    CLignesCotes();
    CLignesCotes(int32_t left, int32_t top, int32_t right, int32_t bottom);
    ~CLignesCotes() override;

    // A linear dimension: A and B end the dimension line, C and D are the measured points.
    void SetLinear(int32_t ax, int32_t ay, int32_t cx, int32_t cy, int32_t bx, int32_t by, int32_t dx,
                   int32_t dy, int32_t unit, int32_t addUnit, int32_t precision, int32_t dynamic);
    // An angle at O between the arms through C and D; A and B end the arc, which runs
    // counter-clockwise from A to B for direction 0 and clockwise for 1.
    void SetAngular(int32_t ox, int32_t oy, int32_t ax, int32_t ay, int32_t cx, int32_t cy, int32_t bx,
                    int32_t by, int32_t dx, int32_t dy, int32_t unit, int32_t addUnit, int32_t precision,
                    int32_t dynamic, int32_t arcDirection);
    // Takes a font for the measure text; the text line is rebuilt in it, with the same text,
    // at the next recalculation.
    void SetTextFont(int32_t trueType, const std::string& fontName, const plat::gdi::FontRecord& font);

    // Takes every defining field of the other line (not its bounds, text line or paths).
    void CopyFields(const CLignesCotes& from);

    // The point through the element's matrix.
    void TransformPoint(double& x, double& y) const;
    IPoint Transformed(IPoint p) const;
    // The product of the new transform and the matrix: points pass through the matrix first.
    Matrice ComposeTransform(const Matrice& next) const;
    // Rebuilds the line work and appends the lines path, the arc path and the text line that
    // exist; the element keeps owning them.
    void BuildPaths(std::vector<SElem*>& list);

    // Arc samples of the printed arc: by its length and radius in document units and the cut
    // resolution, 9 to 1000.
    static int PrintSampleCount(double length, double radius);
    // The layouts before 80 have no form for a dimension line.
    static bool StoredAt(int32_t saveAsCode) { return saveAsCode >= 80; }

    // ---- Element interface -------------------------------------------------------------
    void Serialize(plat::Archive& archive) override;
    bool IsSameKind(const SElem* other) const override;
    void WritePostScriptPath(PostScriptOutput* prn, int32_t option) override;
    void WritePostScriptPaint(PostScriptOutput* prn, int32_t option) override;
    bool RenderToBitmap(plat::imaging::Bitmap& bitmap, plat::gdi::Color colour, const IRect& placement,
                        const IRect& bitmapRect, int32_t marginX, int32_t marginY, int32_t filter,
                        ViewMapping* view) override;
    bool DrawThumbnail(int32_t step, plat::imaging::Bitmap& bitmap, plat::gdi::DC* dc, const IRect& area,
                       int32_t offsetX, int32_t offsetY, int32_t fit, int32_t smoothing) override;
    ETextLine* GetTextLine() override;
    void GetDescription(ViewMapping* view, std::vector<std::string>& lines) override;
    bool IsPointInside(int32_t x, int32_t y) override;
    bool HitTest(ViewMapping* view, int32_t x, int32_t y, int32_t unused) override;
    bool IsSelected() override;
    void ReadRawStream(plat::File& file, int32_t& byteCount) override;
    void WriteRawStream(plat::File& file, int32_t option) override;
    void DrawForExport(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp) override;
    void Draw(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp) override;
    void Print(plat::gdi::DC* dc, double scale, const IRect& clip) override;
    void AppendToCutJob(int32_t context1, int32_t context2, CutOutput* output, CCutInfo* settings) override;
    void ScaleAbout(int32_t centreX, int32_t centreY, double factor, int32_t flag) override;
    void ResizeToRect(int32_t left, int32_t top, int32_t right, int32_t bottom, double factorX,
                      double factorY, int32_t flag) override;
    bool IsLignesCotes() override;
    void Recalc(int32_t flag) override;
    void CopyFrom(const SElem& other) override;
    std::unique_ptr<SElem> Clone() override;
    void Move(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) override;
    bool IsPenNull() override;
    bool IsBrushNull() override;
    void SetBrushColor(plat::gdi::Color colour, int32_t flag) override;
    void SetPenColor(plat::gdi::Color colour, int32_t flag) override;
    void SetBrushStyle(uint32_t style, int32_t flag) override;
    void SetPenStyle(uint32_t style, int32_t flag) override;
    void SetPenWidth(int32_t width, int32_t flag) override;
    plat::gdi::Color GetPenColor() override;
    plat::gdi::Color GetBrushColor() override;
    uint32_t GetBrushStyle() override;
    uint32_t GetPenStyle() override;
    int32_t GetPenWidth() override;
    void DivideAndOffset(int32_t offsetX, int32_t offsetY, double divisor) override;
    void Slant(int32_t centreX, int32_t centreY, double slant, int32_t a, int32_t b) override;
    void Mirror(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy) override;
    void Rotate(int32_t centreX, int32_t centreY, double angle) override;
    void DrawTrackerPreview(plat::gdi::DC* dc, const Matrice& tracker, int32_t a, int32_t b, int32_t boxFlag,
                            int32_t d) override;

    // ---- State ---------------------------------------------------------------------------
    int32_t m_needsRecalc = 0; // read from a file: the next screen drawing recalculates
    double m_scaleFactor = 0.0;
    int32_t m_scaleUnit = 1;
    int32_t m_kind = Horizontal;
    int32_t m_precision = 3;
    int32_t m_dynamic = 1;
    int32_t m_addUnit = 1;
    int32_t m_unit = 1;
    double m_measure = 0.0;
    IPoint m_a, m_b;
    IPoint m_c{0, 1}, m_d{0, 1};
    IPoint m_o, m_t;
    int32_t m_arcDirection = 0;
    std::unique_ptr<ETextLine> m_textLine;
    std::unique_ptr<EPath> m_linesPath;
    std::unique_ptr<EPath> m_arcPath;
    Matrice m_matrix;
    int32_t m_trueType = 0;
    std::string m_fontName;
    plat::gdi::FontRecord m_font{3000, 3000, 0, 0, 400, 0, 0, 0, 0, 2, 1, 2, 18, {}};
    double m_textHeight = 0.3;
    std::string m_measureText;

private:
    void StoreDefinition(IPoint a, IPoint c, IPoint b, IPoint d, int32_t unit, int32_t addUnit,
                         int32_t precision, int32_t dynamic);
    void Compose(const Matrice& next);
    // Moves the centre to the origin, composes the transform, and moves it back.
    void ComposeAbout(int32_t centreX, int32_t centreY, const Matrice& middle);
    // The arc from A' to B' about O' in n samples, in document units.
    PointList ArcSamples(int n) const;
    // Arc samples counted by the arc's length on the screen of the view.
    PointList ScreenArcSamples(ViewMapping* view) const;
    void DrawLineWork(ViewMapping* view, plat::gdi::DC* dc, int32_t rasterOp);
    std::string UnitText(const std::string& scaleSuffix) const;
};
