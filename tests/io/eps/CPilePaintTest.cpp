// Painting: what token sequences leave in a document, described element by element
// ("P" a path, closed "c" or open "o", position and size in document units, brush and pen
// colours as 0xBBGGRR with the pen width; "G<kind>{...}" a group with its children).

#include "document/SDoc.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/SGradient.h"
#include "io/eps/CPile.h"
#include "platform/text/Text.h"
#include "support/PostscriptTokens.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

std::string DescribeTree(SElem& element)
{
    if (auto* group = dynamic_cast<EPicture*>(&element)) {
        std::string text = "G" + std::to_string(group->GetGroupKind()) + "{";
        for (std::size_t i = 0; i < group->m_children.size(); ++i)
            text += (i ? "," : "") + DescribeTree(*group->m_children[i]);
        return text + "}";
    }
    const IRect r = element.GetBoundRect(false);
    std::string text = plat::text::Format("P%s %d,%d %dx%d b", element.m_closed ? "c" : "o", r.left, r.top,
                                          r.right - r.left, r.bottom - r.top);
    text += element.GetBrushStyle() == 1 ? "-" : plat::text::Format("%06X", element.GetBrushColor());
    text += element.GetPenStyle() == 5
                ? " p-"
                : plat::text::Format(" p%06X/%d", element.GetPenColor(), element.GetPenWidth());
    return text;
}

std::string DescribeDocument(SDoc& doc)
{
    std::string text;
    for (const auto& element : doc.elements)
        text += (text.empty() ? "" : ";") + DescribeTree(*element);
    return text;
}

struct PaintCase {
    int32_t offset; // right edge of what the document already held
    const char* tokens;
    const char* elements;
};

void PrintTo(const PaintCase& c, std::ostream* os)
{
    *os << c.tokens;
}

class Painting : public ::testing::TestWithParam<PaintCase> {};

TEST_P(Painting, LeavesTheseElements)
{
    SDoc doc;
    CPile pile;
    pile.m_doc = &doc;
    pile.m_horizontalOffset = GetParam().offset;
    pstest::Run(pile, GetParam().tokens);
    EXPECT_EQ(DescribeDocument(doc), GetParam().elements);
}

#define SQUARE "0 0 moveto 72 0 lineto 72 72 lineto 0 72 lineto closepath "
#define HOLE "18 18 moveto 54 18 lineto 54 54 lineto 18 54 lineto closepath "

INSTANTIATE_TEST_SUITE_P(
    Table, Painting,
    ::testing::Values(
        PaintCase{0, "0 0 0 Xa 0 0 moveto 100 0 lineto 100 50 lineto 0 50 lineto fill",
                  "Pc 0,0 13888x6944 b000000 p-"},
        PaintCase{20000, "0 0 0 Xa 0 0 moveto 100 0 lineto 100 50 lineto 0 50 lineto fill",
                  "Pc 20000,0 13888x6944 b000000 p-"},
        // A letter with a hole is one group, and moves with the single paths.
        PaintCase{20000, "1 0 0 Xa " SQUARE HOLE "fill",
                  "G1{Pc 20000,0 10000x10000 b0000FF p-,Pc 22500,2500 5000x5000 b0000FF p-}"},
        PaintCase{0, "0 setlinewidth 1 0 0 XA 0 0 moveto 72 0 lineto 72 72 lineto stroke",
                  "Po 0,0 10000x10000 b- p0000FF/0"},
        PaintCase{0, "0 0 moveto 0.05 0 lineto 0.05 0.05 lineto fill", ""},
        // 13 by 6 units is kept; its ends lie within 19 units, so the closed test snaps them.
        PaintCase{0, "0 0 moveto 0.1 0 lineto 0.1 0.05 lineto fill", "Pc 13,0 1x6 b000000 p-"},
        PaintCase{0, "0 0 moveto fill", ""}, PaintCase{0, "72 0 lineto 72 72 lineto fill", ""},
        // A stroke with nothing left outlines the element the fill made.
        PaintCase{0, SQUARE "fill 1 0 0 XA 3 setlinewidth stroke", "Pc 0,0 10000x10000 b000000 p0000FF/416"},
        // The pen scales with the matrix, turned or not.
        PaintCase{0, "90 rotate 2 setlinewidth 0 0 moveto 72 0 lineto 72 -72 lineto stroke",
                  "Po 0,0 10000x10000 b- pFFFFFF/277"},
        PaintCase{0, "0.5 0.5 scale 2 setlinewidth 0 0 moveto 144 0 lineto 144 144 lineto stroke",
                  "Po 0,0 10000x10000 b- pFFFFFF/138"},
        PaintCase{0, "1 0 0 Xa 0 0 1 XA 0 0 moveto 72 0 lineto 72 72 lineto B",
                  "Pc 0,0 10000x10000 b0000FF pFF0000/138"},
        PaintCase{100, "1 0 0 Xa 0 0 1 XA " SQUARE HOLE "B",
                  "G0{Pc 100,0 10000x10000 b0000FF pFF0000/138,Pc 2600,2500 5000x5000 b0000FF pFF0000/138}"},
        PaintCase{0, "B", ""},
        PaintCase{0, "0 0 moveto 72 0 lineto 72 72 lineto s", "Pc 0,0 10000x10000 b- pFFFFFF/138"},
        // Group brackets.
        PaintCase{0, "*u " SQUARE "fill *U", "G0{G2{Pc 0,0 10000x10000 b000000 p-}}"},
        PaintCase{0, "*u *u " SQUARE "fill *U *U", "G0{G2{Pc 0,0 10000x10000 b000000 p-}}"},
        PaintCase{0, "*u *u " SQUARE "fill *U", ""},
        PaintCase{0, "u " SQUARE "fill u 0 0 moveto 36 0 lineto 36 36 lineto fill U U",
                  "G0{Pc 0,0 10000x10000 b000000 p-,G0{Pc 0,0 5000x5000 b000000 p-}}"},
        PaintCase{0, "U " SQUARE "fill", "Pc 0,0 10000x10000 b000000 p-"},
        // Opening a group flushes what is pending into the enclosing one; closing flushes nothing,
        // and a group left with nothing in it does not come in (it could not be seen or picked).
        PaintCase{0, "u " SQUARE "u 0 0 moveto 36 0 lineto 36 36 lineto U U",
                  "G0{Pc 0,0 10000x10000 b000000 p-}"},
        // A restore hands the open group to the document.
        PaintCase{0, "*u " SQUARE "fill grestore", "G2{Pc 0,0 10000x10000 b000000 p-}"},
        // After an unbalanced bracket the compound group closed is the one that stays open: its
        // pieces are neither joined to it again nor lost, and what follows still goes into it.
        PaintCase{0, "*u u " SQUARE "fill *U 0 0 moveto 36 0 lineto 36 36 lineto fill grestore",
                  "G2{Pc 0,0 10000x10000 b000000 p-,Pc 0,0 5000x5000 b000000 p-}"},
        PaintCase{0, "*u u " SQUARE "fill *U *U 0 0 moveto 36 0 lineto 36 36 lineto fill",
                  "G0{G2{Pc 0,0 10000x10000 b000000 p-}};Pc 0,0 5000x5000 b000000 p-"}));

