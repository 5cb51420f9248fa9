// Deleting the selection and the three erasers: the click, the rectangle and the colour
// eraser.

#include "DocumentFixtures.h"
#include "support/PathBuilders.h"

#include "document/DocCommandStrings.h"
#include "elements/CTemplate.h"
#include "elements/EEllipse.h"
#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/ui/StringTable.h"

namespace {

// Each Add helper builds a shape, hands it to the document and returns a raw pointer that stays
// valid as long as the element is in the list, even when it is marked as deleted. Shapes are given
// in document units, while the erasers work in client pixels, so the tests pass their places
// through Pixel or ClientRect first.
class Erasing : public DocumentTest {
protected:
    // The corners come in the order left, bottom, right, top, with y growing upwards. The pen
    // matters to the colour eraser, which compares colour and style.
    EPath* AddRect(int32_t left, int32_t bottom, int32_t right, int32_t top, uint32_t pen = 0,
                   uint32_t penStyle = plat::gdi::pen::Solid)
    {
        auto rect = MakeRect(left, bottom, right, top);
        rect->m_pen.color = pen;
        rect->m_pen.style = penStyle;
        return Add(std::move(rect));
    }
    EPath* AddLine(IPoint from, IPoint to)
    {
        auto path = std::make_unique<EPath>();
        path->m_kinds = {PathMoveTo, PathLineTo};
        path->m_points = {from, to};
        path->Recalc(0);
        // Cleared after Recalc, so that the path is open whatever Recalc has worked out.
        path->m_closed = 0;
        return Add(std::move(path));
    }
    // The list must hold at least one point, because the first kind is overwritten with the move
    // that starts the path. All further points become straight segments.
    EPath* AddPolyline(const PointList& points)
    {
        auto path = std::make_unique<EPath>();
        path->m_points = points;
        path->m_kinds.assign(points.size(), PathLineTo);
        path->m_kinds[0] = PathMoveTo;
        path->Recalc(0);
        path->m_closed = 0;
        return Add(std::move(path));
    }
    IPoint Pixel(int32_t x, int32_t y) { return view.DocToClient({x, y}); }
    // The client rectangle over the document rectangle between the two corners.
    IRect ClientRect(IPoint a, IPoint b)
    {
        // The first corner is the lower left and the second the upper right. Client y grows
        // downwards, so the upper corner supplies the top: (4000, 4000) and (6000, 6000) become
        // pixels (400, 600) and (600, 400), and the result is 400, 400, 600, 600.
        const IPoint p = Pixel(a.x, a.y), q = Pixel(b.x, b.y);
        return {p.x, q.y, q.x, p.y};
    }
};

TEST_F(Erasing, DeleteSelectionIsOneUndoLevel)
{
    EPath* a = AddRect(1000, 1000, 2000, 2000);
    EPath* b = AddRect(3000, 3000, 4000, 4000);
    EPath* kept = AddRect(5000, 5000, 6000, 6000);
    a->Select(true);
    b->Select(true);
    // The elements were selected one by one, so the document's summary of selected kinds is worked
    // out anew before the command runs. Deleting must bring it back to 0.
    doc.RecomputeSelectionKinds(doc.elements);

    doc.DeleteSelection(&view);
    EXPECT_TRUE(a->m_deleted);
    EXPECT_TRUE(b->m_deleted);
    EXPECT_FALSE(kept->m_deleted);
    EXPECT_EQ(doc.selectionKinds, 0);
    EXPECT_EQ(doc.GetUndoMenuText(), plat::ui::LoadString(IDS_UNDO_ERASE));

    doc.Undo(&view, nullptr);
    EXPECT_FALSE(a->m_deleted);
    EXPECT_FALSE(b->m_deleted);
}

TEST_F(Erasing, DeleteEmptySelectionDoesNothing)
{
    AddRect(1000, 1000, 2000, 2000);
    const int32_t level = doc.docUndoLevel;
    // Adding the square has already marked the document as modified; without this the last check
    // could not tell who set the flag.
    doc.SetModified(false);
    doc.DeleteSelection(&view);
    EXPECT_EQ(doc.docUndoLevel, level);
    EXPECT_FALSE(doc.IsModified());
}

// Erasing a segment normally leaves the rest of the path. Here nothing is left, so the path itself
// is marked as deleted.
TEST_F(Erasing, ClickOnTheOnlySegmentDeletesThePathAndUndoBringsItBack)
{
    EPath* line = AddLine({1000, 5000}, {8000, 5000});
    const IPoint at = Pixel(4000, 5000);
    plat::gdi::RecordingDC dc;
    EXPECT_EQ(doc.EraseAtPoint(&view, &dc, at.x, at.y, 0), 1);
    EXPECT_TRUE(line->m_deleted);
    doc.Undo(&view, nullptr);
    EXPECT_FALSE(line->m_deleted);
}

TEST_F(Erasing, ClickInsideAClosedPathDeletesIt)
{
    EPath* rect = AddRect(1000, 1000, 9000, 9000);
    // The point is 4000 units away from every side, so it is the inside that is hit and not the
    // outline.
    const IPoint inside = Pixel(5000, 5000);
    plat::gdi::RecordingDC dc;
    EXPECT_EQ(doc.EraseAtPoint(&view, &dc, inside.x, inside.y, 0), 1);
    EXPECT_TRUE(rect->m_deleted);
}

TEST_F(Erasing, ClickOnNothingChangesNothing)
{
    EPath* rect = AddRect(1000, 1000, 2000, 2000);
    const int32_t level = doc.docUndoLevel;
    const IPoint far = Pixel(8000, 8000);
    plat::gdi::RecordingDC dc;
    // A return value of 0 says that nothing was hit, and no empty undo level may be left behind in
    // that case.
    EXPECT_EQ(doc.EraseAtPoint(&view, &dc, far.x, far.y, 0), 0);
    EXPECT_FALSE(rect->m_deleted);
    EXPECT_EQ(doc.docUndoLevel, level);
}

TEST_F(Erasing, RectangleDeletesWhatLiesInsideInOneLevel)
{
    EPath* inside1 = AddRect(1000, 1000, 2000, 2000);
    EPath* inside2 = AddRect(2500, 2500, 3000, 3000);
    EPath* crossing = AddRect(3500, 3500, 8000, 8000);
    const int32_t level = doc.docUndoLevel;
    // Client rectangle from (50, 950) down to (400, 600): document 500..4000 both ways.
    const IPoint a = Pixel(500, 500), b = Pixel(4000, 4000);
    // The corners are passed in reverse horizontally, with left 400 and right 50, so this also
    // covers a rectangle dragged from right to left.
    EXPECT_EQ(doc.EraseInRect(&view, {b.x, b.y, a.x, a.y}), 1);
    EXPECT_TRUE(inside1->m_deleted);
    EXPECT_TRUE(inside2->m_deleted);
    // The crossing square loses the two sides that meet at its covered corner; the other two
    // remain as one open path.
    EXPECT_TRUE(crossing->m_deleted);
    // Three squares and one new piece. The crossing square was the topmost element, so the piece
    // placed right above it is the last in the list.
    ASSERT_EQ(doc.elements.size(), 4u);
    auto* rest = dynamic_cast<EPath*>(doc.elements.back().get());
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->m_points, (PointList{{8000, 3500}, {8000, 8000}, {3500, 8000}}));
    EXPECT_TRUE(rest->IsOpenPath());
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    doc.Undo(&view, nullptr);
    EXPECT_FALSE(inside1->m_deleted);
    EXPECT_FALSE(inside2->m_deleted);
    EXPECT_FALSE(crossing->m_deleted);
    // The piece stays in the list with the deleted mark, which is why rest can still be read after
    // the undo.
    EXPECT_TRUE(rest->m_deleted);
}

