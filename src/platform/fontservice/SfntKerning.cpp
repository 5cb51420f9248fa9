/*
 * Turns the raw bytes of a 'kern' or GPOS table into a sorted list of kerning amounts for the
 * glyphs a caller asks about. Both public functions wrap the table in a Reader, sort the wanted
 * glyphs into a WantedSet and sum amounts in a PairMap, which ToList flattens at the end. The
 * 'kern' path hands its plain subtables to ReadFormat0; the GPOS path first gathers lookup indices
 * from the features, then feeds each lookup's subtables to ReadPairSubtable. Offsets passed
 * between the helpers count from the start of the table.
 */
#include "platform/fontservice/SfntKerning.h"

#include <algorithm>
#include <bit>
#include <map>
#include <utility>

namespace plat::fontservice {

namespace {

// Big-endian reads that never leave the table: a read out of range answers 0 and marks the
// reader as failed.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    std::size_t Size() const { return bytes_.size(); }
    bool Has(std::size_t at, std::size_t count) const
    {
        // Testing `at` first keeps the subtraction from wrapping below zero; the form at + count
        // <= size() could overflow with a huge count and let a bad read through.
        return at <= bytes_.size() && count <= bytes_.size() - at;
    }
    uint16_t U16(std::size_t at)
    {
        // The failure flag is never cleared. Later reads that are in range still return real
        // values, so loops have to test Ok() themselves to stop after damage.
        if (!Has(at, 2)) {
            ok_ = false;
            return 0;
        }
        return static_cast<uint16_t>((bytes_[at] << 8) | bytes_[at + 1]);
    }
    int16_t S16(std::size_t at) { return static_cast<int16_t>(U16(at)); }
    uint32_t U32(std::size_t at) { return (uint32_t{U16(at)} << 16) | U16(at + 2); }
    bool Ok() const { return ok_; }

private:
    std::span<const uint8_t> bytes_;
    bool ok_ = true;
};

using PairMap = std::map<std::pair<uint16_t, uint16_t>, int32_t>;

std::vector<GlyphKerning> ToList(const PairMap& pairs)
{
    // The map iterates in key order, which is what sorts the list. Zeros are dropped here and not
    // while adding, so -20 and +20 from two subtables cancel out and leave no entry.
    std::vector<GlyphKerning> list;
    for (const auto& [key, amount] : pairs)
        if (amount != 0)
            list.push_back({key.first, key.second, amount});
    return list;
}

// Positions of the glyphs in the wanted list (sorted copy), -1 for the others.
class WantedSet {
public:
    explicit WantedSet(std::span<const uint16_t> wanted) : glyphs_(wanted.begin(), wanted.end())
    {
        // Sorting and removing duplicates gives each wanted glyph one dense index from 0 to n - 1.
        // IndexOf searches on that order, and ReadPairSubtable uses the indices as rows and
        // columns of its n by n table.
        std::sort(glyphs_.begin(), glyphs_.end());
        glyphs_.erase(std::unique(glyphs_.begin(), glyphs_.end()), glyphs_.end());
    }
    int IndexOf(uint16_t glyph) const
    {
        auto found = std::lower_bound(glyphs_.begin(), glyphs_.end(), glyph);
        return found != glyphs_.end() && *found == glyph ? static_cast<int>(found - glyphs_.begin()) : -1;
    }
    const std::vector<uint16_t>& Glyphs() const { return glyphs_; }

private:
    std::vector<uint16_t> glyphs_;
};

void ReadFormat0(Reader& r, std::size_t at, std::size_t end, const WantedSet& wanted, PairMap& pairs)
{
    const uint16_t pairCount = r.U16(at);
    // The pair count and three search fields fill 8 bytes, and the 6-byte records (left, right,
    // value) follow. The loop is bounded by `end` as well as by the count, so an overstated count
    // stops at the last whole record of the subtable.
    std::size_t record = at + 8;
    for (uint16_t i = 0; i < pairCount && r.Ok() && record + 6 <= end; ++i, record += 6) {
        const uint16_t left = r.U16(record);
        const uint16_t right = r.U16(record + 2);
        if (wanted.IndexOf(left) >= 0 && wanted.IndexOf(right) >= 0)
            pairs[{left, right}] += r.S16(record + 4);
    }
}

// The record of the sorted glyph ranges (start, end, value: 6 bytes each) at `ranges` that
// holds the glyph, or 0 when none does.
std::size_t FindRange(Reader& r, std::size_t ranges, uint16_t count, uint16_t glyph)
{
    // Binary search, so the ranges have to be sorted and must not overlap. 0 can stand for "none"
    // because callers pass a `ranges` at least 4 bytes into the table.
    std::size_t lo = 0, hi = count;
    while (lo < hi && r.Ok()) {
        const std::size_t mid = (lo + hi) / 2;
        const std::size_t range = ranges + mid * 6;
        if (glyph < r.U16(range))
            hi = mid;
        else if (glyph > r.U16(range + 2))
            lo = mid + 1;
        else
            return range;
    }
    return 0;
}

// Index of a glyph in a coverage table, -1 when it is not covered.
int CoverageIndex(Reader& r, std::size_t at, uint16_t glyph)
{
    const uint16_t format = r.U16(at);
    const uint16_t count = r.U16(at + 2);
    if (format == 1) {
        std::size_t lo = 0, hi = count;
        while (lo < hi && r.Ok()) {
            const std::size_t mid = (lo + hi) / 2;
            const uint16_t value = r.U16(at + 4 + mid * 2);
            if (value == glyph)
                return static_cast<int>(mid);
            if (value < glyph)
                lo = mid + 1;
            else
                hi = mid;
        }
    } else if (format == 2) {
        // A range stores the coverage index of its first glyph, and the others count on from it:
        // with a range 10 to 20 whose value is 5, glyph 12 gives 5 + (12 - 10) = 7.
        if (const std::size_t range = FindRange(r, at + 4, count, glyph))
            return r.U16(range + 4) + (glyph - r.U16(range));
    }
    return -1;
}

// The class of a glyph in a class definition table. Format 1 is an array starting at one glyph,
// format 2 a list of ranges; a glyph found in neither is in class 0, which is a real class with
// its own row and column and not an error.
uint16_t ClassOf(Reader& r, std::size_t at, uint16_t glyph)
{
    const uint16_t format = r.U16(at);
    if (format == 1) {
        const uint16_t start = r.U16(at + 2);
        const uint16_t count = r.U16(at + 4);
        if (glyph >= start && glyph - start < count)
            return r.U16(at + 6 + std::size_t{uint16_t(glyph - start)} * 2);
    } else if (format == 2) {
        if (const std::size_t range = FindRange(r, at + 4, r.U16(at + 2), glyph))
            return r.U16(range + 4);
    }
    return 0;
}

// Bytes taken by a value record: each bit set in the format's low byte stands for one 16-bit
// field. Format 0x0005 has two bits set, so its records take 4 bytes; format 0 takes none.
std::size_t ValueSize(uint16_t format)
{
    return static_cast<std::size_t>(std::popcount(static_cast<unsigned>(format & 0xFF))) * 2;
}

// The x advance of a value record, 0 when the format has none.
int32_t XAdvance(Reader& r, std::size_t at, uint16_t format)
{
    if (!(format & 0x0004))
        return 0;
    // Fields are stored in bit order and absent ones take no room, so the x advance sits behind
    // whichever of the two placement fields are present. With format 0x0005 one field precedes it
    // and it is read at offset 2.
    return r.S16(at + static_cast<std::size_t>(std::popcount(static_cast<unsigned>(format & 0x3))) * 2);
}

// One pair-positioning subtable; `decided` marks the pairs an earlier subtable of the same
// lookup already answered.
void ReadPairSubtable(Reader& r, std::size_t at, const WantedSet& wanted, std::vector<uint8_t>& decided,
                      PairMap& pairs)
{
    const uint16_t format = r.U16(at);
    const std::size_t coverage = at + r.U16(at + 2);
    const uint16_t format1 = r.U16(at + 4);
    const uint16_t format2 = r.U16(at + 6);
    const std::size_t size1 = ValueSize(format1);
    const std::size_t size2 = ValueSize(format2);
    const std::vector<uint16_t>& glyphs = wanted.Glyphs();
    const std::size_t n = glyphs.size();
    if (!r.Ok() || (format != 1 && format != 2))
        return;
    // Format 1 lists the pairs glyph by glyph: the coverage index of the first glyph picks a pair
    // set, whose records name the second glyph.
    if (format == 1) {
        const uint16_t setCount = r.U16(at + 8);
        for (std::size_t i = 0; i < n && r.Ok(); ++i) {
            const int index = CoverageIndex(r, coverage, glyphs[i]);
            if (index < 0 || index >= setCount)
                continue;
            const std::size_t set = at + r.U16(at + 10 + std::size_t(index) * 2);
            const uint16_t count = r.U16(set);
            const std::size_t recordSize = 2 + size1 + size2;
            // Checks the whole set at once, so the record loop below needs no test of its own.
            // Pairs added from earlier sets stay in `pairs`.
            if (!r.Has(set + 2, std::size_t{count} * recordSize))
                return;
            for (uint16_t k = 0; k < count; ++k) {
                const std::size_t record = set + 2 + k * recordSize;
                const int j = wanted.IndexOf(r.U16(record));
                if (j < 0 || decided[i * n + std::size_t(j)])
                    continue;
                // Marked even when the advance is zero: a listed pair with no adjustment still
                // keeps later subtables of this lookup from answering it.
                decided[i * n + std::size_t(j)] = 1;
                pairs[{glyphs[i], glyphs[std::size_t(j)]}] += XAdvance(r, record + 2, format1);
            }
        }
        return;
    }
    const std::size_t classDef1 = at + r.U16(at + 8);
    const std::size_t classDef2 = at + r.U16(at + 10);
    const uint16_t class1Count = r.U16(at + 12);
    const uint16_t class2Count = r.U16(at + 14);
    const std::size_t recordSize = size1 + size2;
    // The class matrix is checked as a whole before use, so the records computed below lie inside
    // the table once both classes are under their counts.
    if (!r.Ok() || !r.Has(at + 16, std::size_t{class1Count} * class2Count * recordSize))
        return;
    // The class of a second glyph does not depend on the first, so it is looked up once per glyph
    // instead of once per pair.
    std::vector<uint16_t> secondClass(n);
    for (std::size_t j = 0; j < n; ++j)
        secondClass[j] = ClassOf(r, classDef2, glyphs[j]);
    for (std::size_t i = 0; i < n && r.Ok(); ++i) {
        if (CoverageIndex(r, coverage, glyphs[i]) < 0)
            continue;
        const uint16_t class1 = ClassOf(r, classDef1, glyphs[i]);
        if (class1 >= class1Count)
            continue;
        for (std::size_t j = 0; j < n; ++j) {
            if (decided[i * n + j])
                continue;
            // In format 2 a covered first glyph settles its pairs with all wanted second glyphs,
            // even where the amount is zero. A later subtable can therefore only supply first
            // glyphs that this one leaves out.
            decided[i * n + j] = 1;
            if (secondClass[j] >= class2Count)
                continue;
            // Rows are first classes, columns second classes. With 4 second classes and 4-byte
            // records, class pair (2, 1) is record 2 * 4 + 1 = 9, 36 bytes into the matrix.
            const std::size_t record =
                at + 16 + (std::size_t{class1} * class2Count + secondClass[j]) * recordSize;
            const int32_t amount = XAdvance(r, record, format1);
            if (amount != 0)
                pairs[{glyphs[i], glyphs[j]}] += amount;
        }
    }
}

} // namespace

