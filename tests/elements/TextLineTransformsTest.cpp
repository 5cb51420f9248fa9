// Per-character transformations of a text line in a shipped stroke font: mirroring and the
// italic slant of a character range.

#include "TextLineSamples.h"
#include "support/StrokeFontFolderScope.h"
#include "elements/ViewMapping.h"

#include "elements/ETextLine.h"
#include "fonts/elements/CurrentTextFont.h"
#include "settings/ModelSettings.h"
#include "settings/StaticInit.h"
#include "support/FixedViewMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// Each test lays out a short line, copies m_chars, applies one operation and compares the matrices
// with that copy. In a matrix m02 and m12 hold the origin, m00 and m11 the scale, and m01 the
// slant. Operations that can be undone are run back and must return to the copy within rounding. Y
// grows upwards, so the bottom of a rectangle is its upper edge on the page.
class Transforms : public ::testing::Test {
protected:
    std::unique_ptr<ETextLine> Make(const std::string& text)
    {
        return StrokeLine(folder, text, 1.0, 500, 7000);
    }
    static void ExpectSameMatrices(const std::vector<CCaractere>& a, const std::vector<CCaractere>& b)
    {
        // The assertion leaves this helper before the loop could index past the shorter list; the
        // calling test still goes on.
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            const Matrice &x = a[i].m_matrix, &y = b[i].m_matrix;
            for (auto [p, q] : {std::pair{x.m00, y.m00},
                                {x.m01, y.m01},
                                {x.m02, y.m02},
                                {x.m10, y.m10},
                                {x.m11, y.m11},
                                {x.m12, y.m12}})
                EXPECT_NEAR(p, q, 1e-6) << "character " << i;
        }
    }

    StrokeFontFolderScope folder{ShippedStrokeFontFolder()};
};

TEST_F(Transforms, MirroringTwiceRestoresEveryMatrix)
{
    auto line = Make("AB\rC");
    // A copy is needed because the operations change the characters in place.
    const auto before = line->m_chars;
    const IRect bounds = line->GetBoundRect(false);
    line->MirrorCharacters();
    // Mirrored about the vertical centre line: the first origin goes to the other side.
    const double centre = (bounds.left + bounds.right) / 2;
    // Reflection sends x to 2 * centre - x, so with a centre of 1150 an origin at 500 moves to
    // 1800.
    EXPECT_NEAR(line->m_chars[0].m_matrix.m02, 2 * centre - before[0].m_matrix.m02, 1e-6);
    EXPECT_NEAR(line->m_chars[0].m_matrix.m00, -before[0].m_matrix.m00, 1e-9);
    line->MirrorCharacters();
    // The centre is taken in whole units from boxes of whole units, so the way back may land
    // a unit or two off; the shapes come back exactly.
    for (std::size_t i = 0; i < before.size(); ++i) {
        const Matrice &x = line->m_chars[i].m_matrix, &y = before[i].m_matrix;
        EXPECT_DOUBLE_EQ(x.m00, y.m00);
        EXPECT_DOUBLE_EQ(x.m01, y.m01);
        EXPECT_DOUBLE_EQ(x.m11, y.m11);
        EXPECT_NEAR(x.m02, y.m02, 2.0) << i;
        EXPECT_NEAR(x.m12, y.m12, 1e-6) << i;
    }
}

