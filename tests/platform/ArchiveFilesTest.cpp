#include "platform/archive/Archive.h"
#include "platform/archive/AtomicFile.h"
#include "platform/archive/DiskFile.h"
#include "platform/archive/MemoryFile.h"
#include "platform/archive/RawStream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <atomic>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

class ArchiveFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ =
            fs::temp_directory_path() / ("calquerix-archive-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    static std::string ReadAll(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void WriteAll(const fs::path& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::size_t FileCount() const
    {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }

    fs::path folder_;
};

} // namespace

TEST_F(ArchiveFiles, DiskFileArchiveRoundTrip)
{
    const fs::path path = folder_ / "page.cqx";
    {
        plat::DiskFile file(path, plat::DiskFile::Mode::Write);
        plat::Archive archive(file, plat::Archive::Mode::Store);
        archive << int32_t(10) << "Défaut" << 2.25;
        archive.Close();
        file.Close();
    }
    EXPECT_EQ(fs::file_size(path), 4u + 7u + 8u);
    plat::DiskFile file(path, plat::DiskFile::Mode::Read);
    plat::Archive archive(file, plat::Archive::Mode::Load);
    EXPECT_EQ(archive.ReadInt32(), 10);
    EXPECT_EQ(archive.ReadString(), "Défaut");
    EXPECT_EQ(archive.ReadDouble(), 2.25);
    EXPECT_THROW(archive.ReadByte(), plat::ArchiveException);
}

TEST_F(ArchiveFiles, DiskFileOpenFailuresAreFileErrors)
{
    plat::DiskFile file;
    EXPECT_FALSE(file.TryOpen(folder_ / "missing", plat::DiskFile::Mode::Read));
    EXPECT_FALSE(file.TryOpen(folder_, plat::DiskFile::Mode::Read));
    try {
        file.Open(folder_ / "missing", plat::DiskFile::Mode::ReadWrite);
        ADD_FAILURE();
    } catch (const plat::FileException& error) {
        EXPECT_EQ(error.path(), (folder_ / "missing").string());
    }
    // Update creates a missing file and keeps an existing one.
    WriteAll(folder_ / "kept", "abc");
    plat::DiskFile kept(folder_ / "kept", plat::DiskFile::Mode::Update);
    EXPECT_EQ(kept.GetLength(), 3u);
    plat::DiskFile created(folder_ / "created", plat::DiskFile::Mode::Update);
    EXPECT_EQ(created.GetLength(), 0u);
}

TEST_F(ArchiveFiles, MemoryFileSeeksAndGrows)
{
    plat::MemoryFile file;
    file.Write("abcdef", 6);
    EXPECT_EQ(file.Seek(-2, plat::File::SeekFrom::End), 4u);
    char two[2];
    EXPECT_EQ(file.Read(two, 2), 2u);
    EXPECT_EQ(std::string(two, 2), "ef");
    EXPECT_EQ(file.Read(two, 2), 0u);
    file.Seek(8, plat::File::SeekFrom::Begin);
    file.Write("z", 1);
    EXPECT_EQ(file.Data(), (Bytes{'a', 'b', 'c', 'd', 'e', 'f', 0, 0, 'z'}));
    EXPECT_THROW(file.Seek(-20, plat::File::SeekFrom::Current), plat::FileException);
}

TEST_F(ArchiveFiles, RawStreamBlocksRoundTrip)
{
    plat::MemoryFile file;
    plat::RawStream out(file);
    out.WriteMarker("DEB");
    out.WriteInt32(105);
    out.WriteInt32(0);
    out.WriteInt32(0x200);
    out.WriteFloat(10.0f);
    out.WriteMarker("DEB");
    out.WriteInt32(80); // a block of another version, skipped by its size
    out.WriteInt32(3);
    out.WriteBytes("xyz", 3);
    out.WriteMarker("FIN");
    EXPECT_EQ(file.GetLength(), 3u + 12u + 4u + 3u + 8u + 3u + 3u);

    file.Seek(0, plat::File::SeekFrom::Begin);
    plat::RawStream in(file);
    EXPECT_EQ(in.ReadMarker(), "DEB");
    EXPECT_EQ(in.ReadInt32(), 105);
    EXPECT_EQ(in.ReadInt32(), 0);
    EXPECT_EQ(in.ReadInt32(), 0x200);
    EXPECT_EQ(in.ReadFloat(), 10.0f);
    EXPECT_EQ(in.ReadMarker(), "DEB");
    EXPECT_EQ(in.ReadInt32(), 80);
    const int32_t size = in.ReadInt32();
    in.Skip(static_cast<uint64_t>(size));
    EXPECT_EQ(in.LastReadCount(), 3u);
    EXPECT_EQ(in.ReadMarker(), "FIN");
    EXPECT_EQ(in.LastReadCount(), 3u);
}

