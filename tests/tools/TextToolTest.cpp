// The text tool driven through the view with scripted clicks, drags and keys, in the shipped
// Helvetica stroke font: new lines and their undo level, the drag highlight, keys and paste
// over the chosen characters, italic and underline, and the document's text caret.

#include "ToolTestSupport.h"
#include "support/StrokeFontFolderScope.h"

#include "document/SCursor.h"
#include "elements/CTemplate.h"
#include "elements/ETextLine.h"
#include "fonts/elements/CurrentTextFont.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/system/SystemClipboard.h"
#include "settings/StaticInit.h"
#include "tools/SToolTex.h"
#include "tools/ToolList.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Clicks, drags and keys go to a view, and the text tool's fields, the document's elements and its
// undo level are read back. The fixture adds a known font and text size to the tool set-up it
// derives from, and turns character matrices into client points, so that a drag can be aimed at a
// fraction of a letter. Many tests type a line, drag over part of it to set the anchor, the last
// character and the highlight, and then run one operation on that range. The text settings are
// shared beyond a single test, so they are saved before they are changed and restored at the end.
constexpr uint32_t InsertLabel = 2438;

class TextTool : public ToolFixture {
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        savedFont = CurrentTextSettings().CurrentTextFont;
        savedStyle = CurrentTextSettings().CurrentTextStyle;
        savedMatrix = CurrentTextSettings().GlobalMatrix;
        // New text takes the size of the text transform: a tenth of an inch, so that a letter
        // is about 70 pixels wide at ten document units per pixel.
        EditTextSettings().GlobalMatrix.SetScale(0.1, 0.1);
        EditTextSettings().CurrentTextFont.name = folder.path + "/HELVE.VEX";
        EditTextSettings().CurrentTextFont.kind = 0;
        EditTextSettings().CurrentTextFont.record = {};
        EditTextSettings().CurrentTextStyle.height = 0.1;
        EditTextSettings().TextInsertToggle = true;
        tool = ToolList::FindAs<SToolTex>(TextToolId);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use the tool
        // without checking it again.
        ASSERT_NE(tool, nullptr);
        Choose(TextToolId);
    }
    void TearDown() override
    {
        ToolFixture::TearDown();
        EditTextSettings().CurrentTextFont = savedFont;
        EditTextSettings().CurrentTextStyle = savedStyle;
        EditTextSettings().GlobalMatrix = savedMatrix;
        EditTextSettings().TextInsertToggle = false;
    }

    void Type(const std::string& text)
    {
        // One OnChar is sent for each byte. The cast to uint8_t keeps a byte above 127 from being
        // sign-extended into a huge key code.
        for (char c : text)
            view.OnChar(static_cast<uint8_t>(c), 1, 0);
    }
    // The pointers belong to the document, so a result must not be kept across a step that may
    // destroy lines.
    std::vector<ETextLine*> Lines()
    {
        std::vector<ETextLine*> lines;
        for (SElem* element : Live())
            if (auto* line = dynamic_cast<ETextLine*>(element))
                lines.push_back(line);
        return lines;
    }
    // A new line "ABCD" started at client (100, 300).
    ETextLine* TypedLine(const std::string& text = "ABCD")
    {
        Click({100, 300});
        Type(text);
        // EXPECT is used because gtest's fatal ASSERT returns without a value and does not compile
        // in a function that returns one.
        EXPECT_EQ(tool->currentLine->GetText(), text);
        return tool->currentLine;
    }
    // The client x of the middle between the origins of characters i and i + 1, on the line's
    // baseline raised by a quarter of the height.
    IPoint Between(const ETextLine& line, int32_t i, double fraction)
    {
        // Fraction 0 is the origin of character i and 1 that of the next: with origins at 1000 and
        // 1700, a fraction of 0.1 gives x 1070. Character i + 1 must exist; for the last letter it
        // is the end character, so i = 3 works in "ABCD".
        const double x0 = line.m_chars[i].m_matrix.m02, x1 = line.m_chars[i + 1].m_matrix.m02;
        const IPoint doc{static_cast<int32_t>(x0 + (x1 - x0) * fraction),
                         static_cast<int32_t>(line.m_chars[i].m_matrix.m12 + 250)};
        return At(doc);
    }
    // The moves are sent in the order given and the button is released at the last one, so the
    // list must not be empty: back() on an empty vector is undefined.
    void DragAcross(IPoint from, std::vector<IPoint> to)
    {
        view.OnLButtonDown(MouseFlag::LButton, from);
        for (IPoint p : to)
            view.OnMouseMove(MouseFlag::LButton, p);
        view.OnLButtonUp(0, to.back());
    }

    // As a member, the folder exists before SetUp runs, which builds the font's path from it.
    StrokeFontFolderScope folder{ShippedStrokeFontFolder()};
    // Not owned: ToolList supplies the tool, and its state can carry over from one document to
    // another.
    SToolTex* tool = nullptr;
    TextFontChoice savedFont;
    TextStyleSettings savedStyle;
    Matrice savedMatrix;
};