TEST(Painting, PointsBecomeWholeUnitsTowardsZero)
{
    struct Case {
        double points;
        int32_t units;
    } const cases[] = {
        {100.0, 13888},
        {-100.0, -13888},
        {0.0071, 0},
        {0.0072, 1},
        // Whole units as six-place points: the quotient lies a hair below the unit.
        {2.0664, 287},
        {-2.0664, -287},
        {2.4696, 343},
        {88.884, 12345},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPile::ToUnits(c.points), c.units) << c.points;
}

TEST(Painting, FlushedSubpathsKeepTheirOwnPaint)
{
    SDoc doc;
    CPile pile;
    pile.m_doc = &doc;
    pstest::Run(pile, "0 0 255 1 2 3 4 5 6 7 Lb " SQUARE "1 0 0 Xa u U");
    EXPECT_EQ(pile.m_fillColor, 0x0000FFu);
    EXPECT_EQ(DescribeDocument(doc), "Pc 0,0 10000x10000 bFF0000 p-");
}

// A group opened by the clip operator reaches the document at the restore, even when a bracket
// took over as the current group meanwhile; an empty one does not.
TEST(Painting, ClipGroupsReachTheDocumentAtTheRestore)
{
    struct Case {
        const char* before;
        const char* after;
        const char* elements;
    };
    const Case cases[] = {
        {"", "grestore", ""},
        {SQUARE "fill", "grestore", "G0{Pc 0,0 10000x10000 b000000 p-}"},
        {SQUARE "fill", "u 0 0 moveto 36 0 lineto 36 36 lineto fill U grestore",
         "G0{Pc 0,0 5000x5000 b000000 p-};G0{Pc 0,0 10000x10000 b000000 p-}"},
    };
    for (const Case& c : cases) {
        SDoc doc;
        CPile pile;
        pile.m_doc = &doc;
        pile.StartClipGroup(0);
        pstest::Run(pile, c.before);
        pstest::Run(pile, c.after);
        EXPECT_EQ(DescribeDocument(doc), c.elements) << c.before << " / " << c.after;
        EXPECT_EQ(pile.m_currentGroup, nullptr);
        EXPECT_TRUE(pile.m_openGroups.empty());
    }
}

