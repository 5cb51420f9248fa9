#pragma once
// The program's current text font: the font of text made by commands that have no font of
// their own (the labels of a pie chart among them). Set at start-up and by the text font
// command.

#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <string>

struct TextFontChoice {
    // For a stroke font the font file, for a TrueType font its name.
    std::string name = "Arial";
    // 0 stroke font, 1 TrueType.
    int32_t kind = 1;
    plat::gdi::FontRecord record;
};

extern TextFontChoice CurrentTextFont;
