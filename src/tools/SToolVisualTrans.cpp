/*
 * Transforms the selection interactively, with one set of press, move and release handlers shared
 * by three modes. DrawHandles binds the tool to a view and derives frame and handle from the
 * selection's bounds; a press then captures the outlines, moves redraw them, and the release
 * applies the angle to the document. Feedback is drawn in NOT-XOR, so erasing means repeating the
 * previous drawing with the same points before they change. Frames, centre and handle are kept in
 * document coordinates, while the drag's angles and outline points are worked out on screen. The
 * orthogonal mode has no drag and acts on the press.
 */
#include "tools/SToolVisualTrans.h"

#include "cutting/elements/CutSettings.h"
#include "document/DocumentStrings.h"
#include "document/SDoc.h"
#include "elements/EPath.h"
#include "geometry/Arcs.h"
#include "geometry/Bezier.h"
#include "geometry/GeoMath.h"
#include "geometry/Lines.h"
#include "geometry/PointTransform.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "platform/Checked.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/StringTable.h"
#include "settings/ModelSettings.h"
#include "tools/CMoveAbsolu.h"
#include "tools/CurrentTool.h"
#include "tools/ToolWindowHost.h"
#include "view/SView.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int IDS_ANGLE = 2690; // "Angle :"
// In document units, so the handle's cross follows the view's mapping; the radius below is in
// client pixels and keeps the circle at one size.
constexpr int32_t HandleHalfSpan = 1000;
constexpr int32_t HandleRadius = 8;
constexpr int32_t FlattenSteps = 100;
constexpr plat::gdi::Color FeedbackColour = 0x00800000; // RGB(0, 0, 128)

// Picks the feedback pen and NOT-XOR for one drawing, so that a second drawing erases it.
class FeedbackPen {
public:
    // NOT-XOR yields ~(pen ^ screen), so a second pass with the same pen gives the screen back;
    // over white it shows the pen's own colour. The destructor restores pen and mode at the end of
    // the scope.
    explicit FeedbackPen(plat::gdi::DC* dc) : dc_(dc)
    {
        previousRop_ = dc_->SetROP2(plat::gdi::rop::NotXorPen);
        previousPen_ = dc_->SelectPen(plat::gdi::PenRecord{plat::gdi::pen::Solid, 1, 0, FeedbackColour});
    }
    ~FeedbackPen()
    {
        dc_->SelectPen(previousPen_);
        dc_->SetROP2(previousRop_);
    }
    FeedbackPen(const FeedbackPen&) = delete;
    FeedbackPen& operator=(const FeedbackPen&) = delete;

private:
    plat::gdi::DC* dc_;
    int previousRop_;
    plat::gdi::PenRecord previousPen_;
};

bool IsEmptyBounds(const IRect& r)
{
    return r.right - r.left <= 0 || r.bottom - r.top <= 0 ||
           (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0);
}

// The slant code relies on this corner order: 0 and 1 end the top edge, 2 is the dragged corner, 3
// the other bottom one, and 4 repeats 0 to close the polyline.
std::array<IPoint, 5> CornerFrame(const IRect& r)
{
    return {IPoint{r.left, r.top}, IPoint{r.right, r.top}, IPoint{r.right, r.bottom},
            IPoint{r.left, r.bottom}, IPoint{r.left, r.top}};
}

IRect Normalised(const IRect& r)
{
    return NormalizedRect(r.left, r.top, r.right, r.bottom);
}

// The client centre of a handle: the middle of the document square around the point, as the
// view maps it.
IPoint HandleCentre(SView* view, IPoint doc)
{
    const IRect square = Normalised(view->DocRectToClient(
        {doc.x - HandleHalfSpan, doc.y - HandleHalfSpan, doc.x + HandleHalfSpan, doc.y + HandleHalfSpan}));
    return {(square.left + square.right) / 2, (square.top + square.bottom) / 2};
}

