// The drop-shadow element: geometry, selection, its file record at every layout, its clipboard
// stream, and the pixels it leaves on a picture.

#include "elements/ElementSamples.h"

#include "document/Clipboard.h"
#include "document/SDoc.h"
#include "elements/CLignesCotes.h"
#include "elements/CShadow.h"
#include "elements/EEllipse.h"
#include "elements/EPath.h"
#include "fonts/elements/CurrentTextFont.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"
#include "platform/archive/RawStream.h"
#include "platform/imaging/Bitmap.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace {

// Fixture for tests that depend on the record code. Each one starts with code 105, and a test of
// another layout changes `SaveAsCode` itself. The helpers supply a known rectangle, a shadow made
// from it, and a document's way into memory bytes and back.
class Shadow : public RecordSettings {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the 105 assigned after it is what a test starts with,
        // whatever the base chose.
        RecordSettings::SetUp();
        EditRecordCodes().SaveAsCode = 105;
    }

    // A closed, filled rectangle path (0, 0)-(5000, 2000).
    static std::unique_ptr<EPath> Rectangle()
    {
        // The corners go in with the larger y first, while bounds come back with the smaller y
        // first: (0, 2000, 5000, 0) is later compared as {0, 0, 5000, 2000}.
        auto path = std::make_unique<EPath>(0, 2000, 5000, 0, 1);
        path->m_brush = {plat::gdi::brush::Solid, 0x000000, 0};
        path->Recalc(0);
        return path;
    }

    // The shadow copies `source`, so the caller keeps its own element and may pass a local one.
    // Tests that need the shadow's element must go through `GetSource()`.
    static std::unique_ptr<CShadow> ShadowOf(SElem& source, int32_t dx = 1000, int32_t dy = 1000,
                                             plat::gdi::Color colour = 0x7D7D7D)
    {
        return std::make_unique<CShadow>(&source, dx, dy, colour);
    }

    static std::vector<uint8_t> Save(SDoc& doc)
    {
        plat::MemoryFile file;
        plat::Archive archive(file, plat::Archive::Mode::Store, &doc);
        doc.Serialize(archive);
        // The archive is still open when the data is copied out, so anything it holds back has to
        // be flushed first or the bytes could end short.
        archive.Flush();
        return file.Data();
    }

    // An exception from the load passes through to the caller, which lets a test assert on it.
    static void Open(SDoc& doc, const std::vector<uint8_t>& bytes)
    {
        plat::MemoryFile file(bytes);
        plat::Archive archive(file, plat::Archive::Mode::Load, &doc);
        doc.Serialize(archive);
    }

private:
    // Laying text out makes its style the current text: each test gives it back.
    ScopedTextSettings text_;
};

// The source {0, 0, 5000, 2000} moved by (1000, 1000) gives the shadow {1000, 1000, 6000, 3000}.
// The bounds join the two, hence {0, 0, 6000, 3000}. Equal offsets on both axes give the angle of
// 45 degrees.
TEST_F(Shadow, RectangleIsTheSourceMovedByTheOffset)
{
    auto path = Rectangle();
    auto shadow = ShadowOf(*path);
    EXPECT_EQ(shadow->m_shadowRect, (IRect{1000, 1000, 6000, 3000}));
    EXPECT_EQ(shadow->GetBoundRect(false), (IRect{0, 0, 6000, 3000}));
    EXPECT_NE(shadow->GetSource(), path.get()) << "the shadow owns a copy";
    EXPECT_DOUBLE_EQ(shadow->GetAngle(), 45.0);

    // Without a source the other constructor arguments are dropped too: the offset stays at 1000
    // and not 7, the colour at 0x7D7D7D and not 0x123456.
    CShadow empty(nullptr, 7, 8, 0x123456);
    EXPECT_EQ(empty.GetSource(), nullptr);
    EXPECT_EQ(empty.m_dx, 1000);
    EXPECT_EQ(empty.m_shadowColour, 0x7D7D7Du);
}

