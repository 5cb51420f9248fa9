// The deflate coder of the PNG writer: greedy matches over a 32 KB window found through
// hash chains, coded in dynamic Huffman blocks only.

#include "imaging/PngEncoder.h"

#include "imaging/PngHuffmanEncoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace {

constexpr int WindowMask = 32767;
constexpr int MaxMatch = 258;
constexpr int MinMatch = 3;
// The head of a chain without positions: so far back that it is outside every window, and
// four equal bytes, so that the heads are emptied by a byte fill.
constexpr uint8_t EmptyHeadByte = 0xC0;
constexpr int32_t EmptyHead = static_cast<int32_t>(0xC0C0C0C0u);
static_assert(EmptyHead < -(1 << 29));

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

// Index into the length tables (0..28 for the symbols 257..285) by match length.
const std::array<uint8_t, MaxMatch + 1>& LengthIndexTable()
{
    static const auto table = [] {
        std::array<uint8_t, MaxMatch + 1> entries{};
        for (int length = MinMatch; length <= MaxMatch; ++length)
            entries[length] = static_cast<uint8_t>(
                std::upper_bound(LengthBase.begin(), LengthBase.end(), length) - LengthBase.begin() - 1);
        return entries;
    }();
    return table;
}

// Index into the distance tables by distance - 1: directly below 256, by steps of 128 above.
const std::array<uint8_t, 512>& DistanceIndexTable()
{
    static const auto table = [] {
        std::array<uint8_t, 512> entries{};
        auto index = [](int distance) {
            return static_cast<uint8_t>(std::upper_bound(DistanceBase.begin(), DistanceBase.end(), distance) -
                                        DistanceBase.begin() - 1);
        };
        for (int d = 0; d < 256; ++d)
            entries[d] = index(d + 1);
        for (int d = 256; d < 512; ++d)
            entries[d] = index(((d - 256) << 7) + 1);
        return entries;
    }();
    return table;
}

int LengthIndex(int length)
{
    return LengthIndexTable()[length];
}

int DistanceIndex(int distance)
{
    const int d = distance - 1;
    return DistanceIndexTable()[d < 256 ? d : 256 + (d >> 7)];
}

// The number of equal bytes at a and b, at most `limit`; reads up to seven bytes beyond the
// limit, which the stream's padding holds.
inline int MatchLength(const uint8_t* a, const uint8_t* b, int limit)
{
    int count = 0;
    while (count < limit) {
        uint64_t x, y;
        std::memcpy(&x, a + count, 8);
        std::memcpy(&y, b + count, 8);
        const uint64_t difference = x ^ y;
        if (difference != 0) {
            count += __builtin_ctzll(difference) >> 3;
            return count < limit ? count : limit;
        }
        count += 8;
    }
    return limit;
}

// The 15-bit hash of the three bytes at `at`: their low five bits each.
inline int HashAt(const uint8_t* at)
{
    return (at[0] & 31) | (at[1] & 31) << 5 | (at[2] & 31) << 10;
}

// How many bytes before `here` (at most `limit`) repeat with the given period; `limit` keeps
// the comparison inside the stream.
inline int PeriodicBefore(const uint8_t* here, int period, int limit)
{
    int count = 0;
    // Eight bytes at a time, walking back: the highest differing byte ends the run.
    while (count + 8 <= limit) {
        uint64_t x, y;
        std::memcpy(&x, here - count - 8, 8);
        std::memcpy(&y, here - count - 8 - period, 8);
        const uint64_t difference = x ^ y;
        if (difference != 0)
            return count + (__builtin_clzll(difference) >> 3);
        count += 8;
    }
    while (count < limit && here[-1 - count] == here[-1 - count - period])
        ++count;
    return count;
}

// Sets `count` chain steps to `step`, four at a time.
inline void FillSteps(uint16_t* at, std::size_t count, uint16_t step)
{
    const uint64_t four = step * 0x0001000100010001ull;
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4)
        std::memcpy(at + i, &four, 8);
    for (; i < count; ++i)
        at[i] = step;
}

