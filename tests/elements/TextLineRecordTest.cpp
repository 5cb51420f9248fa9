// The text line's record in the document file and its blocks of the clipboard stream: round
// trips at every save-as code, the conversions of old records and damaged records (fonts
// missing on this machine, against the program's font list: tests/app/TextLineFontRecordTest).

#include "ElementSamples.h"
#include "TextLineSamples.h"
#include "TextRecordFixture.h"
#include "support/FixedViewMapping.h"
#include "support/StrokeFontFolderScope.h"

#include "elements/CoordinateLimit.h"
#include "elements/ETextLine.h"
#include "fonts/elements/CurrentTextFont.h"
#include "platform/Errors.h"
#include "platform/archive/RawStream.h"
#include "platform/ui/ScriptedResponder.h"

#include <cmath>
#include <cstring>
#include <functional>

namespace {

// Stores text lines as document records and as clipboard streams, reads them back and compares the
// characters. The writers go by the save-as code in EditRecordCodes, which therefore has to be set
// before writing; a reader of document records needs m_schemaRead set before loading. Some old
// records are put together by hand, byte by byte. Damaged ones are written normally and then
// altered or cut short, or come from a line with far-off geometry, and the reader must answer with
// an ArchiveException.
void ExpectSameCharacters(const ETextLine& a, const ETextLine& b)
{
    // A failed ASSERT leaves only this helper, and the caller goes on with its own checks. It also
    // keeps the loop from indexing past the shorter list.
    ASSERT_EQ(a.m_chars.size(), b.m_chars.size());
    for (std::size_t i = 0; i < a.m_chars.size(); ++i) {
        SCOPED_TRACE(i);
        const CCaractere &x = a.m_chars[i], &y = b.m_chars[i];
        EXPECT_EQ(x.m_code, y.m_code);
        // Covers the two rows that scale and place a character; the third row, m20 to m22, is not
        // compared.
        for (auto field :
             {&Matrice::m00, &Matrice::m01, &Matrice::m02, &Matrice::m10, &Matrice::m11, &Matrice::m12})
            EXPECT_DOUBLE_EQ(x.m_matrix.*field, y.m_matrix.*field);
        EXPECT_EQ(x.m_box.left, y.m_box.left);
        EXPECT_EQ(x.m_box.bottom, y.m_box.bottom);
        EXPECT_EQ(x.m_penColor, y.m_penColor);
        EXPECT_EQ(x.m_fontKind, y.m_fontKind);
        EXPECT_EQ(x.m_attachedPaths.size(), y.m_attachedPaths.size());
        for (std::size_t p = 0; p < std::min(x.m_attachedPaths.size(), y.m_attachedPaths.size()); ++p)
            EXPECT_EQ(x.m_attachedPaths[p].m_points, y.m_attachedPaths[p].m_points);
    }
}

TEST_F(TextRecord, RoundTripsAtEverySaveAsCode)
{
    // The codes add fields in steps: the circle from 80, hatch, flag and per-character fonts from
    // 100, engraving from 104. Below its step a field comes back with its default, such as hatch 4
    // or 1 pass.
    for (int32_t code : {71, 72, 80, 90, 100, 101, 102, 103, 104, 105}) {
        SCOPED_TRACE(code);
        // Set before saving, because the m_emHeight read back below reflects this option and not
        // the line's own value.
        EditSettings().TrueTypeHeightOption = 0;
        auto line = MakeStrokeText();
        auto read = Reload(*line, code);
        ExpectSameCharacters(*line, *read);
        EXPECT_EQ(read->GetText(), "AB\rC");
        EXPECT_EQ(read->m_fontFile, folder.path + "/HELVE.VEX") << "stroke fonts live in the font folder";
        EXPECT_EQ(read->m_chars[1].m_valueA, 0.0) << "never stored";
        EXPECT_EQ(read->m_emHeight, 0) << "the option at the time of saving";
        EXPECT_EQ(read->m_origin.x, line->m_origin.x);
        EXPECT_DOUBLE_EQ(read->m_letterSpacing, line->m_letterSpacing);
        EXPECT_DOUBLE_EQ(read->m_lineSpacing, line->m_lineSpacing);
        EXPECT_EQ(read->m_caretIndex, line->m_caretIndex);
        EXPECT_EQ(read->GetBoundRect(false), line->GetBoundRect(false));
        // The sample's height is -80, which the document record stores as 80; the raw stream keeps
        // the sign.
        EXPECT_EQ(read->m_logFont.height, 80) << "heights are stored as their absolute values";
        const bool engraving = code >= 104;
        EXPECT_EQ(read->m_engraveDepth, engraving ? 0.25 : 0.0);
        EXPECT_EQ(read->m_machining.passes, engraving ? 3 : 1);
        EXPECT_EQ(read->m_machining.values[2], engraving ? 1.5 : 0.0);
        EXPECT_EQ(read->m_machining.moreValues[0], engraving ? 2.5 : 0.0);
        EXPECT_EQ(read->m_circleDirection, engraving ? 1 : 0);
        EXPECT_EQ(read->m_hatch, code >= 100 ? 2 : 4);
        EXPECT_EQ(read->m_flagB, code >= 100 ? 1 : 0);
        EXPECT_EQ(read->m_circleRadius, code >= 80 ? 3.0 : 0.0);
        EXPECT_EQ(read->m_circleCenterY, code >= 80 ? -2000.0 : 0.0);
        EXPECT_EQ(read->m_circleFlag, 0);
        // The first character has a font of its own, 120 high, which survives only where the
        // record stores fonts per character.
        EXPECT_EQ(read->m_chars[0].m_logFont.height, code >= 100 ? 120 : 80)
            << "older records give every character the text line's font";
    }
}

TEST_F(TextRecord, UnknownSaveAsCodesWriteNothingAfterTheShape)
{
    // None of these is among the codes that write a text line: 73 falls in the gap between 72 and
    // 80, and 106 and 107 lie past the last one, 105.
    for (int32_t code : {73, 106, 107}) {
        SCOPED_TRACE(code);
        EditRecordCodes().SaveAsCode = code;
        auto line = MakeStrokeText();
        plat::MemoryFile file;
        plat::Archive archive(file, plat::Archive::Mode::Store);
        // The qualified call runs the base class's version only, which gives the exact bytes of
        // the shape part to compare with. Flush has to come before file.Data() is read, or
        // buffered bytes could be missing.
        line->EShape::Serialize(archive);
        archive.Flush();
        EXPECT_EQ(StoreRecord(*line), file.Data());
        auto read = std::make_unique<ETextLine>();
        read->m_schemaRead = code;
        LoadRecord(*read, file.Data());
        EXPECT_TRUE(read->m_chars.empty());
    }
}

// A version-80 record of TrueType text, written by hand where the writer has no old form.
std::vector<uint8_t> TrueTypeRecord80(double letterSpacing, int32_t characters)
{
    // The shape part comes from the program's own writer, and the rest is appended by hand. The
    // save-as code set here stays at 80 after the function returns.
    ETextLine shape;
    shape.m_bounds = {0, 0, 1000, 1000};
    EditRecordCodes().SaveAsCode = 80;
    plat::MemoryFile shapeOnly;
    {
        plat::Archive archive(shapeOnly, plat::Archive::Mode::Store);
        shape.EShape::Serialize(archive);
        archive.Flush();
    }
    RecordBytes b;
    b.F64(0.0).F64(0.0).F64(0.0);        // circle
    b.I32(0).I32(0).I32(1000).I32(1000); // bounds
    // The font block starts here: five 32-bit values and eight bytes, 28 bytes in all, then the
    // face name's length and its 32 characters.
    b.I32(100).I32(0).I32(0).I32(0).I32(400);
    b.U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).I32(32);
    // The initializer fills the rest of the array with zeros, and the explicit length below keeps
    // the view from stopping at the first of them, so the name always takes 32 bytes.
    char face[32] = "DejaVu Sans";
    b.Text(std::string_view(face, 32));
    b.I32(characters);
    for (int32_t i = 0; i < characters; ++i) {
        b.I32('A' + i).F64(0.0).F64(0.0).I32(0).I32(0).I32(0).I32(0).F64(0.0).F64(0.0).I32(0);
        for (int k = 0; k < 6; ++k)
            b.F64(1.0);
        b.U32(0).U32(0).I32(0).F64(0.0).F64(0.0).I32(1).I32(0);
        b.F64(0.0).F64(letterSpacing).F64(1.0).F64(1.0).I32(0);
        for (int k = 0; k < 5; ++k)
            b.F64(0.0);
        b.I32(0).I32(0).I32(0).I32(0).F64(0.0);
        // The transform row by row, with the third and sixth values as the position: the first
        // character stands at (0, 500), the second at (1000, 500).
        for (double m : {1.0, 0.0, 1000.0 * i, 0.0, 1.0, 500.0, 0.0, 0.0, 1.0})
            b.F64(m);
        b.I32(-1);
    }
    b.I32(1).I32(1).I32(0).I32(500).F64(letterSpacing).I32(0).F64(1.2).I32(0);
    // A length byte and the text: the name has 11 characters and, unlike the face name above, no
    // padding.
    b.U8(11).Text("DejaVu Sans");
    b.F64(1.0).F64(1.0).F64(1.0).U8(1);
    std::vector<uint8_t> record = shapeOnly.Data();
    record.insert(record.end(), b.Bytes().begin(), b.Bytes().end());
    return record;
}

