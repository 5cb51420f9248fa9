#include "imaging/PngEncoder.h"

#include "imaging/PngHuffmanEncoder.h"
#include "platform/Errors.h"
#include "platform/archive/AtomicFile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <new>
#include <unistd.h>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::array<uint8_t, 8> Signature = {137, 80, 78, 71, 13, 10, 26, 10};

// The PNG CRC-32 (reflected polynomial 0xEDB88320), eight bytes per step: table k gives the
// CRC of a byte followed by k zero bytes.
const std::array<std::array<uint32_t, 256>, 8>& CrcTables()
{
    static const auto tables = [] {
        std::array<std::array<uint32_t, 256>, 8> entries{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[0][n] = c;
        }
        for (uint32_t n = 0; n < 256; ++n)
            for (int k = 1; k < 8; ++k)
                entries[k][n] = entries[0][entries[k - 1][n] & 0xFF] ^ (entries[k - 1][n] >> 8);
        return entries;
    }();
    return tables;
}

uint32_t UpdateCrc(uint32_t crc, const uint8_t* bytes, std::size_t count)
{
    const auto& t = CrcTables();
    while (count >= 8) {
        const uint32_t low = crc ^ (uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                                    uint32_t(bytes[3]) << 24);
        crc = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^ t[4][low >> 24] ^
              t[3][bytes[4]] ^ t[2][bytes[5]] ^ t[1][bytes[6]] ^ t[0][bytes[7]];
        bytes += 8;
        count -= 8;
    }
    for (std::size_t i = 0; i < count; ++i)
        crc = t[0][(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

// Adler-32 (RFC 1950) of the whole stream; the sums are reduced only as often as they could
// overflow. Sixteen bytes a step where SSE2 is there: per step the first sum grows by the
// bytes' total and the second by sixteen times the first sum so far plus the bytes weighed
// 16, 15, ..., 1.
uint32_t Adler32(uint32_t adler, const uint8_t* bytes, std::size_t count)
{
    constexpr uint32_t Base = 65521;
    constexpr std::size_t MaxRun = 5552;
    uint32_t sum1 = adler & 0xFFFFu, sum2 = adler >> 16;
    while (count > 0) {
        std::size_t run = count < MaxRun ? count : MaxRun;
        count -= run;
#if defined(__SSE2__)
        const std::size_t steps = run / 16;
        if (steps > 0) {
            const __m128i zero = _mm_setzero_si128();
            const __m128i highWeights = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
            const __m128i lowWeights = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
            __m128i totals = zero, before = zero, weighed = zero;
            for (std::size_t i = 0; i < steps; ++i) {
                const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i * 16));
                before = _mm_add_epi32(before, totals);
                totals = _mm_add_epi32(totals, _mm_sad_epu8(chunk, zero));
                weighed = _mm_add_epi32(weighed, _mm_madd_epi16(_mm_unpacklo_epi8(chunk, zero), highWeights));
                weighed = _mm_add_epi32(weighed, _mm_madd_epi16(_mm_unpackhi_epi8(chunk, zero), lowWeights));
            }
            auto lanes = [](__m128i v) {
                alignas(16) uint32_t lane[4];
                _mm_store_si128(reinterpret_cast<__m128i*>(lane), v);
                return uint64_t(lane[0]) + lane[1] + lane[2] + lane[3];
            };
            const std::size_t taken = steps * 16;
            const uint64_t second =
                uint64_t(sum2) + uint64_t(sum1) * taken + 16 * lanes(before) + lanes(weighed);
            sum1 = static_cast<uint32_t>((sum1 + lanes(totals)) % Base);
            sum2 = static_cast<uint32_t>(second % Base);
            bytes += taken;
            run -= taken;
        }
#endif
        for (std::size_t i = 0; i < run; ++i) {
            sum1 += bytes[i];
            sum2 += sum1;
        }
        sum1 %= Base;
        sum2 %= Base;
        bytes += run;
    }
    return sum2 << 16 | sum1;
}

void PutBigEndian(uint8_t* out, uint32_t value)
{
    out[0] = static_cast<uint8_t>(value >> 24);
    out[1] = static_cast<uint8_t>(value >> 16);
    out[2] = static_cast<uint8_t>(value >> 8);
    out[3] = static_cast<uint8_t>(value);
}

uint32_t TypeCode(const char* type)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(type[0])) << 24 |
           static_cast<uint32_t>(static_cast<uint8_t>(type[1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(type[2])) << 8 | static_cast<uint8_t>(type[3]);
}

// A message of the file layer, as long as the event log takes it.
std::string LogText(const char* what)
{
    std::string text(what);
    if (text.size() > 255)
        text.resize(255);
    return text;
}

} // namespace