TEST_F(Transforms, ItalicIsASlantOfTwelveDegreesTakenAsTheShearAndUndoesItself)
{
    auto line = Make("AB");
    const auto before = line->m_chars;
    IRect out;
    // The list ends with an end character, so size - 2 is the index of the B; the loop below still
    // expects all the entries to be slanted.
    const IRect area = line->SlantRange(out, nullptr, 0, static_cast<int32_t>(before.size()) - 2, 1);
    EXPECT_EQ(area, out);
    EXPECT_FALSE(area.left == area.right || area.top == area.bottom);
    // The end character is taken with the last typed one.
    for (std::size_t i = 0; i < before.size(); ++i) {
        const CCaractere& c = line->m_chars[i];
        EXPECT_EQ(c.m_logFont.italic, 1) << i;
        // Italic is recorded in the font record alone; m_slant is kept for other slants.
        EXPECT_EQ(c.m_slant, 0.0);
        // The angle in radians is the shear coefficient: 0.2094, not tan 12 = 0.2126.
        EXPECT_NEAR(c.m_matrix.m01 - before[i].m_matrix.m01, 0.20944 * before[i].m_matrix.m11, 1e-4) << i;
    }
    // Italic on an italic character changes nothing.
    const auto slanted = line->m_chars;
    // This time the range names the end character itself; a second shear would double m01 to about
    // 0.42 of m11.
    line->SlantRange(out, nullptr, 0, -1 + static_cast<int32_t>(before.size()), 1);
    ExpectSameMatrices(line->m_chars, slanted);

    // A last argument of 0 takes the shear off again and clears the italic flag.
    line->SlantRange(out, nullptr, 0, static_cast<int32_t>(before.size()) - 1, 0);
    for (const CCaractere& c : line->m_chars)
        EXPECT_EQ(c.m_logFont.italic, 0);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR(line->m_chars[i].m_matrix.m01, before[i].m_matrix.m01, 1e-6) << i;
}

TEST_F(Transforms, ItalicRemovesAnyOtherRecordedSlantFirst)
{
    auto line = Make("A");
    const auto before = line->m_chars;
    const IRect bounds = line->GetBoundRect(false);
    // The angle goes in as radians but is recorded in degrees, hence the 5.0 below.
    line->SlantCharacters(bounds.right, bounds.top, 5.0 * 3.141592653589793 / 180.0, 0, 0, 1);
    EXPECT_NEAR(line->m_chars[0].m_slant, 5.0, 1e-9);
    IRect out;
    // If the 5 degrees were left in place, the two shears would add up to about 0.30 of m11
    // instead of 0.2094.
    line->SlantRange(out, nullptr, 0, 0, 1);
    // The shear ends at exactly the italic slant.
    EXPECT_NEAR(line->m_chars[0].m_matrix.m01 - before[0].m_matrix.m01, 0.20944 * before[0].m_matrix.m11,
                1e-4);
    EXPECT_EQ(line->m_chars[0].m_slant, 0.0);
}

TEST_F(Transforms, ExponentAndSubscriptGoBackToSizeAndBaselineAndExcludeEachOther)
{
    // Member pointers let the same steps run with the two toggles in either role: on is the one
    // under test, other must be refused while it is active.
    struct Case {
        void (ETextLine::*on)(int32_t);
        void (ETextLine::*other)(int32_t);
        int32_t state;
        // The baseline shift as a fraction of the full character height, negative for downwards.
        double rise;
    };
    for (const Case& k : {Case{&ETextLine::ToggleExponent, &ETextLine::ToggleSubscript, 1, 0.6},
                          Case{&ETextLine::ToggleSubscript, &ETextLine::ToggleExponent, 2, -0.2}}) {
        auto line = Make("AB");
        const Matrice before = line->m_chars[1].m_matrix;
        // Taken before the toggle, because the shift is measured on the full size, not the halved
        // one: at a height of 10000 an exponent rises by 6000 and a subscript drops by 2000.
        const double height = ETextLine::GetCharacterScale(line->m_chars[1]) * ETextLine::GlyphUnits;
        (line.get()->*k.on)(1);
        const CCaractere& c = line->m_chars[1];
        EXPECT_EQ(c.m_scriptPosition, k.state);
        // The line's own current state follows the toggled character.
        EXPECT_EQ(line->m_currentScriptPosition, k.state);
        EXPECT_NEAR(c.m_matrix.m11, before.m11 / 2, 1e-9);
        EXPECT_NEAR(c.m_matrix.m02, before.m02, 1e-6);
        EXPECT_NEAR(c.m_matrix.m12, before.m12 + k.rise * height, 1e-6);
        // The other script state leaves the character alone.
        const Matrice scripted = c.m_matrix;
        (line.get()->*k.other)(1);
        // Switching from one state to the other therefore takes two steps: the active toggle off
        // first, then the other on.
        EXPECT_EQ(line->m_chars[1].m_scriptPosition, k.state);
        EXPECT_DOUBLE_EQ(line->m_chars[1].m_matrix.m12, scripted.m12);
        (line.get()->*k.on)(1);
        // Repeating the same toggle returns to state 0 and must undo both the halving and the
        // shift.
        EXPECT_EQ(line->m_chars[1].m_scriptPosition, 0);
        EXPECT_NEAR(line->m_chars[1].m_matrix.m11, before.m11, 1e-9);
        EXPECT_NEAR(line->m_chars[1].m_matrix.m02, before.m02, 1e-6);
        EXPECT_NEAR(line->m_chars[1].m_matrix.m12, before.m12, 1e-6);
    }
}