TEST_F(TextRecord, Version80TrueTypeLetterSpacingCountsFromTheNormalSpacing)
{
    auto read = std::make_unique<ETextLine>();
    read->m_schemaRead = 80;
    LoadRecord(*read, TrueTypeRecord80(0.02, 2));
    ASSERT_EQ(read->m_chars.size(), 2u);
    // The stored 0.02 is taken off the normal spacing of 0.12, which gives 0.10; the line and its
    // characters must agree.
    EXPECT_NEAR(read->m_letterSpacing, 0.10, 1e-12);
    for (const CCaractere& c : read->m_chars) {
        EXPECT_NEAR(c.m_scaleD, 0.10, 1e-12);
        EXPECT_EQ(c.m_fontKind, 1);
        EXPECT_DOUBLE_EQ(c.m_matrix.m00, 1.0) << "no view: the characters keep their size";
    }
    EXPECT_DOUBLE_EQ(read->m_lineSpacing, 1.2);
    EXPECT_EQ(read->m_hatch, 4);
}

TEST_F(TextRecord, OldRecordsScaleTheCharactersToTheFontAscent)
{
    struct Case {
        const char* label;
        bool legacy;
        double ratio;      // 1000 over the outline ascent
        double scale;      // every character, about its origin
        double letter;     // the text line's letter spacing afterwards (from 0.2)
        double lineFactor; // line spacing 1.2 becomes 1.2 x this
    };
    // Character size and line spacing change by inverse factors, so the distance between lines
    // stays the same. For schema 2, 2.0 grows to 2.5 and 1.2 falls to 0.96, and the product is 2.4
    // before and after. Version 80 divides the size by the ratio instead of multiplying, so 2.0
    // becomes 1.81, and its letter spacing of 0.2 becomes 0.12 - 0.2 = -0.08.
    const Case cases[] = {
        {"schema 2, ascent 800", true, 1000.0 / 800.0, 1.25, 0.184, 1.0 / 1.25},
        {"version 80, ascent 905", false, 1000.0 / 905.0, 0.905, 0.12 - 0.2, 1.0 / 0.905},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ETextLine line;
        line.m_fontKind = 1;
        line.m_letterSpacing = 0.2;
        line.m_lineSpacing = 1.2;
        for (int i = 0; i < 2; ++i) {
            CCaractere ch;
            ch.m_matrix.m00 = ch.m_matrix.m11 = 2.0;
            // Two different x positions show whether each character is scaled about its own
            // origin: a common centre would move at least one of them.
            ch.m_matrix.m02 = 100.0 * (i + 1);
            ch.m_matrix.m12 = 50.0;
            line.m_chars.push_back(ch);
        }
        if (c.legacy)
            line.ConvertLegacyRecord(c.ratio, false);
        else
            line.ConvertOldRecord(c.ratio);
        EXPECT_NEAR(line.m_letterSpacing, c.letter, 1e-12);
        EXPECT_NEAR(line.m_lineSpacing, 1.2 * c.lineFactor, 1e-12);
        for (int i = 0; i < 2; ++i) {
            const CCaractere& ch = line.m_chars[static_cast<std::size_t>(i)];
            EXPECT_NEAR(ch.m_matrix.m00, 2.0 * c.scale, 1e-12);
            EXPECT_NEAR(ch.m_matrix.m11, 2.0 * c.scale, 1e-12);
            EXPECT_NEAR(ch.m_matrix.m02, 100.0 * (i + 1), 1e-9) << "scaled about its own origin";
            EXPECT_NEAR(ch.m_scaleD, c.letter, 1e-12);
        }
    }
}