PngEncoder::PngEncoder() = default;

PngEncoder::~PngEncoder() = default;

void PngEncoder::SetImage(const uint8_t* pixels, uint32_t width, int32_t height, int32_t bitsPerPixel)
{
    if (bitsPerPixel != 24)
        throw plat::Exception("Image 24 bits couleur seulement pour le PNG");
    // A picture without pixels would give a file that no reader accepts.
    if (!pixels || width == 0 || height <= 0)
        throw plat::Exception("Image vide. Aucun PNG de créer");
    // The rows are kept as they go into the stream, each behind its filter byte 0: the
    // writer then reads the stream straight from this buffer.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    const std::size_t length = (rowBytes + 1) * static_cast<std::size_t>(height);
    try {
        pixels_ = PixelBuffer();
        pixels_.resize(length + StreamPadding);
    } catch (const std::bad_alloc&) {
        throw plat::Exception("Mémoire insuffisante pour emmagasiner l'image");
    }
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = pixels_.data() + static_cast<std::size_t>(y) * (rowBytes + 1);
        row[0] = 0;
        std::memcpy(row + 1, pixels + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    }
    std::memset(pixels_.data() + length, 0, StreamPadding);
    streamLength_ = length;
    width_ = width;
    height_ = height;
    bitsPerPixel_ = 24;
    bytesPerPixel_ = 3.0;
    alpha_ = 0;
}

void PngEncoder::AddAlpha(const uint8_t* alpha, uint32_t width, int32_t height, int32_t bitsPerPixel)
{
    // A second plane would give pixels of five bytes, which no PNG colour type holds.
    if (pixels_.empty() || alpha_ || !alpha || width != width_ || height != height_ || bitsPerPixel != 8)
        return;
    const std::size_t pixelBytes = static_cast<std::size_t>(bytesPerPixel_);
    const std::size_t length =
        (static_cast<std::size_t>(width) * (pixelBytes + 1) + 1) * static_cast<std::size_t>(height);
    PixelBuffer merged;
    try {
        merged.resize(length + StreamPadding);
    } catch (const std::bad_alloc&) {
        throw plat::Exception("Erreur de memoire pour buffer temporaire lors affectation alpha");
    }
    uint8_t* out = merged.data();
    const uint8_t* in = pixels_.data();
    const uint8_t* alphaIn = alpha;
    for (int32_t y = 0; y < height; ++y) {
        *out++ = *in++; // the filter byte
        if constexpr (std::endian::native == std::endian::little) {
            // A pixel's three bytes and the next byte in one word, that byte replaced by the
            // alpha (the padding holds the byte after the last pixel).
            for (uint32_t x = 0; x < width; ++x) {
                uint32_t word;
                std::memcpy(&word, in, 4);
                word = (word & 0x00FFFFFFu) | static_cast<uint32_t>(*alphaIn++) << 24;
                std::memcpy(out, &word, 4);
                out += 4;
                in += 3;
            }
        } else {
            for (uint32_t x = 0; x < width; ++x) {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
                out[3] = *alphaIn++;
                out += 4;
                in += 3;
            }
        }
    }
    std::memset(merged.data() + length, 0, StreamPadding);
    pixels_.swap(merged);
    streamLength_ = length;
    bytesPerPixel_ += 1.0;
    alpha_ = 1;
}

void PngEncoder::SetProgress(std::unique_ptr<Progress> progress)
{
    progress_ = std::move(progress);
}

namespace {

// Constant-initialised, so that a maker registered while the program's library loads is kept.
PngEncoder::ProgressMaker progressMaker = nullptr;

} // namespace

