/*
 * Checks the metafile reader against enhanced metafiles assembled in memory: EmfBuilder wraps
 * parameter bytes in records, Metafile::FromBytes parses the result, and the tests compare what
 * Play hands out. The helpers at the top lay out text, font and picture parameters, some of whose
 * fields are offsets to data further on. Those offsets count from the start of the whole record,
 * so they include the 8 bytes of type and size that EmfBuilder::AddRaw puts in front. Tests of a
 * single record go through Only, others through PlayAll. Much of the damage is made by overwriting
 * finished bytes with Set32, at positions that hold for the builder's 88-byte header.
 */
#include "MetafileTestBytes.h"

#include "platform/Errors.h"
#include "platform/metafile/Metafile.h"

#include <QByteArray>
#include <QImage>

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

using namespace metafiletest;
using plat::Point;
using plat::Rect;
using plat::metafile::Metafile;
using plat::metafile::Record;
namespace emr = plat::metafile::emr;

namespace {

// The one drawing record of a metafile made of that record alone.
Record Only(const Metafile& metafile)
{
    std::vector<Record> records = PlayAll(metafile);
    // Three records are the header, the one added and the end record. EXPECT only notes a mismatch
    // and goes on, and ASSERT cannot be used in a function that returns a value, so the size is
    // tested again before indexing and an empty Record stands in.
    EXPECT_EQ(records.size(), 3u);
    return records.size() == 3 ? records[1] : Record{};
}

// Appends the float's bit pattern, not its rounded value: 0.5f has the bits 0x3F000000 and is
// stored as 00 00 00 3F.
void PutFloat(Bytes& out, float value)
{
    uint32_t raw;
    std::memcpy(&raw, &value, sizeof raw);
    Put32(out, raw);
}

// A text record's parameters: the characters at `stringOffset` from the record's start.
Bytes TextParameters(Point reference, uint32_t count, const Bytes& characters, uint32_t stringOffset = 76,
                     uint32_t options = 0)
{
    // The fixed fields take 68 bytes; with the record's 8-byte head in front, the characters start
    // at 76, the default for stringOffset.
    Bytes out;
    Put32(out, {1, 2, 3, 4}); // bounds
    Put32(out, 1);            // graphics mode
    PutFloat(out, 0.5f);
    PutFloat(out, 2.0f);
    Put32(out, {reference.x, reference.y});
    Put32(out, count);
    Put32(out, stringOffset);
    Put32(out, options);
    Put32(out, {10, 20, 30, 40}); // rectangle
    Put32(out, 0);                // spacing array
    // Fills the gap between the fixed fields and the characters with zeros. An offset of 76 adds
    // nothing, 84 adds 8 bytes. The offset must be at least 76: a smaller one would cut off fixed
    // fields, and one below 8 would wrap round to a huge size.
    out.resize(stringOffset - 8, 0);
    out.insert(out.end(), characters.begin(), characters.end());
    return out;
}

// Builds 96 bytes: the handle, five 32-bit measures, eight single-byte fields and a face name of
// exactly 32 UTF-16 units. A shorter name is filled up with zeros; one of 32 units or more is cut
// and has no terminator.
Bytes FontParameters(uint32_t handle, int32_t height, const std::u16string& face)
{
    Bytes out;
    Put32(out, handle);
    Put32(out, {height, 7, 900, 450, 700});
    // Nearly every byte that DecodesFontWithFaceName checks differs from its neighbours, so a
    // field read one place off shows up there. The two zeros in the middle are not checked.
    for (uint8_t b : {1, 1, 0, 0, 3, 2, 4, 0x22})
        out.push_back(b);
    for (std::size_t i = 0; i < 32; ++i)
        Put16(out, i < face.size() ? face[i] : 0);
    return out;
}

// A 2x2 picture of 24 bits, bottom row first: red, green / blue, white on top.
Bytes InfoHeader(int32_t width, int32_t height, uint16_t bitCount, uint32_t colorsUsed = 0)
{
    // Writes the 40-byte information header without a colour table. A caller that passes
    // colorsUsed appends the entries itself, 4 bytes each.
    Bytes out;
    Put32(out, {40, width, height});
    Put16(out, 1);
    Put16(out, bitCount);
    Put32(out, {0, 0, 2835, 2835, static_cast<int32_t>(colorsUsed), 0});
    return out;
}

// Pixels are stored blue, green, red, so 00 00 FF is red. Two pixels take 6 bytes and each row is
// padded to a multiple of 4, hence the two zeros after each pair: 2 rows of 8 bytes.
const Bytes kPixels2x2 = {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0, 0, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0, 0};

// A stretch-DIB-bits record's parameters with the picture after the fixed fields.
Bytes StretchDibParameters(const Bytes& info, const Bytes& bits, uint32_t infoOffset = 80,
                           uint32_t bitsOffset = 0)
{
    // Zero means that the pixels follow the information directly: with a 40-byte header that is 80
    // + 40 = 120. The default of 80 for infoOffset is the 8-byte head plus the 72 bytes of fixed
    // fields. Other offsets change only what the fields claim; the data stays where it is, which
    // is how the tests of damaged metafiles point outside the record.
    if (bitsOffset == 0)
        bitsOffset = infoOffset + static_cast<uint32_t>(info.size());
    Bytes out;
    Put32(out, {0, 0, 95, 47});         // bounds
    Put32(out, {100, 200, 0, 0, 2, 2}); // destination, source, source size
    Put32(out, infoOffset);
    Put32(out, static_cast<uint32_t>(info.size()));
    Put32(out, bitsOffset);
    Put32(out, static_cast<uint32_t>(bits.size()));
    Put32(out, {0, 0x00CC0020, 400, 300}); // colour usage, raster operation, destination size
    out.insert(out.end(), info.begin(), info.end());
    out.insert(out.end(), bits.begin(), bits.end());
    return out;
}

} // namespace

