// Jobs in every command language, written into real output files: the exact commands and
// device units of a square, the arcs of a circle in G-code, the ring of a circle element, a
// letter's curve, and the depth passes of a router.

#include "CutJobFixtures.h"
#include "CutterLanguageReaders.h"

#include "cutting/elements/CutSettings.h"
#include "cutting/RouterHeights.h"
#include "elements/ECircle.h"

namespace {

using cut_test::CutJobTest;
using cut_test::HpglRecord;

// Runs jobs through the cutter engine with FileJob and compares the bytes left in the file with
// fixed texts, prefixes or bounds; only the step counts of a fitted curve are asked of a bare
// engine. A case usually starts from HpglRecord, changes the fields that select a language and
// passes a callable that draws. A further callable, where given, sets up the engine before the job
// opens. Document units are 10000 to the inch, so at 40 steps per millimetre an inch is 1016
// steps. The fixture's job holds the depth and pass settings, and closeResult the outcome of the
// last FileJob.
struct LanguageCase {
    const char* name;
    PInformation record;
    const char* square;
};

// The record comes by value, so the caller's copy stays as it was. resolution and endcorner get
// the same text, and with AANGLE empty the squares below come out as offsets from corner to
// corner.
PInformation WithFamily(PInformation r, const char* family, const char* resolution = "40")
{
    r.vinylCmd = family;
    r.resolution = resolution;
    r.endcorner = resolution;
    r.AANGLE = "";
    return r;
}

// The doubled backslashes reach the engine as escapes: \n becomes CR LF and \a a plain LF, which
// is why only the G90 line of the expected square ends in CR LF. The %d places are filled with
// inches at three decimals, so 10000 units read 1.000.
PInformation GcodeInformation()
{
    PInformation r = HpglRecord();
    r.type = "GCODE";
    r.startcmd = "G90\\n";
    r.movecmd = "G00X%dY%d\\a";
    r.plotcmd = "G01X%dY%d\\a";
    r.endcmd = "M30\\a";
    r.arcCmd = "TRUE";
    return r;
}

TEST_F(CutJobTest, EachLanguageCutsTheSquareInItsOwnCommandsAndUnits)
{
    // HP-GL and G-code name absolute corners, the other three send offsets: the third corner is
    // 1016,1016 in HP-GL but 0,1016 in DMPL. GP-GL runs at 20 steps per millimetre, so its inch is
    // 508 steps. The return to the origin at the end comes from closing the job, not from the
    // square.
    const LanguageCase cases[] = {
        {"HP-GL", HpglRecord(), "IN;PU0,0;PD1016,0;PD1016,1016;PD0,1016;PD0,0;PU0,0;PU;"},
        {"DMPL", WithFamily(HpglRecord(), "DIKA"),
         ";:H A L0 EC1 U  U0,0 U0,0 D1016,0 D0,1016 D-1016,0 D0,-1016 U0,0 U F0 @ "},
        {"GP-GL", WithFamily(HpglRecord(), "GLGRAPHTEC", "20"),
         ";O0,0,E508,0,E0,508,E-508,0,E0,-508,O0,0,M0,0,\x03"},
        {"CAMM-GL", WithFamily(HpglRecord(), "ROLAND"),
         "IN;PU;PR0,0;PD1016,0;PD0,1016;PD-1016,0;PD0,-1016;PU;PR0,0;PU;"},
        {"G-code", GcodeInformation(),
         "G90\r\nG00X0.000Y0.000\nG01X1.000Y0.000\nG01X1.000Y1.000\nG01X0.000Y1.000\nG01X0.000Y0.000\n"
         "G00X0.000Y0.000\nM30\n"},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto square = MakeSquare(0, 0, 10000);
        EXPECT_EQ(FileJob(c.record, [&](NDecoupe& e) { e.OutputPath(square.get()); }), c.square);
        EXPECT_EQ(closeResult, 1);
    }
}

TEST_F(CutJobTest, GcodeCutsACircleOfArcsAsArcCommandsInTheMachinesCoordinateMode)
{
    // A circle of an inch radius round (1, 0) inch, in two half arcs.
    auto circle = std::make_unique<EPath>();
    // The move takes one point and each arc three, seven in all. An arc's first point is its
    // centre and its last its end, so the first half runs to (20000, 0) and the second back to (0,
    // 0).
    circle->m_kinds = {PathMoveTo, PathArc, PathArc};
    circle->m_points = {{0, 0}, {10000, 0}, {0, 0}, {20000, 0}, {10000, 0}, {0, 0}, {0, 0}};
    circle->m_closed = 1;
    circle->Recalc(0);
    PInformation relative = GcodeInformation();
    relative.startcmd = "G20\\aG91\\a";
    // G91 in the start commands goes together with AANGLE set to NO. The second arc then ends at
    // X-2.000, the distance back, where the absolute job names X0.000.
    relative.AANGLE = "NO";
    PInformation absolute = GcodeInformation();
    absolute.startcmd = "G20\\aG90\\a";
    const struct {
        const char* name;
        PInformation record;
        const char* expected;
    } cases[] = {
        // Absolute end points; the centre is an offset from the start either way.
        {"G90", absolute,
         "G20\nG90\nG00X0.000Y0.000\nG01X0.000Y0.000\nG03X2.000Y0.000I1.000J0.000\n"
         "G03X0.000Y0.000I-1.000J0.000\nG00X0.000Y0.000\nM30\n"},
        {"G91", relative,
         "G20\nG91\nG00X0.000Y0.000\nG01X0.000Y0.000\nG03X2.000Y0.000I1.000J0.000\n"
         "G03X-2.000Y0.000I-1.000J0.000\nG00X0.000Y0.000\nM30\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = FileJob(c.record, [&](NDecoupe& e) { e.OutputPath(circle.get()); });
        EXPECT_EQ(bytes, c.expected);
        // A controller cuts the circle: every point it reaches lies an inch from (1, 0).
        const cut_read::Reading cut = cut_read::ReadGcode(bytes);
        ASSERT_EQ(cut.error, "");
        ASSERT_EQ(cut.runs.size(), 1u);
        // The end points alone lie on the circle too, so the distance check below would prove
        // little on a few points. The count makes sure that the arcs were followed in small steps.
        EXPECT_GT(cut.runs[0].size(), 300u);
        for (const cut_read::Point& p : cut.runs[0])
            EXPECT_NEAR(std::hypot(p.x - 10000, p.y), 10000, 1.0);
    }
}

TEST_F(CutJobTest, CircleElementIsCutAsARingSizedToItsRadius)
{
    // Radius 3000 units at quality 1: 20 points, raised to the least of 30.
    ECircle circle(0, 6000, 6000, 0);
    const IRect box = circle.GetBoundRect(false);
    const std::string bytes = FileJob(
        HpglRecord(), [&](NDecoupe& e) { e.OutputCircle(&circle, box.right, 3000, box.right, 3000); });
    std::size_t draws = 0;
    // The search resumes one character after the last hit; from the hit itself it would find the
    // same command again and never end.
    for (std::size_t at = bytes.find("PD"); at != std::string::npos; at = bytes.find("PD", at + 1))
        ++draws;
    // Thirty points take one pen-up move and 29 draws.
    EXPECT_EQ(draws, 29u);
    EXPECT_EQ(bytes.substr(0, 3), "IN;");
    // The ring starts and ends at the start handle: (6000, 3000) is (609.6, 304.8) steps.
    EXPECT_NE(bytes.find("PU610,305;"), std::string::npos);
    EXPECT_NE(bytes.find("PD610,305;PU0,0;PU;"), std::string::npos);
}

TEST_F(CutJobTest, LetterCurveEndsExactlyOnItsEndPoint)
{
    // The bowl of a letter: one cubic from (0, 0) round to (0, 10000).
    auto bowl = std::make_unique<EPath>();
    bowl->m_kinds = {PathMoveTo, PathBezier};
    // Start, two control points and end. The end at 10000 units is 1016 steps, so the last draw
    // has to be PD0,1016 exactly, without a rounding gap from the curve's steps.
    bowl->m_points = {{0, 0}, {8000, 0}, {8000, 10000}, {0, 10000}};
    bowl->m_closed = 0;
    bowl->Recalc(0);
    const std::string bytes = FileJob(HpglRecord(), [&](NDecoupe& e) { e.OutputPath(bowl.get()); });
    std::size_t draws = 0;
    for (std::size_t at = bytes.find("PD"); at != std::string::npos; at = bytes.find("PD", at + 1))
        ++draws;
    // The number of samples is left open between these bounds, so the fineness of the curve may
    // change, while a bowl flattened to a line or flooded with points fails.
    EXPECT_GE(draws, 4u);
    EXPECT_LE(draws, 300u);
    EXPECT_NE(bytes.find("PD0,1016;PU0,0;PU;"), std::string::npos) << bytes;
    // Every sample lies inside the control polygon's box: 0..8000 x 0..10000 units.
    EXPECT_EQ(bytes.find("PD-"), std::string::npos);
}

TEST_F(CutJobTest, RouterPassesSendTheirDepthBeforeEachPass)
{
    PInformation r = HpglRecord();
    r.type = "ZRF ROUTER";
    job.routerMode = 1;
    // The depth comes from the job here, since the square is given none of its own. Half an inch
    // in 2 passes gives 0.25 inch, or 254 steps, and then the full 508: each ZD is a depth from
    // the surface, not a further step down.
    job.depthOverride = 1;
    job.depth = 0.5;
    job.passes = 2;
    auto square = MakeSquare(0, 0, 10000);
    // The tool-up height is global, so it is put back before the first ASSERT, which would leave
    // the method at once on failure. Its 0.1 inch is 101.6 steps and goes out as ZU101, cut off
    // rather than rounded.
    const double savedHeight = RouterToolUpHeight;
    RouterToolUpHeight = 0.1;
    const std::string bytes = FileJob(r, [&](NDecoupe& e) { square->AppendToCutJob(0, 0, &e, &job); });
    RouterToolUpHeight = savedHeight;
    const std::size_t first = bytes.find("ZU101;ZD-254;");
    const std::size_t second = bytes.find("ZU101;ZD-508;");
    ASSERT_NE(first, std::string::npos) << bytes;
    ASSERT_NE(second, std::string::npos) << bytes;
    EXPECT_LT(first, second);
}

TEST_F(CutJobTest, APathDepthInTheDisplayUnitGoesOutWithTheToolUpHeightInInches)
{
    // The path's depth is in the unit the user works in; the tool-up height stays 0.1 inch.
    struct Case {
        int unit;
        // One depth written in inches, centimetres and millimetres: 0.13125 inch is 133.35 steps,
        // and 0.3333 cm and 3.333 mm are both 133.32, so each case must send ZD-133.
        double depth;
    } cases[] = {{1, 0.13125}, {0, 0.3333}, {5, 3.333}};
    PInformation r = HpglRecord();
    r.type = "ZRF ROUTER";
    job.routerMode = 1;
    job.passes = 1;
    const double savedHeight = RouterToolUpHeight;
    RouterToolUpHeight = 0.1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        auto square = MakeSquare(0, 0, 10000);
        square->SetEngraveDepth({c.depth, 1, 0});
        const std::string bytes = FileJob(
            r, [&](NDecoupe& e) { square->AppendToCutJob(0, 0, &e, &job); },
            [&](NDecoupe& e) { e.displayUnit = c.unit; });
        EXPECT_NE(bytes.find("ZU101;ZD-133;"), std::string::npos) << bytes;
    }
    RouterToolUpHeight = savedHeight;
}

TEST_F(CutJobTest, SpeedAndDepthCommandsFollowTheRouterLanguage)
{
    // The same 0.25 inch down and 0.1 inch up take each language's own scale: 635 and 254 at 2540
    // to the inch for the PNC-2300, 254 and 101 at 1016 to the inch for the ZRF router. The MIMAKI
    // case sends speeds but no depth, and plain HPGL neither.
    struct Case {
        const char* language;
        const char* expected;
    } cases[] = {
        {"ROLAND PNC-2300", "VS12;!VZ3;!PZ-635,254;"},
        {"ZRF ROUTER", "VS12;VZ3;ZU101;ZD-254;"},
        {"MIMAKI ME 500", "VS12;VZ3;"},
        {"HPGL", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        PInformation r = HpglRecord();
        r.type = c.language;
        // With the start and end commands empty, the job begins directly with what SetSpeed and
        // SetDepth write.
        r.startcmd = "";
        r.endcmd = "";
        const std::string bytes = FileJob(r, [](NDecoupe& e) {
            e.SetSpeed(12, 3);
            e.SetDepth(0.25, 0.1);
        });
        // The first PU belongs to the return home, so the text before it is the output of the two
        // calls alone.
        EXPECT_EQ(bytes.substr(0, bytes.find("PU")), c.expected);
    }
}

TEST_F(CutJobTest, DrillPointPlungesOnTheSpot)
{
    // Down and up repeat the coordinates of the move, so the tool plunges and lifts without
    // cutting any length.
    const std::string bytes =
        FileJob(HpglRecord(), [](NDecoupe& e) { e.OutputDrillPoint(10000, 0, 0.1, 0); });
    EXPECT_EQ(bytes, "IN;PU1016,0;PD1016,0;PU1016,0;PU0,0;PU;");
}

TEST_F(CutJobTest, StrokeTextPolylinesMoveThenDraw)
{
    const IPoint points[] = {{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}, {0, 20000}};
    // The 2 is the index of the last point, not a count: points 0 to 2 are cut and the line then
    // closes on point 0.
    EXPECT_EQ(FileJob(HpglRecord(), [&](NDecoupe& e) { e.OutputClosedPolyline(points, 2); }),
              "IN;PU0,0;PD1016,0;PD1016,1016;PD0,0;PU0,0;PU;");
    // Lengths of the runs, which share out the five points in order. Each run opens with a pen-up
    // move, so no cut joins the third point to the fourth.
    const int runs[] = {3, 2};
    EXPECT_EQ(
        FileJob(HpglRecord(), [&](NDecoupe& e) { EXPECT_EQ(e.OutputPolylineRuns(points, runs, 2), 1); }),
        "IN;PU0,0;PD1016,0;PD1016,1016;PU0,1016;PD0,2032;PU0,0;PU;");
}

TEST_F(CutJobTest, StrokeCurveStepCount)
{
    NDecoupe engine;
    const IPoint straight[4] = {{0, 0}, {1000, 0}, {2000, 0}, {300000, 0}};
    // For control points on one line the count follows the current CutResolution, so the expected
    // value is read from the settings instead of being a fixed number.
    EXPECT_EQ(engine.OutputFittedPolyline(straight, 4), CurrentGeometrySettings().CutResolution + 6);
    const IPoint bent[4] = {{0, 0}, {0, 50000}, {50000, 50000}, {50000, 0}};
    const int n = engine.OutputFittedPolyline(bent, 4);
    EXPECT_GE(n, 5);
    EXPECT_LE(n, 300);
    engine.language = "M16";
    EXPECT_LE(engine.OutputFittedPolyline(bent, 4), n);
}

} // namespace

namespace {

using cut_test::CutJobTest;
using cut_test::HpglRecord;

TEST_F(CutJobTest, ABladeOffsetReshapesThePathAndMergesItsDraws)
{
    PInformation dika = HpglRecord();
    dika.vinylCmd = "DIKA";
    dika.AANGLE = "";
    auto plain = MakeSquare(0, 0, 10000);
    const std::string asDrawn = FileJob(dika, [&](NDecoupe& e) { e.OutputPath(plain.get()); });
    auto square = MakeSquare(0, 0, 10000);
    int merged = 0;
    const std::string offset = FileJob(dika, [&](NDecoupe& e) {
        e.bladeOffset = 25; // 0.025 inch
        e.OutputPath(square.get());
        // Read inside the callable, while the job is open and the engine still within reach.
        merged = e.repeatMode;
    });
    EXPECT_EQ(merged, 1);
    EXPECT_NE(offset, asDrawn);
    // The knife's corner loops lengthen the cut.
    EXPECT_GT(offset.size(), asDrawn.size());
}

TEST_F(CutJobTest, AHundredMillimetresAreWholeStepsOfTheShippedCutters)
{
    // 100 mm is 39370.08 document units: 3999.99 steps of 1/40 mm, 1999.99 of 1/20 mm.
    const struct {
        int cutter; // line of the shipped list
        const char* expected;
    } cases[] = {{0, "PD4000,0;"}, {2, "D2000,0,"}};
    const std::string shipped = std::string(CALQUERIX_SOURCE_DIR) + "/data";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cutter);
        PInformation record;
        GetPlotterInfo(shipped.c_str(), c.cutter, &record);
        const std::string bytes = FileJob(record, [](NDecoupe& e) {
            e.MoveTo(0, 0);
            // The rounding matters here: cut off, 3999.99 would go out as 3999, a step short of
            // the 100 mm.
            e.LineTo(39370, 0);
        });
        EXPECT_NE(bytes.find(c.expected), std::string::npos) << bytes;
    }
}

} // namespace

