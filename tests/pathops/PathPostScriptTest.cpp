// A path written into the Illustrator and EPS exports: exact operator lines, arcs as curves or
// arcs, paint operators by brush and pen, fill rules, and the writer's own primitives.

#include "elements/PathViewFixtures.h"

#include "io/CPrn.h"

namespace {

namespace gdi = plat::gdi;

class PathPostScript : public PathSettings {};

std::unique_ptr<EPath> BlackLine()
{
    auto path = MakePolyline({{10000, 20000}, {0, 0}});
    SetPenBrush(*path, gdi::pen::Solid, 100, gdi::MakeColor(0, 0, 0), gdi::brush::Null);
    return path;
}

TEST_F(PathPostScript, IllustratorFormOfAnOpenLine)
{
    CPrn prn;
    BlackLine()->WritePostScriptPath(&prn, 0);
    EXPECT_EQ(Lines(prn.Text()),
              (std::vector<std::string>{"0.720000 w", "72.000000 144.000000 m", "0.000000 0.000000 l",
                                        "0.000 0.000 0.000 XA", "S"}));
}

TEST_F(PathPostScript, EpsFormOfAnOpenLine)
{
    CPrn prn;
    BlackLine()->WritePostScriptPaint(&prn, 1);
    EXPECT_EQ(Lines(prn.Text()),
              (std::vector<std::string>{"0.720000 w", "72.000000 144.000000 m", "0.000000 0.000000 l",
                                        "1 slc", "1 slj", "0.000 0.000 0.000 setrgbcolor", "S", "n"}));
}

TEST_F(PathPostScript, IllustratorPaintByBrushAndPen)
{
    const gdi::Color red = gdi::MakeColor(255, 0, 0), blue = gdi::MakeColor(0, 0, 255);
    struct Case {
        uint32_t brush, pen;
        bool closed;
        std::vector<std::string> tail;
    } cases[] = {
        {gdi::brush::Solid, gdi::pen::Solid, true, {"0.000 0.000 1.000 Xa", "1.000 0.000 0.000 XA", "b"}},
        {gdi::brush::Solid, gdi::pen::Solid, false, {"0.000 0.000 1.000 Xa", "1.000 0.000 0.000 XA", "B"}},
        {gdi::brush::Solid, gdi::pen::Null, true, {"0.000 0.000 1.000 Xa", "f"}},
        {gdi::brush::Solid, gdi::pen::Null, false, {"0.000 0.000 1.000 Xa", "F"}},
        {gdi::brush::Null, gdi::pen::Solid, true, {"1.000 0.000 0.000 XA", "s"}},
        {gdi::brush::Hatched, gdi::pen::Null, false, {"1.000 0.000 0.000 XA", "S"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.brush) + " " + std::to_string(c.pen) + " " + std::to_string(c.closed));
        auto path = MakePolyline({{0, 0}, {10000, 0}, {0, 10000}, {0, 0}}, c.closed);
        SetPenBrush(*path, c.pen, 0, red, c.brush, blue);
        CPrn prn;
        path->WritePostScriptPath(&prn, 0);
        auto lines = Lines(prn.Text());
        ASSERT_GE(lines.size(), c.tail.size());
        EXPECT_EQ(
            std::vector<std::string>(lines.end() - static_cast<std::ptrdiff_t>(c.tail.size()), lines.end()),
            c.tail);
    }
}

TEST_F(PathPostScript, ArcsAreCurvesForIllustratorAndArcsForEps)
{
    // A half circle, anticlockwise from (10000, 0) about the origin.
    auto path = MakePath({PathMoveTo, PathArc}, {{10000, 0}, {0, 0}, {0, 0}, {-10000, 0}});
    SetPenBrush(*path, gdi::pen::Solid, 0, 0, gdi::brush::Null);
    CPrn ai;
    path->WritePostScriptPath(&ai, 0);
    const auto aiLines = Lines(ai.Text());
    EXPECT_EQ(aiLines[1], "72.000000 0.000000 m");
    int curves = 0;
    for (const auto& line : aiLines) {
        EXPECT_EQ(line.find("arc"), std::string::npos);
        curves += line.size() > 2 && line.substr(line.size() - 2) == " c";
    }
    EXPECT_GE(curves, 1);
    EXPECT_EQ(path->m_kinds[1], PathArc) << "the path itself keeps its arc";

    CPrn eps;
    path->WritePostScriptPaint(&eps, 0);
    EXPECT_EQ(Lines(eps.Text()),
              (std::vector<std::string>{"0.000000 w", "72.000000 0.000000 m",
                                        "0.000000 0.000000 72.000000 0.000000 180.000000 arc"}));

    path->m_points[2] = {1, 0}; // clockwise
    CPrn clockwise;
    path->WritePostScriptPaint(&clockwise, 0);
    EXPECT_EQ(Lines(clockwise.Text()).back(), "0.000000 0.000000 72.000000 0.000000 180.000000 arcn");
}

TEST_F(PathPostScript, AWholeCircleArcGoesOutAsTwoHalves)
{
    auto path = MakePath({PathMoveTo, PathArc}, {{10000, 0}, {0, 0}, {0, 0}, {10000, 0}}, true);
    SetPenBrush(*path, gdi::pen::Solid, 0, 0, gdi::brush::Null);
    CPrn eps;
    path->WritePostScriptPaint(&eps, 0);
    EXPECT_EQ(Lines(eps.Text()),
              (std::vector<std::string>{"0.000000 w", "72.000000 0.000000 m",
                                        "0.000000 0.000000 72.000000 0.000000 180.000000 arc",
                                        "0.000000 0.000000 72.000000 180.000000 0.000000 arc", "cp"}));
}

TEST_F(PathPostScript, EverySubpathStartsWithItsOwnMove)
{
    auto path = MakePath({PathMoveTo, PathLineTo, PathMoveTo, PathLineTo},
                         {{0, 0}, {100, 0}, {500, 500}, {600, 500}});
    SetPenBrush(*path, gdi::pen::Solid, 0, 0, gdi::brush::Null);
    for (bool illustrator : {true, false}) {
        CPrn prn;
        if (illustrator)
            path->WritePostScriptPath(&prn, 0);
        else
            path->WritePostScriptPaint(&prn, 1);
        const auto lines = Lines(prn.Text());
        EXPECT_NE(std::find(lines.begin(), lines.end(), "3.600000 3.600000 m"), lines.end()) << illustrator;
    }
}

TEST_F(PathPostScript, EpsFillRules)
{
    auto path = MakePolyline({{0, 0}, {10000, 0}, {0, 10000}, {0, 0}}, true);
    SetPenBrush(*path, gdi::pen::Null, 0, 0, gdi::brush::Solid, gdi::MakeColor(0, 255, 0));
    const std::vector<std::string> geometry = {"0.000000 w",           "0.000000 0.000000 m",
                                               "72.000000 0.000000 l", "0.000000 72.000000 l",
                                               "0.000000 0.000000 l",  "cp"};
    struct Case {
        int32_t rule;
        std::vector<std::string> paint;
    } cases[] = {
        {0, {}},
        {1, {"1 slc", "1 slj", "gs", "0.000 1.000 0.000 setrgbcolor", "f", "gr", "n"}},
        {2, {"1 slc", "1 slj", "gs", "0.000 1.000 0.000 setrgbcolor", "eofill", "gr", "n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        CPrn prn;
        path->WritePostScriptPaint(&prn, c.rule);
        auto expected = geometry;
        expected.insert(expected.end(), c.paint.begin(), c.paint.end());
        EXPECT_EQ(Lines(prn.Text()), expected);
    }
}

TEST_F(PathPostScript, GradientPathsAreClippedForTheirFill)
{
    auto path = MakePolyline({{0, 0}, {10000, 0}, {0, 10000}}, false);
    SetPenBrush(*path, gdi::pen::Solid, 0, 0, gdi::brush::Solid);
    path->m_gradientFlag = 1;
    CPrn prn;
    path->WritePostScriptPaint(&prn, 1);
    const auto lines = Lines(prn.Text());
    const std::vector<std::string> tail(lines.end() - 8, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"1 slc", "1 slj", "gs", "clip", "gr",
                                              "0.000 0.000 0.000 setrgbcolor", "S", "n"}));
}

TEST_F(PathPostScript, WriterPrimitives)
{
    CPrn prn;
    prn.WriteLineTo(10000, 20000, true);
    prn.WriteLineTo(-5000, 0, false);
    prn.WriteCurveTo(1, 2, 3, 4, 5, 6);
    prn.WriteRgbColor(gdi::MakeColor(255, 0, 0), 0);
    prn.WriteRgbColor(gdi::MakeColor(128, 128, 128), 1);
    prn.WriteArc({0, -10000}, {0, 0}, true, 7, {10000, 0});
    EXPECT_EQ(Lines(prn.Text()),
              (std::vector<std::string>{"72.000000 144.000000 m", "-36.000000 0.000000 l",
                                        "0.007200 0.014400 0.021600 0.028800 0.036000 0.043200 c",
                                        "1.000 0.000 0.000 setrgbcolor", "0.502 0.502 0.502 setrgbcolor",
                                        "0.000000 0.000000 72.000000 270.000000 0.000000 arcn"}));
}

} // namespace