PngEncoder::ProgressMaker PngEncoder::SetProgressMaker(ProgressMaker maker)
{
    return std::exchange(progressMaker, maker);
}

std::unique_ptr<PngEncoder::Progress> PngEncoder::MakeProgress()
{
    return progressMaker ? progressMaker() : nullptr;
}

bool PngEncoder::WriteFile(const std::filesystem::path& path)
{
    if (pixels_.empty())
        throw plat::Exception("Image vide. Aucun PNG de créer");

    // The new file goes beside the target and replaces it only when complete, so that a
    // failed or cancelled export never costs the user the file that was there.
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (std::filesystem::exists(status)) {
        if (!std::filesystem::is_regular_file(status) || ::access(path.c_str(), W_OK) != 0)
            return false;
    }
    std::unique_ptr<plat::AtomicFile> file;
    try {
        file = std::make_unique<plat::AtomicFile>(path);
    } catch (const plat::FileException&) {
        return false;
    }
    file_ = file.get();

    try {
        try {
            literals_ = std::make_unique<PngHuffmanEncoder>();
            distances_ = std::make_unique<PngHuffmanEncoder>();
            codeLengths_ = std::make_unique<PngHuffmanEncoder>();
            heads_.assign(WindowSize, 0);
            previous_.assign(WindowSize, 0);
            block_.assign(BlockCapacity, 0);
            // Room for one block's codes beyond a full chunk: 16384 entries of at most 48 bits
            // and the block header.
            out_.assign(ChunkSize + 16384 * 6 + 1024, 0);
        } catch (const std::bad_alloc&) {
            throw plat::Exception("Erreur d'allocation de mémoire pour le block buffer");
        }
        rowLength_ = static_cast<std::size_t>(static_cast<double>(width_) * bytesPerPixel_);
        chainLimit_ = 128;

        WriteBytes(Signature.data(), Signature.size());

        SetChunkType("IHDR");
        uint8_t header[13];
        PutBigEndian(header, width_);
        PutBigEndian(header + 4, static_cast<uint32_t>(height_));
        header[8] = 8;
        header[9] = alpha_ ? 6 : 2;
        header[10] = header[11] = header[12] = 0;
        WriteChunk(header, sizeof header);

        const std::pair<const char*, const std::string*> texts[] = {
            {"Title", &title},         {"Author", &author},     {"Description", &description},
            {"Copyright", &copyright}, {"Software", &software}, {"Disclaimer", &disclaimer},
            {"Warning", &warning},     {"Source", &source},     {"Comment", &comment}};
        for (const auto& [keyword, value] : texts)
            if (!value->empty())
                WriteTextChunk(keyword, *value);

        SetChunkType("IDAT");
        StartCompression();
        const uint32_t zlibHeader = 0x78u << 8 | static_cast<uint32_t>(level_) << 6;
        out_[0] = 0x78;
        out_[1] = static_cast<uint8_t>((zlibHeader | (31 - zlibHeader % 31) % 31) & 0xFF);
        outFill_ = 2;
        bitBuffer_ = 0;
        bitCount_ = 0;

        if (progress_) {
            progress_->Start();
            progress_->SetPos(0);
            shownPercent_ = 0;
        }

        bool ended = false;
        while (!ended) {
            PollCancel();
            literals_->ResetFrequencies();
            distances_->ResetFrequencies();
            ended = CompressBlock();
            literals_->BuildCodes(15);
            distances_->BuildCodes(15);
            WriteBlockHeader(ended);
            WriteBlockData();
            EmitFullChunks();
        }

        if (progress_)
            progress_->SetPos(100);
        FlushBits();
        EmitFullChunks();
        if (outFill_ + 4 >= ChunkSize) {
            WriteChunk(out_.data(), outFill_);
            outFill_ = 0;
        }
        PutBigEndian(out_.data() + outFill_, adler_);
        outFill_ += 4;
        WriteChunk(out_.data(), outFill_);
        outFill_ = 0;

        SetChunkType("IEND");
        WriteChunk(nullptr, 0);
        file->Commit();
    } catch (const plat::FileException& failure) {
        file->Discard();
        file_ = nullptr;
        throw plat::Exception(LogText(failure.what()));
    } catch (...) {
        file->Discard();
        file_ = nullptr;
        throw;
    }
    file_ = nullptr;
    return true;
}

