// Deleting the selection and the three erasers: the click, the rectangle and the colour
// eraser.

#include "DocumentFixtures.h"

#include "document/DocCommandStrings.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/ui/StringTable.h"

namespace {

class Erasing : public DocumentTest {
protected:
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
        path->m_closed = 0;
        return Add(std::move(path));
    }
    IPoint Pixel(int32_t x, int32_t y) { return view.DocToClient({x, y}); }
};

TEST_F(Erasing, DeleteSelectionIsOneUndoLevel)
{
    EPath* a = AddRect(1000, 1000, 2000, 2000);
    EPath* b = AddRect(3000, 3000, 4000, 4000);
    EPath* kept = AddRect(5000, 5000, 6000, 6000);
    a->Select(true);
    b->Select(true);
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
    doc.SetModified(false);
    doc.DeleteSelection(&view);
    EXPECT_EQ(doc.docUndoLevel, level);
    EXPECT_FALSE(doc.IsModified());
}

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
    EXPECT_EQ(doc.EraseInRect(&view, {b.x, b.y, a.x, a.y}), 1);
    EXPECT_TRUE(inside1->m_deleted);
    EXPECT_TRUE(inside2->m_deleted);
    EXPECT_FALSE(crossing->m_deleted);
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    doc.Undo(&view, nullptr);
    EXPECT_FALSE(inside1->m_deleted);
    EXPECT_FALSE(inside2->m_deleted);
}

TEST_F(Erasing, RectangleOverNothingReturnsZero)
{
    AddRect(6000, 6000, 7000, 7000);
    const IPoint a = Pixel(500, 500), b = Pixel(2000, 2000);
    EXPECT_EQ(doc.EraseInRect(&view, {a.x, b.y, b.x, a.y}), 0);
}

TEST_F(Erasing, ColourEraserTakesSameColourAndStyleOnly)
{
    EPath* clicked = AddRect(1000, 1000, 2000, 2000, 0x0000FF);
    EPath* sameRed = AddRect(3000, 3000, 4000, 4000, 0x0000FF);
    EPath* dashedRed = AddRect(5000, 5000, 6000, 6000, 0x0000FF, plat::gdi::pen::Dash);
    EPath* blue = AddRect(7000, 7000, 8000, 8000, 0xFF0000);
    const IPoint at = Pixel(1000, 1500);
    plat::gdi::RecordingDC dc;
    EXPECT_EQ(doc.EraseSameStroke(&view, &dc, at.x, at.y), 1);
    EXPECT_TRUE(clicked->m_deleted);
    EXPECT_TRUE(sameRed->m_deleted);
    EXPECT_FALSE(dashedRed->m_deleted);
    EXPECT_FALSE(blue->m_deleted);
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
    marked->m_tag2 = -11;
    const int32_t level = doc.docUndoLevel;
    doc.DeleteMarked(&view, -11);
    EXPECT_TRUE(marked->m_deleted);
    EXPECT_FALSE(other->m_deleted);
    EXPECT_EQ(doc.docUndoLevel, level);
}

} // namespace
