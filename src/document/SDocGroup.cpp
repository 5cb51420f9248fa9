// Grouping and breaking groups, deleting the selection, and the three erasers.

#include "document/AltHitMode.h"
#include "document/DocCommandStrings.h"
#include "document/SDoc.h"

#include "elements/CTemplate.h"
#include "elements/CUndo.h"
#include "elements/EEllipse.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/EShape.h"
#include "elements/ElementWalk.h"
#include "elements/ViewMapping.h"
#include "geometry/Rects.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <algorithm>
#include <utility>
#include <vector>

bool AltHitMode = false;

namespace {

IRect ClientBounds(ViewMapping* view, SElem& element)
{
    const IRect client = view->DocRectToClient(element.GetBoundRect(false));
    return NormalizedRect(client.left, client.top, client.right, client.bottom);
}

// What a transparent group cannot hold: it draws its members as one compound outline.
bool RefusedByTransparentGroup(SElem& element)
{
    return element.IsBitmap() || element.IsPicture() || element.IsSuperPath() || element.IsShadow();
}

// The member itself when it is a shape leaf (not a group, not a bitmap).
EShape* ShapeLeaf(SElem& member)
{
    if (member.IsPath())
        return &static_cast<EShape&>(member);
    if (member.IsPicture() || member.IsBitmap())
        return nullptr;
    return dynamic_cast<EShape*>(&member);
}

// Calls `visit` with the fill rectangle of each shape leaf of the element, in tree order.
template <typename Visit> void ForEachFillRect(SElem& element, Visit& visit)
{
    if (EShape* shape = ShapeLeaf(element)) {
        visit(shape->m_gradientRect);
    } else if (element.IsPicture()) {
        auto& group = static_cast<EPicture&>(element);
        for (int32_t i = 0; i < group.GetChildCount(); ++i)
            ForEachFillRect(*group.GetChild(i), visit);
    }
}

// Trades the fill rectangles of the member's leaves, and its mask and fill-rectangle flags, with
// those its stand-in keeps; with none kept yet, the stand-in takes the member's.
void TradeLeafState(SElem& member, CGroupPlace& place)
{
    if (EShape* shape = ShapeLeaf(member)) {
        if (place.m_fillRectCount < 0) {
            place.m_whiteMask = shape->m_whiteMask;
            place.m_useGradientRect = shape->m_useGradientRect;
        } else {
            std::swap(place.m_whiteMask, shape->m_whiteMask);
            std::swap(place.m_useGradientRect, shape->m_useGradientRect);
        }
    }
    if (place.m_fillRectCount < 0) {
        int32_t count = 0;
        auto keep = [&](IRect& rect) {
            if (count++ == 0)
                place.m_fillRect = rect;
            else
                place.m_moreFillRects.push_back(rect);
        };
        ForEachFillRect(member, keep);
        place.m_fillRectCount = count;
        return;
    }
    int32_t count = 0;
    auto countLeaves = [&](IRect&) { ++count; };
    ForEachFillRect(member, countLeaves);
    if (count != place.m_fillRectCount)
        return;
    int32_t index = 0;
    auto trade = [&](IRect& rect) {
        std::swap(rect, index == 0 ? place.m_fillRect : place.m_moreFillRects[static_cast<std::size_t>(index - 1)]);
        ++index;
    };
    ForEachFillRect(member, trade);
}

// Asks memory for the fields of a member that its trade with its stand-in reads and writes,
// beyond those the walks read: its undo and redo lists, and what follows them, where a shape
// keeps its mask and fill rectangle (TradeLeafState). The kind is not asked: the element's
// first line may not have come yet.
void PrefetchTradedFields(SElem& member)
{
    PrefetchWalkedFields(member);
    __builtin_prefetch(&member.m_undoList, 1);
    __builtin_prefetch(&member.m_undoAction, 1);
    __builtin_prefetch(&member.m_redoList + 1, 1);
}

// The rest of a path's fill fields, once its kind can be read.
void PrefetchFillFields(SElem& member)
{
    if (member.IsPath())
        __builtin_prefetch(&static_cast<EShape&>(member).m_useGradientRect, 1);
}

} // namespace

