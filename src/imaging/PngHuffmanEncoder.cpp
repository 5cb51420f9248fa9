#include "imaging/PngHuffmanEncoder.h"

#include "platform/Errors.h"

#include <algorithm>
#include <array>

PngHuffmanEncoder::PngHuffmanEncoder()
    : frequencies_(SymbolCount, 0), lengths_(SymbolCount, 0), codes_(SymbolCount, 0)
{
}

PngHuffmanEncoder::~PngHuffmanEncoder() = default;

void PngHuffmanEncoder::ResetFrequencies()
{
    std::fill(frequencies_.begin(), frequencies_.end(), 0);
}

void PngHuffmanEncoder::IncrementFrequency(int symbol)
{
    if (symbol < 0 || symbol >= SymbolCount)
        throw plat::Exception("HUFFMAN Index out of range");
    ++frequencies_[symbol];
}

void PngHuffmanEncoder::AddFrequency(int symbol, uint32_t count)
{
    if (symbol < 0 || symbol >= SymbolCount)
        throw plat::Exception("HUFFMAN Index out of range");
    frequencies_[symbol] += count;
}

void PngHuffmanEncoder::GetCode(int symbol, uint16_t& code, uint8_t& length) const
{
    if (symbol < 0 || symbol >= SymbolCount)
        throw plat::Exception("HUFFMAN Index Out of Range");
    if (lengths_[symbol] == 0)
        throw plat::Exception("INTERNAL ERROR - Missing Huffman Code");
    code = codes_[symbol];
    length = lengths_[symbol];
}