// The selection decides what a move changes. If the source is selected it moves and the offset
// stays; if only the shadow is selected, the source stays and the offset takes the displacement:
// 1000 + 200 = 1200 and 1000 - 100 = 900.
TEST_F(Shadow, MoveTakesTheSourceOrOnlyTheOffset)
{
    struct Case {
        bool own, source;
        IPoint offset;
        IRect sourceBounds;
    };
    const Case cases[] = {
        {true, true, {1000, 1000}, {200, -100, 5200, 1900}},
        {true, false, {1200, 900}, {0, 0, 5000, 2000}},
        {false, false, {1000, 1000}, {200, -100, 5200, 1900}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.own << c.source);
        auto path = Rectangle();
        auto shadow = ShadowOf(*path);
        // The qualified call skips any override, so the shadow's own flag is set independently of
        // its source's, which the next line sets.
        shadow->SElem::Select(c.own);
        shadow->GetSource()->Select(c.source);
        shadow->Move(0, 0, 200, -100);
        EXPECT_EQ((IPoint{shadow->m_dx, shadow->m_dy}), c.offset);
        EXPECT_EQ(shadow->GetSource()->GetBoundRect(false), c.sourceBounds);
        // Whichever part moved, the shadow rectangle must equal the source bounds plus the offset.
        // In the second case {0, 0, 5000, 2000} plus (1200, 900) is {1200, 900, 6200, 2900}.
        const IRect s = c.sourceBounds;
        EXPECT_EQ(shadow->m_shadowRect, (IRect{s.left + c.offset.x, s.top + c.offset.y, s.right + c.offset.x,
                                               s.bottom + c.offset.y}));
    }
}

TEST_F(Shadow, TransformsScaleTheOffsetAndConvertEllipses)
{
    auto path = Rectangle();
    // Odd offsets of both signs show how halves are treated: 500.5 and -500.5 become 500 and -500,
    // where rounding down would give -501.
    auto shadow = ShadowOf(*path, 1001, -1001);
    shadow->ScaleAbout(0, 0, 0.5, 0);
    EXPECT_EQ((IPoint{shadow->m_dx, shadow->m_dy}), (IPoint{500, -500}));

    EEllipse ellipse(0, 2000, 4000, 0);
    auto rotated = ShadowOf(ellipse);
    // Rotating turns the ellipse into a path, so a source pointer taken before the call must not
    // be used after it. The offset does not turn with the source and remains (1000, 1000).
    rotated->Rotate(2000, 1000, 30.0);
    ASSERT_NE(rotated->GetSource(), nullptr);
    EXPECT_TRUE(rotated->GetSource()->IsPath());
    EXPECT_EQ((IPoint{rotated->m_dx, rotated->m_dy}), (IPoint{1000, 1000}));
}

TEST_F(Shadow, CopiesAreDeepAndIgnoreOtherKinds)
{
    auto path = Rectangle();
    auto shadow = ShadowOf(*path, 300, -400, 0x102030);
    shadow->Select(true);
    auto clone = shadow->Clone();
    // The cast to a reference throws if the clone is of another class, which fails the test at
    // this point.
    auto& copy = dynamic_cast<CShadow&>(*clone);
    EXPECT_FALSE(copy.IsSelected());
    EXPECT_NE(copy.GetSource(), shadow->GetSource());
    EXPECT_EQ(copy.m_shadowRect, shadow->m_shadowRect);
    EXPECT_EQ(copy.m_shadowColour, 0x102030u);

    // Copying from an element that is not a shadow must leave the target whole, with its offset of
    // 300 and its source still there.
    EPath other;
    copy.CopyFrom(other);
    EXPECT_EQ(copy.m_dx, 300);
    EXPECT_NE(copy.GetSource(), nullptr);
}

