// The font signature library: its file, its entry table, and the letters read from an entry.

#include "FontLibraryTestSupport.h"

#include "fonts/CListeFontFile.h"
#include "fonts/MatchingPolygone.h"

#include <cstring>

using fontlibtest::LibraryFolder;
using fontlibtest::SquarePath;
using fontlibtest::UniformFont;

namespace {

using FontLibraryFile = LibraryFolder;

// One letter of an entry, as a search reads it.
struct ReadLetter {
    // Single points, not paths: counts is needed to tell where one path ends. A letter of a
    // 9-point and a 5-point path gives counts {9, 5}.
    PointList points;
    std::vector<int32_t> counts;
    std::vector<uint8_t> kinds;
    // Passes the call on to LoadLetter with this struct's vectors as outputs. entry is a byte
    // offset in the library file, not an index into library.entries, and an expectedPaths of -1
    // accepts any number of paths.
    bool Read(MatchingPolygone& matcher, const CListeFontFile& library, int32_t entry, int32_t expectedPaths,
              char character, bool checkArea = false)
    {
        return matcher.LoadLetter(library, entry, expectedPaths, character, points, counts, kinds, checkArea);
    }
};

// Copies the bytes instead of casting the pointer, since a value in an entry need not be aligned.
// It reads in host byte order and checks no bounds: at + 4 must not exceed the size.
int32_t Int32At(const std::vector<uint8_t>& bytes, std::size_t at)
{
    int32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

TEST_F(FontLibraryFile, AMissingLibraryIsCreatedEmptyAndReadsAsNoFont)
{
    // SetUp has just emptied the folder, so no file exists at this path before Open.
    const std::string path = (folder / "Data.fff").string();
    CListeFontFile library;
    EXPECT_TRUE(library.Open(path));
    // One kind byte, then a four-byte count of zero; with no entries, no offset table follows.
    EXPECT_EQ(Load(path), (std::vector<uint8_t>{0x31, 0, 0, 0, 0}));
    EXPECT_EQ(library.GetCount(), 0);
    // Starts non-empty to show that GetFontNames clears the vector even when it returns false.
    std::vector<std::string> names{"left over"};
    EXPECT_FALSE(library.GetFontNames(names));
    EXPECT_TRUE(names.empty());
}

TEST_F(FontLibraryFile, EntriesSpanToTheNextEntryAndTheLastToTheEndOfTheFile)
{
    const SignatureLetter letter{SquarePath(9, 1000)};
    const std::vector<uint8_t> first = EncodeFontEntry(UniformFont("ONE.TTF", letter));
    // Seven spaces of padding make this entry longer than the first, whose name has the same
    // length, so a size taken from the wrong entry would show.
    const std::vector<uint8_t> second = EncodeFontEntry(UniformFont("TWO.TTF", letter, 7));
    const std::string path = Save(EncodeFontLibrary({first, second}));
    CListeFontFile library;
    library.Open(path);
    ASSERT_EQ(library.GetCount(), 2);
    // The first entry follows the kind byte, the count and two offsets: 1 + 4 + 2 x 4 = 13.
    EXPECT_EQ(library.entries[0].offset, 13);
    EXPECT_EQ(library.entries[0].size, static_cast<int32_t>(first.size()));
    EXPECT_EQ(library.entries[1].size, library.FileLength() - library.entries[1].offset);
    EXPECT_EQ(library.entries[1].name, "TWO.TTF");
}

TEST_F(FontLibraryFile, TheFontNameIsThePoliceValue)
{
    // The value ends at a comma or at the end of the description, and its key may come after other
    // keys. The third case has no such key, so its entry stays unnamed.
    const struct {
        std::string description;
        bool named;
        std::string name;
    } cases[] = {
        {"Police=Arial,Revendeur=Shop,", true, "Arial"},
        {"Police=Arial", true, "Arial"},
        {"Revendeur=Shop,Web=www.shop,Prix=$5", false, ""},
        {"Revendeur=Shop,Police=Roman.ttf,Prix=$5", true, "Roman.ttf"},
    };
    std::vector<std::vector<uint8_t>> entries;
    for (const auto& c : cases) {
        FontSignature font;
        font.description = c.description;
        entries.push_back(EncodeFontEntry(font));
    }
    CListeFontFile library;
    library.Open(Save(EncodeFontLibrary(entries)));
    // The unnamed entry still counts here, though GetFontNames leaves it out. Positions in the two
    // lists therefore differ: Roman.ttf is entries[3] but names[2].
    ASSERT_EQ(library.GetCount(), 4);
    std::vector<std::string> expected;
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        EXPECT_EQ(library.entries[k].name, cases[k].name) << cases[k].description;
        if (cases[k].named)
            expected.push_back(cases[k].name);
    }
    std::vector<std::string> names;
    EXPECT_TRUE(library.GetFontNames(names));
    EXPECT_EQ(names, expected);
}

TEST_F(FontLibraryFile, AnyKindByteIsReadTheSameWay)
{
    std::vector<uint8_t> bytes = EncodeFontLibrary({EncodeFontEntry(UniformFont("A.TTF", {}))});
    bytes[0] = 0xFE;
    CListeFontFile library;
    library.Open(Save(bytes));
    // The byte is kept as an unsigned value, 254 here, and has no effect on how the table is read.
    EXPECT_EQ(library.kind, 0xFE);
    EXPECT_EQ(library.GetCount(), 1);
    EXPECT_FALSE(library.IsDamaged());
}

TEST_F(FontLibraryFile, ADamagedTableReadsAsAnEmptyLibrary)
{
    const std::vector<uint8_t> good = EncodeFontLibrary({EncodeFontEntry(UniformFont("A.TTF", {}))});
    // Offset 1 holds the count and offset 5 the single entry's offset. The table ends at byte 9,
    // so an entry at 4 would overlap it.
    const struct {
        const char* what;
        std::size_t at;
        int32_t value;
    } cases[] = {
        {"count beyond the file", 1, 100000},
        {"negative count", 1, -1},
        {"entry inside the offset table", 5, 4},
        {"entry past the end", 5, 1 << 30},
    };
    for (const auto& c : cases) {
        // Each case patches a fresh copy, so a refusal comes from that one value.
        std::vector<uint8_t> bytes = good;
        std::memcpy(bytes.data() + c.at, &c.value, 4);
        CListeFontFile library;
        library.Open(Save(bytes));
        EXPECT_EQ(library.GetCount(), 0) << c.what;
        EXPECT_TRUE(library.entries.empty()) << c.what;
        EXPECT_TRUE(library.IsDamaged()) << c.what;
    }
}

TEST_F(FontLibraryFile, LetterAOfAnEntryWithAFortyByteDescriptionStartsAtTheEntryPlus354)
{
    FontSignature font;
    font.description = std::string(40, 'x');
    font.letters.assign(62, SignatureLetter{});
    font.letters[0] = SignatureLetter{SquarePath(9, 1000), SquarePath(5, 300, 0)};
    const std::vector<uint8_t> entry = EncodeFontEntry(font);
    // The letter table follows the 66-byte head and the description. Each value counts from the
    // end of its own four-byte slot: A's slot ends at 110, and 110 + 244 = 354.
    EXPECT_EQ(Int32At(entry, 66 + 40), 244);
    EXPECT_EQ(entry[354], 2) << "the path count of A";
    EXPECT_EQ(entry[354 + 2], 1) << "the kind of its first path";
    // B follows A's record: 2 + 2 x 15 + 14 x 4 bytes.
    EXPECT_EQ(Int32At(entry, 66 + 40 + 4), 244 + 88 - 4);

    CListeFontFile library;
    library.Open(Save(EncodeFontLibrary({entry})));
    MatchingPolygone matcher;
    ReadLetter letter;
    ASSERT_TRUE(letter.Read(matcher, library, library.entries[0].offset, -1, 'A'));
    EXPECT_EQ(letter.counts, (std::vector<int32_t>{9, 5}));
    EXPECT_EQ(letter.kinds, (std::vector<uint8_t>{1, 0}));
    // Nine points put two steps on each side of the square, so the second point lies halfway along
    // the first side.
    EXPECT_EQ(letter.points[1], (IPoint{500, 0}));
    EXPECT_FALSE(letter.Read(matcher, library, library.entries[0].offset, -1, 'B')) << "a letter of no point";
}

TEST_F(FontLibraryFile, LettersAreRefusedByCountsPointsAndCharacter)
{
    // The limits are tested from both sides: 3999 + 3999 + 1 points pass, one more is refused. The
    // single path of 4000 stays well under that total, so it shows a separate limit per path.
    const struct {
        const char* what;
        SignatureLetter letter;
        int32_t expectedPaths;
        char character;
        bool read;
    } cases[] = {
        {"three paths, any count",
         {SquarePath(5, 500), SquarePath(5, 500), SquarePath(5, 500)},
         -1,
         'C',
         true},
        {"three paths, two expected",
         {SquarePath(5, 500), SquarePath(5, 500), SquarePath(5, 500)},
         2,
         'C',
         false},
        {"7999 points", {SquarePath(3999, 4000), SquarePath(3999, 4000), SquarePath(1, 4000)}, -1, 'C', true},
        {"8000 points",
         {SquarePath(3999, 4000), SquarePath(3999, 4000), SquarePath(2, 4000)},
         -1,
         'C',
         false},
        {"a path of 4000 points", {SquarePath(4000, 4000)}, -1, 'C', false},
        {"an accented letter", {SquarePath(5, 500)}, -1, '\xE9', false},
        {"a space", {SquarePath(5, 500)}, -1, ' ', false},
        {"a digit", {SquarePath(5, 500)}, -1, '0', true},
    };
    for (const auto& c : cases) {
        CListeFontFile library;
        // All 62 letters hold the same paths, so the character cases depend on the character
        // alone, not on what is stored for it.
        library.Open(Save(EncodeFontLibrary({EncodeFontEntry(UniformFont("A.TTF", c.letter))})));
        MatchingPolygone matcher;
        EXPECT_EQ(
            ReadLetter{}.Read(matcher, library, library.entries[0].offset, c.expectedPaths, c.character),
            c.read)
            << c.what;
    }
}

TEST_F(FontLibraryFile, TheAreaCheckPassesAtTheToleranceAndRefusesOneUnitMore)
{
    // The tolerance is an absolute area, not a percentage: with a reference of 10000 and 1800
    // allowed, 8200 to 11800 pass, both ends included.
    MatchingPolygone matcher;
    matcher.referenceAreaTotal = 10000;
    matcher.areaTolerance = 1800.0;
    const struct {
        int32_t area;
        bool read;
    } cases[] = {{11800, true}, {8200, true}, {11801, false}, {8199, false}};
    for (const auto& c : cases) {
        // The area is stored as given and is unrelated to the square's real area of 1000 x 1000,
        // so the check must use the stored value rather than compute one from the points.
        const SignatureLetter letter{SquarePath(9, 1000, 1, c.area)};
        CListeFontFile library;
        library.Open(Save(EncodeFontLibrary({EncodeFontEntry(UniformFont("A.TTF", letter))})));
        EXPECT_EQ(ReadLetter{}.Read(matcher, library, library.entries[0].offset, -1, 'A', true), c.read)
            << c.area;
    }
}

TEST_F(FontLibraryFile, LetterDataOutsideTheFileIsRefused)
{
    std::vector<uint8_t> bytes =
        EncodeFontLibrary({EncodeFontEntry(UniformFont("A.TTF", SignatureLetter{SquarePath(9, 1000)}))});
    constexpr std::size_t entry = 9; // after the count and one offset
    // Start of the letter table, whose first slot belongs to A, the letter read below.
    const std::size_t table = entry + 66 + FontDescription("A.TTF").size();
    const struct {
        const char* what;
        std::size_t at;
        int32_t value;
        int size;
    } cases[] = {
        {"letter offset past the end", table, 1 << 29, 4},
        {"letter offset before the file", table, -(1 << 29), 4},
        {"description length past the end", entry + 64, 0x7FFF, 2},
        {"negative description length", entry + 64, -20000, 2},
    };
    {
        // The unpatched file must read first; otherwise the refusals below would prove nothing.
        CListeFontFile library;
        library.Open(Save(bytes));
        MatchingPolygone matcher;
        ASSERT_TRUE(ReadLetter{}.Read(matcher, library, entry, -1, 'A'));
    }
    for (const auto& c : cases) {
        std::vector<uint8_t> damaged = bytes;
        // With a size of 2, the low two bytes of the value are copied, which relies on a
        // little-endian host. -20000 then stays -20000 as a 16-bit length.
        std::memcpy(damaged.data() + c.at, &c.value, static_cast<std::size_t>(c.size));
        CListeFontFile library;
        library.Open(Save(damaged));
        MatchingPolygone matcher;
        EXPECT_FALSE(ReadLetter{}.Read(matcher, library, entry, -1, 'A')) << c.what;
    }
    // The point data cut short.
    bytes.resize(bytes.size() - 1);
    // The digit 0 is the last letter stored, after 9, so losing the final byte leaves 35 of its 36
    // point bytes and touches no other letter.
    CListeFontFile library;
    library.Open(Save(bytes));
    MatchingPolygone matcher;
    EXPECT_TRUE(ReadLetter{}.Read(matcher, library, entry, -1, '9'));
    EXPECT_FALSE(ReadLetter{}.Read(matcher, library, entry, -1, '0')) << "its points cut short";
}

} // namespace
