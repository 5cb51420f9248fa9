// The registration mark element: built-in and frame outlines, bounds through the placement
// matrix, the linked move of corner marks, drawing, cut output, file record and clipboard.

#include "ElementRecordSupport.h"

#include "cutting/CRegistre.h"
#include "cutting/NDecoupe.h"
#include "document/SDoc.h"
#include "elements/EPath.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"
#include "platform/gdi/RecordingDC.h"
#include "view/SView.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Writes down the figures the engine receives instead of cutting them.
class FigureRecorder : public NDecoupe {
public:
    // The points are copied into the figure, so it stays valid after the engine's caller drops or
    // reuses the path. The nonzero test turns the path's closed flag into a plain bool.
    void OutputPath(EPath* path) override { figures.push_back({path->m_points, path->m_closed != 0}); }
    struct Figure {
        PointList points;
        bool closed;
    };
    std::vector<Figure> figures;
};

IRect MarkBounds(CRegistre& mark)
{
    return mark.GetBoundRect(false);
}

using MarkRecord = ElementRecordTest;

// A corner mark set as the crop-mark command lays it out: outlines 3, 4, 5, roles 1, 2, 3.
struct CornerSet {
    SDoc doc;
    // Borrowed pointers: the document owns the marks once they are added, so these are valid only
    // as long as doc lives. The index is the role minus one.
    CRegistre* marks[3] = {};
    CRegistre* freeMark = nullptr;

    CornerSet()
    {
        // Role 1 sits at the corner the other two share a side with: role 2 is 40000 units away in
        // y, role 3 is 60000 away in x. At 10000 units to the inch this agrees with the frame of
        // 6.0 by 4.0 set below.
        const IPoint places[] = {{0, 0}, {0, 40000}, {60000, 0}};
        for (int i = 0; i < 3; ++i) {
            auto mark = std::make_unique<CRegistre>(CRegistre::CornerMark);
            mark->BuildFrameShape(3 + i);
            mark->m_cornerRole = 1 + i;
            mark->m_frameWidth = 6.0;
            mark->m_frameHeight = 4.0;
            // The reference point and the matrix are separate state, so both have to be given the
            // same place: Translate positions the outline, while this field is set by hand.
            mark->m_referencePoint = places[i];
            mark->Translate(0, 0, places[i].x, places[i].y);
            // The raw pointer has to be taken before the next line, since std::move leaves the
            // unique_ptr empty.
            marks[i] = mark.get();
            doc.AddElementNoUndo(std::move(mark));
        }
        // A mark without a corner role in the same document, there to show which effects of a
        // corner move reach marks outside the set.
        auto free = std::make_unique<CRegistre>();
        freeMark = free.get();
        doc.AddElementNoUndo(std::move(free));
    }
};

} // namespace

