/*
 * Turns a mouse drag on the selection rectangle into a document transform and a live outline of
 * the selected figures. AdjustRect corrects the proposed client rectangle and keeps its document
 * form in m_currentScreenDoc; OnChangedRect derives m_transform from that, measured against
 * m_startScreenDoc; DrawTrackerRect then shows the figures with inverting drawing. A drag step
 * needs that order, since the later methods read what the earlier ones stored. Without a view the
 * proposed rectangle passes through uncorrected.
 */
#include "tools/SSelTracker.h"

#include "document/SDoc.h"
#include "geometry/EllipsePoints.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "platform/gdi/DC.h"
#include "settings/ModelSettings.h"
#include "tools/STool.h"
#include "tools/ToolWindowHost.h"
#include "view/SView.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr uint32_t TopAndBottomHandles =
    (1u << plat::ui::RectTracker::HitTop) | (1u << plat::ui::RectTracker::HitBottom);
constexpr uint32_t LeftAndRightHandles =
    (1u << plat::ui::RectTracker::HitRight) | (1u << plat::ui::RectTracker::HitLeft);

// Zero counts as positive: a corner dragged exactly level with the opposite side still gets a
// usable extent in AdjustRect, where a factor of 0 would collapse it.
double Sign(double value)
{
    return value < 0.0 ? -1.0 : 1.0;
}

} // namespace

// The zero-extent flags are taken from the client rectangle here and not updated later, so the
// handles on offer stay the same while a drag changes the size.
SSelTracker::SSelTracker(const IRect& clientRect, uint32_t trackerStyle)
    : SelectionRectTracker(clientRect, trackerStyle), m_startClientRect(clientRect),
      m_lastClientRect(clientRect), m_zeroWidth(clientRect.left == clientRect.right), m_zeroHeight(clientRect.top == clientRect.bottom)
{
    m_transform.SetIdentity();
    m_previousTransform.SetIdentity();
}

SSelTracker::~SSelTracker() = default;

uint32_t SSelTracker::GetHandleMask() const
{
    // A line has nothing to stretch across it.
    if (m_zeroWidth)
        return TopAndBottomHandles;
    // Width is tested first, so a selection that is a single point gets the top and bottom
    // handles.
    if (m_zeroHeight)
        return LeftAndRightHandles;
    return AllHandles;
}

void SSelTracker::SetDocumentRect(const IRect& documentRect)
{
    m_startDocRect = documentRect;
    m_currentDocRect = documentRect;
}

IRect SSelTracker::ToDocument(const plat::Rect& client) const
{
    // Edges are mapped one by one without reordering, so a rectangle dragged inside out stays
    // inside out and gives negative ratios.
    return {m_view->ClientToDocX(client.left), m_view->ClientToDocY(client.top),
            m_view->ClientToDocX(client.right), m_view->ClientToDocY(client.bottom)};
}

plat::Rect SSelTracker::ToClient(const IRect& document) const
{
    return {m_view->DocToClientX(document.left), m_view->DocToClientY(document.top),
            m_view->DocToClientX(document.right), m_view->DocToClientY(document.bottom)};
}

void SSelTracker::AdjustRect(int handle, plat::Rect& proposed)
{
    m_handle = handle;
    if (!m_view)
        return;
    // Converted once, at the first step, and kept in document units: OnChangedRect may scroll the
    // view, after which the same client pixels would map to other document points.
    if (m_startScreenDoc == IRect{})
        m_startScreenDoc = ToDocument(m_startClientRect);
    const IRect& start = m_startScreenDoc;
    IRect current = ToDocument(proposed);

    // A zero extent is replaced by 1 so that the divisions stay finite.
    const double startWidth = (start.right - start.left) != 0 ? start.right - start.left : 1;
    const double startHeight = (start.top - start.bottom) != 0 ? start.top - start.bottom : 1;
    const double widthRatio = (current.right - current.left) / startWidth;
    const double heightRatio = (current.top - current.bottom) / startHeight;

    // Handles 0 to 3 are the corners, clockwise from the top left. With a start of 200 by 100 and
    // a proposal of 300 by 120 the ratios are 1.5 and 1.2, so the width leads and the height
    // becomes 100 * 1.5 = 150. The dragged side is recomputed and the opposite one stays.
    if (handle >= 0 && handle <= 3) {
        // The dominant ratio sets both extents; each keeps the side the mouse put it on.
        if (std::abs(heightRatio) > std::abs(widthRatio)) {
            const auto width = static_cast<int32_t>(startWidth * std::abs(heightRatio) * Sign(widthRatio));
            if (handle == 0 || handle == 3)
                current.left = current.right - width;
            else
                current.right = current.left + width;
        } else {
            const auto height = static_cast<int32_t>(startHeight * std::abs(widthRatio) * Sign(heightRatio));
            if (handle == 0 || handle == 1)
                current.top = current.bottom + height;
            else
                current.bottom = current.top - height;
        }
    }

    // The point whose coordinates are shown to the user: the dragged corner, the middle of the
    // dragged edge, or the lower left corner for a move.
    IPoint reference;
    if (handle == 8) {
        MoveRect(current);
        reference = {current.left, std::min(current.top, current.bottom)};
    } else {
        const int32_t middleX = (current.left + current.right) / 2;
        const int32_t middleY = (current.top + current.bottom) / 2;
        switch (handle) {
        case 0:
            reference = {current.left, current.top};
            break;
        case 1:
            reference = {current.right, current.top};
            break;
        case 2:
            reference = {current.right, current.bottom};
            break;
        case 3:
            reference = {current.left, current.bottom};
            break;
        case 4:
            reference = {middleX, current.top};
            break;
        case 5:
            reference = {current.right, middleY};
            break;
        case 6:
            reference = {middleX, current.bottom};
            break;
        default:
            reference = {current.left, middleY};
            break;
        }
        m_view->UpdateSelectionStatus();
    }
    // Stored before the conversion back to pixels, so OnChangedRect works from document values
    // that have not been through that rounding.
    m_currentScreenDoc = current;
    proposed = ToClient(current);
    const IPoint client = m_view->DocToClient(reference);
    m_view->ShowCursorCoordinates(client.x, client.y);
}

