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

    // False, with nothing written and an existing file unchanged, when the file cannot be
    // created. The file replaces the target only once it is complete.
    bool WriteFile(const std::filesystem::path& path);

private:
    static constexpr int ChunkSize = 8192;
    static constexpr int WindowSize = 32768;
    static constexpr int LookaheadSize = 512;
    static constexpr int BlockCapacity = 16384;
    static constexpr uint16_t EndMarker = 0xFFFF;

    void WriteChunk();
    void WriteBits(uint32_t value, int count);
    void FillLookahead(int count);
    void WriteBytes(const void* bytes, std::size_t count);
    void WriteTextChunk(const char* keyword, const std::string& value);
    void SetChunkType(const char* type);
    void PutChunkByte(uint8_t value);
    void PollCancel();

    // The deflate coder.
    void StartCompression();
    bool CompressBlock();
    void FindLongestMatch(int& length, int& distance);
    void WriteBlockHeader(bool final);
    void WriteBlockData();
    enum class CodeLengthAction { Count, Write };
    void EncodeCodeLengths(CodeLengthAction action, const uint8_t* lengths, int count);
    void EmitCodeLengthSymbol(CodeLengthAction action, int symbol, int extraBits, int extraValue);
    int Hash() const;
    void InsertNode(int position, int hash);
    void ClearChains();

    std::vector<uint8_t> pixels_;
    double bytesPerPixel_ = 0.0;
    int32_t bitsPerPixel_ = 0;
    uint32_t width_ = 0;
    int32_t height_ = 0;
    int alpha_ = 0;

    std::vector<uint8_t> chunk_;
    int fill_ = 0;
    int bitPosition_ = 0;
    uint32_t chunkType_ = 0;
    uint32_t adler_ = 1;
    int level_ = 2;

    std::vector<uint8_t> row_;
    std::size_t rowLength_ = 0;
    int64_t currentRow_ = -1;
    std::size_t rowPosition_ = 0;
    bool endOfData_ = false;

    std::vector<uint8_t> window_;
    int windowPosition_ = 0;
    std::vector<uint16_t> lookahead_;
    int lookaheadPosition_ = 0;
    // Chains of window positions by hash, most recent first; -1 ends a chain.
    std::vector<int32_t> heads_, next_, previous_, nodeHash_;
    std::vector<uint16_t> block_;
    int blockCount_ = 0;
    int chainLimit_ = 128;
    std::unique_ptr<PngHuffmanEncoder> literals_, distances_, codeLengths_;

    plat::File* file_ = nullptr;
    std::unique_ptr<Progress> progress_;
};