TEST_F(TextRecord, WithAViewTheOldRecordIsScaledToTheFontItNames)
{
    FixedViewMapping view;
    auto read = std::make_unique<ETextLine>();
    read->m_schemaRead = 80;
    {
        // The view is active only while the record loads. A load without one leaves the characters
        // at their stored size, as the version 80 test above shows.
        ActiveViewMappingScope active(&view);
        LoadRecord(*read, TrueTypeRecord80(0.02, 1));
    }
    ASSERT_EQ(read->m_chars.size(), 1u);
    const double s = read->m_chars[0].m_matrix.m00;
    EXPECT_GT(s, 0.6);
    EXPECT_LT(s, 1.0) << "the outline ascent of a face is below its em";
    // The stored size is 1.0, so s is the scale itself, and the line spacing grows by its inverse:
    // an s of 0.9 would give 1.2 / 0.9 = 1.333.
    EXPECT_NEAR(read->m_lineSpacing, 1.2 / s, 1e-9);
    EXPECT_NEAR(read->m_letterSpacing, 0.10, 1e-12);
}



TEST_F(TextRecord, WrongFaceNameLengthIsADamagedRecord)
{
    auto line = MakeStrokeText();
    EditRecordCodes().SaveAsCode = 105;
    std::vector<uint8_t> bytes = StoreRecord(*line);
    plat::MemoryFile shapeOnly;
    {
        plat::Archive archive(shapeOnly, plat::Archive::Mode::Store);
        line->EShape::Serialize(archive);
        archive.Flush();
    }
    // After the shape: the engraving block (80 bytes), hatch, flag byte, reserved int, circle,
    // bounds, then the font block's 28 bytes before its face-name length.
    const std::size_t at = shapeOnly.Data().size() + 80 + 4 + 1 + 4 + 24 + 16 + 28;
    const std::vector<uint8_t> marker = {32, 0, 0, 0};
    // Makes sure the offset really points at the length 32, low byte first, so that the next line
    // damages this field and not some other.
    ASSERT_TRUE(std::equal(marker.begin(), marker.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at)));
    bytes[at] = 31;
    auto read = std::make_unique<ETextLine>();
    read->m_schemaRead = 105;
    plat::MemoryFile file(bytes);
    plat::Archive archive(file, plat::Archive::Mode::Load);
    EXPECT_THROW(read->Serialize(archive), plat::ArchiveException);
}

