#include "MetafileTestBytes.h"

#include "platform/Errors.h"
#include "platform/metafile/Metafile.h"

#include <gtest/gtest.h>

#include <functional>

using namespace metafiletest;
using plat::Point;
using plat::Rect;
using plat::metafile::Metafile;
using plat::metafile::Record;
namespace emr = plat::metafile::emr;

namespace {

Record Only(const Metafile& metafile)
{
    std::vector<Record> records = PlayAll(metafile);
    EXPECT_EQ(records.size(), 2u);
    return records.size() == 2 ? records[0] : Record{};
}

Bytes WithText(std::initializer_list<int32_t> before, const std::string& text,
               std::initializer_list<int32_t> after)
{
    Bytes out;
    for (int32_t word : before)
        Put16(out, static_cast<uint32_t>(word));
    PutText(out, text);
    if (text.size() % 2 != 0)
        out.push_back(0);
    for (int32_t word : after)
        Put16(out, static_cast<uint32_t>(word));
    return out;
}

// A packed 1x1 picture of 24 bits: header and one padded row.
Bytes PackedPicture()
{
    Bytes out;
    Put32(out, {40, 1, 1});
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, {0, 4, 0, 0, 0, 0});
    for (uint8_t b : {0x10, 0x20, 0x30, 0x00})
        out.push_back(b);
    return out;
}

Bytes Words(std::initializer_list<int32_t> words)
{
    Bytes out;
    for (int32_t word : words)
        Put16(out, static_cast<uint32_t>(word));
    return out;
}

Bytes Join(Bytes first, const Bytes& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

} // namespace

TEST(WindowsMetafile, ParsesPlaceableFile)
{
    const Bytes bytes = WmfBuilder()
                            .Add(0x0103, {8})                      // mapping mode
                            .Add(0x020B, {-10, -20})               // window origin, y first
                            .Add(0x020C, {500, 1000})              // window extent, y first
                            .Add(0x02FA, {0, 15, 0, 0x00FF, 0})    // pen
                            .Add(0x02FC, {0, 0x8080, 0x0080, 0})   // brush
                            .Add(0x012D, {0})                      // select the pen
                            .Add(0x012D, {1})                      // select the brush
                            .Add(0x0325, {2, 0, 0, 100, 50})       // polyline
                            .Add(0x0324, {3, 0, 0, 10, 0, 10, 10}) // polygon
                            .Add(0x041B, {40, 30, 20, 10})         // rectangle: bottom, right, top, left
                            .AddRaw(0x0521, WithText({3}, "Abc", {7, 5}))
                            .Build();
    const Metafile metafile = Metafile::FromBytes(bytes);
    EXPECT_EQ(metafile.GetKind(), plat::metafile::Kind::PlaceableWindows);
    const plat::metafile::Header& header = metafile.GetHeader();
    EXPECT_EQ(header.bounds, (Rect{-100, 0, 900, 500}));
    EXPECT_EQ(header.unitsPerInch, 1000);
    EXPECT_EQ(header.frame, (Rect{-254, 0, 2286, 1270}));
    EXPECT_EQ(header.objectCount, 4);

    const std::vector<Record> r = PlayAll(metafile);
    ASSERT_EQ(r.size(), 12u);
    EXPECT_EQ(r[0].type, emr::SetMapMode);
    EXPECT_EQ(r[0].storedType, 0x0103u);
    EXPECT_EQ(r[0].mapMode, 8u);
    EXPECT_EQ(r[1].type, emr::SetWindowOrgEx);
    EXPECT_EQ(r[1].point, (Point{-20, -10}));
    EXPECT_EQ(r[2].type, emr::SetWindowExtEx);
    EXPECT_EQ(r[2].extent, (plat::Size{1000, 500}));
    EXPECT_EQ(r[3].type, emr::CreatePen);
    EXPECT_EQ(r[3].handle, 1u);
    EXPECT_EQ(r[3].pen, (plat::gdi::PenRecord{0, 15, 0, 0x000000FF}));
    EXPECT_EQ(r[4].type, emr::CreateBrushIndirect);
    EXPECT_EQ(r[4].handle, 2u);
    EXPECT_EQ(r[4].brush, (plat::gdi::BrushRecord{0, 0x00808080, 0}));
    EXPECT_EQ(r[5].type, emr::SelectObject);
    EXPECT_EQ(r[5].handle, 1u);
    EXPECT_EQ(r[6].handle, 2u);
    EXPECT_EQ(r[7].type, emr::Polyline16);
    EXPECT_EQ(r[7].points, (std::vector<Point>{{0, 0}, {100, 50}}));
    EXPECT_EQ(r[8].type, emr::Polygon16);
    EXPECT_EQ(r[8].points, (std::vector<Point>{{0, 0}, {10, 0}, {10, 10}}));
    EXPECT_EQ(r[9].type, emr::Rectangle);
    EXPECT_EQ(r[9].box, (Rect{10, 20, 30, 40}));
    EXPECT_EQ(r[10].type, emr::ExtTextOutA);
    EXPECT_EQ(r[10].text.narrow, "Abc");
    EXPECT_EQ(r[10].text.reference, (Point{5, 7}));
    EXPECT_EQ(r[11].type, emr::Eof);
}

