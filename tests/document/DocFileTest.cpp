// The document file: its header by save-as code, the versions it reads, the refusal of
// versions it does not know, and what survives a damaged element list.

#include "DocFileTestSupport.h"

#include "geometry/Units.h"
#include "settings/ModelSettings.h"
#include "support/PathBuilders.h"
#include "support/RecordedEventLog.h"

#include "elements/EPath.h"
#include "platform/Errors.h"

#include <cstring>
#include <memory>

// Each test starts from the fixture's state: save-as code 105, font embedding off and a temporary
// program folder of its own. A test that needs another value sets it before it saves or loads.
class DocFile : public DocFileFixture {};

// The whole file is built by hand and compared byte for byte, so a change of any field's width or
// order shows up here. After the frame block come the fonts flag (0), the element count (0) and
// the tail.
TEST_F(DocFile, NewDocumentWritesTheCurrentHeaderAndAnEmptyPage)
{
    SDoc doc;
    EditGeometrySettings().MeasureUnit = 1;
    FileBytes expected;
    expected.I32(10).I32(0).Str("").I32(0).U32(0xFFFFFF).F64(20.0).F64(16.0).U8(1);
    expected.Append(FreshFrameBlockBytes(10).Bytes());
    expected.I32(0).U16(0).Append(Tail({}, -1).Bytes());

    const std::vector<uint8_t> bytes = SaveToBytes(doc);
    // Nine bytes: 4 for version 10 with the low byte first, 4 for the reserved word and 1 for the
    // length of the empty string.
    const std::vector<uint8_t> start = {0x0A, 0, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_GE(bytes.size(), start.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 9), start);
    EXPECT_EQ(bytes, expected.Bytes());
}

// One row per save-as code: the version number the file must start with and the optional parts
// that version has. The reserved word and string come with version 9, the fonts flag with 8 and
// the reference points with 7.
struct SaveAsCase {
    int32_t code;
    int32_t version;
    bool reserved;
    bool fontsFlag;
    bool referencePoints;
};

