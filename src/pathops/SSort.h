#pragma once
// Fill order of drawing elements: every element comes before the elements that lie inside its
// bounds, so that a cutter or a printer lays the larger shapes first. An element nested in one
// of the same fill colour takes the colour of the level above, so that a same-coloured island
// reads as a hole in the shape around it.

#include "platform/gdi/GdiTypes.h"

#include <list>
#include <memory>
#include <vector>

class SElem;

class SSort {
public:
    using ElementList = std::list<std::unique_ptr<SElem>>;

    virtual ~SSort();

    // Reorders the list in place; deleted elements go after the others in their former order.
    // `outerColour` is the colour around the outermost elements (the page colour).
    void Sort(ElementList& list, plat::gdi::Color outerColour);

protected:
    // Called before an element's fill colour is changed, so that a caller can keep its former
    // state (the document records it for undo).
    virtual void BeforeRecolour(SElem& element);

private:
    struct Node {
        std::unique_ptr<Node> left;  // the first element found inside this one
        std::unique_ptr<Node> right; // the next element at the same level
        SElem* element = nullptr;
        int entry = -1; // the element's place in the sort's index
        // Frees a long row of right nodes without one nested call per node.
        ~Node()
        {
            while (right)
                right = std::move(right->right);
        }
    };

    class Placement;
    void Recolour(Node& node, plat::gdi::Color colour);
    void Collect(const Node& node, std::vector<SElem*>& order) const;
};
