// The weld: the driver that unites outer outlines and keeps what no outline covers of the
// holes, the weld command of the selection with its undo level, and the level-by-level weld
// of the view's contours.

#include "PathOpsSupport.h"
#include "document/KindProbe.h"

#include "document/DocumentFixtures.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "platform/ui/ScriptedResponder.h"
#include "support/PageRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using pathopstest::Area;
using pathopstest::Bounds;
using pathopstest::Circle;
using pathopstest::ExpectBoundsNear;
using pathopstest::Polyline;
using pathopstest::Square;

namespace {

// What one run of the driver gives: the two lists it fills and its return value, kept together so
// that a test can check the outlines and the answer of the same weld.
struct Welded {
    EPath::PathList outers;
    EPath::PathList holes;
    int32_t answer = 0;
};

// The lists come by value, so the driver works on named lists that belong to this call, and
// whatever it does to them stays out of the test. The braces `{}` stand for an empty list.
Welded WeldOf(EPath::PathList outerList, EPath::PathList holeList)
{
    Welded result;
    result.answer = EPath().WeldPathLists(nullptr, outerList, holeList, result.outers, result.holes);
    return result;
}

// The paths are moved in one at a time by the fold over push_back. An initializer list would not
// do, because it can only be copied from and a unique_ptr cannot be copied.
template <typename... Paths> EPath::PathList PathsOf(Paths... paths)
{
    EPath::PathList list;
    (list.push_back(std::move(paths)), ...);
    return list;
}

} // namespace

TEST(WeldDriver, OverlappingOutlinesBecomeOneClockwiseOutline)
{
    Welded w = WeldOf(PathsOf(Square(0, 0, 10000, 10000, 1), Square(5000, 5000, 15000, 15000, 1)), {});
    EXPECT_EQ(w.answer, 1);
    ASSERT_EQ(w.outers.size(), 1u);
    EXPECT_EQ(w.outers[0]->m_clockwise, 1);
    EXPECT_TRUE(w.holes.empty());

    // Here 4000 units lie between the squares (1000 to 5000), so nothing is united and both
    // outlines come back.
    Welded apart = WeldOf(PathsOf(Square(0, 0, 1000, 1000, 1), Square(5000, 0, 6000, 1000, 1)), {});
    ASSERT_EQ(apart.outers.size(), 2u);
    // With no outline at all the driver answers 0, where the weld of two squares above answered 1.
    EXPECT_EQ(WeldOf({}, {}).answer, 0);
}

TEST(WeldDriver, LetterOOverABarKeepsItsHole)
{
    // The bar overlaps the ring of the O under its counter: the counter stays whole.
    Welded below = WeldOf(PathsOf(Circle(0, 0, 5000, true), Square(-8000, -6000, 8000, -4000, 1)),
                        PathsOf(Circle(0, 0, 3000, false)));
    // The counter reaches down to -3000 and the bar up to -4000, so 1000 units of the ring stay
    // between them and the hole keeps its full box, give or take 60 units for the round outline.
    ASSERT_EQ(below.outers.size(), 1u);
    ASSERT_EQ(below.holes.size(), 1u);
    ExpectBoundsNear(Bounds(*below.holes[0]), {-3000, -3000, 3000, 3000}, 60);

    // A bar across the counter leaves two parts of it.
    Welded across = WeldOf(PathsOf(Circle(0, 0, 5000, true), Square(-8000, -500, 8000, 500, 1)),
                         PathsOf(Circle(0, 0, 3000, false)));
    ASSERT_EQ(across.outers.size(), 1u);
    ASSERT_EQ(across.holes.size(), 2u);
    // The bar takes -500..500 out of a counter that spans -3000..3000, which leaves two caps of
    // 3000 - 500 = 2500 units in height. The limit of 2600 allows a little for rounding, while an
    // uncut counter would measure 6000.
    for (const auto& hole : across.holes)
        EXPECT_LT(Bounds(*hole).bottom - Bounds(*hole).top, 2600);
}

