// Undo and redo levels. Before a command changes elements it stamps them: each stamped element
// keeps a copy of its present state (or a small move or scale record) tagged with the level.
// Undo restores every element stamped with the current level and keeps what it replaced for
// redo. The document keeps only the level counters and the undo text of each level.

#include "document/SDoc.h"
#include "elements/ViewMapping.h"

#include "document/DocumentStrings.h"
#include "elements/CTemplate.h"
#include "elements/CUndo.h"
#include "elements/DocumentHost.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/ElementWalk.h"
#include "generated/ToolIds.h"
#include "geometry/Rects.h"
#include "platform/system/Memory.h"
#include "platform/ui/StringTable.h"
#include "settings/ModelSettings.h"

#include <algorithm>
#include <unordered_set>

namespace {

// Bitmap copies are large: none is taken while this little memory is left.
constexpr uint64_t BitmapCloneMemoryFloor = 20000;

bool IsFilledImagePlaceholder(SElem& element)
{
    if (!element.IsTemplate())
        return false;
    auto* placeholder = dynamic_cast<CTemplate*>(&element);
    return placeholder && placeholder->m_type == CTemplate::Image && placeholder->HasContent();
}

// Drops the last `count` characters (not bytes) of a UTF-8 text.
std::string DropLastCharacters(std::string text, std::size_t count)
{
    while (count > 0 && !text.empty()) {
        std::size_t cut = text.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        text.erase(cut);
        --count;
    }
    return text;
}

// Deselects the element and marks it deleted, as a snapshot that deletes leaves it.
void MarkDeleted(SElem& element)
{
    element.Select(false);
    element.m_deleted = 1;
}

// One element of a snapshot of several. A bitmap is recorded only while `copyBitmap` allows,
// and without bitmap undo a bitmap to delete goes without a record. A template is recorded only
// when it goes, so that undo brings it back with the rest of the page; a filled image
// template follows bitmap undo as a bitmap does. Any other element is
// recorded, and deleted when `mayDelete` agrees. `record` is told whether the element goes.
template <typename Record, typename Remove, typename MayDelete>
void StampForSnapshot(SElem& element, bool deleteIt, bool copyBitmap, Record record, Remove remove,
                      MayDelete mayDelete)
{
    if (element.IsBitmap()) {
        if (copyBitmap) {
            if (record(element, deleteIt) && deleteIt)
                remove(element);
        } else if (!CurrentSettings().bitmapUndoEnabled && deleteIt) {
            remove(element);
        }
    } else if (element.IsTemplate()) {
        if (IsFilledImagePlaceholder(element) && !CurrentSettings().bitmapUndoEnabled) {
            if (deleteIt)
                remove(element);
        } else if (deleteIt && record(element, true)) {
            remove(element);
        }
    } else {
        const bool goes = deleteIt && mayDelete(element);
        if (record(element, goes) && goes)
            remove(element);
    }
}

// Whether the element's newest undo state belongs to `level`.
bool CarriesRecordOfLevel(const SElem& element, int32_t level)
{
    return level > 0 && element.m_undoLevel == level && !element.m_undoList.empty() && element.m_undoList.back() &&
           element.m_undoList.back().Level() == level;
}

// A snapshot that recorded nothing gives back the level it opened.
void CloseEmptyLevel(SDoc& doc, const std::vector<uint32_t>& savedLabels)
{
    --doc.docUndoLevel;
    doc.undoLabels = savedLabels;
}

// The end of a snapshot of the selection. With nothing recorded no level remains, and the
// kinds change only when some elements went without a copy.
template <typename CountKinds>
void FinishSelectionSnapshot(SDoc& doc, const std::vector<uint32_t>& savedLabels, bool newLevel,
                             bool deleteIt, bool recorded, bool deletedSome, CountKinds countKinds)
{
    if (!recorded) {
        if (newLevel)
            CloseEmptyLevel(doc, savedLabels);
        if (deletedSome)
            countKinds();
        return;
    }
    if (deleteIt)
        countKinds();
    doc.DropRedoStates();
    doc.TrimUndoLevels();
}

// The last record of a history when it is an undo record (not a whole copy).
CUndo* LastRecord(SElem::UndoList& history)
{
    if (history.empty() || !history.back() || !history.back()->IsUndo())
        return nullptr;
    return static_cast<CUndo*>(history.back().get());
}

// Notes what the element's next step in `history` (its undo or its redo list) trades at the
// level: an entry whose element trades takes its record out and waits for the trades (true); a
// group that trades is noted by its serial.
bool NoteTrade(SDoc::Trades& trades, std::unique_ptr<SElem>& item, SElem::UndoList& history, int32_t level,
               bool undo)
{
    // A stand-in that carries the trade of the level is stamped with it over an older history.
    if (undo && item->m_deleted != 0 && (history.empty() || !history.back() || history.back()->m_undoLevel != level))
        if (auto* place = dynamic_cast<CGroupPlace*>(item.get()); place && place->m_tradeLevel == level) {
            trades.entries.emplace_back(&item, place->TakeTrade());
            return true;
        }
    // A small record is never a trade, and names a group only in a group's history.
    if (!history.empty() && history.back().IsSmall() && (history.back().Level() != level || !item->IsPicture()))
        return false;
    CUndo* record = LastRecord(history);
    if (!record || record->m_undoLevel != level)
        return false;
    if (record->m_kind == CUndo::Exchange) {
        trades.entries.emplace_back(&item, std::move(history.back()));
        history.pop_back();
        return true;
    }
    if (record->m_kind == CUndo::Presence && record->m_spare != 0 && item->IsPicture())
        if (auto* group = dynamic_cast<EPicture*>(item.get()))
            trades.groups.emplace_back(record->m_spare, group);
    return false;
}

// Takes every element the test picks one step back or forth, selects what the step leaves
// on the page and returns the area the elements covered before and after. An element whose step
// is a trade with a group waits in `trades`.
template <typename Picks, typename Step>
IRect StepElements(SDoc& doc, SDoc::Trades& trades, bool undo, Picks picks, Step step)
{
    IRect area;
    for (auto& item : doc.elements) {
        SElem& element = *item;
        if (!picks(element))
            continue;
        area = UnionRects(area, element.GetBoundRect(true));
        if (NoteTrade(trades, item, undo ? element.m_undoList : element.m_redoList, doc.docUndoLevel, undo))
            continue;
        step(element);
        if (element.m_deleted) {
            element.Deselect();
        } else {
            element.Select(true);
            doc.AddSelectionKind(&element);
        }
        area = UnionRects(area, element.GetBoundRect(true));
    }
    return area;
}

// The elements stamped with the current level back in their earlier state; with `keepRedo`
// what they replace stays for redo. `stepped`, when given, is told each element the level took
// back (the one in each traded entry as the trade leaves it).
IRect TakeBackCurrentLevel(SDoc& doc, bool keepRedo, std::vector<const SElem*>* stepped = nullptr)
{
    SDoc::Trades trades;
    IRect area = StepElements(
        doc, trades, true, [&doc](const SElem& element) { return element.m_undoLevel == doc.docUndoLevel; },
        [keepRedo, stepped](SElem& element) {
            element.UndoStep(keepRedo);
            if (stepped)
                stepped->push_back(&element);
        });
    area = UnionRects(area, doc.MakeTrades(trades, true, keepRedo));
    if (stepped)
        for (const auto& traded : trades.entries)
            stepped->push_back(traded.first->get());
    return area;
}

} // namespace