TEST_F(Erasing, RectangleOverPartOfAPathPutsTheRestInItsPlaceAndOneUndoTakesItBack)
{
    EPath* below = AddRect(500, 500, 800, 800);
    EPath* path = AddPolyline({{1000, 5000}, {2000, 5000}, {3000, 5000}, {5000, 5000}, {7000, 5000},
                               {8000, 5000}, {9000, 5000}});
    // With an element above the path, a piece that was merely appended to the list would show up
    // in the wrong place.
    EPath* above = AddRect(9500, 9500, 9800, 9800);
    path->m_pen.color = 0x00FF00;
    const int32_t level = doc.docUndoLevel;

    // Only the middle point lies in the rectangle: the two segments that meet there go, the
    // segments on either side are joined again into one piece each.
    EXPECT_EQ(doc.EraseInRect(&view, ClientRect({4000, 4000}, {6000, 6000})), 1);
    // The cut path is not shortened. It is marked as deleted and deselected, and new elements take
    // over its remains, its pen colour and the selection.
    EXPECT_TRUE(path->m_deleted);
    EXPECT_FALSE(path->IsSelected());
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    EXPECT_EQ(doc.GetUndoMenuText(), plat::ui::LoadString(IDS_UNDO_ERASE));

    // The pieces stand right above the path, the last one made nearest to it.
    const std::vector<SElem*> order = Order();
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order[0], below);
    EXPECT_EQ(order[1], path);
    EXPECT_EQ(order[4], above);
    // Point 5000 goes together with the segments 3000 to 5000 and 5000 to 7000. The right-hand
    // piece is expected first, because each piece is inserted directly after the path and pushes
    // the earlier one up.
    const PointList expected[] = {{{7000, 5000}, {8000, 5000}, {9000, 5000}},
                                  {{1000, 5000}, {2000, 5000}, {3000, 5000}}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        auto* piece = dynamic_cast<EPath*>(order[2 + i]);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->m_points, expected[i]);
        EXPECT_FALSE(piece->m_deleted);
        EXPECT_TRUE(piece->IsSelected());
        EXPECT_EQ(piece->GetPenColor(), 0x00FF00u);
    }
    EXPECT_TRUE(doc.HasSelectedPath());

    doc.Undo(&view, nullptr);
    EXPECT_EQ(doc.docUndoLevel, level);
    EXPECT_FALSE(path->m_deleted);
    EXPECT_TRUE(order[2]->m_deleted);
    EXPECT_TRUE(order[3]->m_deleted);

    // Undo and redo only exchange the deleted marks between the path and its pieces, so the same
    // objects are checked throughout.
    doc.Redo(&view, nullptr);
    EXPECT_TRUE(path->m_deleted);
    EXPECT_FALSE(order[2]->m_deleted);
    EXPECT_FALSE(order[3]->m_deleted);
}

