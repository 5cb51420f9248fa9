// The DXF reader: entities into paths, circles and texts; paths chained where their ends meet;
// blocks placed by their base point; files that other programs wrote (ezdxf, pstoedit).

#include "DxfTestSupport.h"

#include "elements/ETextLine.h"
#include "view/SView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

using dxftest::Entities;
using dxftest::Import;
using dxftest::ImportText;
using dxftest::Pairs;
using dxftest::ReadAll;
using dxftest::ScratchFolder;
using dxftest::WriteScratch;

namespace {

// A path as text: "M x,y" moves, "L x,y" lines, "C c1 c2 end" cubics, "Q c end" quadratics,
// "A centre cw|ccw end" arcs, and "closed" at the end of a closed path.
std::string DescribeElement(SElem* element)
{
    if (!element)
        return "none";
    const auto* path = dynamic_cast<const EPath*>(element);
    if (!path)
        return "other";
    std::ostringstream out;
    // A circle enters a group as a closed path of four cubics: told by the box of its ends.
    if (path->m_closed && path->m_kinds.size() == 5 && path->m_points.size() == 13 &&
        std::count(path->m_kinds.begin(), path->m_kinds.end(), PathBezier) == 4) {
        IRect box{path->m_points[0].x, path->m_points[0].y, path->m_points[0].x, path->m_points[0].y};
        for (size_t i = 3; i < 13; i += 3) {
            box.left = std::min(box.left, path->m_points[i].x),
            box.right = std::max(box.right, path->m_points[i].x);
            box.top = std::min(box.top, path->m_points[i].y),
            box.bottom = std::max(box.bottom, path->m_points[i].y);
        }
        out << "circle " << box.left << "," << box.top << " " << box.right << "," << box.bottom;
        return out.str();
    }
    const auto point = [&](size_t i) {
        return i < path->m_points.size()
                   ? std::to_string(path->m_points[i].x) + "," + std::to_string(path->m_points[i].y)
                   : std::string("?");
    };
    size_t i = 0;
    for (size_t k = 0; k < path->m_kinds.size(); ++k) {
        if (k)
            out << " ";
        switch (path->m_kinds[k]) {
        case PathMoveTo:
            out << "M " << point(i++);
            break;
        case PathLineTo:
            out << "L " << point(i++);
            break;
        case PathBezier:
            out << "C " << point(i) << " " << point(i + 1) << " " << point(i + 2);
            i += 3;
            break;
        case PathQuadratic:
            out << "Q " << point(i) << " " << point(i + 1);
            i += 2;
            break;
        case PathArc:
            out << "A " << point(i) << " " << (path->m_points[i + 1].x == 1 ? "cw " : "ccw ") << point(i + 2);
            i += 3;
            break;
        default:
            out << "?";
        }
    }
    if (path->m_closed)
        out << " closed";
    return out.str();
}

std::vector<std::string> DescribeChildren(EPicture* group)
{
    std::vector<std::string> children;
    if (!group)
        return children;
    for (int32_t i = 0; i < group->GetChildCount(); ++i)
        children.push_back(DescribeElement(group->GetChild(i)));
    return children;
}

std::string Line(const char* x1, const char* y1, const char* x2, const char* y2)
{
    return Pairs({{"0", "LINE"}, {"8", "0"}, {"10", x1}, {"20", y1}, {"11", x2}, {"21", y2}});
}

// A POLYLINE with these flags through (0, 0), (1, 0) and (1, 1).
std::string Triangle(const char* flags)
{
    return Pairs({{"0", "POLYLINE"},
                  {"70", flags},
                  {"0", "VERTEX"},
                  {"10", "0"},
                  {"20", "0"},
                  {"0", "VERTEX"},
                  {"10", "1"},
                  {"20", "0"},
                  {"0", "VERTEX"},
                  {"10", "1"},
                  {"20", "1"},
                  {"0", "SEQEND"}});
}

// The entities of one ENTITIES section, and the children of the group they give.
struct DxfReadCase {
    const char* name;
    std::string body;
    std::vector<std::string> children;
};

class DxfReading : public ::testing::TestWithParam<DxfReadCase> {};

TEST_P(DxfReading, GivesTheseElements)
{
    SDoc doc;
    EXPECT_EQ(DescribeChildren(ImportText(doc, Entities(GetParam().body))), GetParam().children);
}

// Arc points of the 350 to 10 degree arc of radius 1 round (0, 0), truncated.
const std::string Arc350 = "M 9848,-1736 A 0,0 ccw 9848,1736";

INSTANTIATE_TEST_SUITE_P(
    Entities, DxfReading,
    ::testing::Values(
        DxfReadCase{"Line", Line("1", "2", "3", "4"), {"M 10000,20000 L 30000,40000"}},
        DxfReadCase{"LineWithoutEnd", Pairs({{"0", "LINE"}, {"10", "1"}, {"20", "2"}, {"11", "3"}}), {}},
        DxfReadCase{"LineTruncates", Line("0.99999", "0", "2", "0"), {"M 9999,0 L 20000,0"}},
        DxfReadCase{"ArcThroughZero",
                 Pairs({{"0", "ARC"}, {"10", "0"}, {"20", "0"}, {"40", "1"}, {"50", "350"}, {"51", "10"}}),
                 {Arc350}},
        DxfReadCase{"ArcFullCircle",
                 Pairs({{"0", "ARC"}, {"10", "1"}, {"20", "1"}, {"40", "1"}, {"50", "0"}, {"51", "360"}}),
                 {"circle 0,0 20000,20000"}},
        DxfReadCase{"ArcWithoutSweep",
                 Pairs({{"0", "ARC"}, {"10", "1"}, {"20", "1"}, {"40", "1"}, {"50", "90"}, {"51", "90"}}),
                 {}},
        DxfReadCase{"ArcTooShort",
                 Pairs({{"0", "ARC"}, {"10", "1"}, {"20", "1"}, {"40", "0.0005"}, {"50", "0"}, {"51", "90"}}),
                 {}},
        DxfReadCase{"Circle",
                 Pairs({{"0", "CIRCLE"}, {"10", "2"}, {"20", "3"}, {"40", "1"}}),
                 {"circle 10000,20000 30000,40000"}},
        DxfReadCase{"CircleWithoutRadius", Pairs({{"0", "CIRCLE"}, {"10", "2"}, {"20", "3"}}), {}},
        // Bulge 1: the half circle counter-clockwise from (0, 0) to (1, 0), under the chord.
        DxfReadCase{"LwPolylineBulge",
                 Pairs({{"0", "LWPOLYLINE"},
                        {"90", "2"},
                        {"70", "0"},
                        {"10", "0"},
                        {"20", "0"},
                        {"42", "1"},
                        {"10", "1"},
                        {"20", "0"}}),
                 {"M 0,0 A 5000,0 ccw 10000,0"}},
        DxfReadCase{"LwPolylineNegativeBulge",
                 Pairs({{"0", "LWPOLYLINE"},
                        {"90", "2"},
                        {"10", "0"},
                        {"20", "0"},
                        {"42", "-1"},
                        {"10", "1"},
                        {"20", "0"}}),
                 {"M 0,0 A 5000,0 cw 10000,0"}},
        // Without an elevation the header still ends at the first vertex: the LINE after the
        // polyline is read as its own entity.
        DxfReadCase{"LwPolylineWithoutElevation",
                 Pairs({{"0", "LWPOLYLINE"},
                        {"90", "2"},
                        {"70", "0"},
                        {"10", "0"},
                        {"20", "0"},
                        {"10", "1"},
                        {"20", "0"}}) +
                     Line("5", "5", "6", "6"),
                 {"M 0,0 L 10000,0", "M 50000,50000 L 60000,60000"}},
        DxfReadCase{"LwPolylineClosedWithElevation",
                 Pairs({{"0", "LWPOLYLINE"},
                        {"90", "3"},
                        {"70", "1"},
                        {"38", "2.5"},
                        {"10", "0"},
                        {"20", "0"},
                        {"10", "1"},
                        {"20", "0"},
                        {"10", "1"},
                        {"20", "1"}}),
                 {"M 0,0 L 10000,0 L 10000,10000 L 0,0 closed"}},
        // The closing segment of a closed polyline takes the last vertex's bulge.
        DxfReadCase{"LwPolylineClosingBulge",
                 Pairs({{"0", "LWPOLYLINE"},
                        {"90", "2"},
                        {"70", "1"},
                        {"10", "0"},
                        {"20", "0"},
                        {"10", "1"},
                        {"20", "0"},
                        {"42", "1"}}),
                 {"M 0,0 L 10000,0 A 5000,0 ccw 0,0 closed"}},
        DxfReadCase{"PolylineRoundsVertices",
                 Pairs({{"0", "POLYLINE"},
                        {"66", "1"},
                        {"70", "0"},
                        {"0", "VERTEX"},
                        {"10", "0.99999"},
                        {"20", "0"},
                        {"0", "VERTEX"},
                        {"10", "2"},
                        {"20", "0"},
                        {"0", "SEQEND"}}),
                 {"M 10000,0 L 20000,0"}},
        // Bit 1 closes whatever the other bits: 129 carries the line type pattern bit too.
        DxfReadCase{"PolylineFlag129Closed", Triangle("129"), {"M 0,0 L 10000,0 L 10000,10000 L 0,0 closed"}},
        DxfReadCase{"PolylineFlag128Open", Triangle("128"), {"M 0,0 L 10000,0 L 10000,10000"}},
        DxfReadCase{"PolylineBulge",
                 Pairs({{"0", "POLYLINE"},
                        {"70", "0"},
                        {"0", "VERTEX"},
                        {"10", "0"},
                        {"20", "0"},
                        {"42", "1"},
                        {"0", "VERTEX"},
                        {"10", "1"},
                        {"20", "0"},
                        {"0", "SEQEND"}}),
                 {"M 0,0 A 5000,0 ccw 10000,0"}},
        DxfReadCase{"SplineCubic",
                 Pairs({{"0", "SPLINE"},
                        {"70", "8"},
                        {"71", "3"},
                        {"72", "8"},
                        {"73", "4"},
                        {"40", "0"},
                        {"10", "0"},
                        {"20", "0"},
                        {"10", "1"},
                        {"20", "2"},
                        {"10", "3"},
                        {"20", "2"},
                        {"10", "4"},
                        {"20", "0"}}),
                 {"M 0,0 C 10000,20000 30000,20000 40000,0"}},
        DxfReadCase{"SplineQuadratic",
                 Pairs({{"0", "SPLINE"},
                        {"73", "3"},
                        {"10", "0"},
                        {"20", "0"},
                        {"10", "1"},
                        {"20", "2"},
                        {"10", "2"},
                        {"20", "0"}}),
                 {"M 0,0 Q 10000,20000 20000,0"}},
        // A spline of several pieces without its knots: the uniform knots through its ends, one
        // cubic piece a knot span; the entity after it is still read.
        DxfReadCase{"SplineOfSeveralPieces",
                 Pairs({{"0", "SPLINE"},
                        {"73", "5"},
                        {"10", "0"},
                        {"20", "0"},
                        {"10", "1"},
                        {"20", "2"},
                        {"10", "2"},
                        {"20", "0"},
                        {"10", "3"},
                        {"20", "2"},
                        {"10", "4"},
                        {"20", "0"}}) +
                     Line("5", "5", "6", "6"),
                 {"M 0,0 C 10000,20000 15000,10000 20000,10000 C 25000,10000 30000,20000 40000,0",
                  "M 50000,50000 L 60000,60000"}},
        // Coordinates no sheet holds mark a damaged entity, which is left out.
        DxfReadCase{"BeyondTheDrawableRange", Line("1e9", "0", "1", "0") + Line("0", "0", "nan", "1"), {}},
        // A bulge so slight that its centre lies out of reach gives a line.
        DxfReadCase{
            "SlightestBulge",
            Pairs({{"0", "LWPOLYLINE"}, {"10", "0"}, {"20", "0"}, {"42", "1e-12"}, {"10", "1"}, {"20", "0"}}),
            {"M 0,0 L 10000,0"}},
        DxfReadCase{"UnsupportedKindsPassedOver",
                 Pairs({{"0", "POINT"}, {"10", "1"}, {"20", "1"}, {"0", "MTEXT"}, {"1", "LINE"}}) +
                     Line("0", "0", "1", "0"),
                 {"M 0,0 L 10000,0"}}),
    [](const auto& info) { return std::string(info.param.name); });

const std::string ReversedPolyline = Pairs({{"0", "LWPOLYLINE"},
                                            {"90", "3"},
                                            {"10", "3"},
                                            {"20", "0"},
                                            {"42", "1"},
                                            {"10", "2"},
                                            {"20", "0"},
                                            {"10", "1"},
                                            {"20", "0"}});

INSTANTIATE_TEST_SUITE_P(
    Chains, DxfReading,
    ::testing::Values(
        DxfReadCase{"Within25Units",
                 Line("0", "0", "1", "0") + Line("1.0025", "0.0025", "2", "0"),
                 {"M 0,0 L 10000,0 L 20000,0"}},
        DxfReadCase{"26UnitsApart",
                 Line("0", "0", "1", "0") + Line("1.0026", "0", "2", "0"),
                 {"M 0,0 L 10000,0", "M 10026,0 L 20000,0"}},
        DxfReadCase{"SquareCloses",
                 Line("0", "0", "1", "0") + Line("1", "0", "1", "1") + Line("1", "1", "0", "1") +
                     Line("0", "1", "0", "0.002"),
                 {"M 0,0 L 10000,0 L 10000,10000 L 0,10000 L 0,20 L 0,0 closed"}},
        DxfReadCase{"LineAppendedReversed",
                 Line("0", "0", "1", "0") + Line("2", "0", "1", "0"),
                 {"M 0,0 L 10000,0 L 20000,0"}},
        // One segment is never closed, even when its ends meet.
        DxfReadCase{"OneArcStaysOpen",
                 Pairs({{"0", "ARC"}, {"10", "0"}, {"20", "0"}, {"40", "1"}, {"50", "0"}, {"51", "359.9"}}),
                 {"M 10000,0 A 0,0 ccw 9999,-17"}},
        // A polyline that ends where the chain ends comes reversed whole, its arc turned the
        // other way.
        DxfReadCase{"PolylineReversedAtTheEnd",
                 Line("0", "0", "1", "0") + ReversedPolyline,
                 {"M 0,0 L 10000,0 L 20000,0 A 25000,0 cw 30000,0"}},
        // One that starts where the chain starts is reversed, and the chain follows it.
        DxfReadCase{"PolylineReversedAtTheStart",
                 Line("3", "0", "4", "0") + ReversedPolyline,
                 {"M 10000,0 L 20000,0 A 25000,0 cw 30000,0 L 40000,0"}},
        // One that ends where the chain starts is followed by the chain as it is.
        DxfReadCase{"ChainAfterThePolyline",
                 Line("1", "0", "0", "-1") + ReversedPolyline,
                 {"M 30000,0 A 25000,0 ccw 20000,0 L 10000,0 L 0,-10000"}},
        DxfReadCase{"CircleInsideAChain",
                 Line("0", "0", "1", "0") + Pairs({{"0", "CIRCLE"}, {"10", "5"}, {"20", "5"}, {"40", "1"}}) +
                     Line("1", "0", "2", "0"),
                 {"circle 40000,40000 60000,60000", "M 0,0 L 10000,0 L 20000,0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DxfImport, BlockIsPlacedByItsBasePoint)
{
    const std::string blocks = Pairs({{"0", "SECTION"},
                                      {"2", "BLOCKS"},
                                      {"0", "BLOCK"},
                                      {"2", "MARK"},
                                      {"70", "0"},
                                      {"10", "1"},
                                      {"20", "1"}}) +
                               Line("1", "1", "2", "1") + Line("2", "1", "2", "2") +
                               Pairs({{"0", "ENDBLK"}, {"0", "ENDSEC"}});
    struct Case {
        std::string insert;
        std::string placed;
    };
    const Case cases[] = {
        {Pairs({{"0", "INSERT"}, {"2", "MARK"}, {"10", "5"}, {"20", "5"}}),
         "M 50000,50000 L 60000,50000 L 60000,60000"},
        {Pairs({{"0", "INSERT"}, {"2", "MARK"}, {"10", "5"}, {"20", "5"}, {"41", "2"}}),
         "M 50000,50000 L 70000,50000 L 70000,60000"},
        {Pairs({{"0", "INSERT"}, {"2", "MARK"}, {"10", "5"}, {"20", "5"}, {"41", "-1"}}),
         "M 50000,50000 L 40000,50000 L 40000,60000"},
        {Pairs({{"0", "INSERT"}, {"2", "MARK"}, {"10", "5"}, {"20", "5"}, {"50", "90"}}),
         "M 50000,50000 L 50000,60000 L 40000,60000"},
    };
    for (const Case& c : cases) {
        SDoc doc;
        EPicture* top = ImportText(doc, blocks + Entities(c.insert));
        ASSERT_TRUE(top);
        ASSERT_EQ(top->GetChildCount(), 1);
        auto* block = dynamic_cast<EPicture*>(top->GetChild(0));
        ASSERT_TRUE(block);
        EXPECT_EQ(DescribeChildren(block), std::vector<std::string>{c.placed}) << c.insert;
    }
}

// Each block inserting the one before twice would double the copies at every level: the
// reader stops at a budget instead of running out of memory.
TEST(DxfImport, NestedInsertionsAreBounded)
{
    std::string blocks = Pairs({{"0", "SECTION"}, {"2", "BLOCKS"}, {"0", "BLOCK"}, {"2", "B0"}}) +
                         Line("0", "0", "1", "0") + Pairs({{"0", "ENDBLK"}});
    for (int i = 1; i <= 40; ++i) {
        const std::string name = "B" + std::to_string(i), inner = "B" + std::to_string(i - 1);
        blocks += Pairs({{"0", "BLOCK"}, {"2", name.c_str()}});
        for (const char* y : {"0", "2"})
            blocks += Pairs({{"0", "INSERT"}, {"2", inner.c_str()}, {"10", "0"}, {"20", y}});
        blocks += Pairs({{"0", "ENDBLK"}});
    }
    blocks += Pairs({{"0", "ENDSEC"}});
    SDoc doc;
    EPicture* top = ImportText(doc, blocks + Entities(Pairs({{"0", "INSERT"}, {"2", "B40"}})));
    if (top) {
        EXPECT_LE(top->CountChildrenDeep(), 50000);
    }
}

TEST(DxfImport, InsertOfAnUnknownBlockAddsNothing)
{
    SDoc doc;
    EXPECT_EQ(ImportText(doc, Entities(Pairs({{"0", "INSERT"}, {"2", "NOWHERE"}, {"10", "5"}, {"20", "5"}}))),
              nullptr);
}

TEST(DxfImport, NothingToReadAddsNothing)
{
    const std::string files[] = {
        "",
        Pairs({{"0", "SECTION"}, {"2", "HEADER"}, {"9", "$ACADVER"}, {"1", "AC1009"}, {"0", "ENDSEC"}}),
        Entities(Pairs({{"0", "POINT"}, {"10", "1"}, {"20", "1"}})),
        // The end of the file before the entities.
        Pairs({{"0", "EOF"}}) + Entities(Line("0", "0", "1", "0")),
        std::string("AutoCAD Binary DXF\r\n\x1a", 21),
    };
    for (const std::string& file : files) {
        SDoc doc;
        EXPECT_EQ(ImportText(doc, file), nullptr) << file;
        EXPECT_FALSE(doc.IsModified());
    }
}

TEST(DxfImport, MissingFileAddsNothing)
{
    SDoc doc;
    EXPECT_EQ(Import(doc, (ScratchFolder() / "missing.dxf").string()), nullptr);
}

// ---- Files other programs wrote ----------------------------------------------------------------

class DxfFromOtherPrograms : public ::testing::Test {
protected:
    void SetUp() override { SetActiveView(&view); }
    void TearDown() override { SetActiveView(nullptr); }

    EPicture* ImportFixture(const char* name)
    {
        return Import(doc, std::string(CALQUERIX_FIXTURES_DIR) + "/dxf/" + name);
    }

    SDoc doc;
    SView view{&doc};
};

// What make_fixtures.py draws in both versions, in the order the group receives it: the
// LINE (finished when the ARC arrives), the CIRCLE (pen 2, red), the TEXT, the two INSERTs
// of MARK (base (1, 1); lines (1, 1)-(2, 1)-(2, 2)): one scaled 2 in x and turned 90 degrees
// at (40, 0), one plain at (50, 0).
void ExpectCommonEntities(EPicture* top, int32_t first)
{
    ASSERT_TRUE(top);
    EXPECT_EQ(DescribeElement(top->GetChild(first)), "M 10000,20000 L 30000,40000");
    EXPECT_EQ(top->GetChild(first)->GetPenColor(), 0x000000u);
    EXPECT_EQ(DescribeElement(top->GetChild(first + 1)), "circle 180000,-20000 220000,20000");
    EXPECT_EQ(top->GetChild(first + 1)->GetPenColor(), 0x0000FFu);
    auto* text = dynamic_cast<ETextLine*>(top->GetChild(first + 2));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetText(), "Hello Dxf");
    // The insertion point is the start of the base line, the height that of the capitals: no
    // letter of "Hello Dxf" goes below the line but for the overshoot of its round letters,
    // and its tall letters stand a little above the capitals.
    const IRect textBounds = text->GetBoundRect(false);
    EXPECT_GE(textBounds.left, 300000);
    EXPECT_LT(textBounds.left, 302500);
    EXPECT_LE(std::min(textBounds.top, textBounds.bottom), 0);
    EXPECT_GE(std::min(textBounds.top, textBounds.bottom), -250);
    EXPECT_GE(std::max(textBounds.top, textBounds.bottom), 9950);
    EXPECT_LE(std::max(textBounds.top, textBounds.bottom), 11000);
    auto* turned = dynamic_cast<EPicture*>(top->GetChild(first + 3));
    auto* plain = dynamic_cast<EPicture*>(top->GetChild(first + 4));
    ASSERT_TRUE(turned && plain);
    EXPECT_EQ(DescribeChildren(turned), std::vector<std::string>{"M 400000,0 L 400000,20000 L 390000,20000"});
    EXPECT_EQ(DescribeChildren(plain), std::vector<std::string>{"M 500000,0 L 510000,0 L 510000,10000"});
}

TEST_F(DxfFromOtherPrograms, EzdxfR12)
{
    EPicture* top = ImportFixture("ezdxf_r12.dxf");
    ASSERT_TRUE(top);
    ASSERT_EQ(top->GetChildCount(), 8);
    EXPECT_EQ(DescribeElement(top->GetChild(0)), "M 10000,20000 L 30000,40000");
    ExpectCommonEntities(top, 0);
    // The ARC, finished when the first POLYLINE arrives; the polyline of flags 129 closed
    // with its half circle; the open one.
    EXPECT_EQ(DescribeElement(top->GetChild(5)), "M 110000,0 A 100000,0 ccw 100000,10000");
    EXPECT_EQ(DescribeElement(top->GetChild(6)),
              "M 0,100000 A 10000,100000 ccw 20000,100000 L 20000,120000 L 0,120000 L 0,100000 closed");
    EXPECT_EQ(DescribeElement(top->GetChild(7)), "M 100000,100000 L 120000,100000");
}

TEST_F(DxfFromOtherPrograms, EzdxfR2000)
{
    EPicture* top = ImportFixture("ezdxf_r2000.dxf");
    ASSERT_TRUE(top);
    ASSERT_EQ(top->GetChildCount(), 10);
    ExpectCommonEntities(top, 0);
    EXPECT_EQ(DescribeElement(top->GetChild(5)), "M 110000,0 A 100000,0 ccw 100000,10000");
    EXPECT_EQ(DescribeElement(top->GetChild(6)), "M 0,0 A 5000,0 ccw 10000,0");
    EXPECT_EQ(DescribeElement(top->GetChild(7)),
              "M 100000,200000 L 110000,200000 L 110000,210000 L 100000,210000 L 100000,200000 closed");
    EXPECT_EQ(DescribeElement(top->GetChild(8)), "M 200000,200000 C 210000,220000 230000,220000 240000,200000");
    EXPECT_EQ(DescribeElement(top->GetChild(9)), "M 600000,0 L 610000,0");
}

TEST_F(DxfFromOtherPrograms, Pstoedit)
{
    EPicture* top = ImportFixture("pstoedit_square.dxf");
    ASSERT_TRUE(top);
    ASSERT_EQ(top->GetChildCount(), 2);
    EXPECT_EQ(DescribeElement(top->GetChild(0)),
              "M 10000,10000 L 20000,10000 L 20000,20000 L 10000,20000 L 10000,10000 closed");
    // The curve comes as a run of vertices from (200, 72) to (350, 72) points.
    auto* curve = dynamic_cast<EPath*>(top->GetChild(1));
    ASSERT_TRUE(curve);
    EXPECT_GT(curve->m_kinds.size(), 5u);
    EXPECT_EQ(curve->m_closed, 0);
    EXPECT_EQ(curve->m_points.front(), (IPoint{27778, 10000}));
    EXPECT_EQ(curve->m_points.back(), (IPoint{48611, 10000}));
}

} // namespace

// ---- Units ----------------------------------------------------------------------------------------

// A 50 by 20 rectangle and a circle of radius 5 drawn by ezdxf in the unit of each case: they
// come in at their real size. A file that names no unit (or 0) is read in inches.
TEST(DxfUnits, EzdxfFilesComeInAtTheirRealSize)
{
    struct Case {
        int units; // $INSUNITS ezdxf writes; -1: the header left without it
        double inchesPerUnit;
    } const cases[] = {{4, 1 / 25.4}, {5, 10 / 25.4}, {1, 1.0}, {0, 1.0}, {-1, 1.0}};
    for (const Case c : cases) {
        const std::string path = (ScratchFolder() / ("units" + std::to_string(c.units) + ".dxf")).string();
        const std::string script = (ScratchFolder() / "units.py").string();
        std::ofstream(script) << "import ezdxf, sys\n"
                                 "units = int(sys.argv[2])\n"
                                 "doc = ezdxf.new('R2000', units=max(units, 0))\n"
                                 "if units < 0:\n"
                                 "    del doc.header['$INSUNITS']\n"
                                 "msp = doc.modelspace()\n"
                                 "msp.add_lwpolyline([(10, 10), (60, 10), (60, 30), (10, 30)], close=True)\n"
                                 "msp.add_circle((100, 50), 5)\n"
                                 "doc.saveas(sys.argv[1])\n";
        ASSERT_EQ(std::system(("/usr/bin/python3 '" + script + "' '" + path + "' " + std::to_string(c.units)).c_str()),
                  0)
            << "python3-ezdxf is needed";
        SCOPED_TRACE(c.units);
        const std::string text = ReadAll(path);
        EXPECT_EQ(text.find("$INSUNITS") != std::string::npos, c.units >= 0);
        SDoc doc;
        EPicture* top = Import(doc, path);
        ASSERT_TRUE(top);
        ASSERT_EQ(top->GetChildCount(), 2);
        const double k = 10000 * c.inchesPerUnit;
        // The circle goes into the group at once, the polyline when its chain ends.
        const IRect square = top->GetChild(1)->GetBoundRect(false);
        EXPECT_NEAR(square.left, 10 * k, 1.5);
        EXPECT_NEAR(square.right - square.left, 50 * k, 1.5);
        EXPECT_NEAR(std::abs(square.bottom - square.top), 20 * k, 1.5);
        const IRect circle = top->GetChild(0)->GetBoundRect(false);
        EXPECT_NEAR(circle.right - circle.left, 10 * k, 2.5);
        EXPECT_NEAR((circle.left + circle.right) / 2.0, 100 * k, 2.5);
    }
}

TEST(DxfUnits, EveryUnitCodeOfTheReference)
{
    EXPECT_EQ(CDxf::InchesPerUnit(0), 0.0);
    EXPECT_DOUBLE_EQ(CDxf::InchesPerUnit(2), 12.0);
    EXPECT_DOUBLE_EQ(CDxf::InchesPerUnit(6), 1000 / 25.4);
    EXPECT_DOUBLE_EQ(CDxf::InchesPerUnit(9), 0.001);
    EXPECT_DOUBLE_EQ(CDxf::InchesPerUnit(14), 100 / 25.4);
    EXPECT_NEAR(CDxf::InchesPerUnit(21), 12.000024, 1e-6);
    EXPECT_EQ(CDxf::InchesPerUnit(25), 0.0);
    EXPECT_EQ(CDxf::InchesPerUnit(-1), 0.0);
}

// Insertions past the copy budget are left out, and the reader says so.
TEST(DxfImport, InsertionsPastTheBudgetAreTold)
{
    std::string block = Pairs({{"0", "SECTION"}, {"2", "BLOCKS"}, {"0", "BLOCK"}, {"2", "MANY"}});
    for (int i = 0; i < 1000; ++i)
        block += Line(std::to_string(i * 3).c_str(), "0", std::to_string(i * 3 + 1).c_str(), "0");
    block += Pairs({{"0", "ENDBLK"}, {"0", "ENDSEC"}});
    std::string inserts;
    for (int i = 0; i < 60; ++i)
        inserts += Pairs({{"0", "INSERT"}, {"2", "MANY"}, {"10", "0"}, {"20", std::to_string(i * 5).c_str()}});
    SDoc doc;
    CDxf reader(WriteScratch("budget.dxf", block + Entities(inserts)), 1);
    reader.Import(doc);
    ASSERT_EQ(doc.elements.size(), 1u);
    EXPECT_EQ(static_cast<EPicture*>(doc.elements.front().get())->CountChildrenDeep(), 50000);
    EXPECT_NE(reader.budgetNote.find("50000"), std::string::npos) << reader.budgetNote;
}
