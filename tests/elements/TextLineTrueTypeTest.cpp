// The text line in a TrueType face (Liberation Sans from fonts-liberation2): outlines with
// outer contours and holes, advances from the ABC widths, kerning pairs and em heights.

#include "elements/ETextLine.h"
#include "elements/EPath.h"
#include "platform/fontservice/FontService.h"
#include "support/FontFaces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// Text is set in Liberation Sans and its outlines, advances, kerning and boxes are checked, partly
// against figures asked directly from the font service. Such a query uses a font height derived
// from m_ascent, so that the font's ascent comes to about 1000 units, while the line works with a
// character height of 10000. The emHeight argument selects whether the ascent or the em is given
// that height.
std::unique_ptr<ETextLine> MakeTrueTypeLine(const std::string& text, int32_t emHeight = 0)
{
    auto line = std::make_unique<ETextLine>();
    line->SetText(text, 1.0, 0, 0, nullptr, nullptr, "Liberation Sans", 1, Face("Liberation Sans"), emHeight);
    return line;
}

TEST(TrueTypeText, LetterOHasAnOuterContourAndAHoleOfOppositeTurn)
{
    auto line = MakeTrueTypeLine("o");
    CCaractere& o = line->m_chars[0];
    // Set before the paths are built, so that the colour can be seen to reach the outer contour
    // but not the hole.
    o.m_brushColor = 0x0000FF;
    PointList points;
    std::vector<int32_t> kinds;
    line->GetCharacterFigure(points, kinds, o, nullptr, 1);
    ASSERT_FALSE(points.empty());
    // Kind 0 starts a contour and kind 4 marks a quadratic piece, so counting zeros counts
    // contours.
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 0), 2) << "two contours";
    EXPECT_GT(std::count(kinds.begin(), kinds.end(), 4), 4) << "quadratic pieces";
    PathArray paths;
    line->OutlineToPaths(points, kinds, paths, o, 1);
    ASSERT_EQ(paths.size(), 2u);
    const IRect a = paths[0].GetBoundRect(false), b = paths[1].GetBoundRect(false);
    // No contour order is assumed; the wider one is taken as the outer.
    const bool firstOuter = (a.right - a.left) > (b.right - b.left);
    EPath& outer = firstOuter ? paths[0] : paths[1];
    EPath& hole = firstOuter ? paths[1] : paths[0];
    EXPECT_EQ(outer.m_clockwise, 1);
    EXPECT_EQ(hole.m_clockwise, 0);
    EXPECT_EQ(outer.m_closed, 1);
    EXPECT_EQ(hole.m_closed, 1);
    EXPECT_EQ(outer.GetBrushColor(), 0x0000FFu);
    EXPECT_EQ(hole.GetBrushColor(), 0xFFFFFFu) << "a hole is filled white";
    // The outline stands on the baseline and reaches the x-height, below the ascent of 10000.
    const IRect box = outer.GetBoundRect(false);
    // Y grows upwards, so top is the lower edge; the slack leaves room for a round letter dipping
    // slightly below the baseline.
    EXPECT_NEAR(box.top, 0, 250);
    EXPECT_GT(box.bottom, 4000);
    EXPECT_LT(box.bottom, 8500);
}

TEST(TrueTypeText, AdvancesComeFromTheAbcWidthsAndTabsFromTheStops)
{
    auto line = MakeTrueTypeLine("HI");
    CCaractere& h = line->m_chars[0];
    // Also guards the division by m_ascent below.
    ASSERT_NE(h.m_ascent, 0) << "the metrics of the face are kept in the character";
    // The character is one inch high for its ascent: its advance is the font's at an ascent of
    // 1000 units, ten times.
    plat::fontservice::ABC abc;
    plat::gdi::FontRecord font = Face("Liberation Sans");
    // A negative height asks for the em size rather than the cell height. With an ascent of 905 it
    // becomes -1104, and 1104 * 0.905 is close to 1000.
    font.height = -(1000000 / h.m_ascent);
    font.outPrecision = 4;
    ASSERT_TRUE(plat::fontservice::GetCharABCWidths(font, 'H', 'H', &abc));
    // The side bearings a and c may be negative; widening b first keeps the sum signed. The factor
    // 10 goes from an ascent of 1000 to a height of 10000.
    const double expected = (abc.a + static_cast<int64_t>(abc.b) + abc.c) * 10.0;
    EXPECT_NEAR(line->m_chars[1].m_matrix.m02 - h.m_matrix.m02, expected, 1.0);
    EXPECT_NEAR(line->GetCharacterAdvance('H', nullptr, h, 1, 1), expected, 1.0);
    h.m_matrix.m02 = 12345.0;
    // Code 9 is the tab, and its advance depends on where it stands: 12345 + 2655 lands on 15000.
    EXPECT_DOUBLE_EQ(line->GetPlainAdvance(9, nullptr, nullptr, h), 2655.0);
    h.m_matrix.m02 = 4995.0;
    // Just short of 5000 the tab does not shrink to 5 units but advances a full 5000, to 9995.
    EXPECT_DOUBLE_EQ(line->GetCharacterAdvance(9, nullptr, h, 1, 1), 5000.0);
}

