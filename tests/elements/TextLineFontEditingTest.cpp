// Editing stroke fonts in place: glyph words of paths, replacing one code's glyph (the index
// shifts, codes without a glyph, refusals and renames that fail for real), clearing the
// kerning table and recording the kerning of a pair of letters.

#include "fonts/StrokeFontFixture.h"
#include "support/FixedViewMapping.h"
#include "support/PathBuilders.h"

#include "elements/ETextLine.h"
#include "fonts/elements/StrokeFontInstall.h"
#include "platform/Errors.h"
#include "platform/archive/MemoryFile.h"
#include "platform/ui/ScriptedResponder.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as no bytes, the same as an empty one, so checks for a
// missing file use fs::exists instead.
std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Reads the index as signed 32-bit numbers, low byte first. The top byte is made unsigned before
// its shift, because shifting a value of 128 or more by 24 would not fit a signed int. Four bytes
// of FF give -1, the mark of a code without a glyph. A tail shorter than four bytes is ignored.
std::vector<int32_t> IndexEntries(const std::vector<uint8_t>& bytes)
{
    std::vector<int32_t> entries;
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4)
        entries.push_back(static_cast<int32_t>(bytes[i] | (bytes[i + 1] << 8) | (bytes[i + 2] << 16) |
                                               (static_cast<uint32_t>(bytes[i + 3]) << 24)));
    return entries;
}

// Reads signed 16-bit words, low byte first: the bytes 30 75 (hex) give 30000, the word that
// starts a move.
std::vector<int16_t> Words(const std::vector<uint8_t>& bytes)
{
    std::vector<int16_t> words;
    for (std::size_t i = 0; i + 2 <= bytes.size(); i += 2)
        words.push_back(static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8)));
    return words;
}

TEST(GlyphWords, EachSegmentKindBecomesItsOpcodeAndPoints)
{
    auto line = MakePath({PathMoveTo, PathLineTo}, {{100, 200}, {300, 400}});
    // The points form one flat list which each segment kind eats at its own rate: one for a move
    // or a line, three for a cubic or an arc. The writer must step over the arc's three even
    // though it writes nothing for it, or the last line would end at (50, 50) instead of (70000,
    // -3).
    auto curve = MakePath({PathMoveTo, PathBezier, PathArc, PathLineTo},
                          {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {50, 50}, {1, 0}, {60, 60}, {70000, -3}});
    const std::vector<const EPath*> paths = {line.get(), curve.get()};
    // The range of paths is inclusive at both ends. A first index of -1 means all paths whatever
    // the last one says, as the third case shows: it passes 0 and still gets both.
    const struct {
        int32_t first, last;
        std::vector<int16_t> words;
    } cases[] = {
        {0, 0, {30000, 100, 200, 31000, 300, 400}},
        // The arc is left out with its three points; 70000 keeps its low 16 bits.
        {1, 1, {30000, 1, 2, 32000, 3, 4, 5, 6, 7, 8, 31000, 4464, -3}},
        {-1, 0, {30000, 100, 200, 31000, 300, 400, 30000, 1, 2, 32000, 3, 4, 5, 6, 7, 8, 31000, 4464, -3}},
    };
    for (const auto& c : cases) {
        plat::MemoryFile file;
        // The return value counts 16-bit words, not bytes.
        const int32_t count = ETextLine::WriteGlyphWords(file, paths, c.first, c.last);
        EXPECT_EQ(count, static_cast<int32_t>(c.words.size())) << c.first << ".." << c.last;
        EXPECT_EQ(Words(file.Data()), c.words) << c.first << ".." << c.last;
    }
}

