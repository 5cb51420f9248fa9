#pragma once
// The visual spacing tool: over one text line it shows a handle under every character, one
// beside every line, a letter-spacing marker and a line-spacing marker. Dragging the letter
// marker spreads or tightens the letters, the line marker spreads the lines, and a dragged
// handle moves its character with the rest of its line; arrow keys nudge the selected
// characters, Shift turns them. All marks are drawn NOT-XOR, so drawing twice erases.
//
// Records: one CSpacing per character, end of text last, and one per line (a copy of the
// record of the line's first character). In a record, (m_valueA, m_valueB) is the character's
// origin, (m_valueC, m_valueD) where it is shown (previews move only these), m_intA the
// selected flag, m_intB the drawable flag, m_intC the line-start flag, m_intD the line number
// counted from 1.

#include "generated/ToolIds.h"
#include "tools/STool.h"
#include "tools/TextSpacingTarget.h"
#include "view/ViewLink.h"

#include <vector>

class SDoc;
class CSpacing;
class CSuperPath;
class ETextLine;

class SToolEspacement : public STool, public TextSpacingTarget {
public:
    void ForgetDocument(const SDoc& doc) override;
    static constexpr int32_t Id = tool::Spacing;

    explicit SToolEspacement(int32_t id);
    ~SToolEspacement() override;

    void Deactivate(SView* view, plat::gdi::DC* dc) override;
    std::string GetClassName() const override { return "SToolEspacement"; }
    void OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnKeyDown(SView* view, plat::gdi::DC* dc, uint32_t key, uint32_t repeat, uint32_t keyData) override;

    // Attaches the line (with `reset` both record lists start empty) and builds the records; a
    // text of one line has its line handle selected.
    void SetTextLine(SView* view, plat::gdi::DC* dc, bool reset, ETextLine* line);
    // Handles and markers, when a line is attached and the marks are shown.
    void DrawSpacingMarks(SView* view, plat::gdi::DC* dc);

    // Text laid along a path: its placed text is the attached line, while the letter marker
    // changes the spacing of its straight text and lays the text along the path again. The
    // view is shown as outlines (with `outlines`) until the tool is left.
    void SetComposite(CSuperPath* composite, bool outlines);
    CSuperPath* Composite() const { return m_composite; }

    ETextLine* TextLine() const { return m_line; }
    const std::vector<CSpacing>& CharacterRecords() const { return m_letters; }
    const std::vector<CSpacing>& LineRecords() const { return m_lines; }
    bool HasSelectedLetter() const;
    // The widest selected line, or the whole text's width with no line selected (document
    // units).
    double GetTextLength();
    // The gap under the selected line, in inches (0 unless exactly one line is selected).
    double GetLineGap();
    // Stretches each selected line from the old to the new length (inches); the union of the
    // old and new bounds, in document units.
    IRect ApplyTextLength(SView* view, double oldLength, double newLength) override;
    // Moves every line after the last selected one by the change of gap (inches); the union of
    // the moved areas.
    IRect ApplyLineGap(SView* view, double oldGap, double newGap) override;
    int32_t SelectedLineCount() const;

    // Where the markers were last drawn (document units).
    IPoint LetterMarkerPosition() const { return m_letterMarker; }
    IPoint LineMarkerPosition() const { return m_lineMarker; }

private:
    void RebuildSpacingRecords(bool resetLines);
    void RefreshMarkerPositions();
    void DrawCharacterHandles(SView* view, plat::gdi::DC* dc);
    void DrawLineHandles(SView* view, plat::gdi::DC* dc);
    void DrawLetterMarker(SView* view, plat::gdi::DC* dc);
    void DrawLineMarker(SView* view, plat::gdi::DC* dc);
    void DrawHandle(SView* view, plat::gdi::DC* dc, const CSpacing& record, int32_t dx, int32_t dy,
                    int32_t size);
    // The nearest record closer than 10 pixels to the client point (measured from the handle
    // offset), or -1.
    int32_t NearestRecord(SView* view, const std::vector<CSpacing>& records, int32_t x, int32_t y, int32_t dx,
                          int32_t dy) const;
    void PreviewLetterSpacing(SView* view, int32_t dx);
    // The composite's straight text takes the spacing the drag gives and is laid out again.
    void RespaceComposite(SView* view, plat::gdi::DC* dc, int32_t dx);
    void PreviewLineSpacing(int32_t distance);
    void DragSelectedLetters(SView* view, double dx, bool selectedOnly);
    void MoveSelectedLetters(SView* view, double dx, double dy);
    double MeasurePreviewLength() const;
    double MeasurePreviewArc() const;
    // One undo level for the gesture's change, taken before its first change; the document
    // is marked modified.
    void BeginChange();
    // Forgets the line when the document no longer holds it live (an undo puts copies in
    // place of the elements); true while it is attached.
    bool CheckLine(SView* view);

    ETextLine* m_line = nullptr;
    std::vector<CSpacing> m_letters;
    std::vector<CSpacing> m_lines;
    bool m_marksShown = true;
    bool m_markerRefresh = false;
    bool m_keyMovePending = false;
    IPoint m_lastClient;
    IPoint m_startDoc;
    IPoint m_startClient;
    bool m_letterGrabbed = false;
    bool m_lineGrabbed = false;
    bool m_moved = false;
    bool m_lettersMoved = false;
    bool m_marksHidden = false;
    bool m_changeTaken = false;
    int32_t m_verticalDrag = 0;
    int32_t m_lineDistance = 0;
    IPoint m_letterMarker;
    IPoint m_lineMarker;
    int32_t m_lineCount = 0;
    int32_t m_widestCount = 0;
    ViewLink m_view;
    CSuperPath* m_composite = nullptr;
    double m_startSpacing = 0.0;
    bool m_savedWireFrame = false;
    bool m_wireFrameHeld = false;
};
