// The fill order of elements: containers before what they enclose, same-coloured islands
// taking the colour around them, deleted elements last; and the document command on it.

#include "document/DocCommandStrings.h"
#include "pathops/SSort.h"
#include "geometry/Rects.h"
#include "pathops/SelectionFixtures.h"
#include "support/PlainColours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// One element of a page, in the order in which it is handed to the sort.
struct Shape {
    const char* name;
    IRect box; // left, bottom, right, top
    plat::gdi::Color fill;
    bool deleted;
};

// Names are single letters, so the expected order can be written as one string such as "oix".
struct SortCase {
    const char* title;
    std::vector<Shape> shapes;
    std::string order;                             // names after the sort
    std::map<std::string, plat::gdi::Color> fills; // fills after the sort (the others unchanged)
};

// Elements are looked up by address, which works because the sort must hand back the same objects
// in a new order. An unknown element makes at() throw.
std::string NamesInOrder(const SSort::ElementList& list, const std::map<const SElem*, std::string>& names)
{
    std::string out;
    for (const auto& element : list)
        out += names.at(element.get());
    return out;
}

TEST(FillSort, OrdersAndRecoloursByNesting)
{
    // In the second case x stands beside i when o arrives. Since o encloses i, it takes i's place
    // and the rest of the row moves down with i, so x follows i although it lies outside o.
    const SortCase cases[] = {
        {"identical bounds: the later goes inside the earlier",
         {{"a", {0, 0, 100, 100}, Red, false}, {"b", {0, 0, 100, 100}, Blue, false}},
         "ab",
         {}},
        {"a container placed last comes first, with what stood beside its inner element",
         {{"i", {20, 20, 30, 30}, Red, false},
          {"x", {2000, 0, 2100, 100}, Red, false},
          {"o", {0, 0, 100, 100}, Blue, false}},
         "oix",
         {}},
        {"a white letter in a white panel takes the page colour",
         {{"p", {0, 0, 1000, 1000}, White, false}, {"l", {100, 100, 200, 200}, White, false}},
         "pl",
         {{"l", Blue}}},
        {"only the first inner element is compared with its container",
         {{"p", {0, 0, 1000, 1000}, White, false},
          {"f", {100, 100, 200, 200}, White, false},
          {"s", {300, 100, 400, 200}, White, false}},
         "pfs",
         {{"f", Blue}, {"s", White}}},
        {"an island two levels down takes its container's colour",
         {{"p", {0, 0, 1000, 1000}, Red, false},
          {"m", {100, 100, 900, 900}, Blue, false},
          {"n", {200, 200, 800, 800}, Blue, false}},
         "pmn",
         {{"n", Red}}},
        {"deleted elements go last in their order, elements apart keep theirs",
         {{"d", {0, 0, 100, 100}, Red, true},
          {"a", {500, 0, 600, 100}, Red, false},
          {"e", {0, 0, 5000, 5000}, Red, true},
          {"b", {700, 0, 800, 100}, Red, false}},
         "abde",
         {}},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.title);
        SSort::ElementList list;
        std::map<const SElem*, std::string> names;
        std::map<std::string, EPath*> byName;
        for (const Shape& shape : c.shapes) {
            auto path = MakeRect(shape.box.left, shape.box.top, shape.box.right, shape.box.bottom);
            path->SetBrushColor(shape.fill, 0);
            path->m_deleted = shape.deleted ? 1 : 0;
            // The raw pointers are recorded before the move into the list empties path; the list
            // keeps the elements alive for the checks below.
            names[path.get()] = shape.name;
            byName[shape.name] = path.get();
            list.push_back(std::move(path));
        }
        // Blue is the colour around the outermost elements, so a white letter in a white outermost
        // panel turns blue.
        SSort().Sort(list, Blue);
        EXPECT_EQ(NamesInOrder(list, names), c.order);
        for (const Shape& shape : c.shapes) {
            const auto changed = c.fills.find(shape.name);
            EXPECT_EQ(byName[shape.name]->GetBrushColor(),
                      changed == c.fills.end() ? shape.fill : changed->second)
                << shape.name;
        }
    }
}

