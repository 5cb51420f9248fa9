// The in-memory holder of copied elements, the exchange file and the program's clipboard
// format.

#include "elements/RecordCodes.h"

#include "document/Clipboard.h"

#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/RecordBytes.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"
#include "platform/system/SystemClipboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A closed right triangle with legs of 10000 and 5000: the last point repeats the first. The
// offset moves x only, so two samples with different offsets have the same shape but different
// records.
std::unique_ptr<EPath> SamplePath(int32_t offset = 0)
{
    auto path = std::make_unique<EPath>();
    // One kind goes with one point, so a change to either list needs the same change in the other.
    path->m_kinds = {PathMoveTo, PathLineTo, PathLineTo, PathLineTo};
    path->m_points = {{offset, 0}, {offset + 10000, 0}, {offset + 10000, 5000}, {offset, 0}};
    path->m_closed = 1;
    // The geometry is written straight into the fields, so Recalc runs once it is complete and
    // before the path is handed out.
    path->Recalc(0);
    path->SetPenColor(0x0000FF, 0);
    path->SetPenWidth(150, 0);
    path->SetBrushColor(0x808080, 0);
    return path;
}

// Gives an element's record as bytes, so that two elements can be compared in full without naming
// their fields. The exchange records hold these same bytes after each kind code, which lets the
// tests build their expected files from it.
std::vector<uint8_t> RawStreamOf(SElem& element)
{
    plat::MemoryFile file;
    element.WriteRawStream(file, 0);
    return file.Data();
}

// An element whose kind predicates are chosen by the test.
class KindCodeProbe : public SElem {
public:
    // Bit n, counted from 0, answers for kind code n + 1 up to 1024, which is bit 10 and code 11.
    // The last two bits, 2048 and 4096, stand for kinds without a code. Several bits may be set,
    // which lets one probe answer to two predicates at once.
    explicit KindCodeProbe(uint32_t kinds) : kinds_(kinds) {}
    bool IsCircle() override { return kinds_ & 1; }
    bool IsEllipse() override { return kinds_ & 2; }
    bool IsPath() override { return kinds_ & 4; }
    bool IsBitmap() override { return kinds_ & 8; }
    bool IsTextLine() override { return kinds_ & 16; }
    bool IsPicture() override { return kinds_ & 32; }
    bool IsLignesCotes() override { return kinds_ & 64; }
    bool IsSuperPath() override { return kinds_ & 128; }
    bool IsShadow() override { return kinds_ & 256; }
    bool IsRegistre() override { return kinds_ & 512; }
    bool IsTemplate() override { return kinds_ & 1024; }
    bool IsPointDrille() override { return kinds_ & 2048; }
    bool IsUndo() override { return kinds_ & 4096; }

private:
    uint32_t kinds_;
};

// Every test works in a private folder of its own, so that no test touches the user's.
class ExchangeFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EditRecordCodes().SaveAsCode = 105;
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        // An unset variable and an empty one are kept apart: TearDown unsets the first and puts
        // the second back as an empty string.
        savedRuntime_ = runtime ? std::optional<std::string>(runtime) : std::nullopt;
        // mkdtemp writes the name it chose over the six X characters, so the template sits in a
        // writable string, and base holds the real folder name afterwards.
        std::string base = (fs::temp_directory_path() / "calquerix-clip-XXXXXX").string();
        ASSERT_NE(mkdtemp(base.data()), nullptr);
        runtimeDir_ = base;
        setenv("XDG_RUNTIME_DIR", base.c_str(), 1);
    }
    void TearDown() override
    {
        // This must come before the variable is put back. The exchange file's path follows
        // XDG_RUNTIME_DIR, so a later call would look in the user's folder and not in the test's.
        RemoveExchangeFile();
        plat::system::ClearClipboard();
        if (savedRuntime_)
            setenv("XDG_RUNTIME_DIR", savedRuntime_->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        // The overload with an error code is used so that a folder that can't be removed doesn't
        // throw out of TearDown.
        std::error_code ignored;
        fs::remove_all(runtimeDir_, ignored);
    }

    fs::path runtimeDir_;

private:
    // As a member it is built before SetUp changes the shared record codes and destroyed after
    // TearDown has run.
    ScopedRecordCodes codes_;
    std::optional<std::string> savedRuntime_;
};

