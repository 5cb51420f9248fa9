#include "platform/archive/Archive.h"
#include "platform/Errors.h"
#include "platform/archive/MemoryFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using plat::Archive;
using plat::ArchiveException;
using plat::MemoryFile;
using Bytes = std::vector<uint8_t>;
using Cause = ArchiveException::Cause;

namespace {

// A small versionable object with one value and an optional child, recording the schemas it
// was handed while being read.
class ArchiveItem : public plat::Serializable {
    PLAT_DECLARE_SERIAL(ArchiveItem)
public:
    int32_t value = 0;
    ArchiveItem* child = nullptr; // not owned
    bool withChild = false;
    std::vector<int32_t> schemasSeen;
    void* documentSeen = nullptr;

    void Serialize(Archive& archive) override
    {
        if (archive.IsStoring()) {
            archive << value;
            archive.WriteByte(withChild ? 1 : 0);
            if (withChild)
                archive.WriteObject(child);
            return;
        }
        documentSeen = archive.GetDocument();
        schemasSeen.push_back(archive.GetObjectSchema());
        archive >> value;
        withChild = archive.ReadByte() != 0;
        if (withChild)
            child = static_cast<ArchiveItem*>(archive.ReadObjectPointer());
        schemasSeen.push_back(archive.GetObjectSchema());
    }
};
PLAT_IMPLEMENT_SERIAL(ArchiveItem, 105 | plat::VersionableSchema)

// A class that is not versionable: only its own schema may be read.
class ArchiveFixedItem : public plat::Serializable {
    PLAT_DECLARE_SERIAL(ArchiveFixedItem)
public:
    uint16_t value = 0;
    void Serialize(Archive& archive) override
    {
        if (archive.IsStoring())
            archive << value;
        else
            archive >> value;
    }
};
PLAT_IMPLEMENT_SERIAL(ArchiveFixedItem, 3)

Bytes Store(const std::function<void(Archive&)>& write, void* document = nullptr)
{
    MemoryFile file;
    Archive archive(file, Archive::Mode::Store, document);
    write(archive);
    archive.Close();
    return file.Data();
}

template <typename Read> void Load(const Bytes& bytes, Read read, void* document = nullptr)
{
    MemoryFile file(bytes);
    Archive archive(file, Archive::Mode::Load, document);
    read(archive);
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

template <typename Read> Cause LoadFailure(const Bytes& bytes, Read read)
{
    try {
        Load(bytes, read);
    } catch (const ArchiveException& error) {
        return error.cause();
    }
    ADD_FAILURE() << "no archive error";
    return Cause::Generic;
}

} // namespace

TEST(Archive, WritesLittleEndianValues)
{
    const Bytes bytes = Store([](Archive& a) {
        a << int8_t(-2) << uint8_t(0xAB) << int16_t(-2) << uint16_t(0x1234) << int32_t(-2)
          << uint32_t(0x12345678) << 1.5f << 1.5;
    });
    const Bytes expected = {0xFE, 0xAB, 0xFE, 0xFF, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0x78, 0x56, 0x34,
                            0x12, 0x00, 0x00, 0xC0, 0x3F, 0,    0,    0,    0,    0,    0,    0xF8, 0x3F};
    EXPECT_EQ(bytes, expected);

    Load(bytes, [](Archive& a) {
        EXPECT_EQ(a.ReadInt8(), -2);
        EXPECT_EQ(a.ReadByte(), 0xAB);
        EXPECT_EQ(a.ReadInt16(), -2);
        EXPECT_EQ(a.ReadUInt16(), 0x1234);
        EXPECT_EQ(a.ReadInt32(), -2);
        EXPECT_EQ(a.ReadUInt32(), 0x12345678u);
        EXPECT_EQ(a.ReadFloat(), 1.5f);
        EXPECT_EQ(a.ReadDouble(), 1.5);
        EXPECT_EQ(a.BytesRemaining(), 0u);
    });
}

TEST(Archive, WritesTheVersion10DocumentHeader)
{
    // Version, reserved int32 and empty string, page format, page colour, page width and
    // height in inches, display unit.
    const Bytes bytes = Store([](Archive& a) {
        a << int32_t(10) << int32_t(0) << "" << int32_t(9) << uint32_t(0x00FFFFFF) << 8.5 << 11.0
          << uint8_t(1);
    });
    const Bytes expected = {0x0A, 0, 0, 0, 0, 0, 0,    0,    0x00, 0x09, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x00,
                            0,    0, 0, 0, 0, 0, 0x21, 0x40, 0,    0,    0, 0, 0, 0,    0x26, 0x40, 0x01};
    EXPECT_EQ(bytes, expected);
}

TEST(Archive, WritesThePaletteFileExample)
{
    // A new-form palette with pure red named Rouge in group Défaut and the pair red to red.
    std::map<uint32_t, uint32_t> map = {{0xFF, 0xFF}};
    const Bytes bytes = Store([&](Archive& a) {
        a << int32_t(-1) << int32_t(2) << uint32_t(0xFF) << "Rouge"
          << "Défaut";
        a.WriteMap(map);
    });
    const Bytes expected = Concat({{0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 0xFF, 0, 0, 0, 5},
                                   Text("Rouge"),
                                   {6, 'D', 0xE9, 'f', 'a', 'u', 't', 1, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0}});
    EXPECT_EQ(bytes.size(), 35u);
    EXPECT_EQ(bytes, expected);
}

TEST(Archive, StringLengthPrefixes)
{
    struct Case {
        std::size_t length;
        Bytes prefix;
    };
    const Case cases[] = {
        {0, {0x00}},
        {3, {0x03}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 'x');
        const Bytes bytes = Store([&](Archive& a) { a << text; });
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length);
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + c.prefix.size()), c.prefix);
        Load(bytes, [&](Archive& a) { EXPECT_EQ(a.ReadString(), text); });
    }
}

