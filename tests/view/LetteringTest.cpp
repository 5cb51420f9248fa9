// Lettering as a user makes it on a program folder filled as at first start: a font and a
// height chosen in the font dialog with nothing selected, a word written with quick write, a
// word typed with the text tool, and the font dialog's preview, in every stroke font the
// program ships and in Liberation Sans. Every letter leaves ink on the view's drawing inside
// its box, at the height asked for, and the closed letters of a single-line font stay lines.

#include "support/PlainColours.h"
#include "view/ShippedLetteringTest.h"
#include "support/LiveElements.h"
#include "support/StrokeFontFolderScope.h"
#include "support/TestFolder.h"

#include "app/CCalquerixApp.h"
#include "dialogs/SDlgFastTexte.h"
#include "elements/ETextLine.h"
#include "fonts/window/CDlgPolice.h"
#include "fonts/elements/CurrentTextFont.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "platform/gdi/DC.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Dialog.h"
#include "settings/ModelSettings.h"
#include "settings/ProgramFiles.h"
#include "settings/StaticInit.h"
#include "tools/SToolTex.h"
#include "tools/ToolList.h"

#include <QListWidget>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using plat::ui::Dialog;

constexpr int TextToolCommand = 33077;

// A font as the dialog lists it: a stroke font by its file, or a TrueType family.
struct ShippedFont {
    std::string file; // stroke font file in the program's VEX folder; empty for TrueType
    std::string family;
};

// The fonts the program ships (every font file of data/VEX that has its index) and Liberation Sans.
std::vector<ShippedFont> ShippedFonts()
{
    std::vector<ShippedFont> fonts;
    for (const auto& entry : fs::directory_iterator(ShippedStrokeFontFolder())) {
        const std::string name = entry.path().filename().string();
        std::string lower = name;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower.size() < 4 || lower.substr(lower.size() - 4) != ".vex" ||
            (lower.size() >= 7 && lower.substr(lower.size() - 7) == "ind.vex"))
            continue;
        if (FindFileNoCase(ShippedStrokeFontFolder(), strokefont::BaseName(strokefont::IndexFileName(name)))
                .empty())
            continue;
        fonts.push_back({name, ""});
    }
    EXPECT_GE(fonts.size(), 5u) << "the shipped stroke fonts";
    fonts.push_back({"", "Liberation Sans"});
    return fonts;
}

class Lettering : public ShippedLetteringTest {
protected:
    Lettering() : ShippedLetteringTest("calquerix-lettering") {}
    void SetUp() override
    {
        ShippedLetteringTest::SetUp();
        EditSettings().currentBrushColour = 0;
        // Ten inches by six, a hundred document units a pixel, the page one half inch in.
        doc.pageWidth = 100000;
        doc.pageHeight = 60000;
        doc.pageColour = White;
        view.SetClientSize(1100, 700);
        view.scaleX = view.scaleY = 100.0;
        view.originX = view.originY = -5000;
        view.firstShowPending = 0;
    }

    void ChooseFont(const ShippedFont& font, const std::string& height)
    {
        ShippedLetteringTest::ChooseFont(font.file, font.family, height);
    }
    void QuickWrite(const std::string& text) { ShippedLetteringTest::QuickWrite(text, Red); }
    ETextLine* TypeWithTextTool(IPoint at, const std::string& text)
    {
        EXPECT_TRUE(view.RunCommand(TextToolCommand));
        view.OnLButtonDown(MouseFlag::LButton, at);
        view.OnLButtonUp(0, at);
        for (char c : text)
            view.OnChar(static_cast<uint8_t>(c), 1, 0);
        auto* tool = ToolList::FindAs<SToolTex>(TextToolId);
        ETextLine* line = tool ? tool->currentLine : nullptr;
        SetCurrentTool(&view, nullptr, SelectionToolId, true);
        return line;
    }
    std::vector<ETextLine*> Lines() { return LiveTextLines(doc); }
    std::unique_ptr<plat::gdi::DC> Paint()
    {
        auto dc = plat::gdi::DC::CreateRaster(1100, 700, White);
        view.OnPrepareDC(*dc);
        view.OnDraw(*dc);
        return dc;
    }
    static int InkIn(const plat::gdi::DC& dc, plat::Rect r)
    {
        int ink = 0;
        for (int y = std::max(r.top, 0); y <= std::min(r.bottom, 699); ++y)
            for (int x = std::max(r.left, 0); x <= std::min(r.right, 1099); ++x)
                ink += dc.GetPixel(x, y) != White;
        return ink;
    }
    // Pixels darker than mid grey: the antialiased fringe of a line does not count.
    static int DarkIn(const plat::gdi::DC& dc, plat::Rect r)
    {
        int dark = 0;
        for (int y = std::max(r.top, 0); y <= std::min(r.bottom, 699); ++y)
            for (int x = std::max(r.left, 0); x <= std::min(r.right, 1099); ++x) {
                const plat::gdi::Color c = dc.GetPixel(x, y);
                dark += plat::gdi::RedOf(c) + plat::gdi::GreenOf(c) + plat::gdi::BlueOf(c) < 3 * 128;
            }
        return dark;
    }
    // Every drawn letter of the line has ink within its box; the middle of a single-line
    // letter's closed loop ("O", "0") stays the page's own.
    void ExpectEveryLetterInked(const plat::gdi::DC& dc, ETextLine& line, const std::string& what)
    {
        for (const CCaractere& c : line.m_chars) {
            if (!line.IsDrawableCharacter(c))
                continue;
            const IRect client = view.DocRectToClient(c.m_box);
            const plat::Rect box = NormalizedRect(client.left, client.top, client.right, client.bottom);
            EXPECT_GT(InkIn(dc, box), 10) << what << " '" << char(c.m_code) << "'";
            // A filled "O" covers most of its box; its strokes alone, a small part of it.
            if (c.m_code == 'O' && c.m_fontKind == 0) {
                const int area = (box.right - box.left + 1) * (box.bottom - box.top + 1);
                EXPECT_LT(DarkIn(dc, box), area * 2 / 5) << what << ": the O is a line, not a blob";
            }
        }
    }

};

