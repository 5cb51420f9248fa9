// Outlines of the selection for the 3-D tools, text replacing a selection, and the document's
// layout of text on a path.

#include "document/DocumentStrings.h"
#include "document/KindProbe.h"
#include "elements/CSuperPath.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "elements/PictureDouble.h"
#include "fonts/elements/CurrentTextFont.h"
#include "pathops/SelectionFixtures.h"
#include "pathops/SelectionStrings.h"
#include "support/PathBuilders.h"

#include <gtest/gtest.h>

namespace {

// Drives the fixture's document through the calls that read or replace the selection, then checks
// the element list, the undo labels and the outlines handed back. The document owns the elements
// and the tests keep raw pointers to them, which stay usable after a replacement or a rotation
// because the sources remain in the list, at most marked deleted. New elements are appended, so a
// result is looked up at the back of the list. Outlines come back through a vector of records,
// each holding closed paths with bounds and a direction.
class TextAndOutlines : public SelectionTest {};

// ---- Text replacing the selection -------------------------------------------------------------------

TEST_F(TextAndOutlines, ReplacementTextFillsTheSelectionBoundsInOneLevel)
{
    // The two rectangles together span 10000 to 50000 across and 10000 to 20000 down. The text
    // must fill that union, not either rectangle, and the second one is lower in height so that a
    // mix-up would show.
    EPath* a = AddSelectedRect(10000, 10000, 20000, 20000);
    EPath* b = AddSelectedRect(40000, 12000, 50000, 15000);
    const std::size_t count = doc.elements.size();
    doc.ReplaceSelectionByText("ABC", &view);
    // One more element, not one in place of two: the replaced shapes stay in the list, and the
    // checks at the end show them neither deleted nor moved.
    ASSERT_EQ(doc.elements.size(), count + 1);
    auto* line = dynamic_cast<ETextLine*>(doc.elements.back().get());
    ASSERT_NE(line, nullptr);
    const IRect bounds = line->GetBoundRect(false);
    // Glyph outlines are fitted to the box, so each side is allowed 20 units of deviation.
    EXPECT_NEAR(bounds.left, 10000, 20);
    EXPECT_NEAR(bounds.right, 50000, 20);
    EXPECT_NEAR(bounds.top, 10000, 20);
    EXPECT_NEAR(bounds.bottom, 20000, 20);
    EXPECT_EQ(doc.undoLabels.back(), IDS_UNDO_INSERT);
    EXPECT_FALSE(a->m_deleted);
    EXPECT_EQ(b->GetBoundRect(false), (IRect{40000, 12000, 50000, 15000}));
}

TEST_F(TextAndOutlines, ReplacementTextUsesTheCurrentFontAsItIs)
{
    {
        // The settings only need to hold while the text is created. The line is examined after
        // this block ends, so the answer must come from the font stored in the line's character.
        ScopedTextSettings text;
        text->CurrentTextFont.name = "Arial";
        text->CurrentTextFont.kind = 1;
        AddSelectedRect(10000, 10000, 20000, 20000);
        doc.ReplaceSelectionByText("A", &view);
    }
    auto* line = dynamic_cast<ETextLine*>(doc.elements.back().get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->IsCharacterTrueType(0), 1);
}

TEST_F(TextAndOutlines, NoReplacementForAnEmptyTextOrAFlatSelection)
{
    // An empty text is tried on a good rectangle, then a good text on a selection of zero height
    // and on one of zero width.
    struct Case {
        std::string text;
        IRect selection;
    } cases[] = {
        {"", {10000, 10000, 20000, 20000}},
        {"ABC", {10000, 10000, 20000, 10000}},
        {"ABC", {10000, 10000, 10000, 20000}},
    };
    for (const Case& c : cases) {
        SDoc::FreeList(doc.elements);
        Add(std::make_unique<KindProbe>(KindProbe::Path, c.selection))->Select(true);
        // Read after the probe is added, so only a level opened by the replacement itself could
        // make the comparison fail.
        const int32_t level = doc.docUndoLevel;
        EXPECT_NO_THROW(doc.ReplaceSelectionByText(c.text, &view));
        EXPECT_EQ(doc.elements.size(), 1u) << "'" << c.text << "'";
        EXPECT_EQ(doc.docUndoLevel, level);
    }
}

// ---- Outlines for the perspective tool ----------------------------------------------------------------

TEST_F(TextAndOutlines, LetterOGivesOuterAndHoleWithSettledDirections)
{
    ETextLine* line = AddText("O");
    std::vector<PictureDouble> pictures;
    EXPECT_EQ(doc.CollectOutlines3d(&view, pictures), line);
    ASSERT_EQ(pictures.size(), 1u);
    ASSERT_EQ(pictures[0].m_paths.size(), 2u);
    // The ring that holds the other is the outer one, whichever the glyph gives first.
    const DoubleChemin& a = pictures[0].m_paths[0];
    const DoubleChemin& b = pictures[0].m_paths[1];
    // Width is enough to tell the rings apart, since the hole lies inside the outer ring and is
    // narrower.
    const bool aOuter = a.bounds.right - a.bounds.left > b.bounds.right - b.bounds.left;
    const DoubleChemin& outer = aOuter ? a : b;
    const DoubleChemin& hole = aOuter ? b : a;
    // The mark and the direction go together: the outer ring has mark 1 and runs
    // counter-clockwise, the hole has mark 0 and runs the opposite way.
    EXPECT_EQ(outer.silhouetteMark, 1);
    EXPECT_EQ(outer.clockwise, 0);
    EXPECT_EQ(hole.silhouetteMark, 0);
    EXPECT_EQ(hole.clockwise, 1);
}

TEST_F(TextAndOutlines, OneRecordPerDrawableCharacterAndPerElement)
{
    AddText("A B");
    std::vector<PictureDouble> pictures;
    doc.CollectOutlines3d(&view, pictures);
    // Three characters give two records, because the space has no outline.
    EXPECT_EQ(pictures.size(), 2u);

    SDoc::FreeList(doc.elements);
    // Emptied by hand so that the next count covers the rectangles alone.
    pictures.clear();
    AddSelectedRect(0, 0, 1000, 1000);
    AddSelectedRect(2000, 0, 3000, 1000);
    doc.CollectOutlines3d(&view, pictures);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].m_paths.size(), 1u);
    EXPECT_EQ(pictures[1].m_paths.size(), 1u);
    // 1500 lies in the gap between the first rectangle's right edge at 1000 and the second's left
    // edge at 2000, so these two checks also fix the order of the records.
    EXPECT_LT(pictures[0].m_paths[0].bounds.right, 1500);
    EXPECT_GT(pictures[1].m_paths[0].bounds.left, 1500);
}

