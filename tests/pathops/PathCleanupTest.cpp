// The path clean-up and conversion commands: duplicates, smaller paths, wide pens turned into
// double lines, nested paths taking their container's colour, and clipping masks.

#include "PathOpsSupport.h"

#include "geometry/Rects.h"
#include "pathops/SelectionFixtures.h"
#include "platform/ui/ScriptedResponder.h"
#include "support/PlainColours.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using pathopstest::Polyline;
using pathopstest::Square;

namespace {

// Runs the document's path clean-up commands on small drawings and checks which elements stay
// live. Each test adds paths, sets selection and colours, calls a command on doc and compares the
// outcome by LiveElements or m_deleted. A deleted path is only flagged and keeps its place in the
// list, so the test's pointers still serve after the command and after Undo. List order matters,
// because several commands take the first matching path as their reference.
class PathCleanup : public SelectionTest {
protected:
    EPath* AddSquare(int32_t left, int32_t bottom, int32_t side, bool selected = false)
    {
        // The arguments are one corner and a side length, so (1000, 1000, 4000) spans 1000 to 5000
        // both ways.
        EPath* path = Add(Square(left, bottom, left + side, bottom + side));
        path->Select(selected);
        // Called for unselected squares too, so the selected flag alone tells the two sorts apart.
        doc.AddSelectionKind(path);
        return path;
    }
    plat::ui::ScriptedResponder responder;
};

} // namespace

TEST_F(PathCleanup, RemovedDuplicatesComeBackWithOneUndo)
{
    EPath* first = AddSquare(0, 0, 10000);
    EPath* second = AddSquare(0, 0, 10000);
    EPath* third = AddSquare(0, 0, 10000);
    EXPECT_EQ(doc.DeleteIdenticalPaths(doc.elements, false), 2);
    // The text is compared letter for letter, spelling and spacing included, and it must be the
    // only message shown.
    EXPECT_EQ(responder.Texts(), std::vector<std::string>{"Nombre de chemin en double trouver= 2"});
    EXPECT_EQ(LiveElements(doc), std::vector<SElem*>{first});

    // One Undo must restore both copies, each at its old place in the list.
    doc.Undo(&view, nullptr);
    EXPECT_EQ(LiveElements(doc), (std::vector<SElem*>{first, second, third}));
}

TEST_F(PathCleanup, SmallerPathsGoAndAllComeBackWithUndo)
{
    // This line is 10000 wide but has no height, and the square of side 1000 still removes it, so
    // width alone does not decide.
    EPath* open = Add(Polyline({{30000, 0}, {40000, 0}}, 0));
    EPath* smallSelected = AddSquare(20000, 0, 1000, true);
    EPath* reference = AddSquare(0, 0, 10000, true);
    // 9999 is just under the reference side of 10000 and the next square equals it: only strictly
    // smaller paths go.
    EPath* smaller = AddSquare(50000, 0, 9999);
    EPath* same = AddSquare(70000, 0, 10000);
    EPath* larger = AddSquare(90000, 0, 20000);
    // The first selected path decides: here the small one, which removes only the open path.
    doc.DeleteSmallerPaths();
    EXPECT_TRUE(open->m_deleted);
    EXPECT_FALSE(smaller->m_deleted);

    doc.Undo(&view, nullptr);
    EXPECT_FALSE(open->m_deleted);
    // Undo selects what it brought back.
    doc.DeselectAllElements();
    // The restored open path stands earlier in the list, so if it were still selected it would be
    // the one that decides.
    reference->Select(true);
    doc.DeleteSmallerPaths();
    EXPECT_EQ(LiveElements(doc), (std::vector<SElem*>{reference, same, larger}));

    doc.Undo(&view, nullptr);
    EXPECT_EQ(LiveElements(doc), (std::vector<SElem*>{open, smallSelected, reference, smaller, same, larger}))
        << "every deleted path is in the undo level";
}

