// The colour overlap: lower shapes cut back under higher ones to their inner contour, one undo
// level, the width prompt, cancelling, gathering by the listed colour, and the settling of
// nested and hidden pieces.

#include "elements/RecordCodes.h"
#include "pathops/PathOpsSupport.h"
#include "support/LiveElements.h"

#include "colours/window/CColorListDlg.h"
#include "support/PlainColours.h"
#include "support/ViewDocumentFixtures.h"
#include "elements/EPicture.h"
#include "geometry/Units.h"
#include "platform/ui/ScriptedResponder.h"
#include "tools/SDlgGetReal.h"

#include <gtest/gtest.h>

#include <optional>

using pathopstest::Area;
using pathopstest::Bounds;
using pathopstest::ExpectBoundsNear;
using pathopstest::Polyline;
using pathopstest::Square;

namespace {

// Runs the colour overlap on simple squares and compares areas, bounds and undo levels with values
// worked out by hand. OverlapColors goes through the whole command: the fixture's modal runner
// answers the colour list and the width prompt from its fields, and the shapes involved are marked
// deleted and replaced by new ones. The second fixture calls SettleOverlapPieces directly with two
// parallel lists, the pieces in drawing order and their positions in height. Lengths are in
// document units, 10000 to the inch, so a width of 0.2 inch is 2000.
class ColourOverlap : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        // Answers the modal dialogs in place of a user, reading the fixture's fields at the time
        // of the call, so a test may change them between two runs. A dialog of another type is
        // cancelled.
        previous_ = plat::ui::Dialog::SetModalRunner([this](plat::ui::Dialog& dialog) {
            if (auto* colours = dynamic_cast<CColorListDlg*>(&dialog)) {
                // The colours offered by the dialog are noted before a test's own order replaces
                // them.
                listed = colours->colourOrder;
                // An empty order means the dialog's own list is accepted as it stands.
                if (!order.empty())
                    colours->colourOrder = order;
                return acceptColours ? plat::ui::Dialog::IDOK : plat::ui::Dialog::IDCANCEL;
            }
            if (auto* prompt = dynamic_cast<SDlgGetReal*>(&dialog)) {
                // Read before the answer is written, so this is the width the program proposed.
                proposed = prompt->GetValue();
                if (!widthAnswer)
                    return plat::ui::Dialog::IDCANCEL;
                prompt->value = *widthAnswer;
                return plat::ui::Dialog::IDOK;
            }
            return plat::ui::Dialog::IDCANCEL;
        });
    }
    void TearDown() override
    {
        // The runner captures this fixture, so it is taken out before the fixture goes away.
        plat::ui::Dialog::SetModalRunner(previous_);
        ViewDocumentTest::TearDown();
    }

    // Pen and brush get the same colour, so a shape counts as one colour whichever of them is
    // looked at. The shape is selected and its kind added to the document's selection, which is
    // what the command works from. The returned pointer is borrowed; the document owns the shape.
    EPath* AddShape(std::unique_ptr<EPath> path, uint32_t pen)
    {
        path->SetPenColor(pen, 0);
        path->SetBrushColor(pen, 0);
        path->Select(true);
        EPath* raw = Add(std::move(path));
        doc.AddSelectionKind(raw);
        return raw;
    }

    std::vector<SElem*> Live() { return LiveElements(doc); }

    std::vector<uint32_t> order;
    std::vector<uint32_t> listed;
    bool acceptColours = true;
    // An empty optional cancels the prompt, while 0.0 is a real answer that asks for no overlap.
    std::optional<double> widthAnswer = 0.2;
    double proposed = 0.0;
    plat::ui::ScriptedResponder responder;

private:
    plat::ui::Dialog::ModalRunner previous_;
    ScopedGeometrySettings unit_;
};

} // namespace