// A font of the codes 33..255 whose glyph lengths vary: code c has `GlyphOf(c)`.
class FontEditing : public SyntheticStrokeFont {
protected:
    // Each line segment adds three words to the three of the move, and there are c % 4 of them:
    // code 33 has 6 words, code 71 has 12. Uneven lengths make an index entry that is off by one
    // code show up as a different glyph.
    static std::vector<int16_t> GlyphOf(int32_t c)
    {
        if (c == 40)
            return {}; // a code whose glyph is empty
        std::vector<int16_t> glyph = {strokefont::Move, static_cast<int16_t>(c), 5473};
        for (int32_t i = 0; i < c % 4; ++i) // 3 to 12 words
            glyph.insert(glyph.end(), {strokefont::Line, static_cast<int16_t>(c + i), 7000});
        return glyph;
    }
    static strokefont::FontImage Image()
    {
        strokefont::FontImage image = MakeImage(33, 255);
        for (int32_t c = 33; c <= 255; ++c)
            image.glyphs[static_cast<std::size_t>(c - 33)] = GlyphOf(c);
        return image;
    }
    // Writes the font and its index as a pair. Calling it again overwrites both, which gives each
    // case a fresh font.
    std::string WriteImage(const strokefont::FontImage& image)
    {
        return Write("EDIT.VEX", FontBytes(image), IndexBytes(image));
    }
    // What the glyph of `code` reads as once the font is loaded again.
    std::vector<int16_t> LoadedGlyph(std::string path, int32_t code)
    {
        strokefont::LoadedFont& font = strokefont::LoadedFont::Instance();
        // The loaded font is one shared instance. It is closed first so that the glyph comes from
        // the files as they are now and not from tables read before the edit.
        font.Close();
        if (!font.Load(path))
            return {-1};
        return font.ReadGlyph(code);
    }

    ETextLine line;
    plat::ui::ScriptedResponder responder;
};

TEST_F(FontEditing, ReplacingAGlyphRewritesExactlyTheFontOurWriterMakes)
{
    // Move, line, cubic, cubic: 20 words.
    auto twenty =
        MakePath({PathMoveTo, PathLineTo, PathBezier, PathBezier},
                 {{4000, 5000}, {4400, 5000}, {1, 2}, {3, 4}, {4300, 6000}, {5, 6}, {7, 8}, {4100, 6100}});
    auto six = MakePath({PathMoveTo, PathLineTo}, {{4064, 5473}, {4064, 8000}});
    const struct {
        const char* what;
        int32_t code;
        const EPath* path;
    } cases[] = {
        {"a glyph of 12 words by one of 20", 71, twenty.get()},
        {"the first code", 33, six.get()},
        {"the last code", 255, twenty.get()},
        {"an empty glyph", 40, six.get()},
        {"a glyph by a shorter one", 75, six.get()},
    };
    for (const auto& c : cases) {
        // Every case starts from the same untouched font, so the length changes do not add up from
        // one case to the next.
        const std::string path = WriteImage(Image());
        const std::vector<int32_t> before = IndexEntries(ReadBytes(strokefont::IndexFileName(path)));
        ASSERT_EQ(line.ReplaceFontGlyph(path, static_cast<uint8_t>(c.code), {c.path}), 1) << c.what;

        // The expected font is the original image with one glyph and one width exchanged, written
        // by the fixture's own writer. Comparing whole files then also proves that the header, the
        // kerning and all other glyphs kept their bytes.
        strokefont::FontImage expected = Image();
        plat::MemoryFile glyph;
        ETextLine::WriteGlyphWords(glyph, {c.path}, -1, -1);
        expected.glyphs[static_cast<std::size_t>(c.code - 33)] = Words(glyph.Data());
        // The new width is the horizontal extent of all points, control points of the cubics
        // included. The path of 20 words runs from x = 1 to 4400 and gets 4399; the upright stroke
        // of 6 words gets 0.
        int32_t left = INT32_MAX, right = INT32_MIN;
        for (const IPoint& p : c.path->m_points) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
        }
        expected.widths[static_cast<std::size_t>(c.code - 33)] = static_cast<int16_t>(right - left);
        EXPECT_EQ(ReadBytes(path), FontBytes(expected)) << c.what;
        const std::vector<int32_t> after = IndexEntries(ReadBytes(strokefont::IndexFileName(path)));
        EXPECT_EQ(after, IndexEntries(IndexBytes(expected))) << c.what;
        // The codes 33 to 255 make 223.
        EXPECT_EQ(line.m_fontCodeCount, 223);

        // Codes before keep their entries; every later one moves by the change of length.
        const int32_t delta = static_cast<int32_t>(glyph.Data().size() / 2 - GlyphOf(c.code).size());
        // Index entries count words, not bytes, so they move by the difference in words. The entry
        // of the replaced code stays, since its glyph still begins at the same place. Code 33 goes
        // from 6 words to 6 and moves nothing; code 75 goes from 12 to 6 and pulls the later
        // entries back by 6.
        for (std::size_t i = 0; i < before.size() && i < after.size(); ++i)
            EXPECT_EQ(after[i], before[i] + (static_cast<int32_t>(i) > c.code - 33 ? delta : 0))
                << c.what << ", code " << i + 33;
        // The new pair is built under these two names next to the font, and neither may remain
        // once it has taken the place of the old one.
        EXPECT_FALSE(fs::exists(folder.path + "/Test.Vex"));
        EXPECT_FALSE(fs::exists(folder.path + "/Testind.Vex"));
    }
    EXPECT_TRUE(responder.Texts().empty());
    // The glyph of 12 words by one of 20 moves every later entry by 8.
    EXPECT_EQ(GlyphOf(71).size(), 12u);
}

