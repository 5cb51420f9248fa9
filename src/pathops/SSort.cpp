#include "pathops/SSort.h"

#include "document/BoundsIndex.h"
#include "elements/CommandProgress.h"
#include "elements/ElementWalk.h"
#include "elements/SElem.h"
#include "geometry/Rects.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace {

// Equal rectangles count as inside, so that of two identical shapes the later goes under the
// earlier one. Both rectangles are normalised.
bool LiesInside(const IRect& inner, const IRect& outer)
{
    return IsRectInsideRect(inner.left, inner.top, inner.right, inner.bottom, outer.left, outer.top, outer.right,
                            outer.bottom);
}

} // namespace

// The tree is a row of nodes (right links) at each level, each node with the row of the
// elements found inside it (its left link). An element walks down from the top row: in each
// row it stops at the first node whose bounds hold it or lie in its own; it goes into the
// first, takes the place of the second (which goes under it with the rest of the row), and
// ends the row when there is none. Walking every row node by node compared every pair of a page
// of side-by-side letters; the placement finds that first node through an index of the bounds,
// each entry labelled with the row it stands in and keyed by its place there.
class SSort::Placement {
public:
    Placement(Node& root, const std::vector<IRect>& sample) : root_(root), index_(sample) {}

    void Insert(SElem* element, const IRect& bounds)
    {
        const int mine = static_cast<int>(entries_.size());
        entries_.push_back({element, bounds, nullptr, -1, 0});
        if (!root_.element) {
            Place(root_, mine, NewRow(&root_), ++lastKey_);
            return;
        }
        index_.Find(bounds, candidates_);
        // The first entry of each row that holds the element or lies in it, found in one pass
        // (the candidates come by increasing key, the order of each row): a walk down many
        // levels of nesting looks each level up.
        ++stamp_;
        for (const int id : candidates_) {
            const int entry = idOwner_[static_cast<std::size_t>(id)];
            const Entry& candidate = entries_[static_cast<std::size_t>(entry)];
            Row& in = rows_[static_cast<std::size_t>(candidate.row)];
            if (in.stamp == stamp_)
                continue;
            if (LiesInside(bounds, candidate.bounds)) {
                in = {in.head, in.tail, stamp_, entry, true};
            } else if (LiesInside(candidate.bounds, bounds)) {
                in = {in.head, in.tail, stamp_, entry, false};
            }
        }
        int row = RowOf(&root_);
        for (;;) {
            const Row& here = rows_[static_cast<std::size_t>(row)];
            Entry* first = here.stamp == stamp_ ? &entries_[static_cast<std::size_t>(here.first)] : nullptr;
            const bool holds = first && here.holds;
            if (!first) {
                Node* tail = rows_[static_cast<std::size_t>(row)].tail;
                tail->right = std::make_unique<Node>();
                Place(*tail->right, mine, row, ++lastKey_);
                rows_[static_cast<std::size_t>(row)].tail = tail->right.get();
                return;
            }
            Node* node = first->node;
            if (holds) {
                if (!node->left) {
                    node->left = std::make_unique<Node>();
                    Place(*node->left, mine, NewRow(node->left.get()), ++lastKey_);
                    return;
                }
                row = RowOf(node->left.get());
                continue;
            }
            Replace(*node, mine, row);
            return;
        }
    }

private:
    struct Entry {
        SElem* element;
        IRect bounds;
        Node* node;
        int row;
        int64_t key;
    };
    struct Row {
        Node* head;
        Node* tail;
        // Set by the search of one element: its first entry in the row, and whether that one
        // holds the element (else it lies in the element).
        uint64_t stamp = 0;
        int first = -1;
        bool holds = false;
    };

    int NewRow(Node* head)
    {
        rows_.push_back({head, head, 0, -1, false});
        return static_cast<int>(rows_.size()) - 1;
    }
    int RowOf(Node* head) const { return entries_[static_cast<std::size_t>(head->entry)].row; }

    void Place(Node& node, int entry, int row, int64_t key)
    {
        Entry& e = entries_[static_cast<std::size_t>(entry)];
        node.element = e.element;
        node.entry = entry;
        e.node = &node;
        e.row = row;
        e.key = key;
        const int id = index_.Add(e.bounds, key);
        if (idOwner_.size() <= static_cast<std::size_t>(id))
            idOwner_.resize(static_cast<std::size_t>(id) + 1);
        idOwner_[static_cast<std::size_t>(id)] = entry;
    }