TEST_F(Lettering, EveryShippedFontWritesVisibleLettersAtTheHeightOfTheFontDialog)
{
    for (const ShippedFont& font : ShippedFonts()) {
        const std::string what = font.file.empty() ? font.family : font.file;
        for (auto& element : doc.elements)
            element->m_deleted = 1;
        doc.ClearSelection(&view);

        ChooseFont(font, "0.5");
        ASSERT_EQ(CurrentTextSettings().CurrentTextFont.kind, font.file.empty() ? 1 : 0) << what;
        EXPECT_EQ(CurrentTextSettings().CurrentTextStyle.height, 0.5) << what;

        QuickWrite("BOULANGERIE");
        ASSERT_EQ(Lines().size(), 1u) << what;
        ETextLine* written = Lines()[0];
        EXPECT_EQ(written->m_chars[0].m_penStyle, 5) << what << ": quick write gives no outline";

        // Typed in the middle of the page with the text tool.
        ETextLine* typed = TypeWithTextTool({150, 400}, "PAIN 24H");
        ASSERT_NE(typed, nullptr) << what;
        ASSERT_EQ(typed->GetText(), "PAIN 24H") << what;
        // The height asked for: what a selected line given 0.5 in this font is scaled to. Quick
        // write sizes a TrueType text by its em height, as its own dialog shows it; a stroke
        // text it makes at the height itself.
        CCaractere& first = typed->m_chars.front();
        const double expected = typed->EmHeightToVisibleHeight(&view, first, 0.5);
        EXPECT_NEAR(ETextLine::GetCharacterScale(first), expected, 1e-6) << what;
        if (!font.file.empty()) {
            EXPECT_NEAR(ETextLine::GetCharacterScale(written->m_chars.front()), 0.5, 1e-6) << what;
        }

        const auto dc = Paint();
        ExpectEveryLetterInked(*dc, *written, what + " quick write");
        ExpectEveryLetterInked(*dc, *typed, what + " text tool");
    }
}

TEST_F(Lettering, TheFontDialogPreviewDrawsEachFontsLetters)
{
    for (const ShippedFont& font : ShippedFonts()) {
        const std::string what = font.file.empty() ? font.family : font.file;
        CDlgPolice dialog;
        if (font.file.empty()) {
            std::snprintf(dialog.logFont.faceName, sizeof dialog.logFont.faceName, "%s", font.family.c_str());
            dialog.SetInitialFont(0.5, 1, "PAIN O\n", font.family, CurrentProgramFolders().StrokeFontFolder,
                                  1);
        } else {
            dialog.SetInitialFont(0.5, 0, "PAIN O\n",
                                  CurrentProgramFolders().StrokeFontFolder + "/" + font.file,
                                  CurrentProgramFolders().StrokeFontFolder, 1);
        }
        dialog.sampleCharacter = "O\n";
        dialog.OnInitDialog();
        const plat::Rect client = dialog.ClientRect();
        auto dc =
            plat::gdi::DC::CreateRaster(client.right, client.bottom, plat::gdi::MakeColor(200, 200, 200));
        dialog.PaintSamples(*dc);
        // The single "O" of the first area: ink on its ring, the page's white in its middle.
        const plat::Rect one = dialog.sampleArea1;
        int ink = 0;
        for (int y = one.top; y < one.bottom; ++y)
            for (int x = one.left; x < one.right; ++x)
                ink += dc->GetPixel(x, y) != White;
        EXPECT_GT(ink, 50) << what;
        const int x = (one.left + one.right) / 2, y = (one.top + one.bottom) / 2;
        EXPECT_EQ(dc->GetPixel(x, y), White) << what << ": the O of the preview is not filled";
        // The sample line: ink in each fifth of its width but the blank one.
        const plat::Rect line = dialog.sampleArea2;
        int inked = 0;
        for (int x2 = line.left; x2 < line.right; ++x2)
            for (int y2 = line.top; y2 < line.bottom; ++y2)
                if (dc->GetPixel(x2, y2) != White) {
                    ++inked;
                    break;
                }
        EXPECT_GT(inked, (line.right - line.left) / 4) << what;
    }
}


