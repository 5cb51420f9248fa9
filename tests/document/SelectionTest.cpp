// The selection: kinds, selecting at a point and in a rectangle, whole-page selection
// commands, work tags, lookups, bounds and clones.

#include "DocumentFixtures.h"
#include "document/KindProbe.h"
#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "elements/ViewMapping.h"
#include "support/PathBuilders.h"

#include "platform/settings/Profile.h"

namespace {

using Selection = DocumentTest;

// Client pixels of a document point on the test view.
IPoint PixelAt(RecordingView& view, int32_t x, int32_t y)
{
    // The hit-test calls below take client pixels, while the shapes are laid out in document
    // units, so a test converts its point here instead of writing pixels by hand.
    return view.DocToClient({x, y});
}

// A probe can claim several kinds at once, and SelectionKindOf must answer with a single bit, so
// the order in which it asks the kinds is what this table fixes.
TEST(SelectionKinds, FirstKindInPriorityOrderWins)
{
    struct Case {
        uint32_t kinds;
        int32_t bit;
    };
    using K = KindProbe;
    // Rows with one kind come first and pin the mapping; rows with two or three pin the order.
    // Chained, they put drill point before registre before path before template before ellipse
    // before circle, and super path before path. Shadow stands only alone, so its rank is not
    // pinned here.
    const Case cases[] = {
        {0, 0},
        {K::Bitmap, KindBitmap},
        {K::TextLine, KindTextLine},
        {K::Path, KindPath},
        {K::Circle, KindCircle},
        {K::Ellipse, KindEllipse},
        {K::Picture, KindPicture},
        {K::Dimension, KindDimensionLine},
        {K::Template, KindTemplate},
        {K::SuperPath, KindSuperPath},
        {K::Shadow, KindShadow},
        {K::Registre, KindRegistre},
        {K::DrillPoint, KindDrillPoint},
        {K::Path | K::Template, KindPath},
        {K::Path | K::SuperPath, KindSuperPath},
        {K::Registre | K::Path, KindRegistre},
        {K::DrillPoint | K::Registre, KindDrillPoint},
        {K::Ellipse | K::Circle, KindEllipse},
        {K::Template | K::Ellipse, KindTemplate},
        {K::Dimension | K::Picture | K::TextLine, KindDimensionLine},
        {K::TextLine | K::Bitmap, KindTextLine},
    };
    for (const Case& c : cases) {
        // Puts the kind mask into the failure message, since the assertion alone would not tell
        // which row failed.
        SCOPED_TRACE(c.kinds);
        KindProbe probe(c.kinds);
        EXPECT_EQ(SelectionKindOf(probe), c.bit);
    }
}

// Selection is an alias of DocumentTest, so these tests get that fixture's doc and view while
// being reported under their own suite name.
TEST_F(Selection, KindsFollowSelectedLiveElementsOnly)
{
    KindProbe* bitmap = Add(MakeBitmap());
    EPath* path = Add(MakeRect(0, 0, 1000, 1000));
    KindProbe* circle = Add(std::make_unique<KindProbe>(KindProbe::Circle));
    bitmap->Select(true);
    path->Select(true);
    circle->Select(true);
    // The flag is set directly, so the circle stays in the list and stays selected. Only the
    // deleted flag can then keep its kind out of the mask.
    circle->m_deleted = 1;

    EXPECT_EQ(doc.RecomputeSelectionKinds(doc.elements), KindBitmap | KindPath);
    EXPECT_TRUE(doc.HasSelectedBitmap());
    EXPECT_TRUE(doc.HasSelectedPath());
    EXPECT_FALSE(doc.HasSelectedCircle());
    // The return value tells whether the element counted: null for the deleted circle, the
    // document itself for the live path.
    EXPECT_EQ(doc.AddSelectionKind(circle), nullptr);
    EXPECT_EQ(doc.AddSelectionKind(path), &doc);
}

TEST_F(Selection, SelectAllLeavesLockedElementsOut)
{
    Add(MakeRect(0, 0, 1000, 1000));
    // The only bitmap on the page is the locked one, so a KindBitmap bit in the mask after
    // SelectAll would show that a locked element had been counted.
    KindProbe* locked = Add(MakeBitmap());
    locked->SetLocked(true);
    doc.SelectAll();
    EXPECT_FALSE(locked->IsSelected());
    EXPECT_EQ(doc.selectionKinds, KindPath);
}

TEST_F(Selection, SelectAtTakesTheTopMostElementUnderThePoint)
{
    // Elements added later lie higher in the stacking order. The two squares share the area 2000
    // to 3000 both ways, and the point (2500, 2500) falls inside both.
    EPath* lower = Add(MakeRect(1000, 1000, 3000, 3000));
    EPath* upper = Add(MakeRect(2000, 2000, 4000, 4000));
    const IPoint overlap = PixelAt(view, 2500, 2500);

    EXPECT_EQ(doc.SelectAt(&view, overlap.x, overlap.y, 0), upper);
    EXPECT_TRUE(upper->IsSelected());
    EXPECT_FALSE(lower->IsSelected());
    EXPECT_EQ(doc.selectionKinds, KindPath);

    // With Shift, selected elements are passed over and the one below joins the selection.
    EXPECT_EQ(doc.SelectAt(&view, overlap.x, overlap.y, 4), lower);
    // The earlier pick must survive the Shift click; without Shift the first click left only the
    // upper square selected.
    EXPECT_TRUE(upper->IsSelected());
    EXPECT_TRUE(lower->IsSelected());
}

TEST_F(Selection, SelectAtOnNothingDeselectsWhatItTested)
{
    // Elements whose hit test writes the selected flag, as the element base's does.
    KindProbe* a = Add(std::make_unique<KindProbe>(KindProbe::Circle, IRect{1000, 1000, 2000, 2000}));
    KindProbe* b = Add(std::make_unique<KindProbe>(KindProbe::Circle, IRect{3000, 3000, 4000, 4000}));
    a->Select(true);
    b->Select(true);
    // The point lies outside both circles, so each one is tested and missed, and the miss itself
    // writes its selected flag back to false.
    const IPoint empty = PixelAt(view, 8000, 8000);

    EXPECT_EQ(doc.SelectAt(&view, empty.x, empty.y, 0), nullptr);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());
}