// ---- Holder -----------------------------------------------------------------------------------

TEST(ClipboardHolder, EmptyHolderHasNoElements)
{
    Clipboard holder;
    // The upper bound is the last valid index, not a count, so an empty holder gives -1.
    EXPECT_EQ(holder.GetUpperBound(), -1);
    // The two ends differ: an index past the last element gives null, which lets a caller walk
    // until null, while a negative index is an error and throws.
    EXPECT_EQ(holder.GetAt(0), nullptr);
    EXPECT_THROW(holder.GetAt(-1), plat::InvalidArgException);
}

TEST(ClipboardHolder, HoldsIndependentClonesInOrder)
{
    Clipboard holder;
    auto first = SamplePath(0);
    auto second = SamplePath(20000);
    holder.AddCopy(*first);
    holder.AddCopy(*second);
    ASSERT_EQ(holder.GetUpperBound(), 1);
    EXPECT_EQ(holder.GetAt(2), nullptr);

    SElem* held = holder.GetAt(1);
    ASSERT_NE(held, nullptr);
    EXPECT_NE(held, second.get());
    // Equal bytes at a different address show a clone. This has to be checked before the Move
    // below, which makes the two records differ.
    EXPECT_EQ(RawStreamOf(*held), RawStreamOf(*second));
    // The caller's element stays its own: changing it leaves the held clone alone.
    second->Move(0, 0, 500, 500);
    EXPECT_NE(RawStreamOf(*held), RawStreamOf(*second));
    // The bounds of the first sample, which starts at x = 0 and not 20000, show that index 0 is
    // the element added first.
    EXPECT_EQ(holder.GetAt(0)->GetBoundRect(false), first->GetBoundRect(false));

    holder.DeleteAll();
    EXPECT_EQ(holder.GetUpperBound(), -1);
    EXPECT_EQ(holder.GetAt(0), nullptr);
}

TEST(ClipboardHolder, IsRegisteredAndStoresNothing)
{
    const plat::ClassInfo* info = plat::ClassRegistry::Find("Clipboard");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->schema, 0u);
    auto made = info->Create();
    ASSERT_NE(dynamic_cast<Clipboard*>(made.get()), nullptr);

    Clipboard holder;
    auto path = SamplePath();
    holder.AddCopy(*path);
    // The holder has an element at this point, so an empty file means that Serialize wrote
    // nothing, not that there was nothing to write.
    plat::MemoryFile file;
    {
        plat::Archive archive(file, plat::Archive::Mode::Store);
        holder.Serialize(archive);
        // Bytes still buffered in the archive would not be in the file yet, and the check below
        // would pass for the wrong reason.
        archive.Flush();
    }
    EXPECT_TRUE(file.Data().empty());
}

// ---- Kind codes -------------------------------------------------------------------------------

TEST(ExchangeKindCode, FirstPredicateInTableOrderDecides)
{
    struct Case {
        uint32_t kinds;
        int32_t code;
    };
    // The single bits give codes 1 to 11 in turn. The combined rows fix the order of the tests: 4
    // | 128 answers both IsPath, code 3, and IsSuperPath, code 8, and the earlier one wins.
    const Case cases[] = {
        {1, 1},
        {2, 2},
        {4, 3},
        {8, 4},
        {16, 5},
        {32, 6},
        {64, 7},
        {128, 8},
        {256, 9},
        {512, 10},
        {1024, 11},
        {1 | 2, 1},   // a circle that also answers as an ellipse
                      // is a circle
        {4 | 128, 3}, // a path before a text on a path
        {2048, 0},    // drill points and undo placeholders have no code
        {4096, 0},
        {0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kinds);
        KindCodeProbe probe(c.kinds);
        EXPECT_EQ(ElementKindCode(probe), c.code);
    }
}

