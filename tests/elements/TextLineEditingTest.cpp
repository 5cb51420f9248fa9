// Typing, caret keys and deleting in a text line laid out in a shipped stroke font: positions
// come back, one end-of-text character stays, lines join and wrap; the area to repaint and typing
// on a circle.

#include "TextLineFixtures.h"
#include "TextLineSamples.h"
#include "support/FixedViewMapping.h"
#include "support/StrokeFontFolderScope.h"

#include "elements/ETextLine.h"
#include "fonts/elements/CurrentTextFont.h"
#include "platform/gdi/RecordingDC.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// The fixture's SetUp turns insert mode on, so a typed key shifts the rest along instead of
// replacing a letter. The default origin of the line is (500, 700).
TEST_F(Editing, TypingMovingAndDeletingKeepPositionsAndOneEndCharacter)
{
    auto line = Make("SIGN");
    // Origins holds one entry for each item of m_chars, the end character (code 1) included, so
    // the comparison after the backspace also covers where the text ends.
    const auto start = Origins(*line);
    line->HandleEditKey(nullptr, nullptr, 0x24, false); // Home
    EXPECT_EQ(line->m_caretIndex, 0);
    line->HandleEditKey(nullptr, nullptr, 0x27, false); // Right
    line->HandleEditKey(nullptr, nullptr, 0x27, false);
    EXPECT_EQ(line->m_caretIndex, 2);
    line->TypeKey(nullptr, nullptr, 'X');
    EXPECT_EQ(line->GetText(), "SIXGN");
    EXPECT_EQ(line->m_caretIndex, 3);
    EXPECT_EQ(EndCharacters(*line), 1);
    line->TypeKey(nullptr, nullptr, 8); // backspace
    EXPECT_EQ(line->GetText(), "SIGN");
    EXPECT_EQ(line->m_caretIndex, 2);
    EXPECT_EQ(Origins(*line), start) << "the rest of the line moves back where it was";

    // The backspace left the caret at 2, in front of G. Delete removes the character at the caret,
    // where backspace removes the one before it and steps back.
    line->HandleEditKey(nullptr, nullptr, 0x2E, false); // Delete at the caret
    EXPECT_EQ(line->GetText(), "SIN");
    line->HandleEditKey(nullptr, nullptr, 0x23, true); // Ctrl+End
    EXPECT_EQ(line->m_caretIndex, 3);
    line->HandleEditKey(nullptr, nullptr, 0x2E, false);
    EXPECT_EQ(line->GetText(), "SIN") << "the end character is never deleted";
    EXPECT_EQ(EndCharacters(*line), 1);

    // Both bounds are inclusive and the last one, size - 1, is the index of the end character
    // itself. DeleteRange has to spare it even when the range names it; the caret needs something
    // to stand on in an empty line.
    line->DeleteRange(nullptr, nullptr, 0, static_cast<int32_t>(line->m_chars.size()) - 1);
    EXPECT_EQ(line->GetText(), "");
    EXPECT_EQ(line->m_caretIndex, 0);
    EXPECT_EQ(EndCharacters(*line), 1);
}

TEST_F(Editing, DeletingALineBreakJoinsTheLines)
{
    auto joined = Make("ABC");
    auto line = Make("AB\rC\rD");
    // Index 2 is the first line break, which is an ordinary entry of m_chars. Once it is gone C
    // takes index 2, the second break index 3 and D index 4.
    line->DeleteRange(nullptr, nullptr, 2, 2);
    EXPECT_EQ(line->GetText(), "ABC\rD");
    EXPECT_EQ(Origins(*line)[2], Origins(*joined)[2]) << "C goes where the break stood";
    // A line step at scale 1 is 12000 document units and y grows upwards. D was two steps below
    // the first line, at 700 - 24000, and is now one step below.
    EXPECT_EQ(Origins(*line)[4].second, 700 - 12000) << "D moves up one line";

    auto selection = Make("ABCD");
    // The selection is an inclusive pair of indices, so 1 to 2 covers B and C. Delete then removes
    // the range, not just the character at the caret, resets the first index to -1 for no
    // selection and leaves the caret where the range began.
    selection->m_selectionFirst = 1;
    selection->m_selectionLast = 2;
    selection->HandleEditKey(nullptr, nullptr, 0x2E, false);
    EXPECT_EQ(selection->GetText(), "AD");
    EXPECT_EQ(selection->m_selectionFirst, -1);
    EXPECT_EQ(selection->m_caretIndex, 1);
}

