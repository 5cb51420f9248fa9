// Placeable Windows metafiles made from what the metafile-recording device context drew: the
// header other programs check, and the records as our own reader gives them back.

#include "platform/metafile/WindowsMetafileWriter.h"
#include "platform/Errors.h"
#include "platform/gdi/Region.h"
#include "platform/metafile/Metafile.h"
#include "platform/metafile/MetafileDC.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <unistd.h>

using plat::Point;
using plat::Rect;
using plat::metafile::Metafile;
using plat::metafile::MetafileDC;
using plat::metafile::Record;
namespace emr = plat::metafile::emr;
namespace gdi = plat::gdi;

namespace {

// The width of 20 is in drawing units, which are thousandths of an inch once Recorded has set its
// map mode.
const gdi::PenRecord RedPen{gdi::pen::Solid, 20, 0, gdi::MakeColor(255, 0, 0)};
const gdi::BrushRecord BlueBrush{gdi::brush::Solid, gdi::MakeColor(0, 0, 255), 0};

// A metafile context in thousandths of an inch, y up, as the export draws.
struct Recorded {
    MetafileDC dc{"Fichier CALQUERIX "};
    Recorded() { dc.SetMapMode(gdi::mapmode::HiEnglish); }
    // The placeable Windows metafile of the drawing, framed in 0.01 mm.
    std::vector<uint8_t> Windows(const Rect& frame)
    {
        // The frame's y runs down while the drawing's runs up, so a drawing above the origin needs
        // a negative top: {0, -2540, 5080, 0} frames two inches to the right and one inch up.
        return ToWindowsMetafile(Metafile::FromBytes(dc.Finish(frame)));
    }
};

// Reads a 16-bit number stored low byte first. Nothing checks the position, so the caller must
// make sure that at + 1 is inside the bytes.
uint16_t U16(const std::vector<uint8_t>& bytes, std::size_t at)
{
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

uint32_t U32(const std::vector<uint8_t>& bytes, std::size_t at)
{
    // The upper half is widened before the shift; as a promoted int, a value of 0x8000 or more
    // would be shifted into the sign bit.
    return U16(bytes, at) | uint32_t(U16(bytes, at + 2)) << 16;
}

// One drawing record with the pen and brush selected when it came, as a player holds them.
struct Drawn {
    uint32_t type = 0;
    // Pen and brush are copies, not handles, because a later record may delete the object or make
    // another under the same handle.
    gdi::PenRecord pen;
    gdi::BrushRecord brush;
    Record record;
};

struct Played {
    std::vector<Drawn> drawn;
    std::vector<uint32_t> fillModes;
    // Objects deleted while selected, or selected when not made.
    int misuses = 0;
};

// Follows the object records as a player would: creating fills a handle, selecting makes it
// current and deleting empties it. Each polygon, polyline or polypolygon is then noted with the
// pen and brush current at that moment.
Played Play(const Metafile& metafile)
{
    Played played;
    std::map<uint32_t, gdi::PenRecord> pens;
    std::map<uint32_t, gdi::BrushRecord> brushes;
    uint32_t pen = 0, brush = 0;
    metafile.Play([&](const Record& record) {
        switch (record.type) {
        case emr::CreatePen:
            pens[record.handle] = record.pen;
            break;
        case emr::CreateBrushIndirect:
            brushes[record.handle] = record.brush;
            break;
        case emr::SelectObject:
            // One record type selects both kinds of object, so the map that holds the handle
            // decides whether the pen or the brush changes. A handle in neither map was never made
            // or is already deleted.
            if (pens.count(record.handle))
                pen = record.handle;
            else if (brushes.count(record.handle))
                brush = record.handle;
            else
                ++played.misuses;
            break;
        case emr::DeleteObject:
            // This has to be checked against the current selection before the handle is erased. A
            // handle that is neither the current pen nor the current brush adds 0.
            played.misuses += record.handle == pen || record.handle == brush;
            pens.erase(record.handle);
            brushes.erase(record.handle);
            break;
        case emr::Polygon16:
        case emr::Polyline16:
        case emr::PolyPolygon16:
            // The handle is looked up with count first because operator[] would insert a default
            // object for a missing one, and a later select of that handle would then pass as
            // valid.
            played.drawn.push_back({record.type, pens.count(pen) ? pens[pen] : gdi::PenRecord{},
                                    brushes.count(brush) ? brushes[brush] : gdi::BrushRecord{}, record});
            break;
        default:
            // This record is recognised by its number as stored in the file. The first 16-bit word
            // of its parameters is the fill mode.
            if (record.storedType == 0x0106)
                played.fillModes.push_back(U16({record.parameters.begin(), record.parameters.end()}, 0));
            break;
        }
        return true;
    });
    return played;
}

TEST(WindowsMetafileWriter, TheHeadersAreThoseOfAPlaceableMetafileOfTheFrame)
{
    Recorded recorded;
    recorded.dc.SelectPen(RedPen);
    recorded.dc.SelectBrush(BlueBrush);
    // In the drawing y runs up, in the metafile down from the frame's top at 1000: the base at 0
    // comes back at 1000, and the corner at 500 stays at 500.
    const Point triangle[] = {{0, 0}, {1000, 0}, {1000, 500}};
    recorded.dc.Polygon(triangle);
    // Two inches by one, 0.01 mm, y down.
    const std::vector<uint8_t> bytes = recorded.Windows({0, -2540, 5080, 0});

    // The placeable header takes 22 bytes and the metafile header 18. The reads at fixed positions
    // below rely on both being there.
    ASSERT_GE(bytes.size(), 40u);
    EXPECT_EQ(U32(bytes, 0), 0x9AC6CDD7u);
    // The box from (0, 0) at a thousand units per inch.
    EXPECT_EQ(static_cast<int16_t>(U16(bytes, 6)), 0);
    EXPECT_EQ(static_cast<int16_t>(U16(bytes, 8)), 0);
    // The frame is 5080 by 2540 hundredths of a millimetre; at 2540 to the inch and 1000 units per
    // inch that gives 2000 by 1000.
    EXPECT_EQ(static_cast<int16_t>(U16(bytes, 10)), 2000);
    EXPECT_EQ(static_cast<int16_t>(U16(bytes, 12)), 1000);
    EXPECT_EQ(U16(bytes, 14), 1000);
    // The checksum is the exclusive or of the ten 16-bit words before it, bytes 0 to 19.
    uint16_t checksum = 0;
    for (std::size_t at = 0; at < 20; at += 2)
        checksum ^= U16(bytes, at);
    EXPECT_EQ(U16(bytes, 20), checksum);
    // The metafile header: its size in words is the file's after the placeable header; the
    // largest record is the longest one there.
    EXPECT_EQ(U16(bytes, 22), 1);
    EXPECT_EQ(U16(bytes, 24), 9);
    EXPECT_EQ(U16(bytes, 26), 0x0300);
    EXPECT_EQ(U32(bytes, 28) * 2, bytes.size() - 22);
    uint32_t largest = 0;
    // Records start after both headers, at byte 40. Each begins with its size in 16-bit words,
    // four bytes long, and its two-byte function number, hence the 6 in the loop's condition.
    std::size_t at = 22 + 18;
    while (at + 6 <= bytes.size()) {
        largest = std::max(largest, U32(bytes, at));
        // Function 0 marks the end record. Leaving before the step keeps the position on that
        // record, which the check after the loop needs; its size has already been counted towards
        // the largest.
        if (U16(bytes, at + 4) == 0)
            break;
        at += U32(bytes, at) * 2;
    }
    EXPECT_EQ(at + 6, bytes.size()); // the end record ends the file
    EXPECT_EQ(U32(bytes, 34), largest);

    const Metafile metafile = Metafile::FromBytes(bytes);
    EXPECT_EQ(metafile.GetKind(), plat::metafile::Kind::PlaceableWindows);
    // The frame keeps its size but moves to the origin: its top goes from -2540 to 0 and its
    // bottom from 0 to 2540.
    EXPECT_EQ(metafile.GetHeader().frame, (Rect{0, 0, 5080, 2540}));
    const Played played = Play(metafile);
    ASSERT_EQ(played.drawn.size(), 1u);
    // Device y runs down from the frame's top, an inch above the triangle's base.
    EXPECT_EQ(played.drawn[0].record.points, (std::vector<Point>{{0, 1000}, {1000, 1000}, {1000, 500}}));
    EXPECT_EQ(played.drawn[0].pen.color, RedPen.color);
    EXPECT_EQ(played.drawn[0].pen.width, 20);
    EXPECT_EQ(played.drawn[0].brush.color, BlueBrush.color);
    // The drawing sets no fill mode itself, yet exactly one record stating the alternate mode is
    // expected.
    EXPECT_EQ(played.fillModes, (std::vector<uint32_t>{gdi::fill::Alternate}));
    EXPECT_EQ(played.misuses, 0);
}

TEST(WindowsMetafileWriter, EachPaintedPathBecomesTheRecordThatPaintsItAlike)
{
    struct Case {
        const char* name;
        gdi::PenRecord pen;
        gdi::BrushRecord brush;
        std::function<void(gdi::DC&)> draw;
        uint32_t record;
        bool stroked;
        bool filled;
    };
    // The same three points are drawn as a polyline and as a polygon, so those two cases differ
    // only in the call and the brush.
    const Point line[] = {{0, 0}, {300, 300}, {600, 0}};
    const Case cases[] = {
        {"ellipse", RedPen, BlueBrush, [](gdi::DC& dc) { dc.Ellipse(0, 400, 800, 0); }, emr::Polygon16, true,
         true},
        {"polyline", RedPen, BlueBrush, [&](gdi::DC& dc) { dc.Polyline(line); }, emr::Polyline16, true,
         false},
        {"polygon without a brush", RedPen, gdi::stock::NullBrush(), [&](gdi::DC& dc) { dc.Polygon(line); },
         emr::Polygon16, true, false},
        {"rectangle without a pen", gdi::stock::NullPen(), BlueBrush,
         [](gdi::DC& dc) { dc.Rectangle(0, 400, 800, 0); }, emr::Polygon16, false, true},
        {"ring", RedPen, BlueBrush,
         [](gdi::DC& dc) {
             // The counts split the seven points into a rectangle of four and a triangle of three
             // inside it.
             const Point points[] = {{0, 0},     {800, 0},   {800, 400}, {0, 400},
                                     {200, 100}, {600, 100}, {400, 300}};
             const int counts[] = {4, 3};
             dc.PolyPolygon(points, counts);
         },
         emr::PolyPolygon16, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorded recorded;
        recorded.dc.SelectPen(c.pen);
        recorded.dc.SelectBrush(c.brush);
        c.draw(recorded.dc);
        // The frame reaches 254 hundredths of a millimetre, or 100 units, beyond the origin on the
        // left and below, and its top is 500 units above it. A point (x, y) thus comes back as (x
        // + 100, 500 - y): (800, 400) becomes (900, 100).
        const Played played = Play(Metafile::FromBytes(recorded.Windows({-254, -1270, 2540, 254})));
        ASSERT_EQ(played.drawn.size(), 1u);
        const Drawn& drawn = played.drawn[0];
        EXPECT_EQ(drawn.type, c.record);
        EXPECT_EQ(drawn.pen.style == gdi::pen::Null, !c.stroked);
        // The polyline is drawn with the blue brush selected but must come back with a null one,
        // since a polyline has no inside to fill.
        EXPECT_EQ(drawn.brush.style == gdi::brush::Null, !c.filled);
        if (c.stroked) {
            EXPECT_EQ(drawn.pen.color, RedPen.color);
        }
        if (c.filled) {
            EXPECT_EQ(drawn.brush.color, BlueBrush.color);
        }
        EXPECT_EQ(played.misuses, 0);
        // Every point inside the frame, a tenth of an inch in from its left and bottom.
        for (const Point& p : drawn.record.points) {
            EXPECT_GE(p.x, 100);
            EXPECT_LE(p.x, 1000);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.y, 500);
        }
    }
}

TEST(WindowsMetafileWriter, CurvesAndLettersKeepTheirShapeAsShortLines)
{
    Recorded recorded;
    recorded.dc.SelectPen(gdi::stock::NullPen());
    recorded.dc.SelectBrush(BlueBrush);
    recorded.dc.Ellipse(0, 1000, 1000, 0);
    gdi::FontRecord font;
    // In GDI a negative height asks for that character height, without the font's internal
    // leading.
    font.height = -500;
    std::strcpy(font.faceName, "DejaVu Sans");
    recorded.dc.SelectFont(font);
    recorded.dc.SetBkMode(gdi::bkmode::Transparent);
    recorded.dc.SetTextColor(gdi::MakeColor(0, 128, 0));
    recorded.dc.TextOut(2000, 1000, "O");
    const Played played = Play(Metafile::FromBytes(recorded.Windows({0, -2540, 7620, 0})));
    ASSERT_EQ(played.drawn.size(), 2u);
    // The circle: every point half an inch from its centre.
    const Drawn& circle = played.drawn[0];
    EXPECT_GE(circle.record.points.size(), 32u);
    // The circle spans 0 to 1000 both ways and the frame's top is at 1000, so turning y over
    // leaves the centre at (500, 500). Two units of leeway cover rounding and the flattened curve.
    for (const Point& p : circle.record.points)
        EXPECT_NEAR(std::hypot(p.x - 500.0, p.y - 500.0), 500.0, 2.0);
    // The letter: its outside and its hole, filled in the text colour.
    const Drawn& letter = played.drawn[1];
    EXPECT_EQ(letter.type, emr::PolyPolygon16);
    EXPECT_EQ(letter.record.polyCounts.size(), 2u);
    // The blue brush is still selected when the text is drawn; the letter must not take its colour
    // from it.
    EXPECT_EQ(letter.brush.color, gdi::MakeColor(0, 128, 0));
    EXPECT_EQ(played.misuses, 0);
}

TEST(WindowsMetafileWriter, ADrawingTooWideForSixteenBitsIsWrittenAtFewerUnitsPerInch)
{
    Recorded recorded;
    recorded.dc.SelectPen(RedPen);
    // A hundred inches across.
    const Point line[] = {{0, 0}, {100000, 1000}};
    recorded.dc.Polyline(line);
    const Metafile metafile = Metafile::FromBytes(recorded.Windows({0, -2540, 254000, 0}));
    const plat::metafile::Header& header = metafile.GetHeader();
    // A hundred inches at 1000 units each would need 100000, beyond the signed 16-bit limit of
    // 32767. At most 327 whole units per inch fit, and the lower limit of 300 keeps the writer
    // from giving up much more precision than it must.
    EXPECT_LT(header.unitsPerInch, 1000);
    EXPECT_GE(header.unitsPerInch, 300);
    EXPECT_LE(header.bounds.right, 32767);
    // The frame comes back within a unit of what it was.
    EXPECT_NEAR(header.frame.right, 254000, 2540.0 / header.unitsPerInch + 1);
    EXPECT_NEAR(header.frame.bottom, 2540, 2540.0 / header.unitsPerInch + 1);
    const Played played = Play(metafile);
    ASSERT_EQ(played.drawn.size(), 1u);
    // The line ends exactly on the frame's right edge, so its last point shows that the drawing is
    // scaled along with the box.
    EXPECT_EQ(played.drawn[0].record.points.back().x, header.bounds.right);
}

TEST(WindowsMetafileWriter, PensAndBrushesChangingOftenKeepTheObjectTableSmall)
{
    Recorded recorded;
    const Point line[] = {{0, 0}, {500, 500}};
    for (int i = 0; i < 20; ++i) {
        gdi::PenRecord pen = RedPen;
        pen.color = gdi::MakeColor(static_cast<uint8_t>(i * 10), 0, 0);
        recorded.dc.SelectPen(pen);
        recorded.dc.SelectBrush(
            gdi::BrushRecord{gdi::brush::Solid, gdi::MakeColor(0, static_cast<uint8_t>(i), 0), 0});
        const Point square[] = {{0, 0}, {100, 0}, {100, 100}};
        recorded.dc.Polygon(square);
        recorded.dc.Polyline(line);
    }
    const Metafile metafile = Metafile::FromBytes(recorded.Windows({0, -1270, 1270, 0}));
    // Twenty pen colours and twenty brush colours are used, so a limit of four holds only if
    // objects are deleted and their places used again.
    EXPECT_LE(metafile.GetHeader().objectCount, 4);
    const Played played = Play(metafile);
    EXPECT_EQ(played.misuses, 0);
    ASSERT_EQ(played.drawn.size(), 40u);
    // Each round draws a polygon and then a polyline, so entries 38 and 39 belong to the last
    // round, where i is 19: red is 190 and green 19. The polyline again comes back without a
    // brush.
    EXPECT_EQ(played.drawn[38].pen.color, gdi::MakeColor(190, 0, 0));
    EXPECT_EQ(played.drawn[38].brush.color, gdi::MakeColor(0, 19, 0));
    EXPECT_EQ(played.drawn[39].brush.style, gdi::brush::Null);
}

TEST(WindowsMetafileWriter, SaveWindowsReplacesTheFileOnlyWhenItCanBeWritten)
{
    // The process number in the folder's name keeps test runs going on at the same time apart.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("calquerix-wmf-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / "dessin.wmf";
    {
        Recorded recorded;
        recorded.dc.SelectPen(RedPen);
        const Point line[] = {{0, 0}, {500, 500}};
        recorded.dc.Polyline(line);
        recorded.dc.SaveWindows(path, {0, -1270, 1270, 0});
    }
    EXPECT_EQ(Metafile::ReadFile(path).GetKind(), plat::metafile::Kind::PlaceableWindows);
    // Removing the folder along with the file leaves the same path without a directory, so the
    // second save cannot create its file and must throw.
    std::filesystem::remove_all(folder);
    Recorded recorded;
    EXPECT_THROW(recorded.dc.SaveWindows(path, {0, -1270, 1270, 0}), plat::FileException);
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
