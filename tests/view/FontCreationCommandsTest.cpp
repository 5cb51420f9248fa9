// The font-creation toolbar's commands on the view: letters moved to the font's origin lines
// (and stored at once for X = 0), kerning written only under the spacing tool, and the kerning
// reset with one undo level.

#include "dialogs/CFontModification.h"
#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "fonts/elements/StrokeFont.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "support/StrokeFontFolderScope.h"
#include "support/ViewDocumentFixtures.h"
#include "tools/CurrentTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using plat::ui::Dialog;

// Returns the whole file as raw bytes. A file that can't be opened gives an empty vector, so a
// caller that indexes the result needs the file to exist.
std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Replaces any file of that name. The stream is a temporary that closes at the end of the
// statement, so the bytes are on disk before the next call reads them.
void WriteFontBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Builds squares and lettering in the document and fonts in the scope's folder, so that a test can
// send a command to the view and then read the font file back.
class FontCreationCommands : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        for (const char* name : {"HelMe.Vex", "HelMeind.Vex"})
            fs::copy_file(ShippedStrokeFontFolder() + "/" + name, folder.path + "/" + name);
        // These two entries live in the application's profile, outside the test folder. They are
        // cleared before and after each test so that no value carries over between tests.
        plat::Profile::Application().DeleteKey("Preference", "Fonte Creation");
        plat::Profile::Application().DeleteKey("Preference", "LastCar");
    }
    void TearDown() override
    {
        // The modal runner and the active view outlive the fixture, so both are reset before the
        // base class takes the document down.
        Dialog::SetModalRunner(nullptr);
        SetActiveView(nullptr);
        plat::Profile::Application().DeleteKey("Preference", "Fonte Creation");
        plat::Profile::Application().DeleteKey("Preference", "LastCar");
        ViewDocumentTest::TearDown();
    }
    EPath* SquareAt(int32_t left, int32_t bottom, int32_t side)
    {
        // The y axis points up: the second argument is the top edge, bottom + side. SquareAt(5000,
        // 3000, 10000) spans 5000 to 15000 across and 3000 to 13000 up.
        auto path = std::make_unique<EPath>(left, bottom + side, left + side, bottom, 1);
        path->Recalc(0);
        path->Select(true);
        EPath* raw = Add(std::move(path));
        // Run after Add, because it works from the document's element list. The document owns the
        // path; the pointer returned is only borrowed.
        doc.RecomputeSelectionKinds(doc.elements);
        return raw;
    }
    // A font of the codes 33 to 255, every glyph one stroke, with a kerning entry for "AV".
    std::string WriteFont(const std::string& name)
    {
        strokefont::FontImage image;
        for (int32_t c = image.first; c <= image.last; ++c) {
            image.widths.push_back(2000);
            // The stroke starts on the glyph origin (4064, 5473) and rises 2000 units each way, as
            // far as the width given.
            image.glyphs.push_back({strokefont::Move, 4064, 5473, strokefont::Line, 6064, 7473});
        }
        image.kerning.assign(strokefont::KerningEntries, 0);
        // Rows and columns count from 'A' with 58 to a row, so "AV" is entry 0 * 58 + 21 = 21.
        image.kerning[('A' - 65) * 58 + ('V' - 65)] = 300;
        const std::string path = folder.path + "/" + name;
        WriteFontBytes(path, strokefont::FontFileBytes(image));
        WriteFontBytes(strokefont::IndexFileName(path), strokefont::IndexFileBytes(image));
        return path;
    }
    // "AV" in the font, being typed, the V moved 200 units to the left.
    ETextLine* AddPair(const std::string& font)
    {
        auto line = std::make_unique<ETextLine>();
        line->SetText("AV", 1.0, 500, 7000, nullptr, nullptr, font, 0, {}, 1);
        // Shifts the letter in the line only; the font file still holds 300 for the pair until a
        // command writes it.
        line->m_chars[1].m_matrix.m02 -= 200.0;
        line->m_textEditFlag = 1;
        line->Select(true);
        ETextLine* raw = Add(std::move(line));
        doc.RecomputeSelectionKinds(doc.elements);
        return raw;
    }
    static int16_t PairEntry(const std::string& path)
    {
        const std::vector<uint8_t> bytes = ReadBytes(path);
        // Four bytes, then one 16-bit word for each of the 223 codes, then the kerning table: "AV"
        // is at 4 + 446 + 42 = 492.
        const std::size_t at = 4 + 2 * 223 + 2 * static_cast<std::size_t>(('A' - 65) * 58 + ('V' - 65));
        // Low byte first. The cast restores the sign: bytes 0x38 0xFF read as -200.
        return static_cast<int16_t>(bytes[at] | (bytes[at + 1] << 8));
    }

    StrokeFontFolderScope folder;
};