TEST(ExchangeKindCode, ReaderMakesTheClassOfEachCode)
{
    // A number outside 1 to 11 gives null and no exception, which is how the reader can skip an
    // unknown kind. A known code whose class isn't registered throws instead, as checked below.
    for (int32_t code : {0, -1, 12, 99})
        EXPECT_EQ(CreateElementOfKindCode(code), nullptr) << code;

    // Ordered by kind code, with code 1 at index 0, hence the code - 1 in the lookups.
    const char* names[] = {"ECircle",      "EEllipse",   "EPath",   "EBitmap",   "ETextLine", "EPicture",
                           "CLignesCotes", "CSuperPath", "CShadow", "CRegistre", "CTemplate"};
    for (int32_t code = 1; code <= 11; ++code) {
        SCOPED_TRACE(names[code - 1]);
        // The registry is asked first, so the test holds whether or not a given class is linked
        // into the program.
        if (!plat::ClassRegistry::Find(names[code - 1])) {
            // A kind this build cannot make is refused, never guessed at.
            EXPECT_THROW(CreateElementOfKindCode(code), plat::ArchiveException);
            continue;
        }
        std::unique_ptr<SElem> element = CreateElementOfKindCode(code);
        ASSERT_NE(element, nullptr);
        // The writer's and the reader's tables are checked against each other: the class made for
        // a code must give that same code back.
        EXPECT_EQ(ElementKindCode(*element), code);
        EXPECT_EQ(element->GetClassInfo().name, names[code - 1]);
    }
}

// ---- Exchange records -------------------------------------------------------------------------

TEST(ExchangeRecords, WritesCountThenCodeAndRecordOfEachElement)
{
    EditRecordCodes().SaveAsCode = 105;
    SElem::ElemList elements;
    elements.push_back(SamplePath(0));
    elements.push_back(std::make_unique<KindCodeProbe>(2048)); // no kind code: left out
    elements.push_back(SamplePath(30000));

    plat::MemoryFile file;
    // The result counts the elements written, so the probe without a code makes it 2 for a list of
    // 3.
    EXPECT_EQ(WriteExchangeRecords(file, elements), 2);

    auto append = [](std::vector<uint8_t>& to, const std::vector<uint8_t>& more) {
        to.insert(to.end(), more.begin(), more.end());
    };
    // The leading count is also 2. A writer that stored the list's size would put 3 here and
    // announce a record that isn't in the file. Each record then follows its own kind code, 3 for
    // a path.
    std::vector<uint8_t> bytes = RecordBytes().I32(2).I32(3).Bytes();
    append(bytes, RawStreamOf(*elements[0]));
    append(bytes, RecordBytes().I32(3).Bytes());
    // Index 2, because the element at index 1 was left out.
    append(bytes, RawStreamOf(*elements[2]));
    EXPECT_EQ(file.Data(), bytes);
}

TEST(ExchangeRecords, ReadsElementsSelectedAtTheGivenUndoLevel)
{
    SElem::ElemList elements;
    elements.push_back(SamplePath(0));
    elements.push_back(SamplePath(30000));
    // Values that differ from those expected after reading: the action 2636 must come back as 0,
    // and the level 4 as the 7 passed to the reader.
    elements[1]->m_undoAction = 2636;
    elements[1]->m_undoLevel = 4;
    plat::MemoryFile file;
    WriteExchangeRecords(file, elements);
    // Writing leaves the position at the end of the file, so the reader would find nothing without
    // this.
    file.Seek(0, plat::File::SeekFrom::Begin);

    SElem::ElemList read = ReadExchangeRecords(file, 7);
    ASSERT_EQ(read.size(), 2u);
    // With nothing left over, the reader used exactly the bytes that the writer produced.
    EXPECT_EQ(file.BytesRemaining(), 0u);
    for (std::size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(i);
        auto* path = dynamic_cast<EPath*>(read[i].get());
        ASSERT_NE(path, nullptr);
        const auto* original = static_cast<EPath*>(elements[i].get());
        EXPECT_EQ(path->m_kinds, original->m_kinds);
        EXPECT_EQ(path->m_points, original->m_points);
        EXPECT_EQ(path->GetPenColor(), 0x0000FFu);
        EXPECT_EQ(path->GetPenWidth(), 150);
        EXPECT_EQ(path->GetBrushColor(), 0x808080u);
        // The samples were never selected here, so the selection comes from reading: pasted
        // elements arrive selected.
        EXPECT_TRUE(path->IsSelected());
        EXPECT_EQ(path->m_undoLevel, 7);
        EXPECT_EQ(path->m_undoAction, 0);
    }
}