TEST_F(TextRecord, TruncatedOrOverlongRecordsFailCleanly)
{
    auto line = MakeStrokeText();
    EditRecordCodes().SaveAsCode = 105;
    const std::vector<uint8_t> bytes = StoreRecord(*line);
    // One missing byte hits the very end of the record, while the half and the third break off
    // much earlier. The reader has to fail each time rather than return a partly filled line.
    for (std::size_t keep : {bytes.size() - 1, bytes.size() / 2, bytes.size() / 3}) {
        SCOPED_TRACE(keep);
        ETextLine read;
        read.m_schemaRead = 105;
        plat::MemoryFile file(
            std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(keep)));
        plat::Archive archive(file, plat::Archive::Mode::Load);
        EXPECT_THROW(read.Serialize(archive), plat::ArchiveException);
    }
}

TEST_F(TextRecord, LegacySchemaZeroWithSubVersionZeroHoldsNothingMore)
{
    ETextLine read;
    read.m_schemaRead = 0;
    RecordBytes r;
    r.I32(0); // the element base's record version: nothing else in the base or the shape
    r.I32(0); // the text line's sub-version
    // Two zero values, eight bytes, are the whole record, so a reader that went on to a character
    // count would run out of data.
    LoadRecord(read, r.Bytes());
    EXPECT_TRUE(read.m_chars.empty());
    EXPECT_EQ(read.m_recordSubVersion, 0);
}

