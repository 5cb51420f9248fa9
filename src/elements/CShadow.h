#pragma once
// The drop-shadow element: a private copy of another element (its source) shown over a
// silhouette of itself, displaced by an offset and tinted with the shadow colour. In the
// document list it takes the source's place; cutting, vector export and PostScript see only
// the source. The shadow darkens what lies under it: the silhouette is drawn in the
// complementary colour and subtracted from the pixels underneath, so that over white the
// shadow has exactly its colour.

#include "elements/EShape.h"
#include "platform/imaging/Bitmap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SGradient;

class CShadow : public EShape {
    PLAT_DECLARE_SERIAL(CShadow)

public:
    static constexpr int32_t DefaultOffset = 1000;
    static constexpr plat::gdi::Color DefaultColour = 0x7D7D7D;

    // Kind codes of the source in the raw clipboard stream.
    enum SourceCode : int32_t {
        CodeOther = 0,
        CodeBitmap = 1,
        CodeTextLine = 2,
        CodePath = 3,
        CodeCircle = 4,
        CodeEllipse = 5,
        CodeGroup = 6,
        // Not in the first form of the stream, whose readers took a dimension line for
        // "no source" and then misread its data as what followed.
        CodeDimension = 7,
    };

    // No source, view scales 0, offset (1000, 1000), colour 0x7D7D7D.
    CShadow();
    // A shadow of a copy of the source (the caller keeps its element). Without a source the
    // offset and colour are the defaults whatever is given.
    CShadow(SElem* source, int32_t dx, int32_t dy, plat::gdi::Color colour);
    ~CShadow() override;

    // Whether a shadow can be made of the element (and drawn): circle, ellipse, group,
    // dimension line, path, bitmap or text line.
    static bool IsSupportedSource(SElem& element);
    // The raw-stream code of the element's kind (CodeOther for a kind without one).
    static int32_t SourceCodeOf(SElem& element);
    // An empty element of a raw-stream kind code; null for CodeOther and unknown codes.
    static std::unique_ptr<SElem> MakeSourceOfCode(int32_t code);

    // What a file of that save-as code stores for the element: a shadow is stored as its
    // source where the layout has no shadow record (null when it has none); anything else as
    // itself.
    static SElem* StoredForm(SElem& element, int32_t code);

    SElem* GetSource() const { return m_source.get(); }
    // Takes the element as the source (the old one is deleted) and recalculates.
    void SetSource(std::unique_ptr<SElem> source);
    // Gives the source away (the shadow is left without one).
    std::unique_ptr<SElem> ReleaseSource();
    // The offset and colour as the view's shadow command writes them: a changed offset
    // recalculates, a changed colour drops the silhouette.
    void SetOffset(int32_t dx, int32_t dy);
    void SetShadowColour(plat::gdi::Color colour);

    // Centre of the source's bounds (without pen widening) and of the shadow rectangle, in
    // integer halves truncated toward zero.
    IPoint SourceCentre();
    IPoint ShadowCentre() const;
    // Direction in degrees from the source centre to the shadow centre.
    double GetAngle();

    // The gradient tool colours the source (not a bitmap source).
    void SetSourceGradient(const SGradient& gradient);