void PngEncoder::FillLookahead(std::size_t count)
{
    if (streamEnded_)
        return;
    const std::size_t end = std::min(streamLength_, fed_ + count);
    adler_ = Adler32(adler_, pixels_.data() + fed_, end - fed_);
    fed_ = end;
    if (fed_ < streamLength_)
        return;
    streamEnded_ = true;
    // The hash of the last two positions reads past the stream what the 512-entry lookahead
    // ring would hold there: the end marker (low byte 0xFF), then the byte one ring length
    // before, or 0 where the ring was never filled.
    uint8_t* stream = pixels_.data();
    stream[streamLength_] = 0xFF;
    for (std::size_t at = streamLength_ + 1; at <= streamLength_ + 2; ++at)
        stream[at] = at >= LookaheadSize ? stream[at - LookaheadSize] : 0;
}

void PngEncoder::SetChunkType(const char* type)
{
    chunkType_ = TypeCode(type);
}

void PngEncoder::WriteBytes(const void* bytes, std::size_t count)
{
    file_->Write(bytes, count);
}

void PngEncoder::WriteTextChunk(const char* keyword, const std::string& value)
{
    const std::size_t keywordLength = std::strlen(keyword);
    if (keywordLength > 79)
        throw plat::Exception("tEXt Keyword Too Long");
    if (keywordLength + 1 + value.size() > static_cast<std::size_t>(ChunkSize))
        throw plat::Exception("tEXt Value Too Long");
    SetChunkType("tEXt");
    std::vector<uint8_t> data(keywordLength + 1 + value.size(), 0);
    std::memcpy(data.data(), keyword, keywordLength);
    std::memcpy(data.data() + keywordLength + 1, value.data(), value.size());
    WriteChunk(data.data(), data.size());
}

void PngEncoder::WriteChunk(const uint8_t* data, std::size_t size)
{
    uint8_t head[8];
    PutBigEndian(head, static_cast<uint32_t>(size));
    PutBigEndian(head + 4, chunkType_);
    uint32_t crc = UpdateCrc(0xFFFFFFFFu, head + 4, 4);
    crc = UpdateCrc(crc, data, size) ^ 0xFFFFFFFFu;
    uint8_t tail[4];
    PutBigEndian(tail, crc);
    WriteBytes(head, sizeof head);
    if (size > 0)
        WriteBytes(data, size);
    WriteBytes(tail, sizeof tail);
}

// Closes the last byte: its unused high bits stay 0.
void PngEncoder::FlushBits()
{
    while (bitCount_ > 0) {
        out_[outFill_++] = static_cast<uint8_t>(bitBuffer_);
        bitBuffer_ >>= 8;
        bitCount_ = bitCount_ > 8 ? bitCount_ - 8 : 0;
    }
    bitBuffer_ = 0;
}

// Every IDAT chunk but the last holds exactly 8192 bytes: a chunk goes out once a byte
// follows it.
void PngEncoder::EmitFullChunks()
{
    std::size_t written = 0;
    while (outFill_ - written > static_cast<std::size_t>(ChunkSize)) {
        WriteChunk(out_.data() + written, ChunkSize);
        written += ChunkSize;
    }
    if (written > 0) {
        std::memmove(out_.data(), out_.data() + written, outFill_ - written);
        outFill_ -= written;
    }
}

void PngEncoder::ReportProgress()
{
    // The share of rows fed to the coder so far, which runs one lookahead ahead of it.
    const std::size_t streamRow = rowLength_ + 1;
    const std::size_t fed = std::min(position_ + LookaheadSize, streamLength_ - 1);
    const auto percent = static_cast<int32_t>(static_cast<int64_t>(fed / streamRow) * 100 / height_);
    if (percent != shownPercent_) {
        shownPercent_ = percent;
        progress_->SetPos(percent);
    }
}

void PngEncoder::PollCancel()
{
    if (!progress_)
        return;
    ReportProgress();
    if (progress_->CheckCancelButton())
        throw plat::Exception("Exportation PNG annulé par l'usager");
}
