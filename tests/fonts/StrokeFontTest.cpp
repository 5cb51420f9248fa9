// The stroke-font files: header rules, glyph codes of older fonts, the index file, glyph words,
// and the faces the program ships.

#include "StrokeFontFixture.h"

#include "fonts/elements/StrokeFont.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ProgramFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using strokefont::LoadedFont;

TEST(StrokeFontNames, IndexFileNameInsertsIndBeforeTheExtension)
{
    struct Case {
        const char* font;
        const char* index;
    };
    // The name is split at its dot and keeps its case. Without a dot the expected name loses its
    // first letter instead, so NODOT becomes indODOT.
    const Case cases[] = {
        {"D:\\A\\B.VEX", "D:\\A\\Bind.VEX"},
        {"HELVE.VEX", "HELVEind.VEX"},
        {"/x/HelMe.Vex", "/x/HelMeind.Vex"},
        {"NODOT", "indODOT"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(strokefont::IndexFileName(c.font), c.index) << c.font;
}

TEST(StrokeFontNames, NamesFromDocumentsStayInsideTheStrokeFontFolder)
{
    StrokeFontFolderScope folder;
    struct Case {
        const char* name;
        std::string resolved;
    };
    // Both kinds of slash end a folder part, and only the last part is joined to the test's
    // folder. A name that leaves no file name, such as two dots or nothing, resolves to an empty
    // path.
    const Case cases[] = {
        {"C:\\Program\\VEX\\HELVE.VEX", folder.path + "/HELVE.VEX"},
        {"../../etc/passwd", folder.path + "/passwd"},
        {"/etc/HELVE.VEX", folder.path + "/HELVE.VEX"},
        {"..", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(strokefont::ResolveFontPath(c.name), c.resolved) << c.name;
}

TEST(StrokeFontHeader, CodesAreCorrectedAsReadersDo)
{
    struct Case {
        int16_t word;
        int32_t first;
        int32_t last;
    };
    // Each word is tried as a first and as a last code. A negative word counts by its size, so
    // -200 gives 200 for both. The other rows show the limits: 20 is too low and becomes 33 or
    // 154, 150 stands as a first code but rises to 154 as a last one, and 300 is too high and
    // falls back to 33 or 154.
    const Case cases[] = {
        {-40, 40, 154}, {20, 33, 154}, {150, 150, 154}, {300, 33, 154}, {-200, 200, 200}, {255, 255, 255},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(strokefont::CorrectFirstCode(c.word), c.first) << c.word;
        EXPECT_EQ(strokefont::CorrectLastCode(c.word), c.last) << c.word;
    }
}

TEST_F(SyntheticStrokeFont, OldFontLoadsItsCodesAndMapsAccentsToThePcPlaces)
{
    // Header first -40, last 155: the codes 40..155.
    std::string path = Write("OLD.VEX", MakeFont(-40, 155));
    // LoadedFont is one object shared by the tests, so each test loads its own file before asking
    // anything of it.
    LoadedFont& font = LoadedFont::Instance();
    ASSERT_TRUE(font.Load(path));
    EXPECT_EQ(font.FirstCode(), 40);
    EXPECT_EQ(font.LastCode(), 155);
    EXPECT_EQ(font.MapToFontCode(233), 130) << "é sits where the PC code page has it";
    EXPECT_EQ(font.MapToFontCode(192), 153);
    EXPECT_EQ(font.MapToFontCode(65), 65);
    // A code outside the font becomes 32, the space: 39 is one below the first code 40, and 200 +
    // 56 is 256, past the last code 155.
    EXPECT_EQ(font.MapToFontCode(39), 32) << "below the first code";
    EXPECT_EQ(font.MapToFontCode(200 + 56), 32) << "above the last code";
    // The underscore's place in older fonts (178) lies past this font: it keeps its own glyph
    // instead of turning into a space.
    EXPECT_EQ(font.MapToFontCode(95), 95);
}

TEST_F(SyntheticStrokeFont, NewFontKeepsTheWindowsCodes)
{
    std::string path = Write("NEW.VEX", MakeFont(33, 255));
    LoadedFont& font = LoadedFont::Instance();
    ASSERT_TRUE(font.Load(path));
    // With a last code of 255 the font has its own glyph at 233, so the code must not be moved to
    // 130 as in the older font.
    EXPECT_EQ(font.MapToFontCode(233), 233);
    EXPECT_EQ(font.MapToFontCode(95), 95);
}

TEST_F(SyntheticStrokeFont, AccentedLetterOfAnOldFontReadsAGlyphInsideItsTable)
{
    // Every code of the font has a glyph of its own: é must read the glyph of 130, inside
    // the table, never one past the end.
    std::string path = Write("OLD.VEX", MakeFont(33, 155));
    LoadedFont& font = LoadedFont::Instance();
    ASSERT_TRUE(font.Load(path));
    // The code is mapped first because ReadGlyph takes codes of the font, and 233 itself lies past
    // the last code 155.
    const std::vector<int16_t> words = font.ReadGlyph(font.MapToFontCode(233));
    ASSERT_FALSE(words.empty());
    // Word 0 is the move command and word 1 its x, which MakeImage sets to the code, so this word
    // tells which glyph was read.
    EXPECT_EQ(words[1], 130) << "the glyph of code 130 starts its move at x = 130";
}

TEST_F(SyntheticStrokeFont, GlyphWordsSkipUnknownWordsAndStopAtTheEnd)
{
    strokefont::FontImage image = MakeImage(33, 255);
    // 'A': a move, an unknown word, a line, a quadratic alias, a line whose operands run out.
    image.glyphs['A' - 33] = {30000, 100, 200, 30001, 31000, 300, 400, 28001, 1, 2, 3, 4, 31000, 500};
    // Both files are made after the change: the glyph of 'A' now has 14 words instead of 6, and
    // the index has to match the shifted glyphs behind it.
    std::string path = Write("SKIP.VEX", FontBytes(image), IndexBytes(image));
    LoadedFont& font = LoadedFont::Instance();
    ASSERT_TRUE(font.Load(path));
    const std::vector<int16_t> words = font.ReadGlyph('A');
    std::vector<std::pair<int32_t, std::vector<IPoint>>> segments;
    // The points come as a span, which owns nothing, so they are copied for the checks after the
    // walk. With false, 28001 is unknown, and its operands 1 to 4 are passed over as well until
    // the next 31000.
    strokefont::WalkGlyphWords(words, false, [&](int32_t kind, std::span<const IPoint> points) {
        segments.push_back({kind, {points.begin(), points.end()}});
    });
    ASSERT_EQ(segments.size(), 2u) << "30001 and 28001 are skipped, the cut-off line ends the glyph";
    EXPECT_EQ(segments[0].first, 0);
    EXPECT_EQ(segments[0].second, (std::vector<IPoint>{{100, 200}}));
    EXPECT_EQ(segments[1].first, 1);
    EXPECT_EQ(segments[1].second, (std::vector<IPoint>{{300, 400}}));

    segments.clear();
    // With true, 28001 is a known command and comes out as kind 4. The last line has only one of
    // its two operands, 500, so it still yields no segment.
    strokefont::WalkGlyphWords(words, true, [&](int32_t kind, std::span<const IPoint> points) {
        segments.push_back({kind, {points.begin(), points.end()}});
    });
    ASSERT_EQ(segments.size(), 3u) << "the outline builder reads 28001 as a quadratic curve";
    EXPECT_EQ(segments[2].first, 4);
}

TEST_F(SyntheticStrokeFont, GlyphBoundsComeFromTheIndex)
{
    strokefont::FontImage image = MakeImage(33, 255);
    std::vector<uint8_t> index = IndexBytes(image);
    // Code 34 without a glyph of its own (-1), code 40 pointing past the file.
    auto put = [&](int32_t code, int32_t value) {
        // An entry takes four bytes, lowest first, and code 33 starts at byte 0. Code 34 therefore
        // fills bytes 4 to 7 and code 40 bytes 28 to 31; -1 becomes four bytes of 255.
        for (int b = 0; b < 4; ++b)
            index[static_cast<std::size_t>((code - 33) * 4 + b)] =
                static_cast<uint8_t>((value >> (8 * b)) & 0xFF);
    };
    put(34, -1);
    put(40, 10000000);
    // Only the index is altered. The font file keeps its full length, so the results below come
    // from the two changed entries alone.
    std::string path = Write("IDX.VEX", FontBytes(image), index);
    LoadedFont& font = LoadedFont::Instance();
    ASSERT_TRUE(font.Load(path));
    EXPECT_EQ(font.GlyphWordCount(32), 0) << "a space has no glyph";
    EXPECT_EQ(font.GlyphWordCount(34), 0);
    EXPECT_EQ(font.GlyphOffset(34), font.GlyphOffset(33)) << "a negative entry takes the first code's offset";
    EXPECT_EQ(font.GlyphWordCount(40), 0) << "an entry past the file reads nothing";
    EXPECT_TRUE(font.ReadGlyph(39).empty()) << "the glyph before an entry past the file has no end";
    // The 6 words are the move and the line from MakeImage, each a command with its x and y.
    EXPECT_EQ(font.GlyphWordCount(255), 6) << "the last glyph runs to the end of the file";
}

TEST_F(SyntheticStrokeFont, DamagedOrIncompleteFontsLoadNothing)
{
    LoadedFont& font = LoadedFont::Instance();
    // Header only.
    std::string shortPath = Write("SHORT.VEX", {33, 0, 255, 0}, {});
    EXPECT_FALSE(font.Load(shortPath));
    // A failed load must also leave the shared font without tables, not only return false.
    EXPECT_FALSE(font.HasTables());
    // A font without its index: the user is told once.
    strokefont::FontImage image = MakeImage(33, 255);
    std::string lonely = Write("LONELY.VEX", FontBytes(image), {});
    // Write has just created an empty index file, so it is removed to make the index truly
    // missing.
    std::filesystem::remove(folder.path + "/LONELYind.VEX");
    // Must exist before Load runs, so that it can answer the message box and keep its text.
    plat::ui::ScriptedResponder responder({plat::ui::Answer::Ok});
    EXPECT_FALSE(font.Load(lonely));
    ASSERT_EQ(responder.Texts().size(), 1u);
    EXPECT_NE(responder.Texts()[0].find("is missing please reinstall the font"), std::string::npos);
    // A missing font is asked for and remembered.
    std::string good = Write("GOOD.VEX", FontBytes(image), IndexBytes(image));
    font.askMissingFont = [&](const std::string& name, std::string& chosen, const std::string&) {
        EXPECT_EQ(name, "GONE.VEX");
        chosen = good;
        return true;
    };
    // Load takes the path by reference and may rewrite it. That is why the path has a variable of
    // its own, and why the last check builds the old path again to use it as the key.
    std::string gone = folder.path + "/GONE.VEX";
    EXPECT_TRUE(font.Load(gone));
    EXPECT_EQ(gone, good) << "the caller's path now names the replacement";
    EXPECT_EQ(font.substitutions.at(folder.path + "/GONE.VEX"), good);
}

TEST(ShippedStrokeFonts, EveryFaceReadsWithItsIndexAndDisplayName)
{
    const std::string data = std::string(CALQUERIX_SOURCE_DIR) + "/data/VEX";
    StrokeFontFolderScope folder(data);
    std::ifstream names(data + "/WinFile.NAM");
    ASSERT_TRUE(names) << "the display-name file ships with the fonts";
    std::ifstream notice(data + "/HERSHEY-NOTICE.txt");
    ASSERT_TRUE(notice) << "the Hershey notice travels with the fonts";
    for (const char* face :
         {"HELVE.VEX", "HelMe.Vex", "ROMAN.VEX", "ROMAND.VEX", "SCRIPT.VEX", "GOTHIC.VEX"}) {
        std::string path = data + "/" + face;
        LoadedFont& font = LoadedFont::Instance();
        ASSERT_TRUE(font.Load(path)) << face;
        EXPECT_EQ(font.FirstCode(), 33) << face;
        // The template of new fonts stops where the font creation starts adding codes.
        const bool isTemplate = std::string(face) == "HelMe.Vex";
        EXPECT_EQ(font.LastCode(), isTemplate ? 154 : 255) << face;
        EXPECT_GT(font.GlyphWordCount('A'), 0) << face;
        // The template ends at 154, so it has no code 233 to compare.
        if (!isTemplate) {
            EXPECT_GT(font.GlyphWordCount(233), font.GlyphWordCount('e'))
                << face << ": é is e with its accent";
        }
        // Codes 65 to 122 make 58 times 58, or 3364, pairs for each face. ASSERT stops at the
        // first wrong entry instead of reporting thousands.
        for (int32_t a = 65; a <= 122; ++a)
            for (int32_t b = 65; b <= 122; ++b)
                ASSERT_EQ(font.KerningEntry(a, b), 0) << face << ": the kerning table ships empty";
    }
}

} // namespace
