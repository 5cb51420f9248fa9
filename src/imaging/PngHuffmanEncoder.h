#pragma once
// One Huffman alphabet of the PNG writer's deflate coder (literal/length, distance or code
// length): symbol frequencies in, length-limited canonical codes out, bit-reversed so that
// they go straight into the least-significant-bit-first deflate stream.

#include <cstdint>
#include <vector>

class PngHuffmanEncoder {
public:
    // Large enough for the literal/length alphabet; the two smaller alphabets use a prefix.
    static constexpr int SymbolCount = 286;

    PngHuffmanEncoder();
    virtual ~PngHuffmanEncoder();

    void ResetFrequencies();
    // Throws plat::Exception "HUFFMAN Index out of range" for a symbol above 285.
    void IncrementFrequency(int symbol);
    // Adds `count` uses of a symbol at once; throws as IncrementFrequency does.
    void AddFrequency(int symbol, uint32_t count);
    // Builds code lengths of at most `limit` bits and their codes from the frequencies, which
    // it consumes. No used symbol leaves every length 0; one used symbol gets length 1.
    void BuildCodes(int limit);
    // The bit-reversed code of a symbol and its length. Throws for a symbol above 285 or
    // without a code.
    void GetCode(int symbol, uint16_t& code, uint8_t& length) const;

    uint8_t CodeLength(int symbol) const { return lengths_[symbol]; }
    uint32_t Frequency(int symbol) const { return frequencies_[symbol]; }

private:
    std::vector<uint32_t> frequencies_;
    std::vector<uint8_t> lengths_;
    std::vector<uint16_t> codes_;
};