TEST_F(Shadow, RecordAt105ReadsBackEqual)
{
    auto path = Rectangle();
    auto shadow = ShadowOf(*path, 1000, 1000, 0x0A0B0C);
    // The two scales differ, so a reader that swapped them would be noticed, and both are exact in
    // binary, so they can be compared for equality.
    shadow->m_viewScaleX = 12.5;
    shadow->m_viewScaleY = 13.5;
    const std::vector<uint8_t> bytes = StoreRecord(*shadow);
    CShadow read;
    // The reader takes the layout from `m_schemaRead`, so it has to be set before loading and must
    // match the code the bytes were stored with.
    read.m_schemaRead = 105;
    LoadRecord(read, bytes);
    EXPECT_EQ(read.m_dx, 1000);
    EXPECT_EQ(read.m_dy, 1000);
    EXPECT_EQ(read.m_viewScaleX, 12.5);
    EXPECT_EQ(read.m_viewScaleY, 13.5);
    EXPECT_EQ(read.m_shadowColour, 0x0A0B0Cu);
    EXPECT_EQ(read.m_shadowRect, (IRect{1000, 1000, 6000, 3000}));
    ASSERT_NE(read.GetSource(), nullptr);
    EXPECT_EQ(read.GetSource()->GetBoundRect(false), (IRect{0, 0, 5000, 2000}));
    read.Recalc(0);
    EXPECT_EQ(read.GetBoundRect(false), shadow->GetBoundRect(false));
    // Storing the loaded shadow again must give identical bytes, which also covers the stored
    // fields that are not compared one by one above.
    EXPECT_EQ(StoreRecord(read), bytes);
}

TEST_F(Shadow, DocumentsOfEveryLayoutKeepTheSource)
{
    // The layouts without a shadow record store the source in the shadow's place (they used
    // to write the class and nothing else, which broke every record after it).
    for (int32_t code : {71, 72, 80, 90, 100, 105}) {
        SCOPED_TRACE(code);
        SDoc doc;
        auto path = Rectangle();
        doc.AddElementNoUndo(ShadowOf(*path));
        // The second path stands guard behind the shadow: if the first record were read a few
        // bytes short or long, this one would not come back at its place.
        doc.AddElementNoUndo(std::make_unique<EPath>(8000, 1000, 9000, 0, 1));
        EditRecordCodes().SaveAsCode = code;
        const std::vector<uint8_t> bytes = Save(doc);
        // The global code goes back to 105 before opening, so the reader has to find the layout in
        // the bytes and cannot lean on the setting used for saving.
        EditRecordCodes().SaveAsCode = 105;
        SDoc reopened;
        ASSERT_NO_THROW(Open(reopened, bytes));
        ASSERT_EQ(reopened.elements.size(), 2u);
        SElem& first = *reopened.elements.front();
        const bool shadowKept = code >= 100 && code <= 105;
        EXPECT_EQ(first.IsShadow(), shadowKept);
        // At 100 and 105 the source sits inside the reopened shadow; at 71, 72, 80 and 90 the
        // first element is the source itself. The same bounds are expected either way.
        SElem* source = shadowKept ? static_cast<CShadow&>(first).GetSource() : &first;
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->GetBoundRect(false), (IRect{0, 0, 5000, 2000}));
        EXPECT_EQ(reopened.elements.back()->GetBoundRect(false), (IRect{8000, 0, 9000, 1000}));
    }
}

TEST_F(Shadow, ClipboardCarriesEverySourceAndLeavesTheRestReadable)
{
    // A shadow of a dimension line used to be written as kind 0 with the line's stream
    // behind it, which no reader consumed: everything pasted after it was misread.
    auto path = Rectangle();
    auto line = std::make_unique<CLignesCotes>();
    line->SetLinear(0, 0, 0, -2000, 10000, 0, 10000, -2000, 1, 1, 2, 1);
    line->Recalc(0);
    EEllipse ellipse(0, 2000, 4000, 0);
    SElem::ElemList copied;
    copied.push_back(ShadowOf(*line, 500, 600));
    copied.push_back(ShadowOf(ellipse, -300, 200, 0x112233));
    // A shadow without a source must survive the trip as well, and come back without one.
    copied.push_back(std::make_unique<CShadow>());
    copied.push_back(Rectangle());
    plat::MemoryFile clip;
    ASSERT_EQ(WriteExchangeRecords(clip, copied), 4);
    // The same memory file is written and then read, so it has to be rewound before reading.
    clip.Seek(0, plat::File::SeekFrom::Begin);
    SElem::ElemList pasted = ReadExchangeRecords(clip, 1);
    ASSERT_EQ(pasted.size(), 4u);
    auto& dimension = dynamic_cast<CShadow&>(*pasted[0]);
    ASSERT_NE(dimension.GetSource(), nullptr);
    EXPECT_TRUE(dimension.GetSource()->IsLignesCotes());
    EXPECT_EQ(dimension.m_dx, 500);
    auto& oval = dynamic_cast<CShadow&>(*pasted[1]);
    ASSERT_NE(oval.GetSource(), nullptr);
    EXPECT_TRUE(oval.GetSource()->IsEllipse());
    EXPECT_EQ(oval.m_shadowColour, 0x112233u);
    EXPECT_EQ(oval.m_shadowRect, dynamic_cast<CShadow&>(*copied[1]).m_shadowRect);
    EXPECT_EQ(dynamic_cast<CShadow&>(*pasted[2]).GetSource(), nullptr);
    // The plain rectangle comes last on purpose: it is intact only if each shadow before it was
    // consumed exactly.
    EXPECT_EQ(pasted[3]->GetBoundRect(false), (IRect{0, 0, 5000, 2000}));
}