TEST_F(TextTool, AClickOnEmptyPageStartsALineThereThatVanishesUntypedWithoutUndo)
{
    Click({100, 300});
    ASSERT_EQ(Lines().size(), 1u);
    ETextLine* line = Lines()[0];
    EXPECT_EQ(tool->currentLine, line);
    EXPECT_EQ(tool->newLine, 1);
    EXPECT_EQ(line->m_textEditFlag, 1);
    EXPECT_EQ(line->m_fontFile, CurrentTextSettings().CurrentTextFont.name);
    // An untyped line already holds its end character, so m_chars[0] exists and carries the place
    // where the first letter will go.
    const IPoint origin{static_cast<int32_t>(line->m_chars[0].m_matrix.m02),
                        static_cast<int32_t>(line->m_chars[0].m_matrix.m12)};
    EXPECT_EQ(origin, view.ClientToDoc({100, 300})) << "the line starts at the click";
    EXPECT_TRUE(doc.textCaret) << "the caret shows after the release";

    // A click elsewhere drops the untyped line and starts another; leaving the tool drops that.
    Click({400, 100});
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(doc.elements.size(), 1u) << "the untyped line is gone for good, not only marked";
    Choose(SelectionToolId);
    EXPECT_TRUE(doc.elements.empty());
    EXPECT_FALSE(doc.textCaret);
    EXPECT_EQ(doc.docUndoLevel, 0);
}

TEST_F(TextTool, TheFirstTypedCharacterMakesOneUndoLevelThatRemovesTheLine)
{
    ETextLine* line = TypedLine("SIGN");
    EXPECT_EQ(doc.docUndoLevel, 1) << "one level for the line, none per character";
    ASSERT_EQ(doc.undoLabels.size(), 1u);
    EXPECT_EQ(doc.undoLabels[0], InsertLabel);
    EXPECT_EQ(tool->newLine, 0);
    EXPECT_TRUE(doc.IsModified());

    // Typing into a line already there opens no level.
    Click(At({static_cast<int32_t>(line->m_chars[1].m_matrix.m02),
              static_cast<int32_t>(line->m_chars[1].m_matrix.m12) + 300}));
    EXPECT_EQ(tool->currentLine, line);
    Type("X");
    EXPECT_EQ(doc.docUndoLevel, 1);

    // The single level covers the line with both "SIGN" and the later "X", so one undo is enough
    // to empty the page.
    doc.Undo(&view, nullptr);
    EXPECT_TRUE(Lines().empty()) << "undoing the level takes the whole line away";
    // The tool lets go of the line the document took away: typing now starts nothing.
    Type("Y");
    EXPECT_TRUE(Lines().empty());
    // The pointer is checked after the key, so the test requires it to be null by then and does
    // not say at which step it was cleared.
    EXPECT_EQ(tool->currentLine, nullptr);
}

TEST_F(TextTool, TypingAfterTheDocumentDroppedTheUntypedLineDoesNothing)
{
    Click({100, 300});
    // This destroys the line behind the tool's back; the key that follows must neither reach the
    // destroyed line nor start a new one.
    doc.DeleteEmptyTextLines();
    ASSERT_TRUE(doc.elements.empty());
    Type("A");
    EXPECT_TRUE(doc.elements.empty());
    EXPECT_EQ(doc.docUndoLevel, 0);
}