bool SDoc::CanCloneBitmaps()
{
    return CurrentSettings().bitmapUndoEnabled &&
           plat::system::AvailableMemoryBytes() > BitmapCloneMemoryFloor;
}

void SDoc::OpenUndoLevel(uint32_t label)
{
    ++docUndoLevel;
    undoLabels.resize(static_cast<std::size_t>(docUndoLevel - 1));
    undoLabels.push_back(label);
}

void SDoc::RecordUndoEntry(SElem& element, UndoEntry entry, uint32_t label)
{
    entry.Stamp(docUndoLevel, static_cast<int32_t>(label));
    element.m_undoLevel = docUndoLevel;
    element.m_undoAction = static_cast<int32_t>(label);
    element.m_undoList.push_back(std::move(entry));
    NoteStamped(element);
    redoCount = 0;
    ++changeCount_;
}

void SDoc::NoteStamped(SElem& element)
{
    if (element.m_watcher == &stamped_)
        return;
    // An element that comes from another document leaves that one's index.
    if (element.m_watcher)
        element.m_watcher->ElementGone(&element);
    element.m_watcher = &stamped_;
    stamped_.members.Insert(&element);
}

void SDoc::ForgetStamped(SElem& element)
{
    if (element.m_watcher != &stamped_)
        return;
    stamped_.members.Erase(&element);
    element.m_watcher = nullptr;
}