// Whether the `count` (1..8) bytes at a and b are equal; reads eight bytes at each.
inline bool SameBytes(const uint8_t* a, const uint8_t* b, int count)
{
    uint64_t x, y;
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    const uint64_t all = ~uint64_t(0);
    const uint64_t mask = count >= 8                                   ? all
                          : std::endian::native == std::endian::little ? all >> (64 - 8 * count)
                                                                       : all << (64 - 8 * count);
    return ((x ^ y) & mask) == 0;
}

// Whether none of the `period - 1` positions just before `here` has the hash of `here`.
inline bool NoCloserHash(const uint8_t* here, int period)
{
    const int hash = HashAt(here);
    for (int r = 1; r < period; ++r)
        if (HashAt(here - r) == hash)
            return false;
    return true;
}

// Enters the positions [from, to) of `stream` into the chains of the block that starts at
// `start`, one after the other. The head of a chain is kept in hand while the positions keep
// to it, as they do all along a run.
inline void EnterPositions(const uint8_t* stream, std::size_t start, int32_t* heads, uint16_t* previous,
                           std::size_t from, std::size_t to)
{
    int pendingHash = -1, pendingOffset = -1;
    for (std::size_t at = from; at < to; ++at) {
        const int hash = HashAt(stream + at);
        const int offset = static_cast<int>(at - start);
        const int newest = hash == pendingHash ? pendingOffset : heads[hash];
        previous[at & WindowMask] =
            offset - newest <= WindowMask ? static_cast<uint16_t>(offset - newest) : 0;
        if (hash != pendingHash) {
            if (pendingHash >= 0)
                heads[pendingHash] = pendingOffset;
            pendingHash = hash;
        }
        pendingOffset = offset;
    }
    if (pendingHash >= 0)
        heads[pendingHash] = pendingOffset;
}

} // namespace

void PngEncoder::StartCompression()
{
    position_ = 0;
    blockStart_ = 0;
    fed_ = 0;
    streamEnded_ = false;
    adler_ = 1;
    // The rows lie in the stream already, each behind its filter byte: the coder's lookahead
    // is the whole stream, fed at once.
    FillLookahead(streamLength_);
}

