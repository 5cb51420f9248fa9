// The path's part of the document record and its block of the clipboard stream.

#include "ElementSamples.h"
#include "PathFixtures.h"
#include "elements/RecordCodes.h"

#include "elements/CoordinateLimit.h"
#include "logos/elements/GroupReadingFlag.h"
#include "platform/Errors.h"
#include "platform/archive/RawStream.h"

namespace {

// Adds nothing to PathSettings; the class of its own gives these tests their own suite name.
class PathRecord : public PathSettings {};

// Move, line, cubic, arc, line.
std::unique_ptr<EPath> SamplePath()
{
    // The geometry is chosen so that the repairs made on loading leave it alone. The last point
    // equals the first, so there is no gap to close, and the arc about (20000, 10000) has a radius
    // of 10000 at both its start (20000, 20000) and its end (30000, 10000). Changing a point
    // without keeping this would break the round trip tests.
    auto path = MakePath({PathMoveTo, PathLineTo, PathBezier, PathArc, PathLineTo}, {{12345, 5000},
                                                                                     {-6789, 20000},
                                                                                     {0, 30000},
                                                                                     {10000, 30000},
                                                                                     {20000, 20000},
                                                                                     {20000, 10000},
                                                                                     {1, 0},
                                                                                     {30000, 10000},
                                                                                     {12345, 5000}});
    // Values that differ from those a path has when its record carries no machining, such as 3
    // passes against 1, so that a field lost or read from the wrong place shows up.
    MachiningParams& m = path->m_machining;
    m.engraveDepth = 0.5;
    m.passes = 3;
    m.values[0] = 1.5;
    m.values[3] = 2.5;
    m.flag = 1;
    m.moreValues[1] = 3.5;
    m.numberTemplate = 1.0;
    path->m_reserved = 9;
    return path;
}

// The geometry block shared by the layouts that carry one: the number of kinds, the kinds, the
// number of points, then the points as doubles.
RecordBytes SampleKindsAndPoints()
{
    RecordBytes b;
    // Five segments with the kinds 0, 1, 2, 3, 1, then nine points: one for the move and for each
    // line, three for the cubic and three for the arc. Coordinates are stored divided by 10000, so
    // 12345 becomes 1.2345.
    b.I32(5).I32(0).I32(1).I32(2).I32(3).I32(1).I32(9);
    b.F64(1.2345).F64(0.5);                                  // move
    b.F64(-0.6789).F64(2.0);                                 // line
    b.F64(0.0).F64(3.0).F64(1.0).F64(3.0).F64(2.0).F64(2.0); // cubic
    b.F64(2.0).F64(1.0).F64(1.0).F64(0.0).F64(3.0).F64(1.0); // arc: direction undivided
    b.F64(1.2345).F64(0.5);                                  // line
    return b;
}

// Builds the path's own part as a given code lays it out. The blocks come in a fixed order,
// machining, reserved value, a zero, geometry, and a code leaves out those it does not know. 100
// has the zero and the geometry, 71 just the geometry, and 106 and 107 match no condition and give
// an empty part.
RecordBytes SamplePathPart(int32_t code)
{
    RecordBytes b;
    // In order: depth, passes, the four values, the flag as an integer, the three further values
    // and the number template. The unset ones are written as zeros, not skipped.
    if (code == 104 || code == 105)
        b.F64(0.5).I32(3).F64(1.5).F64(0.0).F64(0.0).F64(2.5).I32(1).F64(0.0).F64(3.5).F64(0.0).F64(1.0);
    if (code >= 103 && code <= 105)
        b.I32(9);
    if (code == 90 || (code >= 100 && code <= 105))
        b.I32(0);
    if (code == 71 || code == 72 || code == 80 || code == 90 || (code >= 100 && code <= 105))
        b.Append(SampleKindsAndPoints());
    return b;
}

// The element and shape parts that come before the path's own part.
std::vector<uint8_t> ShapePart(EPath& path)
{
    plat::MemoryFile file;
    plat::Archive archive(file, plat::Archive::Mode::Store);
    // The qualified call bypasses the virtual one, so the path's own part is not written.
    path.EShape::Serialize(archive);
    // The archive is still open when the bytes are taken, so it has to be flushed first.
    archive.Flush();
    return file.Data();
}

// Takes the first vector by value and grows that copy, so the caller's bytes stay as they were.
std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A record of this schema holding `pathPart` after a plain shape part.
std::vector<uint8_t> RecordOf(int32_t schema, const RecordBytes& pathPart, bool closed = false)
{
    EPath blank;
    // Bounds that do not come from the geometry under test, so a test can tell whether loading
    // kept the stored box or computed a new one.
    blank.m_bounds = {0, 0, 1000, 1000};
    // The closed flag travels in the shape part, not in the path's part, so it has to be set
    // before that part is written.
    blank.m_closed = closed ? 1 : 0;
    // The shape part also depends on the record codes. They must stand at this schema while
    // ShapePart runs, or the two halves of the record would not match.
    const ScopedRecordCodes codes(schema);
    return Concat(ShapePart(blank), pathPart.Bytes());
}

std::unique_ptr<EPath> LoadPath(int32_t schema, const std::vector<uint8_t>& bytes)
{
    auto path = std::make_unique<EPath>();
    // Set before reading, because the schema decides which layout is expected. It is given apart
    // from the bytes, so a test can read one layout under another schema number.
    path->m_schemaRead = schema;
    LoadRecord(*path, bytes);
    return path;
}

// 106 and 107 are accepted as codes, but the path then adds nothing after its shape part.
TEST_F(PathRecord, WritesEachSaveAsCode)
{
    for (int32_t code : {71, 72, 80, 90, 100, 101, 102, 103, 104, 105, 106, 107}) {
        SCOPED_TRACE(code);
        // The code has to be set before both ShapePart and StoreRecord, since the expected shape
        // bytes are produced under the same code as the record.
        EditRecordCodes().SaveAsCode = code;
        auto path = SamplePath();
        const auto shape = ShapePart(*path);
        EXPECT_EQ(StoreRecord(*path), Concat(shape, SamplePathPart(code).Bytes()));
    }
}

// Fields that a schema does not carry must come out at their neutral values. Schema 103 gives the
// reserved value 9 but 1 pass and a number template of 0.0; schema 104 gives all three as stored.
TEST_F(PathRecord, ReadsEachSchema)
{
    const auto original = SamplePath();
    for (int32_t schema : {71, 72, 80, 90, 100, 102, 103, 104, 105}) {
        SCOPED_TRACE(schema);
        auto path = LoadPath(schema, RecordOf(schema, SamplePathPart(schema)));
        EXPECT_EQ(path->m_kinds, original->m_kinds);
        EXPECT_EQ(path->m_points, original->m_points);
        EXPECT_EQ(path->m_reserved, schema >= 103 ? 9 : 0);
        EXPECT_EQ(path->m_machining.passes, schema >= 104 ? 3 : 1);
        EXPECT_EQ(path->m_machining.numberTemplate, schema >= 104 ? 1.0 : 0.0);
        EXPECT_EQ(path->m_deleted, 0);
    }
    // Schemas 3 to 7 share the layout of 71.
    auto old = LoadPath(5, RecordOf(71, SamplePathPart(71)));
    // The bytes are laid out as 71 while the reader is told 5, so this passes just when both
    // numbers lead to the same layout.
    EXPECT_EQ(old->m_points, original->m_points);
}

// Concerns m_machining.flag, not m_reserved. A stored 2 reads as 0, so the value is compared with
// 1 and not merely tested for being non-zero.
TEST_F(PathRecord, ReservedFlagReadsTrueOnlyForOne)
{
    for (int32_t stored : {0, 1, 2}) {
        RecordBytes part;
        // A complete machining block with the flag in the middle, followed by the reserved value
        // and the zero that comes before the geometry.
        part.F64(0).I32(1).F64(0).F64(0).F64(0).F64(0).I32(stored).F64(0).F64(0).F64(0).F64(0).I32(0).I32(0);
        // No kinds and no points: an empty geometry block is valid input.
        part.I32(0).I32(0);
        auto path = LoadPath(105, RecordOf(105, part));
        EXPECT_EQ(path->m_machining.flag, stored == 1 ? 1 : 0) << stored;
    }
}

// A schema the path does not know raises no error. The path stays empty and is marked deleted, so
// callers have to look at m_deleted and not wait for an exception.
TEST_F(PathRecord, UnknownSchemaReadsNoPathData)
{
    for (int32_t schema : {106, 107}) {
        auto path = LoadPath(schema, RecordOf(schema, RecordBytes()));
        EXPECT_TRUE(path->m_kinds.empty());
        EXPECT_EQ(path->m_deleted, 1) << schema;
    }
}

TEST_F(PathRecord, CoordinatesSurviveSaveAndLoad)
{
    // Truncating 199992 * 10000.0 / 10000.0 would give one unit less, every time.
    auto path = MakePolyline({{199992, -6789}, {1, 3}, {-199992, 6789}, {123457, -987651}});
    const PointList points = path->m_points;
    // Three rounds, so that an error of one unit per save would add up instead of passing as a
    // single rounding. The negative values check that rounding works the same way below zero.
    for (int round = 0; round < 3; ++round) {
        auto bytes = StoreRecord(*path);
        path = LoadPath(105, bytes);
        EXPECT_EQ(path->m_points, points);
    }
}

// Loading makes both ends of an arc lie on one circle by moving the start, while centre and end
// keep their stored values. The start is also the end point of the segment before, so that line's
// end moves with it.
TEST_F(PathRecord, ArcStartMovesOntoTheEndRadius)
{
    // Centre (0, 0), start (1000, 0).
    struct Case {
        // For the first case the end radius is the root of 490000 + 511225, about 1000.61. The
        // start (1000, 0) is pushed out to that distance and rounds to (1001, 0). In the last case
        // 600 and 800 give exactly 1000, so nothing moves.
        IPoint end;
        IPoint start;
    } cases[] = {
        {{-700, 715}, {1001, 0}}, // end radius 1000.61: the start moves out, rounded to the unit
        {{-1000, 4}, {1000, 0}},  // end radius 1000.008: within 0.01, left alone
        {{-600, 800}, {1000, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.end));
        RecordBytes part;
        // Kinds move, line, arc with five points. The path begins at (-2000, 0), far from each of
        // the ends, so the repair that closes outlines does not take part here.
        part.I32(0).I32(3).I32(0).I32(1).I32(3).I32(5);
        part.F64(-0.2).F64(0.0).F64(0.1).F64(0.0);
        part.F64(0.0).F64(0.0).F64(0.0).F64(0.0).F64(c.end.x / 10000.0).F64(c.end.y / 10000.0);
        auto path = LoadPath(100, RecordOf(100, part));
        ASSERT_EQ(path->m_points.size(), 5u);
        EXPECT_EQ(path->m_points[1], c.start);
        // The direction sits among the points but is no position, so the repair must step over it.
        EXPECT_EQ(path->m_points[3], (IPoint{0, 0})); // direction item
        EXPECT_EQ(path->m_points[4], c.end);
    }
}

// The start is moved onto the end, not the other way round. On an open path this happens for a gap
// below 5 units: (3, 4) is exactly 5 away and stays. On a closed path the size of the gap does not
// matter.
TEST_F(PathRecord, NearlyClosedOutlineIsClosedOnLoad)
{
    struct Case {
        IPoint last;
        bool closedFlag;
        IPoint expectedFirst;
    } cases[] = {
        {{0, 4}, false, {0, 4}},        // 4 units from the start: the start moves onto the end
        {{3, 4}, false, {0, 0}},        // 5 units: left alone
        {{500, 500}, true, {500, 500}}, // a closed path always meets its end
    };
    for (const Case& c : cases) {
        RecordBytes part;
        part.I32(0).I32(4).I32(0).I32(1).I32(1).I32(1).I32(4);
        part.F64(0.0).F64(0.0).F64(0.2).F64(0.0).F64(0.2).F64(0.2);
        part.F64(c.last.x / 10000.0).F64(c.last.y / 10000.0);
        auto path = LoadPath(100, RecordOf(100, part, c.closedFlag));
        EXPECT_EQ(path->m_points.front(), c.expectedFirst);
        // Moving the start does not turn an open path into a closed one; the flag keeps its stored
        // value.
        EXPECT_EQ(path->m_closed, c.closedFlag ? 1 : 0);
    }
}

TEST_F(PathRecord, ClosingRepairTouchesOnlyTheLastSubPath)
{
    // A letter with a hole: outer square, then the hole, whose end misses its start by 3 units.
    RecordBytes part;
    // Eight kinds, with a second move at index 4 that begins the hole, then eight points.
    part.I32(0).I32(8).I32(0).I32(1).I32(1).I32(1).I32(0).I32(1).I32(1).I32(1).I32(8);
    for (IPoint p : PointList{
             {0, 0}, {0, 3000}, {3000, 3000}, {0, 0}, {1000, 1000}, {2000, 1000}, {2000, 2000}, {1000, 1003}})
        part.F64(p.x / 10000.0).F64(p.y / 10000.0);
    auto path = LoadPath(100, RecordOf(100, part, true));
    // The hole's move, point 4, goes from (1000, 1000) to (1000, 1003). Had the repair taken the
    // first point of the whole path instead, (0, 0) would have jumped onto the hole and torn the
    // outer contour.
    EXPECT_EQ(path->m_points, (PointList{{0, 0},
                                         {0, 3000},
                                         {3000, 3000},
                                         {0, 0},
                                         {1000, 1003},
                                         {2000, 1000},
                                         {2000, 2000},
                                         {1000, 1003}}));
}

TEST_F(PathRecord, QuadraticsAreWrittenAsCubics)
{
    auto path = MakePath({PathMoveTo, PathQuadratic}, {{0, 0}, {3000, 3000}, {6000, 0}});
    const auto shape = ShapePart(*path);
    RecordBytes part;
    part.F64(0).I32(1).F64(0).F64(0).F64(0).F64(0).I32(0).F64(0).F64(0).F64(0).F64(0).I32(0).I32(0);
    // The quadratic's kind 4 is written as 2, and the point count is 4 although the path holds 3,
    // so the count has to be worked out after the conversion.
    part.I32(2).I32(0).I32(2).I32(4);
    // Each new control point lies two thirds of the way from an end to the old control point
    // (3000, 3000): from (0, 0) that is (2000, 2000), from (6000, 0) it is (4000, 2000).
    part.F64(0.0).F64(0.0).F64(0.2).F64(0.2).F64(0.4).F64(0.2).F64(0.6).F64(0.0);
    const auto written = StoreRecord(*path);
    EXPECT_EQ(written, Concat(shape, part.Bytes()));
    // The path itself keeps its quadratic.
    EXPECT_EQ(path->m_kinds, (std::vector<int32_t>{PathMoveTo, PathQuadratic}));

    // The conversion lasts: what was saved as a quadratic comes back as a cubic with the same
    // ends.
    auto back = LoadPath(105, written);
    EXPECT_EQ(back->m_kinds, (std::vector<int32_t>{PathMoveTo, PathBezier}));
    EXPECT_EQ(back->m_points, (PointList{{0, 0}, {2000, 2000}, {4000, 2000}, {6000, 0}}));
}

TEST_F(PathRecord, QuadraticWithoutPointsIsDroppedOnLoad)
{
    // Records of quadratics count their two points but carry none.
    RecordBytes part;
    // The count of 5 is one for the move, one for each line and two for the quadratic, yet three
    // points follow. A reader that trusted it would run past the end of the record.
    part.I32(0).I32(4).I32(0).I32(1).I32(4).I32(1).I32(5);
    part.F64(0.0).F64(0.0).F64(0.1).F64(0.0).F64(0.1).F64(0.1);
    auto path = LoadPath(100, RecordOf(100, part));
    // The last line now starts where the quadratic did, at (1000, 0), and its own point is still
    // matched to it.
    EXPECT_EQ(path->m_kinds, (std::vector<int32_t>{PathMoveTo, PathLineTo, PathLineTo}));
    EXPECT_EQ(path->m_points, (PointList{{0, 0}, {1000, 0}, {1000, 1000}}));
}

// Each case breaks one rule of the schema 100 layout: a zero, the number of kinds, the kinds, the
// number of points, the points.
TEST_F(PathRecord, DamagedCountsAreRefused)
{
    // Some cases differ in which check they reach. 30000.0 becomes 300000000, which fits a 32-bit
    // integer but not the drawable range, while 1e12 does not even fit the integer. A move and a
    // line need two points, so a count of 1 is refused. The last case has 2 as its direction,
    // where 0 and 1 are the two ways round.
    struct Case {
        const char* name;
        RecordBytes part;
    } cases[] = {
        {"negative segment count", RecordBytes().I32(0).I32(-1).I32(0)},
        {"segment count beyond the file", RecordBytes().I32(0).I32(1000000000).I32(0).I32(1)},
        {"more items than points",
         RecordBytes().I32(0).I32(2).I32(0).I32(1).I32(1).F64(0).F64(0).F64(1).F64(1)},
        {"items beyond the file", RecordBytes().I32(0).I32(2).I32(0).I32(1).I32(2).F64(0).F64(0)},
        {"coordinate out of range",
         RecordBytes().I32(0).I32(2).I32(0).I32(1).I32(2).F64(1e12).F64(0).F64(1).F64(1)},
        {"coordinate beyond the drawable range",
         RecordBytes().I32(0).I32(2).I32(0).I32(1).I32(2).F64(30000.0).F64(0).F64(1).F64(1)},
        {"first segment not a move",
         RecordBytes().I32(0).I32(2).I32(1).I32(1).I32(2).F64(0).F64(0).F64(1).F64(1)},
        {"unknown segment kind", RecordBytes().I32(0).I32(2).I32(0).I32(9).I32(1).F64(0).F64(0)},
        {"arc direction neither way", RecordBytes()
                                          .I32(0)
                                          .I32(2)
                                          .I32(0)
                                          .I32(3)
                                          .I32(4)
                                          .F64(0)
                                          .F64(0)
                                          .F64(1)
                                          .F64(1)
                                          .F64(2)
                                          .F64(0)
                                          .F64(1)
                                          .F64(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto path = std::make_unique<EPath>();
        // The archive is opened here instead of through LoadPath, so that the exception is caught
        // directly from Serialize.
        path->m_schemaRead = 100;
        plat::MemoryFile file(RecordOf(100, c.part));
        plat::Archive archive(file, plat::Archive::Mode::Load);
        EXPECT_THROW(path->Serialize(archive), plat::ArchiveException);
    }
}

TEST_F(PathRecord, ArcsReachingBeyondTheDrawableRangeAreRefused)
{
    // Every point lies inside the range; the arc's circle does not.
    const double edge = CoordinateLimit / 10000.0;
    // In the first case start and end coincide and the centre lies far off the axis, so the radius
    // is larger than the limit itself. In the second the start is 1 unit from the centre and the
    // end radius is the limit times the root of 2, so the repair of the start carries it out of
    // range.
    struct Case {
        const char* name;
        DPoint start, centre, end;
        bool refusedWithStoredBounds;
    } cases[] = {
        {"circle about a point beside its start", {edge, 0.0}, {0.0, 1677.6448}, {edge, 0.0}, false},
        {"start moved onto a far end's circle", {0.0001, 0.0}, {0.0, 0.0}, {edge, edge}, true},
    };
    // Each case runs with bounds computed from the geometry and with stored bounds kept. The first
    // arc is caught while bounds are computed, so it loads when they are not; the second ends up
    // with a point out of range and is refused both ways.
    for (const Case& c : cases)
        for (int32_t skip : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.name << (skip ? ", stored bounds" : ""));
            // Must stay in scope until Serialize has run, as the reader looks at the flag while
            // loading.
            const GroupReadingScope reading(skip != 0);
            RecordBytes part;
            part.I32(0).I32(2).I32(PathMoveTo).I32(PathArc).I32(4);
            part.F64(c.start.x).F64(c.start.y).F64(c.centre.x).F64(c.centre.y).F64(0.0).F64(0.0);
            part.F64(c.end.x).F64(c.end.y);
            EPath path;
            path.m_schemaRead = 100;
            plat::MemoryFile file(RecordOf(100, part));
            plat::Archive archive(file, plat::Archive::Mode::Load);
            if (skip == 0 || c.refusedWithStoredBounds)
                EXPECT_THROW(path.Serialize(archive), plat::ArchiveException);
            else
                EXPECT_NO_THROW(path.Serialize(archive));
        }
}

TEST_F(PathRecord, ReadsTheOldPerElementForm)
{
    // Element part of schema 1, record version 7: bounds, closed; shape part: pen, brush,
    // gradient flag, gradient rectangle flag; then the path's counted kinds and points.
    RecordBytes bytes;
    // The record version comes first and decides which later fields are present. The bounds of 0.1
    // stand for 1000 units, and the closed flag is a single byte here.
    bytes.I32(7).F64(0.0).F64(0.0).F64(0.1).F64(0.1).U8(0);
    bytes.U32(0).I32(10).I32(0).U32(0xFF).U32(1).U32(0).I32(0).I32(0).I32(0);
    // Unlike the later layouts with a zero in front, the geometry starts straight away with the
    // number of kinds.
    bytes.I32(2).I32(0).I32(1).I32(2).F64(0.0).F64(0.0).F64(0.1).F64(0.1);
    auto path = LoadPath(1, bytes.Bytes());
    EXPECT_EQ(path->m_kinds, (std::vector<int32_t>{PathMoveTo, PathLineTo}));
    EXPECT_EQ(path->m_points, (PointList{{0, 0}, {1000, 1000}}));
    EXPECT_EQ(path->m_recordVersion, 7);
    EXPECT_EQ(path->m_pen.color, 0xFFu);
}

TEST_F(PathRecord, PathWithoutThePointsOfItsSegmentsIsRefusedByTheWriter)
{
    // Record version 5 of the old form carries the kinds but not the points.
    RecordBytes bytes;
    bytes.I32(5).F64(0.0).F64(0.0).F64(0.1).F64(0.1).U8(0);
    // One integer fewer than in version 7, so the kinds begin earlier.
    bytes.U32(0).I32(10).I32(0).U32(0xFF).U32(1).U32(0).I32(0).I32(0);
    // The record ends after the kinds, without even a count of points. The reader accepts this and
    // leaves m_points empty, so the lists of a loaded path may disagree.
    bytes.I32(2).I32(0).I32(1);
    auto path = LoadPath(1, bytes.Bytes());
    ASSERT_EQ(path->m_kinds, (std::vector<int32_t>{PathMoveTo, PathLineTo}));
    ASSERT_TRUE(path->m_points.empty());
    // Writing has to match kinds with points, so a path whose points are missing is refused for
    // layouts with and without machining instead of giving a record that cannot be read back.
    for (int32_t code : {71, 100, 105}) {
        SCOPED_TRACE(code);
        EditRecordCodes().SaveAsCode = code;
        EXPECT_THROW(StoreRecord(*path), plat::ArchiveException);
    }
    // One point short of a cubic.
    auto shortCubic = MakePath({PathMoveTo, PathBezier}, {{0, 0}, {1000, 0}, {2000, 1000}, {3000, 0}});
    // A move and a cubic need four points; three are left.
    shortCubic->m_points.pop_back();
    EXPECT_THROW(StoreRecord(*shortCubic), plat::ArchiveException);
}

// A single move draws nothing, so a count of 0 is tolerated for it. The two doubles that still
// follow are not taken as a point.
TEST_F(PathRecord, LoneMoveWithoutPointsReadsAsADeletedEmptyPath)
{
    RecordBytes part;
    part.I32(0).I32(1).I32(PathMoveTo).I32(0).F64(0.5).F64(0.5);
    // Closed paths are tried too, because closing moves the first point onto the last and here
    // there is neither.
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed);
        auto path = LoadPath(100, RecordOf(100, part, closed));
        EXPECT_TRUE(path->m_points.empty());
        EXPECT_TRUE(path->m_kinds.empty());
        EXPECT_EQ(path->m_deleted, 1);
        // The stored box of 1000 by 1000 has been replaced, so the bounds were computed even
        // though the path is empty.
        EXPECT_EQ(path->m_bounds, (IRect{0, 0, 3, 3}));
    }
    // A drawn segment still needs its point.
    RecordBytes line;
    // The same count of 0 with a line after the move is damage, although the coordinates are
    // there: the count is checked against the kinds, not against the bytes that follow.
    line.I32(0).I32(2).I32(PathMoveTo).I32(PathLineTo).I32(0).F64(0.5).F64(0.5).F64(1.0).F64(1.0);
    plat::MemoryFile file(RecordOf(100, line));
    plat::Archive archive(file, plat::Archive::Mode::Load);
    EPath refused;
    refused.m_schemaRead = 100;
    EXPECT_THROW(refused.Serialize(archive), plat::ArchiveException);
}

