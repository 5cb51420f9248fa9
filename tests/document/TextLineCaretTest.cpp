// The caret of a text line laid out in a shipped stroke font: moves between lines, the click,
// the caret segment and mark, the current character and the selection boxes.

#include "elements/TextLineFixtures.h"
#include "elements/TextLineSamples.h"
#include "support/FixedViewMapping.h"
#include "support/StrokeFontFolderScope.h"

#include "colours/elements/PenBrushSettings.h"
#include "document/SDoc.h"
#include "elements/ETextLine.h"
#include "fonts/elements/CurrentTextFont.h"
#include "platform/gdi/RecordingDC.h"
#include "settings/ModelSettings.h"
#include "settings/StaticInit.h"

#include <gtest/gtest.h>

namespace {

// Lays out short texts and moves, clicks, draws and reads the caret on them. Indices run over the
// whole text, counting each line break and the end character that closes it. MoveCaretUp and
// MoveCaretDown change the index passed to them and return 1 if it moved, 0 if not. To alter a
// character, the tests edit a copy and write it back with StoreCharacter.
TEST_F(Caret, UpAndDownGoToTheNearestCharacterOfTheNeighbouringLine)
{
    // "ABC" / "DEF" / "G": the lines start under one another.
    auto line = Make("ABC\rDEF\rG");
    // A to C are 0 to 2, D to F are 4 to 6 and G is 8; 3 and 7 are the line breaks and 9 is the
    // end character.
    ASSERT_EQ(line->m_chars.size(), 10u);
    int32_t caret = 5; // E
    EXPECT_EQ(line->MoveCaretUp({}, caret), 1);
    EXPECT_EQ(caret, 1) << "B stands above E";
    EXPECT_EQ(line->MoveCaretUp({}, caret), 1);
    EXPECT_EQ(caret, 0) << "up on the first line goes to the start";
    EXPECT_EQ(line->MoveCaretUp({}, caret), 0);
    EXPECT_EQ(caret, 0);

    caret = 1;
    EXPECT_EQ(line->MoveCaretDown({}, caret), 1);
    EXPECT_EQ(caret, 5);
    caret = 6; // F: the nearest character of the last line is G or the end character
    EXPECT_EQ(line->MoveCaretDown({}, caret), 1);
    // The widths of the glyphs decide whether G (8) or the end character (9) is nearer to F, so
    // both are accepted.
    EXPECT_GE(caret, 8);
    const int32_t onLast = caret;
    EXPECT_EQ(line->MoveCaretDown({}, caret), 0) << "down on the last line does not move";
    EXPECT_EQ(caret, onLast);
}

TEST_F(Caret, UpTakesTheRightmostOfEquallyNearCharacters)
{
    auto line = Make("AA\rB");
    // Put the caret character exactly under the middle of the two A's.
    CCaractere b = line->m_chars[3];
    // m02 holds the x and m12 the y of a character's origin.
    const double middle = (line->m_chars[0].m_matrix.m02 + line->m_chars[1].m_matrix.m02) / 2.0;
    // Only x changes, so B stays on its line with both A's equally far away. The tie goes to index
    // 1, the later one.
    ETextLine::SetCharacterOrigin(b, middle, b.m_matrix.m12);
    line->StoreCharacter(3, b);
    int32_t caret = 3;
    EXPECT_EQ(line->MoveCaretUp({}, caret), 1);
    EXPECT_EQ(caret, 1);
}

TEST_F(Caret, SetCaretIndexKeepsTheCaretForZeroAndSetsTheSegment)
{
    auto line = Make("AB");
    line->SetCaretIndex(nullptr, 1);
    EXPECT_EQ(line->m_caretIndex, 1);
    line->SetCaretIndex(nullptr, 0);
    EXPECT_EQ(line->m_caretIndex, 1) << "0 keeps the caret";
    // The segment stands upright on the origin of the character at the caret, so both ends share
    // the same x.
    const IPoint foot = Origin(line->m_chars[1]);
    EXPECT_EQ(line->m_sparePoint1, foot);
    EXPECT_EQ(line->m_sparePoint2, (IPoint{foot.x, foot.y + 10000})) << "a stroke caret is a glyph height";

    CCaractere trueType = line->m_chars[1];
    // Only the character at the caret becomes TrueType while A before it stays a stroke character,
    // so the caret's own character sets the height: 0.8 * 10000 = 8000.
    trueType.m_fontKind = 1;
    line->StoreCharacter(1, trueType);
    line->SetCaretIndex(nullptr, 1);
    EXPECT_EQ(line->m_sparePoint2, (IPoint{foot.x, foot.y + 8000})) << "a TrueType caret is 0.8 of it";

    ETextLine empty;
    empty.SetCaretIndex(nullptr, 3);
    EXPECT_EQ(empty.m_caretIndex, 0) << "a text of fewer than two characters is left alone";
}

TEST_F(Caret, ClickFarFromEveryCharacterKeepsTheCaretAndClearsTheSelection)
{
    auto line = Make("ABC");
    line->m_isNew = 0;
    line->m_caretIndex = 2;
    // The caret stays at 2, yet the selection is still reset; -1 at both ends stands for no
    // selection.
    line->PlaceCaretAtPoint(0, 100000, 100000, nullptr, nullptr);
    EXPECT_EQ(line->m_caretIndex, 2);
    EXPECT_EQ(line->m_selectionFirst, -1);
    EXPECT_EQ(line->m_selectionLast, -1);

    const IPoint b = Origin(line->m_chars[1]);
    // A click near the origin of B sets the caret, both ends of the selection and the current
    // character to the same index.
    line->PlaceCaretAtPoint(0, b.x + 100, b.y + 100, nullptr, nullptr);
    EXPECT_EQ(line->m_caretIndex, 1);
    EXPECT_EQ(line->m_selectionFirst, 1);
    EXPECT_EQ(line->m_selectionLast, 1);
    EXPECT_EQ(line->m_currentIndex, 1);
}

TEST_F(Caret, FindNearestCharacterTakesTheFirstOfEqualDistances)
{
    auto line = Make("AB");
    const double middle = (line->m_chars[0].m_matrix.m02 + line->m_chars[1].m_matrix.m02) / 2.0;
    int32_t index = -1;
    // On a tie the lower index wins here, unlike in MoveCaretUp, which takes the later character.
    ASSERT_TRUE(line->FindNearestCharacter({static_cast<int32_t>(middle), 0}, 30000, index));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(line->FindNearestCharacter({0, 30000}, 30000, index)) << "the limit itself is too far";
}

TEST_F(Caret, ShowAndEraseDrawTheDocumentsMarkInverted)
{
    SDoc doc;
    FixedViewMapping view;
    view.document = &doc;
    view.SetClientSize(800, 600);
    auto line = Make("AB", 1000, 1000);
    line->m_doc = &doc;
    line->m_caretIndex = 1;
    plat::gdi::RecordingDC dc;
    line->ShowCaret(&view, &dc, 1);
    EXPECT_TRUE(dc.Calls().empty()) << "without a caret mark nothing is drawn";

    doc.textCaret.reset(new SCursor());
    line->ShowCaret(&view, &dc, 1);
    EXPECT_EQ(doc.textCaret->from, Origin(line->m_chars[1]));
    const std::size_t afterShow = dc.Calls().size();
    EXPECT_GT(afterShow, 0u);
    // An inverted mark disappears when it is drawn a second time in the same place. Erasing
    // therefore repeats the calls of showing, even though the current matrix has gone to another
    // character in between.
    line->m_currentMatrix = line->m_chars[0].m_matrix;
    line->ShowCaret(&view, &dc, 0);
    EXPECT_EQ(dc.Calls().size(), 2 * afterShow) << "erasing draws the same inverted mark again";

    line->m_caretEnabled = 0;
    // With the caret disabled even a request to show adds no call, although the document has a
    // mark.
    line->ShowCaret(&view, &dc, 1);
    EXPECT_EQ(dc.Calls().size(), 2 * afterShow);
}

TEST_F(Caret, FirstCharacterOfALineTakesItsOwnStyle)
{
    auto line = Make("A\rB");
    CCaractere b = line->m_chars[2];
    b.m_penColor = 0x0000FF;
    b.m_penWidth = 7;
    line->StoreCharacter(2, b);
    // Index 2 follows the line break, so no character before it on its line could give the style
    // and B uses its own.
    line->SetCurrentCharacter(2);
    EXPECT_EQ(line->m_currentPenColor, 0x0000FFu);
    EXPECT_EQ(line->m_currentPenWidth, 7);
    EXPECT_EQ(line->m_currentIndex, 2);

    CCaractere a = line->m_chars[0];
    a.m_penWidth = 3;
    line->StoreCharacter(0, a);
    // Index 1 is the line break after A: the pen width comes from A, the position from the break
    // itself.
    line->SetCurrentCharacter(1);
    EXPECT_EQ(line->m_currentPenWidth, 3) << "inside a line the character before gives the style";
    EXPECT_DOUBLE_EQ(line->m_currentMatrix.m02, line->m_chars[1].m_matrix.m02);
    line->SetCurrentCharacter(99);
    EXPECT_EQ(line->m_currentIndex, 1) << "an index outside the text is ignored";
}

TEST_F(Caret, SelectionBoxesOfALineShareItsTallestHeight)
{
    auto line = Make("Ab\rc");
    std::vector<CTexteSelection> boxes;
    line->BuildSelectionBoxes(boxes);
    // The line break and the end character have boxes too: A, b, break, c and end make five.
    ASSERT_EQ(boxes.size(), line->m_chars.size());
    EXPECT_EQ(boxes[0].m_line, 1);
    EXPECT_EQ(boxes[2].m_line, 1) << "the line break belongs to the line it ends";
    EXPECT_EQ(boxes[3].m_line, 2);
    // The absolute value gives the height whichever of top and bottom is larger.
    const int32_t tallA = std::abs(line->m_chars[0].m_box.top - line->m_chars[0].m_box.bottom);
    EXPECT_EQ(boxes[0].m_lineHeight, boxes[1].m_lineHeight);
    EXPECT_EQ(boxes[2].m_lineHeight, boxes[0].m_lineHeight);
    // The height shared by the line is at least that of A; b may be the taller one.
    EXPECT_GE(boxes[0].m_lineHeight, tallA);
    EXPECT_EQ(boxes[4].m_code, 1);
    // Lines count from 1, and "Ab" reaches further right than "c".
    EXPECT_EQ(line->GetRightmostLine(), 1);
}

} // namespace
