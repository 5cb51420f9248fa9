/*
 * Builds version blocks in memory, wraps them in small ELF images on disk and reads them back
 * through CVersionInfo. The first test checks an intact image, including how strings are cut to
 * short buffers. The second takes files that are absent, damaged or filed under another language,
 * and checks that the getters still return 1 but hand out zeros or empty text. Both start from the
 * same sample block, so a change to its values must be carried into the expected ones.
 */
#include "app/CVersionInfo.h"

#include "AppTestFolder.h"
#include "platform/system/VersionBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace {

// The stream is a temporary that closes at the end of its statement, so the bytes are in the file
// before the path is returned and read.
std::string WriteImage(const AppTestFolder& folder, const char* name, const std::vector<uint8_t>& bytes)
{
    const std::string path = (folder.Path() / name).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::vector<uint8_t> SampleBlock()
{
    // 400 does not fit in one byte and 65535 is the largest 16-bit value, so a part that was cut
    // or read as signed would show.
    const uint16_t file[4] = {2, 1, 3, 400};
    const uint16_t product[4] = {7, 0, 65535, 1};
    return CVersionInfo::MakeBlock(file, product, 0x040c, 0x04e4,
                                   {{"CompanyName", "Atelier Calquerix"},
                                    {"FileDescription", "Lettrage et découpe"},
                                    {"ProductName", "Calquerix Signature"}});
}

} // namespace

TEST(VersionInfo, ReadsVersionsAndStringsOfAProgramFile)
{
    AppTestFolder folder;
    const std::string path =
        WriteImage(folder, "libsign.so", plat::system::MakeElfWithVersionBlock(SampleBlock()));
    CVersionInfo info(path.c_str());
    // The nines must be overwritten, which tells a real read from an untouched array.
    uint16_t file[4] = {9, 9, 9, 9};
    uint16_t product[4] = {};
    EXPECT_EQ(info.GetFileVersion(file), 1);
    EXPECT_EQ(info.GetProductVersion(product), 1);
    // Vectors compare by content, where plain arrays would compare by address. The outer
    // parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ((std::vector<uint16_t>(file, file + 4)), (std::vector<uint16_t>{2, 1, 3, 400}));
    EXPECT_EQ((std::vector<uint16_t>(product, product + 4)), (std::vector<uint16_t>{7, 0, 65535, 1}));

    char text[CVersionInfo::kTextSize];
    ASSERT_EQ(info.GetCompanyName(text, sizeof(text)), 1);
    EXPECT_STREQ(text, "Atelier Calquerix");
    ASSERT_EQ(info.GetFileDescription(text, sizeof(text)), 1);
    EXPECT_STREQ(text, "Lettrage et découpe");

    // A short buffer: the first length - 1 characters, the rest of the buffer zeroed.
    char shortBuffer[8];
    std::memset(shortBuffer, 'x', sizeof(shortBuffer));
    ASSERT_EQ(info.GetProductName(shortBuffer, sizeof(shortBuffer)), 1);
    // The explicit size brings the last byte into the comparison: 7 characters of the name and the
    // closing zero fill the 8 bytes.
    EXPECT_EQ(std::string(shortBuffer, sizeof(shortBuffer)), std::string("Calquer") + '\0');
    char one = 'x';
    // With room for the terminator only, the call still succeeds and gives an empty string.
    ASSERT_EQ(info.GetProductName(&one, 1), 1);
    EXPECT_EQ(one, '\0');
    EXPECT_EQ(info.GetProductName(nullptr, 8), 0);

    // The strings belong to the first language and code page only.
    char target[CVersionInfo::kTextSize] = {};
    EXPECT_EQ(info.QueryString("ProductName", target), 1);
    // The sample block holds no such name, and here that gives 0, unlike the getters, which return
    // 1 with empty text when they find no string.
    EXPECT_EQ(info.QueryString("LegalCopyright", target), 0);
}

TEST(VersionInfo, FilesWithoutUsableVersionGiveZerosAndEmptyStrings)
{
    AppTestFolder folder;
    std::vector<uint8_t> noSignature = SampleBlock();
    // Inverting one byte of the signature is enough to make the whole block unusable.
    noSignature[0] ^= 0xFF;
    std::vector<uint8_t> cutElf = plat::system::MakeElfWithVersionBlock(SampleBlock());
    cutElf.resize(cutElf.size() - 10); // section headers run past the end
    std::vector<uint8_t> otherLanguage = SampleBlock();
    otherLanguage[52] = 0x09; // strings are filed under 040c, the translation now says 0409

    struct Case {
        const char* name;
        std::string path;
        int loaded;
        bool strings;
    } cases[] = {
        {"missing file", (folder.Path() / "absent.so").string(), 0, false},
        {"empty path", "", 0, false},
        {"text file", WriteImage(folder, "notes.txt", {'h', 'i', '\n'}), 0, false},
        {"no signature", WriteImage(folder, "a.so", plat::system::MakeElfWithVersionBlock(noSignature)), 0,
         false},
        {"cut image", WriteImage(folder, "b.so", cutElf), 0, false},
        {"other language", WriteImage(folder, "c.so", plat::system::MakeElfWithVersionBlock(otherLanguage)),
         1, false},
    };
    for (const Case& c : cases) {
        CVersionInfo info(c.path.c_str());
        EXPECT_EQ(info.Load(), c.loaded) << c.name;
        uint16_t version[4] = {1, 1, 1, 1};
        EXPECT_EQ(info.GetFileVersion(version), 1) << c.name;
        // The "other language" image does load, so its version numbers are real and only its
        // strings come out empty.
        if (!c.loaded) {
            EXPECT_EQ((std::vector<uint16_t>(version, version + 4)), (std::vector<uint16_t>{0, 0, 0, 0}))
                << c.name;
        }
        char text[16];
        EXPECT_EQ(info.GetCompanyName(text, sizeof(text)), 1) << c.name;
        EXPECT_STREQ(text, "") << c.name;
    }
}
