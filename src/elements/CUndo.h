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
// EPath::ReversesExactly): undo and redo turn it again. A closure records that a path was closed
// ("Fermer chemin"): undo opens it again, taking off the line back to its first point when the
// closing added one (`m_spare` 1), and redo closes it as the command did.
//
// An exchange (kind Exchange) sits in the history of one entry of the page's list: taking it back
// or doing it again trades the element in that entry with child `m_slot` of the group whose
// presence record carries the serial `m_spare`. The document makes the trade (it holds the list);
// the entry keeps its history whatever element it holds, and the element that goes into the group
// goes without one. A group takes its members so: each member's entry holds a stand-in
// (CGroupPlace) while the member is in the group.

#include "elements/SElem.h"

#include <cstddef>

class EPath;

class CUndo : public SElem {
public:
    enum Kind : int32_t { Move = 0, Resize = 1, Presence = 2, Reversal = 3, Exchange = 4, Closure = 5 };

    CUndo();
    ~CUndo() override;

    // Records come from blocks of records kept by the program (see CUndo.cpp): a command that
    // stamps a hundred thousand elements takes as many from them at a few instructions each,
    // where the memory a page freed is taken again.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;

    bool IsUndo() override;
    // A record of an element's arrival in the current level: before it, the element was not there.
    static std::unique_ptr<CUndo> Arrival();
    // A record of an element's deletion in the current level: before it, the element was there.
    static std::unique_ptr<CUndo> Departure();
    // A record of a path's reversal in the current level.
    static std::unique_ptr<CUndo> Turn();
    // Closes the path as "Fermer chemin" does and gives the small record of the closing.
    static UndoEntry Close(EPath& path);
    // A record of the trade of a list entry's element with child `slot` of the group `serial`.
    static std::unique_ptr<CUndo> Trade(int32_t serial, int32_t slot);
    // A number no other group of the process has been given, for the presence record of a group
    // that trades elements with the page (never 0).
    static int32_t NewGroupSerial();
    // Whether this is a record of `kind` stamped with `level`.
    bool Is(Kind kind, int32_t level) const { return m_kind == kind && m_undoLevel == level; }

    // A new record with the same points, factors, kind, deletion, spare word and slot (previous
    // bounds empty).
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
    int32_t m_spare = 0;      // presence: the serial of a group that trades; exchange: the group;
                              // closure: 1 when the closing added a line
    int32_t m_slot = 0;       // exchange: the child's index in the group

private:
    void Apply(SElem& element, bool keepReverse, SElem::UndoList& reverseList);
};

// What stands in a group member's entry of the page's list while the member is in the group: an
// element that is always deleted, with the member's bounds, so that every walk of the list passes
// it as it passed the deleted member. It draws, stores and copies as nothing but itself.
class CGroupPlace : public SElem {
public:
    explicit CGroupPlace(const IRect& bounds);
    ~CGroupPlace() override;
    // From blocks kept by the program, as the undo records are.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;
    std::unique_ptr<SElem> Clone() override;

    // The fill rectangles of the member's leaves (in tree order) as they were outside the group,
    // which sets them to its own bounds; while the member is out again, those of the group. The
    // first leaf's is kept here, the others' in the list.
    IRect m_fillRect;
    std::vector<IRect> m_moreFillRects;
    int32_t m_fillRectCount = -1; // -1 until the member's are kept
    // The member's mask and fill-rectangle flags, which a group's members lose as they leave it.
    int32_t m_whiteMask = 0;
    int32_t m_useGradientRect = 0;

    // The trade that took the member into the group `m_tradeSerial` at child `m_tradeSlot`,
    // carried by the stand-in itself in place of a record in the entry's history ("Grouper"
    // leaves one per member): the level it belongs to, 0 when the stand-in carries none. While
    // it carries one, the stand-in is stamped with that level and its history's newest state is
    // older. The step that takes the level back makes the record from it (TakeTrade).
    int32_t m_tradeLevel = 0;
    int32_t m_tradeSerial = 0;
    int32_t m_tradeSlot = 0;
    // The record of the carried trade, stamped with its level and the stand-in's undo text; the
    // stand-in carries none after.
    std::unique_ptr<CUndo> TakeTrade();
};