TEST(ExchangeRecords, RoundTripsEveryKindThisProgramMakes)
{
    std::vector<std::string> roundTripped;
    for (int32_t code = 1; code <= 11; ++code) {
        std::unique_ptr<SElem> element;
        try {
            // Codes 1 to 11 give an element or throw, so there is no null to test for after this
            // block.
            element = CreateElementOfKindCode(code);
        } catch (const plat::ArchiveException&) {
            continue; // not built in this program
        }
        SCOPED_TRACE(element->GetClassInfo().name);
        // The left edge is negative so that the sign of a coordinate has to survive the trip as
        // well.
        element->SetBoundRect({-10000, 2000, 35000, 48000});
        element->SetPenColor(0x123456, 0);
        element->SetBrushColor(0x654321, 0);
        element->m_printable = 0;

        SElem::ElemList list;
        list.push_back(std::move(element));
        plat::MemoryFile file;
        try {
            // The exception can only be caught if it leaves the call, so the write is tried here.
            // A kind that throws is passed over and doesn't reach the list of names.
            ASSERT_EQ(WriteExchangeRecords(file, list), 1);
        } catch (const plat::ArchiveException&) {
            continue; // a stand-in class that has no record yet
        }
        file.Seek(0, plat::File::SeekFrom::Begin);
        // The level passed is 1, yet the records below must match, so the undo level given to the
        // reader is not part of the record.
        SElem::ElemList read = ReadExchangeRecords(file, 1);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(file.BytesRemaining(), 0u);
        EXPECT_EQ(ElementKindCode(*read[0]), code);
        // Written again, the element read gives the very same record.
        EXPECT_EQ(RawStreamOf(*read[0]), RawStreamOf(*list[0]));
        roundTripped.push_back(list[0]->GetClassInfo().name);
    }
    // Kinds can be skipped in two places above, so the loop alone would pass even if every kind
    // were skipped. These two must have gone the whole way.
    EXPECT_NE(std::find(roundTripped.begin(), roundTripped.end(), "EPath"), roundTripped.end());
    EXPECT_NE(std::find(roundTripped.begin(), roundTripped.end(), "ETextLine"), roundTripped.end());
}

TEST(ExchangeRecords, GroupComesBackWithItsChildren)
{
    auto group = std::make_unique<EPicture>(EPicture::EvenOdd);
    // The group takes a copy, so the temporary path may die at the end of the statement.
    group->AddChildCopy(*SamplePath(0), nullptr);
    group->AddChildCopy(*SamplePath(20000), nullptr);
    group->Recalc(0);
    SElem::ElemList list;
    list.push_back(std::move(group));

    plat::MemoryFile file;
    ASSERT_EQ(WriteExchangeRecords(file, list), 1);
    file.Seek(0, plat::File::SeekFrom::Begin);
    SElem::ElemList read = ReadExchangeRecords(file, 0);
    ASSERT_EQ(read.size(), 1u);
    auto* copy = dynamic_cast<EPicture*>(read[0].get());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetChildCount(), 2);
    // The second child is the one with the offset of 20000, which shows that the children keep
    // their order as well as their number.
    EXPECT_EQ(static_cast<EPath*>(copy->GetChild(1))->m_points, SamplePath(20000)->m_points);
    EXPECT_EQ(RawStreamOf(*copy), RawStreamOf(*list[0]));
}