void SDoc::ForgetAllStamped()
{
    stamped_.members.ForEach([](SElem* element) { element->m_watcher = nullptr; });
    stamped_.members.clear();
}

void SDoc::RebuildStampIndex()
{
    ForgetAllStamped();
    for (ElementList* list : {&elements, &stashList})
        for (auto& element : *list)
            if (element->m_undoLevel != 0 || !element->m_undoList.empty() || !element->m_redoList.empty())
                NoteStamped(*element);
    stampedComplete_ = true;
}

void SDoc::SaveUndoState(SElem* element, bool deleteIt, uint32_t label, bool newLevel)
{
    if (!element)
        return;
    if (element->IsBitmap() && !CanCloneBitmaps()) {
        // With bitmap undo switched off the user gave up bringing a deleted bitmap back.
        // With bitmap undo on but memory short, a bitmap is never deleted without a copy:
        // it stays on the page.
        if (deleteIt && !CurrentSettings().bitmapUndoEnabled && !element->m_deleted) {
            MarkDeleted(*element);
            RecomputeSelectionKinds(elements);
        }
        return;
    }
    // A filled image placeholder holds a picture as large as a bitmap: with bitmap undo
    // switched off it is not copied either, and a deletion cannot be taken back.
    if (IsFilledImagePlaceholder(*element) && !CurrentSettings().bitmapUndoEnabled) {
        if (deleteIt && !element->m_deleted) {
            MarkDeleted(*element);
            RecomputeSelectionKinds(elements);
        }
        return;
    }
    if (element->m_deleted)
        return;
    // Already recorded in this level (an element that arrived in it, say): that record brings
    // back its state before the level, and the level takes back one record of each element. A
    // second would be the one taken back, leaving the first, and the element as the level made
    // it.
    if (!newLevel && CarriesRecordOfLevel(*element, docUndoLevel)) {
        if (deleteIt) {
            MarkDeleted(*element);
            SelectionKindsChanged();
        }
        return;
    }

    std::unique_ptr<SElem> clone = element->Clone();
    if (!clone)
        return;
    if (newLevel)
        OpenUndoLevel(label);
    RecordUndoEntry(*element, std::move(clone), label);
    DropRedoStates();
    if (deleteIt)
        MarkDeleted(*element);
    if (newLevel)
        TrimUndoLevels();
    if (deleteIt)
        SelectionKindsChanged();
}

void SDoc::SaveUndoPresence(SElem& element, bool deleteIt, uint32_t label, bool newLevel)
{
    if (element.m_deleted)
        return;
    // Recorded once a level, as SaveUndoState does.
    if (newLevel || !CarriesRecordOfLevel(element, docUndoLevel)) {
        if (newLevel)
            OpenUndoLevel(label);
        RecordUndoEntry(element, UndoEntry::Presence(0), label);
        DropRedoStates();
        if (newLevel)
            TrimUndoLevels();
    }
    if (deleteIt) {
        MarkDeleted(element);
        SelectionKindsChanged();
    }
}

void SDoc::SaveUndoReversal(EPath& path, uint32_t label, bool newLevel)
{
    if (!path.ReversesExactly()) {
        SaveUndoState(&path, false, label, newLevel);
        return;
    }
    if (path.m_deleted)
        return;
    // Recorded once a level, as SaveUndoState does.
    if (!newLevel && CarriesRecordOfLevel(path, docUndoLevel))
        return;
    if (newLevel)
        OpenUndoLevel(label);
    RecordUndoEntry(path, UndoEntry::Reversal(), label);
    DropRedoStates();
    if (newLevel)
        TrimUndoLevels();
}