TEST_F(FontEditing, ReplacingAGlyphOfACopyOfAShippedFontShiftsOnlyTheLaterEntries)
{
    // The edit works on copies in the test's own folder, so the shipped font is not changed.
    for (const char* name : {"HELVE.VEX", "HELVEind.VEX"})
        fs::copy_file(ShippedStrokeFontFolder() + "/" + name, folder.path + "/" + name);
    const std::string path = folder.path + "/HELVE.VEX";
    const std::vector<int32_t> before = IndexEntries(ReadBytes(strokefont::IndexFileName(path)));
    strokefont::LoadedFont& font = strokefont::LoadedFont::Instance();
    std::string loaded = path;
    ASSERT_TRUE(font.Load(loaded));
    const int32_t first = font.FirstCode(), last = font.LastCode();
    // All glyphs are read before the replacement, because afterwards the file no longer holds the
    // old state to compare with.
    std::map<int32_t, std::vector<int16_t>> old;
    for (int32_t c = first; c <= last; ++c)
        old[c] = font.ReadGlyph(c);
    const auto oldLength = static_cast<int32_t>(old['A'].size());

    // Move, line, cubic, cubic: 20 words.
    auto twenty =
        MakePath({PathMoveTo, PathLineTo, PathBezier, PathBezier},
                 {{4000, 5000}, {4400, 5000}, {1, 2}, {3, 4}, {4300, 6000}, {5, 6}, {7, 8}, {4100, 6100}});
    ASSERT_EQ(line.ReplaceFontGlyph(path, 'A', {twenty.get()}), 1);
    const std::vector<int32_t> after = IndexEntries(ReadBytes(strokefont::IndexFileName(path)));
    ASSERT_EQ(after.size(), static_cast<std::size_t>(last - first + 1));
    for (int32_t c = first; c <= last; ++c) {
        const auto i = static_cast<std::size_t>(c - first);
        // An entry below 0 marks a code without a glyph and is not an offset. Shifting it would
        // turn -1 into a position inside the font, so it has to stay as it is.
        const bool later = c > 'A' && before[i] >= 0;
        EXPECT_EQ(after[i], before[i] + (later ? 20 - oldLength : 0)) << "code " << c;
        if (c != 'A') {
            EXPECT_EQ(LoadedGlyph(path, c), old[c]) << "code " << c;
        }
    }
    EXPECT_EQ(LoadedGlyph(path, 'A').size(), 20u);
}

TEST_F(FontEditing, ACodeWithoutAGlyphGetsOneAndNoOtherGlyphIsLost)
{
    // Codes 50 and 51 have no glyph of their own.
    strokefont::FontImage image = Image();
    // Clearing the two glyphs leaves no words for them in the font file. The index writer still
    // gives them ordinary offsets, which are then overwritten with -1.
    image.glyphs[50 - 33].clear();
    image.glyphs[51 - 33].clear();
    std::vector<int32_t> entries = IndexEntries(IndexBytes(image));
    entries[50 - 33] = -1;
    entries[51 - 33] = -1;
    // The entries are written back low byte first, the order in which IndexEntries reads them.
    std::vector<uint8_t> index;
    for (int32_t entry : entries)
        for (int shift = 0; shift < 32; shift += 8)
            index.push_back(static_cast<uint8_t>((static_cast<uint32_t>(entry) >> shift) & 0xFF));
    const std::string path = Write("HOLE.VEX", FontBytes(image), index);
    // What the loader makes of each code before the edit is the reference, gaps included. Code 51
    // stays without a glyph and must read the same afterwards.
    std::map<int32_t, std::vector<int16_t>> old;
    for (int32_t c = 33; c <= 255; ++c)
        old[c] = LoadedGlyph(path, c);

    auto six = MakePath({PathMoveTo, PathLineTo}, {{4064, 5473}, {4200, 8000}});
    ASSERT_EQ(line.ReplaceFontGlyph(path, 50, {six.get()}), 1);
    // The new glyph goes where code 52's begins; code 49's glyph, which the missing entry
    // after it hid, now ends there too.
    old[49] = GlyphOf(49);
    old[50] = {30000, 4064, 5473, 31000, 4200, 8000};
    for (int32_t c = 33; c <= 255; ++c)
        EXPECT_EQ(LoadedGlyph(path, c), old[c]) << "code " << c;
}