TEST_F(FontCreationCommands, LettersGoToTheOriginLinesAndXZeroStoresAtOnce)
{
    // From a square at (5000, 3000), the first command moves only x to 0, the second both x and y,
    // the third only y.
    const struct {
        int command;
        IRect bounds;
        bool stored;
    } cases[] = {
        {33320, {0, 3000, 10000, 13000}, true},
        {33321, {0, 0, 10000, 10000}, false},
        {33323, {5000, 0, 15000, 10000}, false},
    };
    for (const auto& c : cases) {
        SDoc::FreeList(doc.elements);
        // Removed on each pass, so that a T1 font found afterwards can only come from the command
        // under test.
        fs::remove(folder.path + "/T1.Vex");
        fs::remove(folder.path + "/T1ind.Vex");
        EPath* square = SquareAt(5000, 3000, 10000);
        int asked = 0;
        Dialog::SetModalRunner(Dialog::RunnerFor<CFontModification>([&](CFontModification& dialog) {
            ++asked;
            dialog.fontName = "T1";
            dialog.character = "A";
            return Dialog::IDOK;
        }));
        view.Handle(c.command);
        EXPECT_EQ(square->GetBoundRect(false), c.bounds) << c.command;
        EXPECT_EQ(asked, c.stored ? 1 : 0) << c.command;
        ASSERT_EQ(fs::exists(folder.path + "/T1.Vex"), c.stored) << c.command;
        if (!c.stored)
            continue;
        std::string path = folder.path + "/T1.Vex";
        strokefont::LoadedFont& font = strokefont::LoadedFont::Instance();
        ASSERT_TRUE(font.Load(path));
        // The left edge on the glyph origin, the bottom 3000 units (365.9 glyph units) above it.
        int32_t left = INT32_MAX, low = INT32_MAX;
        strokefont::WalkGlyphWords(font.ReadGlyph('A'), false, [&](int32_t, std::span<const IPoint> points) {
            for (const IPoint& p : points) {
                left = std::min(left, p.x);
                low = std::min(low, p.y);
            }
        });
        EXPECT_EQ(left, 4064);
        // The fraction of 365.9 is dropped, so the lowest point is 5838, not 5839.
        EXPECT_EQ(low, 5473 + 365);
        // The loaded font is one shared instance, so it is closed before the test moves on.
        font.Close();
    }
}

TEST_F(FontCreationCommands, KerningIsWrittenOnlyUnderTheSpacingTool)
{
    const std::string font = WriteFont("PAIR.VEX");
    AddPair(font);
    SetActiveView(&view);
    // The tools that must leave the file alone go first, while the entry is still 300; the later
    // change can then only come from tool 32.
    for (int32_t tool : {1, 3}) {
        CurrentToolId = tool;
        view.Handle(33319);
        EXPECT_EQ(PairEntry(font), 300) << tool;
    }
    CurrentToolId = 32;
    view.Handle(33319);
    EXPECT_NE(PairEntry(font), 300);
}

TEST_F(FontCreationCommands, KerningResetClearsTheFontInOneUndoLevel)
{
    const std::string font = WriteFont("PAIR.VEX");
    AddPair(font);
    // Cleared after the lettering is added, so that the modified flag checked below comes from the
    // reset.
    doc.SetModified(false);
    const int32_t level = doc.docUndoLevel;
    view.Handle(33324);
    // "AV" is the only entry WriteFont sets to anything but zero, so it is the one that shows the
    // reset.
    EXPECT_EQ(PairEntry(font), 0);
    EXPECT_EQ(doc.docUndoLevel, level + 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_NE(doc.GetUndoMenuText().find("Transformation sur le texte"), std::string::npos);
}

} // namespace
