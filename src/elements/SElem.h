#pragma once
// The base of every drawing element on a page. It holds the state all elements share, the
// element record of the document file, the raw clipboard stream, the element's own undo and
// redo history, and the element interface: the virtual operations through which the
// document, the view, the tools, the cutting output and the exporters drive any element.
//
// Coordinates are document units: int32_t in 1/10000 inch, y growing upward. Files hold
// lengths as doubles in inches.

#include "elements/SElemFwd.h"
#include "elements/UndoEntry.h"
#include "geometry/GeoTypes.h"
#include "platform/archive/Serializable.h"
#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {
class File;
class RawStream;
namespace gdi {
class DC;
class GraphicsRegion;
} // namespace gdi
namespace imaging {
struct Bitmap;
} // namespace imaging
} // namespace plat

class CCutInfo;
class PostScriptOutput;
class CUndo;
class EPath;
class EPicture;
class ETextLine;
class Matrice;
class CutOutput;
class SDoc;
class DistortionEnvelope;
class SView;
class ViewMapping;
struct PenBrushInfo;

// Save-as codes that carry a record layout of their own (71, 72, 80, 90, 100 to 107).
bool IsKnownSaveAsCode(int32_t code);

// Length read from a file (inches) to document units, to the nearest unit. Every element
// record reads its lengths through this one function, so that a saved value reads back
// exactly: 3 units are stored as 0.0003, and 0.0003 x 10000 is 2.9999999999999996.
int32_t ReadLength(double inches);
// Document units to the inches a file stores.
double WriteLength(int32_t units);

// The engraving record that SElem::SetEngraveDepth takes and SElem::GetEngraveDepth returns.
struct EngraveDepth {
    double depth = 0.0;
    int32_t passes = 1;
    int32_t spare = 0;
};

// Engraving and routing values of an element. Only the order, the types and the defaults are
// fixed here; the path record and the cut job give meaning to the unnamed members.
struct MachiningParams {
    double engraveDepth = 0.0;
    int32_t passes = 1;
    double values[4] = {0.0, 0.0, 0.0, 0.0};
    uint8_t flag = 0;
    double moreValues[3] = {0.0, 0.0, 0.0};
    // Exactly 1.0 marks a template of the number-production command.
    double numberTemplate = 0.0;
};

class SElem : public plat::Serializable {
    PLAT_DECLARE_SERIAL(SElem)

public:
    // Told when the element is destroyed; not owned, never copied with the element.
    SElemWatcher* m_watcher = nullptr;

    using ElemList = ::ElemList;
    using UndoList = ::UndoList;

    SElem();
    SElem(const SElem&) = delete;
    SElem& operator=(const SElem&) = delete;
    ~SElem() override;

    // ---- Element interface, in its declared order -------------------------------------

    void Serialize(plat::Archive& archive) override;

    // Envelope distortion: working copies kept while the distortion tool runs.
    virtual void DistortSaveState(int32_t curveLines, int32_t childIndex, EPicture* ownerGroup);
    virtual void DistortReplace(ViewMapping* view);
    virtual void DistortApply(const DistortionEnvelope* envelope, int32_t unused);
    virtual void DistortClearStates(bool alsoLast);
    virtual void DistortCommit(int32_t unused, int32_t curveLines);
    virtual void DistortEnd();
    // Takes back the state saved when the distortion tool took the element, with the bounds of
    // the last saved state, and lets the tool's copies go: the cancelling of a shape that the
    // tool distorts as a whole.
    void RestoreDistortStart();

    virtual bool IsSameKind(const SElem* other) const;
    virtual bool GetPenBrushInfo(PenBrushInfo& info);

    virtual void WritePostScriptPath(PostScriptOutput* prn, int32_t option);
    virtual void WritePostScriptPaint(PostScriptOutput* prn, int32_t option);
    virtual void WritePostScriptColor(PostScriptOutput* prn, plat::gdi::Color colour, int32_t fillFlag);

    virtual void CountSegments(int32_t& arcs, int32_t& beziers, int32_t& bitmaps, int32_t& lines,
                               int32_t& circles, int32_t& ellipses, int32_t& seventh);

    virtual bool RenderToBitmap(plat::imaging::Bitmap& bitmap, plat::gdi::Color colour,
                                const IRect& placement, const IRect& bitmapRect, int32_t marginX,
                                int32_t marginY, int32_t filter, ViewMapping* view);
    virtual bool DrawThumbnail(int32_t step, plat::imaging::Bitmap& bitmap, plat::gdi::DC* dc,
                               const IRect& area, int32_t offsetX, int32_t offsetY, int32_t fit,
                               int32_t smoothing);

