#pragma once
// The text tool. A click on a text line edits it, a click on empty page starts a new line; the
// characters themselves are typed, deleted and laid out by the line. The tool decides which
// line is edited, opens the undo level of a new line at its first character, keeps the range
// of characters chosen by a drag and draws its highlight: an inverting fill of each
// character's cell, so that drawing it twice takes it away. The view's text commands (copy,
// cut, paste, italic, underline, font) act through it while it is current.

#include "tools/STool.h"

#include <memory>
#include <string>
#include <vector>

class CTexteSelection;
class ETextLine;
class SDoc;
class SElem;
class ViewMapping;

class SToolTex : public STool, public ViewTextTool {
public:
    explicit SToolTex(int32_t id);
    ~SToolTex() override;

    // Templates end their text edit, the selection is forgotten, the caret hidden and lines left
    // without text deleted.
    void Deactivate(SView* view, plat::gdi::DC* dc) override;
    std::string GetClassName() const override { return "SToolTex"; }
    // Puts the line back in its plain frame and moves the typing transform to the point.
    void OnLButtonDblClk(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    // Edits the line under the point, or starts a new one there.
    void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    // With the button down: chooses the characters whose cells the dragged rectangle covers by
    // more than half.
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnChar(SView* view, plat::gdi::DC* dc, uint32_t character, uint32_t repeat,
                uint32_t keyData) override;
    void OnKeyDown(SView* view, plat::gdi::DC* dc, uint32_t key, uint32_t repeat, uint32_t keyData) override;
    void ShowFeedbackAfterHScroll(SView* view, plat::gdi::DC* dc, int32_t distance) override;
    void OnRButtonDown(SView*, plat::gdi::DC*, uint32_t, int32_t, int32_t) override {}

    // Makes the line the one being edited (the view does so after choosing the tool).
    void SetCurrentLine(SView* view, ETextLine* line);
    // The line being edited, forgotten first when its document no longer holds it live.
    ETextLine* LiveLine() override;
    // The document is closing: its lines are no longer edited.
    void ForgetDocument(const SDoc* doc);
    using STool::ForgetDocument;

    // ---- The view's commands while the tool is current ---------------------------------------
    bool HasSelection() const override { return anchor >= 0; }
    // A copy of the line holding only the highlighted characters, appended to the list.
    void CopySelection(std::vector<std::unique_ptr<SElem>>& list) override;
    // Removes the characters anchor..last from the line.
    void DeleteSelection(SView* view, plat::gdi::DC* dc) override;
    // Types the text over the selection, or at the caret; the caret ends at its start.
    void PasteText(SView* view, plat::gdi::DC* dc, const std::string& text) override;
    // Italic and underline on or off for the chosen characters and for what is typed next.
    void ApplyItalic(SView* view, plat::gdi::DC* dc, bool on) override;
    void ApplyUnderline(SView* view, plat::gdi::DC* dc, bool on) override;
    // The check states of the style buttons; with no line edited italic and underline show
    // checked, exponent and subscript not.
    bool IsItalic() const override;
    bool IsUnderline() const override;
    bool IsExponentMode() const override;
    bool IsSubscriptMode() const override;
    // The chosen characters take the line's typing style (the font just chosen).
    void ApplyFontToSelection(SView* view, plat::gdi::DC* dc);

    // Draws the remembered highlight again for the current line as it is now (after the line
    // has drawn itself), in the raster mode the caller set; nothing without a highlight.
    void RedrawSelectionHighlight(ViewMapping* view, plat::gdi::DC* dc);
    // Inverts the cells of the characters first..last, line by line, and remembers the range.
    // Over a highlight already drawn only the strips by which each line's range changed are
    // inverted; `force` draws even when the range is the one drawn.
    void DrawSelection(ViewMapping* view, plat::gdi::DC* dc, int32_t first, int32_t last, bool force = false);
    // The union, in client pixels, of the cells of the characters first..last on that line
    // (1-based), line breaks and the end character left out; empty when last lies beyond the
    // end character.
    IRect LineRangeRect(ViewMapping* view, int32_t line, int32_t first, int32_t last) const;
    void BuildSelectionBoxes();
    // Empties the boxes and unsets anchor, last and the highlighted range.
    void ResetSelection();

    // The line under the last press, the line being edited (both owned by the document), and
    // whether the current line was made by the last click and is still untyped.
    ETextLine* dragLine = nullptr;
    ETextLine* currentLine = nullptr;
    int32_t newLine = 0;
    std::vector<CTexteSelection> boxes;
    // Where the drag started (the line's first selected character after the click), the last
    // character the drag chose, and the range drawn as highlight (-1: none).
    int32_t anchor = -1;
    int32_t last = -1;
    int32_t highlightFirst = -1;
    int32_t highlightLast = -1;
    int32_t lineCount = 0;
    // The document of the line being edited.
    SDoc* lineDoc = nullptr;

private:
    // The highlighted range inverted once more: drawn, it is gone.
    void InvertHighlight(SView* view, plat::gdi::DC* dc);
    void EraseSelectionHighlight(SView* view, plat::gdi::DC* dc);
    // The characters whose cells the client rectangle covers by more than half: the first and
    // the highest index chosen; false when none is.
    bool SelectByRect(SView* view, const IRect& rect, int32_t& first, int32_t& chosenLast) const;
    void UpdateSelection(SView* view, plat::gdi::DC* dc, const IRect& rect);
    void ClearSelectedFlags();
    // The cell of character i in client pixels, normalised.
    IRect CellRect(ViewMapping* view, int32_t i) const;
    // The top-most live text placeholder under the point starts its in-place edit and every
    // other placeholder ends its own; true when one started. Without `startAtPoint` all end.
    bool SwitchTemplateTextEdit(SView* view, plat::gdi::DC* dc, SDoc* doc, int32_t x, int32_t y,
                                bool startAtPoint = true);
    // The document's caret hidden or shown again around a change of the line.
    void HideCaret(SView* view, plat::gdi::DC* dc);
    void ShowCaretAgain(SView* view, plat::gdi::DC* dc, int32_t refresh);
    // The first character typed into a new line opens the level whose undo removes the line.
    void OpenNewLineUndoLevel(SView* view);
    // Asks the view to repaint the document rectangle, widened by `grow` pixels.
    void RepaintDocRect(SView* view, const IRect& rect, int32_t grow) const;
};
