/*
 * Keeps one current gradient and lays copies of it on drawing elements, from a click, a drag or
 * the selection. The paths that apply it open the editor when there is no gradient yet and do
 * nothing if it is cancelled. Elements are then sorted by kind: shapes get their own copy, groups
 * pass it to their children, and template placeholders and shadows take it through their own
 * methods. For shapes and groups the undo state is saved before the change, since the old gradient
 * is deleted. The release handler tells a click from a drag by comparing AnchorPoint with
 * LastPoint, both in document coordinates.
 */
#include "tools/SToolColGradient.h"

#include "document/SDoc.h"
#include "elements/CShadow.h"
#include "elements/CSuperPath.h"
#include "elements/CTemplate.h"
#include "elements/EPicture.h"
#include "elements/EShape.h"
#include "elements/SGradient.h"
#include "geometry/Rects.h"
#include "platform/imaging/Bitmap.h"
#include "tools/ToolWindowHost.h"
#include "view/SView.h"

#include <optional>

namespace {

// The kinds the gradient is never laid on directly.
bool IsSpecialKind(SElem& element)
{
    // Pictures are refused here too, yet the callers test IsPicture on its own and send them to
    // ApplyToGroup.
    return element.IsRegistre() || element.IsLignesCotes() || element.IsBitmap() || element.IsPicture();
}

// A shape that takes the gradient itself (groups, templates and shadows pass it on).
bool TakesGradientItself(SElem& element)
{
    return !IsSpecialKind(element) && !element.IsTemplate() && !element.IsShadow() &&
           dynamic_cast<EShape*>(&element) != nullptr;
}

// Not locked, and both corners of its bounds, in client pixels, inside the rectangle (left
// and top edges included, right and bottom excluded).
bool IsInsideClientRect(SView* view, SElem& element, const IRect& rect)
{
    if (element.IsLocked())
        return false;
    const IRect bounds = element.GetBoundRect(false);
    // With a rectangle running from 10 to 50, a shape whose right bound lands on client x 49 is
    // taken and one that lands on 50 is left out.
    for (const IPoint corner : {IPoint{bounds.left, bounds.top}, IPoint{bounds.right, bounds.bottom}}) {
        const IPoint p = view->DocToClient(corner);
        if (p.x < rect.left || p.x >= rect.right || p.y < rect.top || p.y >= rect.bottom)
            return false;
    }
    return true;
}

// Takes a document point and converts both corners at each call, so the outline follows the view's
// current mapping. The fifth point repeats the first to close the line, and the caller's pen is
// put back at the end.
void DrawRubberRect(SView* view, plat::gdi::DC* dc, IPoint to)
{
    if (!dc)
        return;
    const IPoint a = view->DocToClient(AnchorPoint);
    const IPoint b = view->DocToClient(to);
    plat::gdi::PenRecord pen;
    pen.style = plat::gdi::pen::Dash;
    pen.width = 1;
    pen.color = plat::gdi::MakeColor(128, 0, 0);
    const plat::gdi::PenRecord previous = dc->SelectPen(pen);
    const plat::Point outline[] = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}, {a.x, a.y}};
    dc->Polyline(outline);
    dc->SelectPen(previous);
}

// The union of the rectangles added. It starts as no rectangle at all rather than an empty one, so
// the union is not stretched to the origin, and Repaint does nothing when no element was changed.
class Area {
public:
    void Add(const IRect& r)
    {
        const IRect n = NormalizedRect(r.left, r.top, r.right, r.bottom);
        area_ = area_ ? UnionRects(*area_, n) : n;
    }
    void Repaint(SDoc& doc, SView* view) const
    {
        if (area_)
            doc.InvalidateArea(view, *area_);
    }

private:
    std::optional<IRect> area_;
};

} // namespace

SToolColGradient::SToolColGradient(int32_t id) : STool(id) {}

SToolColGradient::~SToolColGradient() = default;

void SToolColGradient::SetGradient(std::unique_ptr<SGradient> gradient)
{
    gradient_ = std::move(gradient);
}

// Leaves the tool without a gradient, so the next click or command that needs one opens the
// editor.
std::unique_ptr<SGradient> SToolColGradient::TakeGradient()
{
    return std::move(gradient_);
}

std::unique_ptr<SGradient> SToolColGradient::CopyGradient() const
{
    if (!gradient_)
        return nullptr;
    auto copy = std::make_unique<SGradient>();
    copy->stops = gradient_->stops;
    copy->level = gradient_->level;
    copy->angle = gradient_->angle;
    copy->model = gradient_->model;
    // Only model 5 uses the picture and its tile settings; for the other models the copy keeps the
    // defaults of a new SGradient in those fields.
    if (gradient_->model == 5) {
        // The copy keeps the picture's row order, so it shows the same way up.
        if (gradient_->image.allocated)
            plat::imaging::CopyBitmap(copy->image, gradient_->image);
        copy->tileWidth = gradient_->tileWidth;
        copy->tileHeight = gradient_->tileHeight;
        copy->mosaic = gradient_->mosaic;
    }
    return copy;
}