void PngEncoder::FindLongestMatch(std::size_t position, int& length, int& distance, int& runPeriod) const
{
    length = 0;
    distance = 0;
    runPeriod = 0;
    const uint8_t* here = pixels_.data() + position;
    const int left = static_cast<int>(std::min<std::size_t>(MaxMatch, streamLength_ - position));
    const int offset = static_cast<int>(position - blockStart_);
    // An empty head lies outside the window: the walk below ends at once.
    int node = heads_[HashAt(here)];
    // Runs and repeated pixels put a whole chain of full matches at multiples of one period:
    // once the stream is known to repeat with that period over [here - behind, here + ahead),
    // a candidate whose distance is a multiple of it agrees over the first `ahead` bytes
    // without comparing them.
    int period = 0, ahead = 0, behind = 0, nextMultiple = 0;
    // The same on the candidates' side: once a candidate c, `sourceBack` bytes back, is known
    // to agree over `sourceAgree` bytes (exactly that many when `sourceExact`), and the stream
    // repeats with `sourceStep` from c up to `sourceEnd` bytes past the current position, the
    // next candidate c - sourceStep agrees at least as far as c, up to that end; and when c's
    // first difference lies before the end, it is also the next candidate's, which then
    // cannot be longer. Each step back is checked on its own `sourceStep` bytes.
    int sourceBack = 0, sourceStep = 0, sourceAgree = 0, sourceEnd = 0;
    bool sourceExact = false;
    for (int examined = 0; examined < chainLimit_; ++examined) {
        // The chains hold the positions of this block only, and only those in the window.
        const int reachBack = offset - node;
        if (reachBack >= WindowSize)
            break;
        // A match never reaches the current position: it is at most as long as its distance.
        const int reach = reachBack < left ? reachBack : left;
        const uint8_t* there = here - reachBack;
        int known = 0;
        if (sourceStep > 0 && reachBack == sourceBack + sourceStep &&
            SameBytes(there, there + sourceStep, sourceStep)) {
            const int untilEnd = sourceEnd + sourceBack;
            sourceBack = reachBack;
            if (sourceExact && sourceAgree < untilEnd) {
                // Agrees over exactly sourceAgree bytes, which is no longer than the best.
                const int step = previous_[(node + blockStart_) & WindowMask];
                if (step == 0)
                    break;
                node -= step;
                continue;
            }
            known = std::min(std::min(sourceAgree, untilEnd), reach);
        } else {
            sourceStep = 0;
        }
        bool counted = false;
        int count = 0;
        if (reach > length && there[length] == here[length]) {
            counted = true;
            bool periodic = false;
            if (period > 0 && reachBack - period <= behind) {
                while (nextMultiple < reachBack)
                    nextMultiple += period;
                periodic = nextMultiple == reachBack;
            }
            if (periodic) {
                count =
                    ahead >= reach ? reach : ahead + MatchLength(there + ahead, here + ahead, reach - ahead);
            } else {
                count = known + MatchLength(there + known, here + known, reach - known);
                if (period == 0 && count == reachBack && reachBack < left) {
                    period = reachBack;
                    nextMultiple = period;
                    ahead = period + MatchLength(here + period, here, left - period);
                    const int before =
                        static_cast<int>(std::min<std::size_t>(position - period, MaxMatch + 1));
                    behind = PeriodicBefore(here, period, before);
                }
            }
            if (count >= MinMatch && count > length) {
                length = count;
                distance = reachBack;
            }
            // No match is longer than what is left of the lookahead.
            if (length == left)
                break;
            if (period > 0 && examined == 0 && ahead >= left && left >= MinMatch &&
                NoCloserHash(here, period)) {
                // A run of one repeated pattern (a byte, a pixel): the positions of the same
                // phase all have the hash of this one, the others another, so the chain holds
                // the multiples of the period one after the other, and each matches as far as
                // its distance reaches.
                const int multiples = std::min(std::min(behind + period, offset) / period, chainLimit_);
                if (multiples * period >= left) {
                    length = left;
                    distance = (left + period - 1) / period * period;
                    break;
                }
                if (multiples * period >= MinMatch) {
                    length = multiples * period;
                    distance = length;
                }
                if (multiples == chainLimit_)
                    break;
                node = offset - multiples * period;
                examined = multiples - 1;
                sourceStep = 0;
                counted = false;
            }
        }
        const int step = previous_[(node + blockStart_) & WindowMask];
        if (step == 0)
            break;
        if (!counted) {
            sourceStep = 0;
        } else if (sourceStep > 0) {
            sourceAgree = count;
            sourceExact = count < reach;
        } else if (step <= 8) {
            // How far the stream repeats with the step from this candidate on; no farther than
            // the end of what may match, nor than a match could use.
            const int limit = std::min(reachBack + left - step, MaxMatch);
            if (limit > 0) {
                sourceStep = step;
                sourceBack = reachBack;
                sourceEnd = step + MatchLength(there + step, there, limit) - reachBack;
                sourceAgree = count;
                sourceExact = count < reach;
            }
        }
        node -= step;
    }
    // The stream repeats with `period` over [here, here + ahead).
    if (period > 0 && ahead >= length)
        runPeriod = period;
}

void PngEncoder::InsertPositions(std::size_t from, std::size_t to)
{
    EnterPositions(pixels_.data(), blockStart_, heads_.data(), previous_.data(), from, to);
}