// A centre at client x = 100 gives a box from 92 to 108; as InBox leaves out the right edge, 92 to
// 107 hit.
IRect HandleBox(SView* view, IPoint doc)
{
    const IPoint c = HandleCentre(view, doc);
    return {c.x - HandleRadius, c.y - HandleRadius, c.x + HandleRadius, c.y + HandleRadius};
}

// Inside the left and top edges, outside the right and bottom ones.
bool InBox(const IRect& box, int32_t x, int32_t y)
{
    return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

double Angle(IPoint from, IPoint to)
{
    return QuadrantAngle(from.x, from.y, to.x, to.y);
}

void ShowSizePane(const std::string& text)
{
    ToolWindowHost::Get().SetSizePaneText(text);
}

// The angle the user turned the selection by, as the status bar shows it: counter-clockwise
// on screen, 0 to 360 degrees.
std::string AngleReadout(double clientAngle)
{
    // A client angle of 30 degrees reads 330; one of -30 is first raised to 330 and reads 30. One
    // correction is enough for the difference of two angles that each lie within a single turn.
    double degrees = RadiansToDegrees(clientAngle);
    if (degrees < 0.0)
        degrees += 360.0;
    else if (degrees > 360.0)
        degrees -= 360.0;
    return plat::ui::LoadString(IDS_ANGLE) + " " +
           FormatNumber(360.0 - degrees, CurrentSettings().displayPrecision);
}

// Direction of the chord of the sampled curve nearest to p; 0 with fewer than two samples.
double NearestChordAngle(const PointList& samples, IPoint p)
{
    if (samples.size() < 2)
        return 0.0;
    double best = std::numeric_limits<double>::max();
    std::size_t bestIndex = 0;
    for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
        // The distance is to the chord itself, not to its endless line; of equally near chords the
        // first is kept.
        const double d =
            DistancePointToSegmentD(p.x, p.y, samples[i].x, samples[i].y, samples[i + 1].x, samples[i + 1].y);
        if (d < best) {
            best = d;
            bestIndex = i;
        }
    }
    return Angle(samples[bestIndex], samples[bestIndex + 1]);
}

// Direction of the path's current segment near p, in document orientation.
double SegmentDirection(const EPath& path, IPoint p)
{
    // The point before m_currentPoint is the segment's start, so the index must be at least 1.
    // PressOrthogonal calls this straight after its hit test and relies on the path's current
    // segment and point naming the piece that was hit.
    const int32_t i = path.m_currentPoint;
    const int32_t count = static_cast<int32_t>(path.m_points.size());
    const int32_t segment = path.m_currentSegment;
    if (segment < 0 || segment >= static_cast<int32_t>(path.m_kinds.size()) || i < 1)
        return 0.0;
    const auto point = [&](int32_t k) { return path.m_points[static_cast<std::size_t>(k)]; };
    switch (path.m_kinds[static_cast<std::size_t>(segment)]) {
    case PathLineTo:
        return i < count ? Angle(point(i - 1), point(i)) : 0.0;
    case PathBezier: {
        // A Bezier uses points i - 1 to i + 2: with i = 4 the last is 6, so the path needs at
        // least 7 points.
        if (i + 2 >= count)
            return 0.0;
        const IPoint control[4] = {point(i - 1), point(i), point(i + 1), point(i + 2)};
        const int n = BezierSegmentCount(control, 4, CurrentGeometrySettings().CutResolution, 1.0);
        if (n <= 1)
            return 0.0;
        PointList samples(static_cast<std::size_t>(n));
        EvaluateBezierPoints(control, 4, samples.data(), n);
        return NearestChordAngle(samples, p);
    }
    case PathArc: {
        if (i + 2 >= count)
            return 0.0;
        // After its start point an arc stores centre, direction and end. The direction is an
        // integer held in the x of an ordinary point, which must not be taken for a position.
        const IPoint start = point(i - 1), centre = point(i), end = point(i + 2);
        const int direction = point(i + 1).x;
        const double radius = PointDistance(centre.x, centre.y, start.x, start.y);
        const int32_t length = TruncateToInt(ArcLength(start, centre, end, direction));
        const int32_t steps = ArcStepsPerRadian(length, radius, 1.0);
        PointList samples;
        ArcToPoints(centre, start, end, direction, static_cast<double>(steps), samples);
        return NearestChordAngle(samples, p);
    }
    default:
        return 0.0;
    }
}