TEST(RegistrationMark, BuiltInShapesStartWithTheCellSquare)
{
    const std::vector<IPoint> cell = {{0, 5000}, {5000, 5000}, {5000, 0}, {0, 0}, {0, 5000}};
    // The count covers both figures: five points for the closed cell, then the second figure with
    // its closing point. The hexagon of shape 3 gives 5 + 7 = 12; the star of shape 4 has ten
    // corners and gives 5 + 11 = 16. Hexagon and star tips lie on a circle of radius 1500 about
    // (2500, 2500), rounded to whole units: 2500 - 1500 * cos 30° = 1201.
    struct Case {
        int32_t shape;
        std::size_t points;
        std::vector<IPoint> figure; // points of the second figure checked, from its start
        std::size_t stride;         // every stride-th point of the second figure
    } cases[] = {
        {1, 12, {{1500, 2500}, {1500, 4000}}, 1},
        {2, 10, {{1500, 3500}, {3500, 3500}, {3500, 1500}, {1500, 1500}, {1500, 3500}}, 1},
        {3, 12, {{2500, 4000}, {1201, 3250}, {1201, 1750}, {2500, 1000}, {3799, 1750}, {3799, 3250}}, 1},
        // The star's tips sit at the odd places, after each inner corner.
        {4, 16, {{2500, 4000}, {1073, 2964}, {1618, 1286}, {3382, 1286}, {3927, 2964}}, 2},
        {5, 18, {{2300, 4000}, {2600, 4000}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        CRegistre mark;
        mark.BuildShape(c.shape, {}, {});
        // A fatal check, because the lines below index up to the second figure and would run past
        // the end of a shorter outline.
        ASSERT_EQ(mark.m_outlinePoints.size(), c.points);
        ASSERT_EQ(mark.m_outlineKinds.size(), c.points);
        EXPECT_EQ(std::vector<IPoint>(mark.m_outlinePoints.begin(), mark.m_outlinePoints.begin() + 5), cell);
        EXPECT_EQ(mark.m_outlineKinds[0], CRegistre::KindMove);
        EXPECT_EQ(mark.m_outlineKinds[5], CRegistre::KindMove);
        // The second figure starts at index 5, after the cell. With stride 2 the start shifts to
        // 6, so the star's tips are read at 6, 8, 10, 12 and 14 and its inner corners are skipped.
        const std::size_t offset = c.stride == 2 ? 6 : 5;
        for (std::size_t i = 0; i < c.figure.size(); ++i)
            EXPECT_EQ(mark.m_outlinePoints[offset + i * c.stride], c.figure[i]) << i;
        // Every polygon closes on its first point.
        EXPECT_EQ(mark.m_outlinePoints.back(), mark.m_outlinePoints[5]);
        // The second figure lies inside the cell, so the cell alone decides the bounds, the same
        // for each shape.
        EXPECT_EQ(MarkBounds(mark), (IRect{0, 0, 5000, 5000}));
    }
}

TEST(RegistrationMark, CustomOutlineNeedsBothArrays)
{
    CRegistre mark;
    const std::vector<IPoint> points = {{0, 0}, {100, 200}};
    const std::vector<uint8_t> kinds = {CRegistre::KindMove, CRegistre::KindLine};
    mark.BuildShape(0, points, {});
    EXPECT_EQ(mark.m_outlinePoints.size(), 12u) << "one array alone changes nothing";
    mark.BuildShape(0, points, kinds);
    EXPECT_EQ(mark.m_outlinePoints, points);
    EXPECT_EQ(MarkBounds(mark), (IRect{0, 0, 100, 200}));
    // Two empty arrays are not treated like a single missing one: the call takes effect, and the
    // bounds no longer report the 100 by 200 outline set just before.
    mark.BuildShape(0, {}, {});
    EXPECT_EQ(MarkBounds(mark), (IRect{0, 0, 1, 1})) << "no kinds: the unit rectangle";
}

TEST(RegistrationMark, FrameOutlinesFollowTheArmLength)
{
    CRegistre square(CRegistre::SquareMark);
    square.BuildFrameShape(2);
    EXPECT_EQ(MarkBounds(square), (IRect{0, 0, 1180, 1180}));
    CRegistre corner(CRegistre::CornerMark);
    // The arm length goes into the outline points when the shape is built, so it is set first. The
    // fraction is cut off, not rounded: 800.7 gives 800, where rounding would give 801.
    corner.m_armLength = 800.7;
    corner.BuildFrameShape(3);
    // Three points for the two arms meeting at the corner, then two for each of the two strokes of
    // the cross: 3 + 2 + 2 = 7.
    EXPECT_EQ(corner.m_outlinePoints.size(), 7u);
    EXPECT_EQ(corner.m_outlinePoints[0], (IPoint{0, 800}));
    EXPECT_EQ(MarkBounds(corner), (IRect{0, 0, 1500, 1500})) << "the cross reaches beyond the arms";
    corner.BuildFrameShape(9);
    EXPECT_EQ(corner.m_outlinePoints.size(), 7u) << "an unknown number keeps the outline";
}

TEST(RegistrationMark, MovesAndScalesChangeOnlyTheMatrix)
{
    CRegistre mark;
    const std::vector<IPoint> outline = mark.m_outlinePoints;
    // The arguments are a start and an end point, and the mark shifts by their difference. Here
    // that is 7500 both ways, which takes the cell from 0..5000 to 7500..12500.
    mark.Move(2500, 2500, 10000, 10000);
    EXPECT_EQ(MarkBounds(mark), (IRect{7500, 7500, 12500, 12500}));
    // The fixed point is the centre of the moved mark, so doubling pushes each side out by 2500:
    // 7500 becomes 5000 and 12500 becomes 15000.
    mark.ScaleAbout(10000, 10000, 2.0, 0);
    EXPECT_EQ(MarkBounds(mark), (IRect{5000, 5000, 15000, 15000}));
    EXPECT_EQ(mark.TransformPoint({5000, 5000}), (IPoint{15000, 15000}));
    // The factors have to match the change of size from the current bounds: 10000 wide to 5000 is
    // 0.5, and 10000 high to 2500 is 0.25.
    mark.ResizeToRect(0, 0, 5000, 2500, 0.5, 0.25, 0);
    EXPECT_EQ(mark.TransformPoint({0, 0}), (IPoint{0, 0}));
    EXPECT_EQ(mark.TransformPoint({5000, 5000}), (IPoint{5000, 2500}));
    mark.Recalc(0);
    EXPECT_EQ(MarkBounds(mark), (IRect{0, 0, 5000, 2500}));
    EXPECT_EQ(mark.m_outlinePoints, outline);
}

TEST(RegistrationMark, DraggingTheCrossedCornerDragsTheFrame)
{
    CornerSet set;
    // Role 1 shares its x with role 2 and its y with role 3, so role 2 follows by 1000 in x alone
    // and role 3 by 500 in y alone, which keeps the frame a rectangle. The opposite sides stay
    // put, so the frame shrinks: 6.0 - 0.1 = 5.9 wide and 4.0 - 0.05 = 3.95 high.
    set.marks[0]->Move(0, 0, 1000, 500);
    const struct {
        int role;
        IRect bounds;
    } expected[] = {
        {1, {1000, 500, 2500, 2000}},
        {2, {1000, 40000, 1500, 40500}},
        {3, {60000, 500, 60500, 1000}},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.role);
        CRegistre& mark = *set.marks[e.role - 1];
        EXPECT_EQ(MarkBounds(mark), e.bounds);
        EXPECT_NEAR(mark.m_frameWidth, 5.9, 1e-12);
        EXPECT_NEAR(mark.m_frameHeight, 3.95, 1e-12);
    }
    EXPECT_EQ(set.marks[0]->m_referencePoint, (IPoint{1000, 500}));
    // Role 2 was carried along, as its bounds above show, yet its reference point keeps the old
    // place; the dragged mark's own point is the one that moves.
    EXPECT_EQ(set.marks[1]->m_referencePoint, (IPoint{0, 40000}));
    EXPECT_NEAR(set.freeMark->m_frameWidth, -0.1, 1e-12) << "every mark of the page takes the frame change";

    float height = 0, width = 0;
    // Height comes before width in the argument list. Both are floats, so swapping them would
    // compile without complaint.
    set.doc.GetCornerMarkFrame(height, width);
    EXPECT_FLOAT_EQ(height, 3.95f);
    EXPECT_FLOAT_EQ(width, 5.9f);
}

TEST(RegistrationMark, CornerMarksMoveAloneWhileRendering)
{
    CornerSet set;
    {
        // The inner block ends the scope before the checks, so the flag tested at the end shows
        // that leaving the scope clears it. While it is set, neither the sibling marks nor the
        // frame size follow the move.
        RenderingScope rendering;
        set.marks[0]->Move(0, 0, 1000, 500);
    }
    EXPECT_EQ(MarkBounds(*set.marks[0]), (IRect{1000, 500, 2500, 2000}));
    EXPECT_EQ(MarkBounds(*set.marks[1]), (IRect{0, 40000, 500, 40500}));
    EXPECT_EQ(set.marks[0]->m_frameWidth, 6.0);
    EXPECT_FALSE(RenderingInProgress);
}

TEST(RegistrationMark, CornerMarksIgnoreScaleAndResize)
{
    CornerSet set;
    const IRect before = MarkBounds(*set.marks[2]);
    // Scaling by 3 about the origin would carry the mark's left side from 60000 to 180000, so
    // equal bounds can only mean the call had no effect.
    set.marks[2]->ScaleAbout(0, 0, 3.0, 0);
    set.marks[2]->ResizeToRect(0, 0, 100, 100, 0.01, 0.01, 0);
    EXPECT_EQ(MarkBounds(*set.marks[2]), before);
}

TEST(RegistrationMark, GetCornerMarkFrameWithoutCornerMarksKeepsTheOutputs)
{
    SDoc doc;
    doc.AddElementNoUndo(std::make_unique<CRegistre>());
    // Start values that a float holds exactly, so plain equality can prove the outputs were left
    // alone. The free mark in the document does not count as a source for the frame.
    float height = 7.5f, width = 2.5f;
    doc.GetCornerMarkFrame(height, width);
    EXPECT_EQ(height, 7.5f);
    EXPECT_EQ(width, 2.5f);
}

TEST(RegistrationMark, CutOutputIsOneFigurePerMove)
{
    FigureRecorder engine;
    CRegistre free;
    free.BuildShape(2, {}, {});
    // Moved before output so that the placement shows in the cut: the cell's first point (0, 5000)
    // must arrive as (100, 5000).
    free.Move(0, 0, 100, 0);
    free.AppendToCutJob(0, 0, &engine, nullptr);
    ASSERT_EQ(engine.figures.size(), 2u);
    EXPECT_EQ(engine.figures[0].points.front(), (IPoint{100, 5000}));
    EXPECT_EQ(engine.figures[1].points.size(), 5u);

    // The recorder keeps adding to its list, so it is emptied before each mark whose figures are
    // counted afresh.
    engine.figures.clear();
    CRegistre corner(CRegistre::CornerMark);
    corner.BuildFrameShape(3);
    corner.AppendToCutJob(0, 0, &engine, nullptr);
    ASSERT_EQ(engine.figures.size(), 3u);
    EXPECT_EQ(engine.figures[0].points, (PointList{{0, 500}, {0, 0}, {500, 0}}));
    EXPECT_FALSE(engine.figures[0].closed) << "the arms are not joined by the cut";

    engine.figures.clear();
    CRegistre square(CRegistre::SquareMark);
    square.BuildFrameShape(2);
    square.AppendToCutJob(0, 0, &engine, nullptr);
    EXPECT_TRUE(engine.figures.empty());

    CRegistre headless;
    // The kinds are in the wrong order on purpose: with a line first there is no open figure to
    // add the point to, and even the later move yields nothing.
    headless.BuildShape(0, {{0, 0}, {10, 10}}, {CRegistre::KindLine, CRegistre::KindMove});
    headless.AppendToCutJob(0, 0, &engine, nullptr);
    EXPECT_TRUE(engine.figures.empty()) << "a line before any move stops the output";
}

TEST(RegistrationMark, WorkingPathsStayWithTheMark)
{
    CRegistre mark;
    mark.BuildShape(2, {}, {});
    mark.m_markBrush = {plat::gdi::brush::Solid, 0x0000FF, 0};
    mark.Select(true);
    std::vector<SElem*> list;
    // This overload hands out plain pointers to paths the mark keeps, so the list must not outlive
    // the mark. The unique_ptr overload below fills the list with separate copies that belong to
    // the caller. The cell path gets a null brush; the mark's brush goes to the second figure.
    mark.AppendWorkingPaths(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->GetBrushStyle(), plat::gdi::brush::Null);
    EXPECT_EQ(list[1]->GetBrushColor(), 0x0000FFu);
    EXPECT_TRUE(list[1]->IsSelected());
    std::vector<std::unique_ptr<SElem>> copies;
    mark.AppendWorkingPaths(copies);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_NE(copies[0].get(), mark.m_workingPaths[0].get());
}

// A free mark is only outlined; a square mark is outlined and filled.
struct FinishCase {
    // Shared by the screen and the print test, which look for the same closing call on the device
    // context.
    int32_t type;
    const char* finish;
};
const FinishCase FinishCases[] = {{CRegistre::FreeMark, "StrokePath"},
                                  {CRegistre::SquareMark, "StrokeAndFillPath"}};

TEST(RegistrationMark, OnlySquareMarksAreFilledOnScreen)
{
    SDoc doc;
    SView view{&doc};
    view.SetClientSize(400, 300);
    view.scaleX = view.scaleY = 10.0;
    for (const FinishCase& c : FinishCases) {
        SCOPED_TRACE(c.type);
        CRegistre mark(c.type);
        // Both types get the same outline, so the difference in the closing call comes from the
        // mark type alone.
        mark.BuildFrameShape(2);
        plat::gdi::RecordingDC dc;
        mark.Draw(&view, &dc, {}, plat::gdi::rop::CopyPen);
        EXPECT_EQ(dc.CallsNamed("BeginPath").size(), 1u);
        EXPECT_EQ(dc.CallsNamed(c.finish).size(), 1u);
    }
    CRegistre corner(CRegistre::CornerMark);
    corner.BuildFrameShape(3);
    plat::gdi::RecordingDC dc;
    corner.Draw(&view, &dc, {}, plat::gdi::rop::CopyPen);
    EXPECT_EQ(dc.CallsNamed("Polyline").size(), 3u) << "the corner and the two strokes of its cross";
    EXPECT_EQ(corner.m_pen.color, plat::gdi::MakeColor(7, 0, 0));
}

TEST_F(MarkRecord, RecordKeepsWhatEachVersionCarries)
{
    // Each field group has a first version: type and frame size from 105, reference point and arm
    // length from 106, the shape record at 107. Below its version a field must come back with its
    // default, which is why the values written here differ from the defaults, such as an arm
    // length of 900 against 500.
    struct Case {
        int32_t code;
        bool frame;     // type and frame size
        bool reference; // reference point and arm length
    } cases[] = {
        {100, false, false}, {104, false, false}, {105, true, false}, {106, true, true}, {107, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        CRegistre mark(CRegistre::CornerMark);
        mark.m_armLength = 900.0;
        mark.BuildFrameShape(4);
        mark.m_cornerRole = 2;
        mark.m_frameHeight = 4.25;
        mark.m_frameWidth = 6.5;
        mark.m_referencePoint = {1200, -300};
        mark.m_markBrush = {plat::gdi::brush::Solid, 0x00112233, 0};
        mark.m_pen.color = 0x00445566;
        mark.Translate(0, 0, 3000, 4000);
        auto read = Read<CRegistre>(Write(mark, c.code));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->m_outlinePoints, mark.m_outlinePoints);
        EXPECT_EQ(read->m_outlineKinds, mark.m_outlineKinds);
        EXPECT_EQ(read->m_markBrush, mark.m_markBrush);
        EXPECT_TRUE(read->m_matrix.IsEqual(mark.m_matrix));
        EXPECT_EQ(MarkBounds(*read), MarkBounds(mark));
        EXPECT_EQ(read->m_cornerRole, 1) << "the role is not stored";
        EXPECT_EQ(read->m_markType, c.frame ? CRegistre::CornerMark : CRegistre::FreeMark);
        EXPECT_EQ(read->m_frameWidth, c.frame ? 6.5 : 0.0);
        EXPECT_EQ(read->m_referencePoint, (c.reference ? IPoint{1200, -300} : IPoint{}));
        EXPECT_EQ(read->m_armLength, c.reference ? 900.0 : 500.0);
        // Comparing two conditions checks both directions: the colour must survive at 107 and must
        // not at the older codes.
        EXPECT_EQ(read->m_pen.color == 0x00445566u, c.code == 107) << "only 107 carries the shape record";
    }
}

TEST_F(MarkRecord, NothingIsWrittenBelowVersion100)
{
    CRegistre mark;
    const std::vector<uint8_t> at90 = Write(mark, 90);
    // The two sizes are compared with a margin of 100 bytes, so a difference of a few header bytes
    // would not pass for a missing mark body.
    const std::vector<uint8_t> at100 = Write(mark, 100);
    // The object record holds the class tag only.
    EXPECT_LT(at90.size() + 100, at100.size());
}

TEST_F(MarkRecord, DamagedRecordsAreRefused)
{
    CRegistre mark;
    std::vector<uint8_t> bytes = Write(mark, 105);
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 20);
    EXPECT_THROW(Read<CRegistre>(cut), plat::ArchiveException);

    // A placement that throws the mark out of the drawable area.
    CRegistre far;
    far.Translate(0, 0, 0, 0);
    // Set straight in the matrix, since 1e12 is far beyond the roughly 2.1e9 a 32-bit coordinate
    // argument can hold.
    far.m_matrix.m02 = 1e12;
    EXPECT_THROW(Read<CRegistre>(Write(far, 105)), plat::ArchiveException);
}

