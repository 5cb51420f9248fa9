// Print-and-cut crop marks: where the command puts the four squares, the frame size they
// carry, the move of the drawing to the origin, and how the cut job finds the mark set again.

#include "support/PathBuilders.h"
#include "support/ViewDocumentFixtures.h"

#include "cutting/CRegistre.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Covers placing crop marks and finding them again on a page. AddCropMarks puts four squares
// around the selection and moves the drawing, while ChoosePrintAndCutDevice puts three corner
// marks. GetCropMarkSpan reads the frame size back from four agreeing marks, or from plain drawn
// squares when the page has no marks. The fixture's helpers add elements to the shared document,
// which owns them, so their raw pointers are good until the elements are cleared.
class CropMarks : public ViewDocumentTest {
protected:
    EPath* AddSelected(int32_t left, int32_t bottom, int32_t right, int32_t top)
    {
        EPath* path = Add(MakeRect(left, bottom, right, top));
        path->Select(true);
        // The selected flag sits on the path, but the document keeps its own record of what kinds
        // are selected, so both are updated.
        doc.AddSelectionKind(path);
        return path;
    }
    std::vector<CRegistre*> Marks()
    {
        std::vector<CRegistre*> marks;
        // Deleted elements can stay in the list with their flag set, so they are skipped here.
        for (auto& element : doc.elements)
            if (!element->m_deleted && element->IsRegistre())
                marks.push_back(dynamic_cast<CRegistre*>(element.get()));
        return marks;
    }
    // The lower-left corners of the marks, taken back by the move that brought the drawing
    // to the origin.
    std::vector<IPoint> MarkCornersBeforeMove(IPoint shift)
    {
        std::vector<IPoint> corners;
        for (CRegistre* mark : Marks()) {
            // Y grows upward, so top holds the smaller y and left, top is the lower-left corner.
            // The shift equals the job's new corner, which works because the jobs measured this
            // way start at 0, 0.
            const IRect r = mark->GetBoundRect(false);
            corners.push_back({r.left - shift.x, r.top - shift.y});
        }
        return corners;
    }
    CRegistre* AddMark(double height, double width, int32_t x)
    {
        auto mark = std::make_unique<CRegistre>(CRegistre::SquareMark);
        mark->BuildFrameShape(CRegistre::SquareMark);
        // The frame size is carried by the mark and is independent of where it stands; the caller
        // may give marks sizes that do not match their spacing.
        mark->m_frameHeight = height;
        mark->m_frameWidth = width;
        mark->Move(0, 0, x, 0);
        return Add(std::move(mark));
    }
    // A square drawn as a path, not a mark.
    EPath* AddSquare(int32_t left, int32_t bottom, int32_t side)
    {
        return Add(MakeRect(left, bottom, left + side, bottom + side));
    }
};

} // namespace

TEST_F(CropMarks, SquaresStandAroundTheSelectionAndTheDrawingMovesToTheOrigin)
{
    EPath* job = AddSelected(0, 0, 20000, 10000);
    doc.AddCropMarks(&view);

    const IRect moved = job->GetBoundRect(false);
    const IPoint shift{moved.left, moved.top};
    // The order is upper left, lower left, lower right, upper right. On the right, 20000 + 12399 =
    // 32399; the upper pair starts level with the job's top at 10000.
    EXPECT_EQ(MarkCornersBeforeMove(shift),
              (std::vector<IPoint>{{-12399, 10000}, {-12399, -12399}, {32399, -12399}, {32399, 10000}}));
    for (CRegistre* mark : Marks()) {
        // The frame is measured over the outer edges: 32399 + 12399 = 44798 between the corners,
        // plus 1181.2 for one square, gives 45979.2. In height, 22399 + 1181.2 = 23580.2.
        EXPECT_NEAR(mark->m_frameWidth, 45979.2, 1e-9);
        EXPECT_NEAR(mark->m_frameHeight, 23580.2, 1e-9);
        // Solid black, where a new mark is hollow and hatched.
        EXPECT_EQ(mark->m_markBrush.style, 0u);
        EXPECT_EQ(mark->m_markBrush.color, 0u);
        EXPECT_EQ(mark->m_markBrush.hatch, 0);
    }
    const IRect drawing = doc.GetDocumentBounds(true, false);
    EXPECT_EQ(drawing.left, 0);
    EXPECT_EQ(drawing.top, 0);

    double height = 0.0, width = 0.0;
    ASSERT_TRUE(doc.GetCropMarkSpan(height, width));
    EXPECT_NEAR(width, 45979.2, 1e-9);
    EXPECT_NEAR(height, 23580.2, 1e-9);

    // One undo takes the four marks away together.
    doc.Undo(&view, nullptr);
    // Marks() skips deleted elements, so this holds whether undo removes the marks or flags them.
    EXPECT_TRUE(Marks().empty());
    EXPECT_FALSE(job->m_deleted);
}