// The turn that brings direction a to the nearest multiple of a quarter turn, ties going to
// the lower one; 0 for a null direction.
double SquaringCorrection(double a)
{
    // b is an eighth of a turn, so the limits lie midway between the axes. 100 degrees falls
    // between b and 3 * b and gives 90 - 100 = -10; 350 gives 10, and exactly 45 gives -45.
    const double b = Pi / 4.0;
    if (a <= 0.0)
        return 0.0;
    if (a <= b)
        return -a;
    if (a <= 3 * b)
        return HalfPi - a;
    if (a <= 5 * b)
        return Pi - a;
    if (a <= 7 * b)
        return 3 * HalfPi - a;
    if (a <= 2 * Pi)
        return 2 * Pi - a;
    return 0.0;
}

} // namespace

// ---- Showing the tool ----------------------------------------------------------------------------

void SToolVisualTrans::DrawHandles(SView* view, plat::gdi::DC* dc, int32_t mode)
{
    // A repeated call for the owning view is ignored, because drawing the frame again would erase
    // it. Another mode on the same view takes effect only once Deactivate has cleared m_ownerView.
    if (!view || view == m_ownerView)
        return;
    // Must be set before DrawFrame, since the drawing helpers refuse a view that is not the owner.
    m_ownerView = view;
    m_mode = mode;
    SDoc* doc = view->GetDocument();
    const IRect bounds = doc ? Normalised(doc->GetSelectionBounds(false, 0, false)) : IRect{};
    if (IsEmptyBounds(bounds)) {
        SetCurrentTool(view, dc, SelectionToolId, true);
        return;
    }
    if (mode == Rotation) {
        m_centre = {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
        m_rotationFrame = CornerFrame(bounds);
    } else if (mode == Slant) {
        m_slantFrame = CornerFrame(bounds);
        m_slantHandle = {bounds.right, bounds.bottom};
    }
    DrawFrame(view, dc);
}

void SToolVisualTrans::DrawFramePoints(SView* view, plat::gdi::DC* dc, const Frame& frame)
{
    if (!dc || !view || view != m_ownerView)
        return;
    PointList client;
    for (const IPoint& p : frame)
        client.push_back(view->DocToClient(p));
    FeedbackPen pen(dc);
    dc->Polyline(client);
}

void SToolVisualTrans::DrawFrame(SView* view, plat::gdi::DC* dc)
{
    if (m_mode == Rotation)
        DrawFramePoints(view, dc, m_rotationFrame);
    else if (m_mode == Slant)
        DrawFramePoints(view, dc, m_slantFrame);
    else
        return;
    DrawHandle(view, dc);
}

void SToolVisualTrans::DrawHandle(SView* view, plat::gdi::DC* dc)
{
    if (m_mode == Rotation)
        DrawHandleAt(view, dc, m_centre.x, m_centre.y);
    else if (m_mode == Slant)
        DrawHandleAt(view, dc, m_slantHandle.x, m_slantHandle.y);
}

void SToolVisualTrans::DrawHandleAt(SView* view, plat::gdi::DC* dc, int32_t x, int32_t y)
{
    if (!dc || !view || view != m_ownerView)
        return;
    const IRect square = Normalised(view->DocRectToClient(
        {x - HandleHalfSpan, y - HandleHalfSpan, x + HandleHalfSpan, y + HandleHalfSpan}));
    const IPoint c{(square.left + square.right) / 2, (square.top + square.bottom) / 2};
    FeedbackPen pen(dc);
    dc->Ellipse(c.x - HandleRadius, c.y - HandleRadius, c.x + HandleRadius, c.y + HandleRadius);
    dc->MoveTo(square.left, c.y);
    dc->LineTo(square.right, c.y);
    dc->MoveTo(c.x, square.top);
    dc->LineTo(c.x, square.bottom);
}

// m_ghostSizes cuts the flat point list into separate polylines, so its sum has to equal the
// number of points. One call shows the outline and the next, with unchanged points, removes it.
void SToolVisualTrans::DrawOutline(SView* view, plat::gdi::DC* dc)
{
    if (!dc || !view || view != m_ownerView || m_ghostClient.size() < 2)
        return;
    FeedbackPen pen(dc);
    dc->PolyPolyline(m_ghostClient, m_ghostSizes);
}

void SToolVisualTrans::ClearOutline()
{
    m_ghostClient.clear();
    m_ghostDoc.clear();
    m_ghostSizes.clear();
}

// ---- Press ---------------------------------------------------------------------------------------

void SToolVisualTrans::OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    bool dragStarted = false;
    if (view && view->GetDocument()) {
        if (m_mode == Rotation) {
            // PressRotation and PressSlant take x and y by reference and may snap them to the
            // handle; the base handler below has to receive the snapped values.
            PressRotation(view, x, y);
            dragStarted = true;
        } else if (m_mode == Slant) {
            PressSlant(view, x, y);
            dragStarted = m_slantDrag != 0;
        } else if (m_mode == OrthogonalRotation) {
            PressOrthogonal(view, flags, x, y);
        }
    }
    STool::OnLButtonDown(view, dc, flags, x, y);
    // A centre drag moves the handle only.
    if (dragStarted && !m_centreDrag)
        CaptureOutline(view, dc);
}