void SDoc::GroupSelection(bool mask, ViewMapping* view, int32_t kind)
{
    auto group = std::make_unique<EPicture>(kind);
    const bool transparent = kind == EPicture::EvenOdd;
    plat::gdi::Color groupColour = 0;

    // The members in page order, all found before anything changes: the group may be refused.
    // With them, the selected elements the group leaves on the page, which then leave it with
    // the snapshot below: nothing else stays selected, and the snapshot walks them alone.
    std::vector<Position> members;
    std::vector<SElem*> memberElements;
    std::vector<SElem*> left;
    for (Position at = elements.begin(); at != elements.end(); ++at) {
        SElem* element = at->get();
        if (element->IsTemplate())
            element->Select(false);
        if (!element->IsSelected() || element->m_deleted || element->IsTemplate())
            continue;
        if (element->IsLignesCotes() || element->IsRegistre()) {
            left.push_back(element);
            continue;
        }
        if (transparent) {
            if (RefusedByTransparentGroup(*element)) {
                plat::ui::ShowMessage(IDS_TRANSPARENT_GROUP_REFUSED, plat::ui::Buttons::Ok,
                                      plat::ui::Icon::Warning);
                return;
            }
            // Open outlines and bare lines cannot bound an area of the compound shape.
            if (element->m_closed == 0 ||
                (element->IsPath() && static_cast<EPath*>(element)->m_points.size() <= 2)) {
                left.push_back(element);
                continue;
            }
            if (element->GetBrushColor() != 0xFFFFFF)
                groupColour = element->GetBrushColor();
        }
        // A member the group takes as a copy stays on the page until the snapshot.
        if (transparent || element->IsEllipse() || element->IsCircle() || (mask && members.empty()))
            left.push_back(element);
        members.push_back(at);
        memberElements.push_back(element);
    }
    if (members.size() < 2) {
        plat::ui::ShowMessage(IDS_GROUP_NEEDS_TWO, plat::ui::Buttons::Ok, plat::ui::Icon::Warning);
        return;
    }

    // Each member goes into the group itself; a stand-in keeps its entry of the list, with its
    // history, and a record that trades them back. Copies go in where the group changes what it
    // takes: an ellipse or a circle becomes a path, a mask group's bottom member loses its pen
    // and brush, a transparent group takes its colour; the element itself then leaves the page
    // with the rest of the selection below.
    OpenUndoLevel(IDS_UNDO_GROUP);
    DropRedoStates();
    const int32_t serial = CUndo::NewGroupSerial();
    ViewMapping* outlineView = transparent ? view : nullptr;
    // Every stand-in joins the index of stamped elements: it grows once.
    stamped_.members.Reserve(stamped_.members.size() + members.size());
    bool traded = false;
    for (std::size_t k = 0; k < std::min<std::size_t>(8, members.size()); ++k)
        PrefetchTradedFields(*memberElements[k]);
    for (std::size_t k = 0; k < members.size(); ++k) {
        // The members ahead are asked of memory: on a large page they lie far apart, and each
        // would otherwise wait for its lines in turn.
        if (k + 8 < members.size()) {
            __builtin_prefetch(&*members[k + 8], 1);
            PrefetchTradedFields(*memberElements[k + 8]);
        }
        if (k + 4 < members.size())
            PrefetchFillFields(*memberElements[k + 4]);
        const Position at = members[k];
        SElem& element = **at;
        if (transparent || element.IsEllipse() || element.IsCircle() || (mask && at == members.front())) {
            group->AddChildCopy(element, outlineView);
            continue;
        }
        auto stand = std::make_unique<CGroupPlace>(element.GetBoundRect(false));
        stamped_.members.PrefetchSlot(stand.get());
        CGroupPlace& place = *stand;
        std::unique_ptr<SElem> member = std::exchange(*at, std::move(stand));
        place.m_doc = this;
        // The member's history goes to its entry. It may stay in the index of stamped elements:
        // with no history left, the first walk of the index lets it go.
        place.m_undoList = std::move(member->m_undoList);
        place.m_redoList = std::move(member->m_redoList);
        place.m_undoLevel = member->m_undoLevel;
        place.m_undoAction = member->m_undoAction;
        member->m_undoList.clear();
        member->m_redoList.clear();
        member->m_undoLevel = 0;
        member->m_undoAction = 0;
        TradeLeafState(*member, place);
        // The stand-in carries its trade: no record is made for it.
        place.m_tradeLevel = docUndoLevel;
        place.m_tradeSerial = serial;
        place.m_tradeSlot = group->GetChildCount();
        place.m_undoLevel = docUndoLevel;
        place.m_undoAction = static_cast<int32_t>(IDS_UNDO_GROUP);
        NoteStamped(place);
        traded = true;
        group->AddChild(std::move(member), outlineView);
    }
    if (traded) {
        redoCount = 0;
        ++changeCount_;
    }
    // What is still selected leaves the page (the copied ellipses, and what the group does not
    // take: dimension lines, registration marks, a transparent group's open outlines).
    SaveUndoSelectionOf(left, true, IDS_UNDO_GROUP, false);

    if (mask) {
        SElem* bottom = group->GetChild(0);
        if (bottom->IsPath())
            static_cast<EShape*>(bottom)->m_whiteMask = 1;
        else if (bottom->IsPicture())
            static_cast<EPicture*>(bottom)->MarkChildrenAsClip();
    }
    group->Recalc(0);
    group->Select(true);
    group->m_deleted = 0;
    EPicture* added = group.get();
    AddElement(std::move(group), false);
    // Its record of arrival names the group to the stand-ins' records.
    if (added->m_undoLevel == docUndoLevel && !added->m_undoList.empty() && added->m_undoList.back()->IsUndo())
        static_cast<CUndo&>(*added->m_undoList.back()).m_spare = serial;
    TrimUndoLevels();
    if (transparent)
        added->SetBrushColor(groupColour, 1);
    SetModified(true);
    if (transparent && view)
        view->InvalidateArea(ClientBounds(view, *added), true);
}

