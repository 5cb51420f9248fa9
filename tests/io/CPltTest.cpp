// HP-GL reading (pen moves, pen selection, circles, units) and writing.

#include "io/CPlt.h"
#include "CommandFileFixture.h"
#include "document/KindProbe.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "platform/ui/ScriptedResponder.h"

#include <algorithm>
#include <set>

namespace {

// One input text and the paths it must give. The text is read at `unitsPerInch` and the points are
// in document units, 10000 to the inch: at 1000 a coordinate of 100 becomes 1000, at 10000 it
// stays as it is.
struct ReadCase {
    const char* name;
    const char* input;
    double unitsPerInch;
    // Every path read, in order: its points, whether closed, its pen colour (-1: left as made).
    struct PathShape {
        std::vector<IPoint> points;
        bool closed;
        // Wider than a colour, so that -1 cannot be confused with one.
        int64_t pen;
    };
    std::vector<PathShape> paths;
};

// Two cases differ in scale alone and show that closing depends on the gap in document units: an
// end at 0,5 is 50 units from the start at 1000 per inch and stays open, but 5 units at 10000 per
// inch and closes. In AbsoluteAndRelative the move by 100,0 from 200,200 gives 300,200, and the
// point 500,500 leaves no path because the pen never came down there.
const ReadCase ReadCases[] = {
    {"SelectionAfterPenUp",
     "PU0,0;SP2;PD1000,0,1000,1000,0,1000,0,0;",
     1000,
     {{{{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}, {0, 0}}, true, 0x0000FF}}},
    // The pen chosen before a pen-up colours the path that the pen-up starts.
    {"SelectionBeforePenUp",
     "IN;SP2;PU100,200;PD300,200,300,400;PU;",
     1000,
     {{{{1000, 2000}, {3000, 2000}, {3000, 4000}}, false, 0x0000FF}}},
    {"EachPathItsPen",
     "SP3;PU0,0;PD10,0;SP6;PU0,50;PD10,50;",
     1000,
     {{{{0, 0}, {100, 0}}, false, 0x008000}, {{{0, 500}, {100, 500}}, false, 0xFF0000}}},
    {"GapOpenAtCoarseUnits",
     "PU0,0;PD1000,0,1000,1000,0,1000,0,5;",
     1000,
     {{{{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}, {0, 50}}, false, -1}}},
    {"GapClosedAtFineUnits",
     "PU0,0;PD1000,0,1000,1000,0,1000,0,5;",
     10000,
     {{{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 5}}, true, -1}}},
    {"AbsoluteAndRelative",
     "PA500,500;PA200,200;PR100,0;PD;PR0,100;",
     1000,
     {{{{3000, 2000}, {3000, 3000}}, false, -1}}},
    // A pen-up through several points starts the path at the last of them.
    {"PenUpThroughSeveralPoints",
     "PU0,0,500,500;PD600,500;",
     1000,
     {{{{5000, 5000}, {6000, 5000}}, false, -1}}},
    {"RelativePenUpThroughSeveralPoints",
     "PU10,10;PR5,0,5,0;PD;PR0,10;",
     1000,
     {{{{200, 100}, {200, 200}}, false, -1}}},
    {"LowerCaseFirstLetterIsNoCommand", "pa100,100;pd200,100;", 1000, {}},
    {"LowerCaseSecondLetter", "Pu100,100;Pd200,100;", 1000, {{{{1000, 1000}, {2000, 1000}}, false, -1}}},
    {"LonePenUpDropped", "PU100,100;", 1000, {}},
    {"DrawFromWhereThePenStands", "PU;PD100,0;", 1000, {{{{0, 0}, {1000, 0}}, false, -1}}},
    {"CrLfAndBlanks",
     "IN;\r\nPU 0 0;\r\nPD 100 0;\r\nPD 100 100;\r\n",
     1000,
     {{{{0, 0}, {1000, 0}, {1000, 1000}}, false, -1}}},
    {"LoneNumberDropped", "PU0,0;PD100,0,100;", 1000, {{{{0, 0}, {1000, 0}}, false, -1}}},
    {"NotHpgl", "hello world, 12 34 ;", 1000, {}},
    {"BareSignsReadAsZero", "PU-,.;PD100,0;", 1000, {{{{0, 0}, {1000, 0}}, false, -1}}},
};

// Joins the fixture that holds the document and writes the input files with the table of cases.
class PltRead : public CommandFileTest, public ::testing::WithParamInterface<ReadCase> {};

} // namespace