TEST_F(TextAndOutlines, GroupOfConcentricPathsExtrudesOnlyTheOuter)
{
    auto group = std::make_unique<EPicture>();
    EPath outer(0, 0, 10000, 10000, 1);
    EPath inner(3000, 3000, 7000, 7000, 1);
    group->AddChildCopy(outer, &view);
    group->AddChildCopy(inner, &view);
    // The group is recalculated once both children are in, before the document takes it over.
    group->Recalc(1);
    Add(std::move(group))->Select(true);
    std::vector<PictureDouble> pictures;
    doc.CollectOutlines3d(&view, pictures);
    ASSERT_EQ(pictures.size(), 1u);
    ASSERT_EQ(pictures[0].m_paths.size(), 1u);
    // Tells which path survived: the inner one starts at 3000, the outer one at 0.
    EXPECT_LE(pictures[0].m_paths[0].bounds.left, 100);
}

TEST_F(TextAndOutlines, OutlinesLeaveTheDocumentAsItWas)
{
    // Clockwise: the outline is reversed on a copy only.
    EPath* path = AddSelectedRect(0, 0, 10000, 10000);
    path->m_points = {{0, 0}, {0, 10000}, {10000, 10000}, {10000, 0}, {0, 0}};
    // Brings the stored direction in line with the points just assigned; the copies below are
    // taken after it so they hold the settled state.
    path->Recalc(1);
    const PointList points = path->m_points;
    const int32_t clockwise = path->m_clockwise;
    std::vector<PictureDouble> pictures;
    doc.CollectOutlines3d(&view, pictures);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].m_paths[0].clockwise, 0);
    EXPECT_EQ(path->m_points, points);
    EXPECT_EQ(path->m_clockwise, clockwise);
}

TEST_F(TextAndOutlines, BitmapAloneGivesNoRecordButIsReturned)
{
    KindProbe* bitmap = Add(MakeBitmap());
    bitmap->Select(true);
    std::vector<PictureDouble> pictures;
    // The returned element says what is selected, not that outlines exist: here it is the bitmap
    // while the vector stays empty. With nothing selected the result is null.
    EXPECT_EQ(doc.CollectOutlines3d(&view, pictures), bitmap);
    EXPECT_TRUE(pictures.empty());
    bitmap->Select(false);
    EXPECT_EQ(doc.CollectOutlines3d(&view, pictures), nullptr);
}

// ---- Preparation for the 3-D rotation --------------------------------------------------------------