TEST_F(Erasing, RectangleDeletingOneElementAndCuttingAnotherMakesOneLevel)
{
    EPath* inside = AddRect(4500, 4500, 5500, 5800);
    EPath* path = AddPolyline({{1000, 5000}, {3000, 5000}, {5000, 5000}, {7000, 5000}, {9000, 5000}});
    const int32_t level = doc.docUndoLevel;

    EXPECT_EQ(doc.EraseInRect(&view, ClientRect({4000, 4000}, {6000, 6000})), 1);
    EXPECT_TRUE(inside->m_deleted);
    EXPECT_TRUE(path->m_deleted);
    // The square, the path and the two pieces 1000 to 3000 and 7000 to 9000. A deleted element
    // still counts in the size.
    EXPECT_EQ(doc.elements.size(), 4u);
    EXPECT_EQ(doc.docUndoLevel, level + 1);

    doc.Undo(&view, nullptr);
    EXPECT_FALSE(inside->m_deleted);
    EXPECT_FALSE(path->m_deleted);
    // After the undo the pieces are still in the list, so the elements without the mark are
    // counted: the square and the path.
    std::size_t live = 0;
    for (SElem* element : Order())
        live += element->m_deleted ? 0 : 1;
    EXPECT_EQ(live, 2u);
}

TEST_F(Erasing, RectangleOverEveryPointOfAPathWhoseCurveBulgesOutDeletesIt)
{
    auto curve = std::make_unique<EPath>();
    curve->m_kinds = {PathMoveTo, PathBezier};
    // Both end points lie inside the rectangle, but the control points at 9000 pull the curve up
    // to y = 8000 at its middle, well above the upper edge at 6000. What decides is the end
    // points, not the bounds, so no piece may be left over.
    curve->m_points = {{4500, 5000}, {4500, 9000}, {5500, 9000}, {5500, 5000}};
    curve->Recalc(0);
    curve->m_closed = 0;
    EPath* path = Add(std::move(curve));
    const std::size_t count = doc.elements.size();

    EXPECT_EQ(doc.EraseInRect(&view, ClientRect({4000, 4000}, {6000, 6000})), 1);
    EXPECT_TRUE(path->m_deleted);
    EXPECT_EQ(doc.elements.size(), count);
    doc.Undo(&view, nullptr);
    EXPECT_FALSE(path->m_deleted);
}

