// The font dialog's samples: the code page of older stroke fonts, glyphs read straight from the
// font file and filled or stroked, the advance of the sample line, the character-set view, and
// that each kind of sample actually draws into its area.

#include "StrokeFontFixture.h"

#include "app/CCalquerixApp.h"
#include "fonts/window/CDlgPolice.h"
#include "platform/gdi/DC.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ModelSettings.h"
#include "support/PlainColours.h"

#include <QDialog>

#include <cstring>

namespace {

using plat::gdi::MakeColor;

const plat::gdi::Color Ink = MakeColor(1, 1, 1);

class FontPreview : public SyntheticStrokeFont {
protected:
    void SetUp() override { savedFlag = CurrentSettings().AntialiasFlag; }
    void TearDown() override { EditSettings().AntialiasFlag = savedFlag; }

    // A font whose 'A' is a closed square, 'B' an open stroke, 'M' a line, and 'C' no glyph
    // (so that the glyph of 'B' ends where the one of 'D' starts).
    std::string WriteShapes(int32_t last = 154)
    {
        strokefont::FontImage image = MakeImage(33, last);
        const auto glyph = [&](int code) -> std::vector<int16_t>& {
            return image.glyphs[static_cast<std::size_t>(code - 33)];
        };
        glyph('A') = {strokefont::Move, 0, 0,    strokefont::Line, 4000, 0, strokefont::Line, 4000, 4000,
                      strokefont::Line, 0, 4000, strokefont::Line, 0,    0};
        glyph('B') = {strokefont::Move, 0, 0, strokefont::Line, 4000, 4000, strokefont::Line, 4000, 0};
        glyph('C').clear();
        image.widths[static_cast<std::size_t>('A' - 33)] = 5000;
        image.widths[static_cast<std::size_t>('M' - 33)] = 7000;
        auto index = strokefont::IndexFileBytes(image);
        // 'C' has no glyph: its offset is negative.
        const std::size_t at = 4 * static_cast<std::size_t>('C' - 33);
        std::fill(index.begin() + static_cast<std::ptrdiff_t>(at),
                  index.begin() + static_cast<std::ptrdiff_t>(at) + 4, 0xFF);
        return Write("SHAPES.VEX", strokefont::FontFileBytes(image), index);
    }
    void Open(CDlgPolice& dialog, const std::string& sample)
    {
        dialog.SetInitialFont(1.0, 0, sample, folder.path + "/SHAPES.VEX", folder.path, 1);
        dialog.OnInitDialog();
    }
    // Pixels of the colour inside the rectangle.
    static int Count(const plat::gdi::DC& dc, const plat::Rect& r, plat::gdi::Color colour)
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += dc.GetPixel(x, y) == colour ? 1 : 0;
        return n;
    }
    std::unique_ptr<plat::gdi::DC> Canvas(CDlgPolice& dialog)
    {
        const plat::Rect client = dialog.ClientRect();
        return plat::gdi::DC::CreateRaster(client.right, client.bottom, MakeColor(200, 200, 200));
    }

    plat::ui::ScriptedResponder messages;
    bool savedFlag = true;
};

TEST_F(FontPreview, OlderFontsTakeAccentedLettersFromThePcCodePage)
{
    const struct {
        int32_t code, first, last, expected;
    } cases[] = {
        {233, 33, 154, 130}, {255, 33, 154, 152},
        {65, 33, 154, 65},   {162, 33, 154, 32}, // its place 155 lies beyond the font
        {200, 33, 154, 32},                      // no place of its own, beyond the font
        {243, 33, 255, 162},                     // the mapping itself does not look at the last code
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDlgPolice::OemCode(c.code, c.first, c.last), c.expected) << c.code;
}

TEST_F(FontPreview, ReadsTheHeaderAndRefusesCodeRangesOutOfBounds)
{
    WriteShapes();
    CDlgPolice dialog;
    Open(dialog, "AB");
    EXPECT_EQ(dialog.LoadStrokeFontHeader(folder.path + "/SHAPES.VEX"), 0);
    EXPECT_EQ(dialog.GlyphWidth('A'), 5000);
    EXPECT_EQ(dialog.GlyphWidth(233), dialog.GlyphWidth(130)); // é of an older font
    EXPECT_EQ(dialog.GlyphWidth(20), 0);

    const std::string wide = Write("WIDE.VEX", MakeFont(1, 400));
    EXPECT_EQ(dialog.LoadStrokeFontHeader(wide), 1);
    EXPECT_EQ(dialog.LoadStrokeFontHeader(folder.path + "/NONE.VEX"), 2);
    EXPECT_EQ(dialog.GlyphWidth('A'), 0);
}

TEST_F(FontPreview, ASpaceAdvancesAsAnMAndEveryCharacterByTheLetterGap)
{
    WriteShapes();
    CDlgPolice dialog;
    Open(dialog, "A B\n");
    ASSERT_EQ(dialog.LoadStrokeFontHeader(folder.path + "/SHAPES.VEX"), 0);
    EXPECT_EQ(dialog.AdvanceBefore(0), 0);
    EXPECT_EQ(dialog.AdvanceBefore(2), 5000 + 7000 + 2 * 1800);
}