// Writes in the form chosen by the current save-as code, which the caller sets beforehand.
std::vector<uint8_t> RawBytes(ETextLine& line)
{
    plat::MemoryFile file;
    line.WriteRawStream(file, 0);
    return file.Data();
}

// Unlike for a document record, no m_schemaRead is set before reading. The check for remaining
// bytes matters because a reader that stops early would leave the rest to be taken for whatever
// comes next in the stream.
std::unique_ptr<ETextLine> RawRead(const std::vector<uint8_t>& bytes)
{
    auto read = std::make_unique<ETextLine>();
    plat::MemoryFile file(bytes);
    int32_t count = 0;
    read->ReadRawStream(file, count);
    EXPECT_EQ(file.BytesRemaining(), 0u);
    return read;
}

TEST_F(TextRecord, RawStreamRoundTripsInBothForms)
{
    for (int32_t code : {90, 105}) {
        SCOPED_TRACE(code);
        EditRecordCodes().SaveAsCode = code;
        auto line = MakeStrokeText();
        const std::vector<uint8_t> bytes = RawBytes(*line);
        const std::string text(bytes.begin(), bytes.end());
        EXPECT_EQ(std::count(text.begin(), text.end(), 'D') >= 1, true);
        auto read = RawRead(bytes);
        ExpectSameCharacters(*line, *read);
        EXPECT_EQ(read->m_circleRadius, 3.0);
        EXPECT_EQ(read->m_logFont.height, -80) << "the raw font keeps its sign";
        EXPECT_EQ(read->m_hatch, code == 105 ? 2 : read->m_hatch);
        if (code == 90) {
            EXPECT_EQ(read->m_fontFile, "HELVE.VEX") << "form 90 carries the font name only";
            EXPECT_EQ(read->m_chars[0].m_logFont.height, -80) << "characters take the text line's font";
        } else {
            EXPECT_EQ(read->m_fontFile, line->m_fontFile);
        }
    }
}

TEST_F(TextRecord, RawTransformIsTheThirtyTwoBitImage)
{
    EditRecordCodes().SaveAsCode = 105;
    auto line = MakeStrokeText();
    line->m_chars.resize(1);
    // A value with this many digits would not match if the transform were rounded to single
    // precision on the way.
    line->m_chars[0].m_matrix.m00 = 0.123456789;
    const std::vector<uint8_t> bytes = RawBytes(*line);
    // Eight zero bytes, then the nine doubles of the transform, then the path count of -1.
    RecordBytes expected;
    // The pattern is 8 + 9 x 8 + 4 = 84 bytes long. It is searched for in the whole stream, so the
    // test does not depend on where the character's data begins.
    expected.U32(0).U32(0);
    const Matrice& m = line->m_chars[0].m_matrix;
    for (double v : {m.m00, m.m01, m.m02, m.m10, m.m11, m.m12, m.m20, m.m21, m.m22})
        expected.F64(v);
    expected.I32(-1);
    const auto found =
        std::search(bytes.begin(), bytes.end(), expected.Bytes().begin(), expected.Bytes().end());
    EXPECT_NE(found, bytes.end());
}

