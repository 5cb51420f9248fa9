#pragma once
// The group element: an ordered array of child elements of any class, nested groups included,
// that behaves as one element towards the document, the view, the tools and the file. The
// children keep their own attributes and draw in array order (the last on top).
//
// Group kinds: 0 plain group (a path child with the clip flag clips the children after it),
// 1 and 2 transparency groups, whose runs of consecutive non-group children are drawn and hit
// as one compound shape with the even-odd (1) or non-zero (2) fill rule.
//
// The group owns its children. Elements enter it as copies (AddChildCopy), themselves (AddChild,
// TradeChild) or through the file and clipboard readers; RemoveChildAt hands a child back to the caller.

#include "elements/SElem.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SGradient;
namespace plat::gdi {
class Matrix;
}

class EPicture : public SElem {
    PLAT_DECLARE_SERIAL(EPicture)

public:
    enum GroupKind : int32_t { Plain = 0, EvenOdd = 1, NonZero = 2 };
    // The codes that precede each child in old document records and in the clipboard stream.
    enum ChildCode : int32_t {
        CodeBitmap = 0,
        CodePath = 1,
        CodeTextLine = 2,
        CodeCircle = 3,
        CodeEllipse = 4,
        CodePicture = 5,
        CodeShadow = 6,
        CodeSuperPath = 7,
    };

    explicit EPicture(int32_t groupKind = Plain);
    // The bounds are set from the rectangle, normalised.
    EPicture(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t groupKind);
    ~EPicture() override;

    // ---- Children (0-based indices; a negative index throws plat::InvalidArgException) ------

    // Appends a copy of the element (an ellipse or a circle becomes a path of the same look).
    // With a view, a transparency group also appends the copy's outline, in client pixels of
    // the view, to its outline cache. The caller recalculates the group afterwards.
    void AddChildCopy(SElem& element, ViewMapping* view);
    // Appends the element itself, unselected, as AddChildCopy appends a copy (an ellipse or a
    // circle enters as it is).
    void AddChild(std::unique_ptr<SElem> element, ViewMapping* view);
    // Puts the element at the index in place of the child there and hands that child back; null
    // (and the element dropped) beyond the count.
    std::unique_ptr<SElem> TradeChild(int32_t index, std::unique_ptr<SElem> element);
    int32_t GetChildCount() const;
    // Null at or beyond the count.
    SElem* GetChild(int32_t index);
    // Empties the array. With `deleteThem` the children are deleted; otherwise they are handed
    // back in their order.
    ElemList RemoveChildren(bool deleteThem);
    // Null at or beyond the count; otherwise the child leaves the group (its use of the fill
    // rectangle cleared unless it is a bitmap or a group), the group is recalculated, and the
    // caller owns the child.
    std::unique_ptr<SElem> RemoveChildAt(int32_t index);
    // Deletes the child when it is one of this group's children.
    void DeleteChild(const SElem* child);
    // Puts a child into the array at the index (clamped to 0..count): the pieces a text line
    // leaves behind it when the envelope distortion takes it.
    void InsertChild(int32_t index, std::unique_ptr<SElem> child);
    // Number of leaves of the whole tree.
    int32_t CountChildrenDeep();
    // The bounds of the smallest leaf (smaller in both directions than every earlier one).
    IRect FindSmallestChildRect();
    int32_t GetGroupKind() const { return m_groupKind; }
    // A plain group stays plain; a transparency group may change its rule or become plain.
    void SetGroupKind(int32_t kind);
    void ResetInfo();

    // ---- Element interface --------------------------------------------------------------------

