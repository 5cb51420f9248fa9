// The lists that cutting and the production sheet walk: the output list, the preparation of
// a cut list, and the lists by colour and by engraving depth.

#include "document/CutListFixtures.h"
#include "document/KindProbe.h"
#include "support/PathBuilders.h"
#include "support/RecordingCutOutput.h"

#include "cutting/CRegistre.h"
#include "cutting/elements/CCutInfo.h"
#include "document/DocCommandStrings.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "elements/SElem.h"
#include "geometry/Rects.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/StringTable.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

using cut_list_test::AnyDotIn;
using cut_list_test::CutListFixture;
using cut_list_test::DotCentres;
using cut_list_test::MakeText;

// A mark at its reference point.
std::unique_ptr<CRegistre> MakeMark(int32_t type, IPoint reference)
{
    auto mark = std::make_unique<CRegistre>(type);
    mark->m_referencePoint = reference;
    return mark;
}

// Compares all four edges and lets each lie up to two units outside. With an outer left edge of
// 1000, an inner left edge of 998 passes and 997 fails.
bool InsideBox(const IRect& inner, const IRect& outer)
{
    return inner.left >= outer.left - 2 && inner.right <= outer.right + 2 && inner.top >= outer.top - 2 &&
           inner.bottom <= outer.bottom + 2;
}

// The tests use the builders in two ways. Either a builder fills `list` from a page that stays in
// place, or PrepareForCutting moves the page aside and the result is read from doc.elements.
class CutLists : public CutListFixture {
protected:
    // As the cutting panel does: the user's elements wait aside while the page holds the
    // clones being cut.
    SDoc::ElementList& PrepareForCutting(int32_t contourMargin)
    {
        // The swap moves ownership of the elements, not the elements themselves, so pointers from
        // AddRect or Add stay valid and now belong to stashList. Whatever stashList held before
        // lands on the page, so a test that prepares more than once must empty both lists in
        // between.
        doc.stashList.swap(doc.elements);
        doc.BuildOutputList(doc.stashList, doc.elements, false);
        // This works in place on the clones made one line earlier. It has to come second, since
        // running it on the user's elements would change their pens and fills.
        doc.BuildCutList(doc.elements, contourMargin);
        return doc.elements;
    }
    SDoc::ElementList list;
};

TEST_F(CutLists, OutputListOpensGroupsAndLeavesBitmapsOut)
{
    // Four shapes go in at two levels, and three clones are expected: this rectangle and the two
    // children of the group. The group itself gives no entry and neither does the bitmap.
    AddRect(1000, 1000, 2000, 2000);
    Add(MakeBitmap());
    auto group = std::make_unique<EPicture>();
    auto first = MakeRect(3000, 3000, 4000, 4000);
    auto second = MakeRect(5000, 5000, 6000, 6000);
    group->AddChildCopy(*first, nullptr);
    group->AddChildCopy(*second, nullptr);
    group->Recalc(0);
    Add(std::move(group));

    doc.BuildOutputList(doc.elements, list, false);
    ASSERT_EQ(list.size(), 3u);
    for (auto& clone : list) {
        EXPECT_TRUE(clone->IsPath());
        EXPECT_EQ(clone->m_undoLevel, 0);
    }
}

TEST_F(CutLists, SelectedOnlyTakesTheSelectedLeafOfAGroup)
{
    AddRect(1000, 1000, 2000, 2000);
    auto group = std::make_unique<EPicture>();
    auto first = MakeRect(3000, 3000, 4000, 4000);
    auto second = MakeRect(5000, 5000, 6000, 6000);
    group->AddChildCopy(*first, nullptr);
    group->AddChildCopy(*second, nullptr);
    group->Recalc(0);
    // The flag is set on the second child, not on the group or the loose rectangle. The builder
    // therefore has to look inside an unselected group to find it, and must not take the first
    // child along with it.
    group->GetChild(1)->m_selected = 1;
    Add(std::move(group));

    doc.BuildOutputList(doc.elements, list, true);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front()->GetBoundRect(false), (IRect{5000, 5000, 6000, 6000}));
    EXPECT_TRUE(list.front()->IsSelected());
}