void SToolVisualTrans::PressRotation(SView* view, int32_t& x, int32_t& y)
{
    // Reset here, so that a release without a move hands a zero angle to the document.
    m_rotationAngle = 0.0;
    if (InBox(HandleBox(view, m_centre), x, y)) {
        m_centreDrag = 1;
        // Snapping lets the first drag step erase the handle where it was drawn, even if it was
        // grabbed off-centre.
        const IPoint snapped = HandleCentre(view, m_centre);
        x = snapped.x;
        y = snapped.y;
        return;
    }
    // Measured from the mouse to the centre, in the same order as in DragRotation, because only
    // the difference counts: pressed at 30 degrees and moved to 75 is a turn of 45.
    m_rotationStartAngle = Angle({x, y}, view->DocToClient(m_centre));
    ShowSizePane(plat::ui::LoadString(IDS_ANGLE) + " 0");
}

void SToolVisualTrans::PressSlant(SView* view, int32_t& x, int32_t& y)
{
    m_slantAngle = 0.0;
    if (!InBox(HandleBox(view, m_slantHandle), x, y))
        return;
    m_slantDrag = 1;
    const IPoint snapped = HandleCentre(view, m_slantHandle);
    x = snapped.x;
    y = snapped.y;
    // The direction of the frame's right edge before the drag, from bottom to top; DragSlant
    // measures the slant against it.
    m_slantStartAngle = Angle(view->DocToClient(m_slantFrame[2]), view->DocToClient(m_slantFrame[1]));
}

void SToolVisualTrans::CaptureOutline(SView* view, plat::gdi::DC* dc)
{
    ClearOutline();
    SDoc* doc = view->GetDocument();
    const auto addFrame = [this](const IRect& r) {
        for (const IPoint& p : CornerFrame(r))
            m_ghostDoc.push_back(p);
        m_ghostSizes.push_back(5);
    };
    // Outlines lie one after another in m_ghostDoc, with a count for each in m_ghostSizes: a
    // bitmap followed by a path of 12 points gives 17 points and the sizes 5 and 12. A path whose
    // copy is null or empty falls through to its bounds.
    for (auto& element : doc->elements) {
        if (element->m_deleted || !element->IsSelected() || element->IsTemplate())
            continue;
        if (element->IsPath()) {
            std::unique_ptr<EPath> copy = element->CreatePathCopy(0, FlattenSteps);
            if (copy && !copy->m_points.empty()) {
                m_ghostDoc.insert(m_ghostDoc.end(), copy->m_points.begin(), copy->m_points.end());
                m_ghostSizes.push_back(static_cast<int32_t>(copy->m_points.size()));
                continue;
            }
        }
        // Bitmaps, ellipses, groups and text lines show their bounds.
        addFrame(element->GetBoundRect(false));
    }
    if (m_ghostDoc.size() < 2)
        return;
    // The outline takes the frame's place on screen for the drag.
    if (m_slantDrag)
        DrawFramePoints(view, dc, m_slantFrame);
    else
        DrawFramePoints(view, dc, m_rotationFrame);
    m_ghostClient.clear();
    for (const IPoint& p : m_ghostDoc)
        m_ghostClient.push_back(view->DocToClient(p));
    DrawOutline(view, dc);
}