TEST_F(DocFile, EverySaveAsCodeWritesItsHeaderLayoutAndReadsBack)
{
    // Codes 71, 72, 80 and 90 give versions 6 to 9, and 100 to 107 all give version 10. The file
    // version alone therefore can't tell the last eight apart; the schema in the element record
    // does.
    const SaveAsCase cases[] = {
        {71, 6, false, false, false}, {72, 7, false, false, true}, {80, 8, false, true, true},
        {90, 9, true, true, true},    {100, 10, true, true, true}, {101, 10, true, true, true},
        {102, 10, true, true, true},  {103, 10, true, true, true}, {104, 10, true, true, true},
        {105, 10, true, true, true},  {106, 10, true, true, true}, {107, 10, true, true, true},
    };
    for (const SaveAsCase& c : cases) {
        SCOPED_TRACE(c.code);
        EditRecordCodes().SaveAsCode = c.code;
        // The unit is part of the file. It is saved as 5 and set to 1 before the load, so finding
        // 5 afterwards proves that it came from the file.
        EditGeometrySettings().MeasureUnit = 5;
        SDoc doc;
        doc.pageWidth = 123456;
        doc.pageHeight = 65432;
        doc.pageColour = 0x00336699;
        doc.pageFormat = 4;
        doc.AddElementNoUndo(MakeRect(1000, 2000, 5000, 7000));
        doc.referencePoints = {{100, 200}, {-300, 400}};
        doc.currentReferencePoint = 1;
        doc.GetFileFrame().verticalBaseLines = {{0x0000FF, 15000}};
        const std::vector<uint8_t> bytes = SaveToBytes(doc);
        // Saving in an older layout must leave the document's own block at version 10; only the
        // bytes written follow the code.
        EXPECT_EQ(doc.GetFileFrame().fileVersion, 10);

        // Fields 1 to 8, then the frame block of the same version.
        FileBytes header;
        header.I32(c.version);
        if (c.reserved)
            header.I32(0).Str("");
        // Lengths are held as whole numbers and stored as doubles divided by 10000: 123456 is
        // written as 12.3456 and 65432 as 6.5432.
        header.I32(4).U32(0x00336699).F64(12.3456).F64(6.5432).U8(5);
        ASSERT_GT(bytes.size(), header.Bytes().size());
        EXPECT_TRUE(std::equal(header.Bytes().begin(), header.Bytes().end(), bytes.begin()));
        plat::MemoryFile file(bytes);
        plat::Archive reader(file, plat::Archive::Mode::Load);
        // The header is read into a throwaway buffer just to move the archive to the start of the
        // frame block. The temporary vector lives until the call is over.
        reader.ReadBytes(std::vector<uint8_t>(header.Bytes().size()).data(), header.Bytes().size());
        FrameBlock frame;
        // The block's layout depends on the version, so it has to be set before Serialize. With
        // the wrong one the block would end at another place and the two reads below would see the
        // wrong bytes.
        frame.SetFileVersion(c.version);
        frame.Serialize(reader);
        EXPECT_EQ(frame.verticalBaseLines, doc.GetFileFrame().verticalBaseLines);
        // The flag is 0 because the fixture turns embedding off, so no font sections follow it and
        // the element count is next.
        if (c.fontsFlag) {
            EXPECT_EQ(reader.ReadInt32(), 0);
        }
        EXPECT_EQ(reader.ReadCount(), 1u);
        // The element record carries the save-as code as its schema.
        EXPECT_NE(FindBytes(bytes, FileBytes().ClassHeader(static_cast<uint16_t>(c.code), "EPath").Bytes()),
                  std::string::npos);
        // Version 6 ends with the container item count alone. Later versions put the point count,
        // the points and the current index before it.
        const std::vector<uint8_t> tail =
            c.referencePoints ? Tail(doc.referencePoints, 1).Bytes() : FileBytes().U32(0).Bytes();
        // Comparing from the back needs no knowledge of how long the element record is.
        EXPECT_TRUE(std::equal(tail.rbegin(), tail.rend(), bytes.rbegin()));

        EditGeometrySettings().MeasureUnit = 1;
        SDoc copy;
        LoadFromBytes(copy, bytes);
        EXPECT_EQ(copy.pageWidth, 123456);
        EXPECT_EQ(copy.pageHeight, 65432);
        EXPECT_EQ(copy.pageColour, 0x00336699u);
        EXPECT_EQ(copy.pageFormat, 4);
        EXPECT_EQ(CurrentGeometrySettings().MeasureUnit, 5);
        ASSERT_EQ(copy.elements.size(), 1u);
        EXPECT_TRUE(copy.elements.front()->IsPath());
        EXPECT_EQ(copy.elements.front()->m_doc, &copy);
        EXPECT_EQ(copy.GetFileFrame().verticalBaseLines, doc.GetFileFrame().verticalBaseLines);
        if (c.referencePoints) {
            EXPECT_EQ(copy.referencePoints, doc.referencePoints);
            EXPECT_EQ(copy.currentReferencePoint, 1);
        } else {
            // The points were set in the saved document but have no place in a version 6 file, so
            // the copy keeps the values of a new document: no points and index -1.
            EXPECT_TRUE(copy.referencePoints.empty());
            EXPECT_EQ(copy.currentReferencePoint, -1);
        }
        EXPECT_TRUE(responder_.Texts().empty());
        EXPECT_FALSE(copy.IsPartlyRead());
    }
}

