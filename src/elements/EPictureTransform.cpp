// Transforms, pen and brush settings, envelope distortion and gradients of a group: each goes
// to the children, and the group then lays the fill rectangles of its leaves over its bounds,
// so that a gradient spans the whole group and not each piece.

#include "elements/EPicture.h"
#include "elements/ViewMapping.h"

#include "elements/EShape.h"
#include "elements/ElementWalk.h"
#include "elements/GroupLeafServices.h"
#include "elements/SGradient.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "platform/gdi/DC.h"
#include "platform/ui/StringTable.h"

#include <string>

namespace {

inline constexpr int IDS_GROUP_TRANSPARENT = 60720; // "Groupe avec transparence :"
inline constexpr int IDS_GROUP_PLAIN = 60721;       // "Groupe :"
inline constexpr int IDS_GROUP_COUNT = 60722;       // "Nb d'éléments dans le groupe  :"

// Returns null for groups and bitmaps, and for whatever else is not an EShape, so callers test the
// result before they write shape fields. The pointer refers into the element passed in and owns
// nothing.
EShape* ShapeLeaf(SElem& element)
{
    // Most leaves are paths: no search of the class tree for them.
    if (element.IsPath())
        return &static_cast<EShape&>(element);
    if (element.IsPicture() || element.IsBitmap())
        return nullptr;
    return dynamic_cast<EShape*>(&element);
}

// A rectangle without width or without height counts as empty: 0,0,100,0 does. Swapped edges count
// too, so callers normalize first.
bool IsEmptyRect(const IRect& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

} // namespace

// ---- Geometry -----------------------------------------------------------------------------------

void EPicture::Move(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    for (auto& child : m_children)
        child->Move(fromX, fromY, toX, toY);
    if (!IsEmptyRect(NormalizedRect(m_bounds.left, m_bounds.top, m_bounds.right, m_bounds.bottom)))
        SElem::Move(fromX, fromY, toX, toY);
    Touched();
    // Fill rectangles are absolute document positions kept in the leaves, so they have to follow
    // the group once its own bounds have moved.
    SetChildrenFillRect(m_bounds);
}

void EPicture::ScaleAbout(int32_t centreX, int32_t centreY, double factor, int32_t flag)
{
    for (auto& child : m_children)
        child->ScaleAbout(centreX, centreY, factor, flag);
    SElem::ScaleAbout(centreX, centreY, factor, flag);
    Touched();
    SetChildrenFillRect(m_bounds);
}

void EPicture::ResizeToRect(int32_t left, int32_t top, int32_t right, int32_t bottom, double factorX,
                            double factorY, int32_t flag)
{
    // Each child keeps its place relative to the group's corner; the factors alone size it.
    const IRect group = GetBoundRect(false);
    // Offsets are measured from the group rectangle read before the loop, and the group's own
    // bounds change only in the base call after it, so each child is placed against the same
    // corner.
    for (auto& child : m_children) {
        const IRect c = child->GetBoundRect(false);
        // With the group's left edge at 100, a child spanning 150 to 200, factorX 2 and a new left
        // of 300, the child runs from 300 + 50 * 2 = 400 to 300 + 100 * 2 = 500.
        child->ResizeToRect(left + TruncateToInt((c.left - static_cast<double>(group.left)) * factorX),
                            top + TruncateToInt((c.top - static_cast<double>(group.top)) * factorY),
                            left + TruncateToInt((c.right - static_cast<double>(group.left)) * factorX),
                            top + TruncateToInt((c.bottom - static_cast<double>(group.top)) * factorY),
                            factorX, factorY, flag);
    }
    SElem::ResizeToRect(left, top, right, bottom, factorX, factorY, flag);
    Touched();
    SetChildrenFillRect(m_bounds);
}

void EPicture::Rotate(int32_t centreX, int32_t centreY, double angle)
{
    for (auto& child : m_children)
        child->Rotate(centreX, centreY, angle);
    // The box around a rotated group does not follow from its old box, so the bounds are gathered
    // again from the children after they have turned.
    Recalc(0);
}

void EPicture::Slant(int32_t centreX, int32_t centreY, double slant, int32_t, int32_t)
{
    // The group ignores its own last two arguments and hands each child -1 for both.
    for (auto& child : m_children)
        child->Slant(centreX, centreY, slant, -1, -1);
    Recalc(0);
}

void EPicture::Mirror(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx, int32_t dy)
{
    for (auto& child : m_children) {
        // A bitmap is mirrored by the leaf services instead of its own Mirror; the last argument
        // tells them whether dx is non-zero.
        if (child->IsBitmap())
            LeafServices().mirrorBitmap(*child, x1, y1, x2, y2, dx, dy, dx != 0);
        else
            child->Mirror(x1, y1, x2, y2, dx, dy);
    }
    Recalc(0);
}

void EPicture::RebuildSegments()
{
    for (auto& child : m_children)
        child->RebuildSegments();
    Touched();
}

void EPicture::CountSegments(int32_t& arcs, int32_t& beziers, int32_t& bitmaps, int32_t& lines,
                             int32_t& circles, int32_t& ellipses, int32_t& seventh)
{
    // The counters are passed on by reference and not reset here, so totals run through nested
    // groups and the caller sets the starting values.
    for (auto& child : m_children)
        child->CountSegments(arcs, beziers, bitmaps, lines, circles, ellipses, seventh);
}

void EPicture::Recalc(int32_t)
{
    // The new bounds have to be stored first, because the fill rectangles handed to the leaves
    // below are read from m_bounds. The argument is ignored.
    SetBoundRect(UnionChildBounds());
    Touched();
    SetChildrenFillRect(m_bounds);
}

// ---- Line style, pen and brush ------------------------------------------------------------------

void EPicture::SetMiterLimit(float limit)
{
    // Miter limit, cap and join go to the base as well as to the children, unlike the pen and
    // brush setters further down, which go to the children alone.
    SElem::SetMiterLimit(limit);
    for (auto& child : m_children)
        child->SetMiterLimit(limit);
}

void EPicture::SetLineCap(int32_t cap)
{
    SElem::SetLineCap(cap);
    for (auto& child : m_children)
        child->SetLineCap(cap);
}

void EPicture::SetLineJoin(int32_t join)
{
    SElem::SetLineJoin(join);
    for (auto& child : m_children)
        child->SetLineJoin(join);
}

bool EPicture::IsPenNull()
{
    // One child without a pen is enough for true, at whatever depth, since a nested group answers
    // in the same way. An empty group answers false. IsBrushNull follows the same rule.
    for (auto& child : m_children)
        if (child->IsPenNull())
            return true;
    return false;
}

bool EPicture::IsBrushNull()
{
    for (auto& child : m_children)
        if (child->IsBrushNull())
            return true;
    return false;
}

void EPicture::SetBrushColor(plat::gdi::Color colour, int32_t)
{
    // EShape's setters for brush colour, style and hatch also drop the gradient, so each of these
    // calls on a group ends a gradient that ApplyGradient gave to such children.
    for (auto& child : m_children)
        child->SetBrushColor(colour, 0);
}

void EPicture::SetPenColor(plat::gdi::Color colour, int32_t)
{
    for (auto& child : m_children)
        child->SetPenColor(colour, 0);
}

void EPicture::SetBrushStyle(uint32_t style, int32_t)
{
    for (auto& child : m_children)
        child->SetBrushStyle(style, 0);
}

void EPicture::SetPenStyle(uint32_t style, int32_t)
{
    for (auto& child : m_children)
        child->SetPenStyle(style, 0);
}

void EPicture::SetBrushHatch(int32_t hatch, int32_t)
{
    for (auto& child : m_children)
        child->SetBrushHatch(hatch, 0);
}

void EPicture::SetPenWidth(int32_t width, int32_t)
{
    for (auto& child : m_children)
        child->SetPenWidth(width, 0);
    // Of the pen and brush setters here, only the width refreshes the group's bounds and the fill
    // rectangles of its leaves.
    Recalc(0);
}

int32_t EPicture::GetBrushHatch()
{
    // The first child answers for the whole group even when the others differ; 3 is the answer of
    // an empty group.
    return m_children.empty() ? 3 : m_children.front()->GetBrushHatch();
}

uint32_t EPicture::GetBrushStyle()
{
    return m_children.empty() ? 0 : m_children.front()->GetBrushStyle();
}

// ---- Description ----------------------------------------------------------------------------------

void EPicture::GetDescription(ViewMapping* view, std::vector<std::string>& lines)
{
    lines.push_back(plat::ui::LoadString(m_groupKind != Plain ? IDS_GROUP_TRANSPARENT : IDS_GROUP_PLAIN));
    SElem::GetDescription(view, lines);
    lines.push_back(plat::ui::LoadString(IDS_GROUP_COUNT) + InfoText(11) + std::to_string(GetChildCount()));
}

// ---- Fill rectangles and gradients -----------------------------------------------------------------

void EPicture::SetChildrenFillRect(const IRect& rect)
{
    const IRect r = NormalizedRect(rect.left, rect.top, rect.right, rect.bottom);
    // The members ahead are asked for, and the fill rectangle of the paths among them.
    const auto gradientRectAhead = [](SElem& child) {
        // Only paths are prefetched: IsPath alone justifies the static cast, while other kinds
        // would need the slower dynamic_cast. The second argument announces a write.
        if (child.IsPath())
            __builtin_prefetch(&static_cast<EShape&>(child).m_gradientRect, 1);
    };
    ForEachElementAhead(
        m_children,
        [&r](auto& child) {
            // A nested group receives the outer rectangle and not its own, so leaves at every
            // depth span the outermost group that made the call. The rectangle is written even to
            // shapes without a gradient; it counts only while m_useGradientRect is set.
            if (child->IsPicture())
                static_cast<EPicture&>(*child).SetChildrenFillRect(r);
            else if (EShape* shape = ShapeLeaf(*child))
                shape->m_gradientRect = r;
        },
        gradientRectAhead);
}

namespace {

void GiveGradient(EShape& shape, const SGradient& gradient, const IRect& groupBounds)
{
    // This has to come first, since it clears m_gradientFlag, which is set again below. Each shape
    // owns its own clone, so a later change to one leaf's gradient leaves its neighbours alone.
    shape.DeleteGradient();
    shape.m_useGradientRect = 1;
    shape.m_gradient = gradient.Clone();
    shape.m_gradientRect = groupBounds;
    shape.m_gradientFlag = 1;
}

} // namespace

void EPicture::ApplyGradient(const SGradient& gradient)
{
    const IRect bounds = GetBoundRect(false);
    for (auto& child : m_children) {
        if (child->IsBitmap())
            continue;
        // A nested group spreads the gradient over its own bounds, not over those of this group,
        // until the outer group next calls SetChildrenFillRect.
        if (child->IsPicture())
            static_cast<EPicture&>(*child).ApplyGradient(gradient);
        else if (EShape* shape = ShapeLeaf(*child))
            GiveGradient(*shape, gradient, bounds);
    }
}

void EPicture::ApplyGradientToChild(int32_t index, const SGradient& gradient)
{
    // An index outside the list is ignored, so the access below stays in range.
    if (index < 0 || index >= GetChildCount())
        return;
    SElem& child = *m_children[static_cast<std::size_t>(index)];
    // A nested group uses its own bounds again, while a single shape shows its part of a gradient
    // laid over this whole group.
    if (child.IsPicture())
        static_cast<EPicture&>(child).ApplyGradient(gradient);
    else if (EShape* shape = ShapeLeaf(child))
        GiveGradient(*shape, gradient, GetBoundRect(false));
}

// ---- Questions about the children ----------------------------------------------------------------

bool EPicture::ContainsShadow()
{
    // A transparency group answers false even when it holds a shadow. The recursion below meets
    // the same test, so a shadow inside a nested transparency group is not reported either.
    if (m_groupKind != Plain)
        return false;
    for (auto& child : m_children) {
        if (child->IsShadow())
            return true;
        if (child->IsPicture() && static_cast<EPicture&>(*child).ContainsShadow())
            return true;
    }
    return false;
}

bool EPicture::HasClipMaskChild()
{
    // Looks at direct children only and does not descend into nested groups; MarkChildrenAsClip
    // has the same reach.
    for (auto& child : m_children)
        if (auto* shape = dynamic_cast<EShape*>(child.get()); shape && shape->m_whiteMask != 0)
            return true;
    return false;
}

void EPicture::MarkChildrenAsClip()
{
    // The flag is more than a mark: EShape::SelectPenBrush overwrites the stored pen and brush of
    // a flagged shape when it draws it.
    for (auto& child : m_children)
        if (auto* shape = dynamic_cast<EShape*>(child.get()))
            shape->m_whiteMask = 1;
}

// ---- Envelope distortion ----------------------------------------------------------------------------

void EPicture::DistortSaveState(int32_t curveLines, int32_t, EPicture*)
{
    // The snapshot is taken before text lines are split and children are flagged as deleted, so
    // that DistortEnd can bring back the group as it was. A failed clone is not stored.
    if (std::unique_ptr<SElem> start = Clone())
        m_distortStart.push_back(std::move(start));
    Select(true);

    // A text line of several characters leaves one group of outlines per character behind it,
    // so that each character bends on its own.
    for (int32_t i = 0; i < GetChildCount(); ++i) {
        // The loop goes by index and reads the count anew on each pass, because the call below
        // receives this group and the position and may change the child list. The reference is not
        // used after that call.
        SElem& child = *m_children[static_cast<std::size_t>(i)];
        if (child.IsTextLine() && LeafServices().textLineCharacterCount(child) >= 2) {
            // The line keeps no characters afterwards, so it is not split twice.
            child.DistortSaveState(curveLines, i, this);
            Recalc(0);
        }
    }
    for (auto& child : m_children) {
        child->DistortSaveState(curveLines, 0, nullptr);
        // Set only after the child has saved its state: TakeShapeState copies m_deleted, so a copy
        // taken later would carry the flag as well.
        child->m_deleted = 1;
    }
    Touched();
}

void EPicture::DistortApply(const DistortionEnvelope* envelope, int32_t unused)
{
    for (auto& child : m_children) {
        child->DistortApply(envelope, unused);
        Recalc(0);
    }
    SetChildrenFillRect(m_bounds);
}

void EPicture::DistortReplace(ViewMapping* view)
{
    for (auto& child : m_children)
        child->DistortReplace(view);
    // The children have taken their distorted form by now, so the bounds can be gathered from
    // them. The saved states are dropped last, when no child needs them for its replacement.
    Recalc(0);
    m_distorted.clear();
    m_distortReference.clear();
    m_distortStart.clear();
    DistortClearStates(true);
}

void EPicture::DistortClearStates(bool alsoLast)
{
    SElem::DistortClearStates(alsoLast);
    for (auto& child : m_children)
        child->DistortClearStates(alsoLast);
}

void EPicture::DistortCommit(int32_t unused, int32_t curveLines)
{
    // Without a saved start there is nothing to commit, and back() further down needs a non-empty
    // list.
    if (m_distortStart.empty())
        return;
    DistortClearStates(false);
    for (auto& state : m_distortStart) {
        if (!state)
            continue;
        // Each snapshot overwrites the one before, so the last non-null one decides what the group
        // holds.
        CopyFrom(*state);
        Select(true);
    }
    // The newest entry itself may be null, in which case the current bounds stand in.
    const IRect lastBounds = m_distortStart.back() ? m_distortStart.back()->GetBoundRect(false) : m_bounds;
    for (auto& child : m_children) {
        m_bounds = lastBounds;
        if (curveLines != 0) {
            // A nested group's DistortCommit returns at once when it has no saved start, so the
            // child's snapshot has to be stored before the call.
            if (std::unique_ptr<SElem> start = child->Clone())
                child->m_distortStart.push_back(std::move(start));
            child->DistortCommit(unused, curveLines);
        }
    }
    Recalc(0);
}

void EPicture::DistortEnd()
{
    // The counterpart of DistortReplace: the group goes back to its last non-null snapshot instead
    // of keeping the distorted children, and then drops the saved states.
    for (auto& state : m_distortStart) {
        if (!state)
            continue;
        CopyFrom(*state);
        m_bounds = GetBoundRect(false);
    }
    m_distorted.clear();
    m_distortReference.clear();
    m_distortStart.clear();
    DistortClearStates(true);
}

void EPicture::DrawDistortionCopies(plat::gdi::DC* dc, const IRect& rect, ViewMapping* view)
{
    if (!dc)
        return;
    plat::Rect box;
    dc->GetClipBox(box);
    const IRect inside{box.left + 25, box.top + 25, box.right + 25, box.bottom + 25};
    for (auto& child : m_children) {
        // A nested group draws itself with the caller's rectangle. Other children are not drawn
        // themselves; only their distorted copies are, and null copies are skipped.
        if (child->IsPicture()) {
            child->Draw(view, dc, rect, plat::gdi::rop::CopyPen);
            continue;
        }
        for (auto& copy : child->m_distorted)
            if (copy)
                copy->Draw(view, dc, inside, plat::gdi::rop::CopyPen);
    }
}