TEST_F(CutLists, ContourRectangleFollowsItsElementEvenAtTheEnd)
{
    AddRect(1000, 1000, 2000, 2000, 0x0000FF);
    AddRect(3000, 3000, 4000, 4000, 0x00FF00);
    // Two elements with a margin give four entries, each element followed by its contour, so index
    // 3 is the contour of the second. Its box is the element's box grown by the margin on every
    // side: 3000 - 100 = 2900 and 4000 + 100 = 4100. It takes the pen colour of the element it
    // surrounds and has no fill.
    SDoc::ElementList& cut = PrepareForCutting(100);

    ASSERT_EQ(cut.size(), 4u);
    auto it = cut.begin();
    std::advance(it, 3);
    SElem* lastContour = it->get();
    EXPECT_EQ(lastContour->m_tag, 1);
    EXPECT_EQ(lastContour->GetBoundRect(false), (IRect{2900, 2900, 4100, 4100}));
    EXPECT_EQ(lastContour->GetPenColor(), 0x00FF00u);
    EXPECT_EQ(lastContour->GetBrushStyle(), plat::gdi::brush::Null);
}

TEST_F(CutLists, PreparationMakesPensVisibleAndRemovesFills)
{
    // One row holds the pen and brush given to the rectangle, then the pen expected on its clone
    // and the value expected in m_tag2. That value is -9998 in the two rows that end up dashed and
    // black, and -1 in the others.
    struct Case {
        uint32_t penStyle, pen, brushStyle, brush;
        uint32_t expectedStyle, expectedColour;
        int32_t expectedMark;
    };
    using plat::gdi::brush::Null;
    using plat::gdi::brush::Solid;
    // The rows follow one choice. An existing outline keeps its style and colour, as in the last
    // row. Without one, a solid coloured fill lends its colour to a solid pen, as in the second.
    // The third row has the same brush colour 0x00FF00 but a null brush style, so there is no fill
    // to take a colour from, and it ends dashed and black like the white fill.
    const Case cases[] = {
        // A white fill without outline is cut dashed in black and remembered.
        {plat::gdi::pen::Null, 0, Solid, 0xFFFFFF, plat::gdi::pen::Dash, 0, -9998},
        {plat::gdi::pen::Null, 0, Solid, 0x00FF00, plat::gdi::pen::Solid, 0x00FF00, -1},
        {plat::gdi::pen::Null, 0, Null, 0x00FF00, plat::gdi::pen::Dash, 0, -9998},
        {plat::gdi::pen::Solid, 0x0000FF, Solid, 0x00FF00, plat::gdi::pen::Solid, 0x0000FF, -1},
    };
    for (const Case& c : cases) {
        // Both lists need emptying on every turn. The previous turn left its clone in doc.elements
        // and its user rectangle in stashList, and the swap in PrepareForCutting would bring that
        // old rectangle back to the page.
        SDoc::FreeList(doc.elements);
        SDoc::FreeList(doc.stashList);
        AddRect(1000, 1000, 2000, 2000, c.pen, c.penStyle, c.brush, c.brushStyle);
        SDoc::ElementList& cut = PrepareForCutting(0);
        ASSERT_EQ(cut.size(), 1u);
        SElem& clone = *cut.front();
        EXPECT_EQ(clone.GetPenStyle(), c.expectedStyle) << std::hex << c.brush;
        EXPECT_EQ(clone.GetPenColor(), c.expectedColour) << std::hex << c.brush;
        EXPECT_EQ(clone.GetPenWidth(), 1);
        EXPECT_EQ(clone.GetBrushStyle(), plat::gdi::brush::Null);
        EXPECT_EQ(clone.m_tag2, c.expectedMark);
    }
    // Checked once after the loop, so it covers the preparations of all four rows: a page with a
    // single path has nothing to be identical to, and no message may appear.
    EXPECT_TRUE(responder.Texts().empty());
}

TEST_F(CutLists, IdenticalPathsAreReportedNotRemoved)
{
    AddRect(1000, 1000, 2000, 2000);
    AddRect(1000, 1000, 2000, 2000);
    SDoc::ElementList& cut = PrepareForCutting(0);
    // The comparison is with a list of exactly one text, so the message must come once for the
    // pair and not once per path. Both clones remain, unlike with DeleteIdenticalPaths when it is
    // not merely counting.
    EXPECT_EQ(responder.Texts(), std::vector<std::string>{plat::ui::LoadString(IDS_IDENTICAL_PATHS)});
    EXPECT_EQ(cut.size(), 2u);
}