TEST(EnhancedMetafile, ParsesMappingModeAndPolyline)
{
    const Bytes bytes = EmfBuilder()
                            .Add(emr::SetMapMode, {plat::metafile::mapmode::LoEnglish})
                            .Add(emr::Polyline, {0, 0, 100, 50, 2, 0, 0, 100, 50})
                            .Build();
    const Metafile metafile = Metafile::FromBytes(bytes);
    EXPECT_EQ(metafile.GetKind(), plat::metafile::Kind::Enhanced);
    // The header and the end record are counted too: 1 + 2 added + 1 = 4.
    ASSERT_EQ(metafile.GetRecordCount(), 4u);

    const std::vector<Record> records = PlayAll(metafile);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].type, emr::Header);
    EXPECT_EQ(records[1].type, emr::SetMapMode);
    EXPECT_EQ(records[1].mapMode, 4u);
    EXPECT_EQ(records[2].type, emr::Polyline);
    // The nine parameters of the polyline are four for the bounds, the point count 2, then two x,
    // y pairs.
    EXPECT_EQ(records[2].bounds, (Rect{0, 0, 100, 50}));
    EXPECT_EQ(records[2].points, (std::vector<Point>{{0, 0}, {100, 50}}));
    EXPECT_EQ(records[3].type, emr::Eof);
}

// The top bit of a handle marks a stock object, and the reader has to keep it. Without it,
// 0x80000002 would become 2, a number that can belong to an object the metafile created itself,
// which is why IsStock(2) must be false.
TEST(EnhancedMetafile, DeliversStockBrushAsSuch)
{
    const Record select =
        Only(Metafile::FromBytes(EmfBuilder().Add(emr::SelectObject, {int32_t(0x80000002)}).Build()));
    EXPECT_EQ(select.type, emr::SelectObject);
    EXPECT_EQ(select.handle, plat::metafile::stock::GrayBrush);
    EXPECT_TRUE(plat::metafile::stock::IsStock(select.handle));
    EXPECT_FALSE(plat::metafile::stock::IsStock(2));
}

TEST(EnhancedMetafile, ReadsHeader)
{
    const Metafile metafile = Metafile::FromBytes(EmfBuilder().Build());
    const plat::metafile::Header& header = metafile.GetHeader();
    EXPECT_EQ(header.bounds, (Rect{0, 0, 100, 50}));
    EXPECT_EQ(header.frame, (Rect{0, 0, 2540, 1270}));
    EXPECT_EQ(header.devicePixels, (plat::Size{1024, 768}));
    EXPECT_EQ(header.deviceMillimeters, (plat::Size{320, 240}));
    // Nothing was added, so the two records are the header itself and the end record.
    EXPECT_EQ(header.recordCount, 2u);
    EXPECT_EQ(header.handleCount, 3u);
}

TEST(EnhancedMetafile, ReadsDeviceMicrometresOnlyFromTheHeaderExtension)
{
    // The second extension of the header, after the pixel format fields.
    auto extended = [](uint32_t descriptionOffset) {
        // The 20 bytes inserted at 88 are three pixel format fields and then the width and height
        // in micrometres. The header's own size at offset 4 must grow to 108 with them, or the
        // reader would take the extension for the next record; the total size at 48 must follow as
        // well.
        Bytes bytes = EmfBuilder().Build();
        Bytes extension;
        Put32(extension, {0, 0, 0, 320500, 240000});
        bytes.insert(bytes.begin() + 88, extension.begin(), extension.end());
        Set32(bytes, 4, 108);
        Set32(bytes, 48, static_cast<uint32_t>(bytes.size()));
        // Offset 60 holds the description's length in characters and 64 its position. Ten UTF-16
        // characters at 88 take 20 bytes, up to 108, exactly the room of the extension, so those
        // bytes are then text and not a device size.
        Set32(bytes, 60, descriptionOffset != 0 ? 10 : 0);
        Set32(bytes, 64, descriptionOffset);
        return bytes;
    };
    EXPECT_EQ(Metafile::FromBytes(extended(0)).GetHeader().deviceMicrometers, (plat::Size{320500, 240000}));
    // A description straight after the fixed header leaves no room for the extensions.
    EXPECT_EQ(Metafile::FromBytes(extended(88)).GetHeader().deviceMicrometers, (plat::Size{}));
    EXPECT_EQ(Metafile::FromBytes(EmfBuilder().Build()).GetHeader().deviceMicrometers, (plat::Size{}));
}

