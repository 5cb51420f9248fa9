#pragma once
// The program's current text font: the font of text made by commands that have no font of
// their own (the labels of a pie chart among them). Set at start-up and by the text font
// command.

#include "geometry/Matrice.h"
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

// The current text of the program as one value: start-up and the text font command set the
// font, the caret code and the text commands the style and the transform, a view's Insert key
// the toggle. Code that runs without the program finds the defaults.
struct TextSettings {
    TextFontChoice CurrentTextFont;
    TextStyleSettings CurrentTextStyle;
    // The Insert-key toggle of typing: on, the text tool inserts at the caret; off, it replaces
    // the character at the caret. Off at start; every press of the Insert key in a view flips it.
    bool TextInsertToggle = false;
    // The transform of text lines; all zero until start-up makes it the identity.
    Matrice GlobalMatrix;
};

// The current text in force.
const TextSettings& CurrentTextSettings();

// The current text in force, for the code that changes it.
TextSettings& EditTextSettings();

// Puts another current text in force for its own lifetime, and the earlier one back at its
// end: a test sets what it needs through it, and no setting of one test reaches the next.
class ScopedTextSettings {
public:
    // Keeps the current text in force, to be changed through operator->.
    ScopedTextSettings();
    // Puts `values` in force.
    explicit ScopedTextSettings(const TextSettings& values);
    ~ScopedTextSettings();
    ScopedTextSettings(const ScopedTextSettings&) = delete;
    ScopedTextSettings& operator=(const ScopedTextSettings&) = delete;

    // The current text in force.
    TextSettings* operator->() { return &EditTextSettings(); }

private:
    TextSettings saved_;
};
