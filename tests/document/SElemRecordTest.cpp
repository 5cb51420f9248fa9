// The element base's record in the document file.

#include "elements/ElementSamples.h"

#include "document/SDoc.h"
#include "elements/CoordinateLimit.h"
#include "platform/Errors.h"

#include <cmath>
#include <limits>

namespace {

// Writes and reads the base part of an element record for the different schemas and compares bytes
// and fields. Writing picks its layout from the shared save-as code, and reading picks it from the
// element's m_schemaRead, so the one or the other has to be set before StoreRecord or LoadRecord
// is called. Later tests go through a real archive, where the schema comes from the stored class
// header and can be overridden by the shared reading flags or by a schema set beforehand. Lengths
// are stored in inches, at 10000 units to the inch.
class SElemRecord : public RecordSettings {};

// Both the writing and the reading test go through this list, so a new code has to be added here
// to be covered in both directions.
const int32_t AllSaveAsCodes[] = {71, 72, 80, 90, 100, 101, 102, 103, 104, 105, 106, 107};

// The record codes' scope gives back the save-as code and both reading flags in force when it
// began, whatever the records set inside it.
TEST(ScopedRecordCodes, GivesBackTheCodesInForceWhenItBegan)
{
    const RecordCodes before = CurrentRecordCodes();
    {
        const ScopedRecordCodes codes(80);
        EXPECT_EQ(CurrentRecordCodes().SaveAsCode, 80);
        // One flag is changed through the scope object and the other through the shared accessor,
        // and both must be undone at the closing brace.
        codes->OldRecordsLatch = true;
        EditRecordCodes().ReadRetryPass = true;
    }
    EXPECT_EQ(CurrentRecordCodes().SaveAsCode, before.SaveAsCode);
    EXPECT_EQ(CurrentRecordCodes().OldRecordsLatch, before.OldRecordsLatch);
    EXPECT_EQ(CurrentRecordCodes().ReadRetryPass, before.ReadRetryPass);
}

TEST_F(SElemRecord, WritesEachSaveAsCode)
{
    for (int32_t code : AllSaveAsCodes) {
        SCOPED_TRACE(code);
        EditRecordCodes().SaveAsCode = code;
        SElem e;
        FillSampleElement(e);
        // The expected bytes are built separately from the writer, so a mistake made alike in
        // writing and reading still shows up.
        EXPECT_EQ(StoreRecord(e), SampleElementPart(code).Bytes());
    }
}

TEST_F(SElemRecord, WritesNothingForUnknownCodes)
{
    // 70 and 108 lie just outside the known codes, and 99 falls in the gap between 90 and 100.
    for (int32_t code : {0, 70, 99, 108}) {
        EditRecordCodes().SaveAsCode = code;
        SElem e;
        FillSampleElement(e);
        EXPECT_TRUE(StoreRecord(e).empty()) << code;
    }
}

// One record with the schema it is read as, followed by the field values expected after loading.
struct ReadCase {
    int32_t schema;
    RecordBytes bytes;
    int32_t locked, scalePen, cap, join;
    float miter;
    int32_t printable, closed, recordVersion;
    IRect bounds;
};

TEST_F(SElemRecord, ReadsEachSchema)
{
    const IRect sample{12345, -20000, 30000, 40000};
    const IRect none{};
    RecordBytes unordered;
    // The corners are stored in the wrong order, (3, 4) before (1, -1) inches. They must read as
    // 10000, -10000, 30000, 40000, with the smaller coordinates first.
    unordered.F64(3.0).F64(4.0).F64(1.0).F64(-1.0);
    // Fields that a layout lacks take defaults: unlocked, scaled pen width, cap and join 0, miter
    // 10, printable and closed. The values 77, 9 and 5 must turn up in none of the checked fields.
    // Schema 0 starts with a record version: 0 ends there, 1 adds the bounds, and 2 adds the
    // closed byte as well. Schema 60 reads nothing, so all its fields show the defaults.
    const ReadCase cases[] = {
        {105,
         RecordBytes()
             .I32(1)
             .I32(0)
             .I32(0x100)
             .I32(0x2000)
             .F32(4.5f)
             .I32(77)
             .U8(0)
             .Append(SampleBoundsBytes())
             .U8(1),
         1, 0, 0x100, 0x2000, 4.5f, 0, 1, 2, sample},
        {103,
         RecordBytes().I32(0).I32(1).I32(0x200).I32(0x1000).F32(2.0f).I32(0).U8(1).Append(unordered).U8(0),
         0,
         1,
         0x200,
         0x1000,
         2.0f,
         1,
         0,
         2,
         {10000, -10000, 30000, 40000}},
        {101,
         RecordBytes().I32(0).I32(0x200).I32(0x1000).F32(2.0f).I32(9).U8(1).Append(SampleBoundsBytes()).U8(0),
         0, 0, 0x200, 0x1000, 2.0f, 1, 0, 2, sample},
        {90, RecordBytes().I32(5).U8(0).Append(SampleBoundsBytes()).U8(1), 0, 1, 0, 0, 10.0f, 0, 1, 2,
         sample},
        {80, RecordBytes().U8(0).Append(SampleBoundsBytes()).U8(0), 0, 1, 0, 0, 10.0f, 0, 0, 2, sample},
        {72, RecordBytes().U8(0).Append(SampleBoundsBytes()).U8(1), 0, 1, 0, 0, 10.0f, 0, 1, 2, sample},
        {71, RecordBytes().U8(1).Append(SampleBoundsBytes()).U8(1), 0, 1, 0, 0, 10.0f, 1, 1, 2, sample},
        {5, RecordBytes().U8(0).Append(SampleBoundsBytes()).U8(1), 0, 1, 0, 0, 10.0f, 0, 1, 2, sample},
        {2, RecordBytes().Append(SampleBoundsBytes()).U8(0), 0, 1, 0, 0, 10.0f, 1, 0, 2, sample},
        {1, RecordBytes().I32(2).Append(SampleBoundsBytes()).U8(0), 0, 1, 0, 0, 10.0f, 1, 0, 2, sample},
        {0, RecordBytes().I32(1).Append(SampleBoundsBytes()), 0, 1, 0, 0, 10.0f, 1, 1, 1, sample},
        {0, RecordBytes().I32(0), 0, 1, 0, 0, 10.0f, 1, 1, 0, none},
        {60, RecordBytes(), 0, 1, 0, 0, 10.0f, 1, 1, 2, none},
    };
    SDoc doc;
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.schema);
        SElem e;
        e.m_schemaRead = c.schema;
        // These four start at 1 so that the sum of 0 at the end proves that loading resets each of
        // them.
        e.m_selected = e.m_deleted = e.m_textEditFlag = e.m_undoLevel = 1;
        LoadRecord(e, c.bytes.Bytes(), &doc);
        EXPECT_EQ(e.m_doc, &doc);
        EXPECT_EQ(e.m_locked, c.locked);
        EXPECT_EQ(e.m_scalePenWidth, c.scalePen);
        EXPECT_EQ(e.m_lineCap, c.cap);
        EXPECT_EQ(e.m_lineJoin, c.join);
        EXPECT_EQ(e.m_miterLimit, c.miter);
        EXPECT_EQ(e.m_printable, c.printable);
        EXPECT_EQ(e.m_closed, c.closed);
        EXPECT_EQ(e.m_recordVersion, c.recordVersion);
        EXPECT_EQ(e.m_bounds, c.bounds);
        EXPECT_EQ(e.m_selected + e.m_deleted + e.m_textEditFlag + e.m_undoLevel, 0);
    }
}