void PngEncoder::InsertMatchPositions(std::size_t from, std::size_t to, int runPeriod)
{
    // With every byte of [from, to) equal to the one `q` before it, the hash of each position
    // i in [from, to - 2) is that of i - q. From from + q - 1 on, the q - 1 positions before i
    // also hash as those q before them, so the nearest earlier position of i's hash is as far
    // back as that of i - q when that is nearer than q, else q back; and once i - q itself
    // lies in that stretch, the steps simply repeat with the period. Only the last q
    // positions of the stretch can be the newest of their hash, so only they move the heads.
    // The chains come out exactly as entering each position one after the other makes them.
    const int q = runPeriod;
    if (q <= 0 || static_cast<std::size_t>(q) + 2 >= to - from) {
        InsertPositions(from, to);
        return;
    }
    const std::size_t first = from + static_cast<std::size_t>(q) - 1, last = to - 2;
    InsertPositions(from, first);
    const int count = static_cast<int>(last - first);
    uint16_t steps[MaxMatch];
    uint16_t* previous = previous_.data();
    const int seeded = std::min(q, count);
    for (int k = 0; k < seeded; ++k) {
        const int step =
            previous[(first + static_cast<std::size_t>(k) - static_cast<std::size_t>(q)) & WindowMask];
        steps[k] = static_cast<uint16_t>(step != 0 && step < q ? step : q);
    }
    const std::size_t slot = first & WindowMask;
    const std::size_t straight = std::min<std::size_t>(static_cast<std::size_t>(count), WindowSize - slot);
    const std::size_t wrapped = static_cast<std::size_t>(count) - straight;
    if (std::all_of(steps, steps + seeded, [&steps](uint16_t step) { return step == steps[0]; })) {
        // One step all along (always so for a run of one byte).
        FillSteps(previous + slot, straight, steps[0]);
        FillSteps(previous, wrapped, steps[0]);
    } else {
        for (int filled = seeded; filled < count;) {
            const int copied = std::min(filled, count - filled);
            std::memcpy(steps + filled, steps, static_cast<std::size_t>(copied) * sizeof steps[0]);
            filled += copied;
        }
        std::memcpy(previous + slot, steps, straight * sizeof steps[0]);
        std::memcpy(previous, steps + straight, wrapped * sizeof steps[0]);
    }
    const uint8_t* stream = pixels_.data();
    for (std::size_t at = last - static_cast<std::size_t>(seeded); at < last; ++at)
        heads_[HashAt(stream + at)] = static_cast<int>(at - blockStart_);
    InsertPositions(last, to);
}