// Each case becomes a metafile with one record, whose parameters are given as 32-bit words and
// whose decoded fields are checked by a lambda. To cover another record type, add a row.
// Record::parameters does not count the 8-byte head: the two words of the unconverted record give
// a size of 8.
TEST(EnhancedMetafile, DecodesRecordFields)
{
    struct Case {
        const char* name;
        uint32_t type;
        // An initializer_list only points at its values. Initialising the local array directly
        // keeps them alive as long as the array; Cases copied into a longer-lived container would
        // be left pointing at dead values.
        std::initializer_list<int32_t> parameters;
        std::function<void(const Record&)> check;
    };
    const Case cases[] = {
        {"window extent keeps its sign",
         emr::SetWindowExtEx,
         {2000, -1000},
         [](const Record& r) {
             EXPECT_EQ(r.extent, (plat::Size{2000, -1000}));
         }},
        {"viewport extent",
         emr::SetViewportExtEx,
         {96, 96},
         [](const Record& r) {
             EXPECT_EQ(r.extent, (plat::Size{96, 96}));
         }},
        {"window origin",
         emr::SetWindowOrgEx,
         {-5, 7},
         [](const Record& r) {
             EXPECT_EQ(r.point, (Point{-5, 7}));
         }},
        {"viewport origin",
         emr::SetViewportOrgEx,
         {3, 4},
         [](const Record& r) {
             EXPECT_EQ(r.point, (Point{3, 4}));
         }},
        {"move-to",
         emr::MoveToEx,
         {10, -20},
         [](const Record& r) {
             EXPECT_EQ(r.point, (Point{10, -20}));
         }},
        {"line-to",
         emr::LineTo,
         {30, 40},
         [](const Record& r) {
             EXPECT_EQ(r.point, (Point{30, 40}));
         }},
        {"text colour",
         emr::SetTextColor,
         {0x00123456},
         [](const Record& r) { EXPECT_EQ(r.color, 0x00123456u); }},
        {"clip rectangle",
         emr::IntersectClipRect,
         {1, 2, 3, 4},
         [](const Record& r) {
             EXPECT_EQ(r.box, (Rect{1, 2, 3, 4}));
         }},
        {"save", emr::SaveDC, {}, [](const Record& r) { EXPECT_TRUE(r.parameters.empty()); }},
        {"restore", emr::RestoreDC, {-1}, [](const Record& r) { EXPECT_EQ(r.savedLevel, -1); }},
        {"ellipse",
         emr::Ellipse,
         {0, 0, 200, 100},
         [](const Record& r) {
             EXPECT_EQ(r.box, (Rect{0, 0, 200, 100}));
         }},
        {"rectangle",
         emr::Rectangle,
         {5, 6, 7, 8},
         [](const Record& r) {
             EXPECT_EQ(r.box, (Rect{5, 6, 7, 8}));
         }},
        {"rounded rectangle",
         emr::RoundRect,
         {0, 0, 50, 60, 10, 12},
         [](const Record& r) {
             EXPECT_EQ(r.box, (Rect{0, 0, 50, 60}));
             EXPECT_EQ(r.corner, (plat::Size{10, 12}));
         }},
        {"arc",
         emr::Arc,
         {0, 0, 100, 100, 100, 50, 50, 0},
         [](const Record& r) {
             // The words are the box, then the start point, then the end point. Pie and arc-to use
             // the same layout, and their rows check one point each.
             EXPECT_EQ(r.box, (Rect{0, 0, 100, 100}));
             EXPECT_EQ(r.arcStart, (Point{100, 50}));
             EXPECT_EQ(r.arcEnd, (Point{50, 0}));
         }},
        {"arc-to",
         emr::ArcTo,
         {0, 0, 10, 10, 1, 2, 3, 4},
         [](const Record& r) {
             EXPECT_EQ(r.arcEnd, (Point{3, 4}));
         }},
        {"pie",
         emr::Pie,
         {0, 0, 10, 10, 10, 5, 5, 0},
         [](const Record& r) {
             EXPECT_EQ(r.arcStart, (Point{10, 5}));
         }},
        {"pen",
         emr::CreatePen,
         {2, 0, 30, 0, 0x0000FF},
         [](const Record& r) {
             EXPECT_EQ(r.handle, 2u);
             // The five words are handle, style, width, the unused y of the width, and colour.
             EXPECT_EQ(r.pen, (plat::gdi::PenRecord{0, 30, 0, 0x0000FF}));
         }},
        {"null pen",
         emr::CreatePen,
         {3, 5, 0, 0, 0},
         [](const Record& r) { EXPECT_EQ(r.pen.style, plat::gdi::pen::Null); }},
        {"brush",
         emr::CreateBrushIndirect,
         {1, 2, 0x00FF00, 4},
         [](const Record& r) {
             EXPECT_EQ(r.handle, 1u);
             EXPECT_EQ(r.brush, (plat::gdi::BrushRecord{2, 0x00FF00, 4}));
         }},
        {"delete", emr::DeleteObject, {1}, [](const Record& r) { EXPECT_EQ(r.handle, 1u); }},
        {"32-bit Bezier",
         emr::PolyBezier,
         {0, 0, 9, 9, 4, 0, 0, 1, 2, 3, 4, -5, 6},
         [](const Record& r) {
             // The count 4 stands between the bounds and the points. The negative x in the last
             // point shows that coordinates are read as signed.
             EXPECT_EQ(r.points, (std::vector<Point>{{0, 0}, {1, 2}, {3, 4}, {-5, 6}}));
         }},
        {"16-bit points keep their sign",
         emr::Polygon16,
         {0, 0, 9, 9, 3, 0x0002FFFF, 0x7FFF8000, 0x00050004},
         [](const Record& r) {
             // Each word packs one point, with x in the low half and y in the high half:
             // 0x0002FFFF is x = 0xFFFF = -1 and y = 2. 0x7FFF8000 gives both ends of the 16-bit
             // range, and reading the halves as unsigned would turn -32768 into 32768.
             EXPECT_EQ(r.points, (std::vector<Point>{{-1, 2}, {-32768, 32767}, {4, 5}}));
         }},
        {"16-bit polyline-to",
         emr::PolylineTo16,
         {0, 0, 9, 9, 1, 0x00140000},
         [](const Record& r) {
             EXPECT_EQ(r.points, (std::vector<Point>{{0, 20}}));
         }},
        {"poly-polygon",
         emr::PolyPolygon,
         {0, 0, 9, 9, 2, 5, 3, 2, 0, 0, 1, 0, 1, 1, 5, 5, 6, 6},
         [](const Record& r) {
             // After the bounds come the number of polygons (2), the total of points (5), the
             // points of each polygon (3 and 2), and then all points in one run. The reader keeps
             // that run flat, so polyCounts is needed to split it.
             EXPECT_EQ(r.polyCounts, (std::vector<uint32_t>{3, 2}));
             EXPECT_EQ(r.points, (std::vector<Point>{{0, 0}, {1, 0}, {1, 1}, {5, 5}, {6, 6}}));
         }},
        {"16-bit poly-polyline",
         emr::PolyPolyline16,
         {0, 0, 9, 9, 1, 2, 2, 0x00020001, 0x00040003},
         [](const Record& r) {
             // The same layout with packed points: one part, two points in total, two in that
             // part, then one word for each point.
             EXPECT_EQ(r.polyCounts, (std::vector<uint32_t>{2}));
             EXPECT_EQ(r.points, (std::vector<Point>{{1, 2}, {3, 4}}));
         }},
        {"extended pen: style word, width, colour",
         emr::ExtCreatePen,
         {2, 0, 0, 0, 0, 0x12200, 48, 0 /* solid brush */, 0x00FF0000, 0, 0},
         [](const Record& r) {
             EXPECT_EQ(r.handle, 2u);
             // The first five words are the handle and four fields for a brush picture, all zero
             // here; style, width, brush style and colour follow. In the next case only the brush
             // style goes from 0 to 1, and the reader must change the pen style from 0x12200 to
             // 0x12205, whose low digit is that of the null pen.
             EXPECT_EQ(r.pen.style, 0x12200u);
             EXPECT_EQ(r.pen.width, 48);
             EXPECT_EQ(r.pen.color, 0x00FF0000u);
         }},
        {"extended pen with a hollow brush draws nothing",
         emr::ExtCreatePen,
         {3, 0, 0, 0, 0, 0x12200, 48, 1 /* hollow brush */, 0x00FF0000, 0, 0},
         [](const Record& r) { EXPECT_EQ(r.pen.style, 0x12205u); }},
        {"world transform set",
         emr::SetWorldTransform,
         {std::bit_cast<int32_t>(2.0f), 0, 0, std::bit_cast<int32_t>(2.0f), std::bit_cast<int32_t>(10.0f),
          std::bit_cast<int32_t>(-5.0f)},
         [](const Record& r) {
             // The record holds only the six matrix values, in the order m11, m12, m21, m22, dx,
             // dy, so the mode follows from the record type alone.
             EXPECT_EQ(r.transformMode, plat::metafile::transformmode::Set);
             EXPECT_FLOAT_EQ(r.transform.m11, 2.0f);
             EXPECT_FLOAT_EQ(r.transform.m22, 2.0f);
             EXPECT_FLOAT_EQ(r.transform.dx, 10.0f);
             EXPECT_FLOAT_EQ(r.transform.dy, -5.0f);
         }},
        {"world transform modified",
         emr::ModifyWorldTransform,
         {0, std::bit_cast<int32_t>(1.0f), std::bit_cast<int32_t>(-1.0f), 0, 0, 0, 2},
         [](const Record& r) {
             // Here the mode is a seventh word after the matrix, 2 in this case. With m12 = 1 and
             // m21 = -1, a reader that swaps the two fails.
             EXPECT_EQ(r.transformMode, plat::metafile::transformmode::LeftMultiply);
             EXPECT_FLOAT_EQ(r.transform.m12, 1.0f);
             EXPECT_FLOAT_EQ(r.transform.m21, -1.0f);
         }},
        {"clip path", emr::SelectClipPath, {5}, [](const Record& r) { EXPECT_EQ(r.regionMode, 5u); }},
        {"a record not converted",
         70 /* comment */,
         {4, 0x12345678},
         [](const Record& r) { EXPECT_EQ(r.parameters.size(), 8u); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Record record = Only(Metafile::FromBytes(EmfBuilder().Add(c.type, c.parameters).Build()));
        EXPECT_EQ(record.type, c.type);
        // None of the records in this table is delivered under a type other than the one in the
        // file.
        EXPECT_EQ(record.storedType, c.type);
        c.check(record);
    }
}

TEST(EnhancedMetafile, DecodesFontWithFaceName)
{
    const Record font = Only(Metafile::FromBytes(
        EmfBuilder()
            .AddRaw(emr::ExtCreateFontIndirectW, FontParameters(4, -120, u"Caf\u00e9 \u20ac"))
            .Build()));
    EXPECT_EQ(font.type, emr::ExtCreateFontIndirectW);
    EXPECT_EQ(font.handle, 4u);
    // The name ends at the first zero; the rest of its 32 units must not appear in faceName.
    EXPECT_EQ(font.font.faceName, u"Caf\u00e9 \u20ac");
    const plat::gdi::FontRecord& record = font.font.record;
    EXPECT_EQ(record.height, -120);
    EXPECT_EQ(record.width, 7);
    EXPECT_EQ(record.escapement, 900);
    EXPECT_EQ(record.orientation, 450);
    EXPECT_EQ(record.weight, 700);
    EXPECT_EQ(record.italic, 1);
    EXPECT_EQ(record.underline, 1);
    EXPECT_EQ(record.outPrecision, 3);
    EXPECT_EQ(record.clipPrecision, 2);
    EXPECT_EQ(record.quality, 4);
    EXPECT_EQ(record.pitchAndFamily, 0x22);
    // FontRecord holds the same name in single bytes of Windows code page 1252, where the euro
    // sign U+20AC is 0x80 and é is 0xE9.
    EXPECT_STREQ(record.faceName, "Caf\xE9 \x80");
}

TEST(EnhancedMetafile, DecodesTextRecords)
{
    // Five characters make 10 bytes, which AddRaw pads to 12. The reader must go by the character
    // count, or a zero character would end up in the text.
    Bytes wide;
    for (char16_t c : std::u16string(u"\u00c9t\u00e9 \u20ac"))
        Put16(wide, c);
    const Record w = Only(Metafile::FromBytes(
        EmfBuilder().AddRaw(emr::ExtTextOutW, TextParameters({150, -300}, 5, wide)).Build()));
    EXPECT_EQ(w.type, emr::ExtTextOutW);
    EXPECT_EQ(w.text.reference, (Point{150, -300}));
    EXPECT_EQ(w.text.characterCount, 5u);
    EXPECT_EQ(w.text.wide, u"\u00c9t\u00e9 \u20ac");
    EXPECT_EQ(w.text.ToUtf8(), "Été €");
    EXPECT_EQ(w.text.graphicsMode, 1u);
    // Exact comparison works because 0.5 and 2.0 have exact binary forms.
    EXPECT_EQ(w.text.xScale, 0.5f);
    EXPECT_EQ(w.text.yScale, 2.0f);
    EXPECT_EQ(w.text.rectangle, (Rect{10, 20, 30, 40}));
    EXPECT_EQ(w.bounds, (Rect{1, 2, 3, 4}));

    const Record a = Only(Metafile::FromBytes(
        EmfBuilder().AddRaw(emr::ExtTextOutA, TextParameters({1, 2}, 3, {'A', 'b', 0xE9})).Build()));
    EXPECT_EQ(a.type, emr::ExtTextOutA);
    EXPECT_EQ(a.text.narrow, "Ab\xE9");
    // The single byte 0xE9 becomes the two UTF-8 bytes of é, so narrow text is converted rather
    // than copied.
    EXPECT_EQ(a.text.ToUtf8(), "Abé");

    // Characters placed after a spacing array are read where the record says they are.
    const Record shifted = Only(Metafile::FromBytes(
        EmfBuilder().AddRaw(emr::ExtTextOutA, TextParameters({0, 0}, 2, {'O', 'K'}, 84)).Build()));
    // With the characters at 84, bytes 76 to 83 are zeros. A reader that assumed 76 would return
    // two zero characters instead of OK.
    EXPECT_EQ(shifted.text.narrow, "OK");
}

TEST(EnhancedMetafile, DeliversNarrowTextWhateverTheWindowExtent)
{
    // The text's height cannot be worked out without a window extent; the record still
    // arrives whole, beside the extent the metafile set (none, or 0), for the import to skip.
    const Bytes withoutExtent =
        EmfBuilder().AddRaw(emr::ExtTextOutA, TextParameters({5, 5}, 2, {'H', 'i'})).Build();
    const std::vector<Record> first = PlayAll(Metafile::FromBytes(withoutExtent));
    // Stops the test before the indexing below if a record is lacking.
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[1].text.narrow, "Hi");

    const Bytes zeroExtent = EmfBuilder()
                                 .Add(emr::SetWindowExtEx, {0, 0})
                                 .AddRaw(emr::ExtTextOutA, TextParameters({5, 5}, 2, {'H', 'i'}))
                                 .Build();
    const std::vector<Record> second = PlayAll(Metafile::FromBytes(zeroExtent));
    // Header, window extent, text and end record. Only expects exactly three records, so this
    // metafile goes through PlayAll.
    ASSERT_EQ(second.size(), 4u);
    EXPECT_EQ(second[1].extent, (plat::Size{0, 0}));
    EXPECT_EQ(second[2].type, emr::ExtTextOutA);
    EXPECT_EQ(second[2].text.narrow, "Hi");
}

TEST(EnhancedMetafile, DecodesPictureOfStretchDibBits)
{
    const Record record = Only(Metafile::FromBytes(
        EmfBuilder()
            .AddRaw(emr::StretchDIBits, StretchDibParameters(InfoHeader(2, 2, 24), kPixels2x2))
            .Build()));
    EXPECT_EQ(record.type, emr::StretchDIBits);
    EXPECT_EQ(record.bounds, (Rect{0, 0, 95, 47}));
    EXPECT_EQ(record.blit.destination, (Point{100, 200}));
    // The destination and its size are far apart in the record: the point is in the first fixed
    // fields, the size comes last, after the raster operation.
    EXPECT_EQ(record.blit.destinationSize, (plat::Size{400, 300}));
    EXPECT_EQ(record.blit.sourceSize, (plat::Size{2, 2}));
    EXPECT_EQ(record.blit.rasterOperation, 0x00CC0020u);
    ASSERT_TRUE(record.blit.dib.has_value());
    const plat::metafile::Dib& dib = *record.blit.dib;
    EXPECT_EQ(dib.width, 2);
    EXPECT_EQ(dib.height, 2);
    EXPECT_EQ(dib.bitCount, 24);
    EXPECT_EQ(dib.colorCount, 0u);
    EXPECT_EQ(dib.info.size(), 40u);
    // The row padding is part of the pixels handed over, so all 16 bytes must match.
    EXPECT_EQ(dib.bits, kPixels2x2);

    // Loading the file with Qt checks that the headers ToBmpFile writes agree with the pixels,
    // without relying on the reader's own code.
    const Bytes file = dib.ToBmpFile();
    QImage image;
    ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(file.data()), static_cast<int>(file.size()),
                                   "BMP"));
    EXPECT_EQ(image.size(), QSize(2, 2));
    // With a positive height the rows are stored from the bottom up, so the image's top row is the
    // second one in kPixels2x2: blue, white.
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(0, 1), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(1, 1), qRgb(0, 255, 0));
}