TEST_F(CutLists, ColourListCutsUnoutlinedShapesByFillAndLeavesTheUserElementAlone)
{
    // The pen colour 0x123456 belongs to a null pen, so it must not be used for matching; the
    // shape qualifies for colour 0 through its solid brush. The next rectangle qualifies through
    // its outline, and the third, in 0x0000FF, stays out.
    EPath* blackFill =
        AddRect(1000, 1000, 2000, 2000, 0x123456, plat::gdi::pen::Null, 0, plat::gdi::brush::Solid);
    AddRect(3000, 3000, 4000, 4000, 0);
    AddRect(5000, 5000, 6000, 6000, 0x0000FF);

    doc.BuildOutputListForColor(doc.elements, list, 0);
    ASSERT_EQ(list.size(), 2u);
    for (auto& clone : list)
        EXPECT_EQ(clone->m_undoLevel, 0);
    // Read after the list is built: any pen given to the shape so that it can be cut has to be put
    // on the clone, because the user's element must still have its null pen and old pen colour.
    EXPECT_TRUE(blackFill->IsPenNull());
    EXPECT_EQ(blackFill->GetPenColor(), 0x123456u);
}

TEST_F(CutLists, DepthListMatchesTheDepthExactly)
{
    // The two path probes differ by 0.00001, which is enough to keep the second out, so no
    // tolerance is applied. The value 0.5 has an exact binary form, which makes comparison for
    // equality dependable here.
    auto atDepth = std::make_unique<KindProbe>(KindProbe::Path);
    atDepth->depth = 0.5;
    auto near = std::make_unique<KindProbe>(KindProbe::Path);
    near->depth = 0.50001;
    auto bitmap = MakeBitmap();
    // The bitmap has the matching depth, so if it is left out that is because of its kind and not
    // its depth.
    bitmap->depth = 0.5;
    Add(std::move(atDepth));
    Add(std::move(near));
    Add(std::move(bitmap));

    doc.BuildOutputListForDepth(doc.elements, list, 0.5);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(static_cast<KindProbe&>(*list.front()).depth, 0.5);
}

TEST_F(CutLists, ProductionSheetCopiesBoundsOfEveryElement)
{
    EPath* live = AddRect(1000, 1000, 2000, 2000);
    EPath* deleted = AddRect(3000, 3000, 4000, 4000);
    // Set before the sheet is prepared, to show that deleted elements get their production
    // rectangle like live ones.
    deleted->m_deleted = 1;
    doc.PrepareProductionSheet();
    EXPECT_EQ(live->m_productionRect, (IRect{1000, 1000, 2000, 2000}));
    EXPECT_EQ(deleted->m_productionRect, (IRect{3000, 3000, 4000, 4000}));
}

// The origin is (1000, 2000), from the first live corner mark. The rectangle at 3000 to 4000 moves
// to 2000 to 3000 across and 1000 to 2000 in y. Using the deleted mark instead would give a left
// edge of 3000 - 9000 = -6000.
TEST_F(CutLists, FirstCornerMarkIsTheOriginOfTheOutput)
{
    // A deleted corner mark does not count; the second live one is left out but moves nothing.
    Add(MakeMark(CRegistre::CornerMark, {9000, 9000}))->m_deleted = 1;
    // The rectangle stands before the corner mark in the page and is still shifted by it. The
    // origin therefore cannot be applied just to the elements that come after the mark.
    AddRect(3000, 3000, 4000, 4000);
    Add(MakeMark(CRegistre::CornerMark, {1000, 2000}));
    Add(MakeMark(CRegistre::CornerMark, {500, 500}));
    CRegistre* freeMark = Add(MakeMark(CRegistre::FreeMark, {0, 0}));

    doc.BuildOutputList(doc.elements, list, false);
    ASSERT_EQ(list.size(), 2u);
    auto it = list.begin();
    EXPECT_TRUE((*it)->IsPath());
    EXPECT_EQ((*it)->GetBoundRect(false), (IRect{2000, 1000, 3000, 2000}));
    ++it;
    ASSERT_TRUE((*it)->IsRegistre());
    EXPECT_EQ(static_cast<CRegistre&>(**it).m_markType, CRegistre::FreeMark);
    // The free mark is kept in the output and shifted like any other element: its box of 0 to 5000
    // becomes -1000 to 4000 across and -2000 to 3000 in y.
    EXPECT_EQ((*it)->GetBoundRect(false), (IRect{-1000, -2000, 4000, 3000}));
    EXPECT_EQ(freeMark->GetBoundRect(false), (IRect{0, 0, 5000, 5000})) << "the user's mark stays";
}