TEST_F(TextRecord, RawStreamStartingWithTheEndLeavesNoCharacters)
{
    EditRecordCodes().SaveAsCode = 105;
    auto line = MakeStrokeText();
    plat::MemoryFile file;
    // Writes only the shape part, so the end marker comes at once where the text blocks would
    // start.
    line->EShape::WriteRawStream(file, 0);
    plat::RawStream stream(file);
    stream.WriteMarker("FIN");
    auto read = RawRead(file.Data());
    EXPECT_TRUE(read->m_chars.empty());
}

TEST_F(TextRecord, RawStreamWithAnOverlongCountFails)
{
    EditRecordCodes().SaveAsCode = 90;
    auto line = MakeStrokeText();
    std::vector<uint8_t> bytes = RawBytes(*line);
    plat::MemoryFile shapeOnly;
    line->EShape::WriteRawStream(shapeOnly, 0);
    // Block header, circle, font: then the character count.
    const std::size_t at = shapeOnly.Data().size() + 3 + 8 + 24 + 60;
    ASSERT_EQ(bytes[at], line->m_chars.size());
    // This is the highest byte of the 32-bit count, which is stored low byte first. 0x7F makes the
    // count more than two billion yet still positive, so a check for negative counts alone would
    // not catch it.
    bytes[at + 3] = 0x7F;
    auto read = std::make_unique<ETextLine>();
    plat::MemoryFile file(bytes);
    int32_t count = 0;
    EXPECT_THROW(read->ReadRawStream(file, count), plat::ArchiveException);
}

TEST_F(TextRecord, FarGeometryIsADamagedRecord)
{
    // Each change puts the line, or a part of it the program draws from, beyond the drawable
    // range. The document record lays its characters out again; the clipboard stream keeps
    // the boxes it carries.
    constexpr int32_t far = CoordinateLimit + 1;
    // The values are bits: Both is 1 + 2, and the two blocks in the loop test their own bit with
    // &.
    enum Reader { Record = 1, Raw = 2, Both = 3 };
    struct Case {
        const char* name;
        Reader readers;
        std::function<void(ETextLine&)> change;
    } cases[] = {
        {"empty line standing far off", Both,
         [](ETextLine& line) {
             line.m_chars.clear();
             line.m_origin = {0, far};
         }},
        {"character with a far pen width", Both, [](ETextLine& line) { line.m_chars[0].m_penWidth = far; }},
        {"character carried far off", Both,
         [](ETextLine& line) { line.m_chars[0].m_matrix.m12 = 3.0 * far; }},
        {"character carried past 32 bits", Both,
         [](ETextLine& line) { line.m_chars[0].m_matrix.m02 = 1e12; }},
        {"character scaled beyond the range", Both,
         [](ETextLine& line) { line.m_chars[0].m_matrix.m11 = 1e6; }},
        {"character box far off", Raw, [](ETextLine& line) { line.m_chars[0].m_box.right = far; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto line = MakeStrokeText();
        c.change(*line);
        EditRecordCodes().SaveAsCode = 105;
        if (c.readers & Record) {
            // Writing takes the far values as they are; the exception is expected only on reading.
            const std::vector<uint8_t> bytes = StoreRecord(*line);
            ETextLine read;
            read.m_schemaRead = 105;
            plat::MemoryFile file(bytes);
            plat::Archive archive(file, plat::Archive::Mode::Load);
            EXPECT_THROW(read.Serialize(archive), plat::ArchiveException);
        }
        if (c.readers & Raw) {
            plat::MemoryFile file(RawBytes(*line));
            ETextLine read;
            int32_t count = 0;
            EXPECT_THROW(read.ReadRawStream(file, count), plat::ArchiveException);
        }
    }
}

} // namespace
