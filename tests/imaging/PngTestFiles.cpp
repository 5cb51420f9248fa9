#include "PngTestFiles.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<PngChunk> SplitChunks(const std::vector<uint8_t>& file)
{
    static const uint8_t signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    std::vector<PngChunk> chunks;
    if (file.size() < 8 || !std::equal(signature, signature + 8, file.begin()))
        return chunks;
    std::size_t at = 8;
    while (at + 12 <= file.size()) {
        const uint32_t length = uint32_t(file[at]) << 24 | uint32_t(file[at + 1]) << 16 |
                                uint32_t(file[at + 2]) << 8 | file[at + 3];
        if (at + 12 + length > file.size())
            break;
        PngChunk chunk;
        chunk.type.assign(file.begin() + at + 4, file.begin() + at + 8);
        chunk.data.assign(file.begin() + at + 8, file.begin() + at + 8 + length);
        const std::size_t crcAt = at + 8 + length;
        const uint32_t stored = uint32_t(file[crcAt]) << 24 | uint32_t(file[crcAt + 1]) << 16 |
                                uint32_t(file[crcAt + 2]) << 8 | file[crcAt + 3];
        chunk.crcGood = crc32(0, file.data() + at + 4, length + 4) == stored;
        chunks.push_back(std::move(chunk));
        at = crcAt + 4;
    }
    return chunks;
}

std::vector<uint8_t> InflateImageData(const std::vector<PngChunk>& chunks)
{
    std::vector<uint8_t> compressed;
    for (const auto& chunk : chunks)
        if (chunk.type == "IDAT")
            compressed.insert(compressed.end(), chunk.data.begin(), chunk.data.end());
    z_stream stream{};
    EXPECT_EQ(inflateInit(&stream), Z_OK);
    stream.next_in = compressed.data();
    stream.avail_in = static_cast<uInt>(compressed.size());
    std::vector<uint8_t> out;
    uint8_t buffer[65536];
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = buffer;
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        out.insert(out.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
    }
    EXPECT_EQ(result, Z_STREAM_END) << (stream.msg ? stream.msg : "");
    EXPECT_EQ(stream.avail_in, 0u) << "bytes after the end of the compressed stream";
    inflateEnd(&stream);
    return out;
}

namespace {

class BitReader {
public:
    explicit BitReader(const std::vector<uint8_t>& bytes, std::size_t start) : bytes_(bytes), bit_(start * 8)
    {
    }
    int Bits(int count)
    {
        int value = 0;
        for (int i = 0; i < count; ++i, ++bit_) {
            if (bit_ / 8 >= bytes_.size())
                throw std::runtime_error("deflate stream ends early");
            value |= ((bytes_[bit_ / 8] >> (bit_ % 8)) & 1) << i;
        }
        return value;
    }

private:
    const std::vector<uint8_t>& bytes_;
    std::size_t bit_;
};

struct Decoder {
    std::vector<int> count = std::vector<int>(16, 0);
    std::vector<int> symbols;

    explicit Decoder(const std::vector<int>& lengths)
    {
        for (int length : lengths)
            ++count[length];
        count[0] = 0;
        for (int length = 1; length < 16; ++length)
            for (std::size_t s = 0; s < lengths.size(); ++s)
                if (lengths[s] == length)
                    symbols.push_back(int(s));
    }
    int Decode(BitReader& reader) const
    {
        int code = 0, first = 0, index = 0;
        for (int length = 1; length < 16; ++length) {
            code |= reader.Bits(1);
            if (code - count[length] < first)
                return symbols[index + code - first];
            index += count[length];
            first = (first + count[length]) << 1;
            code <<= 1;
        }
        throw std::runtime_error("no such Huffman code");
    }
};

const int LengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                          31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const int LengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const int DistanceBase[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                            33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                            1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const int DistanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                             6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
const int CodeLengthOrder[] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

} // namespace

std::vector<DeflateBlock> ReadDeflateBlocks(const std::vector<PngChunk>& chunks)
{
    std::vector<uint8_t> compressed;
    for (const auto& chunk : chunks)
        if (chunk.type == "IDAT")
            compressed.insert(compressed.end(), chunk.data.begin(), chunk.data.end());
    std::vector<DeflateBlock> blocks;
    BitReader reader(compressed, 2);
    try {
        do {
            DeflateBlock block;
            block.final = reader.Bits(1) != 0;
            block.type = reader.Bits(2);
            if (block.type != 2) {
                ADD_FAILURE() << "block of type " << block.type;
                return blocks;
            }
            block.literalCodes = reader.Bits(5) + 257;
            block.distanceCodes = reader.Bits(5) + 1;
            const int orderCount = reader.Bits(4) + 4;
            std::vector<int> codeLengthLengths(19, 0);
            for (int i = 0; i < orderCount; ++i)
                codeLengthLengths[CodeLengthOrder[i]] = reader.Bits(3);
            const Decoder codeLengths(codeLengthLengths);
            std::vector<int> lengths;
            while (int(lengths.size()) < block.literalCodes + block.distanceCodes) {
                const int symbol = codeLengths.Decode(reader);
                if (symbol < 16)
                    lengths.push_back(symbol);
                else if (symbol == 16)
                    lengths.insert(lengths.end(), 3 + reader.Bits(2), lengths.back());
                else if (symbol == 17)
                    lengths.insert(lengths.end(), 3 + reader.Bits(3), 0);
                else
                    lengths.insert(lengths.end(), 11 + reader.Bits(7), 0);
            }
            const Decoder literals({lengths.begin(), lengths.begin() + block.literalCodes});
            const Decoder distances({lengths.begin() + block.literalCodes, lengths.end()});
            for (;;) {
                const int symbol = literals.Decode(reader);
                if (symbol == 256)
                    break;
                if (symbol < 256) {
                    block.tokens.push_back({0, symbol});
                    continue;
                }
                const int length = LengthBase[symbol - 257] + reader.Bits(LengthExtra[symbol - 257]);
                const int distanceSymbol = distances.Decode(reader);
                const int distance =
                    DistanceBase[distanceSymbol] + reader.Bits(DistanceExtra[distanceSymbol]);
                block.tokens.push_back({length, distance});
            }
            blocks.push_back(std::move(block));
        } while (!blocks.back().final);
    } catch (const std::exception& failure) {
        ADD_FAILURE() << failure.what();
    }
    return blocks;
}