TEST_F(SElemRecord, ReadsTheRecordOfEachSaveAsCode)
{
    for (int32_t code : AllSaveAsCodes) {
        SCOPED_TRACE(code);
        SElem e;
        e.m_schemaRead = code;
        LoadRecord(e, SampleElementPart(code).Bytes());
        // Pen scaling, cap, join and miter are in the record from code 100 on, but the lock only
        // from 103 on. Codes 100 to 102 therefore read as unlocked although they carry the rest.
        const bool full = code >= 100;
        EXPECT_EQ(e.m_locked, code >= 103 ? 1 : 0);
        EXPECT_EQ(e.m_scalePenWidth, full ? 0 : 1);
        EXPECT_EQ(e.m_lineCap, full ? 0x100 : 0);
        EXPECT_EQ(e.m_lineJoin, full ? 0x2000 : 0);
        EXPECT_EQ(e.m_miterLimit, full ? 4.5f : 10.0f);
        EXPECT_EQ(e.m_printable, 0);
        EXPECT_EQ(e.m_closed, 1);
        EXPECT_EQ(e.m_bounds, (IRect{12345, -20000, 30000, 40000}));
    }
}

TEST_F(SElemRecord, RoundTripOfCode104KeepsLockCapJoinAndMiter)
{
    // The code used for writing and the schema set on the copy have to agree, or the bytes would
    // be read with another layout.
    EditRecordCodes().SaveAsCode = 104;
    SElem original;
    FillSampleElement(original);
    SElem copy;
    copy.m_schemaRead = 104;
    LoadRecord(copy, StoreRecord(original));
    EXPECT_EQ(copy.m_locked, 1);
    EXPECT_EQ(copy.m_lineCap, 0x100);
    EXPECT_EQ(copy.m_lineJoin, 0x2000);
    EXPECT_EQ(copy.m_miterLimit, 4.5f);
    EXPECT_EQ(copy.m_bounds, original.m_bounds);
}

