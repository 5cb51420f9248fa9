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

// The rest of the program-wide current text style: new text lines and characters take it, and
// the caret code writes it. Heights in inches; spacings as factors (letter spacing 0.12 is the
// normal spacing); the format flag is the em-height flag of new text.
struct TextStyleSettings {
    double height = 1.0;
    double wordSpacing = 1.0;
    double letterSpacing = 0.12;
    double lineSpacing = 1.2;
    double condenseX = 1.0;
    double condenseY = 1.0;
    double italic = 0.0;
    int32_t formatFlag = 1;
};

extern TextStyleSettings CurrentTextStyle;

// "Preference"/"TrueType Height": 1 when the heights of TrueType text are em heights, 0 when
// they are visible (ascent) heights that the text line converts.
extern int32_t TrueTypeHeightOption;

// The Insert-key toggle of typing: on, the text tool inserts at the caret; off, it replaces
// the character at the caret. Off at start; every press of the Insert key in a view flips it.
extern bool TextInsertToggle;
