// Kerning read from 'kern' and GPOS tables written by the test writers, whole and damaged.

#include "support/SfntTables.h"

#include "platform/fontservice/SfntKerning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using plat::fontservice::GlyphKerning;
using plat::fontservice::ReadGposKerning;
using plat::fontservice::ReadKernTable;

namespace {

// The glyphs every test here asks about, in ascending order. A pair is expected back only when
// both of its glyphs are listed, so glyph 4 serves as the one that must be filtered out.
const std::vector<uint16_t> Wanted{3, 5, 7, 9, 11};

} // namespace

TEST(SfntKerning, KernTablePairsOfWantedGlyphsSorted)
{
    // Five pairs go in out of order and three come out, ordered by first glyph and then by second:
    // {3, 4} falls away for its unwanted glyph, {9, 9} for its zero amount, and {7, 3} moves from
    // first to last.
    const std::vector<uint8_t> table =
        sfnt::KernTable({{7, 3, -40}, {3, 5, -80}, {3, 4, -10}, {9, 9, 0}, {5, 11, 25}});
    const std::vector<GlyphKerning> pairs = ReadKernTable(table, Wanted);
    EXPECT_EQ(pairs, (std::vector<GlyphKerning>{{3, 5, -80}, {5, 11, 25}, {7, 3, -40}}))
        << "glyph 4 is not wanted and a zero amount is no pair";
}

TEST(SfntKerning, GposPairListsClassPairsAndExtensions)
{
    const std::vector<sfnt::Pair> list{{3, 5, -70}, {3, 9, -20}, {7, 11, 15}};
    const std::vector<uint8_t> pairListTable =
        sfnt::GposTable(2, [&](sfnt::Bytes& b, std::size_t at) { sfnt::PairListSubtable(b, at, list); });
    EXPECT_EQ(ReadGposKerning(pairListTable, Wanted),
              (std::vector<GlyphKerning>{{3, 5, -70}, {3, 9, -20}, {7, 11, 15}}));

    // Lookup type 9 reaches the same pair list through an extension subtable, so its result is
    // compared with that of the direct type 2 lookup.
    const std::vector<uint8_t> extensionTable =
        sfnt::GposTable(9, [&](sfnt::Bytes& b, std::size_t at) { sfnt::ExtensionSubtable(b, at, list); });
    EXPECT_EQ(ReadGposKerning(extensionTable, Wanted), ReadGposKerning(pairListTable, Wanted));

    // A class pair subtable holds one amount for whole groups of glyphs. The reader has to spread
    // it over the groups: {3, 7} by {5, 11} gives four pairs, each of -55.
    const std::vector<uint8_t> classTable = sfnt::GposTable(2, [&](sfnt::Bytes& b, std::size_t at) {
        sfnt::ClassPairSubtable(b, at, {3, 7}, {5, 11}, -55);
    });
    EXPECT_EQ(ReadGposKerning(classTable, Wanted),
              (std::vector<GlyphKerning>{{3, 5, -55}, {3, 11, -55}, {7, 5, -55}, {7, 11, -55}}));
    EXPECT_TRUE(ReadKernTable(classTable, Wanted).empty()) << "a GPOS table is no kern table";
}

TEST(SfntKerning, DamagedTablesNeverReadPastTheirEnd)
{
    std::vector<std::vector<uint8_t>> tables{
        sfnt::KernTable({{3, 5, -80}, {5, 11, 25}, {7, 3, -40}}),
        sfnt::GposTable(2,
                        [](sfnt::Bytes& b, std::size_t at) {
                            sfnt::PairListSubtable(b, at, {{3, 5, -70}});
                        }),
        sfnt::GposTable(2,
                        [](sfnt::Bytes& b, std::size_t at) { sfnt::ClassPairSubtable(b, at, {3}, {5}, -9); }),
        sfnt::GposTable(9,
                        [](sfnt::Bytes& b, std::size_t at) {
                            sfnt::ExtensionSubtable(b, at, {{3, 5, -1}});
                        }),
    };
    // The second byte picks the reader for the undamaged table: it is 0 in the kern table, whose
    // version is 0, and 1 in a GPOS table, whose version starts with the bytes 00 01.
    for (const std::vector<uint8_t>& whole : tables) {
        // Every cut keeps the reader inside the bytes (the sanitizer builds check it), and no
        // cut table gives a pair the whole one does not have.
        const std::vector<GlyphKerning> all =
            whole[1] == 0 ? ReadKernTable(whole, Wanted) : ReadGposKerning(whole, Wanted);
        for (std::size_t size = 0; size < whole.size(); ++size) {
            // Each cut is a vector of its own and not a view into the whole table, so that a read
            // past the cut leaves the allocation, where a sanitizer can see it.
            const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
            for (const GlyphKerning& pair : ReadKernTable(cut, Wanted))
                EXPECT_NE(std::find(all.begin(), all.end(), pair), all.end());
            for (const GlyphKerning& pair : ReadGposKerning(cut, Wanted))
                EXPECT_NE(std::find(all.begin(), all.end(), pair), all.end());
        }
        // Offsets pointing far away.
        std::vector<uint8_t> wild = whole;
        // The damage adds up, since wild is not reset between rounds: bytes 4, 11 and 18 are all
        // 0xFF in the third. The odd step alternates between even and odd positions, hitting both
        // halves of 16-bit fields. The results are ignored; the calls only have to return.
        for (std::size_t at = 4; at + 1 < wild.size(); at += 7) {
            wild[at] = 0xFF;
            ReadKernTable(wild, Wanted);
            ReadGposKerning(wild, Wanted);
        }
    }
}
