// The group's record in the document file and its block of the clipboard stream.

#include "ElementSamples.h"
#include "GroupTestSupport.h"

#include "elements/EBitmap.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"

#include <string>

// A bitmap as far as a group can tell, known to the archive by its class name.
class GroupTestBitmap : public SElem {
    PLAT_DECLARE_SERIAL(GroupTestBitmap)
public:
    // This answer makes a group ask the isBitmapImageValid service about the element after
    // loading.
    bool IsBitmap() override { return true; }
};
PLAT_IMPLEMENT_SERIAL(GroupTestBitmap, 105 | plat::VersionableSchema)

namespace {

// Fixture for both storage forms. The helpers write to memory and read back, while SetUp and
// TearDown keep the static class schemas from carrying a version over into the next test.
class GroupRecord : public GroupSettings {
protected:
    void SetUp() override
    {
        GroupSettings::SetUp();
        // These flags belong to shared record settings and not to the fixture, so they are cleared
        // before a test reads or writes anything.
        EditRecordCodes().OldRecordsLatch = false;
        EditRecordCodes().ReadRetryPass = false;
        pictureSchema_ = EPicture::StaticClassInfo().schema;
        pathSchema_ = EPath::StaticClassInfo().schema;
        elementSchema_ = SElem::StaticClassInfo().schema;
    }
    void TearDown() override
    {
        // Put back before the base class tears down, the reverse of the order in SetUp.
        EPicture::StaticClassInfo().schema = pictureSchema_;
        EPath::StaticClassInfo().schema = pathSchema_;
        SElem::StaticClassInfo().schema = elementSchema_;
        GroupSettings::TearDown();
    }

    // The sample group: the sample element state, kind 1, one square child.
    static std::unique_ptr<EPicture> SampleGroup()
    {
        auto group = std::make_unique<EPicture>(EPicture::EvenOdd);
        Add(*group, MakeSquare(0, 0, 1000));
        // Comes last, so that adding the child cannot disturb the sample state that the expected
        // bytes are built from.
        FillSampleElement(*group);
        return group;
    }

    // A clipboard stream that starts with the element base of an empty group, to which a test
    // appends the group's own blocks.
    static RecordBytes EmptyGroupStream()
    {
        EPicture empty;
        plat::MemoryFile base;
        // The qualified call bypasses the group's own override, so neither a DEB block nor the
        // closing FIN is written; the tests append those by hand.
        empty.SElem::WriteRawStream(base, 0);
        RecordBytes bytes;
        bytes.Text(std::string(base.Data().begin(), base.Data().end()));
        return bytes;
    }

    // Reads the stream into `read` and tells how many bytes it left unread.
    static std::size_t ReadStream(RecordBytes& bytes, EPicture& read)
    {
        plat::MemoryFile file(bytes.Bytes());
        int32_t byteCount = 0;
        read.ReadRawStream(file, byteCount);
        // Zero means that the reader stopped exactly behind the closing FIN. The byte count is of
        // no interest here and is dropped.
        return file.BytesRemaining();
    }

    static RecordBytes& Str(RecordBytes& b, const std::string& text)
    {
        // The length takes a single byte, so a text may have at most 255 characters.
        return b.U8(static_cast<uint8_t>(text.size())).Text(text);
    }

    static std::vector<uint8_t> WriteObject(EPicture& group)
    {
        plat::MemoryFile file;
        plat::Archive archive(file, plat::Archive::Mode::Store);
        archive.WriteObject(&group);
        // The archive has to hand over what it still holds before the bytes are taken from the
        // file.
        archive.Flush();
        return file.Data();
    }

    static std::unique_ptr<EPicture> ReadObject(const std::vector<uint8_t>& bytes)
    {
        plat::MemoryFile file(bytes);
        plat::Archive archive(file, plat::Archive::Mode::Load);
        auto group = archive.ReadObject<EPicture>();
        // Checked on each load that returns: a reader that takes too few bytes fails here even if
        // the group looks right. Damaged records that must throw are therefore read without this
        // helper.
        EXPECT_EQ(file.BytesRemaining(), 0u);
        return group;
    }