TEST_F(FontPreview, OutlineFontsAreFilledSingleLineFontsStrokedAndMissingGlyphsSkipped)
{
    // A font whose strokes all close is an outline font: its square 'A' is filled. In the
    // single-line font of WriteShapes (its 'B' is an open stroke) the same square is a line.
    strokefont::FontImage closedOnly = MakeImage(33, 154);
    for (auto& glyph : closedOnly.glyphs)
        glyph.clear();
    closedOnly.glyphs[static_cast<std::size_t>('A' - 33)] = {
        strokefont::Move, 0, 0,    strokefont::Line, 4000, 0, strokefont::Line, 4000, 4000,
        strokefont::Line, 0, 4000, strokefont::Line, 0,    0};
    const std::string outline =
        Write("OUTLINE.VEX", strokefont::FontFileBytes(closedOnly), strokefont::IndexFileBytes(closedOnly));
    const std::string path = WriteShapes();
    CDlgPolice dialog;
    Open(dialog, "Abc");
    const plat::Rect area = dialog.sampleArea1;
    const plat::Rect middle{(area.left + area.right) / 2 - 3, (area.top + area.bottom) / 2 - 3,
                            (area.left + area.right) / 2 + 3, (area.top + area.bottom) / 2 + 3};
    const struct {
        const std::string& font;
        int code;
        bool inkAnywhere;
        bool middleFilled;
    } cases[] = {{outline, 'A', true, true},
                 {path, 'A', true, false},
                 {path, 'B', true, false},
                 {path, 'C', false, false}};
    for (const auto& c : cases) {
        ASSERT_EQ(dialog.LoadStrokeFontHeader(c.font), 0);
        auto dc = plat::gdi::DC::CreateRaster(area.right + 10, area.bottom + 10, White);
        dialog.DrawStrokeGlyph(*dc, c.code, c.font, 0, 0);
        EXPECT_EQ(Count(*dc, area, Ink) > 0, c.inkAnywhere) << char(c.code);
        // The open stroke 'B' runs through the middle on its diagonal: look beside it.
        const plat::Rect probe = c.code == 'B' ? plat::Rect{middle.left + 20, middle.top + 10,
                                                            middle.right + 20, middle.bottom + 10}
                                               : middle;
        EXPECT_EQ(Count(*dc, probe, Ink) == 36, c.middleFilled) << char(c.code);
    }
}

TEST_F(FontPreview, TheSampleLineSkipsSpacesAndPlacesEachGlyphAfterTheOnesBefore)
{
    const std::string path = WriteShapes();
    CDlgPolice dialog;
    Open(dialog, "A A\n");
    EditSettings().AntialiasFlag = false;
    auto dc = Canvas(dialog);
    dialog.PaintSamples(*dc);
    const plat::Rect line = dialog.sampleArea2;
    const double k = 20000.0 / (line.bottom - line.top);
    // The second square starts 5000 + 7000 + 2 x 1800 font units after the first, 5 pixels left.
    const int secondLeft = static_cast<int>((5000 + 7000 + 2 * 1800) / k + line.left) - 5;
    // The squares are lines of a single-line font: their right sides are looked for, a pixel
    // either way (the first one's left side lies beyond the clipped area).
    const int y = line.bottom - static_cast<int>(2000 / k);
    const auto inkNear = [&](int x) {
        return dc->GetPixel(x - 1, y) == Ink || dc->GetPixel(x, y) == Ink || dc->GetPixel(x + 1, y) == Ink;
    };
    const int side = static_cast<int>(4000 / k);
    EXPECT_TRUE(inkNear(line.left - 5 + side));
    EXPECT_TRUE(inkNear(secondLeft + side));
    EXPECT_EQ(dc->GetPixel(secondLeft + static_cast<int>(2000 / k), y), White) << "inside the second square";
    EXPECT_EQ(dc->GetPixel(secondLeft - static_cast<int>(1000 / k), y), White);
}

TEST_F(FontPreview, EachKindOfSampleDrawsIntoBothAreas)
{
    WriteShapes();
    if (TheApp().installedFonts.empty())
        TheApp().EnumerateFonts(1);
    for (int kind : {0, 1, 2}) { // TrueType, full stroke drawing, fast stroke drawing
        CDlgPolice dialog;
        if (kind == 0) {
            std::strcpy(dialog.logFont.faceName, "Liberation Sans");
            dialog.SetInitialFont(1.0, 1, "AAAA\n", "Liberation Sans", folder.path, 1);
        } else {
            dialog.SetInitialFont(1.0, 0, "AAAA\n", folder.path + "/SHAPES.VEX", folder.path, 1);
        }
        EditSettings().AntialiasFlag = kind != 2;
        dialog.OnInitDialog();
        ASSERT_EQ(dialog.fontKind, kind == 0 ? 0 : 1);
        auto dc = Canvas(dialog);
        dialog.PaintSamples(*dc);
        for (const plat::Rect& area : {dialog.sampleArea1, dialog.sampleArea2}) {
            const int all = (area.right - area.left) * (area.bottom - area.top);
            const int white = Count(*dc, area, White);
            EXPECT_GT(white, all / 4) << kind;
            EXPECT_LT(white, all) << kind;
        }
    }
}

TEST_F(FontPreview, TheCharacterSetViewWidensTheDialogOnce)
{
    WriteShapes();
    CDlgPolice dialog;
    Open(dialog, "Abc");
    const int width = std::max(dialog.Window()->width(), dialog.Window()->minimumWidth());
    const int areaWidth = dialog.sampleArea1.right - dialog.sampleArea1.left;
    dialog.OnCharacterSet(CDlgPolice::IDC_UPPER);
    EXPECT_EQ(dialog.Window()->width(), width + CDlgPolice::SetViewWidening);
    EXPECT_EQ(dialog.sampleArea1.right - dialog.sampleArea1.left, areaWidth + CDlgPolice::SetViewWidening);
    EXPECT_EQ(dialog.GetSampleText(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    dialog.OnCharacterSet(CDlgPolice::IDC_DIGITS);
    EXPECT_EQ(dialog.Window()->width(), width + CDlgPolice::SetViewWidening);
    EXPECT_EQ(dialog.GetSampleText(), "0123456789");
    EXPECT_TRUE(CurrentSettings().AntialiasFlag);
}

} // namespace