TEST_F(CutLists, RegistrationMarkCopiesKeepTheirKindAndAreWritten)
{
    auto mark = MakeMark(CRegistre::CornerMark, {1200, -300});
    // A level other than zero is set so that the check on the copy means something: kind and
    // reference point are carried over, while the undo level starts again at 0.
    mark->m_undoLevel = 4;
    std::unique_ptr<SElem> clone = mark->Clone();
    ASSERT_NE(clone, nullptr);
    // This must hold before the static_cast below, which does no check of its own. ASSERT ends the
    // test here if the clone is of another kind.
    ASSERT_TRUE(clone->IsRegistre());
    auto& copy = static_cast<CRegistre&>(*clone);
    EXPECT_EQ(copy.m_markType, CRegistre::CornerMark);
    EXPECT_EQ(copy.m_referencePoint, (IPoint{1200, -300}));
    EXPECT_EQ(copy.m_undoLevel, 0);
    EXPECT_FALSE(copy.IsPointInside(0, 0));
    EXPECT_NE(plat::ClassRegistry::Find("CRegistre"), nullptr) << "a document reader makes one";
    plat::MemoryFile file;
    plat::Archive archive(file, plat::Archive::Mode::Store);
    EXPECT_NO_THROW(copy.Serialize(archive));
}

TEST_F(CutLists, TextLineIsCutWithSolidPensAndAThinLine)
{
    // The line starts with null pens of width 20, and the character at index 1 then gets a dashed
    // pen of its own. After preparation that one keeps its style and colour, the others get a
    // solid pen in their fill colour 0x00FF00, and all of them end with width 1 and no fill.
    ETextLine* line = Add(MakeText("AB C", 1000, 1000, {plat::gdi::pen::Null, 20, 20, 0x0000FF}));
    line->m_chars[1].m_penStyle = plat::gdi::pen::Dash;
    line->m_chars[1].m_penColor = 0xFF0000;

    SDoc::ElementList& cut = PrepareForCutting(0);
    ASSERT_EQ(cut.size(), 1u);
    ETextLine* prepared = cut.front()->GetTextLine();
    ASSERT_NE(prepared, nullptr);
    for (std::size_t i = 0; i < prepared->m_chars.size(); ++i) {
        const CCaractere& c = prepared->m_chars[i];
        EXPECT_EQ(c.m_penStyle, i == 1 ? plat::gdi::pen::Dash : plat::gdi::pen::Solid) << i;
        // A character cut without an outline of its own is cut in its fill colour.
        EXPECT_EQ(c.m_penColor, i == 1 ? 0xFF0000u : 0x00FF00u) << i;
        EXPECT_EQ(c.m_penWidth, 1) << i;
        EXPECT_EQ(c.m_brushStyle, static_cast<int32_t>(plat::gdi::brush::Null)) << i;
    }
    // The address tells which character is meant, so the loop variable has to stay a reference; a
    // copy would never equal &line->m_chars[1]. The expectation reads both ways: every character
    // but index 1 still has a null pen, and index 1 does not.
    for (const CCaractere& c : line->m_chars)
        EXPECT_EQ(c.m_penStyle == plat::gdi::pen::Null, &c != &line->m_chars[1]) << "the user's line stays";
}

