// The group as flat lists of its leaves for the cutter, the exporters, the colour panel and the
// logo shape matcher, and the group in Illustrator and EPS files.

#include "elements/GroupTestSupport.h"

#include "elements/CSuperPath.h"
#include "elements/ETextLine.h"
#include "io/CPrn.h"
#include "support/PlainColours.h"

#include <string>

namespace {

using plat::gdi::MakeColor;

// Tells leaves apart by pen colour, and by where they stand in the resulting lists. The helpers
// build squares whose pen and fill differ unless a test sets them alike, so an expected colour
// shows which of the two a call has read.
class GroupOutput : public GroupSettings {
protected:
    // The default fill is a grey other than white, which matters to the shape matcher tests: there
    // a white filled path is left out, while these squares count.
    static std::unique_ptr<EPath> SquareAt(int32_t x, plat::gdi::Color pen, plat::gdi::Color fill = 0x808080)
    {
        return MakeFilledSquare(x, 0, 100, pen, fill);
    }

    // The pen keeps colour 0 with a null style. A call that reads the pen colour without looking
    // at the style would therefore give 0 instead of the fill, and the tests that expect the fill
    // colour would fail.
    static std::unique_ptr<EPath> Unstroked(int32_t x, plat::gdi::Color fill)
    {
        auto path = MakeFilledSquare(x, 0, 100, 0, fill);
        path->m_pen.style = plat::gdi::pen::Null;
        return path;
    }

    // Keeps the order of the list, so comparing the result checks the order of the elements as
    // well as their colours.
    static std::vector<plat::gdi::Color> PenColours(const SElem::ElemList& list)
    {
        std::vector<plat::gdi::Color> colours;
        for (auto& e : list)
            colours.push_back(e->GetPenColor());
        return colours;
    }
};

TEST_F(GroupOutput, AShapeWithoutPenIsCutInItsFillColour)
{
    EPicture nested;
    Add(nested, SquareAt(500, Red));
    EPicture group;
    Add(group, Unstroked(0, Red));
    Add(group, SquareAt(200, Blue));
    Add(group, nested);

    SElem::ElemList reds;
    // The result is not the length of the list: it is 3 although the blue square is left out and
    // two elements are collected. The red leaf of the nested group is found too.
    EXPECT_EQ(group.CollectCutElements(reds, Red), 3);
    ASSERT_EQ(reds.size(), 2u);
    // The first element comes from the unstroked square: its null pen has become a solid one in
    // the colour of its fill. This happens on a copy, as the check on the group's own child below
    // shows.
    EXPECT_EQ(reds[0]->GetPenStyle(), plat::gdi::pen::Solid);
    EXPECT_EQ(PenColours(reds), (std::vector<plat::gdi::Color>{Red, Red}));
    EXPECT_EQ(reds[0]->m_undoLevel, 0);
    // The group's own leaves keep their pens.
    EXPECT_TRUE(group.GetChild(0)->IsPenNull());
}

TEST_F(GroupOutput, ATextLineGivesOnlyTheOutlinesOfItsCharactersOfTheColour)
{
    // A green letter with a red outline attached to it.
    auto line = MakeTextLine("I");
    // The loop also reaches the entry that stands for the end of the text, which has a pen of its
    // own.
    for (CCaractere& c : line->m_chars)
        c.m_penColor = Green;
    auto outline = MakeSquare(-500, -500, 8000);
    outline->m_pen.color = Red;
    line->m_chars[0].m_attachedPaths.push_back(*outline);
    EPicture group;
    Add(group, *line);
    SElem::ElemList greens, reds, blues;
    group.CollectCutElements(greens, Green);
    // Asked after green on purpose: the green result has lost its attached outline, and red must
    // still find that outline in the group, so collecting may not strip the group's own text line.
    group.CollectCutElements(reds, Red);
    group.CollectCutElements(blues, Blue);
    ASSERT_EQ(greens.size(), 1u);
    EXPECT_TRUE(greens[0]->IsTextLine());
    EXPECT_TRUE(greens[0]->GetTextLine()->m_chars[0].m_attachedPaths.empty());
    ASSERT_EQ(reds.size(), 1u);
    EXPECT_TRUE(reds[0]->IsPath());
    EXPECT_TRUE(blues.empty());
}

TEST_F(GroupOutput, PreparesEveryLeafForCutting)
{
    EPicture nested;
    Add(nested, Unstroked(0, Green));
    // A letter whose attached outline is filled: the cut leaves no outline filled.
    auto line = MakeTextLine("I");
    line->m_chars[0].m_attachedPaths.push_back(*MakeFilledSquare(0, 0, 8000, Red, Red));
    EPicture group;
    Add(group, SquareAt(0, Blue));
    Add(group, nested);
    Add(group, *line);
    // The text line counts as one leaf and its attached outline is not counted. Unlike
    // CollectCutElements, this call changes the leaves of the group itself, so the checks below
    // read them back through the group.
    EXPECT_EQ(group.PrepareLeavesForCut(), 3);
    SElem& unstroked = *static_cast<EPicture&>(*group.GetChild(1)).GetChild(0);
    EXPECT_EQ(unstroked.GetPenStyle(), plat::gdi::pen::Solid);
    EXPECT_EQ(unstroked.GetPenColor(), Green);
    EXPECT_EQ(group.GetChild(0)->GetPenColor(), Blue);
    // The width becomes 1 for the text line as well as for the paths, while a pen that was already
    // solid keeps its colour, as the blue square does.
    for (SElem* leaf : {group.GetChild(0), &unstroked, group.GetChild(2)})
        EXPECT_EQ(leaf->GetPenWidth(), 1);
    EXPECT_EQ(group.GetChild(2)->GetTextLine()->m_chars[0].m_attachedPaths[0].GetBrushStyle(),
              plat::gdi::brush::Null);
}

TEST_F(GroupOutput, ClonesShapeLeavesForOutputOrOnlyTheSelectedOnes)
{
    EPicture group;
    Add(group, SquareAt(0, Red));
    Add(group, SquareAt(200, Blue));
    group.GetChild(1)->Select(true);
    SElem::ElemList all, selected;
    // With false the selection plays no part and both squares are cloned; with true the selected
    // blue one alone is, and its clone stays selected.
    group.CloneLeavesForOutput(nullptr, all, false);
    group.CloneLeavesForOutput(nullptr, selected, true);
    EXPECT_EQ(all.size(), 2u);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0]->GetPenColor(), Blue);
    EXPECT_TRUE(selected[0]->IsSelected());
}