TEST_F(ArchiveFiles, RawStreamShortReadsAndSkipsFail)
{
    plat::MemoryFile file(Bytes{'F', 'I', 1, 2, 3});
    plat::RawStream in(file);
    EXPECT_EQ(in.ReadMarker(2), "FI");
    EXPECT_THROW(in.Skip(1000000000), plat::ArchiveException);
    EXPECT_EQ(file.GetPosition(), 2u);
    try {
        in.ReadInt32();
        ADD_FAILURE();
    } catch (const plat::ArchiveException& error) {
        EXPECT_EQ(error.cause(), plat::ArchiveException::Cause::EndOfFile);
    }
}

TEST_F(ArchiveFiles, AtomicFileReplacesOnlyOnCommit)
{
    const fs::path target = folder_ / "palette.pal";
    WriteAll(target, "old");
    {
        plat::AtomicFile file(target);
        file.Write("new content", 11);
        EXPECT_EQ(ReadAll(target), "old");
        file.Commit();
    }
    EXPECT_EQ(ReadAll(target), "new content");
    {
        plat::AtomicFile file(target);
        file.Write("dropped", 7);
        // Destroyed without commit, as when an error interrupts the write.
    }
    EXPECT_EQ(ReadAll(target), "new content");
    EXPECT_EQ(FileCount(), 1u); // no temporary file left behind
}

TEST_F(ArchiveFiles, AtomicFileSeeksAndReadsBack)
{
    const fs::path target = folder_ / "seek.bin";
    plat::AtomicFile file(target);
    plat::Archive archive(file, plat::Archive::Mode::Store);
    archive << int32_t(0) << int32_t(2);
    archive.Flush();
    file.Seek(0, plat::File::SeekFrom::Begin);
    archive << int32_t(1); // a count filled in after the fact
    file.Seek(0, plat::File::SeekFrom::End);
    EXPECT_EQ(file.GetLength(), 8u);
    file.Commit();
    EXPECT_EQ(ReadAll(target), std::string("\1\0\0\0\2\0\0\0", 8));
}

TEST_F(ArchiveFiles, CrashDuringWriteLeavesTheOldFile)
{
    const fs::path target = folder_ / "template.tpl";
    WriteAll(target, "complete old file");
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        plat::AtomicFile file(target);
        const std::string half(100000, 'x');
        file.Write(half.data(), half.size());
        file.Flush();
        _exit(0); // dies before committing
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(ReadAll(target), "complete old file");
    // The next complete write succeeds beside the leftover temporary file.
    plat::AtomicFile::WriteWhole(target, "fresh", 5);
    EXPECT_EQ(ReadAll(target), "fresh");
}

TEST_F(ArchiveFiles, AtomicFileFailsInAMissingFolder)
{
    EXPECT_THROW(plat::AtomicFile(folder_ / "no" / "such" / "file"), plat::FileException);
    // No name, or a folder's: nothing to replace, and no temporary file made anywhere.
    EXPECT_THROW(plat::AtomicFile(fs::path()), plat::FileException);
    EXPECT_THROW(plat::AtomicFile(folder_ / ""), plat::FileException);
    EXPECT_EQ(FileCount(), 0u);
}

