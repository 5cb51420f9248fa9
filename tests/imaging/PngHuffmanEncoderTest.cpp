#include "imaging/PngHuffmanEncoder.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

std::vector<int> Lengths(const std::vector<uint32_t>& frequencies, int limit)
{
    PngHuffmanEncoder encoder;
    for (std::size_t s = 0; s < frequencies.size(); ++s)
        for (uint32_t k = 0; k < frequencies[s]; ++k)
            encoder.IncrementFrequency(int(s));
    encoder.BuildCodes(limit);
    std::vector<int> lengths;
    for (std::size_t s = 0; s < frequencies.size(); ++s)
        lengths.push_back(encoder.CodeLength(int(s)));
    return lengths;
}

} // namespace

TEST(PngHuffmanEncoder, CodeLengthsOfSmallTables)
{
    struct Case {
        std::vector<uint32_t> frequencies;
        int limit;
        std::vector<int> lengths;
    } cases[] = {
        {{0, 0, 0}, 15, {0, 0, 0}},
        {{0, 9, 0}, 15, {0, 1, 0}},
        {{4, 4, 4}, 15, {1, 2, 2}},
        {{1, 1, 1, 1}, 15, {2, 2, 2, 2}},
        {{10, 1, 0, 1, 2}, 15, {1, 3, 0, 3, 2}},
        // Fibonacci weights grow the tree one level per symbol; the limit folds it back.
        {{1, 1, 2, 3, 5, 8, 13, 21, 34, 55}, 15, {9, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {{1, 1, 2, 3, 5, 8, 13, 21, 34, 55}, 7, {7, 7, 7, 7, 6, 6, 4, 3, 2, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Lengths(c.frequencies, c.limit), c.lengths);
}

TEST(PngHuffmanEncoder, LimitedCodesAreCompleteCanonicalAndWithinTheLimit)
{
    // Fibonacci-like weights on many symbols push the unlimited tree far past both limits.
    for (int limit : {7, 15}) {
        const int symbols = limit == 7 ? 19 : 286;
        PngHuffmanEncoder encoder;
        uint32_t a = 1, b = 1;
        for (int s = 0; s < symbols; ++s) {
            const uint32_t weight = s < 24 ? a : 1 + s % 5;
            for (uint32_t k = 0; k < weight && k < 20000; ++k)
                encoder.IncrementFrequency(s);
            const uint32_t sum = a + b;
            a = b;
            b = sum;
        }
        encoder.BuildCodes(limit);
        double kraft = 0;
        std::map<int, std::vector<std::pair<int, uint16_t>>> byLength;
        for (int s = 0; s < symbols; ++s) {
            uint16_t code;
            uint8_t length;
            encoder.GetCode(s, code, length);
            ASSERT_GE(length, 1);
            ASSERT_LE(length, limit);
            kraft += 1.0 / double(1u << length);
            uint16_t plain = 0;
            for (int bit = 0; bit < length; ++bit)
                plain = uint16_t(plain << 1 | ((code >> bit) & 1));
            byLength[length].push_back({s, plain});
        }
        EXPECT_DOUBLE_EQ(kraft, 1.0) << "limit " << limit;
        // Canonical: the codes of one length increase with the symbol number by one, and
        // each length starts where the shorter ones left off.
        uint32_t nextCode = 0;
        int previousLength = 0;
        for (const auto& [length, codes] : byLength) {
            nextCode <<= (length - previousLength);
            for (const auto& [symbol, plain] : codes)
                EXPECT_EQ(plain, nextCode++) << "symbol " << symbol << " limit " << limit;
            previousLength = length;
        }
    }
}

TEST(PngHuffmanEncoder, OutOfRangeAndUncodedSymbolsThrow)
{
    PngHuffmanEncoder encoder;
    encoder.IncrementFrequency(3);
    encoder.IncrementFrequency(5);
    encoder.BuildCodes(15);
    uint16_t code;
    uint8_t length;
    struct Case {
        std::function<void()> action;
        const char* message;
    } cases[] = {
        {[&] { encoder.IncrementFrequency(286); }, "HUFFMAN Index out of range"},
        {[&] { encoder.GetCode(286, code, length); }, "HUFFMAN Index Out of Range"},
        {[&] { encoder.GetCode(4, code, length); }, "INTERNAL ERROR - Missing Huffman Code"},
    };
    for (const auto& c : cases) {
        try {
            c.action();
            ADD_FAILURE() << "no exception for " << c.message;
        } catch (const plat::Exception& failure) {
            EXPECT_STREQ(failure.what(), c.message);
        }
    }
}