    virtual ETextLine* GetTextLine();
    virtual IPoint GetAnchorPoint();

    virtual void SetMiterLimit(float limit);
    virtual float GetMiterLimit();
    virtual void SetLineCap(int32_t cap);
    virtual int32_t GetLineCap();
    virtual void SetLineJoin(int32_t join);
    virtual int32_t GetLineJoin();
    virtual plat::ClassInfo& SetSchema(uint32_t schema);

    virtual void SetEngraveDepth(EngraveDepth record);
    virtual EngraveDepth GetEngraveDepth();
    virtual void SetScalePenWidth(bool scale);
    virtual bool GetScalePenWidth();

    // Closed-scissors cut along the segment (x1, y1)-(x2, y2): pieces go to `pieces`, the cut
    // points to `cutPoints`; true when the element was cut.
    virtual bool CutAlongSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                 std::vector<std::unique_ptr<EPath>>& pieces, PointList& cutPoints);
    virtual void GetDescription(ViewMapping* view, std::vector<std::string>& lines);
    virtual void DrawContour(plat::gdi::DC* dc, ViewMapping* view, int32_t a, int32_t b, int32_t c, int32_t d,
                             int32_t penStyle, PointList& points);
    virtual bool IsStartPointInside(SElem* other);
    virtual bool IsPointInside(int32_t x, int32_t y);
    // x, y are client pixels of the view.
    virtual bool HitTest(ViewMapping* view, int32_t x, int32_t y, int32_t unused);
    virtual bool IsSelected();
    virtual void SetPrintable(bool printable);
    virtual bool IsPrintable();
    virtual bool IsFilled();
    virtual void InvalidateIn(ViewMapping* view);

    // Raw clipboard stream. `byteCount` receives the byte count of the last read.
    virtual void ReadRawStream(plat::File& file, int32_t& byteCount);
    virtual void WriteRawStream(plat::File& file, int32_t option);

    // `clip` is in client pixels; all zero means no clip.
    virtual void DrawForExport(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp);
    virtual void Draw(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp);
    virtual void Print(plat::gdi::DC* dc, double scale, const IRect& clip);
    virtual void AppendToCutJob(int32_t context1, int32_t context2, CutOutput* output, CCutInfo* settings);

    virtual void ScaleAbout(int32_t centreX, int32_t centreY, double factor, int32_t flag);
    virtual void ResizeToRect(int32_t left, int32_t top, int32_t right, int32_t bottom, double factorX,
                              double factorY, int32_t flag);

    virtual bool IsRegistre();
    virtual bool IsBitmap();
    virtual bool IsCircle();
    virtual bool IsEllipse();
    virtual bool IsPath();
    virtual bool IsSuperPath();
    virtual bool IsShadow();
    virtual bool IsTemplate();
    virtual bool IsPicture();
    virtual bool IsTextLine();
    virtual bool IsPointDrille();
    virtual bool IsLignesCotes();
    virtual bool IsUndo();

    virtual IRect GetExtent(int32_t flag, bool withPen);
    // Normalises the stored bounds in place and returns them.
    virtual IRect GetBoundRect(bool withPen);
    virtual void ClearBoundRect();
    virtual void SetBoundRect(IRect rect);

    virtual void Select(bool selected);
    // The rectangle is in client pixels.
    virtual bool SelectIfInRect(ViewMapping* view, const IRect& rect);
    virtual bool SelectIfHit(ViewMapping* view, int32_t x, int32_t y, int32_t extra);
    virtual void Deselect();
    virtual bool IsSelectedIn(SDoc* doc);
    virtual SElem* GetIfSelected();
    virtual void DrawNodes(ViewMapping* view, plat::gdi::DC* dc);
    virtual bool IsOpenPath();
    virtual void Recalc(int32_t flag);
    // Takes the state of another element of the same class.
    virtual void CopyFrom(const SElem& other);
    // A new element of the same class with the same state; the caller owns it.
    virtual std::unique_ptr<SElem> Clone();
    virtual void SetPolyData(const std::vector<int32_t>& kinds, const PointList& points);
    virtual void SetBoundRectRaw(int32_t left, int32_t top, int32_t right, int32_t bottom);
    virtual bool ContainsPoint(ViewMapping* view, int32_t x, int32_t y);
    virtual void Move(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);
    virtual void DrawXorOutline(ViewMapping* view, plat::gdi::DC* dc, int32_t rasterOp);

    // Drawing-time point appends and end tests (x, y in document units; rectangles in client
    // pixels).
    virtual bool IsNearStartPoint(ViewMapping* view, int32_t x, int32_t y);
    virtual bool IsStartPointInRect(ViewMapping* view, const IRect& rect);
    virtual bool IsNearEndPoint(ViewMapping* view, int32_t x, int32_t y);
    virtual bool IsEndPointInRect(ViewMapping* view, const IRect& rect);
    virtual void DropLastPoint(int32_t x, int32_t y, bool constrain);
    virtual void AppendPointByKind(int32_t throughX, int32_t throughY, int32_t endX, int32_t endY);
    virtual void AppendLinePoint(int32_t x, int32_t y);
    virtual void AppendPoint(int32_t throughX, int32_t throughY, int32_t endX, int32_t endY);
    virtual void DrawLastSegment(ViewMapping* view, plat::gdi::DC* dc, int32_t rasterOp);
    virtual EPath* GetSelectedPath();
    virtual void AppendPoints(int32_t kind, const PointList& points);

    // Node picking and dragging (client pixels).
    virtual int32_t SelectNodesInRect(ViewMapping* view, const IRect& rect);
    virtual bool HitTestNode(ViewMapping* view, int32_t x, int32_t y, int32_t extra);
    virtual bool HitTestSegment(ViewMapping* view, int32_t x, int32_t y, const IRect& clip);
    virtual void DrawNodeDragXor(ViewMapping* view, plat::gdi::DC* dc, int32_t x, int32_t y);
    virtual void MoveSelectedNodes(ViewMapping* view, int32_t x, int32_t y);
    virtual void ClosePath();
    virtual void DrawHandleDragXor(ViewMapping* view, plat::gdi::DC* dc, int32_t x1, int32_t y1, int32_t x2,
                                   int32_t y2);
    virtual void MoveHandle(ViewMapping* view, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    virtual bool HitTestSegmentAt(ViewMapping* view, plat::gdi::DC* dc, int32_t x, int32_t y);

    virtual void AlignCenterX(int32_t x);
    virtual void AlignCenterY(int32_t y);
    virtual void AlignLeft(int32_t x);
    virtual void AlignRight(int32_t x);
    virtual void AlignBottom(int32_t y);
    virtual void AlignTop(int32_t y);

    virtual bool IsPenNull();
    virtual bool IsBrushNull();
    virtual void SetBrushColor(plat::gdi::Color colour, int32_t flag);
    virtual void SetPenColor(plat::gdi::Color colour, int32_t flag);
    virtual void SetBrushStyle(uint32_t style, int32_t flag);
    virtual void SetPenStyle(uint32_t style, int32_t flag);
    virtual void SetBrushHatch(int32_t hatch, int32_t flag);
    virtual void SetPenWidth(int32_t width, int32_t flag);
    virtual plat::gdi::Color GetPenColor();
    virtual plat::gdi::Color GetBrushColor();
    virtual int32_t GetBrushHatch();
    virtual uint32_t GetBrushStyle();
    virtual uint32_t GetPenStyle();
    virtual int32_t GetPenWidth();

    // Every point is divided by the divisor (truncated toward zero), then moved by the offset.
    virtual void DivideAndOffset(int32_t offsetX, int32_t offsetY, double divisor);
    virtual void Slant(int32_t centreX, int32_t centreY, double slant, int32_t a, int32_t b);
    // New paths owned by the caller; null for elements that have no outline of their own.
    virtual std::unique_ptr<EPath> CreatePathCopy(int32_t flag, int32_t steps);
    virtual std::unique_ptr<EPath> CreateFlatPathCopy(int32_t steps);
    // Reflection across the line (x1, y1)-(x2, y2), with the shift (dx, dy) that goes with it.
    virtual void Mirror(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy);
    virtual void Rotate(int32_t centreX, int32_t centreY, double angle);
    virtual void RebuildSegments();
    // Cuts the element along the segment (x1, y1)-(x2, y2): 1 with the closed pieces appended
    // to `pieces` (owned by the caller) and the points where they run along the segment to
    // `cutPoints`; 0, nothing appended, for elements that cannot be cut or are not crossed.
    virtual int32_t CutAlongLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                 std::vector<std::unique_ptr<EPath>>& pieces, PointList& cutPoints);

    // Node selection sets of the node tool (client pixels).
    virtual void NodeSelectInRect(ViewMapping* view, const IRect& rect, bool extend);
    virtual void NodeDrawSelection(ViewMapping* view, plat::gdi::DC* dc);
    virtual bool NodeHitTest(ViewMapping* view, int32_t x, int32_t y);
    virtual void NodeClearSelection();
    virtual void NodeDrawDragXor(ViewMapping* view, int32_t dx, int32_t dy, plat::gdi::DC* dc);
    virtual void NodeDeleteSelected(ViewMapping* view);
    virtual void NodeMoveSelected(ViewMapping* view, int32_t dx, int32_t dy);
    virtual bool NodeHasSelection();

    virtual void DrawTrackerPreview(plat::gdi::DC* dc, const Matrice& tracker, int32_t a, int32_t b,
                                    int32_t boxFlag, int32_t d);
    virtual void DrawTrackerOutline(ViewMapping* view, bool boxFlag, plat::gdi::DC* dc);

    // ---- Helpers that are not virtual ---------------------------------------------------

    // Raw clipboard stream blocks. Every class level writes one block: "DEB", int version
    // (the save-as code), int size (0), its fields, "FIN".
    static void WriteRawBlockBegin(plat::RawStream& stream, int32_t version);
    static void WriteRawBlockEnd(plat::RawStream& stream);
    // Reads the blocks of one class level up to "FIN". `readFields` reads the fields of a
    // block whose version it knows and returns true; a block of another version is skipped
    // by its size, bounded by what the stream holds. A block that does not start with "DEB",
    // or a stream that ends before "FIN", throws plat::ArchiveException. `byteCount`
    // receives the byte count of the last read.
    static void ReadRawBlocks(plat::RawStream& stream, int32_t& byteCount,
                              const std::function<bool(int32_t version)>& readFields);

    void ResetAttributes();
    // A document length as the property lines show it: in the display unit, rounded to the
    // displayed number of decimals and formatted with them.
    static std::string DescribeLength(ViewMapping* view, double documentLength);
    void SetLocked(bool locked) { m_locked = locked ? 1 : 0; }
    bool IsLocked() const { return m_locked != 0; }
    void SetNumberTemplate(bool flag);
    bool IsNumberTemplate() const;
    // One step back or forward in the element's own history.
    void UndoStep(bool keepRedo);
    void RedoStep();

    // ---- State ----------------------------------------------------------------------------
    // Public: the document, the tools and the commands read and write these fields directly.

    int32_t m_scalePenWidth = 1; // a resize scales the pen width
    int32_t m_selected = 0;
    // The fields the walks over a page read of every element (see ElementWalk.h) come first,
    // with the selection, in the element's first cache line: on a page beyond the caches each
    // element then costs a walk one line from memory instead of several.
    int32_t m_deleted = 0; // soft delete: kept in the list for undo
    int32_t m_undoLevel = 0;
    IRect m_bounds; // normalised: top holds the smaller y
    // How many other selected paths held this one at the last ordering run; copied with the
    // element.
    int32_t m_orderCounter = 1;
    int32_t m_locked = 0; // neither selected nor hit
    // Its engraving depth leads: the selection's measure reads it.
    MachiningParams m_machining;
    int32_t m_lineCap = 0;  // 0 round, 0x100 square, 0x200 flat
    int32_t m_lineJoin = 0; // 0 round, 0x1000 bevel, 0x2000 miter
    float m_miterLimit = 10.0f;
    // Set by an enclosing plain group for one drawing pass; the element's own drawing clips
    // itself to it. Not owned.
    const plat::gdi::GraphicsRegion* m_clipRegion = nullptr;
    int32_t m_altCut = 0; // the path's cut step takes its alternative route
    int32_t m_spare1 = 1;
    int32_t m_savedDcState = 0; // device state saved around a gradient clip
    IPoint m_sparePoint1;
    IPoint m_sparePoint2;
    int32_t m_selectionSet = 1; // number of a stored selection set
    ElemList m_distorted;        // distortion working copies: distorted copies,
    ElemList m_distortReference; // their undistorted references,
    ElemList m_distortStart;     // and the states from before the tool took the element
    int32_t m_reserved = 0;      // stored in path records of save-as codes 103 to 105
    int32_t m_schemaRead = 105;  // schema of the record the element was last read from
    int32_t m_printable = 1;
    SDoc* m_doc = nullptr; // owning document, not owned
    IRect m_productionRect;
    int32_t m_textEditFlag = 0; // the text tool is typing into this text line (spare word 22)
    int32_t m_tag = 0;          // scratch mark of document commands
    // Level number of the outlines that the contour builders and character conversions make;
    // the weld merges them level by level.
    int32_t m_level = 1;
    int32_t m_tag2 = -1; // scratch mark of the text-replacement commands
    int32_t m_closed = 1;
    int32_t m_recordVersion = 2; // class version in the old per-element format
    UndoList m_undoList;      // earlier states, newest at the tail
    int32_t m_undoAction = 0; // string number of the undo menu text
    int32_t m_noRescale = 0;  // set on flat-glass pieces: paths then refuse to scale
    // Set on what the cutting panel put into the page, so that closing the panel takes it away.
    int32_t m_insertedByPanel = 0;
    // Undone states, newest at the tail.
    UndoList m_redoList;
};