TEST_F(ColourOverlap, LowerSquareIsNotchedAlongTheUpperOnesInnerContourInOneUndoLevel)
{
    EditGeometrySettings().MeasureUnit = 1; // inch
    // The red square is added first and so lies lower; the colour order names red first too.
    EPath* a = AddShape(Square(0, 0, 10000, 10000), Red);
    EPath* b = AddShape(Square(5000, 5000, 15000, 15000), Blue);
    order = {Red, Blue};
    const int32_t level = doc.docUndoLevel;
    EXPECT_EQ(doc.OverlapColors(&view), 1);
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    // The originals are flagged and stay in the document, which is why their pointers can still be
    // read here and after the undo.
    EXPECT_TRUE(a->m_deleted);
    EXPECT_TRUE(b->m_deleted);

    const std::vector<SElem*> live = Live();
    ASSERT_EQ(live.size(), 2u);
    auto* lower = dynamic_cast<EPath*>(live[0]);
    auto* upper = dynamic_cast<EPath*>(live[1]);
    ASSERT_TRUE(lower && upper);
    EXPECT_EQ(lower->GetPenColor(), Red);
    EXPECT_EQ(upper->GetPenColor(), Blue);
    // The lower square keeps a band of 0.2 inch under the upper one: it loses the square
    // (7000, 7000)-(10000, 10000) only.
    ExpectBoundsNear(Bounds(*lower), {0, 0, 10000, 10000}, 30);
    // The upper square's inner contour runs from 7000 to 13000, so 3000 by 3000 of the lower
    // square is lost and 91e6 remains. The tolerance of 1e6 still separates this from an uncut
    // square (100e6) and from a cut along the outline itself (75e6).
    EXPECT_NEAR(Area(*lower), 100e6 - 9e6, 1e6);
    // The upper square is a new element as well, but its shape has not changed.
    ExpectBoundsNear(Bounds(*upper), {5000, 5000, 15000, 15000}, 30);
    EXPECT_NEAR(Area(*upper), 100e6, 1e5);

    doc.Undo(&view, nullptr);
    EXPECT_FALSE(a->m_deleted);
    EXPECT_FALSE(b->m_deleted);
    EXPECT_EQ(Live().size(), 2u);
    // Undo brings back the same objects, not copies of them.
    EXPECT_EQ(Live()[0], a);
}

TEST_F(ColourOverlap, WidthZeroCutsExactlyAlongTheUpperOutline)
{
    AddShape(Square(0, 0, 10000, 10000), Red);
    AddShape(Square(5000, 5000, 15000, 15000), Blue);
    order = {Red, Blue};
    widthAnswer = 0.0;
    doc.OverlapColors(&view);
    const std::vector<SElem*> live = Live();
    ASSERT_EQ(live.size(), 2u);
    // The squares share 5000 by 5000 units, so 25e6 of the lower one's 100e6 is gone.
    EXPECT_NEAR(Area(*static_cast<EPath*>(live[0])), 75e6, 1e5);
}

TEST_F(ColourOverlap, WidthPromptProposesHalfAnInchInTheDisplayUnit)
{
    AddShape(Square(0, 0, 10000, 10000), Red);
    AddShape(Square(5000, 5000, 15000, 15000), Blue);
    order = {Red, Blue};
    EditGeometrySettings().MeasureUnit = 5; // mm
    widthAnswer = 5.08;
    doc.OverlapColors(&view);
    // Half an inch is 12.7 mm. The answer of 5.08 mm does not disturb the check, because the
    // proposal was noted before it was written.
    EXPECT_NEAR(proposed, 12.7, 1e-9);
}

TEST_F(ColourOverlap, CancellingTheColoursOrTheWidthLeavesTheDrawingAsItWas)
{
    EPath* a = AddShape(Square(0, 0, 10000, 10000), Red);
    EPath* b = AddShape(Square(5000, 5000, 15000, 15000), Blue);
    order = {Red, Blue};
    // Both cancelled runs are compared with this level, since neither may open a new one.
    const int32_t level = doc.docUndoLevel;

    acceptColours = false;
    EXPECT_EQ(doc.OverlapColors(&view), 0);
    EXPECT_EQ(doc.docUndoLevel, level);

    // "Annuler" in the width prompt is a cancel, not a width of 0.5 inch.
    acceptColours = true;
    widthAnswer.reset();
    EXPECT_EQ(doc.OverlapColors(&view), 0);
    EXPECT_EQ(doc.docUndoLevel, level);
    EXPECT_FALSE(a->m_deleted);
    EXPECT_FALSE(b->m_deleted);
    EXPECT_EQ(Live().size(), 2u);
    // The outline still has the five points of the closed square, so no contour work has touched
    // it.
    EXPECT_EQ(a->m_points.size(), 5u);
}

