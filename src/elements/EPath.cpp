/*
 * Builds paths from points, rectangles and strips, copies them to different depths, and answers
 * the simple kind and selection queries of the element interface. The constructors start from the
 * empty one and fill m_kinds and m_points, which must change together because PointsOfKind ties
 * each kind to its share of the points. The copies share CopyGeometryAndStyle; Clone and CopyFrom
 * add CopyElementState, while CopyPathData adds just the bounds. Selection changes go through
 * Select, which holds the rule for locked paths.
 */
#include "elements/EPath.h"

#include "elements/SGradient.h"
#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "geometry/PointTransform.h"
#include "geometry/Rects.h"
#include "platform/Checked.h"
#include "elements/ViewMapping.h"

#include <algorithm>

PLAT_IMPLEMENT_SERIAL(EPath, 105 | plat::VersionableSchema)

int32_t PointsOfKind(int32_t kind)
{
    // The kinds move, line, arc take 1 + 1 + 3 = 5 points: the arc starts at point 1 and owns
    // points 2 to 4.
    switch (kind) {
    case PathMoveTo:
    case PathLineTo:
        return 1;
    case PathBezier:
    case PathArc:
        return 3;
    case PathQuadratic:
        return 2;
    default:
        return 0;
    }
}

// ---- Construction ---------------------------------------------------------------------------

EPath::EPath()
{
    m_traceTransform.SetIdentity();
    Initialize();
    ClearBoundRect();
    m_clockwise = 0;
}

EPath::EPath(int32_t x1, int32_t y1, int32_t x2, int32_t y2) : EPath()
{
    // All zero stands for "no geometry", so a single point at the origin cannot be made through
    // this form.
    if (x1 == 0 && y1 == 0 && x2 == 0 && y2 == 0) {
        ClearBoundRect();
        return;
    }
    // The bounds come first because the points are read back from them. The drawn direction is
    // lost: (300, 50) to (100, 50) becomes a line from (100, 48) to (300, 52).
    SetBoundRect({x1, y1, x2, y2});
    // The corners of the widened rectangle, so that a line along an axis keeps a visible extent.
    const IRect r = GetBoundRect(false);
    m_kinds.push_back(PathMoveTo);
    m_points.push_back({r.left, r.top});
    if (x1 == x2 && y1 == y2)
        return;
    m_kinds.push_back(PathLineTo);
    m_points.push_back({r.right, r.bottom});
}

EPath::EPath(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t)
    : EPath(left, top, right, bottom)
{
    // The two-point form has already left an empty path or a single point for these inputs, and
    // that result stands.
    if ((left == 0 && top == 0 && right == 0 && bottom == 0) || (left == right && top == bottom))
        return;
    // Replaces the diagonal with the corners as given, not the widened ones. Recalc does not run
    // here, so the orientation flag and extreme vertex keep their initial values until a caller
    // recalculates.
    m_kinds.assign({PathMoveTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo});
    m_points.assign({{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}});
    m_closed = 1;
}

EPath::EPath(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double width) : EPath()
{
    double slope = 0.0, intercept = 0.0;
    // Only the kind of line matters below; the slope and intercept are not used.
    const int lineKind = LineEquation(x1, y1, x2, y2, slope, intercept);
    const int32_t w = TruncateToInt(width);
    switch (lineKind) {
    case 1: {
        // Work in the segment's own frame, where it runs along +x, and turn the result back.
        const double angle = VectorAngle(x1, y1, x2, y2);
        int32_t length = 0, offset = 0;
        // For (0, 0) to (300, 400) the length is about 500 and the offset, the remainder across
        // the segment, about 0. With a width of 50, turning (500, 50) and (0, 50) back gives
        // corners near (260, 430) and (-40, 30).
        RotatePoint(0, 0, x2 - x1, y2 - y1, -angle, length, offset);
        IPoint farCorner, nearCorner;
        RotatePoint(0, 0, length, TruncateToInt(offset + width), angle, farCorner.x, farCorner.y);
        RotatePoint(0, 0, 0, w, angle, nearCorner.x, nearCorner.y);
        m_points = {{x1, y1},
                    {x2, y2},
                    {x1 + farCorner.x, y1 + farCorner.y},
                    {x1 + nearCorner.x, y1 + nearCorner.y},
                    {x1, y1}};
        break;
    }
    case 2:
        // A vertical segment from (100, 0) to (100, 500) with width 20.9 has w = 20, so its far
        // side runs from (120, 500) to (120, 0).
        m_points = {{x1, y1}, {x2, y2}, {x2 + w, y2}, {x1 + w, y1}, {x1, y1}};
        break;
    case 3:
        m_points = {{x1, y1}, {x2, y2}, {x2, y2 + w}, {x1, y1 + w}, {x1, y1}};
        break;
    default:
        // Two equal points give no strip: an empty path, which Recalc marks deleted.
        break;
    }
    if (!m_points.empty()) {
        m_kinds.assign({PathMoveTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo});
        m_closed = 1;
    }
    // Sets the bounds and orientation. The argument 1 also drops points within 3 units of their
    // predecessor, so a very narrow strip can lose corners.
    Recalc(1);
}

EPath::~EPath()
{
    m_kinds.clear();
    m_points.clear();
}

void EPath::Initialize()
{
    // Pen, bounds, selection and the deleted mark are left alone, so calling this on a used path
    // does not make it equal to a new one.
    m_booleanMark = 0;
    m_extremePrevious = m_extremeVertex = m_extremeNext = IPoint{};
    m_recordVersion = 7;
    m_closed = 0;
    m_currentPoint = 0;
    m_currentSegment = 0;
    m_clockwise = 0;
    m_machining.engraveDepth = 0.0;
    m_reserved = 0;
    m_previewMark = 0;
    m_traceTransform.SetIdentity();
}

