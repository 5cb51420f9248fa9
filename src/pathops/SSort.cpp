#include "pathops/SSort.h"

#include "elements/SElem.h"
#include "geometry/Rects.h"

#include <unordered_map>

namespace {

// Equal rectangles count as inside, so that of two identical shapes the later goes under the
// earlier one.
bool LiesInside(SElem& inner, SElem& outer)
{
    const IRect a = inner.GetBoundRect(false);
    const IRect b = outer.GetBoundRect(false);
    const IRect na = NormalizedRect(a.left, a.top, a.right, a.bottom);
    const IRect nb = NormalizedRect(b.left, b.top, b.right, b.bottom);
    return IsRectInsideRect(na.left, na.top, na.right, na.bottom, nb.left, nb.top, nb.right, nb.bottom);
}

} // namespace

SSort::~SSort() = default;

void SSort::BeforeRecolour(SElem&) {}

void SSort::Sort(ElementList& list, plat::gdi::Color outerColour)
{
    if (list.empty())
        return;
    Node root;
    std::list<SElem*> deleted;
    for (auto& item : list) {
        if (item->m_deleted)
            deleted.push_back(item.get());
        else
            Insert(root, item.get());
    }
    // The list keeps its elements while they are recoloured: the document may record them.
    Recolour(root, outerColour);
    std::list<SElem*> order;
    Collect(root, order);
    order.splice(order.end(), deleted);
    std::unordered_map<SElem*, std::unique_ptr<SElem>> owned;
    for (auto& item : list) {
        SElem* element = item.get();
        owned.emplace(element, std::move(item));
    }
    list.clear();
    for (SElem* element : order)
        list.push_back(std::move(owned[element]));
}

void SSort::Insert(Node& start, SElem* element)
{
    // Walks down instead of recursing: a long row of side-by-side elements is a long chain of
    // right nodes.
    Node* node = &start;
    for (;;) {
        if (!node->element) {
            node->element = element;
            return;
        }
        if (LiesInside(*element, *node->element)) {
            if (!node->left)
                node->left = std::make_unique<Node>();
            node = node->left.get();
        } else if (LiesInside(*node->element, *element)) {
            // The new element takes this place; what stood here, with the elements beside it,
            // goes under it.
            auto moved = std::make_unique<Node>();
            moved->left = std::move(node->left);
            moved->right = std::move(node->right);
            moved->element = node->element;
            node->left = std::move(moved);
            node->element = element;
            return;
        } else {
            if (!node->right)
                node->right = std::make_unique<Node>();
            node = node->right.get();
        }
    }
}

void SSort::Recolour(Node& start, plat::gdi::Color colour)
{
    for (Node* node = &start; node; node = node->right.get()) {
        if (node->left && node->element && node->left->element) {
            const plat::gdi::Color own = node->element->GetBrushColor();
            SElem& first = *node->left->element;
            if (first.GetBrushColor() == own) {
                BeforeRecolour(first);
                first.SetBrushColor(colour, 0);
            }
            Recolour(*node->left, own);
        }
    }
}

void SSort::Collect(const Node& start, std::list<SElem*>& order) const
{
    for (const Node* node = &start; node; node = node->right.get()) {
        if (node->element)
            order.push_back(node->element);
        if (node->left)
            Collect(*node->left, order);
    }
}