TEST_F(PathRecord, LogoReadingKeepsStoredBounds)
{
    // While this object lives the path is read as part of a group, and the stored box is taken
    // over.
    const GroupReadingScope reading;
    RecordBytes part;
    part.I32(0).I32(2).I32(0).I32(1).I32(2).F64(0.0).F64(0.0).F64(0.0002).F64(0.0);
    auto path = LoadPath(100, RecordOf(100, part));
    EXPECT_EQ(path->m_bounds, (IRect{0, 0, 1000, 1000}));
    EXPECT_EQ(path->m_deleted, 0);
}

// ---- Clipboard stream --------------------------------------------------------------------------

std::vector<uint8_t> RawShapePart(EPath& path)
{
    plat::MemoryFile file;
    path.EShape::WriteRawStream(file, 0);
    return file.Data();
}

// The complete clipboard bytes of a path, shape part and block, written under the save code now in
// force.
std::vector<uint8_t> PathRecordBytes(EPath& path)
{
    plat::MemoryFile file;
    path.WriteRawStream(file, 0);
    return file.Data();
}

// The block stands between DEB and FIN and starts with the save code and a zero. Codes 72 and 106
// add nothing between them, 103 to 105 add the clockwise flag, and 90 and 100 to 105 add the
// geometry.
TEST_F(PathRecord, WritesTheRawBlockByVersion)
{
    for (int32_t code : {72, 90, 100, 103, 105, 106}) {
        SCOPED_TRACE(code);
        EditRecordCodes().SaveAsCode = code;
        auto path = MakePath({PathMoveTo, PathQuadratic}, {{1, 2}, {3, 4}, {-5, 6}});
        path->m_clockwise = 1;
        RecordBytes block;
        block.Text("DEB").I32(code).I32(0);
        if (code >= 103 && code <= 105)
            block.I32(1);
        // Unlike the document record, the stream holds plain integer units and keeps the quadratic
        // as kind 4 with its own three points.
        if (code == 90 || (code >= 100 && code <= 105))
            block.I32(2).I32(0).I32(4).I32(3).I32(1).I32(2).I32(3).I32(4).I32(-5).I32(6);
        block.Text("FIN");
        EXPECT_EQ(PathRecordBytes(*path), Concat(RawShapePart(*path), block.Bytes()));
    }
}

