#pragma once
// The element class named without its definition: for a header that passes elements around by
// pointer, reference or owning list, or keeps pointers to them, and uses none of their members.
// The class itself is in SElem.h.

#include <memory>
#include <vector>

class SElem;

// Elements the holder owns: clones, copies and elements on their way in (SElem::ElemList).
using ElemList = std::vector<std::unique_ptr<SElem>>;

// Told when an element it watches is destroyed: the document's index of the elements that
// carry undo states forgets them so.
class SElemWatcher {
public:
    virtual void ElementGone(SElem* element) = 0;

protected:
    ~SElemWatcher() = default;
};