TEST(EnhancedMetafile, TakesColourTableOfPalettePictures)
{
    // Two palette entries, black and white, bring the information to 48 bytes. The row has three
    // 8-bit pixels with the indexes 0, 1, 0 and one byte of padding, so the pixel at x = 1 must
    // come out white.
    Bytes info = InfoHeader(3, 1, 8, 2);
    for (uint8_t b : {0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00})
        info.push_back(b);
    const Record record = Only(Metafile::FromBytes(
        EmfBuilder().AddRaw(emr::StretchDIBits, StretchDibParameters(info, {0, 1, 0, 0})).Build()));
    ASSERT_TRUE(record.blit.dib.has_value());
    EXPECT_EQ(record.blit.dib->colorCount, 2u);
    EXPECT_EQ(record.blit.dib->info, info);

    const Bytes file = record.blit.dib->ToBmpFile();
    QImage image;
    ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(file.data()), static_cast<int>(file.size()),
                                   "BMP"));
    EXPECT_EQ(image.pixel(1, 0), qRgb(255, 255, 255));
}

// A picture that cannot be used costs only the picture: the record still arrives, with an empty
// dib. Offsets that lead outside the record are another matter and make FromBytes throw, as
// RefusesDamagedMetafiles expects.
TEST(EnhancedMetafile, LeavesOutPicturesThatAreNotComplete)
{
    struct Case {
        const char* name;
        Bytes info;
        Bytes bits;
    };
    Bytes coreHeader = InfoHeader(2, 2, 24);
    // The header's first field is its own size, 40 in little-endian order, so changing the low
    // byte makes it 12. The rest stays a 40-byte header.
    coreHeader[0] = 12;
    // The first case announces 15 bytes of pixels where two rows need 16; AddRaw pads the record,
    // but the size field still says 15. The case without a colour table has all 8 bytes its rows
    // need. The huge picture would take 131072 bytes a row, times 2^20 rows: 2^37 bytes, which
    // 32-bit arithmetic would turn into 0.
    const Case cases[] = {
        {"pixels shorter than the rows", InfoHeader(2, 2, 24),
         Bytes(kPixels2x2.begin(), kPixels2x2.end() - 1)},
        {"no colour table", InfoHeader(2, 2, 8), Bytes(8, 0)},
        {"impossible depth", InfoHeader(2, 2, 7), kPixels2x2},
        {"zero width", InfoHeader(0, 2, 24), kPixels2x2},
        {"zero height", InfoHeader(2, 0, 24), kPixels2x2},
        {"header of another kind", coreHeader, kPixels2x2},
        {"huge picture", InfoHeader(1 << 20, 1 << 20, 1), kPixels2x2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Record record = Only(Metafile::FromBytes(
            EmfBuilder().AddRaw(emr::StretchDIBits, StretchDibParameters(c.info, c.bits)).Build()));
        EXPECT_EQ(record.type, emr::StretchDIBits);
        EXPECT_FALSE(record.blit.dib.has_value());
    }
}

TEST(EnhancedMetafile, StretchBltWithoutSourceHasNoPicture)
{
    Bytes parameters;
    // Unlike in a StretchDIBits record, the destination size follows the destination point
    // directly. The raster operation and the source point come after it.
    Put32(parameters, {0, 0, 10, 10, 5, 6, 7, 8, 0x00F00021, 0, 0});
    parameters.resize(parameters.size() + 24, 0); // source transform
    // These words include the offsets and sizes of the picture. All of them zero means that the
    // record has no source, which is valid and must not be refused.
    Put32(parameters, {0, 0, 0, 0, 0, 0, 0, 0});
    const Record record = Only(Metafile::FromBytes(EmfBuilder().AddRaw(emr::StretchBlt, parameters).Build()));
    EXPECT_EQ(record.type, emr::StretchBlt);
    EXPECT_EQ(record.blit.destination, (Point{5, 6}));
    EXPECT_EQ(record.blit.destinationSize, (plat::Size{7, 8}));
    EXPECT_EQ(record.blit.rasterOperation, 0x00F00021u);
    EXPECT_FALSE(record.blit.dib.has_value());
}

TEST(EnhancedMetafile, PlayStopsWhenVisitorSaysSo)
{
    struct FirstTwo : plat::metafile::RecordVisitor {
        std::vector<uint32_t> types;
        bool OnRecord(const Record& record) override
        {
            types.push_back(record.type);
            // False stops the playing. After the header the size is 1, so it goes on; after the
            // first SaveDC it is 2, so the second SaveDC and the end record are not delivered, and
            // Play itself returns false.
            return types.size() < 2;
        }
    } visitor;
    const Metafile metafile =
        Metafile::FromBytes(EmfBuilder().Add(emr::SaveDC, {}).Add(emr::SaveDC, {}).Build());
    EXPECT_FALSE(metafile.Play(visitor));
    EXPECT_EQ(visitor.types, (std::vector<uint32_t>{emr::Header, emr::SaveDC}));
}

TEST(EnhancedMetafile, IgnoresDataAfterTheMetafile)
{
    Bytes bytes = EmfBuilder().Add(emr::SaveDC, {}).Build();
    // The size announced in the header was set by Build and does not cover these 64 bytes. Read as
    // records they would be nonsense, so the reader has to stop at the announced end.
    bytes.resize(bytes.size() + 64, 0xEE);
    EXPECT_EQ(Metafile::FromBytes(bytes).GetRecordCount(), 3u);
}

TEST(EnhancedMetafile, RefusesDamagedMetafiles)
{
    using Cause = plat::ArchiveException::Cause;
    // EndOfFile is expected where the data stops before a record or the whole metafile is
    // complete, Damaged where the content contradicts itself. An empty input counts as Damaged,
    // since it is no metafile at all.
    struct Case {
        const char* name;
        std::function<Bytes()> make;
        Cause cause;
    };
    // The layout the cases rely on: header at 0 to 87, polyline at 88 to 139, end record at 140 to
    // 159. The polyline's size field is therefore at 88 + 4.
    const auto sound = [] { return EmfBuilder().Add(emr::Polyline, {0, 0, 9, 9, 2, 0, 0, 100, 50}).Build(); };
    const Case cases[] = {
        {"empty", [] { return Bytes{}; }, Cause::Damaged},
        {"not a metafile", [] { return Bytes(200, 0x41); }, Cause::Damaged},
        {"cut inside a record",
         [&] {
             Bytes b = sound();
             // Leaves 12 bytes of the polyline. The announced size is set to 100 as well, so that
             // the total is consistent and it is the record that runs out.
             b.resize(100);
             Set32(b, 48, 100);
             return b;
         },
         Cause::EndOfFile},
        {"shorter than announced",
         [&] {
             Bytes b = sound();
             // Here the header still announces 160 bytes while 156 are left.
             b.resize(b.size() - 4);
             return b;
         },
         Cause::EndOfFile},
        {"no end record", [] { return EmfBuilder().Add(emr::SaveDC, {}).Build(false); }, Cause::EndOfFile},
        {"zero-size record",
         [&] {
             Bytes b = sound();
             // A size of 0 would never move a reader on to the next record.
             Set32(b, 88 + 4, 0);
             return b;
         },
         Cause::Damaged},
        {"record smaller than its own head",
         [&] {
             Bytes b = sound();
             Set32(b, 88 + 4, 4);
             return b;
         },
         Cause::Damaged},
        {"record running past the end",
         [&] {
             Bytes b = sound();
             Set32(b, 88 + 4, 4000);
             return b;
         },
         Cause::EndOfFile},
        {"point count larger than the record",
         [] {
             return EmfBuilder().Add(emr::Polyline, {0, 0, 9, 9, 1000000, 0, 0, 100, 50}).Build();
         },
         Cause::Damaged},
        {"point count that overflows",
         [] {
             // The count reads as 0xFFFFFFFF. At 4 bytes a point, starting at offset 28, the end
             // computed in 32 bits would wrap to 24 and seem to fit the 32-byte record.
             return EmfBuilder().Add(emr::Polyline16, {0, 0, 9, 9, -1, 0}).Build();
         },
         Cause::Damaged},
        {"parts counting more points than the record holds",
         [] {
             // The record announces two points in total and holds two, but its two parts claim two
             // each, four together.
             return EmfBuilder().Add(emr::PolyPolyline, {0, 0, 9, 9, 2, 2, 2, 2, 0, 0, 1, 1}).Build();
         },
         Cause::Damaged},
        {"record too short for its fields",
         [] {
             return EmfBuilder().Add(emr::Ellipse, {0, 0, 10}).Build();
         },
         Cause::Damaged},
        {"character count larger than the record",
         [] {
             return EmfBuilder().AddRaw(emr::ExtTextOutW, TextParameters({0, 0}, 500, {'a', 0})).Build();
         },
         Cause::Damaged},
        {"characters placed outside the record",
         [] {
             Bytes p = TextParameters({0, 0}, 1, {'a'});
             // Within the parameters alone, without the 8-byte head, offset 40 is the field that
             // holds the position of the characters.
             Set32(p, 40, 0xFFFFFFF0);
             return EmfBuilder().AddRaw(emr::ExtTextOutA, p).Build();
         },
         Cause::Damaged},
        {"font record too short",
         [] {
             return EmfBuilder().Add(emr::ExtCreateFontIndirectW, {1, 12}).Build();
         },
         Cause::Damaged},
        {"picture outside the record",
         [] {
             return EmfBuilder()
                 .AddRaw(emr::StretchDIBits, StretchDibParameters(InfoHeader(2, 2, 24), kPixels2x2, 80, 4000))
                 .Build();
         },
         Cause::Damaged},
        {"picture information past the record",
         [] {
             // With this offset the end of the 40-byte information wraps to 24 in 32 bits, inside
             // the record, and so does the pixel offset the helper derives from it. A check on the
             // end alone, made in 32 bits, would pass.
             return EmfBuilder()
                 .AddRaw(emr::StretchDIBits,
                         StretchDibParameters(InfoHeader(2, 2, 24), kPixels2x2, 0xFFFFFFF0))
                 .Build();
         },
         Cause::Damaged},
        {"header too small",
         [&] {
             Bytes b = sound();
             Set32(b, 4, 40);
             return b;
         },
         Cause::Damaged},
        {"announced size smaller than the header",
         [&] {
             Bytes b = sound();
             // 20 bytes are fewer than the 88 of the header that announces them.
             Set32(b, 48, 20);
             return b;
         },
         Cause::Damaged},
        {"a second header",
         [] {
             return EmfBuilder().Add(emr::Header, {0, 0, 0, 0}).Build();
         },
         Cause::Damaged},
        {"first record not the header",
         [&] {
             Bytes b = sound();
             Set32(b, 0, emr::SaveDC);
             return b;
         },
         Cause::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // Reached without Play, so these faults must be found while parsing, before a visitor
            // sees a record. An exception of another type is not caught here and fails the test.
            Metafile::FromBytes(c.make());
            ADD_FAILURE() << "accepted";
        } catch (const plat::ArchiveException& e) {
            EXPECT_EQ(e.cause(), c.cause);
            // The message must be the metafile reader's own; the search is for the UTF-8 bytes of
            // the word.
            EXPECT_NE(std::string(e.what()).find("Métafichier"), std::string::npos) << e.what();
        }
    }
}

// Sweeps over one metafile that mixes plain fields, packed points, a font, text and a picture, so
// that counts, offsets and sizes of different kinds are all hit.
TEST(EnhancedMetafile, EveryCutOrDamagedByteIsRefusedOrReadWithoutCrash)
{
    Bytes wide;
    Put16(wide, 'x');
    const Bytes sound =
        EmfBuilder()
            .Add(emr::SetMapMode, {8})
            .Add(emr::PolyPolygon16, {0, 0, 9, 9, 2, 4, 2, 2, 0x00010001, 0x00020002, 3, 4})
            .AddRaw(emr::ExtCreateFontIndirectW, FontParameters(1, 100, u"Arial"))
            .AddRaw(emr::ExtTextOutW, TextParameters({0, 0}, 1, wide))
            .AddRaw(emr::StretchDIBits, StretchDibParameters(InfoHeader(2, 2, 24), kPixels2x2))
            .Build();
    ASSERT_EQ(Metafile::FromBytes(sound).GetRecordCount(), 7u);

    // Stops one byte short of the full length. Each shorter piece must throw, because the header
    // announces the whole size and the end record comes last.
    for (std::size_t length = 0; length < sound.size(); ++length) {
        Bytes cut(sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_THROW(Metafile::FromBytes(cut), plat::ArchiveException) << "cut at " << length;
    }
    for (std::size_t at = 0; at < sound.size(); ++at) {
        // In the top byte of a 32-bit field 0x7F gives a very large positive number, while 0xFF
        // gives a negative one or, read as unsigned, a huge one.
        for (uint8_t value : {uint8_t(0x00), uint8_t(0x7F), uint8_t(0xFF)}) {
            Bytes damaged = sound;
            damaged[at] = value;
            // Being accepted is fine too: a changed colour or coordinate is still a valid
            // metafile, and the new value may equal the old one. Only ArchiveException is
            // tolerated; another exception, such as a failed allocation for an absurd count,
            // escapes and fails the test.
            try {
                const Metafile metafile = Metafile::FromBytes(damaged);
                metafile.Play([](const Record&) { return true; });
            } catch (const plat::ArchiveException&) {
            }
        }
    }
}

TEST(EnhancedMetafile, ReadsFiles)
{
    // The process number keeps test processes that run at the same time out of each other's
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("calquerix-metafile-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const Bytes bytes = EmfBuilder().Add(emr::SetMapMode, {1}).Build();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // ReadFile opens the file. Binary mode keeps line-end translation from changing the bytes.
    std::ofstream(folder / "PLAN.EMF", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    EXPECT_EQ(Metafile::ReadFile(folder / "PLAN.EMF").GetRecordCount(), 3u);
    // A file that cannot be opened is reported as FileException, distinct from the
    // ArchiveException for bad content.
    EXPECT_THROW(Metafile::ReadFile(folder / "missing.emf"), plat::FileException);
    // The checks above use EXPECT, so a failed one still gets as far as this clean-up.
    std::filesystem::remove_all(folder);
}