TEST_F(Transforms, CentsAreHalvedAndRaisedFromTheBoxOfTheFirstOne)
{
    auto line = Make("1250");
    const auto before = line->m_chars;
    // The box of the 5, the first cent digit, before formatting; it is the fixed reference for the
    // digits that follow too, which keeps their spacing in proportion.
    const IRect box = before[2].m_box;
    line->FormatCents(2);
    for (std::size_t i = 0; i < before.size(); ++i) {
        const Matrice &x = line->m_chars[i].m_matrix, &y = before[i].m_matrix;
        // Characters before the given index must stay exactly as they were.
        if (i < 2) {
            EXPECT_DOUBLE_EQ(x.m12, y.m12) << i;
            EXPECT_DOUBLE_EQ(x.m11, y.m11) << i;
            continue;
        }
        EXPECT_NEAR(x.m11, y.m11 / 2, 1e-9) << i;
        // Halving about the left edge of the box: with the edge at 1000, an origin at 3000 moves
        // to 2000.
        EXPECT_NEAR(x.m02, box.left + (y.m02 - box.left) / 2, 1e-6) << i;
        // Halved about the lower edge, then raised by 0.6 of the box height: a box from 0 to 7000
        // lifts an origin at 0 to 4200.
        EXPECT_NEAR(x.m12, box.top + (y.m12 - box.top) / 2 + 0.6 * (box.bottom - box.top), 1e-6) << i;
    }

    auto symbol = Make("12");
    symbol->FormatCentSymbol(0);
    // The symbol's code is found one place after the index passed in.
    EXPECT_EQ(symbol->m_chars[1].m_code, 152);
    auto comma = Make("1.25");
    comma->FormatCentsWithComma(1);
    // The point at the given index becomes a comma, character code 44, and keeps its full size;
    // the digits after it are halved.
    EXPECT_EQ(comma->m_chars[1].m_code, 44);
    // The first digit of the line above was not touched by FormatCents, so it serves as the
    // full-size reference.
    EXPECT_DOUBLE_EQ(comma->m_chars[1].m_matrix.m11, line->m_chars[0].m_matrix.m11);
    EXPECT_NEAR(comma->m_chars[2].m_matrix.m11, line->m_chars[0].m_matrix.m11 / 2, 1e-9);
}

