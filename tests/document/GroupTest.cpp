// Grouping the selection into plain, transparent and mask groups, and breaking groups apart
// again, with their undo levels.

#include "DocumentFixtures.h"
#include "document/KindProbe.h"
#include "support/PathBuilders.h"

#include "document/DocCommandStrings.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/EShape.h"
#include "elements/SElem.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/StringTable.h"

#include <vector>

namespace {

// Runs the document's grouping, breaking, undo and redo on small hand-made selections and judges
// them by what is left in `doc.elements`. Tests add elements that are selected, call one document
// command, then look at the list through helpers that pass over entries flagged `m_deleted`, since
// a replaced element stays in the list with its flag set so that undo can bring it back. Refusals
// are read from the scripted responder. Tests that loop over cases free the list first, or the
// group of the previous round would still be live and selected.
class Grouping : public DocumentTest {
protected:
    // The element is owned by `doc.elements` after `Add`; the returned pointer is only good until
    // that list is freed. The default brush is white, which a transparent group does not count as
    // a coloured fill.
    EPath* AddSelectedRect(int32_t left, int32_t bottom, int32_t right, int32_t top, uint32_t brush = 0xFFFFFF)
    {
        auto rect = MakeRect(left, bottom, right, top);
        rect->m_brush.color = brush;
        rect->Select(true);
        EPath* raw = Add(std::move(rect));
        // `Select` ran before the document had the element, so its kind is given to
        // `doc.selectionKinds` separately.
        doc.AddSelectionKind(raw);
        return raw;
    }
    EPath* AddSelectedOpenPath()
    {
        auto path = std::make_unique<EPath>();
        path->m_kinds = {PathMoveTo, PathLineTo, PathLineTo};
        path->m_points = {{1000, 1000}, {3000, 1000}, {3000, 3000}};
        path->Recalc(0);
        // Set after `Recalc`, so the path is open whatever `Recalc` makes of its points.
        path->m_closed = 0;
        path->Select(true);
        return Add(std::move(path));
    }
    // Walks only the top level of the list, so a group nested in another group is not returned.
    // The cast relies on `IsPicture` being answered by real `EPicture` objects; no test here adds
    // a `KindProbe` of the Picture kind.
    std::vector<EPicture*> LiveGroups()
    {
        std::vector<EPicture*> groups;
        for (auto& element : doc.elements)
            if (!element->m_deleted && element->IsPicture())
                groups.push_back(static_cast<EPicture*>(element.get()));
        return groups;
    }
    // A group counts as one whatever it holds: two rectangles count 2 before grouping and 1 after.
    int LiveCount()
    {
        int count = 0;
        for (auto& element : doc.elements)
            count += element->m_deleted ? 0 : 1;
        return count;
    }
    // The fixture is built anew for each test, so `Texts()` starts empty and holds only the
    // messages of the running test.
    plat::ui::ScriptedResponder responder;
};

TEST_F(Grouping, PlainGroupTakesTheSelectionInOneUndoLevel)
{
    AddSelectedRect(1000, 1000, 2000, 2000);
    AddSelectedRect(3000, 3000, 4000, 4000);
    const int32_t levelBefore = doc.docUndoLevel;

    doc.GroupSelection(false, &view, EPicture::Plain);

    ASSERT_EQ(LiveGroups().size(), 1u);
    EPicture* group = LiveGroups()[0];
    EXPECT_EQ(group->GetChildCount(), 2);
    EXPECT_TRUE(group->IsSelected());
    EXPECT_EQ(doc.selectionKinds, static_cast<int32_t>(KindPicture)) << "the paths left the selection";
    EXPECT_EQ(LiveCount(), 1);
    // One level for both the new group and the removal of the two paths, which is why the single
    // `Undo` below has to bring the page back to two live elements and no group.
    EXPECT_EQ(doc.docUndoLevel, levelBefore + 1);
    EXPECT_EQ(doc.GetUndoMenuText(), plat::ui::LoadString(IDS_UNDO_GROUP));
    EXPECT_TRUE(doc.IsModified());

    doc.Undo(&view, nullptr);
    EXPECT_TRUE(LiveGroups().empty());
    EXPECT_EQ(LiveCount(), 2);
}

TEST_F(Grouping, RefusesWithFewerThanTwoMembers)
{
    EPath* only = AddSelectedRect(1000, 1000, 2000, 2000);
    const std::size_t count = doc.elements.size();
    doc.GroupSelection(false, &view, EPicture::Plain);
    // A refusal must leave no trace: the list's full size is compared, which would also show an
    // entry added and then flagged deleted.
    EXPECT_EQ(responder.Texts(), std::vector<std::string>{plat::ui::LoadString(IDS_GROUP_NEEDS_TWO)});
    EXPECT_EQ(doc.elements.size(), count);
    EXPECT_FALSE(only->m_deleted);
    EXPECT_TRUE(only->IsSelected());
}

TEST_F(Grouping, TransparentGroupTakesTheLastColouredFill)
{
    struct Case {
        uint32_t first, second, expected;
    };
    // White does not count as a colour: red then white gives red, white twice gives 0 (black), and
    // of two colours the later one, on the upper rectangle, wins. Both members must take it.
    const Case cases[] = {{0xFF0000, 0xFFFFFF, 0xFF0000}, {0xFFFFFF, 0xFFFFFF, 0}, {0x00FF00, 0x0000FF, 0x0000FF}};
    for (const Case& c : cases) {
        SDoc::FreeList(doc.elements);
        AddSelectedRect(1000, 1000, 2000, 2000, c.first);
        AddSelectedRect(3000, 3000, 4000, 4000, c.second);
        doc.GroupSelection(false, &view, EPicture::EvenOdd);
        ASSERT_EQ(LiveGroups().size(), 1u);
        EPicture* group = LiveGroups()[0];
        ASSERT_EQ(group->GetChildCount(), 2);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(group->GetChild(i)->GetBrushColor(), c.expected) << std::hex << c.first << " " << c.second;
    }
}

TEST_F(Grouping, TransparentGroupLeavesOpenPathsOut)
{
    AddSelectedRect(1000, 1000, 2000, 2000);
    AddSelectedRect(3000, 3000, 4000, 4000);
    EPath* open = AddSelectedOpenPath();
    doc.GroupSelection(false, &view, EPicture::EvenOdd);
    ASSERT_EQ(LiveGroups().size(), 1u);
    // Three elements were selected, but only the two closed rectangles become children, and no
    // message is shown.
    EXPECT_EQ(LiveGroups()[0]->GetChildCount(), 2);
    EXPECT_TRUE(responder.Texts().empty());
    // Left out, but it was selected: it goes with the selection the group replaces.
    EXPECT_TRUE(open->m_deleted);
}

TEST_F(Grouping, TransparentGroupRefusesBitmapsAndGroups)
{
    AddSelectedRect(1000, 1000, 2000, 2000);
    AddSelectedRect(3000, 3000, 4000, 4000);
    auto bitmap = MakeBitmap();
    bitmap->Select(true);
    Add(std::move(bitmap));
    const std::size_t count = doc.elements.size();
    doc.GroupSelection(false, &view, EPicture::EvenOdd);
    EXPECT_EQ(responder.Texts(), std::vector<std::string>{plat::ui::LoadString(IDS_TRANSPARENT_GROUP_REFUSED)});
    // Nothing added and nothing flagged: the live elements are still the two rectangles and the
    // bitmap.
    EXPECT_EQ(doc.elements.size(), count);
    EXPECT_EQ(LiveCount(), 3);
}

TEST_F(Grouping, MaskGroupMarksItsBottomMember)
{
    AddSelectedRect(1000, 1000, 2000, 2000);
    AddSelectedRect(3000, 3000, 4000, 4000);
    doc.GroupSelection(true, &view, EPicture::Plain);
    ASSERT_EQ(LiveGroups().size(), 1u);
    EPicture* group = LiveGroups()[0];
    // Child 0 is the rectangle added first, the lower of the two; only that one carries the mask
    // flag.
    EXPECT_EQ(static_cast<EShape*>(group->GetChild(0))->m_whiteMask, 1);
    EXPECT_EQ(static_cast<EShape*>(group->GetChild(1))->m_whiteMask, 0);
}

// What the group does not take of the selection (dimension lines, registration marks, copied
// ellipses, a transparent group's open outlines) leaves the page with it and comes back on undo;
// a template is only deselected, an unselected path stays; the selection's kinds are those of
// what is selected after each step.
TEST_F(Grouping, WhatTheGroupLeavesGoesWithItAndTheKindsFollow)
{
    struct Case {
        bool mask;
        int32_t kind;
    };
    const Case cases[] = {{false, EPicture::Plain}, {true, EPicture::Plain}, {false, EPicture::EvenOdd}};
    for (const Case& c : cases) {
        // Twice the kind plus the mask bit gives each combination its own number in a failure
        // message.
        SCOPED_TRACE(c.kind * 2 + (c.mask ? 1 : 0));
        SDoc::FreeList(doc.elements);
        AddSelectedRect(1000, 1000, 2000, 2000);
        SElem* dimension = Add(std::make_unique<KindProbe>(KindProbe::Dimension));
        SElem* ellipse = Add(std::make_unique<KindProbe>(KindProbe::Ellipse));
        SElem* placeholder = Add(std::make_unique<KindProbe>(KindProbe::Template));
        AddSelectedRect(3000, 3000, 4000, 4000);
        SElem* mark = Add(std::make_unique<KindProbe>(KindProbe::Registre));
        SElem* unselected = Add(MakeRect(5000, 5000, 6000, 6000));
        for (SElem* element : {dimension, ellipse, placeholder, mark})
            element->Select(true);
        // The probes were selected after they entered the list, so the kinds gathered while adding
        // do not cover them yet.
        doc.RecomputeSelectionKinds(doc.elements);

        doc.GroupSelection(c.mask, &view, c.kind);
        ASSERT_EQ(LiveGroups().size(), 1u);
        // Read before the recompute, which also stores its result in the document: the value left
        // by `GroupSelection` is compared with one gathered afresh from the flags.
        const int32_t kinds = doc.selectionKinds;
        EXPECT_EQ(doc.RecomputeSelectionKinds(doc.elements), kinds);
        EXPECT_EQ(kinds, static_cast<int32_t>(KindPicture));
        for (SElem* gone : {dimension, ellipse, mark})
            EXPECT_TRUE(gone->m_deleted);
        EXPECT_FALSE(placeholder->m_deleted);
        EXPECT_FALSE(placeholder->IsSelected());
        EXPECT_FALSE(unselected->m_deleted);

        doc.Undo(&view, nullptr);
        EXPECT_TRUE(LiveGroups().empty());
        for (SElem* back : {dimension, ellipse, mark})
            EXPECT_FALSE(back->m_deleted);
        // Three rectangles, the dimension, the ellipse, the template and the mark.
        EXPECT_EQ(LiveCount(), 7);
        doc.Redo(&view, nullptr);
        EXPECT_EQ(LiveGroups().size(), 1u);
        for (SElem* gone : {dimension, ellipse, mark})
            EXPECT_TRUE(gone->m_deleted);
    }
}

// The selected groups break from the top of the page down, each putting its members at the top
// in turn; an unselected group stays whole. With one more entry under them the list's middle
// falls on another entry.
TEST_F(Grouping, BreakGroupBreaksTheSelectedGroupsFromTheTopDown)
{
    for (int under = 0; under < 2; ++under) {
        SCOPED_TRACE(under);
        SDoc::FreeList(doc.elements);
        if (under)
            Add(MakeRect(0, 0, 500, 500));
        std::vector<SElem*> members;
        const auto addGroup = [&](bool selected) {
            auto group = std::make_unique<EPicture>();
            for (int i = 0; i < 2; ++i) {
                // Placed by the number of members made so far, 500 wide with gaps of 500: member 3
                // spans 3000 to 3500, so no two overlap.
                auto member = MakeRect(1000 * static_cast<int32_t>(members.size()), 0,
                                       1000 * static_cast<int32_t>(members.size()) + 500, 500);
                // Kept before the move into the group, so the test can follow the same object out
                // of it again.
                members.push_back(member.get());
                group->AddChild(std::move(member), nullptr);
            }
            group->Recalc(0);
            group->Select(selected);
            return Add(std::move(group));
        };
        addGroup(true);
        Add(MakeRect(0, 2000, 500, 2500));
        addGroup(true);
        EPicture* kept = addGroup(false);
        addGroup(true);
        doc.RecomputeSelectionKinds(doc.elements);

        doc.BreakGroup(&view, false);
        std::vector<SElem*> broken;
        // The loose rectangles were never selected, so the selected live elements that are not
        // groups are just the freed members, in list order from the bottom up.
        for (auto& element : doc.elements)
            if (!element->m_deleted && !element->IsPicture() && element->IsSelected())
                broken.push_back(element.get());
        // The top group (6, 7) breaks first, then (2, 3) lands above it, then (0, 1) on top of
        // all; inside a group the order is kept. Members 4 and 5 belong to the unselected group.
        // Comparing pointers also shows that the members themselves come out, not copies.
        const std::vector<SElem*> expected{members[6], members[7], members[2],
                                           members[3], members[0], members[1]};
        EXPECT_EQ(broken, expected);
        EXPECT_FALSE(kept->m_deleted);
        EXPECT_EQ(kept->GetChildCount(), 2);
        EXPECT_EQ(LiveGroups().size(), 1u);
    }
}

TEST_F(Grouping, BreakGroupPutsMembersBackAndUndoRestoresTheWholeGroup)
{
    AddSelectedRect(1000, 1000, 2000, 2000);
    AddSelectedRect(3000, 3000, 4000, 4000);
    doc.GroupSelection(true, &view, EPicture::Plain);
    ASSERT_EQ(LiveGroups().size(), 1u);
    EPicture* group = LiveGroups()[0];

    doc.BreakGroup(&view, false);
    // The group can still be read after the break because it is flagged, not freed.
    EXPECT_TRUE(group->m_deleted);
    EXPECT_EQ(LiveCount(), 2);
    EXPECT_EQ(doc.GetUndoMenuText(), plat::ui::LoadString(IDS_UNDO_BREAK_GROUP));
    for (auto& element : doc.elements)
        if (!element->m_deleted) {
            EXPECT_TRUE(element->IsSelected());
            // The mask flag belongs to the group; a free path draws normally.
            EXPECT_EQ(static_cast<EShape*>(element.get())->m_whiteMask, 0);
        }

    // Takes back the break alone, not the grouping before it: one live group with both members.
    doc.Undo(&view, nullptr);
    ASSERT_EQ(LiveGroups().size(), 1u);
    EXPECT_EQ(LiveGroups()[0]->GetChildCount(), 2);
    EXPECT_EQ(LiveCount(), 1);
}

TEST_F(Grouping, BreakOneLevelKeepsNestedGroupsBreakAllOpensThem)
{
    for (bool all : {false, true}) {
        SDoc::FreeList(doc.elements);
        AddSelectedRect(1000, 1000, 2000, 2000);
        AddSelectedRect(3000, 3000, 4000, 4000);
        doc.GroupSelection(false, &view, EPicture::Plain);
        // The first group is still selected, so the second grouping takes it together with this
        // rectangle: an outer group holding a group and a path.
        AddSelectedRect(5000, 5000, 6000, 6000);
        doc.GroupSelection(false, &view, EPicture::Plain);
        ASSERT_EQ(LiveGroups().size(), 1u);

        doc.BreakGroup(&view, all);
        // One level leaves the inner group and the third rectangle, 2 live elements; breaking all
        // leaves the three rectangles and no group.
        EXPECT_EQ(LiveGroups().size(), all ? 0u : 1u) << all;
        EXPECT_EQ(LiveCount(), all ? 3 : 2) << all;
    }
}

} // namespace