TEST(WeldDriver, AHoleThatAnotherOutlineCoversIsGone)
{
    // The square reaches 9000 units from the centre and the counter 3000, so the square fills the
    // counter completely and the ring round it adds nothing to the outline.
    Welded w = WeldOf(PathsOf(Circle(0, 0, 5000, true), Square(-9000, -9000, 9000, 9000, 1)),
                    PathsOf(Circle(0, 0, 3000, false)));
    ASSERT_EQ(w.outers.size(), 1u);
    ExpectBoundsNear(Bounds(*w.outers[0]), {-9000, -9000, 9000, 9000});
    EXPECT_TRUE(w.holes.empty());

    // An O inside the counter of a bigger O keeps both counters.
    Welded nested = WeldOf(PathsOf(Circle(0, 0, 9000, true), Circle(0, 0, 5000, true)),
                         PathsOf(Circle(0, 0, 7000, false), Circle(0, 0, 3000, false)));
    // Taking outers as +1 and holes as -1, the sums from the outside in are 1 at radius 8000, 0 at
    // 6000, 1 at 4000 and 0 at the centre. The two places with 0 are the two counters.
    EXPECT_EQ(nested.holes.size(), 2u);
}

// With a single outer outline there is nothing to unite, and the holes are not matched against it:
// the second one, of radius 10 at x = 100000, lies far outside the circle and still comes back.
TEST(WeldDriver, OneOuterOutlinePassesThroughWithItsHoles)
{
    Welded w =
        WeldOf(PathsOf(Circle(0, 0, 5000, true)), PathsOf(Circle(0, 0, 3000, false), Circle(100000, 0, 10, false)));
    EXPECT_EQ(w.answer, 1);
    EXPECT_EQ(w.outers.size(), 1u);
    EXPECT_EQ(w.holes.size(), 2u);
}

TEST(UnionList, UnitesWhatOverlaps)
{
    EPath::PathList input =
        PathsOf(Square(0, 0, 1000, 1000, 1), Square(500, 500, 1500, 1500, 1), Square(5000, 5000, 6000, 6000, 1));
    EPath::PathList result;
    EXPECT_EQ(EPath().UnionPathList(nullptr, input, result), 1);
    EXPECT_EQ(result.size(), 2u);
    // The union takes the paths out of the caller's list, so a caller that still needs the inputs
    // must copy them beforehand.
    EXPECT_TRUE(input.empty());
}

// Runs the weld on a real document and view. The weld marks the elements it takes with m_deleted
// and leaves them in the document, so the tests can still read their pointers afterwards and count
// results through LivePaths.
class WeldCommand : public DocumentTest {
protected:
    // Puts a selected path on the page and returns a pointer to it. The document owns the path
    // from then on, so the pointer is good until the test clears doc.elements. The selection is
    // recorded twice, as the flag on the path and as its kind in the document.
    EPath* AddSelected(std::unique_ptr<EPath> path, plat::gdi::Color pen = 0)
    {
        path->SetPenColor(pen, 0);
        path->Select(true);
        EPath* raw = Add(std::move(path));
        doc.AddSelectionKind(raw);
        return raw;
    }
    std::vector<EPath*> LivePaths() { return pathopstest::LivePaths(doc); }
};

TEST_F(WeldCommand, OverlappingSquaresBecomeOneClockwiseOutlineWithTheFirstOnesAttributes)
{
    AddSelected(Square(0, 0, 10000, 10000), 0x0000FF);
    AddSelected(Square(5000, 5000, 15000, 15000), 0xFF0000);
    // Read after both squares are on the page, so that the difference below counts the weld's own
    // undo level and nothing from the setup.
    const int32_t levelBefore = doc.docUndoLevel;
    doc.WeldSelection(&view, nullptr);
    EXPECT_EQ(doc.docUndoLevel, levelBefore + 1);
    const std::vector<EPath*> live = LivePaths();
    ASSERT_EQ(live.size(), 1u);
    // The squares were made without asking for the clockwise direction, so the command itself has
    // to bring the result round to it.
    EXPECT_EQ(live[0]->m_clockwise, 1);
    EXPECT_EQ(live[0]->m_closed, 1);
    EXPECT_EQ(live[0]->GetPenColor(), 0x0000FFu);
    EXPECT_TRUE(live[0]->IsSelected());
    ExpectBoundsNear(Bounds(*live[0]), {0, 0, 15000, 15000});
}