TEST_F(Selection, SelectInRectReplacesOrAddsWithShift)
{
    EPath* inside = Add(MakeRect(1000, 1000, 2000, 2000));
    EPath* outside = Add(MakeRect(6000, 6000, 7000, 7000));
    // Selected beforehand and lying outside the band, this square shows whether the old selection
    // is dropped when no Shift is given.
    outside->Select(true);
    // Ten document units go to a pixel, and client y runs down while document y runs up: x 50 and
    // 250 give 500 and 2500, client y 950 gives 500 and 750 gives 2500. The square from 1000 to
    // 2000 lies wholly within.
    const IRect band{50, 750, 250, 950}; // document 500..2500 both ways

    EXPECT_TRUE(doc.SelectInRect(&view, band, 0));
    EXPECT_TRUE(inside->IsSelected());
    EXPECT_FALSE(outside->IsSelected());

    outside->Select(true);
    inside->Select(false);
    // In document units this band spans x 4000 to 4500 and y 5500 to 6000, which touches neither
    // square. With Shift an empty catch must leave the selection as it was.
    const IRect nothing{400, 400, 450, 450};
    doc.SelectInRect(&view, nothing, 4);
    EXPECT_TRUE(outside->IsSelected());
    EXPECT_FALSE(inside->IsSelected());
}

