#include "PngTestFiles.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <iterator>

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