TEST_F(WeldCommand, NestedAndSeparateSquares)
{
    struct Case {
        IRect second;
        std::size_t outlines;
    } cases[] = {
        {{3000, 3000, 6000, 6000}, 1}, // inside: the large one
        {{20000, 0, 30000, 10000}, 2}, // apart: both
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outlines);
        // Clearing the list empties the page for the next case; otherwise the outline welded in
        // the previous case would be counted among the live paths.
        doc.elements.clear();
        AddSelected(Square(0, 0, 10000, 10000));
        AddSelected(Square(c.second.left, c.second.top, c.second.right, c.second.bottom));
        doc.WeldSelection(&view, nullptr);
        const std::vector<EPath*> live = LivePaths();
        ASSERT_EQ(live.size(), c.outlines);
        // The same box holds for both cases: the large square swallows the one inside it, and it
        // comes first when the two lie apart.
        ExpectBoundsNear(Bounds(*live[0]), {0, 0, 10000, 10000});
    }
}

TEST_F(WeldCommand, ElementsThatGiveNoOutlineStay)
{
    AddSelected(Square(0, 0, 10000, 10000));
    AddSelected(Square(5000, 5000, 15000, 15000));
    // The last argument leaves the polyline open. It starts at y = 20000, above the squares, which
    // end at 15000, so it does not touch them.
    EPath* open = AddSelected(Polyline({{0, 20000}, {5000, 20000}, {5000, 25000}}, 0));
    SElem* bitmap = Add(MakeBitmap());
    bitmap->Select(true);
    doc.WeldSelection(&view, nullptr);
    EXPECT_FALSE(open->m_deleted);
    EXPECT_FALSE(bitmap->m_deleted);
    EXPECT_EQ(LivePaths().size(), 2u) << "the welded outline and the open path";

    // A selection of open paths only leaves the page and the undo levels alone.
    doc.elements.clear();
    AddSelected(Polyline({{0, 0}, {5000, 0}, {5000, 5000}}, 0));
    // A weld that finds nothing to unite must not open an undo level, or the user's next undo
    // would appear to do nothing.
    const int32_t levelBefore = doc.docUndoLevel;
    doc.WeldSelection(&view, nullptr);
    EXPECT_EQ(doc.docUndoLevel, levelBefore);
    EXPECT_EQ(LivePaths().size(), 1u);
}

TEST_F(WeldCommand, ThreeOverlappingWordsWeldInOneUndoLevel)
{
    std::vector<ETextLine*> lines;
    for (int i = 0; i < 3; ++i) {
        auto line = std::make_unique<ETextLine>();
        // Letters of 0.5 inch are about 5000 units high at 10000 units to the inch, so words set
        // 2000 units apart in height and 1500 sideways run into one another.
        line->SetText("WELD", 0.5, 1000 + i * 1500, 1000 + i * 2000, nullptr, nullptr, "Arial", 1, {}, 1);
        line->Select(true);
        lines.push_back(Add(std::move(line)));
        doc.AddSelectionKind(lines.back());
    }
    const int32_t levelBefore = doc.docUndoLevel;
    doc.WeldSelection(&view, nullptr);
    EXPECT_EQ(doc.docUndoLevel, levelBefore + 1);
    for (ETextLine* line : lines)
        EXPECT_TRUE(line->m_deleted);
    // Three words of four letters would give at least 12 outlines if none were united, even before
    // the counter of the D is added. The exact number depends on the font, so the test sets bounds
    // and no fixed count.
    const std::size_t welded = LivePaths().size();
    EXPECT_GE(welded, 1u);
    EXPECT_LT(welded, 12u) << "overlapping letters were united";

    // A single undo has to bring back all three lines and remove the welded outlines, which shows
    // that the whole weld went into one level.
    doc.Undo(&view, nullptr);
    for (ETextLine* line : lines)
        EXPECT_FALSE(line->m_deleted);
    EXPECT_TRUE(LivePaths().empty());
}