TEST_F(TextAndOutlines, RotationPreparationHidesTheSourcesForUndo)
{
    EPath* unselected = Add(MakeRect(0, 0, 100, 100));
    // A tag other than zero on an unselected element, and on the group below, shows that the
    // preparation resets old tags before it marks the sources with 500.
    unselected->m_tag = 7;
    KindProbe* group = Add(std::make_unique<KindProbe>(KindProbe::Picture));
    group->Select(true);
    group->m_tag = 3;
    EPath* a = AddSelectedRect(0, 0, 1000, 1000);
    a->SetBrushColor(0x112233, 0);
    EPath* b = AddSelectedRect(2000, 0, 3000, 1000);
    b->SetBrushColor(0x445566, 0);
    b->SetBrushStyle(plat::gdi::brush::Solid, 0);
    a->SetBrushStyle(plat::gdi::brush::Solid, 0);

    std::vector<PictureDouble> copies;
    // The rectangles end at 1000 vertically, so the 2000 expected as the area's bottom can come
    // only from the group probe's own bounds.
    IRect area;
    uint32_t colour = 1;
    doc.PrepareRotation3d(&view, copies, area, colour);
    EXPECT_EQ(copies.size(), 2u);
    // Both paths have a solid brush; the colour handed back is that of the second, and it replaces
    // the initial 1.
    EXPECT_EQ(colour, 0x445566u);
    EXPECT_EQ(unselected->m_tag, 0);
    EXPECT_EQ(group->m_tag, 0);
    EXPECT_FALSE(group->m_deleted);
    for (EPath* path : {a, b}) {
        EXPECT_EQ(path->m_tag, 500);
        EXPECT_TRUE(path->m_deleted);
    }
    // Every selected live element counts in the area, the group too.
    EXPECT_EQ(area, (IRect{0, 0, 3000, 2000}));
    EXPECT_EQ(doc.undoLabels.back(), IDS_UNDO_ROTATION_3D);
    // Hiding is only a deleted mark, so one undo brings both sources back.
    doc.Undo(&view, nullptr);
    EXPECT_FALSE(a->m_deleted);
    EXPECT_FALSE(b->m_deleted);
}

TEST_F(TextAndOutlines, BlankTextIsHiddenWithoutCopies)
{
    ETextLine* line = AddText("  ");
    std::vector<PictureDouble> copies;
    IRect area;
    uint32_t colour = 0;
    doc.PrepareRotation3d(&view, copies, area, colour);
    // No outline means no copy, yet the line is still tagged and hidden like any other source.
    EXPECT_TRUE(copies.empty());
    EXPECT_EQ(line->m_tag, 500);
    EXPECT_TRUE(line->m_deleted);
}

// ---- Text on a path ----------------------------------------------------------------------------------

TEST_F(TextAndOutlines, LayoutWithTheCaretFollowsTheTypedTextAndRepaintsWithAMargin)
{
    auto composite = std::make_unique<CSuperPath>();
    composite->m_path = std::make_unique<EPath>(0, 0, 20000, 20000, 1);
    composite->m_straightText = std::make_unique<ETextLine>();
    composite->m_straightText->SetText("ABC", 0.1, 0, 0, nullptr, nullptr, "Arial", 1, {}, 0);
    composite->m_shownText = std::make_unique<ETextLine>();
    composite->m_shownText->CopyFrom(*composite->m_straightText);
    // Set after the shown text was copied, so the copy cannot have brought the 2 along; the layout
    // has to carry the caret over.
    composite->m_straightText->m_caretIndex = 2;
    composite->Recalc(1);
    CSuperPath* raw = Add(std::move(composite));
    // Drops earlier repaint requests so that the last one found below comes from the layout.
    view.requests.clear();
    doc.LayoutTextOnPath(raw, nullptr, &view, 1);
    EXPECT_EQ(raw->m_shownText->m_caretIndex, 2);
    EXPECT_EQ(raw->m_shownText->m_chars.size(), raw->m_straightText->m_chars.size());
    ASSERT_FALSE(view.requests.empty());
    const IRect repaint = view.requests.back();
    const IRect text = view.DocRectToClient(raw->m_shownText->GetBoundRect(true));
    // The smaller and the larger side are picked because the conversion to client coordinates may
    // swap them. The repaint must reach 10 client units beyond the text on both sides.
    EXPECT_LE(repaint.left, std::min(text.left, text.right) - 10);
    EXPECT_GE(repaint.right, std::max(text.left, text.right) + 10);
    // The path itself is never changed.
    EXPECT_EQ(raw->m_path->m_points.size(), 5u);
}

} // namespace
