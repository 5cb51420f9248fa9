// Path construction and the current matrix: token sequences and the subpaths they record, in
// points after the matrix.

#include "io/eps/CPile.h"
#include "platform/Errors.h"
#include "support/PlainColours.h"
#include "support/PostscriptTokens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

namespace {

struct PathCase {
    const char* tokens;
    // The rows show the codes: 0 for a move, 1 for a line, 2 for a curve and 4 for an arc.
    std::vector<int> kinds;     // of the current subpath
    // A move or a line adds two numbers, a curve six and an arc five: centre, 0 for arc or 1 for
    // arcn, then the end point. So "100 100 50 0 90 arc" records 100, 100, 0, 100, 150.
    std::vector<double> coords; // of the current subpath
    // A second moveto or a gsave files the current subpath here, while newpath drops it.
    int pending;                // finished subpaths
    // An operator short of operands puts back what it read, so "1 2 3 4 arc" leaves all four
    // numbers.
    const char* stack;
};

// GoogleTest finds this overload by argument-dependent lookup and names a failing row by its
// tokens instead of dumping the bytes of the struct.
void PrintTo(const PathCase& c, std::ostream* os)
{
    *os << c.tokens;
}

class PathOperators : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathOperators, RecordMappedSegments)
{
    const PathCase& c = GetParam();
    CPile pile;
    pstest::Run(pile, c.tokens);
    EXPECT_EQ(std::vector<int>(pile.m_current.m_kinds.begin(), pile.m_current.m_kinds.end()), c.kinds);
    // Stops here when the sizes differ, because the loop below indexes m_coords by the size of the
    // expected list.
    ASSERT_EQ(pile.m_current.m_coords.size(), c.coords.size());
    // The tolerance is needed for rows such as "90 rotate", where the cosine of a right angle
    // comes out near 6e-17 rather than 0.
    for (std::size_t i = 0; i < c.coords.size(); ++i)
        EXPECT_NEAR(pile.m_current.m_coords[i], c.coords[i], 1e-9) << "coordinate " << i;
    EXPECT_EQ(static_cast<int>(pile.m_pending.m_paths.size()), c.pending);
    EXPECT_EQ(pstest::Stack(pile), c.stack);
}

