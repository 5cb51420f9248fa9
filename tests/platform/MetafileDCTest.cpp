// The metafile-recording device context: what it draws comes back from our own metafile reader
// as the records every player knows, in the reference device's units.

#include "MetafileTestBytes.h"

#include "platform/gdi/Region.h"
#include "platform/metafile/Metafile.h"
#include "platform/metafile/MetafileDC.h"
#include "platform/metafile/WindowsMetafileWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <unistd.h>

using namespace metafiletest;
using plat::Point;
using plat::Rect;
using plat::metafile::Metafile;
using plat::metafile::MetafileDC;
using plat::metafile::Record;
namespace emr = plat::metafile::emr;
namespace gdi = plat::gdi;

namespace {

constexpr uint32_t SetPolyFillMode = 19;
const gdi::PenRecord RedPen{gdi::pen::Solid, 20, 0, gdi::MakeColor(255, 0, 0)};
const gdi::BrushRecord BlueBrush{gdi::brush::Solid, gdi::MakeColor(0, 0, 255), 0};

// A metafile context in thousandths of an inch, y up, as the export draws.
struct Recorded {
    MetafileDC dc{"Fichier CALQUERIX "};
    Recorded() { dc.SetMapMode(gdi::mapmode::HiEnglish); }
};

std::vector<Record> Records(const Metafile& metafile)
{
    return PlayAll(metafile);
}

std::vector<uint32_t> TypesOf(const std::vector<Record>& records)
{
    std::vector<uint32_t> types;
    for (const Record& record : records)
        types.push_back(record.storedType);
    return types;
}

// The record types between the object set-up and the end record: the path bracket.
std::vector<uint32_t> BracketTypes(const std::vector<Record>& records)
{
    std::vector<uint32_t> types;
    bool inside = false;
    for (const Record& record : records) {
        inside = inside || record.type == emr::BeginPath;
        if (inside && record.type != emr::Eof)
            types.push_back(record.storedType);
    }
    return types;
}

TEST(MetafileDC, AFilledOutlineIsOnePathBracketWithItsPenAndBrush)
{
    Recorded recorded;
    recorded.dc.SelectPen(RedPen);
    recorded.dc.SelectBrush(BlueBrush);
    const Point triangle[] = {{0, 0}, {1000, 0}, {1000, 500}};
    recorded.dc.Polygon(triangle);
    const Metafile metafile = Metafile::FromBytes(recorded.dc.Finish({0, -1270, 2540, 0}));

    const auto& header = metafile.GetHeader();
    EXPECT_EQ(header.kind, plat::metafile::Kind::Enhanced);
    EXPECT_EQ(header.frame, (Rect{0, -1270, 2540, 0}));
    // A thousand dots per inch: the pen's half width around the points.
    EXPECT_EQ(header.bounds, (Rect{-10, -510, 1010, 10}));
    EXPECT_EQ(header.devicePixels, (plat::Size{10000, 10000}));
    EXPECT_EQ(header.deviceMillimeters, (plat::Size{254, 254}));
    EXPECT_EQ(header.deviceMicrometers, (plat::Size{254000, 254000}));
    EXPECT_EQ(header.handleCount, 3u);

    const std::vector<Record> records = Records(metafile);
    EXPECT_EQ(header.recordCount, records.size());
    EXPECT_EQ(TypesOf(records),
              (std::vector<uint32_t>{emr::Header, emr::SetMapMode, emr::SetWindowOrgEx, emr::SetViewportOrgEx,
                                     emr::ModifyWorldTransform, emr::ExtCreatePen, emr::SelectObject,
                                     emr::CreateBrushIndirect, emr::SelectObject, SetPolyFillMode,
                                     emr::BeginPath, emr::MoveToEx, emr::PolylineTo, emr::CloseFigure,
                                     emr::EndPath, emr::StrokeAndFillPath, emr::Eof}));
    // The default mapping is set outright, for players that keep one from an earlier metafile.
    EXPECT_EQ(records[1].mapMode, plat::metafile::mapmode::Text);
    EXPECT_EQ(records[4].transformMode, plat::metafile::transformmode::Identity);
    EXPECT_EQ(records[5].handle, 1u);
    EXPECT_EQ(records[5].pen.style, gdi::pen::Geometric | gdi::pen::Solid);
    EXPECT_EQ(records[5].pen.width, 20);
    EXPECT_EQ(records[5].pen.color, RedPen.color);
    EXPECT_EQ(records[7].brush, BlueBrush);
    // Device y runs down: a point above the origin lies at a negative device y.
    EXPECT_EQ(records[11].point, (Point{0, 0}));
    EXPECT_EQ(records[12].points, (std::vector<Point>{{1000, 0}, {1000, -500}}));
}

TEST(MetafileDC, EveryShapeBecomesAPathPaintedAsTheShapeIs)
{
    struct Case {
        const char* name;
        gdi::PenRecord pen;
        gdi::BrushRecord brush;
        std::function<void(gdi::DC&)> draw;
        std::vector<uint32_t> bracket;
    };
    const Point line[] = {{0, 0}, {300, 300}, {600, 0}};
    const Case cases[] = {
        {"ellipse",
         RedPen,
         BlueBrush,
         [](gdi::DC& dc) { dc.Ellipse(0, 400, 800, 0); },
         {emr::BeginPath, emr::MoveToEx, emr::PolyBezierTo, emr::CloseFigure, emr::EndPath,
          emr::StrokeAndFillPath}},
        {"polyline",
         RedPen,
         BlueBrush,
         [&](gdi::DC& dc) { dc.Polyline(line); },
         {emr::BeginPath, emr::MoveToEx, emr::PolylineTo, emr::EndPath, emr::StrokePath}},
        {"polygon without a brush",
         RedPen,
         gdi::stock::NullBrush(),
         [&](gdi::DC& dc) { dc.Polygon(line); },
         {emr::BeginPath, emr::MoveToEx, emr::PolylineTo, emr::CloseFigure, emr::EndPath, emr::StrokePath}},
        {"rectangle without a pen",
         gdi::stock::NullPen(),
         BlueBrush,
         [](gdi::DC& dc) { dc.Rectangle(0, 400, 800, 0); },
         {emr::BeginPath, emr::MoveToEx, emr::PolylineTo, emr::CloseFigure, emr::EndPath, emr::FillPath}},
        {"path bracket of a curve",
         RedPen,
         BlueBrush,
         [&](gdi::DC& dc) {
             const Point curve[] = {{0, 0}, {100, 200}, {300, 200}, {400, 0}};
             dc.BeginPath();
             dc.PolyBezier(curve);
             dc.EndPath();
             dc.StrokePath();
         },
         {emr::BeginPath, emr::MoveToEx, emr::PolyBezierTo, emr::EndPath, emr::StrokePath}},
        {"filled rectangle",
         RedPen,
         BlueBrush,
         [](gdi::DC& dc) {
             dc.FillRect({0, 400, 800, 0}, BlueBrush);
         },
         {emr::BeginPath, emr::MoveToEx, emr::PolylineTo, emr::CloseFigure, emr::EndPath, emr::FillPath}},
        {"nothing for a null pen without a brush",
         gdi::stock::NullPen(),
         gdi::stock::NullBrush(),
         [&](gdi::DC& dc) { dc.Polygon(line); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorded recorded;
        recorded.dc.SelectPen(c.pen);
        recorded.dc.SelectBrush(c.brush);
        c.draw(recorded.dc);
        const Metafile metafile = Metafile::FromBytes(recorded.dc.Finish({}));
        EXPECT_EQ(BracketTypes(Records(metafile)), c.bracket);
    }
}

TEST(MetafileDC, APenIsWrittenOnceAndReplacedOnlyWhenItChanges)
{
    Recorded recorded;
    const Point line[] = {{0, 0}, {500, 500}};
    recorded.dc.SelectPen(RedPen);
    recorded.dc.Polyline(line);
    recorded.dc.Polyline(line);
    gdi::PenRecord thin = RedPen;
    thin.width = 1;
    thin.style = gdi::pen::Dash;
    recorded.dc.SelectPen(thin);
    recorded.dc.Polyline(line);
    const Metafile metafile = Metafile::FromBytes(recorded.dc.Finish({}));

    std::vector<Record> objects;
    for (const Record& record : Records(metafile))
        if (record.type == emr::ExtCreatePen || record.type == emr::SelectObject ||
            record.type == emr::DeleteObject)
            objects.push_back(record);
    ASSERT_EQ(objects.size(), 6u);
    EXPECT_EQ(TypesOf(objects),
              (std::vector<uint32_t>{emr::ExtCreatePen, emr::SelectObject, emr::SelectObject,
                                     emr::DeleteObject, emr::ExtCreatePen, emr::SelectObject}));
    // The old pen is let go for a stock one before it is deleted.
    EXPECT_EQ(objects[2].handle, plat::metafile::stock::NullPen);
    EXPECT_EQ(objects[3].handle, 1u);
    // A one-unit pen is a cosmetic one, with its dashes.
    EXPECT_EQ(objects[4].pen.style, gdi::pen::Dash);
    EXPECT_EQ(objects[4].pen.width, 1);
}

TEST(MetafileDC, TextGoesInAsItsOutlinesFilledWithTheTextColour)
{
    Recorded recorded;
    gdi::FontRecord font;
    font.height = -500;
    std::strcpy(font.faceName, "DejaVu Sans");
    recorded.dc.SelectFont(font);
    recorded.dc.SetBkMode(gdi::bkmode::Transparent);
    recorded.dc.SetTextColor(gdi::MakeColor(0, 128, 0));
    recorded.dc.TextOut(0, 1000, "O");
    const Metafile metafile = Metafile::FromBytes(recorded.dc.Finish({}));

    const std::vector<Record> records = Records(metafile);
    int brushes = 0, fills = 0, curves = 0;
    for (const Record& record : records) {
        if (record.type == emr::CreateBrushIndirect) {
            ++brushes;
            EXPECT_EQ(record.brush.color, gdi::MakeColor(0, 128, 0));
        }
        fills += record.type == emr::FillPath;
        curves += record.type == emr::PolyBezierTo;
        EXPECT_NE(record.type, emr::StrokePath);
    }
    EXPECT_EQ(brushes, 1);
    EXPECT_EQ(fills, 1);
    EXPECT_GT(curves, 0);
    // A font half an inch high, its cell's top an inch up: the letter lies below device y
    // -1000, less than half an inch tall.
    const Rect bounds = metafile.GetHeader().bounds;
    EXPECT_GE(bounds.top, -1000);
    EXPECT_LE(bounds.bottom, -1000 + 500);
    EXPECT_GT(bounds.bottom - bounds.top, 300);
}

TEST(MetafileDC, APictureIsOneStretchedBitmapOverItsRectangleInBothKinds)
{
    // Two rows of two pixels, blue green red, top row first, rows of 8 bytes.
    const std::vector<uint8_t> rows{0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0, 0,  // red, green
                                    0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0, 0}; // blue, white
    Recorded recorded;
    recorded.dc.StretchPicture(Rect{100, 0, 300, 200}, 2, 2, rows, 8);
    // Nothing for an empty picture, an empty place or rows shorter than the size.
    recorded.dc.StretchPicture(Rect{100, 0, 300, 200}, 0, 2, rows, 8);
    recorded.dc.StretchPicture(Rect{100, 0, 100, 200}, 2, 2, rows, 8);
    recorded.dc.StretchPicture(Rect{100, 0, 300, 200}, 2, 3, rows, 8);
    const std::vector<uint8_t> enhanced = recorded.dc.Finish({0, -508, 762, 0});
    const std::vector<uint8_t> windows = plat::metafile::ToWindowsMetafile(Metafile::FromBytes(enhanced));

    for (const auto* bytes : {&enhanced, &windows}) {
        const Metafile metafile = Metafile::FromBytes(*bytes);
        SCOPED_TRACE(metafile.GetHeader().kind == plat::metafile::Kind::Enhanced ? "enhanced" : "windows");
        std::vector<Record> pictures;
        for (const Record& record : Records(metafile))
            if (record.type == emr::StretchDIBits)
                pictures.push_back(record);
        ASSERT_EQ(pictures.size(), 1u);
        const plat::metafile::Blit& blit = pictures[0].blit;
        if (bytes == &enhanced) {
            // Device y runs down: the picture lies above the origin.
            EXPECT_EQ(blit.destination, (Point{100, -200}));
            EXPECT_EQ(metafile.GetHeader().bounds, (Rect{100, -200, 299, -1}));
        } else {
            // The placeable file starts at the frame's top left corner.
            EXPECT_EQ(blit.destination, (Point{100, 0}));
        }
        EXPECT_EQ(blit.destinationSize, (plat::Size{200, 200}));
        EXPECT_EQ(blit.sourceSize, (plat::Size{2, 2}));
        EXPECT_EQ(blit.rasterOperation, 0x00CC0020u);
        ASSERT_TRUE(blit.dib.has_value());
        EXPECT_EQ(blit.dib->bitCount, 24);
        EXPECT_EQ(blit.dib->height, 2); // bottom row first
        EXPECT_EQ(blit.dib->bits, (std::vector<uint8_t>{0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0, 0, 0x00, 0x00,
                                                        0xFF, 0x00, 0xFF, 0x00, 0, 0}));
    }
}

TEST(MetafileDC, SaveWritesTheWholeMetafile)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("calquerix-metafile-" + std::to_string(::getpid()) + ".emf");
    Recorded recorded;
    recorded.dc.SelectPen(RedPen);
    const Point line[] = {{0, 0}, {500, 500}};
    recorded.dc.Polyline(line);
    recorded.dc.Save(path, {0, -1270, 1270, 0});
    const Metafile metafile = Metafile::ReadFile(path);
    std::filesystem::remove(path);
    EXPECT_EQ(metafile.GetHeader().frame, (Rect{0, -1270, 1270, 0}));
    EXPECT_EQ(metafile.GetRecordCount(), metafile.GetHeader().recordCount);
    // The description follows the fixed header as UTF-16 with its zero.
    std::vector<Record> records = Records(metafile);
    const auto header = records.front().parameters;
    const std::string expected = "Fichier CALQUERIX ";
    ASSERT_GE(header.size(), 100 + expected.size() * 2 + 2);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(header[100 + 2 * i], static_cast<uint8_t>(expected[i]));
    EXPECT_EQ(header[100 + 2 * expected.size()], 0);
}

} // namespace
