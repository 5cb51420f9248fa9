// Storing drawn paths as a stroke-font character: a new font made from the shipped template
// (byte for byte), refusals that leave no half-made font behind, names that stay inside the
// stroke-font folder, and the dialog's proposal of the next character.

#include "support/ViewDocumentFixtures.h"
#include "fonts/StrokeFontCreation.h"
#include "fonts/StrokeFontFixture.h"

#include "dialogs/CFontModification.h"
#include "elements/EPath.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// Reads the file as raw bytes. A file that cannot be opened gives an empty vector, because the
// stream iterators are at their end from the start, so callers that index the result need the file
// to exist.
std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Joins the bytes two by two, low byte first, into signed words: 33 then 0 gives 33. An odd byte
// at the end is dropped, since with three bytes the second round asks for 4 <= 3.
std::vector<int16_t> Words(const std::vector<uint8_t>& bytes)
{
    std::vector<int16_t> words;
    for (std::size_t i = 0; i + 2 <= bytes.size(); i += 2)
        words.push_back(static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8)));
    return words;
}

// Joins the bytes four by four, low byte first. The top byte is widened to unsigned before its
// shift, because moving a set high bit into the sign of an int would overflow. Four bytes of 255
// come out as -1, so negative index entries survive.
std::vector<int32_t> Entries(const std::vector<uint8_t>& bytes)
{
    std::vector<int32_t> entries;
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4)
        entries.push_back(static_cast<int32_t>(bytes[i] | (bytes[i + 1] << 8) | (bytes[i + 2] << 16) |
                                               (static_cast<uint32_t>(bytes[i + 3]) << 24)));
    return entries;
}

// Puts a modal runner in force and keeps the one it replaces, which the destructor installs again.
// A test that leaves early through an ASSERT therefore still gives back the earlier runner, and
// nested scopes unwind in reverse order.
class ModalRunnerScope {
public:
    explicit ModalRunnerScope(plat::ui::Dialog::ModalRunner runner)
        : previous_(plat::ui::Dialog::SetModalRunner(std::move(runner)))
    {
    }
    ~ModalRunnerScope() { plat::ui::Dialog::SetModalRunner(std::move(previous_)); }

private:
    plat::ui::Dialog::ModalRunner previous_;
};

// A document with the stroke-font folder of its own, holding a copy of the shipped template.
class FontCreation : public ViewDocumentTest {
protected:
    // The two preference keys live in the application's profile, which outlasts a test. They are
    // deleted here because the dialog's proposal comes from them, and a value left by another test
    // would change what `proposed` holds.
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        for (const char* name : {"HelMe.Vex", "HelMeind.Vex"})
            fs::copy_file(ShippedStrokeFontFolder() + "/" + name, folder.path + "/" + name);
        profile().DeleteKey("Preference", "Fonte Creation");
        profile().DeleteKey("Preference", "LastCar");
    }
    void TearDown() override
    {
        profile().DeleteKey("Preference", "Fonte Creation");
        profile().DeleteKey("Preference", "LastCar");
        ViewDocumentTest::TearDown();
    }
    static plat::Profile& profile() { return plat::Profile::Application(); }

    // Builds a path from kinds and points that run in parallel, one kind for one point. Ownership
    // goes to the document through Add, so the pointer returned must not be deleted by the caller.
    EPath* AddSelectedPath(std::vector<int32_t> kinds, std::vector<IPoint> points)
    {
        auto path = std::make_unique<EPath>();
        path->m_kinds = std::move(kinds);
        path->m_points = std::move(points);
        path->Recalc(0);
        EPath* raw = Add(std::move(path));
        raw->Select(true);
        doc.AddSelectionKind(raw);
        return raw;
    }
    // Runs the store command with the dialog answered with the font name and character.
    void Store(const std::string& fontName, const std::string& character)
    {
        // The lambda holds references to the arguments of Store. This is sound because the scope
        // ends with the function and takes the runner out of force before they go.
        ModalRunnerScope runner(
            plat::ui::Dialog::RunnerFor<CFontModification>([&](CFontModification& dialog) {
                // The proposal is copied before the answer overwrites the same fields. If the
                // command ends without running the dialog, `proposed` keeps what an earlier Store
                // recorded.
                proposed = {dialog.fontName, dialog.character, dialog.characterCode};
                dialog.fontName = fontName;
                dialog.character = character;
                return plat::ui::Dialog::IDOK;
            }));
        doc.StorePathsAsFontCharacter(&view);
    }
    std::string In(const std::string& name) const { return folder.path + "/" + name; }

    StrokeFontFolderScope folder;
    RecordingDrawingView view{&doc};
    std::vector<std::string> proposed;
};