TEST_F(CutLists, ColourListTakesTheTextOutlinesOfThatColour)
{
    // "A" and "C" red, "B" blue; the space gives no outline.
    ETextLine* line = Add(MakeText("AB C", 1000, 1000, {plat::gdi::pen::Solid, 1, 1, 0x0000FF}));
    line->m_chars[1].m_penColor = 0xFF0000;
    AddRect(5000, 5000, 6000, 6000, 0x0000FF);

    // The contours of each character of the colour (A two, B three, C one), within its box,
    // then the rectangle.
    struct Case {
        uint32_t colour;
        std::vector<std::pair<int, int>> characters; // index, contour count
        bool rectangle;
    };
    const Case cases[] = {
        {0x0000FF, {{0, 2}, {3, 1}}, true},
        {0xFF0000, {{1, 3}}, false},
        {0x00FF00, {}, false},
    };
    for (const Case& c : cases) {
        // The list is shared by the three cases while the page stays as it is, so the clones of
        // the previous colour must go first.
        SDoc::FreeList(list);
        doc.BuildOutputListForColor(doc.elements, list, c.colour);
        std::vector<IRect> boxes;
        for (auto& clone : list) {
            EXPECT_TRUE(clone->IsPath());
            EXPECT_EQ(clone->GetPenColor(), c.colour);
            EXPECT_EQ(clone->m_undoLevel, 0);
            boxes.push_back(clone->GetBoundRect(false));
        }
        // Walks the collected boxes in step with the expected characters. For 0x0000FF, boxes 0
        // and 1 belong to index 0, box 2 to index 3 and box 3 is the rectangle, so `next` ends at
        // 4. The last check compares it with the number of boxes, which catches an extra outline
        // that no expectation has claimed.
        std::size_t next = 0;
        for (const auto& [index, contours] : c.characters)
            for (int k = 0; k < contours; ++k, ++next) {
                ASSERT_LT(next, boxes.size()) << std::hex << c.colour;
                EXPECT_TRUE(InsideBox(boxes[next], line->m_chars[static_cast<std::size_t>(index)].m_box))
                    << std::hex << c.colour << " character " << index;
            }
        if (c.rectangle) {
            ASSERT_LT(next, boxes.size());
            EXPECT_EQ(boxes[next++], (IRect{5000, 5000, 6000, 6000}));
        }
        EXPECT_EQ(next, boxes.size()) << std::hex << c.colour;
    }
    // Four typed characters give five entries in m_chars. The count and the colour at index 1 show
    // that collecting outlines did not alter the user's line.
    EXPECT_EQ(line->m_chars.size(), 5u);
    EXPECT_EQ(line->m_chars[1].m_penColor, 0xFF0000u);
}

TEST_F(CutLists, GroupedTextLinesGiveTheirOutlinesOfThatColour)
{
    auto line = MakeText("AB", 1000, 1000, {plat::gdi::pen::Solid, 1, 1, 0x0000FF});
    line->m_chars[1].m_penColor = 0xFF0000;
    auto group = std::make_unique<EPicture>();
    // The group holds a copy, so `line` remains owned by the test and its character boxes can
    // still be compared at the end.
    group->AddChildCopy(*line, nullptr);
    auto rect = MakeRect(5000, 5000, 6000, 6000);
    rect->m_pen = {plat::gdi::pen::Solid, 1, 1, 0xFF0000};
    group->AddChildCopy(*rect, nullptr);
    group->Recalc(0);
    Add(std::move(group));

    // Unlike a loose text line, which is broken into outlines here, a line inside a group is
    // listed whole as soon as one of its characters has the colour. Picking out the characters is
    // left to AppendToCutJob, which is why the job below must be given the same colour.
    doc.BuildOutputListForColor(doc.elements, list, 0xFF0000);
    // The text line (though its first letter is blue), then the red rectangle.
    ASSERT_EQ(list.size(), 2u);
    ASSERT_TRUE(list.front()->IsTextLine());
    ASSERT_TRUE(list.back()->IsPath());
    EXPECT_EQ(list.back()->GetBoundRect(false), (IRect{5000, 5000, 6000, 6000}));
    // Cut in red, the line sends the three contours of the red B alone.
    RecordingCutOutput engine;
    CCutInfo job;
    job.colour = 0xFF0000;
    list.front()->AppendToCutJob(0, 0, &engine, &job);
    ASSERT_EQ(engine.outputs.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        // The points sent to the engine are turned back into a path so that it can work out their
        // bounds. One move followed by lines gives as many kinds as there are points, and Recalc
        // has to come after both are set.
        EPath contour;
        contour.m_kinds.assign(1, PathMoveTo);
        contour.m_kinds.resize(engine.outputs[k].points.size(), PathLineTo);
        contour.m_points = engine.outputs[k].points;
        contour.Recalc(0);
        EXPECT_TRUE(InsideBox(contour.GetBoundRect(false), line->m_chars[1].m_box)) << k;
    }
}