TEST_F(TextTool, AClosedDocumentTakesItsLineFromTheTool)
{
    {
        // The inner scope destroys the view first and then its document, while the tool lives on.
        // A pointer left in the tool would dangle from here.
        SDoc other;
        SView otherView{&other};
        otherView.SetClientSize(800, 600);
        otherView.scaleX = otherView.scaleY = 10.0;
        otherView.OnLButtonDown(MouseFlag::LButton, {100, 300});
        otherView.OnLButtonUp(0, {100, 300});
        otherView.OnChar('A', 1, 0);
        ASSERT_NE(tool->currentLine, nullptr);
    }
    EXPECT_EQ(tool->currentLine, nullptr);
    EXPECT_EQ(tool->lineDoc, nullptr);
    // Typing in the fixture's own document shows that the tool is still usable after losing its
    // line.
    TypedLine("B");
}

TEST_F(TextTool, DraggingChoosesTheCharactersItCoversByMoreThanHalf)
{
    ETextLine* line = TypedLine();
    struct Case {
        const char* name;
        int32_t from;        // the press lies a little inside this character
        int32_t toCharacter; // the pointer ends between this character's origin and the next
        double fraction;     // at this fraction of the way
        int32_t first, last; // the highlighted range
    };
    // In the first row the pointer ends 0.6 of the way through character 2, more than half, so the
    // range is 1 to 2. At 0.4 the same drag stops at character 1. The press at 0.1 still leaves
    // nine tenths of the first character covered, so that one counts as chosen.
    const Case cases[] = {
        {"across more than half of the next character", 1, 2, 0.6, 1, 2},
        {"less than half of the next character", 1, 2, 0.4, 1, 1},
        {"across two more", 0, 3, 0.7, 0, 3},
    };
    // The cases share one line and follow each other without a reset, so each press also has to
    // replace the range left by the drag before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DragAcross(Between(*line, c.from, 0.1), {Between(*line, c.toCharacter, c.fraction)});
        EXPECT_EQ(tool->anchor, c.from);
        EXPECT_EQ(tool->highlightFirst, c.first);
        EXPECT_EQ(tool->highlightLast, c.last);
        EXPECT_EQ(tool->last, c.last);
    }
}

TEST_F(TextTool, ItalicOnADragSelectionSlantsOnlyTheChosenCharacters)
{
    ETextLine* line = TypedLine();
    // The m01 terms hold the slant. They are copied before the change, so that the unchosen
    // characters can be compared with their own old values.
    std::vector<double> shear;
    for (const CCaractere& c : line->m_chars)
        shear.push_back(c.m_matrix.m01);
    // The first move covers only 0.3 of character 2 and the second 0.7, so the range has to grow
    // while the button is down.
    DragAcross(Between(*line, 1, 0.1), {Between(*line, 2, 0.3), Between(*line, 2, 0.7)});
    ASSERT_EQ(tool->anchor, 1);
    ASSERT_EQ(tool->last, 2);
    EXPECT_FALSE(tool->IsItalic());

    const int32_t levels = doc.docUndoLevel;
    auto dc = view.CreateClientDC();
    tool->ApplyItalic(&view, dc.get(), true);
    // Four letters are checked; the end character at index 4 is left out.
    for (int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const bool chosen = i == 1 || i == 2;
        EXPECT_EQ(line->m_chars[i].m_logFont.italic, chosen ? 1 : 0);
        if (chosen)
            EXPECT_GT(std::abs(line->m_chars[i].m_matrix.m01 - shear[i]), 0.01) << "slanted";
        else
            EXPECT_DOUBLE_EQ(line->m_chars[i].m_matrix.m01, shear[i]) << "untouched";
    }
    EXPECT_TRUE(tool->IsItalic());
    EXPECT_EQ(CurrentTextSettings().CurrentTextFont.record.italic, 1);
    // Changing the style through the tool directly opens no undo level here.
    EXPECT_EQ(doc.docUndoLevel, levels);
    EXPECT_TRUE(doc.textCaret) << "the caret comes back";

    tool->ApplyItalic(&view, dc.get(), false);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(line->m_chars[i].m_logFont.italic, 0);
}