TEST_F(Selection, InvertAndSameKind)
{
    EPath* path = Add(MakeRect(0, 0, 1000, 1000));
    EPath* otherPath = Add(MakeRect(2000, 0, 3000, 1000));
    KindProbe* bitmap = Add(MakeBitmap());
    KindProbe* text = Add(std::make_unique<KindProbe>(KindProbe::TextLine));

    // With nothing selected there is no kind to extend, so the call reports false and selects
    // nothing.
    EXPECT_FALSE(doc.SelectSameKind());
    EXPECT_FALSE(path->IsSelected());

    // Two kinds are selected, yet one wins: the path kind is spread to the other path, and the
    // bitmap, though selected before, is dropped.
    path->Select(true);
    bitmap->Select(true);
    EXPECT_TRUE(doc.SelectSameKind());
    EXPECT_TRUE(path->IsSelected());
    EXPECT_TRUE(otherPath->IsSelected());
    EXPECT_FALSE(bitmap->IsSelected());
    EXPECT_FALSE(text->IsSelected());

    // The starting point is the result of SelectSameKind, both paths on and the other two off, so
    // each flag must flip.
    doc.InvertSelection();
    EXPECT_FALSE(path->IsSelected());
    EXPECT_TRUE(bitmap->IsSelected());
    EXPECT_TRUE(text->IsSelected());
}

TEST_F(Selection, ClearSelectionDeselectsEverything)
{
    EPath* a = Add(MakeRect(0, 0, 1000, 1000));
    doc.SelectAll();
    doc.ClearSelection(&view);
    // Both the element's own flag and the document's answer are checked, since a caller may rely
    // on either.
    EXPECT_FALSE(a->IsSelected());
    EXPECT_FALSE(doc.HasSelection());
}

TEST_F(Selection, SameStrokeSelectsElementsOfTheSamePenOrFill)
{
    auto red = MakeRect(1000, 1000, 2000, 2000);
    // Colours hold red in the lowest byte, so 0x0000FF is red and 0xFF0000 is blue.
    red->SetPenColor(0x0000FF, 0);
    auto alsoRed = MakeRect(5000, 5000, 6000, 6000);
    alsoRed->SetPenColor(0x0000FF, 0);
    auto blue = MakeRect(7000, 7000, 8000, 8000);
    blue->SetPenColor(0xFF0000, 0);
    EPath* a = Add(std::move(red));
    EPath* b = Add(std::move(alsoRed));
    EPath* c = Add(std::move(blue));

    // The centre of the first square, which the other two do not cover, so its pen is the one
    // compared. The second square is picked for its colour although it is far from the click.
    const IPoint onA = PixelAt(view, 1500, 1500);
    doc.SelectSameStrokeAt(&view, onA.x, onA.y, true);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    EXPECT_FALSE(c->IsSelected());
}

TEST_F(Selection, ClickOnUnselectedAsksTheTopMostHit)
{
    EPath* lower = Add(MakeRect(1000, 1000, 3000, 3000));
    EPath* upper = Add(MakeRect(2000, 2000, 4000, 4000));
    const IPoint overlap = PixelAt(view, 2500, 2500);
    // Nothing is selected yet, so the top hit is an unselected element and the answer is true.
    EXPECT_TRUE(doc.IsClickOnUnselected(&view, overlap.x, overlap.y, false));
    upper->Select(true);
    // The lower square is still unselected and also lies under the point, but the topmost hit
    // decides and the search does not go on below it.
    EXPECT_FALSE(doc.IsClickOnUnselected(&view, overlap.x, overlap.y, false));
    lower->Select(true);
    const IPoint empty = PixelAt(view, 8000, 8000);
    // A point that hits nothing is no click on an unselected element, so a miss gives false as
    // well.
    EXPECT_FALSE(doc.IsClickOnUnselected(&view, empty.x, empty.y, false));
}