template <typename Walk, typename CountKinds>
void SDoc::SnapshotSelection(Walk walk, CountKinds countKinds, bool deleteIt, uint32_t label, bool newLevel)
{
    const std::vector<uint32_t> savedLabels = undoLabels;
    if (newLevel)
        OpenUndoLevel(label);

    bool recorded = false;
    bool deletedSome = false;
    // An element that goes stays in the list, only marked deleted, and nothing changes it while
    // it is away: a record of its presence brings it back, without a copy of it.
    auto record = [&](SElem& element, bool goes) {
        UndoEntry entry = goes ? UndoEntry::Presence(0) : UndoEntry(element.Clone());
        if (!entry)
            return false;
        RecordUndoEntry(element, std::move(entry), label);
        recorded = true;
        return true;
    };
    auto remove = [&](SElem& element) {
        MarkDeleted(element);
        deletedSome = true;
    };

    walk([&](SElem& element) {
        if (element.m_deleted || !element.IsSelected())
            return;
        StampForSnapshot(element, deleteIt, element.IsBitmap() && CanCloneBitmaps(), record, remove,
                         [this](SElem& stamped) { return stamped.IsSelectedIn(this); });
    });
    FinishSelectionSnapshot(*this, savedLabels, newLevel, deleteIt, recorded, deletedSome, countKinds);
}

void SDoc::SaveUndoSelection(bool deleteIt, uint32_t label, bool newLevel)
{
    SnapshotSelection(
        [this](auto visit) { ForEachElementAhead(elements, [&visit](auto& item) { visit(*item); }); },
        [this] { RecomputeSelectionKinds(elements); }, deleteIt, label, newLevel);
}

void SDoc::SaveUndoSelectionOf(const std::vector<SElem*>& picked, bool deleteIt, uint32_t label,
                               bool newLevel)
{
    SnapshotSelection(
        [&picked](auto visit) {
            for (SElem* element : picked)
                visit(*element);
        },
        [] {}, deleteIt, label, newLevel);
    // No element but those picked is selected and live: the kinds of the selection are theirs.
    selectionKinds = 0;
    for (SElem* element : picked)
        AddSelectionKind(element);
}

void SDoc::SaveUndoSelectionBut(uint32_t label, bool (*later)(SElem& element))
{
    SnapshotSelectionWith(label, later, nullptr);
}

void SDoc::SaveUndoSelectionKept(uint32_t label, bool (*unchanged)(SElem& element))
{
    SnapshotSelectionWith(label, nullptr, unchanged);
}

void SDoc::SnapshotSelectionWith(uint32_t label, bool (*later)(SElem& element), bool (*unchanged)(SElem& element))
{
    const std::vector<uint32_t> savedLabels = undoLabels;
    OpenUndoLevel(label);
    bool recorded = false;
    auto record = [&](SElem& element, bool) {
        UndoEntry entry = unchanged && unchanged(element) ? UndoEntry::Presence(0) : UndoEntry(element.Clone());
        if (!entry)
            return false;
        RecordUndoEntry(element, std::move(entry), label);
        recorded = true;
        return true;
    };
    ForEachElementAhead(elements, [&](auto& item) {
        SElem& element = *item;
        if (element.m_deleted || !element.IsSelected())
            return;
        if (later && later(element)) {
            // Recorded by the command.
            recorded = true;
            return;
        }
        StampForSnapshot(element, false, element.IsBitmap() && CanCloneBitmaps(), record, MarkDeleted,
                         [](SElem&) { return false; });
    });
    FinishSelectionSnapshot(*this, savedLabels, true, false, recorded, false,
                            [this] { RecomputeSelectionKinds(elements); });
}

