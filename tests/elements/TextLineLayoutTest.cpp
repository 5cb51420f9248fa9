// The text line laid out in the stroke fonts the program ships: advances from the font's width
// table, glyph outlines and boxes, lines and line breaks, alignment and the insertion style.

#include "support/StrokeFontFolderScope.h"

#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "fonts/elements/CurrentTextFont.h"
#include "fonts/elements/StrokeFont.h"
#include "platform/gdi/RecordingDC.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Lays short texts out in the shipped stroke fonts and checks positions, outlines, boxes and
// styles against figures worked out from the fonts' own widths. A line comes from Make, an
// operation runs on it, and the result is read from m_chars, whose last entry is the end-of-text
// character. Expected advances come from Width, which loads the named font into the one shared
// LoadedFont. Positions are in document units, 10000 to the inch, with y growing upward; m02 and
// m12 of a character's matrix hold its x and y. The last test needs no font and checks the model
// alone.
class StrokeText : public ::testing::Test {
protected:
    std::unique_ptr<ETextLine> Make(const std::string& text, double height = 1.0, int32_t x = 0,
                                    int32_t y = 0, const char* font = "HELVE.VEX")
    {
        auto line = std::make_unique<ETextLine>();
        // Height is in inches but x and y are in document units. Height 1.0 is 10000 units, which
        // gives the 12000 line step and the 1200 letter spacing the tests expect.
        line->SetText(text, height, x, y, nullptr, nullptr, folder.path + "/" + font, 0, {}, 1);
        return line;
    }
    static IPoint Origin(const CCaractere& c)
    {
        // Offsets are sums of fractional advances, so they are rounded; a plain cast would turn
        // 11999.9999 into 11999.
        return {static_cast<int32_t>(std::lround(c.m_matrix.m02)),
                static_cast<int32_t>(std::lround(c.m_matrix.m12))};
    }
    int32_t Width(const char* font, int32_t code)
    {
        std::string path = folder.path + "/" + font;
        // The shared instance holds the font read last, so the wanted one is loaded before its
        // width is read. A failed load is reported but does not stop the test.
        EXPECT_TRUE(strokefont::LoadedFont::Instance().Load(path));
        return strokefont::LoadedFont::Instance().Width(code);
    }

    // Members are destroyed in reverse order, so text_ goes first, while this folder scope still
    // exists.
    StrokeFontFolderScope folder{ShippedStrokeFontFolder()};

private:
    // Laying text out makes its style the current text: each test gives it back.
    ScopedTextSettings text_;
};

TEST_F(StrokeText, WordAtOneInchTakesTheWidthsOfItsFont)
{
    auto line = Make("SIGN");
    // Four letters and the end character. ASSERT stops the test on a wrong count, because the
    // lines below index up to 4.
    ASSERT_EQ(line->m_chars.size(), 5u);
    EXPECT_EQ(line->m_chars.back().m_code, 1) << "the text ends with one end-of-text character";
    double x = 0.0;
    // Each letter must start where the advances of those before it end. The end character is
    // checked after the loop, at the sum of all four advances.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(line->m_chars[i].m_matrix.m02, x, 1e-6) << "character " << i;
        EXPECT_DOUBLE_EQ(line->m_chars[i].m_matrix.m12, 0.0);
        // Width over 1.2192 font units per unit, and the normal letter spacing of 0.12 inch.
        x += Width("HELVE.VEX", line->m_chars[i].m_code) / 1.2192 + 1200.0;
    }
    EXPECT_NEAR(line->m_chars[4].m_matrix.m02, x, 1e-6);
    EXPECT_DOUBLE_EQ(ETextLine::GetCharacterScale(line->m_chars[0]), 1.0);
    EXPECT_EQ(line->GetPlainText(), "SIGN");
}

