// The template commands of the view: "Associer" fills the selected placeholders of the source's
// type in one undo level, "Dissocier" gives their content back to the page just above them.

#include "elements/CTemplate.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "support/PathBuilders.h"
#include "support/ViewDocumentFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Both commands reach the view by number: Handle runs one, Update reports whether it is enabled.
constexpr int Associate = 33306;
constexpr int Dissociate = 33309;

class TemplateCommands : public ViewDocumentTest {
protected:
    // Positions are in inches, and 0.3 inch is 3000 document units. Steps of 0.5 in `left` keep
    // the placeholders apart: the one at 0.5 covers 5000 to 8000. The returned pointer does not
    // own the element.
    CTemplate* AddPlaceholder(int32_t type, double left, bool selected = true)
    {
        auto made = std::make_unique<CTemplate>(left, 0.0, left + 0.3, 0.3);
        made->m_type = type;
        made->m_textStyle.fontSize = 10;
        CTemplate* placeholder = Add(std::move(made), true);
        // Nothing here refreshes the document's selection kinds, so tests call
        // RecomputeSelectionKinds once their elements are in place.
        placeholder->Select(selected);
        return placeholder;
    }
    SElem* AddSelected(std::unique_ptr<SElem> element)
    {
        SElem* added = Add(std::move(element), true);
        added->Select(true);
        return added;
    }
    // Unlike AddPlaceholder, `left` is in document units here: Group(5000) starts half an inch
    // from the page's left edge.
    std::unique_ptr<EPicture> Group(int32_t left)
    {
        auto group = std::make_unique<EPicture>();
        EPath square(left, 0, left + 1000, 1000, 1);
        group->AddChildCopy(square, nullptr);
        // Recalc comes after the child is added, so that what it computes takes the square in.
        group->Recalc(0);
        return group;
    }
    plat::ui::CommandUI State(int id)
    {
        plat::ui::CommandUI ui;
        ui.id = id;
        view.Update(ui);
        return ui;
    }
};

} // namespace

TEST_F(TemplateCommands, AssociateFillsTheMatchingPlaceholdersWithTheTopmostSourceInOneUndoLevel)
{
    CTemplate* drawing = AddPlaceholder(CTemplate::Drawing, 0.0);
    CTemplate* otherDrawing = AddPlaceholder(CTemplate::Drawing, 0.5);
    CTemplate* image = AddPlaceholder(CTemplate::Image, 1.0);
    CTemplate* unselected = AddPlaceholder(CTemplate::Drawing, 1.5, false);
    AddSelected(Group(5000));
    SElem* topmost = AddSelected(Group(8000));
    doc.RecomputeSelectionKinds(doc.elements);
    // Read after the setup, so that the +1 expected below counts the command alone.
    const int32_t levelBefore = doc.docUndoLevel;

    view.Handle(Associate);
    for (CTemplate* filled : {drawing, otherDrawing}) {
        // A fatal check, because the next lines dereference m_content.
        ASSERT_TRUE(filled->m_content);
        EXPECT_TRUE(filled->m_content->IsPicture());
        EXPECT_FALSE(filled->IsSelected());
        // The copy is fitted to the placeholder's own rectangle.
        const IRect frame = filled->GetBoundRect(false);
        const IRect inside = filled->m_content->GetBoundRect(false);
        // The sources lie at 5000 to 6000 and 8000 to 9000, while the first placeholder ends at
        // 3000, so a copy left at its source's position fails here.
        EXPECT_GE(inside.left, frame.left);
        EXPECT_LE(inside.right, frame.right);
    }
    EXPECT_FALSE(image->HasContent()) << "a group fills drawing placeholders only";
    EXPECT_FALSE(unselected->HasContent());
    EXPECT_TRUE(topmost->IsSelected()) << "the source stays in the page, selected";
    EXPECT_EQ(topmost->m_deleted, 0);

    // One Undo takes every filled placeholder back.
    EXPECT_EQ(doc.docUndoLevel, levelBefore + 1);
    // With a level per placeholder, this single Undo would leave one of the two filled.
    doc.Undo(&view, nullptr);
    EXPECT_FALSE(drawing->HasContent());
    EXPECT_FALSE(otherDrawing->HasContent());
}

