#pragma once
// The text tool, as far as the text line draws with it: the line it edits and the range of
// characters it shows highlighted. The highlight inverts the pixels of each character's cell,
// so drawing it twice takes it away.

#include "tools/STool.h"

#include <vector>

class CTexteSelection;
class ETextLine;

class SToolTex : public STool {
public:
    explicit SToolTex(int32_t id);
    ~SToolTex() override;
    std::string GetClassName() const override { return "SToolTex"; }

    // Draws the remembered highlight again for the current line as it is now (after the line
    // has drawn itself), in the raster mode the caller set; nothing without a highlight.
    void RedrawSelectionHighlight(SView* view, plat::gdi::DC* dc);
    // Inverts the cells of the characters first..last, line by line, and remembers the range.
    void DrawSelection(SView* view, plat::gdi::DC* dc, int32_t first, int32_t last);
    // The union, in client pixels, of the cells of the characters first..last on that line
    // (1-based), line breaks and the end character left out; empty when last lies beyond the
    // end character.
    IRect LineRangeRect(SView* view, int32_t line, int32_t first, int32_t last) const;
    void BuildSelectionBoxes();

    // The line being edited, and the highlighted range (-1: none).
    ETextLine* currentLine = nullptr;
    int32_t highlightFirst = -1;
    int32_t highlightLast = -1;
    std::vector<CTexteSelection> boxes;
};