// The block carries no machining. From code 104 on, pasting therefore resets it to neutral values;
// below that the target keeps what it had, as with the 7 passes here.
TEST_F(PathRecord, PasteReadsGeometryAndNeutralMachining)
{
    for (int32_t code : {90, 103, 105}) {
        SCOPED_TRACE(code);
        EditRecordCodes().SaveAsCode = code;
        auto original = SamplePath();
        original->m_clockwise = 1;
        plat::MemoryFile file(PathRecordBytes(*original));
        EPath copy;
        // Set to values that are not neutral, so that a reset can be told from fields left
        // untouched.
        copy.m_machining.engraveDepth = 2.0;
        copy.m_machining.passes = 7;
        copy.m_machining.numberTemplate = 1.0;
        int32_t byteCount = 0;
        copy.ReadRawStream(file, byteCount);
        // The count comes back as 3, the length of the closing FIN, and not as the size of the
        // block. That the stream was read to its end is seen from BytesRemaining.
        EXPECT_EQ(byteCount, 3);
        EXPECT_EQ(file.BytesRemaining(), 0u);
        EXPECT_EQ(copy.m_kinds, original->m_kinds);
        EXPECT_EQ(copy.m_points, original->m_points);
        EXPECT_EQ(copy.m_clockwise, code >= 103 ? 1 : 0);
        const bool reset = code >= 104;
        EXPECT_EQ(copy.m_machining.engraveDepth, reset ? 0.0 : 2.0);
        EXPECT_EQ(copy.m_machining.passes, reset ? 1 : 7);
        EXPECT_EQ(copy.m_machining.numberTemplate, reset ? 0.0 : 1.0);
    }
}

