#pragma once
// A small record in an element's undo or redo list that describes a move, a resize or an
// arrival and can reverse or repeat it, in place of a full clone of the element. It is never
// placed on a page and never written to a file or a raw stream.
//
// An arrival (kind Presence) records whether the element was on the page before its level: an
// element added to the page leaves one that says "deleted", so that undo hides it again and
// keeps for redo a record of the same kind that holds the deletion undo found (an element that
// its own level also took away stays away when the level is redone). Nothing else of the
// element is kept: what a level records of an element is taken back by one record, and an
// element that arrived has no earlier state. A deletion leaves one that says "there" (a deleted
// element stays in the page's list unchanged until its level is forgotten). A reversal records
// that a path now runs the other way, for a path that the same turn brings back exactly (see
// EPath::ReversesExactly): undo and redo turn it again.

#include "elements/SElem.h"

class CUndo : public SElem {
public:
    enum Kind : int32_t { Move = 0, Resize = 1, Presence = 2, Reversal = 3 };

    CUndo();
    ~CUndo() override;

    bool IsUndo() override;
    // A record of an element's arrival in the current level: before it, the element was not there.
    static std::unique_ptr<CUndo> Arrival();
    // A record of an element's deletion in the current level: before it, the element was there.
    static std::unique_ptr<CUndo> Departure();
    // A record of a path's reversal in the current level.
    static std::unique_ptr<CUndo> Turn();

    // A new record with the same points, factors, kind, deletion and spare word (previous bounds
    // empty).
    std::unique_ptr<SElem> Clone() override;

    // Reverses the recorded change on the element; with keepRedo the reverse step goes to the
    // element's redo list.
    void UndoApply(SElem& element, bool keepRedo);
    // Repeats the recorded change; with keepUndo the reverse step goes to the undo list.
    void RedoApply(SElem& element, bool keepUndo);

    IPoint m_from;          // move: where the element was moved from
    IPoint m_to;            // move: where it was moved to
    IRect m_previousBounds; // resize: the bounds without pen before the change
    double m_factorX = 1.0; // resize: the factors the change applied
    double m_factorY = 1.0;
    int32_t m_wasDeleted = 0; // presence: the element's deletion flag before the change
    int32_t m_kind = Move;
    int32_t m_spare = 0;

private:
    void Apply(SElem& element, bool keepReverse, SElem::ElemList& reverseList);
};