TEST(TrueTypeText, KerningOfAVMovesTheVByTheFontsPair)
{
    auto kerned = MakeTrueTypeLine("AV");
    // The A before an H gives the unkerned advance to compare with.
    auto plain = MakeTrueTypeLine("AH");
    const CCaractere& a = kerned->m_chars[0];
    const int16_t kerning = kerned->GetKerning(a, kerned->m_chars[1], nullptr);
    EXPECT_GT(kerning, 0) << "A and V come closer";
    // The pair of the face at the size the text line measures at.
    plat::gdi::FontRecord font = Face("Liberation Sans");
    font.height = -(1000000 / a.m_ascent);
    // Stays 0 if the face lists no such pair, which the assertion after the loop catches.
    int32_t amount = 0;
    for (const auto& pair : plat::fontservice::GetKerningPairs(font))
        if (pair.first == 'A' && pair.second == 'V')
            amount = pair.amount;
    ASSERT_NE(amount, 0);
    // The sign is turned round: the font gives a negative amount for closer, GetKerning a positive
    // one, so -74 becomes 74.
    EXPECT_EQ(kerning, -amount);
    const double gap = kerned->m_chars[1].m_matrix.m02 - a.m_matrix.m02;
    const double plainGap = plain->m_chars[1].m_matrix.m02 - plain->m_chars[0].m_matrix.m02;
    EXPECT_NEAR(plainGap - gap, kerning, 1e-6) << "the V moves back by the kerning";
    EXPECT_EQ(kerned->GetKerning(a, plain->m_chars[1], nullptr), 0) << "A and H have no pair";
}

TEST(TrueTypeText, EmHeightMakesTheEmTheGivenHeight)
{
    auto ascent = MakeTrueTypeLine("H", 0);
    auto em = MakeTrueTypeLine("H", 1);
    const double scale = ETextLine::GetCharacterScale(em->m_chars[0]);
    EXPECT_DOUBLE_EQ(ETextLine::GetCharacterScale(ascent->m_chars[0]), 1.0);
    ASSERT_NE(em->m_chars[0].m_ascent, 0);
    // With the em given the height, the ascent takes only its share of it: an m_ascent of 905
    // gives a scale of 0.905.
    EXPECT_NEAR(scale, em->m_chars[0].m_ascent / 1000.0, 1e-9);
}

TEST(TrueTypeText, BoxesComeFromTheGlyphMetricsAndUnderlinesReachBelow)
{
    auto line = MakeTrueTypeLine("H");
    CCaractere& h = line->m_chars[0];
    const IRect box = line->GetTrueTypeCharacterBox('H', h);
    EXPECT_NEAR(box.top, 0, 20);
    EXPECT_GT(box.bottom, 6500) << "a capital reaches most of the ascent";
    // The flag is set on the line's own character, and the box has to grow downwards for it.
    h.m_logFont.underline = 1;
    const IRect underlined = line->GetTrueTypeCharacterBox('H', h);
    EXPECT_EQ(underlined.top, -2500) << "the bar ends a quarter of the height below the baseline";
    // This is the upper edge of the bar, 1000 above the lower end of the box at -2500.
    EXPECT_EQ(line->GetUnderlineRect(h).bottom, -1500);
    // A space keeps a 2 x 2 box at its origin.
    CCaractere space = h;
    space.m_code = 32;
    EXPECT_EQ(line->GetTrueTypeCharacterBox(32, space), (IRect{0, 0, 2, 2}));
}

TEST(TrueTypeText, PlainTextNeedsAnUprightSolidCharacter)
{
    ETextLine line;
    CCaractere c;
    c.m_brushStyle = 0;
    c.m_penStyle = 0;
    c.m_penColor = c.m_brushColor = 0x00FF00;
    // 100 is the widest pen still accepted when pen and brush are solid and share a colour; 101 is
    // refused below.
    c.m_penWidth = 100;
    EXPECT_TRUE(line.CanDrawAsPlainText(c));
    c.m_penWidth = 101;
    EXPECT_FALSE(line.CanDrawAsPlainText(c));
    // Without a pen the width no longer counts, although it is still 101.
    c.m_penStyle = 5;
    EXPECT_TRUE(line.CanDrawAsPlainText(c));
    // A slant rules out plain text whatever the pen and brush are.
    c.m_matrix.m01 = 0.2;
    EXPECT_FALSE(line.CanDrawAsPlainText(c));
}

} // namespace