TEST(ExchangeRecords, ToleratesOrRefusesDamagedFiles)
{
    const std::vector<uint8_t> pathRecord = RawStreamOf(*SamplePath());
    // Puts one valid path record after the given head. The head supplies the count and the kind
    // codes, so a case can announce something other than what follows.
    auto withPath = [&](RecordBytes head) {
        std::vector<uint8_t> bytes = head.Bytes();
        bytes.insert(bytes.end(), pathRecord.begin(), pathRecord.end());
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int elements; // -1: refused
    };
    std::vector<uint8_t> truncated = withPath(RecordBytes().I32(1).I32(3));
    // The count and the code stay intact, and only the end of the record is missing.
    truncated.resize(truncated.size() - 5);
    // A file that ends where the next kind code would start is accepted: a count of 3 with one
    // record gives 1 element. A file that ends inside a code or a record is refused. Code 99 uses
    // up one of the 2 announced entries and only its own four bytes, so the 3 after it is read as
    // the next code.
    const Case cases[] = {
        {"empty file", {}, -1},
        {"no element", RecordBytes().I32(0).Bytes(), 0},
        {"negative count", RecordBytes().I32(-1).Bytes(), -1},
        // A count larger than the records written ends at the end of the last record.
        {"count above the records", withPath(RecordBytes().I32(3).I32(3)), 1},
        {"unknown kind code skipped", withPath(RecordBytes().I32(2).I32(99).I32(3)), 1},
        {"record cut short", truncated, -1},
        {"kind code cut short", RecordBytes().I32(1).U16(3).Bytes(), -1},
        {"record without its marker", RecordBytes().I32(1).I32(3).Text("XYZ").I32(105).I32(0).Bytes(), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::MemoryFile file(c.bytes);
        if (c.elements < 0) {
            EXPECT_THROW(ReadExchangeRecords(file, 0), plat::ArchiveException);
        } else {
            // Some cases announce more than they hold, so the expected size is that of the
            // elements really read.
            EXPECT_EQ(ReadExchangeRecords(file, 0).size(), static_cast<std::size_t>(c.elements));
        }
    }
}

TEST(ExchangeRecords, ProgressCanCancelBeforeOrAfterAnElement)
{
    SElem::ElemList elements;
    elements.push_back(SamplePath(0));
    elements.push_back(SamplePath(1000));
    // Records the argument of each call: true before an element and false after it. Two elements
    // therefore give four calls.
    std::vector<bool> calls;
    plat::MemoryFile all;
    EXPECT_EQ(WriteExchangeRecords(all, elements,
                                   [&](bool starting) {
                                       calls.push_back(starting);
                                       return true;
                                   }),
              2);
    EXPECT_EQ(calls, (std::vector<bool>{true, false, true, false}));

    for (int stopAt : {0, 1, 2, 3}) {
        SCOPED_TRACE(stopAt);
        int call = 0;
        plat::MemoryFile file;
        // The calls are numbered from 0, and the one equal to stopAt answers false. Stops 0 and 2
        // fall before an element, 1 and 3 after one. Stop 3 comes when both elements are written,
        // and even then the result is -1 and not 2.
        EXPECT_EQ(WriteExchangeRecords(file, elements, [&](bool) { return call++ != stopAt; }), -1);
    }
}

// ---- Exchange file and clipboard --------------------------------------------------------------

TEST_F(ExchangeFileTest, LivesInAPrivateFolderOfTheUser)
{
    const fs::path path = ExchangeFilePath();
    EXPECT_EQ(path.parent_path(), runtimeDir_ / "calquerix");
    // The mask drops the bits that aren't read, write or execute rights. What remains must be the
    // owner's three rights and none for group or others.
    EXPECT_EQ(fs::status(path.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
    const std::string name = path.filename().string();
    EXPECT_TRUE(name.starts_with("QORA")) << name;
    EXPECT_TRUE(name.ends_with(".tmp")) << name;
    // The name has to stay the same between calls, since the writer, the clipboard and the reader
    // each ask for it separately.
    EXPECT_EQ(ExchangeFilePath(), path);
}

TEST_F(ExchangeFileTest, CopyThenPasteThroughTheClipboard)
{
    SElem::ElemList elements;
    elements.push_back(SamplePath(0));
    elements.push_back(SamplePath(20000));
    // The file is written before it is offered, because the clipboard carries only its path and
    // not the elements.
    ASSERT_EQ(WriteExchangeFile(elements), 2);
    ASSERT_TRUE(OfferExchangeFile(ExchangeFilePath()));

    EXPECT_TRUE(ClipboardOffersExchangeFile());
    const auto bytes = plat::system::GetClipboardData(ExchangeFileMimeType);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->back(), 0u); // the path is zero-terminated
    const std::optional<fs::path> named = ExchangeFileOnClipboard();
    ASSERT_TRUE(named);
    EXPECT_EQ(*named, ExchangeFilePath());

    // The file stays: the same content pastes again, as new elements each time.
    SElem::ElemList first = ReadExchangeFile(*named, 3);
    SElem::ElemList second = ReadExchangeFile(*named, 3);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_NE(first[0].get(), second[0].get());
    EXPECT_EQ(RawStreamOf(*first[1]), RawStreamOf(*elements[1]));

    RemoveExchangeFile();
    EXPECT_FALSE(fs::exists(*named));
    // The clipboard still names the file: the paste now fails with a file error.
    EXPECT_THROW(ReadExchangeFile(*named, 3), plat::FileException);
}

TEST_F(ExchangeFileTest, CancelOrNothingToWriteKeepsTheFormerFile)
{
    SElem::ElemList elements;
    elements.push_back(SamplePath(0));
    ASSERT_EQ(WriteExchangeFile(elements), 1);
    // The size is enough to tell the two contents apart: one record before, two in the list
    // written next.
    const auto before = fs::file_size(ExchangeFilePath());

    SElem::ElemList more;
    more.push_back(SamplePath(0));
    more.push_back(SamplePath(5000));
    // The callback answers true before an element and false after it, so the write is cancelled
    // once the first element has been written. This is the case in which a partial file could have
    // replaced the former one.
    EXPECT_EQ(WriteExchangeFile(more, [](bool starting) { return starting; }), -1);
    EXPECT_EQ(fs::file_size(ExchangeFilePath()), before);
    // Nothing is left behind beside it.
    EXPECT_EQ(
        std::distance(fs::directory_iterator(ExchangeFilePath().parent_path()), fs::directory_iterator()), 1);
    EXPECT_EQ(ReadExchangeFile(ExchangeFilePath(), 0).size(), 1u);

    // The same list without a cancel does replace the file, so the refusal above came from the
    // callback and not from the elements.
    EXPECT_EQ(WriteExchangeFile(more), 2);
    EXPECT_EQ(ReadExchangeFile(ExchangeFilePath(), 0).size(), 2u);
}

TEST_F(ExchangeFileTest, ClipboardPathOutsideThePrivateFolderIsNotTrusted)
{
    SElem::ElemList elements;
    elements.push_back(SamplePath(0));
    ASSERT_EQ(WriteExchangeFile(elements), 1);
    const fs::path folder = ExchangeFilePath().parent_path();
    const fs::path own = ExchangeFilePath();

    // A look-alike file outside the private folder, and a link to it inside.
    const fs::path outside = runtimeDir_ / "QORA00.tmp";
    // A copy of a valid file, so when it is refused the reason is its place and not its content.
    fs::copy_file(own, outside);
    // The link lies in the right folder and its name has the expected start and end, so nothing in
    // the path itself tells it from a real exchange file.
    const fs::path link = folder / "QORA00-link.tmp";
    fs::create_symlink(outside, link);

    // Two separate checks are recorded. ExchangeFileOnClipboard judges the path as text, and
    // ReadExchangeFile judges what is opened. The link passes the first and fails the second.
    struct Case {
        const char* what;
        std::string data;
        bool named;    // ExchangeFileOnClipboard gives it
        bool readable; // ReadExchangeFile accepts it
    };
    const Case cases[] = {
        {"own file", own.string(), true, true},
        {"relative path", "calquerix/" + own.filename().string(), false, false},
        {"other folder", outside.string(), false, false},
        {"path through ..", (folder / ".." / "calquerix" / own.filename()).string(), false, false},
        {"other name", (folder / "passwd").string(), false, false},
        {"link to elsewhere", link.string(), true, false},
        {"empty", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes(c.data.begin(), c.data.end());
        bytes.push_back(0);
        bytes.push_back('x'); // what follows the terminator is not part of the path
        ASSERT_TRUE(plat::system::SetClipboardData(ExchangeFileMimeType, bytes));
        const std::optional<fs::path> named = ExchangeFileOnClipboard();
        EXPECT_EQ(named.has_value(), c.named);
        if (c.readable) {
            // The reader gets the raw text of the case, not the path returned above, so it has to
            // refuse bad paths on its own, whatever its caller checked.
            EXPECT_EQ(ReadExchangeFile(c.data, 0).size(), 1u);
        } else if (!c.data.empty()) {
            EXPECT_THROW(ReadExchangeFile(c.data, 0), plat::FileException);
        }
    }

    plat::system::ClearClipboard();
    EXPECT_FALSE(ClipboardOffersExchangeFile());
    EXPECT_FALSE(ExchangeFileOnClipboard());
}

} // namespace
