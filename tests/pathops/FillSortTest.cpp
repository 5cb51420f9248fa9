// The fill order of elements: containers before what they enclose, same-coloured islands
// taking the colour around them, deleted elements last; and the document command on it.

#include "document/DocCommandStrings.h"
#include "pathops/SSort.h"
#include "pathops/SelectionFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

constexpr plat::gdi::Color White = 0xFFFFFF;
constexpr plat::gdi::Color Blue = 0xFF0000;
constexpr plat::gdi::Color Red = 0x0000FF;

struct Shape {
    const char* name;
    IRect box; // left, bottom, right, top
    plat::gdi::Color fill;
    bool deleted;
};

struct Case {
    const char* title;
    std::vector<Shape> shapes;
    std::string order;                             // names after the sort
    std::map<std::string, plat::gdi::Color> fills; // fills after the sort (the others unchanged)
};

std::string Names(const SSort::ElementList& list, const std::map<const SElem*, std::string>& names)
{
    std::string out;
    for (const auto& element : list)
        out += names.at(element.get());
    return out;
}

TEST(FillSort, OrdersAndRecoloursByNesting)
{
    const Case cases[] = {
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        SSort::ElementList list;
        std::map<const SElem*, std::string> names;
        std::map<std::string, EPath*> byName;
        for (const Shape& shape : c.shapes) {
            auto path = MakeRect(shape.box.left, shape.box.top, shape.box.right, shape.box.bottom);
            path->SetBrushColor(shape.fill, 0);
            path->m_deleted = shape.deleted ? 1 : 0;
            names[path.get()] = shape.name;
            byName[shape.name] = path.get();
            list.push_back(std::move(path));
        }
        SSort().Sort(list, Blue);
        EXPECT_EQ(Names(list, names), c.order);
        for (const Shape& shape : c.shapes) {
            const auto changed = c.fills.find(shape.name);
            EXPECT_EQ(byName[shape.name]->GetBrushColor(),
                      changed == c.fills.end() ? shape.fill : changed->second)
                << shape.name;
        }
    }
}

class FillSortCommand : public SelectionTest {};

TEST_F(FillSortCommand, RecolouringIsOneUndoLevel)
{
    doc.pageColour = Blue;
    EPath* panel = Add(MakeRect(0, 0, 10000, 10000));
    EPath* letter = Add(MakeRect(1000, 1000, 2000, 2000));
    EPath* inner = Add(MakeRect(1200, 1200, 1800, 1800));
    for (EPath* path : {panel, letter, inner})
        path->SetBrushColor(White, 0);
    doc.SortElements(&view);
    ASSERT_EQ(letter->GetBrushColor(), Blue);
    ASSERT_EQ(inner->GetBrushColor(), White) << "compared with the letter as it was recoloured";
    EXPECT_EQ(doc.docUndoLevel, 1);
    EXPECT_EQ(doc.undoLabels.back(), IDS_UNDO_COLOUR);
    EXPECT_TRUE(doc.IsModified());

    doc.Undo(&view, nullptr);
    EXPECT_EQ(letter->GetBrushColor(), White);
}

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