TEST(Archive, StringsAreWindows1252OnDisk)
{
    const Bytes bytes = Store([](Archive& a) { a << "é€"; });
    EXPECT_EQ(bytes, (Bytes{0x02, 0xE9, 0x80}));
    Load(bytes, [](Archive& a) { EXPECT_EQ(a.ReadString(), "é€"); });
}

TEST(Archive, ReadsTheUnicodeStringForm)
{
    struct Case {
        Bytes bytes;
        std::string text;
    };
    const Case cases[] = {
        // Short form: 0xFF, 0xFFFE, one-byte length, UTF-16LE units.
        {{0xFF, 0xFE, 0xFF, 0x03, 'A', 0, 0xE9, 0, 0xAC, 0x20}, "Aé€"},
        // A character outside the code page reads as '?'.
        {{0xFF, 0xFE, 0xFF, 0x02, 'A', 0, 0x2D, 0x4E}, "A?"},
    };
    for (const Case& c : cases)
        Load(c.bytes, [&](Archive& a) {
            EXPECT_EQ(a.ReadString(), c.text);
            EXPECT_EQ(a.BytesRemaining(), 0u);
        });
    // Medium length with 'x' units.
    Bytes medium = {0xFF, 0xFE, 0xFF, 0xFF, 0x00, 0x01};
    for (int i = 0; i < 256; ++i)
        medium.insert(medium.end(), {'x', 0});
    Load(medium, [](Archive& a) { EXPECT_EQ(a.ReadString(), std::string(256, 'x')); });
}

