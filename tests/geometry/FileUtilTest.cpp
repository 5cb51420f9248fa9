/*
 * Checks copying, deleting, creating and listing against real files, and two functions that only
 * work on strings. Each TEST_F case gets its own new temporary folder from the fixture, which
 * removes it afterwards, so no test sees another's files. That isolation also lets a test count
 * the folder's entries to prove that nothing extra was left behind.
 */
#include "geometry/FileUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class FileUtilTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the trailing X characters in place, so the pattern must be a writable
        // string and is read back afterwards as the folder's real name.
        std::string pattern = (fs::temp_directory_path() / "geometry-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override
    {
        // The overloads taking an error code do not throw, so a failed cleanup does not fail the
        // test.
        std::error_code ignored;
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(folder_, ignored);
    }

    std::string Path(const std::string& name) const { return (folder_ / name).string(); }

    static void Write(const std::string& path, const std::string& content)
    {
        std::ofstream out(path, std::ios::binary);
        out << content;
    }

    // A file that cannot be opened reads as an empty string, just like an empty file.
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }

    std::size_t EntryCount() const
    {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }

    fs::path folder_;
};

TEST_F(FileUtilTest, CopyReplacesTheDestinationWithTheWholeSource)
{
    std::string big(300000, '\0');
    // The i / 251 term shifts the pattern as it goes; i * 7 alone would repeat every 256 bytes,
    // and a lost or doubled block could go unnoticed.
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7 + i / 251);
    const struct {
        const char* name;
        std::string content;
    } cases[] = {{"empty", ""}, {"small", "abc\r\n\x00z"}, {"big", big}};
    for (const auto& c : cases) {
        Write(Path("source"), c.content);
        // Over a shorter source, a copy that did not truncate would leave the tail of this text
        // behind.
        Write(Path("target"), "old content that is longer than some sources");
        EXPECT_TRUE(CopyFileContents(Path("source"), Path("target"))) << c.name;
        EXPECT_EQ(Read(Path("target")), c.content) << c.name;
    }
    EXPECT_EQ(EntryCount(), 2u); // no temporary file left behind
}

TEST_F(FileUtilTest, CopyCreatesAMissingDestination)
{
    Write(Path("source"), "payload");
    EXPECT_TRUE(CopyFileContents(Path("source"), Path("new")));
    EXPECT_EQ(Read(Path("new")), "payload");
}

TEST_F(FileUtilTest, CopyFailsWithoutTouchingTheDestinationWhenAFileCannotBeOpened)
{
    Write(Path("target"), "keep");
    EXPECT_FALSE(CopyFileContents(Path("missing"), Path("target")));
    EXPECT_EQ(Read(Path("target")), "keep");

    Write(Path("source"), "payload");
    EXPECT_FALSE(CopyFileContents(Path("source"), Path("no-such-folder/target")));
    // POSIX lets a folder be opened for reading and fails only at the read, so this failure can
    // come later than that of a missing source. The target must survive it too.
    EXPECT_FALSE(CopyFileContents(folder_.string(), Path("target"))); // a folder is not a file
    EXPECT_EQ(Read(Path("target")), "keep");
    EXPECT_EQ(EntryCount(), 2u);
}

TEST_F(FileUtilTest, RemoveQuietlyDeletesAndIgnoresFailures)
{
    Write(Path("victim"), "x");
    EXPECT_TRUE(RemoveFileQuietly(Path("victim")));
    EXPECT_FALSE(fs::exists(Path("victim")));
    // True is also the answer when there was nothing to delete, so the result does not tell
    // whether a file existed.
    EXPECT_TRUE(RemoveFileQuietly(Path("victim")));
    EXPECT_TRUE(RemoveFileQuietly(""));
}

TEST_F(FileUtilTest, EnsureDirectoryCreatesOnlyTheLastLevel)
{
    const fs::path before = fs::current_path();
    EXPECT_TRUE(EnsureDirectoryExists(folder_.string()));
    EXPECT_TRUE(EnsureDirectoryExists(Path("made")));
    EXPECT_TRUE(fs::is_directory(Path("made")));
    EXPECT_TRUE(EnsureDirectoryExists(Path("made"))); // already there
    // The parent must already exist; the next check makes sure it was not created on the way.
    EXPECT_FALSE(EnsureDirectoryExists(Path("missing/child")));
    EXPECT_FALSE(fs::exists(Path("missing")));
    Write(Path("plain"), "x");
    EXPECT_FALSE(EnsureDirectoryExists(Path("plain"))); // a file is in the way
    EXPECT_FALSE(EnsureDirectoryExists(""));
    EXPECT_EQ(fs::current_path(), before); // the current folder is never changed
}

TEST(FileNameFromPath, TakesThePartAfterTheLastSeparatorOfEitherKind)
{
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"logo.cqx", "logo.cqx"},
        {"C:\\Docs\\logo.cqx", "logo.cqx"},
        {"/home/user/logo.cqx", "logo.cqx"},
        {"C:\\Docs\\", ""},
        {"a/b\\c", "c"},
        {"a\\b/c", "c"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileNameFromPath(c.path), c.name) << c.path;
}

// Names containing a dot, plain files and symbolic links to folders are left out, while a folder
// without write permission is still listed. The order ignores case: by byte value "Zeta" would
// come before "alpha". The sort covers only the new names, since "kept" stays in front of "alpha".
TEST_F(FileUtilTest, ListSubfoldersAppendsPlainFoldersOnly)
{
    for (const char* name : {"Zeta", "alpha", ".hidden", "a.b", "x.", "with.point"})
        fs::create_directory(Path(name));
    Write(Path("file"), "x");
    fs::create_directory_symlink(folder_ / "Zeta", folder_ / "link");
    fs::create_directory(Path("readonly"));
    ::chmod(Path("readonly").c_str(), 0555);

    std::vector<std::string> names{"kept"};
    ListSubfolders(folder_.string(), names);
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "alpha", "readonly", "Zeta"}));

    std::vector<std::string> untouched{"kept"};
    ListSubfolders(Path("missing"), untouched);
    ListSubfolders(Path("alpha"), untouched); // empty folder
    EXPECT_EQ(untouched, std::vector<std::string>{"kept"});
}

// Groups of three are counted leftwards from the decimal point or the end, and the digits after
// the point stay as they are. A minus sign counts as a character, so "-123" has four and gets a
// blank after the sign.
TEST(GroupThousands, PutsABlankBetweenGroupsOfTheIntegerPart)
{
    const struct {
        const char* number;
        const char* grouped;
    } cases[] = {
        {"1234567", "1 234 567"},
        {"1234.56", "1 234.56"},
        {"123", "123"},
        {"100000", "100 000"},
        {"99", "99"},
        {"", ""},
        {"-123", "- 123"},
        {"1234.5678", "1 234.5678"},
        {".5", ".5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GroupThousands(c.number), c.grouped) << c.number;
}

} // namespace
