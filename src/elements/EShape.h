#pragma once
// The base of every element drawn with a pen and filled with a brush: paths, text lines,
// ellipses, circles, text-on-path composites, shadows, registration marks and drill points.
// It adds the pen and brush records, an optional gradient fill, the white-mask flag and the
// gradient rectangle, with their file record and raw stream.

#include "elements/SElem.h"

#include <memory>

class SGradient;

namespace plat::gdi {
class Graphics;
class GraphicsPath;
class Matrix;
} // namespace plat::gdi

class EShape : public SElem {
    PLAT_DECLARE_SERIAL(EShape)

public:
    EShape();
    ~EShape() override;

    // Record version 6, no gradient, machining parameters reset, white mask off.
    void InitAttributes();
    // Copies the program-wide current pen and brush.
    void LoadCurrentPenBrush();
    // Copies pen, brush and gradient attributes of another element through its getters
    // (the hatch and the white-mask flag stay as they are).
    void CopyAttributesFrom(SElem& other);

    // ---- Element interface ------------------------------------------------------------------
    void Serialize(plat::Archive& archive) override;
    void GetDescription(ViewMapping* view, std::vector<std::string>& lines) override;
    bool IsFilled() override;
    void ReadRawStream(plat::File& file, int32_t& byteCount) override;
    void WriteRawStream(plat::File& file, int32_t option) override;
    void Draw(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp) override;
    IRect GetBoundRect(bool withPen) override;
    void CopyFrom(const SElem& other) override;
    bool IsPenNull() override;
    bool IsBrushNull() override;
    void SetBrushColor(plat::gdi::Color colour, int32_t flag) override;
    void SetPenColor(plat::gdi::Color colour, int32_t flag) override;
    void SetBrushStyle(uint32_t style, int32_t flag) override;
    void SetPenStyle(uint32_t style, int32_t flag) override;
    void SetBrushHatch(int32_t hatch, int32_t flag) override;
    void SetPenWidth(int32_t width, int32_t flag) override;
    plat::gdi::Color GetPenColor() override;
    plat::gdi::Color GetBrushColor() override;
    int32_t GetBrushHatch() override;
    uint32_t GetBrushStyle() override;
    uint32_t GetPenStyle() override;
    int32_t GetPenWidth() override;

    // The shape's own fields of its record (pen, brush, gradient), without the element's.
    void SerializeShapeFields(plat::Archive& archive);

    // Drops the gradient and clears the gradient flag.
    void DeleteGradient();

    // ---- Drawing services of every shape (bodies in EShapeDraw.cpp) --------------------------
    // Strictly paired around one drawing call: SelectPenBrush or CreatePenBrush, drawing,
    // ReleasePenBrush. The gradient pair BeginGradientPath / FillGradientClip encloses the
    // drawing of the outline inside that bracket.

    // Screen pen and brush; colourSelector 1 picks the clockwise draft colour.
    void SelectPenBrush(ViewMapping* view, plat::gdi::DC* dc, int32_t colourSelector);
    // Printing and export pen and brush; printScale is document units per device unit x 1000.
    void CreatePenBrush(plat::gdi::DC* dc, double printScale);
    void ReleasePenBrush(plat::gdi::DC* dc);
    void BeginGradientPath(plat::gdi::DC* dc);
    void FillGradientClip(plat::gdi::DC* dc, ViewMapping* view);
    // The printing variant: the caller's rectangle in device units; the view on the screen,
    // the dots per inch when rendering into an image at a given resolution.
    void FillGradientClipRect(plat::gdi::DC* dc, const IRect& clientRect, ViewMapping* view = nullptr,
                              const int32_t* resolution = nullptr);
    void DrawAntialiased(ViewMapping* view, plat::gdi::DC* dc, int32_t colourSelector,
                         plat::gdi::Graphics& graphics, const plat::gdi::GraphicsPath& path,
                         const plat::gdi::GraphicsRegion* clip, const plat::gdi::Matrix& worldTransform);
    // Clipped line drawing, client pixels.
    void DrawPolylineClipped(const PointList& points, plat::gdi::DC* dc, const IRect& clip);
    void DrawPolyPolylineClipped(ViewMapping* view, plat::gdi::DC* dc, const PointList& points,
                                 const std::vector<int32_t>& counts);
    void DrawRectClipped(ViewMapping* view, plat::gdi::DC* dc, const IRect& rect);
    // The start of a copy from another element of the same kind: the copy is unselected and
    // carries no undo stamp, and takes the source's pen, brush, document, bounds, deleted and
    // closed flags.
    void TakeShapeState(const EShape& source);
    // 0 missed, 1 both inside, 2 one end clipped, 3 both ends clipped.
    static int32_t ClipSegmentToRect(const IRect& rect, IPoint& a, IPoint& b);
    // XOR node markers at a document point; drawing one twice erases it.
    void DrawNodeMarker(ViewMapping* view, plat::gdi::DC* dc, IPoint point);
    void DrawNodeMarkerRound(ViewMapping* view, plat::gdi::DC* dc, IPoint point);

    // ---- State ----------------------------------------------------------------------------
    // Drawn on screen as a white fill without outline. A path with this flag is also the
    // clipping path of the children that follow it in a plain group.
    int32_t m_whiteMask = 0;
    IRect m_gradientRect; // document rectangle the gradient spans when the flag is set
    int32_t m_useGradientRect = 0;
    plat::gdi::PenRecord m_pen;
    plat::gdi::BrushRecord m_brush;
    std::unique_ptr<SGradient> m_gradient;
    int32_t m_gradientFlag = 0; // the closed shape is filled with the gradient
    // What the device had selected before SelectPenBrush or CreatePenBrush; objects are
    // values on the device, so nothing created needs deleting.
    plat::gdi::PenRecord m_previousPen;
    plat::gdi::BrushRecord m_previousBrush;
    bool m_penBrushSelected = false;
};
