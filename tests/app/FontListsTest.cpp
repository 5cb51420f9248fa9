// The application's installed-font list, its lookups and the remembered substitutions, on
// the fonts installed on the test machine (Liberation, DejaVu, TeX Gyre).

#include "AppTestFolder.h"

#include "app/CCalquerixApp.h"
#include "settings/ProgramFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The name sits in a fixed array, and the length search stops at the array's size, so a name that
// fills it without a terminator is still read within bounds. Returning a string also makes ==
// compare text rather than addresses.
std::string FullName(const FontEntry& entry)
{
    return std::string(entry.fullName, strnlen(entry.fullName, sizeof entry.fullName));
}

std::string Style(const FontEntry& entry)
{
    return std::string(entry.style, strnlen(entry.style, sizeof entry.style));
}

// Builds a font record such as a document would bring, with the fields that matching compares
// besides the name. A test varies the face, the weight and, for Times New Roman, the pitch and
// family. A face name too long for the array is cut and still terminated.
plat::gdi::FontRecord Stored(const char* face, int32_t weight, uint8_t pitchAndFamily = 0x22)
{
    plat::gdi::FontRecord font;
    font.height = -270;
    font.weight = weight;
    font.outPrecision = 4;
    font.quality = 2;
    font.pitchAndFamily = pitchAndFamily;
    std::snprintf(font.faceName, sizeof font.faceName, "%s", face);
    return font;
}

class FontLists : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests may read
    // installedFonts[0] without a check of their own.
    void SetUp() override { ASSERT_GT(app.EnumerateFonts(0), 0); }
    // Each test gets a new fixture and with it its own application object. Remembered
    // substitutions and the flag that suppresses matching therefore do not pass from one test to
    // the next.
    CCalquerixApp app;
};

} // namespace

TEST_F(FontLists, InstalledFontsHoldEachFamilyOnceSortedByFullName)
{
    const auto count = std::count_if(app.installedFonts.begin(), app.installedFonts.end(),
                                     [](const FontEntry& e) { return FullName(e) == "Liberation Sans"; });
    // The family has four styles installed, yet this mode gives it a single entry.
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(
        std::is_sorted(app.installedFonts.begin(), app.installedFonts.end(),
                       [](const FontEntry& a, const FontEntry& b) { return FullName(a) < FullName(b); }));
    std::vector<FontEntry> copy;
    app.CopyInstalledFonts(copy);
    ASSERT_EQ(copy.size(), app.installedFonts.size());

    FontEntry entry;
    EXPECT_EQ(app.GetFontEntry(0, entry), 1);
    // The whole entry is compared, including whatever lies behind the end of its texts, so it has
    // to be a plain copy of the one in the list.
    EXPECT_EQ(std::memcmp(&entry, &app.installedFonts[0], sizeof entry), 0);
    // Valid indexes run from 0 to the size less one. Both neighbours of that range, -1 and the
    // size itself, are answered with 0.
    EXPECT_EQ(app.GetFontEntry(-1, entry), 0);
    EXPECT_EQ(app.GetFontEntry(static_cast<int>(app.installedFonts.size()), entry), 0);

    // The other mode lists every face.
    EXPECT_GT(app.EnumerateFonts(1), count + 3);
    EXPECT_TRUE(std::any_of(app.installedFonts.begin(), app.installedFonts.end(),
                            [](const FontEntry& e) { return FullName(e) == "Liberation Sans Bold Italic"; }));
}

TEST_F(FontLists, FamilyStylesAreSortedByStyleAndAllFamiliesByFullName)
{
    // The vector starts with three entries. Finding exactly four names afterwards shows that the
    // old content is replaced and not added to.
    std::vector<FontEntry> styles(3);
    ASSERT_EQ(app.EnumerateFontFamily("LIBERATION SANS", styles), 4);
    std::vector<std::string> names;
    for (const FontEntry& s : styles)
        names.push_back(Style(s));
    EXPECT_EQ(names, (std::vector<std::string>{"Bold", "Bold Italic", "Italic", "Regular"}));
    EXPECT_EQ(app.EnumerateFontFamily("No Such Family", styles), 0);
    // A family that is not found empties the list, so no styles of the previous call remain in it.
    EXPECT_TRUE(styles.empty());

    std::vector<FontEntry> all;
    EXPECT_GT(app.EnumerateFontFamily("", all), 4);
    // Across families the order is by full name, where a single family is ordered by style.
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const FontEntry& a, const FontEntry& b) {
        return FullName(a) < FullName(b);
    }));
}

TEST_F(FontLists, StoredRecordsMatchTheirInstalledStyle)
{
    struct Case {
        plat::gdi::FontRecord font;
        int found;
        const char* fullName;
    } cases[] = {
        // The regular record is its own style, although the bold style, sorted first, has a
        // full name that begins with the family name.
        {Stored("Liberation Sans", 400), 1, "Liberation Sans"},
        {Stored("Liberation Sans", 700), 1, "Liberation Sans Bold"},
        // A full name in the face name: the weight is the record's own.
        {Stored("Liberation Sans Bold", 700), 1, "Liberation Sans Bold"},
        // A face name matches any installed name that begins with it and agrees in the other
        // fields: the fixed-pitch Liberation Mono comes first but differs in pitch and family.
        {Stored("Liberation", 400), 1, "Liberation Sans"},
        // Not installed: fontconfig's metric-compatible face stands in.
        {Stored("Arial", 400), 0, "Liberation Sans"},
        {Stored("Times New Roman", 400, 0x12), 0, "Liberation Serif"},
    };
    for (const Case& c : cases) {
        // A new entry for each case, so that a name left by the case before cannot satisfy the
        // check.
        FontEntry entry;
        EXPECT_EQ(app.FindMatchingFont(c.font, entry), c.found) << c.font.faceName;
        EXPECT_EQ(FullName(entry), c.fullName) << c.font.faceName;
    }
    // An italic style matches an italic record whatever non-zero value the record stores.
    plat::gdi::FontRecord italic = Stored("Liberation Sans", 400);
    italic.italic = 255;
    FontEntry entry;
    EXPECT_EQ(app.FindMatchingFont(italic, entry), 1);
    EXPECT_EQ(FullName(entry), "Liberation Sans Italic");
}