// The tags let a selection outlive work that changes the selected flags: reset all tags, tag the
// selection, do the work, then restore from the tags.
TEST_F(Selection, TagsMarkAndRestoreTheSelection)
{
    EPath* a = Add(MakeRect(0, 0, 1000, 1000));
    EPath* b = Add(MakeRect(2000, 0, 3000, 1000));
    KindProbe* text = Add(std::make_unique<KindProbe>(KindProbe::TextLine));
    EPath* deleted = Add(MakeRect(4000, 0, 5000, 1000));
    deleted->m_deleted = 1;

    // This has to run before TagSelection, because it writes the resting value -999 into every
    // element, deleted ones included, and would wipe the -100 given to selected ones.
    doc.SetAllTags();
    EXPECT_EQ(deleted->m_tag, -999);
    a->Select(true);
    doc.TagSelection();
    // Numbering and marking write fields of their own, m_selectionSet and m_tag2, and leave the
    // -100 in m_tag alone.
    doc.NumberSelection(7);
    doc.MarkSelection(-11);
    EXPECT_EQ(a->m_tag, -100);
    EXPECT_EQ(b->m_tag, -999);
    EXPECT_EQ(a->m_selectionSet, 7);
    EXPECT_EQ(b->m_selectionSet, 0);
    EXPECT_EQ(a->m_tag2, -11);

    // The flags are swapped against the tags, so the restore can only come out right by reading
    // the tags: a holds -100 and returns, b holds -999 and is deselected.
    a->Select(false);
    b->Select(true);
    // The value differs from the -100 of TagSelection and still brings the element back, so the
    // restore accepts other tags than that one.
    text->m_tag = 150; // made from a selected element by the cut conversion
    doc.RestoreSelectionFromTags();
    EXPECT_TRUE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());
    EXPECT_TRUE(text->IsSelected());
    // Restoring also recomputes the kind mask, and the loop below shows that the tags return to
    // -999, ready for the next round.
    EXPECT_EQ(doc.selectionKinds, KindPath | KindTextLine);
    for (SElem* element : Order())
        EXPECT_EQ(element->m_tag, -999);

    deleted->m_tag = 5;
    // Only the tag is matched here; the element carries 5 and gets its deleted flag cleared.
    doc.UndeleteTagged(5);
    EXPECT_EQ(deleted->m_deleted, 0);
}

TEST_F(Selection, LookupsFindTopAndBottomSelectedElements)
{
    EXPECT_EQ(doc.GetTopSelectedElement(), nullptr);
    EXPECT_EQ(doc.FirstSelected(), nullptr);
    // With nothing selected the pen width is 1 and not 0, while the element lookups answer null.
    EXPECT_EQ(doc.GetMaxSelectedPenWidth(), 1);

    auto wide = MakeRect(0, 0, 1000, 1000);
    wide->SetPenWidth(300, 0);
    EPath* bottom = Add(std::move(wide));
    KindProbe* circle = Add(std::make_unique<KindProbe>(KindProbe::Circle));
    // Built from two points, this path is open, unlike the rectangle below it, so the open-path
    // lookup has to pass over a closed one.
    auto open = std::make_unique<EPath>(0, 0, 3000, 3000);
    EPath* openPath = Add(std::move(open));
    KindProbe* top = Add(MakeBitmap());
    for (SElem* element : Order())
        element->Select(true);

    EXPECT_EQ(doc.GetTopSelectedElement(), top);
    EXPECT_EQ(doc.FindTopSelected(), top);
    // FirstSelected goes from the bottom of the stack, where the lookups named for the top go from
    // the other end. All four elements are selected, so the two must differ.
    EXPECT_EQ(doc.FirstSelected(), bottom);
    EXPECT_EQ(doc.GetTopSelectedCircle(), circle);
    EXPECT_EQ(doc.GetTopSelectedPath(), openPath);
    EXPECT_EQ(doc.FindSelectedOpenPath(), openPath);
    EXPECT_EQ(doc.GetSelectedBitmap(), top);
    // The open path keeps its default pen, so its width is read back and the expected maximum
    // holds whatever that default is.
    EXPECT_EQ(doc.GetMaxSelectedPenWidth(), std::max(300, openPath->GetPenWidth()));

    // A deleted element keeps its selected flag, so the lookups have to check both. The next live
    // one down is the open path, and no live bitmap is left.
    top->m_deleted = 1;
    EXPECT_EQ(doc.GetTopSelectedElement(), openPath);
    EXPECT_EQ(doc.GetSelectedBitmap(), nullptr);
}