// The fill sort as first written, which walks each row of the tree node by node: the answer the
// indexed placement must give on any page.
class ReferenceSort {
public:
    // Builds the tree from the elements in list order, recolours it, then reads it back into the
    // list. All insertions come first, because a container placed late can still change who
    // encloses whom.
    void Sort(SSort::ElementList& list, plat::gdi::Color outerColour)
    {
        Node root;
        std::list<SElem*> deleted;
        for (auto& item : list) {
            // Deleted elements stay out of the tree, so they neither enclose others nor take or
            // give a colour.
            if (item->m_deleted)
                deleted.push_back(item.get());
            else
                Insert(root, item.get());
        }
        Recolour(root, outerColour);
        std::list<SElem*> order;
        Collect(root, order);
        order.splice(order.end(), deleted);
        // Ownership is parked here while the list is rebuilt. The order holds raw pointers, so the
        // elements must outlive the clear(), which then destroys only emptied pointers.
        std::map<SElem*, std::unique_ptr<SElem>> owned;
        for (auto& item : list) {
            SElem* element = item.get();
            owned.emplace(element, std::move(item));
        }
        list.clear();
        for (SElem* element : order)
            list.push_back(std::move(owned[element]));
    }

private:
    // left leads to the row of elements inside this one, right to the next element in the same
    // row. A null element marks a free slot: the root before the first insertion, or a node the
    // insertion has just made.
    struct Node {
        std::unique_ptr<Node> left, right;
        SElem* element = nullptr;
    };
    // Compares bounding rectangles, not outlines, so a shape counts as inside another once its
    // bounds are.
    static bool Inside(SElem& inner, SElem& outer)
    {
        const IRect a = inner.GetBoundRect(false);
        const IRect b = outer.GetBoundRect(false);
        return IsRectInsideRect(a.left, a.top, a.right, a.bottom, b.left, b.top, b.right, b.bottom);
    }
    // Walks down from the root until the element finds a free slot or takes over the place of one
    // that it encloses.
    static void Insert(Node& start, SElem* element)
    {
        Node* node = &start;
        for (;;) {
            if (!node->element) {
                node->element = element;
                return;
            }
            // Asked before the opposite question, so where both would hold, as for equal bounds,
            // the newcomer goes inside the element already there.
            if (Inside(*element, *node->element)) {
                if (!node->left)
                    node->left = std::make_unique<Node>();
                node = node->left.get();
            } else if (Inside(*node->element, *element)) {
                // The newcomer encloses this element and takes over its node. The old element goes
                // one level down with its contents and with the rest of its row, whose members are
                // not compared with the newcomer. The node's right is then empty.
                auto moved = std::make_unique<Node>();
                moved->left = std::move(node->left);
                moved->right = std::move(node->right);
                moved->element = node->element;
                node->left = std::move(moved);
                node->element = element;
                return;
            } else {
                // Neither encloses the other, so the search goes on along the row.
                if (!node->right)
                    node->right = std::make_unique<Node>();
                node = node->right.get();
            }
        }
    }
    // Here colour is what surrounds the row being walked. Loops along the row and recurses into
    // contents, so the call depth follows the nesting and not the row length.
    static void Recolour(Node& start, plat::gdi::Color colour)
    {
        for (Node* node = &start; node; node = node->right.get()) {
            if (node->left && node->element && node->left->element) {
                // Read after this element may itself have been recoloured by the level above, so
                // its contents are compared with the new fill.
                const plat::gdi::Color own = node->element->GetBrushColor();
                // Only the first element of the inner row is compared; the others keep their fill
                // even when it equals the container's.
                SElem& first = *node->left->element;
                if (first.GetBrushColor() == own)
                    first.SetBrushColor(colour, 0);
                // One level down, this element's own fill becomes the surrounding colour. With red
                // around blue around blue, the innermost turns red.
                Recolour(*node->left, own);
            }
        }
    }
    // Each element comes before its contents, and these before the next element in the row, so a
    // container is listed ahead of what it encloses.
    static void Collect(const Node& start, std::list<SElem*>& order)
    {
        for (const Node* node = &start; node; node = node->right.get()) {
            if (node->element)
                order.push_back(node->element);
            if (node->left)
                Collect(*node->left, order);
        }
    }
};

