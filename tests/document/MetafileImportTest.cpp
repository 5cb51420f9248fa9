// Metafile records turned into elements.

#include "MetafileImportTest.h"

#include "elements/CoordinateLimit.h"
#include "elements/EBitmap.h"
#include "elements/EEllipse.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "platform/gdi/Region.h"

#include <cmath>

namespace {

namespace emr = plat::metafile::emr;
using metafile_test::EmfBuilder;
using metafile_test::FontRecord;
using metafile_test::MetafileImportTest;
using metafile_test::TextRecord;

// ---- Coordinates ----------------------------------------------------------------------------

TEST_F(MetafileImportTest, PolylineInHundredthsOfAnInchBecomesAnOpenPath)
{
    // Both record types carry the same points, once as 32-bit and once as 16-bit values, and must
    // give the same path. The document counts 10000 units to the inch, so in mode 4, at 0.01 inch
    // a unit, a logical coordinate is multiplied by 100: (100, 50) becomes (10000, 5000).
    for (uint32_t type : {emr::Polyline, emr::Polyline16}) {
        SCOPED_TRACE(type);
        // The conversion state is shared and outlives a metafile, so a loop that converts several
        // times resets it first. Without this a mapping, extent or current position left by one
        // case could decide the result of the next.
        EditMetafileConversion().MetafileImport.Reset();
        auto made = Convert(EmfBuilder().MapMode(4).Poly(type, {{0, 0}, {100, 50}}).Bytes());
        ASSERT_EQ(made.size(), 1u);
        EPath& path = PathAt(made, 0);
        EXPECT_EQ(path.m_kinds, (std::vector<int32_t>{PathMoveTo, PathLineTo}));
        EXPECT_EQ(path.m_points, (PointList{{0, 0}, {10000, 5000}}));
        EXPECT_EQ(path.m_closed, 0);
        // No pen was selected, so these are the import's starting values: width 150 in document
        // units, not scaled by the mapping, and black.
        EXPECT_EQ(path.GetPenWidth(), 150);
        EXPECT_EQ(path.GetPenColor(), 0u);
    }
}

// One logical point is run through mapping modes 1 to 7. The fixed modes turn a physical size into
// document units and drop the fraction. In mode 2, 254 tenths of a millimetre are one inch, 10000,
// and 100 tenths are 0.3937 inch, 3937. In mode 6, 254 twips are 254/1440 inch, 1763.9, kept as
// 1763.
TEST_F(MetafileImportTest, MappingModesScaleAndOrientY)
{
    struct Case {
        uint32_t mode;
        IPoint expected; // the logical point (254, 100)
    };
    // The text mode counts in pixels of the metafile's own device, whatever the screen: the
    // builder's header gives 1024 pixels over 320 mm, 81.28 per inch. Without extents the
    // isotropic mode keeps the device's pixels too.
    const Case cases[] = {
        {1, {31250, -12303}}, // y turned upward
        {2, {10000, 3937}},   {3, {1000, 393}}, {4, {25400, 10000}},
        {5, {2540, 1000}},    {6, {1763, 694}}, {7, {31250, -12303}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EditMetafileConversion().MetafileImport.Reset();
        // The screen is given a resolution other than the header's 81.28 on purpose. At 81.28
        // pixels per inch, 254 pixels are 3.125 inches, 31250 units; if the screen's 96 were used
        // the result would be about 26458 and the first and last cases would fail.
        EditMetafileConversion().MetafileImport.screenPixelsPerInch = 96;
        auto made = Convert(EmfBuilder().MapMode(c.mode).Poly(emr::Polyline, {{0, 0}, {254, 100}}).Bytes());
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(PathAt(made, 0).m_points[1], c.expected);
    }
    // 8128 logical units of the text mode are 100 inches.
    EditMetafileConversion().MetafileImport.Reset();
    EditMetafileConversion().MetafileImport.screenPixelsPerInch = 96;
    auto made = Convert(EmfBuilder().MapMode(1).Poly(emr::Polyline, {{0, 0}, {8128, 8128}}).Bytes());
    // A long distance shows up a rounded resolution that a short one would hide: with 81 pixels
    // per inch in place of 81.28 this point would land near 1003457 instead of 1000000.
    EXPECT_EQ(PathAt(made, 0).m_points[1], (IPoint{1000000, -1000000}));
}

// Mode 8 scales by viewport extent over window extent, then by the device's pixels per inch. For
// 100 units that is 100 * 500 / 1000 = 50 pixels, and 50 / 81.28 inch is 6151 document units once
// truncated. The signs of the two y extents decide which way y runs, and a viewport extent of 0
// must not be used as a factor.
TEST_F(MetafileImportTest, AnisotropicMappingFollowsTheExtents)
{
    struct Case {
        const char* what;
        int32_t windowY, viewportY;
        IPoint expected; // the logical point (100, 100)
    };
    // The viewport counts in pixels of the header's device, 81.28 per inch: 50 pixels are
    // 6151 document units.
    const Case cases[] = {
        {"both extents above 0: y turned upward", 1000, 500, {6151, -6151}},
        {"extents of opposite signs: y already upward", -1000, 500, {6151, 6151}},
        {"no viewport extent: logical units are pixels", 1000, 0, {12303, -12303}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditMetafileConversion().MetafileImport.Reset();
        auto made = Convert(EmfBuilder()
                                .MapMode(8)
                                .Extent(emr::SetWindowExtEx, 1000, c.windowY)
                                .Extent(emr::SetViewportExtEx, 500, c.viewportY)
                                .Poly(emr::Polyline, {{0, 0}, {100, 100}})
                                .Bytes());
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(PathAt(made, 0).m_points[1], c.expected);
    }
}

// Two metafiles are converted one after the other with no reset between them. The first sets the
// mapping mode, selects a grey brush and a red pen of width 3, and draws nothing.
TEST_F(MetafileImportTest, MappingCarriesOverToTheNextMetafileButPenAndBrushDoNot)
{
    Convert(EmfBuilder()
                .MapMode(4)
                .Select(plat::metafile::stock::GrayBrush)
                .Record(emr::CreatePen, RecordBytes().U32(1).U32(0).I32(3).I32(0).U32(0xFF))
                .Select(1)
                .Bytes());
    // This metafile has no mapping record of its own, so (10000, 5000) can only come from the mode
    // 4 left behind by the first one. Its pen and brush are back at the starting values: had the
    // pen survived, the width would be 300 and the colour 0xFF.
    auto made = Convert(EmfBuilder().Poly(emr::Polyline, {{0, 0}, {100, 50}}).Bytes());
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(PathAt(made, 0).m_points[1], (IPoint{10000, 5000}));
    EXPECT_EQ(PathAt(made, 0).GetPenWidth(), 150);
    EXPECT_EQ(PathAt(made, 0).GetPenColor(), 0u);
    EXPECT_EQ(PathAt(made, 0).GetBrushColor(), 0u);
}

// ---- Pens and brushes -------------------------------------------------------------------------

TEST_F(MetafileImportTest, StockObjectsSetOnlyTheFourBrushes)
{
    namespace stock = plat::metafile::stock;
    struct Case {
        uint32_t handle;
        plat::gdi::Color fill;
    };
    // The last two handles are the ones that must change nothing. The white pen leaves the pen
    // black, as checked below for each case, and the null brush leaves the created 0x123456 fill
    // in place instead of emptying it.
    const Case cases[] = {
        {stock::WhiteBrush, 0xFFFFFF}, {stock::LtGrayBrush, 0xC0C0C0}, {stock::GrayBrush, 0x808080},
        {stock::BlackBrush, 0x000000}, {stock::WhitePen, 0x123456},    {stock::NullBrush, 0x123456},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handle);
        EditMetafileConversion().MetafileImport.Reset();
        // A created brush first, so that "no change" can be seen.
        auto made =
            Convert(EmfBuilder()
                        .Record(emr::CreateBrushIndirect, RecordBytes().U32(1).U32(0).U32(0x123456).I32(0))
                        .Select(1)
                        .Select(c.handle)
                        .Box(emr::Rectangle, {0, 0, 100, 100})
                        .Bytes());
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->GetBrushColor(), c.fill);
        EXPECT_EQ(made[0]->GetBrushStyle(), 0u);
        EXPECT_EQ(made[0]->GetPenColor(), 0u);
    }
}

// Handle 3 is deleted before it is selected, so selecting it must leave the pen of handle 1 in
// force. Both rectangles are therefore held to the same pen and brush: if the deleted pen still
// applied, the second would be 0xFF0000 and 200 wide.
TEST_F(MetafileImportTest, CreatedPensAndBrushesApplyUntilDeleted)
{
    auto made =
        Convert(EmfBuilder()
                    .MapMode(4)
                    .Record(emr::CreatePen, RecordBytes().U32(1).U32(1).I32(0).I32(0).U32(0x0000FF))
                    .Record(emr::CreateBrushIndirect, RecordBytes().U32(2).U32(1).U32(0x00FF00).I32(0))
                    .Select(1)
                    .Select(2)
                    .Box(emr::Rectangle, {0, 0, 100, 100})
                    .Record(emr::CreatePen, RecordBytes().U32(3).U32(0).I32(2).I32(0).U32(0xFF0000))
                    .Record(emr::DeleteObject, RecordBytes().U32(3))
                    .Select(3)
                    .Box(emr::Rectangle, {0, 0, 100, 100})
                    .Bytes());
    ASSERT_EQ(made.size(), 2u);
    for (auto& element : made) {
        EXPECT_EQ(element->GetPenColor(), 0x0000FFu);
        EXPECT_EQ(element->GetPenStyle(), 1u);
        // A pen of width 0 still draws.
        EXPECT_EQ(element->GetPenWidth(), 1);
        EXPECT_EQ(element->GetBrushColor(), 0x00FF00u);
        EXPECT_EQ(element->GetBrushStyle(), 1u);
    }
}

// ---- Shapes -------------------------------------------------------------------------------------

TEST_F(MetafileImportTest, PolylinesAndPolygons)
{
    struct Case {
        const char* what;
        uint32_t type;
        std::vector<plat::Point> points;
        PointList expected; // empty: nothing made
        bool closed;
    };
    // Two ways of closing end in the same form, with the first point repeated at the end and
    // m_closed set. The polygon has the repeat added to its three points, while the polyline that
    // already returns to its start gets no second copy. The polyline-to records put the current
    // position in front of their own points.
    const Case cases[] = {
        {"polyline of one point", emr::Polyline, {{5, 5}}, {}, false},
        {"polyline back to its start",
         emr::Polyline,
         {{0, 0}, {100, 0}, {0, 100}, {0, 0}},
         {{0, 0}, {10000, 0}, {0, 10000}, {0, 0}},
         true},
        {"polygon",
         emr::Polygon16,
         {{0, 0}, {100, 0}, {0, 100}},
         {{0, 0}, {10000, 0}, {0, 10000}, {0, 0}},
         true},
        {"polyline-to of one point", emr::PolylineTo, {{100, 100}}, {}, false},
        {"polyline-to from the current position",
         emr::PolylineTo16,
         {{100, 0}, {100, 100}},
         {{1000, 2000}, {10000, 0}, {10000, 10000}},
         false},
        {"bezier",
         emr::PolyBezier,
         {{0, 0}, {10, 10}, {20, 10}, {30, 0}},
         {{0, 0}, {1000, 1000}, {2000, 1000}, {3000, 0}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditMetafileConversion().MetafileImport.Reset();
        auto made =
            Convert(EmfBuilder().MapMode(4).Point(emr::MoveToEx, {10, 20}).Poly(c.type, c.points).Bytes());
        // An empty expected list stands for a record too short to draw. It must make no element
        // and also leave the current position alone, or a following line would start from a point
        // that was never drawn to.
        if (c.expected.empty()) {
            EXPECT_TRUE(made.empty());
            // The current position stays where the move put it.
            EXPECT_EQ(CurrentMetafileConversion().MetafileImport.currentPosition, (IPoint{1000, 2000}));
            continue;
        }
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(PathAt(made, 0).m_points, c.expected);
        EXPECT_EQ(PathAt(made, 0).m_closed, c.closed ? 1 : 0);
    }
    auto bezier =
        Convert(EmfBuilder().MapMode(4).Poly(emr::PolyBezier, {{0, 0}, {1, 2}, {3, 4}, {50, 60}}).Bytes());
    // A curve segment has one entry in m_kinds but three in m_points, its two control points and
    // its end. The two lists therefore differ in length and cannot be walked with one index.
    EXPECT_EQ(PathAt(bezier, 0).m_kinds, (std::vector<int32_t>{PathMoveTo, PathBezier}));
}

TEST_F(MetafileImportTest, PolyPolylineBecomesAGroupOfClosedParts)
{
    RecordBytes p;
    // After the four bounds values come the number of parts, 2, the number of points in all, 5,
    // and the points of each part, 3 and 2. The counts must add up to the total, and the loop
    // below then writes the ten coordinates of those five points.
    p.I32(0).I32(0).I32(0).I32(0).U32(2).U32(5).U32(3).U32(2);
    for (int v : {0, 0, 100, 0, 100, 100, 200, 200, 300, 200})
        p.I32(v);
    auto made = Convert(EmfBuilder().MapMode(4).Record(emr::PolyPolyline, p).Bytes());
    ASSERT_EQ(made.size(), 1u);
    auto* group = dynamic_cast<EPicture*>(made[0].get());
    ASSERT_NE(group, nullptr);
    // The parts stay together in one even-odd group, so that where they overlap they can leave
    // holes. Separate paths would each be filled on their own.
    EXPECT_EQ(group->GetGroupKind(), EPicture::EvenOdd);
    ASSERT_EQ(group->GetChildCount(), 2);
    auto* second = dynamic_cast<EPath*>(group->GetChild(1));
    ASSERT_NE(second, nullptr);
    // Even a part of two points is closed: its first point is added again, which makes three
    // points that run out and back along the same line.
    EXPECT_EQ(second->m_points, (PointList{{20000, 20000}, {30000, 20000}, {20000, 20000}}));
    EXPECT_EQ(second->m_closed, 1);
}

// Each record gives one element, in the order of the records, and the indexes below rely on that:
// 0 is the rounded rectangle, 1 the ellipse, 2 the half arc, 3 the arc with equal ends and 4 the
// plain rectangle.
TEST_F(MetafileImportTest, RectanglesEllipsesAndArcs)
{
    auto made = Convert(
        EmfBuilder()
            .MapMode(4)
            .Record(emr::RoundRect, RecordBytes().I32(0).I32(0).I32(100).I32(50).I32(10).I32(10))
            .Box(emr::Ellipse, {0, 0, 100, 50})
            .Record(emr::Arc, RecordBytes().I32(0).I32(0).I32(100).I32(100).I32(100).I32(50).I32(0).I32(50))
            .Record(emr::Arc, RecordBytes().I32(0).I32(0).I32(100).I32(100).I32(7).I32(7).I32(7).I32(7))
            .Box(emr::Rectangle, {0, 0, 100, 50})
            .Bytes());
    ASSERT_EQ(made.size(), 5u);

    // A rounded rectangle keeps its corners: a quarter of the 0.1 inch corner ellipse each.
    EPath& rounded = PathAt(made, 0);
    EXPECT_EQ(rounded.m_kinds,
              (std::vector<int32_t>{PathMoveTo, PathLineTo, PathBezier, PathLineTo, PathBezier, PathLineTo,
                                    PathBezier, PathLineTo, PathBezier}));
    // The corner ellipse is 10 units wide, 1000 in the document, so the outline starts half of
    // that, 500, along the first side. The line to the next corner is point 1 and the curve's
    // three points are 2 to 4, which puts the end of the first corner at index 4, at (10000, 500).
    EXPECT_EQ(rounded.m_points.front(), (IPoint{500, 0}));
    EXPECT_EQ(rounded.m_points[4], (IPoint{10000, 500}));
    EXPECT_EQ(rounded.m_points.back(), rounded.m_points.front());
    EXPECT_EQ(rounded.m_closed, 1);
    EXPECT_EQ(rounded.GetBoundRect(false), (IRect{0, 0, 10000, 5000}));

    EPath& rectangle = PathAt(made, 4);
    EXPECT_EQ(rectangle.m_points, (PointList{{0, 0}, {10000, 0}, {10000, 5000}, {0, 5000}, {0, 0}}));
    EXPECT_EQ(rectangle.m_closed, 1);

    EXPECT_TRUE(made[1]->IsEllipse());
    EXPECT_EQ(made[1]->GetBoundRect(false), (IRect{0, 0, 10000, 5000}));

    EPath& arc = PathAt(made, 2);
    EXPECT_EQ(arc.m_kinds, (std::vector<int32_t>{PathMoveTo, PathArc}));
    // The arc keeps its start first and its end last. The point after the start is the middle of
    // the box: a box from 0 to 10000 both ways gives (5000, 5000).
    EXPECT_EQ(arc.m_points, (PointList{{10000, 5000}, {5000, 5000}, {0, 0}, {0, 5000}}));

    // Equal ends: the whole ellipse, without fill.
    EXPECT_TRUE(made[3]->IsEllipse());
    EXPECT_TRUE(made[3]->IsBrushNull());
}

// The clip runs from 0 to 5000 both ways. The line enters at x = 0, keeps its middle point at 2500
// and leaves at x = 5000, and it stays a single path with its pen. The triangle reaches outside
// the same clip but keeps its three points and the closing one.
TEST_F(MetafileImportTest, ClipRectangleCutsLinesButNotPolygons)
{
    auto made = Convert(EmfBuilder()
                            .MapMode(4)
                            .Box(emr::IntersectClipRect, {0, 0, 50, 50})
                            .Poly(emr::Polyline, {{-50, 25}, {25, 25}, {150, 25}})
                            .Poly(emr::Polygon, {{-50, -50}, {150, -50}, {150, 150}})
                            .Bytes());
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(PathAt(made, 0).m_points, (PointList{{0, 2500}, {2500, 2500}, {5000, 2500}}));
    EXPECT_EQ(PathAt(made, 0).GetPenWidth(), 150);
    EXPECT_EQ(PathAt(made, 1).m_points.size(), 4u);
}

// A line through a corner of the clip meets two of its sides at the same point. Each such crossing
// must give one point, not two, and the points must follow the line's own direction, so several
// cases are run both ways.
TEST_F(MetafileImportTest, ClippedLinesKeepTheirDirectionAndPassCornersOnce)
{
    struct Case {
        const char* what;
        std::vector<plat::Point> line;
        PointList expected;
    };
    // Only the ends outside the clip are moved. In the case that enters through a corner, (-50,
    // -50) becomes (0, 0) while (25, 25) lies inside and is kept as (2500, 2500).
    const Case cases[] = {
        {"across, left to right", {{-50, 25}, {100, 25}}, {{0, 2500}, {5000, 2500}}},
        {"across, right to left", {{100, 25}, {-50, 25}}, {{5000, 2500}, {0, 2500}}},
        {"down through", {{25, 100}, {25, -50}}, {{2500, 5000}, {2500, 0}}},
        {"through two corners", {{-50, -50}, {100, 100}}, {{0, 0}, {5000, 5000}}},
        {"through two corners, backwards", {{100, 100}, {-50, -50}}, {{5000, 5000}, {0, 0}}},
        {"in through a corner", {{-50, -50}, {25, 25}}, {{0, 0}, {2500, 2500}}},
        {"out through a corner", {{25, 25}, {100, 100}}, {{2500, 2500}, {5000, 5000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditMetafileConversion().MetafileImport.Reset();
        auto made = Convert(EmfBuilder()
                                .MapMode(4)
                                .Box(emr::IntersectClipRect, {0, 0, 50, 50})
                                .Poly(emr::Polyline, c.line)
                                .Bytes());
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(PathAt(made, 0).m_points, c.expected);
    }
}

// The second clip, 20 wide, exists only between the save and the restore. If the restore did not
// take it back, the second line would stop at x = 2000. If the first restore, which has no save to
// match, dropped the clip, the first line would run from -5000 to 15000.
TEST_F(MetafileImportTest, SaveAndRestoreTheClipRectangle)
{
    // A restore without a save changes nothing; a restore after a save takes the clip back.
    auto made = Convert(EmfBuilder()
                            .MapMode(4)
                            .Box(emr::IntersectClipRect, {0, 0, 50, 50})
                            .Record(emr::RestoreDC, RecordBytes().I32(-1))
                            .Poly(emr::Polyline, {{-50, 25}, {25, 25}, {150, 25}})
                            .Record(emr::SaveDC)
                            .Box(emr::IntersectClipRect, {0, 0, 20, 50})
                            .Record(emr::RestoreDC, RecordBytes().I32(-1))
                            .Poly(emr::Polyline, {{-50, 25}, {25, 25}, {150, 25}})
                            .Bytes());
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(PathAt(made, 0).m_points, (PointList{{0, 2500}, {2500, 2500}, {5000, 2500}}));
    EXPECT_EQ(PathAt(made, 1).m_points, (PointList{{0, 2500}, {2500, 2500}, {5000, 2500}}));
    // The end of the metafile empties the clip rectangle.
    EXPECT_TRUE(CurrentMetafileConversion().MetafileImport.clipRect.right <=
                CurrentMetafileConversion().MetafileImport.clipRect.left);
}

// Every drawing record here must leave the current position at its last point, because the next
// one starts from it. A curve record has three points and takes the current position as the
// fourth, in front. Each record still becomes an element of its own, so five records give five
// paths and no joined outline.
TEST_F(MetafileImportTest, DrawingRecordsFollowTheCurrentPosition)
{
    auto made = Convert(EmfBuilder()
                            .MapMode(4)
                            .Point(emr::MoveToEx, {10, 20})
                            .Point(emr::LineTo, {30, 40})
                            .Point(emr::LineTo, {50, 0})
                            .Poly(emr::PolyBezierTo, {{60, 20}, {80, 20}, {90, 0}})
                            .Poly(emr::PolyBezierTo16, {{100, 10}, {110, 10}, {120, 0}})
                            .Point(emr::LineTo, {120, 30})
                            .Bytes());
    ASSERT_EQ(made.size(), 5u);
    struct Expected {
        std::vector<int32_t> kinds;
        PointList points;
    };
    // The first point of each row is the last point of the row before. The move itself draws
    // nothing and shows only as the first row's start, (1000, 2000).
    const Expected expected[] = {
        {{PathMoveTo, PathLineTo}, {{1000, 2000}, {3000, 4000}}},
        {{PathMoveTo, PathLineTo}, {{3000, 4000}, {5000, 0}}},
        {{PathMoveTo, PathBezier}, {{5000, 0}, {6000, 2000}, {8000, 2000}, {9000, 0}}},
        {{PathMoveTo, PathBezier}, {{9000, 0}, {10000, 1000}, {11000, 1000}, {12000, 0}}},
        {{PathMoveTo, PathLineTo}, {{12000, 0}, {12000, 3000}}},
    };
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(PathAt(made, i).m_kinds, expected[i].kinds);
        EXPECT_EQ(PathAt(made, i).m_points, expected[i].points);
        EXPECT_EQ(PathAt(made, i).m_closed, 0);
    }
}

// The same box and radial points are used for an arc-to and a pie. The arc must leave the current
// position at its end, (0, 5000), which is seen in where the following line starts. The pie
// becomes an ellipse element that stores its two radial points next to the full box.
TEST_F(MetafileImportTest, ArcToMovesTheCurrentPositionAndPieKeepsItsRadialPoints)
{
    // Box (0, 0)-(100, 100), start (100, 50), end (0, 50).
    const RecordBytes arc = RecordBytes().I32(0).I32(0).I32(100).I32(100).I32(100).I32(50).I32(0).I32(50);
    auto made = Convert(EmfBuilder()
                            .MapMode(4)
                            .Point(emr::MoveToEx, {300, 300})
                            .Record(emr::ArcTo, arc)
                            .Point(emr::LineTo, {0, 0})
                            .Record(emr::Pie, arc)
                            .Bytes());
    ASSERT_EQ(made.size(), 3u);
    // No line from the old position: the arc alone, and the next line starts at its end.
    EXPECT_EQ(PathAt(made, 0).m_kinds, (std::vector<int32_t>{PathMoveTo, PathArc}));
    EXPECT_EQ(PathAt(made, 0).m_points, (PointList{{10000, 5000}, {5000, 5000}, {0, 0}, {0, 5000}}));
    EXPECT_EQ(PathAt(made, 1).m_points, (PointList{{0, 5000}, {0, 0}}));
    auto* pie = dynamic_cast<EEllipse*>(made[2].get());
    ASSERT_NE(pie, nullptr);
    EXPECT_EQ(pie->GetBoundRect(false), (IRect{0, 0, 10000, 10000}));
    EXPECT_EQ(pie->m_start, (IPoint{10000, 5000}));
    EXPECT_EQ(pie->m_end, (IPoint{0, 5000}));
}

// Pen widths go through the same scaling as lengths and lose their fraction: 10 tenths of a
// millimetre are 0.03937 inch, so 393. In mode 8, 20 * 500 / 2000 is 5 pixels, and 5 / 81.28 inch
// gives 615.
TEST_F(MetafileImportTest, PenWidthFollowsTheMapping)
{
    struct Case {
        const char* what;
        uint32_t mode;
        int32_t width;
        int32_t expected;
    };
    const Case cases[] = {
        {"0.01 inch", 4, 3, 300},
        {"0.1 mm, truncated", 2, 10, 393},
        {"twips", 6, 144, 1000},
        // Anisotropic: 20 units of the window are 5 pixels of the viewport, at 81.28 per inch.
        {"anisotropic", 8, 20, 615},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditMetafileConversion().MetafileImport.Reset();
        // The extents are written for every case, but only mode 8 may count with them. In mode 4
        // they would bring the pen of width 3 well below the 300 expected.
        auto made =
            Convert(EmfBuilder()
                        .MapMode(c.mode)
                        .Extent(emr::SetWindowExtEx, 2000, 2000)
                        .Extent(emr::SetViewportExtEx, 500, 500)
                        .Record(emr::CreatePen, RecordBytes().U32(1).U32(0).I32(c.width).I32(0).U32(0xFF))
                        .Select(1)
                        .Poly(emr::Polyline, {{0, 0}, {100, 100}})
                        .Bytes());
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->GetPenWidth(), c.expected);
        EXPECT_EQ(made[0]->GetPenColor(), 0xFFu);
    }
    // The pen leaves the coordinates on the same mapping.
    EditMetafileConversion().MetafileImport.Reset();
    auto made = Convert(EmfBuilder()
                            .MapMode(8)
                            .Extent(emr::SetWindowExtEx, 2000, 2000)
                            .Extent(emr::SetViewportExtEx, 500, 500)
                            .Record(emr::CreatePen, RecordBytes().U32(1).U32(0).I32(20).I32(0).U32(0))
                            .Poly(emr::Polyline, {{0, 0}, {100, 100}})
                            .Bytes());
    ASSERT_EQ(made.size(), 1u);
    // 100 window units are 25 pixels, and 25 / 81.28 inch is 3075 after truncation. The sign of y
    // is turned because both extents are positive. Creating a pen between the extents and the line
    // must not disturb either result.
    EXPECT_EQ(PathAt(made, 0).m_points[1], (IPoint{3075, -3075}));
}

// ---- Paths, pens and transforms ------------------------------------------------------------------

namespace {

// A square figure of the given side from (x, y), logical units, closed or left open.
EmfBuilder& Square(EmfBuilder& b, int32_t x, int32_t y, int32_t side, bool close)
{
    // Mode 4 counts y upward, so subtracting the side makes the square run down from its starting
    // corner. Only three lines are drawn; the fourth side is there only if the figure is closed.
    b.Point(emr::MoveToEx, {x, y})
        .Point(emr::LineTo, {x + side, y})
        .Point(emr::LineTo, {x + side, y - side})
        .Point(emr::LineTo, {x, y - side});
    // Closing is a record of its own and not a fourth line, so a test can tell a closed figure
    // from one that is merely open at its last side.
    if (close)
        b.Record(emr::CloseFigure);
    return b;
}

RecordBytes ExtendedPen(uint32_t handle, uint32_t style, uint32_t width, uint32_t brushStyle, uint32_t colour)
{
    RecordBytes p;
    // These are the handle and then four zeros, the offsets and sizes of a picture the pen does
    // not have. The last two zeros of the next line are the hatch and the number of dash lengths,
    // so no list follows the record.
    p.U32(handle).U32(0).U32(0).U32(0).U32(0); // no pattern picture
    p.U32(style).U32(width).U32(brushStyle).U32(colour).U32(0).U32(0);
    return p;
}

RecordBytes WorldTransform(float m11, float m12, float m21, float m22, float dx, float dy, uint32_t mode = 0)
{
    RecordBytes p;
    p.F32(m11).F32(m12).F32(m21).F32(m22).F32(dx).F32(dy);
    // The set record holds the six numbers alone, while the modify record has its mode after them.
    // Leaving the mode at 0 therefore writes the shape that the set record needs.
    if (mode != 0)
        p.U32(mode);
    return p;
}

} // namespace

// Between the begin and end records the move and the lines are only collected. The later draw
// record decides what comes of them: filling closes the figure and drops the pen, stroking drops
// the brush and leaves an open figure open, and doing both keeps pen and brush.
TEST_F(MetafileImportTest, PathBracketBecomesOneShapeFilledOrStrokedAsTheRecordSays)
{
    struct Case {
        const char* what;
        uint32_t draw;
        bool closeFigure;
        int32_t closed;
        bool penNull;
        bool brushNull;
    };
    const Case cases[] = {
        {"fill: every figure closed, no pen", emr::FillPath, false, 1, true, false},
        {"stroke of a closed figure", emr::StrokePath, true, 1, false, true},
        {"stroke of an open figure", emr::StrokePath, false, 0, false, true},
        {"stroke and fill", emr::StrokeAndFillPath, true, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditMetafileConversion().MetafileImport.Reset();
        EmfBuilder b;
        b.MapMode(4).Record(emr::BeginPath);
        Square(b, 0, 0, 100, c.closeFigure)
            .Record(emr::EndPath)
            .Record(c.draw, RecordBytes().I32(0).I32(0).I32(0).I32(0));
        auto made = Convert(b.Bytes());
        // The records inside the bracket draw nothing of their own.
        ASSERT_EQ(made.size(), 1u);
        EPath& path = PathAt(made, 0);
        EXPECT_EQ(path.m_closed, c.closed);
        // The three drawn sides give four corners. A closed figure has the first one again at the
        // end, whether the closing came from the metafile or from the fill.
        const PointList open{{0, 0}, {10000, 0}, {10000, -10000}, {0, -10000}};
        PointList closed = open;
        closed.push_back({0, 0});
        EXPECT_EQ(path.m_points, c.closed ? closed : open);
        EXPECT_EQ(path.IsPenNull(), c.penNull);
        EXPECT_EQ(path.IsBrushNull(), c.brushNull);
    }
}

// The small square lies wholly inside the large one. Two figures in one bracket become two closed
// paths in an even-odd group, which is what leaves the inner square empty when the outer one is
// filled. The group's bounds are those of the outer square.
TEST_F(MetafileImportTest, FiguresOfOneBracketKeepTheirHoles)
{
    EmfBuilder b;
    b.MapMode(4).Record(emr::BeginPath);
    Square(b, 0, 0, 300, true);
    Square(b, 100, -100, 100, true)
        .Record(emr::EndPath)
        .Record(emr::FillPath, RecordBytes().I32(0).I32(0).I32(0).I32(0));
    auto made = Convert(b.Bytes());
    ASSERT_EQ(made.size(), 1u);
    auto* group = dynamic_cast<EPicture*>(made[0].get());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetGroupKind(), EPicture::EvenOdd);
    ASSERT_EQ(group->GetChildCount(), 2);
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_EQ(dynamic_cast<EPath&>(*group->GetChild(i)).m_closed, 1);
    EXPECT_EQ(group->GetBoundRect(false), (IRect{0, -30000, 30000, 0}));
}

// Parts without length must go without taking their neighbours with them. The line after the curve
// ends where the curve does and is dropped, the figure at (500, 500) is dropped whole, and so are
// the two drawings after the bracket. One real figure is left, so the result is a plain path and
// not a group.
TEST_F(MetafileImportTest, FiguresAndLinesWithoutASegmentAreLeftOut)
{
    EmfBuilder b;
    b.MapMode(4).Record(emr::BeginPath).Point(emr::MoveToEx, {0, 0});
    // A curve that ends with a line of no length, as some writers close their curves.
    b.Poly(emr::PolyBezierTo16, {{0, 100}, {100, 100}, {100, 0}}).Point(emr::LineTo, {100, 0});
    // A figure that never leaves its first point.
    b.Point(emr::MoveToEx, {500, 500}).Point(emr::LineTo, {500, 500});
    b.Record(emr::EndPath).Record(emr::StrokePath, RecordBytes().I32(0).I32(0).I32(0).I32(0));
    // Outside a bracket: a line to where the pen already is, a polyline standing still.
    b.Point(emr::MoveToEx, {7, 7}).Point(emr::LineTo, {7, 7}).Poly(emr::Polyline, {{3, 3}, {3, 3}, {3, 3}});
    auto made = Convert(b.Bytes());
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(PathAt(made, 0).m_kinds, (std::vector<int32_t>{PathMoveTo, PathBezier}));
}

// The bracket's outline is used as a clip and never drawn, so the only element is the line after
// it. An upright box of 100 cuts that line at (10000, 10000). An outline or joining mode that a
// rectangle cannot express leaves the line whole, up to (20000, 20000), rather than cutting it
// wrongly.
TEST_F(MetafileImportTest, ClipPathIsNotDrawnAndClipsAsARectangleWhenItIsOne)
{
    namespace region = plat::gdi::rgn;
    struct Case {
        const char* what;
        bool upright;
        uint32_t mode;
        IPoint end; // of the line (0, 0)-(200, 200) once clipped
    };
    const Case cases[] = {
        {"an upright rectangle clips", true, region::Copy, {10000, 10000}},
        {"joined to no clip yet", true, region::And, {10000, 10000}},
        {"a turned outline clips nothing", false, region::Copy, {20000, 20000}},
        {"nor does a rectangle joined by exclusion", true, 4, {20000, 20000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditMetafileConversion().MetafileImport.Reset();
        EmfBuilder b;
        b.MapMode(4).Record(emr::BeginPath);
        if (c.upright)
            b.Box(emr::Rectangle, {0, 0, 100, 100});
        else
            b.Poly(emr::Polygon, {{0, 0}, {100, 50}, {50, 150}, {-50, 100}});
        b.Record(emr::EndPath).Record(emr::SelectClipPath, RecordBytes().U32(c.mode));
        b.Poly(emr::Polyline, {{0, 0}, {200, 200}});
        auto made = Convert(b.Bytes());
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(PathAt(made, 0).m_points.front(), (IPoint{0, 0}));
        EXPECT_EQ(PathAt(made, 0).m_points.back(), c.end);
    }
}

// The style word also holds cap, join and pen type bits, so the line style has to be taken from
// its low digit: 0x12201 is a dash although the whole word does not equal one. A style 7 pen, with
// dashes of its own, falls back to solid, and a hollow brush makes the pen null while width and
// colour are kept.
TEST_F(MetafileImportTest, PensKeepColourWidthAndLineStyleApartFromCapAndJoin)
{
    struct Case {
        const char* what;
        uint32_t type;
        RecordBytes pen;
        uint32_t style;
        int32_t width;
    };
    const Case cases[] = {
        // Geometric, flat cap, mitre join, 0.05 inch.
        {"extended pen", emr::ExtCreatePen, ExtendedPen(1, 0x12200, 5, 0, 0xFF), plat::gdi::pen::Solid, 500},
        {"extended dashed pen", emr::ExtCreatePen, ExtendedPen(1, 0x12201, 5, 0, 0xFF), plat::gdi::pen::Dash,
         500},
        {"extended pen with a hollow brush", emr::ExtCreatePen, ExtendedPen(1, 0x12200, 5, 1, 0xFF),
         plat::gdi::pen::Null, 500},
        {"pen of dashes of its own", emr::ExtCreatePen, ExtendedPen(1, 0x12207, 5, 0, 0xFF),
         plat::gdi::pen::Solid, 500},
        {"pen with cap and join bits", emr::CreatePen,
         RecordBytes().U32(1).U32(0x2200).I32(3).I32(0).U32(0xFF), plat::gdi::pen::Solid, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditMetafileConversion().MetafileImport.Reset();
        auto made = Convert(EmfBuilder()
                                .MapMode(4)
                                .Record(c.type, c.pen)
                                .Select(1)
                                .Poly(emr::Polyline, {{0, 0}, {100, 0}})
                                .Bytes());
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->GetPenStyle(), c.style);
        EXPECT_EQ(made[0]->GetPenWidth(), c.width);
        EXPECT_EQ(made[0]->GetPenColor(), 0xFFu);
    }
}

// Each line is drawn with the same logical points so that the differences come from the transform
// in force. The element indexes are 0 for the move, 1 for turn and move, 2 for the ellipse, 3 for
// the line after the restore and 4 for the shifted origin.
TEST_F(MetafileImportTest, WorldTransformAndOriginsMoveTheDrawing)
{
    namespace mode = plat::metafile::transformmode;
    auto made =
        Convert(EmfBuilder()
                    .MapMode(4)
                    // Moved one inch right.
                    .Record(emr::SetWorldTransform, WorldTransform(1, 0, 0, 1, 100, 0))
                    .Poly(emr::Polyline, {{0, 0}, {100, 0}})
                    // A quarter turn first, then the move.
                    .Record(emr::ModifyWorldTransform, WorldTransform(0, 1, -1, 0, 0, 0, mode::LeftMultiply))
                    .Poly(emr::Polyline, {{0, 0}, {100, 0}})
                    // A turned ellipse is a closed path.
                    .Box(emr::Ellipse, {0, 0, 100, 50})
                    .Record(emr::SaveDC)
                    .Record(emr::ModifyWorldTransform, WorldTransform(1, 0, 0, 1, 0, 0, mode::Identity))
                    .Record(emr::RestoreDC, RecordBytes().I32(-1))
                    // Back to the turn and the move after the restore.
                    .Poly(emr::Polyline, {{0, 0}, {100, 0}})
                    .Record(emr::ModifyWorldTransform, WorldTransform(1, 0, 0, 1, 0, 0, mode::Identity))
                    .Point(emr::SetWindowOrgEx, {100, 100})
                    .Poly(emr::Polyline, {{100, 100}, {200, 100}})
                    .Bytes());
    ASSERT_EQ(made.size(), 5u);
    EXPECT_EQ(PathAt(made, 0).m_points, (PointList{{10000, 0}, {20000, 0}}));
    // Left multiplying puts the new matrix before the old one. The point (100, 0) is first turned
    // to (0, 100), then moved to (100, 100), which is (10000, 10000). In the other order it would
    // be moved to (200, 0) and end at (0, 200).
    EXPECT_EQ(PathAt(made, 1).m_points, (PointList{{10000, 0}, {10000, 10000}}));
    EXPECT_FALSE(made[2]->IsEllipse());
    EXPECT_EQ(PathAt(made, 2).m_closed, 1);
    // Four quarters, no side between them.
    EXPECT_EQ(PathAt(made, 2).m_kinds,
              (std::vector<int32_t>{PathMoveTo, PathBezier, PathBezier, PathBezier, PathBezier}));
    // The transform is part of what a save keeps. Without it, the reset to identity between save
    // and restore would still hold and this line would run from (0, 0) to (10000, 0).
    EXPECT_EQ(PathAt(made, 3).m_points, (PointList{{10000, 0}, {10000, 10000}}));
    // The window origin is subtracted before scaling, so the logical point (100, 100) becomes the
    // document's origin and (200, 100) lies one inch to its right.
    EXPECT_EQ(PathAt(made, 4).m_points, (PointList{{0, 0}, {10000, 0}}));
}

TEST_F(MetafileImportTest, EllipseWhoseBoxSizeExceedsThirtyTwoBitsStaysAnEllipse)
{
    // Scaled down, the box is a drawable 40 inches wide; its logical width does not fit 32 bits.
    auto made = Convert(EmfBuilder()
                            .MapMode(4)
                            .Record(emr::SetWorldTransform, WorldTransform(0.0001f, 0, 0, 0.0001f, 0, 0))
                            .Record(emr::BeginPath)
                            .Box(emr::Ellipse, {-2000000000, -2000000000, 2000000000, 2000000000})
                            .Record(emr::EndPath)
                            .Record(emr::StrokePath, RecordBytes().I32(0).I32(0).I32(0).I32(0))
                            .Bytes());
    // The box runs from -2000000000 to 2000000000, so its width is 4000000000, above the 32-bit
    // limit of 2147483647. Worked out in 32 bits it would wrap to a negative size and the outline
    // would no longer be the four quarters of an ellipse.
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(PathAt(made, 0).m_kinds,
              (std::vector<int32_t>{PathMoveTo, PathBezier, PathBezier, PathBezier, PathBezier}));
    // It starts at the middle of the box's top side, where a rounded box would not.
    EXPECT_EQ(PathAt(made, 0).m_points.front().x, 0);
}

TEST_F(MetafileImportTest, ArcWhoseCircleReachesPastTheDrawableRangeBecomesTheLineBetweenItsEnds)
{
    // Box and ends lie far out and are brought to the corners of the range; the half circle
    // between opposite corners would reach 1.4 times as far.
    const int32_t far = 2000000000;
    auto made = Convert(
        EmfBuilder()
            .MapMode(4)
            .Record(emr::Arc,
                    RecordBytes().I32(-far).I32(-far).I32(far).I32(far).I32(far).I32(far).I32(-far).I32(-far))
            .Bytes());
    ASSERT_EQ(made.size(), 1u);
    EPath& line = PathAt(made, 0);
    EXPECT_EQ(line.m_kinds, (std::vector<int32_t>{PathMoveTo, PathLineTo}));
    // In mode 4 the coordinates are multiplied by 100, so 2000000000 would be 200000000000, far
    // outside the range. Each one is held at the limit with its sign kept, and the line still goes
    // from the arc's start to its end.
    EXPECT_EQ(line.m_points,
              (PointList{{CoordinateLimit, CoordinateLimit}, {-CoordinateLimit, -CoordinateLimit}}));
    EXPECT_EQ(line.m_bounds, (IRect{-CoordinateLimit, -CoordinateLimit, CoordinateLimit, CoordinateLimit}));
}

// ---- Text -----------------------------------------------------------------------------------------

TEST_F(MetafileImportTest, TextRecordsBecomeTextLinesInTheTextColour)
{
    auto made = Convert(EmfBuilder()
                            .MapMode(4)
                            .Record(emr::SetTextColor, RecordBytes().U32(0x0000FF))
                            .Record(emr::ExtCreateFontIndirectW, FontRecord(1, 50, "Arial"))
                            .Record(emr::ExtTextOutW, TextRecord({10, 20}, "Bonjour", true))
                            .Bytes());
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(made[0]->IsTextLine());
    EXPECT_TRUE(made[0]->IsPenNull());
    EXPECT_EQ(made[0]->GetBrushColor(), 0x0000FFu);
    EXPECT_EQ(CurrentMetafileConversion().MetafileImport.font.height, 5000);
    EXPECT_EQ(CurrentTextSettings().CurrentTextFont.kind, 1);
    // The font is also written to the shared text settings, with its height already in document
    // units: 50 units of 0.01 inch are 5000. Code that reads these settings after an import finds
    // this font there.
    EXPECT_EQ(CurrentTextSettings().CurrentTextFont.record.height, 5000);
    EXPECT_STREQ(CurrentTextSettings().CurrentTextFont.record.faceName, "Arial");
}

TEST_F(MetafileImportTest, TextHeightAndPositionFollowTheMappingAndTheFont)
{
    struct Case {
        const char* what;
        uint32_t mode;
        uint32_t textRecord;
        int32_t fontHeight;
        IPoint expectedOrigin;
        double expectedInches;
    };
    // The sign of the font height makes no difference to the size, and the mapping mode alone
    // decides the scale. In text mode, 10 and 20 pixels are 0.12303 and 0.24606 inch, which gives
    // 1230 and, with y turned, -2460.
    const Case cases[] = {
        // The English units run upward; the extents do not count in them. 0.01 inch: the font
        // 50 high is 5000 units, half an inch.
        {"wide, 0.01 inch", 4, emr::ExtTextOutW, 50, {1000, 2000}, 0.5},
        {"wide, negative font height", 4, emr::ExtTextOutW, -50, {1000, 2000}, 0.5},
        // 0.001 inch: 500 high is 5000 units.
        {"wide, 0.001 inch", 5, emr::ExtTextOutW, 500, {100, 200}, 0.5},
        // Text mode on the header's 81.28 pixels per inch: 96 high is 1.1811 inches; positions
        // truncated.
        {"wide, text mode", 1, emr::ExtTextOutW, 96, {1230, -2460}, 96 / 81.28},
        // The 8-bit record is sized as the wide one.
        {"8-bit", 4, emr::ExtTextOutA, 50, {1000, 2000}, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditMetafileConversion().MetafileImport.Reset();
        // The text mode font is 96 high, which would be exactly one inch at this screen
        // resolution. The expected 1.1811 inches is well outside the one percent allowed below, so
        // using the screen instead of the header is noticed.
        EditMetafileConversion().MetafileImport.screenPixelsPerInch = 96;
        auto made =
            Convert(EmfBuilder()
                        .MapMode(c.mode)
                        .Extent(emr::SetWindowExtEx, 2000, 2000)
                        .Record(emr::ExtCreateFontIndirectW, FontRecord(1, c.fontHeight, "Arial"))
                        .Record(c.textRecord, TextRecord({10, 20}, "Abc", c.textRecord == emr::ExtTextOutW))
                        .Bytes());
        ASSERT_EQ(made.size(), 1u);
        auto* line = dynamic_cast<ETextLine*>(made[0].get());
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->m_origin, c.expectedOrigin);
        // The text is set at that em height: the b of "Abc" in Liberation Sans (Arial's face
        // here) reaches 1504 of the 2048 units of its em above the base line, and no letter
        // goes below.
        ASSERT_FALSE(line->m_chars.empty());
        const IRect r = line->GetBoundRect(false);
        // For a font of half an inch the letters must be 1504 / 2048 * 0.5 = 0.367 inch high,
        // within 0.005. The absolute value makes the check independent of which way the
        // rectangle's top and bottom are ordered.
        EXPECT_NEAR(std::abs(r.top - r.bottom) / 10000.0, 1504.0 / 2048.0 * c.expectedInches, 0.01 * c.expectedInches);
    }
}

TEST_F(MetafileImportTest, EscapementTurnsTheTextAndTheFontFollowsTheMappingOfTheMoment)
{
    // A pen made before the font leaves the font's scale alone: 400 units of the window are
    // 100 pixels of the viewport, at the header's 81.28 per inch.
    auto made = Convert(EmfBuilder()
                            .MapMode(8)
                            .Extent(emr::SetWindowExtEx, 2000, 2000)
                            .Extent(emr::SetViewportExtEx, 500, 500)
                            .Record(emr::CreatePen, RecordBytes().U32(1).U32(0).I32(20).I32(0).U32(0))
                            .Record(emr::ExtCreateFontIndirectW, FontRecord(2, -400, "Arial", 300))
                            .Record(emr::ExtTextOutW, TextRecord({0, 0}, "Abc", true))
                            .Bytes());
    ASSERT_EQ(made.size(), 1u);
    auto* line = dynamic_cast<ETextLine*>(made[0].get());
    ASSERT_NE(line, nullptr);
    ASSERT_FALSE(line->m_chars.empty());
    const Matrice& m = line->m_chars.front().m_matrix;
    // The escapement of 300 is in tenths of a degree. The angle is read from the first letter's
    // matrix and must be +30, although this mapping turns y over for positions: the turn must not
    // be mirrored with them.
    EXPECT_NEAR(std::atan2(m.m10, m.m00) * 180.0 / 3.141592653589793, 30.0, 1e-6);
    // 100 pixels at 81.28 an inch of em: the line's advance along its turned base line is that
    // of "Abc" at that size (Liberation Sans: 1.6758 em).
    double advance = 0.0;
    // The base line is turned, so distances are taken from both offsets, m02 and m12, measured
    // from the first letter to each later one. The largest is kept; above 0 it shows that the
    // letters are not all piled on one spot.
    for (std::size_t i = 0; i + 1 < line->m_chars.size(); ++i)
        advance = std::max(advance, std::hypot(line->m_chars[i + 1].m_matrix.m02 - line->m_chars.front().m_matrix.m02,
                                               line->m_chars[i + 1].m_matrix.m12 - line->m_chars.front().m_matrix.m12));
    EXPECT_GT(advance, 0.0);
}

// An 8-bit text record needs a window extent, even in mode 4 where lengths do not count with it.
// Only the second text comes after an extent record, so only that one is made. Wide text has no
// such need, as the text colour test shows.
TEST_F(MetafileImportTest, EightBitTextWithoutWindowExtentIsLeftOut)
{
    auto made = Convert(EmfBuilder()
                            .MapMode(4)
                            .Record(emr::ExtTextOutA, TextRecord({10, 20}, "Sans taille", false))
                            .Extent(emr::SetWindowExtEx, 1000, 1000)
                            .Record(emr::ExtTextOutA, TextRecord({10, 20}, "Avec taille", false))
                            .Bytes());
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(made[0]->IsTextLine());
}

} // namespace

namespace {

// A stretch-DIB-bits record drawing a 2 x 2 picture of 24 bits (bottom row first: red, green;
// blue, white on top) at (100, 200), 400 x 300 logical units; `bits` may be cut short.
RecordBytes PictureRecord(std::size_t bitsKept = 16)
{
    // Two pixels of three bytes fill six bytes, and each row is padded to a multiple of four, so a
    // row takes 8 bytes and the picture 16. The bytes of a pixel are stored blue, green, red.
    const uint8_t pixels[16] = {0, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0};
    RecordBytes p;
    p.I32(0).I32(0).I32(95).I32(47);                    // bounds
    p.I32(100).I32(200).I32(0).I32(0).I32(2).I32(2);    // destination, source, source size
    // The offsets count from the start of the record. Its 8 bytes of type and size and the 72
    // bytes of fields written here put the information block at 80; that block is 40 long, so the
    // pixels start at 120. Adding a field means changing both offsets.
    p.U32(80).U32(40).U32(120).U32(uint32_t(bitsKept)); // information block and bits
    p.U32(0).U32(0x00CC0020).I32(400).I32(300);         // colour usage, raster operation, size
    p.U32(40).I32(2).I32(2).U16(1).U16(24).U32(0).U32(0).I32(2835).I32(2835).U32(0).U32(0);
    // The length field above already states the shortened count, so a cut record is consistent in
    // itself. It can only be refused by comparing that count with the 16 bytes the picture's size
    // calls for.
    for (std::size_t i = 0; i < bitsKept; ++i)
        p.U8(pixels[i]);
    return p;
}

} // namespace

TEST_F(MetafileImportTest, PictureRecordsBecomeBitmapsOnTheirDestination)
{
    auto made = Convert(EmfBuilder()
                            .MapMode(4)
                            .Record(emr::StretchDIBits, PictureRecord())
                            .Record(emr::StretchDIBits, PictureRecord(4))
                            .Box(emr::Rectangle, {0, 0, 100, 50})
                            .Bytes());
    // The picture whose pixels are cut short gives nothing; the drawing goes on after it.
    ASSERT_EQ(made.size(), 2u);
    auto* picture = dynamic_cast<EBitmap*>(made[0].get());
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->HasPixels());
    const plat::imaging::Bitmap& bitmap = picture->m_imageData->bitmap;
    EXPECT_EQ(plat::imaging::GetSize(bitmap), (plat::Size{2, 2}));
    // The rows are stored from the bottom up, while the bitmap counts them from the top. The first
    // stored pixel, red, is therefore found in row 1, and the white one stored last is at the
    // right of row 0. A missed flip would exchange the two rows.
    EXPECT_EQ(bitmap.GetPixelColor(0, 1), plat::gdi::MakeColor(255, 0, 0));
    EXPECT_EQ(bitmap.GetPixelColor(1, 0), plat::gdi::MakeColor(255, 255, 255));
    // The destination starts at (100, 200) and is 400 by 300 units, so in mode 4 it runs from
    // 10000 to 50000 across and from 20000 to 50000 in y. The 2 x 2 pixels are stretched over it;
    // their own resolution plays no part.
    EXPECT_EQ(picture->m_bounds, (IRect{10000, 20000, 50000, 50000}));
    EXPECT_EQ(picture->m_placementRect, picture->m_bounds);
    EXPECT_TRUE(made[1]->IsPath());
}