TEST_F(Erasing, RectangleOverTheHandlesOfAnEllipse)
{
    // A whole ellipse keeps both handles at its rightmost point (8000, 4000): covering them
    // erases it whole. A sector with only one handle covered is replaced by what is left.
    struct Case {
        const char* name;
        bool whole;
    } cases[] = {{"whole ellipse", true}, {"sector", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto made = std::make_unique<EEllipse>(2000, 2000, 8000, 6000);
        // The second handle is at (5000, 6000), the top of the ellipse and outside the rectangle,
        // which spans 7000 to 9000 by 3000 to 5000.
        if (!c.whole)
            made->SetPiePoints(8000, 4000, 5000, 6000);
        EEllipse* ellipse = Add(std::move(made));
        const std::size_t count = doc.elements.size();
        const int32_t level = doc.docUndoLevel;

        EXPECT_EQ(doc.EraseInRect(&view, ClientRect({7000, 3000}, {9000, 5000})), 1);
        EXPECT_TRUE(ellipse->m_deleted);
        EXPECT_EQ(doc.docUndoLevel, level + 1);
        if (c.whole) {
            EXPECT_EQ(doc.elements.size(), count);
        } else {
            ASSERT_EQ(doc.elements.size(), count + 1);
            SElem* piece = doc.elements.back().get();
            EXPECT_TRUE(piece->IsEllipse());
            EXPECT_TRUE(piece->IsSelected());
            EXPECT_FALSE(piece->m_deleted);
        }

        doc.Undo(&view, nullptr);
        EXPECT_FALSE(ellipse->m_deleted);
        for (SElem* element : Order()) {
            if (element != ellipse) {
                EXPECT_TRUE(element->m_deleted);
            }
        }
        // The undo has brought the ellipse back, and it would lie under the same rectangle in the
        // next round. History and list are emptied so that each case starts with its own ellipse
        // only.
        doc.ClearUndoHistory();
        doc.elements.clear();
    }
}

TEST_F(Erasing, RectangleOverHalfATextLineLeavesItAlone)
{
    auto text = std::make_unique<ETextLine>();
    text->SetText("ABCDEFGH", 0.1, 1000, 5000, nullptr, nullptr, "Arial", 1, {}, 1);
    text->Recalc(0);
    ETextLine* line = Add(std::move(text));
    const IRect bounds = line->GetBoundRect(false);
    // The width of the text depends on the font, so the test first makes sure that the line really
    // straddles the left edge of the rectangle at 3000. Otherwise it could pass without covering
    // just a part.
    ASSERT_LT(bounds.left, 3000);
    ASSERT_GT(bounds.right, 4000);
    const int32_t level = doc.docUndoLevel;
    const std::size_t count = doc.elements.size();

    // A text line is not cut into pieces: partly covered, it is left alone and the eraser reports
    // 0.
    EXPECT_EQ(doc.EraseInRect(&view, ClientRect({3000, 0}, {9900, 9900})), 0);
    EXPECT_FALSE(line->m_deleted);
    EXPECT_EQ(doc.docUndoLevel, level);
    EXPECT_EQ(doc.elements.size(), count);
}

TEST_F(Erasing, ClickOnATemplateEmptiesItWhenFilledAndDeletesItOtherwise)
{
    // A template counts as filled through its text or its content, and each has a case of its own.
    // The deleted field is the expected outcome of one click.
    struct Case {
        const char* name;
        int32_t type;
        const char* text;
        bool withContent;
        bool deleted;
    } cases[] = {
        {"text template with text", CTemplate::Text, "ABC", false, false},
        {"drawing template with content", CTemplate::Drawing, "", true, false},
        {"empty text template", CTemplate::Text, "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The corners are given in units of 10000, so the template covers 1000 to 3000 both ways
        // and the click at (2000, 2000) hits its middle.
        auto made = std::make_unique<CTemplate>(0.1, 0.1, 0.3, 0.3);
        made->m_type = c.type;
        made->m_text = c.text;
        if (c.withContent)
            made->m_content = MakeRect(1200, 1200, 2800, 2800);
        CTemplate* placeholder = Add(std::move(made));
        const int32_t level = doc.docUndoLevel;

        const IPoint at = Pixel(2000, 2000);
        plat::gdi::RecordingDC dc;
        EXPECT_EQ(doc.EraseAtPoint(&view, &dc, at.x, at.y, 0), 1);
        EXPECT_EQ(doc.docUndoLevel, level + 1);
        EXPECT_EQ(doc.GetUndoMenuText(), plat::ui::LoadString(IDS_UNDO_ERASE));
        EXPECT_EQ(placeholder->m_deleted != 0, c.deleted);
        // These hold in all three cases: a filled template stays in the drawing but loses text and
        // content, and an empty one had neither.
        EXPECT_FALSE(placeholder->HasContent());
        EXPECT_TRUE(placeholder->m_text.empty());
        EXPECT_FALSE(placeholder->m_content);

        doc.Undo(&view, nullptr);
        EXPECT_FALSE(placeholder->m_deleted);
        EXPECT_EQ(placeholder->m_text, c.text);
        EXPECT_EQ(placeholder->m_content != nullptr, c.withContent);
        EXPECT_EQ(placeholder->GetBoundRect(false), (IRect{1000, 1000, 3000, 3000}));
        // Taken out of the list altogether, so that the click of the next case meets only its own
        // template.
        doc.DeleteElement(placeholder);
    }
}

TEST_F(Erasing, RectangleOverNothingReturnsZero)
{
    AddRect(6000, 6000, 7000, 7000);
    // Here the rectangle is passed upright, left before right and top before bottom. It ends at
    // 2000, well short of the square that starts at 6000.
    const IPoint a = Pixel(500, 500), b = Pixel(2000, 2000);
    EXPECT_EQ(doc.EraseInRect(&view, {a.x, b.y, b.x, a.y}), 0);
}

TEST_F(Erasing, ColourEraserTakesSameColourAndStyleOnly)
{
    EPath* clicked = AddRect(1000, 1000, 2000, 2000, 0x0000FF);
    EPath* sameRed = AddRect(3000, 3000, 4000, 4000, 0x0000FF);
    EPath* dashedRed = AddRect(5000, 5000, 6000, 6000, 0x0000FF, plat::gdi::pen::Dash);
    EPath* blue = AddRect(7000, 7000, 8000, 8000, 0xFF0000);
    // A point on the left side of the first square, since the stroke under the click sets the
    // colour and style to look for. The other red square goes as well, however far away; the
    // dashed one fails on style and the blue one on colour.
    const IPoint at = Pixel(1000, 1500);
    plat::gdi::RecordingDC dc;
    EXPECT_EQ(doc.EraseSameStroke(&view, &dc, at.x, at.y), 1);
    EXPECT_TRUE(clicked->m_deleted);
    EXPECT_TRUE(sameRed->m_deleted);
    EXPECT_FALSE(dashedRed->m_deleted);
    EXPECT_FALSE(blue->m_deleted);
    // All squares taken by one click share a single undo level.
    doc.Undo(&view, nullptr);
    EXPECT_FALSE(clicked->m_deleted);
    EXPECT_FALSE(sameRed->m_deleted);
}

TEST_F(Erasing, ColourEraserOnNothingReturnsZero)
{
    AddRect(1000, 1000, 2000, 2000);
    const IPoint far = Pixel(8000, 8000);
    plat::gdi::RecordingDC dc;
    EXPECT_EQ(doc.EraseSameStroke(&view, &dc, far.x, far.y), 0);
}

TEST_F(Erasing, DeleteMarkedTakesDeletedOnesTooWithoutUndo)
{
    EPath* marked = AddRect(1000, 1000, 2000, 2000);
    EPath* other = AddRect(3000, 3000, 4000, 4000);
    // The mark is an ordinary value in m_tag2, compared with the one passed to DeleteMarked; the
    // untouched square does not match.
    marked->m_tag2 = -11;
    const int32_t level = doc.docUndoLevel;
    doc.DeleteMarked(&view, -11);
    EXPECT_TRUE(marked->m_deleted);
    EXPECT_FALSE(other->m_deleted);
    // No level is opened, so undo cannot bring these elements back.
    EXPECT_EQ(doc.docUndoLevel, level);
}

} // namespace
