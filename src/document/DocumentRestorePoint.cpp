#include "document/DocumentRestorePoint.h"

#include "document/SDoc.h"
#include "elements/DocumentHost.h"
#include "elements/ElementWalk.h"
#include "elements/SElem.h"
#include "elements/ViewMapping.h"
#include "settings/ModelSettings.h"

#include <limits>

DocumentRestorePoint::DocumentRestorePoint(SDoc& doc, Taken taken)
    : doc_(doc), undoLevel_(doc.docUndoLevel), redoCount_(doc.redoCount), undoLabels_(doc.undoLabels),
      modified_(doc.IsModified()), selectionKinds_(doc.selectionKinds), undoLimit_(CurrentSettings().undoLevels)
{
    if (taken == Taken::Now)
        TakeElements();
    EditSettings().undoLevels = std::numeric_limits<int32_t>::max();
}

void DocumentRestorePoint::TakeElements()
{
    elementsTaken_ = true;
    kept_.reserve(doc_.elements.size());
    ForEachElementAhead(doc_.elements, [this](auto& owned) {
        SElem& element = *owned;
        kept_.push_back({&element, element.m_undoList.size(), element.m_undoLevel, element.m_undoAction,
                         element.m_selected, element.m_deleted});
        if (!element.m_redoList.empty())
            redo_.emplace_back(&element, std::move(element.m_redoList));
    });
}

void DocumentRestorePoint::TakeBeforeChange()
{
    if (!elementsTaken_ && !ended_)
        TakeElements();
}

DocumentRestorePoint::~DocumentRestorePoint()
{
    Keep();
}

void DocumentRestorePoint::End()
{
    ended_ = true;
    EditSettings().undoLevels = undoLimit_;
    Leave();
}

void DocumentRestorePoint::GiveRedoBack()
{
    if (redo_.empty())
        return;
    // The drawing may wait in the stash, while the cutting panel shows its preview.
    std::unordered_map<SElem*, SElem::UndoList*> onPage;
    for (SDoc::ElementList* list : {&doc_.elements, &doc_.stashList})
        for (auto& owned : *list)
            onPage.emplace(owned.get(), &owned->m_redoList);
    for (auto& [element, states] : redo_)
        if (const auto found = onPage.find(element); found != onPage.end())
            *found->second = std::move(states);
    redo_.clear();
    doc_.RedoStatesGivenBack();
}

void DocumentRestorePoint::Keep()
{
    if (ended_)
        return;
    End();
    // A command that recorded an undo state dropped every redo state, as any change does.
    if (doc_.redoCount == redoCount_ && doc_.docUndoLevel == undoLevel_) {
        GiveRedoBack();
    } else {
        // What only the dropped states could bring back goes with them, as the change's own drop
        // of the redo states would have taken it.
        std::vector<const SElem*> dropped;
        dropped.reserve(redo_.size());
        for (const auto& [element, states] : redo_)
            dropped.push_back(element);
        redo_.clear();
        doc_.DropDeletedBeyondRecall(dropped);
    }
    asItWas_.clear();
    removed_.clear();
    doc_.TrimUndoLevels();
}

void DocumentRestorePoint::Restore(ViewMapping* view)
{
    if (ended_)
        return;
    End();
    // Nothing changed yet: the command was cancelled while it searched.
    if (!elementsTaken_)
        return;
    doc_.HideTracker(view);
    // The levels the command opened go back as undo takes them, level by level: an element that
    // went into a group or came out of one trades places with its stand-in again, and only then
    // is each element where its count of undo states can finish the work.
    for (auto& [element, owned] : removed_)
        doc_.elements.push_back(std::move(owned));
    removed_.clear();
    doc_.RevertLevelsAbove(undoLevel_);
    std::unordered_map<SElem*, std::unique_ptr<SElem>> onPage;
    onPage.reserve(doc_.elements.size());
    for (auto& owned : doc_.elements)
        onPage.emplace(owned.get(), std::move(owned));
    doc_.elements.clear();
    for (const Kept& kept : kept_) {
        const auto found = onPage.find(kept.element);
        if (found == onPage.end())
            continue;
        SElem& element = *found->second;
        while (element.m_undoList.size() > kept.undoStates)
            element.UndoStep(false);
        if (const auto copy = asItWas_.find(&element); copy != asItWas_.end())
            element.CopyFrom(*copy->second);
        element.m_undoLevel = kept.undoLevel;
        element.m_undoAction = kept.undoAction;
        element.m_deleted = kept.deleted;
        if (element.m_selected != kept.selected)
            element.Select(kept.selected != 0);
        element.m_selected = kept.selected;
        doc_.elements.push_back(std::move(found->second));
        onPage.erase(found);
    }
    // What the command added goes; a tool may still hold it.
    if (!onPage.empty()) {
        DocumentHost::Get().ForgetDocument(&doc_);
        onPage.clear();
    }
    asItWas_.clear();
    GiveRedoBack();
    doc_.docUndoLevel = undoLevel_;
    doc_.redoCount = redoCount_;
    doc_.undoLabels = undoLabels_;
    doc_.selectionKinds = selectionKinds_;
    doc_.SetModified(modified_);
    if (view)
        view->InvalidateAll(true);
}