// ---- Copies -----------------------------------------------------------------------------------

void EPath::CopyGeometryAndStyle(const EPath& other)
{
    // Node selections, crossing lists and the cached screen outline are not taken over. The bounds
    // are left to the callers.
    m_kinds = other.m_kinds;
    m_points = other.m_points;
    m_clockwise = other.m_clockwise;
    m_extremePrevious = other.m_extremePrevious;
    m_extremeVertex = other.m_extremeVertex;
    m_extremeNext = other.m_extremeNext;
    m_currentPoint = other.m_currentPoint;
    m_currentSegment = other.m_currentSegment;

    m_pen = other.m_pen;
    m_brush = other.m_brush;
    // The gradient is cloned so that editing one path's gradient leaves the other's alone; a path
    // without one gives null.
    m_gradient = other.m_gradient ? other.m_gradient->Clone() : nullptr;
    m_gradientFlag = other.m_gradientFlag;
    m_gradientRect = other.m_gradientRect;
    m_useGradientRect = other.m_useGradientRect;

    m_doc = other.m_doc;
    m_tag = other.m_tag;
    m_level = other.m_level;
    m_recordVersion = other.m_recordVersion;
    m_closed = other.m_closed;
    m_deleted = other.m_deleted;
    m_selectionSet = other.m_selectionSet;
    m_reserved = other.m_reserved;
    m_previewMark = other.m_previewMark;
    // The copy starts with no undo level or action of its own, whatever the source had.
    m_undoLevel = 0;
    m_undoAction = 0;
}

void EPath::CopyElementState(const EPath& other)
{
    // The source's getters validate what they return; they do not change the geometry.
    auto& source = const_cast<EPath&>(other);
    SetBoundRect(source.GetBoundRect(false));
    m_whiteMask = other.m_whiteMask;
    SetLineCap(source.GetLineCap());
    SetLineJoin(source.GetLineJoin());
    SetMiterLimit(source.GetMiterLimit());
    SetScalePenWidth(source.GetScalePenWidth());
    m_locked = other.m_locked;
    m_machining.engraveDepth = other.m_machining.engraveDepth;
    m_machining.passes = other.m_machining.passes;
    m_machining.numberTemplate = other.m_machining.numberTemplate;
    m_noRescale = other.m_noRescale;
    m_orderCounter = other.m_orderCounter;
}

std::unique_ptr<SElem> EPath::Clone()
{
    // An empty path: the copy takes the kinds, the points and the bounds below.
    auto copy = std::make_unique<EPath>();
    copy->CopyGeometryAndStyle(*this);
    copy->CopyElementState(*this);
    // CopyFrom does not take the traced outline and its transform; only a clone carries them
    // along.
    copy->m_tracedOutline = m_tracedOutline;
    copy->m_traceTransform = m_traceTransform;
    copy->m_tag2 = m_tag2;
    copy->Select(false);
    return copy;
}

void EPath::CopyFrom(const SElem& other)
{
    // An element of another kind, or this path itself, leaves everything unchanged.
    const auto* path = dynamic_cast<const EPath*>(&other);
    if (!path || path == this)
        return;
    CopyGeometryAndStyle(*path);
    CopyElementState(*path);
}

EPath* EPath::CopyPathData(const EPath& other)
{
    // Copying onto itself returns before the deselection, so the selection survives.
    if (&other == this)
        return this;
    CopyGeometryAndStyle(other);
    m_bounds = other.m_bounds;
    Select(false);
    return this;
}

// ---- Small overrides of the element interface ----------------------------------------------

bool EPath::IsSameKind(const SElem* other) const
{
    return dynamic_cast<const EPath*>(other) != nullptr;
}

IPoint EPath::GetAnchorPoint()
{
    return plat::At(m_points, 0);
}

bool EPath::IsSelected()
{
    return m_selected != 0;
}

bool EPath::IsPath()
{
    return true;
}

IRect EPath::GetExtent(int32_t, bool withPen)
{
    return GetBoundRect(withPen);
}

void EPath::Select(bool selected)
{
    // Asking to select a locked path clears its selection.
    m_selected = (selected && !IsLocked()) ? 1 : 0;
}

bool EPath::SelectIfInRect(ViewMapping* view, const IRect& rect)
{
    const IRect bounds = GetBoundRect(false);
    const IPoint corner1 = view->DocToClient({bounds.left, bounds.top});
    const IPoint corner2 = view->DocToClient({bounds.right, bounds.bottom});
    const IRect area = NormalizedRect(rect.left, rect.top, rect.right, rect.bottom);
    // The right and bottom edges are exclusive: in an area from 0 to 100, a corner at x = 100 lies
    // outside.
    auto inside = [&area](IPoint p) {
        return p.x >= area.left && p.x < area.right && p.y >= area.top && p.y < area.bottom;
    };
    // Two opposite corners are enough, because the area is a rectangle too; this holds whichever
    // way the view flips the y axis.
    const bool result = inside(corner1) && inside(corner2);
    // A path outside the area is deselected. A locked path inside it stays unselected, yet the
    // result is still true.
    Select(result);
    return result;
}

void EPath::Deselect()
{
    Select(false);
}

bool EPath::IsSelectedIn(SDoc*)
{
    return IsSelected();
}

SElem* EPath::GetIfSelected()
{
    // Returned whether or not the path is selected; IsSelected gives the actual state.
    return this;
}