TEST_F(DocFile, RefusesVersionsItDoesNotKnow)
{
    // 11 is the first number above the current version, and -1 shows that a negative one is
    // refused as well.
    for (const int32_t version : {11, 12, -1}) {
        SCOPED_TRACE(version);
        responder_.Clear();
        FileBytes file;
        // The rest of the header is well formed, so the version number is the only reason to
        // refuse. The user gets one message and the caller gets the exception.
        file.I32(version).I32(0).Str("").I32(0).U32(0xFFFFFF).F64(20.0).F64(16.0).U8(1);
        SDoc doc;
        EXPECT_THROW(LoadFromBytes(doc, file.Bytes()), plat::ArchiveException);
        EXPECT_EQ(responder_.Texts(), std::vector<std::string>{"Fichier non compatible"});
        EXPECT_TRUE(doc.elements.empty());
    }
}

TEST_F(DocFile, ReadsAVersion3FileWithoutUnitOrFormat)
{
    FileBytes file;
    // Version 3 has the colour straight after the version, then the two lengths: no reserved word,
    // format or unit. 8.5 and 11.0 become 85000 and 110000.
    file.I32(3).U32(0x0000FF00).F64(8.5).F64(11.0);
    // Frame block of an old file: the palette in its older form, one entry.
    file.I32(0)
        .I32(1)
        .I32(0)
        .I32(0)
        .U32(0x00123456)
        .Str("Groupe")
        .Str("Vert")
        .I32(1)
        .I32(2)
        .I32(3)
        .I32(4)
        .Zeros(16);
    // Seven strings here and eight on the next line, then the price. The sixth of these seven is
    // read as endDate, and the fourth of the next eight as customerName.
    file.Str("1 rue").Str("Ville").Str("H2X").Str("").Str("Canada").Str("01/02/2003").Str("04-05-2006");
    file.Str("").Str("").Str("").Str("Client").Str("").Str("01/01/2003").Str("").Str("").F64(12.5);
    // No elements and no container items. Reference points are absent altogether, as in every
    // version below 7.
    file.U16(0).U32(0);

    // The unit and the page format below get unusual values before the load. Finding them
    // unchanged shows that a file without these fields leaves the current ones alone.
    EditGeometrySettings().MeasureUnit = 3;
    SDoc doc;
    doc.pageFormat = 7;
    LoadFromBytes(doc, file.Bytes());
    EXPECT_EQ(doc.pageColour, 0x0000FF00u);
    EXPECT_EQ(doc.pageWidth, 85000);
    EXPECT_EQ(doc.pageHeight, 110000);
    EXPECT_EQ(doc.pageFormat, 7);
    EXPECT_EQ(CurrentGeometrySettings().MeasureUnit, 3);
    const FrameBlock& frame = doc.GetFileFrame();
    // Once read, the block counts as the current version, whatever the file was.
    EXPECT_EQ(frame.fileVersion, 10);
    ASSERT_EQ(frame.documentPalette.size(), 1u);
    EXPECT_EQ(frame.documentPalette[0].name, "Vert");
    EXPECT_EQ(frame.MapPrintColor(0x00123456), 0x00123456u);
    EXPECT_EQ(frame.jobCard.customerName, "Client");
    EXPECT_EQ(frame.jobCard.endDate, "01/02/2003");
    EXPECT_DOUBLE_EQ(frame.jobCard.price, 12.5);
    EXPECT_TRUE(doc.elements.empty());
}

TEST_F(DocFile, StoredDisplayUnitReplacesTheProgramsUnlessUnknown)
{
    EditGeometrySettings().MeasureUnit = 0;
    SDoc doc;
    std::vector<uint8_t> bytes = SaveToBytes(doc);
    // Version, reserved word and string, format, colour and the two lengths come first.
    const std::size_t unitAt = 4 + 4 + 1 + 4 + 4 + 8 + 8;
    ASSERT_EQ(bytes[unitAt], 0);
    bytes[unitAt] = 2;
    EditGeometrySettings().MeasureUnit = 1;
    SDoc pica;
    LoadFromBytes(pica, bytes);
    EXPECT_EQ(CurrentGeometrySettings().MeasureUnit, 2);

    // 9 is no known unit. The 2 expected below is what the previous load left behind, so the load
    // goes through and the unit stays as it was.
    bytes[unitAt] = 9;
    SDoc unknown;
    LoadFromBytes(unknown, bytes);
    EXPECT_EQ(CurrentGeometrySettings().MeasureUnit, 2);
}