void SDoc::PassHistory(SElem& from, SElem& to)
{
    ForgetStamped(from);
    ForgetStamped(to);
    to.m_undoList = std::move(from.m_undoList);
    to.m_redoList = std::move(from.m_redoList);
    to.m_undoLevel = from.m_undoLevel;
    to.m_undoAction = from.m_undoAction;
    from.m_undoList.clear();
    from.m_redoList.clear();
    from.m_undoLevel = 0;
    from.m_undoAction = 0;
    if (to.m_undoLevel != 0 || !to.m_undoList.empty() || !to.m_redoList.empty())
        NoteStamped(to);
    if (!to.m_redoList.empty())
        redoStatesHeld_ = true;
}

IRect SDoc::MakeTrades(Trades& trades, bool undo, bool keepReverse)
{
    IRect area;
    std::sort(trades.groups.begin(), trades.groups.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [entry, held] : trades.entries) {
        auto& record = static_cast<CUndo&>(*held);
        const auto found = std::lower_bound(trades.groups.begin(), trades.groups.end(), record.m_spare,
                                            [](const auto& group, int32_t serial) { return group.first < serial; });
        EPicture* group =
            found != trades.groups.end() && found->first == record.m_spare ? found->second : nullptr;
        SElem& leaving = **entry;
        area = UnionRects(area, leaving.GetBoundRect(true));
        if (!group || record.m_slot < 0 || !group->GetChild(record.m_slot)) {
            // No group to trade with: the record steps as any other, changing nothing.
            (undo ? leaving.m_undoList : leaving.m_redoList).push_back(std::move(held));
            if (undo)
                leaving.UndoStep(keepReverse);
            else
                leaving.RedoStep();
            continue;
        }
        std::unique_ptr<SElem> arrived = group->TradeChild(record.m_slot, nullptr);
        PassHistory(leaving, *arrived);
        if (auto* place = dynamic_cast<CGroupPlace*>(&leaving))
            TradeLeafState(*arrived, *place);
        else if (auto* inGroup = dynamic_cast<CGroupPlace*>(arrived.get()))
            TradeLeafState(leaving, *inGroup);
        // A member takes the selection of the group it goes into, as the group's members do.
        leaving.Select(group->IsSelected());
        group->TradeChild(record.m_slot, std::move(*entry));
        *entry = std::move(arrived);
        SElem& element = **entry;
        element.m_doc = this;
        element.m_deleted = dynamic_cast<CGroupPlace*>(&element) ? 1 : 0;
        if (undo) {
            if (!element.m_undoList.empty() && element.m_undoList.back()) {
                element.m_undoLevel = element.m_undoList.back().Level();
                element.m_undoAction = element.m_undoList.back().Action();
            } else {
                element.m_undoLevel = 0;
                element.m_undoAction = 0;
            }
        }
        if (keepReverse) {
            const int32_t level = record.m_undoLevel;
            const int32_t action = record.m_undoAction;
            if (undo) {
                element.m_redoList.push_back(std::move(held));
                redoStatesHeld_ = true;
            } else {
                element.m_undoList.push_back(std::move(held));
                element.m_undoLevel = level;
                element.m_undoAction = action;
            }
            NoteStamped(element);
        } else if (element.m_undoLevel == 0 && element.m_undoList.empty() && element.m_redoList.empty()) {
            ForgetStamped(element);
        }
        if (element.m_deleted) {
            element.Deselect();
        } else {
            element.Select(true);
            AddSelectionKind(&element);
        }
        area = UnionRects(area, element.GetBoundRect(true));
    }
    trades.entries.clear();
    return area;
}