TEST(WindowsMetafile, ParsesWithoutPlaceableHeader)
{
    const Metafile metafile = Metafile::FromBytes(WmfBuilder().Add(0x0103, {1}).Build(false));
    EXPECT_EQ(metafile.GetKind(), plat::metafile::Kind::Windows);
    EXPECT_EQ(metafile.GetHeader().frame, Rect{});
    EXPECT_EQ(metafile.GetRecordCount(), 2u);
}

TEST(WindowsMetafile, NamesObjectsByTheSlotTheyTook)
{
    const std::vector<Record> r = PlayAll(Metafile::FromBytes(WmfBuilder()
                                                                  .Add(0x02FA, {0, 1, 0, 0, 0}) // pen: slot 0
                                                                  .Add(0x02FC, {0, 0, 0, 0}) // brush: slot 1
                                                                  .Add(0x01F0, {0})          // delete slot 0
                                                                  .Add(0x00F7, {0x300, 0}) // palette: slot 0
                                                                  .Add(0x02FC, {1, 0, 0, 0}) // brush: slot 2
                                                                  .Build()));
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[0].handle, 1u);
    EXPECT_EQ(r[1].handle, 2u);
    EXPECT_EQ(r[2].type, emr::DeleteObject);
    EXPECT_EQ(r[2].handle, 1u);
    EXPECT_EQ(r[3].type, emr::None);
    EXPECT_EQ(r[3].handle, 1u);
    EXPECT_EQ(r[4].handle, 3u);
}

TEST(WindowsMetafile, ObjectTableHoldsWhatTheHeaderAnnounces)
{
    // The header announces 4 objects: a fifth finds no slot and is not made; freed slots are
    // taken again lowest first, whatever order they were freed in.
    const std::vector<Record> r = PlayAll(Metafile::FromBytes(WmfBuilder()
                                                                  .Add(0x02FA, {0, 1, 0, 0, 0}) // slot 0
                                                                  .Add(0x02FA, {0, 2, 0, 0, 0}) // slot 1
                                                                  .Add(0x02FA, {0, 3, 0, 0, 0}) // slot 2
                                                                  .Add(0x02FA, {0, 4, 0, 0, 0}) // slot 3
                                                                  .Add(0x02FA, {0, 5, 0, 0, 0}) // no slot
                                                                  .Add(0x01F0, {3})
                                                                  .Add(0x01F0, {1})
                                                                  .Add(0x01F0, {1}) // twice: no effect
                                                                  .Add(0x02FC, {0, 0, 0, 0}) // slot 1
                                                                  .Add(0x02FC, {0, 0, 0, 0}) // slot 3
                                                                  .Add(0x02FC, {0, 0, 0, 0}) // no slot
                                                                  .Build()));
    ASSERT_EQ(r.size(), 12u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(r[i].type, emr::CreatePen) << i;
        EXPECT_EQ(r[i].handle, static_cast<uint32_t>(i + 1)) << i;
    }
    EXPECT_EQ(r[4].type, emr::None);
    EXPECT_EQ(r[4].handle, 0u);
    EXPECT_EQ(r[8].type, emr::CreateBrushIndirect);
    EXPECT_EQ(r[8].handle, 2u);
    EXPECT_EQ(r[9].handle, 4u);
    EXPECT_EQ(r[10].type, emr::None);
}

