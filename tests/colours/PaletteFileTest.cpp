// The palette file: the bytes the writer produces, and a reader that keeps damaged or
// hostile files from costing more than they hold.

#include "colours/elements/PaletteFile.h"
#include "colours/window/CToolLibrairy.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/MemoryFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::vector<uint8_t> Write(const std::vector<PalInfo>& entries, const std::map<uint32_t, uint32_t>& pairs)
{
    plat::MemoryFile file;
    {
        plat::Archive archive(file, plat::Archive::Mode::Store);
        WritePaletteFile(archive, entries, 2, pairs);
        archive.Close();
    }
    return file.Data();
}

void Read(std::vector<uint8_t> bytes, std::vector<PalInfo>& entries, std::map<uint32_t, uint32_t>& pairs)
{
    plat::MemoryFile file(std::move(bytes));
    plat::Archive archive(file, plat::Archive::Mode::Load);
    ReadPaletteFile(archive, entries, pairs);
}

const std::vector<uint8_t> RedEntryFile = {0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00, 0xFF,
                                           0x00, 0x00, 0x00, 0x05, 0x52, 0x6F, 0x75, 0x67, 0x65,
                                           0x06, 0x44, 0xE9, 0x66, 0x61, 0x75, 0x74, 0x01, 0x00,
                                           0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00};

TEST(PaletteFile, OneEntryIsByteExactAndReadsBack)
{
    const std::vector<PalInfo> entries = {PalInfo{0x0000FF, "Rouge", "Défaut", {}, 0.0}};
    const std::vector<uint8_t> bytes = Write(entries, {{0x0000FF, 0x0000FF}});
    EXPECT_EQ(bytes, RedEntryFile);

    std::vector<PalInfo> read;
    std::map<uint32_t, uint32_t> pairs;
    Read(bytes, read, pairs);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].colour, 0x0000FFu);
    EXPECT_EQ(read[0].name, "Rouge");
    EXPECT_EQ(read[0].group, "Défaut");
    EXPECT_EQ(pairs, (std::map<uint32_t, uint32_t>{{0x0000FF, 0x0000FF}}));
}

TEST(PaletteFile, TheLibraryWriterPutsTheSameBytesInPlace)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "calquerix-red.pal";
    std::filesystem::remove(path);
    {
        CToolLibrairy writer(path);
        writer.AddEntry(PalInfo{0x0000FF, "Rouge", "Défaut", {}, 0.0}, 0x0000FF);
        writer.SetFlag(2);
        EXPECT_FALSE(std::filesystem::exists(path)); // nothing is in place before the file is whole
        writer.SaveAndClose();
    }
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(bytes, RedEntryFile);
    std::filesystem::remove(path);
}

TEST(PaletteFile, OldFormLeavesTheMapUntouched)
{
    // Count 1, then one entry, no flag and no map.
    const std::vector<uint8_t> bytes = {0x01, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00,
                                        0x04, 0x56, 0x65, 0x72, 0x74, 0x00, 0xAA, 0xBB};
    std::vector<PalInfo> read;
    std::map<uint32_t, uint32_t> pairs = {{1, 2}};
    Read(bytes, read, pairs);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].colour, 0x00FF00u);
    EXPECT_EQ(read[0].name, "Vert");
    EXPECT_EQ(pairs, (std::map<uint32_t, uint32_t>{{1, 2}}));
}

TEST(PaletteFile, EmptyPaletteIsReadAsItsFirstFieldOnly)
{
    const std::vector<uint8_t> bytes = Write({}, {});
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 0, 0, 0, 2, 0, 0, 0, 0, 0}));
    std::vector<PalInfo> read;
    std::map<uint32_t, uint32_t> pairs;
    Read(bytes, read, pairs);
    EXPECT_TRUE(read.empty());
}

TEST(PaletteFile, LaterPairsReplaceEarlierOnesAndDuplicatesStay)
{
    const std::vector<PalInfo> entries = {PalInfo{0x0000FF, "A", "", {}, 0.0},
                                          PalInfo{0x0000FF, "B", "", {}, 0.0}};
    std::vector<PalInfo> read;
    std::map<uint32_t, uint32_t> pairs = {{0x0000FF, 0x00FF00}, {0x00FF00, 0x00FF00}};
    Read(Write(entries, {{0x0000FF, 0xFF0000}}), read, pairs);
    EXPECT_EQ(read.size(), 2u);
    EXPECT_EQ(pairs, (std::map<uint32_t, uint32_t>{{0x0000FF, 0xFF0000}, {0x00FF00, 0x00FF00}}));
}

TEST(PaletteFile, DamagedFilesThrowWithoutReservingWhatTheyCannotHold)
{
    std::vector<uint8_t> truncated = RedEntryFile;
    truncated.resize(20);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"count beyond the file", {0x00, 0x00, 0x00, 0x80, 0x02, 0x00, 0x00, 0x00, 0xFF, 0x00}},
        {"huge old-form count", {0xFF, 0xFF, 0xFF, 0x7F, 0x00}},
        {"truncated entry", truncated},
        {"no flag", {0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& test : cases) {
        std::vector<PalInfo> read;
        std::map<uint32_t, uint32_t> pairs;
        EXPECT_THROW(Read(test.bytes, read, pairs), plat::ArchiveException) << test.what;
        EXPECT_LE(read.capacity(), 16u) << test.what;
    }
}

TEST(PaletteFile, LongNamesTakeTheThreeByteLength)
{
    const std::string longName(300, 'x');
    const std::vector<uint8_t> bytes = Write({PalInfo{1, longName, "", {}, 0.0}}, {});
    ASSERT_GT(bytes.size(), 15u);
    EXPECT_EQ(bytes[12], 0xFF);
    EXPECT_EQ(bytes[13] | bytes[14] << 8, 300);
    std::vector<PalInfo> read;
    std::map<uint32_t, uint32_t> pairs;
    Read(bytes, read, pairs);
    EXPECT_EQ(read.at(0).name, longName);
}

} // namespace