void SDoc::BreakGroup(ViewMapping* view, bool all)
{
    // Collected first, from the top down: breaking appends the members at the top of the list.
    // The list is walked from both ends at once, down from the top and up from the bottom to
    // the middle: on a large page its entries lie far apart in memory, and each step of a walk
    // waits for the entry it goes to, where two walks wait side by side.
    std::vector<EPicture*> groups;
    std::vector<EPicture*> lowerHalf;
    const auto selectedGroup = [](SElem& element) {
        return !element.m_deleted && element.IsPicture() && element.IsSelected()
                   ? static_cast<EPicture*>(&element)
                   : nullptr;
    };
    auto up = elements.begin();
    auto down = elements.end();
    for (std::size_t pairs = elements.size() / 2; pairs > 0; --pairs) {
        --down;
        SElem& upper = **down;
        SElem& lower = **up;
        ++up;
        if (EPicture* group = selectedGroup(upper))
            groups.push_back(group);
        if (EPicture* group = selectedGroup(lower))
            lowerHalf.push_back(group);
    }
    if (up != down)
        if (EPicture* group = selectedGroup(**up))
            lowerHalf.push_back(group);
    groups.insert(groups.end(), lowerHalf.rbegin(), lowerHalf.rend());

    for (EPicture* group : groups) {
        // The group leaves the page, in a level of its own, holding a stand-in in place of each
        // member that leaves it: its record of departure names it to the records of the members'
        // new entries, by which undo and redo trade them back. With `all` the members of a
        // nested group come out as copies of its leaves, the nested group staying in its place.
        OpenUndoLevel(IDS_UNDO_BREAK_GROUP);
        DropRedoStates();
        const int32_t serial = CUndo::NewGroupSerial();
        std::unique_ptr<CUndo> departure = CUndo::Departure();
        departure->m_spare = serial;
        RecordUndoEntry(*group, std::move(departure), IDS_UNDO_BREAK_GROUP);
        group->Select(false);
        group->m_deleted = 1;
        stamped_.members.Reserve(stamped_.members.size() + static_cast<std::size_t>(group->GetChildCount()));

        auto place = [this](std::unique_ptr<SElem> member, std::unique_ptr<CUndo> record) {
            if (!member->IsPicture() && !member->IsBitmap()) {
                if (auto* shape = dynamic_cast<EShape*>(member.get())) {
                    shape->m_whiteMask = 0;
                    shape->m_useGradientRect = 0;
                }
            }
            member->Select(true);
            member->Recalc(0);
            SElem& added = **Link(elements.end(), std::move(member), true);
            AddSelectionKind(&added);
            if (record)
                RecordUndoEntry(added, std::move(record), IDS_UNDO_BREAK_GROUP);
        };
        for (int32_t slot = 0; slot < group->GetChildCount(); ++slot) {
            SElem* child = group->GetChild(slot);
            if (!child)
                continue;
            if (SElem* ahead = group->GetChild(slot + 4))
                stamped_.members.PrefetchSlot(ahead);
            if (all && child->IsPicture()) {
                ElemList leaves;
                static_cast<EPicture*>(child)->CloneChildrenFlat(leaves, false);
                for (auto& leaf : leaves) {
                    if (!leaf)
                        continue;
                    SElem& added = *leaf;
                    place(std::move(leaf), nullptr);
                    RecordArrival(added, false);
                }
                continue;
            }
            auto stand = std::make_unique<CGroupPlace>(child->GetBoundRect(false));
            TradeLeafState(*child, *stand);
            std::unique_ptr<SElem> member = group->TradeChild(slot, std::move(stand));
            place(std::move(member), CUndo::Trade(serial, slot));
        }
        TrimUndoLevels();
        SelectionKindsChanged();
        SetModified(true);
    }
    if (!groups.empty() && view)
        RedrawSelection(view);
}