std::vector<GlyphKerning> ReadKernTable(std::span<const uint8_t> table, std::span<const uint16_t> wanted)
{
    Reader r(table);
    const WantedSet set(wanted);
    PairMap pairs;
    const uint16_t version = r.U16(0);
    if (version == 0) {
        // Microsoft header: 16-bit counts and lengths. The length of a large subtable overflows
        // its 16 bits, so the last subtable reads to the end of the table.
        const uint16_t count = r.U16(2);
        std::size_t at = 4;
        for (uint16_t i = 0; i < count && r.Ok() && r.Has(at, 6); ++i) {
            const uint16_t length = r.U16(at + 2);
            const uint16_t coverage = r.U16(at + 4);
            // For example, 11000 pairs need 14 + 66000 = 66014 bytes, which 16 bits store as 478;
            // trusting that length would lose nearly all the pairs.
            const std::size_t end = i + 1 == count ? r.Size() : std::min(r.Size(), at + length);
            const bool horizontal = (coverage & 0x0001) != 0;
            const bool minimum = (coverage & 0x0002) != 0;
            const bool crossStream = (coverage & 0x0004) != 0;
            // The high byte is the subtable format. Minimum values are limits and cross-stream
            // values move glyphs across the line, so neither may be added to an advance.
            if ((coverage >> 8) == 0 && horizontal && !minimum && !crossStream)
                ReadFormat0(r, at + 6, end, set, pairs);
            // A length shorter than the header itself cannot lead to the next subtable; a length
            // of 0 would read the same one again.
            if (length < 6)
                break;
            at += length;
        }
    } else if (version == 1 && r.U16(2) == 0) {
        // Apple header: 32-bit version, count and lengths.
        const uint32_t count = r.U32(4);
        std::size_t at = 8;
        for (uint32_t i = 0; i < count && r.Ok() && r.Has(at, 8); ++i) {
            const uint32_t length = r.U32(at);
            const uint16_t coverage = r.U16(at + 4);
            const std::size_t end = std::min<std::size_t>(r.Size(), at + length);
            const bool vertical = (coverage & 0x8000) != 0;
            const bool crossStream = (coverage & 0x4000) != 0;
            const bool variation = (coverage & 0x2000) != 0;
            if ((coverage & 0xFF) == 0 && !vertical && !crossStream && !variation)
                ReadFormat0(r, at + 8, end, set, pairs);
            if (length < 8)
                break;
            at += length;
        }
    }
    return ToList(pairs);
}