bool PngEncoder::CompressBlock()
{
    // Matches stay within the block: its chains start empty.
    blockStart_ = position_;
    std::memset(heads_.data(), EmptyHeadByte, heads_.size() * sizeof heads_[0]);
    blockCount_ = 0;
    uint32_t literalCounts[286] = {}, distanceCounts[30] = {};
    const uint8_t* stream = pixels_.data();
    std::size_t position = position_;
    const std::size_t end = streamLength_;
    uint16_t* block = block_.data();
    int32_t* heads = heads_.data();
    uint16_t* previous = previous_.data();
    int count = 0;
    int nextPoll = PollInterval;
    while (count < BlockCapacity - 1 && position < end) {
        if (count >= nextPoll) {
            position_ = position;
            PollCancel();
            nextPoll += PollInterval;
        }
        // Most positions of a picture without repeats have no candidate, or one whose first
        // byte differs and that ends its chain: no match, decided here without a branch on
        // each so that no guess goes wrong, and without the search.
        const int hash = HashAt(stream + position);
        const int offset = static_cast<int>(position - blockStart_);
        // The head a few positions on is fetched meanwhile (the padding holds the bytes read).
        __builtin_prefetch(heads + HashAt(stream + position + 8));
        const int node = heads[hash];
        const int reachBack = offset - node;
        const bool inWindow = reachBack < WindowSize;
        const int step = previous[(static_cast<std::size_t>(node) + blockStart_) & WindowMask];
        const bool sameFirst = stream[position - (inWindow ? reachBack : 0)] == stream[position];
        int length = 0, distance = 0, runPeriod = 0;
        if (inWindow & (sameFirst | (step != 0)))
            FindLongestMatch(position, length, distance, runPeriod);
        if (length > 0) {
            if (runPeriod > 0)
                InsertMatchPositions(position, position + length, runPeriod);
            else
                EnterPositions(stream, blockStart_, heads, previous, position, position + length);
            position += length;
            block[count++] = static_cast<uint16_t>(length + 256);
            block[count] = static_cast<uint16_t>(distance);
            ++literalCounts[257 + LengthIndex(length)];
            ++distanceCounts[DistanceIndex(distance)];
        } else {
            const uint8_t byte = stream[position];
            previous[position & WindowMask] = static_cast<uint16_t>(inWindow ? reachBack : 0);
            heads[hash] = offset;
            block[count] = byte;
            ++literalCounts[byte];
            ++position;
        }
        ++count;
    }
    position_ = position;
    blockCount_ = count;
    for (int s = 0; s < 286; ++s)
        if (literalCounts[s] != 0)
            literals_->AddFrequency(s, literalCounts[s]);
    for (int s = 0; s < 30; ++s)
        if (distanceCounts[s] != 0)
            distances_->AddFrequency(s, distanceCounts[s]);
    literals_->IncrementFrequency(256);
    return position_ >= end;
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
    for (int s = 0; s < 286; ++s) {
        literalLengths_[s] = literals_->CodeLength(s);
        if (literalLengths_[s] != 0) {
            uint8_t length;
            literals_->GetCode(s, literalCodes_[s], length);
        }
    }
    for (int s = 0; s < 30; ++s) {
        distanceLengths_[s] = distances_->CodeLength(s);
        if (distanceLengths_[s] != 0) {
            uint8_t length;
            distances_->GetCode(s, distanceCodes_[s], length);
        }
    }
    // The bits are kept in locals over the block: stores through the byte buffer could
    // otherwise change the members, which would be read back from memory at every code.
    uint64_t bits = bitBuffer_;
    int bitCount = bitCount_;
    uint8_t* out = out_.data() + outFill_;
    auto put = [&bits, &bitCount, &out](uint32_t value, int count) {
        bits |= static_cast<uint64_t>(value) << bitCount;
        bitCount += count;
        if constexpr (std::endian::native == std::endian::little) {
            // Every whole byte goes out without a branch: eight bytes are stored, the buffer
            // moves on by the whole ones (it has room beyond them).
            std::memcpy(out, &bits, 8);
            const int whole = bitCount >> 3;
            out += whole;
            bits >>= whole * 8;
            bitCount &= 7;
        } else {
            while (bitCount >= 8) {
                *out++ = static_cast<uint8_t>(bits);
                bits >>= 8;
                bitCount -= 8;
            }
        }
    };
    const uint16_t* block = block_.data();
    for (int i = 0; i < blockCount_; ++i) {
        const int entry = block[i];
        if (entry < 256) {
            put(literalCodes_[entry], literalLengths_[entry]);
            continue;
        }
        const int length = entry - 256;
        const int lengthIndex = LengthIndex(length);
        const int lengthSymbol = 257 + lengthIndex;
        const int lengthExtra = LengthExtra[lengthIndex];
        put(literalCodes_[lengthSymbol] | static_cast<uint32_t>(length - LengthBase[lengthIndex])
                                              << literalLengths_[lengthSymbol],
            literalLengths_[lengthSymbol] + lengthExtra);
        const int distance = block[++i];
        const int distanceIndex = DistanceIndex(distance);
        put(distanceCodes_[distanceIndex] | static_cast<uint32_t>(distance - DistanceBase[distanceIndex])
                                                << distanceLengths_[distanceIndex],
            distanceLengths_[distanceIndex] + DistanceExtra[distanceIndex]);
    }
    bitBuffer_ = bits;
    bitCount_ = bitCount;
    outFill_ = static_cast<std::size_t>(out - out_.data());
    uint16_t code;
    uint8_t codeLength;
    literals_->GetCode(256, code, codeLength);
    WriteBits(code, codeLength);
}