TEST_F(CropMarks, NothingSelectedAddsNothing)
{
    Add(MakeRect(0, 0, 20000, 10000));
    doc.AddCropMarks(&view);
    EXPECT_TRUE(Marks().empty());
    // Without a selection the drawing is not moved to the origin either.
    EXPECT_EQ(doc.elements.front()->GetBoundRect(false).left, 0);
}

TEST_F(CropMarks, UpperMarksComeDownOnATallJob)
{
    const struct {
        int32_t height;
        int32_t upperY; // before the move
    } cases[] = {{39370, 39370}, {39371, 39371 - 19685}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        // Marks and paths of the case before would otherwise take part in this one.
        doc.elements.clear();
        EPath* job = AddSelected(0, 0, 10000, c.height);
        doc.AddCropMarks(&view);
        const IRect moved = job->GetBoundRect(false);
        const std::vector<IPoint> corners = MarkCornersBeforeMove({moved.left, moved.top});
        ASSERT_EQ(corners.size(), 4u);
        // Entries 0 and 3 are the upper pair.
        EXPECT_EQ(corners[0].y, c.upperY);
        EXPECT_EQ(corners[3].y, c.upperY);
    }
}

TEST_F(CropMarks, SpanComesFromExactlyFourAgreeingMarks)
{
    const struct {
        const char* name;
        std::vector<double> heights; // one mark each, width twice the height
        bool found;
    } cases[] = {
        {"four of one run", {50000, 50000, 50000, 50000}, true},
        {"two runs mixed", {50000, 50000, 50000, 40000}, false},
        {"five", {50000, 50000, 50000, 50000, 50000}, false},
        {"three", {50000, 50000, 50000}, false},
    };
    // The count has to be exactly four: a fifth mark of the same size spoils the result just as a
    // differing one does.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc.elements.clear();
        int32_t x = 0;
        for (double h : c.heights) {
            AddMark(h, 2 * h, x);
            x += 5000;
        }
        double height = -1.0, width = -1.0;
        EXPECT_EQ(doc.GetCropMarkSpan(height, width), c.found);
        if (c.found) {
            EXPECT_EQ(height, 50000.0);
            EXPECT_EQ(width, 100000.0);
        }
    }
}

TEST_F(CropMarks, DeletedMarksDoNotCount)
{
    for (int32_t x : {0, 5000, 10000, 15000})
        AddMark(50000, 100000, x);
    // If this one were counted there would be five marks of two sizes, and no span would be found.
    AddMark(40000, 80000, 20000)->m_deleted = 1;
    double height = 0.0, width = 0.0;
    EXPECT_TRUE(doc.GetCropMarkSpan(height, width));
    EXPECT_EQ(width, 100000.0);
}