    // The new element takes the place of `node`; what stood there, with the rest of the row,
    // goes under it. The shorter part of the row is the one labelled anew.
    void Replace(Node& node, int entry, int row)
    {
        const int former = node.entry;
        auto moved = std::make_unique<Node>();
        moved->left = std::move(node.left);
        moved->right = std::move(node.right);
        moved->element = node.element;
        moved->entry = former;
        entries_[static_cast<std::size_t>(former)].node = moved.get();
        Node* under = moved.get();
        node.left = std::move(moved);
        const int64_t key = entries_[static_cast<std::size_t>(former)].key;

        Row& whole = rows_[static_cast<std::size_t>(row)];
        Node* oldTail = &node == whole.tail ? under : whole.tail;
        // Walk both parts at once: the one that ends first is the shorter.
        Node* before = whole.head;
        Node* after = under;
        while (before != &node && after->right) {
            before = before->right.get();
            after = after->right.get();
        }
        if (before == &node) {
            // The part up to the node is the shorter: it becomes a new row, and the old row
            // label goes on with the part that moved under.
            const int front = NewRow(whole.head);
            Row& moving = rows_[static_cast<std::size_t>(row)];
            for (Node* n = moving.head; n != &node; n = n->right.get())
                entries_[static_cast<std::size_t>(n->entry)].row = front;
            rows_[static_cast<std::size_t>(front)].tail = &node;
            moving.head = under;
            moving.tail = oldTail;
            Place(node, entry, front, key);
        } else {
            const int back = NewRow(under);
            for (Node* n = under; n; n = n->right.get())
                entries_[static_cast<std::size_t>(n->entry)].row = back;
            rows_[static_cast<std::size_t>(back)].tail = oldTail;
            rows_[static_cast<std::size_t>(row)].tail = &node;
            Place(node, entry, row, key);
        }
    }

    Node& root_;
    BoundsIndex index_;
    std::vector<Entry> entries_;
    std::vector<Row> rows_;
    std::vector<int> idOwner_; // the entry of each index id
    std::vector<int> candidates_;
    int64_t lastKey_ = 0;
    uint64_t stamp_ = 0;
};

SSort::~SSort() = default;

void SSort::BeforeRecolour(SElem&) {}

void SSort::Sort(ElementList& list, plat::gdi::Color outerColour)
{
    if (list.empty())
        return;
    Node root;
    std::vector<SElem*> deleted;
    std::vector<SElem*> live;
    std::vector<IRect> bounds;
    // The list's entries: the new order is written into them in place, without following the
    // list again or making new entries.
    std::vector<std::unique_ptr<SElem>*> entries;
    entries.reserve(list.size());
    ForEachElementAhead(list, [&](auto& item) {
        entries.push_back(&item);
        if (item->m_deleted) {
            deleted.push_back(item.get());
        } else {
            const IRect r = item->GetBoundRect(false);
            live.push_back(item.get());
            bounds.push_back(NormalizedRect(r.left, r.top, r.right, r.bottom));
        }
    });
    {
        Placement placement(root, bounds);
        for (std::size_t i = 0; i < live.size(); ++i) {
            // A cancelled command leaves the list as it was.
            if (CommandProgress::Step(static_cast<int64_t>(i), static_cast<int64_t>(live.size())))
                return;
            placement.Insert(live[i], bounds[i]);
        }
    }
    // The list keeps its elements while they are recoloured: the document may record them.
    Recolour(root, outerColour);
    std::vector<SElem*> order;
    order.reserve(entries.size());
    Collect(root, order);
    order.insert(order.end(), deleted.begin(), deleted.end());
    if (list.size() != entries.size()) {
        // A record of the recolouring dropped the redo states of the page, and with them the
        // deleted elements only those could bring back: the order keeps the elements still listed.
        std::unordered_set<const SElem*> listed;
        entries.clear();
        for (auto& item : list) {
            entries.push_back(&item);
            listed.insert(item.get());
        }
        order.erase(std::remove_if(order.begin(), order.end(),
                                   [&listed](const SElem* element) { return listed.count(element) == 0; }),
                    order.end());
    }
    // Every element of the list is in `order` once; nothing here can throw.
    constexpr std::size_t Ahead = 8;
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (k + Ahead < entries.size())
            __builtin_prefetch(entries[k + Ahead], 1);
        entries[k]->release();
        entries[k]->reset(order[k]);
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

void SSort::Collect(const Node& start, std::vector<SElem*>& order) const
{
    for (const Node* node = &start; node; node = node->right.get()) {
        if (node->element)
            order.push_back(node->element);
        if (node->left)
            Collect(*node->left, order);
    }
}