// Builds the expected font and index from the template's own words and compares whole files, so a
// shift of a single word anywhere fails the test.
TEST_F(FontCreation, NewFontFromTheShippedTemplateHoldsItsCodesAndTheAddedOnes)
{
    const std::vector<int16_t> tmpl = Words(ReadBytes(In("HelMe.Vex")));
    const std::vector<int32_t> tmplIndex = Entries(ReadBytes(In("HelMeind.Vex")));
    // The first two words are the first and last code. 33 to 154 makes 122 codes, which is also
    // the number of index entries, and the offsets below rest on these figures.
    ASSERT_EQ(tmpl[0], 33);
    ASSERT_EQ(tmpl[1], 154);
    ASSERT_EQ(tmplIndex.size(), 122u);

    plat::ui::ScriptedResponder responder;
    ASSERT_TRUE(strokefont::CreateFontFromTemplate(In("T1.Vex"), "T1.Vex", In("T1ind.Vex")));
    EXPECT_TRUE(responder.Texts().empty());

    // Header, the template's widths, 101 widths of 1000, a cleared kerning table, the
    // template's glyph words, then one vertical stroke per added code.
    std::vector<int16_t> font = {33, 255};
    font.insert(font.end(), tmpl.begin() + 2, tmpl.begin() + 2 + 122);
    // The codes 155 to 255 are the 101 added ones, and their widths go in right behind the
    // template's 122.
    font.insert(font.end(), 101, 1000);
    font.insert(font.end(), 3364, 0);
    // The glyph words begin after 2 header words, 122 widths and 3364 kerning words, that is at
    // word 3488 of the template.
    font.insert(font.end(), tmpl.begin() + 2 + 122 + 3364, tmpl.end());
    for (int c = 155; c <= 255; ++c)
        font.insert(font.end(), {30000, 4064, 5473, 31000, 4064, 6473});
    EXPECT_EQ(Words(ReadBytes(In("T1.Vex"))), font);

    std::vector<int32_t> index;
    // Index entries count words from the start of the file. The 101 widths put in ahead of the
    // glyphs move each template glyph on by 101, while a negative entry is no position and stays
    // as it is.
    for (int32_t entry : tmplIndex)
        index.push_back(entry >= 0 ? entry + 101 : entry);
    // The added glyphs start where the template's words end, moved by the same 101, and take six
    // words each: code 155 is at size + 101, code 156 at size + 107.
    for (int c = 155; c <= 255; ++c)
        index.push_back(static_cast<int32_t>(tmpl.size()) + 101 + 6 * (c - 155));
    EXPECT_EQ(Entries(ReadBytes(In("T1ind.Vex"))), index);

    // The reader takes the new pair as a font: the letters of the template and the added codes.
    std::string path = In("T1.Vex");
    strokefont::LoadedFont& loaded = strokefont::LoadedFont::Instance();
    ASSERT_TRUE(loaded.Load(path));
    EXPECT_EQ(loaded.LastCode(), 255);
    EXPECT_EQ(loaded.Width(200), 1000);
    EXPECT_EQ(loaded.ReadGlyph(200), (std::vector<int16_t>{30000, 4064, 5473, 31000, 4064, 6473}));
    // A glyph runs up to the start of the next one, so the length of 'A' is the difference between
    // the entries of 'B' and 'A'.
    EXPECT_EQ(loaded.ReadGlyph('A').size(),
              static_cast<std::size_t>(tmplIndex['B' - 33] - tmplIndex['A' - 33]));
    // LoadedFont is one shared instance, so the font is closed here rather than left loaded for
    // the tests that follow.
    loaded.Close();
}

TEST_F(FontCreation, StoringTheFirstLetterOfANewFontPlacesTheDrawnPathsAtTheGlyphOrigin)
{
    // A stroke from the document origin to one inch right and 2 inches up.
    AddSelectedPath({PathMoveTo, PathLineTo}, {{0, 0}, {10000, 20000}});
    // With "A" as the last character stored, the dialog proposes "B" and its code 66. The proposed
    // font name is empty because SetUp deleted its key.
    profile().WriteString("Preference", "LastCar", "A");
    plat::ui::ScriptedResponder responder;
    Store("T1", "B");
    EXPECT_TRUE(responder.Texts().empty());
    EXPECT_EQ(proposed, (std::vector<std::string>{"", "B", "66"}));
    EXPECT_EQ(profile().GetString("Preference", "Fonte Creation"), "T1");
    EXPECT_EQ(profile().GetString("Preference", "LastCar"), "B");

    std::string path = In("T1.Vex");
    strokefont::LoadedFont& loaded = strokefont::LoadedFont::Instance();
    ASSERT_TRUE(loaded.Load(path));
    // 10000 x 0.12196 = 1219.6 and 2439.2 glyph units from the origin, cut to whole units as
    // the path's scaling does.
    EXPECT_EQ(loaded.ReadGlyph('B'),
              (std::vector<int16_t>{30000, 4064, 5473, 31000, 4064 + 1219, 5473 + 2439}));
    // The width becomes the horizontal extent of the drawn stroke, 1219, in place of the 1000 that
    // a new code starts with.
    EXPECT_EQ(loaded.Width('B'), 1219);
    EXPECT_EQ(loaded.ReadGlyph(200), (std::vector<int16_t>{30000, 4064, 5473, 31000, 4064, 6473}));
    loaded.Close();

    // The next letter goes into the existing font without the template: the dialog proposes
    // the font and the following letter.
    fs::remove(In("HelMe.Vex"));
    // The template is gone by now, so an attempt to build the font anew would show a message and
    // fail the check on the responder below.
    Store("T1", "C");
    EXPECT_EQ(proposed, (std::vector<std::string>{"T1", "C", "67"}));
    ASSERT_TRUE(loaded.Load(path));
    EXPECT_EQ(loaded.ReadGlyph('C').size(), 6u);
    // 'B' must still be six words long after 'C' is stored: putting in one glyph may not disturb
    // the limits of another.
    EXPECT_EQ(loaded.ReadGlyph('B').size(), 6u);
    EXPECT_TRUE(responder.Texts().empty());
    loaded.Close();
}