TEST_F(StrokeText, LineBreakStartsTheNextLineUnderTheFirstCharacter)
{
    auto line = Make("AB\rC");
    // The indexes are A 0, B 1, the break 2, C 3 and the end character 4.
    ASSERT_EQ(line->m_chars.size(), 5u);
    EXPECT_EQ(line->GetLineCount(), 2);
    // GetLineStart numbers lines from 1 and gives -1 for a line that does not exist.
    // GetLineOfCharacter below numbers them from 0, so code that uses both must add 1.
    EXPECT_EQ(line->GetLineStart(2), 3);
    EXPECT_EQ(line->GetLineStart(3), -1);
    EXPECT_EQ(line->GetLineStart(0), -1);
    EXPECT_EQ(line->GetLineOfCharacter(2), 0) << "a line break belongs to the line it ends";
    EXPECT_EQ(line->GetLineOfCharacter(3), 1);
    // Lengths leave out the break and the end character.
    EXPECT_EQ(line->GetLineLength(1), 2);
    EXPECT_EQ(line->GetLineLength(2), 1);
    EXPECT_EQ(line->GetNextLineStart(0), 3);
    EXPECT_EQ(Origin(line->m_chars[3]), (IPoint{0, -12000})) << "1.2 times the height below the first line";
    EXPECT_EQ(line->GetPlainText(), std::string("AB\rC"));
    EXPECT_EQ(line->GetLongestLine(), 1);
    EXPECT_DOUBLE_EQ(line->MeasureLine(0, nullptr, nullptr), 0.0);
}

TEST_F(StrokeText, LineFeedsAreSkippedAndTallerLinesStepFurther)
{
    auto line = Make("AB\r\nC", 2.0, 1000, 3000);
    ASSERT_EQ(line->m_chars.size(), 5u) << "the line feed is not typed";
    // The step is 1.2 * 2.0 * 10000 = 24000, so C starts at y -21000, and its x goes back to the
    // 1000 of the first character.
    EXPECT_EQ(Origin(line->m_chars[3]), (IPoint{1000, 3000 - 24000}));
}

TEST_F(StrokeText, GlyphsBecomeOutlinePathsAndBoxes)
{
    auto line = Make("IO", 1.0, 5000, 0);
    const CCaractere& i = line->m_chars[0];
    ASSERT_EQ(i.m_glyphPaths.size(), 1u) << "the I of a single-stroke font is one stroke";
    EXPECT_EQ(i.m_glyphPaths[0].m_closed, 0);
    const CCaractere& o = line->m_chars[1];
    ASSERT_EQ(o.m_glyphPaths.size(), 1u);
    EXPECT_EQ(o.m_glyphPaths[0].m_closed, 1) << "the O returns to its start";
    // A vertical stroke's box is widened to 30 units; the box stands on the baseline.
    EXPECT_EQ(i.m_box.right - i.m_box.left, 30);
    // With y growing upward, top holds the lower edge of the letter, here the baseline within 5
    // units, and bottom holds the upper edge.
    EXPECT_GE(i.m_box.top, -5);
    EXPECT_GT(i.m_box.bottom, 7000);
    const IRect bounds = line->GetBoundRect(false);
    EXPECT_EQ(bounds.left, i.m_box.left);
    EXPECT_EQ(bounds.right, o.m_box.right);
    // The middle of the O's box lies within its loop, away from the stroke, and still counts as
    // inside.
    EXPECT_TRUE(line->IsPointInside((o.m_box.left + o.m_box.right) / 2, (o.m_box.top + o.m_box.bottom) / 2));
}