// ---- Editing ------------------------------------------------------------------------------------

int SToolColGradient::EditGradient(SView* view)
{
    // The editor gets the current gradient as a plain pointer, null the first time, and the tool
    // keeps ownership. Only a returned gradient replaces it, so cancelling loses nothing.
    std::unique_ptr<SGradient> edited = ToolWindowHost::Get().EditGradient(view, gradient_.get(), pictureFolder_);
    if (!edited)
        return 2;
    gradient_ = std::move(edited);
    return 1;
}

// ---- Applying -----------------------------------------------------------------------------------

void SToolColGradient::ApplyTo(SElem& element)
{
    auto* shape = dynamic_cast<EShape*>(&element);
    if (!shape || !gradient_)
        return;
    // The rectangle is taken from the shape's bounds at this moment, so the gradient spans this
    // shape alone and not the whole selection.
    shape->DeleteGradient();
    shape->m_gradient = CopyGradient();
    shape->m_gradientRect = shape->GetBoundRect(false);
    shape->m_gradientFlag = 1;
    // A composite hands the gradient down to its paths, so this step waits until its own gradient
    // fields are set.
    if (auto* composite = dynamic_cast<CSuperPath*>(shape))
        composite->CopyGradientToPath();
}

void SToolColGradient::ApplyToGroup(SElem& group)
{
    auto* picture = dynamic_cast<EPicture*>(&group);
    if (!picture || !gradient_)
        return;
    picture->ApplyGradient(*gradient_);
    // The children get the bounds of the whole group as their fill rectangle, not each its own.
    picture->SetChildrenFillRect(picture->GetBoundRect(false));
}

void SToolColGradient::ApplyToSelection(SView* view)
{
    if (!gradient_)
        EditGradient(view);
    if (!gradient_)
        return;
    // A full turn is the same direction as none. The tool's own gradient is changed, so later
    // copies carry 0 as well.
    if (gradient_->angle == 360)
        gradient_->angle = 0;
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc || doc->elements.empty())
        return;
    Area area;
    for (auto& owned : doc->elements) {
        SElem& element = *owned;
        if (element.m_deleted || !element.IsSelected())
            continue;
        if (TakesGradientItself(element)) {
            // An open path has no interior to fill; it is passed over before an undo level is
            // spent on it.
            if (element.IsOpenPath())
                continue;
            doc->SaveUndoState(&element, false, IDS_UNDO_GRADIENT, true);
            ApplyTo(element);
            area.Add(element.GetBoundRect(false));
        } else if (element.IsPicture()) {
            doc->SaveUndoState(&element, false, IDS_UNDO_GRADIENT, true);
            ApplyToGroup(element);
            area.Add(element.GetBoundRect(false));
        } else if (auto* placeholder = dynamic_cast<CTemplate*>(&element);
                   placeholder && element.IsTemplate()) {
            placeholder->ApplyGradient(*gradient_);
            area.Add(element.GetBoundRect(false));
        } else if (auto* shadow = dynamic_cast<CShadow*>(&element); shadow && element.IsShadow()) {
            shadow->SetSourceGradient(*gradient_);
            area.Add(element.GetBoundRect(false));
        }
    }
    // One repaint covers the union of all changed bounds.
    area.Repaint(*doc, view);
}

// ---- The mouse ------------------------------------------------------------------------------------

void SToolColGradient::OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (!(flags & MouseFlag::LButton) || !view) {
        STool::OnMouseMove(view, dc, flags, x, y);
        return;
    }
    // The outline is drawn on both sides of the base handler: first to the corner LastPoint held
    // before this move, then to the one it holds after.
    DrawRubberRect(view, dc, LastPoint);
    STool::OnMouseMove(view, dc, flags, x, y);
    DrawRubberRect(view, dc, LastPoint);
}

void SToolColGradient::OnLButtonDblClk(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    EditGradient(view);
    STool::OnLButtonDblClk(view, dc, flags, x, y);
}