TEST_F(PathRecord, PasteTakesItsBoundsFromTheGeometry)
{
    // A stream's own bounds are not believed: the guards of drawing and hit tests read them.
    EditRecordCodes().SaveAsCode = 105;
    auto original = MakePolyline({{0, 0}, {40000, 0}, {40000, 30000}});
    // Falsified before writing, so the stream carries a box of 10 units around a path 40000 wide.
    original->m_bounds = {0, 0, 10, 10};
    plat::MemoryFile file(PathRecordBytes(*original));
    EPath copy;
    int32_t byteCount = 0;
    copy.ReadRawStream(file, byteCount);
    EXPECT_EQ(copy.m_bounds, (IRect{0, 0, 40000, 30000}));
    EXPECT_EQ(copy.m_deleted, 0);
}

// The block written under 72 has no geometry. Pasting it is no error, and the target must not be
// emptied.
TEST_F(PathRecord, RawBlockOfAnotherVersionLeavesThePath)
{
    EditRecordCodes().SaveAsCode = 72;
    auto original = SamplePath();
    plat::MemoryFile file(PathRecordBytes(*original));
    auto copy = MakePolyline({{1, 1}, {2, 2}});
    int32_t byteCount = 0;
    copy->ReadRawStream(file, byteCount);
    EXPECT_EQ(copy->m_points, (PointList{{1, 1}, {2, 2}}));
}