// Grid, Shift axis and guides are applied in turn, each to the result of the one before, so a
// guide's pull has the last word.
void SSelTracker::MoveRect(IRect& document) const
{
    if (ToolSnapActive(m_view)) {
        // The upper left corner goes onto the grid.
        const IPoint corner{document.left, document.top};
        const IPoint snapped = SnapDocPoint(m_view, corner);
        // The offset is taken in client pixels and added to opposite sides alike, so snapping
        // leaves the pixel size unchanged.
        const IPoint from = m_view->DocToClient(corner);
        const IPoint to = m_view->DocToClient(snapped);
        plat::Rect client = ToClient(document);
        client.left += to.x - from.x;
        client.right += to.x - from.x;
        client.top += to.y - from.y;
        client.bottom += to.y - from.y;
        document = ToDocument(client);
    }
    if (ShiftHeld) {
        const IPoint startCentre{(m_startScreenDoc.left + m_startScreenDoc.right) / 2,
                                 (m_startScreenDoc.top + m_startScreenDoc.bottom) / 2};
        const IPoint centre{(document.left + document.right) / 2, (document.top + document.bottom) / 2};
        // A steep move returns the centre to its starting x, any other to its starting y. From
        // (100, 100) to (120, 300), dx is -20 and the move becomes purely vertical.
        if (IsSteeperThanDiagonal(startCentre, centre)) {
            const int32_t dx = startCentre.x - centre.x;
            document.left += dx;
            document.right += dx;
        } else {
            const int32_t dy = startCentre.y - centre.y;
            document.top += dy;
            document.bottom += dy;
        }
    }
    if (CurrentSettings().magneticGuides)
        SnapRectToGuides(*m_view, document);
}

namespace {

// One axis of the guide attraction: the side nearer the guide goes onto it when the guide lies
// between a quarter and a half of the extent from the centre.
void SnapAxisToGuides(const std::vector<int32_t>& guides, int32_t& low, int32_t& high)
{
    // For sides at 0 and 400 and a guide at 350, the distance from the centre is 150, between 100
    // and 200, so the shift is 350 - 400 = -50. Both bounds are exclusive, so a side already on
    // the guide stays put. Later guides are tested against the moved sides.
    for (const int32_t guide : guides) {
        // An extent of 0 would leave no range to match, so a line is attracted as if it were 1000
        // wide.
        const int32_t extent = high - low != 0 ? std::abs(high - low) : 1000;
        const int32_t distance = guide - (low + high) / 2;
        if (extent / 4 < std::abs(distance) && std::abs(distance) < extent / 2) {
            const int32_t shift = distance < 1 ? guide - std::min(low, high) : guide - std::max(low, high);
            low += shift;
            high += shift;
        }
    }
}

} // namespace

void SnapRectToGuides(const SView& view, IRect& rect)
{
    const ToolWindowHost& host = ToolWindowHost::Get();
    if (!host.HasFrame(view))
        return;
    SnapAxisToGuides(host.GuidePositions(view, true), rect.left, rect.right);
    SnapAxisToGuides(host.GuidePositions(view, false), rect.bottom, rect.top);
}

