/*
 * Writes group files into a temporary folder, reads them back and compares fields, messages and
 * bytes. Fill builds a group in memory and Write stores it, while WriteHeader and Patch make old
 * and damaged files. A read that finds an inconsistent group asks whether to repair it; a
 * ScriptedResponder answers and keeps the texts, so it must exist before the read. Headers begin
 * with version, kind and count, four bytes each, at offsets 0, 4 and 8.
 */
#include "settings/ProgramFolders.h"
#include "support/EventLogScope.h"

#include "document/DocFileTestSupport.h"
#include "elements/GroupTestSupport.h"
#include "logos/CLogo.h"
#include "platform/archive/DiskFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace fs = std::filesystem;
using plat::ui::Answer;

namespace {

class LogoGroupFile : public ::testing::Test {
protected:
    // The event log goes to the test's own folder.
    void SetUp() override { EditProgramFolders().ProgramFolder = dir.path().toStdString(); }
    void TearDown() override {}

    std::string Path(const char* name) const { return dir.path().toStdString() + "/" + name; }

    // A group of `logos` squares with the keyword data given and a thumbnail of the size given
    // whose bytes count up.
    void Fill(CLogo& group, int logos, std::vector<int32_t> counts, std::vector<std::string> keywords,
              int32_t width = 10, int32_t height = 3, int32_t bits = 24)
    {
        // Position and side differ from logo to logo, so a lost or swapped one changes the file.
        for (int i = 0; i < logos; ++i) {
            auto logo = std::make_unique<EPicture>();
            Add(*logo, MakeSquare(100 * i, 0, 50 + i));
            logo->Recalc(0);
            group.m_logos.push_back(std::move(logo));
        }
        // One count for each logo, and one flat keyword list that the counts divide up in order:
        // {2, 0, 1} gives the first logo ROUGE and AUTO, the second none and the third CAMION. In
        // a sound group the counts add up to the length of the list.
        group.m_keywordCounts = std::move(counts);
        group.m_keywords = std::move(keywords);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(plat::imaging::CreateBitmap(group.m_thumbnail, width, height, bits),
                  plat::imaging::status::Success);
        // The values wrap at 256: byte 37 gets 259 - 256 = 3. Padding bytes are filled as well, so
        // padding written to a file would show.
        for (std::size_t i = 0; i < group.m_thumbnail.data.size(); ++i)
            group.m_thumbnail.data[i] = static_cast<uint8_t>(i * 7);
    }

    void Write(CLogo& group, const std::string& path)
    {
        plat::DiskFile file(path, plat::DiskFile::Mode::Write);
        plat::Archive archive(file, plat::Archive::Mode::Store, &doc);
        group.WriteGroup(archive, false);
        archive.Close();
        file.Close();
    }

    std::string WriteGroupOf(int logos, std::vector<int32_t> counts, std::vector<std::string> keywords,
                             const char* name = "g.pic")
    {
        CLogo group(&doc);
        Fill(group, logos, std::move(counts), std::move(keywords));
        Write(group, Path(name));
        return Path(name);
    }

    // A file of the old header layouts, without thumbnail, keywords or logos.
    std::string WriteHeader(int32_t version, int32_t kind, int32_t count, double price,
                            const char* name = "h.pic")
    {
        plat::DiskFile file(Path(name), plat::DiskFile::Mode::Write);
        plat::Archive archive(file, plat::Archive::Mode::Store);
        // Version 3 adds two texts and then a price to the three words, version 2 the price alone,
        // and other versions nothing.
        archive << version << kind << count;
        if (version == 3)
            archive << "Atelier Dupré"
                    << "01 23 45 67 89";
        if (version == 2 || version == 3)
            archive << price;
        // The flag 0 says that no thumbnail follows. The three zero counts stand for the keyword
        // counts, the keywords and the logos, whatever number the header claims.
        archive << int32_t{0};
        archive.WriteCount(0);
        archive.WriteCount(0);
        archive.WriteCount(0);
        archive.Close();
        file.Close();
        return Path(name);
    }