// The heights of a TrueType font file, read from its tables as OpenType defines them: the em
// ('head' unitsPerEm), the typographic ascender and the capital height ('OS/2').
struct FontHeights {
    double em = 0, ascender = 0, capitals = 0;
};
FontHeights ReadFontHeights(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto u16 = [&](std::size_t at) {
        return at + 2 <= bytes.size() ? (uint8_t(bytes[at]) << 8) | uint8_t(bytes[at + 1]) : 0;
    };
    const auto u32 = [&](std::size_t at) { return (uint32_t(u16(at)) << 16) | uint32_t(u16(at + 2)); };
    FontHeights heights;
    const int tables = u16(4);
    for (int i = 0; i < tables; ++i) {
        const std::size_t record = 12 + 16 * static_cast<std::size_t>(i);
        const std::string tag = bytes.substr(record, 4);
        const std::size_t offset = u32(record + 8);
        if (tag == "head")
            heights.em = u16(offset + 18);
        else if (tag == "OS/2") {
            heights.ascender = int16_t(u16(offset + 68));
            heights.capitals = int16_t(u16(offset + 88));
        }
    }
    return heights;
}

// The "TrueType police hauteur" preference, read by every new view: with "Majuscule" (1, the
// first start's) the 40 mm chosen in the font dialog and typed with the text tool is the height
// of the font's letters (its ascender), with "Majuscule/Minuscule" (0) the font's em, the
// capitals smaller by their share of it.
TEST_F(Lettering, TheTrueTypeHeightPreferenceSaysWhatTheTypedHeightMeasures)
{
    const FontHeights font = ReadFontHeights("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf");
    ASSERT_GT(font.em, 0);
    ASSERT_GT(font.ascender, 0);
    ASSERT_GT(font.capitals, 0);
    plat::Profile& profile = plat::Profile::Application();
    const int saved = profile.GetInt("Preference", "TrueType Height", 1);
    std::map<int, double> capitals; // millimetres, by preference
    for (const int preference : {1, 0}) {
        SCOPED_TRACE(preference);
        profile.WriteInt("Preference", "TrueType Height", preference);
        { const SView fresh(&doc); } // a new view reads the preference
        for (auto& element : doc.elements)
            element->m_deleted = 1;
        doc.ClearSelection(&view);
        ChooseFont({"", "Liberation Sans"}, "1.5748031"); // 40 mm, in inches
        ETextLine* typed = TypeWithTextTool({150, 400}, "H");
        ASSERT_NE(typed, nullptr);
        // The rows of the H's ink on the view's drawing, a hundred document units a pixel,
        // within the letter's box and a little round it.
        const auto dc = Paint();
        const CCaractere& h = typed->m_chars.front();
        const IRect client = view.DocRectToClient(h.m_box);
        const plat::Rect box = NormalizedRect(client.left, client.top, client.right, client.bottom);
        int top = -1, bottom = -1;
        for (int y = std::max(box.top - 20, 0); y <= std::min(box.bottom + 20, 699); ++y)
            if (DarkIn(*dc, {box.left + 2, y, box.right - 2, y}) > 0) {
                top = top < 0 ? y : top;
                bottom = y;
            }
        ASSERT_GE(top, 0);
        capitals[preference] = (bottom - top + 1) * 100.0 / 10000.0 * 25.4;
    }
    // "Majuscule": the capitals about the height typed, a little over the ascender's share of it.
    EXPECT_NEAR(capitals[1], 40.0, 2.5);
    EXPECT_GT(capitals[1], 40.0 * font.capitals / font.ascender - 1.0);
    // "Majuscule/Minuscule": smaller capitals, the typed height being the em.
    EXPECT_LT(capitals[0], capitals[1] - 5.0);
    profile.WriteInt("Preference", "TrueType Height", saved);
    { const SView fresh(&doc); }
}
} // namespace