namespace {

mode_t ModeOf(const fs::path& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

} // namespace

// The mode of a saved file: the one asked for, else that of the file replaced, else 0666
// less the creation mask.
TEST_F(ArchiveFiles, AtomicFileGivesEachFileItsMode)
{
    const mode_t mask = ::umask(027);
    EXPECT_EQ(plat::AtomicFile::CreationMask(), 027);
    plat::AtomicFile::WriteWhole(folder_ / "new.txt", "a", 1);
    EXPECT_EQ(ModeOf(folder_ / "new.txt"), 0640);
    ::umask(mask);

    WriteAll(folder_ / "kept.txt", "old");
    fs::permissions(folder_ / "kept.txt", static_cast<fs::perms>(0604));
    plat::AtomicFile::WriteWhole(folder_ / "kept.txt", "b", 1);
    EXPECT_EQ(ModeOf(folder_ / "kept.txt"), 0604);
    plat::AtomicFile::WriteWhole(folder_ / "kept.txt", "c", 1, {.mode = 0600});
    EXPECT_EQ(ModeOf(folder_ / "kept.txt"), 0600);
    EXPECT_EQ(ReadAll(folder_ / "kept.txt"), "c");
}

// While 32 threads save, another creates files with open(): every one of its files has the
// mode the creation mask gives, none the mode of a cleared mask.
TEST_F(ArchiveFiles, SavesOnOtherThreadsLeaveTheCreationMaskAlone)
{
    const mode_t mask = ::umask(022);
    std::atomic<bool> stop{false};
    std::vector<std::thread> savers;
    std::atomic<int> savedWrong{0};
    for (int t = 0; t < 32; ++t)
        savers.emplace_back([&, t] {
            // New files each time: their mode comes from the creation mask.
            for (int n = 0; !stop; ++n) {
                const fs::path target = folder_ / ("saved" + std::to_string(t) + "-" + std::to_string(n));
                plat::AtomicFile::WriteWhole(target, "x", 1);
                savedWrong += ModeOf(target) != 0644;
                fs::remove(target);
            }
        });
    const fs::path created = folder_ / "created";
    fs::create_directories(created);
    int wrongModes = 0;
    for (int i = 0; i < 2000; ++i) {
        const fs::path path = created / std::to_string(i);
        const int descriptor = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0666);
        ASSERT_GE(descriptor, 0);
        ::close(descriptor);
        wrongModes += ModeOf(path) != 0644;
    }
    stop = true;
    for (std::thread& saver : savers)
        saver.join();
    ::umask(mask);
    EXPECT_EQ(wrongModes, 0);
    EXPECT_EQ(savedWrong, 0);
}

// In a folder the program does not own a link may stand where the file goes: asked to, the
// file refuses it and the link's target stays as it was; otherwise the target is replaced.
TEST_F(ArchiveFiles, AtomicFileRefusesAPlantedLinkWhenAsked)
{
    WriteAll(folder_ / "victim", "precious");
    fs::create_symlink(folder_ / "victim", folder_ / "download.pic");
    EXPECT_THROW(plat::AtomicFile(folder_ / "download.pic", {.refuseLinks = true}), plat::FileException);
    EXPECT_THROW(plat::AtomicFile::WriteWhole(folder_ / "download.pic", "evil", 4, {.refuseLinks = true}),
                 plat::FileException);
    EXPECT_EQ(ReadAll(folder_ / "victim"), "precious");
    EXPECT_TRUE(fs::is_symlink(folder_ / "download.pic"));
    EXPECT_EQ(FileCount(), 2u);

    plat::AtomicFile::WriteWhole(folder_ / "download.pic", "own", 3);
    EXPECT_EQ(ReadAll(folder_ / "victim"), "own");
}

// A pipe planted under a file's name is refused at once: opening it would wait for a writer
// for good.
TEST_F(ArchiveFiles, DiskFileRefusesAPipeWithoutWaiting)
{
    const fs::path pipe = folder_ / "Spic1.pic";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    plat::DiskFile file;
    EXPECT_FALSE(file.TryOpen(pipe, plat::DiskFile::Mode::Read));
    EXPECT_THROW(file.Open(pipe, plat::DiskFile::Mode::Read), plat::FileException);
    WriteAll(folder_ / "plain.pic", "abc");
    ASSERT_TRUE(file.TryOpen(folder_ / "plain.pic", plat::DiskFile::Mode::Read));
    char bytes[3] = {};
    EXPECT_EQ(file.Read(bytes, 3), 3u);
    EXPECT_EQ(std::string(bytes, 3), "abc");
}
