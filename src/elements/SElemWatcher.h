#pragma once
// What a holder of element pointers is told when an element goes, without the element class:
// a header that keeps such pointers includes this one, not SElem.h.

class SElem;

// Told when an element it watches is destroyed: the document's index of the elements that
// carry undo states forgets them so.
class SElemWatcher {
public:
    virtual void ElementGone(SElem* element) = 0;

protected:
    ~SElemWatcher() = default;
};
