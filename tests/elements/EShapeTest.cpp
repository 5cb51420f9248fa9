// The shape base: pen, brush and gradient, their record and raw stream, and what shapes
// answer through the element interface.

#include "ElementSamples.h"
#include "elements/ViewMapping.h"

#include "elements/EShape.h"
#include "elements/SGradient.h"
#include "geometry/Units.h"
#include "platform/Errors.h"
#include "settings/ModelSettings.h"

#include <functional>

namespace {

// Checks a shape's pen, brush, mask and gradient both as stored bytes and as behaviour seen
// through setters and queries. The record tests put the expected bytes together from
// SampleElementPart and SampleShapePart, compare them with what is written, and feed the same
// bytes back in for reading. Writing follows the save-as code set through EditRecordCodes, while
// record reading follows m_schemaRead on the receiving shape, so a round trip has to set both
// first. The plain tests further down work on the members directly, and those that change program
// settings hold a ScopedSettings.
class EShapeRecord : public RecordSettings {};

// The values here must stay in step with SamplePenBrush and SampleShapePart, which spell out the
// same state as bytes. The gradient rectangle has no bytes there: the record holds its flag but
// not its four numbers.
void FillSampleShape(EShape& s)
{
    FillSampleElement(s);
    s.m_whiteMask = 1;
    s.m_pen = {2, 40, 7, 0x123456};
    s.m_brush = {2, 0x00FF00, 4};
    s.m_useGradientRect = 1;
    s.m_gradientRect = {1, 2, 3, 4};
}

void FillSampleShapeWithGradient(EShape& s)
{
    FillSampleShape(s);
    s.m_gradient = std::make_unique<SGradient>();
    // The flag is a separate field that does not follow the pointer, so both have to be set for
    // the shape to count as having a gradient.
    s.m_gradientFlag = 1;
    s.m_gradient->angle = 40;
    s.m_gradient->model = 4;
    s.m_gradient->stops = {{0, 0x0000FF, 0}, {60, 0x00FF00, 0}, {100, 0xFF0000, 0}};
}

// Seven fields of four bytes each, in the order of the two structs: 16 bytes of pen, then 12 bytes
// of brush.
RecordBytes SamplePenBrush()
{
    RecordBytes b;
    return b.U32(2).I32(40).I32(7).U32(0x123456).U32(2).U32(0x00FF00).I32(4);
}

// Builds the shape's bytes for a shape without a gradient. The prefix depends on the code: 105 to
// 107 start with the white mask and one more integer, 90 and 100 to 104 have a single integer, and
// 71, 72 and 80 have none. That makes 44, 40 and 36 bytes in all.
RecordBytes SampleShapePart(int32_t code)
{
    RecordBytes b;
    if (code >= 105 && code <= 107)
        b.I32(1).I32(0);
    else if (code == 90 || (code >= 100 && code <= 104))
        b.I32(0);
    // The last two integers are the has-gradient flag, 0 here, and the gradient-rectangle flag, 1
    // as in the sample.
    return b.Append(SamplePenBrush()).I32(0).I32(1);
}

TEST_F(EShapeRecord, WritesEachSaveAsCode)
{
    for (int32_t code : {71, 72, 80, 90, 100, 101, 102, 103, 104, 105, 106, 107}) {
        SCOPED_TRACE(code);
        // StoreRecord takes the code from these settings, so it must be set before the shape is
        // stored.
        EditRecordCodes().SaveAsCode = code;
        EShape s;
        FillSampleShape(s);
        RecordBytes expected = SampleElementPart(code);
        expected.Append(SampleShapePart(code));
        EXPECT_EQ(StoreRecord(s), expected.Bytes());
    }
    // A code past 107 writes nothing at all, not even the element base's part.
    EditRecordCodes().SaveAsCode = 108;
    EShape s;
    EXPECT_TRUE(StoreRecord(s).empty());
}

TEST_F(EShapeRecord, ReadsEachSchema)
{
    const plat::gdi::PenRecord samplePen{2, 40, 7, 0x123456};
    const plat::gdi::BrushRecord sampleBrush{2, 0x00FF00, 4};
    // In the rows for schemas 0 and 1 the leading integer goes with how far the shape part
    // reaches: 2 ends before the pen, 3 ends after the pen, and 6 goes on to the brush and the
    // gradient flag. Schema 1 with 6 has the rectangle flag as well, schema 0 does not.
    const struct {
        int32_t schema;
        RecordBytes bytes;
        int32_t whiteMask;
        bool penRead, brushRead;
        int32_t useRect;
    } cases[] = {
        {105, SampleElementPart(105).Append(SampleShapePart(105)), 1, true, true, 1},
        {101, SampleElementPart(101).Append(SampleShapePart(101)), 0, true, true, 1},
        {90, SampleElementPart(90).Append(SampleShapePart(90)), 0, true, true, 1},
        {80, SampleElementPart(80).Append(SampleShapePart(80)), 0, true, true, 1},
        {4, RecordBytes().U8(0).Append(SampleBoundsBytes()).U8(1).Append(SampleShapePart(80)), 0, true, true,
         1},
        {1, RecordBytes().I32(3).Append(SampleBoundsBytes()).U8(1).U32(2).I32(40).I32(7).U32(0x123456), 0,
         true, false, 0},
        {1, RecordBytes().I32(6).Append(SampleBoundsBytes()).U8(1).Append(SamplePenBrush()).I32(0).I32(1), 0,
         true, true, 1},
        {0, RecordBytes().I32(6).Append(SampleBoundsBytes()).U8(1).Append(SamplePenBrush()).I32(0), 0, true,
         true, 0},
        {0, RecordBytes().I32(2).Append(SampleBoundsBytes()).U8(1), 0, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.schema);
        EShape s;
        // A new shape takes its pen and brush from the current settings, so the values expected
        // for an unread field are captured from this shape before loading.
        const plat::gdi::PenRecord defaultPen = s.m_pen;
        const plat::gdi::BrushRecord defaultBrush = s.m_brush;
        s.m_schemaRead = c.schema;
        // Starts at 1 so that the 0 expected from schemas below 105 shows that loading clears the
        // mask.
        s.m_whiteMask = 1;
        // LoadRecord also fails the test when bytes are left over, which catches a reader that
        // stops too early.
        LoadRecord(s, c.bytes.Bytes());
        EXPECT_EQ(s.m_whiteMask, c.whiteMask);
        EXPECT_EQ(s.m_pen, c.penRead ? samplePen : defaultPen);
        EXPECT_EQ(s.m_brush, c.brushRead ? sampleBrush : defaultBrush);
        EXPECT_EQ(s.m_useGradientRect, c.useRect);
        EXPECT_EQ(s.m_gradientFlag, 0);
        EXPECT_FALSE(s.m_gradient);
    }
}

TEST_F(EShapeRecord, Code80KeepsPenAndBrushAndClearsTheWhiteMask)
{
    EditRecordCodes().SaveAsCode = 80;
    EShape original;
    FillSampleShape(original);
    EShape copy;
    copy.m_schemaRead = 80;
    // Code 80 has no place for the mask, so the 1 set in the original is lost on the way.
    LoadRecord(copy, StoreRecord(original));
    EXPECT_EQ(copy.m_pen, original.m_pen);
    EXPECT_EQ(copy.m_brush, original.m_brush);
    EXPECT_EQ(copy.m_whiteMask, 0);
}

// The gradient's record sits between the has-gradient flag and the gradient-rectangle flag;
// at 106 and 107 it is framed as at 105 so that the flag after it is still found.
TEST_F(EShapeRecord, CarriesItsGradientAtEachVersion)
{
    for (int32_t code : {80, 90, 105, 106, 107}) {
        SCOPED_TRACE(code);
        EditRecordCodes().SaveAsCode = code;
        EShape original;
        FillSampleShapeWithGradient(original);
        EShape copy;
        copy.m_schemaRead = code;
        LoadRecord(copy, StoreRecord(original));
        // Stops the test here when no gradient was read, because the next checks dereference the
        // pointer.
        ASSERT_TRUE(copy.m_gradient);
        EXPECT_EQ(copy.m_gradientFlag, 1);
        EXPECT_EQ(copy.m_gradient->angle, 40);
        EXPECT_EQ(copy.m_gradient->model, 4);
        EXPECT_EQ(copy.m_gradient->stops.size(), 3u);
        // This flag is stored after the gradient's record, so a correct value shows that the
        // reader consumed exactly the gradient's bytes.
        EXPECT_EQ(copy.m_useGradientRect, 1);
    }
}

TEST_F(EShapeRecord, RawStreamWritesAShapeBlockAfterTheBaseBlock)
{
    for (int32_t code : {80, 105}) {
        SCOPED_TRACE(code);
        EditRecordCodes().SaveAsCode = code;
        EShape original;
        FillSampleShape(original);
        plat::MemoryFile file;
        original.WriteRawStream(file, 0);

        plat::MemoryFile baseOnly;
        // The qualified call bypasses virtual dispatch and yields the base block alone, which
        // becomes the expected start of the full stream.
        original.SElem::WriteRawStream(baseOnly, 0);
        RecordBytes expected;
        for (uint8_t b : baseOnly.Data())
            expected.U8(b);
        // The shape block is framed by DEB, the code and a zero in front and FIN at the end. At 80
        // nothing stands between them, so pen and brush are not carried.
        expected.Text("DEB").I32(code).I32(0);
        if (code == 105)
            expected.Append(SamplePenBrush()).I32(0).I32(1);
        expected.Text("FIN");
        EXPECT_EQ(file.Data(), expected.Bytes());

        // Writing left the position at the end of the file, so it is rewound before the same file
        // is read.
        file.Seek(0, plat::File::SeekFrom::Begin);
        EShape copy;
        int32_t byteCount = 0;
        copy.ReadRawStream(file, byteCount);
        // Nothing may remain: the reader has to pass both blocks, including the empty shape block
        // of code 80.
        EXPECT_EQ(file.BytesRemaining(), 0u);
        if (code == 105) {
            EXPECT_EQ(copy.m_pen, original.m_pen);
            EXPECT_EQ(copy.m_brush, original.m_brush);
            EXPECT_EQ(copy.m_useGradientRect, 1);
        }
    }
}

TEST_F(EShapeRecord, RawStreamCarriesTheGradientBlockAfterTheShapeBlock)
{
    for (int32_t code : {105, 107}) {
        SCOPED_TRACE(code);
        EditRecordCodes().SaveAsCode = code;
        EShape original;
        FillSampleShapeWithGradient(original);
        plat::MemoryFile file;
        original.WriteRawStream(file, 0);
        file.Seek(0, plat::File::SeekFrom::Begin);
        EShape copy;
        int32_t byteCount = 0;
        copy.ReadRawStream(file, byteCount);
        EXPECT_EQ(file.BytesRemaining(), 0u);
        ASSERT_TRUE(copy.m_gradient);
        EXPECT_EQ(copy.m_gradient->model, 4);
        // The rectangle flag belongs to the shape block, so it must survive when a gradient block
        // follows.
        EXPECT_EQ(copy.m_useGradientRect, 1);
    }
}

// ---- Attributes -------------------------------------------------------------------------

EShape& WithGradient(EShape& s)
{
    // Replaces any gradient the shape already had and sets the matching flag. Returning the same
    // shape lets a test pass the call straight on as an argument.
    s.m_gradient = std::make_unique<SGradient>();
    s.m_gradientFlag = 1;
    return s;
}

TEST(EShape, BrushChangesDropTheGradientPenChangesKeepIt)
{
    // Each change runs on a new shape that has a gradient, so no row depends on the one before it.
    const struct {
        const char* what;
        std::function<void(EShape&)> change;
        bool drops;
    } cases[] = {
        {"brush colour", [](EShape& s) { s.SetBrushColor(0x0000FF, 0); }, true},
        {"brush style", [](EShape& s) { s.SetBrushStyle(0, 0); }, true},
        {"brush hatch", [](EShape& s) { s.SetBrushHatch(2, 0); }, true},
        {"pen colour", [](EShape& s) { s.SetPenColor(0x0000FF, 0); }, false},
        {"pen style", [](EShape& s) { s.SetPenStyle(1, 0); }, false},
        {"pen width", [](EShape& s) { s.SetPenWidth(10, 0); }, false},
    };
    for (const auto& c : cases) {
        EShape s;
        c.change(WithGradient(s));
        EXPECT_EQ(s.m_gradient == nullptr, c.drops) << c.what;
        // The flag is checked beside the pointer because the two could drift apart if a setter
        // cleared only one of them.
        EXPECT_EQ(s.m_gradientFlag, c.drops ? 0 : 1) << c.what;
    }
}

TEST(EShape, PenColourMakesANullPenSolid)
{
    EShape s;
    s.m_pen.style = plat::gdi::pen::Null;
    EXPECT_TRUE(s.IsPenNull());
    // A null pen draws nothing, so giving it a colour also turns it solid. Another style, such as
    // the dash below, is kept.
    s.SetPenColor(0x0000FF, 0);
    EXPECT_EQ(s.m_pen.style, plat::gdi::pen::Solid);
    EXPECT_EQ(s.GetPenColor(), 0x0000FFu);
    s.m_pen.style = plat::gdi::pen::Dash;
    s.SetPenColor(0x00FF00, 0);
    EXPECT_EQ(s.m_pen.style, plat::gdi::pen::Dash);
}

TEST(EShape, CopyAttributesFromCopiesColoursStylesWidthAndGradientButNotHatchOrMask)
{
    EShape source;
    source.m_pen = {1, 55, 0, 0x010203};
    source.m_brush = {2, 0x040506, 5};
    source.m_whiteMask = 1;
    source.m_useGradientRect = 1;
    source.m_gradientRect = {10, 20, 30, 40};
    WithGradient(source);

    EShape target;
    // Differs from the source's hatch of 5, so that the 3 found afterwards proves the hatch was
    // not copied.
    target.m_brush.hatch = 3;
    target.CopyAttributesFrom(source);
    EXPECT_EQ(target.m_pen.style, 1u);
    EXPECT_EQ(target.m_pen.width, 55);
    EXPECT_EQ(target.m_pen.color, 0x010203u);
    EXPECT_EQ(target.m_brush.style, 2u);
    EXPECT_EQ(target.m_brush.color, 0x040506u);
    EXPECT_EQ(target.m_brush.hatch, 3);
    EXPECT_EQ(target.m_whiteMask, 0);
    EXPECT_EQ(target.m_useGradientRect, 1);
    EXPECT_EQ(target.m_gradientRect, (IRect{10, 20, 30, 40}));
    EXPECT_EQ(target.m_gradientFlag, 1);
    ASSERT_TRUE(target.m_gradient);
    // Each shape owns its gradient through a unique_ptr, so the copy must be a separate object.
    EXPECT_NE(target.m_gradient.get(), source.m_gradient.get());

    EShape plain;
    // Copying from a shape without a gradient removes the one the target had.
    target.CopyAttributesFrom(plain);
    EXPECT_FALSE(target.m_gradient);
    EXPECT_EQ(target.m_gradientFlag, 0);

    // An element that is not a shape has the base's colours and no gradient.
    SElem element;
    // The copy above removed the gradient, so it is put back; otherwise the last check would hold
    // without the call doing anything.
    WithGradient(target);
    target.CopyAttributesFrom(element);
    EXPECT_EQ(target.m_brush.color, 0xFFFFFFu);
    EXPECT_EQ(target.m_pen.color, 0u);
    EXPECT_FALSE(target.m_gradient);
}

TEST(EShape, IsFilledWhenClosedAndSolidOrHatchedOrGradient)
{
    // Style 0 fills only a closed shape, style 2 fills an open one too, and style 1 fills nothing
    // unless there is a gradient, which counts whether the shape is closed or not.
    const struct {
        int32_t closed;
        uint32_t brushStyle;
        bool gradient;
        bool filled;
    } cases[] = {{1, 0, false, true}, {0, 0, false, false}, {1, 1, false, false}, {0, 2, false, true},
                 {1, 2, false, true}, {0, 1, true, true},   {1, 1, true, true}};
    for (const auto& c : cases) {
        EShape s;
        s.m_closed = c.closed;
        s.m_brush.style = c.brushStyle;
        if (c.gradient)
            WithGradient(s);
        EXPECT_EQ(s.IsFilled(), c.filled) << c.closed << " " << c.brushStyle << " " << c.gradient;
    }
}

TEST(EShape, BoundsWithPenGrowByHalfTheSolidPenWidth)
{
    ScopedSettings settings;
    // Half of width 11 is 5 in whole units, so 0 to 100 becomes -5 to 105. A pen that is not
    // solid, or wire-frame mode, adds nothing. Bounds without width or height grow by 2 on each
    // side of that axis even when the pen is not asked for: 10 to 10 becomes 8 to 12.
    const struct {
        uint32_t penStyle;
        int32_t width;
        bool wireFrame;
        bool withPen;
        IRect bounds;
        IRect expected;
    } cases[] = {
        {0, 11, false, true, {0, 0, 100, 50}, {-5, -5, 105, 55}},
        {0, 11, false, false, {0, 0, 100, 50}, {0, 0, 100, 50}},
        {1, 11, false, true, {0, 0, 100, 50}, {0, 0, 100, 50}},
        {0, 11, true, true, {0, 0, 100, 50}, {0, 0, 100, 50}},
        {0, 0, false, true, {10, 10, 10, 50}, {8, 10, 12, 50}},
        {0, 0, false, false, {10, 20, 60, 20}, {10, 18, 60, 22}},
    };
    for (const auto& c : cases) {
        EShape s;
        s.m_pen.style = c.penStyle;
        s.m_pen.width = c.width;
        s.m_bounds = c.bounds;
        settings->WireFrameMode = c.wireFrame;
        EXPECT_EQ(s.GetBoundRect(c.withPen), c.expected);
    }
}

TEST(EShape, TakesTheCurrentPenAndBrush)
{
    ScopedSettings settings;
    settings->currentPenColour = 0x0000FF;
    settings->currentBrushColour = 0x00FF00;
    settings->currentPenWidth = 77;
    // Has to be constructed after the settings are changed, because the constructor is what picks
    // them up.
    EShape s;
    EXPECT_EQ(s.m_pen.color, 0x0000FFu);
    EXPECT_EQ(s.m_pen.width, 77);
    EXPECT_EQ(s.m_brush.color, 0x00FF00u);
    EXPECT_EQ(s.m_recordVersion, 6);
    EXPECT_EQ(s.m_machining.passes, 1);
}

} // namespace