// Pages of rectangles drawn on a coarse grid, so that rectangles hold one another, share
// edges and repeat: the order and the fills after the sort are those of the first form.
TEST(FillSort, IndexedPlacementAgreesWithTheWalkOfEveryRow)
{
    const plat::gdi::Color colours[] = {White, Blue, Red};
    // A fixed seed gives the same pages on each run, so a page number from a failure can be looked
    // at again.
    std::mt19937 random(97);
    for (int page = 0; page < 400; ++page) {
        SCOPED_TRACE(page);
        // The first 300 pages hold 1 to 40 elements, the last 100 up to 400.
        const int count = 1 + static_cast<int>(random() % (page < 300 ? 40 : 400));
        // Between 2 and 13 grid positions per axis. With 2, the coordinates are just 0 and 100, so
        // many bounds coincide.
        const int span = 2 + static_cast<int>(random() % 12);
        SSort::ElementList fast, slow;
        for (int i = 0; i < count; ++i) {
            // Both coordinates may be equal, so rectangles without width or height occur as well.
            int32_t x0 = static_cast<int32_t>(random() % span) * 100, x1 = static_cast<int32_t>(random() % span) * 100;
            int32_t y0 = static_cast<int32_t>(random() % span) * 100, y1 = static_cast<int32_t>(random() % span) * 100;
            auto path = MakeRect(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
            path->SetBrushColor(colours[random() % 3], 0);
            path->m_deleted = random() % 10 == 0 ? 1 : 0;
            path->m_tag = i;
            // Cloned before the move below, so both lists hold equal elements but separate
            // objects: recolouring in one sort cannot leak into the other.
            slow.push_back(path->Clone());
            // The tag is set on the clone explicitly, as the comparison relies on both copies
            // carrying the same number.
            slow.back()->m_tag = i;
            fast.push_back(std::move(path));
        }
        SSort().Sort(fast, Blue);
        ReferenceSort().Sort(slow, Blue);
        // Tag and fill together check order and recolouring in one comparison.
        std::vector<std::pair<int32_t, plat::gdi::Color>> got, expected;
        for (const auto& element : fast)
            got.emplace_back(element->m_tag, element->GetBrushColor());
        for (const auto& element : slow)
            expected.emplace_back(element->m_tag, element->GetBrushColor());
        ASSERT_EQ(got, expected);
    }
}

// Two thousand nested squares in a shuffled order, with rows of side-by-side squares inside
// some of them: a deep tree, walked down level by level.
TEST(FillSort, DeepNestingAgreesWithTheWalkOfEveryRow)
{
    const plat::gdi::Color colours[] = {White, Blue, Red};
    std::vector<IRect> boxes;
    // Each square is 10 units further in on all sides. The last, k = 1999, spans 19990 to 80010,
    // so none is turned inside out.
    for (int32_t k = 0; k < 2000; ++k)
        boxes.push_back({k * 10, k * 10, 100000 - k * 10, 100000 - k * 10});
    // Twenty columns side by side, each of ten rectangles that share the edge at 40900 and shrink
    // by 10 from the other side. The column at x 0 fits only in the outermost square, while the
    // one at 19000 lies within every square up to k = 1900, so rows appear at many depths.
    for (int32_t k = 0; k < 200; ++k)
        boxes.push_back({(k % 20) * 1000, 40000 + (k / 20) * 10, (k % 20) * 1000 + 900, 40900});
    std::mt19937 random(33096);
    // Shuffled so that containers often arrive after their contents, which exercises the take-over
    // of a node and not just the plain descent.
    std::shuffle(boxes.begin(), boxes.end(), random);
    SSort::ElementList fast, slow;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        auto path = MakeRect(boxes[i].left, boxes[i].top, boxes[i].right, boxes[i].bottom);
        path->SetBrushColor(colours[random() % 3], 0);
        slow.push_back(path->Clone());
        slow.back()->m_tag = static_cast<int32_t>(i);
        path->m_tag = static_cast<int32_t>(i);
        fast.push_back(std::move(path));
    }
    SSort().Sort(fast, Blue);
    ReferenceSort().Sort(slow, Blue);
    std::vector<std::pair<int32_t, plat::gdi::Color>> got, expected;
    for (const auto& element : fast)
        got.emplace_back(element->m_tag, element->GetBrushColor());
    for (const auto& element : slow)
        expected.emplace_back(element->m_tag, element->GetBrushColor());
    EXPECT_EQ(got, expected);
}

class FillSortCommand : public SelectionTest {};

TEST_F(FillSortCommand, RecolouringIsOneUndoLevel)
{
    // The page colour is what the outermost row is surrounded by, so it is the fill the letter
    // should receive.
    doc.pageColour = Blue;
    EPath* panel = Add(MakeRect(0, 0, 10000, 10000));
    EPath* letter = Add(MakeRect(1000, 1000, 2000, 2000));
    EPath* inner = Add(MakeRect(1200, 1200, 1800, 1800));
    for (EPath* path : {panel, letter, inner})
        path->SetBrushColor(White, 0);
    doc.SortElements(&view);
    // The letter matches the white panel and turns blue. The inner square is then compared with
    // blue, differs, and stays white.
    ASSERT_EQ(letter->GetBrushColor(), Blue);
    ASSERT_EQ(inner->GetBrushColor(), White) << "compared with the letter as it was recoloured";
    EXPECT_EQ(doc.docUndoLevel, 1);
    EXPECT_EQ(doc.undoLabels.back(), IDS_UNDO_COLOUR);
    EXPECT_TRUE(doc.IsModified());

    doc.Undo(&view, nullptr);
    // Undoing the one level must restore the old fill, not just lower the count.
    EXPECT_EQ(letter->GetBrushColor(), White);
}

// Red in white is no match, so the sort changes no fill and must leave no empty undo level behind.
TEST_F(FillSortCommand, NothingRecolouredRecordsNothing)
{
    EPath* panel = Add(MakeRect(0, 0, 10000, 10000));
    EPath* letter = Add(MakeRect(1000, 1000, 2000, 2000));
    panel->SetBrushColor(White, 0);
    letter->SetBrushColor(Red, 0);
    doc.SortElements(&view);
    EXPECT_EQ(doc.docUndoLevel, 0);
    EXPECT_EQ(letter->GetBrushColor(), Red);
}

} // namespace