TEST_F(StrokeText, FigureOfAGlyphIsInDocumentUnitsWhenAsked)
{
    auto line = Make("L", 0.5, 2000, 1000);
    PointList fontUnits, document;
    std::vector<int32_t> kinds, documentKinds;
    // The last argument picks the units: 0 leaves those of the font, 1 converts to document units.
    line->GetCharacterFigure(fontUnits, kinds, line->m_chars[0], nullptr, 0);
    line->GetCharacterFigure(document, documentKinds, line->m_chars[0], nullptr, 1);
    ASSERT_EQ(fontUnits.size(), document.size());
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(kinds[0], 0) << "a glyph starts with a move";
    for (std::size_t k = 0; k < fontUnits.size(); ++k) {
        EXPECT_EQ(document[k], ETextLine::GlyphToDocument(fontUnits[k].x, fontUnits[k].y, line->m_chars[0]));
        // Font x 4064 falls on the character's origin, and the cast cuts toward zero. For example
        // x 5064 gives 1000 / 1.2192 * 0.5 = 410.1, so 2410, and x 3064 gives 1590.
        EXPECT_EQ(document[k].x, 2000 + static_cast<int32_t>((fontUnits[k].x - 4064) / 1.2192 * 0.5));
    }
}

TEST_F(StrokeText, DrawingAStrokeGlyphClearsTheClosedFlagAndDrawsStrokes)
{
    auto line = Make("I");
    plat::gdi::RecordingDC dc(400, 400);
    IRect result;
    line->RenderStrokeGlyph(result, 1, nullptr, &dc, 'I', 0.0, line->m_chars[0], 0, 1, 0,
                            IRect{0, 0, 100, 100});
    // Drawing writes its finding into the line's own m_closed, so rendering a glyph changes the
    // element.
    EXPECT_EQ(line->m_closed, 0) << "the I does not come back to its start";
    // Calling front() on an empty list is undefined, so the test has to stop here if nothing was
    // drawn.
    ASSERT_FALSE(dc.Calls().empty());
    const std::string first = dc.Calls().front().name;
    EXPECT_TRUE(first == "MoveTo" || first == "Polyline") << first;
}

TEST_F(StrokeText, EachCharacterIsMeasuredInItsOwnFont)
{
    auto line = Make("II");
    // The second character in another face; measuring it after the first one must not take the
    // widths of whichever font was read last.
    line->m_chars[1].m_fontFile = folder.path + "/GOTHIC.VEX";
    const double helve = Width("HELVE.VEX", 'I') / 1.2192 + 1200.0;
    // This call leaves GOTHIC.VEX in the shared font, so the first measurement below starts with
    // the wrong face loaded and must fetch HELVE.VEX again.
    const double gothic = Width("GOTHIC.VEX", 'I') / 1.2192 + 1200.0;
    // With equal widths the checks below would pass whichever font was read.
    ASSERT_NE(helve, gothic);
    EXPECT_NEAR(line->GetPlainAdvance('I', nullptr, nullptr, line->m_chars[0]), helve, 1e-9);
    EXPECT_NEAR(line->GetPlainAdvance('I', nullptr, nullptr, line->m_chars[1]), gothic, 1e-9);
    EXPECT_NEAR(line->GetCharacterAdvance('I', nullptr, line->m_chars[0], 1, 1), helve, 1e-6);
    // A space is as wide as the letter I of its own font, times the word spacing.
    line->m_wordSpacing = 2.0;
    EXPECT_NEAR(line->GetPlainAdvance(' ', nullptr, nullptr, line->m_chars[1]), 2.0 * gothic, 1e-9);
}

