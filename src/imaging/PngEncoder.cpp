#include "imaging/PngEncoder.h"

#include "imaging/PngHuffmanEncoder.h"
#include "platform/Errors.h"
#include "platform/archive/AtomicFile.h"

#include <array>
#include <cstring>
#include <new>
#include <unistd.h>

namespace {

constexpr std::array<uint8_t, 8> Signature = {137, 80, 78, 71, 13, 10, 26, 10};

const std::array<uint32_t, 256>& CrcTable()
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> entries{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    return table;
}

uint32_t UpdateCrc(uint32_t crc, const uint8_t* bytes, std::size_t count)
{
    const auto& table = CrcTable();
    for (std::size_t i = 0; i < count; ++i)
        crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return crc;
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

PngEncoder::PngEncoder() : chunk_(ChunkSize, 0), window_(WindowSize, 0), lookahead_(LookaheadSize, 0) {}

PngEncoder::~PngEncoder() = default;

void PngEncoder::SetImage(const uint8_t* pixels, uint32_t width, int32_t height, int32_t bitsPerPixel)
{
    if (bitsPerPixel != 24)
        throw plat::Exception("Image 24 bits couleur seulement pour le PNG");
    // A picture without pixels would give a file that no reader accepts.
    if (!pixels || width == 0 || height <= 0)
        throw plat::Exception("Image vide. Aucun PNG de créer");
    const std::size_t size = static_cast<std::size_t>(width) * 3 * static_cast<std::size_t>(height);
    try {
        pixels_.assign(pixels, pixels + size);
    } catch (const std::bad_alloc&) {
        throw plat::Exception("Mémoire insuffisante pour emmagasiner l'image");
    }
    width_ = width;
    height_ = height;
    bitsPerPixel_ = 24;
    bytesPerPixel_ = 3.0;
    alpha_ = 0;
}

void PngEncoder::AddAlpha(const uint8_t* alpha, uint32_t width, int32_t height, int32_t bitsPerPixel)
{
    if (pixels_.empty() || !alpha || width != width_ || height != height_ || bitsPerPixel != 8)
        return;
    const std::size_t pixelBytes = static_cast<std::size_t>(bytesPerPixel_);
    const std::size_t pixelCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<uint8_t> merged;
    try {
        merged.resize(pixelCount * (pixelBytes + 1));
    } catch (const std::bad_alloc&) {
        throw plat::Exception("Erreur de memoire pour buffer temporaire lors affectation alpha");
    }
    uint8_t* out = merged.data();
    const uint8_t* in = pixels_.data();
    for (std::size_t i = 0; i < pixelCount; ++i) {
        std::memcpy(out, in, pixelBytes);
        out[pixelBytes] = alpha[i];
        out += pixelBytes + 1;
        in += pixelBytes;
    }
    pixels_.swap(merged);
    bytesPerPixel_ += 1.0;
    alpha_ = 1;
}

void PngEncoder::SetProgress(std::unique_ptr<Progress> progress)
{
    progress_ = std::move(progress);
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
            heads_.assign(WindowSize, -1);
            next_.assign(WindowSize, -1);
            previous_.assign(WindowSize, -1);
            nodeHash_.assign(WindowSize, -1);
            block_.assign(BlockCapacity, 0);
        } catch (const std::bad_alloc&) {
            throw plat::Exception("Erreur d'allocation de mémoire pour le block buffer");
        }
        rowLength_ = static_cast<std::size_t>(static_cast<double>(width_) * bytesPerPixel_);
        row_.assign(rowLength_, 0);
        chainLimit_ = 128;

        WriteBytes(Signature.data(), Signature.size());

        SetChunkType("IHDR");
        uint8_t header[13];
        PutBigEndian(header, width_);
        PutBigEndian(header + 4, static_cast<uint32_t>(height_));
        header[8] = 8;
        header[9] = alpha_ ? 6 : 2;
        header[10] = header[11] = header[12] = 0;
        for (uint8_t byte : header)
            PutChunkByte(byte);
        WriteChunk();

        const std::pair<const char*, const std::string*> texts[] = {
            {"Title", &title},         {"Author", &author},     {"Description", &description},
            {"Copyright", &copyright}, {"Software", &software}, {"Disclaimer", &disclaimer},
            {"Warning", &warning},     {"Source", &source},     {"Comment", &comment}};
        for (const auto& [keyword, value] : texts)
            if (!value->empty())
                WriteTextChunk(keyword, *value);

        adler_ = 1;
        SetChunkType("IDAT");
        StartCompression();
        const uint32_t zlibHeader = 0x78u << 8 | static_cast<uint32_t>(level_) << 6;
        PutChunkByte(0x78);
        PutChunkByte(static_cast<uint8_t>((zlibHeader | (31 - zlibHeader % 31) % 31) & 0xFF));

        if (progress_)
            progress_->Start();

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
        }

