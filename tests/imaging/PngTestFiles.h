#pragma once
// Reading back what the PNG writer wrote: its chunks, the inflated image stream, and the
// picture as libpng decodes it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct PngChunk {
    std::string type;
    std::vector<uint8_t> data;
    bool crcGood = false;
};

std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path);
// The chunks after the signature; empty when the signature is wrong.
std::vector<PngChunk> SplitChunks(const std::vector<uint8_t>& file);
// The IDAT chunks joined and inflated by zlib; fails the test when zlib refuses them.
std::vector<uint8_t> InflateImageData(const std::vector<PngChunk>& chunks);

// One deflate block read symbol by symbol: how the coder chose its literals and matches.
struct DeflateToken {
    int length = 0; // 0 for a literal
    int value = 0;  // the literal byte, or the match distance
};
struct DeflateBlock {
    bool final = false;
    int type = 0;
    int literalCodes = 0, distanceCodes = 0;
    std::vector<DeflateToken> tokens;
};
// The blocks of the zlib stream of the IDAT chunks; fails the test on anything but dynamic
// Huffman blocks.
std::vector<DeflateBlock> ReadDeflateBlocks(const std::vector<PngChunk>& chunks);