TEST_F(StrokeText, TabsAdvanceToTheNextStop)
{
    struct Case {
        double x;
        double advance;
    };
    // Stops lie 5000 apart: 12345 goes on 2655 to 15000. At 4995 only 5 units are left, and the
    // advance is a full 5000. A start of -100 goes past 0 to the stop at 5000.
    const Case cases[] = {{12345.0, 2655.0}, {4995.0, 5000.0}, {-100.0, 5100.0}, {0.0, 5000.0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ETextLine::TabAdvance(c.x), c.advance) << c.x;
}

TEST_F(StrokeText, AlignmentMovesWholeLines)
{
    auto line = Make("A\rBBB\rCC");
    // The last argument chooses the lines: 0 moves all of them, 1 only the line that holds the
    // caret.
    line->AlignLinesRight(50000, 0);
    for (int32_t n = 1; n <= 3; ++n)
        EXPECT_EQ(line->GetLineBounds(n).right, 50000) << "line " << n;
    line->AlignLinesLeft(1000, 0);
    for (int32_t n = 1; n <= 3; ++n)
        EXPECT_EQ(line->GetLineBounds(n).left, 1000) << "line " << n;
    // Only the caret's line.
    line->m_caretIndex = 2;
    const IRect third = line->GetLineBounds(3);
    line->CenterLines(20000, 1);
    const IRect second = line->GetLineBounds(2);
    // Halving whole numbers can lose half a unit, hence the tolerance of 1.
    EXPECT_LE(std::abs((second.left + second.right) / 2 - 20000), 1);
    EXPECT_EQ(line->GetLineBounds(3), third);
}

TEST_F(StrokeText, MovedCharactersKeepWholeUnitBoxes)
{
    auto line = Make("AB");
    const IRect box = line->m_chars[0].m_box;
    const double x = line->m_chars[0].m_matrix.m02;
    // A zero offset moves nothing and reports an empty area.
    EXPECT_EQ(line->MoveLine(1, 0.0, 0.0), (IRect{0, 0, 0, 0}));
    // The matrix keeps the full 2.7 while the box moves by whole units cut toward zero: 2.7
    // becomes 2 and -2.7 becomes -2.
    line->OffsetCharacter(2.7, -2.7, 0);
    EXPECT_DOUBLE_EQ(line->m_chars[0].m_matrix.m02, x + 2.7);
    EXPECT_EQ(line->m_chars[0].m_box.left, box.left + 2);
    EXPECT_EQ(line->m_chars[0].m_box.top, box.top - 2);
}

TEST_F(StrokeText, JustifiedLinesReachTheWidthOfTheText)
{
    auto line = Make("WWWWWWWW\rA B C");
    // Both lines start at 0, so the bounds of the text are as wide as the longer line of W.
    line->AlignLinesLeft(0, 0);
    line->Recalc(1);
    const IRect bounds = line->GetBoundRect(false);
    const int32_t start = line->GetLineStart(2);
    const IPoint firstWord = Origin(line->m_chars[static_cast<std::size_t>(start)]);
    EXPECT_EQ(line->CountLineSpaces(start), 2);
    line->JustifySpaces();
    const IRect second = line->GetLineRectAt(start);
    EXPECT_NEAR(second.right - second.left, bounds.right - bounds.left, 2);
    EXPECT_EQ(Origin(line->m_chars[static_cast<std::size_t>(start)]), firstWord) << "the first word stays";
}

TEST_F(StrokeText, InsertionStyleComesFromTheCharacterBeforeTheCaret)
{
    auto line = Make("AB");
    // Only B is marked. The caret at 2 stands right after it, so the style must come from index 1
    // while the position comes from the end character at index 2.
    line->m_chars[1].m_penColor = 0x123456;
    line->m_chars[1].m_scriptPosition = 1;
    line->SetInsertionStyle(2);
    EXPECT_EQ(line->m_currentPenColor, 0x123456u);
    EXPECT_EQ(line->m_currentIndex, 2);
    // After an exponent the next character goes 0.6 of a height above the end of the text.
    EXPECT_DOUBLE_EQ(line->m_currentMatrix.m12, line->m_chars[2].m_matrix.m12 + 6000.0);
    EXPECT_DOUBLE_EQ(line->m_currentMatrix.m02, line->m_chars[2].m_matrix.m02);
    line->m_currentPenColor = 0;
    // Caret 0 has no character before it, so the colour just set must stay as it is.
    line->SetInsertionStyle(0);
    EXPECT_EQ(line->m_currentPenColor, 0u) << "at the start only the matrix is taken";
}

TEST_F(StrokeText, CopiesTakeTheCharactersButNotTheLineRectangles)
{
    auto line = Make("AB\rC");
    // The source needs rectangles of its own, or the check that the copy has none would prove
    // nothing.
    line->BuildLineRects();
    ASSERT_EQ(line->m_lineRects.size(), 2u);
    line->m_hatch = 3;
    auto other = std::make_unique<ETextLine>();
    other->m_hatch = 5;
    other->m_circleFlag = 0;
    other->CopyFrom(*line);
    EXPECT_EQ(other->m_chars.size(), line->m_chars.size());
    EXPECT_EQ(other->m_chars[3].m_glyphPaths.size(), line->m_chars[3].m_glyphPaths.size());
    EXPECT_EQ(other->m_hatch, 5) << "a copy keeps its own hatch";
    EXPECT_EQ(other->m_circleFlag, 0);
    EXPECT_TRUE(other->m_lineRects.empty());
    auto clone = line->Clone();
    EXPECT_EQ(clone->GetTextLine()->m_chars.size(), line->m_chars.size());
}

TEST_F(StrokeText, LineBreakInsideTheTextStartsTheRestUnderTheFirstCharacter)
{
    auto line = Make("ABCD\rE");
    // The caret stands before C, so the break goes in at index 2, and C and D become a line of
    // their own.
    line->m_caretIndex = 2;
    line->InsertLineBreak(nullptr, nullptr, line->m_chars[2]);
    ASSERT_EQ(line->GetPlainText(), std::string("AB\rCD\rE"));
    // The caret ends up after the new break, still in front of C.
    EXPECT_EQ(line->m_caretIndex, 3);
    EXPECT_EQ(Origin(line->m_chars[3]), (IPoint{0, -12000})) << "C starts under A, one line lower";
    EXPECT_EQ(Origin(line->m_chars[6]), (IPoint{0, -24000})) << "the following line moves down a line";
}

TEST_F(StrokeText, TallerCharacterMovesTheLinesBelowIt)
{
    struct Case {
        int32_t index; // where the character of scale 2 goes
        int32_t line2; // how far line 2 moves down
        int32_t line3; // how far line 3 moves down
    };
    // On line 2 the line itself goes down one step and line 3 two; on line 1 only the lines
    // below move.
    const Case cases[] = {{2, 12000, 24000}, {0, 12000, 12000}};
    for (const Case& c : cases) {
        auto line = Make("A\rB\rC");
        // A copy by value, because the call below moves the line's own characters.
        const std::vector<CCaractere> before = line->m_chars;
        CCaractere tall = line->m_chars[static_cast<std::size_t>(c.index)];
        // Scale 2.0 needs a step of 24000 in place of 12000, so each widened step adds 12000.
        tall.m_matrix.m00 = tall.m_matrix.m11 = 2.0;
        line->m_currentMatrix = tall.m_matrix;
        line->RespaceLinesForCharacter(nullptr, nullptr, c.index, tall);
        for (std::size_t i = 0; i < before.size(); ++i) {
            // The number from GetLineOfCharacter starts at 0; one is added to match line2 and
            // line3 of the case.
            const int32_t lineNumber = line->GetLineOfCharacter(static_cast<int32_t>(i)) + 1;
            const int32_t down = lineNumber == 1 ? 0 : lineNumber == 2 ? c.line2 : c.line3;
            EXPECT_DOUBLE_EQ(line->m_chars[i].m_matrix.m12, before[i].m_matrix.m12 - down)
                << "character " << i << " with the tall one at " << c.index;
        }
    }
}

TEST_F(StrokeText, WordSpacingMovesTheTextAfterEachSpace)
{
    auto line = Make(" A B\rC");
    const auto before = line->m_chars;
    // The argument is the change in spacing and not the new value: 1.0 more widens a space by one
    // plain space advance.
    line->ApplyWordSpacingChange(1.0, nullptr);
    const double step = Width("HELVE.VEX", 'I') / 1.2192 + 1200.0;
    // The space at index 0 moves nothing; the one at index 2 moves the rest of its line, the
    // next line stays.
    for (std::size_t i = 0; i < line->m_chars.size(); ++i) {
        // Index 2 is the second space itself, 3 is B and 4 the break. C at 5 and the end character
        // at 6 belong to the next line.
        const double expected = before[i].m_matrix.m02 + (i >= 2 && i <= 4 ? step : 0.0);
        EXPECT_NEAR(line->m_chars[i].m_matrix.m02, expected, 1e-6) << i;
    }
}

TEST_F(StrokeText, ChangeOfFontLaysTheTextOutAgainInTheNewFont)
{
    auto line = Make("AB\rC");
    const std::string gothic = folder.path + "/GOTHIC.VEX";
    line->SetFont(nullptr, nullptr, 0, gothic, 0);
    for (const CCaractere& c : line->m_chars)
        EXPECT_EQ(c.m_fontFile, gothic);
    // B must start one GOTHIC advance of A from the origin, which shows that positions were worked
    // out again and not just the file name replaced.
    EXPECT_NEAR(line->m_chars[1].m_matrix.m02, Width("GOTHIC.VEX", 'A') / 1.2192 + 1200.0, 1e-6);
    EXPECT_EQ(Origin(line->m_chars[3]), (IPoint{0, -12000})) << "the second line starts under the first";
    EXPECT_FALSE(line->m_chars[0].m_glyphPaths.empty());
}

TEST_F(StrokeText, UnderlineAreaCoversTheBarAddedOrRemoved)
{
    auto line = Make("AB");
    // The arguments are the first and last character, both included, and then 1 to add the bar or
    // 0 to remove it.
    const IRect added = line->SetUnderline(0, 1, 1);
    EXPECT_EQ(line->m_chars[0].m_logFont.underline, 1);
    EXPECT_LE(added.top, -2500) << "the bar reaches a quarter of the height below the baseline";
    EXPECT_LE(line->GetBoundRect(false).top, -2500);
    const IRect removed = line->SetUnderline(0, 1, 0);
    EXPECT_EQ(line->m_chars[1].m_logFont.underline, 0);
    EXPECT_LE(removed.top, -2500) << "the area to repaint still covers the bar that went";
    // A and B stand on the baseline, so without the bar the lower edge returns to about 0.
    EXPECT_GE(line->GetBoundRect(false).top, -20);
}

TEST(TextLineModel, NewLineAndCharacterDefaults)
{
    ETextLine line;
    EXPECT_TRUE(line.m_chars.empty());
    // The layout tests rest on these defaults: 1.2 gives the 12000 line step and 0.12 the 1200
    // letter spacing.
    EXPECT_DOUBLE_EQ(line.m_lineSpacing, 1.2);
    EXPECT_DOUBLE_EQ(line.m_letterSpacing, 0.12);
    EXPECT_DOUBLE_EQ(line.m_wordSpacing, 1.0);
    EXPECT_DOUBLE_EQ(line.m_circleRadius, 0.0);
    EXPECT_EQ(line.m_sparePoint1, (IPoint{-1000, -1000}));
    EXPECT_EQ(line.m_sparePoint2, (IPoint{-1000, -1000}));
    CCaractere c;
    // Copy construction and assignment differ for such a style. A character copied into a vector
    // with push_back gets style 0, while one assigned over an existing element keeps 9.
    c.m_penStyle = 9;
    CCaractere copied(c);
    EXPECT_EQ(copied.m_penStyle, 0) << "the copy constructor mends an unknown pen style";
    CCaractere assigned;
    assigned = c;
    EXPECT_EQ(assigned.m_penStyle, 9);
    EXPECT_TRUE(c.IsUpright());
    // The test for upright is strict: a scale that is off by one ten-millionth already fails it.
    c.m_matrix.m11 = 1.0000001;
    EXPECT_FALSE(c.IsUpright());
    c.m_box = {1, 2, 3, 4};
    // With no pen width there is nothing to widen, so the box comes back unchanged.
    c.m_penWidth = 0;
    EXPECT_EQ(c.GetBox(true), c.m_box);
}

} // namespace