TEST(Archive, CountForms)
{
    struct Case {
        uint32_t count;
        Bytes bytes;
    };
    const Case cases[] = {
        {0, {0x00, 0x00}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const Bytes bytes = Store([&](Archive& a) { a.WriteCount(c.count); });
        EXPECT_EQ(bytes, c.bytes);
        // The items that the count announces follow it.
        Load(Concat({bytes, Bytes(c.count, 0)}), [&](Archive& a) { EXPECT_EQ(a.ReadCount(), c.count); });
    }
}

TEST(Archive, CountsLargerThanTheFileFail)
{
    EXPECT_EQ(LoadFailure({0x03, 0x00, 0, 0}, [](Archive& a) { a.ReadCount(); }), Cause::EndOfFile);
    EXPECT_EQ(LoadFailure({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, [](Archive& a) { a.ReadCount(); }),
              Cause::EndOfFile);
    EXPECT_EQ(LoadFailure({0x02, 0x00, 0, 0, 0, 0, 0}, [](Archive& a) { a.ReadCountChecked(4); }),
              Cause::EndOfFile);
}

TEST(Archive, MapRoundTripAddsAndLaterPairsWin)
{
    const std::map<uint32_t, uint32_t> written = {{1, 10}, {2, 20}, {0xFFFFFFFF, 0}};
    const Bytes bytes = Store([&](Archive& a) { a.WriteMap(written); });
    EXPECT_EQ(bytes.size(), 2u + 3 * 8);
    Load(bytes, [&](Archive& a) {
        std::map<uint32_t, uint32_t> read = {{7, 70}};
        a.ReadMap(read);
        std::map<uint32_t, uint32_t> expected = written;
        expected[7] = 70;
        EXPECT_EQ(read, expected);
    });
    // Two pairs for one key: the later one holds.
    Load({2, 0, 5, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0, 2, 0, 0, 0}, [](Archive& a) {
        std::map<uint32_t, uint32_t> read;
        a.ReadMap(read);
        EXPECT_EQ(read, (std::map<uint32_t, uint32_t>{{5, 2}}));
    });
}

TEST(Archive, ObjectRecordsShareOneIndexSequence)
{
    ArchiveItem first, second, third;
    first.value = 1;
    third.value = 3;
    ArchiveFixedItem fixed;
    fixed.value = 0x4242;

    const Bytes bytes = Store([&](Archive& a) {
        a.WriteObject(&first);  // class 1, object 2
        a.WriteObject(&fixed);  // class 3, object 4
        a.WriteObject(&first);  // reference to object 2
        a.WriteObject(nullptr); // null
        a.WriteObject(&third);  // class 1 again, object 5
    });
    const Bytes expected = Concat({
        {0xFF, 0xFF, 105, 0, 11, 0},
        Text("ArchiveItem"),
        {1, 0, 0, 0, 0},
        {0xFF, 0xFF, 3, 0, 16, 0},
        Text("ArchiveFixedItem"),
        {0x42, 0x42},
        {0x02, 0x00},
        {0x00, 0x00},
        {0x01, 0x80, 3, 0, 0, 0, 0},
    });
    EXPECT_EQ(bytes, expected);

    int document = 0;
    Load(
        bytes,
        [&](Archive& a) {
            bool isNew = false;
            std::unique_ptr<plat::Serializable> one(a.ReadObjectPointer(&isNew));
            EXPECT_TRUE(isNew);
            auto* item = dynamic_cast<ArchiveItem*>(one.get());
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->value, 1);
            EXPECT_EQ(item->documentSeen, &document);

            auto fixedRead = a.ReadObject<ArchiveFixedItem>();
            ASSERT_NE(fixedRead, nullptr);
            EXPECT_EQ(fixedRead->value, 0x4242);

            EXPECT_EQ(a.ReadObjectPointer(&isNew), one.get());
            EXPECT_FALSE(isNew);
            EXPECT_EQ(a.ReadObjectPointer(), nullptr);

            auto last = a.ReadObject<ArchiveItem>();
            ASSERT_NE(last, nullptr);
            EXPECT_EQ(last->value, 3);
            EXPECT_EQ(a.BytesRemaining(), 0u);
        },
        &document);
}

TEST(Archive, HandsTheStoredSchemaOncePerObject)
{
    ArchiveItem outer, inner;
    outer.withChild = true;
    outer.child = &inner;
    ArchiveItem::StaticClassInfo().schema = 90 | plat::VersionableSchema;
    const Bytes bytes = Store([&](Archive& a) { a.WriteObject(&outer); });
    ArchiveItem::StaticClassInfo().schema = 105 | plat::VersionableSchema;
    EXPECT_EQ(bytes[2], 90); // only the low 16 bits reach the file

    Load(bytes, [](Archive& a) {
        auto read = a.ReadObject<ArchiveItem>();
        ASSERT_NE(read, nullptr);
        std::unique_ptr<ArchiveItem> child(read->child);
        // The nested object's read leaves the outer object's "already asked" state alone.
        EXPECT_EQ(read->schemasSeen, (std::vector<int32_t>{90, -1}));
        EXPECT_EQ(child->schemasSeen, (std::vector<int32_t>{90, -1}));
        EXPECT_EQ(a.GetObjectSchema(), -1);
    });
}

TEST(Archive, BigTagsForClassesAndObjectsBeyond0x7FFE)
{
    // 0x7FFF objects of one class push the next indices into the big forms.
    const std::size_t count = 0x7FFF;
    std::vector<ArchiveItem> items(count);
    for (std::size_t i = 0; i < count; ++i)
        items[i].value = static_cast<int32_t>(i);
    ArchiveFixedItem late;
    late.value = 7;
    ArchiveFixedItem later;
    later.value = 8;

    const Bytes bytes = Store([&](Archive& a) {
        for (const ArchiveItem& item : items)
            a.WriteObject(&item);      // class 1, objects 2 .. 0x8000
        a.WriteObject(&late);          // class 0x8001 (new), object 0x8002
        a.WriteObject(&later);         // big class reference, object 0x8003
        a.WriteObject(&items[0]);      // object 2
        a.WriteObject(&items[0x7FFC]); // object 0x7FFE: the last small reference
        a.WriteObject(&items[0x7FFD]); // object 0x7FFF: the first big one
        a.WriteObject(&later);         // object 0x8003
    });
    const Bytes laterRecord = {0xFF, 0x7F, 0x01, 0x80, 0x00, 0x80, 0x08, 0x00};
    const Bytes references = {0x02, 0x00, 0xFE, 0x7F, 0xFF, 0x7F, 0xFF, 0x7F,
                              0x00, 0x00, 0xFF, 0x7F, 0x03, 0x80, 0x00, 0x00};
    const auto tailSize = static_cast<std::ptrdiff_t>(laterRecord.size() + references.size());
    ASSERT_GE(bytes.size(), static_cast<std::size_t>(tailSize));
    EXPECT_EQ(Bytes(bytes.end() - tailSize, bytes.end()), Concat({laterRecord, references}));

    Load(bytes, [&](Archive& a) {
        std::vector<std::unique_ptr<ArchiveItem>> read;
        for (std::size_t i = 0; i < count; ++i) {
            read.push_back(a.ReadObject<ArchiveItem>());
            ASSERT_EQ(read.back()->value, static_cast<int32_t>(i));
        }
        auto lateRead = a.ReadObject<ArchiveFixedItem>();
        auto laterRead = a.ReadObject<ArchiveFixedItem>();
        EXPECT_EQ(lateRead->value, 7);
        EXPECT_EQ(laterRead->value, 8);
        EXPECT_EQ(a.ReadObjectPointer(), read[0].get());
        EXPECT_EQ(a.ReadObjectPointer(), read[0x7FFC].get());
        EXPECT_EQ(a.ReadObjectPointer(), read[0x7FFD].get());
        EXPECT_EQ(a.ReadObjectPointer(), laterRead.get());
        EXPECT_EQ(a.BytesRemaining(), 0u);
    });
}

TEST(Archive, RejectsBadObjectRecords)
{
    struct Case {
        const char* name;
        Bytes bytes;
        Cause cause;
    };
    const Case cases[] = {
        {"unknown class", Concat({{0xFF, 0xFF, 1, 0, 7, 0}, Text("Nowhere")}), Cause::BadClass},
        {"empty class name", {0xFF, 0xFF, 1, 0, 0, 0}, Cause::BadClass},
        {"overlong class name", Concat({{0xFF, 0xFF, 1, 0, 200, 0}, Bytes(200, 'A')}), Cause::BadClass},
        {"schema a fixed class does not know",
         Concat({{0xFF, 0xFF, 4, 0, 16, 0}, Text("ArchiveFixedItem"), {0, 0}}), Cause::BadSchema},
        {"reference to a class never stored", {0x05, 0x80}, Cause::BadIndex},
        {"reference to an object never stored", {0x05, 0x00}, Cause::BadIndex},
        {"big reference to an object never stored", {0xFF, 0x7F, 0x00, 0x00, 0x01, 0x00}, Cause::BadIndex},
        {"class index used as object",
         Concat({{0xFF, 0xFF, 3, 0, 16, 0}, Text("ArchiveFixedItem"), {1, 0}, {1, 0}}), Cause::BadIndex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadFailure(c.bytes,
                              [](Archive& a) {
                                  while (true)
                                      delete a.ReadObjectPointer();
                              }),
                  c.cause);
    }
}

TEST(Archive, TypedReadRefusesOtherClassesAndSharedObjects)
{
    ArchiveItem item;
    const Bytes bytes = Store([&](Archive& a) {
        a.WriteObject(&item);
        a.WriteObject(&item);
    });
    EXPECT_EQ(LoadFailure(bytes, [](Archive& a) { a.ReadObject<ArchiveFixedItem>(); }), Cause::BadClass);
    EXPECT_EQ(LoadFailure(bytes,
                          [](Archive& a) {
                              auto first = a.ReadObject<ArchiveItem>();
                              a.ReadObject<ArchiveItem>();
                          }),
              Cause::BadIndex);
}

TEST(Archive, TruncatedArchiveFailsWithEndOfFileAtEveryCut)
{
    ArchiveItem outer, inner;
    outer.withChild = true;
    outer.child = &inner;
    const Bytes whole = Store([&](Archive& a) {
        a << int32_t(10) << std::string(300, 'z');
        a.WriteCount(3);
        a.WriteMap({{1, 2}, {3, 4}});
        a.WriteObject(&outer);
        a << 2.5;
    });
    auto readAll = [](Archive& a) {
        a.ReadInt32();
        a.ReadString();
        a.ReadCount();
        std::map<uint32_t, uint32_t> map;
        a.ReadMap(map);
        auto object = a.ReadObject<ArchiveItem>();
        std::unique_ptr<ArchiveItem> child(object->child);
        a.ReadDouble();
    };
    Load(whole, readAll);
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        EXPECT_EQ(
            LoadFailure(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)), readAll),
            Cause::EndOfFile);
    }
}