// The parts of a text line for one colour: the bars of its underlined runs in their pen colour
// (every bar when all colours are asked for), then the outlines of each drawable character of
// that colour, a character without outline counting in its fill colour.
TEST_F(CutLists, TextLinePartsAreItsBarsThenEachCharactersOutlines)
{
    auto line = MakeText("AB C", 1000, 1000, {plat::gdi::pen::Solid, 1, 1, 0x0000FF});
    line->m_chars[1].m_penColor = 0xFF0000;
    line->m_chars[3].m_logFont.underline = 1; // the C
    // The underline was set directly on the character, so the line is recalculated before its
    // parts are collected.
    line->Recalc(1);
    auto filled =
        MakeText("O", 1000, 4000, {plat::gdi::pen::Null, 1, 1, 0}, {plat::gdi::brush::Solid, 0x00FF00, 0});
    // The two rows for 0x00FF00 on the same line show what `all` changes: it adds the bar, whose
    // colour is another, but no outlines, since those must still match. The last row has a null
    // pen, so both contours of its letter count through the fill colour.
    const struct {
        ETextLine* line;
        uint32_t colour;
        bool all;
        std::size_t bars, outlines;
    } cases[] = {
        {line.get(), 0xFF0000, false, 0, 3}, // the B and its two counters
        {line.get(), 0x0000FF, false, 1, 3}, // the bar under C, then A (two) and C (one)
        {line.get(), 0x00FF00, false, 0, 0},   {line.get(), 0x00FF00, true, 1, 0},
        {filled.get(), 0x00FF00, false, 0, 2},
    };
    for (const auto& c : cases) {
        SDoc::FreeList(list);
        doc.CollectTextLinePartsForColor(*c.line, &view, list, c.colour, c.all);
        ASSERT_EQ(list.size(), c.bars + c.outlines) << std::hex << c.colour << " all " << c.all;
        std::size_t k = 0;
        for (auto& part : list) {
            ASSERT_TRUE(part->IsPath());
            EXPECT_EQ(part->m_undoLevel, 0);
            EXPECT_EQ(part->m_closed, 1);
            // The bars come first, and their colour is not checked because with `all` it may
            // differ from the one asked for. The increment sits in the condition so that it runs
            // for every part: with one bar, part 0 is passed over and the parts from 1 on are
            // checked.
            if (k++ >= c.bars) {
                EXPECT_EQ(part->GetPenColor(), c.colour) << "an outline of the colour";
            }
        }
    }
    EXPECT_EQ(line->m_chars.size(), 5u) << "the user's line is left as it was";
}

TEST_F(CutLists, IdenticalPathsCountedOrDeleted)
{
    // Closed squares of one inch; the copy starts `shift` units further along the bottom edge.
    auto square = [](int32_t shift) {
        auto path = std::make_unique<EPath>();
        path->m_kinds = {PathMoveTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo};
        // The start lies on an edge, so the bounds are 0 to 10000 both ways whatever the shift.
        // That leaves the distance between start and end points as the one thing that can tell two
        // squares apart.
        path->m_points = {{shift, 0}, {10000, 0}, {10000, 10000}, {0, 10000}, {0, 0}, {shift, 0}};
        path->m_closed = 1;
        path->Recalc(0);
        return path;
    };
    struct Case {
        int copies;
        int32_t shift;
        bool countOnly;
        int32_t expected;
    };
    // Counting sees a pair from both sides, so two copies give 2. Deleting gives 1, since the
    // removed copy no longer searches, and three copies give 2 in the same way. The distance limit
    // includes 12: a shift of 12 still matches and 13 does not.
    const Case cases[] = {
        {2, 0, false, 1}, {3, 0, false, 2}, {2, 0, true, 2},
        {2, 12, true, 2}, {2, 13, true, 0}, {1, 0, false, 0},
    };
    for (const Case& c : cases) {
        SDoc::FreeList(doc.elements);
        // Drops the requests of the previous case, so that the number checked below belongs to
        // this call alone.
        responder.Clear();
        std::vector<EPath*> paths{Add(square(0))};
        for (int i = 1; i < c.copies; ++i)
            paths.push_back(Add(square(c.shift)));

        EXPECT_EQ(doc.DeleteIdenticalPaths(doc.elements, c.countOnly), c.expected)
            << c.copies << " copies, shift " << c.shift;
        int deleted = 0;
        for (EPath* path : paths)
            deleted += path->m_deleted;
        EXPECT_EQ(deleted, c.countOnly ? 0 : c.expected);
        EXPECT_EQ(paths.front()->m_deleted, 0) << "the first of equal paths stays";
        // A deleting call asks exactly once even when it finds nothing, as in the case with a
        // single copy. A counting call stays silent.
        EXPECT_EQ(responder.Requests().size(), c.countOnly ? 0u : 1u);
    }
}