// Undo gives back every element the weld took, each as it was, and drops what the weld made;
// redo the weld's page again: loose paths, a group and a text line, with an unselected path
// beside them.
TEST_F(WeldCommand, UndoAndRedoGiveBackEachPageExactly)
{
    const struct {
        const char* name;
        bool group, text;
    } cases[] = {{"overlapping paths", false, false}, {"a group", true, false}, {"a text line", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc.elements.clear();
        AddSelected(Square(0, 0, 10000, 10000), 0x0000FF);
        AddSelected(Square(5000, 5000, 15000, 15000), 0xFF0000);
        // Added without being selected: the weld must leave it alone, and the page records would
        // show any change to it.
        Add(Square(40000, 0, 50000, 10000));
        if (c.group) {
            auto group = std::make_unique<EPicture>();
            // The group takes copies, so the temporary squares may die at the end of the
            // statement. The first child starts at x = 12000 and cuts into the selected square
            // that ends at 15000; the second, from 30000, touches nothing.
            group->AddChildCopy(*Square(12000, 0, 20000, 8000), nullptr);
            group->AddChildCopy(*Square(30000, 0, 35000, 5000), nullptr);
            group->Recalc(0);
            group->Select(true);
            doc.AddSelectionKind(Add(std::move(group)));
        }
        if (c.text) {
            auto line = std::make_unique<ETextLine>();
            line->SetText("OW", 0.5, 8000, 2000, nullptr, nullptr, "Arial", 1, {}, 1);
            line->Select(true);
            doc.AddSelectionKind(Add(std::move(line)));
        }
        const std::vector<ElementRecord> before = PageRecords(doc);
        ASSERT_TRUE(doc.WeldSelection(&view, nullptr));
        const std::vector<ElementRecord> welded = PageRecords(doc);
        // Without this check a weld that changed nothing would pass every comparison in the rounds
        // below.
        ASSERT_NE(welded, before);
        // The second round undoes what a redo has put back, not what the weld itself made, and so
        // catches a redo that restores the page but not what the next undo needs.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            doc.Undo(&view, nullptr);
            EXPECT_EQ(PageRecords(doc), before);
            doc.Redo(&view, nullptr);
            EXPECT_EQ(PageRecords(doc), welded);
        }
    }
}

TEST_F(WeldCommand, ContoursAreWeldedLevelByLevel)
{
    // Sets the level on a path and hands it back, so that a contour can be made and stored in one
    // expression.
    auto contour = [](std::unique_ptr<EPath> path, int32_t level) {
        path->m_level = level;
        return path;
    };
    view.contourList.push_back(contour(Square(0, 0, 10000, 10000, 1), 1));
    view.contourList.push_back(contour(Square(5000, 5000, 15000, 15000, 1), 1));
    view.contourList.push_back(contour(Square(2000, 2000, 3000, 3000), 1)); // a hole of level 1
    view.contourList.push_back(contour(Square(50000, 0, 60000, 10000, 1), 3));
    view.contourList.push_back(contour(Square(0, 50000, 10000, 60000), 3));
    EXPECT_EQ(doc.LowestContourLevel(&view), 1);
    EXPECT_EQ(doc.NextContourLevel(&view, 1), 3) << "level 3 follows when there is no level 2";
    // The answer -1 ends a walk through the levels that starts at LowestContourLevel.
    EXPECT_EQ(doc.NextContourLevel(&view, 3), -1);
    // A level of holes only, which the weld has nothing to unite for, keeps its contours.
    view.contourList.push_back(contour(Square(0, 80000, 10000, 90000), 2));
    // The contour of level 2 was added last and still comes next after level 1: the search goes by
    // the level's number, not by the place in the list.
    EXPECT_EQ(doc.NextContourLevel(&view, 1), 2);

    // An element already on the page before the weld. It shows where the new outlines go: two end
    // up below it and three above, which makes it order[2].
    Add(Square(100000, 0, 110000, 10000));
    doc.WeldPaths(&view, 1);
    const std::vector<SElem*> order = Order();
    ASSERT_EQ(order.size(), 6u) << "level 1: one welded outline and its hole; level 2: a hole; level 3: an "
                                   "outline and a hole";
    // The loop passes over the square that was on the page before, since the pen width is checked
    // on what the weld made.
    for (SElem* element : order) {
        if (element == order[2])
            continue;
        EXPECT_EQ(static_cast<EPath*>(element)->GetPenWidth(), 1);
    }
    // The welded outer outlines lie at the bottom, the holes at the top.
    ExpectBoundsNear(Bounds(*static_cast<EPath*>(order[0])), {50000, 0, 60000, 10000});
    // Level 1 lies above level 3 here, while the holes further up run from level 1 to level 3: an
    // outline of a later level goes beneath the earlier ones, a hole on top of them.
    ExpectBoundsNear(Bounds(*static_cast<EPath*>(order[1])), {0, 0, 15000, 15000});
    ExpectBoundsNear(Bounds(*static_cast<EPath*>(order[3])), {2000, 2000, 3000, 3000});
    ExpectBoundsNear(Bounds(*static_cast<EPath*>(order[4])), {0, 80000, 10000, 90000});
    ExpectBoundsNear(Bounds(*static_cast<EPath*>(order[5])), {0, 50000, 10000, 60000});
}