void SToolColGradient::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    // Read before the base handler runs. A release exactly on the anchor is a click; any
    // difference, even one unit on one axis, is a drag.
    const bool dragged = LastPoint != AnchorPoint;
    if (view && dragged)
        DrawRubberRect(view, dc, LastPoint);
    // Every path out of this method ends in one call of the base handler, made last, when the
    // anchor and last point are no longer needed.
    if (!doc) {
        STool::OnLButtonUp(view, dc, flags, x, y);
        return;
    }
    // Editing may open the editor, which may cancel: each step asks again.
    const auto haveGradient = [this, view] {
        if (!gradient_)
            EditGradient(view);
        return gradient_ != nullptr;
    };

    if (!dragged) {
        // From the end of the list to its start, so that the topmost element is tested first.
        for (auto it = doc->elements.rbegin(); it != doc->elements.rend(); ++it) {
            SElem& element = **it;
            if (element.m_deleted)
                continue;
            if (!IsSpecialKind(element) && !element.IsTemplate() && !element.IsShadow() &&
                element.HitTest(view, x, y, 0)) {
                if (haveGradient() && !element.IsOpenPath() && dynamic_cast<EShape*>(&element)) {
                    doc->SaveUndoState(&element, false, IDS_UNDO_GRADIENT, true);
                    ApplyTo(element);
                    doc->InvalidateArea(view, element.GetBoundRect(false));
                }
                // The first shape hit ends the search even if nothing was applied, because it is
                // an open path or the editor was cancelled; what lies beneath is not painted in
                // its place.
                break;
            }
            if (element.IsPicture() && element.HitTest(view, x, y, 0)) {
                if (haveGradient()) {
                    doc->SaveUndoState(&element, false, IDS_UNDO_GRADIENT, true);
                    ApplyToGroup(element);
                    doc->InvalidateArea(view, element.GetBoundRect(false));
                }
                break;
            }
            if (element.IsTemplate() && element.HitTest(view, x, y, 0)) {
                if (haveGradient())
                    if (auto* placeholder = dynamic_cast<CTemplate*>(&element)) {
                        placeholder->ApplyGradient(*gradient_);
                        doc->InvalidateArea(view, element.GetBoundRect(false));
                    }
                // Unlike a shape or a group, a placeholder does not end the search: an element
                // beneath it can take the gradient from the same click.
                continue;
            }
            // A selected shadow takes the gradient wherever the click lands.
            if (element.IsShadow() && element.IsSelected() && gradient_)
                if (auto* shadow = dynamic_cast<CShadow*>(&element)) {
                    shadow->SetSourceGradient(*gradient_);
                    doc->InvalidateArea(view, element.GetBoundRect(false));
                }
        }
        STool::OnLButtonUp(view, dc, flags, x, y);
        return;
    }

    // A drag from (300, 200) up to (100, 50) becomes left 100, top 50, right 300, bottom 200. The
    // client rectangle is normalized again, because the inside test needs left below right and top
    // below bottom whatever the conversion yields.
    const IRect documentRect = NormalizedRect(AnchorPoint.x, AnchorPoint.y, LastPoint.x, LastPoint.y);
    const IRect client = view->DocRectToClient(documentRect);
    const IRect rect = NormalizedRect(client.left, client.top, client.right, client.bottom);
    // The whole drag is one undo level.
    bool newLevel = true;
    const auto snapshot = [&](SElem& element) {
        // The first element opens the level and the rest join it: three shapes in one drag pass
        // true, false, false.
        doc->SaveUndoState(&element, false, IDS_UNDO_GRADIENT, newLevel);
        newLevel = false;
    };
    for (auto it = doc->elements.rbegin(); it != doc->elements.rend(); ++it) {
        SElem& element = **it;
        if (element.m_deleted)
            continue;
        if (!IsSpecialKind(element) && !element.IsTemplate() && !element.IsShadow() &&
            IsInsideClientRect(view, element, rect)) {
            // The editor is asked for only once an element qualifies, so a drag over nothing
            // suitable does not open it.
            if (haveGradient() && !element.IsOpenPath() && dynamic_cast<EShape*>(&element)) {
                snapshot(element);
                ApplyTo(element);
            }
        } else if (element.IsPicture() && IsInsideClientRect(view, element, rect)) {
            if (haveGradient()) {
                snapshot(element);
                ApplyToGroup(element);
            }
        } else if (element.IsTemplate() && IsInsideClientRect(view, element, rect)) {
            if (haveGradient())
                if (auto* placeholder = dynamic_cast<CTemplate*>(&element))
                    placeholder->ApplyGradient(*gradient_);
        } else if (element.IsShadow() && element.IsSelected() && gradient_) {
            // A selected shadow takes the gradient without the inside test, and never opens the
            // editor: the gradient must already be there.
            if (auto* shadow = dynamic_cast<CShadow*>(&element))
                shadow->SetSourceGradient(*gradient_);
        }
    }
    doc->InvalidateArea(view, view->ClientRectToDoc(rect));
    STool::OnLButtonUp(view, dc, flags, x, y);
}