TEST_P(PltRead, GivesThePaths)
{
    const ReadCase& c = GetParam();
    // The colour of a path nobody has touched, expected wherever the input selects no pen.
    const plat::gdi::Color madeColour = EPath().GetPenColor();
    CPlt reader(File("in.plt", c.input), 1);
    // The scale has to be set between construction and import, as it turns the numbers into
    // document units.
    reader.unitsPerInch = c.unitsPerInch;
    // Import succeeds even when the text holds no command at all; the empty list of paths is then
    // the result.
    EXPECT_TRUE(reader.Import(&doc));
    const std::vector<EPath*> paths = Paths();
    // Stops here if the counts differ, because the loop uses one index for both lists.
    ASSERT_EQ(paths.size(), c.paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const auto& expected = c.paths[i];
        EXPECT_EQ(paths[i]->m_points, expected.points) << i;
        // The check below starts at the second kind, which needs at least one to be there.
        ASSERT_FALSE(paths[i]->m_kinds.empty());
        EXPECT_EQ(paths[i]->m_kinds[0], PathMoveTo);
        EXPECT_TRUE(std::all_of(paths[i]->m_kinds.begin() + 1, paths[i]->m_kinds.end(),
                                [](int32_t k) { return k == PathLineTo; }));
        EXPECT_EQ(paths[i]->m_closed != 0, expected.closed) << i;
        EXPECT_EQ(paths[i]->GetPenColor(), expected.pen < 0 ? madeColour : plat::gdi::Color(expected.pen))
            << i;
    }
}

// Test names come from the case names, so those must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PltRead, ::testing::ValuesIn(ReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandFileTest, PltCircleAroundThePen)
{
    // The second input gives the circle a further number and the third lacks its final semicolon;
    // both must still give one true circle, not a polygon.
    for (const char* input : {"PU1000,1000;CI500;", "PU1000,1000;CI500,5;", "SP2;PU1000,1000;CI500"}) {
        doc.elements.clear();
        CPlt reader(File("circle.plt", input), 1);
        reader.Import(&doc);
        ASSERT_EQ(doc.elements.size(), 1u) << input;
        SElem& circle = *doc.elements.front();
        EXPECT_TRUE(circle.IsCircle());
        const IRect bounds = circle.GetBoundRect(false);
        // No scale is set, so the default of 1000 per inch applies: (1000 - 500) * 10 = 5000 and
        // (1000 + 500) * 10 = 15000.
        EXPECT_EQ(bounds.left, 5000) << input;
        EXPECT_EQ(bounds.right, 15000) << input;
        // The smaller and larger values are taken, so the test does not depend on which way the y
        // axis runs in the bounds.
        EXPECT_EQ(std::min(bounds.top, bounds.bottom), 5000) << input;
        EXPECT_EQ(std::max(bounds.top, bounds.bottom), 15000) << input;
    }
    // The last input's circle is still in the document: pen 2, chosen before the pen-up, colours
    // it.
    EXPECT_EQ(doc.elements.front()->GetPenColor(), 0x0000FFu);
}

TEST_F(CommandFileTest, PltMissingFileAddsNothing)
{
    plat::ui::ScriptedResponder responder;
    CPlt reader(Path("absent.plt"), 1);
    // A file that could not be opened still counts as a successful import; the single message is
    // how the user learns of it.
    EXPECT_TRUE(reader.Import(&doc));
    EXPECT_TRUE(doc.elements.empty());
    EXPECT_EQ(responder.Texts().size(), 1u);
}

TEST_F(CommandFileTest, PltWritesPenMovesWithTheNearestPen)
{
    struct Case {
        plat::gdi::Color pen;
        const char* expected;
    };
    // Written coordinates are document units divided by 10. Each path gives a pen-up to its start,
    // the pen, and one pen-down for each further point; an empty line ends the file.
    const Case cases[] = {
        {0x0000FF, "PU 0 0;\r\nSP 2;\r\nPD 1000 0;\r\nPD 1000 1000;\r\n\r\n"},
        // Not in the pen table: the nearest pen, never pen 0 (which would lose the path's pen).
        {0x0000F0, "PU 0 0;\r\nSP 2;\r\nPD 1000 0;\r\nPD 1000 1000;\r\n\r\n"},
        {0x000000, "PU 0 0;\r\nSP 13;\r\nPD 1000 0;\r\nPD 1000 1000;\r\n\r\n"},
    };
    for (const Case& c : cases) {
        doc.elements.clear();
        Add(Polyline({{0, 0}, {10000, 0}, {10000, 10000}}, c.pen));
        const std::string path = Path("out.plt");
        CPlt writer(path, 0);
        // The last argument limits the export to the selection when true; false writes the whole
        // document.
        writer.Export(&view, &doc, false);
        // Read while the writer still exists, so Export itself has to complete the file and not
        // leave that to the destructor.
        EXPECT_EQ(Bytes(path), c.expected) << std::hex << c.pen;
    }
}

TEST_F(CommandFileTest, PltWritesNegativeCoordinatesAndSkipsPictures)
{
    // 5 units are half a plotter unit and come out as 0; the negative values keep their sign.
    Add(Polyline({{-10000, -25000}, {5, 0}}, 0));
    Add(std::make_unique<KindProbe>(KindProbe::Bitmap));
    const std::string path = Path("neg.plt");
    CPlt writer(path, 0);
    writer.Export(&view, &doc, false);
    EXPECT_EQ(Bytes(path), "PU -1000 -2500;\r\nSP 13;\r\nPD 0 0;\r\n\r\n");

    doc.elements.clear();
    Add(std::make_unique<KindProbe>(KindProbe::Bitmap));
    // With nothing but a picture in the document, the file is still replaced and holds just the
    // closing empty line.
    CPlt bitmapOnly(path, 0);
    bitmapOnly.Export(&view, &doc, false);
    EXPECT_EQ(Bytes(path), "\r\n");
}