std::vector<GlyphKerning> ReadGposKerning(std::span<const uint8_t> table, std::span<const uint16_t> wanted)
{
    Reader r(table);
    const WantedSet set(wanted);
    // Only the major version is tested, so minor versions of version 1 are accepted.
    if (r.U16(0) != 1)
        return {};
    const std::size_t featureList = r.U16(6);
    const std::size_t lookupList = r.U16(8);
    // The lookups of every 'kern' feature, once each, in lookup order.
    std::vector<uint16_t> lookups;
    const uint16_t featureCount = r.U16(featureList);
    for (uint16_t i = 0; i < featureCount && r.Ok(); ++i) {
        const std::size_t record = featureList + 2 + std::size_t{i} * 6;
        if (r.U32(record) != 0x6B65726Eu) // 'kern'
            continue;
        const std::size_t feature = featureList + r.U16(record + 4);
        const uint16_t count = r.U16(feature + 2);
        for (uint16_t k = 0; k < count && r.Ok(); ++k)
            lookups.push_back(r.U16(feature + 4 + std::size_t{k} * 2));
    }
    if (!r.Ok())
        return {};
    // Several scripts often share one kerning lookup, so the same index can be gathered many
    // times. Without the removal of duplicates its amounts would be added once per feature.
    std::sort(lookups.begin(), lookups.end());
    lookups.erase(std::unique(lookups.begin(), lookups.end()), lookups.end());

    PairMap pairs;
    const uint16_t lookupCount = r.U16(lookupList);
    const std::size_t n = set.Glyphs().size();
    for (uint16_t index : lookups) {
        // The indices are sorted, so once one is past the lookup count the rest are too, and
        // stopping loses nothing.
        if (index >= lookupCount || !r.Ok())
            break;
        const std::size_t lookup = lookupList + r.U16(lookupList + 2 + std::size_t{index} * 2);
        const uint16_t type = r.U16(lookup);
        const uint16_t subtableCount = r.U16(lookup + 4);
        if (type != 2 && type != 9)
            continue;
        // Made anew for each lookup: the first answer wins among the subtables of one lookup,
        // while different lookups add up. A pair given -40 by one and -10 by another ends at -50.
        std::vector<uint8_t> decided(n * n, 0);
        PairMap lookupPairs;
        for (uint16_t s = 0; s < subtableCount && r.Ok(); ++s) {
            std::size_t subtable = lookup + r.U16(lookup + 6 + std::size_t{s} * 2);
            if (type == 9) {
                // An extension lookup points further, with a 32-bit offset, to the real subtable.
                if (r.U16(subtable) != 1 || r.U16(subtable + 2) != 2)
                    continue;
                const uint32_t offset = r.U32(subtable + 4);
                if (!r.Has(subtable, offset))
                    continue;
                subtable += offset;
            }
            // A reader of its own for each subtable, so damage inside one does not set the failure
            // flag of `r` and the subtables after it are still read.
            Reader sub(table);
            ReadPairSubtable(sub, subtable, set, decided, lookupPairs);
        }
        for (const auto& [key, amount] : lookupPairs)
            pairs[key] += amount;
    }
    return ToList(pairs);
}

} // namespace plat::fontservice