TEST_F(WeldCommand, TheOutlineOfTheContoursUnitesEachLevelAndDropsTheHolesItCovers)
{
    struct Contour {
        IRect box; // left, low, right, high
        int32_t clockwise;
        int32_t level;
    };
    struct Case {
        const char* name;
        std::vector<Contour> contours;
        std::vector<Contour> expected; // in level order, outlines before holes
    };
    // In the second case the hole 3000..7000 lies wholly inside the outline 2000..8000 and goes,
    // and that outline lies inside the large square, so one contour is left. In the last case the
    // outlines of levels 1 and 2 overlap from 5000 to 10000 and stay two, and the input order 2,
    // 1, 3 comes out as 1, 2, 3.
    const Case cases[] = {
        {"overlapping outlines become one",
         {{{0, 0, 10000, 10000}, 1, 1}, {{5000, 5000, 15000, 15000}, 1, 1}},
         {{{0, 0, 15000, 15000}, 1, 1}}},
        {"a hole covered by another outline goes",
         {{{0, 0, 10000, 10000}, 1, 1}, {{3000, 3000, 7000, 7000}, 0, 1}, {{2000, 2000, 8000, 8000}, 1, 1}},
         {{{0, 0, 10000, 10000}, 1, 1}}},
        {"an uncovered hole and a separate outline stay",
         {{{0, 0, 10000, 10000}, 1, 1}, {{3000, 3000, 7000, 7000}, 0, 1}, {{20000, 0, 30000, 10000}, 1, 1}},
         {{{0, 0, 10000, 10000}, 1, 1}, {{20000, 0, 30000, 10000}, 1, 1}, {{3000, 3000, 7000, 7000}, 0, 1}}},
        {"levels stay apart, a level of holes as it was",
         {{{0, 0, 10000, 10000}, 1, 2}, {{5000, 5000, 15000, 15000}, 1, 1}, {{0, 50000, 100, 50100}, 0, 3}},
         {{{5000, 5000, 15000, 15000}, 1, 1}, {{0, 0, 10000, 10000}, 1, 2}, {{0, 50000, 100, 50100}, 0, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.contourList.clear();
        for (const Contour& contour : c.contours) {
            auto path = Square(contour.box.left, contour.box.top, contour.box.right, contour.box.bottom,
                               contour.clockwise);
            path->m_level = contour.level;
            view.contourList.push_back(std::move(path));
        }
        // The result replaces the contours in the view's own list, which is why the checks read
        // the same list that was filled above.
        doc.BuildOutline(&view);
        // The size must match before the loop, because the contours are compared by position and
        // the index would otherwise run past the shorter list.
        ASSERT_EQ(view.contourList.size(), c.expected.size());
        for (std::size_t k = 0; k < c.expected.size(); ++k) {
            EPath& result = *view.contourList[k];
            EXPECT_EQ(result.m_level, c.expected[k].level) << k;
            EXPECT_EQ(result.m_clockwise, c.expected[k].clockwise) << k;
            ExpectBoundsNear(Bounds(result), c.expected[k].box);
        }
    }
    EXPECT_TRUE(LivePaths().empty()) << "the outline stays in the view until it is welded";
}

// A contour is an outer one when an even number of the others lie round it: none round the large
// square gives 1, one round the middle gives 0, two round the innermost gives 1.
TEST_F(WeldCommand, OuterContourParityAmongTheSelection)
{
    EPath* outer = AddSelected(Square(0, 0, 30000, 30000));
    EPath* middle = AddSelected(Square(5000, 5000, 25000, 25000));
    EPath* innermost = AddSelected(Square(10000, 10000, 20000, 20000));
    EXPECT_EQ(doc.IsOuterContour(&view, outer), 1);
    EXPECT_EQ(doc.IsOuterContour(&view, middle), 0);
    EXPECT_EQ(doc.IsOuterContour(&view, innermost), 1);
    outer->Select(false);
    EXPECT_EQ(doc.IsOuterContour(&view, middle), 1) << "an unselected element never counts";

    // Everything is now unselected and marked deleted, so the checks below can tell whether the
    // call on a list brings an element back.
    for (auto& element : doc.elements) {
        element->Select(false);
        element->m_deleted = 1;
    }
    // The answer 0 means that the outer square was counted although it was unselected and deleted.
    // The call also changes what it counts: the outer square is selected and no longer deleted
    // afterwards.
    EXPECT_EQ(doc.IsOuterContourInList(doc.elements, middle, 1), 0);
    EXPECT_TRUE(outer->IsSelected());
    EXPECT_FALSE(outer->m_deleted);
}

namespace {

// A text line of two characters set apart by their placements, with outlines attached by level.
class TextOutlineWeld : public WeldCommand {
protected:
    void SetUp() override
    {
        // The base class sets up first, so that the line goes into a document that is ready for
        // it.
        WeldCommand::SetUp();
        auto owned = std::make_unique<ETextLine>();
        for (int32_t i = 0; i < 2; ++i) {
            CCaractere c;
            c.m_fontKind = 1;
            c.m_code = 'A' + i;
            // The placements are (1000, 2000) and (6000, 2000). An outline in a character's own
            // units lies on the page at its coordinates plus these, so equal squares on the two
            // characters end up 5000 units apart.
            c.m_matrix.SetTranslation(1000.0 + 5000.0 * i, 2000.0);
            owned->m_chars.push_back(c);
        }
        owned->Select(true);
        line = Add(std::move(owned));
        doc.AddSelectionKind(line);
    }
    // A square outline of the level on the character, in its own units; outer runs clockwise.
    void Attach(std::size_t index, int32_t level, IRect r, bool outer)
    {
        std::unique_ptr<EPath> square = Square(r.left, r.top, r.right, r.bottom, outer ? 1 : 0);
        square->m_level = level;
        square->Recalc(1);
        // The direction is set once more after Recalc, so that the test decides whether the
        // outline is an outer one or a hole, whatever Recalc makes of it.
        square->m_clockwise = outer ? 1 : 0;
        // The character holds its outlines by value, so a copy goes in and the square made here is
        // freed on return.
        line->m_chars[index].m_attachedPaths.push_back(*square);
    }
    // The pointers lead into the character's own list and hold until that list changes, so they
    // have to be fetched again after a weld.
    std::vector<const EPath*> FirstCharacterOutlines(int32_t level) const
    {
        std::vector<const EPath*> found;
        for (const EPath& path : line->m_chars[0].m_attachedPaths)
            if (path.m_level == level)
                found.push_back(&path);
        return found;
    }

    ETextLine* line = nullptr;
};

} // namespace

TEST_F(TextOutlineWeld, OverlappingOutlinesOfOneLevelBecomeOneInTheFirstCharacter)
{
    // In the page: the first square spans 1000..11000, the second 6000..16000; they overlap.
    Attach(0, 1, {0, 0, 10000, 10000}, true);
    Attach(1, 1, {0, 0, 10000, 10000}, true);
    // Level 2 lies apart on each character and stays two outlines.
    Attach(0, 2, {0, 20000, 2000, 22000}, true);
    // On the page these span 1000..3000 and 6000..8000 across, with 3000 units between them.
    Attach(1, 2, {0, 20000, 2000, 22000}, true);
    const int32_t levelBefore = doc.docUndoLevel;
    doc.WeldTextOutlines(&view, nullptr);

    EXPECT_EQ(doc.docUndoLevel, levelBefore) << "no undo level of its own";
    // All welded outlines move to the first character, including those of level 2 that were not
    // united with anything.
    EXPECT_TRUE(line->m_chars[1].m_attachedPaths.empty());
    const std::vector<const EPath*> level1 = FirstCharacterOutlines(1);
    ASSERT_EQ(level1.size(), 1u);
    EXPECT_EQ(level1[0]->m_clockwise, 1);
    EXPECT_EQ(level1[0]->m_closed, 1);
    // Stored in the first character's units: the union less that character's placement.
    EPath check;
    check.CopyFrom(*level1[0]);
    // The union on the page is 1000..16000 by 2000..12000. Less the placement (1000, 2000) that
    // gives 0..15000 by 0..10000.
    ExpectBoundsNear(Bounds(check), {0, 0, 15000, 10000});
    EXPECT_EQ(FirstCharacterOutlines(2).size(), 2u);
    // The top level is welded first, so its outlines come first.
    EXPECT_EQ(line->m_chars[0].m_attachedPaths[0].m_level, 2);
}

TEST_F(TextOutlineWeld, ALevelThatCannotBeWeldedKeepsItsOutlinesAndTheUndoLevels)
{
    // The user's previous command: a weld of two squares, in its own undo level.
    line->Select(false);
    AddSelected(Square(50000, 0, 60000, 10000));
    AddSelected(Square(55000, 5000, 65000, 15000));
    doc.WeldSelection(&view, nullptr);
    const int32_t levelBefore = doc.docUndoLevel;
    // There has to be a level that could be lost, or the later check that the previous command was
    // not undone would prove nothing.
    ASSERT_GT(levelBefore, 0);
    const std::size_t pagePaths = LivePaths().size();
    line->Select(true);
    doc.AddSelectionKind(line);

    // Level 1 holds only holes: there is nothing to unite, so the weld fails for it.
    Attach(0, 1, {1000, 1000, 3000, 3000}, false);
    Attach(1, 1, {1000, 1000, 3000, 3000}, false);
    // A one-point outline is reported once and left out.
    line->m_chars[1].m_attachedPaths.push_back(EPath());
    // The outline needs the level as well as its single point, so that it comes up together with
    // the holes of level 1.
    line->m_chars[1].m_attachedPaths.back().m_points = {{5, 5}};
    line->m_chars[1].m_attachedPaths.back().m_level = 1;
    // Has to exist before the weld runs, since it collects the message that the weld shows.
    plat::ui::ScriptedResponder responder;
    doc.WeldTextOutlines(&view, nullptr);

    // Comparing the whole list checks the wording and also that the message came once.
    EXPECT_EQ(responder.Texts(), std::vector<std::string>{"Outline Erreur chemin vide"});
    EXPECT_EQ(doc.docUndoLevel, levelBefore) << "the previous command is not undone";
    EXPECT_EQ(LivePaths().size(), pagePaths);
    const std::vector<const EPath*> kept = FirstCharacterOutlines(1);
    ASSERT_EQ(kept.size(), 2u) << "both holes kept";
    EPath first, second;
    first.CopyFrom(*kept[0]);
    second.CopyFrom(*kept[1]);
    ExpectBoundsNear(Bounds(first), {1000, 1000, 3000, 3000});
    // The second character stands 5000 units to the right of the first, so 1000..3000 in its units
    // becomes 6000..8000 in the first one's. Both stand at the same height, and the vertical span
    // stays 1000..3000.
    ExpectBoundsNear(Bounds(second), {6000, 1000, 8000, 3000}); // where the second character put it
    EXPECT_EQ(kept[0]->m_clockwise, 0);
    EXPECT_EQ(kept[1]->m_clockwise, 0);
}