    QTemporaryDir dir;
    SDoc doc;
    ScopedProgramFolders folders_;
    ScopedRecordCodes codes_;
};

// Overwrites the int32 at `offset` of the file.
void Patch(const std::string& path, std::size_t offset, int32_t value)
{
    std::vector<uint8_t> bytes = ReadFileBytes(path);
    std::memcpy(bytes.data() + offset, &value, 4);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

TEST_F(LogoGroupFile, WrittenGroupReadsBackAndRewritesByteExact)
{
    const std::string path = WriteGroupOf(3, {2, 0, 1}, {"ROUGE", "AUTO", "CAMION"});
    plat::ui::ScriptedResponder responder;
    // Start values that a successful read must replace. Pages follow from the logos: three or four
    // make one page, an empty group none.
    int32_t ok = -1, pages = -1;
    CLogo group(path, ok, pages, -1, &doc);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(group.m_logoCount, 3);
    EXPECT_EQ(group.m_keywords, (std::vector<std::string>{"ROUGE", "AUTO", "CAMION"}));
    EXPECT_EQ(group.m_thumbnail.width, 10);
    EXPECT_TRUE(responder.Texts().empty());
    Write(group, Path("again.pic"));
    EXPECT_EQ(ReadFileBytes(Path("again.pic")), ReadFileBytes(path));
}

TEST_F(LogoGroupFile, ThumbnailRowsAreStoredWithoutPadding)
{
    struct Case {
        int32_t width, height, bits;
        std::size_t rowBytes;
    };
    // The bits of a row are rounded up to whole bytes: 5 pixels of 4 bits are 20 bits and take 3
    // bytes, 3 pixels of 1 bit take 1.
    const Case cases[] = {{10, 3, 24, 30}, {3, 2, 1, 1}, {5, 1, 4, 3}, {7, 2, 32, 28}, {9, 4, 8, 9}};
    for (const Case& c : cases) {
        CLogo group(&doc);
        Fill(group, 1, {0}, {}, c.width, c.height, c.bits);
        Write(group, Path("t.pic"));
        const std::vector<uint8_t> bytes = ReadFileBytes(Path("t.pic"));
        // version, kind, count, flag and five thumbnail fields, then the rows, then two
        // empty-ish counts: the keyword counts (1 entry) begin right after the rows.
        const std::size_t afterRows = 36 + c.height * c.rowBytes;
        ASSERT_GT(bytes.size(), afterRows + 2) << c.width << "x" << c.bits;
        EXPECT_EQ(bytes[afterRows], 1) << c.width << "x" << c.bits;
        EXPECT_EQ(bytes[afterRows + 1], 0) << c.width << "x" << c.bits;
        EXPECT_EQ(bytes[36 + c.rowBytes - 1], group.m_thumbnail.data[c.rowBytes - 1]);

        plat::ui::ScriptedResponder responder;
        int32_t ok = 0, pages = 0;
        CLogo read(Path("t.pic"), ok, pages, -1, &doc);
        ASSERT_EQ(ok, 1);
        // Each bitmap is stepped by its own bytesPerLine, and rowBytes of each row are compared,
        // because the padding was not stored.
        for (int32_t y = 0; y < c.height; ++y)
            EXPECT_EQ(0, std::memcmp(read.m_thumbnail.data.data() + y * read.m_thumbnail.bytesPerLine,
                                     group.m_thumbnail.data.data() + y * group.m_thumbnail.bytesPerLine,
                                     c.rowBytes));
    }
}

TEST_F(LogoGroupFile, DamagedKeywordListIsMendedAndLogged)
{
    const EventLogScope eventLog;
    struct Case {
        std::vector<std::string> keywords;
        std::vector<std::string> mended;
    };
    // The counts 2 and 1 ask for three keywords. A fourth is cut off, and a missing third is
    // filled with an empty text.
    const Case cases[] = {
        {{"A", "B", "C", "D"}, {"A", "B", "C"}},
        {{"A", "B"}, {"A", "B", ""}},
    };
    for (const Case& c : cases) {
        const std::string path = WriteGroupOf(2, {2, 1}, c.keywords);
        const std::vector<uint8_t> before = ReadFileBytes(path);
        // Otherwise the second case could find the line logged by the first. Removing a log that
        // does not exist is no error.
        fs::remove(EventLogPath());
        // No declines the repair: the keywords are mended in memory and the file keeps its bytes.
        plat::ui::ScriptedResponder responder({Answer::No});
        int32_t ok = 0, pages = 0;
        CLogo group(path, ok, pages, -1, &doc);
        EXPECT_EQ(ok, 1);
        EXPECT_EQ(group.m_keywords, c.mended);
        const auto log = EventLogLines();
        // The log holds Windows-1252 text.
        EXPECT_NE(std::find(log.begin(), log.end(),
                            "Groupe de logo incorrect, Liste des mots cl\xE9"
                            "es endommager."),
                  log.end());
        ASSERT_EQ(responder.Texts().size(), 1u);
        EXPECT_NE(responder.Texts()[0].find("Groupe de logo endommagé."), std::string::npos);
        EXPECT_EQ(ReadFileBytes(path), before);
    }
}

TEST_F(LogoGroupFile, RepairReplacesTheWholeFile)
{
    const EventLogScope eventLog;
    // Four logos under a header that claims five: a newer or damaged file. The repaired file is
    // shorter than the damaged one, and nothing of the old tail may remain.
    const std::string path = WriteGroupOf(4, {1, 1, 1, 1}, {"A", "B", "C", "D"});
    // Offset 8 is the count: the header now says five where four logos are stored.
    Patch(path, 8, 5);
    {
        std::ofstream(path, std::ios::binary | std::ios::app) << std::string(200, 'Z');
    }
    plat::ui::ScriptedResponder responder({Answer::Yes});
    int32_t ok = 0, pages = 0;
    CLogo group(path, ok, pages, -1, &doc);
    EXPECT_EQ(pages, 1);
    const auto log = EventLogLines();
    EXPECT_NE(std::find_if(log.begin(), log.end(),
                           [](const std::string& line) {
                               // The text is split after the escape because c and e are
                               // hexadecimal digits and would be read as part of it.
                               return line.find("version plus r\xE9"
                                                "cente") != line.npos;
                           }),
              log.end());
    // A new file from the same data checks the whole repair at once: the count is 4 again and the
    // 200 added bytes are gone.
    WriteGroupOf(4, {1, 1, 1, 1}, {"A", "B", "C", "D"}, "fresh.pic");
    EXPECT_EQ(ReadFileBytes(path), ReadFileBytes(Path("fresh.pic")));
    responder.Clear();
    CLogo again(path, ok, pages, -1, &doc);
    EXPECT_TRUE(responder.Texts().empty());
}

TEST_F(LogoGroupFile, MarkedGroupsAreRefusedByQuickReadsAndReadWhole)
{
    CLogo group(&doc);
    Fill(group, 2, {1, 1}, {"VITRE", "PORTE"});
    {
        plat::DiskFile file(Path("m.pic"), plat::DiskFile::Mode::Write);
        plat::Archive archive(file, plat::Archive::Mode::Store, &doc);
        group.WriteMarkedGroup(archive, CLogo::MarkOther, false);
        archive.Close();
    }
    plat::ui::ScriptedResponder responder;
    // A marked group gets the answers of an empty or missing file, 0 logos and kind 1, so these do
    // not tell the two apart. The constructor with ok and pages loads no logos; the one with path
    // and document alone reads them and the mark.
    int32_t ok = -1, pages = 0;
    CLogo refused(Path("m.pic"), ok, pages, -1, &doc);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(refused.m_logoCount, 0);
    CLogo peek(&doc);
    EXPECT_EQ(peek.PeekGroup(Path("m.pic")), 0);
    EXPECT_EQ(peek.ReadGroupKind(Path("m.pic")), 1);

    CLogo whole(Path("m.pic"), &doc);
    EXPECT_EQ(whole.GetMark(), CLogo::MarkOther);
    EXPECT_EQ(whole.m_logoCount, 2);
    EXPECT_EQ(whole.m_keywords, (std::vector<std::string>{"VITRE", "PORTE"}));
    EXPECT_TRUE(responder.Texts().empty());
}

TEST_F(LogoGroupFile, QuickReadsFollowTheHeaderLayouts)
{
    struct Case {
        int32_t version;
        double price;
        int32_t count;
        bool owner;
        bool priced;
    };
    // A version 3 group counts as priced only above 1.0: 1.0 does not, 1.01 does. The owner's name
    // is found in version 3 headers.
    const Case cases[] = {
        {1, 0, 7, false, false},  {4, 0, 7, false, false},  {2, 9.5, 3, false, true},
        {3, 1.0, 2, true, false}, {3, 1.01, 2, true, true}, {2002, 0, 6, false, false},
    };
    for (const Case& c : cases) {
        const std::string path = WriteHeader(c.version, 3, c.count, c.price);
        CLogo peek(&doc);
        // A leftover value that PeekGroup must replace: by the price for version 3 and by 0 for
        // the others, version 2 included, although its header holds 9.5.
        peek.m_groupPrice = 42;
        EXPECT_EQ(peek.PeekGroup(path), c.count) << c.version;
        EXPECT_EQ(peek.m_groupPrice, c.version == 3 ? c.price : 0.0) << c.version;
        EXPECT_EQ(peek.m_ownerName, c.owner ? "Atelier Dupré" : "") << c.version;
        EXPECT_EQ(peek.ReadGroupKind(path), 3) << c.version;

        int32_t ok = 0, pages = 0;
        CLogo read(path, ok, pages, c.count, &doc);
        EXPECT_EQ(ok, 1) << c.version;
        EXPECT_EQ(read.m_priced, c.priced) << c.version << " " << c.price;
    }
    CLogo none(&doc);
    // Opening the stream creates an empty file, which is treated like a missing one. Two bytes, as
    // in the last case, are too few for the version and throw instead.
    std::ofstream(Path("empty.pic"));
    for (const char* name : {"empty.pic", "missing.pic"}) {
        EXPECT_EQ(none.PeekGroup(Path(name)), 0);
        EXPECT_EQ(none.ReadGroupKind(Path(name)), 1);
    }
    std::ofstream(Path("short.pic")) << "ab";
    EXPECT_THROW(none.PeekGroup(Path("short.pic")), plat::Exception);
}

TEST_F(LogoGroupFile, KindPatchTouchesOnlyTheKindWord)
{
    const std::string path = WriteGroupOf(2, {1, 1}, {"A", "B"});
    const std::vector<uint8_t> before = ReadFileBytes(path);
    CLogo group(&doc);
    ASSERT_TRUE(group.WriteGroupKind(path, 1, true));
    std::vector<uint8_t> expected = before;
    // The kind is at offset 4, low byte first. Kind 1 with the flag true is stored as 3, and the
    // other bytes must stay.
    expected[4] = 3;
    EXPECT_EQ(ReadFileBytes(path), expected);
    EXPECT_EQ(group.ReadGroupKind(path), 3);
    EXPECT_FALSE(group.WriteGroupKind(Path("missing.pic"), 1, false));
    EXPECT_FALSE(fs::exists(Path("missing.pic")));
}

TEST_F(LogoGroupFile, PartialWriteKeepsKeywordsWithTheirLogos)
{
    struct Case {
        int32_t n;
        bool dropFirst;
        std::vector<int32_t> counts;
        std::vector<std::string> keywords;
    };
    // The keywords belong to the three logos as a, then b and c, then d. Dropping the first logo
    // takes a with it and leaves {2, 1}; keeping the first two leaves out d. The number 5 goes
    // beyond the three logos and writes them all.
    const Case cases[] = {
        {1, true, {2, 1}, {"b", "c", "d"}},
        {2, false, {1, 2}, {"a", "b", "c"}},
        {5, false, {1, 2, 1}, {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        CLogo group(&doc);
        Fill(group, 3, {1, 2, 1}, {"a", "b", "c", "d"});
        {
            plat::DiskFile file(Path("p.pic"), plat::DiskFile::Mode::Write);
            plat::Archive archive(file, plat::Archive::Mode::Store, &doc);
            group.WriteGroupPart(archive, false, c.n, c.dropFirst);
            archive.Close();
        }
        plat::ui::ScriptedResponder responder;
        int32_t ok = 0, pages = 0;
        CLogo read(Path("p.pic"), ok, pages, -1, &doc);
        EXPECT_EQ(read.m_keywordCounts, c.counts) << c.n;
        EXPECT_EQ(read.m_keywords, c.keywords) << c.n;
        EXPECT_TRUE(responder.Texts().empty()) << c.n;
    }
}

TEST_F(LogoGroupFile, NewGroupFilesAreEmptyWithAThumbnail)
{
    CLogo plain(&doc);
    ASSERT_TRUE(plain.CreateGroupFile(Path("new.pic"), 0, true));
    plat::ui::ScriptedResponder responder;
    int32_t ok = 0, pages = -1;
    CLogo read(Path("new.pic"), ok, pages, -1, &doc);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(pages, 0);
    EXPECT_EQ(read.m_thumbnail.width, 48);
    EXPECT_EQ(read.m_thumbnail.bitsPerPixel, 24);
    // A picture of its own, not a blank square.
    std::set<uint32_t> colours;
    for (int32_t y = 0; y < read.m_thumbnail.height; ++y)
        for (int32_t x = 0; x < read.m_thumbnail.width; ++x)
            colours.insert(read.m_thumbnail.GetPixelColor(x, y));
    EXPECT_GE(colours.size(), 4u);
    EXPECT_TRUE(responder.Texts().empty());

    CLogo marked(&doc);
    ASSERT_TRUE(marked.CreateGroupFile(Path("mark.pic"), CLogo::MarkUser, false));
    EXPECT_EQ(CLogo(Path("mark.pic"), &doc).GetMark(), CLogo::MarkUser);

    const std::vector<uint8_t> before = ReadFileBytes(Path("new.pic"));
    // An existing file is refused and keeps its bytes, and a path through missing folders fails as
    // well.
    EXPECT_FALSE(plain.CreateGroupFile(Path("new.pic"), 0, true));
    EXPECT_EQ(ReadFileBytes(Path("new.pic")), before);
    EXPECT_FALSE(plain.CreateGroupFile(Path("no/such/folder/x.pic"), 0, true));
}

TEST_F(LogoGroupFile, OldLogoFilesConvertIntoTheCollectionFolderByBaseName)
{
    {
        plat::DiskFile file(Path("Xlogos.pic"), plat::DiskFile::Mode::Write);
        plat::Archive archive(file, plat::Archive::Mode::Store, &doc);
        CLogo old(&doc);
        Fill(old, 1, {1}, {"ANCIEN"});
        // The old layout has no version, kind or thumbnail: a single number, then the keyword
        // counts, the keywords and the logos, each list with its length in front.
        archive << int32_t{0};
        archive.WriteCount(1);
        archive << int32_t{1};
        archive.WriteCount(1);
        archive << "ANCIEN";
        // The record code and the logo's schema are both set to 105 before WriteObject stores the
        // logo.
        EditRecordCodes().SaveAsCode = 105;
        old.m_logos[0]->SetSchema(105u | plat::VersionableSchema);
        archive.WriteCount(1);
        archive.WriteObject(old.m_logos[0].get());
        archive.Close();
    }
    fs::create_directory(Path("collection"));
    CLogo group(&doc);
    ASSERT_TRUE(group.ConvertOldLogoFile(Path("Xlogos.pic"), Path("collection")));
    plat::ui::ScriptedResponder responder({Answer::No});
    int32_t ok = 0, pages = 0;
    CLogo read(Path("collection/slogos.pic"), ok, pages, -1, &doc);
    EXPECT_EQ(read.m_logoCount, 1);
    EXPECT_EQ(read.m_keywords, std::vector<std::string>{"ANCIEN"});
    const std::vector<uint8_t> before = ReadFileBytes(Path("collection/slogos.pic"));
    EXPECT_FALSE(group.ConvertOldLogoFile(Path("Xlogos.pic"), Path("collection")));
    // The one message belongs to the second conversion, which met an existing slogos.pic and was
    // answered No. The total also covers the read before it, so a converted file must open without
    // a message.
    EXPECT_EQ(responder.Texts().size(), 1u);
    EXPECT_EQ(ReadFileBytes(Path("collection/slogos.pic")), before);
}
