#pragma once
// The document as a long command found it, for the command's cancel. Every command records
// an element for undo before it changes it; what the restore point keeps besides costs little
// whatever the page holds: the order of the page's elements, each one's selection, deletion,
// undo stamp and number of undo states, the document's undo levels, their texts and its
// modified flag. While it lasts no undo level is dropped for the preference's limit, and the
// redo states wait aside, so that nothing the command does loses any of them.
//
// Restore takes back every undo state the command recorded, without redo (the levels it opened
// as undo takes them, so that what went into a group or came out of one trades places with its
// stand-in again), removes what the command added and puts the elements back in their order, selection and undo levels: the
// page, its selection and its undo and redo lists are as they were. Keep (also the end of
// the restore point without either) leaves the command's work and gives the undo limit and
// the redo states their effect: the oldest levels beyond the limit go, and the redo states
// stay only when the command recorded nothing.
//
// A command that changes an element without an undo record, or takes one out of the list,
// tells the restore point in force first (KeepAsItWas, HoldRemoved, of its base HeldElements):
// Restore then copies the element back as it was, or puts the one taken out back in its place,
// itself.
//
// A command that searches the page before it changes anything (and often finds nothing to
// change) may have what the restore point keeps of each element taken at its first change
// instead: it then tells the restore point in force before that change (BeforeFirstChange, of
// HeldElements), and until then a cancel has nothing to put back.

#include "document/HeldElements.h"
#include "elements/SElemFwd.h"
#include "elements/UndoEntry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class SDoc;
class ViewMapping;

class DocumentRestorePoint : public HeldElements {
public:
    // When what is kept of the page's elements is taken.
    enum class Taken { Now, AtFirstChange };

    explicit DocumentRestorePoint(SDoc& doc, Taken taken = Taken::Now);
    ~DocumentRestorePoint() override;
    DocumentRestorePoint(const DocumentRestorePoint&) = delete;
    DocumentRestorePoint& operator=(const DocumentRestorePoint&) = delete;

    // The document back as it was; the view (may be null) repaints the page.
    void Restore(ViewMapping* view);
    void Keep();

private:
    struct Kept {
        SElem* element;
        std::size_t undoStates;
        int32_t undoLevel;
        int32_t undoAction;
        int32_t selected;
        int32_t deleted;
    };
    // What is kept of each element of the page, and its redo states set aside.
    void TakeElements();
    void TakeBeforeChange() override;
    // The redo states set aside go back to the elements still on the page.
    void GiveRedoBack();
    void End();

    SDoc& doc_;
    std::vector<Kept> kept_;
    std::vector<std::pair<SElem*, UndoList>> redo_;
    int32_t undoLevel_ = 0;
    int32_t redoCount_ = 0;
    std::vector<uint32_t> undoLabels_;
    bool modified_ = false;
    int32_t selectionKinds_ = 0;
    int32_t undoLimit_ = 0;
    bool ended_ = false;
    bool elementsTaken_ = false;
};