TEST_F(Editing, WrapBreaksPastTheWidthAndEndsLeftOfTheText)
{
    auto line = Make("AB CD");
    // WrapAtWidth takes a document x position, not a length: this value is the origin of the
    // space, with the 500 at which the line starts already in it.
    const int32_t x = static_cast<int32_t>(line->m_chars[2].m_matrix.m02);
    line->WrapAtWidth(nullptr, x, nullptr);
    EXPECT_GE(line->GetLineCount(), 2);
    EXPECT_EQ(EndCharacters(*line), 1);

    auto left = Make("AB");
    // Even the first letter, at x = 500, lies past this limit. A line still keeps its first
    // character, so the text breaks once between A and B and no empty line appears in front of A.
    left->WrapAtWidth(nullptr, -100000, nullptr);
    EXPECT_EQ(left->GetText(), "A\rB") << "every character after the first of a line is past x";
}

TEST_F(Editing, ReplaceTextRetypesFromTheFirstCharacterInItsStyle)
{
    // The same text laid out directly serves as the reference for every position after the
    // replacement.
    auto fresh = Make("NEW\rX");
    auto line = Make("OLD TEXT");
    CCaractere first = line->m_chars[0];
    first.m_penWidth = 9;
    line->StoreCharacter(0, first);
    line->ReplaceText("NEW\rX", nullptr, nullptr, 0);
    EXPECT_EQ(line->GetText(), "NEW\rX");
    EXPECT_EQ(Origins(*line), Origins(*fresh));
    EXPECT_EQ(EndCharacters(*line), 1);
    // The caret ends after the new text. The break counts as one character, so "NEW\rX" gives 5.
    EXPECT_EQ(line->m_caretIndex, 5);
    EXPECT_EQ(line->m_chars[2].m_penWidth, 9) << "the new text takes the first character's style";

    // Replacing by nothing leaves just the end character, standing where the first letter stood,
    // so the line keeps its place on the page and can be typed into again.
    line->ReplaceText("", nullptr, nullptr, 0);
    ASSERT_EQ(line->m_chars.size(), 1u);
    EXPECT_EQ(Origins(*line)[0], Origins(*fresh)[0]);
}

TEST_F(Editing, TheAreaToRepaintIsInClientPixelsGrownBy15OrLeftInDocumentUnits)
{
    FixedViewMapping view;
    view.SetClientSize(800, 600);
    view.scaleX = view.scaleY = 25.0;
    auto line = Make("AB", 1000, 2000);
    IRect result;
    // TypeCharacter hands the repaint area back twice, through its first argument and as its
    // return value, and both must agree.
    const IRect returned = line->TypeCharacter(result, 1, &view, nullptr, 'C', 2, 1, 0, 0);
    EXPECT_EQ(returned, result);
    // The mapping to client pixels may swap left with right or top with bottom, so the checks take
    // the smaller and larger side instead of trusting the names.
    const IRect c = view.DocRectToClient(line->m_chars[2].m_box);
    EXPECT_LE(result.left, std::min(c.left, c.right) - 15);
    EXPECT_GE(result.right, std::max(c.left, c.right) + 15);
    EXPECT_LE(result.top, std::min(c.top, c.bottom) - 15);
    EXPECT_EQ(line->GetText(), "ABC");
    EXPECT_EQ(line->m_caretIndex, 3);

    // Nothing touched: the empty document area comes back as it is.
    line->m_circleRadius = 50000.0;
    line->m_caretIndex = 3;
    // A non-zero start value shows that the call itself writes the empty area. It must come back
    // as zeros, not grown by 15 pixels as a real area is.
    result = {1, 1, 1, 1};
    line->TypeCharacter(result, 1, &view, nullptr, 13, 3, 1, 0, 0);
    EXPECT_EQ(result, (IRect{0, 0, 0, 0}));
    EXPECT_EQ(line->GetText(), "ABC") << "a circle has no next line";
}

