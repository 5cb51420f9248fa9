// The template placeholder as the document uses it: filled or empty, emptied by the eraser,
// copied for undo, and moved only while templates are edited.

#include "elements/CTemplate.h"
#include "elements/EPath.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"
#include "settings/ModelSettings.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds placeholders with or without content and checks their bounds, fill state, copies and
// moves directly, without a document. Placeholder sets the type and text and, on request, a path
// as content; the tests then call HasContent, ClearContent, Clone, CopyFrom and Move on it. The
// frame is given in inches and read back in units of 10000 to the inch, so 0.1 to 0.3 reads as
// 1000 to 3000. Moving a frame also depends on the TemplateEditMode setting.
std::unique_ptr<EPath> PlaceholderSquare(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return std::make_unique<EPath>(left, top, right, bottom, 1);
}

// A placeholder over 0.1 to 0.3 inch both ways.
std::unique_ptr<CTemplate> Placeholder(int32_t type, const std::string& text, bool withContent)
{
    auto placeholder = std::make_unique<CTemplate>(0.1, 0.1, 0.3, 0.3);
    placeholder->m_type = type;
    placeholder->m_text = text;
    // The content lies 200 units inside the frame on each side, 1200..2800 within 1000..3000, so
    // the bounds of the two cannot be mistaken for each other.
    if (withContent)
        placeholder->m_content = PlaceholderSquare(1200, 1200, 2800, 2800);
    return placeholder;
}

TEST(Template, RectangleGivesNormalisedBoundsAndKeepsItsOrderUntilATransform)
{
    // Both corner pairs are given in reverse. The bounds come out sorted, 0.1 to 0.3 as 1000..3000
    // and 0.05 to 0.25 as 500..2500, while m_placeRect still has 0.3 as x1.
    CTemplate placeholder(0.3, 0.25, 0.1, 0.05);
    EXPECT_EQ(placeholder.GetBoundRect(false), (IRect{1000, 500, 3000, 2500}));
    EXPECT_DOUBLE_EQ(placeholder.m_placeRect.x1, 0.3);
    EXPECT_DOUBLE_EQ(placeholder.m_placeRect.y2, 0.05);
    EXPECT_TRUE(placeholder.IsTemplate());
    EXPECT_FALSE(placeholder.HasContent());
}