TEST_F(DocFile, WritesOnlyLiveElements)
{
    SDoc doc;
    doc.AddElementNoUndo(MakeRect(0, 0, 100, 100));
    // The element stays in the list and is only marked. The writer has to leave it out of the
    // count as well as the records, or a reader would look for a record that isn't there.
    doc.elements.front()->m_deleted = 1;
    const std::vector<uint8_t> bytes = SaveToBytes(doc);
    FileBytes end;
    end.I32(0).U16(0).Append(Tail({}, -1).Bytes());
    EXPECT_TRUE(std::equal(end.Bytes().rbegin(), end.Bytes().rend(), bytes.rbegin()));
    SDoc copy;
    LoadFromBytes(copy, bytes);
    EXPECT_TRUE(copy.elements.empty());
}

TEST_F(DocFile, RefusesToWriteASaveAsCodeWithoutLayout)
{
    // 50 isn't among the codes in the table above. Saving throws instead of falling back to
    // another layout.
    EditRecordCodes().SaveAsCode = 50;
    SDoc doc;
    EXPECT_THROW(SaveToBytes(doc), plat::ArchiveException);
}

TEST_F(DocFile, FileCutInsideTheElementsKeepsWhatWasReadAndSaysSo)
{
    const RecordedEventLog eventLog;
    SDoc copy;
    // Unlike damage in the header, a cut among the elements doesn't throw: the load returns
    // normally with the first two rectangles, and the unfinished third is dropped.
    LoadFromBytes(copy, ThreeRectanglesCutInsideTheLast());
    EXPECT_EQ(copy.elements.size(), 2u);
    EXPECT_TRUE(copy.IsPartlyRead());
    // The switch has to be clear even when reading stopped halfway through a record, or it would
    // affect the next file.
    EXPECT_FALSE(CurrentRecordCodes().OldRecordsLatch);
    EXPECT_EQ(responder_.Texts(),
              std::vector<std::string>{"Warning File error some part of your file can be missing"});
    // One entry in the event log (the program's writer puts it in the log file:
    // tests/app/EventLogFileTest).
    ASSERT_EQ(eventLog.Entries().size(), 1u);
    EXPECT_FALSE(eventLog.Entries()[0].empty());
}

TEST_F(DocFile, NullElementEndsTheListAndReadingGoesOn)
{
    SDoc doc;
    doc.AddElementNoUndo(MakeRect(0, 0, 500, 500));
    doc.referencePoints = {{7, 8}};
    doc.currentReferencePoint = 0;
    std::vector<uint8_t> bytes = SaveToBytes(doc);
    const std::size_t object = FindBytes(bytes, FileBytes().ClassHeader(105, "EPath").Bytes());
    ASSERT_NE(object, std::string::npos);
    // The 16-bit element count stands right before the first record's class header, so its low
    // byte is two bytes back.
    ASSERT_EQ(bytes[object - 2], 1);
    bytes[object - 2] = 2;
    const std::size_t tailSize = Tail(doc.referencePoints, 0).Bytes().size();
    // Two zero bytes are a null object in the archive format. They go in right after the only
    // element, where the second one promised by the raised count would start.
    bytes.insert(bytes.end() - static_cast<std::ptrdiff_t>(tailSize), {0, 0});

    SDoc copy;
    LoadFromBytes(copy, bytes);
    EXPECT_EQ(copy.elements.size(), 1u);
    // The points come after the null, so reading them correctly proves that the archive was still
    // in step.
    EXPECT_EQ(copy.referencePoints, doc.referencePoints);
    EXPECT_TRUE(copy.IsPartlyRead());
    EXPECT_EQ(responder_.Texts(),
              std::vector<std::string>{"Warning File error some part of your file can be missing"});
}