    void Serialize(plat::Archive& archive) override;
    void DistortSaveState(int32_t curveLines, int32_t childIndex, EPicture* ownerGroup) override;
    void DistortReplace(ViewMapping* view) override;
    void DistortApply(const DistortionEnvelope* envelope, int32_t unused) override;
    void DistortClearStates(bool alsoLast) override;
    void DistortCommit(int32_t unused, int32_t curveLines) override;
    void DistortEnd() override;
    bool IsSameKind(const SElem* other) const override;
    void WritePostScriptPath(PostScriptOutput* prn, int32_t option) override;
    void WritePostScriptPaint(PostScriptOutput* prn, int32_t option) override;
    void CountSegments(int32_t& arcs, int32_t& beziers, int32_t& bitmaps, int32_t& lines, int32_t& circles,
                       int32_t& ellipses, int32_t& seventh) override;
    bool RenderToBitmap(plat::imaging::Bitmap& bitmap, plat::gdi::Color colour, const IRect& placement,
                        const IRect& bitmapRect, int32_t marginX, int32_t marginY, int32_t filter,
                        ViewMapping* view) override;
    bool DrawThumbnail(int32_t step, plat::imaging::Bitmap& bitmap, plat::gdi::DC* dc, const IRect& area,
                       int32_t offsetX, int32_t offsetY, int32_t fit, int32_t smoothing) override;
    void SetMiterLimit(float limit) override;
    void SetLineCap(int32_t cap) override;
    void SetLineJoin(int32_t join) override;
    // Stamps this class and the class of every element inside the group.
    plat::ClassInfo& SetSchema(uint32_t schema) override;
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
    bool IsPicture() override;
    // Without pens: the stored bounds. With pens: the union of the children's extents.
    IRect GetBoundRect(bool withPen) override;
    void Select(bool selected) override;
    bool SelectIfInRect(ViewMapping* view, const IRect& rect) override;
    bool SelectIfHit(ViewMapping* view, int32_t x, int32_t y, int32_t extra) override;
    // Bounds from the children, then every shape leaf's fill rectangle over them.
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
    void SetBrushHatch(int32_t hatch, int32_t flag) override;
    void SetPenWidth(int32_t width, int32_t flag) override;
    int32_t GetBrushHatch() override;
    uint32_t GetBrushStyle() override;
    void Slant(int32_t centreX, int32_t centreY, double slant, int32_t a, int32_t b) override;
    void Mirror(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy) override;
    void Rotate(int32_t centreX, int32_t centreY, double angle) override;
    void RebuildSegments() override;
    void DrawTrackerOutline(ViewMapping* view, bool boxFlag, plat::gdi::DC* dc) override;

    // ---- Drawing helpers ------------------------------------------------------------------------

    // The position and width line of the production sheet, above the group.
    void DrawLayoutNote(plat::gdi::DC* dc);
    // The distortion tool's drawing of the working copies of the children.
    void DrawDistortionCopies(plat::gdi::DC* dc, const IRect& rect, ViewMapping* view);

    // ---- Selection of the whole tree ---------------------------------------------------------

    void SelectTree();
    void DeselectTree();
    void SelectLeaves();
    void DeselectLeaves();
    // The union of the children's bounds, which becomes the group's bounds (nested groups
    // are updated on the way).
    IRect UnionChildBounds();

    // ---- Attributes over the tree ------------------------------------------------------------

    // Every shape leaf of the tree gets the rectangle as fill rectangle.
    void SetChildrenFillRect(const IRect& rect);
    // Every shape leaf gets a copy of the gradient, laid over the bounds of its own group.
    void ApplyGradient(const SGradient& gradient);
    void ApplyGradientToChild(int32_t index, const SGradient& gradient);
    bool ContainsShadow();
    bool HasClipMaskChild();
    void MarkChildrenAsClip();
    bool HasGroupKind() const { return m_groupKind > 0; }
    bool HasNoNestedGroups();
    // Appends copies of the other group's children to this transparency group (a compound path
    // read from an Illustrator file). False without change unless this group is a transparency
    // group with children and the other has no nested group.
    bool AppendChildCopiesFrom(EPicture& other);
    SElem* GetLastChild();
    int32_t GetPlaceableCount() const;
    // Walks the nested groups and returns the child count; the tree stays as it is.
    int32_t PurgeNestedGroups();

    // ---- Output lists (depth first, in drawing order) -----------------------------------------