namespace {

TEST_F(CutJobTest, OnlyAKnifeIsTurnedByTheStartStroke)
{
    // The panel asks for the stroke; a milling head (a router or engraver language, or a head
    // with up and down commands) never gets it: it would mill a slot at the origin.
    const struct {
        const char* type;
        const char* family;
        const char* headDown;
        bool stroke;
    } cases[] = {{"HPGL", "", "", true},           {"HPGL", "ROLAND", "", true},
                 {"GCODE", "", "", false},         {"GCODEND", "", "", false},
                 {"ZRF ROUTER", "ZRF", "", false}, {"ROLAND PNC-2300", "", "", false},
                 {"MIMAKI ME 500", "", "", false}, {"HPGL", "", "PD;", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.headDown);
        PInformation record = HpglRecord();
        record.type = c.type;
        record.vinylCmd = c.family;
        record.movezd = c.headDown;
        // Neither 0 nor 1, so a job that never reaches the drawing callable fails whichever value
        // is expected.
        int orientation = -1;
        FileJob(
            record,
            [&](NDecoupe& engine) {
                // The last callable asks for the stroke before the job opens; this reads what
                // opening the job has left of that request.
                orientation = engine.orientKnife;
                auto square = Recalculated(MakeRect(10000, 10000, 20000, 20000));
                engine.OutputPath(square.get());
            },
            [](NDecoupe& engine) { engine.orientKnife = 1; });
        EXPECT_EQ(orientation, c.stroke ? 1 : 0);
    }
}

} // namespace

namespace {

TEST_F(CutJobTest, AMarkReadingCutterIsToldTheMarkSetAlsoInAFileJob)
{
    // The JAGUARIII family reads the printed marks once it knows their set, in 1/40 mm: two
    // inches by one inch. Another family's job carries no such command.
    const struct {
        const char* family;
        bool told;
    } cases[] = {{"JAGUARIII", true}, {"", false}, {"REDSAIL", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        PInformation record = HpglRecord();
        record.vinylCmd = c.family;
        const std::string job = FileJob(
            record, [](NDecoupe&) {},
            [](NDecoupe& engine) {
                engine.hasRegistrationMarks = 1;
                engine.markDistanceX = 10000;
                engine.markDistanceY = 20000;
            });
        // rfind from position 0 matches only at the very start, so the mark set must go out ahead
        // of the record's own start command. The y distance comes first: 20000 units are 2032
        // steps, then 10000 units are 1016.
        EXPECT_EQ(job.rfind("\x1b.D1;2032;1016:", 0) == 0, c.told) << job;
    }
}

} // namespace