// closepath adds a line only when the last point is away from the start: the triangle gains a
// fourth segment, the path already back at 0 0 gains none. In the concat row the later translate
// acts first, so the origin lands at 2 * 10 + 5 = 25, 5. "7 moveto" still files the open subpath
// before it gives its lone operand back.
INSTANTIATE_TEST_SUITE_P(
    Table, PathOperators,
    ::testing::Values(
        PathCase{"0 0 moveto 100 0 lineto 100 100 lineto closepath",
                 {0, 1, 1, 1},
                 {0, 0, 100, 0, 100, 100, 0, 0},
                 0,
                 ""},
        PathCase{"0 0 moveto 100 0 lineto 0 0 lineto closepath", {0, 1, 1}, {0, 0, 100, 0, 0, 0}, 0, ""},
        PathCase{"0 0 moveto closepath", {0}, {0, 0}, 0, ""},
        PathCase{"0 0 moveto 5 5 moveto", {0}, {5, 5}, 1, ""},
        PathCase{"0 0 moveto 10 10 lineto 7 moveto", {}, {}, 1, "7"},
        PathCase{"10 20 moveto 5 5 rlineto 1 1 rlineto", {0, 1, 1}, {10, 20, 15, 25, 16, 26}, 0, ""},
        PathCase{"0 0 moveto 10 10 20 0 y", {0, 2}, {0, 0, 10, 10, 20, 0, 20, 0}, 0, ""},
        PathCase{"0 0 moveto 10 10 20 0 v", {0, 2}, {0, 0, 0, 0, 10, 10, 20, 0}, 0, ""},
        PathCase{"0 0 moveto 1 2 3 4 5 6 curveto 1 1 1 1 1 1 rcurveto",
                 {0, 2, 2},
                 {0, 0, 1, 2, 3, 4, 5, 6, 6, 7, 6, 7, 6, 7},
                 0,
                 ""},
        PathCase{"[2 0 0 2 10 10] setmatrix 1 1 moveto 1 0 rlineto", {0, 1}, {12, 12, 14, 12}, 0, ""},
        PathCase{"10 20 translate 0 0 moveto", {0}, {10, 20}, 0, ""},
        PathCase{"90 rotate 10 0 moveto", {0}, {0, 10}, 0, ""},
        PathCase{"[2 0 0 2 5 5] concat 10 0 translate 0 0 moveto", {0}, {25, 5}, 0, ""},
        PathCase{"100 100 50 0 90 arc", {4}, {100, 100, 0, 100, 150}, 0, ""},
        PathCase{"100 100 50 90 0 arcn", {4}, {100, 100, 1, 150, 100}, 0, ""},
        PathCase{"2 3 scale 0 0 10 0 90 arc", {4}, {0, 0, 0, 0, 20}, 0, ""},
        PathCase{"0 0 10 0 360 arc", {4}, {0, 0, 0, 10, 0}, 0, ""},
        PathCase{"1 2 3 4 arc", {}, {}, 0, "1|2|3|4"}, PathCase{"5 lineto", {}, {}, 0, "5"},
        PathCase{"1 rlineto", {}, {}, 0, "1"}, PathCase{"1 2 3 y", {}, {}, 0, "1|2|3"},
        PathCase{"1 2 3 v", {}, {}, 0, "1|2|3"}, PathCase{"1 2 3 4 5 curveto", {}, {}, 0, "1|2|3|4|5"},
        PathCase{"1 2 3 4 5 rcurveto", {}, {}, 0, "1|2|3|4|5"},
        PathCase{"0 0 moveto 10 10 lineto newpath", {}, {}, 0, ""},
        PathCase{"0 0 moveto 10 0 lineto 10 10 lineto gsave", {}, {}, 1, ""}));

TEST(PathOperators, PathBoundsComeBackInUserSpace)
{
    CPile pile;
    // The path is stored as 2 2 to 8 6, after the scale, so pathbbox has to map it back through
    // the inverse matrix to return 1 1 and 4 3.
    pstest::Run(pile, "2 2 scale 1 1 moveto 4 3 lineto pathbbox");
    EXPECT_EQ(pstest::Stack(pile), "1.000000|1.000000|4.000000|3.000000");
    CPile single;
    // A path of a single point has no box to report, and nothing is pushed.
    pstest::Run(single, "1 1 moveto pathbbox");
    EXPECT_EQ(pstest::Stack(single), "");
}

TEST(Subpaths, CloseBoundsAndSavedStates)
{
    PostscriptChemin path;
    path.MoveTo(0, 0);
    path.LineTo(10, 0);
    path.LineTo(0.000001, 0.000002);
    path.Close();
    EXPECT_EQ(path.m_kinds.size(), 3u); // within 0.00001 of the start: no closing line
    EXPECT_EQ(path.m_closed, 1);
    double minX, minY, maxX, maxY;
    path.Bounds(minX, minY, maxX, maxY);
    // The upper bound 0.000002 shows that Close leaves the last point as recorded and does not
    // snap it to the start.
    EXPECT_EQ(std::vector<double>({minX, minY, maxX, maxY}), std::vector<double>({0, 0, 10, 0.000002}));

    PostscriptChemin empty;
    EXPECT_THROW(empty.Close(), plat::InvalidArgException);

    ListeGraphicState stack;
    GraphicState scratch;
    scratch.m_fillColor = 0x123456;
    // Popping with nothing saved must leave the caller's state alone, which is what keeps a stray
    // grestore harmless to the colours.
    stack.Pop(scratch);
    EXPECT_EQ(scratch.m_fillColor, 0x123456u);
}