TEST_F(FontEditing, RefusalsLeaveTheFontAsItWas)
{
    const std::string path = WriteImage(Image());
    const std::vector<uint8_t> font = ReadBytes(path), index = ReadBytes(strokefont::IndexFileName(path));
    auto six = MakePath({PathMoveTo, PathLineTo}, {{4064, 5473}, {4200, 8000}});
    const std::vector<const EPath*> paths = {six.get()};

    // An empty list of paths and a code outside the font are refused silently with 0. A font that
    // cannot be opened or is too short also returns 0, but shows a message.
    EXPECT_EQ(line.ReplaceFontGlyph(path, 65, {}), 0);
    EXPECT_EQ(line.ReplaceFontGlyph(path, 20, paths), 0); // below the first code
    EXPECT_TRUE(responder.Texts().empty());

    EXPECT_EQ(line.ReplaceFontGlyph(folder.path + "/NONE.VEX", 65, paths), 0);
    ASSERT_EQ(responder.Texts().size(), 1u);
    EXPECT_EQ(responder.Texts()[0], "Impossible d'ouvrir le fichier.  " + folder.path + "/NONE.VEX");

    // A font too short for its own tables.
    const std::string shortFont =
        Write("SHORT.VEX", std::vector<uint8_t>(font.begin(), font.begin() + 500), index);
    // The kerning table begins at byte 450, after 4 bytes and 223 widths of two bytes each, so a
    // file cut at 500 bytes ends inside it.
    EXPECT_EQ(line.ReplaceFontGlyph(shortFont, 65, paths), 0);
    EXPECT_EQ(responder.Texts().size(), 2u);

    // The index is missing: the file error, and nothing is changed.
    fs::remove(strokefont::IndexFileName(path));
    // A missing index is not answered with 0: the file exception reaches the caller. The font must
    // be unchanged by then and no temporary font left behind.
    EXPECT_THROW(line.ReplaceFontGlyph(path, 65, paths), plat::FileException);
    EXPECT_EQ(ReadBytes(path), font);
    EXPECT_FALSE(fs::exists(folder.path + "/Test.Vex"));
}

TEST(FontInstall, AFailedRenameLeavesTheOldPairInPlace)
{
    // A folder in the place of one target makes its rename fail for real.
    for (const bool fontBlocked : {true, false}) {
        StrokeFontFolderScope folder;
        const std::string font = folder.path + "/F.VEX", index = folder.path + "/Find.VEX";
        const std::string newFont = folder.path + "/Test.Vex", newIndex = folder.path + "/Testind.Vex";
        const std::string blocked = fontBlocked ? font : index, kept = fontBlocked ? index : font;
        // The folder inside makes the blocked target a directory that is not empty, so a plain
        // file cannot be renamed over it.
        fs::create_directories(blocked + "/inside");
        // Each stream is a temporary that closes at the end of its statement, so the text is on
        // disk before the install begins.
        std::ofstream(kept) << "old";
        std::ofstream(newFont) << "new font";
        std::ofstream(newIndex) << "new index";

        // Font and index only work as a pair, since the index holds offsets into the font. If
        // either rename fails, the other old file must be back in place, and both new files and
        // the backup of the index are gone.
        EXPECT_FALSE(strokefont::InstallFontFiles(newFont, newIndex, font, index)) << fontBlocked;
        EXPECT_TRUE(fs::is_directory(blocked));
        EXPECT_EQ(ReadBytes(kept), (std::vector<uint8_t>{'o', 'l', 'd'})) << fontBlocked;
        EXPECT_FALSE(fs::exists(newFont));
        EXPECT_FALSE(fs::exists(newIndex));
        EXPECT_FALSE(fs::exists(index + ".old"));
    }
}