TEST_F(TemplateCommands, AssociateWithoutASourceChangesNothing)
{
    CTemplate* image = AddPlaceholder(CTemplate::Image, 0.0);
    // A bare path is selected beside the placeholder, yet it does not serve as a source.
    AddSelected(MakeRect(0, 0, 1000, 1000));
    const int32_t levelBefore = doc.docUndoLevel;
    view.Handle(Associate);
    EXPECT_FALSE(image->HasContent());
    // No level is opened when nothing is filled, so the user's next Undo is not spent on an empty
    // step.
    EXPECT_EQ(doc.docUndoLevel, levelBefore);
}

TEST_F(TemplateCommands, DissociateGivesTheContentBackJustAboveItsPlaceholder)
{
    CTemplate* drawing = AddPlaceholder(CTemplate::Drawing, 0.0);
    // The group is destroyed at the end of this statement, so the placeholder has to hold its own
    // copy.
    drawing->CopyFrom(*Group(0));
    CTemplate* locked = AddPlaceholder(CTemplate::Drawing, 0.5);
    locked->CopyFrom(*Group(0));
    locked->SetLocked(true);
    // The flag is set directly after locking, so that the content is kept because of the lock and
    // not for want of a selection. The protected placeholder below is prepared the same way,
    // through m_lock.
    locked->m_selected = 1;
    CTemplate* empty = AddPlaceholder(CTemplate::Image, 1.0);
    CTemplate* protectedOne = AddPlaceholder(CTemplate::Drawing, 1.5);
    protectedOne->CopyFrom(*Group(0));
    protectedOne->m_lock = 1;
    protectedOne->m_selected = 1;
    doc.RecomputeSelectionKinds(doc.elements);
    EXPECT_TRUE(State(Dissociate).enabled);

    view.Handle(Dissociate);
    const std::vector<SElem*> order = Order();
    // Four placeholders and the one released group. The check is fatal because the indexing below
    // relies on it.
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order[0], drawing);
    // The group sits right after its placeholder in the order, not at the end of the page.
    EXPECT_TRUE(order[1]->IsPicture());
    EXPECT_TRUE(order[1]->IsSelected());
    EXPECT_EQ(order[2], locked);
    EXPECT_EQ(order[3], empty);
    EXPECT_EQ(order[4], protectedOne);
    EXPECT_TRUE(protectedOne->HasContent()) << "a protected placeholder keeps its content";
    EXPECT_FALSE(drawing->HasContent());
    EXPECT_TRUE(locked->HasContent()) << "a locked placeholder keeps its content";

    // Undo puts the content back into its placeholder and takes the element away.
    doc.Undo(&view, nullptr);
    EXPECT_TRUE(drawing->HasContent());
    // Undo marks the released element as deleted and leaves it in memory, which is why the pointer
    // taken before can still be read.
    EXPECT_NE(order[1]->m_deleted, 0);
}

TEST_F(TemplateCommands, DissociatedTextBecomesATextLine)
{
    CTemplate* text = AddPlaceholder(CTemplate::Text, 0.0);
    // The name has 15 characters, so strncpy fills the rest of the 31 bytes with zeros and the
    // name ends properly.
    std::strncpy(text->m_textStyle.logFont.faceName, "Liberation Sans", 31);
    text->m_textStyle.faceName = "Liberation Sans";
    text->m_text = "Soldes";
    doc.RecomputeSelectionKinds(doc.elements);
    view.Handle(Dissociate);
    const std::vector<SElem*> order = Order();
    ASSERT_EQ(order.size(), 2u);
    ASSERT_TRUE(order[1]->IsTextLine());
    // The text moves to the new line; a copy left here would show it twice.
    EXPECT_TRUE(text->m_text.empty());
    EXPECT_FALSE(text->HasContent());
}

TEST_F(TemplateCommands, DissociateWaitsForASelectedPlaceholder)
{
    AddSelected(MakeRect(0, 0, 1000, 1000));
    doc.RecomputeSelectionKinds(doc.elements);
    EXPECT_FALSE(State(Dissociate).enabled);
    // Associer is offered even with no source selected; running it then changes nothing, as tested
    // above.
    EXPECT_TRUE(State(Associate).enabled);
}