TEST_F(TextTool, ItalicWithoutSelectionSlantsTheStrokeTypingTransformBothWays)
{
    ETextLine* line = TypedLine("AB");
    // With last at -1 there is no chosen range, so the slant goes to the transform for the next
    // typed characters.
    ASSERT_EQ(tool->last, -1);
    const Matrice before = line->m_currentMatrix;
    tool->ApplyItalic(&view, nullptr, true);
    // The slant adds a share of m11 to m01: with m11 at 0.1, m01 grows by 0.02094.
    EXPECT_NEAR(line->m_currentMatrix.m01, before.m01 + 0.2094 * before.m11, 1e-9);
    EXPECT_EQ(line->m_currentItalic, 1);
    EXPECT_TRUE(tool->IsItalic());
    EXPECT_DOUBLE_EQ(CurrentTextSettings().GlobalMatrix.m01, line->m_currentMatrix.m01)
        << "new typing follows";
    // A slant about the page origin would also shift m02 by the same factor times m12, and the
    // typing point would jump sideways.
    EXPECT_NEAR(line->m_currentMatrix.m02, before.m02, 1e-6) << "slanted about its own origin";

    tool->ApplyItalic(&view, nullptr, false);
    EXPECT_NEAR(line->m_currentMatrix.m01, before.m01, 1e-9);
    EXPECT_EQ(line->m_currentItalic, 0);
    EXPECT_FALSE(tool->IsItalic());
}

TEST_F(TextTool, UnderlineOnTheChosenCharactersAndTheStyleButtonsWithoutALine)
{
    ETextLine* line = TypedLine();
    DragAcross(Between(*line, 2, 0.1), {Between(*line, 3, 0.8)});
    tool->ApplyUnderline(&view, nullptr, true);
    std::vector<int> underlined;
    for (const CCaractere& c : line->m_chars)
        underlined.push_back(c.m_logFont.underline);
    // The drag covers characters 2 and 3. The fifth entry is the end character, which stays plain
    // although the line's typing style is now underlined.
    EXPECT_EQ(underlined, (std::vector<int>{0, 0, 1, 1, 0}));
    EXPECT_TRUE(tool->IsUnderline());
    EXPECT_EQ(line->m_currentLogFont.underline, 1);

    Choose(SelectionToolId);
    // Italic was not applied in this test, yet both queries answer true once the tool has been
    // left; exponent and subscript answer false.
    EXPECT_TRUE(tool->IsItalic());
    EXPECT_TRUE(tool->IsUnderline());
    EXPECT_FALSE(tool->IsExponentMode());
    EXPECT_FALSE(tool->IsSubscriptMode());
}

TEST_F(TextTool, DeleteRemovesExactlyTheHighlightAndPasteReplacesTheChosenRange)
{
    ETextLine* line = TypedLine("ABCDE");
    DragAcross(Between(*line, 1, 0.1), {Between(*line, 2, 0.8)});
    // The range 1 to 2 is "BC", so "ABCDE" becomes "ADE".
    view.OnKeyDown(ToolKey::Delete, 1, 0);
    EXPECT_EQ(line->GetText(), "ADE");
    EXPECT_EQ(tool->highlightFirst, -1);
    EXPECT_EQ(line->m_selectionFirst, -1) << "the line keeps no selection after the key";

    // Indices now refer to the shortened text: 0 to 1 is "AD", and replacing it with "xyz" leaves
    // only the "E" behind it.
    DragAcross(Between(*line, 0, 0.1), {Between(*line, 1, 0.8)});
    ASSERT_EQ(tool->anchor, 0);
    ASSERT_EQ(tool->last, 1);
    tool->PasteText(&view, nullptr, "xyz");
    EXPECT_EQ(line->GetText(), "xyzE");
    EXPECT_EQ(line->m_caretIndex, 0) << "the caret at the start of the pasted text";

    // Without a selection the text goes in at the caret.
    line->m_caretIndex = 3;
    tool->PasteText(&view, nullptr, "!");
    EXPECT_EQ(line->GetText(), "xyz!E");
}