TEST_F(ColourOverlap, ShapesWithoutPenAreGatheredByTheColourTheDialogListsThem)
{
    EPath* a = AddShape(Square(0, 0, 10000, 10000), Red);
    // With the null pen set below, the red fill is what shows. Gathering by the stored pen colour
    // 0 would miss the shape, as the list holds red and blue.
    a->SetPenColor(0, 0); // the pen colour it keeps differs from its fill
    a->SetPenStyle(plat::gdi::pen::Null, 0);
    AddShape(Square(5000, 5000, 15000, 15000), Blue);
    // No colour order is set, so the list the dialog builds is used directly.
    EXPECT_EQ(doc.OverlapColors(&view), 1);
    EXPECT_EQ(listed, (std::vector<uint32_t>{Red, Blue}));
    EXPECT_TRUE(a->m_deleted) << "the red fill was gathered as red";
    ASSERT_EQ(Live().size(), 2u);
    EXPECT_NEAR(Area(*static_cast<EPath*>(Live()[0])), 91e6, 1e6);
}

TEST_F(ColourOverlap, AnUpperShapeWhoseInnerContourSplitsDoesNotDuplicateTheLowerOne)
{
    // A dumbbell: two lobes joined by a neck too thin for an inner contour at 0.2 inch. The
    // lower square reaches under the right lobe only.
    AddShape(Square(0, 0, 10000, 10000), Red);
    EPath* dumbbell = AddShape(Polyline({{-20000, -5000},
                                         {-10000, -5000},
                                         {-10000, 3000},
                                         {5000, 3000},
                                         {5000, -5000},
                                         {15000, -5000},
                                         {15000, 5000},
                                         {5000, 5000},
                                         {5000, 3300},
                                         {-10000, 3300},
                                         {-10000, 5000},
                                         {-20000, 5000},
                                         {-20000, -5000}},
                                        1),
                               Blue);
    std::vector<std::unique_ptr<EPath>> inner;
    // Builds the inner contour at 2000 units, the 0.2 inch of the command, to prove the premise
    // first: the neck is 300 units thick, far less than the 4000 an inset from both sides takes
    // away, so each lobe gives its own contour.
    SDoc::ContourPath(*dumbbell, 0, 2000, -1.0, false, true, false, 1, 0.0, -1, 1, inner);
    ASSERT_EQ(inner.size(), 2u) << "the inner contour splits at the neck";
    order = {Red, Blue};
    doc.OverlapColors(&view);
    int red = 0;
    EPath* notched = nullptr;
    // The left lobe's contour does not meet the red square. Cutting the square once per contour
    // and keeping both results would leave a second, whole red piece, which the count would
    // reveal.
    for (SElem* element : Live())
        if (element->GetPenColor() == Red) {
            ++red;
            notched = static_cast<EPath*>(element);
        }
    EXPECT_EQ(red, 1) << "one notched piece, no unchanged copy beside it";
    // The notch follows the right lobe's inner contour: (7000, 0)-(10000, 3000) is gone.
    ASSERT_NE(notched, nullptr);
    // The right lobe's inner contour spans 7000 to 13000 across and -3000 to 3000 in height, so
    // its overlap with the red square is 3000 by 3000 units.
    EXPECT_NEAR(Area(*notched), 100e6 - 9e6, 1e5);
}

TEST_F(ColourOverlap, FewerThanTwoShapesChangeNothing)
{
    EPath* a = AddShape(Square(0, 0, 10000, 10000), Red);
    const int32_t level = doc.docUndoLevel;
    // Nothing to do still returns 1, unlike a cancel, which returns 0; the unchanged undo level
    // shows that no work was done.
    EXPECT_EQ(doc.OverlapColors(&view), 1);
    EXPECT_FALSE(a->m_deleted);
    EXPECT_EQ(doc.docUndoLevel, level);
    EXPECT_EQ(Live().size(), 1u);
}