TEST_F(Shadow, StreamBlocksOfOldCodesAndUnknownVersions)
{
    auto path = Rectangle();
    auto shadow = ShadowOf(*path);
    EditRecordCodes().SaveAsCode = 90;
    plat::MemoryFile old;
    shadow->WriteRawStream(old, 0);
    old.Seek(0, plat::File::SeekFrom::Begin);
    CShadow fromOld;
    int32_t count = 0;
    // The block was written at 90 and is read with the setting at 105. The reader must still
    // consume all of it and end up without a source.
    EditRecordCodes().SaveAsCode = 105;
    fromOld.ReadRawStream(old, count);
    EXPECT_EQ(old.BytesRemaining(), 0u);
    EXPECT_EQ(fromOld.GetSource(), nullptr);

    plat::MemoryFile odd;
    CShadow plain;
    // Only the shape part is written by the class; the block after it is put together by hand with
    // a code the shadow reader does not take up.
    plain.EShape::WriteRawStream(odd, 0);
    plat::RawStream stream(odd);
    stream.WriteMarker("DEB");
    stream.WriteInt32(90);
    // The length counts the payload in bytes: three 32-bit integers make 12. It is what lets a
    // reader step over a block it does not know.
    stream.WriteInt32(12);
    for (int i = 0; i < 3; ++i)
        stream.WriteInt32(77);
    stream.WriteMarker("FIN");
    odd.Seek(0, plat::File::SeekFrom::Begin);
    CShadow skipped;
    skipped.ReadRawStream(odd, count);
    EXPECT_EQ(odd.BytesRemaining(), 0u);
    // The offset is still the default 1000 and not 77, so nothing of the skipped payload was taken
    // for shadow data.
    EXPECT_EQ(skipped.m_dx, 1000);
}

TEST_F(Shadow, ReadersRefuseOffsetsBeyondTheDrawableRange)
{
    // The source is in range, but moved by the offset it would not be.
    struct Case {
        int32_t dx, dy;
    };
    // The range ends at 1 << 28 on either side. With the first offset the right edge would be 5000
    // beyond it, with the second the lower edge 1000 beyond. INT32_MAX added to 5000 does not fit
    // 32 bits, so a check on a wrapped sum would miss it.
    for (const Case& c : {Case{1 << 28, 0}, Case{0, -(1 << 28) - 1000}, Case{INT32_MAX, 0}}) {
        SCOPED_TRACE(c.dx);
        auto path = Rectangle();
        auto shadow = ShadowOf(*path);
        // The offset is written straight into the fields, because `Move` would draw it back into
        // the range.
        shadow->m_dx = c.dx;
        shadow->m_dy = c.dy;
        plat::MemoryFile stream;
        shadow->WriteRawStream(stream, 0);
        stream.Seek(0, plat::File::SeekFrom::Begin);
        CShadow pasted;
        int32_t count = 0;
        EXPECT_THROW(pasted.ReadRawStream(stream, count), plat::ArchiveException);
        CShadow read;
        read.m_schemaRead = 105;
        EXPECT_THROW(LoadRecord(read, StoreRecord(*shadow)), plat::ArchiveException);
    }
}