void SDoc::SaveUndoAll(bool deleteIt, uint32_t label, bool newLevel)
{
    const std::vector<uint32_t> savedLabels = undoLabels;
    if (newLevel)
        OpenUndoLevel(label);

    bool recorded = false;
    auto record = [&](SElem& element, bool) {
        std::unique_ptr<SElem> clone = element.Clone();
        if (!clone)
            return false;
        RecordUndoEntry(element, std::move(clone), label);
        element.m_redoList.clear();
        recorded = true;
        return true;
    };
    for (auto& item : elements) {
        SElem& element = *item;
        if (element.m_deleted)
            continue;
        StampForSnapshot(element, deleteIt, element.IsBitmap() && CanCloneBitmaps(), record, MarkDeleted,
                         [](SElem&) { return true; });
    }

    if (!recorded && newLevel) {
        CloseEmptyLevel(*this, savedLabels);
    } else {
        TrimUndoLevels();
    }
    if (deleteIt)
        RecomputeSelectionKinds(elements);
}

template <typename MakeEntry>
void SDoc::SaveUndoPlaceholders(bool deleteIt, uint32_t label, bool newLevel, MakeEntry makeEntry)
{
    const std::vector<uint32_t> savedLabels = undoLabels;
    if (newLevel)
        OpenUndoLevel(label);

    bool recorded = false;
    bool deletedSome = false;
    auto remove = [&](SElem& element) {
        MarkDeleted(element);
        deletedSome = true;
    };

    for (auto& item : elements) {
        SElem& element = *item;
        if (element.m_deleted || !element.IsSelected())
            continue;
        const bool isTemplate = element.IsTemplate();
        if (isTemplate && !deleteIt)
            continue;
        if (element.IsBitmap() && !CurrentSettings().bitmapUndoEnabled) {
            if (deleteIt)
                remove(element);
            continue;
        }
        RecordUndoEntry(element, makeEntry(element), label);
        recorded = true;
        if (deleteIt && (isTemplate || element.IsSelectedIn(this)))
            remove(element);
    }
    FinishSelectionSnapshot(*this, savedLabels, newLevel, deleteIt, recorded, deletedSome,
                            [this] { RecomputeSelectionKinds(elements); });
}

void SDoc::SaveUndoScale(double factorX, double factorY, bool deleteIt, uint32_t label, bool newLevel)
{
    SaveUndoPlaceholders(deleteIt, label, newLevel, [factorX, factorY](SElem& element) {
        auto entry = std::make_unique<CUndo>();
        entry->m_kind = CUndo::Resize;
        entry->m_factorX = factorX;
        entry->m_factorY = factorY;
        entry->m_previousBounds = element.GetBoundRect(false);
        return entry;
    });
}

void SDoc::SaveUndoOperation(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, bool deleteIt,
                             uint32_t label, bool newLevel)
{
    SaveUndoPlaceholders(deleteIt, label, newLevel, [=](SElem&) {
        auto entry = std::make_unique<CUndo>();
        entry->m_kind = CUndo::Move;
        entry->m_from = {fromX, fromY};
        entry->m_to = {toX, toY};
        return entry;
    });
}

namespace {
// The visual spacing tool.
constexpr int32_t SpacingToolId = 32;
} // namespace

void SDoc::Undo(ViewMapping* view, plat::gdi::DC* dc)
{
    if (docUndoLevel < 1)
        return;
    ++changeCount_;
    HideTracker(view);
    // The level may take back the very text being typed: the caret goes, and so do the lines
    // left without text.
    if (DocumentHost::Get().CurrentTool() == tool::Text) {
        HideTextCaret(view, dc);
        DeleteEmptyTextLines();
    }
    // The spacing tool holds on to the line it spaces, the shadow tool to the element its shadow
    // goes in front of (an undone arrival is freed by the next change): the selection tool takes
    // over.
    if (DocumentHost::Get().CurrentTool() == SpacingToolId || DocumentHost::Get().CurrentTool() == tool::Shadow)
        DocumentHost::Get().SetCurrentTool(tool::Selection);
    ClearSelection(view);

    redoStatesHeld_ = true;
    const IRect area = TakeBackCurrentLevel(*this, true);
    --docUndoLevel;
    ++redoCount;

    if (DocumentHost::Get().CurrentTool() == tool::Selection)
        RefreshSelection(view);
    InvalidateArea(view, area);
}

