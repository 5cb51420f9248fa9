#pragma once
// Whether each element of a selection is an outer contour: its start point lies inside an even
// number of the other selected elements (SDoc::IsOuterContourInList), found for every element
// of a large selection through an index of the others' bounds instead of a walk of the whole
// page for each.

#include "elements/SElemFwd.h"

#include <list>
#include <memory>
#include <vector>

class BoundsIndex;

namespace pathops {

class OuterContours {
public:
    // The selected live elements of the list as they are now: the answers hold while the
    // selection and the shapes stay as they are.
    explicit OuterContours(std::list<std::unique_ptr<SElem>>& list);
    ~OuterContours();
    OuterContours(const OuterContours&) = delete;
    OuterContours& operator=(const OuterContours&) = delete;

    // SDoc::IsOuterContourInList(list, element, 0) != 0.
    bool IsOuter(SElem& element);

private:
    // Elements whose inside lies within their bounds, indexed by them; the others are asked
    // every time.
    std::vector<SElem*> bounded_;
    std::vector<SElem*> others_;
    std::unique_ptr<BoundsIndex> index_;
    std::vector<int> found_;
};

} // namespace pathops