TEST_F(Editing, ATypedCharacterTakesTheCurrentStyleOnlyWhenAsked)
{
    auto line = Make("AB");
    line->m_currentPenColor = 0x0000FF;
    line->m_currentPenWidth = 40;
    IRect result;
    // The argument before the last decides whether the current pen is applied. It is 0 here, so C
    // does not get the colour set above; the call for D passes 1.
    line->TypeCharacter(result, 0, nullptr, nullptr, 'C', 2, 1, 0, 0);
    EXPECT_NE(line->m_chars[2].m_penColor, 0x0000FFu);
    line->SetInsertionStyle(3);
    // The pen is assigned again after SetInsertionStyle, so the values expected for D hold
    // whatever that call leaves in these fields.
    line->m_currentPenColor = 0x0000FF;
    line->m_currentPenWidth = 40;
    line->TypeCharacter(result, 0, nullptr, nullptr, 'D', 3, 1, 1, 0);
    EXPECT_EQ(line->m_chars[3].m_penColor, 0x0000FFu);
    EXPECT_EQ(line->m_chars[3].m_penWidth, 40);
    EXPECT_EQ(EndCharacters(*line), 1);
}

TEST_F(Editing, TypingAtTheEndOfACircleFollowsTheCircle)
{
    auto line = Make("MA");
    // The radius is 100000 and the centre is the page origin, so m02 and m12 of a character are
    // directly its offset from the centre in the checks below.
    line->PlaceOnCircle(nullptr, nullptr, ETextLine::CirclePlacement::TopOutside, 100000.0, 0.0, 0.0);
    line->m_caretIndex = 2;
    line->SetInsertionStyle(2);
    line->TypeKey(nullptr, nullptr, 'N');
    ASSERT_EQ(line->GetText(), "MAN");
    EXPECT_EQ(line->m_caretIndex, 3);
    EXPECT_EQ(EndCharacters(*line), 1);

    const CCaractere& a = line->m_chars[1];
    const CCaractere& n = line->m_chars[2];
    const double width = line->GetPlainAdvance('N', nullptr, nullptr, line->m_chars[2]);
    const double a1 = ETextLine::GetBaselineLength(width, a);
    // The baseline touches the circle at its middle, so its start lies half a length along the
    // tangent: the distance is the root of R² + (a1/2)². For a length of 8000 that is about
    // 100079.97, some 80 units outside the circle.
    EXPECT_NEAR(std::hypot(n.m_matrix.m02, n.m_matrix.m12), std::sqrt(1e10 + a1 * a1 / 4.0), 1.0)
        << "N starts where a baseline touching the circle at its middle starts";
    const double angleA = ETextLine::VectorAngleDegrees(a.m_matrix.m02, a.m_matrix.m12);
    const double angleN = ETextLine::VectorAngleDegrees(n.m_matrix.m02, n.m_matrix.m12);
    EXPECT_LT(angleN, angleA) << "on the top of the circle the text runs clockwise";
    EXPECT_LT(n.m_circleAngle, a.m_circleAngle) << "and each character turns further";
    EXPECT_NEAR(std::atan2(n.m_matrix.m10, n.m_matrix.m00) * 180.0 / 3.14159265358979323846, n.m_circleAngle,
                1e-6)
        << "its turn is the one it records";
}

TEST_F(Editing, DeletingOnACircleTakesTheRestOfTheLineBack)
{
    auto line = Make("III");
    line->PlaceOnCircle(nullptr, nullptr, ETextLine::CirclePlacement::TopOutside, 100000.0, 0.0, 0.0);
    std::vector<std::pair<double, double>> before;
    // The end character is recorded too, so there are four places for three letters.
    for (const CCaractere& c : line->m_chars)
        before.emplace_back(c.m_matrix.m02, c.m_matrix.m12);
    text_->TextInsertToggle = true;
    line->m_caretIndex = 1;
    line->SetCurrentCharacter(1);
    line->TypeKey(nullptr, nullptr, 'I');
    ASSERT_EQ(line->GetText(), "IIII");
    // After the insertion at index 1, the letter that was second stands at index 2; that is why
    // index 2 is compared with the old place 1.
    EXPECT_GT(std::hypot(line->m_chars[2].m_matrix.m02 - before[1].first,
                         line->m_chars[2].m_matrix.m12 - before[1].second),
              1000.0)
        << "the characters after the caret moved on along the circle";
    line->TypeKey(nullptr, nullptr, 8);
    ASSERT_EQ(line->GetText(), "III");
    // Back at its place along the circle; its distance from the centre follows the length it
    // moved by (the end character sits a little further out than where the layout put it).
    for (std::size_t i = 0; i < before.size(); ++i) {
        const CCaractere& c = line->m_chars[i];
        // At this radius 0.002 degrees is about 3.5 document units along the circle. The distance
        // from the centre gets the wider tolerance of 50.
        EXPECT_NEAR(ETextLine::VectorAngleDegrees(c.m_matrix.m02, c.m_matrix.m12),
                    ETextLine::VectorAngleDegrees(before[i].first, before[i].second), 0.002)
            << i;
        EXPECT_NEAR(std::hypot(c.m_matrix.m02, c.m_matrix.m12), std::hypot(before[i].first, before[i].second),
                    50.0)
            << i;
    }
}


} // namespace