TEST_F(Selection, BoundsUniteTheSelectionAndTemplatesOnlyWhenAsked)
{
    auto deep = std::make_unique<KindProbe>(KindProbe::Path, IRect{1000, 1000, 2000, 2000});
    deep->depth = 0.25;
    KindProbe* a = Add(std::move(deep));
    KindProbe* b = Add(std::make_unique<KindProbe>(KindProbe::Path, IRect{3000, 500, 4000, 1500}));
    KindProbe* placeholder = Add(std::make_unique<KindProbe>(KindProbe::Template, IRect{0, 0, 9000, 9000}));
    // Never selected: if it were counted, the left and top edges would drop to -5000.
    Add(std::make_unique<KindProbe>(KindProbe::Path, IRect{-5000, -5000, 0, 0}));
    for (SElem* element : {static_cast<SElem*>(a), static_cast<SElem*>(b), static_cast<SElem*>(placeholder)})
        element->Select(true);

    // The union takes the outermost edge on each side: left 1000 from a, top 500 from b, right
    // 4000 from b and bottom 2000 from a. The selected template would stretch it to 9000.
    EXPECT_EQ(doc.GetSelectionBounds(false, 0, false), (IRect{1000, 500, 4000, 2000}));
    // Working out the bounds also leaves a depth in the document, here the 0.25 given to a, so the
    // call is not a pure query.
    EXPECT_EQ(doc.selectionDepth, 0.25);
    EXPECT_EQ(doc.GetSelectionBounds(true, 0, false), (IRect{0, 0, 9000, 9000}));
    // Template edit mode has the same effect as passing true: the placeholder counts even though
    // the argument is false.
    EditSettings().TemplateEditMode = 1;
    EXPECT_EQ(doc.GetSelectionBounds(false, 0, false), (IRect{0, 0, 9000, 9000}));

    doc.DeselectAllElements();
    EXPECT_EQ(doc.GetSelectionBounds(true, 0, false), IRect{});
    // An empty selection must reset the depth too, or the 0.25 of the earlier call would linger.
    EXPECT_EQ(doc.selectionDepth, 0.0);
}

TEST_F(Selection, ClonesOfTheSelection)
{
    EPath* a = Add(MakeRect(0, 0, 1000, 1000), true);
    Add(MakeRect(2000, 0, 3000, 1000), true);
    a->Select(true);

    SDoc::ElemList clones;
    // The list starts with two unrelated elements. A size of 1 after the call proves that the old
    // content is replaced, not appended to.
    clones.push_back(MakeRect(0, 0, 10, 10));
    clones.push_back(MakeRect(0, 0, 10, 10));
    doc.CloneSelection(clones);
    ASSERT_EQ(clones.size(), 1u);
    EXPECT_EQ(clones[0]->GetBoundRect(false), a->GetBoundRect(false));

    doc.CloneSelectionResetUndo(clones);
    ASSERT_EQ(clones.size(), 1u);
    EXPECT_EQ(clones[0]->m_undoLevel, 0);

    SDoc::ElemList deep;
    // With true as the last argument the clones carry the undo level and the undo list of their
    // sources, which the variants above and below reset or drop.
    SDoc::CloneListDeep(doc.elements, deep, true);
    ASSERT_EQ(deep.size(), 2u);
    EXPECT_EQ(deep[0]->m_undoLevel, a->m_undoLevel);
    EXPECT_EQ(deep[0]->m_undoList.size(), a->m_undoList.size());

    SDoc::ElemList selected;
    SDoc::CloneListSelected(doc.elements, selected, false);
    // Both elements are copied, not just the selected one; the selected flag goes along, while the
    // undo level is 0 and the undo list empty.
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_TRUE(selected[0]->IsSelected());
    EXPECT_FALSE(selected[1]->IsSelected());
    EXPECT_EQ(selected[0]->m_undoLevel, 0);
    EXPECT_TRUE(selected[0]->m_undoList.empty());

    a->m_tag2 = -3;
    SDoc::ElemList marked;
    // Picks by m_tag2, set to -3 on a alone, whatever is selected.
    SDoc::CloneMarked(doc.elements, marked, -3);
    ASSERT_EQ(marked.size(), 1u);
    SDoc::DeselectList(selected);
    EXPECT_FALSE(selected[0]->IsSelected());
}