TEST_F(GroupOutput, ListsEachColourOnceInOrderOfFirstAppearance)
{
    EPicture group;
    Add(group, SquareAt(0, Red));
    Add(group, SquareAt(200, Blue));
    Add(group, SquareAt(400, Red));
    std::vector<plat::gdi::Color> colours;
    group.CollectColors(colours);
    // The second red square adds nothing, and the grey fills are absent: a shape with a visible
    // pen gives its pen colour and not its fill.
    EXPECT_EQ(colours, (std::vector<plat::gdi::Color>{Red, Blue}));

    // Characters of green, red and green pens, the end of the text green.
    auto line = MakeTextLine("III");
    // Three letters need four pens, because m_chars holds one more entry for the end of the text.
    const plat::gdi::Color pens[] = {Green, Red, Green, Green};
    for (std::size_t i = 0; i < 4; ++i)
        line->m_chars[i].m_penColor = pens[i];
    Add(group, *line);
    Add(group, Unstroked(600, 0x777777));
    colours.clear();
    group.CollectColors(colours);
    // Red and blue come from the squares, then the text adds green, its red being listed already.
    // The last square has no pen, so its fill 0x777777 closes the list.
    EXPECT_EQ(colours, (std::vector<plat::gdi::Color>{Red, Blue, Green, 0x777777}));
}

TEST_F(GroupOutput, ColourCommandsMoveTheColourBetweenOutlineAndFill)
{
    EPicture group;
    Add(group, Unstroked(0, Green));
    // An open path with a red pen and a blue brush that is switched off. The blue must not reach
    // the outline, since no fill is visible.
    auto open = SquareAt(200, Red, Blue);
    open->m_closed = 0;
    open->m_brush.style = plat::gdi::brush::Null;
    Add(group, std::move(open));
    group.OutlineFromFill();
    EXPECT_EQ(group.GetChild(0)->GetPenStyle(), plat::gdi::pen::Solid);
    EXPECT_EQ(group.GetChild(0)->GetPenColor(), Green);
    EXPECT_EQ(group.GetChild(1)->GetPenColor(), Red);

    // Works on the result of OutlineFromFill. The open path gets a solid brush in red, replacing
    // both the null style and the blue that was stored in it.
    group.FillFromOutline();
    EXPECT_EQ(group.GetChild(1)->GetBrushStyle(), plat::gdi::brush::Solid);
    EXPECT_EQ(group.GetChild(1)->GetBrushColor(), Red);
}

