// Metafile records turned into elements.

#include "MetafileImportTest.h"

#include "elements/EEllipse.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"

namespace {

using namespace metafile_test;

// ---- Coordinates ----------------------------------------------------------------------------

TEST_F(MetafileImportTest, PolylineInHundredthsOfAnInchBecomesAnOpenPath)
{
    for (uint32_t type : {emr::Polyline, emr::Polyline16}) {
        SCOPED_TRACE(type);
        MetafileImport.Reset();
        auto made = Convert(EmfBuilder().MapMode(4).Poly(type, {{0, 0}, {100, 50}}).Bytes());
        ASSERT_EQ(made.size(), 1u);
        EPath& path = PathAt(made, 0);
        EXPECT_EQ(path.m_kinds, (std::vector<int32_t>{PathMoveTo, PathLineTo}));
        EXPECT_EQ(path.m_points, (PointList{{0, 0}, {10000, 5000}}));
        EXPECT_EQ(path.m_closed, 0);
        EXPECT_EQ(path.GetPenWidth(), 150);
        EXPECT_EQ(path.GetPenColor(), 0u);
    }
}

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
        MetafileImport.Reset();
        MetafileImport.screenPixelsPerInch = 96;
        auto made = Convert(EmfBuilder().MapMode(c.mode).Poly(emr::Polyline, {{0, 0}, {254, 100}}).Bytes());
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(PathAt(made, 0).m_points[1], c.expected);
    }
    // 8128 logical units of the text mode are 100 inches.
    MetafileImport.Reset();
    MetafileImport.screenPixelsPerInch = 96;
    auto made = Convert(EmfBuilder().MapMode(1).Poly(emr::Polyline, {{0, 0}, {8128, 8128}}).Bytes());
    EXPECT_EQ(PathAt(made, 0).m_points[1], (IPoint{1000000, -1000000}));
}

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
        MetafileImport.Reset();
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

TEST_F(MetafileImportTest, MappingCarriesOverToTheNextMetafileButPenAndBrushDoNot)
{
    Convert(EmfBuilder()
                .MapMode(4)
                .Select(plat::metafile::stock::GrayBrush)
                .Record(emr::CreatePen, RecordBytes().U32(1).U32(0).I32(3).I32(0).U32(0xFF))
                .Select(1)
                .Bytes());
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
    const Case cases[] = {
        {stock::WhiteBrush, 0xFFFFFF}, {stock::LtGrayBrush, 0xC0C0C0}, {stock::GrayBrush, 0x808080},
        {stock::BlackBrush, 0x000000}, {stock::WhitePen, 0x123456},    {stock::NullBrush, 0x123456},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handle);
        MetafileImport.Reset();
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
        MetafileImport.Reset();
        auto made =
            Convert(EmfBuilder().MapMode(4).Point(emr::MoveToEx, {10, 20}).Poly(c.type, c.points).Bytes());
        if (c.expected.empty()) {
            EXPECT_TRUE(made.empty());
            // The current position stays where the move put it.
            EXPECT_EQ(MetafileImport.currentPosition, (IPoint{1000, 2000}));
            continue;
        }
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(PathAt(made, 0).m_points, c.expected);
        EXPECT_EQ(PathAt(made, 0).m_closed, c.closed ? 1 : 0);
    }
    auto bezier =
        Convert(EmfBuilder().MapMode(4).Poly(emr::PolyBezier, {{0, 0}, {1, 2}, {3, 4}, {50, 60}}).Bytes());
    EXPECT_EQ(PathAt(bezier, 0).m_kinds, (std::vector<int32_t>{PathMoveTo, PathBezier}));
}

TEST_F(MetafileImportTest, PolyPolylineBecomesAGroupOfClosedParts)
{
    RecordBytes p;
    p.I32(0).I32(0).I32(0).I32(0).U32(2).U32(5).U32(3).U32(2);
    for (int v : {0, 0, 100, 0, 100, 100, 200, 200, 300, 200})
        p.I32(v);
    auto made = Convert(EmfBuilder().MapMode(4).Record(emr::PolyPolyline, p).Bytes());
    ASSERT_EQ(made.size(), 1u);
    auto* group = dynamic_cast<EPicture*>(made[0].get());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetGroupKind(), EPicture::EvenOdd);
    ASSERT_EQ(group->GetChildCount(), 2);
    auto* second = dynamic_cast<EPath*>(group->GetChild(1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_points, (PointList{{20000, 20000}, {30000, 20000}, {20000, 20000}}));
    EXPECT_EQ(second->m_closed, 1);
}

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
    EXPECT_EQ(arc.m_points, (PointList{{10000, 5000}, {5000, 5000}, {0, 0}, {0, 5000}}));

    // Equal ends: the whole ellipse, without fill.
    EXPECT_TRUE(made[3]->IsEllipse());
    EXPECT_TRUE(made[3]->IsBrushNull());
}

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

TEST_F(MetafileImportTest, ClippedLinesKeepTheirDirectionAndPassCornersOnce)
{
    struct Case {
        const char* what;
        std::vector<plat::Point> line;
        PointList expected;
    };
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
        MetafileImport.Reset();
        auto made = Convert(EmfBuilder()
                                .MapMode(4)
                                .Box(emr::IntersectClipRect, {0, 0, 50, 50})
                                .Poly(emr::Polyline, c.line)
                                .Bytes());
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(PathAt(made, 0).m_points, c.expected);
    }
}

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
    EXPECT_TRUE(MetafileImport.clipRect.right <= MetafileImport.clipRect.left);
}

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
        MetafileImport.Reset();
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
    MetafileImport.Reset();
    auto made = Convert(EmfBuilder()
                            .MapMode(8)
                            .Extent(emr::SetWindowExtEx, 2000, 2000)
                            .Extent(emr::SetViewportExtEx, 500, 500)
                            .Record(emr::CreatePen, RecordBytes().U32(1).U32(0).I32(20).I32(0).U32(0))
                            .Poly(emr::Polyline, {{0, 0}, {100, 100}})
                            .Bytes());
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(PathAt(made, 0).m_points[1], (IPoint{3075, -3075}));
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
    EXPECT_EQ(MetafileImport.font.height, 5000);
    EXPECT_EQ(CurrentTextFont.kind, 1);
    EXPECT_EQ(CurrentTextFont.record.height, 5000);
    EXPECT_STREQ(CurrentTextFont.record.faceName, "Arial");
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
        MetafileImport.Reset();
        MetafileImport.screenPixelsPerInch = 96;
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
        // The text is set at that height: its characters are scaled by it.
        ASSERT_FALSE(line->m_chars.empty());
        EXPECT_NEAR(line->m_chars.front().m_matrix.m00, c.expectedInches, 1e-4);
    }
}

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