void SToolVisualTrans::PressOrthogonal(SView* view, uint32_t flags, int32_t x, int32_t y)
{
    SDoc* doc = view->GetDocument();
    const IPoint p = view->ClientToDoc({x, y});
    EPath* hit = nullptr;
    // The first path hit in list order decides, and it need not be selected: without Shift it only
    // supplies the angle by which the selection turns.
    for (auto& element : doc->elements) {
        if (element->m_deleted || !element->IsPath())
            continue;
        if (element->HitTestSegment(view, x, y, IRect{})) {
            hit = dynamic_cast<EPath*>(element.get());
            break;
        }
    }
    if (!hit)
        return;
    const double f = SquaringCorrection(SegmentDirection(*hit, p));
    // Zero means that the segment is already square or that its direction could not be found.
    if (f == 0.0)
        return;
    // Shift turns the clicked path alone. Its state is saved before the rotation, and its area is
    // invalidated before and after, since the turned path can reach outside its old bounds.
    if (flags & MouseFlag::Shift) {
        doc->InvalidateArea(view, Normalised(hit->GetBoundRect(true)));
        doc->SaveUndoState(hit, false, IDS_UNDO_ROTATE, true);
        hit->Rotate(p.x, p.y, f);
        hit->Recalc(0);
        doc->InvalidateArea(view, Normalised(hit->GetBoundRect(true)));
        return;
    }
    doc->InvalidateArea(view, Inflated(Normalised(doc->GetSelectionBounds(false, 0, true)), 10000));
    doc->RotateSelection(p.x, p.y, f, true);
    doc->InvalidateArea(view, Inflated(Normalised(doc->GetSelectionBounds(false, 0, true)), 10000));
}

// ---- Drag ----------------------------------------------------------------------------------------

void SToolVisualTrans::OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if ((flags & MouseFlag::LButton) && view && view->GetDocument()) {
        if (m_mode == Rotation && m_centreDrag) {
            // LastPoint still holds the previous position, so this drawing erases the old handle;
            // the base call must therefore stay last. m_centre itself changes only on release.
            DrawHandleAt(view, dc, LastPoint.x, LastPoint.y);
            const IPoint doc = view->ClientToDoc({x, y});
            DrawHandleAt(view, dc, doc.x, doc.y);
        } else if (m_mode == Rotation) {
            DragRotation(view, dc, x, y);
        } else if (m_mode == Slant && m_slantDrag) {
            DragSlant(view, dc, x, y);
        }
    }
    STool::OnMouseMove(view, dc, flags, x, y);
}

void SToolVisualTrans::DragRotation(SView* view, plat::gdi::DC* dc, int32_t x, int32_t y)
{
    // Has to come before the loop overwrites m_ghostClient, or the old outline could no longer be
    // erased.
    DrawOutline(view, dc);
    const IPoint centre = view->DocToClient(m_centre);
    m_rotationAngle = Angle({x, y}, centre) - m_rotationStartAngle;
    // Each step starts again from the document points captured at the press, so rounding does not
    // build up during a long drag.
    for (std::size_t i = 0; i < m_ghostDoc.size() && i < m_ghostClient.size(); ++i) {
        const IPoint p = view->DocToClient(m_ghostDoc[i]);
        RotatePoint(centre.x, centre.y, p.x, p.y, m_rotationAngle, m_ghostClient[i].x, m_ghostClient[i].y);
    }
    DrawOutline(view, dc);
    ShowSizePane(AngleReadout(m_rotationAngle));
}