// Sets up the piece lists by hand, so the settling can be tested without dialogs or a selection.
class OverlapSettling : public ViewDocumentTest {
protected:
    // The list owns its pieces through unique pointers, which cannot be copied out of an
    // initializer list, so they are moved in one by one.
    SDoc::ElemList Pieces(std::unique_ptr<EPath> first, std::unique_ptr<EPath> second)
    {
        SDoc::ElemList pieces;
        pieces.push_back(std::move(first));
        pieces.push_back(std::move(second));
        return pieces;
    }
    static std::unique_ptr<EPath> Coloured(std::unique_ptr<EPath> path, uint32_t colour)
    {
        path->SetPenColor(colour, 0);
        path->SetBrushColor(colour, 0);
        return path;
    }
};

TEST_F(OverlapSettling, SmallSquareDrawnOverALargeOneKnocksOutItsInnerContour)
{
    doc.pageColour = 0xFFFFFF;
    for (const double width : {1000.0, 0.0}) {
        SCOPED_TRACE(width);
        // The second piece has the higher position and is also drawn later.
        std::vector<int32_t> positions{1, 2};
        SDoc::ElemList pieces =
            Pieces(Coloured(Square(0, 0, 10000, 10000), Red), Coloured(Square(3000, 3000, 7000, 7000), Blue));
        doc.SettleOverlapPieces(positions, pieces, &view, width);
        ASSERT_EQ(pieces.size(), 2u);
        auto* group = dynamic_cast<EPicture*>(pieces[0].get());
        ASSERT_NE(group, nullptr);
        // The large square becomes a group: its own path and, after it, the knock-out on top.
        // Nothing is cut from the path; the knock-out covers it in the page colour.
        ASSERT_EQ(group->GetChildCount(), 2);
        auto* knockOut = dynamic_cast<EPath*>(group->GetChild(1));
        ASSERT_NE(knockOut, nullptr);
        const int32_t inset = static_cast<int32_t>(width);
        // With width 1000 the knock-out runs from 4000 to 6000, which leaves a red band under the
        // edge of the small square. With width 0 it matches the small square's outline.
        ExpectBoundsNear(Bounds(*knockOut), {3000 + inset, 3000 + inset, 7000 - inset, 7000 - inset}, 30);
        EXPECT_EQ(knockOut->GetBrushColor(), 0xFFFFFFu);
        EXPECT_EQ(knockOut->GetPenColor(), Red);
        EXPECT_NE(dynamic_cast<EPath*>(pieces[1].get()), nullptr) << "the small square is unchanged";
    }
}

TEST_F(OverlapSettling, PiecesHiddenUnderAPieceAboveThemAreDropped)
{
    std::vector<int32_t> positions{2, 1};
    // The second piece lies lower in the drawing and wholly under the first.
    SDoc::ElemList pieces =
        Pieces(Coloured(Square(0, 0, 10000, 10000), Blue), Coloured(Square(3000, 3000, 7000, 7000), Red));
    doc.SettleOverlapPieces(positions, pieces, &view, 1000);
    ASSERT_EQ(pieces.size(), 1u);
    // The position goes together with its piece; otherwise the two lists would no longer match by
    // index.
    EXPECT_EQ(positions, std::vector<int32_t>{2});

    // Containment is judged in document units: a tiny piece counts at any zoom.
    view.scaleX = view.scaleY = 100000.0;
    // A new list is needed, because the first call shortened the other one.
    std::vector<int32_t> tinyPositions{2, 1};
    SDoc::ElemList tiny =
        Pieces(Coloured(Square(0, 0, 100, 100), Blue), Coloured(Square(30, 30, 70, 70), Red));
    doc.SettleOverlapPieces(tinyPositions, tiny, &view, 0);
    EXPECT_EQ(tiny.size(), 1u);
}