TEST(Template, FilledMeansTextForTextPlaceholdersAndAContentElementForAll)
{
    // A text counts only for the Text type: the same "Soldes" fills a text placeholder and leaves
    // a drawing empty. A content element fills even a placeholder whose type is unset.
    struct Case {
        const char* name;
        int32_t type;
        const char* text;
        bool withContent;
        bool filled;
    } cases[] = {
        {"empty text", CTemplate::Text, "", false, false},
        {"text", CTemplate::Text, "Soldes", false, true},
        {"image with content", CTemplate::Image, "", true, true},
        {"drawing with text only", CTemplate::Drawing, "Soldes", false, false},
        {"unset with content", CTemplate::Unset, "", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto placeholder = Placeholder(c.type, c.text, c.withContent);
        EXPECT_EQ(placeholder->HasContent(), c.filled);
        // Clearing drops the text and the content whatever the type, and is harmless on a
        // placeholder that is already empty.
        placeholder->ClearContent();
        EXPECT_FALSE(placeholder->HasContent());
        EXPECT_TRUE(placeholder->m_text.empty());
        EXPECT_FALSE(placeholder->m_content);
    }
}

TEST(Template, CloneCopiesTheContentExceptForTextPlaceholders)
{
    // Both rounds start with a text and a content element, so the type alone explains why one copy
    // has content and the other has none.
    for (int32_t type : {static_cast<int32_t>(CTemplate::Text), static_cast<int32_t>(CTemplate::Drawing)}) {
        SCOPED_TRACE(type);
        auto placeholder = Placeholder(type, "Soldes", true);
        // Every value here differs from its default, which shows what a copy resets (selection,
        // undo level and undo action) and what it keeps (the deleted mark).
        placeholder->Select(true);
        placeholder->m_deleted = 1;
        placeholder->m_undoLevel = 4;
        placeholder->m_undoAction = 2406;

        std::unique_ptr<SElem> made = placeholder->Clone();
        // The copy stays owned by made; this pointer only gives access to the placeholder's own
        // members.
        auto* copy = dynamic_cast<CTemplate*>(made.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->m_type, type);
        EXPECT_EQ(copy->m_text, "Soldes");
        EXPECT_EQ(copy->GetBoundRect(false), placeholder->GetBoundRect(false));
        EXPECT_FALSE(copy->IsSelected());
        EXPECT_EQ(copy->m_deleted, 1);
        EXPECT_EQ(copy->m_undoLevel, 0);
        EXPECT_EQ(copy->m_undoAction, 0);
        if (type == CTemplate::Text) {
            EXPECT_FALSE(copy->m_content);
        } else {
            ASSERT_TRUE(copy->m_content);
            // Another address with equal bounds means a deep copy: changing the content of one
            // leaves the other as it was.
            EXPECT_NE(copy->m_content.get(), placeholder->m_content.get());
            EXPECT_EQ(copy->m_content->GetBoundRect(false), placeholder->m_content->GetBoundRect(false));
        }
    }
}

TEST(Template, CopyFromAnotherPlaceholderTakesItsStateAndFromOtherElementsNothing)
{
    auto filled = Placeholder(CTemplate::Drawing, "", true);
    filled->Select(false);
    // Clone returns the base type, so ownership is released and taken up again under the real
    // type.
    auto emptied = std::unique_ptr<CTemplate>(static_cast<CTemplate*>(filled->Clone().release()));
    emptied->ClearContent();
    emptied->m_undoLevel = 3;

    // The content comes back as a separate element, and the undo level goes from 3 to 0 as it does
    // in a clone.
    emptied->CopyFrom(*filled);
    EXPECT_TRUE(emptied->HasContent());
    EXPECT_NE(emptied->m_content.get(), filled->m_content.get());
    EXPECT_EQ(emptied->m_undoLevel, 0);

    auto path = PlaceholderSquare(0, 0, 5000, 5000);
    // A path is no placeholder, so neither its bounds of 0..5000 nor anything else is taken over.
    emptied->CopyFrom(*path);
    EXPECT_TRUE(emptied->HasContent());
    EXPECT_EQ(emptied->GetBoundRect(false), (IRect{1000, 1000, 3000, 3000}));
}

TEST(Template, FrameMovesOnlyWhileTemplatesAreEditedAndTakesItsContentAlong)
{
    ScopedSettings settings;
    auto placeholder = Placeholder(CTemplate::Drawing, "", true);

    settings->TemplateEditMode = 0;
    placeholder->Move(0, 0, 1000, 1000);
    EXPECT_EQ(placeholder->GetBoundRect(false), (IRect{1000, 1000, 3000, 3000}));

    settings->TemplateEditMode = 1;
    // Frame and content shift by the same 1000 units, 1000..3000 to 2000..4000 and 1200..2800 to
    // 2200..3800, so the gap of 200 between them stays.
    placeholder->Move(0, 0, 1000, 1000);
    EXPECT_EQ(placeholder->GetBoundRect(false), (IRect{2000, 2000, 4000, 4000}));
    EXPECT_EQ(placeholder->m_content->GetBoundRect(false), (IRect{2200, 2200, 3800, 3800}));
    // Copies for undo are made from the rectangle: it follows the frame.
    EXPECT_DOUBLE_EQ(placeholder->m_placeRect.x1, 0.2);
    EXPECT_DOUBLE_EQ(placeholder->m_placeRect.y2, 0.4);
    // A rectangle left at 0.1 would put the clone back at 1000, where the frame stood before the
    // move.
    EXPECT_EQ(placeholder->Clone()->GetBoundRect(false), (IRect{2000, 2000, 4000, 4000}));
}

} // namespace