// PostScript's caps and joins reach the elements as the pen end and join flags they draw with.
TEST(Painting, LineEndsAndJoinsReachTheElementsAsPenFlags)
{
    struct Case {
        int cap, join;
        int32_t elementCap, elementJoin;
    };
    const Case cases[] = {{0, 0, 0x200, 0x2000}, {1, 1, 0, 0}, {2, 2, 0x100, 0x1000}};
    for (const Case& c : cases) {
        SDoc doc;
        CPile pile;
        pile.m_doc = &doc;
        pstest::Run(pile, std::to_string(c.cap) + " setlinecap " + std::to_string(c.join) +
                              " setlinejoin 0 0 moveto 72 0 lineto 72 72 lineto stroke");
        ASSERT_EQ(doc.elements.size(), 1u);
        EXPECT_EQ(doc.elements.front()->GetLineCap(), c.elementCap) << "cap " << c.cap;
        EXPECT_EQ(doc.elements.front()->GetLineJoin(), c.elementJoin) << "join " << c.join;
    }
}

// Gradient definitions as the document setup gives them: a black-to-white ramp and a custom
// colour at half tint.
class Gradients : public ::testing::Test {
protected:
    Gradients()
    {
        pile.m_gradientDefs = {{"(Ramp)", 0, 2}, {"(Rings)", 1, 2}, {"(Ink)", 0, 1}};
        CPile::GradientBS black;
        black.colorKind = 0;
        black.black = 0.0;
        CPile::GradientBS white = black;
        white.black = 1.0;
        white.position = 100.0;
        CPile::GradientBS ink;
        ink.colorKind = 3;
        ink.magenta = 1.0;
        ink.yellow = 1.0;
        ink.tint = 0.5;
        pile.m_gradientStops = {black, white, black, white, ink};
        path.m_kinds = {PathMoveTo, PathLineTo, PathLineTo};
        path.m_points = {{0, 0}, {100, 0}, {100, 100}};
        path.Recalc(0);
    }

    std::string Stops()
    {
        std::string text;
        for (const auto& stop : path.m_gradient->stops)
            text += plat::text::Format("%s%06X@%g", text.empty() ? "" : " ", stop.color, stop.position);
        return text;
    }

    CPile pile;
    EPath path;
};

TEST_F(Gradients, StopsComeInReverseAndRadialOnesTurnAround)
{
    struct Case {
        const char* name;
        double angle;
        const char* stops;
        int32_t model;
        int32_t gradientAngle;
    };
    const Case cases[] = {
        {"(Ramp)", 30.0, "FFFFFF@100 000000@0", 0, 330},
        {"(Ramp)", -30.0, "FFFFFF@100 000000@0", 0, -30},
        {"(Rings)", 30.0, "FFFFFF@0 000000@100", 1, 0},
        // Applied twice, a tinted custom colour stays the same.
        {"(Ink)", 0.0, "7F7FFF@0", 0, 0},
        {"(Ink)", 0.0, "7F7FFF@0", 0, 0},
    };
    for (const Case& c : cases) {
        pile.m_currentGradient = pile.FindGradient(c.name);
        pile.m_gradientAngle = c.angle;
        pile.SetGradient(path);
        ASSERT_TRUE(path.m_gradient) << c.name;
        EXPECT_EQ(Stops(), c.stops) << c.name;
        EXPECT_EQ(path.m_gradient->model, c.model) << c.name;
        EXPECT_EQ(path.m_gradient->angle, c.gradientAngle) << c.name;
        EXPECT_EQ(path.m_gradientFlag, 1);
    }
    EXPECT_EQ(pile.FindGradient("(None)"), -1);
}

TEST_F(Gradients, WithoutACurrentDefinitionNothingChanges)
{
    pile.m_currentGradient = -1;
    pile.SetGradient(path);
    EXPECT_FALSE(path.m_gradient);
    pile.m_currentGradient = 7; // past the definitions the setup gave
    pile.SetGradient(path);
    EXPECT_FALSE(path.m_gradient);
}

// Clip outlines cut every filled element.
TEST(ClippedOutput, EachOutlineCutsItsOwnPiece)
{
    const auto outline = [](int32_t left, int32_t bottom, int32_t size) {
        auto path = std::make_unique<EPath>();
        path->m_kinds = {PathMoveTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo};
        path->m_points = {{left, bottom},
                          {left + size, bottom},
                          {left + size, bottom + size},
                          {left, bottom + size},
                          {left, bottom}};
        path->m_closed = 1;
        path->Recalc(0);
        return path;
    };
    struct Case {
        std::vector<std::array<int32_t, 3>> outlines;
        std::size_t pieces;
    };
    const Case cases[] = {{{{50000, 50000, 1000}}, 0},
                          {{{2000, 2000, 1000}}, 1},
                          {{{2000, 2000, 1000}, {6000, 6000, 1000}}, 2}};
    for (const Case& c : cases) {
        SDoc doc;
        CPile pile;
        pile.m_doc = &doc;
        for (const auto& o : c.outlines)
            pile.m_clipOutlines.push_back(outline(o[0], o[1], o[2]));
        pstest::Run(pile, SQUARE "fill");
        EXPECT_EQ(doc.elements.size(), c.pieces) << c.outlines.size() << " outlines";
        for (const auto& piece : doc.elements) {
            const IRect r = piece->GetBoundRect(false);
            EXPECT_LE(r.right - r.left, 1001);
        }
    }
}

} // namespace

#undef SQUARE
#undef HOLE