TEST_F(OverlapSettling, ALargePieceAnswersForEveryPieceItMayHold)
{
    doc.pageColour = 0xFFFFFF;
    // A large square and four small ones: two inside it, one across its edge, one apart.
    const auto smalls = [this] {
        SDoc::ElemList list;
        for (const IRect& r : {IRect{2000, 2000, 4000, 4000}, IRect{6000, 6000, 8000, 8000},
                               IRect{8000, 4000, 12000, 6000}, IRect{20000, 0, 22000, 2000}})
            list.push_back(Coloured(Square(r.left, r.top, r.right, r.bottom), Red));
        return list;
    };
    struct Case {
        const char* name;
        // The place in the list is the drawing order, which is independent of the positions below:
        // a piece may be drawn first and still be the higher one.
        bool largeFirst;
        int32_t largePosition, smallPosition;
        // Five pieces go in. Hiding the two inside leaves 3; knocking them out keeps 5 and gives
        // the large one a group of its path and two knock-outs.
        std::size_t pieces;
        // The children of the large piece's group (0: it stays a path).
        int32_t largeChildren;
    };
    const Case cases[] = {
        {"a higher large piece drawn over them hides the two inside", false, 2, 1, 3, 0},
        {"the two inside, lower, drawn over the higher large piece are hidden", true, 2, 1, 3, 0},
        {"the two inside, of the large piece's colour, drawn over it are hidden", true, 1, 1, 3, 0},
        {"the two inside, higher, drawn over it knock out their inner contours", true, 1, 2, 5, 3},
        {"the two inside, higher, drawn under it knock their shapes out of it", false, 1, 2, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDoc::ElemList pieces;
        std::vector<int32_t> positions;
        if (c.largeFirst) {
            pieces.push_back(Coloured(Square(0, 0, 10000, 10000), Blue));
            positions.push_back(c.largePosition);
        }
        for (auto& small : smalls()) {
            pieces.push_back(std::move(small));
            positions.push_back(c.smallPosition);
        }
        if (!c.largeFirst) {
            pieces.push_back(Coloured(Square(0, 0, 10000, 10000), Blue));
            positions.push_back(c.largePosition);
        }
        doc.SettleOverlapPieces(positions, pieces, &view, 400);
        ASSERT_EQ(pieces.size(), c.pieces);
        ASSERT_EQ(positions.size(), c.pieces);
        // The large piece keeps its end of the list even when small ones are dropped, so its index
        // follows from the expected count.
        SElem& large = *pieces[c.largeFirst ? 0 : c.pieces - 1];
        auto* group = dynamic_cast<EPicture*>(&large);
        EXPECT_EQ(group ? group->GetChildCount() : 0, c.largeChildren);
        // The pieces across the edge and apart stay whatever happens to those inside.
        int apartOrAcross = 0;
        // Among the red squares, those inside end at 4000 and 8000, while the one across the edge
        // ends at 12000 and the one apart at 22000. A right edge beyond 10000 therefore picks out
        // the two that must stay.
        for (auto& piece : pieces)
            if (auto* path = dynamic_cast<EPath*>(piece.get()); path && path->GetBrushColor() == Red)
                apartOrAcross += Bounds(*path).right > 10000 ? 1 : 0;
        EXPECT_EQ(apartOrAcross, 2);
    }
}

TEST_F(OverlapSettling, EachLowerPieceHoldsThePiecesAboveItByItsOwnOutline)
{
    doc.pageColour = 0xFFFFFF;
    // A U, whose rectangle holds a small square that lies in its notch, not inside it; then a
    // square apart from it that does hold a small one. Both small ones lie higher.
    SDoc::ElemList pieces;
    // The notch runs from 3000 to 7000 across and is open at 10000. The small square at (4000,
    // 5000)-(6000, 7000) lies in it, so a test of rectangles alone would wrongly count it as held.
    pieces.push_back(Coloured(Polyline({{0, 0},
                                        {10000, 0},
                                        {10000, 10000},
                                        {7000, 10000},
                                        {7000, 3000},
                                        {3000, 3000},
                                        {3000, 10000},
                                        {0, 10000},
                                        {0, 0}},
                                       1),
                              Blue));
    pieces.push_back(Coloured(Square(20000, 0, 30000, 10000), Blue));
    pieces.push_back(Coloured(Square(4000, 5000, 6000, 7000), Red));
    pieces.push_back(Coloured(Square(23000, 3000, 27000, 7000), Red));
    // Both large pieces share position 1 and both small ones position 2, so each large piece has
    // to be tested against each small one.
    std::vector<int32_t> positions{1, 1, 2, 2};
    doc.SettleOverlapPieces(positions, pieces, &view, 400);
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_NE(dynamic_cast<EPath*>(pieces[0].get()), nullptr) << "the U holds nothing";
    auto* held = dynamic_cast<EPicture*>(pieces[1].get());
    ASSERT_NE(held, nullptr) << "the square knocks out the small one inside it";
    // The path of the square and one knock-out, as the other small square lies in the notch of the
    // U and not in here.
    EXPECT_EQ(held->GetChildCount(), 2);
}
