// The user's private folder for files handed between running copies of the program.

#include "platform/system/PrivateFolder.h"

#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

class PrivateFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"XDG_RUNTIME_DIR", "XDG_CACHE_HOME"}) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        std::string base = (fs::temp_directory_path() / "calquerix-private-XXXXXX").string();
        ASSERT_NE(mkdtemp(base.data()), nullptr);
        base_ = base;
        setenv("XDG_RUNTIME_DIR", (base_ / "runtime").c_str(), 1);
        setenv("XDG_CACHE_HOME", (base_ / "cache").c_str(), 1);
    }
    void TearDown() override
    {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        std::error_code ignored;
        fs::remove_all(base_, ignored);
    }

    static fs::perms Permissions(const fs::path& path)
    {
        return fs::symlink_status(path).permissions() & fs::perms::all;
    }

    fs::path base_;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(PrivateFolder, PrefersTheRuntimeFolderAndFallsBackToTheCache)
{
    // No runtime folder exists yet: the cache folder is used, created as needed.
    EXPECT_EQ(plat::system::PrivateUserFolder("calquerix"), base_ / "cache" / "calquerix");
    fs::create_directory(base_ / "runtime");
    const fs::path folder = plat::system::PrivateUserFolder("calquerix");
    EXPECT_EQ(folder, base_ / "runtime" / "calquerix");
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(Permissions(folder), fs::perms::owner_all);
}

TEST_F(PrivateFolder, TightensAnOpenFolder)
{
    fs::create_directories(base_ / "runtime" / "calquerix");
    fs::permissions(base_ / "runtime" / "calquerix", fs::perms::owner_all | fs::perms::group_all |
                                                         fs::perms::others_read | fs::perms::others_exec);
    const fs::path folder = plat::system::PrivateUserFolder("calquerix");
    EXPECT_EQ(Permissions(folder), fs::perms::owner_all);
}

TEST_F(PrivateFolder, RefusesWhatIsNotARealFolder)
{
    fs::create_directories(base_ / "runtime");
    fs::create_directories(base_ / "elsewhere");
    fs::create_directory_symlink(base_ / "elsewhere", base_ / "runtime" / "linked");
    std::ofstream(base_ / "runtime" / "plain") << "x";
    for (const char* name : {"linked", "plain"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(plat::system::PrivateUserFolder(name), plat::FileException);
    }
    for (const char* name : {"", ".", "..", "a/b"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(plat::system::PrivateUserFolder(name), plat::InvalidArgException);
    }
}

TEST_F(PrivateFolder, OwnFileMustSitDirectlyInTheFolder)
{
    fs::create_directories(base_ / "runtime");
    const fs::path folder = plat::system::PrivateUserFolder("calquerix");
    fs::create_directory(folder / "sub");
    std::ofstream(folder / "file.tmp") << "x";
    std::ofstream(folder / "sub" / "inner.tmp") << "x";
    std::ofstream(base_ / "outside.tmp") << "x";
    fs::create_symlink(base_ / "outside.tmp", folder / "link.tmp");

    struct Case {
        fs::path path;
        bool own;
    };
    const Case cases[] = {
        {folder / "file.tmp", true},
        {folder / "missing.tmp", false},
        {folder / "sub", false},
        {folder / "sub" / "inner.tmp", false},
        {folder / "sub" / ".." / "file.tmp", false},
        {folder / "link.tmp", false},
        {base_ / "outside.tmp", false},
        {"file.tmp", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        EXPECT_EQ(plat::system::IsOwnFileIn(c.path, folder), c.own);
    }

    // A file that another user put there is not ours, wherever it sits. Only root can give a
    // file away, so the case needs a test run as root.
    if (::geteuid() == 0) {
        std::ofstream(folder / "foreign.tmp") << "x";
        ASSERT_EQ(::chown((folder / "foreign.tmp").c_str(), 65534, 65534), 0);
        EXPECT_FALSE(plat::system::IsOwnFileIn(folder / "foreign.tmp", folder));
    }
}

} // namespace