TEST(Archive, HugeLengthsFailBeforeAllocating)
{
    struct Case {
        const char* name;
        Bytes bytes;
        std::function<void(Archive&)> read;
    };
    const Case cases[] = {
        {"string of 4 GiB - 2",
         {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 'a'},
         [](Archive& a) { a.ReadString(); }},
        {"string with a 64-bit length",
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0x40},
         [](Archive& a) { a.ReadString(); }},
        {"unicode string of 2 G units",
         {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0},
         [](Archive& a) { a.ReadString(); }},
        {"map of 4 G pairs",
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 1, 0, 0, 0},
         [](Archive& a) {
             std::map<uint32_t, uint32_t> map;
             a.ReadMap(map);
         }},
        {"checked count",
         {0xFF, 0xFF, 0x00, 0x00, 0x00, 0x10, 1, 2, 3, 4},
         [](Archive& a) { a.ReadCountChecked(1); }},
        {"byte block", {1, 2, 3}, [](Archive& a) { a.ReadByteBlock(uint64_t(1) << 40); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadFailure(c.bytes, c.read), Cause::EndOfFile);
    }
}

TEST(Archive, WrongDirectionIsAnError)
{
    MemoryFile file;
    Archive storing(file, Archive::Mode::Store);
    EXPECT_THROW(storing.ReadInt32(), ArchiveException);
    MemoryFile input(Bytes{1, 2, 3, 4});
    Archive loading(input, Archive::Mode::Load);
    try {
        loading.WriteInt32(1);
        ADD_FAILURE();
    } catch (const ArchiveException& error) {
        EXPECT_EQ(error.cause(), Cause::ReadOnly);
    }
}

