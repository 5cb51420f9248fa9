#pragma once
// What the restore point in force (document/DocumentRestorePoint.h) holds for a command that
// changes the page without an undo record: a copy of each element as it was before its first
// change, and each element taken out of the list. The command tells it through the static
// members, which do nothing while no restore point is in force; the document's commands need
// no more of the restore point than this.

#include "elements/SElemFwd.h"

#include <memory>
#include <unordered_map>

class HeldElements {
public:
    HeldElements(const HeldElements&) = delete;
    HeldElements& operator=(const HeldElements&) = delete;

    // For the restore point in force, if there is one: a copy of the element as it is now,
    // taken at the first call; and the element about to leave the list, which it then holds
    // (true; without a restore point nothing is taken and the caller frees it).
    static void KeepAsItWas(SElem& element);
    static bool HoldRemoved(std::unique_ptr<SElem>& element);
    // For the restore point in force, if there is one: the command is about to change the page
    // for the first time (see DocumentRestorePoint::Taken::AtFirstChange); the two above say so
    // too.
    static void BeforeFirstChange();

protected:
    // Made, the restore point is the one in force (inside the one before, if any) until it
    // leaves.
    HeldElements();
    virtual ~HeldElements();
    // The restore point before it is in force again.
    void Leave();
    virtual void TakeBeforeChange() {}

    std::unordered_map<SElem*, std::unique_ptr<SElem>> asItWas_;
    std::unordered_map<SElem*, std::unique_ptr<SElem>> removed_;

private:
    HeldElements* outer_ = nullptr;
};
