#include "PngTestFiles.h"

#include "imaging/PngEncoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Writes the picture and reads back how its stream was coded.
std::vector<DeflateBlock> CodedBlocks(const std::vector<uint8_t>& rgb, uint32_t width, int32_t height)
{
    const fs::path path = fs::temp_directory_path() / ("png-deflate-" + std::to_string(getpid()) + ".png");
    PngEncoder encoder;
    encoder.SetImage(rgb.data(), width, height, 24);
    EXPECT_TRUE(encoder.WriteFile(path));
    const auto chunks = SplitChunks(ReadWholeFile(path));
    fs::remove(path);
    EXPECT_FALSE(InflateImageData(chunks).empty());
    return ReadDeflateBlocks(chunks);
}

int Entries(const DeflateBlock& block)
{
    int entries = 0;
    for (const auto& token : block.tokens)
        entries += token.length ? 2 : 1;
    return entries;
}

} // namespace

TEST(PngEncoderDeflate, EqualBytesAreMatchedGreedilyWithinTheChainLimit)
{
    // A black row: 1 filter byte and 1200 zero bytes.
    const std::vector<uint8_t> black(400 * 3, 0);
    const auto blocks = CodedBlocks(black, 400, 1);
    ASSERT_EQ(blocks.size(), 1u);
    std::vector<std::pair<int, int>> tokens;
    for (const auto& token : blocks[0].tokens)
        tokens.emplace_back(token.length, token.value);
    const std::vector<std::pair<int, int>> expected = {
        {0, 0},     {0, 0},     {0, 0},     {3, 3},     {6, 6},     {12, 12},
        {24, 24},   {48, 48},   {96, 96},   {128, 128}, {128, 128}, {128, 128},
        {128, 128}, {128, 128}, {128, 128}, {128, 128}, {113, 113}};
    EXPECT_EQ(tokens, expected);
}

TEST(PngEncoderDeflate, BlocksAreFullAndNeverReachBackBeforeTheirStart)
{
    struct Case {
        const char* name;
        uint32_t width;
        int32_t height;
        int period; // bytes repeat with this period; 0 for noise
    } cases[] = {
        {"short period", 2000, 400, 7},
        {"period of several rows", 900, 200, 20011},
        {"noise", 300, 100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(42);
        std::vector<uint8_t> rgb(std::size_t(c.width) * 3 * c.height);
        for (std::size_t i = 0; i < rgb.size(); ++i)
            rgb[i] = c.period && i >= std::size_t(c.period) ? rgb[i - c.period] : uint8_t(random());
        const auto blocks = CodedBlocks(rgb, c.width, c.height);
        ASSERT_GE(blocks.size(), 2u);
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            const auto& block = blocks[b];
            EXPECT_EQ(block.final, b + 1 == blocks.size());
            const int entries = Entries(block);
            EXPECT_LE(entries, 16384) << "block " << b;
            if (!block.final) {
                EXPECT_GE(entries, 16383) << "block " << b;
            }
            ASSERT_GE(block.tokens.size(), 3u);
            long bytesInBlock = 0;
            for (std::size_t t = 0; t < block.tokens.size(); ++t) {
                const auto& token = block.tokens[t];
                if (t < 3) {
                    EXPECT_EQ(token.length, 0) << "block " << b << " begins with a match";
                }
                if (token.length) {
                    EXPECT_LE(token.value, bytesInBlock) << "block " << b << " token " << t;
                    EXPECT_LE(token.length, token.value) << "block " << b << " token " << t;
                }
                bytesInBlock += token.length ? token.length : 1;
            }
        }
    }
}

TEST(PngEncoderDeflate, BlockOfLiteralsOnlySendsOneDistanceCode)
{
    const std::vector<uint8_t> pixels = {7, 200, 31, 90, 4, 166};
    const auto blocks = CodedBlocks(pixels, 2, 1);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].distanceCodes, 1);
    EXPECT_EQ(blocks[0].literalCodes, 257);
    EXPECT_EQ(blocks[0].tokens.size(), 7u);
}