TEST_F(TextTool, AFontChangeRetypesOnlyTheChosenCharactersInTheTypingStyle)
{
    ETextLine* line = TypedLine();
    DragAcross(Between(*line, 1, 0.1), {Between(*line, 2, 0.8)});
    const uint32_t before = line->m_chars[0].m_brushColor;
    // Only the line's typing colour changes here. Characters 1 and 2 can show it only if the font
    // change really types them again.
    line->m_currentBrushColor = 0x0000FF;
    tool->ApplyFontToSelection(&view, nullptr);
    EXPECT_EQ(line->GetText(), "ABCD");
    std::vector<uint32_t> fills;
    for (int32_t i = 0; i < 4; ++i)
        fills.push_back(line->m_chars[i].m_brushColor);
    EXPECT_EQ(fills, (std::vector<uint32_t>{before, 0x0000FF, 0x0000FF, before}));
    EXPECT_LT(line->m_chars[1].m_matrix.m02, line->m_chars[2].m_matrix.m02) << "still in order";
    EXPECT_LT(line->m_chars[2].m_matrix.m02, line->m_chars[3].m_matrix.m02);
}

TEST_F(TextTool, CopyTakesTheHighlightedCharactersWithoutTheEndCharacter)
{
    ETextLine* line = TypedLine();
    DragAcross(Between(*line, 1, 0.1), {Between(*line, 3, 0.9)});
    std::vector<std::unique_ptr<SElem>> list;
    // The list owns the copy, so the pointer taken from it below is valid only while the list
    // lives.
    tool->CopySelection(list);
    ASSERT_EQ(list.size(), 1u);
    auto* copy = dynamic_cast<ETextLine*>(list[0].get());
    ASSERT_NE(copy, nullptr);
    // Three entries for "BCD": the copy has no end character, unlike a typed line, which holds one
    // entry more than its text.
    EXPECT_EQ(copy->m_chars.size(), 3u);
    EXPECT_EQ(copy->GetText(), "BCD");
    EXPECT_EQ(line->GetText(), "ABCD") << "copying leaves the line";
}

TEST_F(TextTool, CutTakesOnlyTheChosenCharactersAndPasteTypesThemAtTheCaretEachInOneLevel)
{
    // The system clipboard is shared outside this test, so it is emptied before use and again at
    // the end.
    plat::system::ClearClipboard();
    ETextLine* line = TypedLine();
    DragAcross(Between(*line, 1, 0.1), {Between(*line, 2, 0.8)});
    const int32_t levels = doc.docUndoLevel;
    view.Handle(57635);
    EXPECT_EQ(line->GetText(), "AD");
    EXPECT_EQ(Lines().size(), 1u) << "the line itself stays";
    EXPECT_EQ(doc.docUndoLevel, levels + 1);

    // Index 2 is behind the "D" of "AD", so the pasted "BC" gives "ADBC".
    line->m_caretIndex = 2;
    view.Handle(57637);
    EXPECT_EQ(line->GetText(), "ADBC");
    EXPECT_EQ(doc.docUndoLevel, levels + 2);
    EXPECT_EQ(Lines().size(), 1u) << "nothing pasted beside the line";

    // The levels come off in reverse order, first the paste and then the cut. The test keeps using
    // the same line pointer, so undo has to restore the text within this object.
    doc.Undo(&view, nullptr);
    EXPECT_EQ(line->GetText(), "AD");
    doc.Undo(&view, nullptr);
    EXPECT_EQ(line->GetText(), "ABCD");
    plat::system::ClearClipboard();
}