struct StateCase {
    const char* tokens;
    // Colours are packed with red in the low byte. "1 0.5 0 Xa" gives 0x007FFF: red 255, and green
    // 127 because 127.5 is cut down.
    uint32_t fill;
    uint32_t stroke;
    double lineWidth;
    // The stored value is not the operand: setlinecap 0, 1 and 2 store 1, 2 and 0.
    int32_t lineCap;
    // Joins 1 and 2 store 0 and 4096, and an operand outside the known ones, such as 5, is stored
    // as it is.
    int32_t lineJoin;
    PsMatrix matrix;
};

void PrintTo(const StateCase& c, std::ostream* os)
{
    *os << c.tokens;
}

class StateOperators : public ::testing::TestWithParam<StateCase> {};

TEST_P(StateOperators, SetColoursLinesAndMatrix)
{
    const StateCase& c = GetParam();
    CPile pile;
    pstest::Run(pile, c.tokens);
    EXPECT_EQ(pile.m_fillColor, c.fill);
    EXPECT_EQ(pile.m_strokeColor, c.stroke);
    EXPECT_DOUBLE_EQ(pile.m_lineWidth, c.lineWidth);
    EXPECT_EQ(pile.m_lineCap, c.lineCap);
    EXPECT_EQ(pile.m_lineJoin, c.lineJoin);
    const PsMatrix& m = pile.m_matrix;
    // Flattened in the same order on both sides, so that a failure names the coefficient by its
    // index.
    const double got[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
    const double want[6] = {c.matrix.a, c.matrix.b, c.matrix.c, c.matrix.d, c.matrix.tx, c.matrix.ty};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(got[i], want[i], 1e-12) << "coefficient " << i;
}

// In the gsave row the colour, width and scale set after gsave all vanish at grestore, leaving
// red, 5 and the translation made before it. The upper-case operators XA and X set the stroke, the
// lower-case ones the fill.
INSTANTIATE_TEST_SUITE_P(
    Table, StateOperators,
    ::testing::Values(
        StateCase{"", 0, White, 1.0, 1, 8192, {}},
        StateCase{"1 0.5 0 Xa 0 0 1 XA", 0x007FFF, 0xFF0000, 1.0, 1, 8192, {}},
        StateCase{"0 0 0 0 (White) 1 x 0 1 1 0 (Red) 0 X", White, 0x0000FF, 1.0, 1, 8192, {}},
        StateCase{"255 0 0 1 2 3 4 5 6 7 Lb", 0x0000FF, White, 1.0, 1, 8192, {}},
        StateCase{"0 setlinecap 1 setlinejoin 3 setlinewidth", 0, White, 3.0, 1, 0, {}},
        StateCase{"1 setlinecap 2 setlinejoin", 0, White, 1.0, 2, 4096, {}},
        StateCase{"2 setlinecap 5 setlinejoin", 0, White, 1.0, 0, 5, {}},
        StateCase{"90 rotate", 0, White, 1.0, 1, 8192, {std::cos(M_PI / 2), 1, -1, std::cos(M_PI / 2), 0, 0}},
        StateCase{"2 3 scale", 0, White, 1.0, 1, 8192, {2, 0, 0, 3, 0, 0}},
        StateCase{"1 0 0 Xa 5 setlinewidth 10 20 translate gsave 0 1 0 Xa 9 setlinewidth 2 2 scale "
                  "grestore",
                  0x0000FF,
                  White,
                  5.0,
                  1,
                  8192,
                  {1, 0, 0, 1, 10, 20}},
        StateCase{"/foo setmatrix [1 0 0 1 3 4] setmatrix", 0, White, 1.0, 1, 8192, {1, 0, 0, 1, 3, 4}},
        StateCase{"grestore", 0, White, 1.0, 1, 8192, {}}));

} // namespace