TEST_F(PathRecord, DamagedRawBlocksAreRefused)
{
    EPath blank;
    // An intact shape part, so that each failure comes from the block put after it.
    const auto shape = RawShapePart(blank);
    // The cases follow the layout for 100: a zero, the number of kinds, the kinds, the number of
    // points, the points. The arc is the one from the record test in plain units, its centre
    // 16776448 away from the axis, and 300000000 again fits the integer but not the range.
    struct Case {
        const char* name;
        RecordBytes block;
    } cases[] = {
        {"point count off the kinds",
         RecordBytes().Text("DEB").I32(100).I32(0).I32(2).I32(0).I32(1).I32(1).I32(0).I32(0).Text("FIN")},
        {"negative kind count", RecordBytes().Text("DEB").I32(100).I32(0).I32(-3).Text("FIN")},
        {"kind count beyond the stream",
         RecordBytes().Text("DEB").I32(100).I32(0).I32(100000).I32(0).Text("FIN")},
        {"ends before FIN", RecordBytes().Text("DEB").I32(100).I32(0).I32(1).I32(0).I32(1).I32(5)},
        {"first segment not a move", RecordBytes()
                                         .Text("DEB")
                                         .I32(100)
                                         .I32(0)
                                         .I32(2)
                                         .I32(1)
                                         .I32(1)
                                         .I32(2)
                                         .I32(0)
                                         .I32(0)
                                         .I32(1)
                                         .I32(1)
                                         .Text("FIN")},
        {"unknown segment kind",
         RecordBytes().Text("DEB").I32(100).I32(0).I32(2).I32(0).I32(9).I32(1).I32(0).I32(0).Text("FIN")},
        {"arc direction neither way", RecordBytes()
                                          .Text("DEB")
                                          .I32(100)
                                          .I32(0)
                                          .I32(2)
                                          .I32(0)
                                          .I32(3)
                                          .I32(4)
                                          .I32(0)
                                          .I32(0)
                                          .I32(1)
                                          .I32(1)
                                          .I32(2)
                                          .I32(0)
                                          .I32(1)
                                          .I32(0)
                                          .Text("FIN")},
        {"arc reaching beyond the drawable range", RecordBytes()
                                                       .Text("DEB")
                                                       .I32(100)
                                                       .I32(0)
                                                       .I32(2)
                                                       .I32(PathMoveTo)
                                                       .I32(PathArc)
                                                       .I32(4)
                                                       .I32(CoordinateLimit)
                                                       .I32(0)
                                                       .I32(0)
                                                       .I32(16776448)
                                                       .I32(0)
                                                       .I32(0)
                                                       .I32(CoordinateLimit)
                                                       .I32(0)
                                                       .Text("FIN")},
        {"coordinate beyond the drawable range", RecordBytes()
                                                     .Text("DEB")
                                                     .I32(100)
                                                     .I32(0)
                                                     .I32(2)
                                                     .I32(0)
                                                     .I32(1)
                                                     .I32(2)
                                                     .I32(0)
                                                     .I32(0)
                                                     .I32(300000000)
                                                     .I32(0)
                                                     .Text("FIN")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::MemoryFile file(Concat(shape, c.block.Bytes()));
        // The target already has points, to show what a failed paste leaves behind.
        auto path = MakePolyline({{1, 1}, {2, 2}});
        int32_t byteCount = 0;
        // The expected type is plat::Exception here, not the ArchiveException of the record tests.
        EXPECT_THROW(path->ReadRawStream(file, byteCount), plat::Exception);
        // Geometry must be read and checked before it replaces the path's own, so that a failure
        // at the very end, such as a missing FIN, leaves the old points in place.
        EXPECT_EQ(path->m_points, (PointList{{1, 1}, {2, 2}}));
    }
}

} // namespace