// The highlight is drawn by inverting fills; a changed range inverts only the strip by which
// each line's range changed.
TEST_F(TextTool, AChangedHighlightInvertsOnlyTheStripThatChanged)
{
    TypedLine();
    // No drag runs in this test, so the boxes are built by hand before the cell rectangles are
    // asked for.
    tool->BuildSelectionBoxes();
    const auto cellRange = [&](int32_t first, int32_t last) {
        return tool->LineRangeRect(&view, 1, first, last);
    };
    struct Case {
        const char* name;
        int32_t oldFirst, oldLast, newFirst, newLast;
        IRect strip; // expected fill, from the cells
    };
    const IRect c0 = cellRange(0, 0), c2 = cellRange(2, 2);
    // Growing from 0-1 to 0-2 changes only cell 2, and shrinking from 0-2 to 1-2 only cell 0. The
    // strip is one pixel wider on the side where it meets the part that stays highlighted.
    const Case cases[] = {
        {"grown to the right", 0, 1, 0, 2, {c2.left - 1, c2.top, c2.right, c2.bottom}},
        {"shrunk from the right", 0, 2, 0, 1, {c2.left - 1, c2.top, c2.right, c2.bottom}},
        {"shrunk from the left", 0, 2, 1, 2, {c0.left, c0.top, c0.right + 1, c0.bottom}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With -1 for both ends nothing counts as highlighted, so the first DrawSelection sets up
        // the old range. Its fills are then cleared from the log, leaving only those of the
        // change.
        tool->highlightFirst = tool->highlightLast = -1;
        plat::gdi::RecordingDC dc;
        tool->DrawSelection(&view, &dc, c.oldFirst, c.oldLast);
        dc.Clear();
        tool->DrawSelection(&view, &dc, c.newFirst, c.newLast);
        const auto fills = dc.CallsNamed("Rectangle");
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0].arguments, std::to_string(c.strip.left) + "," + std::to_string(c.strip.top) + "," +
                                          std::to_string(c.strip.right) + "," +
                                          std::to_string(c.strip.bottom));
        EXPECT_EQ(tool->highlightFirst, c.newFirst);
        EXPECT_EQ(tool->highlightLast, c.newLast);
        // The same range again draws nothing.
        dc.Clear();
        tool->DrawSelection(&view, &dc, c.newFirst, c.newLast);
        EXPECT_TRUE(dc.CallsNamed("Rectangle").empty());
    }
}

TEST_F(TextTool, ADragOverNoCharacterLeavesTheHighlightAndUnsetsLast)
{
    ETextLine* line = TypedLine();
    // Out across two characters, then back near the press point, where the anchor's cell is
    // covered by less than half.
    DragAcross(Between(*line, 1, 0.1), {Between(*line, 2, 0.8), Between(*line, 1, 0.2)});
    // Going back from 0.8 of character 2 to 0.2 of character 1 covers only a tenth of a cell. The
    // highlight keeps 1 to 2 while last becomes -1, so the two need not agree after a drag.
    EXPECT_EQ(tool->highlightFirst, 1);
    EXPECT_EQ(tool->highlightLast, 2);
    EXPECT_EQ(tool->last, -1);
}

TEST_F(TextTool, ADoubleClickPutsTheLineUprightInOneUndoLevelAndMovesTheTypingPoint)
{
    ETextLine* line = TypedLine("AB");
    line->RotateCharacters(30.0, 0.0, 0.0);
    line->Recalc(1);
    // This is a copy, because the double click changes the line's own matrix.
    const Matrice turned = line->m_chars[0].m_matrix;
    // Without a real tilt to begin with, the upright check below would pass even if the double
    // click did nothing.
    ASSERT_GT(std::abs(turned.m10), 0.01);
    const int32_t levels = doc.docUndoLevel;

    tool->OnLButtonDblClk(&view, nullptr, MouseFlag::LButton, 400, 200);
    EXPECT_NEAR(line->m_chars[0].m_matrix.m10, 0.0, 1e-9) << "upright again";
    EXPECT_EQ(doc.docUndoLevel, levels + 1);
    EXPECT_EQ(doc.undoLabels.back(), 2702u);
    // The tool was given client pixels, while the typing point is kept in document units, hence
    // the conversion before comparing.
    const IPoint at = view.ClientToDoc({400, 200});
    EXPECT_EQ(CurrentTextSettings().GlobalMatrix.m02, at.x);
    EXPECT_EQ(CurrentTextSettings().GlobalMatrix.m12, at.y);

    doc.Undo(&view, nullptr);
    EXPECT_DOUBLE_EQ(line->m_chars[0].m_matrix.m10, turned.m10);
}

// ---- The document's text caret ---------------------------------------------------------------