TEST_F(SElemRecord, RoundTripOfCode71KeepsOnlyPrintableBoundsAndClosed)
{
    EditRecordCodes().SaveAsCode = 71;
    SElem original;
    FillSampleElement(original);
    // Closed is 1 by default, so only a stored 0 proves that the byte was really written and read.
    original.m_closed = 0;
    SElem copy;
    copy.m_schemaRead = 71;
    LoadRecord(copy, StoreRecord(original));
    EXPECT_EQ(copy.m_printable, 0);
    EXPECT_EQ(copy.m_closed, 0);
    EXPECT_EQ(copy.m_bounds, original.m_bounds);
    // The sample has a lock, a cap, a join and a miter of its own, but code 71 has no place for
    // them, so the copy shows the defaults.
    EXPECT_EQ(copy.m_locked, 0);
    EXPECT_EQ(copy.m_lineCap, 0);
    EXPECT_EQ(copy.m_lineJoin, 0);
    EXPECT_EQ(copy.m_miterLimit, 10.0f);
}

TEST_F(SElemRecord, ZeroExtentReadsAsTwoUnitsLeftAndDown)
{
    SElem e;
    e.m_schemaRead = 2;
    // Both corners are at (100, 200) units. The empty rectangle is widened by 2 on its low sides,
    // to 98 and 198, while the high sides stay.
    LoadRecord(e, RecordBytes().F64(0.01).F64(0.02).F64(0.01).F64(0.02).U8(1).Bytes());
    EXPECT_EQ(e.m_bounds, (IRect{98, 198, 100, 200}));
}

// Lengths read back to the nearest unit: with truncation a stored 3 units (0.0003 inch,
// 2.9999999999999996 units in double arithmetic) would read back as 2.
TEST(ElementLength, ReadsToTheNearestUnit)
{
    const struct {
        // 0.00019 inch is 1.9 units and reads as 2, and the negative length mirrors it as -2;
        // truncation would give 1 and -1.
        double inches;
        int32_t units;
    } cases[] = {{1.2345, 12345}, {0.0003, 3}, {0.00019, 2}, {-0.00019, -2}, {-0.0003, -3}, {0.0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ReadLength(c.inches), c.units) << c.inches;
    // Whole units must survive writing and reading unchanged, up to and including the limit on
    // both sides.
    for (int32_t units : {3, -3, 7, 12345, -20000, CoordinateLimit, -CoordinateLimit})
        EXPECT_EQ(ReadLength(WriteLength(units)), units) << units;
    EXPECT_EQ(WriteLength(12345), 1.2345);
}

TEST(ElementLength, RefusesLengthsNoUnitCanHold)
{
    // The range ends at CoordinateLimit and not at what an int32_t can hold: one unit more, 0.0001
    // inch, is already refused.
    for (double inches :
         {1e10, -1e10, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          WriteLength(CoordinateLimit) + 0.0001, WriteLength(2147483647), WriteLength(-2147483647)}) {
        try {
            ReadLength(inches);
            // Reached only when ReadLength returns, that is, when the length was wrongly accepted.
            ADD_FAILURE() << inches;
        } catch (const plat::ArchiveException& e) {
            EXPECT_EQ(e.cause(), plat::ArchiveException::Cause::Damaged);
        }
    }
}

// ---- The schema an element is read with -----------------------------------------------------

TEST_F(SElemRecord, TakesTheSchemaStoredWithTheObject)
{
    SDoc doc;
    RecordBytes bytes;
    // The element is created by the archive, so its schema of 90 can only come from this header,
    // and its document from the archive.
    bytes.ClassHeader(90, "SElem").Append(SampleElementPart(90));
    plat::MemoryFile file(bytes.Bytes());
    plat::Archive archive(file, plat::Archive::Mode::Load, &doc);
    std::unique_ptr<SElem> e = archive.ReadObject<SElem>();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->m_schemaRead, 90);
    EXPECT_EQ(e->m_doc, &doc);
    EXPECT_EQ(e->m_bounds, (IRect{12345, -20000, 30000, 40000}));
}