void SDoc::DeleteSelection(ViewMapping* view)
{
    const IRect bounds = GetSelectionBounds(true, 0, true);
    if (bounds == IRect{})
        return;
    SetModified(true);
    // Template placeholders go with the selection even while they are not being edited.
    ElementRefs selectedTemplates;
    for (auto& element : elements)
        if (!element->m_deleted && element->IsTemplate() && element->IsSelected())
            selectedTemplates.push_back(element.get());
    SaveUndoSelection(true, IDS_UNDO_ERASE, true);
    for (SElem* placeholder : selectedTemplates)
        SaveUndoState(placeholder, true, IDS_UNDO_ERASE, docUndoLevel == 0);
    selectionKinds = 0;
    HideTracker(view);
    InvalidateArea(view, bounds);
}

int32_t SDoc::EraseAtPoint(ViewMapping* view, plat::gdi::DC* dc, int32_t x, int32_t y, int32_t mode)
{
    plat::ui::WaitCursor wait;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        SElem* element = it->get();
        if (element->m_deleted)
            continue;
        if (element->HitTestSegmentAt(view, dc, x, y)) {
            if (element->IsPath()) {
                auto* path = static_cast<EPath*>(element);
                InvalidateArea(view, path->GetBoundRect(true));
                if (path->m_kinds.size() > 2) {
                    SaveUndoState(path, false, IDS_UNDO_ERASE, true);
                    EPath rest;
                    path->EraseSegmentAt(view, x, y, dc, mode != 0, rest);
                    if (!rest.m_kinds.empty()) {
                        AddElement(rest.Clone(), false);
                        SetModified(true);
                    }
                } else {
                    SetModified(true);
                    SaveUndoState(path, true, IDS_UNDO_ERASE, true);
                }
                // A lone move draws nothing and cannot be edited: it leaves the page for good.
                if (path->m_kinds.size() == 1)
                    DeleteElement(path);
            } else {
                // A filled placeholder is only emptied: the frame stays for new content.
                auto* placeholder = element->IsTemplate() ? dynamic_cast<CTemplate*>(element) : nullptr;
                if (placeholder && placeholder->HasContent()) {
                    SaveUndoState(placeholder, false, IDS_UNDO_ERASE, true);
                    placeholder->ClearContent();
                } else {
                    SaveUndoState(element, true, IDS_UNDO_ERASE, true);
                }
                InvalidateArea(view, element->GetBoundRect(true));
                SetModified(true);
            }
            return 1;
        }
        if (element->IsPath() && element->m_closed != 0 && !AltHitMode && element->ContainsPoint(view, x, y)) {
            SaveUndoState(element, true, IDS_UNDO_ERASE, true);
            InvalidateArea(view, element->GetBoundRect(true));
            SetModified(true);
            return 1;
        }
    }
    return 0;
}