// The search as first written, every path of the list against every path of the page: the
// count and the removals the search among equal bounds must give.
int32_t ReferenceIdenticalPaths(SDoc& doc, bool countOnly)
{
    // Gives null for whatever takes no part in the search: deleted elements, other kinds, and
    // paths without points, on which front() and back() would be undefined. The dynamic_cast also
    // turns away an element that answers IsPath without being an EPath.
    auto live = [](SElem& element) -> EPath* {
        if (element.m_deleted || !element.IsPath())
            return nullptr;
        auto* path = dynamic_cast<EPath*>(&element);
        return path && !path->m_points.empty() ? path : nullptr;
    };
    int32_t count = 0;
    for (auto& candidate : doc.elements) {
        // The deleted flag is read afresh here and in the inner loop, so a path removed for an
        // earlier match neither searches nor is found again. This makes the result depend on list
        // order. With closed squares shifted by 0, 7 and 14, the first removes the second, and the
        // third stays because it is 14 away from the first.
        EPath* path = live(*candidate);
        if (!path)
            continue;
        const IRect bounds = path->GetBoundRect(false);
        const IPoint start = path->m_points.front();
        for (auto& owned : doc.elements) {
            if (owned.get() == path)
                continue;
            EPath* other = live(*owned);
            if (!other || other->GetBoundRect(false) != bounds)
                continue;
            // The start of one path is compared with the end of the other, not with its start. For
            // open paths the test is therefore not symmetric: one path may match another without
            // the reverse being true.
            const IPoint end = other->m_points.back();
            if (std::abs(start.x - end.x) > 12 || std::abs(start.y - end.y) > 12)
                continue;
            // The last argument is true for the first removal and false afterwards, so the count
            // must go up after this call and not before it.
            if (!countOnly)
                doc.SaveUndoState(other, true, IDS_UNDO_ERASE, count == 0);
            ++count;
        }
    }
    return count;
}

// Pages of squares and open corners from a few places and sizes, their starts shifted a few
// units along an edge, some deleted, some left with the bounds of a square but no points: counted
// and removed as by comparing every pair.
TEST_F(CutLists, IdenticalPathsAmongEqualBoundsAgreeWithComparingEveryPair)
{
    // The seed is fixed and the numbers are taken with a plain remainder. The standard defines the
    // output of mt19937 but not that of its distributions, so this gives the same pages with every
    // library.
    std::mt19937 random(33416);
    // Open and closed shapes of the same place and size have equal bounds, because the corner (x,
    // 0) is a point of both. They differ in where they end: the closed one at its shifted start,
    // the open one at that corner.
    auto shape = [&](int32_t x, int32_t size, int32_t shift, bool closed) {
        auto path = std::make_unique<EPath>();
        path->m_kinds = {PathMoveTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo};
        path->m_points = {{x + shift, 0}, {x + size, 0}, {x + size, size}, {x, size}, {x, 0}};
        if (closed) {
            path->m_kinds.push_back(PathLineTo);
            path->m_points.push_back({x + shift, 0});
        }
        path->m_closed = closed ? 1 : 0;
        path->Recalc(0);
        return path;
    };
    for (int page = 0; page < 200; ++page) {
        SCOPED_TRACE(page);
        const bool countOnly = page % 2 == 0;
        // The first 160 pages hold 1 to 20 shapes, and the last 40 hold up to 200, where many more
        // paths share the same bounds.
        const int count = 1 + static_cast<int>(random() % (page < 160 ? 20 : 200));
        // Two new pages, so that both start from no undo level.
        SDoc fast, reference;
        for (int i = 0; i < count; ++i) {
            // Three places and two sizes allow just six different bounds, so equal ones are
            // frequent. The shifts are 0, 7 or 14 units, which puts pairs on both sides of the
            // limit of 12.
            const auto x = static_cast<int32_t>(random() % 3) * 20000;
            const auto size = (1 + static_cast<int32_t>(random() % 2)) * 10000;
            const auto shift = static_cast<int32_t>(random() % 3) * 7;
            const bool closed = random() % 4 != 0;
            const bool deleted = random() % 10 == 0;
            const bool selected = random() % 2 == 0;
            const bool pointless = random() % 12 == 0;
            // All random values are drawn before this loop, so both pages receive the same shape.
            // Drawing inside it would make the two pages differ.
            for (SDoc* target : {&fast, &reference}) {
                auto path = shape(x, size, shift, closed);
                if (pointless) {
                    // Cleared after `shape` has recalculated the path and without another Recalc,
                    // so that the old bounds remain while the points are gone.
                    path->m_kinds.clear();
                    path->m_points.clear();
                }
                path->m_deleted = deleted ? 1 : 0;
                path->Select(selected);
                // Taken before the move, which leaves `path` empty.
                EPath* added = path.get();
                target->AddElement(std::move(path), false);
                if (selected && !deleted)
                    target->AddSelectionKind(added);
            }
        }
        responder.Clear();
        const int32_t found = fast.DeleteIdenticalPaths(fast.elements, countOnly);
        EXPECT_EQ(found, ReferenceIdenticalPaths(reference, countOnly));
        // One letter per element in page order, so the comparison covers which paths were removed
        // and not just how many.
        std::string removed, expected;
        for (auto& element : fast.elements)
            removed += element->m_deleted ? 'd' : 'l';
        for (auto& element : reference.elements)
            expected += element->m_deleted ? 'd' : 'l';
        EXPECT_EQ(removed, expected);
        EXPECT_EQ(fast.docUndoLevel, reference.docUndoLevel);
        EXPECT_EQ(fast.selectionKinds, reference.selectionKinds);
    }
}

