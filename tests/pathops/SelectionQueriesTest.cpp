// Underline and italic on the selected text, the questions asked of the selection and the
// range subtraction of the line cutting.

#include "document/KindProbe.h"
#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "pathops/SelectionFixtures.h"
#include "pathops/SelectionStrings.h"
#include "support/PathBuilders.h"

#include <gtest/gtest.h>

namespace {

using Ranges = std::vector<int32_t>;

// Checks what the document reports about its selection and how text styling, outline collection
// and preview removal choose their elements. The tests mix selected, unselected and deleted
// elements of several kinds, so that an element wrongly counted changes the answer. Styling is
// followed down to the font of single characters and back through undo. The range subtraction is a
// static function on plain number lists and needs no document, so it is tested without the
// fixture.
TEST(RangeSubtraction, RemovesTheRangeAndKeepsWhatReachesPastIt)
{
    struct Case {
        // A flat list of pairs, start then end, in ascending order. Taking 25 to 45 from the first
        // case leaves 0-10 alone, cuts 20-30 to 20-25 and 40-50 to 45-50. A cut inside one pair
        // splits it in two, and a pair that only touches the cut stays whole, with no zero-length
        // pair left behind.
        Ranges ranges;
        int32_t lo, hi;
        Ranges expected;
    } cases[] = {
        {{0, 10, 20, 30, 40, 50}, 25, 45, {0, 10, 20, 25, 45, 50}},
        {{0, 10, 20, 30, 40, 50}, 5, 8, {0, 5, 8, 10, 20, 30, 40, 50}},
        {{0, 10, 20, 30, 40, 50}, 45, 25, {0, 10, 20, 25, 45, 50}}, // ends given the other way
        {{0, 100}, 20, 30, {0, 20, 30, 100}},
        {{20, 30}, 10, 40, {}},
        // Pairs that start or end on the removed range's ends.
        {{25, 60}, 25, 45, {45, 60}},
        {{10, 45}, 25, 45, {10, 25}},
        {{10, 25}, 25, 45, {10, 25}},
        {{45, 60}, 25, 45, {45, 60}},
        {{25, 45}, 25, 45, {}},
    };
    for (const Case& c : cases) {
        // The stale 99 shows that the result list is replaced and not appended to, even when
        // nothing remains.
        Ranges result{99};
        SDoc::SubtractRangeFromRanges(c.ranges, c.lo, c.hi, result);
        EXPECT_EQ(result, c.expected) << c.ranges.front() << " minus [" << c.lo << ", " << c.hi << "]";
    }
}

class SelectionQueries : public SelectionTest {};

TEST_F(SelectionQueries, SingleGroupSelection)
{
    struct Case {
        std::vector<uint32_t> selectedKinds;
        bool expected;
    } cases[] = {
        {{KindProbe::Path}, false},
        {{KindProbe::Picture}, true},
        {{KindProbe::Picture, KindProbe::Picture}, false},
        {{KindProbe::Picture, KindProbe::Path}, false},
        {{}, false},
    };
    for (const Case& c : cases) {
        SDoc::FreeList(doc.elements);
        // This one would make the empty selection answer true and the single selected picture
        // answer false if unselected elements were counted. The answer is true for exactly one
        // selected element of the Picture kind; a lone Path gives false.
        Add(std::make_unique<KindProbe>(KindProbe::Picture)); // not selected
        for (uint32_t kind : c.selectedKinds)
            Add(std::make_unique<KindProbe>(kind))->Select(true);
        EXPECT_EQ(doc.IsSinglePathSelected(), c.expected) << c.selectedKinds.size();
    }
}

TEST_F(SelectionQueries, FirstSelectedPathAndGroupBounds)
{
    EPath path;
    EXPECT_FALSE(doc.CopyFirstSelectedPath(path));
    Add(std::make_unique<KindProbe>(KindProbe::Bitmap))->Select(true);
    // Selected but deleted, and ahead of the wanted path in the list, so the search has to skip it
    // as well as the bitmap. The rectangles differ in width, so the bounds tell which one was
    // copied.
    EPath* gone = Add(MakeRect(0, 0, 100, 100));
    gone->Select(true);
    gone->m_deleted = 1;
    EPath* first = Add(MakeRect(0, 0, 2000, 1000));
    first->Select(true);
    Add(MakeRect(0, 0, 3000, 1000))->Select(true);
    ASSERT_TRUE(doc.CopyFirstSelectedPath(path));
    EXPECT_EQ(path.GetBoundRect(false), first->GetBoundRect(false));
    EXPECT_TRUE(doc.GetFirstSelected()->IsBitmap());

    // Never selected: this lookup goes through the elements whatever their selection, needs all
    // four edges equal and ignores deleted ones.
    KindProbe* group = Add(std::make_unique<KindProbe>(KindProbe::Picture, IRect{10, 20, 30, 40}));
    EXPECT_TRUE(doc.HasGroupWithBounds({10, 20, 30, 40}));
    EXPECT_FALSE(doc.HasGroupWithBounds({10, 20, 30, 41}));
    group->m_deleted = 1;
    EXPECT_FALSE(doc.HasGroupWithBounds({10, 20, 30, 40}));
}

TEST_F(SelectionQueries, UnderlineAndItalicStyleTheSelectedLiveTextInOneLevel)
{
    ETextLine* a = AddText("AB", true);
    ETextLine* b = AddText("CD", true);
    ETextLine* unselected = AddText("EF", false);
    ETextLine* deleted = AddText("GH", true);
    deleted->m_deleted = 1;

    doc.UnderlineSelectedText(&view, true);
    EXPECT_EQ(doc.docUndoLevel, 1);
    EXPECT_EQ(doc.undoLabels.back(), IDS_UNDO_UNDERLINE_TEXT);
    for (ETextLine* line : {a, b})
        for (const CCaractere& c : line->m_chars)
            EXPECT_EQ(c.m_logFont.underline, 1);
    for (ETextLine* line : {unselected, deleted})
        for (const CCaractere& c : line->m_chars)
            EXPECT_EQ(c.m_logFont.underline, 0);

    doc.ItalicizeSelectedText(&view, true);
    EXPECT_EQ(doc.docUndoLevel, 2);
    EXPECT_NE(doc.GetUndoMenuText().find("italique"), std::string::npos);
    EXPECT_EQ(a->m_chars[0].m_logFont.italic, 1);
    EXPECT_EQ(unselected->m_chars[0].m_logFont.italic, 0);
    // Underline and italic were recorded as separate levels, so one undo takes back the italic and
    // leaves the underline.
    doc.Undo(&view, nullptr);
    EXPECT_EQ(a->m_chars[0].m_logFont.italic, 0);
    EXPECT_EQ(a->m_chars[0].m_logFont.underline, 1);
}

TEST_F(SelectionQueries, StylingNothingOpensNoLevelAndRepaintsNothing)
{
    AddText("AB", false);
    view.requests.clear();
    doc.UnderlineSelectedText(&view, true);
    EXPECT_EQ(doc.docUndoLevel, 0);
    EXPECT_TRUE(view.requests.empty());
}

TEST_F(SelectionQueries, SelectedTextBoundsAndOutlines)
{
    EXPECT_EQ(doc.GetSelectedTextBounds(), IRect{});
    ETextLine* a = AddText("AB", true);
    AddText("CD", false);
    // Far larger than the text line, so the bounds would visibly grow if selected elements other
    // than text were counted.
    Add(MakeRect(0, 0, 50000, 50000))->Select(true);
    EXPECT_EQ(doc.GetSelectedTextBounds(), a->GetBoundRect(false));

    // A stored outline of the first character comes back placed on the page; the line keeps
    // its own in character units.
    EPath square;
    square.m_kinds = {PathMoveTo, PathLineTo, PathLineTo, PathLineTo};
    square.m_points = {{0, 0}, {100, 0}, {100, 100}, {0, 0}};
    square.Recalc(0);
    a->m_chars[0].m_attachedPaths.push_back(square);
    PathArray outlines;
    doc.CollectSelectedTextOutlines(outlines);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_EQ(a->m_chars[0].m_attachedPaths[0].m_points, square.m_points);
    // The expected outline is built from a copy with the line's own matrix for that character, so
    // both sides are rounded alike and the points can be compared exactly.
    const Matrice placement = a->AttachedOutlineMatrix(a->m_chars[0]);
    EPath expected;
    expected.CopyPathData(square);
    expected.ApplyMatrix(placement, 0);
    EXPECT_EQ(outlines[0].m_points, expected.m_points);
}

TEST_F(SelectionQueries, PreviewOutlinesAreFoundOnSelectedTextAndPreviewPathsSoftDeleted)
{
    EXPECT_FALSE(doc.HasSelectedPreviewText());
    const std::unique_ptr<EPath> outline = MakeRect(0, 0, 100, 100);
    ETextLine* plain = AddText("AB", true);
    plain->m_chars[0].m_attachedPaths.push_back(*outline);
    EXPECT_FALSE(doc.HasSelectedPreviewText());

    // The outline pushed before was copied into the character, so setting the mark here does not
    // reach it. Only copies made from now on count as previews, which is why the plain line still
    // answers false until its second character gets one.
    outline->m_previewMark = 1;
    ETextLine* unselected = AddText("CD", false);
    unselected->m_chars[0].m_attachedPaths.push_back(*outline);
    ETextLine* deleted = AddText("EF", true);
    deleted->m_chars[1].m_attachedPaths.push_back(*outline);
    deleted->m_deleted = 1;
    EXPECT_FALSE(doc.HasSelectedPreviewText());
    plain->m_chars[1].m_attachedPaths.push_back(*outline);
    EXPECT_TRUE(doc.HasSelectedPreviewText());
    // A copy of the line keeps its outlines' marks.
    std::unique_ptr<SElem> copy = plain->Clone();
    EXPECT_TRUE(dynamic_cast<ETextLine&>(*copy).HasPreviewOutlines());

    EPath* ordinary = Add(MakeRect(0, 0, 1000, 1000));
    EPath* preview = Add(MakeRect(0, 0, 2000, 2000));
    preview->m_previewMark = 1;
    // Clone returns the base type; release hands the copy over to the new pointer, so it keeps
    // exactly one owner until the document takes it.
    EPath* previewCopy = Add(std::unique_ptr<EPath>(static_cast<EPath*>(preview->Clone().release())));
    EPath* gonePreview = Add(MakeRect(0, 0, 3000, 3000));
    gonePreview->m_previewMark = 1;
    // A value other than 1, so that marking this path again would show.
    gonePreview->m_deleted = 2;
    KindProbe* other = Add(std::make_unique<KindProbe>(KindProbe::Picture));
    doc.RemovePreviewPaths();
    EXPECT_EQ(ordinary->m_deleted, 0);
    EXPECT_EQ(preview->m_deleted, 1);
    EXPECT_EQ(previewCopy->m_deleted, 1);
    EXPECT_EQ(gonePreview->m_deleted, 2) << "a deleted path is left as it is";
    EXPECT_EQ(other->m_deleted, 0);
    EXPECT_EQ(plain->m_deleted, 0);
}

} // namespace
