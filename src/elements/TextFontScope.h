#pragma once
// The program-wide text font and height replaced by an element's own while it builds a text
// line from them, and put back however the building ends: the text line takes its style from
// the current text font, which the user's next text must still find as it was.

#include "fonts/elements/CurrentTextFont.h"

#include <cstdint>
#include <string>

class TextFontScope {
public:
    TextFontScope(int32_t kind, const std::string& name, const plat::gdi::FontRecord& font, double height)
        : font_(CurrentTextSettings().CurrentTextFont), height_(CurrentTextSettings().CurrentTextStyle.height)
    {
        EditTextSettings().CurrentTextFont.kind = kind;
        EditTextSettings().CurrentTextFont.name = name;
        EditTextSettings().CurrentTextFont.record = font;
        EditTextSettings().CurrentTextStyle.height = height;
    }
    ~TextFontScope()
    {
        EditTextSettings().CurrentTextFont = font_;
        EditTextSettings().CurrentTextStyle.height = height_;
    }
    TextFontScope(const TextFontScope&) = delete;
    TextFontScope& operator=(const TextFontScope&) = delete;

private:
    TextFontChoice font_;
    double height_;
};