// Takes away one template file at a time and checks that neither file of the new font is left,
// since a later store would take such a remnant for an existing font.
TEST_F(FontCreation, ATemplateThatCannotBeReadLeavesNoFontForTheNextStore)
{
    AddSelectedPath({PathMoveTo, PathLineTo}, {{0, 0}, {10000, 10000}});
    const std::vector<uint8_t> savedIndex = ReadBytes(In("HelMeind.Vex"));
    const struct {
        const char* missing;
        std::string shown;
    } cases[] = {
        {"HelMe.Vex", "Impossible d'ouvrir le fichier.  " + In("HelMe.Vex")},
        {"HelMeind.Vex", "Impossible d'ouvrir le fichier.  " + In("Helmeind.Vex")},
    };
    for (const auto& c : cases) {
        // The file is kept in memory and written back at the end of the round, so that the next
        // case lacks only its own file.
        const std::vector<uint8_t> saved = ReadBytes(In(c.missing));
        fs::remove(In(c.missing));
        plat::ui::ScriptedResponder responder;
        Store("T1", "B");
        EXPECT_EQ(responder.Texts(), std::vector<std::string>{c.shown}) << c.missing;
        EXPECT_FALSE(fs::exists(In("T1.Vex"))) << c.missing;
        EXPECT_FALSE(fs::exists(In("T1ind.Vex"))) << c.missing;
        std::ofstream(In(c.missing), std::ios::binary)
            .write(reinterpret_cast<const char*>(saved.data()), static_cast<std::streamsize>(saved.size()));
    }
    // With the template back the store makes the font instead of writing into an empty file.
    plat::ui::ScriptedResponder responder;
    Store("T1", "B");
    EXPECT_TRUE(responder.Texts().empty());
    // Word 1 is the last code, so 255 shows a complete font made from the template.
    EXPECT_EQ(Words(ReadBytes(In("T1.Vex")))[1], 255);
}

TEST_F(FontCreation, AFontNameIsOnePlainFileNameOfTheFolder)
{
    AddSelectedPath({PathMoveTo, PathLineTo}, {{0, 0}, {10000, 10000}});
    // Separators of both kinds, a leading dot and an empty name are refused. A dot further inside
    // is allowed, as "Mon.Style" shows below.
    const char* refused[] = {"../T1", "a/b", "a\\b", ".T1", "..", ""};
    for (const char* name : refused) {
        plat::ui::ScriptedResponder responder;
        Store(name, "B");
        EXPECT_EQ(responder.Texts(),
                  std::vector<std::string>{"Impossible d'ouvrir le fichier." + std::string(name) + ".Vex"})
            << name;
        // A refused name is not remembered either, so it cannot come back as the next proposal.
        EXPECT_EQ(profile().GetString("Preference", "Fonte Creation"), "") << name;
    }
    // Two entries are the template pair copied by SetUp. The check after it looks in the parent
    // folder, where "../T1" would have landed.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 2);
    EXPECT_FALSE(fs::exists(fs::path(folder.path).parent_path() / "T1.Vex"));
    for (const char* name : {"T1", "Mon.Style"})
        EXPECT_TRUE(strokefont::IsPlainFontName(name)) << name;
}

TEST_F(FontCreation, NothingSelectedOrCancelledChangesNothing)
{
    {
        plat::ui::ScriptedResponder responder;
        Store("T1", "B");
        EXPECT_EQ(responder.Texts(), std::vector<std::string>{"Aucun élément en sélection!"});
    }
    AddSelectedPath({PathMoveTo, PathLineTo}, {{0, 0}, {10000, 10000}});
    // The name is filled in before the dialog is cancelled, to show that an edited field has no
    // effect without IDOK.
    ModalRunnerScope runner(plat::ui::Dialog::RunnerFor<CFontModification>([](CFontModification& dialog) {
        dialog.fontName = "T1";
        return plat::ui::Dialog::IDCANCEL;
    }));
    doc.StorePathsAsFontCharacter(&view);
    EXPECT_FALSE(fs::exists(In("T1.Vex")));
    // The default "none" tells a key that was never written from one written as an empty string.
    EXPECT_EQ(profile().GetString("Preference", "LastCar", "none"), "none");
}

} // namespace