        if (progress_)
            progress_->SetPos(100);
        if (bitPosition_ > 0) {
            ++fill_;
            bitPosition_ = 0;
        }
        if (fill_ + 4 >= ChunkSize)
            WriteChunk();
        PutBigEndian(chunk_.data() + fill_, adler_);
        fill_ += 4;
        WriteChunk();

        SetChunkType("IEND");
        WriteChunk();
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

void PngEncoder::SetChunkType(const char* type)
{
    chunkType_ = TypeCode(type);
}

void PngEncoder::PutChunkByte(uint8_t value)
{
    chunk_[fill_++] = value;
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
    std::memcpy(chunk_.data(), keyword, keywordLength);
    chunk_[keywordLength] = 0;
    std::memcpy(chunk_.data() + keywordLength + 1, value.data(), value.size());
    fill_ = static_cast<int>(keywordLength + 1 + value.size());
    WriteChunk();
}

void PngEncoder::WriteChunk()
{
    uint8_t head[8];
    PutBigEndian(head, static_cast<uint32_t>(fill_));
    PutBigEndian(head + 4, chunkType_);
    uint32_t crc = UpdateCrc(0xFFFFFFFFu, head + 4, 4);
    crc = UpdateCrc(crc, chunk_.data(), static_cast<std::size_t>(fill_)) ^ 0xFFFFFFFFu;
    uint8_t tail[4];
    PutBigEndian(tail, crc);
    WriteBytes(head, sizeof head);
    if (fill_ > 0)
        WriteBytes(chunk_.data(), static_cast<std::size_t>(fill_));
    WriteBytes(tail, sizeof tail);
    std::memset(chunk_.data(), 0, static_cast<std::size_t>(ChunkSize));
    fill_ = 0;
    bitPosition_ = 0;
}

void PngEncoder::WriteBits(uint32_t value, int count)
{
    while (count > 0) {
        if (bitPosition_ == 8) {
            ++fill_;
            bitPosition_ = 0;
            if (fill_ == ChunkSize)
                WriteChunk();
        }
        const int take = count < 8 - bitPosition_ ? count : 8 - bitPosition_;
        chunk_[fill_] |= static_cast<uint8_t>((value & ((1u << take) - 1)) << bitPosition_);
        bitPosition_ += take;
        value >>= take;
        count -= take;
    }
}

void PngEncoder::FillLookahead(int count)
{
    uint32_t sum1 = adler_ & 0xFFFF, sum2 = adler_ >> 16;
    for (int i = 0; i < count && !endOfData_; ++i) {
        const int slot = (lookaheadPosition_ - count + i + LookaheadSize) % LookaheadSize;
        uint16_t entry;
        if (rowPosition_ < rowLength_) {
            entry = row_[rowPosition_++];
        } else if (currentRow_ + 1 < height_) {
            // Each row goes out behind its filter byte 0: the rows are stored as they are.
            ++currentRow_;
            if (progress_)
                progress_->SetPos(static_cast<int32_t>(currentRow_ * 100 / height_));
            std::memcpy(row_.data(), pixels_.data() + static_cast<std::size_t>(currentRow_) * rowLength_,
                        rowLength_);
            rowPosition_ = 0;
            entry = 0;
        } else {
            lookahead_[slot] = EndMarker;
            endOfData_ = true;
            break;
        }
        lookahead_[slot] = entry;
        sum1 += entry;
        if (sum1 >= 65521)
            sum1 -= 65521;
        sum2 += sum1;
        if (sum2 >= 65521)
            sum2 -= 65521;
    }
    adler_ = sum2 << 16 | sum1;
}

void PngEncoder::PollCancel()
{
    if (progress_ && progress_->CheckCancelButton())
        throw plat::Exception("Exportation PNG annulé par l'usager");
}