    // Gives every leaf a solid one-unit pen (a leaf without pen takes its fill colour).
    int32_t PrepareLeavesForCut();
    // Clones (owned by the list) of the leaves that cut in the colour.
    int32_t CollectCutElements(ElemList& list, plat::gdi::Color colour);
    // Clones of the shape leaves, or of the selected ones.
    int32_t CloneLeavesForOutput(void* unused, ElemList& list, bool selectedOnly);
    // The distinct colours of the leaves in order of first appearance.
    void CollectColors(std::vector<plat::gdi::Color>& colours);
    int32_t OutlineFromFill();
    int32_t FillFromOutline();
    // Clones of the leaves; with `keep`, transparency groups of this level come whole.
    void CloneChildrenFlat(ElemList& list, bool keep);
    // The leaves themselves, still owned by the group; with `keep`, groups of kind 2 of this
    // level come whole.
    int32_t ListChildrenFlat(std::vector<SElem*>& list, bool keep);
    // Every leaf as path clones (ellipses, circles and text lines converted).
    bool CollectOutputPaths(ElemList& list);
    // The outlines of the path leaves as polygons for the logo shape matcher; the group's own
    // paths are not changed.
    bool GetNormalizedOutline(int32_t unused, PointList& points, std::vector<int32_t>& counts);
    // Flattened, thinned copies of the path leaves for the logo shape matcher; false when the
    // logo is too complex for it (the paths made so far stay in the array).
    bool ConvertToPathArray(std::vector<std::unique_ptr<EPath>>& paths);

    // ---- Compound outline --------------------------------------------------------------------

    // Rebuilds the outline cache from the run of children starting at `index` and leaves
    // `index` on the last child the run took. With a view the cache is in client pixels of the
    // view; without, in document units divided by the scale.
    void BuildCompoundOutline(int32_t& index, double scale, plat::gdi::DC* dc, ViewMapping* view);
    // Whether the cached outline, in client pixels, holds the client point.
    bool OutlineHolds(int fillMode, int32_t x, int32_t y) const;
    // Draws the run from `index` as one antialiased shape with the pen and brush of the
    // reference leaf; leaves `index` on the last child of the run.
    void DrawCompoundRunAntialiased(plat::gdi::DC* dc, ViewMapping* view, SElem* reference, int32_t& index);
    void DrawThumbnailRunAntialiased(plat::gdi::DC* dc, SElem* reference, int32_t& index,
                                     const plat::gdi::Matrix& transform);

    // ---- State ---------------------------------------------------------------------------------

    // Kind code of the element record of the oldest files (3 for groups).
    int32_t m_elementKind = 3;
    ElemList m_children;
    // Information block: kept, stored and copied; only text 11 is shown (in the description).
    int32_t m_infoNumber = 0;
    double m_infoValue = 0.0;
    std::array<std::string, 18> m_infoTexts; // texts 1 to 18 at indices 0 to 17
    int32_t m_infoFlag = 1;
    int32_t m_infoCount = 0;
    std::string& InfoText(int number) { return m_infoTexts.at(static_cast<std::size_t>(number - 1)); }
    // Outline cache of a transparency group: closed polygons one after the other, and the
    // number of points of each.
    std::vector<int32_t> m_outlineCounts;
    PointList m_outlinePoints;
    int32_t m_groupKind = Plain;

private:
    // What the outline cache was built for; a hit test reuses it only for the same run, view
    // mapping, bounds and children.
    struct OutlineStamp {
        enum class Units { None, Client, Document, Device } units = Units::None;
        int32_t runStart = -1;
        uint64_t generation = 0;
        IRect bounds;
        int32_t originX = 0, originY = 0, clientBottom = 0;
        double scaleX = 0.0, scaleY = 0.0;
        const ViewMapping* view = nullptr;
    };

    void ResetMachining();
    // Marks every outline built so far as out of date.
    void Touched() { ++m_generation; }
    bool OutlineFitsView(ViewMapping* view, int32_t runStart) const;
    // Appends the element's flattened outline (glyph outlines for a text line) as polygons.
    void AppendOutline(SElem& element, ViewMapping* view, plat::gdi::DC* dc, double scale, bool dropRepeats);
    void ReadChildWithCode(plat::Archive& archive, int32_t code);
    void ReadRawChildWithCode(plat::File& file, int32_t code, int32_t& byteCount);
    void AdoptReadChild(std::unique_ptr<SElem> child);
    void DrawTransparent(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip);
    void PrintTransparent(plat::gdi::DC* dc, double scale, const IRect& clip);

    OutlineStamp m_outlineStamp;
    uint64_t m_generation = 0;
    // The message about clipping paths inside a transparency group is shown once per group.
    bool m_clipWarningShown = false;
};

// The code of a child in the old document records (up to code 5) and the clipboard stream
// (with `withShadowAndSuperPath`, up to code 7); -1 for a class without a code.
int32_t GroupChildCode(SElem& child, bool withShadowAndSuperPath);
// A new empty element of the class of the code, or null for an unknown code.
std::unique_ptr<SElem> CreateGroupChild(int32_t code);