TEST(Archive, FlushLetsARecordStepBackInTheFile)
{
    const Bytes bytes = Store([](Archive& a) { a << int32_t(5) << int32_t(77); });
    Load(bytes, [](Archive& a) {
        EXPECT_EQ(a.ReadInt32(), 5);
        EXPECT_EQ(a.ReadInt32(), 77);
        a.Flush();
        a.GetFile().Seek(-4, plat::File::SeekFrom::Current);
        EXPECT_EQ(a.ReadInt32(), 77);
    });
}

namespace {

// A memory file that counts what the archive asks of it.
class CountingFile : public MemoryFile {
public:
    using MemoryFile::MemoryFile;
    std::size_t Read(void* buffer, std::size_t count) override
    {
        ++reads;
        return MemoryFile::Read(buffer, count);
    }
    uint64_t GetLength() const override
    {
        ++lengthQueries;
        return MemoryFile::GetLength();
    }
    int reads = 0;
    mutable int lengthQueries = 0;
};

} // namespace

TEST(Archive, LoadingReadsTheFileABlockAtATime)
{
    // 100,000 values of 4 bytes, each checked against what is left, as element records do.
    const Bytes bytes = Store([](Archive& a) {
        for (int32_t i = 0; i < 100000; ++i)
            a << i;
    });
    CountingFile file(bytes);
    {
        Archive archive(file, Archive::Mode::Load);
        for (int32_t i = 0; i < 100000; ++i) {
            archive.RequireBytes(4);
            ASSERT_EQ(archive.ReadInt32(), i);
        }
        EXPECT_EQ(archive.BytesRemaining(), 0u);
        EXPECT_THROW(archive.ReadInt32(), ArchiveException);
    }
    // 400,000 bytes in blocks of 64 KB, and the end found by one more read.
    EXPECT_LE(file.reads, 8);
    EXPECT_LE(file.lengthQueries, 1);
}