void SToolVisualTrans::DragSlant(SView* view, plat::gdi::DC* dc, int32_t& x, int32_t& y)
{
    DrawOutline(view, dc);
    DrawHandleAt(view, dc, LastPoint.x, LastPoint.y);

    const int32_t width = m_slantFrame[1].x - m_slantFrame[0].x;
    // Only the horizontal movement counts; the handle keeps its y, so the bottom edge slides along
    // itself.
    IPoint moved{view->ClientToDoc({x, y}).x, m_slantHandle.y};
    m_slantFrame[2] = moved;
    m_slantAngle = Angle(view->DocToClient(moved), view->DocToClient(m_slantFrame[1])) - m_slantStartAngle;

    const double limit = 45.0 * Pi / 180.0;
    if (m_slantAngle < -limit || m_slantAngle > limit) {
        // Past 45 degrees either way the angle is held at the limit, and the corner's x is worked
        // out again from the handle position at the press. At 60 degrees the slant stays 45.
        // slantedY is dropped because the height does not change.
        m_slantAngle = m_slantAngle < 0.0 ? -limit : limit;
        int32_t slantedY = 0;
        SlantPoint(m_slantFrame[0].y, m_slantHandle.x, m_slantHandle.y, m_slantAngle, moved.x, slantedY);
        m_slantFrame[2] = moved;
    }
    // The bottom edge keeps the top edge's width: with a top from 0 to 4000 and the corner at
    // 5000, it runs from 1000 to 5000.
    m_slantFrame[3] = {moved.x - width, m_slantHandle.y};
    m_slantFrame[4] = m_slantFrame[0];
    DrawHandleAt(view, dc, moved.x, moved.y);

    // The loop slants client points, so the top edge that serves as baseline is converted too.
    const int32_t baseY = view->DocToClient(m_slantFrame[0]).y;
    for (std::size_t i = 0; i < m_ghostDoc.size() && i < m_ghostClient.size(); ++i) {
        const IPoint p = view->DocToClient(m_ghostDoc[i]);
        SlantPoint(baseY, p.x, p.y, m_slantAngle, m_ghostClient[i].x, m_ghostClient[i].y);
    }
    DrawOutline(view, dc);

    // The last point follows the handle as the slant allows it, not the mouse.
    const IPoint handle = view->DocToClient(moved);
    x = handle.x;
    y = handle.y;
}

// ---- Release -------------------------------------------------------------------------------------

void SToolVisualTrans::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (view && view->GetDocument()) {
        if (m_mode == Rotation && m_centreDrag) {
            // The erasure uses LastPoint, where the drag last drew the handle, because m_centre
            // still holds the old centre.
            DrawHandleAt(view, dc, LastPoint.x, LastPoint.y);
            m_centreDrag = 0;
            m_centre = view->ClientToDoc({x, y});
            DrawHandle(view, dc);
        } else if (m_mode == Rotation) {
            ReleaseRotation(view, dc);
        } else if (m_mode == Slant && m_slantDrag) {
            ReleaseSlant(view, dc);
        }
    }
    // Comes after the release methods, which need the points to erase the outline.
    ClearOutline();
    STool::OnLButtonUp(view, dc, flags, x, y);
}

