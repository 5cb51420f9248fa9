// The deflate coder of the PNG writer: greedy matches over a 32 KB window found through
// hash chains, coded in dynamic Huffman blocks only.

#include "imaging/PngEncoder.h"

#include "imaging/PngHuffmanEncoder.h"

#include <algorithm>
#include <array>

namespace {

constexpr int WindowMask = 32767;
constexpr int LookaheadMask = 511;
constexpr int MaxMatch = 258;
constexpr int MinMatch = 3;

constexpr std::array<uint16_t, 29> LengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                 15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> LengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint16_t, 30> DistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> DistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                   6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which the block header sends the code-length code's own lengths.
constexpr std::array<uint8_t, 19> CodeLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                     11, 4,  12, 3, 13, 2, 14, 1, 15};

// Index into the length tables: 0..28 for the symbols 257..285.
int LengthIndex(int length)
{
    return static_cast<int>(std::upper_bound(LengthBase.begin(), LengthBase.end(), length) -
                            LengthBase.begin()) -
           1;
}

int DistanceIndex(int distance)
{
    return static_cast<int>(std::upper_bound(DistanceBase.begin(), DistanceBase.end(), distance) -
                            DistanceBase.begin()) -
           1;
}

} // namespace

void PngEncoder::StartCompression()
{
    std::fill(window_.begin(), window_.end(), 0);
    windowPosition_ = 0;
    lookaheadPosition_ = 0;
    currentRow_ = -1;
    rowPosition_ = rowLength_;
    endOfData_ = false;
    FillLookahead(LookaheadSize);
}

int PngEncoder::Hash() const
{
    const int b0 = lookahead_[lookaheadPosition_] & 31;
    const int b1 = lookahead_[(lookaheadPosition_ + 1) & LookaheadMask] & 31;
    const int b2 = lookahead_[(lookaheadPosition_ + 2) & LookaheadMask] & 31;
    return b0 | b1 << 5 | b2 << 10;
}

void PngEncoder::ClearChains()
{
    std::fill(heads_.begin(), heads_.end(), -1);
    std::fill(nodeHash_.begin(), nodeHash_.end(), -1);
}

void PngEncoder::InsertNode(int position, int hash)
{
    const int oldHash = nodeHash_[position];
    if (oldHash >= 0) {
        const int before = previous_[position], after = next_[position];
        if (before >= 0)
            next_[before] = after;
        else
            heads_[oldHash] = after;
        if (after >= 0)
            previous_[after] = before;
    }
    const int first = heads_[hash];
    next_[position] = first;
    previous_[position] = -1;
    if (first >= 0)
        previous_[first] = position;
    heads_[hash] = position;
    nodeHash_[position] = hash;
}

void PngEncoder::FindLongestMatch(int& length, int& distance)
{
    length = 0;
    distance = 0;
    int node = heads_[Hash()];
    for (int examined = 0; node >= 0 && examined < chainLimit_; ++examined, node = next_[node]) {
        int count = 0;
        // A match stops where the window reaches the current position: it never reads
        // bytes that are not in the window yet.
        while (count < MaxMatch) {
            const int at = (node + count) & WindowMask;
            if (at == windowPosition_)
                break;
            const uint16_t entry = lookahead_[(lookaheadPosition_ + count) & LookaheadMask];
            if (entry == EndMarker || window_[at] != entry)
                break;
            ++count;
        }
        if (count >= MinMatch && count > length) {
            length = count;
            distance = WindowSize - ((node - windowPosition_) & WindowMask);
            if (length == MaxMatch)
                break;
        }
    }
}

bool PngEncoder::CompressBlock()
{
    // Matches stay within the block: its chains start empty.
    ClearChains();
    blockCount_ = 0;
    while (blockCount_ < BlockCapacity - 1 && lookahead_[lookaheadPosition_] != EndMarker) {
        int length, distance;
        FindLongestMatch(length, distance);
        PollCancel();
        if (length > 0) {
            for (int k = 0; k < length; ++k) {
                InsertNode(windowPosition_, Hash());
                window_[windowPosition_] = window_[(windowPosition_ - distance) & WindowMask];
                windowPosition_ = (windowPosition_ + 1) & WindowMask;
                lookaheadPosition_ = (lookaheadPosition_ + 1) & LookaheadMask;
            }
            block_[blockCount_++] = static_cast<uint16_t>(length + 256);
            block_[blockCount_] = static_cast<uint16_t>(distance);
            literals_->IncrementFrequency(257 + LengthIndex(length));
            distances_->IncrementFrequency(DistanceIndex(distance));
            FillLookahead(length);
        } else {
            const uint16_t byte = lookahead_[lookaheadPosition_];
            InsertNode(windowPosition_, Hash());
            window_[windowPosition_] = static_cast<uint8_t>(byte);
            block_[blockCount_] = byte;
            literals_->IncrementFrequency(byte);
            windowPosition_ = (windowPosition_ + 1) & WindowMask;
            lookaheadPosition_ = (lookaheadPosition_ + 1) & LookaheadMask;
            FillLookahead(1);
        }
        ++blockCount_;
    }
    literals_->IncrementFrequency(256);
    return lookahead_[lookaheadPosition_] == EndMarker;
}

