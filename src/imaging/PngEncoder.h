#pragma once
// Writes one 24-bit picture, optionally with an 8-bit alpha plane, as a PNG file with text
// chunks. The image data is compressed by our own deflate coder (greedy matching, dynamic
// Huffman blocks), so the bytes written depend on nothing outside the program.
//
// One object writes one file: fill the texts, SetImage, AddAlpha when there is an alpha
// plane, WriteFile once. Failures other than a file that cannot be created are thrown as
// plat::Exception carrying the message to log.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace plat {
class File;
}
class PngHuffmanEncoder;

class PngEncoder {
public:
    // What the write reports its progress to and asks whether to stop.
    class Progress {
    public:
        virtual ~Progress() = default;
        // Called once, before the first block, with the position at 0 of 0..100.
        virtual void Start() {}
        virtual void SetPos(int32_t position) = 0;
        // True when the user asked to stop since the last call.
        virtual bool CheckCancelButton() = 0;
    };

    PngEncoder();
    ~PngEncoder();
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;

    // Each non-empty text becomes a tEXt chunk, in this order, its bytes written as held.
    std::string title, author, description, copyright, software, disclaimer, warning, source, comment;

    // `pixels` holds `height` rows of `width` red, green, blue triples, top row first.
    void SetImage(const uint8_t* pixels, uint32_t width, int32_t height, int32_t bitsPerPixel);
    // Adds one alpha byte per pixel; silently nothing unless the plane fits the image.
    void AddAlpha(const uint8_t* alpha, uint32_t width, int32_t height, int32_t bitsPerPixel);
    // The encoder owns it and ends it when destroyed.
    void SetProgress(std::unique_ptr<Progress> progress);

    // What makes the progress of the program's PNG exports. The window side registers its
    // dialog as the program's library loads; null (the start, and code without windows) makes
    // none, and the write shows nothing.
    // Registering gives back the maker it replaces.
    using ProgressMaker = std::unique_ptr<Progress> (*)();
    static ProgressMaker SetProgressMaker(ProgressMaker maker);
    // A progress from the registered maker; null when none is registered.
    static std::unique_ptr<Progress> MakeProgress();

    // False, with nothing written and an existing file unchanged, when the file cannot be
    // created. The file replaces the target only once it is complete.
    bool WriteFile(const std::filesystem::path& path);

private:
    static constexpr int ChunkSize = 8192;
    static constexpr int WindowSize = 32768;
    static constexpr int LookaheadSize = 512;
    static constexpr int BlockCapacity = 16384;
    // Bytes kept after the stream so that the hash of its last positions and the match
    // comparisons, eight bytes at a time, stay inside the buffer.
    static constexpr std::size_t StreamPadding = 16;
    // Cancel is polled, and the progress moved, this often within a block.
    static constexpr int PollInterval = 4096;

    void WriteChunk(const uint8_t* data, std::size_t size);
    void WriteBits(uint32_t value, int count)
    {
        bitBuffer_ |= static_cast<uint64_t>(value) << bitCount_;
        bitCount_ += count;
        if (bitCount_ >= 32) {
            const uint32_t word = static_cast<uint32_t>(bitBuffer_);
            uint8_t* at = out_.data() + outFill_;
            at[0] = static_cast<uint8_t>(word);
            at[1] = static_cast<uint8_t>(word >> 8);
            at[2] = static_cast<uint8_t>(word >> 16);
            at[3] = static_cast<uint8_t>(word >> 24);
            outFill_ += 4;
            bitBuffer_ >>= 32;
            bitCount_ -= 32;
        }
    }
    void FlushBits();
    void EmitFullChunks();
    void WriteBytes(const void* bytes, std::size_t count);
    void WriteTextChunk(const char* keyword, const std::string& value);
    void SetChunkType(const char* type);
    void PollCancel();
    void ReportProgress();

    // The row feed: hands the coder the next `count` bytes of the uncompressed stream (every
    // row behind its filter byte 0, as SetImage and AddAlpha lay them) and adds them to the
    // Adler-32; after the last row comes the end marker, and further calls give nothing.
    void FillLookahead(std::size_t count);

    // The deflate coder.
    void StartCompression();
    bool CompressBlock();
    // `runPeriod` is, when known, a period with which the stream repeats over the whole match
    // (every byte equal to the one that many before it), else 0.
    void FindLongestMatch(std::size_t position, int& length, int& distance, int& runPeriod) const;
    // Enters the positions [from, to) of the stream into the chains, one after the other.
    void InsertPositions(std::size_t from, std::size_t to);
    // The same for the positions of a match, with `runPeriod` as FindLongestMatch gives it:
    // where the stream repeats with a short period, the chain steps repeat with it too.
    void InsertMatchPositions(std::size_t from, std::size_t to, int runPeriod);
    void WriteBlockHeader(bool final);
    void WriteBlockData();
    enum class CodeLengthAction { Count, Write };
    void EncodeCodeLengths(CodeLengthAction action, const uint8_t* lengths, int count);
    void EmitCodeLengthSymbol(CodeLengthAction action, int symbol, int extraBits, int extraValue);

    // Gives new bytes no value: the pixel buffers are written in full as soon as they are made.
    template <class T> struct UnsetAllocator : std::allocator<T> {
        UnsetAllocator() = default;
        template <class U> UnsetAllocator(const UnsetAllocator<U>&) noexcept {}
        template <class U> struct rebind {
            using other = UnsetAllocator<U>;
        };
        template <class U> void construct(U* at) noexcept { ::new (static_cast<void*>(at)) U; }
    };
    using PixelBuffer = std::vector<uint8_t, UnsetAllocator<uint8_t>>;

    // The uncompressed stream: every row behind its filter byte 0, then the padding.
    PixelBuffer pixels_;
    std::size_t streamLength_ = 0;
    double bytesPerPixel_ = 0.0;
    int32_t bitsPerPixel_ = 0;
    uint32_t width_ = 0;
    int32_t height_ = 0;
    int alpha_ = 0;

    // The zlib stream not yet written out as IDAT chunks.
    std::vector<uint8_t> out_;
    std::size_t outFill_ = 0;
    uint64_t bitBuffer_ = 0;
    int bitCount_ = 0;
    uint32_t chunkType_ = 0;
    uint32_t adler_ = 1;
    std::size_t fed_ = 0;
    bool streamEnded_ = false;
    int level_ = 2;

    std::size_t rowLength_ = 0;
    std::size_t position_ = 0;
    std::size_t blockStart_ = 0;
    int32_t shownPercent_ = -1;
    // Chains by hash, most recent first: heads_ holds per hash the newest position of the
    // block (counted from its start; far below 0 for none), previous_ per window slot how far back the
    // next older position of the same chain lies (0 for none).
    std::vector<int32_t> heads_;
    std::vector<uint16_t> previous_;
    std::vector<uint16_t> block_;
    int blockCount_ = 0;
    int chainLimit_ = 128;
    std::unique_ptr<PngHuffmanEncoder> literals_, distances_, codeLengths_;
    // The codes of the current block, taken from the encoders once built.
    uint16_t literalCodes_[286] = {}, distanceCodes_[30] = {};
    uint8_t literalLengths_[286] = {}, distanceLengths_[30] = {};

    plat::File* file_ = nullptr;
    std::unique_ptr<Progress> progress_;
};
