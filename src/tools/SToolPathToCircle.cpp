/*
 * Replaces a clicked path or ellipse by a fitted circle, or builds a circle through three clicked
 * points, depending on the mode. In both modes a press computes m_circle, and the release puts a
 * clone of it into the document and drops the original. The three-point mode shows its marks and
 * circle in XOR, where drawing the same thing twice erases it. A move therefore redraws the old
 * state before it computes the new one.
 */
#include "tools/SToolPathToCircle.h"

#include "colours/elements/PenBrushSettings.h"
#include "document/SDoc.h"
#include "elements/ECircle.h"
#include "elements/EPath.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "platform/ui/MessageBox.h"
#include "settings/ModelSettings.h"
#include "tools/ShapeAidStrings.h"
#include "view/SView.h"

namespace {

constexpr int32_t MarkHalf = 3;
constexpr int32_t FlattenSteps = 100;

void DrawMark(plat::gdi::DC* dc, IPoint p)
{
    if (dc)
        dc->Rectangle(p.x - MarkHalf, p.y - MarkHalf, p.x + MarkHalf, p.y + MarkHalf);
}

IPoint BoundsCentre(SElem& element)
{
    // Integer division drops the half: bounds from 0 to 5 have their centre at 2.
    const IRect bounds = element.GetBoundRect(false);
    return {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
}

// The circle standing for the element: centred on the bounds of its flattened outline, with
// the mean distance of the outline's points as radius. Null when every point lies on the
// centre.
std::unique_ptr<ECircle> FittedCircle(SElem& element)
{
    // The outline is flattened from a clone, so the element in the document stays untouched if no
    // circle comes out.
    std::unique_ptr<SElem> clone = element.Clone();
    std::unique_ptr<EPath> copy = clone ? clone->CreatePathCopy(0, FlattenSteps) : nullptr;
    if (!copy)
        return nullptr;
    copy->CopyAttributesFrom(element);
    clone.reset();
    const IPoint c = BoundsCentre(*copy);
    double sum = 0.0;
    for (const IPoint& p : copy->m_points)
        sum += PointDistance(p.x, p.y, c.x, c.y);
    // An outline without points also ends here with a sum of 0, which keeps the division below
    // from dividing by zero. The negated test catches a NaN as well.
    if (!(sum > 0.0))
        return nullptr;
    // For the four corners of a 6 by 8 rectangle each distance to the centre is 5, so the radius
    // is 5.
    const double r = sum / static_cast<double>(copy->m_points.size());
    auto circle = std::make_unique<ECircle>();
    circle->CopyAttributesFrom(*copy);
    // Each side is rounded on its own: a centre of (100, 100) with a radius of 25.4 gives sides at
    // 75 and 125 on both axes.
    const IRect bounds =
        NormalizedRect(RoundToInt(c.x - r), RoundToInt(c.y + r), RoundToInt(c.x + r), RoundToInt(c.y - r));
    circle->SetBoundRectRaw(bounds.left, bounds.top, bounds.right, bounds.bottom);
    return circle;
}

} // namespace

SToolPathToCircle::SToolPathToCircle(int32_t id) : STool(id) {}

SToolPathToCircle::~SToolPathToCircle() = default;

void SToolPathToCircle::SetMode(int32_t mode)
{
    m_mode = mode;
    // Points collected before the switch must not count towards the next three-point circle.
    m_points.clear();
}

void SToolPathToCircle::OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (view && view->GetDocument()) {
        if (m_mode == PathToCircle)
            PressPathToCircle(view, x, y);
        else
            PressThreePoints(view, dc, x, y);
    }
    STool::OnLButtonDown(view, dc, flags, x, y);
}

void SToolPathToCircle::PressPathToCircle(SView* view, int32_t x, int32_t y)
{
    SDoc* doc = view->GetDocument();
    // The search runs from the end of the list, so among several elements under the point the last
    // one that yields a circle is taken.
    for (auto it = doc->elements.rbegin(); it != doc->elements.rend(); ++it) {
        SElem* element = it->get();
        if (element->m_deleted || !element->HitTest(view, x, y, 0))
            continue;
        if (!element->IsPath() && !element->IsEllipse()) {
            // A picture only brings up the message; the search then goes on to the elements before
            // it in the list.
            if (element->IsPicture())
                plat::ui::ShowMessage(IDS_GROUP_NEEDS_UNGROUPING);
            continue;
        }
        std::unique_ptr<ECircle> circle = FittedCircle(*element);
        if (!circle)
            continue;
        // Nothing in the document changes yet: the press only remembers the element, which the
        // document owns, and the circle for the release.
        m_found = element;
        m_foundFlag = 1;
        m_circle = std::move(circle);
        return;
    }
}

void SToolPathToCircle::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (view && view->GetDocument()) {
        if (m_mode == PathToCircle) {
            if (m_foundFlag && m_circle)
                ReleasePathToCircle(view);
            // Cleared on each release in this mode, so a release without a successful press before
            // it does nothing.
            m_foundFlag = 0;
            m_found = nullptr;
        } else if (m_points.size() == 3) {
            ReleaseThreePoints(view);
        }
    }
    STool::OnLButtonUp(view, dc, flags, x, y);
}