// Sets a folder's append-only attribute for the life of the object: files can be created in
// it, but none can be renamed over or removed, even by the superuser.
class AppendOnlyFolder {
public:
    // The present attributes are read first and the append-only bit is added to them, so the
    // destructor can put back exactly what was there. set_ becomes true only if both calls
    // succeed, which takes a file system with this attribute and the right to change it.
    explicit AppendOnlyFolder(const std::string& path) : file_(::open(path.c_str(), O_RDONLY | O_DIRECTORY))
    {
        if (file_ >= 0 && ::ioctl(file_, FS_IOC_GETFLAGS, &flags_) == 0) {
            int flags = flags_ | FS_APPEND_FL;
            set_ = ::ioctl(file_, FS_IOC_SETFLAGS, &flags) == 0;
        }
    }
    // The attribute has to go before the folder can be emptied, so an object of this class must
    // end before the folder's own scope does. The descriptor is closed last because the restoring
    // call needs it.
    ~AppendOnlyFolder()
    {
        if (set_)
            ::ioctl(file_, FS_IOC_SETFLAGS, &flags_);
        if (file_ >= 0)
            ::close(file_);
    }
    bool IsSet() const { return set_; }

private:
    int file_;
    int flags_ = 0;
    bool set_ = false;
};

TEST_F(FontEditing, AFailedRenameKeepsTheOldFontReadableAndIsReported)
{
    const std::string path = WriteImage(Image());
    const std::vector<uint8_t> font = ReadBytes(path), index = ReadBytes(strokefont::IndexFileName(path));
    auto six = MakePath({PathMoveTo, PathLineTo}, {{4064, 5473}, {4200, 8000}});
    {
        AppendOnlyFolder appendOnly(folder.path);
        // Without the attribute the renames would succeed and the test would prove nothing, so it
        // is skipped.
        if (!appendOnly.IsSet())
            GTEST_SKIP() << "the file system refuses the append-only attribute";
        EXPECT_EQ(line.ReplaceFontGlyph(path, 65, {six.get()}), 0);
    }
    // The braces above have ended, so the folder is writable again here and the fixture can remove
    // it.
    ASSERT_EQ(responder.Texts().size(), 1u);
    EXPECT_EQ(responder.Texts()[0], "Impossible d'ouvrir le fichier.  " + path);
    EXPECT_EQ(ReadBytes(path), font);
    EXPECT_EQ(ReadBytes(strokefont::IndexFileName(path)), index);
    EXPECT_EQ(LoadedGlyph(path, 65), GlyphOf(65));
    EXPECT_EQ(LoadedGlyph(path, 66), GlyphOf(66));
}

TEST_F(FontEditing, ClearingTheKerningZeroesTheTableOnly)
{
    strokefont::FontImage image = Image();
    // Every seventh entry gets k - 1000. As 1000 is not a multiple of 7, none of these values is
    // zero, and an entry that was not cleared would show.
    image.kerning.assign(strokefont::KerningEntries, 0);
    for (int32_t k = 0; k < strokefont::KerningEntries; k += 7)
        image.kerning[static_cast<std::size_t>(k)] = static_cast<int16_t>(k - 1000);
    const std::string path = WriteImage(image);
    line.ClearFontKerning(path);
    image.kerning.assign(strokefont::KerningEntries, 0);
    EXPECT_EQ(ReadBytes(path), FontBytes(image));
    EXPECT_EQ(line.m_fontCodeCount, 223);
    // The font must not stay loaded after the change, or text would go on being spaced with the
    // old kerning from memory.
    EXPECT_FALSE(strokefont::LoadedFont::Instance().HasTables());

    // A file too short for its table is not written past its end.
    const std::vector<uint8_t> whole = ReadBytes(path);
    // The kerning table starts at byte 450, so 600 bytes hold just its first 150. Zeroing the full
    // table would make the file longer, which the comparison below would reveal.
    const std::vector<uint8_t> shortFont(whole.begin(), whole.begin() + 600);
    const std::string shortPath = Write("SHORT.VEX", shortFont, {});
    line.ClearFontKerning(shortPath);
    EXPECT_EQ(ReadBytes(shortPath), shortFont);
    line.ClearFontKerning(folder.path + "/NONE.VEX");
    // The short font and the missing one give a message each; the successful clearing before them
    // gave none.
    EXPECT_EQ(responder.Texts().size(), 2u);
}

// The kerning of a pair spaced by eye, in a font with the letters' widths of the fixture.
class KerningPair : public FontEditing {
protected:

    // "AV" (or the given pair) at scale 1, the second letter moved by `shift` document units
    // from where the font places it.
    std::unique_ptr<ETextLine> Pair(const std::string& path, const std::string& text, double shift)
    {
        auto pair = std::make_unique<ETextLine>();
        pair->SetText(text, 1.0, 500, 7000, nullptr, nullptr, path, 0, {}, 1);
        CCaractere& p = pair->m_chars[0];
        CCaractere& q = pair->m_chars[1];
        const double advance = pair->GetCharacterAdvance(p.m_code, nullptr, p, 1, 0);
        const double kerning = pair->GetKerning(p, q, nullptr);
        // Kerning is subtracted, so a positive value pulls the letters together. With a shift of 0
        // the second letter stands exactly where the font puts it; only x is set, so both letters
        // stay on one baseline.
        q.m_matrix.m02 = p.m_matrix.m02 + advance - kerning * ETextLine::GetCharacterScale(p) + shift;
        return pair;
    }
    // Reads one kerning entry straight from the file. The table follows 4 bytes and 223 widths,
    // with a row of 58 for each first letter from code 65 on. For A and V that is byte 450 + 2 x
    // 21 = 492, for B and V 450 + 2 x (58 + 21) = 608.
    int16_t Entry(const std::string& path, int32_t a, int32_t b)
    {
        const std::vector<uint8_t> bytes = ReadBytes(path);
        const std::size_t at = 4 + 2 * 223 + 2 * static_cast<std::size_t>((a - 65) * 58 + (b - 65));
        return static_cast<int16_t>(bytes[at] | (bytes[at + 1] << 8));
    }

    FixedViewMapping view{1.0, 1000, 1000};
    // Declared after the view it points to, so it is destroyed first. Being optional, it can also
    // be ended in the middle of a test.
    std::optional<ActiveViewMappingScope> active_{std::in_place, &view};
};

TEST_F(KerningPair, RecordsTheSpacingShownInFontUnits)
{
    strokefont::FontImage image = Image();
    image.kerning.assign(strokefont::KerningEntries, 0);
    // Row 1 (B), column 21 (V): entry 79 of the table.
    image.kerning[(66 - 65) * 58 + (86 - 65)] = 500; // B V
    const std::string path = WriteImage(image);

    // V 100 units to the left of its place: 100 x 1.2192 = 121.92.
    Pair(path, "AV", -100.0)->WriteKerningPair();
    EXPECT_EQ(Entry(path, 'A', 'V'), 121);
    // A present entry 500 is 410 units (truncated); 410 x 1.2192 + 121.92 = 621.79.
    Pair(path, "BV", -100.0)->WriteKerningPair();
    // The shift is added to the entry already there, not stored in its place: the letters stood
    // 100 units closer than a kerning of 500 had put them.
    EXPECT_EQ(Entry(path, 'B', 'V'), 621);
    // The tables are dropped after the write, so the next text laid out in this font reads the new
    // entry from the file.
    EXPECT_FALSE(strokefont::LoadedFont::Instance().HasTables());
}

TEST_F(KerningPair, PairsThatAreNotTwoPlainUprightLettersOfOneFontAreNotRecorded)
{
    const std::string path = WriteImage(Image());
    // The second font has the same bytes as the first, so the only thing that differs in that case
    // is the file name.
    const std::string other = Write("OTHER.VEX", FontBytes(Image()), IndexBytes(Image()));
    const std::vector<uint8_t> before = ReadBytes(path);
    const struct {
        const char* what;
        std::function<void(ETextLine&)> change;
    } cases[] = {
        {"different fonts", [&](ETextLine& l) { l.m_chars[1].m_fontFile = other; }},
        {"a TrueType letter", [](ETextLine& l) { l.m_chars[1].m_fontKind = 1; }},
        {"a slanted letter", [](ETextLine& l) { l.m_chars[0].m_matrix.m01 = 0.2; }},
        {"an accented letter", [](ETextLine& l) { l.m_chars[1].m_code = 201; }},
        {"one character", [](ETextLine& l) { l.m_chars.resize(1); }},
    };
    for (const auto& c : cases) {
        // The shift is the one that records 121 in the test above. An unchanged file is therefore
        // due to the one property each case alters and not to a pair without any spacing to
        // record.
        auto pair = Pair(path, "AV", -100.0);
        c.change(*pair);
        pair->WriteKerningPair();
        EXPECT_EQ(ReadBytes(path), before) << c.what;
    }
    // The fixture's scope is ended before the one with no view begins, so the two are not nested
    // and end in the right order.
    active_.reset();
    ActiveViewMappingScope none(nullptr);
    Pair(path, "AV", -100.0)->WriteKerningPair();
    EXPECT_EQ(ReadBytes(path), before) << "no active view";
}

} // namespace