// A job (0..50000 x 0..30000) with squares beside it: the left column at x = -2000, the right
// one ending at x = 52000.
TEST_F(CropMarks, SquaresAtTheSideEdgesStandInForMarks)
{
    constexpr int32_t S = 1180;
    // Three squares are enough, but four have to line up in rows, and an upper right one 100 units
    // too high breaks that. A loose square may measure up to 1221. The side edge is that of the
    // whole drawing, here x = -2000: a square at -1981 is 19 away and counts, one at -1980 is 20
    // away and does not.
    const struct {
        const char* name;
        std::vector<IPoint> squares; // lower-left corners
        std::vector<int32_t> sides;  // per square; S when empty
        bool found;
    } cases[] = {
        {"three", {{-2000, -2000}, {-2000, 31000}, {52000 - S, -2000}}, {}, true},
        {"four in two rows",
         {{-2000, -2000}, {52000 - S, -2000}, {-2000, 31000}, {52000 - S, 31000}},
         {},
         true},
        {"four not in rows",
         {{-2000, -2000}, {52000 - S, -2000}, {-2000, 31000}, {52000 - S, 31100}},
         {},
         false},
        {"two", {{-2000, -2000}, {-2000, 31000}}, {}, false},
        {"1221 counts", {{-2000, -2000}, {-2000, 31000}, {52000 - 1221, -2000}}, {S, S, 1221}, true},
        {"1222 does not", {{-2000, -2000}, {-2000, 31000}, {52000 - 1222, -2000}}, {S, S, 1222}, false},
        {"19 from the edge counts", {{-2000, -2000}, {-2000, 31000}, {-1981, 15000}}, {}, true},
        {"20 from the edge does not", {{-2000, -2000}, {-2000, 31000}, {-1980, 15000}}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc.elements.clear();
        Add(MakeRect(0, 0, 50000, 30000));
        for (std::size_t i = 0; i < c.squares.size(); ++i)
            AddSquare(c.squares[i].x, c.squares[i].y, c.sides.empty() ? S : c.sides[i]);
        double width = 0.0, height = 0.0;
        // Takes width before height, the reverse of GetCropMarkSpan below; both are doubles, so a
        // swap would compile.
        EXPECT_EQ(doc.DetectCropMarkSquares(width, height), c.found);
        double spanHeight = 0.0, spanWidth = 0.0;
        // The page has no real marks, so the span falls back on the squares and must agree with
        // the direct reading.
        EXPECT_EQ(doc.GetCropMarkSpan(spanHeight, spanWidth), c.found);
        // Wrapping one side in std::string compares the characters instead of two pointers.
        if (c.found && c.name == std::string("three")) {
            // From -2000 to 52000 is 54000. The height runs from -2000 to the top of the upper
            // square: 31000 + 1180 + 2000 = 34180.
            EXPECT_EQ(width, 54000.0);
            EXPECT_EQ(height, 31000.0 + S + 2000);
            EXPECT_EQ(spanWidth, width);
            EXPECT_EQ(spanHeight, height);
        }
    }
}

TEST_F(CropMarks, SquaresInsideAGroupHaveAWiderTolerance)
{
    // Loose squares are refused from 1222 on; inside a group 1240 still passes and 1241 does not.
    for (int32_t side : {1240, 1241}) {
        SCOPED_TRACE(side);
        doc.elements.clear();
        Add(MakeRect(0, 0, 50000, 30000));
        auto group = std::make_unique<EPicture>();
        // Subtracting the side keeps the right square's outer edge at 52000, so the size alone
        // decides the result.
        for (IPoint corner : {IPoint{-2000, -2000}, IPoint{-2000, 31000}, IPoint{52000 - side, -2000}})
            group->AddChildCopy(*MakeRect(corner.x, corner.y, corner.x + side, corner.y + side), nullptr);
        // Brings the group up to date with its new children before the document receives it.
        group->Recalc(0);
        Add(std::move(group));
        double width = 0.0, height = 0.0;
        EXPECT_EQ(doc.DetectCropMarkSquares(width, height), side == 1240);
    }
}

TEST_F(CropMarks, MarksOnThePageStopTheSquareReading)
{
    Add(MakeRect(0, 0, 50000, 30000));
    for (IPoint corner : {IPoint{-2000, -2000}, IPoint{-2000, 31000}, IPoint{52000 - 1180, -2000}})
        AddSquare(corner.x, corner.y, 1180);
    // These three squares would be accepted alone. One real mark turns the square reading off, and
    // one mark is too few for a span of its own.
    AddMark(50000, 100000, 10000);
    double height = 0.0, width = 0.0;
    EXPECT_FALSE(doc.GetCropMarkSpan(height, width));
}

namespace {

// The three corner marks of a cutter that reads corners: where they stand, what they carry,
// and that the frame they give back is theirs.
TEST_F(CropMarks, CornerMarksStandAtThreeCornersOfAFrameAroundTheSelection)
{
    AddSelected(20000, 20000, 60000, 50000);
    // The second argument shows up as the arm length: role 1 runs from 18819 to 19319. The frame
    // lies 1181 units outside the job, so 20000 becomes 18819 and 60000 becomes 61181, which makes
    // 42362 units or 4.2362 inches of width.
    doc.ChoosePrintAndCutDevice(nullptr, 500.0);
    const std::vector<CRegistre*> marks = Marks();
    ASSERT_EQ(marks.size(), 3u);
    // The frame is 0.1181 inch off the job on every side: 4.2362 x 3.2362 inches.
    const struct {
        // 1 is the lower left corner, 2 the upper left and 3 the lower right; the upper right has
        // no mark.
        int32_t role;
        IPoint corner;
        // Point order counts in the comparison. Role 1 has four points beyond its two arms: the
        // corners of a 400 unit square, 1100 units in from the mark's corner, listed as two
        // diagonals.
        std::vector<IPoint> outline; // placed
    } expected[] = {
        {1, {18819, 18819}, {{18819, 19319}, {18819, 18819}, {19319, 18819}, {19919, 19919}, {20319, 20319},
                             {20319, 19919}, {19919, 20319}}},
        {2, {18819, 51181}, {{19319, 51181}, {18819, 51181}, {18819, 50681}}},
        {3, {61181, 18819}, {{60681, 18819}, {61181, 18819}, {61181, 19319}}},
    };
    for (std::size_t i = 0; i < marks.size(); ++i) {
        SCOPED_TRACE(i);
        const CRegistre& mark = *marks[i];
        EXPECT_EQ(mark.m_markType, CRegistre::CornerMark);
        EXPECT_EQ(mark.m_cornerRole, expected[i].role);
        EXPECT_EQ(mark.m_referencePoint, expected[i].corner);
        EXPECT_DOUBLE_EQ(mark.m_frameWidth, 4.2362);
        EXPECT_DOUBLE_EQ(mark.m_frameHeight, 3.2362);
        EXPECT_EQ(mark.m_markBrush.style, 0u);
        EXPECT_EQ(mark.m_markBrush.color, 0u);
        EXPECT_EQ(mark.m_markBrush.hatch, 0);
        EXPECT_EQ(mark.m_pen.color, 0u);
        std::vector<IPoint> placed;
        for (const IPoint& p : mark.m_outlinePoints)
            placed.push_back(mark.TransformPoint(p));
        EXPECT_EQ(placed, expected[i].outline);
    }
    // The frame comes back in inches as floats, while the marks hold doubles, hence the float
    // comparison.
    float height = 0, width = 0;
    doc.GetCornerMarkFrame(height, width);
    EXPECT_FLOAT_EQ(height, 3.2362f);
    EXPECT_FLOAT_EQ(width, 4.2362f);
}

TEST_F(CropMarks, CornerMarksOnAnEmptyPageAreNotMade)
{
    // There is nothing to put a frame around, so the call has to return without adding marks.
    doc.ChoosePrintAndCutDevice(nullptr, 500.0);
    EXPECT_TRUE(Marks().empty());
}

} // namespace