void SToolPathToCircle::ReleasePathToCircle(SView* view)
{
    SDoc* doc = view->GetDocument();
    // The element is looked up by its pointer before that pointer is followed, since it may have
    // left the document between press and release.
    SDoc::Position position = doc->FindPosition(m_found);
    if (position == doc->elements.end()) {
        m_circle.reset();
        return;
    }
    m_found->Deselect();
    // The replaced element is still needed after this call: position marks where the circle goes
    // in, and m_found gives its bounds for the repaint.
    doc->SaveUndoState(m_found, true, IDS_UNDO_PATH_TO_CIRCLE, true);
    doc->HideTracker(view);
    std::unique_ptr<SElem> clone = m_circle->Clone();
    // The raw pointer stays in use after the document has taken ownership of the clone.
    SElem* added = clone.get();
    added->Select(true);
    if (auto* shape = dynamic_cast<EShape*>(added))
        shape->CopyAttributesFrom(*m_circle);
    doc->InsertElementBefore(position, std::move(clone), false);
    doc->AddSelectionKind(added);
    m_circle.reset();
    // Both outlines are covered, because the circle can be smaller than the shape it replaces and
    // would leave parts of it on the screen.
    const IRect area = UnionRects(added->GetBoundRect(true), m_found->GetBoundRect(true));
    doc->RefreshSelection(view);
    doc->InvalidateArea(view, NormalizedRect(area.left, area.top, area.right, area.bottom));
}

void SToolPathToCircle::DrawCircleAndCentre(SView* view, plat::gdi::DC* dc)
{
    if (!m_circle || !dc)
        return;
    // The not-xor pen makes a second call with the same circle restore the screen, so callers must
    // erase before they change m_circle. The centre is converted because the bounds are in
    // document coordinates and the mark is in client pixels.
    m_circle->Draw(view, dc, view->GetClientRect(), plat::gdi::rop::NotXorPen);
    DrawMark(dc, view->DocToClient(BoundsCentre(*m_circle)));
}

void SToolPathToCircle::PressThreePoints(SView* view, plat::gdi::DC* dc, int32_t x, int32_t y)
{
    // The release normally empties the list; three points still here belong to a gesture that
    // never ended, and this press starts a new one.
    if (m_points.size() >= 3)
        m_points.clear();
    PrepareXorDC(view, dc);
    DrawMark(dc, {x, y});
    m_points.push_back({x, y});
    if (m_points.size() < 3)
        return;
    m_circle = std::make_unique<ECircle>();
    // When no circle fits, m_circle is left null, and the drawing and the release both test for
    // that.
    if (!m_circle->FitToPoints(view, m_points[0], m_points[1], m_points[2])) {
        m_circle.reset();
        return;
    }
    DrawCircleAndCentre(view, dc);
}

void SToolPathToCircle::OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (m_mode == ThreePoints && (flags & MouseFlag::LButton) && m_points.size() == 3 && view) {
        PrepareXorDC(view, dc);
        // LastPoint still holds the position before this move, because the base handler runs only
        // at the end. Mark and circle are erased there first.
        DrawMark(dc, view->DocToClient(LastPoint));
        DrawCircleAndCentre(view, dc);
        m_points[2] = {x, y};
        // The previous position may have been in line with the other two points, which leaves no
        // circle; a new one lets the drag recover.
        if (!m_circle)
            m_circle = std::make_unique<ECircle>();
        // With a null circle the draw call below shows nothing, and the erase on the next move
        // draws nothing either, so the XOR pairs stay matched.
        if (!m_circle->FitToPoints(view, m_points[0], m_points[1], m_points[2]))
            m_circle.reset();
        DrawMark(dc, {x, y});
        DrawCircleAndCentre(view, dc);
    }
    STool::OnMouseMove(view, dc, flags, x, y);
}

void SToolPathToCircle::ReleaseThreePoints(SView* view)
{
    SDoc* doc = view->GetDocument();
    doc->HideTracker(view);
    // Points on one line have no circle: the message has been shown, nothing is added.
    if (m_circle && m_circle->FitToPoints(view, m_points[0], m_points[1], m_points[2])) {
        std::unique_ptr<SElem> clone = m_circle->Clone();
        SElem* added = clone.get();
        // This circle replaces no element, so its pen and brush come from the current settings;
        // the other mode copies them from the element it replaces.
        added->SetPenColor(CurrentSettings().currentPenColour, 0);
        added->SetPenStyle(CurrentSettings().currentPenStyle, 0);
        added->SetPenWidth(CurrentSettings().currentPenWidth, 0);
        added->SetBrushColor(CurrentSettings().currentBrushColour, 0);
        added->SetBrushStyle(CurrentSettings().CurrentBrushStyle, 0);
        added->Select(true);
        // The old selection is dropped before the circle joins the document, so the circle itself
        // is not deselected with the rest.
        doc->DeselectAllElements();
        doc->AddElement(std::move(clone), true);
        added->Select(true);
        doc->AddSelectionKind(added);
        doc->RefreshSelection(view);
        doc->InvalidateArea(view, added->GetBoundRect(true));
    }
    // Done even when no circle was added, so the next press begins a new set of three points.
    m_circle.reset();
    m_points.clear();
}

void SToolPathToCircle::ForgetDocument(const SDoc& doc)
{
    // m_found points at an element owned by the document and must not be kept beyond it; m_circle
    // belongs to the tool and can stay.
    ForgetHeld(doc, m_found);
}