TEST_F(FontLists, SuppressedMatchingAndEmptyListLeaveTheOutputAlone)
{
    FontEntry entry;
    // A marker text: as long as it is still there, the call has not written to the entry.
    std::snprintf(entry.fullName, sizeof entry.fullName, "untouched");
    app.suppressFontMatching = 1;
    // Without the flag, Arial gives 0 and Liberation Sans, as in the cases above. With it the call
    // reports a match and leaves the caller's entry as it was.
    EXPECT_EQ(app.FindMatchingFont(Stored("Arial", 400), entry), 1);
    EXPECT_EQ(FullName(entry), "untouched");

    // Never enumerated, so its list is empty. There is no first font to fall back on and index 0
    // is already out of range: the lookups return 0 and write nothing.
    CCalquerixApp empty;
    EXPECT_EQ(empty.FindMatchingFont(Stored("Liberation Sans", 400), entry), 0);
    EXPECT_EQ(empty.FindFontByFullName("Liberation Sans", entry), 0);
    EXPECT_EQ(FullName(entry), "untouched");
    EXPECT_EQ(empty.GetFontEntry(0, entry), 0);
}

TEST_F(FontLists, MissingFontIsReplacedOnceAndRememberedWithoutCase)
{
    int firstTimes = 0;
    std::vector<std::string> replacements;
    for (const char* name :
         {"Arial", "ARIAL", "arial", "Arial", "Arial", "Arial", "Arial", "Arial", "Arial", "Arial"}) {
        FontEntry entry;
        ASSERT_EQ(app.FindMatchingFont(Stored(name, 400), entry), 0);
        firstTimes += app.ResolveFontChange(name, entry);
        replacements.push_back(FullName(entry));
    }
    EXPECT_EQ(firstTimes, 1) << "the user is told once";
    EXPECT_EQ(std::count(replacements.begin(), replacements.end(), "Liberation Sans"), 10);
    ASSERT_EQ(app.fontChanges.size(), 1u);
    // The one record keeps the spelling of the first request.
    EXPECT_EQ(app.fontChanges[0].name, "Arial");

    // A remembered substitution wins over the record the caller brings.
    FontEntry other;
    // Fills the entry with another font on purpose. The call below then has to overwrite it with
    // the remembered one, which shows that the entry is both input and output.
    app.FindFontByFullName("DejaVu Sans", other);
    EXPECT_EQ(app.ResolveFontChange("ARIAL", other), 0);
    EXPECT_EQ(FullName(other), "Liberation Sans");
}

TEST_F(FontLists, FullNamesAreFoundWithoutCase)
{
    FontEntry entry;
    EXPECT_EQ(app.FindFontByFullName("liberation sans bold italic", entry), 1);
    EXPECT_EQ(FullName(entry), "Liberation Sans Bold Italic");
    EXPECT_EQ(app.FindFontByFullName("Nothing Of That Name", entry), 0);
    // A failed lookup still writes the entry, with the first font of the list, so a caller has to
    // look at the return value to tell the two apart.
    EXPECT_EQ(FullName(entry), FullName(app.installedFonts[0]));
}

TEST(FontListsTemporaryFiles, LeftoverEmbeddedFontFilesAreRemovedFromTheStrokeFontFolderOnly)
{
    AppTestFolder folder;
    const ScopedProgramFolders folderScope;
    EditProgramFolders().StrokeFontFolder = folder / "VEX";
    CCalquerixApp app;
    // The VEX folder does not exist yet at this first call.
    app.RemoveTemporaryFonts();
    EXPECT_TRUE(std::filesystem::is_directory(CurrentProgramFolders().StrokeFontFolder))
        << "a missing folder is created";

    // The two wvex12 files form a pair and go together, and WVEX3.TTF shows that case is ignored.
    // The name other.ttf lacks the prefix, and wvex9.fot has no font file beside it, so both stay.
    for (const char* name : {"wvex12.ttf", "wvex12.fot", "WVEX3.TTF", "other.ttf", "wvex9.fot"})
        AppTestFolder::Write(folder.Path() / "VEX" / name, "x");
    AppTestFolder::Write(folder.Path() / "outside" / "wvex7.ttf", "keep");
    // The link's own name fits the pattern of a leftover file, while its target lies outside the
    // folder being cleared.
    std::filesystem::create_symlink(folder.Path() / "outside" / "wvex7.ttf",
                                    folder.Path() / "VEX" / "wvex7.ttf");
    app.RemoveTemporaryFonts();

    auto exists = [&](const char* name) { return std::filesystem::exists(folder.Path() / "VEX" / name); };
    EXPECT_FALSE(exists("wvex12.ttf"));
    EXPECT_FALSE(exists("wvex12.fot"));
    EXPECT_FALSE(exists("WVEX3.TTF"));
    EXPECT_TRUE(exists("other.ttf"));
    EXPECT_TRUE(exists("wvex9.fot")) << "a resource file without its font file stays";
    EXPECT_EQ(AppTestFolder::Read(folder.Path() / "outside" / "wvex7.ttf"), "keep")
        << "links are not followed";
}