    static std::vector<uint8_t> WriteRaw(SElem& e)
    {
        plat::MemoryFile file;
        // A virtual call, so a group writes its full stream and a path its own; compare the
        // qualified call in EmptyGroupStream.
        e.WriteRawStream(file, 0);
        return file.Data();
    }

private:
    uint32_t pictureSchema_ = 0;
    uint32_t pathSchema_ = 0;
    uint32_t elementSchema_ = 0;
};

TEST_F(GroupRecord, WritesTheChildrenWithCodesUpToVersion90)
{
    for (int32_t code : {71, 72, 80, 90}) {
        SCOPED_TRACE(code);
        EditRecordCodes().SaveAsCode = code;
        auto group = SampleGroup();
        RecordBytes expected;
        // Version 90 puts a zero in front of the group kind; the versions 71, 72 and 80 start with
        // the kind itself.
        if (code == 90)
            expected.I32(0);
        // Group kind 1, one child, then the number that stands for the child's type. The child's
        // record follows without a class header, and the group's element part closes the record.
        expected.I32(1).I32(1).I32(EPicture::CodePath);
        const std::vector<uint8_t> child = StoreRecord(*group->GetChild(0));
        expected.Text(std::string(child.begin(), child.end()));
        expected.Append(SampleElementPart(code));
        EXPECT_EQ(StoreRecord(*group), expected.Bytes());
    }
}

TEST_F(GroupRecord, WritesChildObjectsFromVersion100AndTheInformationBlockFrom103)
{
    for (int32_t code : {100, 102, 103, 104, 105}) {
        SCOPED_TRACE(code);
        EditRecordCodes().SaveAsCode = code;
        auto group = SampleGroup();
        group->SetSchema(static_cast<uint32_t>(code) | plat::VersionableSchema);
        // All eighteen texts are filled, including those the record leaves out (14 and 16 to 18),
        // so one stored by mistake would show up in the bytes.
        for (int n = 1; n <= 18; ++n)
            group->InfoText(n) = "t" + std::to_string(n);
        group->m_infoNumber = 7;
        group->m_infoValue = 1.5;
        group->m_infoFlag = 0;
        group->m_infoCount = 3;

        RecordBytes expected;
        if (code >= 103) {
            expected.I32(7).F64(1.5);
            for (int n : {1, 2, 3, 4})
                Str(expected, "t" + std::to_string(n));
            expected.I32(0);
            Str(expected, "t9");
            expected.I32(3);
            // The stored order is not the numeric order: 9 stands between the flag and the count,
            // 15 before 8, and 11 comes last. Reader and writer must both keep it, since nothing
            // in the record names the texts.
            for (int n : {10, 5, 6, 7, 15, 8, 12, 13, 11})
                Str(expected, "t" + std::to_string(n));
        }
        // From version 100 a child is stored as an object, so a header with schema and class name
        // takes the place of the type number. The zero, kind and count in front are as in version
        // 90.
        expected.I32(0).I32(1).I32(1).ClassHeader(static_cast<uint16_t>(code), "EPath");
        const std::vector<uint8_t> child = StoreRecord(*group->GetChild(0));
        expected.Text(std::string(child.begin(), child.end()));
        expected.Append(SampleElementPart(code));
        EXPECT_EQ(StoreRecord(*group), expected.Bytes());
    }
}

TEST_F(GroupRecord, ReadsBackWhatItWroteAtEveryVersion)
{
    for (int32_t code : {71, 72, 80, 90, 100, 101, 102, 103, 104, 105}) {
        SCOPED_TRACE(code);
        EditRecordCodes().SaveAsCode = code;
        EPicture nested;
        Add(nested, MakeSquare(5000, 5000, 300));
        EPicture group(EPicture::NonZero);
        Add(group, MakeSquare(0, 0, 1000));
        Add(group, nested);
        group.Recalc(0);
        group.InfoText(11) = "eleven";
        // Text 14 has no place in any layout, so it must come back empty even where the
        // information block is stored.
        group.InfoText(14) = "never stored";
        group.m_infoNumber = 12;
        group.SetSchema(static_cast<uint32_t>(code) | plat::VersionableSchema);

        auto read = ReadObject(WriteObject(group));
        ASSERT_NE(read, nullptr);
        // The version that was read is kept without the versionable flag that SetSchema was given.
        EXPECT_EQ(read->m_schemaRead, code);
        EXPECT_EQ(read->GetGroupKind(), 2);
        ASSERT_EQ(read->GetChildCount(), 2);
        EXPECT_EQ(static_cast<EPath&>(*read->GetChild(0)).m_points,
                  static_cast<EPath&>(*group.GetChild(0)).m_points);
        ASSERT_TRUE(read->GetChild(1)->IsPicture());
        EXPECT_EQ(static_cast<EPicture&>(*read->GetChild(1)).GetChildCount(), 1);
        // The box spans both children: the square 0..1000 and the nested one from 5000 to 5000 +
        // 300.
        EXPECT_EQ(read->GetBoundRect(false), (IRect{0, 0, 5300, 5300}));
        // Records before version 103 have no information block, so the fresh group's empty text
        // and zero remain.
        const bool info = code >= 103;
        EXPECT_EQ(read->InfoText(11), info ? "eleven" : "");
        EXPECT_EQ(read->m_infoNumber, info ? 12 : 0);
        EXPECT_EQ(read->InfoText(14), "");
    }
}

TEST_F(GroupRecord, AVersion103RecordRestoresTheStoredInformation)
{
    EditRecordCodes().SaveAsCode = 103;
    EPicture group;
    for (int n = 1; n <= 18; ++n)
        group.InfoText(n) = "text" + std::to_string(n);
    group.m_infoNumber = -4;
    group.m_infoValue = 0.25;
    group.m_infoFlag = 6;
    group.m_infoCount = 2;
    group.SetSchema(103 | plat::VersionableSchema);
    auto read = ReadObject(WriteObject(group));
    EXPECT_EQ(read->m_infoNumber, -4);
    EXPECT_EQ(read->m_infoValue, 0.25);
    EXPECT_EQ(read->m_infoFlag, 6);
    EXPECT_EQ(read->m_infoCount, 2);
    for (int n = 1; n <= 18; ++n) {
        // The fourteen stored texts are 1 to 13 and 15. They all differ, so two swapped places in
        // the reader would be noticed.
        const bool stored = n != 14 && n < 16;
        EXPECT_EQ(read->InfoText(n), stored ? "text" + std::to_string(n) : "") << n;
    }
}

TEST_F(GroupRecord, ReadsTheOldestRecords)
{
    // Version 0: the element kind code, the children, then the element base's old record.
    RecordBytes v0;
    v0.I32(9).I32(0).I32(2).Append(SampleBoundsBytes()).U8(1);
    EPicture old;
    // A bare record has no class header to give its version, so the version is set by hand before
    // loading.
    old.m_schemaRead = 0;
    LoadRecord(old, v0.Bytes());
    EXPECT_EQ(old.m_elementKind, 9);
    EXPECT_EQ(old.GetChildCount(), 0);

    // Versions 1 to 7: the children only.
    RecordBytes v5;
    // The first number is the child count, zero here; the rest is the element base.
    v5.I32(0).U8(1).Append(SampleBoundsBytes()).U8(1);
    EPicture five(EPicture::EvenOdd);
    five.m_schemaRead = 5;
    LoadRecord(five, v5.Bytes());
    // The record holds no group kind, so the one given to the constructor stays.
    EXPECT_EQ(five.GetGroupKind(), 1);
    EXPECT_EQ(five.m_elementKind, 3);
}

TEST_F(GroupRecord, PassesOverChildCodesOutsideTheTable)
{
    EditRecordCodes().SaveAsCode = 90;
    auto square = MakeSquare(0, 0, 100);
    const std::vector<uint8_t> child = StoreRecord(*square);
    RecordBytes bytes;
    // The count of three includes the codes 9 and -1, which have no data behind them. The reader
    // must skip just the four bytes of such a code; taking more would misplace the path record
    // that follows.
    bytes.I32(0).I32(0).I32(3).I32(9).I32(-1).I32(EPicture::CodePath);
    bytes.Text(std::string(child.begin(), child.end())).Append(SampleElementPart(90));
    EPicture group;
    group.m_schemaRead = 90;
    LoadRecord(group, bytes.Bytes());
    ASSERT_EQ(group.GetChildCount(), 1);
    EXPECT_TRUE(group.GetChild(0)->IsPath());
}

TEST_F(GroupRecord, RefusesADamagedChildCount)
{
    // One count is negative, the other claims a million children in a record that holds none. Both
    // must end in an exception and not in a partly filled group.
    for (int32_t count : {-1, 1000000}) {
        RecordBytes bytes;
        bytes.I32(0).I32(0).I32(count).Append(SampleElementPart(90));
        EPicture group;
        group.m_schemaRead = 90;
        plat::MemoryFile file(bytes.Bytes());
        plat::Archive archive(file, plat::Archive::Mode::Load);
        EXPECT_THROW(group.Serialize(archive), plat::ArchiveException) << count;
    }
}

TEST_F(GroupRecord, DropsABitmapWhosePictureCouldNotBeRestored)
{
    EditRecordCodes().SaveAsCode = 105;
    EPicture group;
    // The bitmap stands before the path, so the path can only be restored if the bitmap's bytes
    // are read in full before it is dropped.
    group.m_children.push_back(std::make_unique<GroupTestBitmap>());
    Add(group, MakeSquare(0, 0, 100));
    const std::vector<uint8_t> bytes = WriteObject(group);

    // Reading first with the service unchanged shows that the bitmap is in the bytes; its loss in
    // the second reading is then due to the service's answer alone.
    EXPECT_EQ(ReadObject(bytes)->GetChildCount(), 2);
    LeafServices().isBitmapImageValid = [](SElem&) { return false; };
    auto read = ReadObject(bytes);
    ASSERT_EQ(read->GetChildCount(), 1);
    EXPECT_TRUE(read->GetChild(0)->IsPath());
}

TEST_F(GroupRecord, OldLayoutsLeaveOutChildrenTheyHaveNoCodeFor)
{
    EditRecordCodes().SaveAsCode = 90;
    EPicture group;
    // A plain element has no type number in the version 90 layout. The writer must leave it out of
    // the child count as well, or the reader would look for a second child in the element part.
    group.m_children.push_back(std::make_unique<SElem>());
    Add(group, MakeSquare(0, 0, 100));
    group.SetSchema(90 | plat::VersionableSchema);
    auto read = ReadObject(WriteObject(group));
    ASSERT_EQ(read->GetChildCount(), 1);
    EXPECT_TRUE(read->GetChild(0)->IsPath());
}

// ---- Clipboard stream ----------------------------------------------------------------------------

TEST_F(GroupRecord, WritesItsClipboardBlockAfterTheElementBase)
{
    for (int32_t code : {80, 90, 100, 105}) {
        SCOPED_TRACE(code);
        EditRecordCodes().SaveAsCode = code;
        auto group = SampleGroup();
        RecordBytes expected;
        const std::vector<uint8_t> base = [&] {
            plat::MemoryFile file;
            group->SElem::WriteRawStream(file, 0);
            return file.Data();
        }();
        expected.Text(std::string(base.begin(), base.end()));
        // Version 80 has no group block: its stream is the element base followed directly by FIN,
        // and the children are not carried.
        if (code != 80) {
            // Tag, version, block length, group kind, child count and type number. The group
            // writes zero as the length of its own block; the length only matters to a reader that
            // does not know the version.
            expected.Text("DEB").I32(code).I32(0).I32(1).I32(1).I32(EPicture::CodePath);
            const std::vector<uint8_t> child = WriteRaw(*group->GetChild(0));
            expected.Text(std::string(child.begin(), child.end()));
        }
        expected.Text("FIN");
        EXPECT_EQ(WriteRaw(*group), expected.Bytes());
    }
}

// Groups in groups, `levels` deep, around one square.
std::unique_ptr<EPicture> Nested(int levels)
{
    auto inner = std::make_unique<EPicture>();
    Add(*inner, MakeSquare(0, 0, 1000));
    inner->Recalc(0);
    // Works from the inside out. The innermost group is already the first level, so the loop
    // starts at 1: with five levels it wraps four times.
    for (int i = 1; i < levels; ++i) {
        auto outer = std::make_unique<EPicture>();
        outer->m_children.push_back(std::move(inner));
        // The child has been recalculated before it is moved in, so the outer group works from
        // finished bounds.
        outer->Recalc(0);
        inner = std::move(outer);
    }
    return inner;
}

TEST_F(GroupRecord, NestingIsBoundedInTheFileAndOnPaste)
{
    // 64 levels read back; one more is a damaged file or stream, not a stack overflow.
    for (int32_t code : {90, 105}) {
        SCOPED_TRACE(code);
        // Version 90 reads children by type number and version 105 as objects; the limit has to
        // hold on both ways.
        EditRecordCodes().SaveAsCode = code;
        for (int levels : {64, 65}) {
            SCOPED_TRACE(levels);
            auto group = Nested(levels);
            group->SetSchema(static_cast<uint32_t>(code) | plat::VersionableSchema);
            if (levels == 64) {
                EXPECT_NE(ReadObject(WriteObject(*group)), nullptr);
            } else {
                // Writing 65 levels succeeds, as it happens outside the expected exception. The
                // limit is applied on reading.
                plat::MemoryFile file(WriteObject(*group));
                plat::Archive archive(file, plat::Archive::Mode::Load);
                EXPECT_THROW(archive.ReadObject<EPicture>(), plat::ArchiveException);
            }
            // The clipboard stream has its own reader, which must count levels too.
            plat::MemoryFile raw(WriteRaw(*group));
            EPicture read;
            int32_t byteCount = 0;
            if (levels == 64)
                EXPECT_NO_THROW(read.ReadRawStream(raw, byteCount));
            else
                EXPECT_THROW(read.ReadRawStream(raw, byteCount), plat::ArchiveException);
        }
    }
}

TEST_F(GroupRecord, CloneGivesTheOutermostLineStyleToTheWholeCopy)
{
    auto group = Nested(5);
    auto* inner = static_cast<EPicture*>(group->GetChild(0));
    // Gives the groups below a value different from the outermost one, so a copy that merely
    // repeated the original would fail.
    inner->SetLineCap(0x200);
    // The qualified call sets the outermost group's own field and passes nothing on to the
    // children, which keep 0x200 until the copy is made.
    group->SElem::SetLineCap(0x100);
    auto copy = group->Clone();
    SElem* leaf = copy.get();
    // Each group has exactly one child, so following child 0 reaches every level; the square that
    // ends the loop is checked behind it.
    while (leaf->IsPicture()) {
        EXPECT_EQ(leaf->GetLineCap(), 0x100);
        leaf = static_cast<EPicture*>(leaf)->GetChild(0);
    }
    EXPECT_EQ(leaf->GetLineCap(), 0x100);
}

TEST_F(GroupRecord, ReadsItsClipboardBlockBack)
{
    for (int32_t code : {90, 100, 105}) {
        SCOPED_TRACE(code);
        EditRecordCodes().SaveAsCode = code;
        EPicture nested;
        Add(nested, MakeSquare(5000, 0, 100));
        EPicture group(EPicture::EvenOdd);
        Add(group, MakeSquare(0, 0, 1000));
        Add(group, nested);
        group.Recalc(0);

        plat::MemoryFile file(WriteRaw(group));
        EPicture read;
        int32_t byteCount = 0;
        read.ReadRawStream(file, byteCount);
        EXPECT_EQ(file.BytesRemaining(), 0u);
        // The count comes back as 3 for each version, although the stream is far longer, so it
        // must not be taken for the total number of bytes read.
        EXPECT_EQ(byteCount, 3);
        EXPECT_EQ(read.GetGroupKind(), 1);
        ASSERT_EQ(read.GetChildCount(), 2);
        EXPECT_EQ(static_cast<EPath&>(*read.GetChild(0)).m_points,
                  static_cast<EPath&>(*group.GetChild(0)).m_points);
        EXPECT_EQ(static_cast<EPicture&>(*read.GetChild(1)).GetChildCount(), 1);
        EXPECT_EQ(read.GetBoundRect(false), group.GetBoundRect(false));
    }
}

TEST_F(GroupRecord, SkipsAClipboardBlockOfAnotherVersionByItsLength)
{
    EditRecordCodes().SaveAsCode = 105;
    RecordBytes bytes = EmptyGroupStream();
    // The length 12 covers the three numbers behind it, 4 bytes each. The reader jumps over them
    // and has to land on the next DEB; a wrong jump would miss the tag.
    bytes.Text("DEB").I32(95).I32(12).I32(1).I32(2).I32(3);
    bytes.Text("DEB").I32(105).I32(0).I32(2).I32(0);
    bytes.Text("FIN");
    EPicture read;
    EXPECT_EQ(ReadStream(bytes, read), 0u);
    // Kind 2 comes from the second block. A reader that had used the skipped one would report kind
    // 1.
    EXPECT_EQ(read.GetGroupKind(), 2);
    EXPECT_EQ(read.GetChildCount(), 0);
}

TEST_F(GroupRecord, ClipboardCodesOfVersion90StopAtGroups)
{
    EditRecordCodes().SaveAsCode = 105;
    RecordBytes bytes = EmptyGroupStream();
    // Code 6 means nothing in a version 90 block: it is passed over.
    bytes.Text("DEB").I32(90).I32(0).I32(0).I32(1).I32(EPicture::CodeShadow);
    bytes.Text("FIN");
    EPicture read;
    // Nothing follows the unknown code except FIN, so building an element for it would eat into
    // the closing tag.
    EXPECT_EQ(ReadStream(bytes, read), 0u);
    EXPECT_EQ(read.GetChildCount(), 0);
}

TEST_F(GroupRecord, PasteDropsABitmapWhosePictureCouldNotBeRestored)
{
    // The clipboard names a bitmap child by its class.
    EditRecordCodes().SaveAsCode = 105;
    EPicture group;
    auto bitmap = std::make_unique<EBitmap>(0, 0, 100, 100);
    // The bitmap needs a real image, here 2 by 2 pixels, to be written to the stream; the
    // assertion stops the test before it writes without one.
    ASSERT_EQ(plat::imaging::CreateBitmap(bitmap->m_imageData->bitmap, 2, 2, 24),
              plat::imaging::status::Success);
    group.m_children.push_back(std::move(bitmap));
    Add(group, MakeSquare(0, 0, 100));
    const std::vector<uint8_t> bytes = WriteRaw(group);

    auto paste = [&bytes] {
        plat::MemoryFile file(bytes);
        auto read = std::make_unique<EPicture>();
        int32_t byteCount = 0;
        read->ReadRawStream(file, byteCount);
        // Holds for both pastes: a dropped bitmap is still read to its end, which leaves the
        // stream in place for the path behind it.
        EXPECT_EQ(file.BytesRemaining(), 0u);
        return read;
    };
    EXPECT_EQ(paste()->GetChildCount(), 2);
    LeafServices().isBitmapImageValid = [](SElem&) { return false; };
    auto read = paste();
    ASSERT_EQ(read->GetChildCount(), 1);
    EXPECT_TRUE(read->GetChild(0)->IsPath());
}

TEST_F(GroupRecord, RefusesADamagedClipboardChildCount)
{
    EditRecordCodes().SaveAsCode = 105;
    RecordBytes bytes = EmptyGroupStream();
    // The block is well formed up to the count of -3, so the exception can only come from the
    // count. The FIN behind it must not be reached.
    bytes.Text("DEB").I32(105).I32(0).I32(0).I32(-3).Text("FIN");
    EPicture read;
    EXPECT_THROW(ReadStream(bytes, read), plat::ArchiveException);
}

} // namespace