// A source moved to the end of the range takes its shadow's offset back as far as the range
// needs, on the side it reaches; the other offset is kept.
TEST_F(Shadow, TheShadowStaysInTheDrawableRangeWhenItsSourceReachesTheEnd)
{
    constexpr int32_t limit = 1 << 28;
    struct Case {
        IPoint to, offset;
    };
    // In the first case the source's right edge lands at limit - 500, leaving 500 of the 1000. In
    // the second its lower edge lands at -limit + 300, leaving -300 of the -1000. The offset on
    // the other axis has room and is kept.
    const Case cases[] = {
        {{limit - 5500, 0}, {500, 1000}},
        {{0, -limit + 300}, {-1000, -300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to.x);
        auto path = Rectangle();
        // The sign follows the side that is reached, so that the offset points out of the range in
        // both cases.
        auto shadow = ShadowOf(*path, c.to.x ? 1000 : -1000, c.to.x ? 1000 : -1000);
        // With both flags set the move takes the source and would normally leave the offset alone,
        // so a changed offset can come only from the range.
        shadow->SElem::Select(true);
        shadow->GetSource()->Select(true);
        shadow->Move(0, 0, c.to.x, c.to.y);
        EXPECT_EQ((IPoint{shadow->m_dx, shadow->m_dy}), c.offset);
        const IRect b = shadow->GetBoundRect(false);
        EXPECT_TRUE(b.left >= -limit && b.top >= -limit && b.right <= limit && b.bottom <= limit)
            << b.left << " " << b.top << " " << b.right << " " << b.bottom;
    }
}

TEST_F(Shadow, PixelsUnderTheShadowAreDarkenedByItsColour)
{
    // The page picture may keep its bytes in either colour order: each channel of the shadow
    // colour still darkens the same channel of the paper.
    namespace order = plat::imaging::order;
    struct Case {
        plat::gdi::Color shadowColour, paper, expected;
        int32_t colourOrder;
    };
    // The complement of the shadow colour is subtracted from the paper, channel by channel, and
    // stops at 0. For 0x7D that is 130: 0xC0 gives 192 - 130 = 62 = 0x3E, and 0x30 gives 0. The
    // colours with unequal channels would show a swapped byte order.
    const Case cases[] = {
        {0x7D7D7D, 0xFFFFFF, 0x7D7D7D, order::Bgr}, {0x7D7D7D, 0x0000FF, 0x00007D, order::Bgr},
        {0x7D7D7D, 0x000000, 0x000000, order::Bgr}, {0x7D7D7D, 0x3000C0, 0x00003E, order::Rgb},
        {0x204080, 0xFFFFFF, 0x204080, order::Bgr}, {0x204080, 0xFFFFFF, 0x204080, order::Rgb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << c.shadowColour << " on " << c.paper << " order " << c.colourOrder);
        auto path = Rectangle();
        path->m_pen.style = plat::gdi::pen::Null;
        // The shadow lies far from its source so that only the shadow covers the probe.
        auto shadow = ShadowOf(*path, 10000, 0, c.shadowColour);
        plat::imaging::Bitmap picture;
        ASSERT_EQ(plat::imaging::CreateBitmap(picture, 200, 40, 24, c.colourOrder),
                  plat::imaging::status::Success);
        picture.xResolution = picture.yResolution = 100; // 100 document units a pixel
        plat::imaging::FillBitmap(picture, c.paper);
        // The area is 200 by 40 pixels at 100 units each, and y grows upwards in the document but
        // downwards in the picture. The point (12500, 1000) is therefore column 125, row (4000 -
        // 1000) / 100 = 30.
        const IRect area{0, 0, 20000, 4000};
        ASSERT_TRUE(shadow->DrawThumbnail(1, picture, nullptr, area, 0, 0, 0, 0));
        // (12500, 1000) lies inside the shadow, (18000, 1000) outside it.
        EXPECT_EQ(picture.GetPixelColor(125, 30), c.expected);
        EXPECT_EQ(picture.GetPixelColor(180, 30), c.paper);
    }
}

} // namespace
