// The element base's block of the raw clipboard stream.

#include "ElementSamples.h"

#include "platform/Errors.h"

namespace {

// SaveAsCode decides the version that WriteRawStream puts out, so tests that write must set it
// first. Reading needs no such step, because the version is taken from the stream.
class SElemRawStream : public RecordSettings {};

std::vector<uint8_t> RawStreamBytes(SElem& e)
{
    plat::MemoryFile file;
    e.WriteRawStream(file, 0);
    return file.Data();
}

// Builds the fields between the block's header and its closing marker. The full form puts two
// integers and a float in front of the seven integers of version 90, so it is 40 bytes long
// instead of 28.
RecordBytes SampleRawFields(bool full)
{
    RecordBytes b;
    if (full)
        b.I32(0x100).I32(0x2000).F32(4.5f);
    return b.I32(0).I32(0).I32(12345).I32(-20000).I32(30000).I32(40000).I32(1);
}

TEST_F(SElemRawStream, WritesOneBlockByVersion)
{
    for (int32_t code : {71, 72, 80, 90, 100, 103, 105, 107, 108}) {
        SCOPED_TRACE(code);
        EditRecordCodes().SaveAsCode = code;
        SElem e;
        FillSampleElement(e);
        RecordBytes expected;
        expected.Text("DEB").I32(code).I32(0);
        // Versions 71, 72, 80 and 108 write the two markers, the code and a zero with no fields
        // between them. Version 90 writes the short form, 100 to 107 the full one.
        if (code == 90 || (code >= 100 && code <= 107))
            expected.Append(SampleRawFields(code != 90));
        expected.Text("FIN");
        EXPECT_EQ(RawStreamBytes(e), expected.Bytes());
    }
}

TEST_F(SElemRawStream, ReadsWhatItWroteButNotTheLock)
{
    for (int32_t code : {90, 105}) {
        SCOPED_TRACE(code);
        EditRecordCodes().SaveAsCode = code;
        SElem original;
        FillSampleElement(original);
        plat::MemoryFile file(RawStreamBytes(original));
        SElem copy;
        int32_t byteCount = 0;
        copy.ReadRawStream(file, byteCount);
        // The count is 3 for both versions although the streams are 42 and 54 bytes long, so it is
        // not the size of the block. BytesRemaining is what shows that the whole stream was
        // consumed.
        EXPECT_EQ(byteCount, 3);
        EXPECT_EQ(file.BytesRemaining(), 0u);
        EXPECT_EQ(copy.m_bounds, original.m_bounds);
        EXPECT_EQ(copy.m_printable, 0);
        EXPECT_EQ(copy.m_scalePenWidth, 0);
        EXPECT_EQ(copy.m_closed, 1);
        EXPECT_EQ(copy.m_locked, 0);
        // Version 90 carries no cap or join, so the copy keeps 0 there.
        EXPECT_EQ(copy.m_lineCap, code == 90 ? 0 : 0x100);
        EXPECT_EQ(copy.m_lineJoin, code == 90 ? 0 : 0x2000);
    }
}

TEST_F(SElemRawStream, Version80RestoresNothing)
{
    SElem e;
    plat::MemoryFile file(RecordBytes().Text("DEB").I32(80).I32(0).Text("FIN").Bytes());
    int32_t byteCount = 0;
    e.ReadRawStream(file, byteCount);
    EXPECT_EQ(e.m_bounds, IRect{});
    // The element keeps its initial 1 here, whereas a block with the sample fields would have set
    // 0.
    EXPECT_EQ(e.m_printable, 1);
    EXPECT_EQ(file.BytesRemaining(), 0u);
}

TEST_F(SElemRawStream, SkipsBlocksOfOtherVersionsBySize)
{
    RecordBytes bytes;
    // The size of 8 covers exactly the two integers after it. The skipped block has no closing
    // marker: the next opening marker must follow its data directly.
    bytes.Text("DEB").I32(200).I32(8).I32(-1).I32(-1);
    bytes.Text("DEB").I32(105).I32(0).Append(SampleRawFields(true)).Text("FIN");
    // Reading stops after the closing marker, so these four bytes stay for whoever reads the file
    // next.
    bytes.Text("next");
    plat::MemoryFile file(bytes.Bytes());
    SElem e;
    int32_t byteCount = 0;
    e.ReadRawStream(file, byteCount);
    EXPECT_EQ(e.m_bounds, (IRect{12345, -20000, 30000, 40000}));
    EXPECT_EQ(file.BytesRemaining(), 4u);
}

TEST_F(SElemRawStream, RefusesDamagedStreams)
{
    const struct {
        const char* what;
        RecordBytes bytes;
    } cases[] = {
        {"empty", RecordBytes()},
        {"wrong opening marker",
         RecordBytes().Text("XYZ").I32(105).I32(0).Append(SampleRawFields(true)).Text("FIN")},
        {"no closing marker", RecordBytes().Text("DEB").I32(105).I32(0).Append(SampleRawFields(true))},
        {"fields cut short", RecordBytes().Text("DEB").I32(105).I32(0).I32(1)},
        {"skip beyond the end", RecordBytes().Text("DEB").I32(7).I32(1000).Text("FIN")},
        {"negative size", RecordBytes().Text("DEB").I32(7).I32(-3).Text("FIN")},
        // A size of 0 leaves the unknown block's fields in place of the next marker.
        {"unknown fields with size 0", RecordBytes().Text("DEB").I32(7).I32(0).I32(5).Text("FIN")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plat::MemoryFile file(c.bytes.Bytes());
        SElem e;
        int32_t byteCount = 0;
        EXPECT_THROW(e.ReadRawStream(file, byteCount), plat::ArchiveException);
    }
}

} // namespace