TEST_F(SElemRecord, FirstElementOfSchemaZeroMakesLaterElementsSchemaZero)
{
    RecordBytes bytes;
    // The record version 2 announces bounds and a closed byte. Reading this element sets the latch
    // that the second one is checked against.
    bytes.ClassHeader(0, "SElem").I32(2).Append(SampleBoundsBytes()).U8(1);
    // Stored as 105 but laid out as schema 0 (record version 2: nothing after the base).
    bytes.ClassHeader(105, "EShape").I32(2).F64(0.1).F64(0.2).F64(0.3).F64(0.4).U8(0);
    plat::MemoryFile file(bytes.Bytes());
    plat::Archive archive(file, plat::Archive::Mode::Load);
    auto first = archive.ReadObject<SElem>();
    auto second = archive.ReadObject<SElem>();
    archive.Flush();
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(CurrentRecordCodes().OldRecordsLatch);
    EXPECT_EQ(first->m_schemaRead, 0);
    EXPECT_EQ(second->m_schemaRead, 0);
    // 0.1 to 0.4 inch read as 1000 to 4000 units. The layout of schema 105 takes more bytes than
    // this record has, so correct bounds with nothing left over show that the schema 0 layout was
    // used.
    EXPECT_EQ(second->m_bounds, (IRect{1000, 2000, 3000, 4000}));
    EXPECT_EQ(second->m_closed, 0);
    EXPECT_EQ(file.BytesRemaining(), 0u);
}

// Reads an element whose schema field a parent has set before, as groups do for children.
class SchemaProbe : public plat::Serializable {
    PLAT_DECLARE_SERIAL(SchemaProbe)
public:
    void Serialize(plat::Archive& archive) override
    {
        inner.m_schemaRead = priorSchema;
        inner.Serialize(archive);
    }
    // The archive creates the probe itself during ReadObject, so the test has no instance to
    // prepare and passes the schema through a static member.
    static inline int32_t priorSchema = 105;
    SElem inner;
};
// The versionable flag lets the archive accept objects stored with a schema other than 105, as the
// test below does with 103.
PLAT_IMPLEMENT_SERIAL(SchemaProbe, 105 | plat::VersionableSchema)

TEST_F(SElemRecord, StoredSchema103KeepsAnExpected104UnlessRetryingOrSavingAs103)
{
    // The stored schema is 103 throughout. An expected 104 wins over it only in the first case; a
    // retry pass, saving as 103 or a prior schema of 105 all lead back to 103.
    const struct {
        int32_t prior;
        bool retry;
        int32_t saveAs;
        int32_t expected;
    } cases[] = {
        {104, false, 105, 104}, {104, true, 105, 103}, {104, false, 103, 103}, {105, false, 105, 103}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.prior << " " << c.retry << " " << c.saveAs);
        SchemaProbe::priorSchema = c.prior;
        EditRecordCodes().ReadRetryPass = c.retry;
        EditRecordCodes().SaveAsCode = c.saveAs;
        RecordBytes bytes;
        // The bytes really have the layout of 103, also where the element is then read as 104.
        bytes.ClassHeader(103, "SchemaProbe").Append(SampleElementPart(103));
        plat::MemoryFile file(bytes.Bytes());
        plat::Archive archive(file, plat::Archive::Mode::Load);
        auto probe = archive.ReadObject<SchemaProbe>();
        ASSERT_TRUE(probe);
        EXPECT_EQ(probe->inner.m_schemaRead, c.expected);
        // The lock is read correctly in every case, including the one that ends up with schema
        // 104.
        EXPECT_EQ(probe->inner.m_locked, 1);
    }
}

} // namespace
