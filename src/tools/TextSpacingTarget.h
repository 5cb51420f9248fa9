#pragma once
// What the visual spacing panel (CVisualTextSpacing) asks of the spacing tool that drives it:
// the text length and the line gap applied to the selected lines, each giving the document area
// to repaint. The panel knows the tool only through it.

#include "geometry/GeoTypes.h"

#include <cstdint>

class SView;

class TextSpacingTarget {
public:
    virtual ~TextSpacingTarget() = default;

    // Stretches each selected line from the old to the new length (inches); the union of the
    // old and new bounds, in document units.
    virtual IRect ApplyTextLength(SView* view, double oldLength, double newLength) = 0;
    // Moves every line after the last selected one by the change of gap (inches); the union of
    // the moved areas.
    virtual IRect ApplyLineGap(SView* view, double oldGap, double newGap) = 0;
};

// Repaints the client rectangle of a document area widened by pixels on each side.
void RepaintWidened(SView* view, const IRect& documentRect, int32_t widenX, int32_t widenY);