int32_t SDoc::EraseInRect(ViewMapping* view, const IRect& clientRect)
{
    if (!view)
        return 0;
    const IRect area = NormalizedRect(clientRect.left, clientRect.top, clientRect.right, clientRect.bottom);
    IRect repaint = area;
    bool erased = false;
    // The first deletion opens the level, every later one and every piece joins it, so that
    // one undo gives the page back as it was.
    auto recordDeletion = [&](SElem* element) {
        SaveUndoState(element, true, IDS_UNDO_ERASE, !erased);
        erased = true;
    };

    // Walked from the top by position: pieces are inserted above the element they replace,
    // where the walk has already been.
    for (Position position = elements.end(); position != elements.begin();) {
        --position;
        SElem* element = position->get();
        if (element->m_deleted)
            continue;
        const IRect bounds = ClientBounds(view, *element);
        if (IsRectInsideRect(bounds.left, bounds.top, bounds.right, bounds.bottom, area.left, area.top, area.right,
                             area.bottom)) {
            recordDeletion(element);
            repaint = UnionRects(repaint, bounds);
            continue;
        }
        if (!RectsOverlap(bounds, area))
            continue;

        // A path loses the segments with an end in the rectangle, an ellipse the arc there;
        // what is left takes its place, selected. Other elements that cross the rectangle stay.
        ElemList pieces;
        const IRect documentRect = view->ClientRectToDoc(area);
        if (element->IsPath()) {
            auto* path = dynamic_cast<EPath*>(element);
            if (!path || !path->EraseSegmentsInRect(pieces, documentRect))
                continue;
            ChainOpenPaths(view, 0, pieces, 0);
        } else if (element->IsEllipse()) {
            auto* ellipse = dynamic_cast<EEllipse*>(element);
            if (!ellipse || !ellipse->EraseInRect(pieces, documentRect))
                continue;
        } else {
            continue;
        }
        repaint = UnionRects(repaint, bounds);
        recordDeletion(element);
        for (auto& piece : pieces) {
            piece->Select(true);
            InsertElementAfter(position, std::move(piece), false);
        }
    }
    if (!erased)
        return 0;
    repaint = NormalizedRect(repaint.left - 10, repaint.top - 10, repaint.right + 10, repaint.bottom + 10);
    view->InvalidateArea(repaint, true);
    SetModified(true);
    return 1;
}

int32_t SDoc::EraseSameStroke(ViewMapping* view, plat::gdi::DC*, int32_t x, int32_t y)
{
    DeselectAllElements();
    SelectAt(view, x, y, 0);
    SElem* clicked = GetTopSelectedElement();
    if (!clicked)
        return 0;
    IRect repaint = clicked->GetBoundRect(true);
    const plat::gdi::Color colour = clicked->GetPenColor();
    const uint32_t style = clicked->GetPenStyle();
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        SElem* element = it->get();
        if (element->m_deleted || element->GetPenColor() != colour || element->GetPenStyle() != style)
            continue;
        element->Select(true);
        repaint = UnionRects(repaint, element->GetBoundRect(true));
    }
    clicked->Select(true);
    RecomputeSelectionKinds(elements);
    SaveUndoSelection(true, IDS_UNDO_ERASE, true);
    InvalidateArea(view, repaint);
    SetModified(true);
    return 1;
}

void SDoc::DeleteMarked(ViewMapping* view, int32_t mark)
{
    for (auto& element : elements) {
        if (element->m_tag2 != mark)
            continue;
        element->m_deleted = 1;
        if (view)
            element->InvalidateIn(view);
    }
}