TEST_F(GroupOutput, FlatCopiesKeepTransparencyGroupsWholeOnlyAtTheFirstLevel)
{
    EPicture transparent(EPicture::EvenOdd);
    Add(transparent, SquareAt(0, Red));
    Add(transparent, SquareAt(50, Red));
    EPicture plain;
    Add(plain, transparent);
    EPicture deeper;
    Add(deeper, plain);

    SElem::ElemList kept;
    // Here the even-odd group is a direct child and comes out as one picture. Seen from deeper it
    // lies two levels down, so the same call opens it into its two squares.
    plain.CloneChildrenFlat(kept, true);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept[0]->IsPicture());

    SElem::ElemList opened;
    deeper.CloneChildrenFlat(opened, true);
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_TRUE(opened[0]->IsPath());
}

TEST_F(GroupOutput, FlatListsKeepOnlyNonZeroGroupsWhole)
{
    EPicture evenOdd(EPicture::EvenOdd);
    Add(evenOdd, SquareAt(0, Red));
    Add(evenOdd, SquareAt(50, Red));
    EPicture nonZero(EPicture::NonZero);
    Add(nonZero, SquareAt(0, Red));
    EPicture group;
    Add(group, evenOdd);
    Add(group, nonZero);
    std::vector<SElem*> list;
    // The list gets three entries, the two squares of the opened even-odd group and then the
    // non-zero group whole, so the result 2 must not be taken for its length.
    EXPECT_EQ(group.ListChildrenFlat(list, true), 2);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(list[0]->IsPath());
    EXPECT_TRUE(list[2]->IsPicture());
    // The pointers are the group's own elements, not clones: the list owns nothing and is valid no
    // longer than the group.
    EXPECT_EQ(list[0], static_cast<EPicture&>(*group.GetChild(0)).GetChild(0));
}

TEST_F(GroupOutput, GivesEveryLeafAsPaths)
{
    EPicture nested;
    Add(nested, SquareAt(0, Red));
    // Two letters of one contour each.
    auto line = MakeTextLine("II");
    EPicture group;
    Add(group, nested);
    Add(group, *line);
    group.Select(true);
    SElem::ElemList list;
    EXPECT_TRUE(group.CollectOutputPaths(list));
    // One path from the nested square and one for each letter, in the order of the children. The
    // second entry is a letter, and it carries the selection set on the group.
    ASSERT_EQ(list.size(), 3u);
    for (auto& e : list)
        EXPECT_TRUE(e->IsPath());
    EXPECT_TRUE(list[1]->IsSelected());
}

TEST_F(GroupOutput, ShapeMatcherIgnoresWhiteFilledPathsAndLeavesTheLogoAlone)
{
    EPicture group;
    Add(group, SquareAt(0, Red));
    Add(group, MakeFilledSquare(200, 0, 100, Red, 0xFFFFFF));
    // A copy of the points, not a reference: a reference would change along with the logo and the
    // comparison below could not fail.
    const PointList before = static_cast<EPath&>(*group.GetChild(0)).m_points;

    PointList points;
    std::vector<int32_t> counts;
    EXPECT_TRUE(group.GetNormalizedOutline(0, points, counts));
    ASSERT_EQ(counts.size(), 1u);
    // With a single path left, its count must cover all the points, so the white square has added
    // neither a count nor points.
    EXPECT_EQ(points.size(), static_cast<std::size_t>(counts[0]));
    EXPECT_EQ(static_cast<EPath&>(*group.GetChild(0)).m_points, before);

    std::vector<std::unique_ptr<EPath>> paths;
    EXPECT_TRUE(group.ConvertToPathArray(paths));
    EXPECT_EQ(paths.size(), 1u);
}

TEST_F(GroupOutput, ShapeMatcherRefusesALogoOfMoreThan51Paths)
{
    struct Case {
        int paths;
        bool accepted;
    } cases[] = {{51, true}, {52, false}, {0, false}};
    for (const Case& c : cases) {
        EPicture group;
        for (int i = 0; i < c.paths; ++i)
            Add(group, SquareAt(200 * i, Red));
        std::vector<std::unique_ptr<EPath>> paths;
        EXPECT_EQ(group.ConvertToPathArray(paths), c.accepted) << c.paths;
    }
}