TEST_F(TextTool, TheCaretIsShownOnceHiddenOnceAndMovedOnlyWhenItExists)
{
    TypedLine("AB");
    // Typing has left a caret behind. It is dropped without a device context, so the recorder
    // below starts with no segments.
    doc.DeleteTextCaret(&view);
    ASSERT_FALSE(doc.textCaret);
    // The caret is a single segment, so the LineTo count tells how many times it was drawn or
    // inverted.
    const auto segments = [](const plat::gdi::RecordingDC& dc) { return dc.CallsNamed("LineTo").size(); };

    plat::gdi::RecordingDC dc;
    doc.ShowTextCaret(&view, &dc, 0, 1);
    ASSERT_TRUE(doc.textCaret);
    EXPECT_EQ(segments(dc), 1u) << "drawn solid";
    const IPoint from = doc.textCaret->from;
    doc.ShowTextCaret(&view, &dc, 0, 1);
    EXPECT_EQ(segments(dc), 1u) << "a second show draws nothing";
    doc.ShowTextCaret(&view, &dc, 0, 0);
    EXPECT_EQ(doc.textCaret->from, from);

    doc.HideTextCaret(&view, &dc);
    EXPECT_FALSE(doc.textCaret);
    EXPECT_EQ(segments(dc), 2u) << "inverted away";
    doc.HideTextCaret(&view, &dc);
    EXPECT_EQ(segments(dc), 2u) << "a second hide does nothing";

    // With no caret present, a move neither creates one nor draws.
    doc.MoveTextCaret(&view, &dc, 0, 0, 0, 1000);
    EXPECT_FALSE(doc.textCaret);
    EXPECT_EQ(segments(dc), 2u);
    // A last argument of 0 creates the caret without drawing it; 1 in the calls above also draws
    // it.
    doc.ShowTextCaret(&view, &dc, 0, 0);
    ASSERT_TRUE(doc.textCaret);
    EXPECT_EQ(segments(dc), 2u) << "shown without drawing";
    doc.MoveTextCaret(&view, nullptr, 0, 0, 0, 1000);
    EXPECT_EQ(doc.textCaret->from, from) << "no device context, no move";
    doc.MoveTextCaret(&view, &dc, 0, 0, 0, 1000);
    EXPECT_EQ(doc.textCaret->from, (IPoint{0, 0}));
    EXPECT_EQ(segments(dc), 3u);
}

TEST_F(TextTool, AClickIntoATextPlaceholderEditsItInPlaceUntilAClickElsewhereOrLeavingTheTool)
{
    // Three placeholders over the same 300-pixel square; the top-most live text one takes the click.
    const auto add = [this](int32_t type) {
        // At ten document units per pixel, 0.3 inch is 3000 units or 300 pixels, so the point
        // (1500, 1500) used below is the middle of the square.
        auto placeholder = std::make_unique<CTemplate>(0.0, 0.0, 0.3, 0.3);
        placeholder->m_type = type;
        CTemplate* raw = placeholder.get();
        // The document takes ownership, and the raw pointer stays usable as long as the document
        // keeps the element.
        doc.AddElementNoUndo(std::move(placeholder));
        return raw;
    };
    CTemplate* below = add(CTemplate::Text);
    CTemplate* middle = add(CTemplate::Text);
    // The picture is added last and lies on top, but it holds no text, so the click passes through
    // it to the middle placeholder.
    CTemplate* picture = add(CTemplate::Image);
    const IPoint inside = At({1500, 1500});

    // An untyped line is started first, to show that a click into a placeholder also drops it.
    Click({600, 100});
    ASSERT_EQ(Lines().size(), 1u);
    Click(inside);
    EXPECT_TRUE(middle->IsEditingText());
    EXPECT_FALSE(below->IsEditingText());
    EXPECT_FALSE(picture->IsEditingText());
    EXPECT_EQ(tool->currentLine, nullptr);
    EXPECT_TRUE(Lines().empty()) << "the untyped line is gone and no line starts";

    // The text is put straight into the edit box. It reaches m_text only when editing ends, which
    // the next click brings about.
    static_cast<TemplateLineBox&>(*middle->m_textStyle.editWindow).lines = {"Soldes"};
    Click({600, 100});
    EXPECT_FALSE(middle->IsEditingText());
    EXPECT_EQ(middle->m_text, "Soldes");
    EXPECT_NE(tool->currentLine, nullptr) << "a click elsewhere starts a line as before";

    middle->m_deleted = 1;
    Click(inside);
    EXPECT_TRUE(below->IsEditingText()) << "a deleted placeholder lets the click through";
    Choose(SelectionToolId);
    EXPECT_FALSE(below->IsEditingText());
}

} // namespace
