// Attribute commands on the selection: fill, lock, number templates, colours with undo, the
// fill tool, closing paths and joining open paths.

#include "DocumentFixtures.h"
#include "support/PathBuilders.h"

#include "colours/elements/PenBrushSettings.h"
#include "document/DocCommandStrings.h"
#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "geometry/Rects.h"
#include "platform/ui/StringTable.h"
#include "settings/ModelSettings.h"

#include <cmath>
#include <iterator>
#include <random>
#include <string>

namespace {

// Builds rectangles and open paths with known pens, brushes and flags, so that the tests can tell
// a changed attribute from an untouched one.
class Attributes : public DocumentTest {
protected:
    EPath* AddRect(int32_t left, int32_t bottom, int32_t right, int32_t top, bool selected = false)
    {
        // Pen colour 0 and brush colour 0x00FF00 are the starting values that the colour tests
        // expect to find again after undo or on unselected shapes.
        auto rect = MakeRect(left, bottom, right, top);
        rect->m_pen = {plat::gdi::pen::Solid, 10, 10, 0};
        rect->m_brush = {plat::gdi::brush::Solid, 0x00FF00, 0};
        rect->Select(selected);
        return Add(std::move(rect));
    }
    // Needs at least one point, because the first kind is added without looking at the list. Three
    // points give one PathMoveTo and two PathLineTo.
    EPath* AddOpen(std::initializer_list<IPoint> points)
    {
        auto path = std::make_unique<EPath>();
        path->m_points = points;
        path->m_kinds.push_back(PathMoveTo);
        while (path->m_kinds.size() < path->m_points.size())
            path->m_kinds.push_back(PathLineTo);
        path->Recalc(0);
        // Set after Recalc, so the path enters the document open whatever Recalc leaves in this
        // field.
        path->m_closed = 0;
        return Add(std::move(path));
    }
    // Leaves out elements marked as deleted, so a path absorbed by a join does not count even
    // while it is still in the list.
    int LivePaths()
    {
        int count = 0;
        for (auto& element : doc.elements)
            count += (!element->m_deleted && element->IsPath()) ? 1 : 0;
        return count;
    }

private:
    ScopedSettings settings_;
};

TEST_F(Attributes, FillAndUnfillTouchOnlyTheSelectionWithoutUndo)
{
    EPath* selected = AddRect(1000, 1000, 2000, 2000, true);
    EPath* other = AddRect(3000, 3000, 4000, 4000);
    const int32_t level = doc.docUndoLevel;
    // Building the page may itself mark the document as modified, so the flag is cleared to make
    // the last check speak of the fill commands alone.
    doc.SetModified(false);

    doc.UnfillSelection();
    EXPECT_EQ(selected->GetBrushStyle(), plat::gdi::brush::Null);
    EXPECT_EQ(other->GetBrushStyle(), plat::gdi::brush::Solid);
    doc.FillSelection();
    EXPECT_EQ(selected->GetBrushStyle(), plat::gdi::brush::Solid);
    EXPECT_EQ(doc.docUndoLevel, level);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(Attributes, LockDeselectsAndUnlockAllFrees)
{
    EPath* a = AddRect(1000, 1000, 2000, 2000, true);
    EPath* b = AddRect(3000, 3000, 4000, 4000);
    // The rectangle was selected directly and not through the document, so the document's summary
    // of the selection is brought up to date before the lock has to clear it.
    doc.RecomputeSelectionKinds(doc.elements);
    EXPECT_FALSE(doc.HasLockedElements());
    doc.LockSelection();
    EXPECT_TRUE(a->IsLocked());
    EXPECT_FALSE(a->IsSelected());
    EXPECT_FALSE(b->IsLocked());
    EXPECT_EQ(doc.selectionKinds, 0);
    EXPECT_TRUE(doc.HasLockedElements());
    doc.UnlockAll();
    EXPECT_FALSE(a->IsLocked());
    EXPECT_FALSE(doc.HasLockedElements());
}

TEST_F(Attributes, NumberTemplateMarking)
{
    EPath* a = AddRect(1000, 1000, 2000, 2000, true);
    EXPECT_FALSE(doc.HasNumberTemplate());
    doc.MarkSelectionAsNumberTemplate();
    EXPECT_TRUE(a->IsNumberTemplate());
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(doc.HasNumberTemplate());
}

TEST_F(Attributes, PenAndBrushColourInOneUndoLevel)
{
    EPath* a = AddRect(1000, 1000, 2000, 2000, true);
    EPath* b = AddRect(3000, 3000, 4000, 4000, true);
    EPath* other = AddRect(5000, 5000, 6000, 6000);
    const int32_t level = doc.docUndoLevel;
    EditSettings().currentPenColour = 0x0000FF;
    doc.ApplyPenColour(&view);
    EXPECT_EQ(a->GetPenColor(), 0x0000FFu);
    EXPECT_EQ(b->GetPenColor(), 0x0000FFu);
    EXPECT_EQ(other->GetPenColor(), 0u);
    // Two shapes changed but the level rises by one, so a single undo gives both their old pen
    // back.
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    EXPECT_EQ(doc.GetUndoMenuText(), plat::ui::LoadString(IDS_UNDO_COLOUR));

    EditSettings().currentBrushColour = 0xFF0000;
    doc.ApplyBrushColour(&view);
    EXPECT_EQ(a->GetBrushColor(), 0xFF0000u);
    EXPECT_EQ(doc.docUndoLevel, level + 2);

    // Undo runs backwards: the first call restores the brush colour and the second the pen
    // colours.
    doc.Undo(&view, nullptr);
    EXPECT_EQ(a->GetBrushColor(), 0x00FF00u);
    doc.Undo(&view, nullptr);
    EXPECT_EQ(a->GetPenColor(), 0u);
    EXPECT_EQ(b->GetPenColor(), 0u);
}

TEST_F(Attributes, ColourCopiesBetweenPenAndBrush)
{
    EPath* filled = AddRect(1000, 1000, 2000, 2000, true);
    EPath* pageFilled = AddRect(3000, 3000, 4000, 4000, true);
    // A brush in the page colour is treated as having nothing to copy, so this shape's pen must
    // stay at 0 while the other takes the green.
    pageFilled->m_brush.color = doc.pageColour;
    doc.BrushColourToPen(&view);
    EXPECT_EQ(filled->GetPenColor(), 0x00FF00u);
    EXPECT_EQ(pageFilled->GetPenColor(), 0u);

    EPath* noPen = AddRect(5000, 5000, 6000, 6000, true);
    // The reverse case: a null pen still stores a colour, 0x123456, and that colour must not reach
    // the brush.
    noPen->m_pen.style = plat::gdi::pen::Null;
    noPen->m_pen.color = 0x123456;
    doc.PenColourToBrush(&view);
    EXPECT_EQ(noPen->GetBrushColor(), 0x00FF00u);
}

TEST_F(Attributes, BrushStyleAndPenWidthReturnTheArea)
{
    AddRect(1000, 1000, 2000, 2000, true);
    EPath* b = AddRect(3000, 3000, 4000, 4000, true);
    const IRect styleArea = doc.ApplyBrushStyle(plat::gdi::brush::Null);
    // The area spans both shapes: 1000 to 2000 joined with 3000 to 4000 gives 1000 to 4000 in each
    // direction.
    EXPECT_EQ(styleArea, (IRect{1000, 1000, 4000, 4000}));
    EXPECT_EQ(b->GetBrushStyle(), plat::gdi::brush::Null);
    EXPECT_EQ(doc.GetUndoMenuText(), plat::ui::LoadString(IDS_UNDO_BRUSH_STYLE));

    EditSettings().currentPenWidth = 400;
    const IRect widthArea = doc.ApplyPenWidth();
    EXPECT_EQ(b->GetPenWidth(), 400);
    // Bounds and not exact values, since a wider pen may push the area beyond the shapes' own
    // edges.
    EXPECT_LE(widthArea.left, 1000);
    EXPECT_GE(widthArea.right, 4000);
    EXPECT_EQ(doc.GetUndoMenuText(), plat::ui::LoadString(IDS_UNDO_PEN_WIDTH));
}

TEST_F(Attributes, FillToolTakesTheInnermostShape)
{
    EPath* large = AddRect(1000, 1000, 9000, 9000);
    EPath* small = AddRect(4000, 4000, 6000, 6000);
    EditSettings().currentBrushColour = 0x0000FF;
    EditSettings().CurrentBrushStyle = 0;
    // The point lies inside both squares. It is converted because the fill tool takes window
    // coordinates, not document units.
    const IPoint at = view.DocToClient({5000, 5000});
    doc.FillElementAt(&view, at.x, at.y);
    EXPECT_EQ(small->GetBrushColor(), 0x0000FFu);
    EXPECT_EQ(large->GetBrushColor(), 0x00FF00u);
    EXPECT_TRUE(small->IsSelected());
    EXPECT_EQ(doc.GetUndoMenuText(), plat::ui::LoadString(IDS_UNDO_FILL));
}

TEST_F(Attributes, FillToolClosesAnOpenPathInOneLevel)
{
    // Three sides of a square with the left one missing; the point filled below lies inside the
    // shape that closing produces.
    EPath* open = AddOpen({{1000, 1000}, {9000, 1000}, {9000, 9000}, {1000, 9000}});
    const std::size_t pointsBefore = open->m_points.size();
    const int32_t level = doc.docUndoLevel;
    const IPoint at = view.DocToClient({5000, 5000});
    doc.FillElementAt(&view, at.x, at.y);
    EXPECT_EQ(open->m_closed, 1);
    EXPECT_GT(open->m_points.size(), pointsBefore);
    // Closing and filling share one level, so the single undo below is enough to open the path
    // again.
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    doc.Undo(&view, nullptr);
    EXPECT_EQ(open->m_closed, 0);
}

TEST_F(Attributes, CloseSelectedPathsWithUndo)
{
    EPath* open = AddOpen({{1000, 1000}, {9000, 1000}, {9000, 9000}});
    open->Select(true);
    doc.RecomputeSelectionKinds(doc.elements);
    doc.CloseSelectedPaths(&view);
    EXPECT_EQ(open->m_closed, 1);
    EXPECT_EQ(doc.GetUndoMenuText(), plat::ui::LoadString(IDS_UNDO_CLOSE));
}

TEST_F(Attributes, JoinOpenPathsByTheGapBetweenTheirEnds)
{
    struct Case {
        int32_t gap;
        bool joined;
    };
    // 400 units is 0.04 inch, 600 units 0.06 inch; ends that already meet are left alone.
    const Case cases[] = {{400, true}, {600, false}, {0, false}};
    for (const Case& c : cases) {
        // Paths left from the previous case would offer other ends to join and spoil the count.
        SDoc::FreeList(doc.elements);
        EPath* first = AddOpen({{1000, 1000}, {5000, 1000}, {5000, 5000}});
        AddOpen({{5000 + c.gap, 5000}, {9000, 5000}, {9000, 9000}});
        doc.JoinOpenPaths();
        EXPECT_EQ(LivePaths(), c.joined ? 1 : 2) << c.gap;
        // The gap runs from the first path's end at (5000, 5000) to the partner's start. With 400
        // units neither path is turned, so the partner's three points follow at indexes 3 to 5.
        if (c.joined) {
            // Every point of both paths is kept, the partner's first one included.
            ASSERT_EQ(first->m_points.size(), 6u);
            EXPECT_EQ(first->m_points[3], (IPoint{5000 + c.gap, 5000}));
            EXPECT_EQ(first->m_points.back(), (IPoint{9000, 9000}));
        }
    }
}

TEST_F(Attributes, JoinTurnsPathsRoundWhenTheirStartsMeet)
{
    // The starts are 300 units apart, nearer than the other pairs of ends. The first path is
    // turned to run from 1000 to 5000, then the partner is appended as it is: 1000, 5000, 5300,
    // 9000.
    EPath* first = AddOpen({{5000, 1000}, {1000, 1000}});
    AddOpen({{5300, 1000}, {9000, 1000}});
    doc.JoinOpenPaths();
    ASSERT_EQ(LivePaths(), 1);
    ASSERT_EQ(first->m_points.size(), 4u);
    EXPECT_EQ(first->m_points.front(), (IPoint{1000, 1000}));
    EXPECT_EQ(first->m_points.back(), (IPoint{9000, 1000}));
}

TEST_F(Attributes, JoinLeavesAPathWhoseOwnEndsAreNearest)
{
    // This path's own ends are 100 units apart, while the other path starts 300 units from the
    // nearer one. That is within the join distance, but a partner has to be closer than the path's
    // own other end.
    AddOpen({{1000, 1000}, {4000, 1000}, {4000, 4000}, {1100, 1000}});
    AddOpen({{1000, 1300}, {1000, 9000}});
    doc.JoinOpenPaths();
    EXPECT_EQ(LivePaths(), 2);
}

// The join as first written, which compares every later open path and starts again from the
// top of the list after each join: the answer the search through the cells of the ends must give.
void ReferenceJoinOpenPaths(SDoc& doc)
{
    // Converted to double before subtracting, so that distant coordinates cannot overflow a 32-bit
    // difference.
    auto distance = [](IPoint a, IPoint b) {
        return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
    };
    // A mark of 1 means that the path has been settled and is not taken up again as the current
    // one.
    for (auto& element : doc.elements)
        if (!element->m_deleted && element->IsPath())
            element->m_tag = 0;
    // Each turn takes the first open path without a mark and either joins it to a partner or marks
    // it. A joined path keeps no mark, so the next turn tries its new ends: strokes 1000 to 5000,
    // 5300 to 9000 and 9200 to 12000 on one line become one path in two turns.
    for (;;) {
        auto current = doc.elements.begin();
        for (; current != doc.elements.end(); ++current) {
            SElem* element = current->get();
            if (!element->m_deleted && element->IsPath() && element->IsOpenPath() && element->m_tag == 0)
                break;
        }
        if (current == doc.elements.end())
            return;
        auto* path = static_cast<EPath*>(current->get());
        if (path->m_points.empty()) {
            path->m_tag = 1;
            continue;
        }
        const IPoint first = path->m_points.front();
        const IPoint last = path->m_points.back();
        // Starting from the gap between the path's own ends means that a partner is accepted only
        // when it is strictly nearer than that.
        double best = distance(first, last);
        EPath* partner = nullptr;
        bool reverseThis = false, reverseOther = false;
        // Only later elements are tried. A path settled earlier is not looked at again, even if a
        // join has since moved an end close to it.
        for (auto it = std::next(current); it != doc.elements.end(); ++it) {
            SElem* other = it->get();
            if (other->m_deleted || !other->IsOpenPath())
                continue;
            auto* otherPath = static_cast<EPath*>(other);
            if (otherPath->m_points.empty())
                continue;
            const IPoint otherFirst = otherPath->m_points.front();
            const IPoint otherLast = otherPath->m_points.back();
            // The flags turn the paths so that this one's last point meets the partner's first.
            // Two starts that meet turn this path, two ends turn the partner, and a start meeting
            // an end turns both.
            const struct {
                double distance;
                bool reverseThis, reverseOther;
            } pairs[] = {{distance(first, otherFirst), true, false},
                         {distance(last, otherFirst), false, false},
                         {distance(first, otherLast), true, true},
                         {distance(last, otherLast), false, true}};
            // The strict comparison lets the earlier candidate win a tie, both among these four
            // pairs and among elements in list order. A faster search has to keep the same
            // preference.
            for (const auto& pair : pairs)
                if (pair.distance < best) {
                    best = pair.distance;
                    partner = otherPath;
                    reverseThis = pair.reverseThis;
                    reverseOther = pair.reverseOther;
                }
        }
        // Both limits are excluded. When the nearest end lies at distance 0 the path is marked
        // without joining, even if another partner waits 300 units away.
        if (partner && best > 0.0 && best < 500.0) {
            if (reverseThis)
                path->Reverse();
            if (reverseOther)
                partner->Reverse();
            // Both reversals have to come first, because the points are appended in their present
            // order; the partner is deleted only after its points have been taken over.
            path->ConcatenatePath(*partner);
            path->Recalc(0);
            doc.DeleteElement(partner);
            doc.SetModified(true);
        } else {
            path->m_tag = 1;
        }
    }
}

// What a join leaves: each element in order with its points, its closing and its mark.
std::string JoinState(SDoc& doc)
{
    std::string out;
    for (auto& element : doc.elements) {
        // An element that is not a path still gets a line with its flags, so order and number of
        // elements are compared as well.
        auto* path = dynamic_cast<EPath*>(element.get());
        out += element->m_deleted ? "d" : "l";
        out += std::to_string(element->m_closed) + "/" + std::to_string(element->m_tag) + ":";
        if (path)
            for (const IPoint p : path->m_points)
                out += std::to_string(p.x) + "," + std::to_string(p.y) + " ";
        out += "\n";
    }
    return out;
}

// Pages of short strokes whose ends fall on a coarse grid, so that many lie within the join
// distance, at equal distances, or on one another; some closed, some deleted, some empty.
TEST_F(Attributes, JoinThroughTheCellsOfTheEndsAgreesWithComparingEveryLaterPath)
{
    // A fixed seed and plain remainders give the same pages with every standard library, whereas
    // the results of the library's distributions may differ. The traced page number is then enough
    // to find a failure again.
    std::mt19937 random(33148);
    for (int page = 0; page < 300; ++page) {
        SCOPED_TRACE(page);
        SDoc::FreeList(doc.elements);
        SDoc reference;
        // The first 250 pages have up to 30 paths, the last 50 up to 300.
        const int count = 1 + static_cast<int>(random() % (page < 250 ? 30 : 300));
        // Steps of 100 to 600 put neighbouring grid points on both sides of the 500 limit.
        const int32_t step = 100 + static_cast<int32_t>(random() % 6) * 100;
        const int32_t cells = 3 + static_cast<int32_t>(random() % (page < 250 ? 8 : 40));
        for (int i = 0; i < count; ++i) {
            auto path = std::make_unique<EPath>();
            const int points = random() % 25 == 0 ? 0 : 2 + static_cast<int>(random() % 3);
            for (int k = 0; k < points; ++k) {
                // Subtracting 1000 brings in negative x values, where dividing into cells rounds
                // differently. Odd points sit 37 units higher, so at step 500 two vertical
                // neighbours may be 463 apart and join, while an unshifted pair at exactly 500
                // does not.
                path->m_points.push_back({static_cast<int32_t>(random() % cells) * step - 1000,
                                          static_cast<int32_t>(random() % cells) * step + 37 * (k % 2)});
                path->m_kinds.push_back(k == 0 ? PathMoveTo : PathLineTo);
            }
            if (points > 0)
                path->Recalc(0);
            const int32_t closed = random() % 8 == 0 ? 1 : 0;
            const int32_t deleted = random() % 12 == 0 ? 1 : 0;
            // Each list gets its own twin, since joining changes the points in place.
            std::unique_ptr<SElem> copy = path->Clone();
            // The flags are set after Recalc and Clone, on both twins alike, so neither call can
            // make the two pages differ at the start.
            for (SElem* made : {static_cast<SElem*>(path.get()), copy.get()}) {
                made->m_closed = closed;
                made->m_deleted = deleted;
                made->m_tag = 0;
            }
            reference.AddElement(std::move(copy), false);
            doc.AddElement(std::move(path), false);
        }
        doc.JoinOpenPaths();
        ReferenceJoinOpenPaths(reference);
        ASSERT_EQ(JoinState(doc), JoinState(reference));
    }
}

} // namespace

namespace {

std::unique_ptr<ETextLine> MakeLine(const std::string& text, int32_t x, int32_t y)
{
    auto line = std::make_unique<ETextLine>();
    line->SetText(text, 0.1, x, y, nullptr, nullptr, "Arial", 1, {}, 1);
    return line;
}

} // namespace

TEST_F(Attributes, PenColourGoesToTheLineBeingTypedOnlyWhileTheTextToolIsInUse)
{
    // The line is not selected, so the edit flag is the only thing that can lead the colour to it.
    ETextLine* typed = Add(MakeLine("AB", 1000, 1000));
    typed->m_textEditFlag = 1;
    EditSettings().currentPenColour = 0x0000FF;
    doc.ApplyPenColour(&view);
    EXPECT_EQ(typed->GetPenColor(), 0u);

    DocumentHost::Get().SetCurrentTool(tool::Text);
    doc.ApplyPenColour(&view);
    EXPECT_EQ(typed->GetPenColor(), 0x0000FFu);

    // The text tool is still current here, so the unchanged colour below shows that the tool
    // without the flag is not enough either.
    doc.ResetTextEditFlags();
    EXPECT_EQ(typed->m_textEditFlag, 0);
    EditSettings().currentPenColour = 0x00FF00;
    doc.ApplyPenColour(&view);
    EXPECT_EQ(typed->GetPenColor(), 0x0000FFu);
}

TEST_F(Attributes, SelectedTextColourRepaintsOnlyTheLastLineAndColoursThePreviews)
{
    ETextLine* first = Add(MakeLine("AB", 1000, 1000));
    ETextLine* second = Add(MakeLine("CD", 1000, 5000));
    ETextLine* unselected = Add(MakeLine("EF", 1000, 8000));
    first->Select(true);
    second->Select(true);
    view.previewPaths.push_back({MakeRect(0, 0, 100, 100), 0});
    const int32_t level = doc.docUndoLevel;

    // Repaints asked for while the page was built must not count towards the single request
    // expected below.
    view.requests.clear();
    doc.ColourSelectedText(&view, 0x0000FF);
    for (ETextLine* line : {first, second})
        for (const CCaractere& c : line->m_chars) {
            EXPECT_EQ(c.m_penColor, 0x0000FFu);
            EXPECT_EQ(c.m_brushColor, 0x0000FFu);
            EXPECT_EQ(c.m_brushStyle, static_cast<int32_t>(plat::gdi::brush::Solid));
        }
    for (const CCaractere& c : unselected->m_chars)
        EXPECT_NE(c.m_penColor, 0x0000FFu);
    const EPath& preview = *view.previewPaths.front().path;
    // The colour getters are not const, hence the cast; nothing is changed through it.
    EXPECT_EQ(const_cast<EPath&>(preview).GetPenColor(), 0x0000FFu);
    EXPECT_EQ(const_cast<EPath&>(preview).GetBrushColor(), 0x0000FFu);
    EXPECT_EQ(doc.docUndoLevel, level);

    // Only the second line's area asks for a repaint.
    ASSERT_EQ(view.requests.size(), 1u);
    // The recorded requests are in window coordinates, so the lines' document bounds are converted
    // before comparing. The lines start 4000 units apart, which keeps their areas distinct.
    const IRect firstArea = view.DocRectToClient(first->GetBoundRect(false));
    const IRect secondArea = view.DocRectToClient(second->GetBoundRect(false));
    EXPECT_TRUE(RectsOverlap(view.requests.front(), secondArea));
    EXPECT_FALSE(RectsOverlap(view.requests.front(), firstArea));
}