TEST_F(Selection, FindNodeAtSkipsLockedElementsAndMarksTheDocument)
{
    // Answers every node hit test with yes, so the pixel passed below is irrelevant and only the
    // stacking order and the lock decide.
    class NodeProbe : public KindProbe {
    public:
        NodeProbe() : KindProbe(KindProbe::Path) {}
        bool HitTestNode(ViewMapping*, int32_t, int32_t, int32_t) override { return true; }
    };
    auto lockedProbe = std::make_unique<NodeProbe>();
    NodeProbe* lower = Add(std::make_unique<NodeProbe>());
    // Added last, so it lies on top and would be found first if the lock were not looked at.
    NodeProbe* locked = Add(std::move(lockedProbe));
    locked->SetLocked(true);
    // Cleared after the setup, so that the modified flag seen at the end can only come from the
    // lookup.
    doc.SetModifiedFlag(false);

    EXPECT_EQ(doc.FindNodeAt(&view, 10, 10, 0), lower);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(Selection, FindSegmentAtTakesTheTopMostLiveSegment)
{
    EPath* lower = Add(MakeRect(1000, 1000, 3000, 3000));
    EPath* upper = Add(MakeRect(1000, 1000, 3000, 3000));
    doc.SetModifiedFlag(false);

    // The middle of the edge at y 1000. Both rectangles have the same outline, so the stacking
    // order alone tells them apart.
    const IPoint onEdge = PixelAt(view, 2000, 1000);
    EXPECT_EQ(doc.FindSegmentAt(&view, nullptr, onEdge.x, onEdge.y, false), upper);
    EXPECT_TRUE(doc.IsModified());
    upper->m_deleted = 1;
    EXPECT_EQ(doc.FindSegmentAt(&view, nullptr, onEdge.x, onEdge.y, false), lower);
    // A point 1000 units from every edge finds nothing: here the outline counts, not the filled
    // area that SelectAt accepts.
    const IPoint inside = PixelAt(view, 2000, 2000);
    EXPECT_EQ(doc.FindSegmentAt(&view, nullptr, inside.x, inside.y, false), nullptr);
}

TEST_F(Selection, FindNearestPointIgnoresLockedPaths)
{
    Add(MakeRect(1000, 1000, 3000, 3000))->SetLocked(true);
    Add(MakeRect(1500, 1500, 2500, 2500))->SetLocked(true);
    // The point lies right on the outline of the larger rectangle, so only the lock can explain
    // the null result.
    const IPoint onEdge = PixelAt(view, 2000, 1000);
    EXPECT_EQ(doc.FindNearestPoint(&view, onEdge.x, onEdge.y), nullptr);
}

} // namespace

namespace {

// The line belongs to the caller until it is moved into Add. The pen colour defaults to 0, black,
// and matters just to the test that compares strokes.
std::unique_ptr<ETextLine> TextLineAt(const std::string& text, int32_t x, int32_t y,
                                    plat::gdi::Color penColour = 0)
{
    auto line = std::make_unique<ETextLine>();
    line->m_pen.color = penColour;
    line->SetText(text, 0.1, x, y, nullptr, nullptr, "Arial", 1, {}, 1);
    return line;
}

} // namespace