void SDoc::Redo(ViewMapping* view, plat::gdi::DC*)
{
    if (redoCount < 1)
        return;
    ++changeCount_;
    ++docUndoLevel;
    HideTracker(view);
    ClearSelection(view);

    Trades trades;
    IRect area = StepElements(
        *this, trades, false,
        [this](const SElem& element) {
            return !element.m_redoList.empty() && element.m_redoList.back() &&
                   element.m_redoList.back().Level() == docUndoLevel;
        },
        [](SElem& element) { element.RedoStep(); });
    area = UnionRects(area, MakeTrades(trades, false, true));
    --redoCount;

    RefreshSelection(view);
    InvalidateArea(view, area);
}

void SDoc::RevertLastLevel(ViewMapping* view)
{
    if (docUndoLevel < 1)
        return;
    ++changeCount_;
    HideTracker(view);
    ClearSelection(view);

    // What arrived in the level (and the stand-ins a trade took back) is left with no state
    // that could bring it back: it leaves the list, as an undone arrival does when its redo
    // states go.
    std::vector<const SElem*> stepped;
    const IRect area = TakeBackCurrentLevel(*this, false, &stepped);
    DropDeletedBeyondRecall(stepped);
    if (!undoLabels.empty())
        undoLabels.pop_back();
    --docUndoLevel;

    RefreshSelection(view);
    InvalidateArea(view, area);
}

void SDoc::RevertLevelsAbove(int32_t level)
{
    if (docUndoLevel <= level)
        return;
    ++changeCount_;
    for (; docUndoLevel > level; --docUndoLevel)
        TakeBackCurrentLevel(*this, false);
}

void SDoc::ClearUndoHistory()
{
    referencePoints.clear();
    currentReferencePoint = -1;

    // The elements set aside for the cutting panel lose their history too: their stamps
    // would otherwise match the numbers of levels opened after they come back.
    for (ElementList* list : {&elements, &stashList}) {
        for (auto& element : *list) {
            element->m_undoList.clear();
            element->m_redoList.clear();
            element->m_undoLevel = 0;
        }
    }
    redoCount = 0;
    docUndoLevel = 0;
    undoLabels.clear();
    ForgetAllStamped();
    stampedComplete_ = true;

    for (Position it = elements.begin(); it != elements.end();)
        it = (*it)->m_deleted ? DeleteElement(it->get()) : std::next(it);
    std::erase_if(stashList, [](const std::unique_ptr<SElem>& element) { return element->m_deleted != 0; });
}

void SDoc::DropOldestLevel()
{
    // Only stamped elements change; the index is copied because deleting an element takes it
    // out of the index.
    const std::vector<SElem*> stamped = stamped_.members.Members();
    // Freed after the walk, in one pass over each list: freeing one may free others the walk has
    // still to visit (the members of a group), and looking each up in the list would cost the
    // list's length for each.
    std::unordered_set<SElem*> forgotten;
    for (SElem* item : stamped) {
        SElem& element = *item;
        if (element.m_undoLevel == 0) {
            if (element.m_undoList.empty() && element.m_redoList.empty())
                ForgetStamped(element);
            continue;
        }
        if (element.m_undoLevel == 1 && element.m_deleted) {
            // Deleted at the level being forgotten: nothing can bring it back any more.
            forgotten.insert(&element);
            continue;
        }
        if (element.m_undoList.empty())
            element.m_undoLevel = 0;
        for (auto clone = element.m_undoList.begin(); clone != element.m_undoList.end();) {
            if (clone->Level() == 1) {
                clone = element.m_undoList.erase(clone);
                element.m_undoLevel = 0;
            } else {
                clone->Stamp(clone->Level() - 1, clone->Action());
                element.m_undoLevel = clone->Level();
                ++clone;
            }
        }
        for (auto clone = element.m_redoList.begin(); clone != element.m_redoList.end();) {
            if (clone->Level() == 1) {
                clone = element.m_redoList.erase(clone);
            } else {
                clone->Stamp(clone->Level() - 1, clone->Action());
                ++clone;
            }
        }
        // A stand-in's carried trade is the newest state of its entry.
        if (element.m_deleted != 0)
            if (auto* place = dynamic_cast<CGroupPlace*>(&element); place && place->m_tradeLevel > 1)
                element.m_undoLevel = --place->m_tradeLevel;
        if (element.m_undoLevel == 0 && element.m_undoList.empty() && element.m_redoList.empty())
            ForgetStamped(element);
    }
    if (forgotten.empty())
        return;
    for (ElementList* list : {&elements, &stashList}) {
        const bool onPage = list == &elements;
        for (auto it = list->begin(); it != list->end();) {
            if (forgotten.count(it->get()) == 0) {
                ++it;
                continue;
            }
            if (onPage) {
                (*it)->m_undoList.clear();
                (*it)->m_redoList.clear();
            }
            it = list->erase(it);
            SetModified(true);
        }
    }
}