TEST_F(CommandFileTest, PltSelectedGroupWritesItsMembersAndSelectsThem)
{
    auto group = std::make_unique<EPicture>(EPicture::Plain);
    group->AddChildCopy(*Polyline({{0, 0}, {10000, 0}}, 0x0000FF), nullptr);
    group->AddChildCopy(*Polyline({{0, 10000}, {10000, 10000}}, 0x0000FF), nullptr);
    group->Recalc(0);
    EPicture* added = Add(std::move(group));
    added->Select(true);
    std::vector<SElem*> members;
    added->ListChildrenFlat(members, false);
    // Selecting the group may reach its members, so they are cleared one by one; selected members
    // at the end can then only come from the export.
    for (SElem* member : members)
        member->Select(false);
    Add(Polyline({{0, 20000}, {10000, 20000}}, 0)); // not selected: not written

    const std::string path = Path("group.plt");
    CPlt writer(path, 0);
    writer.Export(&view, &doc, true);
    // The group itself writes nothing of its own: each member comes as a separate path that
    // repeats its pen, and the third, unselected line is absent.
    EXPECT_EQ(Bytes(path), "PU 0 0;\r\nSP 2;\r\nPD 1000 0;\r\nPU 0 1000;\r\nSP 2;\r\nPD 1000 1000;\r\n\r\n");
    for (SElem* member : members)
        EXPECT_TRUE(member->IsSelected());
}

TEST_F(CommandFileTest, PltExportReadsBackTheSameGeometry)
{
    const FontEntry& face = DejaVuSans();
    auto text = std::make_unique<ETextLine>();
    text->SetText("Os", 1.0, 10000, 10000, nullptr, nullptr, face.fullName, 1, face.logFont, 1);
    // Both colours used here are in the pen table, pens 3 and 6, so choosing the nearest pen does
    // not alter them on the way.
    text->SetPenColor(0x008000, 0);
    Add(std::move(text));
    Add(Polyline({{0, 0}, {20000, 0}, {20000, 5000}}, 0xFF0000));
    const std::string path = Path("round.plt");
    {
        CPlt writer(path, 0);
        writer.Export(&view, &doc, false);
    }
    SDoc back;
    CPlt reader(path, 1);
    // The scale the writer used, 10000 document units to 1000 in the file; another value would
    // resize the shapes.
    reader.unitsPerInch = 1000;
    reader.Import(&back);
    std::size_t paths = 0, points = 0;
    std::set<plat::gdi::Color> pens;
    for (auto& element : back.elements) {
        ASSERT_TRUE(element->IsPath());
        auto& path = static_cast<EPath&>(*element);
        ++paths;
        points += path.m_points.size();
        pens.insert(path.GetPenColor());
    }
    // "O" and "s" are curves only: flattened, each contour gives many points.
    EXPECT_GE(paths, 4u);
    EXPECT_GT(points, 60u);
    EXPECT_EQ(pens, (std::set<plat::gdi::Color>{0x008000, 0xFF0000}));
    // Paths are read back in document order, so the polyline is last. Its coordinates are
    // multiples of 10 and survive the division exactly.
    const auto& last = static_cast<EPath&>(*back.elements.back());
    EXPECT_EQ(last.m_points, (PointList{{0, 0}, {20000, 0}, {20000, 5000}}));
}

// Written by pstoedit 3.78 (-f hpgl) from square-triangle.ps beside it: a one-inch square
// from (1, 1) inch and a triangle, at 1016 plotter units per inch, both with pen 1.
TEST_F(CommandFileTest, PltReadsWhatPstoeditWrites)
{
    CPlt reader(CALQUERIX_FIXTURES_DIR "/hpgl/pstoedit-square-triangle.plt", 1);
    // The file's own scale: 1016 plotter units become 10000 document units, which puts the
    // square's corner at (10000, 10000).
    reader.unitsPerInch = 1016;
    reader.Import(&doc);
    const std::vector<EPath*> paths = Paths();
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0]->m_points,
              (PointList{{10000, 10000}, {20000, 10000}, {20000, 20000}, {10000, 20000}, {10000, 10000}}));
    EXPECT_EQ(paths[1]->m_points,
              (PointList{{27775, 10000}, {37775, 10000}, {32775, 20000}, {27775, 10000}}));
    for (EPath* path : paths) {
        // Both shapes end on the point where they began, and the reader marks them closed while
        // keeping that repeated point.
        EXPECT_EQ(path->m_closed, 1);
        EXPECT_EQ(path->GetPenColor(), 0x000080u);
    }
}
