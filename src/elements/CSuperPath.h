#pragma once
// Text laid along a path: one element owning three parts, the guide path, the text as placed
// along it (shown, drawn and cut) and the same text on a straight baseline (the one typed
// into, which carries the layout settings). Most element operations go to the parts; the
// element's own bounds are the union of the path's and the shown text's, and the shown text is
// laid out again from the straight text whenever the path is edited.

#include "elements/EShape.h"

#include <cstdint>
#include <memory>

class EPath;
class ETextLine;
namespace plat::gdi {
class DC;
}

class CSuperPath : public EShape {
    PLAT_DECLARE_SERIAL(CSuperPath)

public:
    CSuperPath();
    ~CSuperPath() override;

    // Places the straight text's characters along the path into the shown text and repaints
    // what changed. With `keepCaret` the shown text takes the straight text's caret index.
    // Characters that do not fit on the path are left out; an empty straight text, or an offset
    // guide without any loop, leaves the shown text as it was.
    void Layout(ViewMapping* view, int32_t keepCaret);
    // Gives the selected parts the composite's gradient.
    void CopyGradientToParts();
    // Gives the guide path a copy of the composite's gradient, laid over the same rectangle.
    void CopyGradientToPath();
    bool HasParts() const { return m_path && m_shownText && m_straightText; }

    // ---- Element interface ----------------------------------------------------------------------
    // The record is written only for save-as codes 100 to 107: older formats have no room for
    // a composite, and the document writes its parts as separate elements for them.
    void Serialize(plat::Archive& archive) override;
    bool IsSameKind(const SElem* other) const override;
    void WritePostScriptPath(PostScriptOutput* prn, int32_t option) override;
    void WritePostScriptPaint(PostScriptOutput* prn, int32_t option) override;
    void CountSegments(int32_t& arcs, int32_t& beziers, int32_t& bitmaps, int32_t& lines, int32_t& circles,
                       int32_t& ellipses, int32_t& seventh) override;
    bool DrawThumbnail(int32_t step, plat::imaging::Bitmap& bitmap, plat::gdi::DC* dc, const IRect& area,
                       int32_t offsetX, int32_t offsetY, int32_t fit, int32_t smoothing) override;
    ETextLine* GetTextLine() override;
    bool HitTest(ViewMapping* view, int32_t x, int32_t y, int32_t flag) override;
    void ReadRawStream(plat::File& file, int32_t& byteCount) override;
    void WriteRawStream(plat::File& file, int32_t option) override;
    void DrawForExport(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp) override;
    void Draw(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp) override;
    void Print(plat::gdi::DC* dc, double scale, const IRect& clip) override;
    void AppendToCutJob(int32_t context1, int32_t context2, CutOutput* output, CCutInfo* settings) override;
    void ScaleAbout(int32_t centreX, int32_t centreY, double factor, int32_t scalePen) override;
    void ResizeToRect(int32_t left, int32_t top, int32_t right, int32_t bottom, double factorX,
                      double factorY, int32_t scalePen) override;
    bool IsSuperPath() override;
    IRect GetExtent(int32_t flag, bool withPen) override;
    void Select(bool selected) override;
    bool SelectIfInRect(ViewMapping* view, const IRect& rect) override;
    bool SelectIfHit(ViewMapping* view, int32_t x, int32_t y, int32_t extra) override;
    void Deselect() override;
    // With exactly one part selected, a copy of the other joins the document as an element of
    // its own.
    bool IsSelectedIn(SDoc* doc) override;
    void Recalc(int32_t flag) override;
    void CopyFrom(const SElem& other) override;
    std::unique_ptr<SElem> Clone() override;
    bool ContainsPoint(ViewMapping* view, int32_t x, int32_t y) override;
    void Move(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) override;
    int32_t SelectNodesInRect(ViewMapping* view, const IRect& rect) override;
    bool HitTestNode(ViewMapping* view, int32_t x, int32_t y, int32_t extra) override;
    bool HitTestSegment(ViewMapping* view, int32_t x, int32_t y, const IRect& clip) override;
    void DrawNodeDragXor(ViewMapping* view, plat::gdi::DC* dc, int32_t x, int32_t y) override;
    void MoveSelectedNodes(ViewMapping* view, int32_t x, int32_t y) override;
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
    void Rotate(int32_t centreX, int32_t centreY, double angle) override;

    // ---- State ------------------------------------------------------------------------------
    std::unique_ptr<EPath> m_path;             // the guide
    std::unique_ptr<ETextLine> m_shownText;    // the characters as placed along the path
    std::unique_ptr<ETextLine> m_straightText; // the same text unbent, with the layout settings

private:
    template <typename Setter> void SetOnSelectedParts(Setter setter, bool straightTakesFlag, int32_t flag);
};

// Rebuilds the laid-out text of the composite from its path and its typed text (measured on
// the device context, or the view's own measures without one); the path is never changed. A
// character whose middle falls beyond the path is left out with all that follow it. Returns
// the document area that changed (old path, old and new laid-out text, normalised), empty when
// nothing was laid out.
IRect LayOutTextOnPath(CSuperPath& composite, plat::gdi::DC* dc, ViewMapping* view, int32_t caretFlag);

// The path the layout lays the letters along: the composite's path flattened in the text's
// direction, moved off by the text's distance where that offset can follow it, and on a closed
// path moved off again by one character height (outside, or inside where the direction turns the
// letters inward) unless the inside flag differs. Where that second offset would reach past the
// document's coordinate limit the letters stand as at no distance (on the path itself where even
// that offset would pass it) and `beyondLimit` is set. Null when there is nothing to lay out on.
std::unique_ptr<EPath> PathForText(const CSuperPath& composite, bool& beyondLimit);