void SDoc::TrimUndoLevels()
{
    // A negative preference keeps no level, as 0 does.
    const int32_t limit = std::max(CurrentSettings().undoLevels, 0);
    if (docUndoLevel <= limit && limit != 0)
        return;
    while (docUndoLevel > limit) {
        // Elements set aside for the cutting panel are renumbered with the others, so that
        // their stamps still name the right levels when they come back.
        if (!stampedComplete_)
            RebuildStampIndex();
        DropOldestLevel();
        --docUndoLevel;
        if (!undoLabels.empty())
            undoLabels.erase(undoLabels.begin());
    }
}

namespace {

// A deleted element that no undo state and no redo state can bring back: nothing will show it
// again.
bool BeyondRecall(const SElem& element)
{
    if (!element.m_deleted || !element.m_undoList.empty() || !element.m_redoList.empty())
        return false;
    const auto* place = dynamic_cast<const CGroupPlace*>(&element);
    return !place || place->m_tradeLevel == 0;
}

} // namespace

void SDoc::DropRedoStates()
{
    if (!redoStatesHeld_)
        return;
    redoStatesHeld_ = false;
    // A deleted element that only its redo states could bring back (an arrival taken back, the
    // stand-ins of a group or of a break taken back) leaves the list with them, so that cycles of
    // undo and change do not leave entries behind for every later walk. Only those: an element a
    // command has just deleted without a record yet has no redo state to drop.
    for (ElementList* list : {&elements, &stashList}) {
        for (auto it = list->begin(); it != list->end();) {
            SElem& element = **it;
            if (element.m_redoList.empty()) {
                ++it;
                continue;
            }
            element.m_redoList.clear();
            it = BeyondRecall(element) ? list->erase(it) : std::next(it);
        }
    }
}

void SDoc::DropDeletedBeyondRecall(const std::vector<const SElem*>& among)
{
    if (among.empty())
        return;
    const std::unordered_set<const SElem*> named(among.begin(), among.end());
    for (ElementList* list : {&elements, &stashList})
        for (auto it = list->begin(); it != list->end();)
            it = named.count(it->get()) != 0 && BeyondRecall(**it) ? list->erase(it) : std::next(it);
}

std::string SDoc::GetUndoMenuText() const
{
    if (docUndoLevel < 1 || static_cast<std::size_t>(docUndoLevel) > undoLabels.size())
        return {};
    return plat::ui::LoadString(static_cast<int>(undoLabels[docUndoLevel - 1]));
}

std::string SDoc::GetRedoMenuText() const
{
    const std::string base = plat::ui::LoadString(static_cast<int>(IDS_REDO));
    if (redoCount < 1 || static_cast<std::size_t>(redoCount) > undoLabels.size())
        return base;
    const std::string label =
        plat::ui::LoadString(static_cast<int>(undoLabels[undoLabels.size() - redoCount]));
    // "&Annule   Couper\tCtrl+Z" becomes "&Rétablir   Couper\tCtrl+R": the words after the
    // label's first space, between the redo item's name and its accelerator.
    const std::size_t space = label.find(' ');
    const std::string words = space == std::string::npos ? label : label.substr(space);
    constexpr std::size_t acceleratorLength = 7; // "\tCtrl+R", "\tCtrl+Z"
    return DropLastCharacters(base, acceleratorLength) + DropLastCharacters(words, acceleratorLength) +
           "\tCtrl+R";
}