TEST(Archive, TheFileSeenThroughTheArchiveKeepsInStepAcrossBlocks)
{
    Bytes bytes(200000);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i * 7 + i / 256);
    struct Case {
        const char* name;
        uint64_t readFirst;   // bytes the archive reads before the record steps
        int64_t step;         // the record's seek from the current position
        std::size_t readNext; // bytes it then reads through the file itself
    } cases[] = {
        {"back within the block", 1000, -4, 8},       {"back over a block boundary", 65540, -10, 20},
        {"forward beyond the block", 10, 100000, 64}, {"a read larger than a block", 3, 0, 150000},
        {"to the very end", 199990, 10, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryFile file(bytes);
        {
            Archive archive(file, Archive::Mode::Load);
            Bytes first(c.readFirst);
            archive.ReadBytes(first.data(), first.size());
            EXPECT_TRUE(std::equal(first.begin(), first.end(), bytes.begin()));
            plat::File& view = archive.GetFile();
            const uint64_t at = view.Seek(c.step, plat::File::SeekFrom::Current);
            ASSERT_EQ(at, c.readFirst + c.step);
            EXPECT_EQ(view.GetPosition(), at);
            EXPECT_EQ(archive.BytesRemaining(), bytes.size() - at);
            Bytes next(c.readNext);
            ASSERT_EQ(view.Read(next.data(), next.size()), next.size());
            EXPECT_TRUE(
                std::equal(next.begin(), next.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at)));
            // The archive reads on from there.
            if (at + c.readNext + 1 <= bytes.size())
                EXPECT_EQ(archive.ReadByte(), bytes[at + c.readNext]);
            else
                EXPECT_THROW(archive.ReadByte(), ArchiveException);
        }
        // Whoever reads the file after the archive starts where the archive stopped.
        const uint64_t stopped = std::min<uint64_t>(c.readFirst + c.step + c.readNext + 1, bytes.size());
        EXPECT_EQ(file.GetPosition(), stopped);
    }
}

TEST(Archive, ASeekBeforeTheStartStillFails)
{
    const Bytes bytes = Store([](Archive& a) { a << int32_t(1) << int32_t(2); });
    Load(bytes, [](Archive& a) {
        a.ReadInt32();
        EXPECT_THROW(a.GetFile().Seek(-100, plat::File::SeekFrom::Current), plat::FileException);
        EXPECT_EQ(a.ReadInt32(), 2);
    });
}