namespace {

// Lays the text out in a TrueType font (kind 1) from x = 0 and gives the rounded x of each entry
// of m_chars. A negative deleteAt deletes nothing, so one function yields both the edited line and
// its reference.
std::vector<long> OriginXs(const std::string& text, int32_t deleteAt)
{
    plat::gdi::FontRecord font;
    std::strncpy(font.faceName, "Liberation Sans", sizeof font.faceName - 1);
    font.weight = 400;
    ETextLine line;
    line.SetText(text, 1.0, 0, 0, nullptr, nullptr, "Liberation Sans", 1, font, 0);
    if (deleteAt >= 0)
        line.DeleteRange(nullptr, nullptr, deleteAt, deleteAt);
    std::vector<long> xs;
    for (const CCaractere& c : line.m_chars)
        xs.push_back(std::lround(c.m_matrix.m02));
    return xs;
}

TEST(EditingKerning, DeletingBetweenKernedPairsLeavesTheTextAsIfTypedWithout)
{
    // Liberation Sans kerns A and V, T and A.
    EXPECT_NE(OriginXs("AV", -1)[1], OriginXs("AA", -1)[1]) << "the pair is kerned";
    // Removing V takes away two kerned pairs, A-V and V-A, and makes a new one, A-A. The second A
    // must be placed by the new pair; merely moving it back by the width of V would keep traces of
    // the old ones.
    EXPECT_EQ(OriginXs("AVA", 1), OriginXs("AA", -1));
    EXPECT_EQ(OriginXs("TAT", 1), OriginXs("TT", -1));
}

} // namespace

namespace {

// The inherited SetUp turns insert mode on before each test, so these tests switch it off
// themselves once the caret is in place.
class Overwrite : public Editing {};

TEST_F(Overwrite, TypingWithInsertOffReplacesTheCharacterAtTheCaret)
{
    auto line = Make("SIGN");
    auto wide = Make("SMGN");
    line->HandleEditKey(nullptr, nullptr, 0x24, false); // Home
    line->HandleEditKey(nullptr, nullptr, 0x27, false); // Right: the caret stands on I
    text_->TextInsertToggle = false;
    line->TypeKey(nullptr, nullptr, 'M');
    EXPECT_EQ(line->GetText(), "SMGN");
    EXPECT_EQ(line->m_caretIndex, 2);
    EXPECT_EQ(EndCharacters(*line), 1);
    // M is wider than I, so G, N and the end character have to move although the number of
    // characters stays the same.
    EXPECT_EQ(Origins(*line), Origins(*wide)) << "the rest of the line follows the wider letter";

    line->HandleEditKey(nullptr, nullptr, 0x23, true); // Ctrl+End
    // The caret is on the end character. Overwriting that would leave the text without its end, so
    // S is inserted in front of it even with insert mode off.
    line->TypeKey(nullptr, nullptr, 'S');
    EXPECT_EQ(line->GetText(), "SMGNS") << "at the end of the text a character is always added";
    EXPECT_EQ(EndCharacters(*line), 1);
}

TEST_F(Overwrite, ALineBreakIsNeverReplaced)
{
    auto line = Make("A\rB");
    line->HandleEditKey(nullptr, nullptr, 0x24, true);  // Ctrl+Home
    line->HandleEditKey(nullptr, nullptr, 0x27, false); // the caret stands on the break
    text_->TextInsertToggle = false;
    // The break is the character at the caret. Replacing it would join the two lines, so C goes in
    // before it and B stays on its own line.
    line->TypeKey(nullptr, nullptr, 'C');
    EXPECT_EQ(line->GetText(), "AC\rB");
}

} // namespace