TEST_F(PathCleanup, WidePensBecomeDoubleLines)
{
    // 40 is the widest pen left alone and 41 the narrowest one converted.
    for (int32_t width : {40, 41, 400}) {
        SCOPED_TRACE(width);
        // Each width starts from an empty list, since the checks below expect this round's path to
        // be the only live element.
        SDoc::FreeList(doc.elements);
        EPath* path = Add(Polyline({{0, 0}, {20000, 0}, {20000, 20000}}, 0));
        path->SetPenWidth(width, 0);
        path->Select(true);
        doc.ConvertPenToDoubleLine(&view);
        if (width <= 40) {
            EXPECT_EQ(LiveElements(doc), std::vector<SElem*>{path});
            EXPECT_EQ(path->GetPenWidth(), width);
            continue;
        }
        EXPECT_TRUE(path->m_deleted);
        EXPECT_TRUE(view.contourList.empty());
        const std::vector<EPath*> lines = pathopstest::LivePaths(doc);
        ASSERT_FALSE(lines.empty());
        // The conversion may give more than one outline, so their bounds are merged before the
        // band is measured.
        IRect band = lines.front()->GetBoundRect(false);
        for (EPath* line : lines) {
            EXPECT_EQ(line->GetPenWidth(), 1);
            EXPECT_EQ(line->m_closed, 1);
            band = UnionRects(band, line->GetBoundRect(false));
        }
        // The band the pen covered: half the width on both sides of the line.
        EXPECT_NEAR(band.top, -width / 2, 3);
        // The path runs right along y = 0 and then up at x = 20000, so for 400 the outer sides are
        // -200 and 20200. For 41 the integer halves give -20 and 20020, within the tolerance of 3.
        EXPECT_NEAR(band.right, 20000 + width / 2, 3);

        doc.Undo(&view, nullptr);
        EXPECT_EQ(LiveElements(doc), std::vector<SElem*>{path});
        EXPECT_EQ(path->GetPenWidth(), width) << "undo gives the wide pen back";
    }
}

TEST_F(PathCleanup, AStraightLineOfTwoPointsBecomesTheBandItsPenCovers)
{
    EPath* path = Add(Polyline({{0, 0}, {20000, 0}}, 0));
    path->SetPenWidth(400, 0);
    path->Select(true);
    doc.ConvertPenToDoubleLine(&view);
    EXPECT_TRUE(path->m_deleted);
    const std::vector<EPath*> lines = pathopstest::LivePaths(doc);
    // Unlike the bent path above, a single segment must give exactly one outline.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front()->m_closed, 1);
    const IRect band = lines.front()->GetBoundRect(false);
    EXPECT_NEAR(band.left, 0, 3);
    // The ends are cut flush: the band stops at 0 and 20000 and does not reach half a pen width
    // further.
    EXPECT_NEAR(band.right, 20000, 3);
    // Taking the smaller and the larger value keeps the check independent of which side is called
    // top.
    EXPECT_NEAR(std::min(band.top, band.bottom), -200, 3);
    EXPECT_NEAR(std::max(band.top, band.bottom), 200, 3);
}

TEST_F(PathCleanup, NestedPathTakesItsFirstContainersFillAsPen)
{
    const struct {
        const char* name;
        std::vector<uint32_t> containerFills; // list order; each smaller than the one before
        bool recoloured;
    } cases[] = {
        {"red in red", {Red}, true},
        {"red in blue", {Blue}, false},
        {"first container blue, smaller red one", {Blue, Red}, false},
        {"first container red, smaller blue one", {Red, Blue}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SDoc::FreeList(doc.elements);
        int32_t margin = 0;
        std::vector<EPath*> containers;
        for (uint32_t fill : c.containerFills) {
            EPath* container = AddSquare(margin, margin, 20000 - 2 * margin, true);
            container->SetBrushColor(fill, 0);
            containers.push_back(container);
            // The next container shrinks by 2000 on each side: the first spans 0 to 20000, the
            // second 2000 to 18000.
            margin += 2000;
        }
        EPath* circle = Add(pathopstest::Circle(10000, 10000, 2000, false));
        circle->Select(true);
        circle->SetBrushColor(Red, 0);
        // A pen colour that no container has, and a dashed style, make both a change and its
        // absence visible.
        circle->SetPenColor(0x00FF00, 0);
        circle->SetPenStyle(plat::gdi::pen::Dash, 0);
        doc.ColorNestedPaths();
        if (c.recoloured) {
            // Two containers play different parts: the first must share the circle's fill for
            // anything to happen, while the smallest gives the colour. With red then blue, the red
            // one allows the change and the pen turns blue.
            EXPECT_EQ(circle->GetPenColor(), containers.back()->GetBrushColor()) << "the smallest container";
            EXPECT_EQ(circle->GetPenStyle(), 0u);
        } else {
            EXPECT_EQ(circle->GetPenColor(), 0x00FF00u);
        }
    }
}

TEST_F(PathCleanup, EqualDistancePointsWithoutSelectedPathChangeNothing)
{
    EPath* unselected = AddSquare(0, 0, 10000);
    doc.ConvertToEqualDistancePoints(2500.0, 1, 0.0);
    EXPECT_EQ(LiveElements(doc), std::vector<SElem*>{unselected});
}

TEST_F(PathCleanup, ClippingMaskIsFoundInDeletedGroupsToo)
{
    EXPECT_FALSE(doc.HasClippingMask());
    AddSquare(0, 0, 4000, true);
    AddSquare(1000, 1000, 4000, true);
    doc.CreateClippingMask(&view);
    ASSERT_TRUE(doc.HasClippingMask());
    // The flag is set directly on every element, so no live mask is left, yet the answer stays
    // true.
    for (auto& element : doc.elements)
        element->m_deleted = 1;
    EXPECT_TRUE(doc.HasClippingMask());
}