TEST_F(Selection, TextLookupsFindTheSelectedTypedAndHitLines)
{
    EXPECT_EQ(doc.GetSelectedTextLine(), nullptr);
    EXPECT_EQ(doc.AnyTextLineActive(), nullptr);
    // A selected path at the bottom of the stack, which the text lookups must pass over.
    Add(MakeRect(500, 500, 900, 900))->Select(true);
    ETextLine* lower = Add(TextLineAt("AB", 1000, 1000));
    ETextLine* upper = Add(TextLineAt("CD", 1000, 5000));
    upper->Select(true);
    EXPECT_EQ(doc.GetSelectedTextLine(), upper);
    EXPECT_EQ(doc.GetActiveTextElement(), upper);
    lower->Select(true);
    // With both lines selected the lower one in the stack is returned, where SelectAt and the top
    // lookups would prefer the upper.
    EXPECT_EQ(doc.GetSelectedTextLine(), lower);

    // Both lines are selected, so selection cannot tell them apart; the edit flag does.
    upper->m_textEditFlag = 1;
    EXPECT_EQ(doc.AnyTextLineActive(), upper);

    // The upper line answers a click on a character of its own; a click on nothing finds none.
    const IRect box = upper->m_chars[0].m_box;
    // The centre of the first character's own box, well clear of its borders.
    const IPoint onUpper = PixelAt(view, (box.left + box.right) / 2, (box.top + box.bottom) / 2);
    EXPECT_EQ(doc.HitTextCharactersAt(&view, onUpper.x, onUpper.y), upper);
    const IPoint away = PixelAt(view, 9000, 9000);
    EXPECT_EQ(doc.HitTextCharactersAt(&view, away.x, away.y), nullptr);
}

TEST_F(Selection, SameStrokeKnowsATextLineByItsFirstCharacter)
{
    ETextLine* clicked = Add(TextLineAt("AB", 1000, 1000, 0x0000FF));
    ETextLine* sameFirst = Add(TextLineAt("CD", 1000, 5000, 0x0000FF));
    ETextLine* otherFirst = Add(TextLineAt("EF", 1000, 8000, 0x0000FF));
    // The pen of the whole line stays red and just its first character turns green. That the line
    // is then left out shows that the character's colour is compared.
    otherFirst->m_chars.front().m_penColor = 0x00FF00;

    const IRect box = clicked->GetBoundRect(false);
    const IPoint at = PixelAt(view, (box.left + box.right) / 2, (box.top + box.bottom) / 2);
    doc.SelectSameStrokeAt(&view, at.x, at.y, true);
    EXPECT_TRUE(clicked->IsSelected());
    EXPECT_TRUE(sameFirst->IsSelected());
    EXPECT_FALSE(otherFirst->IsSelected());
}

TEST_F(Selection, BoundsOfAListCountBitmapsOrMarkerOnlyTextLines)
{
    Add(MakeRect(1000, 1000, 2000, 2000));
    Add(MakeBitmap({5000, 5000, 6000, 6000}));
    auto marker = std::make_unique<ETextLine>();
    marker->m_chars.resize(1);
    // A single character of code 1 makes this a line that holds a marker and no text.
    marker->m_chars.front().m_code = 1;
    ETextLine* empty = Add(std::move(marker));
    // Set by hand to a place no other element covers, so the line shows in the result as soon as
    // it is counted.
    empty->m_bounds = {-3000, -3000, -2000, -2000};
    auto hidden = MakeRect(9000, 9000, 9500, 9500);
    // Neither the non-printable square nor the deleted one may reach the bounds; they lie far out
    // on opposite sides, so either would show.
    hidden->m_printable = 0;
    Add(std::move(hidden));
    Add(MakeRect(-9000, -9000, -8000, -8000))->m_deleted = 1;

    // The flag swaps two groups. With true the bitmap stretches the square to 6000 and the marker
    // line is left out; with false the marker line pulls the corner to -3000 and the bitmap is
    // left out.
    EXPECT_EQ(doc.GetDocumentBounds(true, false), (IRect{1000, 1000, 6000, 6000}));
    EXPECT_EQ(doc.GetDocumentBounds(false, false), (IRect{-3000, -3000, 2000, 2000}));
}