void PngEncoder::EmitCodeLengthSymbol(CodeLengthAction action, int symbol, int extraBits, int extraValue)
{
    if (action == CodeLengthAction::Count) {
        codeLengths_->IncrementFrequency(symbol);
        return;
    }
    uint16_t code;
    uint8_t codeLength;
    codeLengths_->GetCode(symbol, code, codeLength);
    WriteBits(code, codeLength);
    if (extraBits > 0)
        WriteBits(static_cast<uint32_t>(extraValue), extraBits);
}

void PngEncoder::EncodeCodeLengths(CodeLengthAction action, const uint8_t* lengths, int count)
{
    int i = 0;
    while (i < count) {
        if (lengths[i] != 0) {
            EmitCodeLengthSymbol(action, lengths[i], 0, 0);
            ++i;
            continue;
        }
        int run = 0;
        while (i < count && lengths[i] == 0) {
            ++run;
            ++i;
        }
        while (run > 0) {
            if (run < 3) {
                for (; run > 0; --run)
                    EmitCodeLengthSymbol(action, 0, 0, 0);
            } else if (run <= 10) {
                EmitCodeLengthSymbol(action, 17, 3, run - 3);
                run = 0;
            } else if (run <= 138) {
                EmitCodeLengthSymbol(action, 18, 7, run - 11);
                run = 0;
            } else {
                EmitCodeLengthSymbol(action, 18, 7, 138 - 11);
                run -= 138;
            }
        }
    }
}

void PngEncoder::WriteBlockHeader(bool final)
{
    std::array<uint8_t, 286> literalLengths{};
    std::array<uint8_t, 30> distanceLengths{};
    int literalCount = 257, distanceCount = 1;
    for (int s = 0; s < 286; ++s) {
        literalLengths[s] = literals_->CodeLength(s);
        if (literalLengths[s] != 0 && s + 1 > literalCount)
            literalCount = s + 1;
    }
    for (int s = 0; s < 30; ++s) {
        distanceLengths[s] = distances_->CodeLength(s);
        if (distanceLengths[s] != 0 && s + 1 > distanceCount)
            distanceCount = s + 1;
    }

    codeLengths_->ResetFrequencies();
    EncodeCodeLengths(CodeLengthAction::Count, literalLengths.data(), literalCount);
    EncodeCodeLengths(CodeLengthAction::Count, distanceLengths.data(), distanceCount);
    codeLengths_->BuildCodes(7);
    int orderCount = 4;
    for (int i = 0; i < 19; ++i)
        if (codeLengths_->CodeLength(CodeLengthOrder[i]) != 0)
            orderCount = std::max(orderCount, i + 1);

    WriteBits(final ? 1 : 0, 1);
    WriteBits(2, 2);
    WriteBits(static_cast<uint32_t>(literalCount - 257), 5);
    WriteBits(static_cast<uint32_t>(distanceCount - 1), 5);
    WriteBits(static_cast<uint32_t>(orderCount - 4), 4);
    for (int i = 0; i < orderCount; ++i)
        WriteBits(codeLengths_->CodeLength(CodeLengthOrder[i]), 3);
    EncodeCodeLengths(CodeLengthAction::Write, literalLengths.data(), literalCount);
    EncodeCodeLengths(CodeLengthAction::Write, distanceLengths.data(), distanceCount);
}

void PngEncoder::WriteBlockData()
{
    uint16_t code;
    uint8_t codeLength;
    for (int i = 0; i < blockCount_; ++i) {
        const int entry = block_[i];
        if (entry < 256) {
            literals_->GetCode(entry, code, codeLength);
            WriteBits(code, codeLength);
            continue;
        }
        const int length = entry - 256;
        const int lengthIndex = LengthIndex(length);
        literals_->GetCode(257 + lengthIndex, code, codeLength);
        WriteBits(code, codeLength);
        if (LengthExtra[lengthIndex] > 0)
            WriteBits(static_cast<uint32_t>(length - LengthBase[lengthIndex]), LengthExtra[lengthIndex]);
        const int distance = block_[++i];
        const int distanceIndex = DistanceIndex(distance);
        distances_->GetCode(distanceIndex, code, codeLength);
        WriteBits(code, codeLength);
        if (DistanceExtra[distanceIndex] > 0)
            WriteBits(static_cast<uint32_t>(distance - DistanceBase[distanceIndex]),
                      DistanceExtra[distanceIndex]);
    }
    literals_->GetCode(256, code, codeLength);
    WriteBits(code, codeLength);
}