// The dots of the simulation (its progress window: tests/dialogs/CutSimulationProgressTest).
TEST_F(CutLists, SimulationAnimatesSelectedShapes)
{
    // The shapes stand side by side with gaps between them, so a dot inside one box cannot come
    // from its neighbour. The unselected rectangle lies between two selected shapes, where a stray
    // dot would show.
    EPath* selected = AddRect(1000, 1000, 2000, 2000);
    EPath* unselected = AddRect(3000, 1000, 4000, 2000);
    ETextLine* text = Add(MakeText("A", 5000, 1000, {plat::gdi::pen::Solid, 1, 1, 0}));
    auto ellipse = std::make_unique<KindProbe>(KindProbe::Ellipse, IRect{7000, 1000, 8000, 2000});
    KindProbe* oval = Add(std::move(ellipse));
    selected->m_selected = 1;
    text->m_selected = 1;
    oval->m_selected = 1;

    plat::gdi::RecordingDC dc;
    doc.SimulateCutting(&view, &dc);
    const std::vector<IPoint> dots = DotCentres(dc);
    // The dots are recorded in client coordinates, so the bounds of the document are converted by
    // the same view that drew them.
    EXPECT_TRUE(AnyDotIn(dots, view.DocRectToClient(selected->GetBoundRect(false))));
    EXPECT_FALSE(AnyDotIn(dots, view.DocRectToClient(unselected->GetBoundRect(false))));
    EXPECT_TRUE(AnyDotIn(dots, view.DocRectToClient({5000, 1000, 5600, 2000})));
    EXPECT_TRUE(AnyDotIn(dots, view.DocRectToClient(oval->GetBoundRect(false))));
}

TEST_F(CutLists, ProductionSheetHasOneRectanglePerTextLine)
{
    // The return character splits the text into two lines. It takes index 2, so index 3 is the C,
    // which stands alone on the second line and whose box is therefore the whole rectangle of that
    // line. The text is marked deleted to show that its rectangles are still computed.
    ETextLine* text = Add(MakeText("AB\rC", 1000, 1000, {plat::gdi::pen::Solid, 1, 1, 0}));
    text->m_deleted = 1;
    EPath* path = AddRect(5000, 5000, 6000, 6000);
    doc.PrepareProductionSheet();
    // One rectangle per line: the union of its characters' boxes.
    ASSERT_EQ(text->m_lineRects.size(), 2u);
    EXPECT_EQ(text->m_lineRects[0], text->GetLineBounds(1));
    EXPECT_EQ(text->m_lineRects[1], text->m_chars[3].m_box);
    // In these rectangles `top` is the smaller y and y grows upwards. The lower line therefore has
    // its largest y, `bottom`, below the smallest y of the line above.
    EXPECT_LT(text->m_lineRects[1].bottom, text->m_lineRects[0].top)
        << "the second line lies below the first";
    EXPECT_EQ(path->m_productionRect, (IRect{5000, 5000, 6000, 6000}));
}

} // namespace