TEST_F(Transforms, ResetLaysTwoLinesOutPlainlyBelowTheOldUpperLeftCorner)
{
    ScopedSettings settings;
    ScopedTextSettings text;
    // The height mode decides the line spacing that a reset puts back: 1.2 for mode 0 and 1.4 for
    // mode 1.
    for (auto [mode, spacing] : {std::pair{0, 1.2}, {1, 1.4}}) {
        settings->TrueTypeHeightMode = mode;
        auto line = Make("A\rB");
        // Rotation and italic give the reset something to undo in the line itself.
        line->Rotate(0, 0, 0.5);
        IRect out;
        line->SlantRange(out, nullptr, 0, 0, 1);
        // Measured after the rotation and the slant, because the reset starts from the corner of
        // the text as it stands then.
        const IRect bounds = line->GetBoundRect(false);
        // The shared settings for new text are disturbed too, since the reset has to clear them
        // along with the line.
        text->CurrentTextStyle.condenseX = 2.0;
        text->CurrentTextStyle.condenseY = 0.5;
        text->GlobalMatrix.SetSlant(0.3);
        line->ResetTransformation(nullptr, nullptr);
        EXPECT_EQ(text->CurrentTextStyle.condenseX, 1.0) << "new text is not condensed";
        EXPECT_EQ(text->CurrentTextStyle.condenseY, 1.0);
        Matrice identity;
        identity.SetIdentity();
        EXPECT_TRUE(text->GlobalMatrix.IsEqual(identity)) << "new text is upright";
        EXPECT_DOUBLE_EQ(line->m_lineSpacing, spacing);
        EXPECT_DOUBLE_EQ(line->m_letterSpacing, 0.12);
        EXPECT_EQ(line->m_rotation, 0.0);
        EXPECT_EQ(line->m_circleRadius, 0.0);
        for (const CCaractere& c : line->m_chars) {
            EXPECT_EQ(c.m_logFont.italic, 0);
            EXPECT_DOUBLE_EQ(c.m_scaleD, 0.12);
            EXPECT_DOUBLE_EQ(c.m_matrix.m00, 1.0);
            EXPECT_DOUBLE_EQ(c.m_matrix.m01, 0.0);
            EXPECT_DOUBLE_EQ(c.m_matrix.m11, 1.0);
        }
        EXPECT_NEAR(line->m_chars[0].m_matrix.m02, bounds.left, 1e-6);
        // The baseline lies one character height, 10000, below the upper edge: an edge at 17000
        // puts the A at 7000.
        EXPECT_NEAR(line->m_chars[0].m_matrix.m12, bounds.bottom - 10000.0, 1e-6);
        // Index 2 is the B, as the line break takes index 1.
        EXPECT_NEAR(line->m_chars[2].m_matrix.m02, bounds.left, 1e-6);
        // The next baseline is lower by the spacing times 10000: from 7000 it falls to -5000 at
        // 1.2 and to -7000 at 1.4.
        EXPECT_NEAR(line->m_chars[2].m_matrix.m12, bounds.bottom - 10000.0 - spacing * 10000.0, 1e-6);
    }
}

TEST_F(Transforms, TrueTypeCharactersWithoutAPenStayUpright)
{
    plat::gdi::FontRecord face;
    std::strncpy(face.faceName, "Liberation Sans", sizeof face.faceName - 1);
    face.weight = 400;
    ETextLine line;
    line.SetText("AB", 1.0, 0, 0, nullptr, nullptr, "Liberation Sans", 1, face, 0);
    // Style 5 means no pen here; the second character keeps style 0 and acts as the control.
    line.m_chars[0].m_penStyle = 5;
    line.m_chars[1].m_penStyle = 0;
    const auto before = line.m_chars;
    IRect out;
    // Both characters are in one range, so the choice has to be made for each character, not for
    // the whole call.
    line.SlantRange(out, nullptr, 0, static_cast<int32_t>(before.size()) - 1, 1);
    EXPECT_EQ(line.m_chars[0].m_logFont.italic, 0);
    // A skipped character keeps its matrix as well as its flag; changing only one of them would
    // make a later italic off remove a shear that was never added.
    EXPECT_DOUBLE_EQ(line.m_chars[0].m_matrix.m01, before[0].m_matrix.m01);
    EXPECT_EQ(line.m_chars[1].m_logFont.italic, 1);
    EXPECT_NEAR(line.m_chars[1].m_matrix.m01 - before[1].m_matrix.m01, 0.20944 * before[1].m_matrix.m11,
                1e-4);
}

} // namespace
