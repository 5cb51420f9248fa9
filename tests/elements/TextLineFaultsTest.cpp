// Faults of the text line's measures that must not come back: one glyph rule for older fonts,
// each character measured in its own font, signed advances and lines without a crossing.

#include "fonts/StrokeFontFixture.h"

#include "elements/EPath.h"
#include "elements/ETextLine.h"

#include <gtest/gtest.h>

namespace {

class TextLineFaults : public SyntheticStrokeFont {
protected:
    CCaractere Character(const std::string& font, int32_t code)
    {
        CCaractere c;
        c.m_fontKind = 0;
        c.m_fontFile = font;
        c.m_code = code;
        return c;
    }
};

TEST_F(TextLineFaults, AccentedLetterOfAnOldFontDrawsTheTranslatedGlyph)
{
    // A font whose last code is 155: é (233) is drawn with the glyph of 130, which starts at
    // x = 130 in font units, not with a glyph past the font's table.
    const std::string old = Write("OLD.VEX", MakeFont(33, 155));
    ETextLine line;
    CCaractere e = Character(old, 233);
    ASSERT_TRUE(line.IsDrawableCharacter(e));
    IRect result;
    const IRect box = line.RenderStrokeGlyph(result, 0, nullptr, nullptr, 233, 0.0, e, -1, 0, 0, IRect{});
    EXPECT_EQ(box.left, ETextLine::GlyphToDocument(130, 5473, e).x);
    EXPECT_EQ(box.right, ETextLine::GlyphToDocument(1130, 5473, e).x);
    line.BuildStrokeOutline(e, 0);
    ASSERT_EQ(e.m_glyphPaths.size(), 1u);
    EXPECT_EQ(e.m_glyphPaths[0].m_points[0].x, static_cast<int32_t>((130 - 4064) / 1.2192));
}

TEST_F(TextLineFaults, DrawableRangeAndWidthsAreThoseOfTheCharactersOwnFont)
{
    const std::string old = Write("OLD.VEX", MakeFont(33, 155));
    const std::string full = Write("FULL.VEX", MakeFont(33, 255));
    ETextLine line;
    CCaractere oldCharacter = Character(old, 253); // ý has no place in the older font
    CCaractere fullCharacter = Character(full, 253);
    // Reading the full font last must not make 253 drawable in the older one.
    EXPECT_TRUE(line.IsDrawableCharacter(fullCharacter));
    EXPECT_FALSE(line.IsDrawableCharacter(oldCharacter));
    EXPECT_TRUE(line.IsDrawableCharacter(fullCharacter));
    // Widths: 1000 + code in both fonts, but code 70 of the older font after loading the full.
    CCaractere f = Character(old, 70);
    CCaractere g = Character(full, 71);
    EXPECT_NEAR(line.GetPlainAdvance(71, nullptr, nullptr, g), 1071 / 1.2192 + 10000.0, 1e-9);
    EXPECT_NEAR(line.GetPlainAdvance(70, nullptr, nullptr, f), 1070 / 1.2192 + 10000.0, 1e-9);
    g.m_scaleD = f.m_scaleD = 0.12;
    line.GetPlainAdvance(71, nullptr, nullptr, g);
    EXPECT_NEAR(line.GetGlyphWidth(f, nullptr), 1070 / 1.2192, 1e-9);
    // The word spacing change takes the I of the space's own font.
    line.GetPlainAdvance(71, nullptr, nullptr, g);
    EXPECT_NEAR(line.GetPlainAdvance(32, nullptr, nullptr, f), (1073 / 1.2192 + 1200.0), 1e-9);
}

TEST(TextLineAdvance, AbcWidthsAddAsSignedNumbers)
{
    // A glyph that overhangs on both sides: A + B + C is -5, not four thousand million.
    const CharacterAbc abc{-40, 50, -15};
    EXPECT_DOUBLE_EQ(ETextLine::AbcAdvance(abc, 1.0, 0.12), -50.0);
    EXPECT_DOUBLE_EQ(ETextLine::AbcAdvance({10, 600, 10}, 2.0, 0.22), 620 * 20.0 + 1000.0);
}

TEST(TextLineLines, NextLineStartsUnderTheCharacterWhenNoCrossingExists)
{
    // The first character turned a quarter turn: its upright runs along the reference
    // character's baseline, so the two lines never cross.
    ETextLine line;
    CCaractere first;
    first.m_code = 65;
    first.m_matrix.SetRotation(90.0);
    line.m_chars.push_back(first);
    CCaractere t;
    t.m_code = 66;
    t.m_matrix.SetTranslation(5000.0, 3000.0);
    line.m_chars.push_back(t);
    int32_t dx = 1, dy = 1;
    line.GetNextLineOffset(t, dx, dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, -12000) << "one line step under the reference character, not near the page origin";
}

} // namespace