TEST_F(MarkRecord, PastedMarkIsAFreeMarkWithTheCopiedOutline)
{
    CRegistre square(CRegistre::SquareMark);
    square.BuildFrameShape(2);
    square.m_markBrush = {plat::gdi::brush::Solid, 0x00ABCDEF, 0};
    square.Translate(0, 0, 500, 700);
    // The raw stream takes its version from this setting and not from an argument, so it has to be
    // set before writing. At 90, further down, the same call writes nothing.
    EditRecordCodes().SaveAsCode = 105;
    plat::MemoryFile file;
    square.WriteRawStream(file, 0);
    // Writing leaves the position at the end of the file; without the rewind the read would find
    // no data.
    file.Seek(0, plat::File::SeekFrom::Begin);
    CRegistre pasted;
    int32_t count = 0;
    pasted.ReadRawStream(file, count);
    EXPECT_EQ(pasted.m_markType, CRegistre::FreeMark);
    EXPECT_EQ(pasted.m_outlinePoints, square.m_outlinePoints);
    EXPECT_EQ(pasted.m_markBrush, square.m_markBrush);
    // The placement travels with the outline: the 1180 square moved by (500, 700) ends at 1680 and
    // 1880.
    EXPECT_EQ(MarkBounds(pasted), (IRect{500, 700, 1680, 1880}));
    FigureRecorder engine;
    pasted.AppendToCutJob(0, 0, &engine, nullptr);
    EXPECT_EQ(engine.figures.size(), 1u) << "a former square mark is cut";

    EditRecordCodes().SaveAsCode = 90;
    plat::MemoryFile none;
    square.WriteRawStream(none, 0);
    EXPECT_TRUE(none.Data().empty());
}

