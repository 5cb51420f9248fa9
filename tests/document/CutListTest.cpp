// The lists that cutting and the production sheet walk: the output list, the preparation of
// a cut list, and the lists by colour and by engraving depth.

#include "DocumentFixtures.h"

#include "document/DocCommandStrings.h"
#include "elements/EPicture.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/StringTable.h"

namespace {

// The tests fill the document's page with rectangles, probes and groups, then build a list of
// clones from it and look at the clones. Those on cutting go through PrepareForCutting, which
// exchanges the page's content. The others fill the separate list and leave the page as it was.
class CutLists : public DocumentTest {
protected:
    // By default an outlined rectangle without fill. The pointer returned lets a test look at the
    // element or change it after its ownership has moved to the document.
    EPath* AddRect(int32_t left, int32_t bottom, int32_t right, int32_t top, uint32_t pen = 0,
                   uint32_t penStyle = plat::gdi::pen::Solid, uint32_t brush = 0xFFFFFF,
                   uint32_t brushStyle = plat::gdi::brush::Null)
    {
        auto rect = MakeRect(left, bottom, right, top);
        // The 30 differs from the width of 1 expected after preparation, so a pen left untouched
        // would be noticed.
        rect->m_pen = {penStyle, 30, 30, pen};
        rect->m_brush = {brushStyle, brush, 0};
        return Add(std::move(rect));
    }
    // As the cutting panel does: the user's elements wait aside while the page holds the
    // clones being cut.
    SDoc::ElementList& PrepareForCutting(int32_t contourMargin)
    {
        // The swap also brings whatever the stash held onto the page, so the stash must be empty
        // when this is called. The clones are then built from the stash into the page, and only
        // they are changed by the cut preparation.
        doc.stashList.swap(doc.elements);
        doc.BuildOutputList(doc.stashList, doc.elements, false);
        doc.BuildCutList(doc.elements, contourMargin);
        return doc.elements;
    }
    SDoc::ElementList list;
    plat::ui::ScriptedResponder responder;
};

TEST_F(CutLists, OutputListOpensGroupsAndLeavesBitmapsOut)
{
    AddRect(1000, 1000, 2000, 2000);
    Add(MakeBitmap());
    auto group = std::make_unique<EPicture>();
    auto first = MakeRect(3000, 3000, 4000, 4000);
    auto second = MakeRect(5000, 5000, 6000, 6000);
    // The group holds copies, so the two local rectangles may go out of scope at the end of the
    // test.
    group->AddChildCopy(*first, nullptr);
    group->AddChildCopy(*second, nullptr);
    group->Recalc(0);
    Add(std::move(group));

    doc.BuildOutputList(doc.elements, list, false);
    // One single rectangle plus the two from the group make 3. The bitmap is missing, and the
    // group has no entry of its own.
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
    // The mark is set on the group's own child, since changing the local rectangle after the copy
    // would have no effect. Neither the group nor the first rectangle is marked here.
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
    SDoc::ElementList& cut = PrepareForCutting(100);

    // Two elements with a contour each: element, contour, element, contour. Index 3 is the contour
    // of the last element, where there is no following element to insert before.
    ASSERT_EQ(cut.size(), 4u);
    auto it = cut.begin();
    std::advance(it, 3);
    SElem* lastContour = it->get();
    EXPECT_EQ(lastContour->m_tag, 1);
    // The margin of 100 is added on each side: 3000 - 100 = 2900 and 4000 + 100 = 4100.
    EXPECT_EQ(lastContour->GetBoundRect(false), (IRect{2900, 2900, 4100, 4100}));
    EXPECT_EQ(lastContour->GetPenColor(), 0x00FF00u);
    EXPECT_EQ(lastContour->GetBrushStyle(), plat::gdi::brush::Null);
}

TEST_F(CutLists, PreparationMakesPensVisibleAndRemovesFills)
{
    struct Case {
        uint32_t penStyle, pen, brushStyle, brush;
        uint32_t expectedStyle, expectedColour;
        int32_t expectedMark;
    };
    using plat::gdi::brush::Null;
    using plat::gdi::brush::Solid;
    // An existing outline keeps its colour, and its fill is dropped. Without an outline, a
    // coloured fill lends its colour to a solid pen. With a white fill or none there is no colour
    // to take, so the pen is dashed black and the mark is -9998 instead of -1.
    const Case cases[] = {
        // A white fill without outline is cut dashed in black and remembered.
        {plat::gdi::pen::Null, 0, Solid, 0xFFFFFF, plat::gdi::pen::Dash, 0, -9998},
        {plat::gdi::pen::Null, 0, Solid, 0x00FF00, plat::gdi::pen::Solid, 0x00FF00, -1},
        {plat::gdi::pen::Null, 0, Null, 0x00FF00, plat::gdi::pen::Dash, 0, -9998},
        {plat::gdi::pen::Solid, 0x0000FF, Solid, 0x00FF00, plat::gdi::pen::Solid, 0x0000FF, -1},
    };
    for (const Case& c : cases) {
        // Both lists are emptied in each round. The round before left its original in the stash,
        // and the swap would bring it back onto the page.
        SDoc::FreeList(doc.elements);
        SDoc::FreeList(doc.stashList);
        AddRect(1000, 1000, 2000, 2000, c.pen, c.penStyle, c.brush, c.brushStyle);
        SDoc::ElementList& cut = PrepareForCutting(0);
        // A margin of 0 adds no contour rectangle, so the clone is alone.
        ASSERT_EQ(cut.size(), 1u);
        SElem& clone = *cut.front();
        EXPECT_EQ(clone.GetPenStyle(), c.expectedStyle) << std::hex << c.brush;
        EXPECT_EQ(clone.GetPenColor(), c.expectedColour) << std::hex << c.brush;
        EXPECT_EQ(clone.GetPenWidth(), 1);
        EXPECT_EQ(clone.GetBrushStyle(), plat::gdi::brush::Null);
        EXPECT_EQ(clone.m_tag2, c.expectedMark);
    }
    // Each round holds a single path, so the message about identical paths has no cause to appear.
    EXPECT_TRUE(responder.Texts().empty());
}

TEST_F(CutLists, IdenticalPathsAreReportedNotRemoved)
{
    AddRect(1000, 1000, 2000, 2000);
    AddRect(1000, 1000, 2000, 2000);
    SDoc::ElementList& cut = PrepareForCutting(0);
    // One message for the pair, and both paths remain in the list: removing one is left to the
    // user.
    EXPECT_EQ(responder.Texts(), std::vector<std::string>{plat::ui::LoadString(IDS_IDENTICAL_PATHS)});
    EXPECT_EQ(cut.size(), 2u);
}

TEST_F(CutLists, ColourListCutsUnoutlinedShapesByFillAndLeavesTheUserElementAlone)
{
    // The fill is black, the colour asked for below, while the pen is absent and carries another
    // colour. It can only be picked by its fill.
    EPath* blackFill = AddRect(1000, 1000, 2000, 2000, 0x123456, plat::gdi::pen::Null, 0, plat::gdi::brush::Solid);
    AddRect(3000, 3000, 4000, 4000, 0);
    AddRect(5000, 5000, 6000, 6000, 0x0000FF);

    doc.BuildOutputListForColor(doc.elements, list, 0);
    // The first is taken for its fill and the second for its black outline. The third has a red
    // outline and is left out.
    ASSERT_EQ(list.size(), 2u);
    for (auto& clone : list)
        EXPECT_EQ(clone->m_undoLevel, 0);
    // The pen is still absent and has its old colour, so any change made for cutting went to the
    // clone.
    EXPECT_TRUE(blackFill->IsPenNull());
    EXPECT_EQ(blackFill->GetPenColor(), 0x123456u);
}

TEST_F(CutLists, DepthListMatchesTheDepthExactly)
{
    auto atDepth = std::make_unique<KindProbe>(KindProbe::Path);
    atDepth->depth = 0.5;
    auto near = std::make_unique<KindProbe>(KindProbe::Path);
    // Close enough to be caught by a comparison with a tolerance, which must not happen here.
    near->depth = 0.50001;
    auto bitmap = MakeBitmap();
    // The bitmap has the right depth, so it is left out for its kind alone.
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
    // A deleted element still gets its production rectangle, unlike what one might expect of a
    // walk over the page.
    deleted->m_deleted = 1;
    doc.PrepareProductionSheet();
    EXPECT_EQ(live->m_productionRect, (IRect{1000, 1000, 2000, 2000}));
    EXPECT_EQ(deleted->m_productionRect, (IRect{3000, 3000, 4000, 4000}));
}

} // namespace