TEST_F(DocFile, DamagedHeaderOrFrameBlockAbandonsTheRead)
{
    SDoc doc;
    const std::vector<uint8_t> whole = SaveToBytes(doc);
    // The header takes 34 bytes. 2 cuts the version number, 20 cuts the page width (bytes 17 to
    // 24) and 60 falls inside the frame block.
    for (const std::size_t length : {std::size_t{2}, std::size_t{20}, std::size_t{60}}) {
        SCOPED_TRACE(length);
        SDoc copy;
        EXPECT_THROW(LoadFromBytes(copy, std::vector<uint8_t>(whole.begin(), whole.begin() + length)),
                     plat::ArchiveException);
    }
    std::vector<uint8_t> hugeWidth = whole;
    // A finite double, but far too large for a 32-bit length once multiplied by 10000. The offset
    // of 17 skips the version, reserved word, string, format and colour.
    const double width = 1e300;
    std::memcpy(hugeWidth.data() + 4 + 4 + 1 + 4 + 4, &width, 8);
    SDoc copy;
    EXPECT_THROW(LoadFromBytes(copy, hugeWidth), plat::ArchiveException);
}

TEST_F(DocFile, EachReadStartsWithTheOldRecordSwitchClear)
{
    SDoc doc;
    doc.AddElementNoUndo(MakeRect(100, 200, 300, 400));
    const std::vector<uint8_t> bytes = SaveToBytes(doc);
    // Set after the save, as if an earlier read had left it on. The equal points below show that
    // the records were read with the switch off.
    EditRecordCodes().OldRecordsLatch = true;
    SDoc copy;
    LoadFromBytes(copy, bytes);
    EXPECT_FALSE(CurrentRecordCodes().OldRecordsLatch);
    ASSERT_EQ(copy.elements.size(), 1u);
    EXPECT_EQ(static_cast<EPath&>(*copy.elements.front()).m_points,
              static_cast<EPath&>(*doc.elements.front()).m_points);
}

TEST_F(DocFile, FontsFlagIsWrittenFromTheEmbeddingSwitch)
{
    EditSettings().embedFonts = 1;
    SDoc doc;
    const std::vector<uint8_t> bytes = SaveToBytes(doc);
    FileBytes end;
    // The flag, two empty font sections, no elements.
    end.I32(1).I32(0).I32(0).U16(0).Append(Tail({}, -1).Bytes());
    EXPECT_TRUE(std::equal(end.Bytes().rbegin(), end.Bytes().rend(), bytes.rbegin()));
    SDoc copy;
    LoadFromBytes(copy, bytes);
    EXPECT_TRUE(responder_.Texts().empty());
}

TEST_F(DocFile, FrameShowingTheDocumentTakesOverItsBlock)
{
    SDoc doc;
    doc.GetFileFrame().verticalBaseLines = {{0x0000FF, 4000}};
    SDoc copy;
    LoadFromBytes(copy, SaveToBytes(doc));

    FrameBlock window;
    // The document's block moves into the window's, and from here on GetFileFrame returns the
    // window's own object, not a copy of it.
    copy.AttachFrame(&window);
    EXPECT_EQ(&copy.GetFileFrame(), &window);
    EXPECT_EQ(window.verticalBaseLines, doc.GetFileFrame().verticalBaseLines);

    window.horizontalBaseLines = {{0x00FF00, 500}};
    // Detaching copies the block back, including the guide changed while attached. The document
    // must not refer to the window afterwards, since window is destroyed before copy.
    copy.AttachFrame(nullptr);
    EXPECT_NE(&copy.GetFileFrame(), &window);
    EXPECT_EQ(copy.GetFileFrame().horizontalBaseLines, window.horizontalBaseLines);
}
