/*
 * Gives the element base its working behaviour from one stored rectangle and a set of flags, with
 * neutral answers for what only particular kinds can do. Hit tests, selection and invalidation map
 * the document rectangle to client pixels through a ViewMapping and order its corners before
 * testing or growing it. Scaling and resizing write the rectangle back in order, and the alignment
 * calls read it through GetBoundRect and then make one Move. The lock flag blocks hits and
 * selection, and the selection calls clear the selected flag when they miss. Bodies that do
 * nothing or answer false, zero or null let callers treat elements alike without asking their kind
 * first.
 */
#include "elements/SElem.h"

#include "colours/elements/PenBrushInfo.h"
#include "colours/elements/PenBrushSettings.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "elements/ViewMapping.h"
#include "settings/ModelSettings.h"

#include <cmath>

// The schema number here matches the 105 that the constructor puts in m_schemaRead, so a new
// element counts as being of the current schema.
PLAT_IMPLEMENT_SERIAL(SElem, 105 | plat::VersionableSchema)

bool IsKnownSaveAsCode(int32_t code)
{
    return code == 71 || code == 72 || code == 80 || code == 90 || (code >= 100 && code <= 107);
}

namespace {

// Right and bottom edges excluded, as for client rectangles.
bool PointInClientRect(const IRect& r, int32_t x, int32_t y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

} // namespace

SElem::SElem()
{
    ResetAttributes();
    ClearBoundRect();
    // Has to follow ResetAttributes, which leaves m_tag at -1: a new element starts with 0, while
    // a later reset gives -1.
    m_tag = 0;
    m_schemaRead = 105;
    m_printable = 1;
    m_doc = nullptr;
    m_selectionSet = 1;
}

SElem::~SElem()
{
    // The watcher is told while the undo and redo lists still exist. The derived parts are already
    // destroyed by now, so a virtual call made on this pointer reaches the versions of this class.
    if (m_watcher)
        m_watcher->ElementGone(this);
    m_undoList.clear();
    m_redoList.clear();
}

// Besides the drawing attributes this clears the selected, deleted and locked flags, so calling it
// on a live element also unlocks and deselects it. The bounds, the printable flag and the document
// pointer are left as they are.
void SElem::ResetAttributes()
{
    m_lineCap = CurrentLineCap;
    m_lineJoin = CurrentLineJoin;
    m_miterLimit = 10.0f;
    m_clipRegion = nullptr;
    m_undoAction = 0;
    m_recordVersion = 2;
    m_closed = 1;
    m_selected = 0;
    m_tag = -1;
    m_tag2 = -1;
    m_textEditFlag = 0;
    m_deleted = 0;
    m_undoLevel = 0;
    m_scalePenWidth = ScalePenWidthDefault;
    m_locked = 0;
    m_altCut = 0;
    m_spare1 = 1;
    m_sparePoint1 = IPoint{};
    m_sparePoint2 = IPoint{};
    m_savedDcState = 0;
    m_productionRect = IRect{};
    m_reserved = 0;
}

// Only true has an effect: passing false leaves a mark that is already set. The mark is stored as
// the number 1.0, which a double holds exactly, so the equality test in IsNumberTemplate is
// reliable.
void SElem::SetNumberTemplate(bool flag)
{
    if (flag)
        m_machining.numberTemplate = 1.0;
}

bool SElem::IsNumberTemplate() const
{
    return m_machining.numberTemplate == 1.0;
}

// ---- Envelope distortion ----------------------------------------------------------------

void SElem::DistortSaveState(int32_t, int32_t, EPicture*) {}
void SElem::DistortReplace(ViewMapping*) {}
void SElem::DistortApply(const DistortionEnvelope*, int32_t) {}

// Works down through the distorted copies, since each may hold states of its own, and skips empty
// entries. Without alsoLast the start state survives, so that RestoreDistortStart can still go
// back to it.
void SElem::DistortClearStates(bool alsoLast)
{
    for (auto& copy : m_distorted)
        if (copy)
            copy->DistortClearStates(alsoLast);
    m_distorted.clear();
    m_distortReference.clear();
    if (alsoLast)
        m_distortStart.clear();
}

void SElem::DistortCommit(int32_t, int32_t) {}
void SElem::DistortEnd() {}

void SElem::RestoreDistortStart()
{
    for (const auto& saved : m_distortStart)
        CopyFrom(*saved);
    // CopyFrom does nothing in this class, so the bounds are put back separately, from the last
    // saved state. With no saved state the element keeps its present shape.
    if (!m_distortStart.empty())
        SetBoundRect(m_distortStart.back()->GetBoundRect(false));
    // Comes last because it destroys the saved states that the lines above read from.
    DistortClearStates(true);
}

// ---- Kinds, attributes and output ---------------------------------------------------------

bool SElem::IsSameKind(const SElem*) const
{
    return false;
}

// Collects the values through the getters instead of reading fields, so a kind that overrides a
// getter needs no version of its own here.
bool SElem::GetPenBrushInfo(PenBrushInfo& info)
{
    info.penColor = GetPenColor();
    info.penStyle = GetPenStyle();
    info.brushStyle = GetBrushStyle();
    info.penWidth = GetPenWidth();
    info.brushColor = GetBrushColor();
    info.brushHatch = GetBrushHatch();
    return true;
}

void SElem::WritePostScriptPath(PostScriptOutput*, int32_t) {}
void SElem::WritePostScriptPaint(PostScriptOutput*, int32_t) {}

void SElem::CountSegments(int32_t&, int32_t&, int32_t&, int32_t&, int32_t&, int32_t&, int32_t&) {}

bool SElem::DrawThumbnail(int32_t, plat::imaging::Bitmap&, plat::gdi::DC*, const IRect&, int32_t, int32_t,
                          int32_t, int32_t)
{
    return false;
}

ETextLine* SElem::GetTextLine()
{
    return nullptr;
}

// The corner with the larger x and the larger y, since GetBoundRect returns its edges in order.
IPoint SElem::GetAnchorPoint()
{
    const IRect r = GetBoundRect(false);
    return {r.right, r.bottom};
}

void SElem::SetMiterLimit(float limit)
{
    m_miterLimit = limit;
}

// A negative limit is replaced by 1 in the field itself, so the repair lasts. Values from 0 up to
// 1 pass unchanged.
float SElem::GetMiterLimit()
{
    if (m_miterLimit < 0.0f)
        m_miterLimit = 1.0f;
    return m_miterLimit;
}

void SElem::SetLineCap(int32_t cap)
{
    m_lineCap = cap;
}

// SetLineCap stores whatever it is given, and the check is made here: anything but the three
// accepted values becomes 0, in the field too. GetLineJoin does the same with its own three
// values.
int32_t SElem::GetLineCap()
{
    if (m_lineCap != 0 && m_lineCap != 0x100 && m_lineCap != 0x200)
        m_lineCap = 0;
    return m_lineCap;
}

void SElem::SetLineJoin(int32_t join)
{
    m_lineJoin = join;
}

int32_t SElem::GetLineJoin()
{
    if (m_lineJoin != 0 && m_lineJoin != 0x1000 && m_lineJoin != 0x2000)
        m_lineJoin = 0;
    return m_lineJoin;
}

// Writes into the class record that GetClassInfo returns, not into this element, so the change
// outlasts the call and concerns whoever reads that record next.
plat::ClassInfo& SElem::SetSchema(uint32_t schema)
{
    plat::ClassInfo& info = GetClassInfo();
    info.schema = schema;
    return info;
}

void SElem::SetEngraveDepth(EngraveDepth record)
{
    m_machining.engraveDepth = record.depth;
    m_machining.passes = record.passes;
}

EngraveDepth SElem::GetEngraveDepth()
{
    return EngraveDepth{0.0, 1, 0};
}

void SElem::SetScalePenWidth(bool scale)
{
    m_scalePenWidth = scale ? 1 : 0;
}
bool SElem::GetScalePenWidth()
{
    return m_scalePenWidth != 0;
}

void SElem::DrawContour(plat::gdi::DC*, ViewMapping*, int32_t, int32_t, int32_t, int32_t, int32_t, PointList&) {}
bool SElem::IsStartPointInside(SElem*)
{
    return false;
}
bool SElem::IsPointInside(int32_t, int32_t)
{
    return false;
}

// ---- Hit tests and selection ----------------------------------------------------------------

bool SElem::HitTest(ViewMapping* view, int32_t x, int32_t y, int32_t)
{
    if (IsLocked() || !view)
        return false;
    // Ordering comes before growing, because the mapping may flip an axis and a reversed rectangle
    // would not grow outward. With client edges 100 and 200 the tested span is 90 to 210, where 90
    // hits and 210 misses.
    const IRect client = Inflated(Normalized(view->DocRectToClient(m_bounds)), 10);
    return PointInClientRect(client, x, y);
}

bool SElem::IsSelected()
{
    return m_selected != 0;
}
void SElem::SetPrintable(bool printable)
{
    m_printable = printable ? 1 : 0;
}
bool SElem::IsPrintable()
{
    return m_printable != 0;
}
bool SElem::IsFilled()
{
    return true;
}

void SElem::InvalidateIn(ViewMapping* view)
{
    if (!view)
        return;
    // Asks for the bounds with the pen, so that a kind with a thick outline has all of it
    // repainted; the margin of 10 is the one HitTest uses.
    const IRect client = Inflated(Normalized(view->DocRectToClient(GetBoundRect(true))), 10);
    view->InvalidateArea(client, true);
}

void SElem::DrawForExport(ViewMapping*, plat::gdi::DC*, const IRect&, int32_t) {}
void SElem::Print(plat::gdi::DC*, double, const IRect&) {}
void SElem::AppendToCutJob(int32_t, int32_t, CutOutput*, CCutInfo*) {}

// ---- Bounds and transforms ------------------------------------------------------------------

void SElem::ScaleAbout(int32_t centreX, int32_t centreY, double factor, int32_t)
{
    auto scale = [factor](int32_t c, int32_t c0) {
        // The conversion to double comes before the subtraction, so distant coordinates cannot
        // overflow. Edge 201 about centre 100 with factor 0.5 gives 150.5 and is stored as 150.
        return TruncateToInt(c0 + factor * (static_cast<double>(c) - c0));
    };
    // A negative factor swaps opposite edges; SetBoundRect puts them back in order.
    SetBoundRect({scale(m_bounds.left, centreX), scale(m_bounds.top, centreY), scale(m_bounds.right, centreX),
                  scale(m_bounds.bottom, centreY)});
}

void SElem::ResizeToRect(int32_t left, int32_t top, int32_t right, int32_t bottom, double, double, int32_t)
{
    m_bounds = NormalizedRect(left, top, right, bottom);
    // Both sides must be under 5 units: a rectangle 0 wide and 5 high stays, one 4 by 4 is marked
    // deleted. The mark is not taken back here when a later resize makes the element larger.
    if (m_bounds.Width() < 5 && m_bounds.Height() < 5)
        m_deleted = 1;
}

bool SElem::IsRegistre()
{
    return false;
}
bool SElem::IsBitmap()
{
    return false;
}
bool SElem::IsCircle()
{
    return false;
}
bool SElem::IsEllipse()
{
    return false;
}
bool SElem::IsPath()
{
    return false;
}
bool SElem::IsSuperPath()
{
    return false;
}
bool SElem::IsShadow()
{
    return false;
}
bool SElem::IsTemplate()
{
    return false;
}
bool SElem::IsPicture()
{
    return false;
}
bool SElem::IsTextLine()
{
    return false;
}
bool SElem::IsPointDrille()
{
    return false;
}
bool SElem::IsLignesCotes()
{
    return false;
}
bool SElem::IsUndo()
{
    return false;
}

IRect SElem::GetExtent(int32_t, bool withPen)
{
    return GetBoundRect(withPen);
}

IRect SElem::GetBoundRect(bool)
{
    // Written only when out of order: the bounds of a shape that jobs on several threads read
    // are only read.
    const IRect ordered = Normalized(m_bounds);
    if (!(ordered == m_bounds))
        m_bounds = ordered;
    return ordered;
}

void SElem::ClearBoundRect()
{
    m_bounds = IRect{};
}

void SElem::SetBoundRect(IRect rect)
{
    m_bounds = Normalized(rect);
}

// Selecting a locked element leaves it deselected, even if it was selected before.
void SElem::Select(bool selected)
{
    m_selected = (selected && !IsLocked()) ? 1 : 0;
}

bool SElem::SelectIfInRect(ViewMapping* view, const IRect& rect)
{
    bool inside = false;
    if (view && !IsLocked()) {
        const IPoint corner1 = view->DocToClient({m_bounds.left, m_bounds.top});
        const IPoint corner2 = view->DocToClient({m_bounds.right, m_bounds.bottom});
        const IRect area = Normalized(rect);
        // Two opposite corners inside mean the whole rectangle is inside. A corner exactly on the
        // right or bottom edge of the area counts as outside.
        inside =
            PointInClientRect(area, corner1.x, corner1.y) && PointInClientRect(area, corner2.x, corner2.y);
    }
    // Written on a miss as well, so a locked element or a null view ends up deselected.
    m_selected = inside ? 1 : 0;
    return inside;
}

bool SElem::SelectIfHit(ViewMapping* view, int32_t x, int32_t y, int32_t extra)
{
    const bool hit = HitTest(view, x, y, extra);
    m_selected = hit ? 1 : 0;
    return hit;
}

void SElem::Deselect()
{
    m_selected = 0;
}
bool SElem::IsSelectedIn(SDoc*)
{
    return m_selected != 0;
}
SElem* SElem::GetIfSelected()
{
    return m_selected ? this : nullptr;
}
void SElem::DrawNodes(ViewMapping*, plat::gdi::DC*) {}
// Needs both the kind and the flag: this class answers false to IsPath, so m_closed matters only
// for kinds that answer true.
bool SElem::IsOpenPath()
{
    return IsPath() && m_closed == 0;
}
void SElem::Recalc(int32_t) {}
void SElem::CopyFrom(const SElem&) {}
// Null means that this class makes no copy, so a caller has to test the result before using it.
std::unique_ptr<SElem> SElem::Clone()
{
    return nullptr;
}
void SElem::SetPolyData(const std::vector<int32_t>&, const PointList&) {}

void SElem::SetBoundRectRaw(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    m_bounds = {left, top, right, bottom};
    m_bounds = Normalized(m_bounds);
}

// The strict form of HitTest, without the margin of 10 pixels round the bounds.
bool SElem::ContainsPoint(ViewMapping* view, int32_t x, int32_t y)
{
    if (IsLocked() || !view)
        return false;
    return PointInClientRect(Normalized(view->DocRectToClient(m_bounds)), x, y);
}

// Only the difference of the two points counts, so callers may pass any reference point. All four
// edges shift by the same amount, which keeps the size and the order of the edges.
void SElem::Move(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    const int32_t dx = toX - fromX, dy = toY - fromY;
    m_bounds.left += dx;
    m_bounds.right += dx;
    m_bounds.top += dy;
    m_bounds.bottom += dy;
}

void SElem::DrawXorOutline(ViewMapping*, plat::gdi::DC*, int32_t) {}

// ---- Drawing-time point appends and node editing: the path's business ----------------------

bool SElem::IsNearStartPoint(ViewMapping*, int32_t, int32_t)
{
    return false;
}
bool SElem::IsStartPointInRect(ViewMapping*, const IRect&)
{
    return false;
}
bool SElem::IsNearEndPoint(ViewMapping*, int32_t, int32_t)
{
    return false;
}
bool SElem::IsEndPointInRect(ViewMapping*, const IRect&)
{
    return false;
}
void SElem::DropLastPoint(int32_t, int32_t, bool) {}
void SElem::AppendPointByKind(int32_t, int32_t, int32_t, int32_t) {}
void SElem::AppendLinePoint(int32_t, int32_t) {}
void SElem::AppendPoint(int32_t, int32_t, int32_t, int32_t) {}
void SElem::DrawLastSegment(ViewMapping*, plat::gdi::DC*, int32_t) {}
EPath* SElem::GetSelectedPath()
{
    return nullptr;
}
void SElem::AppendPoints(int32_t, const PointList&) {}
int32_t SElem::SelectNodesInRect(ViewMapping*, const IRect&)
{
    return 0;
}
bool SElem::HitTestNode(ViewMapping*, int32_t, int32_t, int32_t)
{
    return false;
}
bool SElem::HitTestSegment(ViewMapping*, int32_t, int32_t, const IRect&)
{
    return false;
}
void SElem::DrawNodeDragXor(ViewMapping*, plat::gdi::DC*, int32_t, int32_t) {}
void SElem::MoveSelectedNodes(ViewMapping*, int32_t, int32_t) {}
void SElem::ClosePath() {}
void SElem::DrawHandleDragXor(ViewMapping*, plat::gdi::DC*, int32_t, int32_t, int32_t, int32_t) {}
void SElem::MoveHandle(ViewMapping*, int32_t, int32_t, int32_t, int32_t) {}

// With no segments to look at, the test falls back to the bounds, margin included.
bool SElem::HitTestSegmentAt(ViewMapping* view, plat::gdi::DC*, int32_t x, int32_t y)
{
    return HitTest(view, x, y, 0);
}

// ---- Alignment: one move from a reference point of the bounds ------------------------------

void SElem::AlignCenterX(int32_t x)
{
    const IRect r = GetBoundRect(false);
    // The halves are whole numbers: edges 10 and 21 give centre 15, so aligning to 100 moves by 85
    // and leaves 95 to 106. Passing cy as both start and end keeps the height unchanged.
    const int32_t cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    Move(cx, cy, x, cy);
}

void SElem::AlignCenterY(int32_t y)
{
    const IRect r = GetBoundRect(false);
    const int32_t cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    Move(cx, cy, cx, y);
}

void SElem::AlignLeft(int32_t x)
{
    const IRect r = GetBoundRect(false);
    Move(r.left, r.bottom, x, r.bottom);
}

void SElem::AlignRight(int32_t x)
{
    const IRect r = GetBoundRect(false);
    Move(r.right, r.bottom, x, r.bottom);
}

void SElem::AlignBottom(int32_t y)
{
    const IRect r = GetBoundRect(false);
    // The edge brought to y is r.top, the smaller value, which is the lower edge where y grows
    // upward. With edges 20 and 50, AlignBottom(0) gives 0 to 30 and AlignTop(100) gives 70 to
    // 100.
    Move(r.right, r.top, r.right, y);
}

void SElem::AlignTop(int32_t y)
{
    const IRect r = GetBoundRect(false);
    Move(r.right, r.bottom, r.right, y);
}

// ---- Pen and brush: elements that are not shapes have none ----------------------------------

bool SElem::IsPenNull()
{
    return false;
}
bool SElem::IsBrushNull()
{
    return false;
}
// These setters drop their values, so the getters below keep answering the same constants, a black
// pen of width 0 and a white brush, and GetPenBrushInfo reports those.
void SElem::SetBrushColor(plat::gdi::Color, int32_t) {}
void SElem::SetPenColor(plat::gdi::Color, int32_t) {}
void SElem::SetBrushStyle(uint32_t, int32_t) {}
void SElem::SetPenStyle(uint32_t, int32_t) {}
void SElem::SetBrushHatch(int32_t, int32_t) {}
void SElem::SetPenWidth(int32_t, int32_t) {}
plat::gdi::Color SElem::GetPenColor()
{
    return 0;
}
plat::gdi::Color SElem::GetBrushColor()
{
    return 0xFFFFFF;
}
int32_t SElem::GetBrushHatch()
{
    return 3;
}
uint32_t SElem::GetBrushStyle()
{
    return 0;
}
uint32_t SElem::GetPenStyle()
{
    return 0;
}
int32_t SElem::GetPenWidth()
{
    return 0;
}

// ---- Geometry that only outlines have ------------------------------------------------------

void SElem::DivideAndOffset(int32_t, int32_t, double) {}
void SElem::Slant(int32_t, int32_t, double, int32_t, int32_t) {}
void SElem::Mirror(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void SElem::Rotate(int32_t, int32_t, double) {}
void SElem::RebuildSegments() {}
// Returns 0 and adds nothing to either list, so pieces the caller has already gathered from other
// elements stay in place.
int32_t SElem::CutAlongLine(int32_t, int32_t, int32_t, int32_t, std::vector<std::unique_ptr<EPath>>&,
                            PointList&)
{
    return 0;
}
void SElem::NodeSelectInRect(ViewMapping*, const IRect&, bool) {}
void SElem::NodeDrawSelection(ViewMapping*, plat::gdi::DC*) {}
bool SElem::NodeHitTest(ViewMapping*, int32_t, int32_t)
{
    return false;
}
void SElem::NodeClearSelection() {}
void SElem::NodeDrawDragXor(ViewMapping*, int32_t, int32_t, plat::gdi::DC*) {}
void SElem::NodeDeleteSelected(ViewMapping*) {}
void SElem::NodeMoveSelected(ViewMapping*, int32_t, int32_t) {}
bool SElem::NodeHasSelection()
{
    return false;
}
void SElem::DrawTrackerOutline(ViewMapping*, bool, plat::gdi::DC*) {}