    // ---- Element interface ---------------------------------------------------------------
    void Serialize(plat::Archive& archive) override;
    void WritePostScriptPath(PostScriptOutput* prn, int32_t option) override;
    void WritePostScriptPaint(PostScriptOutput* prn, int32_t option) override;
    bool RenderToBitmap(plat::imaging::Bitmap& bitmap, plat::gdi::Color colour, const IRect& placement,
                        const IRect& bitmapRect, int32_t marginX, int32_t marginY, int32_t filter,
                        ViewMapping* view) override;
    bool DrawThumbnail(int32_t step, plat::imaging::Bitmap& bitmap, plat::gdi::DC* dc, const IRect& area,
                       int32_t offsetX, int32_t offsetY, int32_t fit, int32_t smoothing) override;
    void SetMiterLimit(float limit) override;
    float GetMiterLimit() override;
    void SetLineCap(int32_t cap) override;
    int32_t GetLineCap() override;
    void SetLineJoin(int32_t join) override;
    int32_t GetLineJoin() override;
    plat::ClassInfo& SetSchema(uint32_t schema) override;
    void GetDescription(ViewMapping* view, std::vector<std::string>& lines) override;
    bool IsPointInside(int32_t x, int32_t y) override;
    bool HitTest(ViewMapping* view, int32_t x, int32_t y, int32_t unused) override;
    void ReadRawStream(plat::File& file, int32_t& byteCount) override;
    void WriteRawStream(plat::File& file, int32_t option) override;
    void DrawForExport(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp) override;
    void Draw(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp) override;
    void Print(plat::gdi::DC* dc, double scale, const IRect& clip) override;
    void AppendToCutJob(int32_t context1, int32_t context2, CutOutput* output, CCutInfo* settings) override;
    void ScaleAbout(int32_t centreX, int32_t centreY, double factor, int32_t flag) override;
    void ResizeToRect(int32_t left, int32_t top, int32_t right, int32_t bottom, double factorX,
                      double factorY, int32_t flag) override;
    bool IsShadow() override;
    void Select(bool selected) override;
    bool SelectIfInRect(ViewMapping* view, const IRect& rect) override;
    bool SelectIfHit(ViewMapping* view, int32_t x, int32_t y, int32_t extra) override;
    void Deselect() override;
    void Recalc(int32_t flag) override;
    void CopyFrom(const SElem& other) override;
    std::unique_ptr<SElem> Clone() override;
    bool ContainsPoint(ViewMapping* view, int32_t x, int32_t y) override;
    void Move(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) override;
    void DrawXorOutline(ViewMapping* view, plat::gdi::DC* dc, int32_t rasterOp) override;
    int32_t SelectNodesInRect(ViewMapping* view, const IRect& rect) override;
    bool HitTestNode(ViewMapping* view, int32_t x, int32_t y, int32_t extra) override;
    bool HitTestSegment(ViewMapping* view, int32_t x, int32_t y, const IRect& clip) override;
    void DrawNodeDragXor(ViewMapping* view, plat::gdi::DC* dc, int32_t x, int32_t y) override;
    void MoveSelectedNodes(ViewMapping* view, int32_t x, int32_t y) override;
    void ClosePath() override;
    void DrawHandleDragXor(ViewMapping* view, plat::gdi::DC* dc, int32_t x1, int32_t y1, int32_t x2,
                           int32_t y2) override;
    void MoveHandle(ViewMapping* view, int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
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
    uint32_t GetBrushStyle() override;
    uint32_t GetPenStyle() override;
    int32_t GetPenWidth() override;
    void Slant(int32_t centreX, int32_t centreY, double slant, int32_t a, int32_t b) override;
    void Mirror(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy) override;
    void Rotate(int32_t centreX, int32_t centreY, double angle) override;
    void RebuildSegments() override;
    void NodeSelectInRect(ViewMapping* view, const IRect& rect, bool extend) override;
    void NodeDrawSelection(ViewMapping* view, plat::gdi::DC* dc) override;
    bool NodeHitTest(ViewMapping* view, int32_t x, int32_t y) override;
    void NodeClearSelection() override;
    void NodeDrawDragXor(ViewMapping* view, int32_t dx, int32_t dy, plat::gdi::DC* dc) override;
    void NodeDeleteSelected(ViewMapping* view) override;
    void NodeMoveSelected(ViewMapping* view, int32_t dx, int32_t dy) override;
    void DrawTrackerPreview(plat::gdi::DC* dc, const Matrice& tracker, int32_t a, int32_t b, int32_t boxFlag,
                            int32_t d) override;
    void DrawTrackerOutline(ViewMapping* view, bool boxFlag, plat::gdi::DC* dc) override;

    // ---- State ----------------------------------------------------------------------------
    std::unique_ptr<SElem> m_source;    // never in the document list
    plat::imaging::Bitmap m_background; // pixels under the shadow, during one drawing
    plat::imaging::Bitmap m_silhouette; // the last screen drawing's silhouette
    double m_viewScaleX = 0.0;          // document units per pixel at the last drawing
    double m_viewScaleY = 0.0;
    int32_t m_dx = DefaultOffset; // offset, document units, y up
    int32_t m_dy = DefaultOffset;
    plat::gdi::Color m_shadowColour = DefaultColour; // red in the low byte
    IRect m_shadowRect;                              // source bounds moved by the offset, normalised

private:
    // Frees the silhouette picture when it is allocated.
    void DropSilhouette();
    // The source's bounds without pen widening, normalised.
    IRect SourceBounds();
    // Replaces the source by its flat path conversion (rotating and slanting).
    void ConvertSourceToPath();
    // A clone of the source moved so that the top-left corner of its bounds lies on the
    // shadow rectangle's; null without a source or for a bitmap source.
    std::unique_ptr<SElem> MakeDisplacedCopy(bool recalc);
    // A clone of the source moved by the offset from the centre of its bounds.
    std::unique_ptr<SElem> MakeOffsetCopy();
    // Refuses (ArchiveException) an offset or rectangle read from outside that lies beyond the
    // drawable range, alone or added to the source's bounds.
    void CheckReadGeometry();
    // Takes every shadow field and the base fields of a copy from the other shadow.
    void TakeShadowState(const CShadow& other);
};

// The complementary colour: every channel 255 minus the channel of the colour.
plat::gdi::Color ComplementColour(plat::gdi::Color colour);