TEST_F(GroupOutput, ShapeMatcherRefusesTooManyPointsAfterSimplifying)
{
    // A zigzag of 3000 points 100 units apart stays long after simplification at 5 units.
    PointList zigzag;
    for (int i = 0; i < 3000; ++i)
        zigzag.push_back({i * 100, (i % 2) * 100});
    // The corners run (0, 0), (100, 100), (200, 0) and so on: each inner one stands 100 units off
    // the line through its neighbours, far beyond the tolerance of 5.
    auto path = MakePolyline(zigzag);
    path->Recalc(0);
    EPicture group;
    Add(group, std::move(path));
    std::vector<std::unique_ptr<EPath>> paths;
    EXPECT_FALSE(group.ConvertToPathArray(paths));
    // The array already holds the path when the call refuses, so a caller must go by the result
    // and not by whether the array is empty.
    EXPECT_EQ(paths.size(), 1u);
}

TEST_F(GroupOutput, GivesTheGuideAndTheLettersOfATextOnAPath)
{
    CSuperPath composite;
    composite.m_path = MakeSquare(0, 0, 1000);
    // One letter of one contour, which ends where it starts.
    composite.m_shownText = MakeTextLine("I");
    // This line of text is left empty, so the letter in the list can come from m_shownText alone.
    // The guide comes first, with its points unchanged.
    composite.m_straightText = std::make_unique<ETextLine>();
    EPicture group;
    Add(group, composite);
    SElem::ElemList list;
    group.CollectOutputPaths(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(static_cast<EPath&>(*list[0]).m_points, composite.m_path->m_points);
    EXPECT_EQ(static_cast<EPath&>(*list[1]).m_closed, 1);
}

// ---- PostScript ----------------------------------------------------------------------------------

TEST_F(GroupOutput, IllustratorMarksGroupsAndCompoundPaths)
{
    struct Case {
        int32_t kind;
        std::string open, close;
    } cases[] = {{0, "u\n", "U\n"}, {1, "1 XR\n*u\n", "*U\n"}, {2, "0 XR\n*u\n", "*U\n"}, {7, "", ""}};
    // An empty group still writes both of its marks, and the unlisted kind 7 writes none. With a
    // child, the text is exactly what the child writes by itself, set between the marks.
    for (const Case& c : cases) {
        EPicture group;
        group.m_groupKind = c.kind;
        CPrn empty;
        group.WritePostScriptPath(&empty, 0);
        EXPECT_EQ(empty.Text(), c.open + c.close) << c.kind;

        Add(group, SquareAt(0, Red));
        CPrn prn;
        group.WritePostScriptPath(&prn, 0);
        CPrn child;
        group.GetChild(0)->WritePostScriptPath(&child, 0);
        EXPECT_EQ(prn.Text(), c.open + child.Text() + c.close);
    }
}

TEST_F(GroupOutput, EpsBuildsOnePathThatTheLastLeafPaints)
{
    auto paint = [](SElem& e, int32_t rule) {
        CPrn prn;
        e.WritePostScriptPaint(&prn, rule);
        return prn.Text();
    };
    EPicture group(EPicture::EvenOdd);
    Add(group, SquareAt(0, Red));
    Add(group, SquareAt(50, Blue));
    CPrn prn;
    group.WritePostScriptPaint(&prn, 1);
    // The path is started once, the first leaf gets rule 0 and the last one 2. That 2 comes from
    // the even-odd kind of the group, not from the 1 passed in; the non-zero group below gives its
    // last leaf 1.
    EXPECT_EQ(prn.Text(), "n\n" + paint(*group.GetChild(0), 0) + paint(*group.GetChild(1), 2));

    group.m_groupKind = EPicture::NonZero;
    CPrn nonZero;
    group.WritePostScriptPaint(&nonZero, 1);
    EXPECT_EQ(nonZero.Text(), "n\n" + paint(*group.GetChild(0), 0) + paint(*group.GetChild(1), 1));

    // When the last child is a nested group, no leaf paints.
    EPicture nested;
    Add(nested, SquareAt(500, Red));
    Add(group, nested);
    CPrn unpainted;
    group.WritePostScriptPaint(&unpainted, 1);
    EXPECT_EQ(unpainted.Text(), "n\n" + paint(*group.GetChild(0), 0) + paint(*group.GetChild(1), 0) +
                                    paint(*group.GetChild(2), 1));

    EPicture plain;
    Add(plain, SquareAt(0, Red));
    CPrn plainPrn;
    plain.WritePostScriptPaint(&plainPrn, 2);
    // A plain group starts no path itself and hands its leaf rule 1, although it was called with
    // 2.
    EXPECT_EQ(plainPrn.Text(), paint(*plain.GetChild(0), 1));
}

} // namespace