void SToolVisualTrans::ReleaseRotation(SView* view, plat::gdi::DC* dc)
{
    SDoc* doc = view->GetDocument();
    DrawOutline(view, dc);
    DrawHandle(view, dc);
    const IRect oldArea = Normalised(doc->GetSelectionBounds(false, 0, true));
    // Measured on screen, where y grows downward: the document turns the other way.
    doc->RotateSelection(m_centre.x, m_centre.y, -m_rotationAngle, true);
    const IRect bounds = Normalised(doc->GetSelectionBounds(false, 0, false));
    // The new frame is the upright box of the result, not the old frame turned: a square of side
    // 1000 turned by 45 degrees gets one about 1414 wide.
    m_rotationFrame = CornerFrame(bounds);
    const IRect handleArea{m_centre.x - HandleHalfSpan, m_centre.y - HandleHalfSpan,
                           m_centre.x + HandleHalfSpan, m_centre.y + HandleHalfSpan};
    // The centre can lie far outside the selection, so the handle's area is joined to the old and
    // new bounds.
    doc->InvalidateArea(view, UnionRects(UnionRects(oldArea, bounds), handleArea));
    view->UpdateSelectionStatus();
    m_rotationAngle = 0.0;
}

void SToolVisualTrans::ReleaseSlant(SView* view, plat::gdi::DC* dc)
{
    SDoc* doc = view->GetDocument();
    DrawOutline(view, dc);
    // DragSlant leaves m_slantHandle at its press position, so the drawn handle has to be erased
    // at LastPoint.
    DrawHandleAt(view, dc, LastPoint.x, LastPoint.y);
    m_ownerView = view;
    const IRect oldBounds = Normalised(doc->GetSelectionBounds(false, 0, false));
    doc->SlantSelection(oldBounds.left, oldBounds.top, m_slantAngle, true);
    const IRect bounds = Normalised(doc->GetSelectionBounds(false, 0, false));
    m_slantFrame = CornerFrame(bounds);
    m_slantHandle = {bounds.right, bounds.bottom};
    doc->InvalidateArea(view, UnionRects(oldBounds, bounds));
    m_slantDrag = 0;
    m_slantAngle = 0.0;
}

// ---- Typed centre and leaving --------------------------------------------------------------------

void SToolVisualTrans::OnLButtonDblClk(SView* view, plat::gdi::DC* dc, uint32_t, int32_t, int32_t)
{
    if (m_mode != Rotation || !view)
        return;
    CMoveAbsolu dialog(nullptr, view->ToDisplayUnits(m_centre.x), view->ToDisplayUnits(m_centre.y));
    if (dialog.DoModal() == plat::ui::Dialog::IDOK) {
        // Erased only after OK and while m_centre still has its old value; a cancel leaves the
        // handle on the view.
        DrawHandle(view, dc);
        double x = 0.0, y = 0.0;
        dialog.GetPoint(x, y);
        m_centre = {TruncateToInt(view->FromDisplayUnits(x)), TruncateToInt(view->FromDisplayUnits(y))};
        DrawHandle(view, dc);
    }
    // Runs on cancel as well, so no drag state from the clicks is left behind.
    m_centreDrag = 0;
    m_rotationAngle = 0.0;
    ClearOutline();
}

void SToolVisualTrans::Deactivate(SView* view, plat::gdi::DC*)
{
    SView* target = view ? view : m_ownerView.get();
    if (!target)
        return;
    ClearOutline();
    // Clears the feedback by repainting instead of a second NOT-XOR drawing. The view's
    // InvalidateArea gets client coordinates here, unlike the document's, which gets document
    // ones.
    const auto repaint = [target](const Frame& frame, IPoint handle) {
        target->InvalidateArea(HandleBox(target, handle), true);
        // Starts inside out, so the first corner sets all four sides. Corners are mapped singly
        // because a slanted frame is no upright box; x from 10 to 50 becomes 7 to 53 with the
        // margin.
        IRect box{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(),
                  std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()};
        for (const IPoint& p : frame) {
            const IPoint c = target->DocToClient(p);
            box = {std::min(box.left, c.x), std::min(box.top, c.y), std::max(box.right, c.x),
                   std::max(box.bottom, c.y)};
        }
        target->InvalidateArea(Inflated(box, 3), true);
    };
    if (m_mode == Rotation)
        repaint(m_rotationFrame, m_centre);
    else if (m_mode == Slant)
        repaint(m_slantFrame, m_slantHandle);
    // Lets a later DrawHandles on the same view get past its owner check.
    m_ownerView = nullptr;
}