void PngHuffmanEncoder::BuildCodes(int limit)
{
    std::fill(lengths_.begin(), lengths_.end(), 0);
    std::fill(codes_.begin(), codes_.end(), 0);
    std::array<uint32_t, SymbolCount> used;
    std::copy(frequencies_.begin(), frequencies_.end(), used.begin());

    // Code sizes by merging the two least frequent groups, each group chained through
    // `others`; among equal frequencies the higher symbol is merged first, which fixes the
    // lengths exactly for a given table.
    std::array<int, SymbolCount> sizes{};
    std::array<int, SymbolCount> others;
    others.fill(-1);
    int usedCount = 0;
    for (int s = 0; s < SymbolCount; ++s)
        usedCount += frequencies_[s] != 0;
    if (usedCount == 0)
        return;
    // The two least frequent groups come off a heap ordered by frequency, then by falling
    // symbol number: the same pair the tie rule picks. A key holds both, the frequency above
    // the inverted symbol number.
    auto key = [this](int s) {
        return static_cast<uint64_t>(frequencies_[s]) << 9 | static_cast<uint64_t>(511 - s);
    };
    // A binary heap with the least key on top. The merged group takes the place of the
    // second one taken, which costs one sift down instead of a removal and an insertion.
    // Slots past the end hold the greatest key, so that the lesser child is chosen without a
    // branch.
    std::array<uint64_t, SymbolCount + 1> heap;
    heap.fill(~uint64_t(0));
    int heapSize = 0;
    for (int s = 0; s < SymbolCount; ++s)
        if (frequencies_[s] != 0)
            heap[heapSize++] = key(s);
    auto siftDown = [&heap, &heapSize](int at) {
        const uint64_t moved = heap[at];
        for (;;) {
            int child = 2 * at + 1;
            if (child >= heapSize)
                break;
            child += heap[child + 1] < heap[child];
            if (heap[child] >= moved)
                break;
            heap[at] = heap[child];
            at = child;
        }
        heap[at] = moved;
    };
    for (int at = heapSize / 2 - 1; at >= 0; --at)
        siftDown(at);
    while (heapSize >= 2) {
        int v1 = 511 - static_cast<int>(heap[0] & 511);
        heap[0] = heap[--heapSize];
        heap[heapSize] = ~uint64_t(0);
        siftDown(0);
        int v2 = 511 - static_cast<int>(heap[0] & 511);
        frequencies_[v1] += frequencies_[v2];
        frequencies_[v2] = 0;
        heap[0] = key(v1);
        siftDown(0);
        ++sizes[v1];
        while (others[v1] >= 0) {
            v1 = others[v1];
            ++sizes[v1];
        }
        others[v1] = v2;
        ++sizes[v2];
        while (others[v2] >= 0) {
            v2 = others[v2];
            ++sizes[v2];
        }
    }
    if (usedCount == 1) {
        for (int s = 0; s < SymbolCount; ++s)
            if (used[s] != 0)
                sizes[s] = 1;
    }

    // Sizes per length, then moved up to the limit two leaves at a time; the code stays
    // complete because the last step of the usual JPEG procedure (which drops one code) is
    // left out.
    int longest = 0;
    for (int s = 0; s < SymbolCount; ++s)
        longest = std::max(longest, sizes[s]);
    const int top = std::max(longest, 2 * limit);
    std::vector<int> bits(top + 2, 0);
    for (int s = 0; s < SymbolCount; ++s)
        if (sizes[s] > 0)
            ++bits[sizes[s]];
    for (int i = top; i > limit; --i) {
        while (bits[i] > 0) {
            int j = i - 2;
            while (j > 0 && bits[j] == 0)
                --j;
            bits[i] -= 2;
            bits[i - 1] += 1;
            bits[j + 1] += 2;
            bits[j] -= 1;
        }
    }

    // Symbols in order of their size before limiting, then of symbol number, take the new
    // lengths shortest first.
    std::vector<int> firstOfSize(longest + 2, 0);
    for (int s = 0; s < SymbolCount; ++s)
        if (sizes[s] > 0)
            ++firstOfSize[sizes[s] + 1];
    for (int size = 1; size <= longest; ++size)
        firstOfSize[size + 1] += firstOfSize[size];
    std::vector<int> order(static_cast<std::size_t>(firstOfSize[longest + 1]));
    for (int s = 0; s < SymbolCount; ++s)
        if (sizes[s] > 0)
            order[static_cast<std::size_t>(firstOfSize[sizes[s]]++)] = s;
    if (static_cast<int>(order.size()) != usedCount)
        throw plat::Exception("INTERNAL ERROR - Missing Huffman Value");
    std::size_t next = 0;
    for (int length = 1; length <= limit; ++length)
        for (int k = 0; k < bits[length]; ++k) {
            if (next >= order.size())
                throw plat::Exception("INTERNAL ERROR HUFFMAN - Too many codes defined");
            lengths_[order[next++]] = static_cast<uint8_t>(length);
        }
    for (int s = 0; s < SymbolCount; ++s) {
        if (used[s] != 0 && lengths_[s] == 0)
            throw plat::Exception("INTERNAL ERROR - Missing Huffman Code Size");
        if (lengths_[s] > limit)
            throw plat::Exception("INTERNAL ERROR - Invalid Huffman Range");
    }

    // Canonical codes: within a length, codes increase with the symbol number, so the
    // decoder rebuilds them from the lengths alone.
    std::array<int, 17> lengthCount{};
    for (int s = 0; s < SymbolCount; ++s)
        ++lengthCount[lengths_[s]];
    lengthCount[0] = 0;
    std::array<uint32_t, 17> nextCode{};
    uint32_t code = 0;
    for (int length = 1; length <= 16; ++length) {
        code = (code + lengthCount[length - 1]) << 1;
        nextCode[length] = code;
    }
    for (int s = 0; s < SymbolCount; ++s) {
        const int length = lengths_[s];
        if (length == 0)
            continue;
        uint32_t value = nextCode[length]++;
        if (value >= (1u << length))
            throw plat::Exception("INTERNAL ERROR - Duplicate Huffman Code");
        uint16_t reversed = 0;
        for (int b = 0; b < length; ++b) {
            reversed = static_cast<uint16_t>((reversed << 1) | (value & 1));
            value >>= 1;
        }
        codes_[s] = reversed;
    }
}