void SSelTracker::OnChangedRect(const plat::Rect&)
{
    if (!m_view)
        return;
    // The view follows a drag that comes near its edge, one step per mouse message.
    constexpr int32_t edgeMargin = 10;
    constexpr int32_t scrollStep = 10;
    const IRect client = m_view->GetClientRect();
    if (trackPoint.x > client.right - edgeMargin)
        m_view->ScrollHorizontalDuringDrag(scrollStep, false);
    else if (trackPoint.x < client.left + edgeMargin)
        m_view->ScrollHorizontalDuringDrag(-scrollStep, false);
    if (trackPoint.y > client.bottom - edgeMargin)
        m_view->ScrollVerticalDuringDrag(scrollStep, false);
    else if (trackPoint.y < client.top + edgeMargin)
        m_view->ScrollVerticalDuringDrag(-scrollStep, false);
    // Saved before the new transform is set, because DrawTrackerRect compares the two and draws
    // with the older one. The ratios below refer to the start of the drag, so rounding does not
    // build up from step to step.
    m_previousTransform = m_transform;
    const IRect& start = m_startScreenDoc;
    const IRect& current = m_currentScreenDoc;
    const double startWidth = (start.right - start.left) != 0 ? start.right - start.left : 1;
    const double startHeight = (start.top - start.bottom) != 0 ? start.top - start.bottom : 1;
    const double widthRatio = (current.right - current.left) / startWidth;
    const double heightRatio = (current.top - current.bottom) / startHeight;
    switch (m_handle) {
    case 0:
    case 1:
    case 2:
    case 3: {
        // A ratio of 0 would flatten the figures onto a line, so the transform of the step before
        // is kept.
        const bool keep = widthRatio == 0.0 || heightRatio == 0.0 ||
                          (m_handle == 2 && (widthRatio == 1.0 || heightRatio == 1.0));
        if (!keep) {
            // About the corner opposite the dragged one.
            const IPoint fixed = m_handle == 0   ? IPoint{current.right, current.bottom}
                                 : m_handle == 1 ? IPoint{current.left, current.bottom}
                                 : m_handle == 2 ? IPoint{current.left, current.top}
                                                 : IPoint{current.right, current.top};
            m_transform.SetScaleAbout(fixed.x, fixed.y, widthRatio, heightRatio);
        }
        break;
    }
    case 4:
    case 6:
        // The absolute value lets a mirrored height through while a nearly flat one keeps the last
        // transform. The fixed point's x is irrelevant because its factor is 1.0.
        if (std::abs(heightRatio) > 0.01)
            m_transform.SetScaleAbout(0, m_handle == 4 ? current.bottom : current.top, 1.0, heightRatio);
        break;
    case 5:
    case 7:
        if (std::abs(widthRatio) > 0.01)
            m_transform.SetScaleAbout(m_handle == 5 ? current.left : current.right, 0, widthRatio, 1.0);
        break;
    case 8:
        if (current.top != start.top || current.right != start.right)
            m_transform.SetTranslation(current.right - start.right, current.top - start.top);
        break;
    default:
        break;
    }
    const int32_t bottom = std::min(current.top, current.bottom);
    const int32_t top = std::max(current.top, current.bottom);
    // Normalised, unlike m_currentScreenDoc: the smaller y goes into top, and a rectangle dragged
    // inside out is put in order.
    m_currentDocRect = {std::min(current.left, current.right), bottom, std::max(current.left, current.right),
                        top};
    // The size line reads the rectangle just taken, not the one of the step before.
    m_view->UpdateSelectionStatus();
}

void SSelTracker::OnTrackStart(plat::gdi::DC& dc)
{
    SDoc* doc = m_view ? m_view->GetDocument() : nullptr;
    if (!doc || !m_firstDraw || m_prepared)
        return;
    // Preparing the figures is bounded in time; the first move then only draws them.
    doc->DrawSelectionOutlines(m_view, &dc, &m_simplePreview);
    m_prepared = true;
}

void SSelTracker::DrawTrackerRect(const plat::Rect& rect, plat::gdi::DC& dc)
{
    const IRect normal = NormalizedRect(rect.left, rect.top, rect.right, rect.bottom);
    // Drawing a figure twice in this mode restores the pixels. That is why, after the first draw,
    // a step with an unchanged transform must not draw again.
    const int previous = dc.SetROP2(plat::gdi::rop::NotXorPen);
    SDoc* doc = m_view ? m_view->GetDocument() : nullptr;
    if (doc) {
        if (m_firstDraw) {
            // Preparing the figures is bounded in time; drawing them twice leaves the screen
            // as it was.
            if (!m_prepared)
                doc->DrawSelectionOutlines(m_view, &dc, &m_simplePreview);
            m_prepared = true;
            doc->DrawSelectionPreviewTwice(&dc, m_transform, &m_simplePreview);
        }
        // The figures where the previous step put them: each one is drawn once here and
        // erased once by the next call.
        if (m_firstDraw || !m_previousTransform.IsEqual(m_transform))
            doc->DrawSelectionPreview(&dc, m_previousTransform, normal.right - m_lastClientRect.right,
                                      normal.bottom - m_lastClientRect.bottom, &m_simplePreview, 0);
    }
    // Updated after the drawing, which needs the movement since the last call: a right edge going
    // from 300 to 310 passes 10.
    m_lastClientRect = normal;
    m_firstDraw = false;
    dc.SetROP2(previous);
}
