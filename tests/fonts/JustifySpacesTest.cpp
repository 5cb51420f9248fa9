// Spreading the spaces of a multi-line text so that its lines reach the width of the text.

#include "TextFixtures.h"

#include "geometry/Rects.h"

namespace {

// Adds a text to a test page, lets the document justify it and compares line widths from before
// and after; the last test also undoes the change. Page, document and view come from the base
// fixture, so each test adds only its own text.
class JustifySpaces : public TextPage {};

TEST_F(JustifySpaces, LinesWithSpacesReachTheWidestLineAndALineWithoutSpacesKeepsItsWidth)
{
    ETextLine* text = AddText("aa bb\rWWWWWWWWWW\ri j k", 1000, 8000);
    const int32_t middleBefore = Width(text->GetLineBounds(2));
    ASSERT_GT(middleBefore, Width(text->GetLineBounds(1)));

    doc.JustifyTextSpaces(&view);

    const int32_t full = Width(text->GetBoundRect(false));
    EXPECT_NEAR(Width(text->GetLineBounds(1)), full, 5);
    EXPECT_NEAR(Width(text->GetLineBounds(3)), full, 5);
    EXPECT_EQ(Width(text->GetLineBounds(2)), middleBefore);
    EXPECT_EQ(doc.docUndoLevel, 1);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(JustifySpaces, AOneLineTextIsOnlySetOnItsLeftEdge)
{
    ETextLine* text = AddText("one two", 1000, 8000);
    const IRect before = text->GetBoundRect(false);
    doc.JustifyTextSpaces(&view);
    EXPECT_EQ(text->GetBoundRect(false), before);
}

TEST_F(JustifySpaces, UndoBringsTheSpacesBack)
{
    ETextLine* text = AddText("aa bb\rWWWWWWWWWW", 1000, 8000);
    const int32_t before = Width(text->GetLineBounds(1));
    doc.JustifyTextSpaces(&view);
    ASSERT_NE(Width(text->GetLineBounds(1)), before);
    doc.Undo(&view, nullptr);
    // Looked up afresh, so the check does not depend on the old pointer surviving the undo.
    ETextLine* restored = Live<ETextLine>().front();
    EXPECT_EQ(Width(restored->GetLineBounds(1)), before);
}

} // namespace