TEST(RegistrationMark, CloneCopiesTheWholeMark)
{
    CornerSet set;
    // The second mark is used because its role 2 and its reference point differ from a new mark's
    // role 1 and (0, 0), so a field missed by the copy would show. The cast to a reference throws
    // if the clone is of another class.
    auto clone = set.marks[1]->Clone();
    auto& copy = dynamic_cast<CRegistre&>(*clone);
    EXPECT_EQ(copy.m_markType, CRegistre::CornerMark);
    EXPECT_EQ(copy.m_cornerRole, 2);
    EXPECT_EQ(copy.m_referencePoint, (IPoint{0, 40000}));
    EXPECT_EQ(copy.m_outlinePoints, set.marks[1]->m_outlinePoints);
    EXPECT_EQ(MarkBounds(copy), MarkBounds(*set.marks[1]));
    EXPECT_FALSE(copy.IsSelected());
}

TEST(RegistrationMark, PrintDividesByTheScaleAndFillsOnlySquares)
{
    for (const FinishCase& c : FinishCases) {
        SCOPED_TRACE(c.type);
        CRegistre mark(c.type);
        mark.BuildFrameShape(2);
        mark.Translate(0, 0, 1000, 2000);
        plat::gdi::RecordingDC dc;
        mark.Print(&dc, 10.0, {});
        ASSERT_FALSE(dc.CallsNamed("MoveTo").empty());
        // The matrix is applied first, then the division: the outline's first point (1180, 1180)
        // moves to (2180, 3180), and a scale of 10 gives 218 and 318.
        EXPECT_EQ(dc.CallsNamed("MoveTo")[0].arguments, "218,318");
        EXPECT_EQ(dc.CallsNamed(c.finish).size(), 1u);
    }
}