TEST(WindowsMetafile, DecodesRecordFields)
{
    struct Case {
        const char* name;
        uint16_t function;
        Bytes parameters;
        uint32_t type;
        std::function<void(const Record&)> check;
    };
    const Case cases[] = {
        {"arc", 0x0817, Words({0, 50, 50, 100, 100, 100, 0, 0}), emr::Arc,
         [](const Record& r) {
             EXPECT_EQ(r.box, (Rect{0, 0, 100, 100}));
             EXPECT_EQ(r.arcStart, (Point{100, 50}));
             EXPECT_EQ(r.arcEnd, (Point{50, 0}));
         }},
        {"pie", 0x081A, Words({1, 2, 3, 4, 10, 10, 0, 0}), emr::Pie,
         [](const Record& r) {
             EXPECT_EQ(r.arcStart, (Point{4, 3}));
             EXPECT_EQ(r.arcEnd, (Point{2, 1}));
         }},
        {"rounded rectangle", 0x061C, Words({12, 10, 60, 50, 0, 0}), emr::RoundRect,
         [](const Record& r) {
             EXPECT_EQ(r.box, (Rect{0, 0, 50, 60}));
             EXPECT_EQ(r.corner, (plat::Size{10, 12}));
         }},
        {"ellipse", 0x0418, Words({-4, -3, -2, -1}), emr::Ellipse,
         [](const Record& r) { EXPECT_EQ(r.box, (Rect{-1, -2, -3, -4})); }},
        {"clip rectangle", 0x0416, Words({4, 3, 2, 1}), emr::IntersectClipRect,
         [](const Record& r) { EXPECT_EQ(r.box, (Rect{1, 2, 3, 4})); }},
        {"save", 0x001E, {}, emr::SaveDC, [](const Record&) {}},
        {"restore", 0x0127, Words({-1}), emr::RestoreDC, [](const Record& r) { EXPECT_EQ(r.savedLevel, -1); }},
        {"move-to", 0x0214, Words({4, 3}), emr::MoveToEx, [](const Record& r) { EXPECT_EQ(r.point, (Point{3, 4})); }},
        {"line-to", 0x0213, Words({-6, 5}), emr::LineTo, [](const Record& r) { EXPECT_EQ(r.point, (Point{5, -6})); }},
        {"viewport origin", 0x020D, Words({2, 1}), emr::SetViewportOrgEx,
         [](const Record& r) { EXPECT_EQ(r.point, (Point{1, 2})); }},
        {"viewport extent", 0x020E, Words({-96, 96}), emr::SetViewportExtEx,
         [](const Record& r) { EXPECT_EQ(r.extent, (plat::Size{96, -96})); }},
        {"text colour", 0x0209, Words({0x3456, 0x0012}), emr::SetTextColor,
         [](const Record& r) { EXPECT_EQ(r.color, 0x00123456u); }},
        {"poly-polygon", 0x0538, Words({2, 3, 2, 0, 0, 1, 0, 1, 1, 5, 5, 6, 6}), emr::PolyPolygon16,
         [](const Record& r) {
             EXPECT_EQ(r.polyCounts, (std::vector<uint32_t>{3, 2}));
             EXPECT_EQ(r.points, (std::vector<Point>{{0, 0}, {1, 0}, {1, 1}, {5, 5}, {6, 6}}));
         }},
        {"text with a clipping rectangle", 0x0A32, WithText({20, 10, 2, 4, 1, 2, 3, 4}, "OK", {}), emr::ExtTextOutA,
         [](const Record& r) {
             EXPECT_EQ(r.text.reference, (Point{10, 20}));
             EXPECT_EQ(r.text.options, 4u);
             EXPECT_EQ(r.text.rectangle, (Rect{1, 2, 3, 4}));
             EXPECT_EQ(r.text.narrow, "OK");
         }},
        {"text without rectangle, odd length", 0x0A32, WithText({0, 0, 3, 0}, "abc", {}), emr::ExtTextOutA,
         [](const Record& r) { EXPECT_EQ(r.text.narrow, "abc"); }},
        {"font", 0x02FB,
         Join(Join(Words({-12, 0, 0, 0, 400}), {1, 0, 0, 0, 0, 0, 0, 0x12}), {'T', 'i', 'm', 'e', 's', 0xE9, 0}),
         emr::ExtCreateFontIndirectW,
         [](const Record& r) {
             EXPECT_EQ(r.handle, 1u);
             EXPECT_EQ(r.font.record.height, -12);
             EXPECT_EQ(r.font.record.weight, 400);
             EXPECT_EQ(r.font.record.italic, 1);
             EXPECT_EQ(r.font.record.pitchAndFamily, 0x12);
             EXPECT_EQ(r.font.faceName, u"Times\u00e9");
             EXPECT_STREQ(r.font.record.faceName, "Times\xE9");
         }},
        {"stretched picture", 0x0F43, Join(Words({0x0020, 0x00CC, 0, 1, 1, 0, 0, 30, 40, 20, 10}), PackedPicture()),
         emr::StretchDIBits,
         [](const Record& r) {
             EXPECT_EQ(r.blit.rasterOperation, 0x00CC0020u);
             EXPECT_EQ(r.blit.destination, (Point{10, 20}));
             EXPECT_EQ(r.blit.destinationSize, (plat::Size{40, 30}));
             EXPECT_EQ(r.bounds, (Rect{10, 20, 50, 50}));
             ASSERT_TRUE(r.blit.dib.has_value());
             EXPECT_EQ(r.blit.dib->width, 1);
             EXPECT_EQ(r.blit.dib->bits, (Bytes{0x10, 0x20, 0x30, 0x00}));
         }},
        {"stretch blit with a picture", 0x0B41, Join(Words({0x0020, 0x00CC, 1, 1, 0, 0, 8, 7, 6, 5}), PackedPicture()),
         emr::StretchBlt,
         [](const Record& r) {
             EXPECT_EQ(r.blit.destination, (Point{5, 6}));
             EXPECT_EQ(r.blit.destinationSize, (plat::Size{7, 8}));
             EXPECT_TRUE(r.blit.dib.has_value());
         }},
        {"stretch blit without a picture", 0x0B41, Words({0x0021, 0x00F0, 1, 1, 0, 0, 0, 8, 7, 6, 5}),
         emr::StretchBlt,
         [](const Record& r) {
             EXPECT_EQ(r.blit.destination, (Point{5, 6}));
             EXPECT_EQ(r.blit.destinationSize, (plat::Size{7, 8}));
             EXPECT_FALSE(r.blit.dib.has_value());
         }},
        {"a record not converted", 0x0102, Words({1}), emr::None,
         [](const Record& r) { EXPECT_EQ(r.parameters.size(), 2u); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Record record =
            Only(Metafile::FromBytes(WmfBuilder().AddRaw(c.function, c.parameters).Build()));
        EXPECT_EQ(record.type, c.type);
        EXPECT_EQ(record.storedType, c.function);
        c.check(record);
    }
}

TEST(WindowsMetafile, ReadsUpToTheFileWhenTheAnnouncedSizeReachesPastIt)
{
    Bytes bytes = WmfBuilder().Add(0x0103, {1}).Build();
    Set32(bytes, 22 + 6, 100000);
    EXPECT_EQ(Metafile::FromBytes(bytes).GetRecordCount(), 2u);
}

TEST(WindowsMetafile, RefusesDamagedMetafiles)
{
    using Cause = plat::ArchiveException::Cause;
    struct Case {
        const char* name;
        std::function<Bytes()> make;
        Cause cause;
    };
    const auto sound = [] { return WmfBuilder().Add(0x0325, {2, 0, 0, 100, 50}).Build(); };
    const std::size_t firstRecord = 22 + 18;
    const Case cases[] = {
        {"zero-size record",
         [&] {
             Bytes b = sound();
             Set32(b, firstRecord, 0);
             return b;
         },
         Cause::Damaged},
        {"record smaller than its own head",
         [&] {
             Bytes b = sound();
             Set32(b, firstRecord, 2);
             return b;
         },
         Cause::Damaged},
        {"record running past the end",
         [&] {
             Bytes b = sound();
             Set32(b, firstRecord, 5000);
             return b;
         },
         Cause::EndOfFile},
        {"cut short",
         [&] {
             Bytes b = sound();
             b.resize(b.size() - 3);
             return b;
         },
         Cause::EndOfFile},
        {"no end record", [] { return WmfBuilder().Add(0x001E, {}).Build(true, false); }, Cause::EndOfFile},
        {"records past the announced size",
         [&] {
             Bytes b = sound();
             Set32(b, 22 + 6, 9 + 4);
             return b;
         },
         Cause::EndOfFile},
        {"point count larger than the record",
         [] {
             return WmfBuilder().Add(0x0325, {1000, 0, 0}).Build();
         },
         Cause::Damaged},
        {"negative point count",
         [] {
             return WmfBuilder().Add(0x0324, {-2, 0, 0}).Build();
         },
         Cause::Damaged},
        {"parts counting more points than the record holds",
         [] {
             return WmfBuilder().Add(0x0538, {1, 50, 0, 0}).Build();
         },
         Cause::Damaged},
        {"part count larger than the record", [] { return WmfBuilder().Add(0x0538, {40000}).Build(); },
         Cause::Damaged},
        {"character count larger than the record",
         [] {
             return WmfBuilder().AddRaw(0x0521, WithText({100}, "ab", {0, 0})).Build();
         },
         Cause::Damaged},
        {"record too short for its fields",
         [] {
             return WmfBuilder().Add(0x041B, {1, 2}).Build();
         },
         Cause::Damaged},
        {"picture record too short",
         [] {
             return WmfBuilder().Add(0x0F43, {0x20, 0xCC, 0}).Build();
         },
         Cause::Damaged},
        {"header of another size",
         [&] {
             Bytes b = sound();
             b[22 + 2] = 7;
             return b;
         },
         Cause::Damaged},
        {"placeable header alone",
         [&] {
             Bytes b = sound();
             b.resize(30);
             return b;
         },
         Cause::EndOfFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Metafile::FromBytes(c.make());
            ADD_FAILURE() << "accepted";
        } catch (const plat::ArchiveException& e) {
            EXPECT_EQ(e.cause(), c.cause);
        }
    }
}

TEST(WindowsMetafile, EveryCutOrDamagedByteIsRefusedOrReadWithoutCrash)
{
    const Bytes sound =
        WmfBuilder()
            .Add(0x02FA, {0, 1, 0, 0, 0})
            .Add(0x0538, {2, 2, 1, 0, 0, 1, 1, 2, 2})
            .AddRaw(0x0A32, WithText({0, 0, 2, 6, 1, 2, 3, 4}, "ab", {}))
            .AddRaw(0x0F43, Join(Words({0x20, 0xCC, 0, 1, 1, 0, 0, 1, 1, 0, 0}), PackedPicture()))
            .Build();
    ASSERT_EQ(Metafile::FromBytes(sound).GetRecordCount(), 5u);

    for (std::size_t length = 0; length < sound.size(); ++length) {
        Bytes cut(sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_THROW(Metafile::FromBytes(cut), plat::ArchiveException) << "cut at " << length;
    }
    for (std::size_t at = 0; at < sound.size(); ++at) {
        for (uint8_t value : {uint8_t(0x00), uint8_t(0x80), uint8_t(0xFF)}) {
            Bytes damaged = sound;
            damaged[at] = value;
            try {
                Metafile::FromBytes(damaged).Play([](const Record&) { return true; });
            } catch (const plat::ArchiveException&) {
            }
        }
    }
}
